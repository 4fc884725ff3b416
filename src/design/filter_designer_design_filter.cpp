// One design for an inductance and a capacitance: the wire, the choke, the
// capacitor bank, and the mass of the whole filter.
#include "design/filter_designer.h"
#include "engine/formulas/winding.h"

namespace lcf {

bool FilterDesigner::DesignFilter(Real& design_mass, Real L, Real C) {
  using namespace winding;
  state_.CurDensity = kCurDensity;
  state_.WindowFill = kWindowFill;
  trial_capacitance_ = C;
  const Ext copper_section = Ext(state_.NomCur) / Ext(state_.CurDensity);
  if (!ChooseWire(copper_section)) return false;
  Ext choke_ind, mean_turn;
  if (!ChooseChoke(Ext(L), choke_ind, mean_turn)) return false;
  mean_turn_ = mean_turn.value();
  if (!ChooseCapacitors(Ext(C), choke_ind)) return false;

  // The capacitors, the cores and the copper of every choke, g.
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
