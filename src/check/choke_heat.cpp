#include "check/choke_heat.h"

#include <cmath>
#include <limits>

#include "check/core_loss.h"
#include "check/physics.h"

namespace lcf::check {
namespace {
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
}  // namespace

Real ChokeSurface(const DesignFacts& f) {
  const CoreBody& c = f.core;
  return f.mains ? physics::ShellChokeSurface(c.b_mm, c.c_mm, c.cc_mm, c.hh_mm)
                 : physics::RingChokeSurface(c.d_mm, c.dd_mm, c.b_mm);
}

Real CoreLossOfOneChoke(const DesignFacts& f, Real flux_amplitude_T, Real freq_Hz) {
  const CoreBody& c = f.core;
  if (f.mains) {
    const SteelGrade* grade = FindSteelGrade(c.material);
    return grade ? SteelSpecificLoss(*grade, flux_amplitude_T, freq_Hz) * c.mass_g * 1e-3L : kNaN;
  }
  const FerriteMaterial* material = FindFerriteMaterial(c.material);
  if (!material) return kNaN;
  // The ring's volume: its section (mm²) along its magnetic path (cm).
  const Real volume_m3 = c.a_mm * c.b_mm * c.path_cm * 1e-8L;
  return FerriteVolumeLoss(*material, flux_amplitude_T, freq_Hz, WindingTemperature(f)) * volume_m3;
}

bool CoreLossEstimated(const DesignFacts& f) {
  if (f.mains) {
    const SteelGrade* grade = FindSteelGrade(f.core.material);
    return grade && grade->estimated;
  }
  const FerriteMaterial* material = FindFerriteMaterial(f.core.material);
  return material && material->estimated;
}

ChokeHeat HeatOfChokes(const DesignFacts& f, const FilterModel& m, const RippleResponse& nominal) {
  ChokeHeat h;
  const Real ripple = nominal.choke_rms_A;
  h.copper_W = m.R_L_hot_ohm * (f.nominal_A * f.nominal_A + ripple * ripple);
  const Real swing = physics::GappedFluxDensity(f.turns, nominal.choke_first_A, f.gap_mm * 1e-3L);
  h.core_W = f.chokes * CoreLossOfOneChoke(f, swing, m.f_ripple_Hz);
  h.core_estimated = !std::isnan(h.core_W) && CoreLossEstimated(f);
  h.surface_m2 = ChokeSurface(f);
  const Real known_W = h.copper_W + (std::isnan(h.core_W) ? 0 : h.core_W);
  h.rise_K = physics::McLymanTemperatureRise(known_W / f.chokes, h.surface_m2);
  return h;
}

}  // namespace lcf::check
