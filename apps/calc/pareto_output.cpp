/*
 * Writes the front of an optimal search two ways: ParetoJson as a JSON array of one object per
 * design, and ParetoLines as translated report lines. Both walk result.front in its stored order
 * and look up each design's core, wire and capacitor by index in parts, so those indices must be
 * valid for the tables. EntryJson also rebuilds the circuit from the design's facts to give its
 * inductance and capacitance.
 */
#include "calc/pareto_output.h"

#include <nlohmann/json.hpp>

#include "base/translate.h"
#include "calc/json_output.h"
#include "check/filter_model.h"
#include "engine/report/report_format.h"

namespace lcf::cli {
namespace {

std::string JsonString(const std::string& text) {
  // Quotes and escapes text as a JSON string; bytes that are not valid UTF-8 become U+FFFD instead
  // of making the dump throw, and non-ASCII text is written as it is.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string EntryJson(const optimal::Design& d, const optimal::Parts& parts) {
  // L_H and C_F are taken from the circuit built from the design's facts.
  const check::FilterModel m = check::BuildCircuit(d.facts);
  const optimal::CapacitorRow& cap = parts.capacitors[d.capacitor];
  // Each value is already JSON text: reals through JsonReal, names quoted, counts as bare
  // integers.
  const std::pair<const char*, std::string> members[] = {
      {"mass_g", JsonReal(d.mass_g)},
      {"loss_W", JsonReal(d.loss_W)},
      {"L_H", JsonReal(m.L_H)},
      {"C_F", JsonReal(m.C_F)},
      {"core", JsonString(parts.cores[d.core].name)},
      {"turns", std::to_string(d.turns)},
      {"wire", JsonReal(parts.wires[d.wire].diam_mm)},
      {"strands", std::to_string(d.strands)},
      {"chokes", std::to_string(d.chokes)},
      {"capacitor", JsonString(cap.type)},
      {"capacitor_uF", JsonReal(cap.data.capacity_uF)},
      {"capacitor_V", JsonReal(cap.data.voltage_V)},
      {"count", std::to_string(d.count)},
  };
  std::string out = "{";
  // out starts as "{", so a comma goes only before the second member and those after it.
  for (const auto& [name, value] : members) out += (out.size() > 1 ? "," : "") + JsonString(name) + ":" + value;
  return out + "}";
}

}  // namespace

std::string ParetoJson(const optimal::Result& result, const optimal::Parts& parts) {
  std::string out = "[";
  for (const optimal::Design& d : result.front) out += (out.size() > 1 ? "," : "") + EntryJson(d, parts);
  return out + "]";
}

std::vector<std::string> ParetoLines(const optimal::Result& result, const optimal::Parts& parts, char sep) {
  auto f = [sep](Real v) { return FormatFixed2(v, sep); };
  std::vector<std::string> lines = {Tr("Report", "Фронт Парето: масса и потери проходящих проверку фильтров")};
  const std::string entry = Tr("Report", " %1 г, %2 Вт: %3, %4 витков в %5 пров. %6 мм, дросселей %7; %8");
  const std::string bank = Tr("Report", "%1 %2 мкФ х %3 В, %4 шт.");
  for (const optimal::Design& d : result.front) {
    const optimal::CapacitorRow& cap = parts.capacitors[d.capacitor];
    const std::string caps =
        Fill(bank, {cap.type, f(cap.data.capacity_uF), f(cap.data.voltage_V), std::to_string(d.count)});
    // The arguments give strands before the wire diameter, matching %5 and %6 in the template.
    lines.push_back(
        Fill(entry, {f(d.mass_g), f(d.loss_W), parts.cores[d.core].name, std::to_string(d.turns),
                     std::to_string(d.strands), f(parts.wires[d.wire].diam_mm), std::to_string(d.chokes), caps}));
  }
  lines.push_back("");
  return lines;
}

}  // namespace lcf::cli
