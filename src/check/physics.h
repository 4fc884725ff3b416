#pragma once
// The physics of the design check, one formula per function, each with the
// textbook it comes from. Units are SI unless a name says otherwise. Values
// marked "estimate" are engineering judgement, not catalogue facts.
#include <limits>

#include "base/calc_error.h"
#include "engine/formulas/numbers.h"
#include "engine/formulas/winding.h"

namespace lcf::check::physics {

inline constexpr Real kMu0 = 1.25663706212e-6L;  // H/m, CODATA 2018

// Fourier coefficient k (k ≥ 1) of the rectifier's or converter's output
// relative to its mean, as a cosine series from the middle of a pulse:
// u(θ) = U0 · (1 + Σ c_k cos kθ), θ = 2π·(m·f)·t.
// m-pulse rectified sine (each pulse a cap of cos(θ/m), |θ| ≤ π):
//   c_k = 2·(−1)^(k+1) / (k²m² − 1).
// Mohan, Undeland, Robbins, "Power Electronics", 3rd ed., ch. 5 (the output
// harmonics of the m-pulse diode rectifier), for k = 1 the familiar 2/(m²−1).
Real RectifierHarmonic(int pulses, int k);
// Rectangular pulse train of duty D (height U0/D):
//   c_k = 2·sin(πkD) / (πkD).
// Any table of Fourier series (e.g. Bronshtein & Semendyayev, Handbook of
// Mathematics, 5th ed., §7.4.1.3, rectangular pulse).
Real PulseTrainHarmonic(Real duty, int k);

// Peak of an m-pulse rectified sine over its mean: (π/m) / sin(π/m). The bank
// charges towards it when the load is taken away (Mohan et al., ch. 5).
Real RectifiedPeakOverMean(int pulses);

// Flux density in a gapped core: B = µ0·N·I / l_g, the gap holding nearly all
// the magnetomotive force (Erickson & Maksimović, "Fundamentals of Power
// Electronics", 2nd ed., ch. 13, magnetic circuit with an air gap).
Real GappedFluxDensity(int turns, Real current_A, Real gap_m);
// Inductance of the same core: L = µ0·N²·A / l_g (ibid., ch. 13 and 14).
Real GappedInductance(int turns, Real area_m2, Real gap_m);
// Fringing flux factor F = 1 + (l_g/√A)·ln(2G/l_g), G the length of the
// winding beside the gap (McLyman, "Transformer and Inductor Design Handbook",
// 3rd ed., ch. 8); the inductance and the core's flux grow by about F. Never
// below 1.
Real FringingFactor(Real gap_m, Real area_m2, Real winding_length_m);

// Voltage overshoot when the load current falls by `step_A`: the choke's extra
// energy ½L·ΔI² goes into the bank, ½C·ΔU² (energy balance; Erickson &
// Maksimović, ch. 2, the LC tank), ΔU = ΔI·√(L/C).
Real LoadStepOvershoot(Real step_A, Real L_H, Real C_F);

// Resonance of the LC filter, f0 = 1/(2π√(LC)), and the quality factor of the
// bank loaded by R, Q = R·√(C/L) (any circuits text; Erickson & Maksimović,
// ch. 8, the two-pole low-pass filter).
Real ResonantFrequency(Real L_H, Real C_F);
Real LoadedQuality(Real R_ohm, Real L_H, Real C_F);

// Equivalent series resistance of one capacitor at f. The dissipation factor
// tgδ = ESR·ωC (IEC 60384-1) is measured at one frequency; a capacitor is
// modelled as a frequency-independent resistance (electrolyte, foils, leads)
// in series with a dielectric whose own dissipation factor is constant:
// ESR(f) = R_s + tgδ_d / (2πfC) (the two-term ESR model of the aluminium
// electrolytic capacitor application notes). Electrolytic: tgδ_d of the
// aluminium oxide, 0.013 (estimate, within the 0.01–0.02 that makers quote);
// R_s the catalogue's high-frequency ESR, or what tgδ at its frequency leaves
// once the oxide's share is taken off. Film: R_s = catalogue ESR or 0 and
// tgδ_d the catalogue tgδ.
inline constexpr Real kOxideDissipation = 0.013L;  // estimate
Real EsrElectrolytic(Real f_Hz, Real C_F, Real series_ohm);
Real EsrFilm(Real f_Hz, Real C_F, Real tan_delta, Real series_ohm);
// The series resistance that a dissipation factor measured at f_tan leaves
// beside the oxide's share; not below 0.
Real ElectrolyticSeriesResistance(Real tan_delta, Real f_tan_Hz, Real C_F);

// How much more ripple current an aluminium electrolytic capacitor stands at
// f than at 100 Hz: the multipliers general-purpose 85 °C radial series list
// (50 Hz 0.8, 100–120 Hz 1.0, 1 kHz 1.3, 10 kHz 1.4, 100 kHz 1.5), linear in
// log f between them, flat outside. Estimate: makers' tables differ by size
// and voltage by about ±0.1.
Real ElectrolyticRippleFactor(Real f_Hz);

// Resistance of a winding: N turns of mean length l in `wires` parallel wires
// of section s, at the design's copper conductivity 57 m/(Ω·mm²); NaN where
// the formula faults. Inline: the optimal front bounds copper loss with it
// half a million times.
inline Real WindingResistance(int turns, Real mean_turn_mm, Real wire_section_mm2, int wires) {
  try {
    return winding::WindingResistance(turns, Ext(mean_turn_mm), Ext(wire_section_mm2), wires).value();
  } catch (const CalcError&) {
    return std::numeric_limits<Real>::quiet_NaN();
  }
}

// ---- The bench's worst case: hot copper, supply unbalance, the gap to build ----

// Ambient inside equipment (estimate, the usual design figure); the winding runs
// at this plus the permitted overheating.
inline constexpr Real kAmbientC = 40;
// Temperature coefficient of annealed copper's resistance at 20 °C, 0.00393 /K
// (IEC 60228, annex; the same figure in any electrical handbook).
inline constexpr Real kCopperTemperatureCoefficient = 0.00393L;
// Copper's resistance at `temperature_C` over its resistance at 20 °C:
// 1 + α·(T − 20). The design's 57 m/(Ω·mm²) is taken as copper at 20 °C.
Real HotCopperFactor(Real temperature_C);

// Negative-sequence share of the public supply at its compatibility level
// (IEC 61000-2-2, EN 50160: 2 % of the positive sequence).
inline constexpr Real kSupplyUnbalance = 0.02L;
// Amplitude of the line n·Freq that a negative sequence ε puts on the mean of
// an m-pulse three-phase rectifier (m = 3 midpoint, m = 6 bridge), relative to
// that mean; 0 for other pulse counts (single-phase supplies have no negative
// sequence). To first order in ε the output follows the conducting voltage,
// whose negative-sequence part in the interval around β_j = 2πj/m is
// ε·cos(x + 2β_j) times the pulse's peak (symmetrical components, Fortescue;
// the conduction intervals as in Mohan, Undeland, Robbins, ch. 5); its Fourier
// coefficient at n over the mean (A·sin(π/m)/(π/m)) is
//   ε·sin((n ∓ 1)·π/m) / ((n ∓ 1)·sin(π/m)),
// the upper sign where m divides n − 2, the lower where m divides n + 2.
// Bridge: ε at 2·Freq; midpoint: ε/2 at Freq and ε at 2·Freq.
Real UnbalanceLine(int pulses, int n, Real negative_sequence);

// The gap to cut so that the choke with fringing has the inductance of the
// equivalent gap `equivalent_gap_m` (µ0·N²·k·A/g_eq, the design's form): with
// the fringing factor F of each of the `gaps` gaps in series (McLyman, ch. 8),
// the choke built has L = µ0·N²·A·F(g/gaps)/g, so the total g solves
// g = g_eq·F(g/gaps)/k. A the pole area, G the winding's length along the gap.
// Returns the total over the gaps; NaN for nonsense inputs.
Real BuiltGap(Real equivalent_gap_m, Real area_m2, Real winding_length_m, Real stack_factor, int gaps);

// ---- The choke's temperature ----

// Temperature rise of a wound component in free air: ΔT = 450·(P/A_t)^0.826,
// K, P the loss in W and A_t its outer surface in cm² (McLyman, "Transformer
// and Inductor Design Handbook", 3rd ed., ch. 6, temperature rise, the fit to
// measured transformers and inductors at about 0.01–0.2 W/cm²).
Real McLymanTemperatureRise(Real loss_W, Real surface_m2);
// The same fit the other way round: the loss, W, that raises the surface by
// `rise_K`, P = A_t·(ΔT/450)^(1/0.826).
Real McLymanLossForRise(Real rise_K, Real surface_m2);
// The same from the heat balance of a surface in still air, as a second method:
// P/A = h_c·ΔT + ε·σ·((T_a + ΔT)⁴ − T_a⁴), h_c = 1.42·(ΔT/L)^¼ W/(m²·K), the
// laminar free convection of a vertical surface of height L in air (Holman,
// "Heat Transfer", 10th ed., table 7-2, simplified equations for air), ε the
// emissivity (0.9: varnish and enamel), σ Stefan–Boltzmann's constant. Solved
// for ΔT by bisection; K.
Real ConvectionRadiationRise(Real loss_W, Real surface_m2, Real height_m, Real ambient_C);
inline constexpr Real kWindingEmissivity = 0.9L;

// The outer surface of a choke on a tape-wound shell core (ШЛ), m²: the box
// around the core (overall width cc, height hh) and a coil that fills its
// windows and so stands out of the core by the window's width c on either
// face, b + 2c deep. McLyman's A_t of a transformer is the same envelope.
Real ShellChokeSurface(Real b_mm, Real c_mm, Real cc_mm, Real hh_mm);
// The outer surface of a choke wound on a ring, m²: a cylinder of the ring's
// outer diameter D and height h grown by the winding's build, a quarter of the
// inner diameter d on every face (the hole half filled), its ends and side
// (the hole left in the middle is not counted).
Real RingChokeSurface(Real d_mm, Real dd_mm, Real h_mm);

}  // namespace lcf::check::physics
