#pragma once
// For the choke search: per core record, the inductances per choke at which an
// examination of the record can pass or fault. Everything it depends on besides
// the inductance is fixed for a run, so it is computed once per run.
#include <cstdint>

#include "engine/candidate_tree.h"
#include "engine/numbers.h"

namespace lcf {

struct CoreBoundsKey {
  uint64_t generation = 0;  // of the core catalogue
  bool mains = false;
  int32_t wire_count = 0, pulses = 0;
  bool heat_known = false;
  Real nom_current = 0, iso_diam = 0, wire_section = 0, stack = 0, density = 0, fill = 0, heat = 0, gamma = 0,
       ripple = 0, freq = 0;
  bool operator==(const CoreBoundsKey&) const = default;
};

// What the bounds of every record of a run share.
struct CoreRun {
  bool ok = false;        // the run's values are moderate; otherwise every record is examined
  int64_t turns_cap = 0;  // turns up to this keep every product of counts below 2^31
  Real loss_factor = 0;   // of the ferrite loss, for the ripple frequency
};

struct CoreBounds {
  bool valid = false;
  CoreBoundsKey key;
  CoreRun run;
  // The records to examine at an inductance per choke q; every other
  // examination fails without a fault. Filled as the search reaches them.
  CandidateTree tree;
};

}  // namespace lcf
