#pragma once
// The choke of the design, expression by expression: its constants and the
// formulas of the winding and the losses, shared by the examination of a core
// and by the bounds that let the search pass over cores, so that both compute
// the same bits. Every operand is taken in the order the design writes it.
#include "engine/formulas/numbers.h"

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

inline constexpr Real kWindowFill = 0.3L;
inline constexpr int kCurDensity = 4;      // A/mm²
inline constexpr Real kFreqScale = 5e-5L;  // 1/20 kHz
inline constexpr Real kFreqExponent = 1.1L;
inline constexpr Real kFluxExponent = 2.4L;
inline constexpr Real kGramToKg = 0.001L;

// The energy a choke of this inductance (H) stores at the nominal current, mH·A².
inline Ext StoredEnergy(Ext nom_current, Ext choke_ind) {
  return (nom_current * nom_current) * (choke_ind * Ext(1000));
}

// The permeability with the air gap that stores the energy (mH·A²) in the core.
inline Ext EffectivePermeability(int initial, Ext density, Ext fill, Ext sc_so, Ext energy) {
  return Ext(initial) / Sqrt((((density * Ext(100)) * fill) * sc_so) / energy);
}
inline Ext CoreSection(Ext a, Ext b) { return (a * b) * Ext(kMm2ToCm2); }  // cm²
// The turns before their rounding: A·q^(1/4) for an inductance q, A fixed per core.
inline Ext UnroundedTurns(Ext choke_ind, Ext lc, Ext eff_perm, Ext core_section, Ext stack) {
  return Sqrt((choke_ind * lc) / (((Ext(kMu0Factor) * eff_perm) * core_section) * stack)) * Ext(10000);
}
inline int32_t TurnsFor(Ext choke_ind, Ext lc, Ext eff_perm, Ext core_section, Ext stack) {
  return Round(UnroundedTurns(choke_ind, lc, eff_perm, core_section, stack));
}

// Turns that round to none: the core is far too large for the inductance. A
// choke without a winding is no choke (a ring's flux swing would divide by the
// turns), so the core does not fit, whatever else its examination would say.
inline bool WindsNoTurn(int32_t turns) { return turns == 0; }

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

// Whether a winding fits its core. A ring's layers around the inner
// circumference must leave 2·√d of the hole (the method's rule, for every
// design). On a tape core a design that chooses its wire and strands freely
// keeps the method's window fill: the turns of all strands, each taking the
// square of its insulated diameter, fill at most kWindowFill of the window c × h.
// The hole a ring's winding must leave, 2·√d, apart so that a search laying
// one wire in many ways works it out once.
inline Ext RingHoleToLeave(Ext d) { return Ext(2) * Sqrt(d); }
inline bool RingWindowLeaves(Ext window_left, Ext hole) { return window_left > hole; }
inline bool RingWindingFits(Ext window_left, Ext d) { return RingWindowLeaves(window_left, RingHoleToLeave(d)); }
inline bool TapeWindingFits(int32_t turns, int32_t strands, Ext iso, Ext c, Ext h) {
  return ((Ext(IntMul(turns, strands)) * iso) * iso) <= (Ext(kWindowFill) * c) * h;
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

// The ferrite ring's loss: the flux swing of the ripple, raised to 2.4, times
// the ripple frequency's share (m·f / 20 kHz)^1.1 and the ring's mass.
inline Ext FluxSwing(int32_t pulses, Ext gamma, Ext ripple_amp, int32_t turns, Ext freq, Ext core_section) {
  return (Sqrt(Ext(pulses) * gamma) * (ripple_amp * Ext(10000))) /
         ((Ext(IntMul(IntMul(4, turns), pulses)) * freq) * core_section);
}
inline Ext FluxTerm(Ext flux_swing) { return flux_swing * Ext(5); }
inline Ext FrequencyLossFactor(int32_t pulses, Ext freq) {
  return Power((Ext(pulses) * freq) * Ext(kFreqScale), Ext(kFreqExponent));
}
inline Ext LossCoefficient(Ext frequency_factor) { return frequency_factor * Ext(23); }
inline Ext CoreLoss(Ext flux_term, Ext loss_coefficient, Ext gst) {
  return ((Power(flux_term, Ext(kFluxExponent)) * loss_coefficient) * gst) * Ext(kGramToKg);
}

}  // namespace lcf::winding
