#include "check/check_types.h"

#include <map>

#include "base/translate.h"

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

std::string StatusText(Status status) {
  switch (status) {
    case Status::Ok:
      return Tr("Checks", "норма");
    case Status::Warn:
      return Tr("Checks", "внимание");
    case Status::Fail:
      return Tr("Checks", "отказ");
    case Status::NoData:
      break;
  }
  return Tr("Checks", "нет данных");
}

std::string CheckTitle(const std::string& id) {
  static const std::map<std::string, const char*> titles = {
      {"entries", LCF_TR_NOOP("Checks", "Токи нагрузки (Iмин ≤ Iном)")},
      {"flux_dc", LCF_TR_NOOP("Checks", "Индукция при номинальном токе")},
      {"flux_peak", LCF_TR_NOOP("Checks", "Индукция с пульсациями тока")},
      {"ripple", LCF_TR_NOOP("Checks", "Пульсации на нагрузке")},
      {"cap_ripple_current", LCF_TR_NOOP("Checks", "Ток пульсаций конденсатора")},
      {"cap_voltage", LCF_TR_NOOP("Checks", "Напряжение на конденсаторах")},
      {"winding_drop", LCF_TR_NOOP("Checks", "Падение напряжения на обмотках")},
      {"chain", LCF_TR_NOOP("Checks", "Число дросселей и конденсаторов")},
      {"resonance", LCF_TR_NOOP("Checks", "Резонанс фильтра")},
      {"gap_fringing", LCF_TR_NOOP("Checks", "Выпучивание поля в зазоре")},
      {"wire_temperature", LCF_TR_NOOP("Checks", "Нагревостойкость провода")},
      {"ripple_worst", LCF_TR_NOOP("Checks", "Пульсации в худшем случае")},
      {"ripple_unbalance", LCF_TR_NOOP("Checks", "Пульсации от несимметрии сети")},
      {"gap_build", LCF_TR_NOOP("Checks", "Зазор для изготовления")},
      {"switch_on", LCF_TR_NOOP("Checks", "Напряжение при включении")},
      {"inrush", LCF_TR_NOOP("Checks", "Бросок тока при включении")},
      {"estimated_parts", LCF_TR_NOOP("Checks", "Оценочные данные каталога")},
      {"choke_temperature", LCF_TR_NOOP("Checks", "Перегрев дросселя")},
      // Rules of the optimal design's search, named like checks where it refuses.
      {"winding_fit", LCF_TR_NOOP("Checks", "Укладка обмотки в окно")},
      {"overheat", LCF_TR_NOOP("Checks", "Перегрев дросселя по методике")},
  };
  const auto it = titles.find(id);
  return it == titles.end() ? id : Tr("Checks", it->second);
}

std::string UnitText(const std::string& unit) {
  static const std::map<std::string, const char*> units = {
      {"А", LCF_TR_NOOP("Units", "А")},   {"В", LCF_TR_NOOP("Units", "В")},   {"Тл", LCF_TR_NOOP("Units", "Тл")},
      {"Гц", LCF_TR_NOOP("Units", "Гц")}, {"мм", LCF_TR_NOOP("Units", "мм")}, {"шт", LCF_TR_NOOP("Units", "шт")},
      {"К", LCF_TR_NOOP("Units", "К")},
  };
  const auto it = units.find(unit);
  return it == units.end() ? unit : Tr("Units", it->second);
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

std::string CheckTitles(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "«" : ", «") + CheckTitle(id) + "»";
  return text;
}

}  // namespace lcf::check
