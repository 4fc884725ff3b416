// lcfilter-calc through its real binary, over small catalogue files written for
// the tests: the report lines, the exit statuses and messages, the JSON form and
// the saved file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "catalog/paradox/catalog_files.h"
#include "check/design_check.h"
#include "design/filter_designer.h"
#include "paradox_fixture.h"
#include "engine/report/report_text.h"
#include "run_program.h"
#include "temp_dir.h"

namespace lcf::test {
namespace {

namespace fs = std::filesystem;
// Parses reals with strtold, so that the 80-bit values come back unrounded.
using LongJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

// The only message expected, on standard error and in the JSON's messages, when the no-design
// folder leaves nothing to build; its failure case also expects status 2 and the kind "no-design".
constexpr const char* kNoDesign = "Не удается рассчитать фильтр на элементах из имеющейся базы данных";

using Folder = CatalogSet;

// Optional values once taken as limits, in tables made past the catalogue
// tool: millitesla typed for tesla, 1.7e308 A of ripple current, 1e-9 °C.
Folder Absurd() {
  Folder f = SmallFolder();
  // Both core tables get a Bsat. The range test expects the flux limit to stay at 1.6 in mains
  // mode and 0.3 in converter mode, so 1600 and 310 must be read as out of range rather than taken
  // as limits.
  AddNumberField(f.s_core, "Bsat", 1600);
  AddNumberField(f.f_core, "Bsat", 310);
  AddNumberField(f.wires, "TempClass", 1e-9);
  // Near the top of the double range. The range test expects "no data" for cap_ripple_current
  // here, and expects no written real whose magnitude reaches 1e15.
  AddNumberField(f.cap, "RippleCur", 1.7e308);
  AddNumberField(f.cap, "RippleFreq", 100);
  AddTextField(f.cap, "Kind", "electrolytic");
  return f;
}

class CalcCli : public testing::Test {
 protected:
  // Runs once for the whole suite, so every folder is built once and shared read-only by all
  // tests. Tests that write files use SavedReport's own folder instead.
  static void SetUpTestSuite() {
    // temp_ must exist before root_ is read from it; TearDownTestSuite resets it after the last
    // test.
    temp_.emplace();
    root_ = temp_->folder();
    // "small" is the base folder that most tests run against.
    Write("small", SmallFolder());
    // One thin wire, two small steel cores, two small capacitors: every count
    // rises above 1 in mains mode.
    Folder tiny = SmallFolder();
    tiny.wires = Wires({kWireRows[0]});
    tiny.s_core = SteelCores({kSteelRows[0], kSteelRows[1]}, {kSteelNames[0], kSteelNames[1]});
    // Each row is capacity, rated voltage and mass. The surge folder's {1000, 6.0456, 10} comes
    // back in the JSON as Capacity 1000, Voltage 6.0456 and Mass 10.
    tiny.cap = Capacitors({{100, 16, 2}, {470, 25, 5}}, {"К50-16", "К50-35"});
    Write("tiny", tiny);
    // A rating just above the load voltage: the first inductance needs some 700
    // capacitors against the surge, the next one more than the searches allow.
    Folder surge = SmallFolder();
    // The report prints this rating rounded as "6,05 В", while the JSON keeps the stored value to
    // the last bit.
    surge.cap = Capacitors({{1000, 6.0456, 10}}, {"К50-6"});
    Write("surge", surge);
    Folder none = SmallFolder();
    // A single capacitor rated 1, while the default load is 5,00 В; the failure case for this
    // folder expects status 2 and only kNoDesign.
    none.cap = Capacitors({{1, 1, 1}}, {"К10-17"});
    Write("no-design", none);
    Folder no_field = SmallFolder();
    // With false, the wire table is written so that the run fails with "Wires: Field 'Iso_Diam'
    // not found", status 3.
    no_field.wires = Wires(kWireRows, false);
    Write("no-iso-diam", no_field);
    // A folder with no tables at all; its case expects status 3 and a message that contains
    // "F_Core.Db".
    fs::create_directory(root_ + "/empty");
    Write("absurd", Absurd());
  }
  static void TearDownTestSuite() { temp_.reset(); }

  // Each named catalogue set gets its own subfolder of root_, written as the catalogue tables the
  // binary reads.
  static void Write(const std::string& name, const Folder& f) {
    const std::string dir = root_ + "/" + name;
    fs::create_directory(dir);
    WriteParadoxCatalogs(dir, f);
  }
  static std::string Dir(const std::string& name) { return root_ + "/" + name; }

  // The calculator over the named catalogue folder.
  static RunResult Calc(const std::string& folder, std::vector<std::string> args, const RunSettings& settings = {}) {
    // --catalogs goes first so that the test's own arguments come last. Cases such as
    // {"--voltage"} or {"-o"} need the option missing its value to be the final argument. args is
    // taken by value, so the caller's vector is left as it was.
    args.insert(args.begin(), {"--catalogs", Dir(folder)});
    // LCF_CALC is passed to RunProgram as the program to run; settings carries the locale and the
    // file size limit when a test sets them.
    return RunProgram(LCF_CALC, args, settings);
  }

  // Static inline members, so the temporary folder and its path are shared by every test of the
  // suite and of SavedReport.
  static inline std::optional<TempDir> temp_;
  static inline std::string root_;
};

// Splits on '\n' with getline, so a final newline adds no element but an empty last line does. For
// example, "a\n\n" gives {"a", ""}. This is why the 19-line report ends with an empty element.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Binary mode keeps the "\r\n" pairs of saved files byte for byte; a file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The entries of one run, given both to the binary and to the engine in-process.
struct Inputs {
  // Defaults are converter mode with 2 pulses, the same as a run that passes neither option.
  bool mains = false;
  int pulses = 2;
  // Only the seven option names listed in Values() may appear here; any other name makes fields.at
  // throw.
  std::map<std::string, std::string> texts;  // option name → text

  std::vector<std::string> Args() const {
    // Mode and pulses are always passed first. The texts then follow in the map's key order, so
    // {"voltage", "24"} and {"current", "5"} become "--current 5 --voltage 24".
    std::vector<std::string> args = {"--mode", mains ? "mains" : "converter", "--pulses", std::to_string(pulses)};
    for (const auto& [option, text] : texts) args.insert(args.end(), {"--" + option, text});
    return args;
  }
  EntryValues Values() const {
    EntryValues v;
    v.mains = mains;
    v.pulses = pulses;
    // Maps each option name to the EntryValues string it fills, so the engine gets the very same
    // texts the binary parses. For example, "ripple" fills pulse_coef and "overheat" fills
    // over_heat.
    const std::map<std::string, std::string*> fields = {{"freq", &v.conv_freq},       {"gamma", &v.gamma},
                                                        {"voltage", &v.load_voltage}, {"ripple", &v.pulse_coef},
                                                        {"current", &v.nom_current},  {"min-current", &v.min_current},
                                                        {"overheat", &v.over_heat}};
    for (const auto& [option, text] : texts) *fields.at(option) = text;
    return v;
  }
};

struct EngineRun {
  bool found = false;
  std::vector<std::string> lines;
  DesignState state;
  std::vector<Trial> trials;
};

// Runs the designer in-process in the binary's order of calls: CheckInputs, then SetCatalogFolder,
// then Calculate, and only after that State and Trials. catalogs and errors are locals passed by
// reference, so they outlive the designer only within this function.
EngineRun RunEngine(const Inputs& inputs, const std::string& folder) {
  const EntryValues values = inputs.Values();
  ProgramCatalogs catalogs;
  CollectingErrorSink errors;
  FilterDesigner designer(values, errors, catalogs.refs());
  EngineRun run;
  EXPECT_TRUE(designer.CheckInputs());
  // The folder is given with a trailing "/", as Calculate reads the tables from it.
  designer.SetCatalogFolder(folder + "/");
  run.found = designer.Calculate(run.lines);
  run.state = designer.State();
  run.trials = designer.Trials();
  return run;
}

// Every real of a JSON text as it was written.
struct RawReals : nlohmann::json_sax<LongJson> {
  std::vector<std::string> texts;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  // text is the number as written in the output, for example "2.00000000000000000000e+04", which
  // lets a test check the digits rather than a reparsed value.
  bool number_float(number_float_t, const string_t& text) override {
    texts.push_back(text);
    return true;
  }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Returning false stops parsing, so sax_parse returns false and the callers' ASSERT_TRUE fails
  // on malformed output.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

// The line a run that prints a design writes on standard error when the
// design fails checks: the ids of the failed checks of its JSON, in their order.
std::string FailureWarning(const LongJson& j) {
  std::vector<std::string> failed;
  for (const auto& c : j["check"])
    if (c["status"] == "fail") failed.push_back(c["id"]);
  if (failed.empty()) return "";
  std::string ids;
  // ids is empty only before the first id, so no separator comes before it.
  for (const std::string& id : failed) ids += (ids.empty() ? "" : ", ") + id;
  return "lcfilter-calc: warning: the design fails " + std::string(failed.size() == 1 ? "check " : "checks ") + ids +
         "; see --check, or --checked for a design that passes\n";
}

// --- The report ------------------------------------------------------------

TEST_F(CalcCli, StartUpEntriesPrintTheFirstLinesOfTheReport) {
  // No entry options: every value is the binary's default, and the first lines echo them.
  const RunResult converter = Calc("small", {});
  ASSERT_EQ(converter.status, 0) << converter.err;
  EXPECT_EQ(converter.err, "");
  const std::vector<std::string> lines = Lines(converter.out);
  // 19 is the count from Lines, which includes the empty last line that the final "\n\n" leaves.
  ASSERT_EQ(lines.size(), 19u);  // one capacitor, one wire, one choke
  const std::vector<std::string> first = {"Исходные данные:",
                                          " Частота пульсаций - 40000 Гц",
                                          " Ток нагрузки - 1,00 - 10,00 А",
                                          " Напряжение - 5,00 В",
                                          " Коэффициент сглаживания - 374,20",
                                          " Перегрев - 50 град",
                                          "Параметры элементов фильтра:",
                                          "",
                                          " Конденсатор:"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), first);
  EXPECT_EQ(lines[12], " Сердечник К28х16х9 из феррита 2000НМ");
  EXPECT_EQ(lines[15], " 17 витков");
  EXPECT_EQ(lines[17].rfind("Масса фильтра - ", 0), 0u);
  EXPECT_EQ(lines[18], "");
  // The report ends with a newline, so the empty element 18 comes from an empty line, not from a
  // missing terminator.
  EXPECT_EQ(converter.out.back(), '\n');

  const RunResult mains = Calc("small", {"--mode", "mains"});
  ASSERT_EQ(mains.status, 0) << mains.err;
  const std::vector<std::string> m = Lines(mains.out);
  // With the default 2 pulses, mains mode gives 100 Hz; the separator test's 6 pulses give 300 Hz.
  EXPECT_EQ(m[1], " Частота пульсаций - 100 Гц");
  EXPECT_EQ(m[4], " Коэффициент сглаживания - 666,67");
  EXPECT_EQ(m[10], " 8 в параллель");
  EXPECT_EQ(m[13], " Сердечник ШЛ25х32, сталь 3422");
}

TEST_F(CalcCli, ReportLinesFollowTheEntriesAndTheSeparator) {
  // locale holds the environment pairs handed to the binary; line is the index in Lines of the one
  // line checked.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> locale;
    size_t line;
    std::string expected;
  };
  // A Russian locale whose decimal separator is the comma, used by most cases.
  const std::vector<std::pair<std::string, std::string>> ru = {{"LANG", "ru_RU.UTF-8"}};
  const std::vector<Case> cases = {
      {"equal currents", {"--current", "10", "--min-current", "10"}, ru, 2, " Ток нагрузки - 10,00 А"},
      {"minimal current first", {"--current", "5", "--min-current", "0,5"}, ru, 2, " Ток нагрузки - 0,50 - 5,00 А"},
      {"half at the third decimal", {"--voltage", "12,345"}, ru, 3, " Напряжение - 12,35 В"},
      // The initial texts follow the separator: "0.4" and "0.1" under C.
      {"full stop of the C locale", {}, {{"LANG", "C"}}, 2, " Ток нагрузки - 1.00 - 10.00 А"},
      {"full stop where nothing is set", {}, {}, 4, " Коэффициент сглаживания - 374.20"},
      {"full stop by option",
       {"--decimal-separator", ".", "--gamma", "0.4", "--ripple", "0.1"},
       ru,
       2,
       " Ток нагрузки - 1.00 - 10.00 А"},
      {"comma by option", {"--decimal-separator", ","}, {{"LANG", "C"}}, 4, " Коэффициент сглаживания - 374,20"},
      {"LC_NUMERIC over LANG", {}, {{"LANG", "C"}, {"LC_NUMERIC", "ru_RU.UTF-8"}}, 2, " Ток нагрузки - 1,00 - 10,00 А"},
      {"LC_ALL over LC_NUMERIC",
       {},
       {{"LC_ALL", "C"}, {"LC_NUMERIC", "ru_RU.UTF-8"}},
       2,
       " Ток нагрузки - 1.00 - 10.00 А"},
      {"pulse count after the mode", {"--pulses", "6", "--mode", "mains"}, ru, 1, " Частота пульсаций - 300 Гц"},
  };
  // ASSERT stops the whole test at the first case that fails to run; every message carries the
  // case name.
  for (const Case& c : cases) {
    RunSettings settings;
    settings.locale = c.locale;
    const RunResult r = Calc("small", c.args, settings);
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // Guards the index below, so a short report fails here instead of reading past the end.
    ASSERT_GT(lines.size(), c.line) << c.name;
    EXPECT_EQ(lines[c.line], c.expected) << c.name;
  }
}

TEST_F(CalcCli, CountsAboveOneAddTheirLines) {
  // The JSON gives the counts as numbers, so the expected lines can be built from them rather than
  // written out.
  const RunResult r = Calc("tiny", {"--mode", "mains", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  LongJson j = LongJson::parse(r.out);
  const auto& d = j["design"];
  const std::vector<std::string> lines = j["report"].get<std::vector<std::string>>();
  // 21 lines, two more than the converter report of the small folder.
  ASSERT_EQ(lines.size(), 21u);
  ASSERT_GT(d["CapCount"].get<int>(), 1);
  ASSERT_GT(d["WireCount"].get<int>(), 1);
  ASSERT_GT(d["ChokeCount"].get<int>(), 1);
  EXPECT_EQ(lines[10], " " + std::to_string(d["CapCount"].get<int>()) + " в параллель");
  EXPECT_EQ(lines[12], " Дроссель:");
  // With more than one wire, the wire count shares the turns line, unlike " 17 витков" in the
  // single-wire report.
  EXPECT_EQ(lines[16], " " + std::to_string(d["Turns"].get<int>()) + " витков в " +
                           std::to_string(d["WireCount"].get<int>()) + " провода");
  EXPECT_EQ(lines[17], " " + std::to_string(d["ChokeCount"].get<int>()) + " дросселей последовательно");

  const RunResult text = Calc("tiny", {"--mode", "mains"});
  // The JSON's report array is the text report line for line.
  EXPECT_EQ(Lines(text.out), lines);
}

// The binary and the engine in-process give the same report and the same design
// to the last bit, whatever the catalogues and entries.
TEST_F(CalcCli, SameReportAndDesignAsTheEngine) {
  struct Case {
    const char* folder;
    Inputs inputs;
  };
  // Inputs is brace-initialised as {mains, pulses, texts}; "0,5" and "0,7" use the comma, the
  // default separator under these settings.
  const std::vector<Case> cases = {
      {"small", {}},
      {"small", {true, 2, {}}},
      {"small", {true, 3, {{"voltage", "24"}, {"current", "5"}, {"min-current", "0,5"}}}},
      {"small", {false, 1, {{"gamma", "0,7"}, {"freq", "50"}, {"overheat", "40"}}}},
      {"tiny", {true, 2, {}}},
      {"surge", {}},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.folder) + " " + testing::PrintToString(c.inputs.Args());
    // The engine runs first; a case where it finds no design stops here, before the binary's
    // output is compared.
    const EngineRun engine = RunEngine(c.inputs, Dir(c.folder));
    ASSERT_TRUE(engine.found) << label;
    const RunResult text = Calc(c.folder, c.inputs.Args());
    ASSERT_EQ(text.status, 0) << label << ": " << text.err;
    // Text mode prints exactly the engine's lines, joined with newlines.
    EXPECT_EQ(text.out, JoinLines(engine.lines)) << label;

    std::vector<std::string> json_args = c.inputs.Args();
    json_args.push_back("--json");
    const RunResult json = Calc(c.folder, json_args);
    ASSERT_EQ(json.status, 0) << label;
    LongJson j = LongJson::parse(json.out);
    const DesignState& s = engine.state;
    // Exact equality is expected because LongJson reads reals with strtold, and 21 significant
    // digits bring an 80-bit long double back unchanged.
    const std::vector<std::pair<const char*, Real>> reals = {{"Freq", s.Freq},
                                                             {"InPulse", s.InPulse},
                                                             {"SmoothCoef", s.SmoothCoef},
                                                             {"GammaVal", s.GammaVal},
                                                             {"OutPulse", s.OutPulse},
                                                             {"NomCur", s.NomCur},
                                                             {"MinCur", s.MinCur},
                                                             {"LCProd", s.LCProd},
                                                             {"Omega", s.Omega},
                                                             {"LCrit", s.LCrit},
                                                             {"LoadVolt", s.LoadVolt},
                                                             {"InRippleAmp", s.InRippleAmp},
                                                             {"StackFactor", s.StackFactor},
                                                             {"WindowFill", s.WindowFill},
                                                             {"CurDensity", s.CurDensity},
                                                             {"WireDiam", s.WireDiam},
                                                             {"WireIsoDiam", s.WireIsoDiam},
                                                             {"Gap", s.Gap},
                                                             {"FilterMass", s.FilterMass}};
    for (const auto& [name, value] : reals) EXPECT_EQ(j["design"][name].get<Real>(), value) << label << " " << name;
    const std::vector<std::pair<const char*, int32_t>> counts = {{"PulseNum", s.PulseNum},
                                                                 {"WireCount", s.WireCount},
                                                                 {"CapCount", s.CapCount},
                                                                 {"ChokeCount", s.ChokeCount},
                                                                 {"Turns", s.Turns}};
    for (const auto& [name, value] : counts) EXPECT_EQ(j["design"][name].get<int32_t>(), value) << label << " " << name;
    // The same number of trials, each with the same inductance and capacitance, in the engine's
    // order.
    ASSERT_EQ(j["trials"].size(), engine.trials.size()) << label;
    for (size_t i = 0; i < engine.trials.size(); ++i) {
      EXPECT_EQ(j["trials"][i]["L"].get<Real>(), engine.trials[i].L) << label << " trial " << i;
      EXPECT_EQ(j["trials"][i]["C"].get<Real>(), engine.trials[i].C) << label << " trial " << i;
    }
  }
}

// --- The JSON form -----------------------------------------------------------

TEST_F(CalcCli, JsonHoldsTheDesignThePartsAndEveryTrial) {
  // surge is used because its trials hold both a success and a failure, and its design fails
  // checks.
  const RunResult r = Calc("surge", {"--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.back(), '\n');
  LongJson j = LongJson::parse(r.out);
  // The design fails checks, yet with --json standard error stays empty; the failures are only in
  // the JSON's check entries.
  EXPECT_FALSE(FailureWarning(j).empty()) << "the design fails checks...";
  EXPECT_EQ(r.err, "") << "...which the JSON's checks say, not standard error";
  EXPECT_EQ(j["schema_version"], 1);

  for (const char* name : {"Freq", "InPulse", "SmoothCoef", "GammaVal", "OutPulse", "NomCur", "MinCur", "LCProd",
                           "Omega", "LCrit", "LoadVolt", "InRippleAmp", "StackFactor", "WindowFill", "CurDensity",
                           "WireDiam", "WireIsoDiam", "Gap", "FilterMass"})
    EXPECT_TRUE(j["design"][name].is_number_float()) << name;
  for (const char* name : {"PulseNum", "WireCount", "CapCount", "ChokeCount", "Turns"})
    EXPECT_TRUE(j["design"][name].is_number_integer()) << name;
  // 24 members: the 19 reals and the 5 counts checked above, and nothing else.
  EXPECT_EQ(j["design"].size(), 24u);
  // Freq is 20000, while the converter report's ripple line reads 40000 Гц with the default two
  // pulses.
  EXPECT_EQ(j["design"]["Freq"].get<Real>(), 20000.0L);

  // The chosen parts are the ones the report names.
  const std::vector<std::string> report = j["report"].get<std::vector<std::string>>();
  EXPECT_EQ(JoinLines(report), Calc("surge", {}).out);
  EXPECT_EQ(j["capacitor"]["Type"], "К50-6");
  EXPECT_EQ(j["capacitor"]["Capacity"].get<Real>(), 1000.0L);
  // The double literal widened to Real, because the table stores a double; 6.0456L could be a
  // different, closer value and fail the comparison.
  EXPECT_EQ(j["capacitor"]["Voltage"].get<Real>(), static_cast<Real>(6.0456));
  EXPECT_EQ(j["capacitor"]["Mass"].get<Real>(), 10.0L);
  // Rounded to two decimals with the comma, and the line ends with a space.
  EXPECT_EQ(report[9], " К50-6 1000,00 мкФ х 6,05 В ");
  EXPECT_EQ(report[13], " Сердечник " + j["core"]["TypeSize"].get<std::string>() + " из феррита 2000НМ");
  EXPECT_EQ(j["wire"]["Diam"].get<Real>(), j["design"]["WireDiam"].get<Real>());
  EXPECT_EQ(j["wire"]["Iso_Diam"].get<Real>(), j["design"]["WireIsoDiam"].get<Real>());
  for (const char* name : {"Section", "G1m"}) EXPECT_TRUE(j["wire"][name].is_number_float()) << name;

  // The first inductance designs, the next fails, and the first is repeated.
  const auto& trials = j["trials"];
  // Three trials: the first inductance, the next one that fails, and the first again.
  ASSERT_EQ(trials.size(), 3u);
  EXPECT_EQ(trials[0]["ok"], true);
  EXPECT_EQ(trials[1]["ok"], false);
  EXPECT_TRUE(trials[1]["mass"].is_null());
  // The repeated trial equals the first in every field, and its mass is the design's mass.
  EXPECT_EQ(trials[2], trials[0]);
  EXPECT_EQ(trials[2]["mass"].get<Real>(), j["design"]["FilterMass"].get<Real>());
  EXPECT_GT(trials[1]["L"].get<Real>(), trials[0]["L"].get<Real>());

  // Every real is written as "%.20Le" writes it: 21 significant digits.
  RawReals raw;
  ASSERT_TRUE(LongJson::sax_parse(r.out, &raw));
  // GoogleTest's POSIX matcher, not std::regex: GCC 12's std::regex warns of
  // uninitialised members of its own when built with the sanitizers.
  const auto form = testing::MatchesRegex(R"(-?[0-9]\.[0-9]{20}e[+-][0-9]{2,4})");
  size_t check_reals = 0, model_reals = 0;
  // Each check adds 0, 1 or 2 reals, for a value and a limit that are not null; the bools sum as 0
  // or 1.
  for (const auto& c : j["check"]) check_reals += !c["value"].is_null() + !c["limit"].is_null();
  for (const auto& m : j["model"]) model_reals += m.is_number_float();
  // The circuit's nine, the heat's three (no core loss without the material).
  EXPECT_EQ(model_reals, 12u);
  // design, wire, capacitor, L and C, two masses; the model's reals, the checks' numbers
  ASSERT_EQ(raw.texts.size(), 19u + 4 + 3 + 3 * 2 + 2 + model_reals + check_reals);
  for (const std::string& text : raw.texts) EXPECT_THAT(text, form);
  // Freq 20000 written with all its 21 significant digits.
  EXPECT_NE(r.out.find("\"Freq\":2.00000000000000000000e+04"), std::string::npos);
  // 0.1 × 0.01 in 80 bits, not the 64-bit 0.001 (1.00000000000000002082e-03).
  EXPECT_NE(r.out.find("\"OutPulse\":9.99999999999999999958e-04"), std::string::npos);
}

// --- Design check --------------------------------------------------------------

TEST_F(CalcCli, CheckAddsToTheOutputAndChangesNothingBefore) {
  // Run once in converter mode (no mode arguments) and once in mains mode.
  for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--mode", "mains"}}) {
    std::vector<std::string> args = mode;
    const RunResult plain = Calc("small", args);
    args.push_back("--check");
    const RunResult checked = Calc("small", args);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(checked.status, 0);
    // The output with --check begins with the plain output byte for byte, so the table is appended
    // after the report.
    ASSERT_EQ(checked.out.compare(0, plain.out.size(), plain.out), 0) << checked.out;
    const std::vector<std::string> table = Lines(checked.out.substr(plain.out.size()));
    // These catalogues hold no ESR, ripple current nor wire class: a last line
    // names the checks that could not be made.
    // A heading, a line per check and the line of those without data.
    ASSERT_EQ(table.size(), check::kCheckIds.size() + 2) << checked.out;
    EXPECT_EQ(table[0], "Проверка конструкции:");
    // The first row shows its check id in parentheses. The table quotes names with "", while the
    // checked report at the end uses «».
    EXPECT_NE(table[1].find("(entries)"), std::string::npos) << table[1];
    EXPECT_EQ(table.back().rfind(" Не проверено за отсутствием данных: ", 0), 0u) << table.back();
    EXPECT_NE(table.back().find("\"Пульсации на нагрузке\" (ripple)"), std::string::npos) << table.back();

    args.push_back("--json");
    LongJson j = LongJson::parse(Calc("small", args).out);
    // A run that only adds --check reports its mode as "legacy".
    EXPECT_EQ(j["mode"], "legacy");
    EXPECT_EQ(JoinLines(j["report"].get<std::vector<std::string>>()), plain.out);
    for (const char* name : {"L_H", "R_L_ohm", "C_F", "ESR_ohm", "R_load_ohm", "f_ripple_Hz", "U1_V", "R_L_hot_ohm",
                             "gap_build_m", "gap_count", "P_copper_W", "A_surface_m2", "dT_K"})
      EXPECT_TRUE(j["model"][name].is_number()) << name;
    // The cores name no material: their loss is not known, nor an estimate.
    EXPECT_TRUE(j["model"]["P_core_W"].is_null());
    EXPECT_EQ(j["model"]["core_loss_estimated"], false);
    ASSERT_EQ(j["check"].size(), check::kCheckIds.size());
    std::vector<std::string> no_data;
    for (const auto& c : j["check"]) {
      EXPECT_TRUE(c["id"].is_string() && c["unit"].is_string() && c["text"].is_string());
      const std::string status = c["status"];
      EXPECT_TRUE(status == "ok" || status == "warn" || status == "fail" || status == "no data") << status;
      if (status == "no data") no_data.push_back(c["id"]);
    }
    EXPECT_FALSE(no_data.empty());
    // no_data lists the ids of the "no data" checks in the order of the check array.
    EXPECT_EQ(j["no_data"].get<std::vector<std::string>>(), no_data);
  }
}

// A design that fails checks is printed as before, with status 0, and one line
// on standard error names the failures (with --json, the JSON alone); --check prints the
// table instead of the line; --strict makes the failure status 4. A design
// that fails none, and the checked design, say nothing and keep 0.
TEST_F(CalcCli, FailedChecksAreNamedOnStandardErrorAndStrictExits4) {
  // fails says whether the design of that run fails any check; the "checked" case passes only with
  // --accept-no-data added.
  struct Case {
    const char* name;
    const char* folder;
    std::vector<std::string> args;
    bool fails;
  };
  const std::vector<Case> cases = {
      {"surge fails cap_voltage and chain", "surge", {}, true},
      {"small mains saturates", "small", {"--mode", "mains"}, true},
      {"small converter fails none", "small", {}, false},
      {"checked", "small", {"--checked", "--accept-no-data"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Appends the extra options after the case's own, so every variant starts from the same
    // arguments.
    auto run = [&](std::vector<std::string> more) {
      std::vector<std::string> args = c.args;
      args.insert(args.end(), more.begin(), more.end());
      return Calc(c.folder, args);
    };
    const RunResult json = run({"--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The expected warning comes from the same arguments' JSON run, so the plain run's standard
    // error must match it exactly, or be empty when nothing fails.
    const std::string warning = FailureWarning(LongJson::parse(json.out));
    EXPECT_EQ(!warning.empty(), c.fails);
    EXPECT_EQ(json.err, "");

    const RunResult plain = run({});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, warning);
    EXPECT_EQ(plain.out, JoinLines(LongJson::parse(json.out)["report"].get<std::vector<std::string>>()));

    const RunResult strict = run({"--strict"});
    // Only --strict turns a failed check into status 4; the output and the warning stay as without
    // it.
    EXPECT_EQ(strict.status, c.fails ? 4 : 0);
    EXPECT_EQ(strict.out, plain.out);
    EXPECT_EQ(strict.err, warning);
    const RunResult strict_json = run({"--strict", "--json"});
    EXPECT_EQ(strict_json.status, c.fails ? 4 : 0);
    EXPECT_EQ(strict_json.out, json.out);

    // --check replaces the warning line with the table, so standard error is empty and the table's
    // " отказ: " rows show the failures.
    const RunResult checked = run({"--check", "--strict"});
    EXPECT_EQ(checked.status, c.fails ? 4 : 0);
    EXPECT_EQ(checked.err, "");
    EXPECT_EQ(checked.out.find(" отказ: ") != std::string::npos, c.fails) << checked.out;
  }
  // Warnings and checks without data are no failures.
  const RunResult no_data = Calc("small", {"--strict", "--json"});
  EXPECT_EQ(no_data.status, 0);
  const LongJson j = LongJson::parse(no_data.out);
  EXPECT_FALSE(j["no_data"].empty());
  EXPECT_TRUE(std::any_of(j["check"].begin(), j["check"].end(), [](const auto& c) { return c["status"] == "warn"; }));
}

TEST_F(CalcCli, CheckedModeEndsItsReportWithALineOrNamesTheCheck) {
  // Either outcome is accepted: a design whose checks show no failure, or status 2 with a message
  // about the check.
  const RunResult r = Calc("small", {"--checked", "--json"});
  if (r.status == 0) {
    LongJson j = LongJson::parse(r.out);
    EXPECT_EQ(j["mode"], "checked");
    const auto report = j["report"].get<std::vector<std::string>>();
    ASSERT_GE(report.size(), 2u);
    // Second from the end, since the report's last line is empty.
    EXPECT_EQ(report[report.size() - 2], "Проверенный расчет: ни одна проверка конструкции не дала отказа");
    for (const auto& c : j["check"]) EXPECT_NE(c["status"], "fail") << c["text"];
  } else {
    EXPECT_EQ(r.status, 2);
    const std::string message = LongJson::parse(r.out)["error"]["messages"][0];
    EXPECT_NE(message.find("проверку"), std::string::npos) << message;
  }
  // A core table whose flux limit no design can meet.
  const RunResult none = Calc("small", {"--checked", "--mode", "mains", "--voltage", "300", "--current", "3",
                                        "--min-current", "0,1", "--ripple", "0,1"});
  if (none.status != 0) {
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
  }
}

// The optimal design passes every check, weighs no more than the checked one,
// and its front runs from it towards less loss; without a design it names the
// constraint that refused most.
TEST_F(CalcCli, OptimalModeGivesTheLightestPassingDesignAndItsFront) {
  for (const bool mains : {false, true}) {
    SCOPED_TRACE(mains ? "mains" : "converter");
    // --accept-no-data is needed here, as the small catalogues lack data for some checks and
    // --checked alone refuses them.
    std::vector<std::string> args = {"--json", "--accept-no-data"};
    if (mains) args.insert(args.end(), {"--mode", "mains"});
    std::vector<std::string> optimal = args;
    optimal.insert(optimal.end(), {"--optimal", "--pareto"});
    const RunResult r = Calc("small", optimal);
    // Status 2 means no passing design; the message must name the check, and this mode is skipped.
    if (r.status == 2) {
      const std::string message = LongJson::parse(r.out)["error"]["messages"][0];
      EXPECT_NE(message.find("проверку"), std::string::npos) << message;
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    const LongJson j = LongJson::parse(r.out);
    EXPECT_EQ(j["mode"], "optimal");
    const auto report = j["report"].get<std::vector<std::string>>();
    EXPECT_NE(std::find_if(report.begin(), report.end(),
                           [](const std::string& l) { return l.rfind("Оптимальный расчет", 0) == 0; }),
              report.end());
    for (const auto& c : j["check"]) EXPECT_NE(c["status"], "fail") << c["text"];
    const auto& front = j["pareto"];
    ASSERT_FALSE(front.empty());
    // The front starts at the chosen design's mass, then each point is strictly heavier and
    // strictly lower in loss.
    EXPECT_EQ(front[0]["mass_g"].get<double>(), j["design"]["FilterMass"].get<double>());
    for (size_t i = 1; i < front.size(); ++i) {
      EXPECT_GT(front[i]["mass_g"].get<double>(), front[i - 1]["mass_g"].get<double>());
      EXPECT_LT(front[i]["loss_W"].get<double>(), front[i - 1]["loss_W"].get<double>());
    }
    std::vector<std::string> checked = args;
    checked.push_back("--checked");
    const RunResult c = Calc("small", checked);
    if (c.status == 0) {
      // Compared only when the checked mode also finds a design.
      EXPECT_LE(j["design"]["FilterMass"].get<double>(), LongJson::parse(c.out)["design"]["FilterMass"].get<double>());
    }
  }
  // --pareto without --optimal, and --optimal together with --checked, are usage errors.
  EXPECT_EQ(Calc("small", {"--pareto"}).status, 64);
  EXPECT_EQ(Calc("small", {"--optimal", "--checked"}).status, 64);
}

// The check reads an optional value outside its field's range as one the
// catalogue does not give: the flux keeps its default limit, the ripple current
// and the wire's class have no data, and no huge or infinite number is written.
TEST_F(CalcCli, OptionalValuesOutsideTheirRangesSetNoLimit) {
  for (const bool mains : {false, true}) {
    SCOPED_TRACE(mains ? "mains" : "converter");
    std::vector<std::string> args = {"--check", "--json"};
    if (mains) args.insert(args.end(), {"--mode", "mains"});
    const RunResult r = Calc("absurd", args);
    ASSERT_EQ(r.status, 0) << r.err;
    RawReals raw;
    ASSERT_TRUE(LongJson::sax_parse(r.out, &raw));
    // Each real is read back from its written text; any absurd value taken as a limit would show
    // up here as 1e15 or more.
    for (const std::string& text : raw.texts) EXPECT_LT(fabsl(std::stold(text)), 1e15L) << text;
    LongJson j = LongJson::parse(r.out);
    std::map<std::string, LongJson> checks;
    for (const auto& c : j["check"]) {
      // Keyed by id, so a check missing from the output yields a null entry and fails the
      // comparisons below.
      checks[c["id"]] = c;
      const std::string text = c["text"];
      EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    }
    // The default flux limit of the mode: 1.6 for steel in mains mode, 0.3 for ferrite in
    // converter mode.
    EXPECT_EQ(checks["flux_dc"]["limit"].get<long double>(), mains ? 1.6L : 0.3L);
    EXPECT_EQ(checks["cap_ripple_current"]["status"], "no data");
    EXPECT_EQ(checks["wire_temperature"]["status"], "no data");
  }
}

// What cannot be checked does not pass the checked design, unless accepted;
// then every verdict names the checks it could not make.
TEST_F(CalcCli, CheckedModeRefusesWhatItCouldNotCheckUnlessAccepted) {
  // Without --accept-no-data, a check that has no data refuses the checked design: status 2, no
  // output, and the reason on standard error.
  const RunResult refused = Calc("small", {"--checked"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("в каталогах нет данных для этой проверки"), std::string::npos) << refused.err;

  const RunResult accepted = Calc("small", {"--checked", "--accept-no-data", "--json"});
  ASSERT_EQ(accepted.status, 0) << accepted.err;
  LongJson j = LongJson::parse(accepted.out);
  const auto no_data = j["no_data"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(no_data.begin(), no_data.end(), "ripple"), no_data.end());
  const auto report = j["report"].get<std::vector<std::string>>();
  ASSERT_GE(report.size(), 3u);
  // The last three lines are the verdict, the line naming the unmade checks, and the empty last
  // line.
  EXPECT_EQ(report[report.size() - 3], "Проверенный расчет: ни одна проверка конструкции не дала отказа");
  EXPECT_EQ(report[report.size() - 2].rfind("Не проверено за отсутствием данных: ", 0), 0u);
  // The report names the checks as people read them; no_data gives the ids.
  EXPECT_NE(report[report.size() - 2].find("«Пульсации на нагрузке»"), std::string::npos) << report[report.size() - 2];

  // Without --checked the option changes nothing.
  EXPECT_EQ(Calc("small", {"--accept-no-data"}).out, Calc("small", {}).out);
}

// --- Failures ----------------------------------------------------------------

TEST_F(CalcCli, EachFailureHasItsStatusAndMessages) {
  struct Case {
    const char* name;
    const char* folder;
    std::vector<std::string> args;
    int status;
    const char* kind;
    std::vector<std::string> messages;
    // Used when the message holds a path that the test cannot write out in full.
    bool last_message_is_part = false;  // the last message only has to contain the text given
    // The entry that is no number: its option and text, named after the
    // messages (and in the JSON's "not_a_number").
    std::vector<std::string> not_a_number = {};
  };
  // The messages end with a space, and the comparison keeps it.
  const std::string voltage_400 = "Напряжение на нагрузке 400В не соответствует разрешенному диапазону ";
  // messages holds the lines in their printed order; status 1 is a rule on the entries, 2 no
  // design, 3 a failed calculation.
  const std::vector<Case> cases = {
      {"two rules",
       "small",
       {"--voltage", "400", "--current", "10"},
       1,
       "input",
       {voltage_400, "Мощность нагрузки не соответствует разрешенному диапазону "}},
      {"every converter rule",
       "small",
       {"--voltage", "400", "--ripple", "0,05", "--current", "200", "--overheat", "10", "--gamma", "0", "--freq", "1"},
       1,
       "input",
       {voltage_400, "Коэффициент пульсаций слишким мал", "Ток нагрузки не соответствует разрешенному диапазону ",
        "Перегрев не соответствует разрешенному диапазону ",
        "Мощность нагрузки не соответствует разрешенному диапазону ",
        "Коэффициент заполнения не соответствует разрешенному диапазону ",
        "Частота преобразования не соответствует разрешенному диапазону "}},
      {"no design", "no-design", {}, 2, "no-design", {kNoDesign}},
      {"not a number",
       "small",
       {"--voltage", "abc"},
       3,
       "calculation",
       {"'abc' is not a valid floating point value"},
       false,
       {"--voltage", "abc"}},
      {"a point where the comma is the separator",
       "small",
       {"--ripple", "0.1"},
       3,
       "calculation",
       {"'0.1' is not a valid floating point value"},
       false,
       {"--ripple", "0.1"}},
      {"not a number after a failed rule",
       "small",
       {"--voltage", "400", "--ripple", "x"},
       3,
       "calculation",
       {voltage_400, "'x' is not a valid floating point value"},
       false,
       {"--ripple", "x"}},
      {"duty cycle read only by the run in mains mode",
       "small",
       {"--mode", "mains", "--gamma", "abc"},
       3,
       "calculation",
       {"'abc' is not a valid floating point value"},
       false,
       {"--gamma", "abc"}},
      {"the same text in two entries: the first converted is named",
       "small",
       {"--gamma", "1.5", "--current", "1.5"},
       3,
       "calculation",
       {"'1.5' is not a valid floating point value"},
       false,
       {"--current", "1.5"}},
      {"minimal current above the nominal",
       "small",
       {"--min-current", "20", "--current", "10"},
       1,
       "input",
       {"Минимальный ток нагрузки больше номинального"}},
      {"minimal current above the nominal after the method's rules",
       "small",
       {"--min-current", "20", "--current", "10", "--voltage", "400"},
       1,
       "input",
       {voltage_400, "Мощность нагрузки не соответствует разрешенному диапазону "}},
      {"floating-point overflow",
       "small",
       {"--voltage", "1e4000", "--current", "1e4000"},
       3,
       "calculation",
       {"Напряжение на нагрузке 1e4000В не соответствует разрешенному диапазону ",
        "Ток нагрузки не соответствует разрешенному диапазону ", "Floating point overflow"}},
      {"missing catalogue field", "no-iso-diam", {}, 3, "calculation", {"Wires: Field 'Iso_Diam' not found"}},
      {"missing catalogue file", "empty", {}, 3, "calculation", {"F_Core.Db"}, true},
  };
  // Each case runs twice, as text and as JSON, and both must give the same status.
  for (const Case& c : cases) {
    const RunResult r = Calc(c.folder, c.args);
    EXPECT_EQ(r.status, c.status) << c.name;
    // No failure prints any report on standard output.
    EXPECT_EQ(r.out, "") << c.name;
    std::vector<std::string> err = Lines(r.err);
    EXPECT_EQ(r.err.back(), '\n') << c.name;
    // A text that is not a number adds a last line of its own; it is checked and removed before
    // the messages are compared.
    if (!c.not_a_number.empty()) {
      ASSERT_FALSE(err.empty()) << c.name;
      EXPECT_EQ(err.back(), "lcfilter-calc: " + c.not_a_number[0] + ": '" + c.not_a_number[1] +
                                "' is not a number written with ',' as the decimal separator (see --decimal-separator)")
          << c.name;
      err.pop_back();
    }
    // shown keeps the full messages for the JSON comparison, before the part-only message below is
    // replaced.
    const std::vector<std::string> shown = err;  // the window's messages
    // Replaces the last message with the given part once it is found, so the equality check below
    // covers the other lines.
    if (c.last_message_is_part && !err.empty()) {
      EXPECT_NE(err.back().find(c.messages.back()), std::string::npos) << c.name << ": " << r.err;
      err.back() = c.messages.back();
    }
    EXPECT_EQ(err, c.messages) << c.name;

    std::vector<std::string> json_args = c.args;
    json_args.push_back("--json");
    const RunResult j = Calc(c.folder, json_args);
    EXPECT_EQ(j.status, c.status) << c.name;
    EXPECT_EQ(j.err, "") << c.name << ": the JSON alone reports it";
    LongJson doc = LongJson::parse(j.out);
    // Only "error" and "schema_version", plus "not_a_number" when an entry was not a number.
    EXPECT_EQ(doc.size(), c.not_a_number.empty() ? 2u : 3u) << c.name;
    EXPECT_EQ(doc["schema_version"], 1) << c.name;
    EXPECT_EQ(doc["error"]["kind"], c.kind) << c.name;
    EXPECT_EQ(doc["error"]["messages"].get<std::vector<std::string>>(), shown) << c.name;
    if (!c.not_a_number.empty()) {
      EXPECT_EQ(doc["not_a_number"]["option"], c.not_a_number[0]) << c.name;
      EXPECT_EQ(doc["not_a_number"]["text"], c.not_a_number[1]) << c.name;
      // Under the default RunSettings the separator is the comma, which is why "0.1" fails in the
      // case above.
      EXPECT_EQ(doc["not_a_number"]["decimal_separator"], ",") << c.name;
    }
  }
}

TEST_F(CalcCli, BadUsageExits64) {
  // Each must exit 64 with nothing on standard output and a message starting "lcfilter-calc: "
  // that points to --help. Pulses must be 1, 2, 3 or 6, and 6 is refused in converter mode
  // whichever option comes first.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"-x"},
      {"--voltage"},
      {"-o"},
      {"--mode", "dc"},
      {"--pulses", "4"},
      {"--pulses", "3"},
      {"--mode", "converter", "--pulses", "6"},
      {"--pulses", "6", "--mode", "converter"},
      {"--decimal-separator", ",,"},
      {"--decimal-separator", ""},
      {"--decimal-separator", "5"},
      {"--json=yes"},
      {"stray"},
      {"--verify", "-o", "-"},
  };
  for (const auto& args : cases) {
    const RunResult r = Calc("small", args);
    const std::string label = testing::PrintToString(args);
    EXPECT_EQ(r.status, 64) << label;
    EXPECT_EQ(r.out, "") << label;
    EXPECT_EQ(r.err.rfind("lcfilter-calc: ", 0), 0u) << label << ": " << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << label;
  }
  // A value that begins with a minus sign is a value, not an option.
  const RunResult negative = Calc("small", {"--gamma", "-0,2"});
  EXPECT_EQ(negative.status, 1);
  EXPECT_EQ(negative.err, "Коэффициент заполнения не соответствует разрешенному диапазону \n");
  // The "--option=value" form is accepted for values.
  const RunResult joined = Calc("small", {"--voltage=12,345"});
  EXPECT_EQ(joined.status, 0) << joined.err;

  // Asked for JSON, bad usage is JSON too, and standard error stays empty.
  const RunResult json = Calc("small", {"--json", "--pulses", "4"});
  EXPECT_EQ(json.status, 64);
  EXPECT_EQ(json.err, "");
  const LongJson doc = LongJson::parse(json.out);
  EXPECT_EQ(doc["error"]["kind"], "usage");
  EXPECT_EQ(doc["error"]["messages"], LongJson::array({"invalid pulse count '4' (1, 2, 3 or 6)"}));
  // "-o -" with --json is a usage error, still reported as JSON.
  const RunResult both = Calc("small", {"-o", "-", "--json"});
  EXPECT_EQ(both.status, 64);
  EXPECT_EQ(LongJson::parse(both.out)["error"]["kind"], "usage");
}

TEST_F(CalcCli, HelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    // Called without --catalogs: help and version need no catalogue folder.
    const RunResult r = RunProgram(LCF_CALC, {option});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* part :
         {"Usage: lcfilter-calc", "--decimal-separator", "--strict", "Exit status:", "  4   ", "  64  ", "Example:"})
      EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
  for (const char* option : {"--version", "-V"}) {
    const RunResult r = RunProgram(LCF_CALC, {option});
    EXPECT_EQ(r.status, 0);
    // LCF_VERSION is a string literal joined at compile time into the expected line.
    EXPECT_EQ(r.out, "lcfilter-calc " LCF_VERSION "\n");
  }
}

// --- Saving ------------------------------------------------------------------

class SavedReport : public CalcCli {
 protected:
  // Sorted names in the test's own folder, so a test can tell that no stray or temporary file is
  // left.
  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // own_ is declared before dir_ so that it is built first; dir_ reads its folder. Each test gets
  // a fresh folder.
  TempDir own_;
  const std::string dir_ = own_.folder();
};

// "-o -" is standard output: the saved bytes there, and no file named "-".
TEST_F(SavedReport, DashIsStandardOutput) {
  // The output with --check is the reference; each spelling of standard output must give its saved
  // bytes.
  const RunResult plain = Calc("small", {"--check"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-o", "-", "--check"}, {"--check", "--output=-"}, {"--check", "-o-"}}) {
    const RunResult r = Calc("small", args);
    ASSERT_EQ(r.status, 0) << r.err;
    // "-o -" writes the same bytes a saved file would hold, not the text printed without -o.
    EXPECT_EQ(r.out, EncodeForSaving(plain.out)) << testing::PrintToString(args);
    // A relative "-" in the working directory must not be created.
    EXPECT_FALSE(fs::exists("-"));
  }
}

TEST_F(SavedReport, IsTheWindows1251TextOfTheReport) {
  const std::string file = dir_ + "/filter.txt";
  const RunResult r = Calc("small", {"-o", file});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = ReadFile(file);
  // The file is the printed text passed through EncodeForSaving.
  EXPECT_EQ(bytes, EncodeForSaving(r.out));
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "\xE3\r\n\r\n");  // "г" of the mass line, then the empty line
  EXPECT_EQ(bytes.rfind("\xC8\xF1\xF5\xEE\xE4\xED\xFB\xE5 \xE4\xE0\xED\xED\xFB\xE5:\r\n", 0), 0u);  // no BOM
  // Every '\n' is paired with a '\r', as the saved file ends its lines with "\r\n".
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
  // 19 line ends, one per report line counted by Lines.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 19);

  const std::string json_file = dir_ + "/filter-json.txt";
  const RunResult j = Calc("small", {"--json", "--output", json_file});
  ASSERT_EQ(j.status, 0) << j.err;
  // With --json the file still holds the text report, byte for byte the same as without it.
  EXPECT_EQ(ReadFile(json_file), bytes);
  // Only the two requested files exist, so no temporary file is left behind.
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"filter-json.txt", "filter.txt"}));
}

// With --check the file holds the check table after the report, as printed,
// with or without --json; the report's own bytes come first, unchanged.
TEST_F(SavedReport, WithCheckTheFileEndsWithTheCheckTable) {
  const std::string plain_file = dir_ + "/plain.txt";
  const std::string file = dir_ + "/checked.txt";
  const std::string json_file = dir_ + "/json.txt";
  ASSERT_EQ(Calc("small", {"--mode", "mains", "-o", plain_file}).status, 0);
  const RunResult r = Calc("small", {"--mode", "mains", "--check", "-o", file});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = ReadFile(file);
  EXPECT_EQ(bytes, EncodeForSaving(r.out));
  const std::string report = ReadFile(plain_file);
  // The file with --check starts with the file saved without it.
  ASSERT_EQ(bytes.compare(0, report.size(), report), 0);
  // "Проверка конструкции:" right after the report's empty last line.
  EXPECT_EQ(bytes.substr(report.size(), 23),
            "\xCF\xF0\xEE\xE2\xE5\xF0\xEA\xE0 \xEA\xEE\xED\xF1\xF2\xF0\xF3\xEA\xF6\xE8\xE8:\r\n");
  // The table's lines also end with "\r\n".
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));

  const RunResult j = Calc("small", {"--mode", "mains", "--check", "--json", "-o", json_file});
  ASSERT_EQ(j.status, 0) << j.err;
  EXPECT_EQ(ReadFile(json_file), bytes);
  // With both --json and -o, standard output carries the JSON while the file holds the text.
  EXPECT_EQ(j.out.front(), '{');
}

TEST_F(SavedReport, ReplacesAFileInPlace) {
  const std::string file = dir_ + "/report.txt";
  // The temporary stream is closed at the end of the statement, before chmod changes the mode.
  std::ofstream(file) << "old report";
  ::chmod(file.c_str(), 0640);
  const std::string link = dir_ + "/link.txt";
  fs::create_symlink("report.txt", link);

  const RunResult r = Calc("small", {"-o", link});
  ASSERT_EQ(r.status, 0) << r.err;
  // Saving through the link keeps it a link and rewrites its target, keeping the target's 0640
  // mode and leaving no extra file.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(file), EncodeForSaving(r.out));
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"link.txt", "report.txt"}));
}

TEST_F(SavedReport, FailureLeavesTheOldFileAndPrintsNoReport) {
  const std::string file = dir_ + "/report.txt";
  const std::string old_content = "old report\r\n";
  std::ofstream(file) << old_content;
  fs::create_directory(dir_ + "/folder");

  struct Case {
    const char* name;
    std::string target;
    // A file size limit in bytes for the run, or -1 for none; 64 bytes is less than the report, so
    // the write fails.
    long size_limit;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"disk full", file, 64, std::string("Stream write error: ") + std::strerror(EFBIG)},
      {"missing folder", dir_ + "/nowhere/report.txt", -1,
       "Cannot create file " + dir_ + "/nowhere/report.txt: " + std::strerror(ENOENT)},
      {"a folder in the way", dir_ + "/folder", -1, "Cannot create file " + dir_ + "/folder: " + std::strerror(EISDIR)},
  };
  for (const Case& c : cases) {
    for (bool json : {false, true}) {
      RunSettings settings;
      settings.file_size_limit = c.size_limit;
      std::vector<std::string> args = {"-o", c.target};
      if (json) args.push_back("--json");
      const RunResult r = Calc("small", args, settings);
      // Every save failure gives status 3, with or without --json.
      EXPECT_EQ(r.status, 3) << c.name;
      EXPECT_EQ(r.err, json ? "" : c.message + "\n") << c.name;
      // Exact bytes: keys in sorted order, and the message escaped by dump as a JSON string.
      if (json)
        EXPECT_EQ(r.out, "{\"error\":{\"kind\":\"calculation\",\"messages\":[" + nlohmann::json(c.message).dump() +
                             "]},\"schema_version\":1}\n")
            << c.name;
      else
        EXPECT_EQ(r.out, "") << c.name;
      // The old report is untouched, the folder in the way stays a folder, and no other file is
      // left after either run.
      EXPECT_EQ(ReadFile(file), old_content) << c.name;
      EXPECT_TRUE(fs::is_directory(dir_ + "/folder")) << c.name;
      EXPECT_EQ(FolderContents(), (std::vector<std::string>{"folder", "report.txt"}))
          << c.name << ": a temporary file is left";
    }
  }
}

}  // namespace
}  // namespace lcf::test
