// The design check believes a catalogue's optional value only within its
// field's range: a table made past the catalogue tool gives it no limit of
// 1600 T or 1.7e308 A, whatever it holds.
#include "check/optional_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "support/catalog_fixtures.h"

namespace lcf::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Readings {
  const char* field;
  std::vector<double> believed, refused;
};

// Each field at both ends of its range and just outside them, and the values
// once seen passing: mT typed for T, 1e9 A, 1e-9 °C, 1e-300 Ω.
const Readings kReadings[] = {
    {"Bsat", {0.05, 2.5}, {0.049, 2.51, 1600}},
    {"TempClass", {90, 250}, {89.9, 251, 1e-9}},
    {"TanDelta", {1e-5, 1}, {9.9e-6, 1.01}},
    {"TanDeltaFreq", {10, 1e7}, {9.9, 1.01e7}},
    {"ESR", {1e-5, 1000}, {9.9e-6, 1001, 1e-300}},
    {"RippleCur", {1e-4, 1000}, {9.9e-5, 1001, 1e9, 1.7e308, kInf, -kInf, std::nan("")}},
    {"RippleFreq", {10, 1e7}, {9.9, 1.01e7, -100, 0}},
    {"ripplefreq", {100}, {}},  // as the program finds fields, letter case aside
};

std::optional<Real> ValueRead(const char* field, double value) {
  Catalog catalog("Cap", FixedTable(TableBuilder({field}).Row({value}).table()));
  catalog.Open();
  return check::OptionalField(catalog, field).Value();
}

TEST(OptionalField, BelievesAValueOnlyWithinItsRange) {
  for (const Readings& r : kReadings) {
    for (double value : r.believed)
      EXPECT_EQ(ValueRead(r.field, value), static_cast<Real>(value)) << r.field << " " << value;
    for (double value : r.refused) EXPECT_EQ(ValueRead(r.field, value), std::nullopt) << r.field << " " << value;
  }
}

}  // namespace
}  // namespace lcf::test
