#include "candidate_tree.h"

#include <algorithm>
#include <limits>

namespace lcf {

void CandidateTree::Assign(const std::vector<Real>& upto, const std::vector<Real>& beyond) {
  constexpr Real kInf = std::numeric_limits<Real>::infinity();
  size_ = upto.size();
  leaves_ = 1;
  while (leaves_ < size_) leaves_ *= 2;
  max_upto_.assign(2 * leaves_, -kInf);
  min_beyond_.assign(2 * leaves_, kInf);  // padding leaves are never wanted
  for (size_t i = 0; i < size_; ++i) {
    max_upto_[leaves_ + i] = upto[i];
    min_beyond_[leaves_ + i] = beyond[i];
  }
  for (size_t node = leaves_ - 1; node >= 1; --node) {
    max_upto_[node] = std::max(max_upto_[2 * node], max_upto_[2 * node + 1]);
    min_beyond_[node] = std::min(min_beyond_[2 * node], min_beyond_[2 * node + 1]);
  }
}

size_t CandidateTree::Next(size_t from, Real q) const {
  if (from >= size_) return kNone;
  // Climb from the leaf while the part to the right of the path holds nothing
  // wanted, then descend into the leftmost wanted subtree.
  size_t node = leaves_ + from;
  if (Wanted(node, q)) return from;
  for (;;) {
    while (node & 1) {  // a right child (or the root): what lies right of it is an ancestor's
      if (node == 1) return kNone;
      node >>= 1;
    }
    ++node;  // the sibling to the right
    if (Wanted(node, q)) break;
  }
  while (node < leaves_) node = Wanted(2 * node, q) ? 2 * node : 2 * node + 1;
  const size_t record = node - leaves_;
  return record < size_ ? record : kNone;
}

}  // namespace lcf
