#pragma once
#include <functional>

#include "engine/formulas/numbers.h"

namespace lcf {

// Steps of the inductance walk after its first design, at most.
inline constexpr int32_t kMaxWalkSteps = 1000;

// Designs a filter for an inductance and a capacitance; false when it cannot.
using DesignCall = std::function<bool(Real& mass, Real L, Real C)>;

// Where the walks of the plain and the checked design part.
struct WalkRules {
  // A first design at least this heavy is taken as it is, g.
  Real heaviest_start = 10000;
  // How many steps up the walk may look for its first design that succeeds.
  int first_steps = 0;
  // Asked after a failed first try: whether more inductance can still help.
  std::function<bool()> worth_going_on = [] { return true; };
};

// The inductance walk: from the critical inductance up in steps of half of it,
// each with the capacitance that keeps L·C, while the filter keeps getting
// lighter, for at most kMaxWalkSteps steps; then the lightest design once more into `filter_mass`, so that what
// the design call leaves behind describes it. False when no first design succeeds.
bool OptimizeInductance(Real l_crit, Real lc_prod, const DesignCall& design, Real& filter_mass,
                        const WalkRules& rules = {});

}  // namespace lcf
