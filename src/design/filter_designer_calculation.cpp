// One calculation run: the design quantities, the catalogues opened around the
// optimisation, and the design it finds, taken off the records with its report.
#include <utility>

#include "design/filter_designer.h"

namespace lcf {
namespace {

// Closes the catalogues of a run in the order Cap, Wires, core, also when an
// error leaves the run.
class OpenCatalogs {
 public:
  explicit OpenCatalogs(Catalog& core, Catalog& wires, Catalog& cap) : core_(core), wires_(wires), cap_(cap) {}
  ~OpenCatalogs() {
    cap_.Close();
    wires_.Close();
    core_.Close();
  }

 private:
  Catalog& core_;
  Catalog& wires_;
  Catalog& cap_;
};

constexpr Real kPercent = 0.01L;

}  // namespace

std::optional<Design> FilterDesigner::Press() {
  DesignState& s = state_;
  using E = Entry;
  s.GammaVal = Read(E::Gamma);  // read in both modes
  s.OutPulse = (Ext(Read(E::PulseCoef)) * Ext(kPercent)).value();
  s.NomCur = Read(E::NomCurrent);
  s.MinCur = Read(E::MinCurrent);
  s.LoadVolt = Read(E::LoadVoltage);

  const int32_t m = s.PulseNum;
  const int32_t m2_minus_1 = IntSub(IntMul(m, m), 1);
  if (Mains()) {
    s.InPulse = (Ext(2) / Ext(m2_minus_1)).value();
    s.StackFactor = kSteelStackingFactor;
  } else {
    s.InPulse = ((Sin((Ext(kPi) * Ext(s.GammaVal)) * Ext(m)) * Ext(2)) * Ext(kOneOverPi)).value();
    s.StackFactor = 1;
  }
  const Ext smooth = Ext(s.InPulse) / Ext(s.OutPulse);
  s.SmoothCoef = smooth < Ext(3) ? 3 : smooth.value();
  s.Omega = (Ext(kTwoPi) * Ext(s.Freq)).value();
  const Ext m_omega = Ext(m) * Ext(s.Omega);
  s.LCProd = ((Ext(s.SmoothCoef) + Ext(1)) / (m_omega * m_omega)).value();

  Catalog& core = CoreCatalog();
  if (Mains()) {
    s.LCrit = ((Ext(s.LoadVolt) * Ext(2)) / (((Ext(m2_minus_1) * Ext(s.MinCur)) * Ext(m)) * Ext(s.Omega))).value();
  } else {
    s.LCrit =
        (((Ext(1) - Ext(m) * Ext(s.GammaVal)) * Ext(s.LoadVolt)) / (((Ext(s.MinCur) * Ext(2)) * Ext(m)) * Ext(s.Freq)))
            .value();
  }
  core.Open();
  OpenCatalogs guard(core, catalogs_.wires, catalogs_.cap);
  s.InRippleAmp = (Ext(s.InPulse) * Ext(s.LoadVolt)).value();
  catalogs_.wires.Open();
  catalogs_.cap.Open();

  const bool found = optimal_mode_ ? OptimizeOptimal() : checked_ ? OptimizeChecked() : OptimizeFilter();
  if (!found) return std::nullopt;
  return TakeDesign();
}

bool FilterDesigner::Calculate(std::vector<std::string>& report) {
  const std::optional<Design> design = Press();
  if (!design) return false;
  report.insert(report.end(), design->report.begin(), design->report.end());
  return true;
}

Design FilterDesigner::TakeDesign() {
  Design design;
  // Composed whole first: an error while reading a part's name leaves no design.
  design.report = WriteReport();
  design.parts = ReadChosenParts();
  try {
    design.facts = optimal_mode_ ? OptimalFacts() : CurrentFacts();
  } catch (const CalcError&) {
    design.facts = check::DesignFacts{};  // not reached: every field it reads has been read
  }
  if (optimal_mode_ || checked_) {
    const std::vector<std::string> verdict =
        optimal_mode_ ? OptimalReportLines(design.facts) : CheckedReportLines(design.facts);
    design.report.insert(design.report.end(), verdict.begin(), verdict.end());
  }
  design.mode = Mode();
  design.state = state_;
  design.trials = trials_;
  if (optimal_mode_) {
    // The next optimal run searches afresh; nothing reads these before it.
    design.optimal = std::move(optimal_);
    design.optimal_parts = std::move(optimal_parts_);
  }
  return design;
}

// Every field here has been read from these records already, so this raises nothing new.
ChosenParts FilterDesigner::ReadChosenParts() {
  FieldRef& type_size = Mains() ? s_type_ : f_type_;
  return ChosenParts{type_size.AsText(),      wire_section_.AsReal(), wire_diam_.AsReal(),
                     wire_iso_diam_.AsReal(), wire_g1m_.AsReal(),     cap_type_.AsText(),
                     cap_capacity_.AsReal(),  cap_voltage_.AsReal(),  cap_mass_.AsReal()};
}

}  // namespace lcf
