#include "engine/inputs/entries.h"

namespace lcf {

std::string StartupText(Entry entry, char separator) {
  switch (entry) {
    case Entry::ConvFreq:
      return "20";
    case Entry::Gamma:
      return std::string("0") + separator + "4";
    case Entry::LoadVoltage:
      return "5";
    case Entry::PulseCoef:
      return std::string("0") + separator + "1";
    case Entry::NomCurrent:
      return "10";
    case Entry::MinCurrent:
      return "1";
    case Entry::OverHeat:
      return "50";
  }
  return {};
}

char EntrySeparatorFor(std::u16string_view locale_decimal_point) {
  if (locale_decimal_point.size() != 1 || locale_decimal_point[0] >= 0x80) return '.';
  return static_cast<char>(locale_decimal_point[0]);
}

}  // namespace lcf
