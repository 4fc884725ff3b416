#pragma once
// Which records of a table a search still has to look at, for a query value q
// that the search lowers step by step. Record i is wanted when
//   lower[i] <= q <= upto[i],  or  q > beyond[i].
// A tree of the extremes of each bound over runs of records finds the next run
// that may hold a wanted record without visiting the others one by one. The
// bounds are filled in blocks, when a search first reaches a block; until then
// its records count as wanted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formulas/numbers.h"

namespace lcf {

struct CandidateBounds {
  Real lower, upto, beyond;  // no NaN
  static CandidateBounds Always();
};

class CandidateTree {
 public:
  static constexpr size_t kNone = SIZE_MAX;
  static constexpr size_t kBlock = 64;

  // n records, none of their bounds known yet.
  void Reset(size_t n);
  size_t size() const { return size_; }

  // The first wanted record at or after `from`, or kNone. Calls
  // fill(first, count, out) for each block it has to know, which writes the
  // bounds of records first .. first + count - 1 to out[0 .. count - 1].
  template <class Fill>
  size_t Next(size_t from, Real q, Fill&& fill) {
    if (from >= size_) return kNone;
    for (size_t leaf = from / kLeaf;;) {
      leaf = FindLeaf(1, 0, leaves_, leaf, q);
      if (leaf == kNone) return kNone;
      const size_t block = leaf / (kBlock / kLeaf);
      if (!known_[block]) {
        CandidateBounds bounds[kBlock];
        const size_t first = block * kBlock;
        fill(first, std::min(kBlock, size_ - first), bounds);
        Store(block, bounds);
        continue;  // the block's extremes are known now
      }
      const size_t first = leaf * kLeaf, end = std::min(first + kLeaf, size_);
      for (size_t i = std::max(from, first); i < end; ++i)
        if (MayBeWanted(records_[i], q)) return i;
      ++leaf;
    }
  }

 private:
  // Stored as doubles rounded outwards, which only widens what is wanted.
  struct Node {
    double lower, upto, beyond;
  };
  // Exact for a record; for a range, false only when no record in it is wanted.
  static bool MayBeWanted(const Node& b, Real q) {
    return (b.lower <= q && q <= b.upto) || q > b.beyond;
  }
  // The first leaf at or after `from` in the subtree `node` (covering leaves
  // first .. first + width - 1) whose extremes say it may hold a wanted record.
  size_t FindLeaf(size_t node, size_t first, size_t width, size_t from, Real q) const;
  void Store(size_t block, const CandidateBounds* bounds);
  static Node Merge(const Node& l, const Node& r);  // the extremes of both
  void Join(size_t node);                           // a node's extremes from its two children

  // A leaf of the tree holds the extremes of a few records: small enough to be
  // scanned, large enough to keep the tree small beside the table.
  static constexpr size_t kLeaf = 8;
  static_assert(kBlock % kLeaf == 0);

  size_t size_ = 0;
  size_t used_leaves_ = 0;
  size_t leaves_ = 0;  // a power of two; leaf i's extremes are node leaves_ + i
  std::vector<Node> nodes_;
  std::vector<bool> known_;  // per block
  // Per record; written block by block as the blocks become known, so a large
  // table costs memory only for the blocks a search reaches.
  std::unique_ptr<Node[]> records_;
  size_t records_capacity_ = 0;
};

}  // namespace lcf
