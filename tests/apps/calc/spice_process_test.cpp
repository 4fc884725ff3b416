// ngspice as a process: what the user reads when it fails, what its time limit
// and the signals that end the program leave behind, and what the user's
// settings and the parent's SIGCHLD may change. A stand-in `ngspice` put first
// on PATH plays each failure on cue.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

#include "base/calc_error.h"
#include "analysis/spice.h"
#include "run_program.h"
#include "temp_dir.h"

namespace lcf::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

constexpr const char* kFigures =
    "echo 'LCF nominal mean 4.93 pp 0.154 first 0.0577'\n"
    "echo 'LCF minimal mean 4.99 pp 0.196 first 0.0724'\n";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gone, or a zombie waiting for a parent that is not ours to be reaped.
bool ProcessGone(pid_t pid) {
  const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
  const size_t paren = stat.rfind(')');
  return stat.empty() || (paren != std::string::npos && stat.compare(paren, 4, ") Z ") == 0);
}

bool AllGoneWithin(const std::vector<pid_t>& pids, std::chrono::milliseconds limit) {
  const auto end = steady_clock::now() + limit;
  for (;;) {
    bool gone = true;
    for (pid_t pid : pids) gone = gone && ProcessGone(pid);
    if (gone || steady_clock::now() > end) return gone;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A folder for the stand-in program and its notes, and another as TMPDIR to
// show what a run leaves behind; PATH and TMPDIR as they were afterwards.
class FakeNgspice : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(bin());
    fs::create_directory(tmp());
    saved_path_ = std::getenv("PATH");
    if (const char* tmpdir = std::getenv("TMPDIR")) saved_tmpdir_ = tmpdir;
    ::setenv("PATH", (bin().string() + ":" + saved_path_).c_str(), 1);
    ::setenv("TMPDIR", tmp().c_str(), 1);
    ::setenv("LCF_TEST_PIDS", pids().c_str(), 1);
  }
  void TearDown() override {
    // Whatever a failed check left running.
    for (pid_t pid : Pids())
      if (pid > 0) ::kill(pid, SIGKILL);
    ::setenv("PATH", saved_path_.c_str(), 1);
    if (saved_tmpdir_)
      ::setenv("TMPDIR", saved_tmpdir_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    ::unsetenv("LCF_TEST_PIDS");
  }

  void Install(const std::string& body, const std::string& interpreter = "#!/bin/sh\n") {
    std::ofstream(bin() / "ngspice") << interpreter << body;
    fs::permissions(bin() / "ngspice", fs::perms::owner_all);
  }
  std::string FailureOfRun(int timeout_seconds = 10) {
    try {
      check::RunNgspice("* a netlist\n", timeout_seconds);
    } catch (const CalcError& e) {
      return e.what();
    }
    return "no failure";
  }
  // The process ids the stand-in wrote down, once it has.
  std::vector<pid_t> Pids() const {
    std::istringstream in(ReadText(pids()));
    std::vector<pid_t> pids;
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    return pids;
  }
  bool NothingLeftInTmp() const { return fs::is_empty(tmp()); }

  fs::path bin() const { return root_ / "bin"; }
  fs::path tmp() const { return root_ / "tmp"; }
  fs::path pids() const { return root_ / "pids"; }

 private:
  TempDir temp_;
  const fs::path root_ = temp_.folder();
  std::string saved_path_;
  std::optional<std::string> saved_tmpdir_;  // the later tests' temporary folders go there
};

TEST_F(FakeNgspice, EveryFailureSaysWhatHappened) {
  const struct {
    const char* what;
    std::string interpreter, body, message;
  } kCases[] = {
      {"silent", "#!/bin/sh\n", "exit 1\n", "ngspice ended with exit status 1 and gave no figures; it printed nothing"},
      {"complaining", "#!/bin/sh\n", "echo 'Error on line 3'\necho 'Circuit not parsed.' >&2\nexit 0\n",
       "ngspice gave no figures. The last lines it printed:\nError on line 3\nCircuit not parsed.\n"},
      {"one figure", "#!/bin/sh\n", "echo 'LCF nominal mean 4.93 pp 0.154 first 0.0577'\n",
       "ngspice gave no figures. The last lines it printed:\nLCF nominal mean 4.93 pp 0.154 first 0.0577\n"},
      {"crashing", "#!/bin/sh\n", "kill -SEGV $$\n",
       "ngspice was ended by signal 11 (Segmentation fault) and gave no figures; it printed nothing"},
      {"figures but a failure", "#!/bin/sh\n", std::string(kFigures) + "exit 2\n",
       "ngspice ended with exit status 2 and gave no figures. The last lines it printed:\n"
       "LCF nominal mean 4.93 pp 0.154 first 0.0577\nLCF minimal mean 4.99 pp 0.196 first 0.0724\n"},
      {"no interpreter", "#!/nonexistent/sh\n", "", "Cannot start ngspice: No such file or directory"},
  };
  // Nothing but the stand-in: past one that cannot start, the search along
  // PATH would go on to the real ngspice.
  ::setenv("PATH", bin().c_str(), 1);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Install(c.body, c.interpreter);
    EXPECT_EQ(FailureOfRun(), c.message);
    EXPECT_TRUE(NothingLeftInTmp());
  }
  ::setenv("TMPDIR", (tmp() / "missing").c_str(), 1);
  EXPECT_EQ(FailureOfRun(), "Cannot create a temporary folder for ngspice in " + (tmp() / "missing").string() +
                                ": No such file or directory");
}

TEST_F(FakeNgspice, TheTimeLimitKillsWhatNgspiceStartedToo) {
  // A helper that shrugs off every polite signal, and ngspice waiting for it.
  Install(
      "(trap '' INT TERM HUP QUIT; exec sleep 60) &\n"
      "echo $$ $! > \"$LCF_TEST_PIDS\"\n"
      "wait\n");
  const auto start = steady_clock::now();
  EXPECT_EQ(FailureOfRun(1), "ngspice did not finish within 1 s and was stopped");
  EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
  const std::vector<pid_t> pids = Pids();
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_TRUE(AllGoneWithin(pids, std::chrono::seconds(2)));
  EXPECT_TRUE(NothingLeftInTmp());
}

TEST_F(FakeNgspice, ExitStatusesCountWhenTheParentIgnoresSigchld) {
  struct sigaction before;
  ::sigaction(SIGCHLD, nullptr, &before);
  ::signal(SIGCHLD, SIG_IGN);
  Install(kFigures);
  std::string failure = FailureOfRun();
  Install("exit 3\n");
  std::string exit_3 = FailureOfRun();
  struct sigaction during;
  ::sigaction(SIGCHLD, nullptr, &during);
  ::sigaction(SIGCHLD, &before, nullptr);
  EXPECT_EQ(failure, "no failure");
  EXPECT_EQ(exit_3, "ngspice ended with exit status 3 and gave no figures; it printed nothing");
  EXPECT_EQ(during.sa_handler, SIG_IGN) << "ignored again after the runs";
}

// `lcfilter-calc --verify` in a process of its own, ended by `signal` while the
// stand-in runs: it ends by that signal, with ngspice, its helper and the
// scratch folder gone.
TEST_F(FakeNgspice, ASignalEndsTheRunWithNothingLeftBehind) {
  Install(
      "sleep 60 &\n"
      "echo $$ $! > \"$LCF_TEST_PIDS.new\" && mv \"$LCF_TEST_PIDS.new\" \"$LCF_TEST_PIDS\"\n"
      "wait\n");
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(::sigdescr_np(signal));
    fs::remove(pids());
    const pid_t calc = ::fork();
    ASSERT_GE(calc, 0);
    if (calc == 0) {
      for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(s, SIG_DFL);
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      std::ignore = ::freopen("/dev/null", "w", stdout);
      ::execl(LCF_CALC, LCF_CALC, "--catalogs", LCF_CATALOGS, "--verify", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto end = steady_clock::now() + std::chrono::seconds(20);
    while (Pids().size() < 2 && steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(calc, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(calc, &status, 0), calc);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    const std::vector<pid_t> pids = Pids();
    ASSERT_EQ(pids.size(), 2u);
    const bool gone = AllGoneWithin(pids, std::chrono::seconds(2));
    EXPECT_TRUE(gone);
    if (!gone)
      for (pid_t pid : pids) ::kill(pid, SIGKILL);
    EXPECT_TRUE(NothingLeftInTmp());
  }
}

// The user's ~/.spiceinit is read before the netlist: an alias there would
// change what the netlist's commands do.
TEST(SpiceProcess, TheUsersSpiceinitIsNotRead) {
  ASSERT_TRUE(check::NgspiceAvailable()) << "scripts/setup.sh installs ngspice";
  const TempDir home;
  std::ofstream(home / ".spiceinit") << "alias run quit\n";
  const RunResult r =
      RunProgram("/usr/bin/env", {"HOME=" + home.folder(), LCF_CALC, "--catalogs", LCF_CATALOGS, "--verify"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ngspice"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace lcf::test
