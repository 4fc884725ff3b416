#pragma once
// The --json form of a run. The reals are written by hand rather than through a
// JSON library, which would round them to 64 bits: each is the shortest text that
// names its 80-bit value unambiguously, as C's "%.20Le" gives it.
#include <string>
#include <utility>
#include <vector>

#include "design_state.h"
#include "filter_designer.h"

namespace lcf::cli {

// The records on which the final design left the catalogues.
struct ChosenParts {
  std::string core_type;
  Real wire_section = 0, wire_diam = 0, wire_iso_diam = 0, wire_g1m = 0;
  std::string cap_type;
  Real cap_capacity = 0, cap_voltage = 0, cap_mass = 0;
};

// "%.20Le": 21 significant digits; null for a value that is not finite.
std::string JsonReal(Real value);

std::string DesignJson(const DesignState& state, const ChosenParts& parts, const std::vector<std::string>& report,
                       const std::vector<Trial>& trials);
// kind: "input", "no-design" or "calculation".
std::string ErrorJson(const std::string& kind, const std::vector<std::string>& messages);

}  // namespace lcf::cli
