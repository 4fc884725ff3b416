#pragma once
// What the catalogues' optional fields may hold to be believed. A value outside
// its range is in other units (mT for T, kHz for Hz, a percentage for a
// fraction) or a slip of the keyboard, and a limit taken from it would pass or
// fail a design on nonsense: the catalogue tool refuses it, and the design
// check reads it as a value the catalogue does not give.
#include <string_view>

namespace lcf::check {

// A number field's range, both bounds included. 0 is no value at all: it is
// how the program reads an empty field.
struct FieldRange {
  const char* field;  // as the catalogues name it
  const char* unit;   // for messages; empty for a pure number
  double low, high;
  bool mark = false;  // a yes/no mark: only the bounds themselves, 0 and 1
};

// The range of an optional number field, the field's name compared with
// letter case aside; null for any other field (Kind is text).
const FieldRange* OptionalFieldRange(std::string_view field);

// Whether `value` lies in the range.
bool InFieldRange(const FieldRange& range, long double value);

// The largest equivalent series resistance a capacitor can have beside its
// dissipation factor tgδ measured at `freq_Hz`: tgδ = ESR·2πfC (IEC 60384-1)
// counts every loss, the series resistance's among them, so ESR ≤ tgδ/(2πfC).
double EsrAllowedByTanDelta(double tan_delta, double freq_Hz, double capacity_uF);

// The words a capacitor's Kind may hold.
inline constexpr const char* kCapacitorKinds[] = {"electrolytic", "film"};

}  // namespace lcf::check
