#include "check/physics.h"

#include <cmath>
#include <limits>

#include "engine/formulas/winding.h"

namespace lcf::check::physics {
namespace {
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
}

Real RectifierHarmonic(int pulses, int k) {
  const Real km = static_cast<Real>(k) * pulses;
  const Real sign = (k % 2 == 1) ? 1 : -1;
  return sign * 2 / (km * km - 1);
}

Real PulseTrainHarmonic(Real duty, int k) {
  const Real x = kPi * k * duty;
  return 2 * sinl(x) / x;
}

Real RectifiedPeakOverMean(int pulses) {
  auto ratio = [pulses] {
    const Real x = kPi / pulses;
    return x / sinl(x);
  };
  // The capacitors' voltage check asks for it for every candidate a search
  // judges, and the pulses are few: each is worked out once (0: not yet).
  constexpr int kKept = 64;
  thread_local Real known[kKept + 1] = {};
  if (pulses < 1 || pulses > kKept) return ratio();
  if (known[pulses] == 0) known[pulses] = ratio();
  return known[pulses];
}

Real GappedFluxDensity(int turns, Real current_A, Real gap_m) { return kMu0 * turns * current_A / gap_m; }

Real GappedInductance(int turns, Real area_m2, Real gap_m) {
  return kMu0 * static_cast<Real>(turns) * turns * area_m2 / gap_m;
}

Real FringingFactor(Real gap_m, Real area_m2, Real winding_length_m) {
  if (!(gap_m > 0) || !(area_m2 > 0) || !(winding_length_m > 0)) return kNaN;
  const Real f = 1 + gap_m / sqrtl(area_m2) * logl(2 * winding_length_m / gap_m);
  return f < 1 ? 1 : f;
}

Real LoadStepOvershoot(Real step_A, Real L_H, Real C_F) { return step_A * sqrtl(L_H / C_F); }

Real ResonantFrequency(Real L_H, Real C_F) { return 1 / (2 * kPi * sqrtl(L_H * C_F)); }

Real LoadedQuality(Real R_ohm, Real L_H, Real C_F) { return R_ohm * sqrtl(C_F / L_H); }

Real EsrElectrolytic(Real f_Hz, Real C_F, Real series_ohm) {
  return series_ohm + kOxideDissipation / (2 * kPi * f_Hz * C_F);
}

Real EsrFilm(Real f_Hz, Real C_F, Real tan_delta, Real series_ohm) {
  return series_ohm + tan_delta / (2 * kPi * f_Hz * C_F);
}

Real ElectrolyticSeriesResistance(Real tan_delta, Real f_tan_Hz, Real C_F) {
  const Real r = (tan_delta - kOxideDissipation) / (2 * kPi * f_tan_Hz * C_F);
  return r > 0 ? r : 0;
}

Real ElectrolyticRippleFactor(Real f_Hz) {
  struct Point {
    Real f, factor;
  };
  static constexpr Point kTable[] = {{50, 0.8L}, {100, 1.0L}, {120, 1.0L}, {1000, 1.3L}, {10000, 1.4L}, {100000, 1.5L}};
  constexpr size_t n = sizeof kTable / sizeof kTable[0];
  if (!(f_Hz > kTable[0].f)) return kTable[0].factor;
  for (size_t i = 1; i < n; ++i) {
    if (f_Hz <= kTable[i].f) {
      const Real t = logl(f_Hz / kTable[i - 1].f) / logl(kTable[i].f / kTable[i - 1].f);
      return kTable[i - 1].factor + t * (kTable[i].factor - kTable[i - 1].factor);
    }
  }
  return kTable[n - 1].factor;
}

Real HotCopperFactor(Real temperature_C) { return 1 + kCopperTemperatureCoefficient * (temperature_C - 20); }

Real UnbalanceLine(int pulses, int n, Real negative_sequence) {
  if (pulses != 3 && pulses != 6) return 0;
  const auto share = [&](int j) { return sinl(j * kPi / pulses) / (j * sinl(kPi / pulses)); };
  Real line = 0;
  if (n > 1 && (n - 2) % pulses == 0) line += share(n - 1);
  if ((n + 2) % pulses == 0) line += share(n + 1);
  return fabsl(negative_sequence * line);
}

namespace {
// Far finer than a spacer can be cut, and reached in a few steps.
constexpr Real kGapTolerance = 1e-12L;
// g − g_eq·F(g/gaps)/k: negative below the gap to build, positive above it.
Real GapExcess(Real g, Real equivalent_gap_m, Real area_m2, Real winding_length_m, Real stack_factor, int gaps) {
  return g - equivalent_gap_m * FringingFactor(g / gaps, area_m2, winding_length_m) / stack_factor;
}
}  // namespace

Real BuiltGap(Real equivalent_gap_m, Real area_m2, Real winding_length_m, Real stack_factor, int gaps) {
  if (!(equivalent_gap_m > 0) || !(stack_factor > 0) || gaps < 1) return kNaN;
  const auto excess = [&](Real g) {
    return GapExcess(g, equivalent_gap_m, area_m2, winding_length_m, stack_factor, gaps);
  };
  // The fixed point converges in a few steps while the gap is small beside the
  // pole and the winding, where the formula holds.
  Real g = equivalent_gap_m / stack_factor;
  for (int i = 0; i < 50; ++i) {
    const Real next = g - excess(g);
    if (!std::isfinite(next)) return kNaN;
    if (fabsl(next - g) <= kGapTolerance * next) return next;
    g = next;
  }
  // Far out of that range it may not: bisect between g_eq/k (F ≥ 1) and the gap
  // at which F has fallen to 1 (per gap 2G), or above.
  Real low = equivalent_gap_m / stack_factor, high = low + 2 * winding_length_m * gaps;
  while (high - low > kGapTolerance * high) {
    const Real mid = (low + high) / 2;
    (excess(mid) < 0 ? low : high) = mid;
  }
  return (low + high) / 2;
}

Real McLymanTemperatureRise(Real loss_W, Real surface_m2) {
  const Real density_W_cm2 = loss_W / (surface_m2 * 1e4L);
  return 450 * powl(density_W_cm2, 0.826L);
}

Real McLymanLossForRise(Real rise_K, Real surface_m2) { return surface_m2 * 1e4L * powl(rise_K / 450, 1 / 0.826L); }

namespace {
constexpr Real kStefanBoltzmann = 5.670374419e-8L;  // W/(m²·K⁴), CODATA 2018
constexpr Real kZeroCelsius = 273.15L;
}  // namespace

Real ConvectionRadiationRise(Real loss_W, Real surface_m2, Real height_m, Real ambient_C) {
  if (!(loss_W >= 0) || !(surface_m2 > 0) || !(height_m > 0)) return kNaN;
  const Real ambient_K = ambient_C + kZeroCelsius, flux = loss_W / surface_m2;
  const auto shed = [&](Real rise) {
    const Real hot = ambient_K + rise;
    return 1.42L * powl(rise / height_m, 0.25L) * rise +
           kWindingEmissivity * kStefanBoltzmann * (hot * hot * hot * hot - powl(ambient_K, 4));
  };
  Real low = 0, high = 1000;
  if (shed(high) < flux) return kNaN;
  while (high - low > 1e-9L) {
    const Real mid = (low + high) / 2;
    (shed(mid) < flux ? low : high) = mid;
  }
  return (low + high) / 2;
}

Real ShellChokeSurface(Real b_mm, Real c_mm, Real cc_mm, Real hh_mm) {
  const Real depth = b_mm + 2 * c_mm;
  return 2 * (cc_mm * hh_mm + cc_mm * depth + hh_mm * depth) * 1e-6L;
}

Real RingChokeSurface(Real d_mm, Real dd_mm, Real h_mm) {
  const Real build = d_mm / 4, outer = dd_mm + 2 * build, height = h_mm + 2 * build;
  return (2 * kPi / 4 * outer * outer + kPi * outer * height) * 1e-6L;
}

}  // namespace lcf::check::physics
