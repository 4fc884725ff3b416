#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "designer_hook.h"
#include "rig.h"

namespace lcf::test {
namespace {

void ExpectNear(Real actual, Real expected, Real tolerance) {
  EXPECT_LT(fabsl(actual - expected), tolerance) << static_cast<double>(actual);
}

// The state a calculation run leaves for the design calls.
void PrepareRun(Rig& rig, bool mains) {
  rig.entries.mains = mains;
  DesignState& s = MutableState(rig.designer);
  s.NomCur = 10;
  s.MinCur = 10;
  s.LoadVolt = 5;
  s.StackFactor = mains ? 0.85L : 1;
  s.PulseNum = 2;
  s.Freq = 20000;
  s.GammaVal = 0.4L;
  s.InRippleAmp = 20;
  rig.OpenAll();
}

const CatalogTable kExampleWire = Wires({{2.8, 1.9, 2.0, 25}});
const CatalogTable kBigCap = Capacitors({{1e9, 1000, 7}});

struct WorkedExample {
  const char* name;
  bool mains;
  CatalogTable steel, ferrite;
  Real L;
  int turns;
  Real gap, gap_tolerance;
  const char* passes_at;  // just above the overheating the example reaches
  const char* fails_at;   // just below it
  Real mass, mass_tolerance;
  int chokes_when_too_hot;  // 0: no design at all
};

TEST(DesignFilter, WorkedExamplesOfBothCoreFamilies) {
  const WorkedExample examples[] = {
      // Steel: EffPerm ≈ 202.073, Turns 118 from ≈ 117.737, 24 turns a layer, 5 layers,
      // WindowLeft 12 > 10, TempRise ≈ 39.0549; wire mass ≈ 385.980 g at 25 g/m.
      {"steel", true, SteelCores({{1000, 100, 15, 20, 25, 25, 50, 20, 90}}), FerriteCores({}), 0.01L, 118, 0.742307L,
       1e-6L, "39,06", "39,05", 7 + 1000 + 385.980L, 1e-3L, 2},
      // Ferrite: ChokeEnergy 2.5, EffPerm 25, Turns 28 from ≈ 28.1718, 49 turns a layer,
      // WindowLeft 19.2, TempRise ≈ 31.7385.
      {"ferrite", false, SteelCores({}), FerriteCores({{60, 3, 10, 10, 10, 25, 40}}), 2.5e-5L, 28, 4, 0, "31,74",
       "31,73", 7 + 60 + 25 * 0.028L * 49.1106L, 1e-3L, 0},
  };
  for (const WorkedExample& ex : examples) {
    SCOPED_TRACE(ex.name);
    Rig rig(kExampleWire, ex.steel, ex.ferrite, kBigCap);
    PrepareRun(rig, ex.mains);
    rig.entries.over_heat = ex.passes_at;
    Real mass = -1;
    ASSERT_TRUE(rig.designer.DesignFilter(mass, ex.L, 1e-6L));
    const DesignState& s = rig.designer.State();
    EXPECT_EQ(s.WireCount, 1);
    EXPECT_EQ(s.ChokeCount, 1);
    EXPECT_EQ(s.CapCount, 1);
    EXPECT_EQ(s.Turns, ex.turns);
    EXPECT_EQ(s.WireDiam, static_cast<Real>(1.9));
    EXPECT_EQ(s.WireIsoDiam, 2);
    EXPECT_EQ(s.CurDensity, 4);
    EXPECT_EQ(s.WindowFill, 0.3L);
    ExpectNear(s.Gap, ex.gap, ex.gap_tolerance + 1e-15L);
    ExpectNear(mass, ex.mass, ex.mass_tolerance);

    // Just too hot: the core fails, so chokes are added in series until one is
    // cool enough. Fewer turns lower the copper loss but raise a ferrite's core
    // loss, which never lets this ring pass again.
    rig.entries.over_heat = ex.fails_at;
    EXPECT_EQ(rig.designer.DesignFilter(mass, ex.L, 1e-6L), ex.chokes_when_too_hot > 0);
    if (ex.chokes_when_too_hot > 0) {
      EXPECT_EQ(s.ChokeCount, ex.chokes_when_too_hot);
    }
  }
}

TEST(DesignFilter, WireChoice) {
  struct Case {
    const char* name;
    CatalogTable wires;
    int count;
    double diam;
  };
  const Case cases[] = {
      // NomCur 10 A at 4 A/mm²: a section strictly above 2.5 mm² per wire.
      {"equal section is passed over", Wires({{2.5, 1.78, 1.9, 1}, {2.6, 1.82, 1.9, 1}}), 1, 1.82},
      {"two wires at 1.25", Wires({{1.0, 1.13, 1.2, 1}, {2.5, 1.78, 1.9, 1}}), 2, 1.78},
      {"three wires at 0.833", Wires({{1.0, 1.13, 1.2, 1}}), 3, 1.13},
      {"first in table order", Wires({{3.0, 1.95, 2.1, 1}, {2.6, 1.82, 1.9, 1}}), 1, 1.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.wires, SmallSteel(), SmallFerrite(), kBigCap);
    PrepareRun(rig, true);
    Real mass = 0;
    rig.designer.DesignFilter(mass, 0.01L, 1e-6L);
    EXPECT_EQ(rig.designer.State().WireCount, c.count);
    EXPECT_EQ(rig.designer.State().WireDiam, static_cast<Real>(c.diam));
  }
}

TEST(DesignFilter, CoreSearchOrder) {
  // The threshold only picks where the examination starts: a lighter core after
  // a failing one is taken.
  const CatalogTable small_window_then_good =
      SteelCores({{1000, 100, 15, 20, 25, 8, 50, 20, 90}, {500, 100, 15, 20, 25, 25, 50, 20, 90}}, {"ШЛ-a", "ШЛ-b"});
  Rig rig(kExampleWire, small_window_then_good, FerriteCores({}), kBigCap);
  PrepareRun(rig, true);
  Real mass = 0;
  ASSERT_TRUE(rig.designer.DesignFilter(mass, 0.01L, 1e-6L));
  EXPECT_EQ(rig.designer.State().ChokeCount, 1);
  EXPECT_EQ(rig.s_core.RecNo(), 1u);

  // A threshold above every core: the cycle ends at once and a second choke halves it.
  const CatalogTable light = SteelCores({{5, 100, 15, 20, 25, 25, 50, 20, 90}});  // 7.8 g needed
  Rig rig2(kExampleWire, light, FerriteCores({}), kBigCap);
  PrepareRun(rig2, true);
  ASSERT_TRUE(rig2.designer.DesignFilter(mass, 0.01L, 1e-6L));
  EXPECT_EQ(rig2.designer.State().ChokeCount, 2);
}

// In both search implementations, each count stops at 1000 exactly.
TEST(DesignFilter, SearchesThatCannotSucceedEndAtTheirBound) {
  struct Case {
    const char* name;
    CatalogTable wires, steel, caps;
    int32_t DesignState::*count;
  };
  const Case cases[] = {
      {"no wires", Wires({}), SmallSteel(), kBigCap, &DesignState::WireCount},
      {"no positive section", Wires({{0, 1, 1, 1}, {-1, 1, 1, 1}}), SmallSteel(), kBigCap, &DesignState::WireCount},
      {"wire needs more than 1000 in parallel", Wires({{0.002, 0.05, 0.06, 0.02}}), SmallSteel(), kBigCap,
       &DesignState::WireCount},
      {"no cores", kExampleWire, SteelCores({}), kBigCap, &DesignState::ChokeCount},
      {"no core ever fits", kExampleWire, SteelCores({{1000, 100, 15, 20, 25, 3, 50, 20, 90}}), kBigCap,
       &DesignState::ChokeCount},
      {"no capacitors", kExampleWire, SmallSteel(), Capacitors({}), &DesignState::CapCount},
      {"every rating too low", kExampleWire, SmallSteel(), Capacitors({{1e6, 5.9, 1}, {1e7, 6, 1}}),
       &DesignState::CapCount},
  };
  for (const bool plain : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (plain ? ", plain scans" : ", indexed"));
      Rig rig(c.wires, c.steel, SmallFerrite(), c.caps);
      rig.designer.SetReferenceSearches(plain);
      PrepareRun(rig, true);
      Real mass = 42;
      EXPECT_FALSE(rig.designer.DesignFilter(mass, 0.01L, 1e-3L));
      EXPECT_EQ(mass, 42);  // untouched
      EXPECT_EQ(rig.designer.State().*c.count, kMaxCount);
    }
}

TEST(DesignFilter, FaultsOfDegenerateCores) {
  struct Case {
    const char* name;
    std::vector<double> core;
    const char* error;
  };
  const Case cases[] = {
      {"ScSo 0", {1000, 0, 15, 20, 25, 25, 50, 20, 90}, kDivByZero},
      {"window narrower than the wire", {1000, 100, 15, 20, 25, 25, 3.5, 20, 90}, kDivByZero},
      {"negative ScSo", {1000, -100, 15, 20, 25, 25, 50, 20, 90}, kInvalidOp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(kExampleWire, SteelCores({c.core}), FerriteCores({}), kBigCap);
    PrepareRun(rig, true);
    Real mass = 0;
    try {
      rig.designer.DesignFilter(mass, 0.01L, 1e-6L);
      ADD_FAILURE() << "no fault";
    } catch (const CalcError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

// A core so large for the inductance that its turns round to none does not
// fit, in both search implementations: the search goes on to the next core or
// count, and no choke of 0 turns (nor a flux swing divided by them) comes out.
TEST(DesignFilter, CoresOnWhichNoTurnIsWoundDoNotFit) {
  const std::vector<double> pointlike = {1000, 100, 2e-38, 20, 25, 25, 50, 20, 90};  // Lc 2e-38 cm
  const std::vector<double> good = {1500, 100, 15, 20, 25, 25, 50, 20, 90};
  const std::vector<double> ring = {60, 3.0, 12.0, 10, 12, 25, 45};
  struct Case {
    const char* name;
    bool mains;
    CatalogTable steel, ferrite;
    Real L;
    bool found;
    size_t record;  // of the core taken
  };
  const Case cases[] = {
      {"steel of no path, then one that fits", true, SteelCores({pointlike, good}), FerriteCores({}), 0.01L, true, 1},
      {"steel of no path alone", true, SteelCores({pointlike}), FerriteCores({}), 0.01L, false, 0},
      {"ring of no path, then one that fits", false, SteelCores({}),
       FerriteCores({{60, 3.0, 2e-38, 10, 12, 25, 45}, ring}), 1e-5L, true, 1},
      {"ring for an inductance of attohenries", false, SteelCores({}), FerriteCores({ring}), 1e-18L, false, 0},
  };
  for (const bool plain : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (plain ? ", plain scans" : ", indexed"));
      Rig rig(kExampleWire, c.steel, c.ferrite, kBigCap);
      rig.designer.SetReferenceSearches(plain);
      PrepareRun(rig, c.mains);
      Real mass = 0;
      bool found = false;
      ASSERT_NO_THROW(found = rig.designer.DesignFilter(mass, c.L, 1e-6L));
      EXPECT_EQ(found, c.found);
      if (!found) continue;
      EXPECT_GT(rig.designer.State().Turns, 0);
      EXPECT_EQ((c.mains ? rig.s_core : rig.f_core).RecNo(), c.record);
    }
}

// A duty cycle a hair below 1/m leaves a critical inductance so small that the
// rings' turns round to 0: the press ends in a design or in none, not in a
// division by zero.
TEST(DesignFilter, DutyCyclesNearTheirLimitEndWithoutADivisionByZero) {
  struct Case {
    int pulses;
    long double gamma;
  };
  const Case cases[] = {{1, std::nextafter(1.0L, 0.0L)}, {2, std::nextafter(0.5L, 0.0L)}, {1, 1 - 1e-12L},
                        {2, 0.5L - 1e-9L},                {1, 1 - 1e-6L},                   {2, 0.5L - 1e-6L}};
  for (const bool plain : {false, true})
    for (const Case& c : cases) {
      char text[64];
      std::snprintf(text, sizeof text, "%.21Lg", c.gamma);
      std::string gamma = text;
      std::replace(gamma.begin(), gamma.end(), '.', ',');
      SCOPED_TRACE(std::to_string(c.pulses) + " pulses, gamma " + gamma + (plain ? ", plain scans" : ", indexed"));
      Rig rig;
      rig.designer.SetReferenceSearches(plain);
      rig.entries.mains = false;
      rig.entries.pulses = c.pulses;
      rig.entries.gamma = gamma;
      bool found = false;
      EXPECT_EQ(rig.Press(&found), "");
      if (found) {
        EXPECT_GT(rig.designer.State().Turns, 0);
      }
    }
}

}  // namespace
}  // namespace lcf::test
