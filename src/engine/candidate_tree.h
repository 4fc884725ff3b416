#pragma once
// Which records of a table a search still has to look at, for a query value q
// that the search lowers step by step. Record i is wanted when
//   lower[i] <= q <= upto[i],  or  q <= small[i],  or  q > beyond[i].
// A tree of the extremes of each bound over ranges of records finds the next
// wanted record without visiting the others one by one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numbers.h"

namespace lcf {

struct CandidateBounds {
  Real lower, upto, small, beyond;  // no NaN
};

class CandidateTree {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  void Assign(const std::vector<CandidateBounds>& records);
  size_t size() const { return size_; }
  // The first wanted record at or after `from`, or kNone.
  size_t Next(size_t from, Real q) const;

 private:
  // Exact for a leaf; for a range, false only when no record in it is wanted.
  bool MayBeWanted(size_t node, Real q) const {
    const CandidateBounds& b = nodes_[node];
    return (b.lower <= q && q <= b.upto) || q <= b.small || q > b.beyond;
  }
  size_t Find(size_t node, size_t first, size_t width, size_t from, Real q) const;

  size_t size_ = 0;
  size_t leaves_ = 0;  // a power of two; leaf i is node leaves_ + i
  // Per node: the least lower, the greatest upto and small, the least beyond.
  std::vector<CandidateBounds> nodes_;
};

}  // namespace lcf
