// The first half of a design: the winding wire, the core, the turns, the air gap
// and the number of chokes in series for a given inductance.
#include "filter_designer.h"

namespace lcf {
namespace {

constexpr Real kWindowFill = 0.3L;
constexpr int kCurDensity = 4;       // A/mm²
constexpr Real kSteelScan = 0.0078L;  // g of steel core per mH·A²
constexpr Real kFerriteScan = 5.5L;   // g of ferrite ring per mH·A²
constexpr Real kMm2ToCm2 = 0.01L;
constexpr Real kMu0Factor = 1.26L;  // µ0 = 1.26e-8 H/cm, with the 10000 below
constexpr Real kSteelBuildUp = 1.2L;
constexpr Real kFerriteBuildUp = 2.4L;
constexpr Real kCoilSurface = 2e-6L;
constexpr Real kMm2ToM2 = 1e-6L;
constexpr int kConductivity = 57000;  // copper, m/(Ω·mm²) with lengths in mm
constexpr int kHeatTransfer = 13;     // W/(m²·K)
constexpr Real kFreqScale = 5e-5L;    // 1/20 kHz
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

bool FilterDesigner::ChooseChoke(Ext L, Ext& choke_ind, Ext& mean_turn) {
  const Ext nom(state_.NomCur);
  Real largest_gst = 0;
  bool largest_known = false;
  state_.ChokeCount = 1;
  choke_ind = L;
  for (;;) {
    const bool mains = Mains();
    Catalog& core = mains ? catalogs_.s_core : catalogs_.f_core;
    FieldRef& gst = mains ? s_gst_ : f_gst_;
    const Ext energy = (nom * nom) * (choke_ind * Ext(1000));  // mH·A²
    const Ext threshold = energy * Ext(mains ? kSteelScan : kFerriteScan);
    bool found;
    if (largest_known && !reference_ && !(largest_gst > threshold.value())) {
      found = false;  // the scan would read every record and find none
    } else {
      found = SeekAbove(core, gst, threshold.value());
      if (!found && !largest_known) {
        largest_gst = LargestValue(core, gst);
        largest_known = true;
      }
    }
    if (found) {
      for (;;) {
        Ext eff_perm;
        const bool passes = mains ? ExamineSteelCore(choke_ind, energy, eff_perm, mean_turn)
                                  : ExamineFerriteCore(choke_ind, energy, eff_perm, mean_turn);
        if (passes) {
          const Ext lc((mains ? s_lc_ : f_lc_).AsReal());
          state_.Gap = ((lc * Ext(10)) / eff_perm).value();
          return true;
        }
        // The end is noticed only after the move past the last record, so the
        // last record is examined twice, with the same verdict.
        if (core.Eof()) break;
        core.Next();
      }
    }
    if (state_.ChokeCount >= kMaxCount) return false;
    ++state_.ChokeCount;
    choke_ind = L / Ext(state_.ChokeCount);
  }
}

bool FilterDesigner::ExamineSteelCore(Ext choke_ind, Ext energy, Ext& eff_perm, Ext& mean_turn) {
  DesignState& s = state_;
  const Ext sc_so(s_scso_.AsReal()), lc(s_lc_.AsReal()), a(s_a_.AsReal()), b(s_b_.AsReal()), c(s_c_.AsReal()),
      h(s_h_.AsReal()), cc(s_cc_.AsReal()), hh(s_hh_.AsReal());
  const Ext iso(s.WireIsoDiam);
  eff_perm = Ext(700) / Sqrt((((Ext(s.CurDensity) * Ext(100)) * Ext(s.WindowFill)) * sc_so) / energy);
  const Ext core_section = (a * b) * Ext(kMm2ToCm2);
  s.Turns = Round(Sqrt((choke_ind * lc) / (((Ext(kMu0Factor) * eff_perm) * core_section) * Ext(s.StackFactor))) *
                  Ext(10000));
  const int32_t turns_per_layer = Floor((h - Ext(2)) / iso);
  const int32_t layers = Round(Ext(IntMul(s.WireCount, s.Turns)) / Ext(turns_per_layer));
  const Ext window_left = (c - ((Ext(layers) * Ext(kSteelBuildUp)) * iso)) - Ext(1);
  const Ext coil_surface = ((h - Ext(2)) * Ext(kCoilSurface)) * (((c - Ext(4)) * Ext(kPi)) + a);
  const Ext core_surface =
      (((((cc + hh) * b) + ((cc + h) * a)) + (h * b)) * Ext(2)) * Ext(kMm2ToM2);
  mean_turn = ((a + b) * Ext(2)) + ((c - window_left) * Ext(kPi));
  const Ext winding_res =
      (Ext(s.Turns) * mean_turn) / ((Ext(wire_section_.AsReal()) * Ext(s.WireCount)) * Ext(kConductivity));
  const Ext copper_loss = (Ext(s.NomCur) * Ext(s.NomCur)) * winding_res;
  const Ext temp_rise = copper_loss / ((coil_surface + core_surface) * Ext(kHeatTransfer));
  return window_left > Ext(2) * Sqrt(c) && temp_rise < Ext(HeatLimit());
}

bool FilterDesigner::ExamineFerriteCore(Ext choke_ind, Ext energy, Ext& eff_perm, Ext& mean_turn) {
  DesignState& s = state_;
  const Ext sc_so(f_scso_.AsReal()), lc(f_lc_.AsReal()), a(f_a_.AsReal()), b(f_b_.AsReal()), d(f_d_.AsReal()),
      dd(f_dd_.AsReal());
  const Ext iso(s.WireIsoDiam);
  eff_perm = Ext(300) / Sqrt((((Ext(s.CurDensity) * Ext(100)) * Ext(s.WindowFill)) * sc_so) / energy);
  const Ext core_section = (a * b) * Ext(kMm2ToCm2);
  s.Turns = Round(Sqrt((choke_ind * lc) / (((Ext(kMu0Factor) * eff_perm) * core_section) * Ext(s.StackFactor))) *
                  Ext(10000));
  const int32_t turns_per_layer = Floor((((Sqrt(d) * Ext(2)) + d) * Ext(kPointNinePi)) / iso);
  const int32_t layers = Round(Ext(IntMul(s.WireCount, s.Turns)) / Ext(turns_per_layer));
  const Ext window_left = (d - ((Ext(layers) * Ext(kFerriteBuildUp)) * iso)) - Ext(1);
  mean_turn = ((a + b) * Ext(2)) + ((d - window_left) * Ext(kHalfPi));
  const Ext outer = dd + Ext(1);
  const Ext cool_surface =
      ((((outer * outer) - ((window_left * window_left) * Ext(kPi))) * Ext(kHalfPi)) +
       ((outer * Ext(kPi)) * (b + Ext(1)))) *
      Ext(kMm2ToM2);
  const Ext winding_res =
      (Ext(s.Turns) * mean_turn) / ((Ext(wire_section_.AsReal()) * Ext(s.WireCount)) * Ext(kConductivity));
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
    const Ext copper_loss = (Ext(s.NomCur) * Ext(s.NomCur)) * winding_res;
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
  const Ext copper_loss = (Ext(s.NomCur) * Ext(s.NomCur)) * winding_res;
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
  const Ext copper_section = Ext(state_.NomCur) / Ext(state_.CurDensity);
  if (!ChooseWire(copper_section)) return false;
  Ext choke_ind, mean_turn;
  if (!ChooseChoke(Ext(L), choke_ind, mean_turn)) return false;
  if (!ChooseCapacitors(Ext(C), choke_ind)) return false;

  const Ext wire_mass =
      Ext(wire_g1m_.AsReal()) *
      ((((Ext(state_.ChokeCount) * Ext(kGramToKg)) * Ext(state_.WireCount)) * Ext(state_.Turns)) * mean_turn);
  const Ext cap_mass(cap_mass_.AsReal());
  const Ext core_mass((Mains() ? s_gst_ : f_gst_).AsReal());
  design_mass = (((cap_mass * Ext(state_.CapCount)) + (Ext(state_.ChokeCount) * core_mass)) + wire_mass).value();
  return true;
}

}  // namespace lcf
