#include "candidate_tree.h"

#include <algorithm>
#include <limits>

namespace lcf {

void CandidateTree::Assign(const std::vector<CandidateBounds>& records) {
  constexpr Real kInf = std::numeric_limits<Real>::infinity();
  size_ = records.size();
  leaves_ = 1;
  while (leaves_ < size_) leaves_ *= 2;
  nodes_.assign(2 * leaves_, CandidateBounds{kInf, -kInf, -kInf, kInf});  // padding is never wanted
  std::copy(records.begin(), records.end(), nodes_.begin() + static_cast<std::ptrdiff_t>(leaves_));
  for (size_t node = leaves_ - 1; node >= 1; --node) {
    const CandidateBounds &l = nodes_[2 * node], &r = nodes_[2 * node + 1];
    nodes_[node] = {std::min(l.lower, r.lower), std::max(l.upto, r.upto), std::max(l.small, r.small),
                    std::min(l.beyond, r.beyond)};
  }
}

size_t CandidateTree::Find(size_t node, size_t first, size_t width, size_t from, Real q) const {
  if (first + width <= from || !MayBeWanted(node, q)) return kNone;
  if (width == 1) return first;
  const size_t half = width / 2;
  const size_t found = Find(2 * node, first, half, from, q);
  return found != kNone ? found : Find(2 * node + 1, first + half, half, from, q);
}

size_t CandidateTree::Next(size_t from, Real q) const {
  if (from >= size_) return kNone;
  const size_t found = Find(1, 0, leaves_, from, q);
  return found < size_ ? found : kNone;
}

}  // namespace lcf
