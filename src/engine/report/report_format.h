#pragma once
#include <cstdint>
#include <string>

#include "engine/formulas/numbers.h"

namespace lcf {

// "%f" of the report: the value taken to 18 significant digits, then rounded
// at the second decimal with halves away from zero; no grouping.
std::string FormatFixed2(Real value, char decimal_separator);
// "%d": decimal digits, a minus sign for a negative number, no grouping.
std::string FormatInt(int64_t value);

}  // namespace lcf
