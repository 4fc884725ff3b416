// The optimal search's bounds keep what they learn from one question for the
// next; their answers must not depend on what was asked before.
#include "design/optimal/bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "design/optimal/candidate.h"
#include "random_duty.h"

namespace lcf::optimal {
namespace {

using fixtures::RandomDuty;

bool SameBits(Real x, Real y) { return std::memcmp(&x, &y, 10) == 0; }

// The lightest choke for an inductance as it is defined: every pair of core
// and chokes and every strand option that could serve it, each at its fewest
// cool turns, nothing passed over.
Real LightestChokeByDefinition(const Bounds& bounds, const Parts& parts, Real L_H) {
  Real least = std::numeric_limits<Real>::infinity();
  for (const ChokePair& pair : bounds.Pairs()) {
    const int turns = bounds.LeastTurns(pair.core, pair.chokes, L_H);
    if (turns <= 0) continue;
    const int from = std::max(turns, bounds.LeastCoolTurns(pair.core));
    for (int rank = bounds.NextStrand(pair.core, pair.chokes, turns, -1); rank >= 0;
         rank = bounds.NextStrand(pair.core, pair.chokes, turns, rank)) {
      const int cool = bounds.FirstCool(pair.core, rank, from);
      if (cool > 0)
        least = std::min(least, FilterMass(0, pair.chokes, parts.cores[pair.core].mass_g, bounds.Strand(rank).g_per_m,
                                           cool, bounds.ShortestTurn(pair.core)));
    }
  }
  return least;
}

// Asked in any order, the bound at each grid point is the lightest choke
// there, to the last bit; each reference comes from bounds that were asked
// nothing before.
TEST(OptimalBounds, ChokeBoundIsTheLightestChokeWhateverWasAskedBefore) {
  RandomDuty random(20261220);
  std::mt19937 shuffle(7);
  int finite = 0, points = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Duty duty = random.Make();
    const Parts parts = random.MakeParts(duty.supply.mains, 16);
    const Options options;
    const Bounds asked(duty, parts, options);
    const std::vector<Real>& grid = asked.ChokeGrid();
    std::vector<size_t> order(grid.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), shuffle);
    for (size_t i : order) {
      SCOPED_TRACE("grid point " + std::to_string(i));
      const Real bound = asked.ChokeBound(grid[i]);
      const Real defined = LightestChokeByDefinition(Bounds(duty, parts, options), parts, grid[i]);
      EXPECT_TRUE(SameBits(bound, defined)) << static_cast<double>(bound) << " " << static_cast<double>(defined);
      finite += bound < std::numeric_limits<Real>::infinity() && bound > 0;
      ++points;
    }
  }
  // Both kinds of answer came up.
  EXPECT_GT(finite, points / 10);
  EXPECT_LT(finite, points);
}

// The most turns of every strand option are the last that fit, as the
// winding rules say one turn after the other, on tape cores and rings.
TEST(OptimalBounds, MostTurnsAreTheLastThatFit) {
  RandomDuty random(20261221);
  int rings = 0;
  for (int round = 0; round < 16; ++round) {
    const Duty duty = random.Make();
    const Parts parts = random.MakeParts(duty.supply.mains, 4);
    const Bounds bounds(duty, parts, Options{});
    rings += !duty.supply.mains;
    for (int core = 0; core < static_cast<int>(parts.cores.size()); ++core)
      for (int rank = 0; rank < static_cast<int>(parts.wires.size()) * kMaxStrands; ++rank) {
        const StrandOption& s = bounds.Strand(rank);
        int last = 0;
        while (WindingFits(duty.supply.mains, parts.cores[core], parts.wires[s.wire], s.strands, last + 1)) ++last;
        EXPECT_EQ(bounds.MostTurns(core, rank), last) << "round " << round << " core " << core << " rank " << rank;
      }
  }
  EXPECT_GT(rings, 2);
  EXPECT_LT(rings, 14);
}

// FirstCool as it is defined: the first turns from `turns` (and the core's
// least cool turns) up to the most useful that fit and pass the method's heat
// rule, each tried.
int FirstCoolByDefinition(const Bounds& bounds, const Duty& duty, const Parts& parts, int core, int rank, int turns) {
  const StrandOption& s = bounds.Strand(rank);
  const CoreRow& c = parts.cores[core];
  for (int n = std::max(turns, bounds.LeastCoolTurns(core)); n <= bounds.MostUsefulTurns(core, rank); ++n) {
    const Winding w = WindOn(duty.supply.mains, c, parts.wires[s.wire], s.strands, n);
    if (!w.fits) return -1;
    if (CoolEnough(duty, c, parts.wires[s.wire], s.strands, n, w)) return n;
  }
  return -1;
}

// The heat rule's first cool turns, asked from many turns in any order,
// are the definition's. The catalogues add a ring with a wide hole and a
// thin wire: a thin winding there leaves the rule a negative cooling surface,
// with which it passes whatever the loss.
TEST(OptimalBounds, FirstCoolIsTheFirstWindingThatPassesTheHeatRule) {
  RandomDuty random(20261222);
  std::mt19937 shuffle(11);
  int cool = 0, asked = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Duty duty = random.Make();
    Parts parts = random.MakeParts(duty.supply.mains, 3);
    if (!duty.supply.mains) {
      CoreRow wide = parts.cores.front();
      wide.d_mm = random.Uniform(30, 60), wide.dd_mm = wide.d_mm + 2 * wide.a_mm;
      parts.cores.push_back(wide);
    }
    WireRow thin = parts.wires.front();
    thin.diam_mm = random.Uniform(0.1L, 0.3L), thin.iso_diam_mm = thin.diam_mm * 1.1L;
    thin.section_mm2 = kPi / 4 * thin.diam_mm * thin.diam_mm, thin.g_per_m = thin.section_mm2 * 8.9L;
    parts.wires.push_back(thin);
    const Bounds bounds(duty, parts, Options{});
    struct Question {
      int core, rank, turns;
    };
    std::vector<Question> questions;
    for (int core = 0; core < static_cast<int>(parts.cores.size()); ++core)
      for (int rank = 0; rank < static_cast<int>(parts.wires.size()) * kMaxStrands; ++rank)
        for (int turns : {1, 5, 20, 60, 150, 400}) questions.push_back({core, rank, turns});
    std::shuffle(questions.begin(), questions.end(), shuffle);
    for (const Question& q : questions) {
      const int first = bounds.FirstCool(q.core, q.rank, q.turns);
      EXPECT_EQ(first, FirstCoolByDefinition(Bounds(duty, parts, Options{}), duty, parts, q.core, q.rank, q.turns))
          << "core " << q.core << " rank " << q.rank << " turns " << q.turns;
      cool += first > 0;
      ++asked;
    }
  }
  // Both kinds of answer came up.
  EXPECT_GT(cool, asked / 20);
  EXPECT_LT(cool, asked);
}

}  // namespace
}  // namespace lcf::optimal
