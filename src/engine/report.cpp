// The Russian report of the design left by the last design call.
#include <cmath>

#include "engine/filter_designer.h"
#include "engine/report_format.h"

namespace lcf {

std::vector<std::string> FilterDesigner::WriteReport() {
  const DesignState& s = state_;
  const char sep = entries_.DecimalSeparator();
  auto f = [sep](Real v) { return FormatFixed2(v, sep); };
  auto d = [](int64_t v) { return FormatInt(v); };
  std::vector<std::string> lines;

  lines.push_back("Исходные данные:");
  lines.push_back(" Частота пульсаций - " + d(Round(Ext(s.PulseNum) * Ext(s.Freq))) + " Гц");
  if (s.NomCur == s.MinCur)
    lines.push_back(" Ток нагрузки - " + f(s.NomCur) + " А");
  else
    lines.push_back(" Ток нагрузки - " + f(s.MinCur) + " - " + f(s.NomCur) + " А");
  lines.push_back(" Напряжение - " + f(s.LoadVolt) + " В");
  lines.push_back(" Коэффициент сглаживания - " + f(s.SmoothCoef));
  // A whole overheating prints as a whole number, a fractional one (which the
  // check accepts) with two decimals rather than failing after the design.
  const Real over_heat = Read(Entry::OverHeat);
  const bool whole = over_heat == floorl(over_heat) && fabsl(over_heat) < 2147483648.0L;
  lines.push_back(" Перегрев - " + (whole ? d(static_cast<int64_t>(over_heat)) : f(over_heat)) + " град");
  lines.push_back("Параметры элементов фильтра:");
  lines.push_back("");
  lines.push_back(" Конденсатор:");
  const std::string cap_type = cap_type_.AsText();
  const Real capacity = cap_capacity_.AsReal();
  const Real voltage = cap_voltage_.AsReal();
  lines.push_back(" " + cap_type + " " + f(capacity) + " мкФ х " + f(voltage) + " В ");
  if (s.CapCount > 1) lines.push_back(" " + d(s.CapCount) + " в параллель");
  lines.push_back("");
  lines.push_back(" Дроссель:");
  if (Mains())
    lines.push_back(" Сердечник " + s_type_.AsText() + ", сталь 3422");
  else
    lines.push_back(" Сердечник " + f_type_.AsText() + " из феррита 2000НМ");
  lines.push_back(" с зазором " + f(s.Gap) + " мм");
  lines.push_back(" Намотка проводом ПЭВ1 " + f(s.WireDiam) + " мм");
  if (s.WireCount > 1)
    lines.push_back(" " + d(s.Turns) + " витков в " + d(s.WireCount) + " провода");
  else
    lines.push_back(" " + d(s.Turns) + " витков");
  if (s.ChokeCount > 1) lines.push_back(" " + d(s.ChokeCount) + " дросселей последовательно");
  lines.push_back("");
  lines.push_back("Масса фильтра - " + f(s.FilterMass) + " г");
  lines.push_back("");
  return lines;
}

}  // namespace lcf
