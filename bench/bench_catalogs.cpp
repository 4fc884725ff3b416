/*
 * Supplies the benchmarks with catalogues: the shipped Paradox tables are read back into the CSV
 * form of the catalogue tool, and synthetic tables of any size are interpolated from them.
 * Synthetic sets are cached as Paradox files in a temporary folder named after a hash of their
 * contents. Engine turns a CsvSet into four in-memory Catalogs and drives a FilterDesigner over
 * them. PressGrid gives the fixed list of entries, and PressAll feeds each one through SetEntries
 * before Press.
 */
#include "bench_catalogs.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "catalog/paradox/paradox_table.h"
#include "catalog/paradox/paradox_writer.h"

namespace lcf::bench {
namespace {

// Round-trips the table through FormatCsv and ParseCsv, so a shipped table takes the same text
// form the synthetic ones are built in.
tool::CsvTable FromFile(const std::string& name) {
  const CatalogTable table = ReadParadoxTable(BinFolder() + name + ".Db");
  return tool::ParseCsv(tool::FormatCsv(table), name);
}

// %.6g keeps six significant digits: 0.123456789 becomes "0.123457".
std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

// Record i sits at position at = i*(k-1)/(records-1) among the k shipped rows. j is clamped to
// k-2, so row j+1 always exists, and the last record lands on the last shipped row with t = 1.
// This needs at least two shipped rows. For example, with k=5, records=9 and i=3: at=1.5, j=1,
// t=0.5, and x=2, y=8 give 2*sqrt(4)=4.
tool::CsvTable Interpolated(const tool::CsvTable& shipped, size_t records) {
  tool::CsvTable out;
  out.name = shipped.name;
  out.header = shipped.header;
  const size_t k = shipped.rows.size();
  for (size_t i = 0; i < records; ++i) {
    const double at =
        records > 1 ? static_cast<double>(i) * static_cast<double>(k - 1) / static_cast<double>(records - 1) : 0;
    const size_t j = std::min(static_cast<size_t>(at), k - 2);
    const double t = at - static_cast<double>(j);
    const auto& a = shipped.rows[j];
    const auto& b = shipped.rows[j + 1];
    std::vector<std::string> row;
    for (size_t f = 0; f < out.header.size(); ++f) {
      double x, y;
      if (!tool::ParseNumber(a[f], &x) || !tool::ParseNumber(b[f], &y)) {
        // A cell that is not a number gets "/" and the 1-based record number appended, so its text
        // differs from record to record.
        row.push_back(a[f] + "/" + std::to_string(i + 1));  // a type name
        continue;
      }
      const double v = x > 0 && y > 0 ? x * std::pow(y / x, t) : x + (y - x) * t;
      row.push_back(Number(v));
    }
    out.rows.push_back(std::move(row));
    out.lines.push_back(i + 2);
  }
  return out;
}

}  // namespace

std::string BinFolder() { return LCF_BIN_DIR "/"; }

CsvSet ShippedCatalogs() { return CsvSet{FromFile("Wires"), FromFile("S_Core"), FromFile("F_Core"), FromFile("Cap")}; }

CsvSet SyntheticCatalogs(size_t records) {
  // Static, so the shipped files are read once per process and later sizes reuse them.
  static const CsvSet shipped = ShippedCatalogs();
  return CsvSet{Interpolated(shipped.wires, records), Interpolated(shipped.steel, records),
                Interpolated(shipped.ferrite, records), Interpolated(shipped.caps, records)};
}

void WriteCatalogs(const CsvSet& set, const std::string& folder) {
  const std::pair<const tool::CsvTable*, const char*> tables[] = {
      {&set.wires, "Wires"}, {&set.steel, "S_Core"}, {&set.ferrite, "F_Core"}, {&set.caps, "Cap"}};
  for (const auto& [table, name] : tables)
    tool::WriteParadoxTable(*table, tool::InferFields(*table), folder + "/" + name + ".Db");
}

std::string SyntheticFolder(size_t records) {
  // Writing 100,000 records takes the Paradox writer minutes: the files are
  // kept between runs, in a folder named after what they hold.
  const CsvSet set = SyntheticCatalogs(records);
  // Mixes the record count with the hash of every cell. A change in the shipped catalogues or in
  // the interpolation therefore names a different folder instead of reusing files made from other
  // data.
  size_t fingerprint = records;
  for (const tool::CsvTable* t : {&set.wires, &set.steel, &set.ferrite, &set.caps})
    for (const auto& row : t->rows)
      for (const auto& cell : row) fingerprint = fingerprint * 1000003 ^ std::hash<std::string>()(cell);
  char name[64];
  std::snprintf(name, sizeof name, "lcf-bench-%zu-%016zx", records, fingerprint);
  const std::string folder = (std::filesystem::temp_directory_path() / name).string();
  // The files are written into a ".partial" folder that is renamed only once all four are
  // complete. An interrupted run leaves just that folder, which the next run removes and writes
  // again.
  if (!std::filesystem::exists(folder + "/Cap.Db")) {
    const std::string partial = folder + ".partial";
    std::filesystem::remove_all(partial);
    std::filesystem::create_directories(partial);
    WriteCatalogs(set, partial);
    std::filesystem::rename(partial, folder);
  }
  return folder + "/";
}

// designer_ is given references to errors_ and to the four catalogues, which are declared before
// it and so are built first.
Engine::Engine(const CsvSet& set)
    : s_core_("S_Core", FixedTable(tool::ToCatalogTable(set.steel))),
      f_core_("F_Core", FixedTable(tool::ToCatalogTable(set.ferrite))),
      wires_("Wires", FixedTable(tool::ToCatalogTable(set.wires))),
      cap_("Cap", FixedTable(tool::ToCatalogTable(set.caps))),
      designer_(entries, errors_, Catalogs{s_core_, f_core_, wires_, cap_}) {}

// design_ is cleared first, so entries that fail the input check leave no design from an earlier
// press.
bool Engine::Press() {
  design_.reset();
  if (!designer_.CheckInputs()) throw CalcError("the entries fail the input check");
  design_ = designer_.Press();
  return design_.has_value();
}

// The mains loop keeps 8 of the 9 voltage and current pairs (110 V at 20 A, 2200, is skipped),
// which with 2 ripples gives 16 rounds. The second loop gives 8 rounds, each round adding one
// mains and one converter press. Ripples are typed with a decimal comma.
std::vector<GridPress> PressGrid() {
  std::vector<GridPress> presses;
  for (const char* v : {"12", "24", "110"})
    for (const char* i : {"1", "5", "20"})
      for (const char* r : {"0,1", "1"}) {
        if (std::stod(v) * std::stod(i) > 1000) continue;  // the power rule
        presses.push_back({true, 2, "20", v, i, r});
        presses.push_back({false, 2, "50", v, i, r});
      }
  for (const char* i : {"2", "10"})
    for (const char* r : {"0,1", "1"})
      for (int m : {3, 6}) {
        presses.push_back({true, m, "20", "48", i, r});
        // The converter press uses one pulse where the mains press uses 3, and two pulses
        // otherwise.
        presses.push_back({false, m == 3 ? 1 : 2, "100", "48", i, r});
      }
  return presses;
}

int Engine::PressAll(const std::vector<GridPress>& presses) {
  int found = 0;
  for (const GridPress& p : presses) {
    SetEntries(entries, p);
    // Press returns a bool, so each press that finds a design adds 1.
    found += Press();
  }
  return found;
}

void SetEntries(EntryValues& entries, const GridPress& p) {
  entries.mains = p.mains;
  entries.pulses = p.pulses;
  // gamma is typed with a decimal comma, like the other entries: "0,3" for one pulse, "0,4"
  // otherwise.
  entries.gamma = p.pulses == 1 ? "0,3" : "0,4";
  entries.conv_freq = p.freq;
  entries.load_voltage = p.voltage;
  entries.nom_current = p.current;
  entries.min_current = "1";
  entries.pulse_coef = p.ripple;
}

}  // namespace lcf::bench
