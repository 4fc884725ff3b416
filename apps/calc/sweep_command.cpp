#include "calc/sweep_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalog/paradox/catalog_files.h"
#include "calc/sweep.h"
#include "calc/sweep_progress.h"
#include "locale/system_separator.h"

namespace lcf::cli {
namespace {

constexpr int kRunError = 3;
constexpr int kUsage = 64;

int Usage(const std::string& message) {
  std::fprintf(stderr, "lcfilter-calc: %s\nTry 'lcfilter-calc --help' for more information.\n", message.c_str());
  return kUsage;
}

// A sweep that ran to its end with rows that failed; 0 to 3 and 64 are those
// of a single run and of a sweep that could not run.
constexpr int kRowsFailed = 4;

// The file, or standard input for "-"; -1 with errno set when it cannot be opened.
int OpenInput(const std::string& path) { return path == "-" ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

int CannotRead(const std::string& path, const char* reason, int status) {
  std::fprintf(stderr, "lcfilter-calc: cannot read %s: %s\n", path.c_str(), reason);
  return status;
}

// The exit status of a sweep that wrote its header, after its summary.
int Finish(const std::string& path, const SweepOutcome& outcome, ProgressLine& progress) {
  progress.Clear();
  if (!outcome.written || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("Stream write error\n", stderr);
    return kRunError;
  }
  if (outcome.failed)
    std::fprintf(stderr, "lcfilter-calc: sweep: %zu of %zu rows failed\n", outcome.failed, outcome.rows);
  if (!outcome.read_error.empty()) return CannotRead(path, outcome.read_error.c_str(), kRunError);
  return outcome.failed ? kRowsFailed : 0;
}

std::string CatalogFolderFor(const CalcOptions& options) {
  if (!options.catalogs) return CatalogFolder(ExecutableFolder());
  const std::string& dir = *options.catalogs;
  return dir.back() == '/' ? dir : dir + '/';
}

}  // namespace

int RunSweep(const CalcOptions& options) {
  // The sweep's output is its CSV alone: what a single run would also print or
  // save has no place in it, and its exit status speaks of the sweep, the
  // rows' verdicts standing in their check columns.
  const std::pair<bool, const char*> single_run_only[] = {
      {options.json, "--json"},     {options.output.has_value(), "--output"}, {options.spice.has_value(), "--spice"},
      {options.verify, "--verify"}, {options.plot.has_value(), "--plot"},     {options.strict, "--strict"},
      {options.pareto, "--pareto"}};
  for (const auto& [given, name] : single_run_only)
    if (given) return Usage(std::string(name) + " cannot be used with --sweep");

  const std::string& path = *options.sweep;
  const int fd = OpenInput(path);
  if (fd < 0) return CannotRead(path, std::strerror(errno), kUsage);
  struct Closer {
    int fd;
    ~Closer() {
      if (fd != 0) ::close(fd);
    }
  } closer{fd};

  SweepSettings settings;
  settings.defaults = options;
  settings.decimal_separator = options.decimal_separator.value_or(SystemDecimalSeparator());
  settings.catalog_folder = CatalogFolderFor(options);
  auto write = [](std::string_view piece) {
    return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size() && !std::ferror(stdout);
  };
  // A sweep shorter than about a second needs no sign of life; the variable
  // lets the tests see the line without a long sweep.
  const char* delay_ms = std::getenv("LCF_PROGRESS_AFTER_MS");
  const auto delay = std::chrono::milliseconds(delay_ms ? std::atol(delay_ms) : 1000);
  ProgressLine progress(STDERR_FILENO, ::isatty(STDERR_FILENO) ? CountSweepRows(path) : std::nullopt, delay);
  if (progress.active()) settings.progress = [&progress](size_t rows) { progress.Update(rows); };
  struct Clearer {
    ProgressLine& line;
    ~Clearer() { line.Clear(); }
  } clearer{progress};
  csv::FdSource input(fd);
  try {
    return Finish(path, Sweep(input, settings, write), progress);
  } catch (const csv::ReadError& e) {
    return CannotRead(path, e.what(), kUsage);
  } catch (const SweepInputError& e) {
    std::fprintf(stderr, "lcfilter-calc: %s:%zu: %s\n", path.c_str(), e.line(), e.what());
    return kUsage;
  }
}

}  // namespace lcf::cli
