// lcfilter-calc --sweep: each output row against a single run of the same
// entries, rows that cannot be read, the CSV dialect, the order of the rows
// whatever the threads, and the failures that end the whole sweep.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "paradox_fixture.h"
#include "run_program.h"
#include "temp_dir.h"
#include "calc/sweep.h"

namespace lcf::test {
namespace {

namespace fs = std::filesystem;
using LongJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;
using Row = std::map<std::string, std::string>;  // column → field

const std::vector<std::string> kEntryColumns = {"mode",    "pulses",      "freq",     "gamma",   "voltage", "ripple",
                                                "current", "min_current", "overheat", "checked", "optimal"};
const std::vector<std::string> kCheckIds = {
    "entries",          "flux_dc",   "flux_peak", "ripple",       "cap_ripple_current", "cap_voltage",
    "winding_drop",     "chain",     "resonance", "gap_fringing", "wire_temperature",   "ripple_worst",
    "ripple_unbalance", "gap_build", "switch_on", "inrush",       "estimated_parts",    "choke_temperature"};

// The catalogues of the CLI tests, with the fields the design check reads, so
// that the check columns hold more than "no data".
void WriteCatalogs(const std::string& dir) {
  fs::create_directory(dir);
  CatalogSet f = SmallFolder();
  AddNumberField(f.s_core, "Bsat", 1.6);
  AddTextField(f.s_core, "Grade", "3422");
  AddNumberField(f.f_core, "Bsat", 0.35);
  AddTextField(f.f_core, "Material", "2000НМ");
  AddNumberField(f.wires, "TempClass", 130);
  AddNumberField(f.cap, "ESR", {0.5, 0.08, 0.05, 0.02});
  AddNumberField(f.cap, "RippleCur", {0.2, 1.2, 2.5, 6});
  AddTextField(f.cap, "Kind", "electrolytic");
  WriteParadoxCatalogs(dir, f);
}

// The shortest text that reads back as the same 80-bit value, with a point,
// as the sweep promises to write its numbers.
std::string G(long double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string text(buffer, result.ptr);
  EXPECT_EQ(std::strtold(text.c_str(), nullptr), value) << text;
  return text;
}

std::string Quoted(const std::string& field) {
  if (field.find_first_of(",\"\n") == std::string::npos) return field;
  std::string out = "\"";
  for (char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Output {
  std::vector<std::string> header;
  std::vector<Row> rows;
};

Output ParseOutput(const std::string& csv) {
  Output out;
  csv::Reader reader(csv);
  csv::Record record;
  EXPECT_TRUE(reader.Next(record));
  out.header = record.values;
  EXPECT_EQ(std::set<std::string>(out.header.begin(), out.header.end()).size(), out.header.size());
  while (reader.Next(record)) {
    EXPECT_EQ(record.error, "") << csv;
    EXPECT_EQ(record.values.size(), out.header.size()) << "output line " << record.line;
    Row row;
    for (size_t i = 0; i < out.header.size() && i < record.values.size(); ++i) row[out.header[i]] = record.values[i];
    out.rows.push_back(row);
  }
  return out;
}

class SweepCli : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_.emplace();
    root_ = temp_->folder();
    WriteCatalogs(root_ + "/parts");
    fs::create_directory(root_ + "/empty");
  }
  static void TearDownTestSuite() { temp_.reset(); }

  static std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = root_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static RunResult Calc(std::vector<std::string> args, const std::string& folder = "parts") {
    args.insert(args.begin(), {"--catalogs", root_ + "/" + folder});
    return RunProgram(LCF_CALC, args);
  }
  static RunResult Sweep(const std::string& csv, std::vector<std::string> args = {},
                         const std::string& folder = "parts") {
    args.insert(args.begin(), {"--sweep", WriteFile("in.csv", csv)});
    return Calc(args, folder);
  }

  // The output row that a single run with these options implies: its exit
  // status, its messages joined, and the design and checks of its JSON.
  static Row SingleRun(const std::vector<std::string>& args) {
    const RunResult text = Calc(args);
    std::vector<std::string> json_args = args;
    json_args.push_back("--json");
    const RunResult json = Calc(json_args);
    EXPECT_EQ(json.status, text.status);
    Row row = {{"status", std::to_string(text.status)}, {"message", ""}};
    // A design's row has no message: its check columns say what the warning
    // of a single run would. A failed row repeats the window's messages, not
    // the program's own notes after them ("lcfilter-calc: --gamma: ...").
    if (text.status != 0)
      for (const std::string& line : Lines(text.err))
        if (line.rfind("lcfilter-calc: ", 0) != 0) row["message"] += (row["message"].empty() ? "" : " | ") + line;
    const std::vector<std::string> design = {"mass_g",         "core",         "turns",     "gap_mm",
                                             "chokes",         "wire_diam_mm", "wires",     "capacitor",
                                             "capacitance_uF", "voltage_V",    "capacitors"};
    for (const std::string& c : design) row[c] = "";
    for (const std::string& c : kCheckIds) row["check_" + c] = "";
    if (text.status != 0) return row;
    const LongJson j = LongJson::parse(json.out);
    const auto& d = j["design"];
    row["mass_g"] = G(d["FilterMass"].get<long double>());
    row["core"] = j["core"]["TypeSize"];
    row["turns"] = std::to_string(d["Turns"].get<int>());
    row["gap_mm"] = G(d["Gap"].get<long double>());
    row["chokes"] = std::to_string(d["ChokeCount"].get<int>());
    row["wire_diam_mm"] = G(d["WireDiam"].get<long double>());
    row["wires"] = std::to_string(d["WireCount"].get<int>());
    row["capacitor"] = j["capacitor"]["Type"];
    row["capacitance_uF"] = G(j["capacitor"]["Capacity"].get<long double>());
    row["voltage_V"] = G(j["capacitor"]["Voltage"].get<long double>());
    row["capacitors"] = std::to_string(d["CapCount"].get<int>());
    for (const auto& c : j["check"]) row["check_" + c["id"].get<std::string>()] = c["status"];
    return row;
  }

  static inline std::optional<TempDir> temp_;
  static inline std::string root_;
};

// The options of a single run with a row's entries.
std::vector<std::string> ArgsOf(const Row& cells) {
  std::vector<std::string> args;
  for (const auto& [column, text] : cells) {
    if (column == "checked" || column == "optimal") {
      if (text == "1") args.push_back("--" + column);
      continue;
    }
    std::string option = "--" + column;
    if (column == "min_current") option = "--min-current";
    args.insert(args.end(), {option, text});
  }
  return args;
}

// Every field of a row is what a single run with its entries gives, under the
// user's decimal comma; cells left empty take the options' defaults.
TEST_F(SweepCli, EachRowIsWhatASingleRunGives) {
  const std::vector<Row> cases = {
      {},
      {{"mode", "mains"}},
      {{"mode", "mains"}, {"pulses", "3"}, {"voltage", "24"}, {"current", "5"}, {"min_current", "0,5"}},
      {{"mode", "converter"}, {"pulses", "1"}, {"gamma", "0,7"}, {"freq", "50"}, {"overheat", "40"}},
      {{"mode", "mains"},
       {"pulses", "6"},
       {"voltage", "110"},
       {"current", "3"},
       {"min_current", "0,3"},
       {"ripple", "1"}},
      {{"voltage", "12"}, {"ripple", "0,5"}, {"current", "3"}, {"checked", "0"}},
      {{"checked", "1"}},
      {{"mode", "mains"}, {"voltage", "48"}, {"current", "2"}, {"checked", "1"}},
      {{"mode", "mains"}, {"voltage", "300"}, {"current", "3"}, {"min_current", "0,1"}, {"checked", "1"}},
      {{"optimal", "1"}},
      {{"mode", "mains"}, {"voltage", "24"}, {"current", "5"}, {"checked", "0"}, {"optimal", "1"}},
      {{"voltage", "400"}, {"current", "10"}},  // two input rules fail
      {{"mode", "mains"}, {"gamma", "abc"}},    // read only by the run: status 3
      {{"voltage", "400"}, {"ripple", "x"}},    // a rule's message, then the error
  };
  std::string csv;
  for (const std::string& c : kEntryColumns) csv += (csv.empty() ? "" : ",") + c;
  csv += '\n';
  for (const Row& cells : cases) {
    std::string line;
    for (size_t i = 0; i < kEntryColumns.size(); ++i) {
      const auto it = cells.find(kEntryColumns[i]);
      line += (i ? "," : "") + Quoted(it == cells.end() ? "" : it->second);
    }
    csv += line + '\n';
  }
  const RunResult r = Sweep(csv);
  const Output out = ParseOutput(r.out);
  ASSERT_EQ(out.header, cli::SweepOutputColumns());
  ASSERT_EQ(out.rows.size(), cases.size());

  const Row defaults = {{"mode", "converter"}, {"pulses", "2"},   {"freq", "20"},    {"gamma", "0,4"},
                        {"voltage", "5"},      {"ripple", "0,1"}, {"current", "10"}, {"min_current", "1"},
                        {"overheat", "50"},    {"checked", "0"},  {"optimal", "0"}};
  int designs = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string label = testing::PrintToString(cases[i]);
    Row expected = SingleRun(ArgsOf(cases[i]));
    designs += expected["status"] == "0";
    expected["line"] = std::to_string(i + 2);
    for (const auto& [column, text] : defaults) expected[column] = cases[i].count(column) ? cases[i].at(column) : text;
    EXPECT_EQ(out.rows[i], expected) << label;
  }
  EXPECT_GE(designs, 6);   // the comparison must cover designs, not only failures
  EXPECT_EQ(r.status, 4);  // some rows failed
  EXPECT_EQ(r.err, "lcfilter-calc: sweep: " + std::to_string(cases.size() - designs) + " of " +
                       std::to_string(cases.size()) + " rows failed\n");

  // Entries the file leaves out come from the command line.
  const RunResult given =
      Sweep("voltage\n24\n\"12,5\"\n", {"--mode", "mains", "--pulses", "3", "--current", "2", "--checked"});
  ASSERT_EQ(given.status, 0) << given.err;
  const Output o = ParseOutput(given.out);
  ASSERT_EQ(o.rows.size(), 2u);
  for (const auto& [row, voltage] : {std::pair{0, "24"}, {1, "12,5"}}) {
    Row expected = SingleRun({"--mode", "mains", "--pulses", "3", "--current", "2", "--checked", "--voltage", voltage});
    for (const auto& [column, text] : expected) EXPECT_EQ(o.rows[row].at(column), text) << voltage << " " << column;
    EXPECT_EQ(o.rows[row].at("checked"), "1");
    EXPECT_EQ(o.rows[row].at("mode"), "mains");
    EXPECT_EQ(o.rows[row].at("pulses"), "3");
  }
}

// A row asks for the checked or the optimal design over the command line's
// choice; asking for both is a bad row, as the two options are bad usage.
TEST_F(SweepCli, ARowChoosesTheDesignMode) {
  const RunResult r = Sweep("checked,optimal,voltage\n1,,12\n,1,12\n0,0,12\n1,1,12\n,2,12\n", {"--optimal"});
  EXPECT_EQ(r.status, 4);
  const Output out = ParseOutput(r.out);
  ASSERT_EQ(out.rows.size(), 5u) << r.out;
  const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> expected = {
      {"1", "0", {"--checked"}},
      {"0", "1", {"--optimal"}},
      {"0", "0", {}},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& [checked, optimal, mode] = expected[i];
    std::vector<std::string> args = {"--voltage", "12"};
    args.insert(args.end(), mode.begin(), mode.end());
    const Row single = SingleRun(args);
    ASSERT_EQ(single.at("status"), "0") << i;
    EXPECT_EQ(out.rows[i].at("checked"), checked) << i;
    EXPECT_EQ(out.rows[i].at("optimal"), optimal) << i;
    for (const char* column : {"status", "mass_g", "core", "turns", "gap_mm", "chokes", "wires", "capacitors"})
      EXPECT_EQ(out.rows[i].at(column), single.at(column)) << i << " " << column;
  }
  // The three designs differ, or the rows would not show which one was made.
  EXPECT_NE(out.rows[0].at("mass_g"), out.rows[1].at("mass_g"));
  EXPECT_NE(out.rows[1].at("mass_g"), out.rows[2].at("mass_g"));
  EXPECT_EQ(out.rows[3].at("status"), "64");
  EXPECT_EQ(out.rows[3].at("message"), "line 5: checked and optimal exclude each other");
  EXPECT_EQ(out.rows[4].at("message"), "line 6: invalid optimal flag '2' (0 or 1)");

  // The front has no place in a sweep's rows.
  const RunResult pareto = Sweep("voltage\n12\n", {"--optimal", "--pareto"});
  EXPECT_EQ(pareto.status, 64);
  EXPECT_EQ(pareto.out, "");
  EXPECT_EQ(pareto.err.rfind("lcfilter-calc: --pareto cannot be used with --sweep", 0), 0u) << pareto.err;
}

// A row that cannot be read says so with its line, in its own output row, and
// the sweep goes on to the rows after it.
TEST_F(SweepCli, BadRowsAreReportedAndTheRestDesigned) {
  const std::string csv =
      "mode,pulses,voltage,current\n"
      "converter,2,12,3\n"
      "converter,2,12\n"
      "\n"
      "dc,2,12,3\n"
      "converter,6,12,3\n"
      "mains,4,12,3\n"
      "converter,2,abc,3\n"
      "mains,2,\"24\"x,3\n"
      "mains,2,24,3\n"
      "converter,1,12,3,\n";
  const RunResult r = Sweep(csv);
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err, "lcfilter-calc: sweep: 7 of 9 rows failed\n");
  const Output out = ParseOutput(r.out);
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {"2", "0", ""},
      {"3", "64", "line 3: 3 fields where the header has 4"},
      {"5", "64", "line 5: invalid mode 'dc' (mains or converter)"},
      {"6", "64", "line 6: the converter mode has 1 or 2 pulses, not 6"},
      {"7", "64", "line 7: invalid pulse count '4' (1, 2, 3 or 6)"},
      {"8", "3", "'abc' is not a valid floating point value"},
      {"9", "64", "line 9: text after a closing quote in field 3"},
      {"10", "0", ""},
      {"11", "64", "line 11: 5 fields where the header has 4"},
  };
  ASSERT_EQ(out.rows.size(), expected.size()) << r.out;
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& [line, status, message] = expected[i];
    EXPECT_EQ(out.rows[i].at("line"), line);
    EXPECT_EQ(out.rows[i].at("status"), status) << line;
    EXPECT_EQ(out.rows[i].at("message"), message) << line;
    EXPECT_EQ(out.rows[i].at("mass_g").empty(), status != "0") << line;
    EXPECT_EQ(out.rows[i].at("check_flux_dc").empty(), status != "0") << line;
  }
  // A bad entry is echoed as typed, beside the defaults of the rest.
  EXPECT_EQ(out.rows[2].at("mode"), "dc");
  EXPECT_EQ(out.rows[2].at("gamma"), "0,4");
  EXPECT_EQ(out.rows[7].at("mode"), "mains");
  EXPECT_EQ(out.rows[7].at("core"), SingleRun({"--mode", "mains", "--voltage", "24", "--current", "3"}).at("core"));
}

// The CSV itself is base/csv.h's (tests/base); the sweep picks its separator.
TEST(SweepCsv, TheHeaderLineDecidesTheSeparator) {
  EXPECT_EQ(cli::SweepFieldSeparator("a;b\n1,2;3\n"), ';');
  EXPECT_EQ(cli::SweepFieldSeparator("\r\n\na;b"), ';');
  EXPECT_EQ(cli::SweepFieldSeparator("a;b,c\n"), ',');
  EXPECT_EQ(cli::SweepFieldSeparator("a\n1;2\n"), ',');
}

// A sweep file reads the same on every machine: the decimal point always, and
// a comma only inside a value, where it cannot be the field separator.
TEST_F(SweepCli, NumbersReadTheSameWhateverTheLocale) {
  const Row single = SingleRun({"--voltage", "12,5", "--ripple", "0,5"});
  ASSERT_EQ(single.at("status"), "0");
  const std::vector<std::pair<const char*, std::string>> files = {
      {"points", "voltage,ripple\n12.5,0.5\n"},
      {"commas, quoted", "voltage,ripple\n\"12,5\",\"0,5\"\n"},
      {"semicolons, Windows line ends", "\xEF\xBB\xBFvoltage;ripple\r\n12,5;0,5\r\n"},
      {"semicolons and points", "voltage;ripple\n12.5;0.5\n"},
  };
  const std::vector<std::vector<std::pair<std::string, std::string>>> locales = {
      {{"LANG", "ru_RU.UTF-8"}}, {{"LC_ALL", "C"}}, {{"LC_NUMERIC", "de_DE.UTF-8"}}};
  for (const auto& [name, csv] : files)
    for (const auto& locale : locales) {
      const std::string label = std::string(name) + " under " + locale[0].first + "=" + locale[0].second;
      RunSettings settings;
      settings.locale = locale;
      const RunResult r =
          RunProgram(LCF_CALC, {"--catalogs", root_ + "/parts", "--sweep", WriteFile("in.csv", csv)}, settings);
      ASSERT_EQ(r.status, 0) << label << ": " << r.err;
      const Output out = ParseOutput(r.out);
      ASSERT_EQ(out.rows.size(), 1u) << label;
      EXPECT_EQ(out.rows[0].at("mass_g"), single.at("mass_g")) << label;
      EXPECT_EQ(out.rows[0].at("core"), single.at("core")) << label;
    }
  // Typed as it stands, the entry is echoed so (quoted again where it holds a comma).
  const RunResult quoted = Sweep("voltage,ripple\n\"12,5\",\"0,5\"\n");
  EXPECT_EQ(ParseOutput(quoted.out).rows.at(0).at("voltage"), "12,5");
  EXPECT_NE(quoted.out.find("\"12,5\""), std::string::npos);
  // An unquoted comma separates fields; a value with both marks is no number.
  const Output unquoted = ParseOutput(Sweep("voltage,ripple\n12,5,0,5\n").out);
  ASSERT_EQ(unquoted.rows.size(), 1u);
  EXPECT_EQ(unquoted.rows[0].at("status"), "64");
  const Output both = ParseOutput(Sweep("voltage;ripple\n\"1.012,5\";0.5\n").out);
  EXPECT_EQ(both.rows.at(0).at("status"), "3");
  // The command line's entries keep its separator, the option's or the user's.
  const RunResult given = Sweep("voltage\n12.5\n", {"--ripple", "0,5"});
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(ParseOutput(given.out).rows.at(0).at("mass_g"), single.at("mass_g"));
  EXPECT_EQ(ParseOutput(given.out).rows.at(0).at("ripple"), "0,5");
  const RunResult option = Sweep("voltage\n\"12,5\"\n", {"--decimal-separator", ".", "--ripple", "0.5"});
  EXPECT_EQ(ParseOutput(option.out).rows.at(0).at("mass_g"), single.at("mass_g"));
}

// Under a Russian locale that the C library knows too (made for the test where
// the system has none), a file of many rows with decimal points designs every
// row as it does under the C locale.
TEST_F(SweepCli, ManyRowsWithPointsUnderARussianLocale) {
  const std::string locales = root_ + "/locales";
  fs::create_directory(locales);
  const std::string make = "localedef -i ru_RU -f UTF-8 " + locales +
                           "/ru_RU.UTF-8 >/dev/null 2>&1 || locale -a | grep -qi '^ru_RU.utf-\\?8$'";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no ru_RU.UTF-8 locale can be made here (localedef, locales)";
  ::setenv("LOCPATH", locales.c_str(), 1);
  // Every entry with a fraction is in the file: the defaults of the others
  // are echoed in the locale's separator.
  std::string csv = "mode,gamma,voltage,ripple,current,min-current\n";
  for (int i = 0; i < 100; ++i)
    csv += std::string(i % 2 ? "mains" : "converter") + ",0.3," + std::to_string(5 + i) + ".5,0." +
           std::to_string(1 + i % 9) + "," + std::to_string(1 + i % 7) + ".25,0.5\n";
  const std::string path = WriteFile("points.csv", csv);
  auto run = [&](const char* locale) {
    RunSettings settings;
    settings.locale = {{"LC_ALL", locale}};
    return RunProgram(LCF_CALC, {"--catalogs", root_ + "/parts", "--sweep", path}, settings);
  };
  const RunResult russian = run("ru_RU.UTF-8");
  const RunResult c = run("C");
  ::unsetenv("LOCPATH");
  EXPECT_TRUE(russian.out == c.out) << "the outputs differ";
  EXPECT_EQ(russian.err, c.err);
  const Output out = ParseOutput(russian.out);
  ASSERT_EQ(out.rows.size(), 100u);
  int designed = 0;
  for (const Row& row : out.rows) {
    EXPECT_NE(row.at("status"), "3") << row.at("line") << ": " << row.at("message");
    designed += row.at("status") == "0";
  }
  EXPECT_GT(designed, 50);
}

// The options' names are columns as well as the underscore form.
TEST_F(SweepCli, OptionNamesAreColumns) {
  const RunResult dashed = Sweep("min-current,current\n\"0,5\",3\n");
  const RunResult underscored = Sweep("min_current,current\n\"0,5\",3\n");
  ASSERT_EQ(dashed.status, 0) << dashed.err;
  EXPECT_EQ(dashed.out, underscored.out);
  const RunResult twice = Sweep("min-current,min_current\n1,1\n");
  EXPECT_EQ(twice.status, 64);
  EXPECT_NE(twice.err.find("column 'min_current' named twice"), std::string::npos) << twice.err;
  // A minimal current above the nominal is the row's input error.
  const Output above = ParseOutput(Sweep("min-current,current\n20,10\n").out);
  EXPECT_EQ(above.rows.at(0).at("status"), "1");
  EXPECT_EQ(above.rows.at(0).at("message"), "Минимальный ток нагрузки больше номинального");
}

// Rows of very different cost on more threads than rows finish out of order;
// the output keeps the input's, and the program's output is the function's.
TEST_F(SweepCli, RowsKeepTheirOrderWhateverTheThreads) {
  std::string csv = "mode,pulses,voltage,current,min_current,checked\n";
  int rows = 0;
  for (const char* mode : {"mains", "converter"})
    for (const char* voltage : {"5", "24", "110"})
      for (const char* current : {"1", "3", "8"})
        for (const char* checked : {"0", "1"}) {
          csv += std::string(mode) + ",2," + voltage + "," + current + ",\"0,1\"," + checked + "\n";
          ++rows;
        }
  csv += "mains,5,12,3,1,0\n";
  ++rows;
  cli::SweepSettings settings;
  settings.decimal_separator = ',';
  settings.catalog_folder = root_ + "/parts/";
  std::map<unsigned, std::string> outputs;
  for (unsigned threads : {1u, 3u, 8u, 64u}) {
    settings.threads = threads;
    std::string out;
    ASSERT_TRUE(cli::Sweep(csv, settings, [&](std::string_view piece) {
                  out += piece;
                  return true;
                }).written);
    outputs[threads] = out;
  }
  const Output one = ParseOutput(outputs[1]);
  ASSERT_EQ(one.rows.size(), static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i) EXPECT_EQ(one.rows[i].at("line"), std::to_string(i + 2));
  for (const auto& [threads, out] : outputs) EXPECT_EQ(out, outputs[1]) << threads << " threads";

  const RunResult program = Sweep(csv, {"--decimal-separator", ","});
  ASSERT_EQ(program.status, 4) << program.err;  // the five pulses of the last row
  EXPECT_EQ(program.out, outputs[1]);

  // A write that fails stops the sweep.
  settings.threads = 2;
  int pieces = 0;
  EXPECT_FALSE(cli::Sweep(csv, settings, [&](std::string_view) { return ++pieces < 3; }).written);
  EXPECT_EQ(pieces, 3);
}

// Every row of the file has its output row, whatever is wrong with it, and the
// exit status and a summary say whether any failed.
TEST_F(SweepCli, NoRowIsLostAndFailuresAreCounted) {
  struct Expected {
    std::string line, status, message;
  };
  struct Case {
    std::string name, csv;
    std::vector<Expected> rows;
    int status;
    std::string err;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const std::vector<Case> cases = {
      {"a quote left open",
       "voltage\n12\n\"24\n36\n48\n",
       {{"2", "0", ""}, {"3", "64", "line 3: a quote is not closed (its field runs to the end of the file at line 5)"}},
       4,
       "lcfilter-calc: sweep: 1 of 2 rows failed\n"},
      {"one column: an empty line takes the default",
       "voltage\n12\n\n24\n",
       {{"2", "0", ""}, {"3", "0", ""}, {"4", "0", ""}},
       0,
       ""},
      {"every row fails",
       "voltage\n400\n500\n",
       {{"2", "1", "Напряжение"}, {"3", "1", "Напряжение"}},
       4,
       "lcfilter-calc: sweep: 2 of 2 rows failed\n"},
      {"a field over the limit, then a good row",
       "voltage,current\n" + std::string(70000, '1') + ",3\n12,3\n",
       {{"2", "64", "line 2: field 1 is longer than 65536 bytes"}, {"3", "0", ""}},
       4,
       "lcfilter-calc: sweep: 1 of 2 rows failed\n"},
      {"too many fields",
       "voltage\n" + std::string(5000, ',') + "\n12\n",
       {{"2", "64", "line 2: the record has more than 4096 fields"}, {"3", "0", ""}},
       4,
       "lcfilter-calc: sweep: 1 of 2 rows failed\n"},
      {"NUL bytes are shown, not ends of messages",
       std::string("mode,voltage\nma\0ins,12\nmains,1\0"
                   "2\n",
                   33),
       {{"2", "64", "line 2: invalid mode 'ma" + fffd + "ins' (mains or converter)"},
        {"3", "3", "'1" + fffd + "2' is not a valid floating point value"}},
       4,
       "lcfilter-calc: sweep: 2 of 2 rows failed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = Sweep(c.csv);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    const Output out = ParseOutput(r.out);
    ASSERT_EQ(out.rows.size(), c.rows.size()) << r.out;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(out.rows[i].at("line"), c.rows[i].line);
      EXPECT_EQ(out.rows[i].at("status"), c.rows[i].status) << c.rows[i].line;
      EXPECT_EQ(out.rows[i].at("message").rfind(c.rows[i].message, 0), 0u) << out.rows[i].at("message");
    }
    if (c.name.starts_with("NUL")) {
      EXPECT_EQ(out.rows[0].at("mode"), "ma" + fffd + "ins");
    }
  }
}

// The input is read as the rows are done: the first row is out long before the
// end of a long file has been read, and the whole file is still designed.
TEST_F(SweepCli, ReadsItsInputAsItGoes) {
  class Counted : public csv::Source {
   public:
    explicit Counted(std::string text) : text_(std::move(text)) {}
    size_t Read(char* buffer, size_t size) override {
      const size_t n = text_.copy(buffer, size, given);
      given += n;
      return n;
    }
    const std::string text_;
    size_t given = 0;
  };
  const size_t rows = 200000;
  std::string text = "mode\n";
  for (size_t i = 0; i < rows; ++i) text += "x\n";  // each fails at once
  Counted input(text);
  cli::SweepSettings settings;
  settings.catalog_folder = root_ + "/parts/";
  settings.threads = 2;
  size_t lines = 0, read_at_first_row = 0;
  const cli::SweepOutcome outcome = cli::Sweep(input, settings, [&](std::string_view) {
    if (++lines == 2) read_at_first_row = input.given;
    return true;
  });
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(outcome.rows, rows);
  EXPECT_EQ(outcome.failed, rows);
  EXPECT_EQ(lines, rows + 1);
  EXPECT_LT(read_at_first_row, text.size() / 2);
}

TEST_F(SweepCli, WholeSweepFailures) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string error;  // the start of standard error
  };
  const std::string in = WriteFile("bad-header.csv", "voltage,current,colour\n12,3,red\n");
  const std::vector<Case> cases = {
      {"missing file",
       {"--sweep", root_ + "/nowhere.csv"},
       64,
       "lcfilter-calc: cannot read " + root_ + "/nowhere.csv: No such file or directory"},
      {"a folder", {"--sweep", root_}, 64, "lcfilter-calc: cannot read " + root_ + ": Is a directory"},
      {"empty file",
       {"--sweep", WriteFile("empty.csv", "\n\n")},
       64,
       "lcfilter-calc: " + root_ + "/empty.csv:1: no header line"},
      {"unknown column", {"--sweep", in}, 64, "lcfilter-calc: " + in + ":1: unknown column 'colour'"},
      {"column twice",
       {"--sweep", WriteFile("twice.csv", "\n voltage,voltage\n")},
       64,
       "lcfilter-calc: " + root_ + "/twice.csv:2: column 'voltage' named twice"},
      {"header quote left open",
       {"--sweep", WriteFile("open.csv", "\"voltage\n12\n")},
       64,
       "lcfilter-calc: " + root_ +
           "/open.csv:1: a quote is not closed (its field runs to the end of the file at line 2)"},
      {"a header without end",
       {"--sweep", "/dev/zero"},
       64,
       "lcfilter-calc: /dev/zero:1: field 1 is longer than 65536 bytes\n"},
      {"--json beside --sweep", {"--sweep", in, "--json"}, 64, "lcfilter-calc: --json cannot be used with --sweep"},
      {"--output beside --sweep",
       {"-o", root_ + "/out.txt", "--sweep", in},
       64,
       "lcfilter-calc: --output cannot be used with --sweep"},
      {"--strict beside --sweep",
       {"--sweep", in, "--strict"},
       64,
       "lcfilter-calc: --strict cannot be used with --sweep"},
  };
  for (const Case& c : cases) {
    const RunResult r = Calc(c.args);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << c.name << ": " << r.err;
  }
  EXPECT_FALSE(fs::exists(root_ + "/out.txt"));

  // A header alone is a sweep of nothing.
  const RunResult header_only = Sweep("voltage,current\n");
  EXPECT_EQ(header_only.status, 0);
  EXPECT_EQ(Lines(header_only.out).size(), 1u);

  // Catalogues that cannot be read fail each row as they fail a single run.
  const RunResult no_catalogues = Sweep("voltage\n12\n24\n", {}, "empty");
  EXPECT_EQ(no_catalogues.status, 4) << no_catalogues.err;
  const Output out = ParseOutput(no_catalogues.out);
  ASSERT_EQ(out.rows.size(), 2u);
  for (const Row& row : out.rows) {
    EXPECT_EQ(row.at("status"), "3");
    EXPECT_NE(row.at("message").find("F_Core.Db"), std::string::npos) << row.at("message");
  }

  // Output that cannot be written.
  const RunResult full =
      RunProgram("/bin/sh", {"-c", std::string("exec \"$0\" --catalogs \"$1\" --sweep \"$2\" >/dev/full"), LCF_CALC,
                             root_ + "/parts", WriteFile("two.csv", "voltage\n12\n24\n")});
  EXPECT_EQ(full.status, 3);
  EXPECT_EQ(full.err, "Stream write error\n");
}

}  // namespace
}  // namespace lcf::test
