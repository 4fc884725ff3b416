#pragma once
// Which records of a table a search still has to look at, for a query value q
// that the search lowers step by step: record i is wanted when
// upto[i] >= q or beyond[i] < q. A tree of the maxima of `upto` and the minima
// of `beyond` finds the next wanted record in logarithmic time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numbers.h"

namespace lcf {

class CandidateTree {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  // Neither vector may hold a NaN.
  void Assign(const std::vector<Real>& upto, const std::vector<Real>& beyond);
  size_t size() const { return size_; }
  // The first wanted record at or after `from`, or kNone.
  size_t Next(size_t from, Real q) const;

 private:
  bool Wanted(size_t node, Real q) const { return max_upto_[node] >= q || min_beyond_[node] < q; }

  size_t size_ = 0;
  size_t leaves_ = 0;  // a power of two; leaf i is node leaves_ + i
  std::vector<Real> max_upto_, min_beyond_;
};

}  // namespace lcf
