// lcfilter-calc: the design engine behind a command line. It reads the entries
// of the main window from its options, makes one press of "Расчет", and prints
// the report, the messages or the error as the desktop program would show them.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_options.h"
#include "catalog/paradox/catalog_files.h"
#include "engine/inputs/error_sink.h"
#include "check/check_text.h"
#include "check/design_check.h"
#include "analysis/spice.h"
#include "design/filter_designer.h"
#include "calc/json_output.h"
#include "base/output_batch.h"
#include "calc/pareto_output.h"
#include "calc/plot_command.h"
#include "calc/spice_command.h"
#include "calc/sweep_command.h"
#include "engine/report/report_text.h"
#include "locale/system_separator.h"
#include "locale/language.h"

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

// With --json the JSON alone reports a failure, so that standard output and
// error together (`2>&1 | jq`) are one document; without it standard error
// gets the messages the window would show, then the program's own `note`.
int Fail(const CalcOptions& options, int status, const char* kind, const std::vector<std::string>& messages,
         const JsonMembers& more = {}, const std::string& note = {}) {
  if (options.json) return Emit(ErrorJson(kind, messages, more) + "\n", status);
  for (const std::string& m : messages) std::fprintf(stderr, "%s\n", m.c_str());
  if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
  return status;
}

// An error that ended the run. The window's message for an entry that is no
// number names neither the field nor the separator; the command line adds
// both, beside the message (which stays as the window shows it).
int FailRun(const CalcOptions& options, const EntryValues& entries, const std::vector<std::string>& messages) {
  const std::optional<EntryOption> bad = NotANumberOption(entries, messages.back());
  if (!bad) return Fail(options, kRunError, "calculation", messages);
  const char sep = entries.DecimalSeparator();
  const std::string note = "lcfilter-calc: " + bad->option + ": '" + bad->text + "' is not a number written with '" +
                           sep + "' as the decimal separator (see --decimal-separator)";
  return Fail(options, kRunError, "calculation", messages,
              {{"not_a_number", NotANumberJson(bad->option, bad->text, sep)}}, note);
}

// The report as text, and after it the check table when --check asks for it:
// what is printed without --json and what -o saves (with --json as well).
std::string ReportText(const CalcOptions& options, const Design& design, const std::vector<check::Check>& checks,
                       char sep) {
  std::string text = JoinLines(design.report);
  if (options.pareto) text += JoinLines(ParetoLines(design.optimal, design.optimal_parts, sep));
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
// does, or the JSON's checks (whose "status" says "fail"). --strict makes the
// failure the exit status.
int Verdict(const CalcOptions& options, const std::vector<check::Check>& checks) {
  const std::vector<std::string> failed = check::FailedIds(checks);
  if (failed.empty()) return kFound;
  if (!options.check && !options.json) std::fprintf(stderr, "%s\n", FailureWarning(failed).c_str());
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
void SaveOutputs(const CalcOptions& options, const Design& design, const std::string& report_text, char sep) {
  OutputBatch batch;
  const std::optional<size_t> spice = options.spice ? std::optional(batch.Add(*options.spice)) : std::nullopt;
  const std::optional<PlotFiles> plots =
      options.plot ? std::optional(AddPlotFiles(batch, *options.plot, options.pareto)) : std::nullopt;
  const bool save_report = options.output && *options.output != kStandardOutput;
  const std::optional<size_t> report = save_report ? std::optional(batch.Add(*options.output)) : std::nullopt;
  if (spice) batch.Write(*spice, check::SpiceNetlist(design.facts));
  if (plots) WritePlots(batch, *plots, design, sep);
  if (report) batch.Write(*report, EncodeForSaving(report_text));
  batch.Commit();
}

int Run(const CalcOptions& options) {
  const EntryValues entries = EntriesFromOptions(options, options.decimal_separator.value_or(i18n::DecimalSeparator()));
  CollectingErrorSink shown;  // the messages the window would show, in order
  ProgramCatalogs catalogs;
  FilterDesigner designer(entries, shown, catalogs.refs());
  designer.SetCheckedMode(options.checked);
  designer.SetAcceptNoData(options.accept_no_data);
  designer.SetOptimalMode(options.optimal);
  designer.SetPareto(options.pareto);
  try {
    if (!designer.CheckInputs() || !designer.CheckCurrentOrder())
      return Fail(options, kInputRules, "input", shown.messages);
    designer.SetCatalogFolder(CatalogFolderFor(options));
    const std::optional<Design> design = designer.Press();
    if (!design) return Fail(options, kNoDesign, "no-design", {designer.NoDesignMessage()});

    const char sep = entries.DecimalSeparator();
    const check::DesignFacts& facts = design->facts;
    const std::vector<check::Check> checks = check::CheckDesign(facts, sep);
    // Everything that can fail runs before anything is printed or saved.
    Verification verification;
    if (options.verify) verification = VerifyWithNgspice(facts, sep);
    const std::string report_text = ReportText(options, *design, checks, sep);
    std::string out;
    if (options.json) {
      JsonMembers more = {{"model", ModelJson(check::BuildModel(facts))},
                          {"check", ChecksJson(checks)},
                          {"no_data", NoDataJson(checks)},
                          {"mode", ModeJson(design->mode)}};
      if (options.pareto) more.push_back({"pareto", ParetoJson(design->optimal, design->optimal_parts)});
      if (options.verify) more.push_back({"verify", verification.json});
      more.push_back({"schema_version", std::to_string(kSchemaVersion)});
      out = DesignJson(*design, more) + "\n";
    } else if (options.output == kStandardOutput) {
      out = EncodeForSaving(report_text);  // what the file would hold
    } else {
      out = report_text + verification.text;
    }
    // Saved before anything is printed, so that a failed save prints no result.
    SaveOutputs(options, *design, report_text, sep);
    const int status = Emit(out, kFound);
    return status == kFound ? Verdict(options, checks) : status;
  } catch (const std::exception& e) {
    shown.messages.push_back(e.what());
    return FailRun(options, entries, shown.messages);
  }
}

// Whether the command line asks for JSON, read before it is known to be valid.
bool AsksForJson(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--json") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CalcOptions options;
  try {
    options = ParseCommandLine(args);
  } catch (const UsageError& e) {
    if (AsksForJson(args)) return Emit(ErrorJson("usage", {e.what()}) + "\n", kUsage);
    std::fprintf(stderr, "lcfilter-calc: %s\nTry 'lcfilter-calc --help' for more information.\n", e.what());
    return kUsage;
  }
  if (options.help) return Emit(HelpText(), 0);
  if (options.version) return Emit("lcfilter-calc " LCF_VERSION "\n", 0);
  if (!i18n::UseLanguage(options.language, i18n::TranslationsFolder(ExecutableFolder()))) {
    std::fprintf(stderr, "lcfilter-calc: the %s translation cannot be loaded\n", LanguageCode(options.language));
    return kRunError;
  }
  if (options.sweep) return RunSweep(options);
  return Run(options);
}
