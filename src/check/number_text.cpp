/*
 * Writes a check's number as text with three significant figures and at most five decimals, in
 * exponent form below 1e-3 or from 1e9, trailing zeros trimmed, using the caller's decimal
 * separator.
 */
#include "check/number_text.h"

#include <cmath>

#include "base/number_format.h"

namespace lcf::check {

std::string FormatNumber(Real value, char separator) {
  // NaN, such as the chokes' heat in a circuit built without it, shows as a dash rather than a
  // number.
  if (!std::isfinite(value)) return "—";
  const NumberFormat format{.digits = NumberFormat::Digits::kSignificant,
                            .precision = 3,
                            .max_decimals = 5,
                            .exponent_below = 1e-3,
                            .exponent_from = 1e9,
                            .trim_zeros = true,
                            .separator = separator};
  return lcf::FormatNumber(static_cast<double>(value), format);
}

}  // namespace lcf::check
