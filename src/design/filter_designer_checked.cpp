// Checked design: the design method with the design check's limits among its
// acceptance tests. A core must stay within its flux limit (with the ripple an
// ideal bank of the trial capacitance would leave, which the real bank only
// lowers), a capacitor type within its ripple current and voltage and the
// ripple with its ESR; what is finally designed must fail no check at all. A
// check that cannot be made for want of data refuses as a failure does, unless
// the user accepts it: a verdict must not pass what it could not check.
#include <cmath>
#include <limits>

#include "check/design_check.h"
#include "check/field_ranges.h"
#include "base/translate.h"
#include "design/filter_designer.h"
#include "design/filter_designer_optimizer.h"

namespace lcf {
namespace {

check::CapacitorKind KindOf(const std::string& kind) {
  if (kind == check::kCapacitorKinds[0]) return check::CapacitorKind::Electrolytic;
  if (kind == check::kCapacitorKinds[1]) return check::CapacitorKind::Film;
  return check::CapacitorKind::Unknown;
}

// The inductance walk looks this far up for its first design that passes.
constexpr int kMaxFirstSteps = 200;

}  // namespace

check::DesignFacts FilterDesigner::CurrentFacts() {
  check::DesignFacts f = ChokeFacts();
  AddBankFacts(f);
  AddEstimateFacts(f);
  return f;
}

check::DesignFacts FilterDesigner::SupplyFacts() {
  const DesignState& s = state_;
  check::DesignFacts f;
  f.mains = Mains();
  f.pulses = s.PulseNum;
  f.base_freq_Hz = s.Freq;
  f.gamma = s.GammaVal;
  f.load_V = s.LoadVolt;
  f.nominal_A = s.NomCur;
  f.minimal_A = s.MinCur;
  f.permitted_ripple = s.OutPulse;
  f.overheat_K = HeatLimit();
  return f;
}

check::DesignFacts FilterDesigner::ChokeFacts() {
  const DesignState& s = state_;
  const bool mains = Mains();
  check::DesignFacts f = SupplyFacts();
  f.chokes = s.ChokeCount;
  f.turns = s.Turns;
  f.wires_parallel = s.WireCount;
  f.gap_mm = s.Gap;
  const Real a = (mains ? s_a_ : f_a_).AsReal(), b = (mains ? s_b_ : f_b_).AsReal();
  f.core_section_cm2 = a * b * 0.01L;
  f.stack_factor = s.StackFactor;
  // A shell core's coil runs along the window's height; a ring's winding
  // covers the ring's height at the gap.
  f.winding_length_mm = mains ? s_h_.AsReal() : b;
  f.mean_turn_mm = mean_turn_;
  f.wire_section_mm2 = wire_section_.AsReal();
  f.core_bsat_T = (mains ? s_bsat_ : f_bsat_).Value();
  f.wire_temp_class_C = wire_temp_class_.Value();
  AddCoreBody(f.core);
  return f;
}

void FilterDesigner::AddCoreBody(check::CoreBody& c) {
  if (Mains()) {
    c.a_mm = s_a_.AsReal();
    c.b_mm = s_b_.AsReal();
    c.c_mm = s_c_.AsReal();
    c.cc_mm = s_cc_.AsReal();
    c.hh_mm = s_hh_.AsReal();
    c.mass_g = s_gst_.AsReal();
    c.path_cm = s_lc_.AsReal();
    c.material = s_grade_.Text();
    return;
  }
  c.a_mm = f_a_.AsReal();
  c.b_mm = f_b_.AsReal();
  c.d_mm = f_d_.AsReal();
  c.dd_mm = f_dd_.AsReal();
  c.mass_g = f_gst_.AsReal();
  c.path_cm = f_lc_.AsReal();
  c.material = f_material_.Text();
}

void FilterDesigner::AddBankFacts(check::DesignFacts& f) {
  f.capacitors = state_.CapCount;
  f.capacitor = check::CapacitorData{};
  Catalog& cap = catalogs_.cap;
  if (cap.Active() && cap.RecordCount() != 0 && !cap.Eof()) f.capacitor = CurrentCapacitorData();
}

const check::CapacitorData& FilterDesigner::CurrentCapacitorData() {
  Catalog& cap = catalogs_.cap;
  if (capacitor_data_generation_ != cap.Generation()) {
    capacitor_data_.assign(cap.RecordCount(), std::nullopt);
    capacitor_data_generation_ = cap.Generation();
  }
  std::optional<check::CapacitorData>& data = capacitor_data_.at(cap.RecNo());
  if (!data) data = ReadCapacitorData();
  return *data;
}

check::CapacitorData FilterDesigner::ReadCapacitorData() {
  check::CapacitorData c;
  c.capacity_uF = cap_capacity_.AsReal();
  c.voltage_V = cap_voltage_.AsReal();
  c.kind = KindOf(cap_kind_.Text());
  c.tan_delta = cap_tan_delta_.Value();
  c.tan_delta_freq_Hz = cap_tan_delta_freq_.Value();
  c.esr_ohm = cap_esr_.Value();
  c.ripple_current_A = cap_ripple_current_.Value();
  c.ripple_freq_Hz = cap_ripple_freq_.Value();
  return c;
}

namespace {

// A part's mark: none where its table has no Estimated field.
std::optional<bool> Mark(check::OptionalField& field) {
  const std::optional<Real> value = field.Value();
  if (!value) return std::nullopt;
  return *value != 0;
}

}  // namespace

void FilterDesigner::AddEstimateFacts(check::DesignFacts& f) {
  check::EstimateMarks& e = f.estimates;
  const bool mains = Mains();
  e.core = Mark(mains ? s_estimated_ : f_estimated_);
  if (e.core.value_or(false)) e.core_name = (mains ? s_type_ : f_type_).AsText();
  e.wire = Mark(wire_estimated_);
  if (e.wire.value_or(false)) e.wire_diameter_mm = wire_diam_.AsReal();
  Catalog& cap = catalogs_.cap;
  if (cap.Active() && cap.RecordCount() != 0 && !cap.Eof()) {
    e.capacitor = Mark(cap_estimated_);
    if (e.capacitor.value_or(false)) e.capacitor_type = cap_type_.AsText();
  }
}

bool FilterDesigner::NoneRefuses(const std::vector<check::Check>& checks) {
  bool ok = true;
  for (const check::Check& c : checks) {
    if (check::Refuses(c, accept_no_data_)) {
      ++refusals_[c.id];
      if (c.status == check::Status::NoData) ++no_data_[c.id];
      ok = false;
    }
  }
  return ok;
}

check::Stop FilterDesigner::SearchStop() const {
  return accept_no_data_ ? check::Stop::AtFailure : check::Stop::AtFailureOrNoData;
}

bool FilterDesigner::CoreMeetsChecks(Ext C) {
  return NoneRefuses(check::CheckCore(ChokeFacts(), C.value(), entries_.DecimalSeparator(), SearchStop()));
}

bool FilterDesigner::BankMeetsChecks() {
  AddBankFacts(bank_facts_);
  return NoneRefuses(check::CheckBank(bank_facts_, bank_circuit_, entries_.DecimalSeparator(), SearchStop()));
}

bool FilterDesigner::DesignMeetsChecks() {
  return NoneRefuses(check::CheckDesignToRefuse(CurrentFacts(), entries_.DecimalSeparator()));
}

// The walk of the plain method, except that it goes on up from the critical
// inductance until a design passes (more inductance lowers the ripple and the
// ripple current), and that no first mass is too heavy to walk from.
bool FilterDesigner::OptimizeChecked() {
  trials_.clear();
  refusals_.clear();
  no_data_.clear();
  auto design = [this](Real& mass, Real L, Real C) {
    bank_reached_ = false;
    const bool ok = DesignFilter(mass, L, C);
    trials_.push_back(Trial{L, C, ok ? mass : 0, ok});
    return ok;
  };
  WalkRules rules;
  rules.heaviest_start = std::numeric_limits<Real>::infinity();
  rules.first_steps = kMaxFirstSteps;
  // A choke that no core can carry within its flux and winding limits only
  // gets harder with more inductance (flux ∝ L^3/4, drop ∝ L^3/8 at a given
  // core): walking on helps the bank alone.
  rules.worth_going_on = [this] { return bank_reached_; };
  return OptimizeInductance(state_.LCrit, state_.LCProd, design, state_.FilterMass, rules);
}

std::string FilterDesigner::NoDesignMessage() const {
  if (!(checked_ || optimal_mode_) || refusals_.empty()) return Tr("Designer", kNoDesignMessage);
  auto worst = refusals_.begin();
  for (auto it = refusals_.begin(); it != refusals_.end(); ++it)
    if (it->second > worst->second) worst = it;
  const auto missing = no_data_.find(worst->first);
  const bool only_for_want_of_data = missing != no_data_.end() && missing->second == worst->second;
  return Fill(only_for_want_of_data ? Tr("Designer",
                                         "Не удается рассчитать фильтр, проходящий проверку %1, на элементах из "
                                         "имеющейся базы данных: в каталогах нет данных для этой проверки")
                                    : Tr("Designer",
                                         "Не удается рассчитать фильтр, проходящий проверку %1, на элементах из "
                                         "имеющейся базы данных"),
              {check::CheckTitles({worst->first})});
}

// The verdict: no check failed, and which could not be made (only where the
// user accepted that).
std::vector<std::string> FilterDesigner::CheckedReportLines(const check::DesignFacts& facts) {
  std::vector<std::string> lines = {Tr("Report", "Проверенный расчет: ни одна проверка конструкции не дала отказа")};
  // The switch-on checks read nothing a catalogue may lack, and cost the most.
  const std::vector<std::string> unchecked =
      check::NoDataIds(check::CheckDesignToRefuse(facts, entries_.DecimalSeparator()));
  if (!unchecked.empty())
    lines.push_back(Fill(Tr("Report", "Не проверено за отсутствием данных: %1"), {check::CheckTitles(unchecked)}));
  lines.push_back("");
  return lines;
}

}  // namespace lcf
