#pragma once
// One candidate of the optimal design and the rules that judge it, shared by
// the search and by the brute force that checks it, so that both give the same
// bits: how its winding lies, its mass, its gap and the checks' verdict.
#include <string>

#include "check/filter_model.h"
#include "engine/formulas/numbers.h"
#include "engine/formulas/winding.h"
#include "design/optimal/optimal_search.h"

namespace lcf::optimal {

// How the winding lies on the core: whether it fits, and its mean turn (mm).
struct Winding {
  bool fits = false;
  Real mean_turn_mm = 0;
  Real window_left_mm = 0;  // a ring's: the hole its layers leave, for its cooling surface
};
// Whether the winding fits, as WindOn says, without laying it.
bool WindingFits(bool mains, const CoreRow& core, const WireRow& wire, int strands, int turns);
// WindingFits and WindOn for one wire on one core, for turns after turns: a
// ring's turns per layer and the hole to leave are worked out once.
class Winder {
 public:
  Winder(bool mains, const CoreRow& core, const WireRow& wire);
  bool Fits(int strands, int turns) const;
  Winding Lay(int strands, int turns) const;

 private:
  bool mains_;
  const CoreRow& core_;
  Ext iso_;
  int32_t turns_per_layer_ = 0;
  Ext hole_;
  bool never_ = false;
};
// About the most turns that fit: where the search for them starts.
Real TurnsThatFill(bool mains, const CoreRow& core, const WireRow& wire, int strands);
Winding WindOn(bool mains, const CoreRow& core, const WireRow& wire, int strands, int turns);
// The shortest mean turn any winding on the core can have (no layer at all):
// never above WindOn's.
Real ShortestMeanTurn(bool mains, const CoreRow& core);

// g/m of the strands together, the factor of a candidate's copper mass.
Real StrandMassPerMetre(const WireRow& wire, int strands);
// capacitors · mass + chokes · (core + copper), g. Monotone in every operand,
// so that smaller operands give a lower bound to the last bit.
// The search asks it a million times a front: inline.
inline Real FilterMass(Real bank_mass_g, int chokes, Real core_mass_g, Real strand_g_per_m, int turns,
                       Real mean_turn_mm) {
  const Real copper_g = ((strand_g_per_m * turns) * mean_turn_mm) * winding::kGramToKg;
  return bank_mass_g + chokes * (core_mass_g + copper_g);
}
inline Real BankMass(const CapacitorRow& cap, int count) { return cap.mass_g * count; }

// The terms of the method's heat rule, exposed so that the search can bound
// the turns it needs without winding each: the copper loss at the nominal
// current, a ring's core loss, and the cooling surface (a ring's with the
// window left beside its winding; the largest with none left).
Ext HeatRuleCopperLoss(const Duty& duty, const WireRow& wire, int strands, int turns, Real mean_turn_mm);
Ext HeatRuleCoreLoss(const Duty& duty, const CoreRow& core, int turns);
Ext HeatRuleSurface(bool mains, const CoreRow& core, Ext ring_window_left);

// The method's heat rule on a winding that fits (as WindOn lays it): the
// copper loss (and a ring's core loss) over the choke's cooling surface stays
// under the permitted overheating.
bool CoolEnough(const Duty& duty, const CoreRow& core, const WireRow& wire, int strands, int turns, const Winding& w);

// The core's sizes, mass and material as the checks read them.
check::CoreBody BodyOf(const CoreRow& core);
// One choke's outer surface, as the choke_temperature check takes it.
Real ChokeSurfaceOf(const Duty& duty, const CoreRow& core);
// One choke's hot copper loss (`hot_factor`: the hot resistance over the
// cold) at the nominal current alone, W: the choke_temperature check adds
// the ripple current and the core loss, so it never counts less.
Real CopperLossOfOneChokeW(const Duty& duty, Real hot_factor, const WireRow& wire, int strands, int turns,
                           Real mean_turn_mm);

// The facts the checks read, without the gap.
check::DesignFacts CandidateFacts(const Duty& duty, const Parts& parts, const Design& d, Real mean_turn_mm);

// The candidate's total loss at the nominal current, W: its hot copper with
// the ripple current and its cores, as the choke_temperature check counts
// them (the copper alone where the core's material has no loss data), from
// its model (check::BuildModel).
Real LossW(const check::FilterModel& model);

// The verdict on a candidate whose winding fits and stays cool.
struct Verdict {
  bool pass = false;
  std::string refused_by;  // the first refusing check's id
  bool for_want_of_data = false;
};
// The core's own air path as a gap, mm: the method's gap form 10·Lc/µ with
// the material's initial permeability. A narrower gap would no longer hold
// nearly all the magnetomotive force, as the checks' formulas assume.
Real CoreAirPathMm(bool mains, const CoreRow& core);
// The inductance: the least with which the ripple and resonance checks can
// pass (the least flux, and the least overshoot when the load steps down),
// raised step by step while a check that more inductance helps refuses; the
// gap gives it, never narrower than the core's air path. Then every refusing
// check. Leaves the gap in `facts`.
// The flux checks' verdict at the facts' gap, where it can be had cheaply:
// flux_dc as the check computes it, and flux_peak failing with the first
// harmonic's current alone (the check adds the higher ones, and more current
// only means more flux). The id of the check that refuses first, or null
// where the whole check must tell.
const char* SurelyFluxRefuses(const check::DesignFacts& facts);
Verdict Judge(const Options& options, Real air_path_mm, check::DesignFacts& facts);

// The rules in order, for one candidate, as the brute force takes them: the
// winding fits, the mass (set in `d` from here on), the method's heat rule,
// then Finish.
enum class Outcome { Pass, NoFit, TooHot, Refused };
Outcome TryCandidate(const Duty& duty, const Parts& parts, const Options& options, Design& d, Verdict* verdict);
// Judges a candidate and, when it passes, fills its facts, loss and gap to build.
bool Finish(const Duty& duty, const Parts& parts, const Options& options, Design& d, Real mean_turn_mm,
            Verdict* verdict);

// The order of candidates of equal mass: by core, chokes, wire, strands,
// turns, capacitor and count.
bool Earlier(const Design& a, const Design& b);

// The inductance's steps up.
inline constexpr int kInductanceSteps = 8;
inline constexpr Real kInductanceStep = 1.25L;

}  // namespace lcf::optimal
