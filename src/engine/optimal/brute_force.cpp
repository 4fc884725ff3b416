// Every candidate, lightest first: the definition FindOptimal must meet.
#include <algorithm>
#include <cstdint>
#include <tuple>

#include "engine/optimal/candidate.h"
#include "engine/optimal/optimal_search.h"

namespace lcf::optimal {

Result FindByBruteForce(const Duty& duty, const Parts& parts, const Options& options, int max_turns) {
  std::vector<Design> all;
  const bool mains = duty.supply.mains;
  for (int core = 0; core < static_cast<int>(parts.cores.size()); ++core)
    for (int chokes = 1; chokes <= kMaxChokes; ++chokes)
      for (int wire = 0; wire < static_cast<int>(parts.wires.size()); ++wire)
        for (int strands = 1; strands <= kMaxStrands; ++strands)
          for (int turns = 1; turns <= max_turns; ++turns) {
            const Winding w = WindOn(mains, parts.cores[core], parts.wires[wire], strands, turns);
            if (!w.fits) continue;
            for (int cap = 0; cap < static_cast<int>(parts.capacitors.size()); ++cap)
              for (int count = 1; count <= kMaxCapacitors; ++count) {
                Design d;
                d.core = core, d.chokes = chokes, d.wire = wire, d.strands = strands, d.turns = turns;
                d.capacitor = cap, d.count = count;
                d.mass_g = FilterMass(BankMass(parts.capacitors[cap], count), chokes, parts.cores[core].mass_g,
                                      StrandMassPerMetre(parts.wires[wire], strands), turns, w.mean_turn_mm);
                all.push_back(d);
              }
          }
  std::sort(all.begin(), all.end(), [](const Design& a, const Design& b) {
    return a.mass_g < b.mass_g || (a.mass_g == b.mass_g && Earlier(a, b));
  });
  Result result;
  for (Design& d : all) {
    Verdict v;
    if (TryCandidate(duty, parts, options, d, &v) == Outcome::Pass) {
      result.best = d;
      break;
    }
  }
  return result;
}

}  // namespace lcf::optimal
