#pragma once
// What the program demands of its four catalogues: the fields it reads and the
// field by which each must be sorted.
#include <optional>
#include <string>
#include <vector>

#include "catalog.h"
#include "catalog_csv.h"

namespace lcf::tool {

struct CatalogRule {
  const char* component;  // "S_Core", as the program names the catalogue
  const char* file;       // "S_Core.Db"
  const char* sort_field;
  std::vector<const char*> number_fields;
  const char* type_field;  // read as text
};

const std::vector<CatalogRule>& ProgramCatalogRules();

// The rule of a table by its file name without folder and extension, letter
// case aside ("s_core.db" is S_Core); none for any other name.
const CatalogRule* RuleForFile(const std::string& path);

// The first record out of ascending order of a number field (equal neighbours
// are in order), as a message naming it; none when the order holds. Records
// count from 1, lines are those of the CSV file.
std::optional<std::string> FindOrderFault(const CsvTable& csv, size_t field);

// Opens the four catalogues in `folder` as the program does and lists what is
// wrong with them: a file that cannot be read, an empty table, a missing field,
// a value that is not a number, records out of order. Empty when all is well.
std::vector<std::string> CheckCatalogFolder(const std::string& folder);

}  // namespace lcf::tool
