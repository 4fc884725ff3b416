#pragma once
// The command line of lcfilter-calc and the entries it stands for.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/translate.h"
#include "engine/inputs/entries.h"

namespace lcf::cli {

// Bad usage: an unknown option, a missing or malformed value.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CalcOptions {
  bool help = false;
  bool version = false;
  bool mains = kStartupMains;
  int pulses = kStartupPulses;
  // The entry texts as given; unset ones take the main window's initial texts.
  std::optional<std::string> conv_freq, gamma, load_voltage, pulse_coef, nom_current, min_current, over_heat;
  std::optional<std::string> catalogs;    // folder of the four catalogue files
  std::optional<char> decimal_separator;  // overrides the regional setting
  Language language = Language::Russian;  // of the texts people read
  bool json = false;
  bool check = false;                // print the design check after the report (and save it with -o)
  bool strict = false;               // exit 4 when the design printed fails a check
  bool checked = false;              // design with the check's limits among the acceptance tests
  bool accept_no_data = false;       // checked: a check without catalogue data does not refuse
  bool optimal = false;              // the lightest design of free parts that passes every check
  bool pareto = false;               // optimal: also the front of mass against loss
  std::optional<std::string> spice;  // write the design's ngspice netlist there
  bool verify = false;               // run ngspice on the design, print simulated against computed
  std::optional<std::string> plot;   // folder for response.svg, waveform.svg, trials.svg
  std::optional<std::string> sweep;  // CSV of entries: one design per row
  std::optional<std::string> output;
};

// Reads argv[1..]. --help and --version end the reading where they stand.
// Throws UsageError.
CalcOptions ParseCommandLine(const std::vector<std::string>& args);

// The entries of the main window as the options give them. The texts are kept
// as typed: the engine converts them at each use, as it does the window's fields.
// The entries a press reads: each option given, else the start-up text of the
// main window, written with `decimal_separator`.
EntryValues EntriesFromOptions(const CalcOptions& options, char decimal_separator);

// The option whose text the engine's conversion error `message` speaks of, and
// that text; nothing when the message is of another kind. The options are
// tried in the order the engine converts their entries, so the first that is
// no number is the one named.
struct EntryOption {
  std::string option;  // "--voltage"
  std::string text;
};
std::optional<EntryOption> NotANumberOption(const Entries& entries, const std::string& message);

// "-" for -o: standard output rather than a file of that name ("./-" is one).
inline constexpr const char* kStandardOutput = "-";

std::string HelpText();

}  // namespace lcf::cli
