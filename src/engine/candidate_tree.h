#pragma once
// Which records of a table a search still has to look at, for a query value q
// that the search lowers step by step. Record i is wanted when
//   lower[i] <= q <= upto[i],  or  q <= small[i],  or  q > beyond[i].
// A tree of the extremes of each bound over ranges of records finds the next
// wanted record without visiting the others one by one. The bounds are filled
// in blocks, when a search first reaches a block; until then its records count
// as wanted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numbers.h"

namespace lcf {

struct CandidateBounds {
  Real lower, upto, small, beyond;  // no NaN
  static CandidateBounds Always();
  static CandidateBounds Never();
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
    for (;;) {
      const size_t found = from < size_ ? Find(1, 0, leaves_, from, q) : kNone;
      if (found >= size_) return kNone;
      const size_t block = found / kBlock;
      if (known_[block]) return found;
      const size_t first = block * kBlock, count = std::min(kBlock, size_ - first);
      std::vector<CandidateBounds> bounds(count);
      fill(first, count, bounds.data());
      Store(first, bounds);
      known_[block] = true;
    }
  }

 private:
  // Stored as doubles rounded outwards, which only widens what is wanted.
  struct Node {
    double lower, upto, small, beyond;
  };
  // Exact for a leaf; for a range, false only when no record in it is wanted.
  static bool MayBeWanted(const Node& b, Real q) {
    return (b.lower <= q && q <= b.upto) || q <= b.small || q > b.beyond;
  }
  size_t Find(size_t node, size_t first, size_t width, size_t from, Real q) const;
  void Store(size_t first, const std::vector<CandidateBounds>& bounds);

  size_t size_ = 0;
  size_t leaves_ = 0;  // a power of two; leaf i is node leaves_ + i
  std::vector<Node> nodes_;
  std::vector<bool> known_;  // per block
};

}  // namespace lcf
