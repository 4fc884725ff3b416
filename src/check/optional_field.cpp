#include "check/optional_field.h"

namespace lcf::check {

int OptionalField::Index() {
  if (!catalog_->Active() || catalog_->RecordCount() == 0) return -1;
  if (generation_ != catalog_->Generation()) {
    index_ = catalog_->FieldIndex(name_);
    generation_ = catalog_->Generation();
  }
  return index_;
}

std::optional<Real> OptionalField::Value() {
  const int field = Index();
  if (field < 0 || !range_) return std::nullopt;
  try {
    const Real v = catalog_->RealAt(field);
    if (InFieldRange(*range_, v)) return v;
  } catch (const CalcError&) {
  }
  return std::nullopt;
}

std::string OptionalField::Text() {
  const int field = Index();
  return field < 0 ? std::string() : catalog_->TextAt(field);
}

}  // namespace lcf::check
