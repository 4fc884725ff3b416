#include "engine/check/physics.h"

#include <cmath>
#include <limits>

#include "engine/winding.h"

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
  const Real x = kPi / pulses;
  return x / sinl(x);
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

Real WindingResistance(int turns, Real mean_turn_mm, Real wire_section_mm2, int wires) {
  try {
    return winding::WindingResistance(turns, Ext(mean_turn_mm), Ext(wire_section_mm2), wires).value();
  } catch (const CalcError&) {
    return kNaN;
  }
}

}  // namespace lcf::check::physics
