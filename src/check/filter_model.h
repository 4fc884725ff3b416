#pragma once
// The filter as a circuit at the ripple frequency and its harmonics: the chokes
// in series (inductance and winding resistance), the bank (capacitance and ESR)
// and the load, driven by the rectifier's or converter's ripple. The checks,
// the circuit export and the plots all use this one model.
#include <complex>
#include <vector>

#include "check/design_facts.h"

namespace lcf::check {

using Complex = std::complex<Real>;

struct FilterModel {
  Real L_H = 0;            // chokes in series
  Real R_L_ohm = 0;        // their windings
  Real C_F = 0;            // the bank
  Real ESR_ohm = 0;        // the bank's ESR at the ripple frequency
  Real R_load_ohm = 0;     // LoadVolt / NomCur
  Real f_ripple_Hz = 0;    // PulseNum × Freq
  Real U1_V = 0;           // first harmonic of the input ripple
  bool esr_known = false;  // false: the catalogue gave neither tgδ nor ESR; ESR taken as 0
  Real R_L_hot_ohm = 0;    // the windings at their working temperature
  Real gap_build_m = 0;    // the gap to cut, over all the gaps in series
  int gap_count = 1;       // gaps the flux crosses in series
  // The chokes' heat at nominal current (NaN in the circuit alone): copper
  // (hot, with the ripple current) and core loss over all the chokes (NaN
  // where the core's material has no loss data), one choke's outer surface,
  // and its temperature rise from the losses known. The core loss comes from
  // an estimated row of the loss tables where core_loss_estimated says so.
  Real P_copper_W = 0, P_core_W = 0, A_surface_m2 = 0, dT_K = 0;
  bool core_loss_estimated = false;
};

// One harmonic k·f of the ripple, as complex amplitudes (cosine phase from the
// middle of an input pulse).
struct Harmonic {
  int k = 0;
  Real f_Hz = 0;
  Complex input_V;  // at the filter input
  Complex load_V;   // at the load
  Complex choke_A;  // through the chokes
  Complex bank_A;   // into the whole bank
};

// The filter's response to the input ripple, harmonic by harmonic.
struct RippleResponse {
  std::vector<Harmonic> harmonics;  // k = 1 … kHarmonics
  Real load_first_V = 0;            // |load ripple| at k = 1
  Real load_peak_V = 0;             // bound of the load ripple's peak: Σ |load_k|
  Real choke_peak_A = 0;            // bound of the choke ripple current's peak: Σ |choke_k|
  Real choke_first_A = 0;           // |choke ripple current| at k = 1
  Real choke_rms_A = 0;             // RMS of the choke's ripple current, all harmonics
  Real capacitor_rms_A = 0;         // RMS ripple current of one capacitor, all harmonics
};

// Enough for the sums: past the choke the currents fall as 1/k² or faster, so
// what is left beyond is a few per cent of the first harmonic at most.
inline constexpr int kHarmonics = 32;

FilterModel BuildModel(const DesignFacts& facts);
// The circuit with the gap to build and without the heat: what the gap_build
// check reads.
FilterModel WithBuiltGap(FilterModel circuit, const DesignFacts& facts);

// The load at the minimal current, or next to none where there is no minimal
// current: the light-load corner of the checks and of the simulations.
Real LightLoadOhm(const DesignFacts& facts);
// The same without the gap to build (gap_build_m NaN): the circuit alone, all
// that the searches' checks need.
FilterModel BuildCircuit(const DesignFacts& facts);
// The same in two steps: the chokes, load and supply, which a bank search
// keeps while it tries capacitors, and the bank of `facts` added to them.
FilterModel BuildChokeCircuit(const DesignFacts& facts);
FilterModel WithBank(FilterModel choke_circuit, const DesignFacts& facts);
// The complex impedance of the bank at f (ESR at f in series with C).
Complex BankImpedance(const DesignFacts& facts, const FilterModel& model, Real f_Hz);
// Load resistance given: the response at nominal current uses model.R_load_ohm.
// `keep_harmonics` false leaves `harmonics` empty and keeps only the sums.
RippleResponse Respond(const DesignFacts& facts, const FilterModel& model, Real load_ohm, int harmonics = kHarmonics,
                       bool keep_harmonics = true);
// Its load_first_V alone, as the ripple checks of a search need it.
Real FirstHarmonicAtLoad(const DesignFacts& facts, const FilterModel& model, Real load_ohm);

// ---- The bench's worst case ----

// The bank at the end of its life and tolerance: capacitance −20 %, ESR twice
// (the end-of-life criteria of aluminium electrolytic capacitors' endurance
// tests, IEC 60384-4), the windings hot.
inline constexpr Real kCornerCapacitance = 0.8L, kCornerEsr = 2;
// A steel choke is a cut tape core, whose flux crosses both cuts; a ferrite
// ring is sawn once.
inline constexpr int kSteelGaps = 2, kFerriteGaps = 1;
// The working temperature of the windings: ambient plus the permitted overheating.
Real WindingTemperature(const DesignFacts& facts);
// The load's share of an input voltage at f: the chokes (R, L) in series with
// the bank of impedance `bank_ohm`, parallel to the load.
Complex LoadTransfer(const FilterModel& model, Real R_L_ohm, Complex bank_ohm, Real f_Hz, Real load_ohm);
// The least inductance of the chokes with which the first harmonic at the load
// stays within `share` of the input's, |Zp / (R_L + jωL + Zp)| ≤ share, Zp the
// bank of impedance `bank_ohm` parallel to the load: above the resonance,
// where ωL outweighs the bank's reactance, ωL = √(|Zp|²/share² − (R_L + Re Zp)²)
// − Im Zp (the ladder of LoadTransfer solved for L); 0 where any will do.
Real InductanceForRipple(Complex bank_ohm, Real load_ohm, Real R_L_ohm, Real f_Hz, Real share);
// |first harmonic at the load| at nominal current, the parts at the worst corner, V.
Real WorstCornerFirstHarmonic(const DesignFacts& facts, const FilterModel& model);
// |line n·Freq at the load| that the supply's negative sequence puts there, at
// nominal current, V (0 where the supply has none).
Real UnbalanceAtLoad(const DesignFacts& facts, const FilterModel& model, int n);

}  // namespace lcf::check
