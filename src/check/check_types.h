#pragma once
// What the design check says about one aspect of a finished design.
#include <limits>
#include <string>
#include <vector>

#include "engine/formulas/numbers.h"

namespace lcf::check {

enum class Status { Ok, Warn, Fail, NoData };

struct Check {
  std::string id;    // fixed, for scripts: "flux_dc", "ripple", ...
  Real value = 0;    // in `unit`; NaN where it could not be computed
  Real limit = 0;    // the value at which the check fails; NaN where there is none
  std::string unit;  // Russian unit symbol: "Тл", "%", "А", "В", ... (UnitText)
  Status status = Status::NoData;
  std::string text;  // one line for people, in the chosen language
  // `unit` for scripts: an ASCII symbol ("T", "V", "A", "%", "Hz", "Cel",
  // "mm", "1" for a count or a ratio) that no translation changes.
  std::string unit_si{};
  // The chain check alone: the capacitors in parallel, beside the chokes in
  // `value`, and their limit; NaN for every other check and without a bank.
  Real bank_value = std::numeric_limits<Real>::quiet_NaN();
  Real bank_limit = std::numeric_limits<Real>::quiet_NaN();
};

// "ok", "warn", "fail", "no data": the words of the JSON output.
const char* StatusName(Status status);
// "норма", "внимание", "отказ", "нет данных": the words people read, in the
// chosen language.
std::string StatusText(Status status);
// The check's title for people ("Индукция при номинальном токе").
std::string CheckTitle(const std::string& id);
// A check's unit as people read it in the chosen language ("Тл", or "T").
std::string UnitText(const std::string& unit);

int CountStatus(const std::vector<Check>& checks, Status status);

// Whether a check turns a part or a design down in the checked design: a
// failure always, a check that could not be made (no data) unless the user
// accepts those.
bool Refuses(const Check& check, bool accept_no_data);
// How many of a part's checks a search needs: all of them (with their texts),
// or those up to the first that refuses the part, no data counting as a
// refusal or not.
enum class Stop { Never, AtFailure, AtFailureOrNoData };
// The ids of the checks that could not be made, in their order.
std::vector<std::string> NoDataIds(const std::vector<Check>& checks);
// Checks as scripts grep them: "Пульсации на нагрузке" (ripple), ...
std::string CheckNames(const std::vector<std::string>& ids);
// Checks as people read them, without ids: «Пульсации на нагрузке», ...
std::string CheckTitles(const std::vector<std::string>& ids);

}  // namespace lcf::check
