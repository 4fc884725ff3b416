#include "engine/check/check_types.h"

#include <map>

namespace lcf::check {

const char* StatusName(Status status) {
  switch (status) {
    case Status::Ok:
      return "ok";
    case Status::Warn:
      return "warn";
    case Status::Fail:
      return "fail";
    case Status::NoData:
      return "no data";
  }
  return "no data";
}

const char* StatusText(Status status) {
  switch (status) {
    case Status::Ok:
      return "норма";
    case Status::Warn:
      return "внимание";
    case Status::Fail:
      return "отказ";
    case Status::NoData:
      return "нет данных";
  }
  return "нет данных";
}

std::string CheckTitle(const std::string& id) {
  static const std::map<std::string, std::string> titles = {
      {"entries", "Токи нагрузки"},
      {"flux_dc", "Индукция при номинальном токе"},
      {"flux_peak", "Индукция с пульсациями тока"},
      {"ripple", "Пульсации на нагрузке"},
      {"cap_ripple_current", "Ток пульсаций конденсатора"},
      {"cap_voltage", "Напряжение на конденсаторах"},
      {"winding_drop", "Падение напряжения на обмотках"},
      {"chain", "Число дросселей и конденсаторов"},
      {"resonance", "Резонанс фильтра"},
      {"gap_fringing", "Поле у зазора"},
      {"wire_temperature", "Нагревостойкость провода"},
      {"ripple_worst", "Пульсации в худшем случае"},
      {"ripple_unbalance", "Пульсации от несимметрии сети"},
      {"gap_build", "Зазор для изготовления"},
      {"switch_on", "Напряжение при включении"},
      {"inrush", "Бросок тока при включении"},
      {"estimated_parts", "Оценочные данные каталога"},
      // Rules of the optimal design's search, named like checks where it refuses.
      {"winding_fit", "Укладка обмотки в окно"},
      {"overheat", "Перегрев дросселя по методике"},
  };
  const auto it = titles.find(id);
  return it == titles.end() ? id : it->second;
}

int CountStatus(const std::vector<Check>& checks, Status status) {
  int n = 0;
  for (const Check& c : checks) n += c.status == status;
  return n;
}

bool Refuses(const Check& check, bool accept_no_data) {
  return check.status == Status::Fail || (check.status == Status::NoData && !accept_no_data);
}

std::vector<std::string> NoDataIds(const std::vector<Check>& checks) {
  std::vector<std::string> ids;
  for (const Check& c : checks)
    if (c.status == Status::NoData) ids.push_back(c.id);
  return ids;
}

std::string CheckNames(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "\"" : ", \"") + CheckTitle(id) + "\" (" + id + ")";
  return text;
}

}  // namespace lcf::check
