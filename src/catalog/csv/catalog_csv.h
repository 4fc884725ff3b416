#pragma once
// Catalogue tables as CSV text: UTF-8, comma separated, one header line of field
// names, decimal point. This is the form in which catalogues are reviewed,
// edited and shipped; the program itself reads only the Paradox tables made
// from them.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/csv.h"
#include "engine/inputs/catalog.h"

namespace lcf::tool {

// A file that the tool cannot read or write as asked.
class ToolError : public std::runtime_error {
 public:
  explicit ToolError(const std::string& message) : std::runtime_error(message) {}
};

struct CsvTable {
  std::string name;  // for messages: the file it came from
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // each as wide as the header
  std::vector<size_t> lines;                   // the line of the file on which each row starts
};

// The records of a table's CSV text one at a time (base/csv.h, with commas),
// for files too large to hold as strings: the first record is the header.
// Throws ToolError naming the file and line for a record that cannot be read.
class CsvReader {
 public:
  CsvReader(std::string_view text, std::string name);
  // The next record; its values stay valid until the next call. False at the end.
  bool Next(std::vector<std::string_view>& record);
  // The line on which the record last returned starts, counting from 1.
  size_t line() const { return record_.line; }
  const std::string& name() const { return name_; }

 private:
  csv::Reader reader_;
  csv::Record record_;
  std::string name_;
};

// The header's field names, trimmed; ToolError for an empty or repeated name.
std::vector<std::string> CheckHeader(const std::vector<std::string_view>& header, const std::string& name);
// "<file>: line 7 has 3 values for 4 fields"
std::string RaggedRowMessage(const std::string& name, size_t line, size_t values, size_t fields);

// The whole file as CsvReader reads it, with the same errors and, after them, an
// empty or repeated field name and then a ragged row.
CsvTable ParseCsv(std::string_view text, const std::string& name);
CsvTable ReadCsvFile(const std::string& path);
// The bytes of a file (or of a pipe) as they stand; ToolError naming it.
std::string ReadTextFile(const std::string& path);

// A number as the catalogues write it: optional blanks and sign, digits with at
// most one decimal point, an optional exponent. No infinities, no NaN, nothing
// that overflows a double.
bool ParseNumber(std::string_view text, double* value);

struct FieldSpec {
  std::string name;
  bool text = false;
};

// A field is a number field when every non-empty value in it is a number, and a
// text field otherwise; the type names ("TypeSize", "Type") are text whatever
// they hold, since the program prints them as they stand.
std::vector<FieldSpec> InferFields(const CsvTable& csv);

// The table as the engine's catalogues hold it; an empty number reads as 0.
CatalogTable ToCatalogTable(const CsvTable& csv);

// CSV of a table read back from a Paradox file: numbers in the shortest form
// that reads back to the same double, texts quoted where they must be.
std::string FormatCsv(const CatalogTable& table);
// CSV of records held as text, written as they stand, quoted where they must be.
std::string FormatCsv(const CsvTable& csv);
std::string FormatNumber(double value);

}  // namespace lcf::tool
