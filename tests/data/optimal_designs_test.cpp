// The optimal designs of a few entries with the shipped catalogues, pinned to
// the last bit of their mass: a shortcut of the search that passes over a
// lighter candidate shows here as a heavier design. The converter entries
// reach rings with wide holes, where the method's heat rule passes thin
// windings whatever their loss.
#include <gtest/gtest.h>

#include <cstdio>

#include "shipped_catalogs.h"

namespace lcf::test {
namespace {

std::string Bits(Real x) {
  char text[48];
  std::snprintf(text, sizeof text, "%.21Lg", x);
  return text;
}

struct Optimal {
  Case entries;
  std::string capacitor;  // the report's line
  int capacitors;
  std::string core;  // the report's line
  int chokes, turns, wires;
  std::string grams;  // to the last bit
};

const Optimal kOptimal[] = {
    {{24, 5, 0.5, 1, 50, false, 1, 20, 0.3},
     " К73-17 2.20 мкФ х 160.00 В ", 12, " Сердечник К65х50х6 из феррита 2000НМ", 1, 222, 2,
     "91.2560913338958642274"},
    {{5, 20, 2, 0.1, 50, false, 1, 20, 0.3},
     " К50-81 4700.00 мкФ х 25.00 В ", 9, " Сердечник К65х50х12 из феррита 2000НМ", 1, 84, 2,
     "546.067122533903767545"},
    {{48, 20, 2, 1, 50, false, 2, 20, 0.4},
     " К73-17 4.70 мкФ х 63.00 В ", 8, " Сердечник К65х50х6 из феррита 2000НМ", 1, 48, 1,
     "68.7819862143576321034"},
    {{24, 20, 2, 0.1, 50, false, 1, 100, 0.3},
     " К73-17 2.20 мкФ х 160.00 В ", 35, " Сердечник К65х50х9 из феррита 2000НМ", 1, 73, 4,
     "191.838707258387199422"},
    // The window's start-up entries, and two 50 Hz filters.
    {{5, 10, 1, 0.1, 50, false, 2, 20, 0.4},
     " К73-17 4.70 мкФ х 63.00 В ", 19, " Сердечник К65х50х6 из феррита 2000НМ", 1, 76, 1,
     "101.92482906013159559"},
    {{24, 5, 0.5, 1, 50, true, 2},
     " К50-68 10000.00 мкФ х 40.00 В ", 3, " Сердечник ШЛ16х20, сталь 3422", 1, 164, 1,
     "646.506976360074293253"},
    {{12, 20, 2, 1, 50, true, 6},
     " ALS30 47000.00 мкФ х 16.00 В ", 1, " Сердечник ШЛ12х12.5, сталь 3422", 1, 22, 1,
     "277.58260672850990558"},
};

TEST(ShippedCatalogues, OptimalDesignsAreTheLightestFound) {
  ShippedCatalogs catalogs;
  for (const Optimal& o : kOptimal) {
    SCOPED_TRACE(o.entries.Describe());
    const EntryValues entries = o.entries.Entries();  // the designer reads them by reference
    CollectingErrorSink errors;
    FilterDesigner designer(entries, errors, catalogs.refs());
    ASSERT_TRUE(designer.CheckInputs());
    designer.SetCatalogFolder(std::string(LCF_BUILT_CATALOGS) + "/");
    designer.SetOptimalMode(true);
    std::vector<std::string> report;
    ASSERT_TRUE(designer.Calculate(report));
    const DesignState& s = designer.State();
    EXPECT_EQ(LineAfter(report, " Конденсатор:"), o.capacitor);
    EXPECT_EQ(s.CapCount, o.capacitors);
    EXPECT_EQ(LineAfter(report, " Дроссель:"), o.core);
    EXPECT_EQ(s.ChokeCount, o.chokes);
    EXPECT_EQ(s.Turns, o.turns);
    EXPECT_EQ(s.WireCount, o.wires);
    EXPECT_EQ(Bits(s.FilterMass), o.grams);
  }
}

}  // namespace
}  // namespace lcf::test
