// The figures behind the plots against the ladder solved by hand and against
// the model's own harmonics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "rig.h"
#include "analysis/plot_data.h"
#include "check_fixture.h"

namespace lcf::check::test {
namespace {

void ExpectRel(Real actual, Real expected, Real tolerance = 1e-9L) {
  EXPECT_LE(fabsl(actual - expected), fabsl(expected) * tolerance)
      << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
}

size_t IndexOf(const std::vector<Real>& values, Real value) {
  return static_cast<size_t>(std::find(values.begin(), values.end(), value) - values.begin());
}

// The bridge design: 2.513 mH, 0.2 Ω, 2000 µF, 4.8 Ω. Values from a
// calculator: H = Zp/(R_L + jωL + Zp), Zp = (−j/ωC)∥R.
TEST(PlotData, ResponseOfTheBridgeDesign) {
  const DesignFacts f = BridgeFacts();
  const FilterModel m = BuildModel(f);
  const ResponseData r = Response(f, m);

  ASSERT_EQ(r.f_Hz.size(), 201u);
  ASSERT_EQ(r.gain_dB.size(), r.f_Hz.size());
  ExpectRel(r.f_Hz.front(), 1, 1e-15L);
  ExpectRel(r.f_Hz.back(), 10000, 1e-15L);
  EXPECT_TRUE(std::is_sorted(r.f_Hz.begin(), r.f_Hz.end()));

  // Below resonance the windings and the load divide: 4.8/5.0; far above it
  // the ladder falls as 1/(ω²LC).
  ExpectRel(r.gain_dB.front(), -0.353055335222697L, 1e-9L);
  ExpectRel(r.gain_dB.back(), -85.95217303257856L, 1e-9L);
  ExpectRel(r.f_resonance_Hz, 70.98804302447101L, 1e-9L);
  // The curve peaks near the resonance (the true peak: 7.706 dB at 69.44 Hz;
  // the grid's steps are 4.7 % apart).
  const size_t peak = static_cast<size_t>(std::max_element(r.gain_dB.begin(), r.gain_dB.end()) - r.gain_dB.begin());
  EXPECT_NEAR(static_cast<double>(r.f_Hz[peak]), 69.44, 69.44 * 0.025);
  EXPECT_NEAR(static_cast<double>(r.gain_dB[peak]), 7.706, 0.02);

  // The ripple lies on the curve, at what the checks see: 14.45 V of 16 V.
  ExpectRel(r.f_ripple_Hz, 100);
  const size_t at_ripple = IndexOf(r.f_Hz, r.f_ripple_Hz);
  ASSERT_LT(at_ripple, r.f_Hz.size());
  EXPECT_EQ(r.gain_dB[at_ripple], r.gain_at_ripple_dB);
  ExpectRel(r.gain_at_ripple_dB, -0.883182627369175L, 1e-9L);
  // 16 V down to 0.1 % of 24 V.
  ExpectRel(r.required_attenuation_dB, 56.47817481888637L, 1e-12L);
}

// |H| at the ripple is the checks' first harmonic over the input's, with and
// without ESR, mains and converter.
TEST(PlotData, GainAtTheRippleIsTheModelsFirstHarmonic) {
  struct Case {
    const char* name;
    bool mains;
    int pulses;
    Real freq, gamma;
    std::optional<Real> esr;
  };
  const Case cases[] = {{"bridge", true, 2, 50, 0, {}},
                        {"bridge with ESR", true, 2, 50, 0, 0.1L},
                        {"six pulses", true, 6, 50, 0, 0.02L},
                        {"converter", false, 2, 20000, 0.2L, 0.05L}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignFacts f = BridgeFacts();
    f.mains = c.mains;
    f.pulses = c.pulses;
    f.base_freq_Hz = c.freq;
    f.gamma = c.gamma;
    f.capacitor.kind = CapacitorKind::Film;
    f.capacitor.esr_ohm = c.esr;
    const FilterModel m = BuildModel(f);
    const RippleResponse respond = Respond(f, m, m.R_load_ohm);
    ExpectRel(powl(10, Response(f, m).gain_at_ripple_dB / 20), respond.load_first_V / m.U1_V, 1e-12L);
    ExpectRel(std::abs(Transfer(f, m, m.R_load_ohm, 3 * m.f_ripple_Hz)),
              std::abs(respond.harmonics[2].load_V / respond.harmonics[2].input_V), 1e-12L);
  }
}

// The waveform's mean is the load voltage, and its harmonics, read back by a
// discrete Fourier transform over one period, are the model's.
TEST(PlotData, WaveformCarriesTheModelsHarmonics) {
  struct Case {
    const char* name;
    Real minimal_A;
  };
  for (const Case c : {Case{"minimal 0.5 A", 0.5L}, Case{"no load at the minimal current", 0}}) {
    SCOPED_TRACE(c.name);
    DesignFacts f = BridgeFacts();
    f.minimal_A = c.minimal_A;
    const FilterModel m = BuildModel(f);
    const int per_period = 200;
    const WaveformData w = Waveform(f, m, 3, per_period);
    ASSERT_EQ(w.t_s.size(), 3u * per_period + 1);
    ExpectRel(w.period_s, 0.01L);
    ExpectRel(w.t_s.back(), 0.03L, 1e-15L);
    EXPECT_EQ(w.minimal_A, c.minimal_A);

    const Real minimal_load = c.minimal_A > 0 ? f.load_V / c.minimal_A : std::numeric_limits<Real>::infinity();
    struct Curve {
      const std::vector<Real>& volts;
      RippleResponse expected;
    };
    for (const Curve& curve :
         {Curve{w.nominal_V, Respond(f, m, m.R_load_ohm)}, Curve{w.minimal_V, Respond(f, m, minimal_load)}}) {
      // The second period, so that the start is not special.
      Real mean = 0;
      Complex first, third;
      for (int i = per_period; i < 2 * per_period; ++i) {
        const Real v = curve.volts[static_cast<size_t>(i)];
        const Real theta = 2 * kPi * i / per_period;
        mean += v / per_period;
        first += v * Complex(cosl(theta), -sinl(theta)) * (Real(2) / per_period);
        third += v * Complex(cosl(3 * theta), -sinl(3 * theta)) * (Real(2) / per_period);
      }
      ExpectRel(mean, 24, 1e-12L);
      EXPECT_LT(std::abs(first - curve.expected.harmonics[0].load_V), 1e-9L * curve.expected.load_first_V);
      EXPECT_LT(std::abs(third - curve.expected.harmonics[2].load_V), 1e-9L * curve.expected.load_first_V);
    }
  }
}

TEST(PlotData, TrialsMarkTheChosenDesignOnce) {
  struct Case {
    const char* name;
    std::vector<Trial> trials;
    std::vector<Real> tried_L;
    int chosen;
  };
  const Case cases[] = {
      {"walk down and up again",
       {{1, 5, 500, true}, {1.5, 4, 400, true}, {2, 3, 450, true}, {1.5, 4, 400, true}},
       {1, 1.5, 2},
       1},
      {"a failure ends the walk", {{1, 5, 500, true}, {1.5, 4, 0, false}, {1, 5, 500, true}}, {1}, 0},
      {"the first trial alone", {{1, 5, 500, true}}, {1}, 0},
      {"no design", {{1, 5, 500, true}, {1.5, 4, 0, false}}, {1}, -1},
      {"no trials", {}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TrialsData d = Trials(c.trials);
    std::vector<Real> tried_L;
    for (const TrialPoint& p : d.tried) tried_L.push_back(p.L_H);
    EXPECT_EQ(tried_L, c.tried_L);
    EXPECT_EQ(d.chosen, c.chosen);
  }
}

// On a real press the mark falls on the lightest successful trial, of the
// mass the design reports.
TEST(PlotData, TrialsOfAPress) {
  for (bool mains : {true, false}) {
    SCOPED_TRACE(mains ? "mains" : "converter");
    lcf::test::Rig rig;
    rig.entries.mains = mains;
    bool found = false;
    ASSERT_EQ(rig.Press(&found), "");
    ASSERT_TRUE(found);
    const TrialsData d = Trials(rig.designer.Trials());
    ASSERT_GE(d.chosen, 0);
    const TrialPoint& chosen = d.tried[static_cast<size_t>(d.chosen)];
    EXPECT_EQ(chosen.mass_g, rig.designer.State().FilterMass);
    for (const TrialPoint& p : d.tried) EXPECT_GE(p.mass_g, chosen.mass_g);
    // The walk starts at the critical inductance and never goes below it.
    EXPECT_EQ(d.L_crit_H, rig.designer.State().LCrit);
    for (const TrialPoint& p : d.tried) EXPECT_GE(p.L_H, d.L_crit_H);
  }
}

}  // namespace
}  // namespace lcf::check::test
