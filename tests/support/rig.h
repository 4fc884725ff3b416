#pragma once
// A design engine over in-memory catalogues (the small one of
// catalog_fixtures.h unless given others) and plain entries.
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/inputs/catalog.h"
#include "engine/inputs/entries.h"
#include "engine/inputs/error_sink.h"
#include "design/filter_designer.h"
#include "support/catalog_fixtures.h"

namespace lcf::test {

// Field by field, each real by its 80 value bits (the padding of a long double
// is not part of its value).
inline std::string StateDifference(const DesignState& a, const DesignState& b) {
  auto same = [](Real x, Real y) { return std::memcmp(&x, &y, 10) == 0; };
#define LCF_REAL(f) \
  if (!same(a.f, b.f)) return #f;
#define LCF_INT(f) \
  if (a.f != b.f) return #f;
  LCF_REAL(Freq)
  LCF_REAL(InPulse)
  LCF_REAL(SmoothCoef) LCF_REAL(GammaVal) LCF_REAL(OutPulse) LCF_REAL(NomCur) LCF_REAL(MinCur) LCF_REAL(LCProd)
      LCF_REAL(Omega) LCF_REAL(LCrit) LCF_REAL(LoadVolt) LCF_REAL(InRippleAmp) LCF_REAL(StackFactor)
          LCF_REAL(WindowFill) LCF_REAL(CurDensity) LCF_REAL(WireDiam) LCF_REAL(WireIsoDiam) LCF_REAL(Gap)
              LCF_REAL(FilterMass) LCF_INT(PulseNum) LCF_INT(WireCount) LCF_INT(CapCount) LCF_INT(ChokeCount)
                  LCF_INT(Turns)
#undef LCF_REAL
#undef LCF_INT
                      return "";
}

struct Rig {
  explicit Rig(CatalogTable wires = SmallWires(), CatalogTable steel = SmallSteel(),
               CatalogTable ferrite = SmallFerrite(), CatalogTable caps = SmallCaps())
      : s_core("S_Core", FixedTable(std::move(steel), &opens[0])),
        f_core("F_Core", FixedTable(std::move(ferrite), &opens[1])),
        wire("Wires", FixedTable(std::move(wires), &opens[2])),
        cap("Cap", FixedTable(std::move(caps), &opens[3])),
        designer(entries, errors, Catalogs{s_core, f_core, wire, cap}) {}

  bool AnyOpen() const { return s_core.Active() || f_core.Active() || wire.Active() || cap.Active(); }
  void OpenAll() {
    s_core.Open();
    f_core.Open();
    wire.Open();
    cap.Open();
  }
  // Runs a whole press, keeping its design and appending its report; returns
  // the error text, or "" when none.
  std::string Press(bool* found = nullptr) {
    design.reset();
    try {
      if (!designer.CheckInputs()) return "rules";
      design = designer.Press();
      if (design) report.insert(report.end(), design->report.begin(), design->report.end());
      if (found) *found = design.has_value();
      return "";
    } catch (const CalcError& e) {
      return e.what();
    }
  }

  int opens[4] = {0, 0, 0, 0};
  EntryValues entries;
  CollectingErrorSink errors;
  Catalog s_core, f_core, wire, cap;
  FilterDesigner designer;
  std::vector<std::string> report;
  std::optional<Design> design;  // of the last Press; none when it found none
};

}  // namespace lcf::test
