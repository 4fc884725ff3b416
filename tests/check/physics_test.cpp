// Each formula of the design check against a value worked by hand, and the
// input spectra against a numeric Fourier transform of the waveforms they
// describe.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <string>

#include "check/physics.h"
#include "check_fixture.h"

namespace lcf::check::physics {
namespace {

void ExpectRel(Real actual, Real expected, Real tolerance = 1e-6L) { test::ExpectRel(actual, expected, tolerance); }

TEST(Physics, HandWorkedValues) {
  struct Case {
    const char* what;
    Real actual, expected;
  };
  const Case cases[] = {
      {"bridge, k=1: 2/3", RectifierHarmonic(2, 1), 2.0L / 3},
      {"bridge, k=2: -2/15", RectifierHarmonic(2, 2), -2.0L / 15},
      {"3 pulses: 1/4", RectifierHarmonic(3, 1), 0.25L},
      {"6 pulses: 2/35", RectifierHarmonic(6, 1), 2.0L / 35},
      {"square wave: 4/π", PulseTrainHarmonic(0.5L, 1), 4 / kPi},
      {"duty 0.8: 2 sin(0.8π)/(0.8π)", PulseTrainHarmonic(0.8L, 1), 0.46774464189431963L},
      {"bridge peak/mean: π/2", RectifiedPeakOverMean(2), kPi / 2},
      {"6 pulses peak/mean: π/6 / sin 30°", RectifiedPeakOverMean(6), kPi / 6 / 0.5L},
      // The example of a saturated mains choke: 211 turns, 5 A, 0.6 mm.
      {"B = µ0·211·5/0.6 mm", GappedFluxDensity(211, 5, 0.6e-3L), 2.2095868342276668L},
      {"L = µ0·100²·1 cm²/1 mm", GappedInductance(100, 1e-4L, 1e-3L), 1.25663706212e-3L},
      {"fringing 1 mm gap, 1 cm², 25 mm winding", FringingFactor(1e-3L, 1e-4L, 25e-3L), 1.3912023005428147L},
      {"overshoot 9 A into √(10 mH/1 mF)", LoadStepOvershoot(9, 0.01L, 0.001L), 9 * sqrtl(10)},
      {"f0 of 1 mH, 1 mF", ResonantFrequency(1e-3L, 1e-3L), 159.15494309189532L},
      {"Q of 10 Ω on 1 mH, 1 mF", LoadedQuality(10, 1e-3L, 1e-3L), 10},
      {"R_s left by tgδ 0.2 at 100 Hz, 1000 µF", ElectrolyticSeriesResistance(0.2L, 100, 1e-3L), 0.2976197435818443L},
      {"ESR 0.1 Ω + oxide at 100 Hz, 1000 µF", EsrElectrolytic(100, 1e-3L, 0.1L), 0.1206901426019464L},
      {"film tgδ 0.008 at 1 kHz, 1 µF", EsrFilm(1000, 1e-6L, 0.008L, 0), 1.2732395447351628L},
      {"ripple factor at 100 Hz", ElectrolyticRippleFactor(100), 1},
      {"ripple factor below 50 Hz", ElectrolyticRippleFactor(30), 0.8L},
      {"ripple factor above 100 kHz", ElectrolyticRippleFactor(1e6L), 1.5L},
      {"ripple factor midway 1–10 kHz in log f", ElectrolyticRippleFactor(sqrtl(1e7L)), 1.35L},
      {"winding 100 turns × 57 mm on 1 mm²", WindingResistance(100, 57, 1, 1), 0.1L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRel(c.actual, c.expected);
  }
}

// A dissipation factor measured at 100 Hz gives back that factor at 100 Hz.
TEST(Physics, ElectrolyticEsrReproducesItsDissipationFactor) {
  for (Real tan_delta : {0.05L, 0.1L, 0.3L}) {
    const Real c = 470e-6L;
    const Real esr = EsrElectrolytic(100, c, ElectrolyticSeriesResistance(tan_delta, 100, c));
    ExpectRel(esr * 2 * kPi * 100 * c, tan_delta, 1e-12L);
  }
  // Below the oxide's own factor nothing is left for the series resistance.
  EXPECT_EQ(ElectrolyticSeriesResistance(0.005L, 100, 1e-3L), 0);
}

// Coefficient k of the cosine series of u(θ) over one period, by the midpoint
// rule, relative to the mean.
Real NumericHarmonic(const std::function<Real(Real)>& u, int k) {
  constexpr int n = 1 << 14;
  Real mean = 0, ak = 0;
  for (int i = 0; i < n; ++i) {
    const Real theta = -kPi + 2 * kPi * (i + 0.5L) / n;
    const Real v = u(theta);
    mean += v / n;
    ak += 2 * v * cosl(k * theta) / n;
  }
  return ak / mean;
}

TEST(Physics, InputSpectraMatchTheWaveforms) {
  for (int m : {2, 3, 6}) {
    // The rectified sine: within one ripple period the conducting phase is a
    // cap cos(θ/m) around its peak (the period of m·50 Hz spans 2π/m of mains).
    auto wave = [m](Real theta) { return cosl(theta / m); };
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE("m=" + std::to_string(m) + " k=" + std::to_string(k));
      EXPECT_NEAR(static_cast<double>(NumericHarmonic(wave, k)), static_cast<double>(RectifierHarmonic(m, k)), 1e-7);
    }
  }
  for (Real duty : {0.1L, 0.4L, 0.5L, 0.8L}) {
    auto wave = [duty](Real theta) { return fabsl(theta) < kPi * duty ? 1.0L / duty : 0.0L; };
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE("D=" + std::to_string(static_cast<double>(duty)) + " k=" + std::to_string(k));
      EXPECT_NEAR(static_cast<double>(NumericHarmonic(wave, k)), static_cast<double>(PulseTrainHarmonic(duty, k)),
                  1e-3);
    }
  }
}

TEST(Physics, FringingNeverBelowOne) {
  EXPECT_EQ(FringingFactor(10e-3L, 1e-4L, 4e-3L), 1);  // winding shorter than half the gap
  EXPECT_TRUE(std::isnan(FringingFactor(0, 1e-4L, 4e-3L)));
}

TEST(Physics, HotCopper) {
  // 40 °C ambient and 20, 50, 100 K of overheating, from 20 °C.
  ExpectRel(HotCopperFactor(kAmbientC + 20), 1 + 0.00393L * 40);
  ExpectRel(HotCopperFactor(kAmbientC + 50), 1.2751L);
  ExpectRel(HotCopperFactor(kAmbientC + 100), 1.4716L);
  EXPECT_EQ(HotCopperFactor(20), 1);
}

// The rectified voltage of a supply with a negative sequence ε, sampled over a
// mains period: |Fourier coefficient at n·Freq| over the mean.
Real NumericUnbalanceLine(int pulses, int n, Real epsilon) {
  constexpr int kSamples = 7200;
  Real mean = 0, re = 0, im = 0;
  for (int i = 0; i < kSamples; ++i) {
    const Real t = 2 * kPi * i / kSamples;
    Real high = -10, low = 10;
    for (int k = 0; k < 3; ++k) {
      const Real phi = 2 * kPi * k / 3;
      const Real v = sinl(t + phi) + epsilon * sinl(t - phi);
      high = std::max(high, v), low = std::min(low, v);
    }
    const Real out = pulses == 6 ? high - low : high;
    mean += out / kSamples;
    re += out * cosl(n * t) * 2 / kSamples;
    im += out * sinl(n * t) * 2 / kSamples;
  }
  return sqrtl(re * re + im * im) / mean;
}

TEST(Physics, UnbalanceLinesMatchTheRectifiedWaveform) {
  struct Case {
    int pulses, n;
    Real expected;  // the hand-worked first-order share
  };
  // Bridge: ε at 100 Hz, nothing at 50 Hz; midpoint: ε/2 at 50 Hz, ε at 100 Hz.
  const Case cases[] = {{6, 1, 0}, {6, 2, 0.02L}, {3, 1, 0.01L}, {3, 2, 0.02L}};
  for (const Case& c : cases) {
    SCOPED_TRACE("m=" + std::to_string(c.pulses) + " n=" + std::to_string(c.n));
    const Real numeric = NumericUnbalanceLine(c.pulses, c.n, kSupplyUnbalance);
    const Real line = UnbalanceLine(c.pulses, c.n, kSupplyUnbalance);
    EXPECT_NEAR(static_cast<double>(line), static_cast<double>(c.expected), 1e-15);
    // First order in ε: the waveform's own line is within 1 % of it (1.99 % and
    // 1.01 % against 2 % and 1 %).
    EXPECT_NEAR(static_cast<double>(line), static_cast<double>(numeric), 0.01 * 0.02);
    // A balanced supply puts no line there.
    EXPECT_LT(static_cast<double>(NumericUnbalanceLine(c.pulses, c.n, 0)), 1e-6);
  }
  EXPECT_EQ(UnbalanceLine(2, 2, kSupplyUnbalance), 0);  // single-phase: no negative sequence
}

// McLyman's fringing, worked by hand for A = 4 cm² (√A = 20 mm), G = 20 mm,
// g_eq = 1 mm, k = 0.85, one gap: g = (1/0.85)·F(g), F(g) = 1 + (g/20)·ln(40/g)
// (mm). From g = 1.1765: F = 1.2074 → g = 1.4205; F = 1.2371 → 1.4554;
// 1.2411 → 1.4602; 1.2417 → 1.4608; … → g = 1.46090 mm, F = 1.24177.
TEST(Physics, GapToBuildGivesTheDesignsInductance) {
  const Real g = BuiltGap(1e-3L, 4e-4L, 20e-3L, 0.85L, 1);
  ExpectRel(g, 1.4609017e-3L, 1e-6L);
  // The choke as built, µ0·N²·A·F/g, has the equivalent gap's µ0·N²·k·A/g_eq.
  ExpectRel(GappedInductance(100, 4e-4L, g) * FringingFactor(g, 4e-4L, 20e-3L),
            GappedInductance(100, 0.85L * 4e-4L, 1e-3L), 1e-12L);
  // Two gaps in series, each with the fringing of its half: 1.3374 mm in all.
  const Real two = BuiltGap(1e-3L, 4e-4L, 20e-3L, 0.85L, 2);
  ExpectRel(two, 1.3374034e-3L, 1e-6L);
  ExpectRel(two / FringingFactor(two / 2, 4e-4L, 20e-3L), 1e-3L / 0.85L, 1e-12L);
  // A gap as wide as the pole, where the fixed point would not settle, still
  // gets its solution.
  const Real wide = BuiltGap(30e-3L, 4e-4L, 20e-3L, 1, 1);
  ExpectRel(wide / FringingFactor(wide, 4e-4L, 20e-3L), 30e-3L, 1e-9L);
  EXPECT_TRUE(std::isnan(BuiltGap(0, 4e-4L, 20e-3L, 0.85L, 1)));
}

}  // namespace
}  // namespace lcf::check::physics
