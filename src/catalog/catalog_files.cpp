#include "catalog_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "paradox_table.h"

namespace lcf {
namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameIgnoringAsciiCase(const char* a, const char* b) { return ::strcasecmp(a, b) == 0; }

// The path itself when it names a file, else a file of the same folder whose
// name differs only in letter case, else the path unchanged.
std::string ResolveIgnoringCase(const std::string& path) {
  if (IsFile(path)) return path;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return path;
  std::string found = path;
  while (dirent* entry = ::readdir(dir)) {
    if (SameIgnoringAsciiCase(entry->d_name, name.c_str())) {
      const std::string candidate = (slash == std::string::npos ? "" : folder) + entry->d_name;
      if (IsFile(candidate)) {
        found = candidate;
        break;
      }
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

Catalog::Loader ParadoxLoader() {
  return [](const std::string& table_name) { return ReadParadoxTable(ResolveIgnoringCase(table_name)); };
}

std::string ExecutableFolder() {
  char buffer[4096];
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
