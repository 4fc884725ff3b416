#pragma once
// Numbers as text for the checks' texts, the catalogue tool, the charts, the
// sweep, JSON and the netlists; the report keeps the legacy program's form
// (engine/report/report_format.*). The digits are std::to_chars', correctly
// rounded and free of the locale; each caller's form is a NumberFormat.
#include <cmath>
#include <string>

namespace lcf {

struct NumberFormat {
  enum class Digits {
    kShortest,       // the fewest digits that read back as the same value
    kShortestFixed,  // the same without an exponent: 0.0001, not 1e-04
    kFixed,          // `precision` digits after the point
    kGeneral,        // `precision` significant digits, as printf's %g
    kScientific,     // `precision` digits after the point of d.ddde±xx, as %e
    // `precision` significant digits without an exponent, with at most
    // `max_decimals` after the point; as kGeneral where the magnitude is below
    // `exponent_below` or from `exponent_from`. Zero reads "0".
    kSignificant,
  };
  // How a last digit is rounded where the value lies exactly half way.
  enum class Ties { kToEven, kAwayFromZero };

  Digits digits = Digits::kShortest;
  int precision = 0;
  int max_decimals = 6;
  double exponent_below = 0;
  double exponent_from = HUGE_VAL;
  Ties ties = Ties::kToEven;  // kFixed and kSignificant without an exponent
  // No zeros at the end of the decimals, nor a point with none after it.
  bool trim_zeros = false;
  char separator = '.';
  const char* minus = "-";    // the sign before a negative number
  bool minus_on_zero = true;  // false: no sign where every digit is 0
  // What a NaN or an infinity reads; null: "nan" (no sign), "inf", "-inf".
  const char* not_finite = nullptr;
};

std::string FormatNumber(double value, const NumberFormat& format);
std::string FormatNumber(long double value, const NumberFormat& format);

}  // namespace lcf
