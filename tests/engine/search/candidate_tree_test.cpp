#include "engine/search/candidate_tree.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace lcf {
namespace {

bool Wanted(const CandidateBounds& b, Real q) { return (b.lower <= q && q <= b.upto) || q > b.beyond; }

// Every query against a plain walk over the records, on tables whose bounds
// interleave (so that ranges of the tree look wanted when no record in them is).
TEST(CandidateTree, NextIsTheFirstWantedRecordFromAPlace) {
  constexpr Real kInf = std::numeric_limits<Real>::infinity();
  std::mt19937_64 rng(5);
  auto pick = [&](int hi) { return static_cast<Real>(rng() % (hi + 1)); };
  for (size_t n : {0u, 1u, 2u, 3u, 7u, 64u, 100u, 300u, 1100u}) {
    std::vector<CandidateBounds> records;
    for (size_t i = 0; i < n; ++i) {
      CandidateBounds b{pick(40), pick(40), kInf};
      if (rng() % 4 == 0) b.beyond = pick(60);
      if (rng() % 8 == 0) b = {-kInf, kInf, kInf};  // always
      if (rng() % 8 == 0) b = {kInf, -kInf, kInf};  // never
      records.push_back(b);
    }
    CandidateTree tree;
    tree.Reset(n);
    ASSERT_EQ(tree.size(), n);
    std::vector<int> fills((n + CandidateTree::kBlock - 1) / CandidateTree::kBlock);
    auto fill = [&](size_t first, size_t count, CandidateBounds* out) {
      ASSERT_EQ(first % CandidateTree::kBlock, 0u);
      ++fills[first / CandidateTree::kBlock];
      for (size_t k = 0; k < count; ++k) out[k] = records[first + k];
    };
    // From the back, so that blocks are filled as a search reaches them.
    for (Real q = 62; q >= -1; q -= 0.5L) {
      for (size_t from = n + 1; from-- > 0;) {
        size_t expected = CandidateTree::kNone;
        for (size_t i = from; i < n; ++i)
          if (Wanted(records[i], q)) {
            expected = i;
            break;
          }
        ASSERT_EQ(tree.Next(from, q, fill), expected)
            << "n " << n << " q " << static_cast<double>(q) << " from " << from;
      }
    }
    for (int f : fills) EXPECT_LE(f, 1);  // each block filled once at most
  }
}

}  // namespace
}  // namespace lcf
