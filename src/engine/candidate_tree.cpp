#include "candidate_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lcf {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();

double Down(Real v) {
  double d = static_cast<double>(v);
  if (d > v) d = std::nextafter(d, -std::numeric_limits<double>::infinity());
  return d;
}
double Up(Real v) {
  double d = static_cast<double>(v);
  if (d < v) d = std::nextafter(d, std::numeric_limits<double>::infinity());
  return d;
}

}  // namespace

CandidateBounds CandidateBounds::Always() { return {-kInf, kInf, -kInf, kInf}; }
CandidateBounds CandidateBounds::Never() { return {kInf, -kInf, -kInf, kInf}; }

void CandidateTree::Reset(size_t n) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  size_ = n;
  leaves_ = 1;
  while (leaves_ < size_) leaves_ *= 2;
  // Records not known yet are wanted at every q; padding never.
  nodes_.assign(2 * leaves_, Node{inf, -inf, -inf, inf});
  for (size_t i = 0; i < size_; ++i) nodes_[leaves_ + i] = Node{-inf, inf, -inf, inf};
  for (size_t node = leaves_ - 1; node >= 1; --node) {
    const Node &l = nodes_[2 * node], &r = nodes_[2 * node + 1];
    nodes_[node] = {std::min(l.lower, r.lower), std::max(l.upto, r.upto), std::max(l.small, r.small),
                    std::min(l.beyond, r.beyond)};
  }
  known_.assign((size_ + kBlock - 1) / kBlock, false);
}

void CandidateTree::Store(size_t first, const std::vector<CandidateBounds>& bounds) {
  for (size_t k = 0; k < bounds.size(); ++k) {
    const CandidateBounds& b = bounds[k];
    nodes_[leaves_ + first + k] = Node{Down(b.lower), Up(b.upto), Up(b.small), Down(b.beyond)};
  }
  // The ancestors of the block's leaves, level by level.
  size_t lo = (leaves_ + first) / 2, hi = (leaves_ + first + bounds.size() - 1) / 2;
  for (; lo >= 1; lo /= 2, hi /= 2) {
    for (size_t node = lo; node <= hi; ++node) {
      const Node &l = nodes_[2 * node], &r = nodes_[2 * node + 1];
      nodes_[node] = {std::min(l.lower, r.lower), std::max(l.upto, r.upto), std::max(l.small, r.small),
                      std::min(l.beyond, r.beyond)};
    }
    if (lo == 1) break;
  }
}

size_t CandidateTree::Find(size_t node, size_t first, size_t width, size_t from, Real q) const {
  if (first + width <= from || !MayBeWanted(nodes_[node], q)) return kNone;
  if (width == 1) return first;
  const size_t half = width / 2;
  const size_t found = Find(2 * node, first, half, from, q);
  return found != kNone ? found : Find(2 * node + 1, first + half, half, from, q);
}

}  // namespace lcf
