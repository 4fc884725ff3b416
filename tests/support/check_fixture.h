#pragma once
// A small hand-worked design: a bridge rectifier at 24 V, 5 A into two chokes of
// 100 turns on 1 cm² with a 1 mm gap (2 × 1.2566 mH, 2 × 0.1 Ω) and two
// 1000 µF capacitors. Its resonance (71 Hz) sits just below the ripple (100 Hz).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "check/check_types.h"
#include "check/design_facts.h"

namespace lcf::check::test {

inline DesignFacts BridgeFacts() {
  DesignFacts f;
  f.mains = true;
  f.pulses = 2;
  f.base_freq_Hz = 50;
  f.load_V = 24;
  f.nominal_A = 5;
  f.minimal_A = 0.5L;
  f.permitted_ripple = 0.001L;
  f.overheat_K = 50;
  f.chokes = 2;
  f.turns = 100;
  f.gap_mm = 1;
  f.core_section_cm2 = 1;
  f.stack_factor = 1;
  f.winding_length_mm = 25;
  f.mean_turn_mm = 57;
  f.wire_section_mm2 = 1;
  f.capacitors = 2;
  f.capacitor.capacity_uF = 1000;
  f.capacitor.voltage_V = 63;
  return f;
}

// Within a relative tolerance, printing both where they differ.
inline void ExpectRel(Real actual, Real expected, Real tolerance) {
  EXPECT_LE(fabsl(actual - expected), fabsl(expected) * tolerance)
      << static_cast<double>(actual) << " vs " << static_cast<double>(expected);
}

inline const Check& Find(const std::vector<Check>& checks, const std::string& id) {
  for (const Check& c : checks)
    if (c.id == id) return c;
  static const Check none{"missing", 0, 0, "", Status::NoData, "", ""};
  return none;
}

}  // namespace lcf::check::test
