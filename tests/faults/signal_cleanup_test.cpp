// A save or an import ended by a signal (any that a handler may catch and
// whose default action ends the process, a processor's fault among them)
// leaves no temporary file behind and the old file as it was; the signal still
// ends the process (or reaches the handler that was there before), and one the
// process ignores stays ignored. A handler that lets the work go on (a timer's,
// a profiler's) keeps its signals, and the save completes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "temp_dir.h"

namespace lcf::test {
namespace {

namespace fs = std::filesystem;

class SignalCleanup : public ::testing::Test {
 protected:
  std::vector<std::string> Contents() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir temp_;
  const std::string dir_ = temp_.folder();
};

extern "C" void PreviousHandler(int) { ::_exit(42); }
extern "C" void NotingHandler(int) {}

// The signals that end a process with a core dump end these children without
// one: nothing but the test's folder is to be written.
void NoCoreDump() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  ::prctl(PR_SET_DUMPABLE, 0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// A store to a page that may not be written: the processor's fault, SIGSEGV.
void Fault() {
  void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) ::_exit(4);
  *static_cast<volatile char*>(page) = 1;
}

// In a child: a file half written when the signal comes.
TEST_F(SignalCleanup, ASaveEndedBySignalLeavesNoTemporaryFile) {
  enum Before { kDefault, kIgnored, kHandled, kNoted, kFaulted };
  struct Case {
    int signal;
    Before before;
    int expected;  // the child's end: 128 + a signal, or its exit status
  };
  std::vector<Case> cases;
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM,
                     SIGPROF, SIGABRT, SIGRTMIN, SIGRTMAX})
    cases.push_back({signal, kDefault, 128 + signal});
  cases.insert(cases.end(), {
                                {SIGINT, kIgnored, 0},  // as under nohup: the save goes on and completes
                                {SIGTERM, kHandled, 42},
                                {SIGQUIT, kHandled, 42},
                                {SIGUSR1, kNoted, 0},
                                {SIGPROF, kNoted, 0},
                            });
  // AddressSanitizer keeps SIGSEGV for itself: it reports the fault and exits
  // with its own status, so the fault's cases only hold without it.
  if (!kUnderAddressSanitizer)
    cases.insert(cases.end(), {
                                  {SIGSEGV, kDefault, 128 + SIGSEGV},
                                  {SIGSEGV, kFaulted, 128 + SIGSEGV},
                                  {SIGSEGV, kHandled, 42},  // the fault reaches it as the fault it is
                              });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.before == kIgnored   ? ", ignored"
                                                     : c.before == kHandled ? ", handled"
                                                     : c.before == kNoted   ? ", noted"
                                                     : c.before == kFaulted ? ", a fault"
                                                                            : ""));
    for (const std::string& name : Contents()) fs::remove(dir_ + "/" + name);  // a case before may have failed
    std::ofstream(dir_ + "/report.txt", std::ios::binary) << "old";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      NoCoreDump();
      if (c.before == kIgnored) ::signal(c.signal, SIG_IGN);
      if (c.before == kHandled) ::signal(c.signal, PreviousHandler);
      if (c.before == kNoted) ::signal(c.signal, NotingHandler);
      try {
        ReplacementFile file(dir_ + "/report.txt");
        file.Write("half of the new");
        if (c.signal == SIGSEGV && c.before != kDefault)
          Fault();
        else
          ::raise(c.signal);
        file.Write(" report");
        file.Commit();
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status), c.expected);
    EXPECT_EQ(Contents(), std::vector<std::string>{"report.txt"});
    EXPECT_EQ(Read("report.txt"), c.expected == 0 ? "half of the new report" : "old");
  }
}

// The import waits on a CSV that never comes (a FIFO nobody writes), with its
// temporary table already made; the signal ends it there.
TEST_F(SignalCleanup, AnImportEndedBySignalLeavesNoTemporaryFile) {
  const std::string csv = dir_ + "/in.csv";
  ASSERT_EQ(::mkfifo(csv.c_str(), 0600), 0);
  std::ofstream(dir_ + "/Cap.Db", std::ios::binary) << "old table";
  for (int signal : {SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE, SIGXCPU}) {
    SCOPED_TRACE(strsignal(signal));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const rlimit no_core_dump{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core_dump);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(LCF_TOOL, LCF_TOOL, "import", csv.c_str(), (dir_ + "/Cap.Db").c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    bool temporary = false;
    for (int i = 0; i < 10000 && !temporary; ++i) {
      for (const std::string& name : Contents()) temporary = temporary || name.rfind(".Cap.Db.", 0) == 0;
      if (!temporary) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(temporary) << "the import made no temporary table";
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(Contents(), (std::vector<std::string>{"Cap.Db", "in.csv"}));
    EXPECT_EQ(Read("Cap.Db"), "old table");
  }
}

}  // namespace
}  // namespace lcf::test
