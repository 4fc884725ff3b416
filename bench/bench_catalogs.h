#pragma once
// The catalogues the benchmarks run on: the shipped ones, read from the files
// beside the programs, and synthetic ones of any size made from them.
#include <optional>
#include <string>
#include <vector>

#include "engine/inputs/catalog.h"
#include "catalog/csv/catalog_csv.h"
#include "engine/inputs/entries.h"
#include "engine/inputs/error_sink.h"
#include "design/filter_designer.h"
#include "support/catalog_fixtures.h"

namespace lcf::bench {

// The four catalogues in the CSV form of the catalogue tool.
struct CsvSet {
  tool::CsvTable wires, steel, ferrite, caps;
};

// The shipped catalogues, read back from their Paradox files.
CsvSet ShippedCatalogs();
// `records` records per catalogue spread over the range of the shipped one:
// each field interpolated between neighbouring shipped records (geometrically
// where both are positive), so that every table stays sorted by the field that
// its search scans and the designs stay those of real parts.
CsvSet SyntheticCatalogs(size_t records);
// Writes the four Paradox files into `folder` (which must exist).
void WriteCatalogs(const CsvSet& set, const std::string& folder);
// A folder (with a trailing '/') holding the synthetic catalogues of that
// size as Paradox files, written at the first call of a run of the machine.
std::string SyntheticFolder(size_t records);

// The folder of the built programs and the shipped catalogue files.
std::string BinFolder();

// One press of the grid the design-mode benchmarks share: 24 mains and 24
// converter entries from light to heavy loads.
struct GridPress {
  bool mains;
  int pulses;
  const char *freq, *voltage, *current, *ripple;
};
std::vector<GridPress> PressGrid();
// The press's entries, as typed (minimal current 1 A).
void SetEntries(EntryValues& entries, const GridPress& press);

// A designer over in-memory tables: a press reads no file, but each open still
// copies its table as the file loader would hand it over.
class Engine {
 public:
  explicit Engine(const CsvSet& set);
  EntryValues entries;  // the main window's start-up state
  // One press of "Расчет": true when a design was found; throws CalcError.
  bool Press();
  FilterDesigner& designer() { return designer_; }
  // The design of the last press, none when it found none.
  const std::optional<Design>& design() const { return design_; }
  // Presses each of the grid in turn: how many found a design.
  int PressAll(const std::vector<GridPress>& presses);

 private:
  CollectingErrorSink errors_;
  Catalog s_core_, f_core_, wires_, cap_;
  FilterDesigner designer_;
  std::optional<Design> design_;
};

}  // namespace lcf::bench
