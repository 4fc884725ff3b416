// A run takes seconds to minutes, and the program may be ended meanwhile
// (Ctrl-C, the end of a session, a service manager): ngspice must not run on as
// an orphan then, nor its folder stay behind. It may also have been started by
// a parent that ignores SIGCHLD, which the program inherits, and the kernel then
// reaps children unasked, their exit status with them.
#include "analysis/ngspice_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "base/calc_error.h"
#include "analysis/spice.h"

extern char** environ;

namespace lcf::check {
namespace {

constexpr const char* kNotInstalled = "ngspice is not installed: the circuit simulator is the Debian package ngspice";
constexpr const char* kCircuitFile = "design.cir";
constexpr const char* kOutputFile = "out.txt";
constexpr const char* kErrorFile = "err.txt";
constexpr const char* kFiles[] = {kCircuitFile, kOutputFile, kErrorFile};
constexpr auto kPollInterval = std::chrono::milliseconds(5);

std::string Reason(int error) { return std::strerror(error); }

// The runs that are out, as the signal handler sees them. What it reads is set
// before it is marked, and it calls only kill, unlink, rmdir, sigaction and
// raise, all safe in a handler.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kEndingSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
constexpr int kSlots = 8;
constexpr size_t kMaxFolder = PATH_MAX - 32;  // room for "/" and a file's name

struct RunSlot {
  bool taken = false;           // by a run; under g_registry
  std::atomic<pid_t> group{0};  // ngspice's process group, once started
  std::atomic<bool> has_folder{false};
  char folder[kMaxFolder] = {};
};
RunSlot g_slots[kSlots];

std::mutex g_registry;  // guards what follows and the slots' `taken`
int g_runs = 0;
struct sigaction g_previous[kEndingSignalCount];
struct sigaction g_child_before, g_child_during;
bool g_child_changed = false;

// `folder`/`name` into `path`, by hand: the string functions are not all
// promised to be safe in a handler.
void JoinPath(char* path, const char* folder, const char* name) {
  while (*folder) *path++ = *folder++;
  *path++ = '/';
  while (*name) *path++ = *name++;
  *path = '\0';
}

extern "C" void StopRunsOnSignal(int signal) {
  const int saved_errno = errno;
  for (RunSlot& slot : g_slots) {
    const pid_t group = slot.group.load();
    if (group > 0) ::kill(-group, SIGKILL);
    if (!slot.has_folder.load()) continue;
    char path[PATH_MAX];
    for (const char* name : kFiles) {
      JoinPath(path, slot.folder, name);
      ::unlink(path);
    }
    ::rmdir(slot.folder);
  }
  // Then what the signal did before: the default (the process ends, the
  // signal's status for its parent), or the handler that was there, which sees
  // the signal once this one returns.
  for (int i = 0; i < kEndingSignalCount; ++i)
    if (kEndingSignals[i] == signal) ::sigaction(signal, &g_previous[i], nullptr);
  ::raise(signal);
  errno = saved_errno;
}

bool Handles(const struct sigaction& action, void (*handler)(int)) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == handler;
}

// A handler installed over ours since keeps ours as its own "before" and
// chains to it; ours, with no run out, passes the signal on unchanged. So ours
// is put back only where it is still the one installed.
void InstallSignalHandlers() {
  for (int i = 0; i < kEndingSignalCount; ++i) {
    struct sigaction current;
    ::sigaction(kEndingSignals[i], nullptr, &current);
    // A signal the process ignores (nohup, a background job) ends nothing.
    if (Handles(current, StopRunsOnSignal) || Handles(current, SIG_IGN)) continue;
    g_previous[i] = current;
    struct sigaction action {};
    action.sa_handler = StopRunsOnSignal;
    sigfillset(&action.sa_mask);
    ::sigaction(kEndingSignals[i], &action, nullptr);
  }
}

void RestoreSignalHandlers() {
  for (int i = 0; i < kEndingSignalCount; ++i) {
    struct sigaction current;
    ::sigaction(kEndingSignals[i], nullptr, &current);
    if (Handles(current, StopRunsOnSignal)) ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
  }
}

// While runs are out, children's exit statuses are kept for the program to
// collect: SIGCHLD ignored becomes the default (which also ignores it), and
// SA_NOCLDWAIT is dropped.
void KeepChildStatuses() {
  struct sigaction current;
  ::sigaction(SIGCHLD, nullptr, &current);
  const bool ignored = Handles(current, SIG_IGN);
  if (!ignored && !(current.sa_flags & SA_NOCLDWAIT)) return;
  g_child_before = current;
  g_child_during = current;
  g_child_during.sa_flags &= ~SA_NOCLDWAIT;
  if (ignored) g_child_during.sa_handler = SIG_DFL;
  ::sigaction(SIGCHLD, &g_child_during, nullptr);
  g_child_changed = true;
}

void RestoreChildStatuses() {
  if (!g_child_changed) return;
  g_child_changed = false;
  struct sigaction current;
  ::sigaction(SIGCHLD, nullptr, &current);
  // Unless someone else has set it since.
  if (current.sa_handler == g_child_during.sa_handler && current.sa_flags == g_child_during.sa_flags)
    ::sigaction(SIGCHLD, &g_child_before, nullptr);
}

// A run's place in the signal handler's list, and the process-wide settings
// that hold while any run is out.
class RunRegistration {
 public:
  RunRegistration() {
    std::lock_guard<std::mutex> lock(g_registry);
    if (g_runs++ == 0) {
      InstallSignalHandlers();
      KeepChildStatuses();
    }
    for (RunSlot& slot : g_slots)
      if (!slot_ && !slot.taken) slot_ = &slot;
    // With every slot taken the run goes on; only a signal would leave it behind.
    if (slot_) slot_->taken = true;
  }
  ~RunRegistration() {
    ForgetGroup();
    ForgetFolder();
    std::lock_guard<std::mutex> lock(g_registry);
    if (slot_) slot_->taken = false;
    if (--g_runs == 0) {
      RestoreSignalHandlers();
      RestoreChildStatuses();
    }
  }
  RunRegistration(const RunRegistration&) = delete;
  RunRegistration& operator=(const RunRegistration&) = delete;

  void TrackFolder(const std::string& path) {
    if (!slot_ || path.size() >= kMaxFolder) return;
    std::memcpy(slot_->folder, path.c_str(), path.size() + 1);
    slot_->has_folder.store(true);
  }
  void ForgetFolder() {
    if (slot_) slot_->has_folder.store(false);
  }
  void TrackGroup(pid_t group) {
    if (slot_) slot_->group.store(group);
  }
  void ForgetGroup() {
    if (slot_) slot_->group.store(0);
  }

 private:
  RunSlot* slot_ = nullptr;
};

// The ending signals held off in this thread, for the moments between making
// something and putting it on the handler's list.
class BlockedSignals {
 public:
  BlockedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kEndingSignals) sigaddset(&set, s);
    ::pthread_sigmask(SIG_BLOCK, &set, &before_);
  }
  ~BlockedSignals() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;
  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_;
};

// A private folder for one run, removed with everything in it on every way out.
class ScratchFolder {
 public:
  explicit ScratchFolder(RunRegistration& registration) : registration_(registration) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string parent = tmp && *tmp ? tmp : "/tmp";
    std::string pattern = parent + "/lcfilter-spice-XXXXXX";
    BlockedSignals blocked;
    if (!::mkdtemp(pattern.data())) {
      const int error = errno;
      throw CalcError("Cannot create a temporary folder for ngspice in " + parent + ": " + Reason(error));
    }
    path_ = pattern;
    registration_.TrackFolder(path_);
  }
  ~ScratchFolder() {
    for (const char* name : kFiles) ::unlink(File(name).c_str());
    ::rmdir(path_.c_str());
    registration_.ForgetFolder();
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  RunRegistration& registration_;
  std::string path_;
};

void WriteNetlist(const std::string& path, const std::string& netlist) {
  auto fail = [&path](int error) {
    throw CalcError("Cannot write the netlist for ngspice to " + path + ": " + Reason(error));
  };
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) fail(errno);
  for (size_t done = 0; done < netlist.size();) {
    const ssize_t n = ::write(fd, netlist.data() + done, netlist.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      fail(error);
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) fail(errno);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// ngspice started by its argument vector, never through a shell, in a process
// group of its own, and on the handler's list before a signal can end us.
pid_t StartNgspice(const ScratchFolder& folder, RunRegistration& registration) {
  const std::string circuit = folder.File(kCircuitFile), output = folder.File(kOutputFile),
                    errors = folder.File(kErrorFile);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Its progress goes to the error stream between the lines of the output, so
  // the two are kept apart.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  BlockedSignals blocked;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &blocked.before());
  // -n: no .spiceinit of the user's, whose aliases and settings would change
  // what the netlist's commands do.
  std::string arg0 = "ngspice", arg1 = "-b", arg2 = "-n", arg3 = circuit;
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), arg3.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, "ngspice", &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // Found on PATH a moment ago: what fails now is the start itself (a missing
  // interpreter, a file that is no program).
  if (error != 0) throw CalcError("Cannot start ngspice: " + Reason(error));
  registration.TrackGroup(pid);
  return pid;
}

struct Ending {
  NgspiceRun::Ending how = NgspiceRun::Ending::kUnknown;
  int code = 0;
};

// Reaps ngspice: it has ended, or has been killed and is ending.
Ending Reap(pid_t pid) {
  int status = 0;
  pid_t reaped;
  while ((reaped = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (reaped != pid) return {};
  if (WIFEXITED(status)) return {NgspiceRun::Ending::kExited, WEXITSTATUS(status)};
  if (WIFSIGNALED(status)) return {NgspiceRun::Ending::kSignalled, WTERMSIG(status)};
  return {};
}

// Kills what is left in ngspice's group: all of it at the time limit, whatever
// it started and left running after it ended.
void StopGroup(pid_t group, RunRegistration& registration) {
  ::kill(-group, SIGKILL);
  registration.ForgetGroup();
}

// The end is seen without reaping (WNOWAIT): ngspice's id, and so its group's,
// stays taken until the stragglers in the group are killed.
Ending AwaitNgspice(pid_t pid, int timeout_seconds, RunRegistration& registration) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  for (;;) {
    siginfo_t info{};
    const int waited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if (waited == 0 && info.si_pid == pid) break;
    if (waited < 0 && errno != EINTR) {
      // Collected by someone else, a SIGCHLD handler that reaps every child.
      StopGroup(pid, registration);
      return {};
    }
    if (std::chrono::steady_clock::now() > deadline) {
      StopGroup(pid, registration);
      Reap(pid);
      throw CalcError("ngspice did not finish within " + std::to_string(timeout_seconds) + " s and was stopped");
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  StopGroup(pid, registration);
  return Reap(pid);
}

}  // namespace

bool NgspiceAvailable() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::istringstream in(dirs);
  for (std::string dir; std::getline(in, dir, ':');) {
    if (dir.empty()) dir = ".";
    if (::access((dir + "/ngspice").c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string EndingText(const NgspiceRun& run) {
  switch (run.ending) {
    case NgspiceRun::Ending::kExited:
      return "ended with exit status " + std::to_string(run.code);
    case NgspiceRun::Ending::kSignalled: {
      const char* name = ::sigdescr_np(run.code);
      return "was ended by signal " + std::to_string(run.code) + (name ? std::string(" (") + name + ")" : "");
    }
    case NgspiceRun::Ending::kUnknown:
      break;
  }
  return "ended, its exit status lost to another part of the program";
}

NgspiceRun RunNgspiceProcess(const std::string& netlist, int timeout_seconds) {
  if (!NgspiceAvailable()) throw CalcError(kNotInstalled);
  RunRegistration registration;
  ScratchFolder folder(registration);
  WriteNetlist(folder.File(kCircuitFile), netlist);
  const pid_t pid = StartNgspice(folder, registration);
  const Ending ending = AwaitNgspice(pid, timeout_seconds, registration);
  return NgspiceRun{ending.how, ending.code, ReadFile(folder.File(kOutputFile)), ReadFile(folder.File(kErrorFile))};
}

}  // namespace lcf::check
