// The sweep's reading of its file (cli::Sweep) over any bytes.
//
// The first byte chooses the size of the chunks in which a stream gives the
// rest, the sweep file. Its rows are not designed: the catalogue folder does
// not exist, so a row whose entries pass ends in the catalogue's error. Then:
// - the file read at once and as a stream gives the same output, or the same
//   refusal of its header;
// - the output is CSV with the columns of the header on every line, one row for
//   each record after the header (as the reader finds them), in the order of
//   their lines, each with a status a run can have, and no NUL byte;
// - the counts of rows and failed rows are those of the output.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/csv.h"
#include "trickle_source.h"
#include "calc/sweep.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Run {
  std::string output, refusal;
  lcf::cli::SweepOutcome outcome;
};

template <typename Input>
Run SweepOf(Input&& input) {
  lcf::cli::SweepSettings settings;
  settings.catalog_folder = "/nonexistent/lcfilter-sweep-fuzz/";
  settings.threads = 1;
  Run run;
  try {
    run.outcome = lcf::cli::Sweep(input, settings, [&run](std::string_view piece) {
      run.output += piece;
      return true;
    });
  } catch (const lcf::cli::SweepInputError& e) {
    run.refusal = std::to_string(e.line()) + ": " + e.what();
  }
  return run;
}

// The records after the header, as the sweep's reader finds them.
size_t RecordsAfterHeader(const std::string& text) {
  lcf::csv::Reader reader(text);
  reader.SetSeparator(lcf::cli::SweepFieldSeparator(reader.Lookahead(lcf::csv::Limits{}.record_bytes)));
  lcf::csv::Record record;
  size_t records = 0;
  while (reader.Next(record)) ++records;
  return records - 1;
}

void CheckOutput(const Run& run, size_t records) {
  Require(run.outcome.written && run.outcome.read_error.empty());
  Require(run.output.find('\0') == std::string::npos);
  lcf::csv::Reader reader(run.output);
  lcf::csv::Record record;
  const std::vector<std::string> header = lcf::cli::SweepOutputColumns();
  Require(reader.Next(record) && record.values == header);
  const size_t columns = header.size();
  const size_t status_at = std::find(header.begin(), header.end(), "status") - header.begin();
  const size_t message_at = std::find(header.begin(), header.end(), "message") - header.begin();
  size_t rows = 0, failed = 0, last_line = 0;
  while (reader.Next(record)) {
    Require(record.ok() && record.values.size() == columns);
    const size_t line = std::stoul(record.values[0]);
    Require(line > last_line ||
            (line == last_line && record.values[message_at].find("a quote is not closed") != std::string::npos));
    last_line = line;
    const std::string& status = record.values[status_at];
    Require(status == "0" || status == "1" || status == "2" || status == "3" || status == "64");
    ++rows;
    failed += status != "0";
  }
  Require(rows == records && run.outcome.rows == rows && run.outcome.failed == failed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t step = 1 + (size > 0 ? data[0] : 0) % 64;
  const std::string text(reinterpret_cast<const char*>(data) + std::min<size_t>(size, 1),
                         size - std::min<size_t>(size, 1));
  const Run whole = SweepOf(std::string_view(text));
  Trickle source(text, step);
  const Run streamed = SweepOf(static_cast<lcf::csv::Source&>(source));
  if (whole.refusal != streamed.refusal || whole.output != streamed.output) {
    std::fprintf(stderr, "at once: %s\n%s\nas a stream: %s\n%s\n", whole.refusal.c_str(), whole.output.c_str(),
                 streamed.refusal.c_str(), streamed.output.c_str());
    std::abort();
  }
  if (whole.refusal.empty()) CheckOutput(whole, RecordsAfterHeader(text));
  return 0;
}
