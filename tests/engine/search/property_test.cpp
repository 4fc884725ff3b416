// The indexed searches against the plain scans over random catalogue sets with
// forced ties and entries at their limits: the same outcome of every press and
// of every design call, field by field and bit by bit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "rig.h"
#include "support/random_catalogs.h"

namespace lcf::test {
namespace {

bool SameBits(Real x, Real y) { return std::memcmp(&x, &y, 10) == 0; }  // the 80 value bits

std::string TrialsDifference(const std::vector<Trial>& a, const std::vector<Trial>& b) {
  if (a.size() != b.size()) return "count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameBits(a[i].L, b[i].L) || !SameBits(a[i].C, b[i].C) || !SameBits(a[i].mass, b[i].mass) || a[i].ok != b[i].ok)
      return "trial " + std::to_string(i);
  return "";
}

// Where a design leaves the catalogues: the records the report reads.
std::vector<size_t> Cursors(const Rig& rig) {
  return {rig.s_core.RecNo(), rig.f_core.RecNo(), rig.wire.RecNo(), rig.cap.RecNo()};
}

struct Pair {
  Pair(const CatalogSet& set, const EntryValues& e)
      : indexed(set.wires, set.s_core, set.f_core, set.cap), plain(set.wires, set.s_core, set.f_core, set.cap) {
    indexed.entries = e;
    plain.entries = e;
    plain.designer.SetReferenceSearches(true);
  }
  Rig indexed, plain;
};

// One design call on both, after which everything must be the same.
void CompareDesignCall(Pair& p, Real L, Real C) {
  SCOPED_TRACE("L " + std::to_string(static_cast<double>(L)) + ", C " + std::to_string(static_cast<double>(C)));
  auto call = [&](Rig& rig, Real& mass, bool& ok) -> std::string {
    try {
      ok = rig.designer.DesignFilter(mass, L, C);
      return "";
    } catch (const CalcError& e) {
      return e.what();
    }
  };
  Real mass_i = 0, mass_p = 0;
  bool ok_i = false, ok_p = false;
  const std::string error_i = call(p.indexed, mass_i, ok_i), error_p = call(p.plain, mass_p, ok_p);
  EXPECT_EQ(error_i, error_p);
  EXPECT_EQ(ok_i, ok_p);
  EXPECT_TRUE(SameBits(mass_i, mass_p));
  EXPECT_EQ(StateDifference(p.indexed.designer.State(), p.plain.designer.State()), "");
  EXPECT_EQ(Cursors(p.indexed), Cursors(p.plain));
}

TEST(SearchProperty, IndexedSearchesGiveThePlainScansDesigns) {
  // LCF_PROPERTY_ROUNDS and LCF_PROPERTY_SEED run longer or other comparisons.
  const char* rounds_text = std::getenv("LCF_PROPERTY_ROUNDS");
  const char* seed_text = std::getenv("LCF_PROPERTY_SEED");
  const int rounds = rounds_text ? std::atoi(rounds_text) : 300;
  RandomCatalogs random(seed_text ? std::strtoull(seed_text, nullptr, 10) : 20261216);
  int designs = 0, no_design = 0, errors = 0, calls = 0;
  for (int round = 0; round < rounds; ++round) {
    const CatalogSet set = random.Catalogs(round % 8 == 0 ? 100 : 24);
    const EntryValues e = random.Entries(round);
    SCOPED_TRACE("round " + std::to_string(round));
    Pair p(set, e);
    bool found_i = false, found_p = false;
    const std::string error_i = p.indexed.Press(&found_i), error_p = p.plain.Press(&found_p);
    ASSERT_EQ(error_i, error_p);
    ASSERT_EQ(found_i, found_p);
    ASSERT_EQ(StateDifference(p.indexed.designer.State(), p.plain.designer.State()), "");
    ASSERT_EQ(TrialsDifference(p.indexed.designer.Trials(), p.plain.designer.Trials()), "");
    ASSERT_EQ(p.indexed.report, p.plain.report);
    if (!error_i.empty()) {
      errors += error_i != "rules";
      continue;
    }
    if (!found_i) {
      ++no_design;
      continue;
    }
    ++designs;
    // Every design call again, one by one, and calls whose capacitance makes a
    // share of 2, 4 or 8 capacitors equal an exact binary capacity.
    p.indexed.OpenAll();
    p.plain.OpenAll();
    std::vector<std::pair<Real, Real>> lc;
    for (const Trial& t : p.indexed.designer.Trials()) lc.push_back({t.L, t.C});
    const Real L = p.indexed.designer.State().LCrit;
    for (int k : {1, 2, 4, 8})
      lc.push_back({L, static_cast<Real>(k) * std::ldexp(976.5625e-6L, static_cast<int>(round % 12) - 6)});
    for (const auto& [l, c] : lc) {
      CompareDesignCall(p, l, c);
      ++calls;
      if (HasFailure()) return;
    }
  }
  std::printf("designs %d, no design %d, errors %d, design calls compared %d\n", designs, no_design, errors, calls);
  EXPECT_GT(designs, rounds / 5);
  EXPECT_GT(no_design, rounds / 10);
}

}  // namespace
}  // namespace lcf::test
