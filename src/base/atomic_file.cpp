#include "base/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <tuple>

#include "base/calc_error.h"

namespace lcf {
namespace {

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void Fail(ReplaceError::Step step, int error) { throw ReplaceError(step, Reason(error)); }

// Temporary files the signal handler removes: a folder and a name each, set
// before the entry is marked in use, so that the handler never sees half of one.
constexpr int kSlots = 16;
constexpr size_t kMaxName = 255;
struct Slot {
  std::atomic<bool> used{false};
  int dir = -1;
  char name[kMaxName + 1] = {};
};
Slot g_slots[kSlots];

// The signals a handler may catch and whose default action ends the process:
// all but those that stop, continue or are ignored by default (the real-time
// ones end it too).
bool EndsTheProcess(int signal) {
  switch (signal) {
    case SIGKILL:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGCONT:
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
      return false;
    default:
      return signal > 0 && signal < NSIG;
  }
}

// The signals whose handlers, where the program has one, end the process as
// well: a request to end, or a fault. A handler of any other (a timer's, a
// profiler's, a user signal's) may note the signal and let the work go on, so
// it is left alone, and the temporary files with it.
bool HandlersEndTheProcess(int signal) {
  switch (signal) {
    case SIGINT:
    case SIGTERM:
    case SIGHUP:
    case SIGQUIT:
    case SIGSEGV:
    case SIGBUS:
    case SIGILL:
    case SIGFPE:
    case SIGABRT:
    case SIGSYS:
      return true;
    default:
      return false;
  }
}

// A fault the processor raised comes back when the faulting instruction is
// retried, with its own address and cause; a fault sent by kill() does not.
bool ComesBackOnReturn(int signal, const siginfo_t* info) {
  const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE;
  return fault && info && info->si_code > 0;
}

struct sigaction g_previous[NSIG];
bool g_installed[NSIG] = {};
int g_slots_used = 0;
std::mutex g_registry;

extern "C" void RemoveTemporaryFiles(int signal, siginfo_t* info, void*) {
  const int saved_errno = errno;
  for (Slot& slot : g_slots)
    if (slot.used.load()) ::unlinkat(slot.dir, slot.name, 0);
  // Then whatever the signal did before: end the process, or the handler that
  // was there, which sees the signal once this one returns.
  ::sigaction(signal, &g_previous[signal], nullptr);
  if (!ComesBackOnReturn(signal, info)) ::raise(signal);
  errno = saved_errno;
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_sigaction = RemoveTemporaryFiles;
  sigfillset(&action.sa_mask);
  for (int s = 1; s < NSIG; ++s) {
    g_installed[s] = false;
    // Some numbers are the C library's own, and sigaction() refuses them.
    if (!EndsTheProcess(s) || ::sigaction(s, nullptr, &g_previous[s]) != 0) continue;
    const struct sigaction& before = g_previous[s];
    const bool ignored = !(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN;
    const bool by_default = !(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_DFL;
    // A signal the process ignores (nohup, a background job) stays ignored.
    if (ignored || (!by_default && !HandlersEndTheProcess(s))) continue;
    // A call the signal cuts short is restarted, or not, as the handler
    // that sees the signal after this one asked.
    action.sa_flags = SA_SIGINFO | (before.sa_flags & SA_RESTART);
    g_installed[s] = ::sigaction(s, &action, nullptr) == 0;
  }
}

void RestoreHandlers() {
  for (int s = 1; s < NSIG; ++s)
    if (g_installed[s]) ::sigaction(s, &g_previous[s], nullptr);
}

// Called with the signals held.
int Register(int dir, const std::string& name) {
  std::lock_guard<std::mutex> lock(g_registry);
  int free_slot = -1;
  for (int i = 0; i < kSlots && free_slot < 0; ++i)
    if (!g_slots[i].used.load()) free_slot = i;
  if (free_slot < 0) return -1;  // left to the destructor alone
  Slot& slot = g_slots[free_slot];
  slot.dir = dir;
  std::memcpy(slot.name, name.c_str(), name.size() + 1);
  slot.used.store(true);
  if (g_slots_used++ == 0) InstallHandlers();
  return free_slot;
}

void Unregister(int slot) {
  if (slot < 0) return;
  std::lock_guard<std::mutex> lock(g_registry);
  g_slots[slot].used.store(false);
  if (--g_slots_used == 0) RestoreHandlers();
}

std::string KindOf(mode_t mode) {
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "a special file";
}

// The file the name stands for: the target of a symbolic link.
std::string Resolved(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return resolved;
  const int error = errno;
  if (error == ENOENT) throw ReplaceError(ReplaceError::kCreate, "a symbolic link to a file that does not exist");
  Fail(ReplaceError::kCreate, error);
}

// ".<name>.<six random characters>.tmp", the name cut (at a character's
// start) so that the whole fits the folder's limit.
std::string TemporaryName(const std::string& name, long name_max, std::mt19937_64& random) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix = ".";
  for (int i = 0; i < 6; ++i) suffix += kChars[random() % (sizeof kChars - 1)];
  suffix += ".tmp";
  const size_t limit = static_cast<size_t>(name_max > 0 ? name_max : kMaxName);
  size_t keep = std::min(name.size(), limit - 1 - suffix.size());
  while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return "." + name.substr(0, keep) + suffix;
}

// The folder a file is made in. Making a file needs write and search rights
// on it, not read: a folder the user may not list is opened as a place only.
int OpenFolder(const std::string& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 && errno == EACCES) dir = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) Fail(ReplaceError::kCreate, errno);
  return dir;
}

}  // namespace

HeldSignals::HeldSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s = 1; s < NSIG; ++s)
    if (EndsTheProcess(s)) sigaddset(&set, s);
  ::pthread_sigmask(SIG_BLOCK, &set, &old_);
}

HeldSignals::~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

ReplacementFile::ReplacementFile(const std::string& path) {
  if (path.empty()) Fail(ReplaceError::kCreate, ENOENT);
  if (path.back() == '/') Fail(ReplaceError::kCreate, EISDIR);
  const std::string target = Resolved(path);
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  name_ = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name_.size() > kMaxName) Fail(ReplaceError::kCreate, ENAMETOOLONG);

  dir_ = OpenFolder(folder);
  try {
    // Looked at in the folder that will be written, without following a link:
    // a link put there since the resolution above is refused, not followed.
    struct stat st;
    if (::fstatat(dir_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISDIR(st.st_mode)) Fail(ReplaceError::kCreate, EISDIR);
      if (!S_ISREG(st.st_mode)) throw ReplaceError(ReplaceError::kCreate, KindOf(st.st_mode) + ", not a regular file");
      // The folder would let the rename replace a file its owner keeps from
      // the user; the file's own permission decides.
      if (::faccessat(dir_, name_.c_str(), W_OK, AT_EACCESS) != 0) Fail(ReplaceError::kCreate, errno);
      existed_ = true;
      uid_ = st.st_uid;
      gid_ = st.st_gid;
      mode_ = st.st_mode & 07777;
    } else if (errno != ENOENT) {
      Fail(ReplaceError::kCreate, errno);
    }

    const long name_max = ::fpathconf(dir_, _PC_NAME_MAX);
    std::random_device seed;
    std::mt19937_64 random(seed() ^ static_cast<uint64_t>(::getpid()));
    // A file that replaces one is private until it takes that one's mode; a new
    // one is made as any new file.
    const mode_t create_mode = existed_ ? 0600 : 0666;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      temp_name_ = TemporaryName(name_, name_max, random);
      HeldSignals held;  // the file is on the handler's list as soon as it exists
      fd_ = ::openat(dir_, temp_name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, create_mode);
      if (fd_ >= 0) {
        slot_ = Register(dir_, temp_name_);
      } else if (errno != EEXIST) {
        Fail(ReplaceError::kCreate, errno);
      }
    }
    if (fd_ < 0) Fail(ReplaceError::kCreate, EEXIST);
  } catch (...) {
    ::close(dir_);
    throw;
  }
}

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_name_.empty()) {
    ::unlinkat(dir_, temp_name_.c_str(), 0);
    temp_name_.clear();
  }
  Unregister(slot_);
  slot_ = -1;
  if (dir_ >= 0) {
    ::close(dir_);
    dir_ = -1;
  }
}

void ReplacementFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(ReplaceError::kWrite, errno);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void ReplacementFile::WriteAt(uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(ReplaceError::kWrite, errno);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += static_cast<uint64_t>(n);
  }
}

void ReplacementFile::Seal() {
  if (::fsync(fd_) != 0) Fail(ReplaceError::kWrite, errno);
  if (existed_) {
    struct stat st;
    bool same_owner = ::fstat(fd_, &st) == 0 && st.st_uid == uid_ && st.st_gid == gid_;
    if (!same_owner) {
      // Only a privileged user may give the file away; any user may give it a
      // group of their own.
      same_owner = ::fchown(fd_, uid_, gid_) == 0;
      // Where even the group is refused, the file stays ours: not worth failing the save.
      if (!same_owner) std::ignore = ::fchown(fd_, static_cast<uid_t>(-1), gid_);
    }
    // The set-ID bits were the old owner's to give, not ours.
    const mode_t mode = same_owner ? mode_ : mode_ & ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (::fchmod(fd_, mode) != 0) Fail(ReplaceError::kWrite, errno);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(ReplaceError::kWrite, errno);
  sealed_ = true;
}

void ReplacementFile::Commit() {
  if (!sealed_) Seal();
  if (::renameat(dir_, temp_name_.c_str(), dir_, name_.c_str()) != 0) Fail(ReplaceError::kCreate, errno);
  temp_name_.clear();
  // The new name is durable only once the folder's entry is on disk too; a
  // folder opened as a place only (see OpenFolder) cannot be synced.
  ::fsync(dir_);
  Discard();
}

CalcError SavingError(const std::string& path, const ReplaceError& error) {
  if (error.step() == ReplaceError::kWrite) return CalcError(std::string("Stream write error: ") + error.what());
  return CalcError("Cannot create file " + path + ": " + error.what());
}

void SaveFileAtomically(const std::string& path, std::string_view bytes) {
  try {
    ReplacementFile file(path);
    file.Write(bytes);
    file.Commit();
  } catch (const ReplaceError& e) {
    throw SavingError(path, e);
  }
}

}  // namespace lcf
