#include "engine/check/check_text.h"

#include "base/translate.h"

namespace lcf::check {

std::vector<std::string> CheckTableLines(const std::vector<Check>& checks) {
  std::vector<std::string> lines = {Tr("Report", "Проверка конструкции:")};
  for (const Check& c : checks) lines.push_back(" " + StatusText(c.status) + ": " + c.text + " (" + c.id + ")");
  const std::vector<std::string> unchecked = NoDataIds(checks);
  if (!unchecked.empty())
    lines.push_back(Fill(Tr("Report", " Не проверено за отсутствием данных: %1"), {CheckNames(unchecked)}));
  return lines;
}

std::vector<std::string> FailedIds(const std::vector<Check>& checks) {
  std::vector<std::string> ids;
  for (const Check& c : checks)
    if (c.status == Status::Fail) ids.push_back(c.id);
  return ids;
}

}  // namespace lcf::check
