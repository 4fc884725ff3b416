// lcfilter-calc: the design engine behind a command line. It reads the entries
// of the main window from its options, makes one press of "Расчет", and prints
// the report, the messages or the error as the desktop program would show them.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/calc_options.h"
#include "catalog/catalog_files.h"
#include "engine/error_sink.h"
#include "engine/check/check_text.h"
#include "engine/check/design_check.h"
#include "engine/check/spice.h"
#include "engine/filter_designer.h"
#include "cli/json_output.h"
#include "cli/output_batch.h"
#include "cli/pareto_output.h"
#include "cli/plot_command.h"
#include "cli/spice_command.h"
#include "cli/sweep_command.h"
#include "engine/report_text.h"
#include "cli/system_separator.h"

namespace {

using namespace lcf;
using namespace lcf::cli;

enum Status { kFound = 0, kInputRules = 1, kNoDesign = 2, kRunError = 3, kFailsChecks = 4, kUsage = 64 };

// A run whose output was lost is not a success.
int Emit(const std::string& text, int status) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("Stream write error\n", stderr);
    return kRunError;
  }
  return status;
}

int Fail(const CalcOptions& options, int status, const char* kind, const std::vector<std::string>& messages) {
  for (const std::string& m : messages) std::fprintf(stderr, "%s\n", m.c_str());
  return options.json ? Emit(ErrorJson(kind, messages) + "\n", status) : status;
}

// The report as text, and after it the check table when --check asks for it:
// what is printed without --json and what -o saves (with --json as well).
std::string ReportText(const CalcOptions& options, const std::vector<std::string>& lines,
                       const std::vector<check::Check>& checks, const FilterDesigner& designer, char sep) {
  std::string text = JoinLines(lines);
  if (options.pareto) text += JoinLines(ParetoLines(designer.Optimal(), designer.OptimalParts(), sep));
  if (options.check) text += JoinLines(check::CheckTableLines(checks));
  return text;
}

std::string FailureWarning(const std::vector<std::string>& failed) {
  std::string ids;
  for (const std::string& id : failed) ids += (ids.empty() ? "" : ", ") + id;
  return std::string("lcfilter-calc: warning: the design fails ") + (failed.size() == 1 ? "check " : "checks ") + ids +
         "; see --check, or --checked for a design that passes";
}

// A design that fails a check is printed and saved as the method made it, with
// the status it always had; a reader of the report alone would take it for
// one that works, so standard error says so, unless the printed check table
// does. It does with --json too, where every message of a run goes to
// standard error beside the JSON. --strict makes the failure the exit status.
int Verdict(const CalcOptions& options, const std::vector<check::Check>& checks) {
  const std::vector<std::string> failed = check::FailedIds(checks);
  if (failed.empty()) return kFound;
  if (!options.check) std::fprintf(stderr, "%s\n", FailureWarning(failed).c_str());
  return options.strict ? kFailsChecks : kFound;
}

std::string CatalogFolderFor(const CalcOptions& options) {
  if (!options.catalogs) return CatalogFolder(ExecutableFolder());
  const std::string& dir = *options.catalogs;
  return dir.back() == '/' ? dir : dir + '/';
}

// The files the options ask for, saved all or none (see OutputBatch): every
// place is checked before anything is drawn or written, and the spice netlist,
// the pictures and the report take their names last, in this order.
void SaveOutputs(const CalcOptions& options, const FilterDesigner& designer, const std::string& report_text, char sep) {
  OutputBatch batch;
  const std::optional<size_t> spice = options.spice ? std::optional(batch.Add(*options.spice)) : std::nullopt;
  const std::optional<PlotFiles> plots =
      options.plot ? std::optional(AddPlotFiles(batch, *options.plot)) : std::nullopt;
  const std::optional<size_t> report = options.output ? std::optional(batch.Add(*options.output)) : std::nullopt;
  if (spice) batch.Write(*spice, check::SpiceNetlist(designer.Facts()));
  if (plots) WritePlots(batch, *plots, designer.Facts(), designer.Trials(), sep);
  if (report) batch.Write(*report, EncodeForSaving(report_text));
  batch.Commit();
}

int Run(const CalcOptions& options) {
  const EntryValues entries = EntriesFromOptions(options, options.decimal_separator.value_or(SystemDecimalSeparator()));
  CollectingErrorSink shown;  // the messages the window would show, in order
  ProgramCatalogs catalogs;
  FilterDesigner designer(entries, shown, catalogs.refs());
  designer.SetCheckedMode(options.checked);
  designer.SetAcceptNoData(options.accept_no_data);
  designer.SetOptimalMode(options.optimal);
  designer.SetPareto(options.pareto);
  try {
    if (!designer.CheckInputs()) return Fail(options, kInputRules, "input", shown.messages);
    designer.SetCatalogFolder(CatalogFolderFor(options));
    std::vector<std::string> lines;
    if (!designer.Calculate(lines)) return Fail(options, kNoDesign, "no-design", {designer.NoDesignMessage()});

    const char sep = entries.DecimalSeparator();
    const check::DesignFacts& facts = designer.Facts();
    const std::vector<check::Check> checks = check::CheckDesign(facts, sep);
    // Everything that can fail runs before anything is printed or saved.
    Verification verification;
    if (options.verify) verification = VerifyWithNgspice(facts, sep);
    const std::string report_text = ReportText(options, lines, checks, designer, sep);
    std::string out;
    if (options.json) {
      JsonMembers more = {{"model", ModelJson(check::BuildModel(facts))},
                          {"check", ChecksJson(checks)},
                          {"no_data", NoDataJson(checks)},
                          {"mode", options.optimal   ? "\"optimal\""
                                   : options.checked ? "\"checked\""
                                                     : "\"legacy\""}};
      if (options.pareto) more.push_back({"pareto", ParetoJson(designer.Optimal(), designer.OptimalParts())});
      if (options.verify) more.push_back({"verify", verification.json});
      out = DesignJson(designer.State(), designer.Chosen(), lines, designer.Trials(), more) + "\n";
    } else {
      out = report_text + verification.text;
    }
    // Saved before anything is printed, so that a failed save prints no result.
    SaveOutputs(options, designer, report_text, sep);
    const int status = Emit(out, kFound);
    return status == kFound ? Verdict(options, checks) : status;
  } catch (const std::exception& e) {
    shown.messages.push_back(e.what());
    return Fail(options, kRunError, "calculation", shown.messages);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CalcOptions options;
  try {
    options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::fprintf(stderr, "lcfilter-calc: %s\nTry 'lcfilter-calc --help' for more information.\n", e.what());
    return kUsage;
  }
  if (options.help) return Emit(HelpText(), 0);
  if (options.version) return Emit("lcfilter-calc " LCF_VERSION "\n", 0);
  if (options.sweep) return RunSweep(options);
  return Run(options);
}
