#pragma once
// The values a part of a catalogue must have for the design to work with it:
// every field the design reads given, a finite number, positive, within the
// sizes the winding formulas were made for, and consistent with the other
// fields of the part the way the choke formulas take them to be. One set of
// rules for import (a CSV row), check (a table) and any editor of records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lcf::tool {

struct CatalogRule;

// A value of a field the design reads, as one record holds it.
struct FieldValue {
  enum State : uint8_t { kAbsent, kEmpty, kNotANumber, kNumber };
  State state = kAbsent;  // kAbsent: the table has no such field
  double number = 0;
  std::string_view text;  // as written, for messages; may be empty for a number
};

// A field's number as CSV text holds it.
FieldValue CsvValue(std::string_view text);

// Why a field's text is no number a table holds as written, as the end of a
// message (" is not a number", or that it lies beyond the largest number or
// nearer 0 than the smallest a table holds as written); empty for a number.
std::string NumberTextFault(std::string_view text);

struct ValueFault {
  const char* field;   // the field the fault is told by
  std::string detail;  // "Size_h 1.5 is not greater than 2 mm"
  bool not_a_number = false;
};

// The range of one field: above `low` (or at least it, when `low_inclusive`)
// and at most `high`.
struct ValueRange {
  const char* field;
  const char* unit;
  double low;
  bool low_inclusive;
  double high;
};
const std::vector<ValueRange>& ValueRanges(const CatalogRule& rule);
bool InRange(const ValueRange& range, double x);
// "Bsat 1600 is greater than 2.5 T", the value `shown` as written.
std::string RangeFault(const ValueRange& range, const std::string& shown, double x);

// What is wrong with one record: `values` in the order of rule.number_fields.
// A field the table lacks is no fault here (the missing field is told apart),
// nor a rule that needs it. Each field gives at most one fault, and the
// consistency of fields is judged only once each of them is a number in range.
std::vector<ValueFault> FindValueFaults(const CatalogRule& rule, const FieldValue* values);

// Whether a wire of this insulated diameter winds at least one turn per layer
// on a core, as the design counts them: steel on its window height Size_h,
// ferrite on its inner diameter Size_d. A layer of no turns divides the layer
// count by zero.
bool LayerTakesATurn(bool steel, double window, double iso_diam);

}  // namespace lcf::tool
