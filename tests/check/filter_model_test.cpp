// The circuit model of a design against the same circuit solved by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "check/filter_model.h"
#include "check_fixture.h"

namespace lcf::check::test {
namespace {

void ExpectRel(Real actual, Real expected, Real tolerance = 1e-9L) { test::ExpectRel(actual, expected, tolerance); }

TEST(FilterModel, ElementsOfTheBridgeDesign) {
  const FilterModel m = BuildModel(BridgeFacts());
  ExpectRel(m.L_H, 2 * 1.25663706212e-3L);
  ExpectRel(m.R_L_ohm, 0.2L);
  ExpectRel(m.C_F, 2e-3L);
  ExpectRel(m.R_load_ohm, 4.8L);
  ExpectRel(m.f_ripple_Hz, 100);
  ExpectRel(m.U1_V, 16);  // 2/3 of 24 V
  EXPECT_FALSE(m.esr_known);
  EXPECT_EQ(m.ESR_ohm, 0);
}

TEST(FilterModel, ConverterFirstHarmonicCountsTheDutyCycle) {
  DesignFacts f = BridgeFacts();
  f.mains = false;
  f.pulses = 2;
  f.base_freq_Hz = 20000;
  f.gamma = 0.2L;  // D = 0.4: (2/π)·sin(0.4π)/0.4 of the load voltage
  ExpectRel(BuildModel(f).U1_V, 24 * 2 / kPi * sinl(0.4L * kPi) / 0.4L);
  ExpectRel(BuildModel(f).f_ripple_Hz, 40000);
}

// The ladder solved with a calculator: Zc = ESR − j/(ωC), Zp = Zc∥R,
// I = U1/(R_L + jωL + Zp), V = I·Zp.
TEST(FilterModel, FirstHarmonicAtTheLoad) {
  DesignFacts f = BridgeFacts();
  const FilterModel ideal = BuildModel(f);
  const RippleResponse r = Respond(f, ideal, ideal.R_load_ohm);
  ExpectRel(r.load_first_V, 14.453094799915386L, 1e-9L);
  ExpectRel(std::abs(r.harmonics[0].choke_A), 18.41019921656531L, 1e-9L);
  ExpectRel(std::abs(r.harmonics[0].bank_A), 18.162294578020404L, 1e-9L);

  f.capacitor.kind = CapacitorKind::Film;  // a flat 0.1 Ω per capacitor, 0.05 Ω for the bank
  f.capacitor.esr_ohm = 0.1L;
  const FilterModel lossy = BuildModel(f);
  EXPECT_TRUE(lossy.esr_known);
  ExpectRel(lossy.ESR_ohm, 0.05L);
  ExpectRel(Respond(f, lossy, lossy.R_load_ohm).load_first_V, 13.822552181506735L, 1e-9L);
}

// The worst corner by hand: 2 × 1000 µF film at 0.02 Ω each; at the corner
// C = 1600 µF and the bank's ESR 0.02 Ω, so Zc = 0.02 − j0.99472 Ω at 100 Hz;
// the windings at 40 + 50 °C: 0.2 Ω × 1.2751 = 0.25502 Ω. Zp = Zc∥4.8 Ω =
// 0.21518 − j0.94618 Ω; H = Zp/(0.25502 + j1.57914 + Zp), |H| = 1.23063:
// 16 V × 1.23063 = 19.6901 V at the load (82.04 % of 24 V).
TEST(FilterModel, FirstHarmonicAtTheWorstCorner) {
  DesignFacts f = BridgeFacts();
  f.capacitor.kind = CapacitorKind::Film;
  f.capacitor.esr_ohm = 0.02L;
  const FilterModel m = BuildModel(f);
  ExpectRel(m.R_L_hot_ohm, 0.25502L);
  ExpectRel(WorstCornerFirstHarmonic(f, m), 19.690066074399663L);
}

// The supply's unbalance through the same ladder: 2 % (6 pulses) or 1 % and
// 2 % (3 pulses) of 24 V at 50 and 100 Hz, |H| solved as above with the
// nominal parts (one 1000 µF can at 0.02 Ω for the bridge: f0 = 100.4 Hz).
TEST(FilterModel, UnbalanceLinesAtTheLoad) {
  DesignFacts f = BridgeFacts();
  f.capacitor.kind = CapacitorKind::Film;
  f.capacitor.esr_ohm = 0.02L;
  f.pulses = 3;
  FilterModel m = BuildModel(f);
  ExpectRel(UnbalanceAtLoad(f, m, 1), 0.01L * 24 * 1.6126246651068428L, 1e-9L);
  ExpectRel(UnbalanceAtLoad(f, m, 2), 0.02L * 24 * 0.8949669508840322L, 1e-9L);
  f.pulses = 6;
  f.capacitors = 1;
  m = BuildModel(f);
  EXPECT_EQ(UnbalanceAtLoad(f, m, 1), 0);
  ExpectRel(UnbalanceAtLoad(f, m, 2), 0.02L * 24 * 2.1281352771000916L, 1e-9L);
  f.pulses = 2;
  EXPECT_EQ(UnbalanceAtLoad(f, m, 2), 0);
}

TEST(FilterModel, SumsOverTheHarmonics) {
  const DesignFacts f = BridgeFacts();
  const FilterModel m = BuildModel(f);
  const RippleResponse r = Respond(f, m, m.R_load_ohm);
  ASSERT_EQ(r.harmonics.size(), static_cast<size_t>(kHarmonics));
  Real peak = 0, square = 0;
  for (const Harmonic& h : r.harmonics) {
    peak += std::abs(h.load_V);
    square += std::norm(h.bank_A) / 2;
  }
  ExpectRel(r.load_peak_V, peak);
  ExpectRel(r.capacitor_rms_A, sqrtl(square) / 2);
  // Higher harmonics add little after the choke: the sum is the first within 5 %.
  EXPECT_LT(r.load_peak_V, r.load_first_V * 1.05L);
  // Without a load the bank takes the whole choke current.
  const RippleResponse open = Respond(f, m, std::numeric_limits<Real>::infinity());
  ExpectRel(std::abs(open.harmonics[0].bank_A), std::abs(open.harmonics[0].choke_A));
}

}  // namespace
}  // namespace lcf::check::test
