// The optimal design run by the designer: the catalogues read into parts, the
// search, and the design it finds left in the state and on the records, so
// that the method's report, the checks and every output read it as they read
// the method's design.
#include "base/translate.h"
#include "check/design_check.h"
#include "design/filter_designer.h"
#include "engine/formulas/winding.h"

namespace lcf {

// Walks each catalogue from its first row to its end and copies every row into parts, so the
// vectors keep the catalogue order; OptimizeOptimal relies on that when it hands the found indices
// to MoveTo and to optimal_parts_.wires.
optimal::Parts FilterDesigner::ReadOptimalParts() {
  optimal::Parts parts;
  // Mains picks the s_ fields for every core value, otherwise the f_ fields; both sets read the
  // row the core catalogue's cursor stands on.
  const bool mains = Mains();
  Catalog& core = CoreCatalog();
  for (core.First(); !core.Eof(); core.Next()) {
    optimal::CoreRow r;
    r.name = (mains ? s_type_ : f_type_).AsText();
    r.mass_g = (mains ? s_gst_ : f_gst_).AsReal();
    r.lc_cm = (mains ? s_lc_ : f_lc_).AsReal();
    r.a_mm = (mains ? s_a_ : f_a_).AsReal();
    r.b_mm = (mains ? s_b_ : f_b_).AsReal();
    // Only mains rows fill c, h, cc and hh, and only the others fill d and dd; the rest keep
    // CoreRow's defaults.
    if (mains) {
      r.c_mm = s_c_.AsReal(), r.h_mm = s_h_.AsReal(), r.cc_mm = s_cc_.AsReal(), r.hh_mm = s_hh_.AsReal();
    } else {
      r.d_mm = f_d_.AsReal(), r.dd_mm = f_dd_.AsReal();
    }
    r.bsat_T = (mains ? s_bsat_ : f_bsat_).Value();
    r.material = mains ? s_grade_.Text() : f_material_.Text();
    parts.cores.push_back(std::move(r));
  }
  Catalog& wires = catalogs_.wires;
  for (wires.First(); !wires.Eof(); wires.Next())
    parts.wires.push_back({wire_section_.AsReal(), wire_diam_.AsReal(), wire_iso_diam_.AsReal(), wire_g1m_.AsReal(),
                           wire_temp_class_.Value()});
  Catalog& cap = catalogs_.cap;
  for (cap.First(); !cap.Eof(); cap.Next())
    parts.capacitors.push_back({cap_type_.AsText(), cap_mass_.AsReal(), ReadCapacitorData()});
  return parts;
}

optimal::Duty FilterDesigner::OptimalDuty() {
  const DesignState& s = state_;
  optimal::Duty duty;
  duty.supply = SupplyFacts();
  duty.stack_factor = s.StackFactor;
  duty.input_ripple_V = s.InRippleAmp;
  return duty;
}

// Runs the search over freshly read parts. With no design it returns false, leaving state_
// unchanged and the cursors past the end where the reading loops left them. Otherwise it moves the
// three cursors to the chosen rows, so the field objects that the report and checks read show the
// chosen core, wire and capacitor, and writes the design into the state.
bool FilterDesigner::OptimizeOptimal() {
  trials_.clear();
  optimal_parts_ = ReadOptimalParts();
  optimal::Options options;
  options.accept_no_data = accept_no_data_;
  options.pareto = pareto_;
  optimal_ = optimal::FindOptimal(OptimalDuty(), optimal_parts_, options);
  refusals_ = optimal_.refusals;
  no_data_ = optimal_.no_data;
  if (!optimal_.best) return false;
  const optimal::Design& d = *optimal_.best;
  CoreCatalog().MoveTo(d.core);
  catalogs_.wires.MoveTo(d.wire);
  catalogs_.cap.MoveTo(d.capacitor);
  DesignState& s = state_;
  const optimal::WireRow& wire = optimal_parts_.wires[d.wire];
  s.WireCount = d.strands;
  s.ChokeCount = d.chokes;
  s.Turns = d.turns;
  s.CapCount = d.count;
  // The report's gap is the one to cut; the checks read the equivalent one.
  s.Gap = d.gap_build_mm;
  s.FilterMass = d.mass_g;
  s.WireDiam = wire.diam_mm;
  s.WireIsoDiam = wire.iso_diam_mm;
  s.WindowFill = winding::kWindowFill;
  // Current per mm² of copper over all strands: 2 A nominal through two strands of 0.5 mm² gives 2
  // A/mm².
  s.CurDensity = s.NomCur / (wire.section_mm2 * d.strands);
  mean_turn_ = d.facts.mean_turn_mm;
  return true;
}

// Dereferences best, so this holds only after OptimizeOptimal returned true.
check::DesignFacts FilterDesigner::OptimalFacts() {
  check::DesignFacts f = optimal_.best->facts;
  AddEstimateFacts(f);
  return f;
}

std::vector<std::string> FilterDesigner::OptimalReportLines(const check::DesignFacts& facts) {
  std::vector<std::string> lines = {
      Tr("Report",
         "Оптимальный расчет: самый легкий фильтр из деталей каталогов, ни одна проверка конструкции не дала отказа")};
  // Reruns the refusing checks on the facts and keeps those that could not judge for want of data,
  // so the report can name them.
  const std::vector<std::string> unchecked =
      check::NoDataIds(check::CheckDesignToRefuse(facts, entries_.DecimalSeparator()));
  if (!unchecked.empty())
    lines.push_back(Fill(Tr("Report", "Не проверено за отсутствием данных: %1"), {check::CheckTitles(unchecked)}));
  lines.push_back("");
  return lines;
}

}  // namespace lcf
