// The switch-on transient against the textbook step response of a series RLC
// and against the checks' verdicts on the hand-worked bridge design.
#include "check/switch_on.h"

#include <gtest/gtest.h>

#include <cmath>

#include "check/design_check.h"
#include "check/filter_model.h"
#include "check/physics.h"
#include "check_fixture.h"

namespace lcf::check::test {
namespace {

constexpr Real kOpen = 1e15L;  // a load that draws nothing

// Underdamped series RLC from rest onto a step E (any circuits text): with
// α = R/2L, ω0 = 1/√(LC), ωd = √(ω0² − α²), ζ = α/ω0,
//   v_C peaks at E·(1 + exp(−ζπ/√(1−ζ²))),
//   i = E/(ωd·L)·e^(−αt)·sin(ωd·t) peaks where tan(ωd·t) = ωd/α.
TEST(SwitchOn, StepIntoSeriesRlcMatchesTheAnalyticPeaks) {
  const Real L = 10e-3L, C = 1000e-6L, E = 100;
  for (Real zeta : {0.0L, 0.05L, 0.3L, 0.7L}) {
    SCOPED_TRACE(static_cast<double>(zeta));
    const Real R = 2 * zeta * sqrtl(L / C);
    const SwitchOnCircuit circuit{L, R, C, 0, kOpen};
    Supply step;
    step.crest_V = E;
    const SwitchOnPeaks p = IntegrateSwitchOn(circuit, step, SwitchOnDuration(circuit, Supply{.ripple_Hz = 100}));
    const Real w0 = 1 / sqrtl(L * C), alpha = zeta * w0, wd = w0 * sqrtl(1 - zeta * zeta);
    const Real t_peak_A = (alpha > 0 ? atanl(wd / alpha) : kPi / 2) / wd;
    ExpectRel(p.load_V, E * (1 + expl(-zeta * kPi / sqrtl(1 - zeta * zeta))), 1e-4L);
    ExpectRel(p.choke_A, E / (wd * L) * expl(-alpha * t_peak_A) * sinl(wd * t_peak_A), 1e-4L);
  }
}

// The ESR sits in series with C, so the load sees v_C + ESR·i: with an open
// load the loop is a series RLC of R_L + ESR, and the load voltage's peak
// lies above the capacitor's.
TEST(SwitchOn, EsrAddsItsDropToTheLoadVoltage) {
  const Real L = 10e-3L, C = 1000e-6L, E = 100;
  Supply step;
  step.crest_V = E;
  const SwitchOnCircuit split{L, 0.5L, C, 0.5L, kOpen}, lumped{L, 1, C, 0, kOpen};
  const Real t = SwitchOnDuration(split, Supply{.ripple_Hz = 100});
  const SwitchOnPeaks with_esr = IntegrateSwitchOn(split, step, t), without = IntegrateSwitchOn(lumped, step, t);
  ExpectRel(with_esr.choke_A, without.choke_A, 1e-9L);
  EXPECT_GT(with_esr.load_V, without.load_V);
}

// A 2-pulse 27 V filter on a +10 % supply: the source falls from its crest
// while the LC rings, so the overshoot lies between the crest and twice it;
// a converter's pulses drive the bank towards their mean.
TEST(SwitchOn, DesignSuppliesStartAtTheirCrest) {
  DesignFacts f = BridgeFacts();
  f.load_V = 27;
  f.minimal_A = 0;
  const Supply mains = SwitchOnSupply(f);
  ExpectRel(mains.crest_V, 1.1L * 27 * kPi / 2, 1e-15L);
  const SwitchOnPeaks p = SwitchOnAtCrest(f, BuildModel(f));
  EXPECT_GT(p.load_V, 1.1L * 27 * 1.5L);
  EXPECT_LT(p.load_V, 2 * mains.crest_V);

  f.mains = false, f.base_freq_Hz = 20000, f.gamma = 0.25L, f.pulses = 2;
  const Supply pulses = SwitchOnSupply(f);
  EXPECT_EQ(pulses.crest_V, 27 / 0.5L);
  const SwitchOnPeaks q = SwitchOnAtCrest(f, BuildModel(f));
  EXPECT_GT(q.load_V, 27 * 1.5L);
  EXPECT_LT(q.load_V, 2 * 27 * 1.05L);
}

// Pulses with no gap between them, and caps cut at every crest, change
// nothing: the pieces of the supply only place the steps.
TEST(SwitchOn, FullDutyPulsesAreAStep) {
  const SwitchOnCircuit circuit{10e-3L, 0.2L, 1000e-6L, 0.01L, 50};
  Supply step;
  step.crest_V = 30;
  const Supply full{.shape = Supply::Shape::Pulses, .crest_V = 30, .ripple_Hz = 1000, .duty = 1};
  const Real t = SwitchOnDuration(circuit, full);
  const SwitchOnPeaks a = IntegrateSwitchOn(circuit, step, t), b = IntegrateSwitchOn(circuit, full, t);
  ExpectRel(b.load_V, a.load_V, 1e-6L);
  ExpectRel(b.choke_A, a.choke_A, 1e-6L);
}

TEST(SwitchOn, NonsenseGivesNoFigures) {
  Supply step;
  step.crest_V = 10;
  EXPECT_TRUE(std::isnan(IntegrateSwitchOn({0, 1, 1e-3L, 0, 10}, step, 1).load_V));
  EXPECT_TRUE(std::isnan(IntegrateSwitchOn({1e-3L, 1, 0, 0, 10}, step, 1).choke_A));
  Supply no_rate{.shape = Supply::Shape::Pulses, .crest_V = 10, .ripple_Hz = 0, .duty = 0.5L};
  EXPECT_TRUE(std::isnan(IntegrateSwitchOn({1e-3L, 1, 1e-3L, 0, 10}, no_rate, 1).load_V));
  step.crest_V = std::numeric_limits<Real>::infinity();
  EXPECT_TRUE(std::isnan(IntegrateSwitchOn({1e-3L, 1, 1e-3L, 0, 10}, step, 1).load_V));
}

// The verdicts: the bridge's 63 V capacitors hold its switch-on; 35 V ones do
// not, and the check warns (it never fails). The 100 turns over a 1 mm gap
// saturate steel at 12.7 A.
TEST(SwitchOn, ChecksWarnAboveTheRatingAndTheFluxLimit) {
  DesignFacts f = BridgeFacts();
  const std::vector<Check> rated63 = CheckDesign(f, '.');
  EXPECT_EQ(Find(rated63, "switch_on").status, Status::Ok) << Find(rated63, "switch_on").text;
  f.capacitor.voltage_V = 35;
  const Check low = Find(CheckDesign(f, '.'), "switch_on");
  EXPECT_EQ(low.status, Status::Warn) << low.text;
  EXPECT_NE(low.text.find("плавный пуск"), std::string::npos) << low.text;

  const Check inrush = Find(rated63, "inrush");
  ExpectRel(inrush.limit, 1.6L * 1e-3L / (physics::kMu0 * 100), 1e-12L);
  EXPECT_EQ(inrush.status, inrush.value > inrush.limit ? Status::Warn : Status::Ok) << inrush.text;
  f.gap_mm = 0.1L;
  EXPECT_EQ(Find(CheckDesign(f, '.'), "inrush").status, Status::Warn);
  f.turns = 0;
  EXPECT_EQ(Find(CheckDesign(f, '.'), "switch_on").status, Status::NoData);
}

}  // namespace
}  // namespace lcf::check::test
