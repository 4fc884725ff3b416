#pragma once
// The winding of a choke as its design computes it, expression by expression:
// shared by the examination of a core and by the bounds that let the search pass
// over cores, so that both compute the same bits. Every operand is taken in the
// order the design writes it.
#include "engine/numbers.h"

namespace lcf::winding {

// The core search starts at the first core heavier than this per unit of energy.
inline constexpr Real kSteelScan = 0.0078L;  // g of steel core per mH·A²
inline constexpr Real kFerriteScan = 5.5L;   // g of ferrite ring per mH·A²
inline constexpr Real kSteelBuildUp = 1.2L;
inline constexpr Real kFerriteBuildUp = 2.4L;
inline constexpr Real kCoilSurface = 2e-6L;
inline constexpr Real kMm2ToM2 = 1e-6L;
inline constexpr int kConductivity = 57000;  // copper, m/(Ω·mm²) with lengths in mm
inline constexpr int kHeatTransfer = 13;     // W/(m²·K)

inline constexpr int kSteelPermeability = 700;
inline constexpr int kFerritePermeability = 300;
inline constexpr Real kMm2ToCm2 = 0.01L;
inline constexpr Real kMu0Factor = 1.26L;  // µ0 = 1.26e-8 H/cm, with the 10000 below

// The permeability with the air gap that stores the energy (mH·A²) in the core.
inline Ext EffectivePermeability(int initial, Ext density, Ext fill, Ext sc_so, Ext energy) {
  return Ext(initial) / Sqrt((((density * Ext(100)) * fill) * sc_so) / energy);
}
inline Ext CoreSection(Ext a, Ext b) { return (a * b) * Ext(kMm2ToCm2); }  // cm²
inline int32_t TurnsFor(Ext choke_ind, Ext lc, Ext eff_perm, Ext core_section, Ext stack) {
  return Round(Sqrt((choke_ind * lc) / (((Ext(kMu0Factor) * eff_perm) * core_section) * stack)) * Ext(10000));
}

inline int32_t SteelTurnsPerLayer(Ext h, Ext iso) { return Floor((h - Ext(2)) / iso); }
inline int32_t FerriteTurnsPerLayer(Ext d, Ext iso) {
  return Floor((((Sqrt(d) * Ext(2)) + d) * Ext(kPointNinePi)) / iso);
}
inline int32_t Layers(int32_t wire_count, int32_t turns, int32_t turns_per_layer) {
  return Round(Ext(IntMul(wire_count, turns)) / Ext(turns_per_layer));
}
// The width of the window left beside the winding.
inline Ext WindowLeft(Ext window, int32_t layers, Real build_up, Ext iso) {
  return (window - ((Ext(layers) * Ext(build_up)) * iso)) - Ext(1);
}

inline Ext SteelCoilSurface(Ext a, Ext c, Ext h) {
  return ((h - Ext(2)) * Ext(kCoilSurface)) * (((c - Ext(4)) * Ext(kPi)) + a);
}
inline Ext SteelCoreSurface(Ext a, Ext b, Ext h, Ext cc, Ext hh) {
  return (((((cc + hh) * b) + ((cc + h) * a)) + (h * b)) * Ext(2)) * Ext(kMm2ToM2);
}
inline Ext SteelMeanTurn(Ext a, Ext b, Ext c, Ext window_left) {
  return ((a + b) * Ext(2)) + ((c - window_left) * Ext(kPi));
}
inline Ext FerriteMeanTurn(Ext a, Ext b, Ext d, Ext window_left) {
  return ((a + b) * Ext(2)) + ((d - window_left) * Ext(kHalfPi));
}
inline Ext FerriteCoolingSurface(Ext outer, Ext window_left, Ext b) {
  return ((((outer * outer) - ((window_left * window_left) * Ext(kPi))) * Ext(kHalfPi)) +
          ((outer * Ext(kPi)) * (b + Ext(1)))) *
         Ext(kMm2ToM2);
}
inline Ext WindingResistance(int32_t turns, Ext mean_turn, Ext wire_section, int32_t wire_count) {
  return (Ext(turns) * mean_turn) / ((wire_section * Ext(wire_count)) * Ext(kConductivity));
}
inline Ext CopperLoss(Ext nom_current, Ext winding_res) { return (nom_current * nom_current) * winding_res; }

}  // namespace lcf::winding
