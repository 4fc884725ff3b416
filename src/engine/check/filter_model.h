#pragma once
// The filter as a circuit at the ripple frequency and its harmonics: the chokes
// in series (inductance and winding resistance), the bank (capacitance and ESR)
// and the load, driven by the rectifier's or converter's ripple. The checks,
// the circuit export and the plots all use this one model.
#include <complex>
#include <vector>

#include "engine/check/design_facts.h"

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
  Real capacitor_rms_A = 0;         // RMS ripple current of one capacitor, all harmonics
};

// Enough for the sums: past the choke the currents fall as 1/k² or faster, so
// what is left beyond is a few per cent of the first harmonic at most.
inline constexpr int kHarmonics = 32;

FilterModel BuildModel(const DesignFacts& facts);
// The complex impedance of the bank at f (ESR at f in series with C).
Complex BankImpedance(const DesignFacts& facts, const FilterModel& model, Real f_Hz);
// Load resistance given: the response at nominal current uses model.R_load_ohm.
// `keep_harmonics` false leaves `harmonics` empty and keeps only the sums.
RippleResponse Respond(const DesignFacts& facts, const FilterModel& model, Real load_ohm, int harmonics = kHarmonics,
                       bool keep_harmonics = true);

}  // namespace lcf::check
