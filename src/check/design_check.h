#pragma once
// The design check: reads a finished design and says, check by check, whether
// the filter will work on the bench. Formulas live in physics.h.
#include <array>
#include <vector>

#include "check/check_types.h"
#include "check/design_facts.h"
#include "check/filter_model.h"

namespace lcf::check {

// A chain longer than these fails the check: more chokes in series or
// capacitors in parallel than anyone would build.
inline constexpr int kMaxChokes = 10;
inline constexpr int kMaxCapacitors = 50;
// The voltage the chokes' hot windings may drop, % of the load voltage.
inline constexpr Real kDropFailPercent = 10;

// The ids of CheckDesign's checks, in its order: the columns of a sweep.
inline constexpr std::array<const char*, 18> kCheckIds = {
    "entries",          "flux_dc",   "flux_peak", "ripple",       "cap_ripple_current", "cap_voltage",
    "winding_drop",     "chain",     "resonance", "gap_fringing", "wire_temperature",   "ripple_worst",
    "ripple_unbalance", "gap_build", "switch_on", "inrush",       "estimated_parts",    "choke_temperature"};

// Every check of the design, in a fixed order. `separator` is the decimal
// separator of the texts.
std::vector<Check> CheckDesign(const DesignFacts& facts, char separator = ',');

// The same without switch_on, inrush and estimated_parts, which only warn,
// read nothing a catalogue may lack (switch_on and inrush cost the most, a
// time-domain integration): what the checked search needs to turn a design
// down or name what it could not check.
std::vector<Check> CheckDesignToRefuse(const DesignFacts& facts, char separator = ',');

// The same as verdicts alone (no texts), up to the first that refuses when
// `stop` asks: what the optimal search reads of a candidate.
std::vector<Check> CheckDesignToRefuse(const DesignFacts& facts, Stop stop);
// The flux density at which the flux checks fail: the core's Bsat, else the
// material's estimate.
Real FluxFailLimit(const DesignFacts& facts);
// The voltage the bank charges to when the load is taken away: the rectified
// sine's peak, or the converter's pulse height. cap_voltage fails every bank
// rated below it.
Real NoLoadVoltage(const DesignFacts& facts);

// The checks a capacitor type must pass in a checked design, and those a core
// must pass before the bank is known (an ideal bank of `capacitance_F`; the
// choke's temperature among them), the cheapest first.
std::vector<Check> CheckBank(const DesignFacts& facts, char separator = ',', Stop stop = Stop::Never);
// The same for a bank search, which builds its choke's circuit once
// (BuildChokeCircuit of the same facts).
std::vector<Check> CheckBank(const DesignFacts& facts, const FilterModel& choke_circuit, char separator, Stop stop);
std::vector<Check> CheckCore(const DesignFacts& facts, Real capacitance_F, char separator = ',',
                             Stop stop = Stop::Never);

}  // namespace lcf::check
