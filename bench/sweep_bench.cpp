// The --sweep path over the shipped catalogues: the 3,150 entries of the
// coverage grid (data/README.md) as one CSV, designed on one thread and on one
// per hardware thread.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <thread>

#include "bench_catalogs.h"
#include "calc/sweep.h"

namespace lcf::bench {
namespace {

std::string Text(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", x);
  return buffer;
}

// The grid of tests/data/coverage_test.cpp, the mains rows leaving the
// frequency and the duty cycle to their defaults as that test does.
std::string CoverageGridCsv(bool checked) {
  std::string csv = "mode,pulses,freq,gamma,voltage,ripple,current,min_current,overheat,checked\n";
  const std::string flag = checked ? "1" : "0";
  for (double v : {3, 5, 12, 24, 48, 110, 300})
    for (double i : {1, 3, 10, 30, 100}) {
      if (v * i > 1000) continue;
      for (double i_min : {0.1, i / 10})
        for (double ripple : {0.1, 1.0, 5.0})
          for (double heat : {30, 50, 80}) {
            const std::string load =
                Text(v) + "," + Text(ripple) + "," + Text(i) + "," + Text(i_min) + "," + Text(heat) + "," + flag + "\n";
            for (int m : {2, 3, 6}) csv += "mains," + std::to_string(m) + ",,," + load;
            for (double khz : {20, 100}) {
              csv += "converter,2," + Text(khz) + ",0.4," + load;
              csv += "converter,1," + Text(khz) + ",0.3," + load;
            }
          }
    }
  return csv;
}

// range(0): worker threads, 0 for one per hardware thread; range(1): checked.
void SweepGrid(benchmark::State& state) {
  const std::string csv = CoverageGridCsv(state.range(1) != 0);
  cli::SweepSettings settings;
  settings.decimal_separator = '.';
  settings.catalog_folder = BinFolder();
  settings.threads = static_cast<unsigned>(state.range(0));
  size_t rows = 0, designs = 0;
  for (auto _ : state) {
    rows = designs = 0;
    const bool written = cli::Sweep(csv, settings, [&](std::string_view line) {
      ++rows;
      // status is the twelfth field; no entry of the grid holds a comma
      size_t at = 0;
      for (int f = 0; f < 11; ++f) at = line.find(',', at) + 1;
      designs += line.substr(at, 2) == "0,";
      return true;
    }).written;
    benchmark::DoNotOptimize(written);
  }
  state.counters["rows"] = static_cast<double>(rows - 1);
  state.counters["designs"] = static_cast<double>(designs);
  state.counters["threads"] =
      static_cast<double>(state.range(0) ? state.range(0) : std::thread::hardware_concurrency());
}
BENCHMARK(SweepGrid)
    ->ArgNames({"threads", "checked"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// The checked grid takes seconds: one pass, on every thread.
BENCHMARK(SweepGrid)
    ->ArgNames({"threads", "checked"})
    ->Args({0, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcf::bench
