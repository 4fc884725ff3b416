#pragma once
// A catalogue field that the design check reads where a catalogue has it: the
// design method never reads it, so a catalogue set without it still designs.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/inputs/catalog.h"
#include "check/field_ranges.h"

namespace lcf::check {

class OptionalField {
 public:
  OptionalField(Catalog& catalog, const char* name)
      : catalog_(&catalog), name_(name), range_(OptionalFieldRange(name)) {}
  // The current record's value; none where the field is absent, empty (read as
  // 0), unreadable or outside its range (field_ranges.h), and for a field
  // without a range: the catalogue does not say. A table made by hand past the
  // catalogue tool thus gives the check no limit of 1600 T.
  std::optional<Real> Value();
  // The current record's text; empty where the field is absent.
  std::string Text();

 private:
  int Index();

  Catalog* catalog_;
  const char* name_;
  const FieldRange* range_;
  uint64_t generation_ = UINT64_MAX;  // looked up once per open
  int index_ = -1;
};

}  // namespace lcf::check
