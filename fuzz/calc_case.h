#pragma once
// One press of "Расчет" decoded from fuzzer bytes: the mode, the pulse count,
// the separator, seven entry texts and four small catalogues. Most choices are
// plausible (so that designs are found and the deep paths run) and some are
// anything at all: texts of any bytes, values of any bits, missing fields, a
// number field held as text, tables in any order.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/inputs/catalog.h"
#include "engine/inputs/entries.h"
#include "fuzz_input.h"
#include "support/catalog_fixtures.h"

namespace lcf::fuzz {

struct CalcCase {
  EntryValues entries;
  CatalogTable wires, steel, ferrite, caps;
};

// Any bytes but NUL, which neither an entry field nor a catalogue's text field
// can hold.
inline std::string AnyText(FuzzInput& in, size_t max_len) {
  std::string s = in.Text(max_len);
  for (char& c : s)
    if (c == '\0') c = '\x01';
  return s;
}

inline std::string NumberText(double v, int digits, char sep) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
  std::string s = buffer;
  for (char& c : s)
    if (c == '.') c = sep;
  return s;
}

// An entry: the window's start-up text, a value in the entry's accepted range,
// a value at or next to a bound of the input check, a decimal number, or any
// bytes.
inline std::string EntryText(FuzzInput& in, bool wild, std::string start_up, double lo, double hi, char sep) {
  static const double kBounds[] = {0,       0.1, 1,    3,    5,     20, 100, 300, 1000,  0.5,    0.25,
                                   1.0 / 3, 0.4, 0.95, 0.05, 0.999, 2,  12,  50,  99.99, 1e-300, 1e300};
  switch (in.Byte() % (wild ? 10 : 6)) {
    case 0:
    case 1:
    case 2:
      for (char& c : start_up)
        if (c == ',') c = sep;
      return start_up;
    case 3:
    case 4:
    case 5: {
      const double v = lo * std::pow(hi / lo, in.Word() / 65535.0);
      return NumberText(v, 1 + in.Byte() % 8, sep);
    }
    case 6: {
      double v = kBounds[in.Byte() % (sizeof kBounds / sizeof kBounds[0])];
      const int nudge = static_cast<int>(in.Byte() % 5) - 2;
      for (int i = 0; i < nudge; ++i) v = std::nextafter(v, 1e308);
      for (int i = 0; i > nudge; --i) v = std::nextafter(v, -1e308);
      return NumberText(v, 1 + in.Byte() % 20, sep);
    }
    case 7: {
      const double mantissa = in.Word();
      return NumberText(mantissa / std::pow(10.0, in.Byte() % 7), 17, sep);
    }
    case 8: {
      const double v = in.RawDouble();
      return NumberText(v, 1 + in.Byte() % 20, sep);
    }
    default:
      return AnyText(in, 12);
  }
}

struct FieldRange {
  const char* name;
  double lo, hi;  // plausible values, log-uniform between
};

// A cell: mostly a plausible value, sometimes an edge value, sometimes any bits.
inline double CellValue(FuzzInput& in, const FieldRange& range) {
  static const double kEdges[] = {0,
                                  -0.0,
                                  1,
                                  -1,
                                  0.5,
                                  2,
                                  2.5,
                                  3,
                                  1e-300,
                                  1e300,
                                  5e-324,
                                  std::numeric_limits<double>::max(),
                                  1e-6,
                                  1e6,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
  const uint8_t kind = in.Byte();
  if (kind < 208) return range.lo * std::pow(range.hi / range.lo, in.Word() / 65535.0);
  if (kind < 244) return kEdges[in.Byte() % (sizeof kEdges / sizeof kEdges[0])];
  return in.RawDouble();
}

using Record = std::vector<double>;

// A table of up to 8 records, each mostly a real part from `typical` (now and
// then with one field changed), otherwise made field by field. Its layout byte may drop a field, hold a number
// field as text, or sort the records by the first field, as the shipped
// catalogues are sorted by the field their search scans.
inline CatalogTable Table(FuzzInput& in, const std::vector<FieldRange>& fields, const std::vector<Record>& typical,
                          const char* text_field) {
  const uint8_t layout = in.Byte();
  const size_t n = fields.size();
  const size_t dropped = layout & 1 ? in.Byte() % (n + 1) : SIZE_MAX;
  const size_t as_text = layout & 2 ? in.Byte() % n : SIZE_MAX;
  const bool sorted = !(layout & 4);
  const size_t records = 8 - in.Byte() % 9;

  std::vector<std::vector<double>> rows(records, std::vector<double>(n));
  std::vector<std::string> names(records), number_texts(records);
  for (size_t r = 0; r < records; ++r) {
    const uint8_t kind = in.Byte();
    if (kind < 160) {
      rows[r] = typical[(kind + 3 * r) % typical.size()];
      if (kind & 0x40) {
        const size_t f = in.Byte() % n;
        rows[r][f] = CellValue(in, fields[f]);
      }
    } else {
      for (size_t f = 0; f < n; ++f) rows[r][f] = CellValue(in, fields[f]);
    }
    names[r] = in.Bit() ? AnyText(in, 10) : "Т" + std::to_string(r);
    if (as_text != SIZE_MAX) number_texts[r] = in.Bit() ? AnyText(in, 8) : NumberText(rows[r][as_text], 17, '.');
  }
  if (sorted) std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });

  std::vector<std::string> number_fields, text_fields;
  for (size_t f = 0; f < n; ++f)
    if (f != dropped && f != as_text) number_fields.push_back(fields[f].name);
  if (as_text != SIZE_MAX && as_text != dropped) text_fields.push_back(fields[as_text].name);
  if (dropped != n) text_fields.push_back(text_field);  // index n drops the name field
  TableBuilder builder(number_fields, text_fields);
  for (size_t r = 0; r < records; ++r) {
    std::vector<double> numbers;
    std::vector<std::string> texts;
    for (size_t f = 0; f < n; ++f)
      if (f != dropped && f != as_text) numbers.push_back(rows[r][f]);
    if (as_text != SIZE_MAX && as_text != dropped) texts.push_back(number_texts[r]);
    if (dropped != n) texts.push_back(names[r]);
    builder.Row(numbers, texts);
  }
  return builder.table();
}

inline CalcCase DecodeCalcCase(FuzzInput& in) {
  CalcCase c;
  EntryValues& e = c.entries;
  e.mains = in.Bit();
  static const int kPulses[] = {2, 1, 3, 6};
  e.pulses = kPulses[in.Byte() % 4];
  e.separator = in.Bit() ? ',' : '.';
  const EntryValues start_up;
  const char sep = e.separator;
  // Mostly entries that pass the input check, so that the calculation runs.
  const bool wild = in.Byte() >= 192;
  e.conv_freq = EntryText(in, wild, start_up.conv_freq, 5, 100, sep);
  e.gamma = EntryText(in, wild, start_up.gamma, 0.01, 0.99 / e.pulses, sep);
  e.load_voltage = EntryText(in, wild, start_up.load_voltage, 3, 300, sep);
  e.pulse_coef = EntryText(in, wild, start_up.pulse_coef, 0.1, 10, sep);
  e.nom_current = EntryText(in, wild, start_up.nom_current, 1, 100, sep);
  e.min_current = EntryText(in, wild, start_up.min_current, 0.1, 100, sep);
  e.over_heat = EntryText(in, wild, start_up.over_heat, 20, 100, sep);

  // Ranges around those of the shipped catalogues, and parts from them.
  c.wires = Table(in, {{"Section", 0.002, 5}, {"Diam", 0.05, 2.5}, {"Iso_Diam", 0.06, 2.6}, {"G1m", 0.02, 45}},
                  {{0.0019635, 0.05, 0.06, 0.01858},
                   {0.0063617, 0.09, 0.105, 0.05954},
                   {0.020106, 0.16, 0.182, 0.1864},
                   {0.061575, 0.28, 0.312, 0.5667},
                   {0.19635, 0.5, 0.544, 1.792},
                   {0.50265, 0.8, 0.855, 4.562},
                   {0.88247, 1.06, 1.123, 7.986},
                   {1.5394, 1.4, 1.468, 13.88},
                   {2.8353, 1.9, 1.973, 25.49},
                   {4.9087, 2.5, 2.578, 44.04}},
                  "Name");
  c.steel = Table(in,
                  {{"Gst", 10, 31000},
                   {"ScSo", 0.3, 8400},
                   {"Lc", 5, 55},
                   {"Size_a", 6, 64},
                   {"Size_b", 6, 128},
                   {"Size_c", 6, 64},
                   {"Size_h", 15, 160},
                   {"Size_cc", 24, 256},
                   {"Size_hh", 21, 224}},
                  {{13.81, 0.351, 5.142, 6, 6.5, 6, 15, 24, 21},
                   {37.77, 1.28, 6.857, 8, 10, 8, 20, 32, 28},
                   {94.42, 4, 8.571, 10, 16, 10, 25, 40, 35},
                   {169.9, 8.64, 10.28, 12, 20, 12, 30, 48, 42},
                   {472.1, 40, 17.14, 20, 20, 20, 50, 80, 70},
                   {944.2, 80, 17.14, 20, 40, 20, 50, 80, 70},
                   {2417, 327.7, 27.43, 32, 40, 32, 80, 128, 112},
                   {4721, 800, 34.28, 40, 50, 40, 100, 160, 140},
                   {11802, 2500, 42.85, 50, 80, 50, 125, 200, 175},
                   {30938, 8389, 54.85, 64, 128, 64, 160, 256, 224}},
                  "TypeSize");
  c.ferrite = Table(in,
                    {{"Gst", 0.04, 2600},
                     {"ScSo", 0.0004, 820},
                     {"Lc", 0.98, 32},
                     {"Size_a", 0.8, 23},
                     {"Size_b", 1, 72},
                     {"Size_d", 2.5, 80},
                     {"Size_dd", 4, 125}},
                    {{0.04503, 0.0004418, 0.9844, 0.8, 1.2, 2.5, 4},
                     {5.911, 0.2714, 4.814, 4, 6, 12, 20},
                     {41.27, 4.05, 9.844, 7.5, 11, 25, 40},
                     {70.93, 3.86, 6.968, 8, 24, 16, 32},
                     {106.4, 5.791, 6.968, 8, 36, 16, 32},
                     {159.3, 35.34, 17.86, 7.5, 24, 50, 65},
                     {239, 53.01, 17.86, 7.5, 36, 50, 65},
                     {369.5, 84.82, 24.07, 20, 15, 60, 100},
                     {660.4, 129.6, 19.69, 15, 44, 50, 80},
                     {2556, 814.3, 31.16, 22.5, 72, 80, 125}},
                    "TypeSize");
  c.caps = Table(in, {{"Capacity", 0.001, 47000}, {"Voltage", 6.3, 630}, {"Mass", 0.26, 1100}},
                 {{0.001, 630, 0.26},
                  {0.068, 160, 0.29},
                  {0.47, 160, 0.72},
                  {2.2, 350, 2.83},
                  {22, 250, 7},
                  {100, 40, 3},
                  {330, 63, 14},
                  {1000, 40, 15},
                  {3300, 40, 43},
                  {47000, 16, 192}},
                 "Type");
  return c;
}

}  // namespace lcf::fuzz
