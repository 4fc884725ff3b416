// The report of the design left by the last design call: Russian, or the
// language a front end installed (base/translate.h).
#include <cmath>

#include "base/translate.h"
#include "design/filter_designer.h"
#include "engine/report/report_format.h"

namespace lcf {

// Builds the report from the state and from the field objects of the catalogues' current rows, so
// it describes whatever the last design call, or OptimizeOptimal's cursor moves, left there.
std::vector<std::string> FilterDesigner::WriteReport() {
  const DesignState& s = state_;
  const char sep = entries_.DecimalSeparator();
  // Reals print with two decimals and the entries' decimal separator; integers print whole.
  auto f = [sep](Real v) { return FormatFixed2(v, sep); };
  auto d = [](int64_t v) { return FormatInt(v); };
  std::vector<std::string> lines;

  lines.push_back(Tr("Report", "Исходные данные:"));
  // Ripple frequency is pulses times supply frequency, rounded: 6 pulses at 50 Hz print 300.
  lines.push_back(Fill(Tr("Report", " Частота пульсаций - %1 Гц"), {d(Round(Ext(s.PulseNum) * Ext(s.Freq)))}));
  // Equal minimum and nominal currents print as one value; otherwise they print as the range from
  // minimum to nominal.
  if (s.NomCur == s.MinCur)
    lines.push_back(Fill(Tr("Report", " Ток нагрузки - %1 А"), {f(s.NomCur)}));
  else
    lines.push_back(Fill(Tr("Report", " Ток нагрузки - %1 - %2 А"), {f(s.MinCur), f(s.NomCur)}));
  lines.push_back(Fill(Tr("Report", " Напряжение - %1 В"), {f(s.LoadVolt)}));
  lines.push_back(Fill(Tr("Report", " Коэффициент сглаживания - %1"), {f(s.SmoothCoef)}));
  // A whole overheating prints as a whole number, a fractional one (which the
  // check accepts) with two decimals rather than failing after the design.
  const Real over_heat = Read(Entry::OverHeat);
  // The magnitude bound keeps the cast to int64 within int32 range; 40 prints as 40, and 40.5 as
  // 40.50.
  const bool whole = over_heat == floorl(over_heat) && fabsl(over_heat) < 2147483648.0L;
  lines.push_back(
      Fill(Tr("Report", " Перегрев - %1 град"), {whole ? d(static_cast<int64_t>(over_heat)) : f(over_heat)}));
  lines.push_back(Tr("Report", "Параметры элементов фильтра:"));
  lines.push_back("");
  lines.push_back(Tr("Report", " Конденсатор:"));
  // Type, capacity and voltage come from the capacitor catalogue's current row.
  const std::string cap_type = cap_type_.AsText();
  const Real capacity = cap_capacity_.AsReal();
  const Real voltage = cap_voltage_.AsReal();
  lines.push_back(Fill(Tr("Report", " %1 %2 мкФ х %3 В "), {cap_type, f(capacity), f(voltage)}));
  // The parallel, strand and series lines appear only for counts above one.
  if (s.CapCount > 1) lines.push_back(Fill(Tr("Report", " %1 в параллель"), {d(s.CapCount)}));
  lines.push_back("");
  lines.push_back(Tr("Report", " Дроссель:"));
  // Mains designs name the s_ core type and the others the f_ one, each with its fixed material.
  if (Mains())
    lines.push_back(Fill(Tr("Report", " Сердечник %1, сталь 3422"), {s_type_.AsText()}));
  else
    lines.push_back(Fill(Tr("Report", " Сердечник %1 из феррита 2000НМ"), {f_type_.AsText()}));
  lines.push_back(Fill(Tr("Report", " с зазором %1 мм"), {f(s.Gap)}));
  lines.push_back(Fill(Tr("Report", " Намотка проводом ПЭВ1 %1 мм"), {f(s.WireDiam)}));
  if (s.WireCount > 1)
    lines.push_back(Fill(Tr("Report", " %1 витков в %2 провода"), {d(s.Turns), d(s.WireCount)}));
  else
    lines.push_back(Fill(Tr("Report", " %1 витков"), {d(s.Turns)}));
  if (s.ChokeCount > 1) lines.push_back(Fill(Tr("Report", " %1 дросселей последовательно"), {d(s.ChokeCount)}));
  lines.push_back("");
  lines.push_back(Fill(Tr("Report", "Масса фильтра - %1 г"), {f(s.FilterMass)}));
  lines.push_back("");
  return lines;
}

}  // namespace lcf
