/*
 * Finds the catalogue files, tolerating names that differ only in ASCII letter case, and gives
 * catalogues a loader that opens Paradox tables that way. ExecutableFolder and CatalogFolder
 * choose the folder in which the table names are looked up.
 */
#include "catalog/paradox/catalog_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalog/paradox/paradox_table.h"

namespace lcf {
namespace {

// stat follows symbolic links, so a link to a regular file counts as a file; a directory or a
// missing path does not.
bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only ASCII letters fold: strcasecmp would follow the user's locale.
bool SameIgnoringAsciiCase(const char* a, const char* b) {
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (;; ++a, ++b) {
    if (fold(*a) != fold(*b)) return false;
    if (*a == '\0') return true;
  }
}

}  // namespace

std::string ResolveIgnoringCase(const std::string& path) {
  if (IsFile(path)) return path;
  const size_t slash = path.rfind('/');
  // The folder keeps its trailing '/', so the joins below need no separator; a bare name is
  // searched in "." but returned without a prefix.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return path;
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    // Keeping the smallest matching name makes the result independent of readdir order: of
    // "wires.db" and "WIRES.DB", "WIRES.DB" wins, since 'W' sorts before 'w'.
    if (SameIgnoringAsciiCase(entry->d_name, name.c_str()) && (found.empty() || found > entry->d_name)) {
      const std::string candidate = (slash == std::string::npos ? "" : folder) + entry->d_name;
      if (IsFile(candidate)) found = entry->d_name;
    }
  }
  ::closedir(dir);
  if (found.empty()) return path;
  return (slash == std::string::npos ? "" : folder) + found;
}

Catalog::Loader ParadoxLoader() {
  return [](const std::string& table_name) { return ReadParadoxTable(ResolveIgnoringCase(table_name)); };
}

std::string ExecutableFolder() {
  char buffer[4096];
  // When readlink fails, the result is "./"; otherwise everything up to the last '/' is kept, so
  // "/opt/bin/lcfilter" gives "/opt/bin/".
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

std::string CatalogFolder(const std::string& executable_folder) {
  if (IsFile(ResolveIgnoringCase(executable_folder + "Wires.Db"))) return executable_folder;
  return executable_folder + "../share/lcfilter/";
}

}  // namespace lcf
