/*
 * Lays a candidate's winding on a tape (mains) or ring core, weighs it, applies the method's heat
 * rule, and then judges it with the design checks at a gap chosen for it. TryCandidate takes these
 * steps in order: WindOn, FilterMass, CoolEnough, then Finish. Finish builds the checks' facts,
 * lets Judge raise the inductance step by step through the gap, and reads the loss and the gap to
 * build from one model. A CalcError from the winding or heat formulas is read as a winding that
 * does not fit or a choke that is too hot. A Winder works out a ring's turns per layer and the
 * hole to leave once, for many calls.
 */
#include "design/optimal/candidate.h"

#include <algorithm>
#include <cmath>

#include "check/choke_heat.h"
#include "check/design_check.h"
#include "check/physics.h"
#include "engine/formulas/winding.h"

namespace lcf::optimal {

using namespace winding;

// A tape core reads its window sizes in each call, so only a ring has anything to work out ahead.
Winder::Winder(bool mains, const CoreRow& core, const WireRow& wire)
    : mains_(mains), core_(core), iso_(wire.iso_diam_mm) {
  if (mains) return;
  // Neither depends on the turns: where one faults, no winding fits.
  try {
    turns_per_layer_ = FerriteTurnsPerLayer(Ext(core.d_mm), iso_);
    hole_ = RingHoleToLeave(Ext(core.d_mm));
  } catch (const CalcError&) {
    // From here on, Fits and Lay report no fit for every count of strands and turns.
    never_ = true;
  }
}

bool Winder::Fits(int strands, int turns) const {
  if (never_) return false;
  try {
    if (mains_) return TapeWindingFits(turns, strands, iso_, Ext(core_.c_mm), Ext(core_.h_mm));
    const Ext d(core_.d_mm);
    const int32_t layers = Layers(strands, turns, turns_per_layer_);
    // It fits when the window left beside the layers still leaves the ring's hole.
    return RingWindowLeaves(WindowLeft(d, layers, kFerriteBuildUp, iso_), hole_);
  } catch (const CalcError&) {
    return false;
  }
}

bool WindingFits(bool mains, const CoreRow& core, const WireRow& wire, int strands, int turns) {
  return Winder(mains, core, wire).Fits(strands, turns);
}

Real TurnsThatFill(bool mains, const CoreRow& core, const WireRow& wire, int strands) {
  const Real iso = wire.iso_diam_mm;
  // A non-positive insulated diameter or strand count gives 1, the least turns, rather than a
  // division by zero.
  if (!(iso > 0) || strands <= 0) return 1;
  // Tape: the filled share of the window area c·h over the area each turn's strands take, iso² per
  // strand. With c = 10 mm, h = 20 mm, 2 strands and iso = 1 mm, this gives kWindowFill·100 turns.
  if (mains) return kWindowFill * core.c_mm * core.h_mm / (strands * iso * iso);
  const Real d = core.d_mm;
  // Ring: the turns one layer takes, then the layers the radial room holds, over the strands each
  // turn needs.
  const Real per_layer = (2 * sqrtl(d) + d) * kPointNinePi / iso;
  const Real layers = (d - 1 - 2 * sqrtl(d)) / (kFerriteBuildUp * iso);
  const Real turns = layers * per_layer / strands;
  // A NaN (from a negative size under sqrtl), an infinity or anything at most 1 gives 1.
  return std::isfinite(turns) && turns > 1 ? turns : 1;
}

Winding Winder::Lay(int strands, int turns) const {
  Winding w;
  if (never_) return w;
  // Any CalcError, even one raised after fits was set, makes the winding report no fit.
  try {
    const Ext a(core_.a_mm), b(core_.b_mm);
    if (mains_) {
      const Ext c(core_.c_mm), h(core_.h_mm);
      w.fits = TapeWindingFits(turns, strands, iso_, c, h);
      const int32_t layers = Layers(strands, turns, SteelTurnsPerLayer(h, iso_));
      w.mean_turn_mm = SteelMeanTurn(a, b, c, WindowLeft(c, layers, kSteelBuildUp, iso_)).value();
    } else {
      const Ext d(core_.d_mm);
      const int32_t layers = Layers(strands, turns, turns_per_layer_);
      const Ext left = WindowLeft(d, layers, kFerriteBuildUp, iso_);
      // Only a ring sets window_left_mm; on a tape core it stays 0.
      w.window_left_mm = left.value();
      w.fits = RingWindowLeaves(left, hole_);
      w.mean_turn_mm = FerriteMeanTurn(a, b, d, left).value();
    }
  } catch (const CalcError&) {
    w.fits = false;  // sizes the formulas cannot take
  }
  return w;
}

Winding WindOn(bool mains, const CoreRow& core, const WireRow& wire, int strands, int turns) {
  return Winder(mains, core, wire).Lay(strands, turns);
}

Real ShortestMeanTurn(bool mains, const CoreRow& core) {
  try {
    const Ext a(core.a_mm), b(core.b_mm);
    // The window left is taken as the window's width less 1 mm, as if no layer had been laid.
    // Where the formulas refuse the core's sizes, the result is 0.
    if (mains) return SteelMeanTurn(a, b, Ext(core.c_mm), Ext(core.c_mm) - Ext(1)).value();
    return FerriteMeanTurn(a, b, Ext(core.d_mm), Ext(core.d_mm) - Ext(1)).value();
  } catch (const CalcError&) {
    return 0;
  }
}

// For example, 2.5 g/m with 3 strands gives 7.5 g/m.
Real StrandMassPerMetre(const WireRow& wire, int strands) { return wire.g_per_m * strands; }

Ext HeatRuleCopperLoss(const Duty& duty, const WireRow& wire, int strands, int turns, Real mean_turn_mm) {
  const Ext resistance = WindingResistance(turns, Ext(mean_turn_mm), Ext(wire.section_mm2), strands);
  return CopperLoss(Ext(duty.supply.nominal_A), resistance);
}

namespace {

// The loss coefficient depends on the entries alone, and its power is most of
// the cost of a ring's core loss, which the search asks for turns after turns.
Ext CachedLossCoefficient(int pulses, Real base_freq_Hz) {
  // One entry per thread is kept, so concurrent searches never read each other's entry.
  struct Known {
    bool valid = false;
    int pulses = 0;
    Real freq_Hz = 0;
    Ext coefficient;
  };
  thread_local Known known;
  // The comparison is written as !(==) so that a NaN frequency never matches and the coefficient
  // is worked out again on each call.
  if (!known.valid || known.pulses != pulses || !(known.freq_Hz == base_freq_Hz)) {
    // If this throws, the assignment does not happen and the other fields keep the previous entry,
    // so the cache stays consistent.
    known.coefficient = LossCoefficient(FrequencyLossFactor(pulses, Ext(base_freq_Hz)));  // may throw: not kept
    known.pulses = pulses;
    known.freq_Hz = base_freq_Hz;
    known.valid = true;
  }
  return known.coefficient;
}

}  // namespace

Ext HeatRuleCoreLoss(const Duty& duty, const CoreRow& core, int turns) {
  const check::DesignFacts& s = duty.supply;
  const Ext swing = FluxSwing(s.pulses, Ext(s.gamma), Ext(duty.input_ripple_V), turns, Ext(s.base_freq_Hz),
                              CoreSection(Ext(core.a_mm), Ext(core.b_mm)));
  // The core loss comes from the flux term of that swing, the cached coefficient and the core's
  // mass.
  return CoreLoss(FluxTerm(swing), CachedLossCoefficient(s.pulses, s.base_freq_Hz), Ext(core.mass_g));
}

Ext HeatRuleSurface(bool mains, const CoreRow& core, Ext ring_window_left) {
  const Ext a(core.a_mm), b(core.b_mm);
  if (mains) {
    const Ext c(core.c_mm), h(core.h_mm);
    // Tape: the coil's surface plus the core's own.
    return SteelCoilSurface(a, c, h) + SteelCoreSurface(a, b, h, Ext(core.cc_mm), Ext(core.hh_mm));
  }
  // Ring: the outer size plus 1 mm, with the window left beside the winding.
  return FerriteCoolingSurface(Ext(core.dd_mm) + Ext(1), ring_window_left, b);
}

bool CoolEnough(const Duty& duty, const CoreRow& core, const WireRow& wire, int strands, int turns, const Winding& w) {
  const check::DesignFacts& s = duty.supply;
  try {
    Ext loss = HeatRuleCopperLoss(duty, wire, strands, turns, w.mean_turn_mm);
    Ext window_left;
    // Only a ring adds core loss and a window left. On a tape core, window_left keeps its default,
    // which HeatRuleSurface does not read.
    if (!s.mains) {
      window_left = Ext(w.window_left_mm);
      loss = loss + HeatRuleCoreLoss(duty, core, turns);
    }
    // The comparison is strict, so a rise exactly at overheat_K fails the rule.
    return loss / (HeatRuleSurface(s.mains, core, window_left) * Ext(kHeatTransfer)) < Ext(s.overheat_K);
  } catch (const CalcError&) {
    return false;
  }
}

check::CoreBody BodyOf(const CoreRow& core) {
  return {core.a_mm, core.b_mm, core.c_mm, core.cc_mm, core.hh_mm,
          core.d_mm, core.dd_mm, core.mass_g, core.lc_cm, core.material};
}

Real ChokeSurfaceOf(const Duty& duty, const CoreRow& core) {
  // The duty's facts are copied with this core's body in place of theirs.
  check::DesignFacts f = duty.supply;
  f.core = BodyOf(core);
  return check::ChokeSurface(f);
}

Real CopperLossOfOneChokeW(const Duty& duty, Real hot_factor, const WireRow& wire, int strands, int turns,
                           Real mean_turn_mm) {
  // For example, 0.1 Ω cold, a hot_factor of 1.4 and 10 A give 0.14 · 100 = 14 W.
  const Real ohm = check::physics::WindingResistance(turns, mean_turn_mm, wire.section_mm2, strands) * hot_factor;
  const Real current = duty.supply.nominal_A;
  return ohm * current * current;
}

check::DesignFacts CandidateFacts(const Duty& duty, const Parts& parts, const Design& d, Real mean_turn_mm) {
  const CoreRow& core = parts.cores[d.core];
  const WireRow& wire = parts.wires[d.wire];
  check::DesignFacts f = duty.supply;
  f.chokes = d.chokes;
  f.turns = d.turns;
  f.wires_parallel = d.strands;
  // Converts mm² to cm²: 20 mm × 30 mm = 600 mm², which gives 6 cm².
  f.core_section_cm2 = core.a_mm * core.b_mm * 0.01L;
  f.stack_factor = duty.stack_factor;
  // As in the method's facts: a tape core's coil runs along the window's
  // height, a ring's winding covers the ring's height at the gap.
  f.winding_length_mm = f.mains ? core.h_mm : core.b_mm;
  f.mean_turn_mm = mean_turn_mm;
  f.wire_section_mm2 = wire.section_mm2;
  f.core_bsat_T = core.bsat_T;
  f.wire_temp_class_C = wire.temp_class_C;
  f.capacitors = d.count;
  // The gap is left unset here; Judge chooses it.
  f.capacitor = parts.capacitors[d.capacitor].data;
  f.core = BodyOf(core);
  return f;
}

Real LossW(const check::FilterModel& model) {
  // A NaN core loss means the material has no loss data, so only the copper counts.
  return std::isnan(model.P_core_W) ? model.P_copper_W : model.P_copper_W + model.P_core_W;
}

Real CoreAirPathMm(bool mains, const CoreRow& core) {
  // Lc in cm times 10 gives mm. For example, 10 cm with a permeability of 2000 gives 100/2000 =
  // 0.05 mm.
  return core.lc_cm * 10 / (mains ? kSteelPermeability : kFerritePermeability);
}

namespace {

// Checks that more inductance only helps: the ripple, the capacitors' ripple
// current and the resonance.
bool WantsMoreInductance(const std::string& id) {
  // Only a refusal by one of these ids lets Judge try a larger inductance.
  return id == "ripple" || id == "ripple_worst" || id == "ripple_unbalance" || id == "cap_ripple_current" ||
         id == "resonance";
}

// The least inductance with which the ripple checks (nominal and at the worst
// corner) and the resonance check can pass, H.
Real LeastInductance(const check::DesignFacts& facts) {
  // The circuit is built at a 1 mm gap only to read its ripple frequency, capacitance, ESR and
  // resistances.
  check::DesignFacts f = facts;
  f.gap_mm = 1;
  const check::FilterModel m = check::BuildCircuit(f);
  const Real omega = 2 * kPi * m.f_ripple_Hz;
  const Real share = facts.permitted_ripple * facts.load_V / m.U1_V;
  const check::Complex nominal(m.ESR_ohm, -1 / (omega * m.C_F));
  const check::Complex corner(check::kCornerEsr * m.ESR_ohm, -1 / (omega * check::kCornerCapacitance * m.C_F));
  // This is the largest of three floors: 2/(ω²C) for the resonance, and the inductance the ripple
  // needs at nominal ESR and capacitance and at the worst corner with the hot winding resistance.
  const Real least = std::max({2 / (omega * omega * m.C_F),
                               check::InductanceForRipple(nominal, m.R_load_ohm, m.R_L_ohm, m.f_ripple_Hz, share),
                               check::InductanceForRipple(corner, m.R_load_ohm, m.R_L_hot_ohm, m.f_ripple_Hz, share)});
  // Raised by one part in 10⁹ so that rounding cannot leave it just short of a floor.
  return least * (1 + 1e-9L);
}

// The gap (mm) that gives the chokes together the inductance L_H.
Real GapFor(const check::DesignFacts& f, Real L_H) {
  const Real area_m2 = f.core_section_cm2 * 1e-4L * f.stack_factor;
  // Gap = kMu0·N²·A over one choke's share of L, in m, then ×1000 for mm. With N = 100, A = 1e-4
  // m² and 1 mH per choke, this gives about 1.26 mm.
  return check::physics::kMu0 * static_cast<Real>(f.turns) * f.turns * area_m2 / (L_H / f.chokes) * 1000;
}

}  // namespace

const char* SurelyFluxRefuses(const check::DesignFacts& f) {
  // Returns null whenever minimal_A exceeds nominal_A, leaving the whole check to judge.
  if (f.minimal_A > f.nominal_A) return nullptr;  // the entries' check comes first
  const Real fail = check::FluxFailLimit(f);
  const Real gap_m = f.gap_mm * 1e-3L;
  if (check::physics::GappedFluxDensity(f.turns, f.nominal_A, gap_m) > fail) return "flux_dc";
  const check::FilterModel model = check::BuildCircuit(f);
  const Real first_A = check::Respond(f, model, model.R_load_ohm, 1, false).choke_peak_A;
  // Only the first harmonic's peak current, for a load step of 1, is added to the nominal current.
  if (check::physics::GappedFluxDensity(f.turns, f.nominal_A + first_A, gap_m) > fail) return "flux_peak";
  return nullptr;
}

Verdict Judge(const Options& options, Real air_path_mm, check::DesignFacts& facts) {
  // With accept_no_data, missing data does not stop the checks; only a failure does.
  const check::Stop stop = options.accept_no_data ? check::Stop::AtFailure : check::Stop::AtFailureOrNoData;
  Real L_H = LeastInductance(facts);
  Verdict v;
  // Up to 8 tries, from 1 to 1.25⁷ ≈ 4.77 times the least inductance. More inductance narrows the
  // gap.
  for (int step = 0; step < kInductanceSteps; ++step, L_H *= kInductanceStep) {
    // The gap is never narrower than the core's own air path. Once it reaches that floor, no more
    // inductance can be had.
    facts.gap_mm = std::max(GapFor(facts, L_H), air_path_mm);
    if (const char* flux = SurelyFluxRefuses(facts)) {  // neither check wants more inductance
      v.refused_by = flux;
      v.for_want_of_data = false;
      return v;
    }
    const std::vector<check::Check> checks = check::CheckDesignToRefuse(facts, stop);
    // The last check run is the one that stopped the checks, if any refused.
    const check::Check& last = checks.back();
    if (!check::Refuses(last, options.accept_no_data)) {
      v.pass = true;
      v.refused_by.clear();
      return v;
    }
    v.refused_by = last.id;
    v.for_want_of_data = last.status == check::Status::NoData;
    // The search stops on missing data, on a check that more inductance does not help, or once the
    // gap is at its floor.
    if (v.for_want_of_data || !WantsMoreInductance(last.id) || facts.gap_mm == air_path_mm) return v;
  }
  return v;
}

Outcome TryCandidate(const Duty& duty, const Parts& parts, const Options& options, Design& d, Verdict* verdict) {
  const bool mains = duty.supply.mains;
  const CoreRow& core = parts.cores[d.core];
  const WireRow& wire = parts.wires[d.wire];
  const Winding w = WindOn(mains, core, wire, d.strands, d.turns);
  if (!w.fits) return Outcome::NoFit;
  d.mass_g = FilterMass(BankMass(parts.capacitors[d.capacitor], d.count), d.chokes, core.mass_g,
                        StrandMassPerMetre(wire, d.strands), d.turns, w.mean_turn_mm);
  if (!CoolEnough(duty, core, wire, d.strands, d.turns, w)) return Outcome::TooHot;
  // The mass stays set in d whatever the outcome, while the facts and loss are set only on Pass.
  return Finish(duty, parts, options, d, w.mean_turn_mm, verdict) ? Outcome::Pass : Outcome::Refused;
}

bool Finish(const Duty& duty, const Parts& parts, const Options& options, Design& d, Real mean_turn_mm,
            Verdict* verdict) {
  check::DesignFacts facts = CandidateFacts(duty, parts, d, mean_turn_mm);
  *verdict = Judge(options, CoreAirPathMm(duty.supply.mains, parts.cores[d.core]), facts);
  if (!verdict->pass) return false;
  d.facts = facts;
  // One model gives both: its heat is the check's, at the nominal current.
  const check::FilterModel model = check::BuildModel(facts);
  d.loss_W = LossW(model);
  d.gap_build_mm = model.gap_build_m * 1000;
  return true;
}

}  // namespace lcf::optimal
