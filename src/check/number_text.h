#pragma once
// How the design check's numbers read for people, in every front end.
#include <string>

#include "engine/formulas/numbers.h"

namespace lcf::check {

// Three significant digits without trailing zeros, whole numbers of four or
// more digits whole, an exponent only below 0.001 and from 10⁹; "—" for a
// value that could not be computed or is not finite (no check prints an
// infinity). Locale-free but for `separator`.
std::string FormatNumber(Real value, char separator);

}  // namespace lcf::check
