// The fast searches must give exactly what the plain scans give: the same
// design to the last bit, the same trials, the same report, the same error.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <cmath>
#include <random>

#include "rig.h"

namespace lcf::test {
namespace {

struct Outcome {
  std::string error;
  bool found = false;
  DesignState state;
  std::vector<Trial> trials;
  std::vector<std::string> report;
  size_t cap_record = 0;
};

Outcome RunOnce(const EntryValues& entries, const CatalogTable tables[4], bool reference) {
  Rig rig(tables[0], tables[1], tables[2], tables[3]);
  rig.entries = entries;
  rig.designer.SetReferenceSearches(reference);
  Outcome o;
  o.error = rig.Press(&o.found);
  o.state = rig.designer.State();
  o.trials = rig.designer.Trials();
  o.report = rig.report;
  return o;
}

// Runs a press both ways and compares everything it leaves; the fast outcome.
Outcome CompareWithPlainScans(const EntryValues& e, const CatalogTable tables[4]) {
  const Outcome fast = RunOnce(e, tables, false), plain = RunOnce(e, tables, true);
  EXPECT_EQ(fast.error, plain.error);
  EXPECT_EQ(fast.found, plain.found);
  EXPECT_EQ(StateDifference(fast.state, plain.state), "");
  EXPECT_EQ(fast.trials.size(), plain.trials.size());
  for (size_t i = 0; i < fast.trials.size() && i < plain.trials.size(); ++i) {
    EXPECT_EQ(fast.trials[i].ok, plain.trials[i].ok);
    EXPECT_EQ(fast.trials[i].mass, plain.trials[i].mass);
  }
  EXPECT_EQ(fast.report, plain.report);
  return fast;
}

double Pick(std::mt19937_64& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

// Entries over their whole ranges, both modes and every pulse count by turns.
EntryValues RandomEntries(std::mt19937_64& rng, int round) {
  EntryValues e;
  e.mains = round % 2 == 0;
  e.pulses = e.mains ? (round % 3 == 0 ? 3 : round % 3 == 1 ? 6 : 2) : 1 + round % 2;
  e.separator = '.';
  e.load_voltage = std::to_string(Pick(rng, 3, 100));
  e.nom_current = std::to_string(Pick(rng, 1, 10));
  e.min_current = std::to_string(Pick(rng, 0.1, 12));
  e.pulse_coef = std::to_string(Pick(rng, 0.1, 5));
  e.over_heat = std::to_string(Pick(rng, 20, 100));
  e.conv_freq = std::to_string(Pick(rng, 5, 100));
  e.gamma = std::to_string(Pick(rng, 0.01, 0.99) / e.pulses);
  return e;
}

TEST(SearchShortcuts, GiveWhatThePlainScansGive) {
  // LCF_SHORTCUT_ROUNDS and LCF_SHORTCUT_SEED run longer or other comparisons.
  const char* rounds_text = std::getenv("LCF_SHORTCUT_ROUNDS");
  const char* seed_text = std::getenv("LCF_SHORTCUT_SEED");
  const int rounds = rounds_text ? std::atoi(rounds_text) : 400;
  std::mt19937_64 rng(seed_text ? std::strtoull(seed_text, nullptr, 10) : 20261215);
  int designs = 0, no_design = 0, errors = 0, banks = 0, big_banks = 0, wire_sets = 0;
  for (int round = 0; round < rounds; ++round) {
    auto count = [&](int hi) { return static_cast<int>(rng() % (hi + 1)); };
    std::vector<std::vector<double>> wires, steel, ferrite, caps;
    for (int i = count(6); i > 0; --i) {
      const double d = Pick(rng, 0.05, 2.5);
      wires.push_back({d * d * 0.785, d, d * 1.08, d * d * 7});
    }
    for (int i = count(5); i > 0; --i) {
      const double a = Pick(rng, 5, 50), b = Pick(rng, 5, 60), c = Pick(rng, 3, 40), h = Pick(rng, 2, 100);
      steel.push_back({Pick(rng, 5, 5000), Pick(rng, 0.1, 500), Pick(rng, 4, 40), a, b, c, h, c + a, h + a});
    }
    for (int i = count(5); i > 0; --i) {
      const double d = Pick(rng, 2, 60);
      ferrite.push_back({Pick(rng, 0.5, 800), Pick(rng, 0.01, 50), Pick(rng, 2, 40), Pick(rng, 1, 20), Pick(rng, 1, 25),
                         d, d * Pick(rng, 1.2, 2.5)});
    }
    const double largest_cap = round % 3 == 1 ? 50 : 5000;  // small ones make big banks
    for (int i = count(8); i > 0; --i)
      caps.push_back({Pick(rng, 0.1, largest_cap), Pick(rng, 3, 200), Pick(rng, 0.1, 100)});
    // Now and then a degenerate value, to compare the faults as well.
    if (round % 7 == 0 && !steel.empty()) steel[0][1] = 0;
    if (round % 11 == 0 && !caps.empty()) caps[0][0] = -caps[0][0];
    const CatalogTable tables[4] = {Wires(wires), SteelCores(steel), FerriteCores(ferrite), Capacitors(caps)};

    const EntryValues e = RandomEntries(rng, round);

    SCOPED_TRACE("round " + std::to_string(round));
    const Outcome fast = CompareWithPlainScans(e, tables);
    if (HasFailure()) return;
    if (!fast.error.empty() && fast.error != "rules")
      ++errors;
    else if (fast.found) {
      ++designs;
      banks += fast.state.CapCount > 1;
      big_banks += fast.state.CapCount > 20;
      wire_sets += fast.state.WireCount > 1;
    } else
      ++no_design;
  }
  // The rounds must exercise all three outcomes to mean anything.
  EXPECT_GT(designs, 50);
  EXPECT_GT(no_design, 20);
  EXPECT_GT(errors, 5);
  EXPECT_GT(banks, 20);
  EXPECT_GT(big_banks, 5);
  EXPECT_GT(wire_sets, 5);
  std::printf("designs %d (banks %d, big %d, wire sets %d), no design %d, errors %d\n", designs, banks, big_banks,
              wire_sets, no_design, errors);
}

// Core tables of up to a few hundred records, sorted by mass as real ones are,
// with currents that need chokes in series: the search passes over most cores at
// most counts here. Now and then a core that faults or cannot hold any winding.
TEST(SearchShortcuts, ManyCoresManyChokes) {
  const char* rounds_text = std::getenv("LCF_SHORTCUT_ROUNDS");
  const char* seed_text = std::getenv("LCF_SHORTCUT_SEED");
  const int rounds = rounds_text ? std::atoi(rounds_text) / 10 : 60;
  std::mt19937_64 rng(seed_text ? std::strtoull(seed_text, nullptr, 10) + 1 : 20261216);
  int designs = 0, no_design = 0, errors = 0, series = 0, long_series = 0;
  for (int round = 0; round < rounds; ++round) {
    const int cores = 20 + static_cast<int>(rng() % 200);
    std::vector<std::vector<double>> steel, ferrite;
    double scale = 1;
    for (int i = 0; i < cores; ++i) {
      scale *= Pick(rng, 1.0, 1.08);
      const double a = 5 * scale, b = a * Pick(rng, 1, 2), c = a * Pick(rng, 0.6, 1.1), h = a * Pick(rng, 2, 3);
      steel.push_back({8 * scale * scale * scale, a * b * c * h / 100, 4 * a, a, b, c, h, c + a, h + a});
      const double d = 4 * scale * Pick(rng, 0.9, 1.1);
      ferrite.push_back(
          {scale * scale * scale, d * d / 20, 3 * d, d / 2, d / Pick(rng, 1, 3), d, d * Pick(rng, 1.4, 2)});
    }
    switch (round % 5) {
      case 1:
        steel[rng() % cores][1] = 0;
        ferrite[rng() % cores][1] = 0;
        break;  // ScSo 0: a division by zero
      case 2:
        steel[rng() % cores][6] = 1.5;
        ferrite[rng() % cores][5] = 1e-3;
        break;  // no room for a turn
      case 3:
        ferrite[rng() % cores][6] = ferrite[0][5] * 0.1;
        break;  // a thin ring: the cooling surface goes negative
      default:
        break;
    }
    std::vector<std::vector<double>> wires;
    for (double d = 0.1; d < 3; d *= 1.25) wires.push_back({d * d * 0.785, d, d * 1.08, d * d * 7});
    std::vector<std::vector<double>> caps;
    for (double c = 1; c < 50000; c *= 1.7) caps.push_back({c, Pick(rng, 16, 450), c / 20});
    const CatalogTable tables[4] = {Wires(wires), SteelCores(steel), FerriteCores(ferrite), Capacitors(caps)};

    EntryValues e;
    e.mains = round % 2 == 0;
    e.pulses = e.mains ? (round % 3 == 0 ? 3 : round % 3 == 1 ? 6 : 2) : 1 + round % 2;
    e.separator = '.';
    const double volts = Pick(rng, 3, 60);  // at most 1000 W
    e.load_voltage = std::to_string(volts);
    e.nom_current = std::to_string(Pick(rng, 1, std::min(100.0, 999 / volts)));
    e.min_current = std::to_string(Pick(rng, 0.1, 1));
    e.pulse_coef = std::to_string(Pick(rng, 0.1, 5));
    e.over_heat = std::to_string(Pick(rng, 20, 100));
    e.conv_freq = std::to_string(Pick(rng, 5, 100));
    e.gamma = std::to_string(Pick(rng, 0.01, 0.99) / e.pulses);

    SCOPED_TRACE("round " + std::to_string(round));
    const Outcome fast = CompareWithPlainScans(e, tables);
    if (HasFailure()) return;
    if (!fast.error.empty() && fast.error != "rules")
      ++errors;
    else if (fast.found)
      ++designs;
    else
      ++no_design;
    series += fast.state.ChokeCount > 1;
    long_series += fast.state.ChokeCount > 50;
  }
  std::printf("designs %d, no design %d, errors %d; chokes in series %d, over 50 %d\n", designs, no_design, errors,
              series, long_series);
  EXPECT_GT(designs, rounds / 5);
  EXPECT_GT(series, rounds / 5);
  EXPECT_GT(long_series, 0);
}

// Capacitor tables of hundreds of records, in rising, falling or no order of
// capacity, now and then with a capacity that is NaN or a cell that is no
// number: the bank's first pass jumps over blocks of records that are too small.
TEST(SearchShortcuts, LargeCapacitorTables) {
  const char* rounds_text = std::getenv("LCF_SHORTCUT_ROUNDS");
  const char* seed_text = std::getenv("LCF_SHORTCUT_SEED");
  const int rounds = rounds_text ? std::atoi(rounds_text) / 10 : 60;
  std::mt19937_64 rng(seed_text ? std::strtoull(seed_text, nullptr, 10) + 2 : 20261217);
  int designs = 0, no_design = 0, errors = 0, banks = 0;
  for (int round = 0; round < rounds; ++round) {
    const int records = 100 + static_cast<int>(rng() % 1400);
    std::vector<std::vector<double>> caps;
    const double range = round % 5 < 2 ? 500 : 5e5;  // small ones make big banks
    for (int i = 0; i < records; ++i) {
      const double c = 0.1 * std::pow(range, Pick(rng, 0, 1));
      caps.push_back({c, Pick(rng, 3, 450), c / Pick(rng, 10, 100)});
    }
    auto by_capacity = [](const std::vector<double>& a, const std::vector<double>& b) { return a[0] < b[0]; };
    if (round % 3 == 0) std::sort(caps.begin(), caps.end(), by_capacity);
    if (round % 3 == 1) std::sort(caps.rbegin(), caps.rend(), by_capacity);
    if (round % 4 == 1) caps[rng() % records][0] = std::nan("");
    CatalogTable cap_table = Capacitors(caps);
    if (round % 4 == 2) {  // a cell that is no number, in the capacity or the rating
      CatalogColumn& column = cap_table.columns[rng() % 2];
      column.valid[rng() % records] = 0;
    }
    const CatalogTable tables[4] = {SmallWires(), SmallSteel(), SmallFerrite(), cap_table};

    const EntryValues e = RandomEntries(rng, round);

    SCOPED_TRACE("round " + std::to_string(round));
    const Outcome fast = CompareWithPlainScans(e, tables);
    if (HasFailure()) return;
    if (!fast.error.empty() && fast.error != "rules")
      ++errors;
    else if (fast.found) {
      ++designs;
      banks += fast.state.CapCount > 1;
    } else
      ++no_design;
  }
  std::printf("designs %d (banks %d), no design %d, errors %d\n", designs, banks, no_design, errors);
  EXPECT_GT(designs, rounds / 5);
  EXPECT_GT(banks, rounds / 10);
  EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace lcf::test
