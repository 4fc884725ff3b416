#include "engine/inputs/catalog.h"

#include "base/number_format.h"

namespace lcf {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

Catalog::Catalog(std::string component_name, Loader loader)
    : component_name_(std::move(component_name)), loader_(std::move(loader)) {}

void Catalog::SetTableName(std::string table_name) {
  if (active_) throw CalcError(component_name_ + ": Cannot perform this operation on an open dataset");
  table_name_ = std::move(table_name);
}

void Catalog::Open() {
  if (active_) return;
  table_ = loader_(table_name_);
  active_ = true;
  ++generation_;
  pos_ = 0;
  eof_ = table_.records == 0;
}

void Catalog::Close() {
  if (!active_) return;
  active_ = false;
  table_ = CatalogTable{};
}

void Catalog::RequireActive() const {
  if (!active_) throw CalcError(component_name_ + ": Cannot perform this operation on a closed dataset");
}

void Catalog::First() {
  RequireActive();
  pos_ = 0;
  eof_ = table_.records == 0;
}

void Catalog::Next() {
  RequireActive();
  if (pos_ + 1 < table_.records) {
    ++pos_;
  } else {
    eof_ = true;  // stays on the last record
  }
}

void Catalog::MoveTo(size_t record) {
  RequireActive();
  if (record >= table_.records) throw CalcError(component_name_ + ": no record " + std::to_string(record + 1));
  pos_ = record;
  eof_ = false;
}

bool Catalog::Eof() const {
  RequireActive();
  return eof_;
}

size_t Catalog::RecordCount() const {
  RequireActive();
  return table_.records;
}

int Catalog::FieldIndex(std::string_view name) const {
  RequireActive();
  for (size_t i = 0; i < table_.columns.size(); ++i)
    if (SameNameIgnoringCase(table_.columns[i].name, name)) return static_cast<int>(i);
  return -1;
}

Real Catalog::RealAtSlow(int field) const {
  RequireActive();
  if (table_.records == 0) throw CalcError(component_name_ + ": the table has no records");
  const CatalogColumn& column = table_.columns.at(field);
  if (!column.valid[pos_])
    throw CalcError(component_name_ + ": '" + (pos_ < column.texts.size() ? column.texts[pos_] : std::string()) +
                    "' in field '" + column.name + "' of record " + std::to_string(pos_ + 1) + " is not a number");
  return static_cast<Real>(column.numbers[pos_]);
}

std::string Catalog::TextAt(int field) const {
  RequireActive();
  if (table_.records == 0) throw CalcError(component_name_ + ": the table has no records");
  const CatalogColumn& column = table_.columns.at(field);
  if (column.is_text && pos_ < column.texts.size()) return column.texts[pos_];
  if (!column.valid[pos_]) return {};
  // Fifteen digits read back as the typed value; the locale's separator never enters.
  return FormatNumber(column.numbers[pos_], NumberFormat{.digits = NumberFormat::Digits::kGeneral, .precision = 15});
}

void FieldRef::Resolve() {
  index_ = catalog_->FieldIndex(name_);
  if (index_ < 0) throw CalcError(catalog_->ComponentName() + ": Field '" + name_ + "' not found");
  generation_ = catalog_->Generation();
}

bool SeekAbove(Catalog& catalog, FieldRef& field, Real threshold) {
  catalog.First();
  while (!catalog.Eof()) {
    if (field.AsReal() > threshold) return true;
    catalog.Next();
  }
  return false;
}

std::vector<Real> ReadableValues(Catalog& catalog, FieldRef& field) {
  std::vector<Real> values;
  values.reserve(catalog.RecordCount());
  for (size_t i = 0; i < catalog.RecordCount(); ++i) {
    catalog.MoveTo(i);
    try {
      values.push_back(field.AsReal());
    } catch (const CalcError&) {
      break;
    }
  }
  return values;
}

}  // namespace lcf
