// With the shipped catalogues, almost every case of the design grid must give a
// filter an engineer would build: at most 4 chokes in series and at most 50
// capacitors in parallel.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "shipped_catalogs.h"

namespace lcf::test {
namespace {

constexpr int kMaxChokes = 4;
constexpr int kMaxCapacitors = 50;

bool Buildable(const Outcome& o) {
  return o.found && o.state.ChokeCount <= kMaxChokes && o.state.CapCount <= kMaxCapacitors;
}

TEST(ShippedCatalogues, NearlyTheWholeGridGivesABuildableFilter) {
  ShippedCatalogs catalogs;
  const std::vector<Case> grid = CoverageGrid();
  ASSERT_EQ(grid.size(), 3150u);  // 25 load points × 2 × 3 × 3 × 7 supplies

  int counted = 0, buildable = 0;
  std::map<std::string, int> shortfalls;  // by load point and supply
  for (const Case& c : grid) {
    const Outcome o = Design(c, catalogs);
    if (!o.checked) continue;
    ++counted;
    // Shipped data must never make a run fail with an error.
    ASSERT_EQ(o.error, "") << c.Describe();
    if (Buildable(o)) {
      ++buildable;
      continue;
    }
    std::string why = !o.found                          ? "no design"
                      : o.state.ChokeCount > kMaxChokes ? std::to_string(o.state.ChokeCount) + " chokes"
                                                        : std::to_string(o.state.CapCount) + " capacitors";
    ++shortfalls[c.Load() + ", overheat " + Text(c.overheat) + ", " + c.Supply() + ": " + why];
  }
  const double share = static_cast<double>(buildable) / counted;
  std::cout << "Buildable designs: " << buildable << " of " << counted << " cases (" << share * 100 << " %)\n";
  for (const auto& [what, n] : shortfalls) std::cout << "  short x" << n << ": " << what << '\n';
  EXPECT_EQ(counted, 3150);  // the input check accepts every case of the grid
  EXPECT_GE(share, 0.95);
}

}  // namespace
}  // namespace lcf::test
