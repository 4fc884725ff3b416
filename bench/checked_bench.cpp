// The checked design over the shipped catalogues: one press with the start-up
// entries in each mode, and the mean press over a grid of entries of both modes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_catalogs.h"
#include "check/design_check.h"

namespace lcf::bench {
namespace {

void CheckedShipped(benchmark::State& state, bool mains) {
  static const CsvSet shipped = ShippedCatalogs();
  Engine engine(shipped);
  engine.entries.mains = mains;
  engine.designer().SetCheckedMode(true);
  bool found = false;
  for (auto _ : state) {
    found = engine.Press();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
  state.counters["design_calls"] = static_cast<double>(engine.designer().Trials().size());
}
BENCHMARK_CAPTURE(CheckedShipped, converter, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CheckedShipped, mains, true)->Unit(benchmark::kMicrosecond);

// 24 mains and 24 converter entries from light to heavy loads; time per press.
void CheckedGrid(benchmark::State& state) {
  static const CsvSet shipped = ShippedCatalogs();
  Engine engine(shipped);
  engine.designer().SetCheckedMode(true);
  const std::vector<GridPress> presses = PressGrid();
  int found = 0;
  for (auto _ : state) found = engine.PressAll(presses);
  state.counters["found"] = found;
  state.counters["presses"] = static_cast<double>(presses.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(presses.size()));
}
BENCHMARK(CheckedGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcf::bench
