// The slowest presses: the slowest accepted inputs over the shipped catalogues
// (found by lcf_worst_search), and catalogues made to drive each search to its
// end: a core search that finds nothing until the chokes reach their bound,
// wires and capacitors at their bound, and an inductance walk of thousands of
// steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "bench_catalogs.h"

namespace lcf::bench {
namespace {

void Describe(benchmark::State& state, Engine& engine, const std::string& outcome) {
  const DesignState& s = engine.designer().State();
  state.SetLabel(outcome);
  state.counters["design_calls"] = static_cast<double>(engine.designer().Trials().size());
  state.counters["wires"] = s.WireCount;
  state.counters["chokes"] = s.ChokeCount;
  state.counters["caps"] = s.CapCount;
}

void Run(benchmark::State& state, Engine& engine) {
  std::string outcome;
  for (auto _ : state) {
    try {
      outcome = engine.Press() ? "design" : "no design";
    } catch (const CalcError& e) {
      outcome = e.what();
    }
  }
  Describe(state, engine, outcome);
}

struct Entries {
  bool mains;
  int pulses;
  const char *khz, *gamma, *volts, *amps, *min_amps, *ripple, *heat;
};

void Set(EntryValues& e, const Entries& in) {
  e.separator = '.';
  e.mains = in.mains;
  e.pulses = in.pulses;
  e.conv_freq = in.khz;
  e.gamma = in.gamma;
  e.load_voltage = in.volts;
  e.nom_current = in.amps;
  e.min_current = in.min_amps;
  e.pulse_coef = in.ripple;
  e.over_heat = in.heat;
}

// The slowest accepted inputs over the shipped catalogues, by kind.
const Entries kMostChokes{false, 1, "5", "0.25", "12", "33.3", "0.1", "1", "20"};
const Entries kChokesAtBound{false, 1, "5", "0.001", "12", "33.3", "0.1", "10", "20"};
const Entries kCapsAtBound{true, 2, "20", "0.4", "3", "100", "100", "0.1", "50"};
const Entries kMostCalls{true, 6, "20", "0.4", "24.4121", "16.345", "87.585", "0.214081", "64.007"};
// The slowest of the grid over 1,000-record synthetic catalogues: a thin wire
// of many turns on every ring.
const Entries kManyTurns{false, 1, "100", "0.25", "300", "1", "0.1", "1", "20"};

void ShippedWorst(benchmark::State& state, const Entries& in, bool plain) {
  static const CsvSet shipped = ShippedCatalogs();
  Engine engine(shipped);
  Set(engine.entries, in);
  engine.designer().SetReferenceSearches(plain);
  Run(state, engine);
}
BENCHMARK_CAPTURE(ShippedWorst, most_chokes, kMostChokes, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedWorst, chokes_at_bound, kChokesAtBound, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedWorst, caps_at_bound, kCapsAtBound, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedWorst, most_design_calls, kMostCalls, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedWorst, most_chokes_plain, kMostChokes, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShippedWorst, caps_at_bound_plain, kCapsAtBound, true)->Unit(benchmark::kMillisecond);

// The same inputs over synthetic catalogues of the given size.
void SyntheticWorst(benchmark::State& state, const Entries& in) {
  Engine engine(SyntheticCatalogs(static_cast<size_t>(state.range(0))));
  Set(engine.entries, in);
  Run(state, engine);
}
BENCHMARK_CAPTURE(SyntheticWorst, most_chokes, kMostChokes)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SyntheticWorst, chokes_at_bound, kChokesAtBound)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SyntheticWorst, many_turns, kManyTurns)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

tool::CsvTable Table(const std::vector<std::string>& header, size_t records,
                     const std::function<std::vector<double>(size_t)>& row, const char* name = nullptr) {
  tool::CsvTable t;
  t.header = header;
  if (name) t.header.push_back(name);
  for (size_t i = 0; i < records; ++i) {
    std::vector<std::string> cells;
    for (double v : row(i)) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.9g", v);
      cells.push_back(buffer);
    }
    if (name) cells.push_back("T" + std::to_string(i + 1));
    t.rows.push_back(std::move(cells));
    t.lines.push_back(i + 2);
  }
  return t;
}

// Made catalogues of `records` records each; only the one under test differs
// from the synthetic ones.
void Constructed(benchmark::State& state, const std::function<void(CsvSet&, EntryValues&, size_t)>& make) {
  const size_t records = static_cast<size_t>(state.range(0));
  CsvSet set = SyntheticCatalogs(records);
  EntryValues entries;
  make(set, entries, records);
  Engine engine(set);
  engine.entries = entries;
  Run(state, engine);
}

// Every steel core lies above the scan threshold and none has room for the
// winding: each of the 1000 choke counts examines the whole table.
void CoresNeverFit(CsvSet& set, EntryValues& e, size_t records) {
  e.mains = true;
  set.steel = Table(
      test::kSteelFields, records,
      [](size_t i) { return std::vector<double>{1e6 + static_cast<double>(i), 4, 8.571, 10, 16, 3, 25, 40, 35}; }, "TypeSize");
}
BENCHMARK_CAPTURE(Constructed, cores_never_fit, CoresNeverFit)
    ->ArgName("records")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// No wire is thick enough even 1000 in parallel.
void WiresTooThin(CsvSet& set, EntryValues&, size_t records) {
  set.wires = Table(test::kWireFields, records, [](size_t i) {
    return std::vector<double>{1e-4 + 1e-12 * static_cast<double>(i), 0.01, 0.02, 0.001};
  });
}
BENCHMARK_CAPTURE(Constructed, wires_at_bound, WiresTooThin)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// No capacitor holds enough even 1000 in parallel.
void CapsTooSmall(CsvSet& set, EntryValues&, size_t records) {
  set.caps = Table(
      test::kCapFields, records,
      [](size_t i) {
        return std::vector<double>{1e-3 + 1e-12 * static_cast<double>(i), 630, 1};
      },
      "Type");
}
BENCHMARK_CAPTURE(Constructed, caps_at_bound, CapsTooSmall)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// A fine capacitor catalogue (ascending capacity, mass in proportion), a
// ferrite core that fits every inductance and a wire of next to no mass: from a
// tiny critical inductance each step of the walk finds a lighter capacitor,
// for thousands of steps.
void LongWalk(CsvSet& set, EntryValues& e, size_t records) {
  e.mains = false;
  e.pulses = 2;
  e.separator = '.';
  e.conv_freq = "100";
  e.gamma = "0.001";
  e.load_voltage = "3";
  e.nom_current = "1";
  e.min_current = "100";
  e.pulse_coef = "0.1";
  e.over_heat = "100";
  set.caps = Table(
      test::kCapFields, records,
      [records](size_t i) {
        const double capacity = 1e-3 * std::pow(4.7e7, static_cast<double>(i) / static_cast<double>(records - 1));
        return std::vector<double>{capacity, 630, 100 * capacity};
      },
      "Type");
  set.wires = Table(test::kWireFields, records, [](size_t) { return std::vector<double>{0.50265, 0.8, 0.855, 1e-9}; });
  set.ferrite = Table(
      test::kFerriteFields, records, [](size_t) { return std::vector<double>{41.27, 4.05, 9.844, 7.5, 11, 25, 40}; },
      "TypeSize");
}
BENCHMARK_CAPTURE(Constructed, long_walk, LongWalk)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Found by calc_diff_fuzz: a steel core whose Size_h is below 2 mm has a
// negative count of turns per layer, so its window test passes with negative
// layers and the designs weigh ever less below zero: the walk makes hundreds of
// thousands of design calls over catalogues of two records.
void DegenerateCoreWalk(benchmark::State& state) {
  CsvSet set = SyntheticCatalogs(2);
  set.wires = Table(test::kWireFields, 2, [](size_t i) {
    return i == 0 ? std::vector<double>{0.061575, 0.28, 0.312, 0.5667} : std::vector<double>{1, 1, 1, 1};
  });
  set.steel = Table(
      test::kSteelFields, 2,
      [](size_t i) {
        return i == 0 ? std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1, 1}
                      : std::vector<double>{19319.1, 1, 1, 1e-6, 1, 1, 1, 1, 1};
      },
      "TypeSize");
  set.caps = Table(
      test::kCapFields, 8,
      [](size_t i) {
        const double rows[8][3] = {{0.001, 630, 0.26}, {0.068, 160, 0.29}, {0.47, 160, 0.72}, {2.2, 350, 2.83},
                                   {100, 40, 3},       {330, 63, 14},      {3300, 40, 43},    {47000, 16, 192}};
        return std::vector<double>{rows[i][0], rows[i][1], rows[i][2]};
      },
      "Type");
  Engine engine(set);
  engine.entries.mains = true;
  engine.entries.pulses = 6;
  Run(state, engine);
}
BENCHMARK(DegenerateCoreWalk)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcf::bench
