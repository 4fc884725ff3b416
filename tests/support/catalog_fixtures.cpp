#include "support/catalog_fixtures.h"

#include <memory>

#include "engine/formulas/numbers.h"

namespace lcf {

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
      std::string& text = texts[i - numbers_];
      Real value = 0;
      const bool ok = text.empty() || TryParseReal(text, '.', &value);
      column.numbers.push_back(static_cast<double>(value));
      column.valid.push_back(ok);
      column.texts.push_back(std::move(text));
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

}  // namespace lcf
