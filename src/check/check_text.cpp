#include "check/check_text.h"

#include <cmath>
#include <set>

#include "base/translate.h"
#include "check/number_text.h"

namespace lcf::check {

std::vector<std::string> CheckTableLines(const std::vector<Check>& checks) {
  std::vector<std::string> lines = {Tr("Report", "Проверка конструкции:")};
  for (const Check& c : checks) lines.push_back(" " + StatusText(c.status) + ": " + c.text + " (" + c.id + ")");
  const std::vector<std::string> unchecked = NoDataIds(checks);
  if (!unchecked.empty())
    lines.push_back(Fill(Tr("Report", " Не проверено за отсутствием данных: %1"), {CheckNames(unchecked)}));
  return lines;
}

LimitLevel CheckLimitLevel(const std::string& id) {
  // These checks only warn: fringing and the gap to build shift figures the
  // other checks judge, and a precharge or soft start removes the switch-on.
  static const std::set<std::string> warn_only = {"gap_fringing", "gap_build", "switch_on", "inrush"};
  if (id == "estimated_parts") return LimitLevel::None;
  return warn_only.count(id) ? LimitLevel::Warn : LimitLevel::Fail;
}

std::string DisplayUnit(const Check& check) {
  return check.unit.empty() ? Tr("Units", "о. е.") : UnitText(check.unit);
}

namespace {

std::string WithUnit(const std::string& number, const Check& check) {
  return number == "—" ? number : number + " " + DisplayUnit(check);
}

// Two counts as "2 и 4", the second left out where there is none.
std::string Pair(Real first, Real second, char separator) {
  const std::string text = FormatNumber(first, separator);
  return std::isnan(second) || text == "—" ? text : Fill(Tr("Checks", "%1 и %2"), {text, FormatNumber(second, separator)});
}

}  // namespace

std::string ValueText(const Check& check, char separator) {
  return WithUnit(Pair(check.value, check.bank_value, separator), check);
}

std::string LimitText(const Check& check, char separator) {
  const LimitLevel level = CheckLimitLevel(check.id);
  const std::string limit = WithUnit(Pair(check.limit, check.bank_limit, separator), check);
  if (level == LimitLevel::None || limit == "—") return "—";
  return Fill(level == LimitLevel::Fail ? Tr("Checks", "до %1, иначе отказ") : Tr("Checks", "до %1, иначе внимание"), {limit});
}

std::vector<std::string> FailedIds(const std::vector<Check>& checks) {
  std::vector<std::string> ids;
  for (const Check& c : checks)
    if (c.status == Status::Fail) ids.push_back(c.id);
  return ids;
}

}  // namespace lcf::check
