// A save or an import ended by SIGINT, SIGTERM or SIGHUP leaves no temporary
// file behind and the old file as it was; the signal still ends the process
// (or reaches the handler that was there before), and one the process ignores
// stays ignored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "cli/atomic_file.h"

namespace lcf::test {
namespace {

namespace fs = std::filesystem;

class SignalCleanup : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lcfilter-signals-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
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

  std::string dir_;
};

extern "C" void PreviousHandler(int) { ::_exit(42); }

// In a child: a file half written when the signal comes.
TEST_F(SignalCleanup, ASaveEndedBySignalLeavesNoTemporaryFile) {
  enum Before { kDefault, kIgnored, kHandled };
  struct Case {
    int signal;
    Before before;
    int expected;  // the child's end: 128 + a signal, or its exit status
  };
  const Case cases[] = {
      {SIGTERM, kDefault, 128 + SIGTERM},
      {SIGINT, kDefault, 128 + SIGINT},
      {SIGHUP, kDefault, 128 + SIGHUP},
      {SIGINT, kIgnored, 0},  // as under nohup: the save goes on and completes
      {SIGTERM, kHandled, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.before == kIgnored   ? ", ignored"
                                                     : c.before == kHandled ? ", handled"
                                                                            : ""));
    std::ofstream(dir_ + "/report.txt", std::ios::binary) << "old";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (c.before == kIgnored) ::signal(c.signal, SIG_IGN);
      if (c.before == kHandled) ::signal(c.signal, PreviousHandler);
      try {
        ReplacementFile file(dir_ + "/report.txt");
        file.Write("half of the new");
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
    EXPECT_EQ(Read("report.txt"), c.before == kIgnored ? "half of the new report" : "old");
  }
}

// The import waits on a CSV that never comes (a FIFO nobody writes), with its
// temporary table already made; the signal ends it there.
TEST_F(SignalCleanup, AnImportEndedBySignalLeavesNoTemporaryFile) {
  const std::string csv = dir_ + "/in.csv";
  ASSERT_EQ(::mkfifo(csv.c_str(), 0600), 0);
  std::ofstream(dir_ + "/Cap.Db", std::ios::binary) << "old table";
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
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
