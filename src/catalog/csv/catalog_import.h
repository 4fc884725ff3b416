#pragma once
// lcfilter-catalog import: a CSV file made a Paradox table, whole or not at all.
#include <cstddef>
#include <string>
#include <string_view>

namespace lcf {
class ReplacementFile;
}

namespace lcf::tool {

// Writes the CSV file `csv_path` as the table `table_path`. For the four
// catalogues (by the table's name) the file must have the fields the program
// reads, at least one record, records sorted by the field the search scans,
// values the value rules and the design check accept; any other table is
// sorted by `sort_field` or else by its first number field. The whole file is
// refused at its first fault, named by line, record, field and value; the
// table is written only where ReplacementFile allows it. Large files are read
// in passes over their text rather than held as strings. Returns the number of
// records written; throws ToolError.
size_t ImportCsvFile(const std::string& csv_path, const std::string& table_path, const std::string& sort_field);

// The same judgement of CSV `text` (named `csv_path` in messages) and the same
// table written into `file`, left uncommitted, so that a caller replacing
// several tables can put them in place together or not at all.
size_t WriteCsvTable(std::string_view text, const std::string& csv_path, const std::string& table_path,
                     const std::string& sort_field, ReplacementFile& file);

}  // namespace lcf::tool
