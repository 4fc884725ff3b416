#pragma once
// The capacities of the capacitor catalogue, read once per open, with the
// largest capacity of each block of records, so that a pass can jump to the
// next record whose capacity exceeds a share instead of visiting each one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/inputs/catalog.h"

namespace lcf {

class CapacityIndex {
 public:
  // Reads the field over the table if the catalogue was opened since the last
  // call; stops before the first value that cannot be read.
  void Refresh(Catalog& catalog, FieldRef& capacity);

  // The capacities read, in table order (a NaN is never above anything).
  const std::vector<Real>& Values() const { return values_; }
  // Whether every record's capacity could be read.
  bool Complete() const { return values_.size() == records_; }

  // The first record at or after `from` whose capacity is above `share`, or
  // Values().size() if there is none among the values read.
  size_t NextAbove(size_t from, Real share) const;

 private:
  static constexpr size_t kBlock = 64;

  bool built_ = false;
  uint64_t generation_ = 0;
  size_t records_ = 0;
  std::vector<Real> values_;
  std::vector<Real> block_max_;
};

}  // namespace lcf
