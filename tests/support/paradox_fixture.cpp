#include "paradox_fixture.h"

#include <algorithm>

#include "px_writer.h"

namespace lcf::test {
namespace {

constexpr int kCodePage = 1251;

// The number columns first, then the text ones: the order of the fields in the file.
std::vector<const CatalogColumn*> FileOrder(const CatalogTable& table) {
  std::vector<const CatalogColumn*> columns;
  for (bool text : {false, true})
    for (const CatalogColumn& column : table.columns)
      if (column.is_text == text) columns.push_back(&column);
  return columns;
}

PxField FieldOf(const CatalogColumn& column) {
  if (!column.is_text) return {column.name, pxfNumber, 8};
  size_t width = 1;
  for (const std::string& text : column.texts) width = std::max(width, FromUtf8(text, kCodePage).size());
  return {column.name, pxfAlpha, static_cast<int>(width)};
}

}  // namespace

void WriteParadoxFixture(const std::string& path, const CatalogTable& table) {
  const std::vector<const CatalogColumn*> columns = FileOrder(table);
  std::vector<PxField> fields;
  for (const CatalogColumn* column : columns) fields.push_back(FieldOf(*column));
  PxWriter writer(path, fields, kCodePage);
  for (size_t r = 0; r < table.records; ++r) {
    PxRecord record;
    for (const CatalogColumn* column : columns) {
      if (!column->is_text)
        record.emplace_back(column->numbers.at(r));
      else if (!column->texts.at(r).empty())
        record.emplace_back(column->texts[r]);
      else
        record.emplace_back();  // left empty
    }
    writer.Put(record);
  }
  writer.Close();
}

void WriteParadoxCatalogs(const std::string& folder, const CatalogSet& set) {
  WriteParadoxFixture(folder + "/S_Core.Db", set.s_core);
  WriteParadoxFixture(folder + "/F_Core.Db", set.f_core);
  WriteParadoxFixture(folder + "/Wires.Db", set.wires);
  WriteParadoxFixture(folder + "/Cap.Db", set.cap);
}

}  // namespace lcf::test
