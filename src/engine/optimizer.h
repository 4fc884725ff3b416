#pragma once
#include <functional>

#include "numbers.h"

namespace lcf {

// Steps of the inductance walk after its first design, at most.
inline constexpr int32_t kMaxWalkSteps = 1000;

// Designs a filter for an inductance and a capacitance; false when it cannot.
using DesignCall = std::function<bool(Real& mass, Real L, Real C)>;

// The inductance walk: from the critical inductance up in steps of half of it,
// each with the capacitance that keeps L·C, while the filter keeps getting
// lighter, for at most kMaxWalkSteps steps; then the lightest design once more into `filter_mass`, so that what
// the design call leaves behind describes it. False when the first design fails.
bool OptimizeInductance(Real l_crit, Real lc_prod, const DesignCall& design, Real& filter_mass);

}  // namespace lcf
