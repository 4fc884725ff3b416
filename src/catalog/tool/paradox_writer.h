#pragma once
#include <string>
#include <vector>

#include "catalog_csv.h"

namespace lcf::tool {

// Writes the CSV's records as a Paradox table: number fields as Number (64-bit
// reals, an empty value as a blank), text fields as Alpha just wide enough for
// their longest value, names and texts in Windows-1251, the header's code page
// 1251. The file appears whole or not at all: it is written under a temporary
// name beside its place and renamed over it at the end. Throws ToolError.
void WriteParadoxTable(const CsvTable& csv, const std::vector<FieldSpec>& fields, const std::string& path);

// UTF-8 to Windows-1251; ToolError naming `what` for a character the code page
// lacks or for bytes that are no UTF-8.
std::string ToWindows1251(const std::string& utf8, const std::string& what);

}  // namespace lcf::tool
