#include "check/filter_model.h"

#include <cmath>
#include <limits>

#include "check/choke_heat.h"
#include "check/physics.h"

namespace lcf::check {
namespace {

using namespace physics;

Real InputHarmonic(const DesignFacts& facts, int k) {
  return facts.mains ? RectifierHarmonic(facts.pulses, k) : PulseTrainHarmonic(facts.pulses * facts.gamma, k);
}

// The input's spectrum is the same for every part a search tries, and its
// sines are the costly part of a response: harmonics 1 … kHarmonics, by k.
const Real* InputSpectrum(const DesignFacts& facts) {
  struct Spectrum {
    bool valid = false, mains = false;
    int pulses = 0;
    Real gamma = 0;
    Real c[kHarmonics + 1] = {};
  };
  thread_local Spectrum cache;
  if (!cache.valid || cache.mains != facts.mains || cache.pulses != facts.pulses || cache.gamma != facts.gamma) {
    cache.mains = facts.mains;
    cache.pulses = facts.pulses;
    cache.gamma = facts.gamma;
    for (int i = 1; i <= kHarmonics; ++i) cache.c[i] = InputHarmonic(facts, i);
    cache.valid = true;
  }
  return cache.c;
}

Real CachedInputHarmonic(const DesignFacts& facts, int k) {
  return k > kHarmonics ? InputHarmonic(facts, k) : InputSpectrum(facts)[k];
}

// ESR of one capacitor at f; `known` tells whether the catalogue said anything.
Real CapacitorEsr(const CapacitorData& cap, Real f_Hz, bool* known) {
  const Real c = cap.capacity_uF * 1e-6L;
  const bool has_tan = cap.tan_delta.has_value();
  *known = has_tan || cap.esr_ohm.has_value();
  if (!*known) return 0;
  if (cap.kind == CapacitorKind::Film) return EsrFilm(f_Hz, c, cap.tan_delta.value_or(0), cap.esr_ohm.value_or(0));
  const Real series =
      cap.esr_ohm ? *cap.esr_ohm : ElectrolyticSeriesResistance(*cap.tan_delta, cap.tan_delta_freq_Hz.value_or(100), c);
  return EsrElectrolytic(f_Hz, c, series);
}

Real BankEsr(const DesignFacts& facts, Real f_Hz, bool* known) {
  return CapacitorEsr(facts.capacitor, f_Hz, known) / facts.capacitors;
}

// Complex quotient and magnitude without the library's scaling for values near
// the ends of the range, which circuit quantities never come near: the library
// forms are most of the cost of a response.
Complex Div(Complex a, Complex b) {
  const Real d = b.real() * b.real() + b.imag() * b.imag();
  return Complex((a.real() * b.real() + a.imag() * b.imag()) / d, (a.imag() * b.real() - a.real() * b.imag()) / d);
}
Real Abs(Complex z) { return sqrtl(z.real() * z.real() + z.imag() * z.imag()); }

}  // namespace

FilterModel BuildChokeCircuit(const DesignFacts& facts) {
  FilterModel m;
  m.f_ripple_Hz = facts.pulses * facts.base_freq_Hz;
  const Real area_m2 = facts.core_section_cm2 * 1e-4L * facts.stack_factor;
  m.L_H = facts.chokes * GappedInductance(facts.turns, area_m2, facts.gap_mm * 1e-3L);
  m.R_L_ohm =
      facts.chokes * WindingResistance(facts.turns, facts.mean_turn_mm, facts.wire_section_mm2, facts.wires_parallel);
  m.R_load_ohm = facts.load_V / facts.nominal_A;
  m.U1_V = fabsl(CachedInputHarmonic(facts, 1)) * facts.load_V;
  m.R_L_hot_ohm = m.R_L_ohm * HotCopperFactor(WindingTemperature(facts));
  m.gap_count = facts.mains ? kSteelGaps : kFerriteGaps;
  m.gap_build_m = std::numeric_limits<Real>::quiet_NaN();
  m.P_copper_W = m.P_core_W = m.A_surface_m2 = m.dT_K = std::numeric_limits<Real>::quiet_NaN();
  return m;
}

FilterModel WithBank(FilterModel choke_circuit, const DesignFacts& facts) {
  choke_circuit.C_F = facts.capacitor.capacity_uF * 1e-6L * facts.capacitors;
  choke_circuit.ESR_ohm = BankEsr(facts, choke_circuit.f_ripple_Hz, &choke_circuit.esr_known);
  return choke_circuit;
}

FilterModel BuildCircuit(const DesignFacts& facts) { return WithBank(BuildChokeCircuit(facts), facts); }

Real LightLoadOhm(const DesignFacts& f) { return f.minimal_A > 0 ? f.load_V / f.minimal_A : 1e9L; }

FilterModel WithBuiltGap(FilterModel circuit, const DesignFacts& facts) {
  circuit.gap_build_m = BuiltGap(facts.gap_mm * 1e-3L, facts.core_section_cm2 * 1e-4L,
                                 facts.winding_length_mm * 1e-3L, facts.stack_factor, circuit.gap_count);
  return circuit;
}

FilterModel BuildModel(const DesignFacts& facts) {
  FilterModel m = WithBuiltGap(BuildCircuit(facts), facts);
  const ChokeHeat heat = HeatOfChokes(facts, m, Respond(facts, m, m.R_load_ohm, kHarmonics, false));
  m.P_copper_W = heat.copper_W;
  m.P_core_W = heat.core_W;
  m.A_surface_m2 = heat.surface_m2;
  m.dT_K = heat.rise_K;
  m.core_loss_estimated = heat.core_estimated;
  return m;
}

namespace {

// The model holds the ESR at the ripple frequency, where the searches ask for
// it for every capacitor they try.
Real BankEsrOf(const DesignFacts& facts, const FilterModel& model, Real f_Hz) {
  if (f_Hz == model.f_ripple_Hz) return model.ESR_ohm;
  bool known = false;
  return BankEsr(facts, f_Hz, &known);
}

}  // namespace

Complex BankImpedance(const DesignFacts& facts, const FilterModel& model, Real f_Hz) {
  const Real omega = 2 * kPi * f_Hz;
  return Complex(BankEsrOf(facts, model, f_Hz), -1 / (omega * model.C_F));
}

namespace {

// Phasor analysis of the ladder at harmonic k: the chokes in series with the
// bank of impedance `zc`, which is parallel to the load (any linear-circuits
// text); `input` the input's harmonic over the load voltage.
Harmonic LadderAt(const DesignFacts& facts, const FilterModel& model, Real load_ohm, int k, Real input, Complex zc) {
  Harmonic h;
  h.k = k;
  h.f_Hz = k * model.f_ripple_Hz;
  const Real omega = 2 * kPi * h.f_Hz;
  const Complex zp = std::isfinite(load_ohm) ? Div(zc * load_ohm, zc + load_ohm) : zc;
  const Complex zin = Complex(model.R_L_ohm, omega * model.L_H) + zp;
  h.input_V = input * facts.load_V;
  h.choke_A = Div(h.input_V, zin);
  h.load_V = h.choke_A * zp;
  return h;
}

// The bank's impedance at the harmonics 1 … kHarmonics, by k. It depends on
// the bank alone, which a search keeps while it tries chokes, and its ESR
// formulas are a good part of the cost of a response.
const Complex* BankSpectrum(const DesignFacts& facts, const FilterModel& model) {
  struct Known {
    bool valid = false;
    CapacitorData cap;
    int count = 0;
    Real f_ripple_Hz = 0, C_F = 0, ESR_ohm = 0;
    Complex z[kHarmonics + 1];
  };
  thread_local Known known;
  const CapacitorData& cap = facts.capacitor;
  const bool same = known.valid && known.count == facts.capacitors && known.f_ripple_Hz == model.f_ripple_Hz &&
                    known.C_F == model.C_F && known.ESR_ohm == model.ESR_ohm && known.cap.kind == cap.kind &&
                    known.cap.capacity_uF == cap.capacity_uF && known.cap.tan_delta == cap.tan_delta &&
                    known.cap.tan_delta_freq_Hz == cap.tan_delta_freq_Hz && known.cap.esr_ohm == cap.esr_ohm;
  if (!same) {
    for (int k = 1; k <= kHarmonics; ++k) known.z[k] = BankImpedance(facts, model, k * model.f_ripple_Hz);
    known.cap = cap;
    known.count = facts.capacitors;
    known.f_ripple_Hz = model.f_ripple_Hz, known.C_F = model.C_F, known.ESR_ohm = model.ESR_ohm;
    known.valid = true;
  }
  return known.z;
}

}  // namespace

RippleResponse Respond(const DesignFacts& facts, const FilterModel& model, Real load_ohm, int harmonics,
                       bool keep_harmonics) {
  RippleResponse r;
  if (keep_harmonics) r.harmonics.reserve(harmonics);
  Real capacitor_square = 0, choke_square = 0;
  const Real* input = InputSpectrum(facts);
  // A response over a few harmonics (the flux shortcut's first one) costs less
  // than a new bank's whole spectrum.
  const Complex* bank = harmonics >= kHarmonics ? BankSpectrum(facts, model) : nullptr;
  for (int k = 1; k <= harmonics; ++k) {
    const bool kept = bank != nullptr && k <= kHarmonics;
    const Complex zc = kept ? bank[k] : BankImpedance(facts, model, k * model.f_ripple_Hz);
    Harmonic h = LadderAt(facts, model, load_ohm, k, k <= kHarmonics ? input[k] : InputHarmonic(facts, k), zc);
    h.bank_A = Div(h.load_V, zc);
    r.load_peak_V += Abs(h.load_V);
    r.choke_peak_A += Abs(h.choke_A);
    capacitor_square += std::norm(h.bank_A) / 2;
    choke_square += std::norm(h.choke_A) / 2;
    if (k == 1) {
      r.load_first_V = Abs(h.load_V);
      r.choke_first_A = Abs(h.choke_A);
    }
    if (keep_harmonics) r.harmonics.push_back(h);
  }
  r.capacitor_rms_A = sqrtl(capacitor_square) / facts.capacitors;
  r.choke_rms_A = sqrtl(choke_square);
  return r;
}

Real FirstHarmonicAtLoad(const DesignFacts& facts, const FilterModel& model, Real load_ohm) {
  const Complex zc = BankImpedance(facts, model, model.f_ripple_Hz);
  return Abs(LadderAt(facts, model, load_ohm, 1, CachedInputHarmonic(facts, 1), zc).load_V);
}

Real WindingTemperature(const DesignFacts& facts) { return kAmbientC + facts.overheat_K; }

Complex LoadTransfer(const FilterModel& model, Real R_L_ohm, Complex bank_ohm, Real f_Hz, Real load_ohm) {
  const Complex zp = std::isfinite(load_ohm) ? Div(bank_ohm * load_ohm, bank_ohm + load_ohm) : bank_ohm;
  return Div(zp, Complex(R_L_ohm, 2 * kPi * f_Hz * model.L_H) + zp);
}

Real InductanceForRipple(Complex bank_ohm, Real load_ohm, Real R_L_ohm, Real f_Hz, Real share) {
  const Complex zp = std::isfinite(load_ohm) ? Div(bank_ohm * load_ohm, bank_ohm + load_ohm) : bank_ohm;
  const Real resistance = R_L_ohm + zp.real();
  const Real rhs = std::norm(zp) / (share * share) - resistance * resistance;
  if (!(rhs > 0)) return 0;
  return (sqrtl(rhs) - zp.imag()) / (2 * kPi * f_Hz);
}

Real WorstCornerFirstHarmonic(const DesignFacts& facts, const FilterModel& model) {
  const Real f = model.f_ripple_Hz;
  const Complex bank(kCornerEsr * BankEsrOf(facts, model, f), -1 / (2 * kPi * f * kCornerCapacitance * model.C_F));
  return model.U1_V * Abs(LoadTransfer(model, model.R_L_hot_ohm, bank, f, model.R_load_ohm));
}

Real UnbalanceAtLoad(const DesignFacts& facts, const FilterModel& model, int n) {
  const Real line = facts.mains ? UnbalanceLine(facts.pulses, n, kSupplyUnbalance) : 0;
  if (line == 0) return 0;
  const Real f = n * facts.base_freq_Hz;
  return line * facts.load_V *
         Abs(LoadTransfer(model, model.R_L_ohm, BankImpedance(facts, model, f), f, model.R_load_ohm));
}

}  // namespace lcf::check
