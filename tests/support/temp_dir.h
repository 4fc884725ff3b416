#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace lcf::test {

// A folder of its own under the system's temporary folder, removed with its
// content at the end of the test. In memory (/dev/shm) when asked and possible:
// for thousands of files, a disk mounted with `discard` spends seconds on each
// hundred that are rewritten or removed.
class TempDir {
 public:
  enum Where { kTemp, kMemory };
  explicit TempDir(Where where = kTemp) {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (where == kMemory && access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    std::string pattern = (base / "lcf-catalog-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // With a trailing '/'.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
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
