#pragma once
// --verify: ngspice's verdict on the design (--spice saves check::SpiceNetlist).
#include <string>

#include "check/design_facts.h"

namespace lcf::cli {

struct Verification {
  std::string text;  // lines to print after the report, each ending in '\n'
  std::string json;  // the "verify" member's value
};
// Runs ngspice on the design; throws CalcError where it cannot (not installed,
// failed, gave no figures).
Verification VerifyWithNgspice(const check::DesignFacts& facts, char separator);

}  // namespace lcf::cli
