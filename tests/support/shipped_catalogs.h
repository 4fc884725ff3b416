#pragma once
// The four shipped catalogues, as the program reads them from the build's
// catalogue folder, and the cases of the coverage grid.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/inputs/catalog.h"
#include "catalog/paradox/catalog_files.h"
#include "engine/inputs/entries.h"
#include "engine/inputs/error_sink.h"
#include "design/filter_designer.h"

namespace lcf::test {

// The program's own catalogues, read from the tables the build made.
using ShippedCatalogs = ProgramCatalogs;

inline std::string Text(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", x);
  return buffer;
}

// One set of entries: mains (frequency 0) or a converter of `khz` kHz.
struct Case {
  double volts, amps, min_amps, ripple_percent, overheat;
  bool mains;
  int pulses;
  double khz = 0, gamma = 0;

  EntryValues Entries() const {
    EntryValues e;
    e.separator = '.';
    e.mains = mains;
    e.pulses = pulses;
    e.load_voltage = Text(volts);
    e.nom_current = Text(amps);
    e.min_current = Text(min_amps);
    e.pulse_coef = Text(ripple_percent);
    e.over_heat = Text(overheat);
    // The duty-cycle entry is read in both modes: in mains mode it keeps the
    // window's initial value, written with our separator.
    e.gamma = mains ? "0.4" : Text(gamma);
    if (!mains) e.conv_freq = Text(khz);
    return e;
  }
  std::string Load() const { return Text(volts) + " V " + Text(amps) + " A (min " + Text(min_amps) + " A)"; }
  std::string Supply() const {
    if (mains) return "50 Hz, " + std::to_string(pulses) + " pulses";
    return Text(khz) + " kHz, γ " + Text(gamma) + ", " + std::to_string(pulses) + " pulse" + (pulses > 1 ? "s" : "");
  }
  std::string Describe() const {
    return Load() + ", ripple " + Text(ripple_percent) + " %, overheat " + Text(overheat) + ", " + Supply();
  }
};

struct Outcome {
  bool checked = false;  // passed the input check
  bool found = false;
  std::string error;  // a CalcError's text
  DesignState state;
  std::vector<std::string> report;
};

// The report's line after a heading line ("" where there is none).
inline std::string LineAfter(const std::vector<std::string>& report, const std::string& heading) {
  for (size_t i = 0; i + 1 < report.size(); ++i)
    if (report[i] == heading) return report[i + 1];
  return "";
}

// A press of "Расчет" with these entries.
inline Outcome Design(const Case& c, ShippedCatalogs& catalogs) {
  const EntryValues entries = c.Entries();
  CollectingErrorSink errors;
  FilterDesigner designer(entries, errors, catalogs.refs());
  Outcome out;
  out.checked = designer.CheckInputs();
  if (!out.checked) return out;
  try {
    designer.SetCatalogFolder(std::string(LCF_BUILT_CATALOGS) + "/");
    out.found = designer.Calculate(out.report);
  } catch (const CalcError& e) {
    out.error = e.what();
  }
  out.state = designer.State();
  return out;
}

// Load voltage × nominal current (up to 1 kW) × minimal current × ripple ×
// overheating, in mains mode with 2, 3 and 6 pulses and in converter mode at 20
// and 100 kHz with γ 0.4 (2 pulses) and 0.3 (1 pulse).
inline std::vector<Case> CoverageGrid() {
  std::vector<Case> cases;
  for (double v : {3, 5, 12, 24, 48, 110, 300})
    for (double i : {1, 3, 10, 30, 100}) {
      if (v * i > 1000) continue;
      for (double i_min : {0.1, i / 10})
        for (double ripple : {0.1, 1.0, 5.0})
          for (double heat : {30, 50, 80}) {
            for (int m : {2, 3, 6}) cases.push_back(Case{v, i, i_min, ripple, heat, true, m});
            for (double khz : {20, 100}) {
              cases.push_back(Case{v, i, i_min, ripple, heat, false, 2, khz, 0.4});
              cases.push_back(Case{v, i, i_min, ripple, heat, false, 1, khz, 0.3});
            }
          }
    }
  return cases;
}

}  // namespace lcf::test
