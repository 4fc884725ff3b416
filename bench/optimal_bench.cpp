// The optimal design over the shipped catalogues: one press with the start-up
// entries in each mode, with and without the front of mass against loss, and
// the mean press over the grid of entries of both modes (PressGrid).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_catalogs.h"

namespace lcf::bench {
namespace {

void OptimalShipped(benchmark::State& state, bool mains, bool pareto) {
  static const CsvSet shipped = ShippedCatalogs();
  Engine engine(shipped);
  engine.entries.mains = mains;
  engine.designer().SetOptimalMode(true);
  engine.designer().SetPareto(pareto);
  bool found = false;
  for (auto _ : state) {
    found = engine.Press();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
  state.counters["front"] = found ? static_cast<double>(engine.design()->optimal.front.size()) : 0;
}
BENCHMARK_CAPTURE(OptimalShipped, converter, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OptimalShipped, mains, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OptimalShipped, converter_pareto, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OptimalShipped, mains_pareto, true, true)->Unit(benchmark::kMillisecond);

void OptimalGrid(benchmark::State& state) {
  static const CsvSet shipped = ShippedCatalogs();
  Engine engine(shipped);
  engine.designer().SetOptimalMode(true);
  const std::vector<GridPress> presses = PressGrid();
  int found = 0;
  for (auto _ : state) found = engine.PressAll(presses);
  state.counters["found"] = found;
  state.counters["presses"] = static_cast<double>(presses.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(presses.size()));
}
BENCHMARK(OptimalGrid)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace lcf::bench
