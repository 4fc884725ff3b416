/*
 * Builds the --json text by joining strings rather than through a JSON document. Object and Array
 * paste member values that are already encoded, and only names and plain texts go through
 * JsonString, which relies on nlohmann's escaping. Each public function returns one complete JSON
 * value as text, so callers nest them: for example, DesignJson receives the output of ModelJson
 * and ChecksJson through `more`. Every real goes through JsonReal.
 */
#include "calc/json_output.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/number_format.h"

namespace lcf::cli {
namespace {

using Members = JsonMembers;

std::string JsonString(const std::string& text) {
  // Catalogue texts are not guaranteed to be UTF-8; a stray byte becomes U+FFFD.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Names are escaped, but values are pasted as they are, so each value must already be JSON text.
// An empty list gives "{}", and a name given twice is written twice.
std::string Object(const Members& members) {
  std::string out = "{";
  for (size_t i = 0; i < members.size(); ++i) {
    if (i) out += ',';
    out += JsonString(members[i].first);
    out += ':';
    out += members[i].second;
  }
  return out + "}";
}

// Items are pasted verbatim with commas between them, so {"1", "null"} gives "[1,null]" and an
// empty list gives "[]".
std::string Array(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    out += items[i];
  }
  return out + "]";
}

std::string Strings(const std::vector<std::string>& texts) {
  std::vector<std::string> items;
  for (const std::string& t : texts) items.push_back(JsonString(t));
  return Array(items);
}

}  // namespace

// Infinities and NaN have no JSON form, so they become null. A finite value goes through
// FormatNumber in scientific form with 20 digits after the point.
std::string JsonReal(Real value) {
  if (!std::isfinite(value)) return "null";
  // printf's "%.20Le" digits without depending on the C locale.
  return lcf::FormatNumber(value, {.digits = NumberFormat::Digits::kScientific, .precision = 20});
}

std::string DesignJson(const Design& d, const JsonMembers& more) {
  const DesignState& s = d.state;
  const ChosenParts& p = d.parts;
  auto r = JsonReal;
  // The int32_t counts are written as plain decimal integers, not through JsonReal.
  auto i = [](int32_t v) { return std::to_string(v); };
  const Members design = {
      {"Freq", r(s.Freq)},
      {"InPulse", r(s.InPulse)},
      {"SmoothCoef", r(s.SmoothCoef)},
      {"GammaVal", r(s.GammaVal)},
      {"OutPulse", r(s.OutPulse)},
      {"NomCur", r(s.NomCur)},
      {"MinCur", r(s.MinCur)},
      {"LCProd", r(s.LCProd)},
      {"Omega", r(s.Omega)},
      {"LCrit", r(s.LCrit)},
      {"LoadVolt", r(s.LoadVolt)},
      {"InRippleAmp", r(s.InRippleAmp)},
      {"StackFactor", r(s.StackFactor)},
      {"WindowFill", r(s.WindowFill)},
      {"CurDensity", r(s.CurDensity)},
      {"WireDiam", r(s.WireDiam)},
      {"WireIsoDiam", r(s.WireIsoDiam)},
      {"Gap", r(s.Gap)},
      {"FilterMass", r(s.FilterMass)},
      {"PulseNum", i(s.PulseNum)},
      {"WireCount", i(s.WireCount)},
      {"CapCount", i(s.CapCount)},
      {"ChokeCount", i(s.ChokeCount)},
      {"Turns", i(s.Turns)},
  };
  std::vector<std::string> trial_items;
  // A trial that did not pass has its mass written as null whatever t.mass holds, while L and C
  // are written for every trial.
  for (const Trial& t : d.trials)
    trial_items.push_back(
        Object({{"L", r(t.L)}, {"C", r(t.C)}, {"mass", t.ok ? r(t.mass) : "null"}, {"ok", t.ok ? "true" : "false"}}));
  Members members = {
      {"design", Object(design)},
      {"core", Object({{"TypeSize", JsonString(p.core_type)}})},
      {"wire", Object({{"Section", r(p.wire_section)},
                       {"Diam", r(p.wire_diam)},
                       {"Iso_Diam", r(p.wire_iso_diam)},
                       {"G1m", r(p.wire_g1m)}})},
      {"capacitor", Object({{"Type", JsonString(p.cap_type)},
                            {"Capacity", r(p.cap_capacity)},
                            {"Voltage", r(p.cap_voltage)},
                            {"Mass", r(p.cap_mass)}})},
      {"report", Strings(d.report)},
      {"trials", Array(trial_items)},
  };
  // The caller's members follow the legacy ones, so "design" through "trials" always come first. A
  // name in `more` that equals one of them is not replaced but written again.
  members.insert(members.end(), more.begin(), more.end());
  return Object(members);
}

std::string ModeJson(DesignMode mode) {
  // Method reaches the "legacy" return through the break.
  switch (mode) {
    case DesignMode::Optimal:
      return "\"optimal\"";
    case DesignMode::Checked:
      return "\"checked\"";
    case DesignMode::Method:
      break;
  }
  return "\"legacy\"";
}

std::string ModelJson(const check::FilterModel& m) {
  return Object({{"L_H", JsonReal(m.L_H)},
                 {"R_L_ohm", JsonReal(m.R_L_ohm)},
                 {"C_F", JsonReal(m.C_F)},
                 {"ESR_ohm", JsonReal(m.ESR_ohm)},
                 {"R_load_ohm", JsonReal(m.R_load_ohm)},
                 {"f_ripple_Hz", JsonReal(m.f_ripple_Hz)},
                 {"U1_V", JsonReal(m.U1_V)},
                 {"R_L_hot_ohm", JsonReal(m.R_L_hot_ohm)},
                 {"gap_build_m", JsonReal(m.gap_build_m)},
                 {"gap_count", std::to_string(m.gap_count)},
                 {"P_copper_W", JsonReal(m.P_copper_W)},
                 {"P_core_W", JsonReal(m.P_core_W)},
                 {"A_surface_m2", JsonReal(m.A_surface_m2)},
                 {"dT_K", JsonReal(m.dT_K)},
                 {"core_loss_estimated", m.core_loss_estimated ? "true" : "false"}});
}

std::string ChecksJson(const std::vector<check::Check>& checks) {
  std::vector<std::string> items;
  for (const check::Check& c : checks)
    items.push_back(Object({{"id", JsonString(c.id)},
                            {"value", JsonReal(c.value)},
                            {"limit", JsonReal(c.limit)},
                            {"unit", JsonString(c.unit)},
                            {"status", JsonString(check::StatusName(c.status))},
                            {"text", JsonString(c.text)},
                            {"unit_si", JsonString(c.unit_si)}}));
  return Array(items);
}

std::string NoDataJson(const std::vector<check::Check>& checks) { return Strings(check::NoDataIds(checks)); }

// "error" comes first and "schema_version" second, both before any member of `more`.
std::string ErrorJson(const std::string& kind, const std::vector<std::string>& messages, const JsonMembers& more) {
  Members members = {{"error", Object({{"kind", JsonString(kind)}, {"messages", Strings(messages)}})},
                     {"schema_version", std::to_string(kSchemaVersion)}};
  members.insert(members.end(), more.begin(), more.end());
  return Object(members);
}

// The separator is written as a one-character JSON string, so ',' becomes ",".
std::string NotANumberJson(const std::string& option, const std::string& text, char decimal_separator) {
  return Object({{"option", JsonString(option)},
                 {"text", JsonString(text)},
                 {"decimal_separator", JsonString(std::string(1, decimal_separator))}});
}

}  // namespace lcf::cli
