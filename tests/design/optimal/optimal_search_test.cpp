// The optimal search against every candidate tried lightest first, over random
// small catalogues and entries: the same design to the last bit, or none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "check/design_check.h"
#include "design/optimal/candidate.h"
#include "design/optimal/optimal_search.h"
#include "random_duty.h"

namespace lcf::optimal {
namespace {

bool SameBits(Real x, Real y) { return std::memcmp(&x, &y, 10) == 0; }

using fixtures::RandomDuty;

// Rounds of a property test: 8, or as LCF_PROPERTY_ROUNDS says.
int PropertyRounds() {
  const char* rounds_text = std::getenv("LCF_PROPERTY_ROUNDS");
  return rounds_text ? std::atoi(rounds_text) : 8;
}

// The search and the brute force on one random duty and its catalogues.
struct BothResults {
  Result searched, brute;
};
BothResults SearchAndBruteForce(RandomDuty& random, bool pareto) {
  const Duty duty = random.Make();
  const Parts parts = random.MakeParts(duty.supply.mains);
  Options options;
  options.accept_no_data = random.Coin();
  options.pareto = pareto;
  return {FindOptimal(duty, parts, options), FindByBruteForce(duty, parts, options, 400)};
}

// The same records, counts and mass to the last bit.
void ExpectSameDesign(const Design& s, const Design& b) {
  EXPECT_EQ(std::tie(s.core, s.chokes, s.wire, s.strands, s.turns, s.capacitor, s.count),
            std::tie(b.core, b.chokes, b.wire, b.strands, b.turns, b.capacitor, b.count));
  EXPECT_TRUE(SameBits(s.mass_g, b.mass_g));
}

TEST(OptimalSearch, FindsTheLightestCandidateThatPassesAsTheBruteForceDoes) {
  const int rounds = PropertyRounds();
  RandomDuty random(20261217);
  int found = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const BothResults r = SearchAndBruteForce(random, false);
    ASSERT_EQ(r.searched.best.has_value(), r.brute.best.has_value());
    if (!r.brute.best) continue;
    ++found;
    ExpectSameDesign(*r.searched.best, *r.brute.best);
  }
  // The comparison means something only where designs exist.
  EXPECT_GE(found, rounds / 4);
}

// The front of mass against loss: every design that loses less than each
// lighter one, up to the span, as the brute force lists them.
TEST(OptimalSearch, FindsTheFrontAsTheBruteForceDoes) {
  const int rounds = PropertyRounds();
  RandomDuty random(20261218);
  int found = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const BothResults r = SearchAndBruteForce(random, true);
    ASSERT_EQ(r.searched.front.size(), r.brute.front.size());
    found += !r.brute.front.empty();
    for (size_t i = 0; i < r.brute.front.size(); ++i) {
      SCOPED_TRACE("front entry " + std::to_string(i));
      ExpectSameDesign(r.searched.front[i], r.brute.front[i]);
      EXPECT_TRUE(SameBits(r.searched.front[i].loss_W, r.brute.front[i].loss_W));
    }
  }
  // The comparison means something only where designs exist.
  EXPECT_GE(found, rounds / 4);
}

// The search's shortcut for the flux checks says no more than the checks do:
// where it names a refusal, the checks refuse there first, by that check.
TEST(OptimalSearch, FluxShortcutAgreesWithTheChecks) {
  RandomDuty random(20261219);
  int named = 0, tried = 0;
  for (int round = 0; round < 300; ++round) {
    const Duty duty = random.Make();
    const Parts parts = random.MakeParts(duty.supply.mains);
    Design d;
    d.core = random.Int(0, static_cast<int>(parts.cores.size()) - 1);
    d.wire = random.Int(0, static_cast<int>(parts.wires.size()) - 1);
    d.capacitor = random.Int(0, static_cast<int>(parts.capacitors.size()) - 1);
    d.chokes = random.Int(1, 3), d.strands = random.Int(1, 4), d.turns = random.Int(1, 200), d.count = random.Int(1, 20);
    check::DesignFacts facts = CandidateFacts(duty, parts, d, parts.cores[d.core].a_mm * 4 + 10);
    facts.gap_mm = random.Uniform(0.01L, 5);
    ++tried;
    const char* shortcut = SurelyFluxRefuses(facts);
    if (!shortcut) continue;
    ++named;
    const std::vector<check::Check> checks = check::CheckDesignToRefuse(facts, check::Stop::AtFailure);
    EXPECT_EQ(checks.back().id, shortcut) << round;
    EXPECT_EQ(checks.back().status, check::Status::Fail) << round;
  }
  // Both kinds of answer came up.
  EXPECT_GT(named, tried / 10);
  EXPECT_LT(named, tried);
}

}  // namespace
}  // namespace lcf::optimal
