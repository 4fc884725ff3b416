// The first half of a design: the winding wire, the core, the turns, the air gap
// and the number of chokes in series for a given inductance.
#include "check/design_check.h"
#include "design/filter_designer.h"
#include "engine/formulas/winding.h"

namespace lcf {

using namespace winding;

bool FilterDesigner::ChooseWire(Ext copper_section) {
  state_.WireCount = 1;
  while (!SeekAbove(catalogs_.wires, wire_section_, (copper_section / Ext(state_.WireCount)).value())) {
    if (state_.WireCount >= kMaxCount) return false;
    state_.WireCount = searches_->NextWireCount(catalogs_.wires, wire_section_, copper_section, state_.WireCount);
  }
  state_.WireDiam = wire_diam_.AsReal();
  state_.WireIsoDiam = wire_iso_diam_.AsReal();
  return true;
}

// For each count of chokes in series, the first core from the first one heavy
// enough for the energy on that takes the choke.
bool FilterDesigner::ChooseChoke(Ext L, Ext& choke_ind, Ext& mean_turn) {
  const Ext nom(state_.NomCur);
  state_.ChokeCount = 1;
  choke_ind = L;
  searches_->StartChokeSearch();
  for (;;) {
    const bool mains = Mains();
    Catalog& core = mains ? catalogs_.s_core : catalogs_.f_core;
    FieldRef& gst = mains ? s_gst_ : f_gst_;
    const ChokeTrial trial{mains, choke_ind, StoredEnergy(nom, choke_ind)};
    const Ext threshold = trial.energy * Ext(mains ? kSteelScan : kFerriteScan);
    if (searches_->FindCore(core, gst, trial, threshold.value(), mean_turn, *this)) return true;
    if (state_.ChokeCount >= (checked_ ? check::kMaxChokes : kMaxCount)) return false;
    ++state_.ChokeCount;
    choke_ind = L / Ext(state_.ChokeCount);
  }
}

bool FilterDesigner::CoreTakesChoke(const ChokeTrial& trial, Ext& mean_turn, bool cut_short) {
  Ext eff_perm;
  const bool passes = trial.mains ? ExamineSteelCore(trial.choke_ind, trial.energy, eff_perm, mean_turn)
                                  : ExamineFerriteCore(trial.choke_ind, trial.energy, eff_perm, mean_turn, cut_short);
  if (passes) {
    const Ext lc((trial.mains ? s_lc_ : f_lc_).AsReal());
    state_.Gap = ((lc * Ext(10)) / eff_perm).value();
  }
  return passes;
}

bool FilterDesigner::CoreAccepted(Ext mean_turn) {
  if (!checked_) return true;
  mean_turn_ = mean_turn.value();
  return CoreMeetsChecks(Ext(trial_capacitance_));
}

// The turns an examination of the current record would set.
void FilterDesigner::SetTurnsOfCore(const ChokeTrial& trial) {
  DesignState& s = state_;
  const bool mains = trial.mains;
  const Ext sc_so((mains ? s_scso_ : f_scso_).AsReal()), lc((mains ? s_lc_ : f_lc_).AsReal()),
      a((mains ? s_a_ : f_a_).AsReal()), b((mains ? s_b_ : f_b_).AsReal());
  const Ext eff_perm = EffectivePermeability(mains ? kSteelPermeability : kFerritePermeability, Ext(s.CurDensity),
                                             Ext(s.WindowFill), sc_so, trial.energy);
  s.Turns = TurnsFor(trial.choke_ind, lc, eff_perm, CoreSection(a, b), Ext(s.StackFactor));
}

bool FilterDesigner::ExamineSteelCore(Ext choke_ind, Ext energy, Ext& eff_perm, Ext& mean_turn) {
  DesignState& s = state_;
  const Ext sc_so(s_scso_.AsReal()), lc(s_lc_.AsReal()), a(s_a_.AsReal()), b(s_b_.AsReal()), c(s_c_.AsReal()),
      h(s_h_.AsReal()), cc(s_cc_.AsReal()), hh(s_hh_.AsReal());
  const Ext iso(s.WireIsoDiam);
  eff_perm = EffectivePermeability(kSteelPermeability, Ext(s.CurDensity), Ext(s.WindowFill), sc_so, energy);
  const Ext core_section = CoreSection(a, b);
  s.Turns = TurnsFor(choke_ind, lc, eff_perm, core_section, Ext(s.StackFactor));
  if (WindsNoTurn(s.Turns)) return false;
  const int32_t turns_per_layer = SteelTurnsPerLayer(h, iso);
  const int32_t layers = Layers(s.WireCount, s.Turns, turns_per_layer);
  const Ext window_left = WindowLeft(c, layers, kSteelBuildUp, iso);
  const Ext coil_surface = SteelCoilSurface(a, c, h);
  const Ext core_surface = SteelCoreSurface(a, b, h, cc, hh);
  mean_turn = SteelMeanTurn(a, b, c, window_left);
  const Ext winding_res = WindingResistance(s.Turns, mean_turn, Ext(wire_section_.AsReal()), s.WireCount);
  const Ext copper_loss = CopperLoss(Ext(s.NomCur), winding_res);
  const Ext temp_rise = copper_loss / ((coil_surface + core_surface) * Ext(kHeatTransfer));
  return window_left > Ext(2) * Sqrt(c) && temp_rise < Ext(HeatLimit());
}

bool FilterDesigner::ExamineFerriteCore(Ext choke_ind, Ext energy, Ext& eff_perm, Ext& mean_turn, bool cut_short) {
  DesignState& s = state_;
  const Ext sc_so(f_scso_.AsReal()), lc(f_lc_.AsReal()), a(f_a_.AsReal()), b(f_b_.AsReal()), d(f_d_.AsReal()),
      dd(f_dd_.AsReal());
  const Ext iso(s.WireIsoDiam);
  eff_perm = EffectivePermeability(kFerritePermeability, Ext(s.CurDensity), Ext(s.WindowFill), sc_so, energy);
  const Ext core_section = CoreSection(a, b);
  s.Turns = TurnsFor(choke_ind, lc, eff_perm, core_section, Ext(s.StackFactor));
  if (WindsNoTurn(s.Turns)) return false;
  const int32_t turns_per_layer = FerriteTurnsPerLayer(d, iso);
  const int32_t layers = Layers(s.WireCount, s.Turns, turns_per_layer);
  const Ext window_left = WindowLeft(d, layers, kFerriteBuildUp, iso);
  mean_turn = FerriteMeanTurn(a, b, d, window_left);
  const Ext outer = dd + Ext(1);
  const Ext cool_surface = FerriteCoolingSurface(outer, window_left, b);
  const Ext winding_res = WindingResistance(s.Turns, mean_turn, Ext(wire_section_.AsReal()), s.WireCount);
  const int32_t m = s.PulseNum;
  const Ext flux_swing = FluxSwing(m, Ext(s.GammaVal), Ext(s.InRippleAmp), s.Turns, Ext(s.Freq), core_section);
  const Ext gst(f_gst_.AsReal());
  const Ext flux_term = FluxTerm(flux_swing);
  if (cut_short && flux_term >= Ext(0) && flux_term <= Ext(1e100L) && gst >= Ext(0) && gst <= Ext(1e308L)) {
    // The power of the flux swing lies in [0, 1e240] and cannot fault; the core's
    // mass is finite (a catalogue can hold an infinity). When the
    // other factors are as tame, the core loss is positive and finite, nothing
    // left can fault before the window test, and the overheating is at least the
    // copper loss's share: a core too hot on copper alone fails without that power.
    const Ext loss_coefficient = LossCoefficient(FrequencyLossFactor(m));
    const Ext copper_loss = CopperLoss(Ext(s.NomCur), winding_res);
    if (loss_coefficient >= Ext(0) && loss_coefficient <= Ext(1e100L) && copper_loss <= Ext(1e4000L) &&
        copper_loss >= Ext(-1e4000L)) {
      const Ext cooling = cool_surface * Ext(kHeatTransfer);
      if (cooling > Ext(1e-100L)) {
        if (!RingWindingFits(window_left, d)) return false;
        if (!(copper_loss / cooling < Ext(HeatLimit()))) return false;
      }
    }
  }
  const Ext core_loss = CoreLoss(flux_term, LossCoefficient(FrequencyLossFactor(m)), gst);
  const Ext copper_loss = CopperLoss(Ext(s.NomCur), winding_res);
  const Ext temp_rise = (copper_loss + core_loss) / (cool_surface * Ext(kHeatTransfer));
  return RingWindingFits(window_left, d) && temp_rise < Ext(HeatLimit());
}

// The same for every core of a run, so computed once while its inputs stay:
// the same bits, and the same fault where it faults.
Ext FilterDesigner::FrequencyLossFactor(int32_t m) {
  if (!loss_factor_valid_ || loss_factor_pulses_ != m || loss_factor_freq_ != state_.Freq) {
    loss_factor_ = winding::FrequencyLossFactor(m, Ext(state_.Freq)).value();
    loss_factor_pulses_ = m;
    loss_factor_freq_ = state_.Freq;
    loss_factor_valid_ = true;
  }
  return Ext(loss_factor_);
}

CoreRunValues FilterDesigner::CoreRunNow(bool mains) {
  const DesignState& s = state_;
  CoreRunValues v;
  v.mains = mains;
  v.wire_count = s.WireCount;
  v.pulses = s.PulseNum;
  v.nom_current = s.NomCur;
  v.iso_diam = s.WireIsoDiam;
  v.stack = s.StackFactor;
  v.density = s.CurDensity;
  v.fill = s.WindowFill;
  v.gamma = s.GammaVal;
  v.ripple = s.InRippleAmp;
  v.freq = s.Freq;
  try {
    v.wire_section = wire_section_.AsReal();
    v.section_known = true;
  } catch (const CalcError&) {
  }
  try {
    v.heat = HeatLimit();
    v.heat_known = true;
  } catch (const CalcError&) {
  }
  if (!mains) {
    try {
      v.loss_factor = FrequencyLossFactor(s.PulseNum).value();
      v.loss_known = true;
    } catch (const CalcError&) {
      // every ferrite examination faults at it
    }
  }
  return v;
}

CoreRecord FilterDesigner::ReadCoreRecord(bool mains) {
  CoreRecord r;
  if (mains) {
    r.sc_so = s_scso_.AsReal(), r.lc = s_lc_.AsReal(), r.a = s_a_.AsReal(), r.b = s_b_.AsReal();
    r.c = s_c_.AsReal(), r.h = s_h_.AsReal(), r.cc = s_cc_.AsReal(), r.hh = s_hh_.AsReal();
  } else {
    r.sc_so = f_scso_.AsReal(), r.lc = f_lc_.AsReal(), r.a = f_a_.AsReal(), r.b = f_b_.AsReal();
    r.d = f_d_.AsReal(), r.dd = f_dd_.AsReal(), r.gst = f_gst_.AsReal();
  }
  return r;
}

}  // namespace lcf
