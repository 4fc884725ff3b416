#pragma once
// The sweep behind --sweep: a CSV file of entries in, one design per row, a CSV
// row out per row in. Kept apart from the command line so that the benchmarks
// drive the same code the program runs.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calc_options.h"

namespace lcf::cli {

// A file the sweep cannot start on: no header line, or a header naming a column
// that is not an entry. `line` is the line of the file it concerns.
class SweepInputError : public std::runtime_error {
 public:
  SweepInputError(size_t line, const std::string& what) : std::runtime_error(what), line_(line) {}
  size_t line() const { return line_; }

 private:
  size_t line_;
};

struct SweepSettings {
  // What a row leaves out: the entry options of the command line, its mode,
  // pulse count and --checked, or their defaults.
  CalcOptions defaults;
  char decimal_separator = '.';
  std::string catalog_folder;  // with its trailing '/'
  unsigned threads = 0;        // 0: one per hardware thread
};

// One record of a CSV text: the line it begins on and its fields, or why it
// cannot be read.
struct CsvRecord {
  size_t line = 0;
  std::vector<std::string> fields;
  std::string error;
};

// The field separator of a sweep file: ';' when its first non-empty line holds
// a ';' and no ',', else ','.
char SweepFieldSeparator(std::string_view text);
// The records of a CSV text: fields split at `separator`, quoted fields with
// "" for a quote and line ends inside, CR LF or LF line ends, empty lines
// skipped, a leading UTF-8 byte-order mark dropped.
std::vector<CsvRecord> ReadCsvRecords(std::string_view text, char separator);
// A field as CSV writes it: quoted when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

// The column names of the output, in order.
std::vector<std::string> SweepOutputColumns();

// Designs every row of `input` (the whole text of a sweep file) and hands the
// output to `write` a piece at a time, the header first and then the rows in
// input order, as soon as each is ready. Stops early and returns false when
// `write` returns false. Throws SweepInputError before writing anything.
bool Sweep(std::string_view input, const SweepSettings& settings, const std::function<bool(std::string_view)>& write);

}  // namespace lcf::cli
