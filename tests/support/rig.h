#pragma once
// A design engine over in-memory catalogues and plain entries.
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

inline CatalogTable Wires(std::vector<std::vector<double>> rows) {
  TableBuilder b({"Section", "Diam", "Iso_Diam", "G1m"});
  for (auto& r : rows) b.Row(r);
  return b.table();
}
inline CatalogTable SteelCores(std::vector<std::vector<double>> rows, std::vector<std::string> names = {}) {
  TableBuilder b({"Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_c", "Size_h", "Size_cc", "Size_hh"}, {"TypeSize"});
  for (size_t i = 0; i < rows.size(); ++i) b.Row(rows[i], {i < names.size() ? names[i] : "ШЛ" + std::to_string(i)});
  return b.table();
}
inline CatalogTable FerriteCores(std::vector<std::vector<double>> rows, std::vector<std::string> names = {}) {
  TableBuilder b({"Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_d", "Size_dd"}, {"TypeSize"});
  for (size_t i = 0; i < rows.size(); ++i) b.Row(rows[i], {i < names.size() ? names[i] : "К" + std::to_string(i)});
  return b.table();
}
inline CatalogTable Capacitors(std::vector<std::vector<double>> rows, std::vector<std::string> names = {}) {
  TableBuilder b({"Capacity", "Voltage", "Mass"}, {"Type"});
  for (size_t i = 0; i < rows.size(); ++i) b.Row(rows[i], {i < names.size() ? names[i] : "К50-35"});
  return b.table();
}

// A small plausible catalogue set on which the start-up entries find designs in
// both modes.
inline CatalogTable SmallWires() {
  return Wires({{0.5, 0.8, 0.86, 4.5}, {1.13, 1.2, 1.28, 10.1}, {2.0, 1.6, 1.68, 17.9}, {3.14, 2.0, 2.1, 28.0}});
}
inline CatalogTable SmallSteel() {
  return SteelCores({{60, 2.2, 8.0, 10, 12.5, 10, 25, 30, 35},
                     {250, 16, 12.5, 16, 25, 16, 40, 48, 56},
                     {900, 80, 17.2, 25, 32, 25, 62, 75, 87},
                     {3000, 420, 25.0, 40, 50, 40, 100, 120, 140}},
                    {"ШЛ10х12,5", "ШЛ16х25", "ШЛ25х32", "ШЛ40х50"});
}
inline CatalogTable SmallFerrite() {
  return FerriteCores({{2.5, 0.05, 3.7, 3, 6, 10, 16},
                       {15, 0.5, 7.0, 6, 9, 16, 28},
                       {60, 3.0, 12.0, 10, 12, 25, 45},
                       {240, 20, 22.0, 17, 20, 45, 80}},
                      {"К16х10х6", "К28х16х9", "К45х25х12", "К80х45х20"});
}
inline CatalogTable SmallCaps() {
  return Capacitors({{100, 16, 2}, {1000, 25, 10}, {2200, 63, 30}, {10000, 100, 120}});
}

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
