#pragma once
// The figures behind the plots of a design, from the same model as the checks:
// the filter's frequency response, the load voltage over a few ripple periods,
// and the optimisation's trials. Free of Qt, so that any front end can draw them.
#include <vector>

#include "check/design_facts.h"
#include "check/filter_model.h"
#include "design/filter_designer.h"

namespace lcf::check {

// Load voltage over input voltage at f, the load being `load_ohm` (infinite:
// no load); the windings' resistance and the bank's ESR at f included.
Complex Transfer(const DesignFacts& facts, const FilterModel& model, Real load_ohm, Real f_Hz);

struct ResponseData {
  std::vector<Real> f_Hz;     // rising, evenly spaced in log f
  std::vector<Real> gain_dB;  // 20·log10 |H(f)| at the nominal current
  Real f_ripple_Hz = 0;
  Real gain_at_ripple_dB = 0;
  // What the filter must attenuate the ripple's first harmonic by, as a
  // positive number: 20·log10(U1 / (permitted ripple · LoadVolt)). The design
  // meets its ripple where gain_at_ripple_dB ≤ −required_attenuation_dB.
  Real required_attenuation_dB = 0;
  Real f_resonance_Hz = 0;  // 1/(2π√(LC))
};

// The response over `decades` either side of the ripple frequency, at
// `points_per_decade` points a decade; the ripple frequency is one of them.
ResponseData Response(const DesignFacts& facts, const FilterModel& model, int decades = 2, int points_per_decade = 50);

struct WaveformData {
  Real period_s = 0;  // of the ripple
  Real nominal_A = 0, minimal_A = 0;
  std::vector<Real> t_s;        // from the middle of an input pulse
  std::vector<Real> nominal_V;  // load voltage at the nominal current
  std::vector<Real> minimal_V;  // at the minimal current (no load where it is 0)
  Real load_V = 0;              // the mean the ripple swings about
  // The amplitude of the first harmonic the ripple check permits: the
  // permitted ripple times LoadVolt.
  Real permitted_amplitude_V = 0;
};

// v(t) = LoadVolt + Σ Re(load_k·e^{jkθ}), θ = 2π·f_ripple·t, over the model's
// harmonics, at `samples_per_period` samples a period and the end of the last
// period included.
WaveformData Waveform(const DesignFacts& facts, const FilterModel& model, int periods = 3,
                      int samples_per_period = 200);

struct TrialPoint {
  Real L_H = 0;
  Real mass_g = 0;
};

struct TrialsData {
  std::vector<TrialPoint> tried;  // the successful trials in call order, without the final repeat
  int chosen = -1;                // index in `tried` of the design returned; −1: none
  // The walk starts at the critical inductance: the first trial's, whether
  // or not a design was found there; 0 without trials.
  Real L_crit_H = 0;
};

// The optimisation's last call designs the chosen inductance once more; it is
// marked among the trials rather than listed twice.
TrialsData Trials(const std::vector<Trial>& trials);

}  // namespace lcf::check
