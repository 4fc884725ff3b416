#include "engine/search/capacity_index.h"

#include <algorithm>
#include <limits>

namespace lcf {

void CapacityIndex::Refresh(Catalog& catalog, FieldRef& capacity) {
  if (built_ && generation_ == catalog.Generation()) return;
  records_ = catalog.RecordCount();
  values_ = ReadableValues(catalog, capacity);  // a pass raises the error of the first unread one
  block_max_.clear();
  Real largest = -std::numeric_limits<Real>::infinity();
  for (size_t i = 0; i < values_.size(); ++i) {
    if (values_[i] > largest) largest = values_[i];
    if ((i + 1) % kBlock == 0 || i + 1 == values_.size()) {
      block_max_.push_back(largest);
      largest = -std::numeric_limits<Real>::infinity();
    }
  }
  generation_ = catalog.Generation();
  built_ = true;
}

size_t CapacityIndex::NextAbove(size_t from, Real share) const {
  const size_t n = values_.size();
  size_t i = from;
  while (i < n) {
    if (i % kBlock == 0 && !(block_max_[i / kBlock] > share)) {
      i += kBlock;
      continue;
    }
    if (values_[i] > share) return i;
    ++i;
  }
  return n;
}

}  // namespace lcf
