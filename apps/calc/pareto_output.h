#pragma once
// The front of mass against loss of an optimal search, as JSON and as lines
// of the report.
#include <string>
#include <vector>

#include "design/optimal/optimal_search.h"

namespace lcf::cli {

// An array of the front's designs, by mass.
std::string ParetoJson(const optimal::Result& result, const optimal::Parts& parts);
// A heading and a line per design, reals written with `separator`.
std::vector<std::string> ParetoLines(const optimal::Result& result, const optimal::Parts& parts, char separator);

}  // namespace lcf::cli
