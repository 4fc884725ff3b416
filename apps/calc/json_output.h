#pragma once
// The --json form of a run. The reals are written by hand rather than through a
// JSON library, which would round them to 64 bits: each is written as C's
// "%.20Le" writes it, 21 significant digits, enough to tell any two 80-bit values apart.
#include <string>
#include <utility>
#include <vector>

#include "check/check_types.h"
#include "check/filter_model.h"
#include "design/design.h"

namespace lcf::cli {

// "%.20Le": 21 significant digits; null for a value that is not finite.
std::string JsonReal(Real value);

// Members written after the legacy ones: name and JSON text.
using JsonMembers = std::vector<std::pair<std::string, std::string>>;

// The design's quantities, parts, report and trials, then `more`.
std::string DesignJson(const Design& design, const JsonMembers& more = {});
// "legacy", "checked" or "optimal", quoted.
std::string ModeJson(DesignMode mode);
// The design check: the circuit model and the array of checks.
std::string ModelJson(const check::FilterModel& model);
std::string ChecksJson(const std::vector<check::Check>& checks);
// The ids of the checks that could not be made for want of data: ["ripple", ...].
std::string NoDataJson(const std::vector<check::Check>& checks);
// The version of the JSON's form, share/lcfilter-calc.schema.json's
// "schema_version": raised when a member changes or goes, not when one is added.
inline constexpr int kSchemaVersion = 1;

// kind: "input", "no-design", "calculation" or "usage"; `more` after "error"
// and "schema_version".
std::string ErrorJson(const std::string& kind, const std::vector<std::string>& messages, const JsonMembers& more = {});
// The entry that is no number: {"option":"--voltage","text":"abc","decimal_separator":","}.
std::string NotANumberJson(const std::string& option, const std::string& text, char decimal_separator);

}  // namespace lcf::cli
