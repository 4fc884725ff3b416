#pragma once
// The one temporary folder of the tests, the benchmarks and the fuzz replays.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace lcf::test {

// A folder of its own under the system's temporary folder (TMPDIR), made with
// a name no other run can take, and removed with its content when the object
// goes. In memory (/dev/shm) when asked and possible: for thousands of files, a
// disk mounted with `discard` spends seconds on each hundred that are
// rewritten or removed.
//
// The removal stays inside the folder: a symbolic link in it goes, never what
// it points to, and a forked child that unwinds leaves the parent's folder be.
// Folders a test locked are opened up first, so that nothing is left behind.
class TempDir {
 public:
  enum Where { kTemp, kMemory };
  explicit TempDir(Where where = kTemp) : owner_(::getpid()) {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (where == kMemory && ::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    std::string pattern = (base / "lcf-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    folder_ = pattern;
    path_ = folder_ + "/";
  }
  ~TempDir() {
    if (::getpid() != owner_) return;
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (!fs::is_directory(fs::symlink_status(folder_, ignored))) {
      fs::remove(folder_, ignored);
      return;
    }
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(folder_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // With a trailing '/'.
  const std::string& path() const { return path_; }
  // Without it, as a user would type the folder.
  const std::string& folder() const { return folder_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  pid_t owner_;
  std::string folder_, path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace lcf::test
