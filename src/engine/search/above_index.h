#pragma once
// SeekAbove without the scan: the running maximum of a field over the table,
// built once per open of the catalogue, tells where the scan would stop.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/inputs/catalog.h"

namespace lcf {

class AboveIndex {
 public:
  // What SeekAbove(catalog, field, threshold) does: the same result, the same
  // current record, and the same error where the scan would read a value that
  // is not a number.
  bool Seek(Catalog& catalog, FieldRef& field, Real threshold);

 private:
  void Build(Catalog& catalog, FieldRef& field);

  bool built_ = false;
  uint64_t generation_ = 0;
  size_t records_ = 0;
  // Over the records before the first unreadable value (all, if none).
  std::vector<Real> running_max_;
};

}  // namespace lcf
