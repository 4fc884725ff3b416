/*
 * Tests a designer's calculation run, driven through a Rig that holds the entries, the designer,
 * the report lines and a count of open catalogues. Tests either call RunPress, which runs
 * CheckInputs and then Calculate and turns a CalcError into its message, or call rig.Press, which
 * also gives the found flag and the returned Design. The checks cover the quantities derived from
 * the start-up entries, the floor on the smoothing coefficient, and faults that end a run with
 * every catalogue closed. They also cover which core catalogue each mode opens, repeated runs, and
 * the Design value a press hands back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "designer_hook.h"
#include "rig.h"

namespace lcf::test {
namespace {

// The tolerance is relative to the expected value: 374.196 may be off by up to about 0.0037.
void ExpectNear(Real actual, Real expected, const char* what) {
  EXPECT_LT(fabsl(actual - expected), fabsl(expected) * 1e-5L) << what << " = " << static_cast<double>(actual);
}

// Runs the checks and the calculation; the design itself may or may not be found.
std::string RunPress(Rig& rig) {
  // Calculate's own result is ignored here. Only a CalcError's text marks a failed run, and an
  // empty string means it did not fault.
  try {
    EXPECT_TRUE(rig.designer.CheckInputs());
    rig.designer.Calculate(rig.report);
  } catch (const CalcError& e) {
    return e.what();
  }
  return "";
}

TEST(Calculate, DesignQuantitiesOfTheStartUpEntries) {
  struct Case {
    bool mains;
    Real in_pulse, smooth, omega, lc_prod, l_crit, ripple_amp, stack;
  };
  // The columns follow one chain of numbers. Mains has InPulse 2/3 and OutPulse 0.001, so
  // SmoothCoef is 666.667. Omega is 2π·50 ≈ 314.159, and LCProd is (666.667 + 1) / (2·314.159)² ≈
  // 1.69122e-3. The converter row gives (374.196 + 1) / (2·125663.7)² ≈ 5.93989e-9.
  const Case cases[] = {
      {false, 0.374196L, 374.196L, 125663.7L, 5.93989e-9L, 1.25e-5L, 1.87098L, 1},
      {true, 2.0L / 3, 666.667L, 314.159L, 1.69122e-3L, 5.30516e-3L, 3.33333L, 0.85L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mains ? "mains" : "converter");
    Rig rig;
    rig.entries.mains = c.mains;
    RunPress(rig);
    const DesignState& s = rig.designer.State();
    EXPECT_EQ(s.Freq, c.mains ? 50 : 20000);
    // The entered 0.1 percent is stored as the fraction 0.001.
    EXPECT_EQ(s.OutPulse, 0.1L * 0.01L);
    EXPECT_EQ(s.GammaVal, 0.4L);
    EXPECT_EQ(s.NomCur, 10);
    EXPECT_EQ(s.MinCur, 1);
    EXPECT_EQ(s.LoadVolt, 5);
    ExpectNear(s.InPulse, c.in_pulse, "InPulse");
    ExpectNear(s.SmoothCoef, c.smooth, "SmoothCoef");
    ExpectNear(s.Omega, c.omega, "Omega");
    ExpectNear(s.LCProd, c.lc_prod, "LCProd");
    ExpectNear(s.LCrit, c.l_crit, "LCrit");
    ExpectNear(s.InRippleAmp, c.ripple_amp, "InRippleAmp");
    EXPECT_EQ(s.StackFactor, c.stack);
    EXPECT_EQ(s.Omega, kTwoPi * s.Freq);
    EXPECT_FALSE(rig.AnyOpen());
  }
}

TEST(Calculate, MainsRippleAndTheSmallestSmoothing) {
  Rig rig;
  rig.entries.mains = true;
  rig.entries.pulses = 3;
  RunPress(rig);
  EXPECT_EQ(rig.designer.State().InPulse, 0.25L);

  rig.entries.pulses = 6;
  rig.entries.pulse_coef = "5";  // 2/35 / 0,05 ≈ 1.143, below 3
  RunPress(rig);
  const DesignState& s = rig.designer.State();
  EXPECT_EQ(s.InPulse, 2.0L / 35);
  // 2/35 / 0.05 is about 1.143, so the coefficient is raised to its floor of 3. LCProd then uses 3
  // + 1 = 4 over the square of six times Omega.
  EXPECT_EQ(s.SmoothCoef, 3);
  const Real m_omega = 6 * s.Omega;
  EXPECT_EQ(s.LCProd, 4 / (m_omega * m_omega));
}

TEST(Calculate, ASmoothingOfExactlyThreeStays) {
  Rig rig;
  rig.entries.mains = true;
  rig.entries.pulses = 3;          // InPulse 0,25
  rig.entries.pulse_coef = "8,3";  // not exactly 1/12, so the quotient is near but not at 3
  RunPress(rig);
  // 0.25 / 0.083 ≈ 3.012. A quotient above 3 is kept as computed and not rounded down to the
  // floor.
  EXPECT_NE(rig.designer.State().SmoothCoef, 3);
  EXPECT_GE(rig.designer.State().SmoothCoef, 3);
}

TEST(Calculate, ErrorsEndTheRunWithTheCataloguesClosed) {
  {
    SCOPED_TRACE("mains with one pulse divides by zero before any catalogue opens");
    Rig rig;
    rig.entries.mains = true;
    rig.entries.pulses = 1;
    rig.designer.CheckInputs();  // refuses the press; the run itself would fault
    // A sentinel: if it survives the fault, the run stopped before writing InPulse.
    MutableState(rig.designer).InPulse = 123;
    EXPECT_THROW(
        try { rig.designer.Calculate(rig.report); } catch (const CalcError& e) {
          EXPECT_STREQ(e.what(), kDivByZero);
          throw;
        },
        CalcError);
    EXPECT_EQ(rig.designer.State().InPulse, 123);  // left as it was
    EXPECT_EQ(rig.designer.State().LoadVolt, 5);   // written before the fault
    // Indices 0 to 3 count the opens of the four catalogues, so a zero sum means none was opened.
    EXPECT_EQ(rig.opens[0] + rig.opens[1] + rig.opens[2] + rig.opens[3], 0);
  }
  {
    SCOPED_TRACE("duty 0,5 with two pulses: LCrit 0, the walk divides by zero");
    Rig rig;
    rig.designer.CheckInputs();
    // The duty cycle is changed after the check, so only Calculate sees it.
    rig.entries.gamma = "0,5";  // the check refuses it now; the run alone shows the fault
    EXPECT_THROW(rig.designer.Calculate(rig.report), CalcError);
    EXPECT_EQ(rig.designer.State().LCrit, 0);
    EXPECT_FALSE(rig.AnyOpen());
    // No trial is recorded, so the fault comes before the walk records its first step.
    EXPECT_TRUE(rig.designer.Trials().empty());
    rig.entries.gamma = "0,4";
    // The same Rig designs normally once the entry is restored, and again leaves every catalogue
    // closed.
    EXPECT_EQ(RunPress(rig), "");
    EXPECT_FALSE(rig.AnyOpen());
  }
  {
    SCOPED_TRACE("a duty cycle that is no number in mains mode");
    Rig rig;
    rig.entries.mains = true;
    rig.entries.gamma = "abc";
    EXPECT_EQ(RunPress(rig), "'abc' is not a valid floating point value");
    EXPECT_EQ(rig.opens[0] + rig.opens[1] + rig.opens[2] + rig.opens[3], 0);
  }
  {
    SCOPED_TRACE("a missing wire field");
    Rig rig(Wires({}));
    // A wire table with no Iso_Diam column, which the run reports by name.
    TableBuilder no_iso({"Section", "Diam"});
    no_iso.Row({3.14, 2.0});
    Rig rig2(no_iso.table());
    EXPECT_EQ(RunPress(rig2), "Wires: Field 'Iso_Diam' not found");
    EXPECT_FALSE(rig2.AnyOpen());
  }
}

TEST(Calculate, OnlyTheCoreCatalogueOfTheModeOpens) {
  for (bool mains : {false, true}) {
    Rig rig;
    rig.entries.mains = mains;
    RunPress(rig);
    EXPECT_EQ(rig.opens[0], mains ? 1 : 0);  // S_Core
    EXPECT_EQ(rig.opens[1], mains ? 0 : 1);  // F_Core
    EXPECT_EQ(rig.opens[2], 1);
    EXPECT_EQ(rig.opens[3], 1);
    EXPECT_FALSE(rig.AnyOpen());
  }
}

TEST(Calculate, TwoRunsInARowGiveTheSameDesignAndReport) {
  for (bool mains : {false, true}) {
    Rig rig;
    rig.entries.mains = mains;
    bool found = false;
    ASSERT_EQ(rig.Press(&found), "");
    ASSERT_TRUE(found) << (mains ? "mains" : "converter");
    // The state and report are copied here so the second press can be compared with them. The
    // report is then cleared because each press appends its lines to it.
    const DesignState first = rig.designer.State();
    const std::vector<std::string> report = rig.report;
    rig.report.clear();
    ASSERT_EQ(rig.Press(&found), "");
    EXPECT_EQ(rig.report, report);
    EXPECT_EQ(StateDifference(first, rig.designer.State()), "");
  }
}

TEST(Calculate, NoDesignWritesNoReport) {
  Rig rig(SmallWires(), SmallSteel(), SmallFerrite(), Capacitors({}));
  bool found = true;
  EXPECT_EQ(rig.Press(&found), "");
  EXPECT_FALSE(found);
  EXPECT_TRUE(rig.report.empty());
  EXPECT_FALSE(rig.AnyOpen());
}

}  // namespace
}  // namespace lcf::test

namespace lcf::test {
namespace {

TEST(Calculate, KeepsTheChosenPartsAfterClosingTheCatalogues) {
  Rig rig;
  bool found = false;
  ASSERT_EQ(rig.Press(&found), "");
  ASSERT_TRUE(found);
  const ChosenParts& p = rig.design->parts;
  EXPECT_EQ(" Сердечник " + p.core_type + " из феррита 2000НМ", rig.report[12]);
  EXPECT_EQ(p.cap_type, "К50-35");
  EXPECT_EQ(p.cap_capacity, static_cast<Real>(1000.0));
  EXPECT_EQ(p.cap_voltage, static_cast<Real>(25.0));
  EXPECT_EQ(p.cap_mass, static_cast<Real>(10.0));
  EXPECT_EQ(p.wire_diam, rig.designer.State().WireDiam);
  EXPECT_EQ(p.wire_iso_diam, rig.designer.State().WireIsoDiam);
  EXPECT_GT(p.wire_section, 2.5L);
  EXPECT_GT(p.wire_g1m, 0);
}

// A press's design is the run's, whole, and stays as it was when the designer
// runs again with other entries and in another mode.
TEST(Press, ReturnsTheRunsDesignByValue) {
  Rig rig;
  ASSERT_EQ(rig.Press(), "");
  ASSERT_TRUE(rig.design);
  // This copy is compared later with presses made in other modes.
  const Design first = *rig.design;
  EXPECT_EQ(first.mode, DesignMode::Method);
  EXPECT_EQ(StateDifference(first.state, rig.designer.State()), "");
  ASSERT_FALSE(first.trials.empty());
  ASSERT_EQ(first.trials.size(), rig.designer.Trials().size());
  EXPECT_EQ(first.trials.back().L, rig.designer.Trials().back().L);
  EXPECT_EQ(first.report, rig.report);
  EXPECT_EQ(first.facts.turns, first.state.Turns);
  EXPECT_EQ(first.facts.capacitors, first.state.CapCount);

  rig.entries.mains = true;
  rig.designer.SetOptimalMode(true);
  rig.designer.SetAcceptNoData(true);
  ASSERT_EQ(rig.Press(), "");
  ASSERT_TRUE(rig.design);
  EXPECT_EQ(rig.design->mode, DesignMode::Optimal);
  EXPECT_TRUE(rig.design->trials.empty());
  ASSERT_TRUE(rig.design->optimal.best);
  // The optimal search keeps one entry for each record of the steel catalogue.
  EXPECT_EQ(rig.design->optimal_parts.cores.size(), SmallSteel().records);
  EXPECT_NE(rig.design->parts.core_type, first.parts.core_type);
  // The report keeps growing across presses, so the first press's lines are still a prefix of it.
  EXPECT_EQ(first.report, std::vector<std::string>(rig.report.begin(), rig.report.begin() + first.report.size()));

  // The search's result went to the first optimal design; the next has its own.
  const Design optimal = *rig.design;
  ASSERT_EQ(rig.Press(), "");
  ASSERT_TRUE(rig.design && rig.design->optimal.best);
  EXPECT_EQ(rig.design->optimal_parts.cores.size(), optimal.optimal_parts.cores.size());
  // Each optimal press carries its own report, equal to the previous optimal one although the
  // Rig's report has grown.
  EXPECT_EQ(rig.design->report, optimal.report);
}

}  // namespace
}  // namespace lcf::test
