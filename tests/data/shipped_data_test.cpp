// The generated catalogues (data/generate.py) against the rules their figures
// must keep: every row marks whether it is an estimate, no ESR beyond what the
// row's own tgδ allows, ripple ratings that never fall as the can grows within
// a series, and steel core masses with the stacking factor the design uses.
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <tuple>

#include "catalog/csv/catalog_csv.h"
#include "check/field_ranges.h"
#include "design/design_state.h"

namespace lcf::test {
namespace {

tool::CsvTable Shipped(const std::string& table) { return tool::ReadCsvFile(std::string(LCF_DATA_DIR) + "/" + table); }

// A row's fields by name, as numbers where asked.
class Row {
 public:
  Row(const tool::CsvTable& table, size_t r) : table_(table), r_(r) {}
  const std::string& Text(const std::string& field) const {
    for (size_t f = 0; f < table_.header.size(); ++f)
      if (table_.header[f] == field) return table_.rows[r_][f];
    ADD_FAILURE() << table_.name << " has no field " << field;
    static const std::string none;
    return none;
  }
  double Number(const std::string& field) const {
    double value = 0;
    EXPECT_TRUE(tool::ParseNumber(Text(field), &value)) << Where() << field << " '" << Text(field) << "'";
    return value;
  }
  bool Has(const std::string& field) const { return !Text(field).empty(); }
  std::string Where() const { return table_.name + " line " + std::to_string(table_.lines[r_]) + ": "; }

 private:
  const tool::CsvTable& table_;
  size_t r_;
};

TEST(ShippedData, EveryRowMarksWhetherItIsAnEstimate) {
  for (const char* name : {"S_Core.csv", "F_Core.csv", "Wires.csv", "Cap.csv"}) {
    const tool::CsvTable table = Shipped(name);
    size_t estimated = 0;
    for (size_t r = 0; r < table.rows.size(); ++r) {
      // Empty reads as 0, and is how an exported table gives a 0 back.
      const std::string& mark = Row(table, r).Text("Estimated");
      EXPECT_TRUE(mark.empty() || mark == "1") << Row(table, r).Where() << "Estimated '" << mark << "'";
      estimated += mark == "1";
    }
    // The ring series is published whole; every other table has estimates.
    if (std::string(name) != "F_Core.csv") {
      EXPECT_GT(estimated, 0u) << name;
    }
  }
}

TEST(ShippedData, NoCapacitorHasAnEsrBeyondItsTanDelta) {
  const tool::CsvTable cap = Shipped("Cap.csv");
  for (size_t r = 0; r < cap.rows.size(); ++r) {
    const Row row(cap, r);
    if (!row.Has("ESR")) continue;
    const double allowed =
        check::EsrAllowedByTanDelta(row.Number("TanDelta"), row.Number("TanDeltaFreq"), row.Number("Capacity"));
    EXPECT_LE(row.Number("ESR"), allowed) << row.Where() << row.Text("Type") << " " << row.Text("Capacity");
  }
}

TEST(ShippedData, RippleRatingsDoNotFallAsTheCanGrows) {
  // A voltage series: a type (К50-35 with its modifications) at one voltage,
  // rated at one frequency; within it a larger capacitance is a larger can.
  using Series = std::tuple<std::string, std::string, std::string>;
  std::map<Series, std::map<double, std::pair<double, double>>> series;  // C -> (least, most) rating
  const tool::CsvTable cap = Shipped("Cap.csv");
  for (size_t r = 0; r < cap.rows.size(); ++r) {
    const Row row(cap, r);
    if (!row.Has("RippleCur")) continue;
    std::string type = row.Text("Type");
    for (const char* modification : {"А", "Б"})
      if (type.size() > 2 && type.compare(type.size() - 2, 2, modification) == 0) type.resize(type.size() - 2);
    auto [at, added] = series[{type, row.Text("Voltage"), row.Text("RippleFreq")}].try_emplace(
        row.Number("Capacity"), row.Number("RippleCur"), row.Number("RippleCur"));
    if (!added) {
      at->second.first = std::min(at->second.first, row.Number("RippleCur"));
      at->second.second = std::max(at->second.second, row.Number("RippleCur"));
    }
  }
  ASSERT_GT(series.size(), 20u);
  for (const auto& [key, ratings] : series) {
    double most_below = 0, below_c = 0;
    for (const auto& [c, range] : ratings) {
      EXPECT_GE(range.first, most_below) << std::get<0>(key) << " " << std::get<1>(key) << " V: " << c
                                         << " uF is rated below " << below_c << " uF";
      if (range.second > most_below) most_below = range.second, below_c = c;
    }
  }
}

TEST(ShippedData, SteelCoreMassesUseTheDesignsStackingFactor) {
  constexpr double kSteelDensity = 7.65;  // g/cm3, steel 3422
  const tool::CsvTable steel = Shipped("S_Core.csv");
  for (size_t r = 0; r < steel.rows.size(); ++r) {
    const Row row(steel, r);
    // Both loops: a mean path of Lc each through a limb of a x b.
    const double steel_cm3 = row.Number("Lc") * row.Number("Size_a") * row.Number("Size_b") / 100;
    const double factor = row.Number("Gst") / (kSteelDensity * steel_cm3);
    // Gst and Lc are written to four digits.
    EXPECT_NEAR(factor, static_cast<double>(kSteelStackingFactor), 2e-3) << row.Where() << row.Text("TypeSize");
  }
}

}  // namespace
}  // namespace lcf::test
