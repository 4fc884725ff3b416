/*
 * Computes the figures behind a design's plots from its DesignFacts and FilterModel, and keeps no
 * state between calls. Transfer gives the complex ratio of load voltage to input voltage for a
 * divider: the chokes' R_L + jωL in series, and the bank's impedance beside the load. Response
 * samples the magnitude of that ratio on a logarithmic grid centred on the ripple frequency.
 * Waveform sums the harmonics that Respond gives for the nominal and the minimal load into time
 * samples. Trials reduces the optimiser's list of trials to points and marks the design that was
 * returned.
 */
#include "analysis/plot_data.h"

#include <cmath>

#include "check/physics.h"

namespace lcf::check {

Complex Transfer(const DesignFacts& facts, const FilterModel& model, Real load_ohm, Real f_Hz) {
  // The same ladder as Respond: the chokes in series, the bank beside the load.
  const Complex zc = BankImpedance(facts, model, f_Hz);
  // An infinite load would make zc·∞/(zc+∞) NaN, so the bank alone stands for no load.
  const Complex zp = std::isfinite(load_ohm) ? zc * load_ohm / (zc + load_ohm) : zc;
  const Complex zl(model.R_L_ohm, 2 * kPi * f_Hz * model.L_H);
  return zp / (zl + zp);
}

namespace {

// A ratio of 0.01 gives −40 dB; a ratio of zero gives minus infinity.
Real Decibels(Real ratio) { return 20 * log10l(ratio); }

}  // namespace

ResponseData Response(const DesignFacts& facts, const FilterModel& model, int decades, int points_per_decade) {
  ResponseData r;
  r.f_ripple_Hz = model.f_ripple_Hz;
  r.f_resonance_Hz = physics::ResonantFrequency(model.L_H, model.C_F);
  // Example: U1 of 10 V, permitted ripple 0.01 and LoadVolt 100 V give 10/1 = 10, so 20 dB.
  r.required_attenuation_dB = Decibels(model.U1_V / (facts.permitted_ripple * facts.load_V));
  r.gain_at_ripple_dB = Decibels(std::abs(Transfer(facts, model, model.R_load_ohm, model.f_ripple_Hz)));
  const int steps = decades * points_per_decade;
  r.f_Hz.reserve(2 * steps + 1);
  r.gain_dB.reserve(2 * steps + 1);
  // With the defaults, steps = 100, which gives 201 points from f_ripple/100 to f_ripple·100.
  for (int i = -steps; i <= steps; ++i) {
    // Each frequency from the ripple's own, so that the ripple lies exactly on
    // the curve rather than between two accumulated steps.
    const Real f = model.f_ripple_Hz * powl(10, static_cast<Real>(i) / points_per_decade);
    r.f_Hz.push_back(f);
    // At i = 0 the figure already computed is reused, so the curve and gain_at_ripple_dB agree
    // exactly.
    r.gain_dB.push_back(i == 0 ? r.gain_at_ripple_dB : Decibels(std::abs(Transfer(facts, model, model.R_load_ohm, f))));
  }
  return r;
}

WaveformData Waveform(const DesignFacts& facts, const FilterModel& model, int periods, int samples_per_period) {
  WaveformData w;
  w.period_s = 1 / model.f_ripple_Hz;
  w.nominal_A = facts.nominal_A;
  w.minimal_A = facts.minimal_A;
  w.load_V = facts.load_V;
  w.permitted_amplitude_V = facts.permitted_ripple * facts.load_V;
  // A minimal current of 0 leaves the bank unloaded: LoadVolt/0 is the
  // infinite load Respond takes as none.
  const Real minimal_load = facts.minimal_A > 0 ? facts.load_V / facts.minimal_A : INFINITY;
  const std::vector<Harmonic> nominal = Respond(facts, model, model.R_load_ohm).harmonics;
  const std::vector<Harmonic> minimal = Respond(facts, model, minimal_load).harmonics;
  auto sum = [&](const std::vector<Harmonic>& harmonics, Real theta) {
    Real v = facts.load_V;
    for (const Harmonic& h : harmonics) {
      const Real kt = h.k * theta;
      // Re(V·e^{jkθ}) written out: Re V·cos kθ − Im V·sin kθ.
      v += h.load_V.real() * cosl(kt) - h.load_V.imag() * sinl(kt);
    }
    return v;
  };
  const int samples = periods * samples_per_period;
  w.t_s.reserve(samples + 1);
  w.nominal_V.reserve(samples + 1);
  w.minimal_V.reserve(samples + 1);
  for (int i = 0; i <= samples; ++i) {
    const Real cycles = static_cast<Real>(i) / samples_per_period;
    const Real theta = 2 * kPi * cycles;
    w.t_s.push_back(cycles * w.period_s);
    w.nominal_V.push_back(sum(nominal, theta));
    w.minimal_V.push_back(sum(minimal, theta));
  }
  return w;
}

TrialsData Trials(const std::vector<Trial>& trials) {
  TrialsData d;
  if (!trials.empty()) d.L_crit_H = trials.front().L;
  const bool found = !trials.empty() && trials.back().ok;
  // A successful last trial is the repeat of the chosen design, so this pass leaves it out.
  const size_t before_last = found ? trials.size() - 1 : trials.size();
  for (size_t i = 0; i < before_last; ++i)
    if (trials[i].ok) d.tried.push_back({trials[i].L, trials[i].mass});
  if (!found) return d;
  const Trial& last = trials.back();
  // Trials are matched by exact equality of L and mass. Example: trials B ok, C ok, B ok give
  // tried [B, C] and chosen 0; with no earlier match, the last trial is appended below.
  for (size_t i = 0; i < d.tried.size() && d.chosen < 0; ++i)
    if (d.tried[i].L_H == last.L && d.tried[i].mass_g == last.mass) d.chosen = static_cast<int>(i);
  if (d.chosen < 0) {
    d.tried.push_back({last.L, last.mass});
    d.chosen = static_cast<int>(d.tried.size()) - 1;
  }
  return d;
}

}  // namespace lcf::check
