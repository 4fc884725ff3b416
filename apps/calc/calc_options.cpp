/*
 * Turns the argument list of lcfilter-calc into a CalcOptions, or throws UsageError.
 * ParseCommandLine reads each argument as a long or short option into a GivenOption. It takes the
 * option's value from the same argument or from the next one, then hands it to Apply. Apply finds
 * the member to set through the tables of entry texts, switches and paths, or sends the four
 * closed choices to ApplyChoice. CheckCombination tests the options against each other only after
 * the last argument is read, so their order on the line does not matter for those rules.
 * EntriesFromOptions and NotANumberOption connect the parsed texts to the engine's entries, and
 * HelpText joins the usage text.
 */
#include "calc/calc_options.h"

#include <map>
#include <utility>

#include "engine/formulas/numbers.h"

namespace lcf::cli {
namespace {

// Each option has one Opt value whatever its spelling, so "-o" and "--output" (and likewise
// "-h"/"--help" and "-V"/"--version") reach Apply as the same value.
enum class Opt {
  Mode,
  Pulses,
  Freq,
  Gamma,
  Voltage,
  Ripple,
  Current,
  MinCurrent,
  OverHeat,
  Catalogs,
  Separator,
  Lang,
  Json,
  Check,
  Strict,
  Checked,
  AcceptNoData,
  Optimal,
  Pareto,
  Spice,
  Verify,
  Plot,
  Sweep,
  Output,
  Help,
  Version
};

// takes_value decides two things: whether "--name=value" is accepted, and whether the next
// argument is consumed as the value when there is no "=".
struct OptionInfo {
  Opt opt;
  bool takes_value;
};

// Keys are the long names without their "--". Lookup is exact and case-sensitive, so an
// abbreviation such as "--volt" is an unknown option. The static map is built once, on the first
// call.
const std::map<std::string, OptionInfo>& LongOptions() {
  static const std::map<std::string, OptionInfo> options = {
      {"mode", {Opt::Mode, true}},
      {"pulses", {Opt::Pulses, true}},
      {"freq", {Opt::Freq, true}},
      {"gamma", {Opt::Gamma, true}},
      {"voltage", {Opt::Voltage, true}},
      {"ripple", {Opt::Ripple, true}},
      {"current", {Opt::Current, true}},
      {"min-current", {Opt::MinCurrent, true}},
      {"overheat", {Opt::OverHeat, true}},
      {"catalogs", {Opt::Catalogs, true}},
      {"decimal-separator", {Opt::Separator, true}},
      {"lang", {Opt::Lang, true}},
      {"json", {Opt::Json, false}},
      {"check", {Opt::Check, false}},
      {"strict", {Opt::Strict, false}},
      {"checked", {Opt::Checked, false}},
      {"accept-no-data", {Opt::AcceptNoData, false}},
      {"optimal", {Opt::Optimal, false}},
      {"pareto", {Opt::Pareto, false}},
      {"spice", {Opt::Spice, true}},
      {"verify", {Opt::Verify, false}},
      {"plot", {Opt::Plot, true}},
      {"sweep", {Opt::Sweep, true}},
      {"output", {Opt::Output, true}},
      {"help", {Opt::Help, false}},
      {"version", {Opt::Version, false}},
  };
  return options;
}

// The separator must leave the number syntax unambiguous: a digit, a sign, an
// exponent letter or a blank would change what a text means.
char SeparatorFrom(const std::string& value) {
  // A multi-byte UTF-8 character has either a size above one or a first byte at or above 0x80, so
  // both cases are refused here with one message; "," or "." pass.
  if (value.size() != 1 || static_cast<unsigned char>(value[0]) >= 0x80)
    throw UsageError("the decimal separator must be one ASCII character, not '" + value + "'");
  const char c = value[0];
  // Below 0x21 covers the space and every control character, and 0x7F is DEL. The first check has
  // already refused bytes at or above 0x80, so c is never negative even where char is signed. For
  // example, "e" is refused and "," is accepted.
  if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ' || c < 0x21 || c == 0x7F)
    throw UsageError("'" + value + "' cannot be the decimal separator");
  return c;
}

using TextMember = std::optional<std::string> CalcOptions::*;

// The entries' texts, kept as typed: the engine converts them at each use.
constexpr std::pair<Opt, TextMember> kEntryTexts[] = {
    {Opt::Freq, &CalcOptions::conv_freq},       {Opt::Gamma, &CalcOptions::gamma},
    {Opt::Voltage, &CalcOptions::load_voltage}, {Opt::Ripple, &CalcOptions::pulse_coef},
    {Opt::Current, &CalcOptions::nom_current},  {Opt::MinCurrent, &CalcOptions::min_current},
    {Opt::OverHeat, &CalcOptions::over_heat}};

// The options without a value: each turns one thing on.
constexpr std::pair<Opt, bool CalcOptions::*> kSwitches[] = {{Opt::Json, &CalcOptions::json},
                                                             {Opt::Check, &CalcOptions::check},
                                                             {Opt::Strict, &CalcOptions::strict},
                                                             {Opt::Checked, &CalcOptions::checked},
                                                             {Opt::AcceptNoData, &CalcOptions::accept_no_data},
                                                             {Opt::Optimal, &CalcOptions::optimal},
                                                             {Opt::Pareto, &CalcOptions::pareto},
                                                             {Opt::Verify, &CalcOptions::verify},
                                                             {Opt::Help, &CalcOptions::help},
                                                             {Opt::Version, &CalcOptions::version}};

// The options that name a folder or a file, which may not be empty.
struct PathOption {
  Opt opt;
  TextMember path;
  const char* kind;  // as the error names it
};
// Only these five options get the empty-value check. An empty entry text such as "--voltage=" is
// stored as given and left to the engine's conversion.
constexpr PathOption kPaths[] = {{Opt::Catalogs, &CalcOptions::catalogs, "folder"},
                                 {Opt::Spice, &CalcOptions::spice, "file"},
                                 {Opt::Plot, &CalcOptions::plot, "folder"},
                                 {Opt::Sweep, &CalcOptions::sweep, "file"},
                                 {Opt::Output, &CalcOptions::output, "file"}};

// The options whose value must be one of a few: the mode, the pulses, the
// separator and the language.
void ApplyChoice(CalcOptions& o, Opt opt, const std::string& value) {
  // Apply reaches this function only for options that none of its tables holds, and among Opt
  // those are exactly these four.
  if (opt == Opt::Mode) {
    // The mode text must match exactly and is case-sensitive, so "Mains" is refused. A repeated
    // --mode keeps the last value.
    if (value == "mains")
      o.mains = true;
    else if (value == "converter")
      o.mains = false;
    else
      throw UsageError("invalid mode '" + value + "' (mains or converter)");
  } else if (opt == Opt::Pulses) {
    // Whole texts are compared, so "02" or "6.0" is refused. Each accepted text is one digit, so
    // value[0] - '0' gives its number: "6" becomes 6. Whether the count suits the mode is left to
    // CheckCombination, because --mode may come later on the line.
    if (value == "1" || value == "2" || value == "3" || value == "6")
      o.pulses = value[0] - '0';
    else
      throw UsageError("invalid pulse count '" + value + "' (1, 2, 3 or 6)");
  } else if (opt == Opt::Separator) {
    o.decimal_separator = SeparatorFrom(value);
  } else if (opt == Opt::Lang) {
    // Which codes are accepted is up to LanguageFromCode; a code it does not know yields nothing,
    // which leads to the usage error.
    if (const std::optional<Language> language = LanguageFromCode(value))
      o.language = *language;
    else
      throw UsageError("invalid language '" + value + "' (ru or en)");
  }
}

// Applies one option; false when it ends the reading (--help, --version).
bool Apply(CalcOptions& o, Opt opt, const std::string& name, const std::string& value) {
  // The tables are searched in turn: entry texts, then switches, then paths, and only after them
  // the choices. A repeated entry overwrites the earlier one, so "--voltage 12 --voltage 24" keeps
  // "24". The text itself is not checked here.
  for (const auto& [entry, text] : kEntryTexts)
    if (entry == opt) {
      o.*text = value;
      return true;
    }
  for (const auto& [flag, on] : kSwitches)
    if (flag == opt) {
      o.*on = true;
      // --help and --version stop the reading. ParseCommandLine returns at once and skips both the
      // remaining arguments and CheckCombination. So "--help --bogus" prints the help, while
      // "--bogus --help" is a usage error because the unknown option is read first.
      return opt != Opt::Help && opt != Opt::Version;
    }
  for (const PathOption& path : kPaths)
    if (path.opt == opt) {
      // An empty value, as in "--output=" or "-o ''", is refused only for the folder and file
      // options.
      if (value.empty()) throw UsageError("option '" + name + "' needs a " + path.kind + " name");
      o.*path.path = value;
      return true;
    }
  ApplyChoice(o, opt, value);
  return true;
}

// One option as given: its name as the messages give it, what it is, and its
// value where the same argument holds one.
struct GivenOption {
  // name keeps the spelling the user typed, such as "--freq" or "-o", so messages quote it back as
  // given.
  std::string name, value;
  OptionInfo info;
  // has_value tells "--freq=" (a value that is empty) apart from "--freq" (a value still to come
  // from the next argument), since value is empty in both cases.
  bool has_value = false;
};

// Reads "--name" or "--name=value". Only the first "=" splits the argument, so "--output=a=b"
// names the file "a=b".
GivenOption ReadLongOption(const std::string& arg) {
  GivenOption given;
  const size_t eq = arg.find('=');
  // For "--gamma=0,3", eq is 7 and the key is arg.substr(2, 5), which is "gamma". Without "=", the
  // key runs to the end of the argument. "--=x" gives an empty key, which is reported as the
  // unknown option "--".
  const std::string key = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
  given.name = "--" + key;
  const auto it = LongOptions().find(key);
  if (it == LongOptions().end()) throw UsageError("unknown option '" + given.name + "'");
  given.info = it->second;
  if (eq != std::string::npos) {
    // A switch given with "=", as in "--json=1", is refused rather than having its value ignored.
    if (!given.info.takes_value) throw UsageError("option '" + given.name + "' takes no value");
    given.value = arg.substr(eq + 1);
    given.has_value = true;
  }
  return given;
}

// Only -o, -h and -V exist as short options, and they cannot be grouped: "-hV" reads as "-h" with
// extra text and is refused.
GivenOption ReadShortOption(const std::string& arg) {
  GivenOption given;
  given.name = arg.substr(0, 2);
  if (given.name == "-o")
    given.info = {Opt::Output, true};
  else if (given.name == "-h")
    given.info = {Opt::Help, false};
  else if (given.name == "-V")
    given.info = {Opt::Version, false};
  else
    throw UsageError("unknown option '" + given.name + "'");
  // For "-o" the rest of the argument is the value, so "-oreport.txt" names "report.txt".
  if (arg.size() > 2) {
    // The message quotes the whole argument, for example "-hx", since "-h" alone would be valid.
    if (!given.info.takes_value) throw UsageError("unknown option '" + arg + "'");
    given.value = arg.substr(2);
    given.has_value = true;
  }
  return given;
}

// The options that exclude or need each other, and the mode's pulses.
void CheckCombination(const CalcOptions& o) {
  // Runs once, after every option has been read, so each rule sees the final values whatever order
  // the options came in.
  if (o.pareto && !o.optimal) throw UsageError("option '--pareto' needs '--optimal'");
  if (o.optimal && o.checked) throw UsageError("options '--checked' and '--optimal' exclude each other");
  // Mode and pulses are tested together. "--pulses 6 --mode converter" is refused even though each
  // option was valid when read, while "--mode mains --pulses 6" passes.
  if (!o.mains && o.pulses != 1 && o.pulses != 2)
    throw UsageError("the converter mode has 1 or 2 pulses, not " + std::to_string(o.pulses));
  // Standard output holds one thing: the saved report's bytes, or the printout.
  if (o.output == kStandardOutput && (o.json || o.verify))
    throw UsageError(std::string("-o - cannot be used with ") + (o.json ? "--json" : "--verify") +
                     ": both write to standard output");
}

}  // namespace

// args holds argv[1] onward. No positional arguments are accepted: every argument must be an
// option or a value that belongs to one.
CalcOptions ParseCommandLine(const std::vector<std::string>& args) {
  CalcOptions o;
  bool options_ended = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A bare "-", any text that is not an option, and every argument after "--" are errors. So
    // "--" is accepted only as the last argument.
    if (options_ended || arg.size() < 2 || arg[0] != '-') throw UsageError("unexpected argument '" + arg + "'");
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    // By this point arg has at least two characters and starts with '-', so arg[1] safely chooses
    // the long or the short reader.
    GivenOption given = arg[1] == '-' ? ReadLongOption(arg) : ReadShortOption(arg);
    // A value may begin with a minus sign ("--gamma -0,2"), so the next argument
    // is taken whatever it looks like.
    if (given.info.takes_value && !given.has_value) {
      // A value-taking option given as the last argument, such as a trailing "--freq", fails here.
      if (i + 1 >= args.size()) throw UsageError("option '" + given.name + "' needs a value");
      given.value = args[++i];
    }
    // The early return hands back the options read so far, unchecked; main only looks at help or
    // version in that case.
    if (!Apply(o, given.info.opt, given.name, given.value)) return o;
  }
  // This check is reached only when the whole line was read without --help or --version.
  CheckCombination(o);
  return o;
}

// Given texts are copied exactly as typed, even if they use another separator. Unset entries take
// StartupText written with sep, so the defaults use the same separator the engine will read with.
EntryValues EntriesFromOptions(const CalcOptions& o, char sep) {
  EntryValues e;
  e.mains = o.mains;
  e.pulses = o.pulses;
  e.separator = sep;
  e.conv_freq = o.conv_freq.value_or(StartupText(Entry::ConvFreq, sep));
  e.gamma = o.gamma.value_or(StartupText(Entry::Gamma, sep));
  e.load_voltage = o.load_voltage.value_or(StartupText(Entry::LoadVoltage, sep));
  e.pulse_coef = o.pulse_coef.value_or(StartupText(Entry::PulseCoef, sep));
  e.nom_current = o.nom_current.value_or(StartupText(Entry::NomCurrent, sep));
  e.min_current = o.min_current.value_or(StartupText(Entry::MinCurrent, sep));
  e.over_heat = o.over_heat.value_or(StartupText(Entry::OverHeat, sep));
  return e;
}

// For each entry, this rebuilds the engine's not-a-number message from the entry's text and
// compares it with message as a whole string. A message of any other kind matches no entry and
// gives nothing. When voltage and gamma both hold "abc", "--voltage" is named.
std::optional<EntryOption> NotANumberOption(const Entries& entries, const std::string& message) {
  static const std::pair<const char*, Entry> kReadOrder[] = {
      {"--voltage", Entry::LoadVoltage}, {"--ripple", Entry::PulseCoef},
      {"--current", Entry::NomCurrent},  {"--min-current", Entry::MinCurrent},
      {"--overheat", Entry::OverHeat},   {"--freq", Entry::ConvFreq},
      {"--gamma", Entry::Gamma}};
  for (const auto& [option, entry] : kReadOrder) {
    const std::string text = entries.Text(entry);
    if (message == NotANumberMessage(text)) return EntryOption{option, text};
  }
  return std::nullopt;
}

namespace {

// The synopsis, the supply and the entries: what a design is made from.
const char* UsageHelp() {
  // The returned pointers point to string literals, which last for the whole run, so callers may
  // keep them.
  return R"(Usage: lcfilter-calc [OPTION]...
Design the LC smoothing filter between a rectifier and its load from the parts
of the four catalogues, and print the report of the lightest design (in
Russian, or in English with --lang en).

Supply:
  --mode mains|converter   50 Hz mains rectifier (steel-core chokes) or
                           high-frequency converter (ferrite-core chokes);
                           default converter
  --pulses 1|2|3|6         ripple pulses per period (converter: 1 or 2); default 2

Entries, as typed into the fields of the desktop program (default in brackets,
S being the decimal separator):
  --freq TEXT              converter frequency, kHz, 5 to 100 [20]
  --gamma TEXT             duty cycle of the converter [0S4]
  --voltage TEXT           load voltage, V, 3 to 300 [5]
  --ripple TEXT            permitted ripple at the load, %, at least 0S1 [0S1]
  --current TEXT           nominal load current, A, 1 to 100 [10]
  --min-current TEXT       minimal load current, A, 0S1 to 100 [1]
  --overheat TEXT          permitted overheating of the choke, degrees,
                           20 to 100 [50]

)";
}

// The options that choose how a design is made and what is told of it.
const char* DesignOptionsHelp() {
  return R"(Other options:
  --catalogs DIR           read S_Core.Db, F_Core.Db, Wires.Db and Cap.Db from DIR
                           (default: beside the program, else ../share/lcfilter/)
  --decimal-separator C    decimal separator of the entries and of the report
                           (default: the regional setting of LC_ALL, LC_NUMERIC
                           or LANG; a full stop where none is set, and
                           always with --lang en)
  --lang ru|en             language of the report, the check texts and the
                           messages: Russian (the default) or English
  --json                   print the design, the chosen parts, the report,
                           every trial of the optimisation, the circuit model
                           and the design check as one JSON object, described
                           by /usr/share/lcfilter/lcfilter-calc.schema.json;
                           a failure is then reported in the JSON alone
  --check                  print the design check after the report: whether
                           the core saturates, the ripple with the capacitors'
                           ESR, the capacitors' ripple current and voltage, ...;
                           with -o, the file gets it after the report too
  --strict                 exit with status 4 when the design printed fails a
                           check (warnings and checks without data are no
                           failures)
  --checked                checked design: the lightest design for which no
                           check of --check fails and every check could be
                           made; its report ends with a line saying so
  --optimal                optimal design: the lightest filter of the
                           catalogues' parts for which no check fails, choosing
                           the core, turns, gap, wire and 1-4 strands, 1-10
                           chokes, the capacitor and 1-50 of them freely; its
                           report ends with a line saying so
  --pareto                 with --optimal, also list the passing designs on the
                           front of mass against loss (and pareto.svg with --plot)
  --accept-no-data         with --checked or --optimal, also accept a part or design whose
                           check has no data in the catalogues (a capacitor
                           without ESR, ...); the report then names the checks
                           it could not make
)";
}

// The options that write files, run the simulator or read many designs.
const char* FileOptionsHelp() {
  return R"(  --spice FILE             also write the design as an ngspice netlist that runs
                           as it is with 'ngspice -b FILE'
  --verify                 run ngspice on the design and print the simulated
                           ripple and mean voltage beside the computed ones
  --plot DIR               also write response.svg, waveform.svg and trials.svg
                           into DIR, and pareto.svg with --pareto
  --sweep FILE             design every row of the CSV FILE (a header naming
                           the entries, as 'min_current' or as the option
                           'min-current'; fields separated by ',' or, where
                           the header has ';' and no ',', by ';'; numbers with
                           a decimal point, or a comma inside a quoted or
                           ';'-separated value) and print one CSV row per
                           design; '-' reads standard input. On a terminal, a
                           sweep longer than a second shows its progress on
                           standard error
  -o, --output FILE        also save the report as the results window saves it:
                           Windows-1251, CR LF line ends; FILE is replaced only
                           once the new file is complete; '-' writes those
                           bytes to standard output in place of the printout
                           (not with --json or --verify)
  -h, --help               print this help and exit
  -V, --version            print the version and exit

)";
}

// What a failed check and each exit status mean.
const char* OutcomeHelp() {
  return R"(A design that fails a check is printed all the same, and without --check
standard error gets one line naming the checks it fails:
  lcfilter-calc: warning: the design fails checks ripple, cap_voltage; see ...
(with --json, the checks' "status" says it instead). --checked gives a design
that fails none.

Exit status:
  0   a filter was designed; the report is on standard output (it may fail
      checks: see above, and --strict)
  1   one or more entries are out of their ranges, or the minimal current is
      above the nominal one; each message on its own line on standard error,
      in the order of the checks
  2   no filter can be made of the catalogues' parts (with --checked or --optimal:
      none that passes the checks; the message names the check that could not be met
      or had no data)
  3   an error ended the run: an entry that is not a number (a second line
      names its option and the decimal separator), a floating-point fault, a
      catalogue that cannot be read, a file that cannot be saved
  4   with --strict: a filter was designed, printed and saved as with 0, and
      fails one or more checks; with --sweep: the sweep ran to its end, but at
      least one row has no design
  64  bad usage: an unknown option, a missing value, a bad mode, pulse count
      or language
With --json, the failures of 1, 2, 3 and 64 are one JSON object on standard
output, {"error": {"kind": ..., "messages": [...]}, ...}, and standard error
stays empty.

Example:
  lcfilter-calc --decimal-separator , --mode mains --pulses 2 \
                --voltage 24 --current 5 --min-current 0,5 -o filter.txt
)";
}

}  // namespace

// The help is one text; its sections are apart only to stay readable here.
std::string HelpText() { return std::string(UsageHelp()) + DesignOptionsHelp() + FileOptionsHelp() + OutcomeHelp(); }

}  // namespace lcf::cli
