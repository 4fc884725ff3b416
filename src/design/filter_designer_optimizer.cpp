#include "design/filter_designer_optimizer.h"

#include "design/filter_designer.h"

namespace lcf {

bool OptimizeInductance(Real l_crit_value, Real lc_prod_value, const DesignCall& design, Real& filter_mass,
                        const WalkRules& rules) {
  const Ext l_crit(l_crit_value), lc_prod(lc_prod_value);
  Real previous_mass = rules.heaviest_start;
  Ext L = l_crit;
  Ext C = lc_prod / L;
  Real mass = 0;
  bool ok = design(mass, L.value(), C.value());
  // Repeated addition, not LCrit times a step count: the trial inductances
  // carry the rounding of each addition.
  auto step_up = [&] {
    L = L + l_crit * Ext(0.5L);
    C = lc_prod / L;
    ok = design(mass, L.value(), C.value());
  };
  for (int step = 0; !ok; ++step) {
    if (step >= rules.first_steps || !rules.worth_going_on()) return false;
    step_up();
  }
  Ext best_l = L, best_c = C;
  int32_t steps = 0;
  while (ok && mass < previous_mass) {
    previous_mass = mass;
    best_l = L;
    best_c = C;
    // A catalogue can make every step a little lighter for thousands of steps
    // (or without end, through a core that gives negative masses); the walk
    // stops there as the searches stop at their counts, with the lightest so far.
    if (++steps > kMaxWalkSteps) break;
    step_up();
  }
  return design(filter_mass, best_l.value(), best_c.value());
}

bool FilterDesigner::OptimizeFilter() {
  trials_.clear();
  auto design = [this](Real& mass, Real L, Real C) {
    const bool ok = DesignFilter(mass, L, C);
    trials_.push_back(Trial{L, C, ok ? mass : 0, ok});
    return ok;
  };
  return OptimizeInductance(state_.LCrit, state_.LCProd, design, state_.FilterMass);
}

}  // namespace lcf
