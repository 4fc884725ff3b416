#pragma once
// --sweep: one design per row of a CSV file of entries, one CSV row out per row in.
#include "calc/calc_options.h"

namespace lcf::cli {

// Returns the exit status of the sweep as a whole.
int RunSweep(const CalcOptions& options);

}  // namespace lcf::cli
