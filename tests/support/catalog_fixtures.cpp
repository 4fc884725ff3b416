#include "support/catalog_fixtures.h"

#include <memory>

#include "engine/formulas/numbers.h"

namespace lcf {
namespace {

// A text cell as a file loader hands it over: also read as a number where it
// reads as one.
void PushText(CatalogColumn& column, std::string text) {
  Real value = 0;
  const bool ok = text.empty() || TryParseReal(text, '.', &value);
  column.numbers.push_back(static_cast<double>(value));
  column.valid.push_back(ok);
  column.texts.push_back(std::move(text));
}

}  // namespace

TableBuilder::TableBuilder(std::vector<std::string> number_fields, std::vector<std::string> text_fields)
    : numbers_(number_fields.size()) {
  for (auto& name : number_fields) table_.columns.push_back(CatalogColumn{std::move(name), false, {}, {}, {}});
  for (auto& name : text_fields) table_.columns.push_back(CatalogColumn{std::move(name), true, {}, {}, {}});
}

TableBuilder& TableBuilder::Row(std::vector<double> numbers, std::vector<std::string> texts) {
  numbers.resize(numbers_);
  texts.resize(table_.columns.size() - numbers_);
  for (size_t i = 0; i < table_.columns.size(); ++i) {
    CatalogColumn& column = table_.columns[i];
    if (column.is_text) {
      PushText(column, std::move(texts[i - numbers_]));
    } else {
      column.numbers.push_back(numbers[i]);
      column.valid.push_back(1);
    }
  }
  ++table_.records;
  return *this;
}

Catalog::Loader FixedTable(CatalogTable table, int* open_count) {
  auto shared = std::make_shared<CatalogTable>(std::move(table));
  return [shared, open_count](const std::string&) {
    if (open_count) ++*open_count;
    return *shared;
  };
}

namespace test {
namespace {

CatalogTable Parts(const std::vector<std::string>& fields, const char* name_field,
                   const std::vector<std::vector<double>>& rows, const std::vector<std::string>& names,
                   const std::string& unnamed, bool numbered) {
  TableBuilder b(fields, {name_field});
  for (size_t i = 0; i < rows.size(); ++i)
    b.Row(rows[i], {i < names.size() ? names[i] : numbered ? unnamed + std::to_string(i) : unnamed});
  return b.table();
}

}  // namespace

CatalogTable Wires(std::vector<std::vector<double>> rows, bool with_iso_diam) {
  std::vector<std::string> fields = kWireFields;
  if (!with_iso_diam) fields.erase(fields.begin() + 2);
  TableBuilder b(fields);
  for (auto& r : rows) {
    if (!with_iso_diam) r.erase(r.begin() + 2);
    b.Row(r);
  }
  return b.table();
}

CatalogTable SteelCores(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& names) {
  return Parts(kSteelFields, "TypeSize", rows, names, "ШЛ", true);
}

CatalogTable FerriteCores(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& names) {
  return Parts(kFerriteFields, "TypeSize", rows, names, "К", true);
}

CatalogTable Capacitors(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& names) {
  return Parts(kCapFields, "Type", rows, names, "К50-35", false);
}

void AddNumberField(CatalogTable& table, const std::string& field, const std::vector<double>& values) {
  CatalogColumn column{field, false, {}, {}, {}};
  for (size_t r = 0; r < table.records; ++r) {
    column.numbers.push_back(values.at(r));
    column.valid.push_back(1);
  }
  table.columns.push_back(std::move(column));
}

void AddNumberField(CatalogTable& table, const std::string& field, double value) {
  AddNumberField(table, field, std::vector<double>(table.records, value));
}

void AddTextField(CatalogTable& table, const std::string& field, const std::string& value) {
  CatalogColumn column{field, true, {}, {}, {}};
  for (size_t r = 0; r < table.records; ++r) PushText(column, value);
  table.columns.push_back(std::move(column));
}

CatalogTable SmallWires() { return Wires(kWireRows); }
CatalogTable SmallSteel() { return SteelCores(kSteelRows, kSteelNames); }
CatalogTable SmallFerrite() { return FerriteCores(kFerriteRows, kFerriteNames); }
CatalogTable SmallCaps() { return Capacitors(kCapRows); }

CatalogSet SmallFolder() { return {SmallSteel(), SmallFerrite(), SmallWires(), Capacitors(kCapRows, kCapNames)}; }

}  // namespace test
}  // namespace lcf
