#include "catalog/rules/catalog_values.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/number_format.h"
#include "catalog/csv/catalog_csv.h"
#include "catalog/rules/catalog_rules.h"
#include "engine/formulas/winding.h"

namespace lcf::tool {
namespace {

constexpr double kPi = 3.14159265358979323846;
// How far a catalogue's derived figure may lie from what the part's sizes
// give: makers measure and round their own way (a ring's effective path is a
// few per cent shorter than its mean circumference), but a figure off by more
// is in other units or belongs to another part.
constexpr double kAgreement = 2;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Shown(const FieldValue& v) {
  const std::string_view text = Trimmed(v.text);
  return text.empty() ? FormatNumber(v.number) : std::string(text);
}

// Sizes in mm. The smallest and largest are where the formulas' counts of turns
// stay far inside the 32-bit integers they are kept in, whatever the entries;
// they hold the smallest ring and the largest shell core made by far.
constexpr double kSmallestSize = 0.5, kLargestSize = 500, kLargestOverall = 2000;

const std::vector<ValueRange> kSteel = {
    {"Gst", "g", 0, false, 1e7},
    {"ScSo", "cm^4", 0, false, 1e9},
    {"Lc", "cm", 0, false, 1e4},
    {"Size_a", "mm", kSmallestSize, true, kLargestSize},
    {"Size_b", "mm", kSmallestSize, true, kLargestSize},
    {"Size_c", "mm", kSmallestSize, true, kLargestSize},
    // The coil former takes 2 mm of the window's height.
    {"Size_h", "mm", 2, false, kLargestSize},
    {"Size_cc", "mm", kSmallestSize, true, kLargestOverall},
    {"Size_hh", "mm", kSmallestSize, true, kLargestOverall},
};
const std::vector<ValueRange> kFerrite = {
    {"Gst", "g", 0, false, 1e7},
    {"ScSo", "cm^4", 0, false, 1e9},
    {"Lc", "cm", 0, false, 1e4},
    {"Size_a", "mm", kSmallestSize, true, kLargestSize},
    {"Size_b", "mm", kSmallestSize, true, kLargestSize},
    {"Size_d", "mm", kSmallestSize, true, kLargestSize},
    {"Size_dd", "mm", kSmallestSize, true, kLargestOverall},
};
// Wires from 0.01 mm; the winding's wires in parallel then stay few enough.
const std::vector<ValueRange> kWires = {
    {"Section", "mm^2", 1e-4, true, 2000},
    {"Diam", "mm", 0.01, true, 50},
    {"Iso_Diam", "mm", 0.01, true, 50},
    {"G1m", "g/m", 0, false, 1e6},
};
const std::vector<ValueRange> kCapacitors = {
    {"Capacity", "uF", 0, false, 1e10},
    {"Voltage", "V", 0, false, 1e6},
    {"Mass", "g", 0, false, 1e7},
};
const std::vector<ValueRange> kNone;

// A bound as people write it: 0.0001, not 1e-04.
std::string Bound(double x) { return lcf::FormatNumber(x, {.digits = NumberFormat::Digits::kShortestFixed}); }

// A figure computed for comparison, to the digits that matter at a factor of 2.
std::string Approx(double x) {
  return lcf::FormatNumber(x, {.digits = NumberFormat::Digits::kGeneral, .precision = 4});
}

// How a number nearer 0 than a double holds to full precision, or beyond the
// largest, is told: neither is what was written.
const char kTooClose[] = " is nearer 0 than a table holds as written (about 2.2e-308)";
const char kTooLarge[] = " is beyond the largest number a table holds (about 1.8e308)";

// Whether text that is a decimal number a double cannot hold is too large for
// it, not too near 0. Past even the long double's range the exponent's sign tells.
bool BeyondLargest(std::string_view t, long double x, std::errc error) {
  if (error == std::errc()) return std::fabs(x) > 1;
  const size_t e = t.find_first_of("eE");
  return e == std::string_view::npos || e + 1 == t.size() || t[e + 1] != '-';
}

bool Agrees(double figure, double expected) {
  return figure >= expected / kAgreement && figure <= expected * kAgreement;
}

// The record's fields by name, for the consistency rules: each a number in range.
class Fields {
 public:
  Fields(const CatalogRule& rule, const FieldValue* values, const std::vector<bool>& usable)
      : rule_(rule), values_(values), usable_(usable) {}
  // Null when the table lacks the field or its value is wrong already.
  const FieldValue* operator[](const char* name) const {
    for (size_t f = 0; f < rule_.number_fields.size(); ++f)
      if (std::strcmp(rule_.number_fields[f], name) == 0) return usable_[f] ? &values_[f] : nullptr;
    return nullptr;
  }

 private:
  const CatalogRule& rule_;
  const FieldValue* values_;
  const std::vector<bool>& usable_;
};

std::string Figure(const FieldValue& v, const char* name) { return std::string(name) + " " + Shown(v); }

void SteelConsistency(const Fields& f, std::vector<ValueFault>& faults) {
  const FieldValue *a = f["Size_a"], *b = f["Size_b"], *c = f["Size_c"], *h = f["Size_h"], *cc = f["Size_cc"],
                   *hh = f["Size_hh"], *sc_so = f["ScSo"], *lc = f["Lc"];
  if (cc && c && !(cc->number > 2 * c->number))
    faults.push_back({"Size_cc", Figure(*cc, "Size_cc") + " is not greater than twice " + Figure(*c, "Size_c") +
                                     ": the core is as wide as both its windows and more"});
  if (hh && h && !(hh->number > h->number))
    faults.push_back({"Size_hh", Figure(*hh, "Size_hh") + " is not greater than " + Figure(*h, "Size_h") +
                                     ": the core is as high as its window and more"});
  if (sc_so && a && b && c && h) {
    const double expected = (a->number * b->number / 100) * (c->number * h->number / 100);
    if (!Agrees(sc_so->number, expected))
      faults.push_back({"ScSo", Figure(*sc_so, "ScSo") + " is not within a factor of 2 of " + Approx(expected) +
                                    ", the limb's section times the window, (Size_a*Size_b/100)*(Size_c*Size_h/100)"});
  }
  if (lc && a && c && h) {
    const double expected = (2 * (c->number + h->number) + kPi * a->number / 2) / 10;
    if (!Agrees(lc->number, expected))
      faults.push_back({"Lc", Figure(*lc, "Lc") + " is not within a factor of 2 of " + Approx(expected) +
                                  ", the mean magnetic path, (2*(Size_c+Size_h)+pi*Size_a/2)/10"});
  }
}

void FerriteConsistency(const Fields& f, std::vector<ValueFault>& faults) {
  const FieldValue *a = f["Size_a"], *b = f["Size_b"], *d = f["Size_d"], *dd = f["Size_dd"], *sc_so = f["ScSo"],
                   *lc = f["Lc"];
  const bool ring = d && dd && dd->number > d->number;
  if (d && dd && !ring)
    faults.push_back({"Size_dd", Figure(*dd, "Size_dd") + " is not greater than " + Figure(*d, "Size_d") +
                                     ": a ring's outer diameter exceeds its inner one"});
  if (a && ring) {
    const double expected = (dd->number - d->number) / 2;
    if (!Agrees(a->number, expected))
      faults.push_back({"Size_a", Figure(*a, "Size_a") + " is not within a factor of 2 of " + Approx(expected) +
                                      ", the ring's radial width, (Size_dd-Size_d)/2"});
  }
  if (sc_so && a && b && d) {
    const double expected = (a->number * b->number / 100) * (kPi * d->number * d->number / 400);
    if (!Agrees(sc_so->number, expected))
      faults.push_back({"ScSo", Figure(*sc_so, "ScSo") + " is not within a factor of 2 of " + Approx(expected) +
                                    ", the ring's section times its window, (Size_a*Size_b/100)*(pi*Size_d^2/400)"});
  }
  if (lc && ring) {
    const double expected = kPi * (dd->number + d->number) / 20;
    if (!Agrees(lc->number, expected))
      faults.push_back({"Lc", Figure(*lc, "Lc") + " is not within a factor of 2 of " + Approx(expected) +
                                  ", the ring's mean circumference, pi*(Size_dd+Size_d)/20"});
  }
}

void WireConsistency(const Fields& f, std::vector<ValueFault>& faults) {
  const FieldValue *diam = f["Diam"], *iso = f["Iso_Diam"];
  if (diam && iso && iso->number < diam->number)
    faults.push_back({"Iso_Diam", Figure(*iso, "Iso_Diam") + " is less than " + Figure(*diam, "Diam") +
                                      ": the insulated wire is no thinner than its copper"});
}

}  // namespace

FieldValue CsvValue(std::string_view text) {
  FieldValue v;
  v.text = text;
  if (Trimmed(text).empty()) {
    v.state = FieldValue::kEmpty;
  } else if (ParseNumber(text, &v.number)) {
    v.state = FieldValue::kNumber;
  } else {
    v.state = FieldValue::kNotANumber;
  }
  return v;
}

std::string NumberTextFault(std::string_view text) {
  std::string_view t = Trimmed(text);
  double value = 0;
  if (ParseNumber(t, &value)) return std::fpclassify(value) == FP_SUBNORMAL ? kTooClose : "";
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  long double x = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), x);
  const bool decimal = !t.empty() && t.find_first_not_of("0123456789.eE+-") == std::string_view::npos &&
                       end == t.data() + t.size() && (error == std::errc() || error == std::errc::result_out_of_range);
  if (!decimal) return " is not a number";
  return BeyondLargest(t, x, error) ? kTooLarge : kTooClose;
}

bool InRange(const ValueRange& range, double x) {
  return (range.low_inclusive ? x >= range.low : x > range.low) && x <= range.high;
}

std::string RangeFault(const ValueRange& range, const std::string& shown, double x) {
  const std::string unit = *range.unit ? std::string(" ") + range.unit : "";
  if (range.low_inclusive ? x < range.low : !(x > range.low))
    return std::string(range.field) + " " + shown + (range.low_inclusive ? " is less than " : " is not greater than ") +
           Bound(range.low) + unit;
  return std::string(range.field) + " " + shown + " is greater than " + Bound(range.high) + unit;
}

const std::vector<ValueRange>& ValueRanges(const CatalogRule& rule) {
  if (std::strcmp(rule.component, "S_Core") == 0) return kSteel;
  if (std::strcmp(rule.component, "F_Core") == 0) return kFerrite;
  if (std::strcmp(rule.component, "Wires") == 0) return kWires;
  if (std::strcmp(rule.component, "Cap") == 0) return kCapacitors;
  return kNone;
}

std::vector<ValueFault> FindValueFaults(const CatalogRule& rule, const FieldValue* values) {
  std::vector<ValueFault> faults;
  const std::vector<ValueRange>& ranges = ValueRanges(rule);
  std::vector<bool> usable(rule.number_fields.size(), false);
  for (size_t f = 0; f < rule.number_fields.size(); ++f) {
    const FieldValue& v = values[f];
    const char* name = rule.number_fields[f];
    switch (v.state) {
      case FieldValue::kAbsent:
        continue;
      case FieldValue::kEmpty:
        faults.push_back({name, std::string(name) + " is empty"});
        continue;
      case FieldValue::kNotANumber:
        faults.push_back({name, std::string(name) + " '" + std::string(v.text) + "'" + NumberTextFault(v.text), true});
        continue;
      case FieldValue::kNumber:
        break;
    }
    // The ranges are listed in the order of the rule's fields.
    const ValueRange* range = f < ranges.size() ? &ranges[f] : nullptr;
    if (!std::isfinite(v.number)) {
      faults.push_back({name, std::string(name) + " '" + Shown(v) + "' is not a finite number", true});
    } else if (std::fpclassify(v.number) == FP_SUBNORMAL) {
      faults.push_back({name, std::string(name) + " " + Shown(v) + kTooClose});
    } else if (range && !InRange(*range, v.number)) {
      faults.push_back({name, RangeFault(*range, Shown(v), v.number)});
    } else {
      usable[f] = true;
    }
  }
  const Fields fields(rule, values, usable);
  const std::vector<ValueRange>& kind = ranges;
  if (&kind == &kSteel) SteelConsistency(fields, faults);
  if (&kind == &kFerrite) FerriteConsistency(fields, faults);
  if (&kind == &kWires) WireConsistency(fields, faults);
  return faults;
}

bool LayerTakesATurn(bool steel, double window, double iso_diam) {
  try {
    const int32_t turns =
        steel ? winding::SteelTurnsPerLayer(Ext(static_cast<Real>(window)), Ext(static_cast<Real>(iso_diam)))
              : winding::FerriteTurnsPerLayer(Ext(static_cast<Real>(window)), Ext(static_cast<Real>(iso_diam)));
    return turns >= 1;
  } catch (const CalcError&) {
    return false;
  }
}

}  // namespace lcf::tool
