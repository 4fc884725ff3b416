// ngspice as the outside judge of the design check's model: for a table of
// designs over the shipped catalogues (both modes, each pulse count, plain and
// checked), the simulated first harmonic of the load ripple must lie within
// 10 % of the model's, and the simulated mean load voltage within the windings'
// drop of the load voltage. Where they part, the model is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "analysis/spice.h"
#include "run_program.h"
#include "temp_dir.h"

namespace lcf::test {
namespace {

// Prepends the shipped catalogue folder and the decimal comma, so every design's fractional
// entries are written as "0,5", never "0.5", and the text output shows numbers such as "0,024".
RunResult Calc(std::vector<std::string> args) {
  args.insert(args.begin(), {"--catalogs", LCF_CATALOGS, "--decimal-separator", ","});
  return RunProgram(LCF_CALC, args);
}

// One table entry: the label shown by SCOPED_TRACE and the options of one run; an empty list
// designs with the program's defaults.
struct Design {
  const char* what;
  std::vector<std::string> args;
};

const Design kDesigns[] = {
    {"bridge 24 V 5 A",
     {"--mode", "mains", "--pulses", "2", "--voltage", "24", "--current", "5", "--min-current", "0,5"}},
    {"bridge 110 V 1 A, 1 %",
     {"--mode", "mains", "--pulses", "2", "--voltage", "110", "--current", "1", "--min-current", "0,1", "--ripple",
      "1"}},
    {"3 pulses 48 V 10 A",
     {"--mode", "mains", "--pulses", "3", "--voltage", "48", "--current", "10", "--min-current", "1"}},
    {"6 pulses 12 V 20 A",
     {"--mode", "mains", "--pulses", "6", "--voltage", "12", "--current", "20", "--min-current", "2", "--ripple", "1"}},
    {"6 pulses 24 V 5 A checked",
     {"--mode", "mains", "--pulses", "6", "--voltage", "24", "--current", "5", "--min-current", "1", "--ripple", "0,5",
      "--checked"}},
    {"converter start-up entries", {}},
    {"converter start-up entries checked", {"--checked"}},
    {"converter 1 pulse 100 kHz",
     {"--pulses", "1", "--gamma", "0,3", "--freq", "100", "--voltage", "24", "--current", "5", "--min-current", "0,5",
      "--ripple", "1"}},
    {"converter 2 pulses 50 kHz 48 V checked",
     {"--freq", "50", "--voltage", "48", "--current", "10", "--min-current", "1", "--ripple", "0,5", "--checked"}},
};

// The permitted ripple in volts and ngspice's verdict on its first harmonic.
void ExpectVerdicts(const nlohmann::json& j) {
  // The permitted ripple is LoadVolt times OutPulse; limit_V must equal it to a relative 1e-12,
  // and the status must be "ok" exactly when the simulated first harmonic is at or below it.
  const double limit = j["design"]["LoadVolt"].get<double>() * j["design"]["OutPulse"].get<double>();
  for (const char* load : {"nominal", "minimal"}) {
    const auto& v = j["verify"][load];
    EXPECT_NEAR(v["limit_V"].get<double>(), limit, 1e-12 * limit) << load;
    EXPECT_EQ(v["status"], v["spice_first_V"].get<double>() <= limit ? "ok" : "fail") << load;
  }
}

// The switch-on as the checks integrate it and as ngspice simulates it.
void ExpectSwitchOnAgrees(const nlohmann::json& j) {
  const auto& s = j["verify"]["switch_on"];
  // The switch_on and inrush check values must be exactly the peaks reported under verify, so the
  // checks and the verification report one integration.
  for (const auto& c : j["check"]) {
    if (c["id"] == "switch_on") {
      EXPECT_EQ(c["value"], s["peak_V"]);
    }
    if (c["id"] == "inrush") {
      EXPECT_EQ(c["value"], s["peak_A"]);
    }
  }
  // The simulated peaks of voltage and current may stray at most 1 % from the integrated ones.
  EXPECT_NEAR(s["spice_peak_V"].get<double>(), s["peak_V"].get<double>(), 0.01 * s["peak_V"].get<double>());
  EXPECT_NEAR(s["spice_peak_A"].get<double>(), s["peak_A"].get<double>(), 0.01 * s["peak_A"].get<double>());
}

TEST(SpiceVerification, NgspiceAgreesWithTheModel) {
  // Without ngspice the test fails rather than skips, naming the script that installs it.
  ASSERT_TRUE(check::NgspiceAvailable()) << "scripts/setup.sh installs ngspice";
  for (const Design& d : kDesigns) {
    SCOPED_TRACE(d.what);
    std::vector<std::string> args = d.args;
    // --json makes the output parseable, and --verify adds the "verify" section read below.
    args.insert(args.end(), {"--json", "--verify"});
    const RunResult r = Calc(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const double load = j["design"]["LoadVolt"], nominal = j["design"]["NomCur"];
    double ripple_percent = 0;
    // The ripple check reports percent of the load voltage; if no such check appears, the expected
    // harmonic stays 0 and the tolerance shrinks to 0.
    for (const auto& c : j["check"])
      if (c["id"] == "ripple") ripple_percent = c["value"];
    // For example, 1 % at 12 V gives 0.12 V, so ngspice must give 0.108 to 0.132 V.
    const double computed = ripple_percent / 100 * load;
    const auto& spice = j["verify"]["nominal"];
    EXPECT_NEAR(spice["spice_first_V"].get<double>(), computed, 0.1 * computed) << r.out;
    EXPECT_NEAR(spice["model_first_V"].get<double>(), computed, 1e-9 * computed);
    // The windings' resistance at the nominal current bounds the mean's departure from the load
    // voltage; the factor 1.001 and 1e-6 V absorb simulation rounding.
    const double drop = j["model"]["R_L_ohm"].get<double>() * nominal;
    EXPECT_LE(std::fabs(spice["spice_mean_V"].get<double>() - load), drop * 1.001 + 1e-6) << r.out;
    const auto& light = j["verify"]["minimal"];
    // At the minimal current ngspice is held to the model's own first harmonic, not to the ripple
    // check.
    EXPECT_NEAR(light["spice_first_V"].get<double>(), light["model_first_V"].get<double>(),
                0.1 * light["model_first_V"].get<double>());
    ExpectVerdicts(j);
    ExpectSwitchOnAgrees(j);
  }
}

TEST(SpiceVerification, TextGivesTheVerdictsAndTheSwitchOn) {
  // The first design without --json, so the text report is searched.
  std::vector<std::string> args = kDesigns[0].args;
  args.push_back("--verify");
  const RunResult r = Calc(args);
  ASSERT_EQ(r.status, 0) << r.err;
  // Literal lines of the Russian report; the 0,024 carries the comma set by Calc.
  for (const char* line : {"\n при номинальном токе: допустимо 0,024 В, по ngspice ",
                           "\n при минимальном токе: допустимо 0,024 В, по ngspice ",
                           "\nПроверка в ngspice: включение на гребне напряжения сети (+10 %) при минимальном токе: "
                           "напряжение на нагрузке расчет "})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(SpiceVerification, NetlistRunsAsItIsAndSaysWhatItIs) {
  const TempDir dir;
  const std::string file = dir / "filter.cir";
  // One run with default entries and one 3-pulse mains run, each writing its netlist to the same
  // file.
  for (const auto& args : {std::vector<std::string>{"--spice", file},
                           std::vector<std::string>{"--mode", "mains", "--pulses", "3", "--spice", file}}) {
    const RunResult r = Calc(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string netlist = text.str();
    // rfind at position 0 tests that the netlist opens with a "* " title line.
    EXPECT_EQ(netlist.rfind("* ", 0), 0u);
    for (const char* part : {"\nL1 ", "\nRL ", "\nC1 ", "\nRESR ", "\nRLOAD ", ".tran ", "quit\n.endc\n.end\n"})
      EXPECT_NE(netlist.find(part), std::string::npos) << part;
    // The written netlist is run unchanged, showing it needs no editing to simulate.
    const check::SpiceVerdict v = check::RunNgspice(netlist);
    EXPECT_GT(v.nominal.ripple_first_V, 0);
    EXPECT_GT(v.nominal.ripple_pp_V, v.nominal.ripple_first_V);
  }
}

TEST(SpiceVerification, AClearMessageWithoutNgspice) {
  RunSettings settings;
  // env clears PATH, so ngspice cannot be found; the program must exit with status 3, print
  // nothing on standard output and explain on standard error.
  const RunResult r =
      RunProgram("/usr/bin/env", {"PATH=/nonexistent", LCF_CALC, "--catalogs", LCF_CATALOGS, "--verify"}, settings);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("ngspice is not installed"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace lcf::test
