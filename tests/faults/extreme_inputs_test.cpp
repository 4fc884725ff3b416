// The corners of everything the main window accepts, over the shipped
// catalogues: every press ends in a design or in the message that none can be
// made of the catalogue's parts, with the counts within their bounds. A duty
// cycle a hair below 1/m leaves a critical inductance so small that every
// ring's turns round to 0: no ring fits, and nothing divides by the turns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "catalog/paradox/paradox_table.h"
#include "rig.h"

namespace lcf::test {
namespace {

std::string Text(long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
  return buffer;
}

CatalogTable Shipped(const char* name) { return ReadParadoxTable(std::string(LCF_CATALOG_DIR) + "/" + name + ".Db"); }

TEST(ExtremeInputs, EndInADesignOrNoneWithTheShippedCatalogues) {
  Rig rig(Shipped("Wires"), Shipped("S_Core"), Shipped("F_Core"), Shipped("Cap"));
  EntryValues& e = rig.entries;
  e.separator = '.';
  int presses = 0, designs = 0;
  auto press = [&](const char* expected_error = "") {
    rig.report.clear();
    bool found = false;
    const std::string error = rig.Press(&found);
    SCOPED_TRACE((e.mains ? "mains" : "converter " + e.conv_freq + " kHz, gamma " + e.gamma) + ", m " +
                 std::to_string(e.pulses) + ", " + e.load_voltage + " V, " + e.nom_current + " A (min " +
                 e.min_current + "), ripple " + e.pulse_coef + ", overheat " + e.over_heat);
    ++presses;
    ASSERT_EQ(error, expected_error);
    const DesignState& s = rig.designer.State();
    if (found) {
      ++designs;
      EXPECT_TRUE(s.WireCount >= 1 && s.WireCount <= kMaxCount && s.ChokeCount >= 1 && s.ChokeCount <= kMaxCount &&
                  s.CapCount >= 1 && s.CapCount <= kMaxCount);
      EXPECT_TRUE(std::isfinite(s.FilterMass) && s.FilterMass > 0);
    }
  };
  for (const auto& [volts, amps] : {std::pair{3.0L, 1.0L}, {3.0L, 100.0L}, {300.0L, 1.0L}, {300.0L, 3.33L}})
    for (long double min_amps : {0.1L, 100.0L})
      for (const char* ripple : {"0.1", "1e4000"})
        for (const char* heat : {"20", "100"}) {
          e.load_voltage = Text(volts);
          e.nom_current = Text(amps);
          e.min_current = Text(min_amps);
          e.pulse_coef = ripple;
          e.over_heat = heat;
          e.mains = true;
          e.gamma = "0.4";
          for (int m : {2, 3, 6}) {
            e.pulses = m;
            press();
          }
          e.mains = false;
          for (int m : {1, 2})
            for (const char* khz : {"5", "100"})
              for (bool top : {false, true}) {
                e.pulses = m;
                e.conv_freq = khz;
                e.gamma = Text(top ? std::nextafter(1.0L / m, 0.0L) : 1e-9L);
                press();
              }
        }
  EXPECT_EQ(presses, 4 * 2 * 2 * 2 * (3 + 2 * 2 * 2));
  EXPECT_GT(designs, presses / 4);  // the corners must not all be empty
}

}  // namespace
}  // namespace lcf::test
