#pragma once
// For the choke search: per core record, the inductances per choke at which an
// examination of the record can pass or fault. Everything they depend on
// besides the inductance is fixed for a run of the search.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/formulas/numbers.h"
#include "engine/search/candidate_tree.h"

namespace lcf {

// What the bounds of every record of a run depend on, as the design holds it.
struct CoreRunValues {
  bool mains = false;
  int32_t wire_count = 0, pulses = 0;
  bool section_known = false;  // the wire's section could be read
  bool heat_known = false;     // the permitted overheating could be read
  bool loss_known = false;     // ferrite: the frequency's share of the loss did not fault
  Real nom_current = 0, iso_diam = 0, wire_section = 0, stack = 0, density = 0, fill = 0, heat = 0, gamma = 0,
       ripple = 0, freq = 0, loss_factor = 0;
  bool operator==(const CoreRunValues&) const = default;
};

// One record's values as the examination reads them: steel uses c, h, cc, hh;
// ferrite d, dd and gst.
struct CoreRecord {
  Real sc_so = 0, lc = 0, a = 0, b = 0, c = 0, h = 0, cc = 0, hh = 0, d = 0, dd = 0, gst = 0;
};

// What the bounds of every record of a run share.
struct CoreRun {
  bool ok = false;        // the run's values are moderate; otherwise every record is examined
  int64_t turns_cap = 0;  // turns up to this keep every product of counts below 2^31
};
CoreRun MakeCoreRun(const CoreRunValues& v);

// The turns with which a record can pass lie in [least, most] (none when
// most < least); nullopt when the record must be examined whatever the turns.
struct TurnsRange {
  int64_t least = 0, most = -1;
};
std::optional<TurnsRange> SteelTurnsRange(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r);
std::optional<TurnsRange> FerriteTurnsRange(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r);

// The steps of those ranges, each an outer bound of what the examination accepts:
// the last turns whose winding fits the window (-1: none)...
int64_t TurnsThatFit(const CoreRunValues& v, const CoreRun& run, Real window, int32_t per_layer, Real build_up);
// ... the last turns up to `most` whose copper loss over this cooling (W/K)
// stays under the limit, the mean turn growing with the layers...
int64_t SteelTurnsCoolEnough(const CoreRunValues& v, const CoreRecord& r, int32_t per_layer, Ext cooling, int64_t most);
// ... and the fewest turns whose ferrite core loss alone stays under the limit
// over this cooling (the loss falls as the turns rise).
int64_t FerriteLeastTurns(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r, Ext cooling);

// A in turns = Round(A·q^(1/4)), from the design's own formula at q = 1; throws
// CalcError where that faults.
Real TurnsCoefficient(const CoreRunValues& v, const CoreRecord& r);
// The inductances per choke whose turns can fall in the range, widened by a
// relative slack for the roundings in the turns.
CandidateBounds InductanceBounds(Real a_coef, TurnsRange turns, int64_t turns_cap);

// All of it for one record; CandidateBounds::Always() where it cannot say.
CandidateBounds RecordBounds(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r);

// Whether the tests behind the bounds may be answered in double where that
// is clear of the limit (the default); off, every one is made in the
// examination's 80 bits, which the double answers must match. For tests.
void SetDoubleEstimates(bool on);

// The last t in [0, hi] for which pred holds, pred holding on a prefix of
// [0, hi] including 0; the search starts at the guess and widens its steps.
template <class Pred>
int64_t LastTrue(const Pred& pred, int64_t hi, Real guess) {
  int64_t at = 0;
  if (guess > 0) at = guess < static_cast<Real>(hi) ? llrintl(guess) : hi;  // llrintl: no control-word reloads
  int64_t yes, no;  // pred(yes), and not pred(no) or no == hi + 1
  if (pred(at)) {
    yes = at;
    int64_t step = 1;
    while (yes + step <= hi && pred(yes + step)) {
      yes += step;
      step *= 2;
    }
    no = std::min(yes + step, hi + 1);
  } else {
    no = at;
    int64_t step = 1;
    while (no - step > 0 && !pred(no - step)) {
      no -= step;
      step *= 2;
    }
    yes = std::max<int64_t>(no - step, 0);
  }
  while (no - yes > 1) {
    const int64_t mid = yes + (no - yes) / 2;
    (pred(mid) ? yes : no) = mid;
  }
  return yes;
}

}  // namespace lcf
