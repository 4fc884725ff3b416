#include "engine/search/above_index.h"

#include <algorithm>
#include <limits>

namespace lcf {

void AboveIndex::Build(Catalog& catalog, FieldRef& field) {
  records_ = catalog.RecordCount();
  // The scan stops with an error at an unreadable value unless a record before
  // it is above the threshold.
  running_max_ = ReadableValues(catalog, field);
  Real largest = -std::numeric_limits<Real>::infinity();
  for (Real& v : running_max_) {
    if (v > largest) largest = v;  // a NaN is never above anything
    v = largest;
  }
  generation_ = catalog.Generation();
  built_ = true;
}

bool AboveIndex::Seek(Catalog& catalog, FieldRef& field, Real threshold) {
  if (!built_ || generation_ != catalog.Generation()) Build(catalog, field);
  const auto above = std::upper_bound(running_max_.begin(), running_max_.end(), threshold);
  if (above != running_max_.end()) {
    catalog.MoveTo(static_cast<size_t>(above - running_max_.begin()));
    return true;
  }
  if (running_max_.size() < records_) {
    catalog.MoveTo(running_max_.size());
    field.AsReal();                               // raises the scan's error
    return SeekAbove(catalog, field, threshold);  // not reached while the table is unchanged
  }
  if (records_ == 0) {
    catalog.First();
    return false;
  }
  catalog.MoveTo(records_ - 1);  // where the scan ends: on the last record, past the end
  catalog.Next();
  return false;
}

}  // namespace lcf
