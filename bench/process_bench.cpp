// The programs as whole processes: lcfilter-calc from its start to its exit,
// in wall time and in the processor time it used (user and system, counter
// cpu_ms), 
// and the desktop program from its start to the first painting of its main
// window (it ends there when LCF_QUIT_AFTER_FIRST_PAINT is set), with the peak
// memory of each. The peak is taken by /usr/bin/time in one more run: a child
// spawned from this process would count this process's memory as its own
// until its exec.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_catalogs.h"
#include "support/temp_dir.h"

extern char** environ;

namespace lcf::bench {
namespace {

struct Finished {
  double seconds = 0;
  double cpu_seconds = 0;  // user and system time of the child
  int status = -1;
};

// Runs a program with its output thrown away and `extra` added to the
// environment (replacing variables of the same name).
Finished Spawn(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& extra = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& x : extra) replaced |= entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1);
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<char*> envp, argv;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = program;
  std::vector<std::string> arg_copy = args;
  argv.push_back(name.data());
  for (std::string& a : arg_copy) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Finished f;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    f.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return f;
}

void Measure(benchmark::State& state, const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& extra = {}) {
  if (!std::filesystem::exists(program)) {
    state.SkipWithError("not built");
    return;
  }
  double cpu_seconds = 0;
  for (auto _ : state) {
    const Finished f = Spawn(program, args, extra);
    if (f.status != 0) {
      state.SkipWithError(("exit status " + std::to_string(f.status)).c_str());
      return;
    }
    state.SetIterationTime(f.seconds);
    cpu_seconds += f.cpu_seconds;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu_seconds * 1e3, benchmark::Counter::kAvgIterations);
  const char* time_tool = "/usr/bin/time";
  if (!std::filesystem::exists(time_tool)) return;
  const test::TempDir dir;
  const std::string report = dir / "rss.txt";
  std::vector<std::string> timed = {"-o", report, "-f", "%M", program};
  timed.insert(timed.end(), args.begin(), args.end());
  if (Spawn(time_tool, timed, extra).status == 0) {
    std::ifstream in(report);
    double kb = 0;
    if (in >> kb) state.counters["max_rss_MB"] = kb / 1024;
  }
}

std::string Calc() { return BinFolder() + "lcfilter-calc"; }

// Start-up entries, the shipped catalogues beside the program.
void CalcProcess(benchmark::State& state, const char* mode) { Measure(state, Calc(), {"--mode", mode}); }
BENCHMARK_CAPTURE(CalcProcess, converter, "converter")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalcProcess, mains, "mains")->UseManualTime()->Unit(benchmark::kMillisecond);

// What the program costs before any press: its start and its end.
void CalcHelp(benchmark::State& state) { Measure(state, Calc(), {"--help"}); }
BENCHMARK(CalcHelp)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same over synthetic catalogues, read from their Paradox files.
void CalcProcessSynthetic(benchmark::State& state) {
  const std::string folder = SyntheticFolder(static_cast<size_t>(state.range(0)));
  Measure(state, Calc(), {"--mode", state.range(1) ? "mains" : "converter", "--catalogs", folder});
}
BENCHMARK(CalcProcessSynthetic)
    ->ArgNames({"records", "mains"})
    ->ArgsProduct({{1000, 100000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The desktop program until its main window is first painted: on the offscreen
// platform, and on the X server of DISPLAY when there is one (xvfb-run -a).
void DesktopFirstPaint(benchmark::State& state, const char* platform) {
  if (std::string(platform) == "xcb" && !std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run under xvfb-run -a");
    return;
  }
  Measure(state, BinFolder() + "lcfilter", {},
          {"LCF_QUIT_AFTER_FIRST_PAINT=1", std::string("QT_QPA_PLATFORM=") + platform});
}
BENCHMARK_CAPTURE(DesktopFirstPaint, offscreen, "offscreen")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DesktopFirstPaint, xcb, "xcb")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcf::bench
