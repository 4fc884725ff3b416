#pragma once
// Random catalogue sets and entries for comparing the two search
// implementations. The tables are sorted by the field their search starts
// from, as real ones are, and carry what the shortcuts could get wrong: equal
// masses, duplicate records, equal sections, capacities and ratings, capacities
// that are exact binary fractions (so that a share can equal one exactly), and
// now and then a degenerate record whose examination faults or winds no turn.
// The entries sit exactly at the ends of their ranges about half of the time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/inputs/catalog.h"
#include "engine/inputs/entries.h"
#include "support/catalog_fixtures.h"

namespace lcf::test {

// A table of number fields and one text field, built column by column.
inline CatalogTable RandomTable(const std::vector<std::string>& fields, const std::vector<std::vector<double>>& rows,
                                const std::string& text_field, const std::string& text_prefix) {
  CatalogTable table;
  table.records = rows.size();
  for (size_t f = 0; f < fields.size(); ++f) {
    CatalogColumn column;
    column.name = fields[f];
    for (const auto& row : rows) {
      column.numbers.push_back(row[f]);
      column.valid.push_back(1);
    }
    table.columns.push_back(std::move(column));
  }
  CatalogColumn text;
  text.name = text_field;
  text.is_text = true;
  for (size_t i = 0; i < rows.size(); ++i) {
    text.texts.push_back(text_prefix + std::to_string(i));
    text.numbers.push_back(0);
    text.valid.push_back(0);
  }
  table.columns.push_back(std::move(text));
  return table;
}

class RandomCatalogs {
 public:
  explicit RandomCatalogs(uint64_t seed) : rng_(seed) {}

  // Tables of up to `most` records each (at least one wire and one capacitor).
  CatalogSet Catalogs(size_t most) {
    std::vector<std::vector<double>> wires, steel, ferrite, caps;
    for (size_t i = Count(most); i > 0; --i) {
      const double d = Pick(0.05, 2.5);
      wires.push_back({d * d * 0.785, d, d * 1.08, d * d * 7});
    }
    if (wires.empty()) wires.push_back({1.13, 1.2, 1.28, 10.1});
    // Cores from small to large, the largest able to carry 100 A.
    double scale = std::exp(Pick(-0.7, 2));
    for (size_t i = Count(most); i > 0; --i) {
      scale *= Pick(1.0, 1.15);
      const double a = 5 * scale, b = a * Pick(1, 2), c = a * Pick(0.6, 1.1), h = a * Pick(2, 3);
      steel.push_back({8 * scale * scale * scale, a * b * c * h / 100, 4 * a, a, b, c, h, c + a, h + a});
    }
    scale = std::exp(Pick(-0.7, 2));
    for (size_t i = Count(most); i > 0; --i) {
      scale *= Pick(1.0, 1.15);
      const double d = 4 * scale * Pick(0.9, 1.1);
      ferrite.push_back({scale * scale * scale, d * d / 20, 3 * d, d / 2, d / Pick(1, 3), d, d * Pick(1.4, 2)});
    }
    for (size_t i = Count(most) + 1; i > 0; --i) {
      // Half of them exact binary fractions of a µF: 976.5625 · 2^k.
      const double c = Chance(0.5) ? 976.5625 * std::ldexp(1.0, static_cast<int>(rng_() % 12) - 6) : Pick(0.5, 20000);
      caps.push_back({c, Pick(6, 450), c / Pick(10, 100)});
    }
    auto by = [](size_t field) {
      return [field](const std::vector<double>& x, const std::vector<double>& y) { return x[field] < y[field]; };
    };
    std::sort(wires.begin(), wires.end(), by(0));
    if (Chance(0.5)) std::sort(caps.begin(), caps.end(), by(0));
    ForceTies(wires, 0);
    ForceTies(steel, 0);
    ForceTies(ferrite, 0);
    ForceTies(caps, 0);
    ForceTies(caps, 1);
    // Now and then a record whose examination faults.
    if (Chance(0.1) && !steel.empty()) steel[rng_() % steel.size()][1] = 0;
    if (Chance(0.1) && !ferrite.empty()) ferrite[rng_() % ferrite.size()][1] = 0;
    // And a record so short of magnetic path that no choke gets a turn on it.
    if (Chance(0.1) && !steel.empty()) steel[rng_() % steel.size()][2] = 2e-38;
    if (Chance(0.1) && !ferrite.empty()) ferrite[rng_() % ferrite.size()][2] = 2e-38;
    CatalogSet set;
    set.wires = RandomTable(kWireFields, wires, "Mark", "ПЭТВ-");
    set.s_core = RandomTable(kSteelFields, steel, "TypeSize", "ШЛ");
    set.f_core = RandomTable(kFerriteFields, ferrite, "TypeSize", "К");
    set.cap = RandomTable(kCapFields, caps, "Type", "К50-");
    return set;
  }

  // Entries that pass the input rules, both modes and every pulse count in
  // turn, each value at an end of its range about half of the time.
  EntryValues Entries(int round) {
    EntryValues e;
    e.mains = round % 2 == 0;
    constexpr int kMainsPulses[] = {2, 3, 6};
    e.pulses = e.mains ? kMainsPulses[round / 2 % 3] : 1 + round / 2 % 2;
    e.separator = ',';
    const double volts = Chance(0.5) ? (Chance(0.5) ? 3 : 300) : Pick(3, 100);
    e.load_voltage = Text(volts);
    const double most_current = std::min(100.0, 1000 / volts);
    e.nom_current = Chance(0.4) ? (Chance(0.5) || most_current < 100 ? "1" : "100") : Text(Pick(1, most_current));
    e.min_current = Chance(0.4) ? (Chance(0.5) ? "0,1" : "100") : Text(Pick(0.1, 12));
    e.pulse_coef = Chance(0.3) ? "0,1" : Text(Pick(0.1, 5));
    e.over_heat = Chance(0.4) ? (Chance(0.5) ? "20" : "100") : Text(Pick(20, 100));
    e.conv_freq = Chance(0.4) ? (Chance(0.5) ? "5" : "100") : Text(Pick(5, 100));
    e.gamma = Text(Pick(0.01, 0.99) / e.pulses);
    return e;
  }

  double Pick(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

 private:
  size_t Count(size_t most) { return static_cast<size_t>(rng_() % (most + 1)); }

  // Copies a neighbour's value of `field` into some records (sorted order
  // stays), and now and then doubles a whole record.
  void ForceTies(std::vector<std::vector<double>>& rows, size_t field) {
    for (size_t i = 1; i < rows.size(); ++i)
      if (Chance(0.15)) rows[i][field] = rows[i - 1][field];
    if (!rows.empty() && Chance(0.3)) {
      const size_t i = rng_() % rows.size();
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i), rows[i]);
    }
  }

  static std::string Text(double v) {
    std::string s = std::to_string(v);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
  }

  std::mt19937_64 rng_;
};

}  // namespace lcf::test
