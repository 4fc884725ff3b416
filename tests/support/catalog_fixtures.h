#pragma once
// Catalogues built in code: small tables that show a fault, and synthetic
// catalogues of any size, for the tests, the benchmarks and the fuzz targets.
#include <string>
#include <vector>

#include "engine/inputs/catalog.h"

namespace lcf {

// A table built row by row: numbers and texts by field name.
class TableBuilder {
 public:
  explicit TableBuilder(std::vector<std::string> number_fields, std::vector<std::string> text_fields = {});
  TableBuilder& Row(std::vector<double> numbers, std::vector<std::string> texts = {});
  const CatalogTable& table() const { return table_; }

 private:
  CatalogTable table_;
  size_t numbers_ = 0;
};

// A loader that hands out a fixed table whatever the name, and counts its opens.
Catalog::Loader FixedTable(CatalogTable table, int* open_count = nullptr);

}  // namespace lcf
