// Every candidate, lightest first: the definition FindOptimal must meet.
#include <algorithm>
#include <array>
#include <utility>
#include <cstdint>
#include <limits>
#include <tuple>

#include "design/optimal/candidate.h"
#include "design/optimal/optimal_search.h"

namespace lcf::optimal {

// Collects every fitting combination up to kMaxChokes, kMaxStrands, max_turns and kMaxCapacitors,
// then judges them by mass. Without pareto it stops at the first pass; with it, at the first mass
// beyond kParetoMassSpan times that pass.
Result FindByBruteForce(const Duty& duty, const Parts& parts, const Options& options, int max_turns) {
  const bool mains = duty.supply.mains;
  // Each pair holds a mass and the seven indices in Earlier's order, so sorting the pairs orders
  // them by mass and then by that key.
  std::vector<std::pair<Real, std::array<int, 7>>> all;
  for (int core = 0; core < static_cast<int>(parts.cores.size()); ++core)
    for (int chokes = 1; chokes <= kMaxChokes; ++chokes)
      for (int wire = 0; wire < static_cast<int>(parts.wires.size()); ++wire)
        for (int strands = 1; strands <= kMaxStrands; ++strands)
          for (int turns = 1; turns <= max_turns; ++turns) {
            // The fit does not depend on the capacitor, so it is checked once per winding, before
            // the bank loops.
            const Winding w = WindOn(mains, parts.cores[core], parts.wires[wire], strands, turns);
            if (!w.fits) continue;
            for (int cap = 0; cap < static_cast<int>(parts.capacitors.size()); ++cap)
              for (int count = 1; count <= kMaxCapacitors; ++count)
                all.push_back({FilterMass(BankMass(parts.capacitors[cap], count), chokes, parts.cores[core].mass_g,
                                          StrandMassPerMetre(parts.wires[wire], strands), turns, w.mean_turn_mm),
                               {core, chokes, wire, strands, turns, cap, count}});
          }
  // Lightest first; of equal mass, in the order of the keys.
  std::sort(all.begin(), all.end());
  Result result;
  // Starting at infinity, the first passing design joins the front in pareto mode.
  Real least_loss = std::numeric_limits<Real>::infinity();
  for (const auto& [mass, k] : all) {
    if (result.best && !(options.pareto && mass <= result.best->mass_g * kParetoMassSpan)) break;
    Design d;
    d.core = k[0], d.chokes = k[1], d.wire = k[2], d.strands = k[3], d.turns = k[4], d.capacitor = k[5], d.count = k[6];
    Verdict v;
    if (TryCandidate(duty, parts, options, d, &v) != Outcome::Pass) continue;
    // Because of the sort, the first pass is the lightest and, among equal masses, the earliest in
    // key order.
    if (!result.best) result.best = d;
    // On the front: less loss than every lighter design (of equal mass, the
    // one that loses least).
    if (!options.pareto || d.loss_W >= least_loss) continue;
    while (!result.front.empty() && result.front.back().mass_g == d.mass_g) result.front.pop_back();
    // A front entry of the same mass is dropped, since this one loses less. least_loss then bounds
    // every heavier design.
    result.front.push_back(d);
    least_loss = d.loss_W;
  }
  return result;
}

}  // namespace lcf::optimal
