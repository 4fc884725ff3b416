#pragma once
// What a press of "Расчет" gives the front ends: the design found, whole and by
// value. The report, the JSON, the checks, the pictures, the circuit and both
// windows read it alone, so none of them depends on the designer's catalogue
// cursors or on which of its runs came last.
#include <string>
#include <vector>

#include "check/design_facts.h"
#include "design/design_state.h"
#include "design/optimal/optimal_search.h"

namespace lcf {

// One DesignFilter call of the last optimisation, in call order.
struct Trial {
  Real L = 0;
  Real C = 0;
  Real mass = 0;  // meaningful only when ok
  bool ok = false;
};

// The parts of a design, as their catalogue records held them; copied because
// the run closes the catalogues before the front ends see the result.
struct ChosenParts {
  std::string core_type;  // TypeSize
  Real wire_section = 0, wire_diam = 0, wire_iso_diam = 0, wire_g1m = 0;
  std::string cap_type;  // Type
  Real cap_capacity = 0, cap_voltage = 0, cap_mass = 0;
};

// The way a design was made: the method alone, the method with the checks'
// limits added, or the optimal search.
enum class DesignMode { Method, Checked, Optimal };

struct Design {
  DesignMode mode = DesignMode::Method;
  ChosenParts parts;
  // The quantities the run derived and the choice it made: counts, turns, gap
  // (in optimal mode the one to cut), wire sizes and mass.
  DesignState state;
  // Every design call of the optimisation; none in optimal mode.
  std::vector<Trial> trials;
  // What the design check reads of the design.
  check::DesignFacts facts;
  // Optimal mode: the search's result (with its front when asked for) and the
  // parts it chose among; empty otherwise.
  optimal::Result optimal;
  optimal::Parts optimal_parts;
  // The report's lines, the checked or optimal mode's own lines after the method's.
  std::vector<std::string> report;
};

}  // namespace lcf
