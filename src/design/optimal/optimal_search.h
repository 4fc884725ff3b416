#pragma once
// The optimal design: the lightest filter of the catalogues' parts whose every
// refusing check passes, with the choke's free parameters (core, turns, gap,
// wire and strands, chokes in series) and the bank's (capacitor and count)
// chosen freely within the limits below. A plain function of the duty, the
// parts and the options, so that any front end can call it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "check/design_facts.h"

namespace lcf::optimal {

// What the search may choose.
inline constexpr int kMaxStrands = 4;
inline constexpr int kMaxChokes = 10;
inline constexpr int kMaxCapacitors = 50;
// The front of mass against loss reaches up to this many times the lightest
// design's mass: beyond, it buys little loss for much mass.
inline constexpr Real kParetoMassSpan = 3;

struct CoreRow {
  std::string name;  // TypeSize
  Real mass_g = 0;   // Gst
  Real lc_cm = 0;    // magnetic path
  Real a_mm = 0, b_mm = 0;
  Real c_mm = 0, h_mm = 0, cc_mm = 0, hh_mm = 0;  // tape core: window width, height; outer sizes
  Real d_mm = 0, dd_mm = 0;                       // ring: inner and outer diameter
  std::optional<Real> bsat_T;
  std::string material;  // Grade (steel) or Material (ferrite), for the core's loss
};

struct WireRow {
  Real section_mm2 = 0, diam_mm = 0, iso_diam_mm = 0, g_per_m = 0;
  std::optional<Real> temp_class_C;
};

struct CapacitorRow {
  std::string type;
  Real mass_g = 0;
  check::CapacitorData data;
};

struct Parts {
  std::vector<CoreRow> cores;  // of the mode's family
  std::vector<WireRow> wires;
  std::vector<CapacitorRow> capacitors;
};

// The entries as the design reads them: `supply` holds the supply, load and
// permitted ripple and overheating (its choke and bank fields are ignored).
struct Duty {
  check::DesignFacts supply;
  Real stack_factor = 1;
  Real input_ripple_V = 0;  // amplitude at the filter input, for a ring's core loss
};

struct Options {
  bool accept_no_data = false;  // a check without catalogue data does not refuse
  bool pareto = false;          // also the front of mass against loss
};

// One design: record indices into Parts and counts.
struct Design {
  int core = 0, chokes = 1, wire = 0, strands = 1, turns = 0, capacitor = 0, count = 1;
  Real mass_g = 0;
  Real loss_W = 0;           // total loss (LossW)
  Real gap_build_mm = 0;     // the gap to cut, over all gaps of one choke
  check::DesignFacts facts;  // as the checks read it (the equivalent gap)
};

struct Result {
  std::optional<Design> best;
  std::vector<Design> front;  // with Options::pareto: non-dominated, by mass
  // Candidates refused, by the first refusing check's id; and of those, the
  // refusals for want of data.
  std::map<std::string, int> refusals, no_data;
};

Result FindOptimal(const Duty& duty, const Parts& parts, const Options& options);

// Every candidate tried in turn, without bounds: slow, for checking FindOptimal.
// Turns go up to `max_turns`.
Result FindByBruteForce(const Duty& duty, const Parts& parts, const Options& options, int max_turns);

}  // namespace lcf::optimal
