#pragma once
// The sweep behind --sweep: a CSV file of entries in, one design per row, a CSV
// row out per row in. Kept apart from the command line so that the benchmarks
// drive the same code the program runs.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/csv.h"
#include "calc/calc_options.h"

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
  // pulse count, --checked and --optimal, or their defaults.
  CalcOptions defaults;
  // The separator the command line's entries were typed with; the file's own
  // numbers always take the decimal point (a comma inside a value too).
  char decimal_separator = '.';
  std::string catalog_folder;  // with its trailing '/'
  unsigned threads = 0;        // 0: one per hardware thread
  // Told the number of rows written after each, under the sweep's lock: it
  // must be quick and must not write through `write`.
  std::function<void(size_t rows_written)> progress;
};

// The field separator of a sweep file, from the text at its start: ';' when
// its first non-empty line holds a ';' and no ',', else ','.
char SweepFieldSeparator(std::string_view text);

// The column names of the output, in order.
std::vector<std::string> SweepOutputColumns();

// A sweep that ran: whether all its output was written, and how many rows
// failed (a status other than 0).
struct SweepOutcome {
  bool written = true;     // false when `write` refused a piece, which stops the sweep
  size_t rows = 0;         // rows designed or reported
  size_t failed = 0;
  std::string read_error;  // why the input could not be read to its end, which stops the sweep
};

// Designs every row of `input` (read through base/csv.h) and hands the output
// to `write` a piece at a time, the header first and then the rows in input
// order, as soon as each is ready; the input is read as the rows are designed,
// and only a bounded number of rows wait to be written. Stops early when
// `write` returns false. Throws SweepInputError, or csv::ReadError when the
// input cannot be read up to its first record, before writing anything.
SweepOutcome Sweep(csv::Source& input, const SweepSettings& settings,
                   const std::function<bool(std::string_view)>& write);
// The same over a whole text in memory.
SweepOutcome Sweep(std::string_view input, const SweepSettings& settings,
                   const std::function<bool(std::string_view)>& write);

}  // namespace lcf::cli
