// Whatever catalogues check accepts, whatever entries the input check accepts:
// a press ends in a design or in no design, never in a floating-point fault
// that names no table, and its report holds no negative and no non-finite
// number. Catalogues are drawn at random over everything the value rules
// allow, out to their bounds, and kept only when check accepts them; half of
// them are drawn from parts like real ones, so that designs are found and
// their reports read.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "engine/inputs/catalog.h"
#include "catalog/rules/catalog_rules.h"
#include "check/design_check.h"
#include "engine/inputs/entries.h"
#include "engine/inputs/error_sink.h"
#include "design/filter_designer.h"
#include "support/catalog_fixtures.h"

namespace lcf::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

class Draw {
 public:
  explicit Draw(uint64_t seed) : random_(seed) {}
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  // Spread evenly over the orders of magnitude, now and then right at an end.
  double LogUniform(double low, double high) {
    const int end = std::uniform_int_distribution<int>(0, 19)(random_);
    if (end == 0) return low;
    if (end == 1) return high;
    return std::exp(Uniform(std::log(low), std::log(high)));
  }
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

 private:
  std::mt19937_64 random_;
};

// A value as a catalogue would hold it: six significant digits.
double Written(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", x);
  return std::strtod(buffer, nullptr);
}

// One record of each table; `real` keeps to parts like those made. `thickest`
// is the thickest wire of the set, which every core must take a turn of.
std::vector<double> SteelCore(Draw& d, bool real, double thickest) {
  const double a = real ? d.LogUniform(4, 80) : d.LogUniform(0.5, 500);
  const double b = real ? a * d.Uniform(1, 2.5) : d.LogUniform(0.5, 500);
  const double c = real ? a * d.Uniform(0.8, 1.2) : d.LogUniform(0.5, 500);
  const double room = 2 + thickest;
  const double h = real ? a * d.Uniform(2, 3) : room + d.LogUniform(1e-3, 500 - room);
  const double cc = std::min(2000.0, real ? 2 * a + 2 * c : 2 * c * (1 + d.LogUniform(1e-3, 3)));
  const double hh = std::min(2000.0, real ? h + a : h * (1 + d.LogUniform(1e-3, 3)));
  const double spread = real ? 1.05 : 1.99;
  const double sc_so = (a * b / 100) * (c * h / 100) * std::pow(spread, d.Uniform(-1, 1));
  const double lc = (2 * (c + h) + kPi * a / 2) / 10 * std::pow(spread, d.Uniform(-1, 1));
  const double gst = real ? 7.65 * 0.9 * lc * 10 * a * b / 1000 : d.LogUniform(1e-6, 1e7);
  return {gst, sc_so, lc, a, b, c, h, cc, hh};
}

std::vector<double> FerriteRing(Draw& d, bool real, double thickest) {
  // The smallest window a turn of the thickest wire goes round: (2*sqrt(d) + d)*0.9*pi >= it.
  const double root = -1 + std::sqrt(1 + thickest / (0.9 * kPi));
  const double least = std::max(0.5, root * root * 1.001);
  const double inner = real ? d.LogUniform(2.5, 80) : d.LogUniform(least, 500);
  const double width = real ? inner * d.Uniform(0.2, 0.5) : d.LogUniform(0.25, 250);
  const double outer = inner + 2 * width;
  const double spread = real ? 1.05 : 1.99;
  const double a = std::clamp(width * std::pow(spread, d.Uniform(-1, 1)), 0.5, 500.0);
  const double b = real ? width * d.Uniform(0.5, 4) : d.LogUniform(0.5, 500);
  const double sc_so = (a * b / 100) * (kPi * inner * inner / 400) * std::pow(spread, d.Uniform(-1, 1));
  const double lc = kPi * (outer + inner) / 20 * std::pow(spread, d.Uniform(-1, 1));
  const double gst = real ? 4.9 * kPi / 4 * (outer * outer - inner * inner) * b / 1000 : d.LogUniform(1e-6, 1e7);
  return {gst, sc_so, lc, a, b, inner, outer};
}

std::vector<double> Wire(Draw& d, bool real, double) {
  const double diam = real ? d.LogUniform(0.05, 2.5) : d.LogUniform(0.01, 50);
  const double iso = real ? diam * d.Uniform(1.04, 1.2) : std::min(50.0, diam * (1 + d.LogUniform(1e-6, 10)));
  const double section = real ? kPi * diam * diam / 4 : d.LogUniform(1e-4, 2000);
  const double g1m = real ? 8.89 * section : d.LogUniform(1e-9, 1e6);
  return {section, diam, iso, g1m};
}

std::vector<double> Capacitor(Draw& d, bool real, double) {
  const double capacity = real ? d.LogUniform(0.001, 47000) : d.LogUniform(1e-9, 1e10);
  const double voltage = real ? d.LogUniform(6.3, 630) : d.LogUniform(1e-9, 1e6);
  const double mass = real ? 0.2 + capacity * voltage * 1e-4 : d.LogUniform(1e-9, 1e7);
  return {capacity, voltage, mass};
}

CatalogTable Table(Draw& d, bool real, double thickest, const std::vector<std::string>& number_fields,
                   const char* type_field, std::vector<double> (*record)(Draw&, bool, double),
                   const char* type_prefix) {
  std::vector<std::vector<double>> rows(static_cast<size_t>(d.Int(1, 12)));
  for (auto& row : rows) {
    row = record(d, real, thickest);
    for (double& x : row) x = Written(x);
  }
  // Sorted by the field the search scans, the first.
  std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x[0] < y[0]; });
  TableBuilder builder(number_fields, type_field ? std::vector<std::string>{type_field} : std::vector<std::string>{});
  for (size_t i = 0; i < rows.size(); ++i)
    builder.Row(rows[i], type_field ? std::vector<std::string>{type_prefix + std::to_string(i + 1)}
                                    : std::vector<std::string>{});
  return builder.table();
}

CatalogSet DrawParts(Draw& d, bool real) {
  CatalogSet parts;
  parts.wires = Table(d, real, 0, kWireFields, nullptr, Wire, "");
  const std::vector<double>& iso = parts.wires.columns[2].numbers;
  const double thickest = *std::max_element(iso.begin(), iso.end());
  parts.s_core = Table(d, real, thickest, kSteelFields, "TypeSize", SteelCore, "S");
  parts.f_core = Table(d, real, thickest, kFerriteFields, "TypeSize", FerriteRing, "F");
  parts.cap = Table(d, real, 0, kCapFields, "Type", Capacitor, "C");
  return parts;
}

std::string Text(double x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

// Entries the input check accepts, out to the ends of their ranges.
EntryValues DrawEntries(Draw& d) {
  EntryValues e;
  e.separator = '.';
  e.mains = d.Chance(0.5);
  e.pulses = e.mains ? std::vector<int>{2, 3, 6}[d.Int(0, 2)] : d.Int(1, 2);
  const double volts = d.LogUniform(3, 300);
  const double amps = std::min(d.LogUniform(1, 100), 1000 / volts * (1 - 1e-9));
  e.load_voltage = Text(volts);
  e.nom_current = Text(amps);
  e.min_current = Text(d.LogUniform(0.1, 100));
  e.pulse_coef = Text(d.LogUniform(0.1, 1000));
  e.over_heat = Text(d.Uniform(20, 100));
  e.conv_freq = Text(d.LogUniform(5, 100));
  // Duty cycles all the way up to a millionth below 1/m: closer still, the
  // critical inductance goes to nothing and the turns of a ring round to none,
  // which the shipped catalogues show as well (extreme_inputs_test.cpp).
  const double top = 1.0 / e.pulses;
  e.gamma = Text(d.Chance(0.5) ? d.LogUniform(1e-9, top) * (1 - 1e-6) : top * (1 - d.LogUniform(1e-6, 0.999)));
  return e;
}

struct Press {
  std::string error;
  bool found = false;
  std::vector<std::string> report;
  DesignState state;
  std::string check_error;  // of the design check run on a found design
};

Press PressOnce(const CatalogSet& parts, const EntryValues& entries, bool checked) {
  Catalog s_core("S_Core", FixedTable(parts.s_core)), f_core("F_Core", FixedTable(parts.f_core)),
      wires("Wires", FixedTable(parts.wires)), cap("Cap", FixedTable(parts.cap));
  CollectingErrorSink errors;
  FilterDesigner designer(entries, errors, Catalogs{s_core, f_core, wires, cap});
  designer.SetCheckedMode(checked);
  Press p;
  EXPECT_TRUE(designer.CheckInputs()) << errors.messages.front();
  std::optional<Design> design;
  try {
    design = designer.Press();
  } catch (const CalcError& e) {
    p.error = e.what();
  }
  p.found = design.has_value();
  if (design) p.report = design->report;
  p.state = designer.State();
  if (design) {
    try {
      check::CheckDesign(design->facts, '.');
    } catch (const std::exception& e) {
      p.check_error = e.what();
    }
  }
  return p;
}

std::string Describe(const CatalogSet& parts, const EntryValues& e) {
  std::string out = std::string(e.mains ? "mains" : "converter " + e.conv_freq + " kHz, gamma " + e.gamma) + ", m " +
                    std::to_string(e.pulses) + ", " + e.load_voltage + " V, " + e.nom_current + " A (min " +
                    e.min_current + "), ripple " + e.pulse_coef + ", overheat " + e.over_heat + "\n";
  const std::pair<const char*, const CatalogTable*> tables[] = {
      {"S_Core", &parts.s_core}, {"F_Core", &parts.f_core}, {"Wires", &parts.wires}, {"Cap", &parts.cap}};
  for (const auto& [name, table] : tables) {
    out += name;
    for (size_t r = 0; r < table->records; ++r) {
      out += "\n ";
      for (const CatalogColumn& c : table->columns)
        if (!c.is_text) out += " " + Text(c.numbers[r]);
    }
    out += "\n";
  }
  return out;
}

// A minus sign that starts a number: "-268.02", not the dash of "- 300" or
// of a type name such as "К50-35".
bool HasNegative(const std::string& line) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const bool starts = i == 0 || line[i - 1] == ' ';
    if (line[i] == '-' && starts && line[i + 1] >= '0' && line[i + 1] <= '9') return true;
  }
  return false;
}

bool Unnamed(const std::string& error) { return error == kDivByZero || error == kInvalidOp || error == kOverflow; }

TEST(CatalogProperty, AcceptedCataloguesNeverFaultAndNeverPrintNegatives) {
  const char* rounds_text = std::getenv("LCF_PROPERTY_ROUNDS");
  const int rounds = rounds_text ? std::atoi(rounds_text) : 1000;
  Draw d(20261216);
  int accepted = 0, presses = 0, designs = 0;
  std::map<std::string, int> refused;  // by the first problem's table
  int accepted_real = 0;
  for (int round = 0; round < rounds; ++round) {
    const bool real = round % 2 == 0;
    const CatalogSet parts = DrawParts(d, real);
    const std::map<std::string, const CatalogTable*> files = {
        {"S_Core.Db", &parts.s_core}, {"F_Core.Db", &parts.f_core}, {"Wires.Db", &parts.wires}, {"Cap.Db", &parts.cap}};
    const std::vector<std::string> problems = tool::CheckCatalogs(
        [&](const std::string& name) { return *files.at(name.substr(name.rfind('/') + 1)); }, "drawn/");
    if (!problems.empty()) {
      ++refused[problems.front().substr(0, problems.front().find(' '))];
      continue;
    }
    ++accepted;
    accepted_real += real;
    for (int k = 0; k < 12; ++k) {
      const EntryValues entries = DrawEntries(d);
      const bool checked = k % 4 == 3;
      const Press p = PressOnce(parts, entries, checked);
      ++presses;
      SCOPED_TRACE(Describe(parts, entries) + (checked ? "checked mode\n" : ""));
      ASSERT_FALSE(Unnamed(p.error)) << p.error << ", turns " << p.state.Turns;
      ASSERT_EQ(p.check_error, "");
      if (!p.found) continue;
      ++designs;
      ASSERT_GT(p.state.Turns, 0);  // a core on which no turn is wound does not fit
      for (const std::string& line : p.report) {
        ASSERT_FALSE(HasNegative(line)) << line;
        ASSERT_EQ(line.find("nan"), std::string::npos) << line;
        ASSERT_EQ(line.find("inf"), std::string::npos) << line;
      }
      ASSERT_TRUE(std::isfinite(static_cast<double>(p.state.FilterMass)) && p.state.FilterMass > 0);
    }
  }
  std::cout << accepted << " of " << rounds << " drawn catalogue sets accepted (" << accepted_real
            << " of parts like real ones), " << presses << " presses, " << designs << " designs\n";
  for (const auto& [table, n] : refused) std::cout << "  refused first for " << table << ": " << n << '\n';
  EXPECT_GE(accepted_real, rounds / 4);
  EXPECT_GE(accepted - accepted_real, rounds / 4);
  EXPECT_GE(designs, presses / 10);
}

}  // namespace
}  // namespace lcf::test
