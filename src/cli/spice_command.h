#pragma once
// --spice and --verify: the design as an ngspice netlist, and ngspice's verdict.
#include <string>

#include "engine/check/design_facts.h"

namespace lcf::cli {

// Saves the netlist of the design, never half-written; throws CalcError.
void SaveSpiceNetlist(const std::string& path, const check::DesignFacts& facts);

struct Verification {
  std::string text;  // lines to print after the report, each ending in '\n'
  std::string json;  // the "verify" member's value
};
// Runs ngspice on the design; throws CalcError where it cannot (not installed,
// failed, gave no figures).
Verification VerifyWithNgspice(const check::DesignFacts& facts, char separator);

}  // namespace lcf::cli
