// The inductance walk: from the critical inductance up in steps of half of it,
// while the filter keeps getting lighter; then the lightest design once more so
// that the design state and the catalogue cursors describe it.
#include "filter_designer.h"

namespace lcf {

bool FilterDesigner::OptimizeFilter() {
  trials_.clear();
  auto design = [&](Real& mass, Ext L, Ext C) {
    const bool ok = DesignFilter(mass, L.value(), C.value());
    trials_.push_back(Trial{L.value(), C.value(), ok ? mass : 0, ok});
    return ok;
  };
  const Ext l_crit(state_.LCrit), lc_prod(state_.LCProd);
  Real previous_mass = 10000;
  Ext L = l_crit;
  Ext C = lc_prod / L;
  Ext best_l = L, best_c = C;
  Real mass = 0;
  bool ok = design(mass, L, C);
  if (!ok) return false;
  while (ok && mass < previous_mass) {
    previous_mass = mass;
    best_l = L;
    best_c = C;
    L = L + l_crit * Ext(0.5L);
    C = lc_prod / L;
    ok = design(mass, L, C);
  }
  return design(state_.FilterMass, best_l, best_c);
}

}  // namespace lcf
