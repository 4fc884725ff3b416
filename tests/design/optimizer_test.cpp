#include "design/filter_designer_optimizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace lcf {
namespace {

struct Call {
  Real L, C;
};

// A design call that returns scripted masses (a negative one fails) and records
// its arguments; after the script it repeats the mass of the call's L.
struct Script {
  std::vector<Real> masses;
  std::vector<Call> calls;
  DesignCall call() {
    return [this](Real& mass, Real L, Real C) {
      const size_t i = calls.size();
      calls.push_back({L, C});
      Real m = i < masses.size() ? masses[i] : MassAt(L);
      if (m < 0) return false;
      mass = m;
      return true;
    };
  }
  Real MassAt(Real L) {
    for (size_t i = 0; i < calls.size() - 1; ++i)
      if (calls[i].L == L) return masses[i];
    return -1;
  }
};

TEST(OptimizeInductance, StepsWhileTheMassFalls) {
  struct Case {
    const char* name;
    std::vector<Real> masses;
    size_t calls;
    int best_step;  // trial index of the result
    bool ok;
  };
  const Case cases[] = {
      {"first design of 10000 g or more is taken", {10000}, 2, 0, true},
      {"a heavier second design stops", {900, 950}, 3, 0, true},
      {"an equal mass stops", {900, 850, 850}, 4, 1, true},
      {"falling to 3·LCrit", {1000, 900, 800, 700, 600, 650}, 7, 4, true},
      {"a failing later design stops", {900, 850, -1}, 4, 1, true},
      {"a failing first design ends it", {-1}, 1, -1, false},
  };
  const Real l_crit = 1e-3L, lc_prod = 2e-6L;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script{c.masses, {}};
    Real filter_mass = -7;
    EXPECT_EQ(OptimizeInductance(l_crit, lc_prod, script.call(), filter_mass), c.ok);
    ASSERT_EQ(script.calls.size(), c.calls);
    if (!c.ok) {
      EXPECT_EQ(filter_mass, -7);
      continue;
    }
    const Call& best = script.calls[c.best_step];
    EXPECT_EQ(script.calls.back().L, best.L);
    EXPECT_EQ(script.calls.back().C, best.C);
    EXPECT_EQ(filter_mass, c.masses[c.best_step]);
    // Inductances by repeated addition of LCrit/2, each with C = LCProd / L.
    Real L = l_crit;
    for (size_t i = 0; i + 1 < script.calls.size(); ++i) {
      EXPECT_EQ(script.calls[i].L, L);
      EXPECT_EQ(script.calls[i].C, lc_prod / L);
      L = L + l_crit * 0.5L;
    }
  }
}

TEST(OptimizeInductance, StopsAfterItsLastStepWithTheLightestDesign) {
  Script script{{}, {}};
  for (int i = 0; i <= kMaxWalkSteps; ++i) script.masses.push_back(5000 - i);
  Real filter_mass = 0;
  EXPECT_TRUE(OptimizeInductance(1e-3L, 2e-6L, script.call(), filter_mass));
  // The first design, kMaxWalkSteps steps, and the lightest once more (a step
  // beyond the script would fail and make one call more).
  ASSERT_EQ(script.calls.size(), static_cast<size_t>(kMaxWalkSteps) + 2);
  EXPECT_EQ(filter_mass, 5000 - kMaxWalkSteps);
  EXPECT_EQ(script.calls.back().L, script.calls[kMaxWalkSteps].L);
}

TEST(OptimizeInductance, ZeroCriticalInductanceDividesByZeroBeforeAnyDesign) {
  Script script{{100}, {}};
  Real filter_mass = 0;
  try {
    OptimizeInductance(0, 1e-6L, script.call(), filter_mass);
    FAIL();
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), kDivByZero);
  }
  EXPECT_TRUE(script.calls.empty());
}

}  // namespace
}  // namespace lcf
