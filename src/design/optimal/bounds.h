#pragma once
// What the optimal search knows of a candidate before it judges one: lower
// bounds on the inductance a bank needs, on the turns a core needs for it, on
// the copper the drop allows, and so on the mass. Each bound follows from a
// refusing check alone (docs/optimal.md), so that nothing it passes over
// could have passed.
#include <map>
#include <cstdint>
#include <string>
#include <vector>

#include "design/optimal/optimal_search.h"

namespace lcf::optimal {

// A wire with its strands: their mass per metre and copper section together.
struct StrandOption {
  int wire = 0, strands = 1;
  Real g_per_m = 0, section_mm2 = 0;
};

// Chokes in series on a core.
struct ChokePair {
  int core = 0, chokes = 1;
  Real cores_g = 0;  // the cores alone: FilterMass(0, chokes, core mass, 0, 0, 0)
};

struct BankBound {
  int capacitor = 0, count = 1;
  Real mass_g = 0;
  Real L_need_H = 0;  // no passing design with this bank has less inductance
  bool dead = false;  // no design with this bank can pass
};

class Bounds {
 public:
  Bounds(const Duty& duty, const Parts& parts, const Options& options);

  const std::vector<BankBound>& Banks() const { return banks_; }
  // Every core with 1 to kMaxChokes chokes, by the mass of the cores alone.
  const std::vector<ChokePair>& Pairs() const { return pairs_; }
  // The banks refused before any choke, by the check that refuses them.
  const std::map<std::string, int>& BankRefusals() const { return bank_refusals_; }
  // No choke of any core and count that can give `L_need_H` weighs less.
  Real ChokeBound(Real L_need_H) const;
  // The inductances ChokeBound is worked out at, ascending: its value for
  // an inductance is its value at the last of them not above it.
  const std::vector<Real>& ChokeGrid() const { return grid_L_; }
  // The fewest turns with which `chokes` chokes on the core reach the
  // inductance within the flux limit; 0 where none can.
  int LeastTurns(int core, int chokes, Real L_need_H) const;
  // The strand options in the order of their mass per metre; the next after
  // `after` (-1: the first) with copper enough for the drop that fits the
  // core with these turns, or -1.
  const StrandOption& Strand(int rank) const { return strands_[rank]; }
  // Options thinner than `at_least_mm2` are passed over too.
  int NextStrand(int core, int chokes, int turns, int after, Real at_least_mm2 = 0) const;
  // The first strand option from which on one could have copper enough for
  // the drop and `at_least_mm2` (none before it has), or -1.
  int FirstThickEnough(int core, int chokes, int turns, Real at_least_mm2 = 0) const;
  Real ShortestTurn(int core) const { return shortest_turn_[core]; }
  // The most turns of the strand option that fit the core (0: none).
  int MostTurns(int core, int rank) const {
    const int most = most_turns_[core * strands_.size() + rank];
    return most >= 0 ? most : FindMostTurns(core, rank);
  }
  // The fewest turns, from `turns` up, with which the strand option's winding
  // fits the core and passes the method's heat rule; -1 where none does.
  int FirstCool(int core, int rank, int turns) const;
  // The most turns of the strand option that fit the core and whose copper
  // alone keeps the choke within the permitted overheating.
  int MostUsefulTurns(int core, int rank) const;
  // No winding on the core with fewer turns passes the heat rule (its core
  // loss alone is too much), whatever the wire.
  int LeastCoolTurns(int core) const { return least_cool_turns_[core]; }
  // No candidate with these chokes, turns and copper section (mm², the
  // strands together) whose mean turn is at least `mean_turn_mm` loses less
  // in its copper at the nominal current, W.
  Real CopperLossAtLeast(int chokes, int turns, Real mean_turn_mm, Real section_mm2) const;
  Real LargestSection() const { return largest_section_so_far_.empty() ? 0 : largest_section_so_far_.back(); }
  // The candidate's windings drop no more than the winding check allows.
  bool DropWithin(const Design& d, Real mean_turn_mm) const;

 private:
  void PrepareStrands();
  int FindMostTurns(int core, int rank) const;
  int SearchMostTurns(int core, int wire, int strands) const;
  void PrepareBanks();
  void PrepareChokeBounds();
  void PrepareCoolTurns();
  void PreparePairs();
  bool SurelyTooHot(Ext loss, int core) const;
  bool CopperSurelyTooHot(int core, const StrandOption& option, int turns, Real mean_turn_mm) const;
  Real RequiredSection(int core, int chokes, int turns) const;
  Real ChokeBoundAt(Real L_H) const;
  // A pair's lightest choke for an inductance where lighter than `below`,
  // and a floor of it at that inductance and every larger one.
  struct PairMass {
    Real lightest_g, floor_g;
  };
  PairMass PairLightest(const ChokePair& pair, Real L_H, Real below) const;

  const Duty& duty_;
  const Parts& parts_;
  const Options& options_;
  std::vector<StrandOption> strands_;  // by mass per metre
  std::vector<Real> largest_section_so_far_;  // the largest section of the options up to each
  mutable std::vector<int> most_useful_turns_;  // the same, and cool enough by their copper alone
  mutable std::vector<int> most_turns_;  // per core, per strand option: the most turns that fit (-1: not yet known)
  mutable std::vector<int> one_strand_most_turns_;  // the same per core and wire, of a single strand
  std::vector<Real> shortest_turn_, turns_per_henry_;
  std::vector<Real> heat_for_rise_W_;  // per core: one choke's loss that heats it by the permitted overheating
  std::vector<Real> air_turns2_per_henry_;  // per core: N² per henry of L with the gap at the core's air path
  std::vector<BankBound> banks_;
  std::vector<ChokePair> pairs_;
  std::map<std::string, int> bank_refusals_;
  std::vector<Real> grid_L_;               // inductances ascending
  mutable std::vector<Real> grid_bound_;   // ChokeBound at each of the first grid_done_
  mutable size_t grid_done_ = 0;
  // Per pair: no choke of it weighs less at the last grid point worked out
  // or any larger inductance (infinite: none serves). The turns grow with
  // the inductance, and with them the copper the drop wants, the room the
  // window lacks and the heat rule's turns.
  mutable std::vector<Real> pair_floor_g_;
  mutable size_t lightest_pair_ = SIZE_MAX;  // the pair that gave the last grid point's bound
  Real drop_section_factor_ = 0;           // mm² per (turn · mm of mean turn)
  Real hot_factor_ = 1;                    // the hot copper's resistance over the cold's
  // Per core: the fewest turns whose core loss alone (a ring's) the largest
  // cooling surface could carry, and that surface's heat limit, W.
  std::vector<int> least_cool_turns_;
  std::vector<Real> heat_limit_W_;
  // FirstCool by core and strand option, by turns (-2: not yet known), filled
  // as far as it was asked.
  mutable std::vector<std::vector<int32_t>> first_cool_;
  // FirstCool by core and strand option: the least turns asked for from
  // which on it is -1.
  mutable std::vector<int> none_cool_from_;
};

}  // namespace lcf::optimal
