// The first half of a design: the winding wire, the core, the turns, the air gap
// and the number of chokes in series for a given inductance.
#include "engine/check/design_check.h"
#include "engine/filter_designer.h"
#include "engine/winding.h"

namespace lcf {
namespace {

using namespace winding;

constexpr Real kWindowFill = 0.3L;
constexpr int kCurDensity = 4;      // A/mm²
constexpr Real kFreqScale = 5e-5L;  // 1/20 kHz
constexpr Real kFreqExponent = 1.1L;
constexpr Real kFluxExponent = 2.4L;
constexpr Real kGramToKg = 0.001L;

// Largest value of a field over the table, as the plain scan would read it, for
// deciding arithmetically which counts cannot find a record: a scan finds one
// exactly when some value exceeds the threshold.
Real LargestValue(Catalog& catalog, FieldRef& field) {
  Real largest = -std::numeric_limits<Real>::infinity();
  for (catalog.First(); !catalog.Eof(); catalog.Next()) {
    const Real v = field.AsReal();
    if (v > largest) largest = v;
  }
  return largest;
}

}  // namespace

bool FilterDesigner::ChooseWire(Ext copper_section) {
  state_.WireCount = 1;
  while (!SeekAbove(catalogs_.wires, wire_section_, (copper_section / Ext(state_.WireCount)).value())) {
    if (state_.WireCount >= kMaxCount) return false;
    if (!reference_) {
      // More wires in parallel lower the threshold; skip the counts for which no
      // wire can exceed it without scanning the table again.
      const Real largest = LargestValue(catalogs_.wires, wire_section_);
      int32_t count = state_.WireCount + 1;
      while (count < kMaxCount && !(largest > (copper_section / Ext(count)).value())) ++count;
      state_.WireCount = count - 1;
    }
    ++state_.WireCount;
  }
  state_.WireDiam = wire_diam_.AsReal();
  state_.WireIsoDiam = wire_iso_diam_.AsReal();
  return true;
}

// The core search as defined: for each count of chokes in series, every core
// from the first heavy enough for the energy to the end of the table.
bool FilterDesigner::ChooseChokePlain(Ext L, Ext& choke_ind, Ext& mean_turn) {
  const Ext nom(state_.NomCur);
  state_.ChokeCount = 1;
  choke_ind = L;
  for (;;) {
    const bool mains = Mains();
    Catalog& core = mains ? catalogs_.s_core : catalogs_.f_core;
    FieldRef& gst = mains ? s_gst_ : f_gst_;
    const Ext energy = (nom * nom) * (choke_ind * Ext(1000));  // mH·A²
    const Ext threshold = energy * Ext(mains ? kSteelScan : kFerriteScan);
    if (SeekAbove(core, gst, threshold.value())) {
      for (;;) {
        if (CoreTakesChoke(mains, choke_ind, energy, mean_turn)) {
          if (!checked_) return true;
          mean_turn_ = mean_turn.value();
          if (CoreMeetsChecks(Ext(trial_capacitance_))) return true;
        }
        // The end is noticed only after the move past the last record, so the
        // last record is examined twice, with the same verdict.
        if (core.Eof()) break;
        core.Next();
      }
    }
    if (state_.ChokeCount >= (checked_ ? check::kMaxChokes : kMaxCount)) return false;
    ++state_.ChokeCount;
    choke_ind = L / Ext(state_.ChokeCount);
  }
}

bool FilterDesigner::CoreTakesChoke(bool mains, Ext choke_ind, Ext energy, Ext& mean_turn) {
  Ext eff_perm;
  const bool passes = mains ? ExamineSteelCore(choke_ind, energy, eff_perm, mean_turn)
                            : ExamineFerriteCore(choke_ind, energy, eff_perm, mean_turn);
  if (passes) {
    const Ext lc((mains ? s_lc_ : f_lc_).AsReal());
    state_.Gap = ((lc * Ext(10)) / eff_perm).value();
  }
  return passes;
}

bool FilterDesigner::ExamineSteelCore(Ext choke_ind, Ext energy, Ext& eff_perm, Ext& mean_turn) {
  DesignState& s = state_;
  const Ext sc_so(s_scso_.AsReal()), lc(s_lc_.AsReal()), a(s_a_.AsReal()), b(s_b_.AsReal()), c(s_c_.AsReal()),
      h(s_h_.AsReal()), cc(s_cc_.AsReal()), hh(s_hh_.AsReal());
  const Ext iso(s.WireIsoDiam);
  eff_perm = EffectivePermeability(kSteelPermeability, Ext(s.CurDensity), Ext(s.WindowFill), sc_so, energy);
  const Ext core_section = CoreSection(a, b);
  s.Turns = TurnsFor(choke_ind, lc, eff_perm, core_section, Ext(s.StackFactor));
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

bool FilterDesigner::ExamineFerriteCore(Ext choke_ind, Ext energy, Ext& eff_perm, Ext& mean_turn) {
  DesignState& s = state_;
  const Ext sc_so(f_scso_.AsReal()), lc(f_lc_.AsReal()), a(f_a_.AsReal()), b(f_b_.AsReal()), d(f_d_.AsReal()),
      dd(f_dd_.AsReal());
  const Ext iso(s.WireIsoDiam);
  eff_perm = EffectivePermeability(kFerritePermeability, Ext(s.CurDensity), Ext(s.WindowFill), sc_so, energy);
  const Ext core_section = CoreSection(a, b);
  s.Turns = TurnsFor(choke_ind, lc, eff_perm, core_section, Ext(s.StackFactor));
  const int32_t turns_per_layer = FerriteTurnsPerLayer(d, iso);
  const int32_t layers = Layers(s.WireCount, s.Turns, turns_per_layer);
  const Ext window_left = WindowLeft(d, layers, kFerriteBuildUp, iso);
  mean_turn = FerriteMeanTurn(a, b, d, window_left);
  const Ext outer = dd + Ext(1);
  const Ext cool_surface = FerriteCoolingSurface(outer, window_left, b);
  const Ext winding_res = WindingResistance(s.Turns, mean_turn, Ext(wire_section_.AsReal()), s.WireCount);
  const int32_t m = s.PulseNum;
  const Ext flux_swing = (Sqrt(Ext(m) * Ext(s.GammaVal)) * (Ext(s.InRippleAmp) * Ext(10000))) /
                         ((Ext(IntMul(IntMul(4, s.Turns), m)) * Ext(s.Freq)) * core_section);
  const Ext gst(f_gst_.AsReal());
  const Ext flux_term = flux_swing * Ext(5);
  if (!reference_ && flux_term >= Ext(0) && flux_term <= Ext(1e100L) && gst >= Ext(0) && gst <= Ext(1e308L)) {
    // The power of the flux swing lies in [0, 1e240] and cannot fault; the core's
    // mass is finite (a catalogue can hold an infinity). When the
    // other factors are as tame, the core loss is positive and finite, nothing
    // left can fault before the window test, and the overheating is at least the
    // copper loss's share: a core too hot on copper alone fails without that power.
    const Ext frequency_factor = FrequencyLossFactor(m) * Ext(23);
    const Ext copper_loss = CopperLoss(Ext(s.NomCur), winding_res);
    if (frequency_factor >= Ext(0) && frequency_factor <= Ext(1e100L) && copper_loss <= Ext(1e4000L) &&
        copper_loss >= Ext(-1e4000L)) {
      const Ext cooling = cool_surface * Ext(kHeatTransfer);
      if (cooling > Ext(1e-100L)) {
        if (!(window_left > Ext(2) * Sqrt(d))) return false;
        if (!(copper_loss / cooling < Ext(HeatLimit()))) return false;
      }
    }
  }
  const Ext core_loss =
      ((Power(flux_term, Ext(kFluxExponent)) * (FrequencyLossFactor(m) * Ext(23))) * gst) * Ext(kGramToKg);
  const Ext copper_loss = CopperLoss(Ext(s.NomCur), winding_res);
  const Ext temp_rise = (copper_loss + core_loss) / (cool_surface * Ext(kHeatTransfer));
  return window_left > Ext(2) * Sqrt(d) && temp_rise < Ext(HeatLimit());
}

// The ripple frequency's share of the ferrite loss, (m·f / 20 kHz)^1.1: the same
// for every core of a run, so computed once unless the plain searches are asked for.
Ext FilterDesigner::FrequencyLossFactor(int32_t m) {
  const Ext x = (Ext(m) * Ext(state_.Freq)) * Ext(kFreqScale);
  if (reference_) return Power(x, Ext(kFreqExponent));
  if (!loss_factor_valid_ || loss_factor_base_ != x.value()) {
    loss_factor_ = Power(x, Ext(kFreqExponent)).value();
    loss_factor_base_ = x.value();
    loss_factor_valid_ = true;
  }
  return Ext(loss_factor_);
}

bool FilterDesigner::DesignFilter(Real& design_mass, Real L, Real C) {
  state_.CurDensity = kCurDensity;
  state_.WindowFill = kWindowFill;
  trial_capacitance_ = C;
  const Ext copper_section = Ext(state_.NomCur) / Ext(state_.CurDensity);
  if (!ChooseWire(copper_section)) return false;
  Ext choke_ind, mean_turn;
  if (!ChooseChoke(Ext(L), choke_ind, mean_turn)) return false;
  mean_turn_ = mean_turn.value();
  if (!ChooseCapacitors(Ext(C), choke_ind)) return false;

  const Ext wire_mass =
      Ext(wire_g1m_.AsReal()) *
      ((((Ext(state_.ChokeCount) * Ext(kGramToKg)) * Ext(state_.WireCount)) * Ext(state_.Turns)) * mean_turn);
  const Ext cap_mass(cap_mass_.AsReal());
  const Ext core_mass((Mains() ? s_gst_ : f_gst_).AsReal());
  const Real mass = (((cap_mass * Ext(state_.CapCount)) + (Ext(state_.ChokeCount) * core_mass)) + wire_mass).value();
  if (checked_ && !DesignMeetsChecks()) return false;
  design_mass = mass;
  return true;
}

}  // namespace lcf
