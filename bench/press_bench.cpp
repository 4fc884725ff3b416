// One press of "Расчет" from the entries to the report: the input check, the
// calculation run with its catalogue opens, the optimisation and the report.
#include <benchmark/benchmark.h>

#include "bench_catalogs.h"
#include "catalog/paradox/catalog_files.h"

namespace lcf::bench {
namespace {

void Describe(benchmark::State& state, Engine& engine, bool found) {
  const DesignState& s = engine.designer().State();
  state.counters["found"] = found;
  state.counters["design_calls"] = static_cast<double>(engine.designer().Trials().size());
  state.counters["chokes"] = s.ChokeCount;
  state.counters["caps"] = s.CapCount;
}

void Run(benchmark::State& state, Engine& engine) {
  bool found = false;
  for (auto _ : state) {
    found = engine.Press();
    benchmark::DoNotOptimize(found);
  }
  Describe(state, engine, found);
}

// The shipped catalogues, the start-up entries, in each mode; "plain" runs
// every search as the plain scan that defines it.
void Shipped(benchmark::State& state, bool mains, bool plain) {
  static const CsvSet shipped = ShippedCatalogs();
  Engine engine(shipped);
  engine.entries.mains = mains;
  engine.designer().SetReferenceSearches(plain);
  Run(state, engine);
}
BENCHMARK_CAPTURE(Shipped, converter, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Shipped, mains, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Shipped, converter_plain, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Shipped, mains_plain, true, true)->Unit(benchmark::kMicrosecond);

// The same with catalogues of 1,000 to 100,000 records each.
void Synthetic(benchmark::State& state) {
  const size_t records = static_cast<size_t>(state.range(0));
  Engine engine(SyntheticCatalogs(records));
  engine.entries.mains = state.range(1) != 0;
  engine.designer().SetReferenceSearches(state.range(2) != 0);
  Run(state, engine);
}
BENCHMARK(Synthetic)
    ->ArgNames({"records", "mains", "plain"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}, {0}})
    ->Args({1000, 0, 1})
    ->Args({1000, 1, 1})
    ->Unit(benchmark::kMillisecond);

// A press as the programs make it: the catalogues read from their files.
void FromFiles(benchmark::State& state, const std::string& folder, bool mains) {
  EntryValues entries;
  entries.mains = mains;
  CollectingErrorSink errors;
  ProgramCatalogs catalogs;
  FilterDesigner designer(entries, errors, catalogs.refs());
  std::vector<std::string> report;
  bool found = false;
  for (auto _ : state) {
    report.clear();
    if (!designer.CheckInputs()) state.SkipWithError("input check");
    designer.SetCatalogFolder(folder);
    found = designer.Calculate(report);
  }
  state.counters["found"] = found;
}

void ShippedFiles(benchmark::State& state, bool mains) { FromFiles(state, BinFolder(), mains); }
BENCHMARK_CAPTURE(ShippedFiles, converter, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShippedFiles, mains, true)->Unit(benchmark::kMicrosecond);

void SyntheticFiles(benchmark::State& state) {
  FromFiles(state, SyntheticFolder(static_cast<size_t>(state.range(0))), state.range(1) != 0);
}
BENCHMARK(SyntheticFiles)
    ->ArgNames({"records", "mains"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Opening the four catalogues as a press does: each Paradox file read whole.
void OpenCatalogs(benchmark::State& state, const std::string& folder) {
  ProgramCatalogs catalogs;
  Catalog* all[] = {&catalogs.s_core, &catalogs.f_core, &catalogs.wires, &catalogs.cap};
  const char* names[] = {"S_Core.Db", "F_Core.Db", "Wires.Db", "Cap.Db"};
  for (int i = 0; i < 4; ++i) all[i]->SetTableName(folder + names[i]);
  size_t records = 0;
  for (auto _ : state) {
    records = 0;
    for (Catalog* c : all) {
      c->Open();
      records += c->RecordCount();
      c->Close();
    }
  }
  state.counters["records"] = static_cast<double>(records);
}
void OpenShipped(benchmark::State& state) { OpenCatalogs(state, BinFolder()); }
BENCHMARK(OpenShipped)->Unit(benchmark::kMicrosecond);
void OpenSynthetic(benchmark::State& state) {
  OpenCatalogs(state, SyntheticFolder(static_cast<size_t>(state.range(0))));
}
BENCHMARK(OpenSynthetic)->ArgName("records")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One record visit of a scan: SeekAbove over a whole table of 100,000 records
// whose field never exceeds the threshold. Per record: a move, the end test
// and one field read through a FieldRef, looked up once per open.
void ScanRecord(benchmark::State& state) {
  Catalog wires("Wires", FixedTable(tool::ToCatalogTable(SyntheticCatalogs(100000).wires)));
  wires.Open();
  FieldRef section(wires, "Section");
  for (auto _ : state) benchmark::DoNotOptimize(SeekAbove(wires, section, 1e300L));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(wires.RecordCount()));
}
BENCHMARK(ScanRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lcf::bench
