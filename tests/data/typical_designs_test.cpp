// Designs an engineer can check by eye: the parts, counts and masses of a few
// typical filters made of the shipped catalogues, and the window's start-up
// entries in every mode.
#include <gtest/gtest.h>

#include "shipped_catalogs.h"

namespace lcf::test {
namespace {

struct Typical {
  Case entries;
  std::string capacitor;  // the report's line
  int capacitors;         // in parallel
  std::string core;       // the report's line
  int chokes, turns, wires;
  double grams;
  double plausible_low, plausible_high;  // what an engineer expects of such a filter
};

// Converter filters weigh tens to hundreds of grams, 50 Hz ones hundreds of
// grams to kilograms.
const Typical kTypical[] = {
    // The window's start-up entries: 5 V, 1-10 A, 0.1 %, 20 kHz push-pull.
    {{5, 10, 1, 0.1, 50, false, 2, 20, 0.4},
     " К50-81 330.00 мкФ х 63.00 В ",
     1,
     " Сердечник К32х20х6 из феррита 2000НМ",
     1,
     30,
     1,
     50.82,
     10,
     500},
    {{5, 10, 1, 1, 50, false, 1, 20, 0.3},
     " К50-35 47.00 мкФ х 25.00 В ",
     1,
     " Сердечник 3хК31х18.5х7 из феррита 2000НМ",
     1,
     30,
     1,
     94.49,
     10,
     500},
    {{12, 3, 0.3, 1, 50, false, 2, 100, 0.4},
     " К73-17 1.50 мкФ х 63.00 В ",
     1,
     " Сердечник К16х10х4.5 из феррита 2000НМ",
     1,
     36,
     1,
     8.83,
     2,
     200},
    {{12, 30, 3, 1, 50, false, 2, 20, 0.4},
     " К50-35 100.00 мкФ х 25.00 В ",
     1,
     " Сердечник 3хК31х18.5х7 из феррита 2000НМ",
     1,
     10,
     2,
     98.61,
     10,
     1000},
    {{48, 10, 1, 1, 50, false, 2, 50, 0.4},
     " К50-35 2.20 мкФ х 160.00 В ",
     1,
     " Сердечник К40х25х7.5 из феррита 2000НМ",
     1,
     43,
     1,
     67.16,
     10,
     500},
    {{300, 3, 0.3, 1, 50, false, 2, 20, 0.4},
     " К73-17 0.47 мкФ х 630.00 В ",
     1,
     " Сердечник 3хК40х25х11 из феррита 2000НМ",
     1,
     146,
     1,
     222.78,
     10,
     1000},
    // 24 V 5 A after a single-phase bridge (2 pulses), a three-phase star (3)
    // and a three-phase bridge (6).
    {{24, 5, 0.5, 1, 50, true, 2},
     " К50-68 4700.00 мкФ х 63.00 В ",
     1,
     " Сердечник ШЛ20х32, сталь 3422",
     1,
     211,
     1,
     1145.85,
     200,
     5000},
    {{24, 5, 0.5, 1, 50, true, 3},
     " К50-81 3300.00 мкФ х 40.00 В ",
     1,
     " Сердечник ШЛ20х20, сталь 3422",
     1,
     168,
     1,
     715.65,
     200,
     5000},
    {{24, 5, 0.5, 1, 50, true, 6},
     " К50-35 1000.00 мкФ х 40.00 В ",
     1,
     " Сердечник ШЛ16х16, сталь 3422",
     1,
     97,
     1,
     348.79,
     100,
     5000},
    {{5, 30, 3, 1, 50, true, 2},
     " ALS30 47000.00 мкФ х 16.00 В ",
     2,
     " Сердечник ШЛ25х25, сталь 3422",
     1,
     52,
     2,
     1686.96,
     200,
     10000},
    {{48, 10, 1, 0.1, 50, true, 2},
     " К50-68 4700.00 мкФ х 100.00 В ",
     5,
     " Сердечник ШЛ25х32, сталь 3422",
     1,
     196,
     1,
     2750.52,
     200,
     10000},
    {{110, 3, 0.3, 1, 50, true, 2},
     " К50-81 470.00 мкФ х 250.00 В ",
     1,
     " Сердечник ШЛ25х25, сталь 3422",
     1,
     571,
     1,
     1518.32,
     200,
     5000},
};

TEST(ShippedCatalogues, TypicalDesignsArePlausible) {
  ShippedCatalogs catalogs;
  for (const Typical& t : kTypical) {
    SCOPED_TRACE(t.entries.Describe());
    const Outcome o = Design(t.entries, catalogs);
    ASSERT_TRUE(o.checked);
    ASSERT_EQ(o.error, "");
    ASSERT_TRUE(o.found);
    std::string report;
    for (const auto& line : o.report) report += line + "\n";
    SCOPED_TRACE(report);
    EXPECT_EQ(LineAfter(o.report, " Конденсатор:"), t.capacitor);
    EXPECT_EQ(o.state.CapCount, t.capacitors);
    EXPECT_EQ(LineAfter(o.report, " Дроссель:"), t.core);
    EXPECT_EQ(o.state.ChokeCount, t.chokes);
    EXPECT_EQ(o.state.Turns, t.turns);
    EXPECT_EQ(o.state.WireCount, t.wires);
    EXPECT_NEAR(static_cast<double>(o.state.FilterMass), t.grams, 0.01);
    EXPECT_GT(o.state.FilterMass, t.plausible_low);
    EXPECT_LT(o.state.FilterMass, t.plausible_high);
  }
}

// The entries the window starts with design a filter in every mode and pulse
// count that the window offers for them.
TEST(ShippedCatalogues, StartUpEntriesDesignInEveryMode) {
  ShippedCatalogs catalogs;
  const std::pair<bool, int> modes[] = {{false, 1}, {false, 2}, {true, 2}, {true, 3}, {true, 6}};
  for (const auto& [mains, pulses] : modes) {
    SCOPED_TRACE(std::string(mains ? "mains" : "converter") + ", " + std::to_string(pulses) + " pulses");
    EntryValues entries;  // as the window starts, apart from the mode
    entries.mains = mains;
    entries.pulses = pulses;
    CollectingErrorSink errors;
    FilterDesigner designer(entries, errors, catalogs.refs());
    ASSERT_TRUE(designer.CheckInputs());
    designer.SetCatalogFolder(std::string(LCF_BUILT_CATALOGS) + "/");
    std::vector<std::string> report;
    ASSERT_TRUE(designer.Calculate(report));
    EXPECT_LE(designer.State().ChokeCount, 4);
    EXPECT_LE(designer.State().CapCount, 50);
  }
}

}  // namespace
}  // namespace lcf::test
