#pragma once
// The design as an ngspice netlist, and ngspice as an outside judge of the
// model's figures: the ripple at the load and its mean voltage, at the nominal
// and at the minimal current.
#include <array>
#include <string>

#include "check/design_facts.h"

namespace lcf::check {

// A self-contained netlist that runs as it is with `ngspice -b FILE`, its parts
// explained in comments; `title` goes into its first line.
std::string SpiceNetlist(const DesignFacts& facts, const std::string& title = "lcfilter design");

struct SpiceFigures {
  Real ripple_first_V = 0;  // amplitude of the ripple's first harmonic at the load
  Real ripple_pp_V = 0;     // peak to peak
  Real mean_V = 0;          // mean load voltage
};
struct SpiceVerdict {
  SpiceFigures nominal;  // at NomCur
  SpiceFigures minimal;  // at MinCur
};

// The model's first harmonic of the load ripple beside ngspice's, at the
// nominal and at the minimal current, as the netlist runs them.
struct SpiceComparison {
  Real current_A = 0;
  Real model_first_V = 0;
  SpiceFigures spice;
  Real difference_percent = 0;  // ngspice against the model
};
std::array<SpiceComparison, 2> CompareWithModel(const DesignFacts& facts, const SpiceVerdict& verdict);

// The filter at rest switched on at the crest of its supply, as the
// switch_on and inrush checks take it, for ngspice to judge their figures.
std::string SwitchOnNetlist(const DesignFacts& facts, const std::string& title = "lcfilter switch-on");
struct SwitchOnSpice {
  Real peak_V = 0;  // highest load voltage
  Real peak_A = 0;  // highest choke current
};

// Whether an ngspice program can be found on PATH.
bool NgspiceAvailable();
// Runs `ngspice -b` on the netlist (`RunNgspiceProcess`) and reads its
// measurements. Throws CalcError with a message for people: ngspice missing or
// not starting, out of time, or how it ended without the figures and the last
// lines it printed.
SpiceVerdict RunNgspice(const std::string& netlist, int timeout_seconds = 300);
// The same for the switch-on netlist.
SwitchOnSpice RunSwitchOnNgspice(const std::string& netlist, int timeout_seconds = 300);

}  // namespace lcf::check
