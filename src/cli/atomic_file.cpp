#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "calc_error.h"

namespace lcf {
namespace {

// Closes and removes the temporary file unless it has been put in place.
class TempFile {
 public:
  TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Keep() { kept_ = true; }

 private:
  int fd_;
  std::string path_;
  bool kept_ = false;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that will be replaced: the target of a symbolic link rather than the link.
std::string ResolvedTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
  }
  return path;
}

// Created with O_EXCL and mode 0666, so that the umask applies as to any new file.
int CreateTemp(const std::string& target, std::string& temp_path) {
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(folder.size());
  std::random_device seed;
  std::mt19937_64 random(seed() ^ static_cast<uint64_t>(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = folder + "." + name + "." + std::to_string(random() % 1000000000) + ".tmp";
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

void SaveFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string cannot_create = "Cannot create file " + path;
  if (path.empty() || path.back() == '/') throw CalcError(cannot_create);
  const std::string target = ResolvedTarget(path);

  struct stat existing;
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // A file the user may not write stays as it is, although its folder would let
  // the rename replace it.
  if (exists && (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0)) throw CalcError(cannot_create);

  std::string temp_path;
  const int fd = CreateTemp(target, temp_path);
  if (fd < 0) throw CalcError(cannot_create);
  TempFile temp(fd, temp_path);
  if (exists) ::fchmod(temp.fd(), existing.st_mode & 07777);

  if (!WriteAll(temp.fd(), bytes) || ::fsync(temp.fd()) != 0 || !temp.Close())
    throw CalcError("Stream write error");
  if (::rename(temp.path().c_str(), target.c_str()) != 0) throw CalcError(cannot_create);
  temp.Keep();

  // The new name is durable only once the folder's entry is on disk too.
  const std::string folder = FolderOf(target);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace lcf
