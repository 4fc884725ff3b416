#include "design/optimal/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "check/design_check.h"
#include "check/filter_model.h"
#include "check/physics.h"
#include "design/optimal/candidate.h"
#include "base/calc_error.h"
#include "engine/formulas/winding.h"

namespace lcf::optimal {
namespace {

// The bounds come from the checks' formulas computed another way round: this
// much looser, they stay below what the checks compute to the last bit.
constexpr Real kSlack = 1e-9L;
constexpr int kGridPoints = 64;
constexpr Real kMostTurns = 1e7L;  // no window holds more
constexpr int kTurnsCeiling = 1 << 24;  // the search for the most turns that fit looks no further

using check::Complex;

// The last turns in [low, high) for which `holds` is true, where it holds at
// `low` (or low is 0) and not at `high`, and turns that fail it are followed
// by no more that hold.
template <class Holds>
int LastHolding(int low, int high, Holds holds) {
  while (high - low > 1) {
    const int mid = low + (high - low) / 2;
    (holds(mid) ? low : high) = mid;
  }
  return low;
}

}  // namespace

Bounds::Bounds(const Duty& duty, const Parts& parts, const Options& options)
    : duty_(duty), parts_(parts), options_(options) {
  PrepareStrands();
  most_turns_.assign(parts.cores.size() * strands_.size(), -1);
  one_strand_most_turns_.assign(parts.cores.size() * parts.wires.size(), -1);
  most_useful_turns_.assign(parts.cores.size() * strands_.size(), -1);
  const check::DesignFacts& s = duty.supply;
  const Real r_max = check::kDropFailPercent / 100 * s.load_V / s.nominal_A;
  const Real hot = check::physics::HotCopperFactor(check::WindingTemperature(s));
  drop_section_factor_ = hot / (winding::kConductivity * r_max);
  hot_factor_ = hot;
  for (const CoreRow& core : parts.cores) {
    shortest_turn_.push_back(ShortestMeanTurn(s.mains, core));
    // The loss that heats the choke by the permitted overheating; the rise
    // grows with the loss.
    heat_for_rise_W_.push_back(check::physics::McLymanLossForRise(s.overheat_K, ChokeSurfaceOf(duty, core)) *
                               (1 + 1e-6L));
    check::DesignFacts f = s;
    f.core_bsat_T = core.bsat_T;
    const Real area_m2 = core.a_mm * core.b_mm * 1e-6L * duty.stack_factor;
    turns_per_henry_.push_back(s.nominal_A / (area_m2 * check::FluxFailLimit(f)));
    air_turns2_per_henry_.push_back(CoreAirPathMm(s.mains, core) / 1000 / (check::physics::kMu0 * area_m2));
  }
  PrepareCoolTurns();
  PreparePairs();
  first_cool_.resize(parts.cores.size() * strands_.size());
  none_cool_from_.assign(parts.cores.size() * strands_.size(), std::numeric_limits<int>::max());
  PrepareBanks();
  PrepareChokeBounds();
}

void Bounds::PrepareStrands() {
  for (int w = 0; w < static_cast<int>(parts_.wires.size()); ++w)
    for (int n = 1; n <= kMaxStrands; ++n)
      strands_.push_back({w, n, StrandMassPerMetre(parts_.wires[w], n), parts_.wires[w].section_mm2 * n});
  std::stable_sort(strands_.begin(), strands_.end(),
                   [](const StrandOption& a, const StrandOption& b) { return a.g_per_m < b.g_per_m; });
  Real largest = 0;
  for (const StrandOption& option : strands_) largest_section_so_far_.push_back(largest = std::max(largest, option.section_mm2));
}

// The inductance a bank needs: the resonance check wants L·C ≥ 2/ω²; the
// worst-corner ripple check wants |Zp / (R + jωL + Zp)| within the limit,
// which, with the windings at the most resistance the drop check allows and
// above the resonance (where ωL outweighs the bank's reactance), holds only
// from ωL = √(|Zp|²/r² − (R + Re Zp)²) − Im Zp up.
void Bounds::PrepareBanks() {
  banks_.reserve(parts_.capacitors.size() * kMaxCapacitors);
  check::DesignFacts f = duty_.supply;
  f.turns = 1, f.chokes = 1, f.gap_mm = 1, f.mean_turn_mm = 1, f.wire_section_mm2 = 1, f.core_section_cm2 = 1;
  const check::FilterModel choke = check::BuildChokeCircuit(f);
  const Real omega = 2 * kPi * choke.f_ripple_Hz;
  const Real r = f.permitted_ripple * f.load_V / choke.U1_V;
  const Real r_max = check::kDropFailPercent / 100 * f.load_V / f.nominal_A;
  for (int c = 0; c < static_cast<int>(parts_.capacitors.size()); ++c)
    for (int count = 1; count <= kMaxCapacitors; ++count) {
      BankBound b{c, count, BankMass(parts_.capacitors[c], count)};
      f.capacitor = parts_.capacitors[c].data;
      f.capacitors = count;
      const check::FilterModel m = check::WithBank(choke, f);
      if (!m.esr_known && !options_.accept_no_data) {
        b.dead = true;
        ++bank_refusals_["ripple"];
      } else if (!(check::NoLoadVoltage(f) <= f.capacitor.voltage_V)) {
        b.dead = true;
        ++bank_refusals_["cap_voltage"];
      }
      Real need = 2 / (omega * omega * m.C_F);
      if (m.esr_known) {
        const Complex zc(check::kCornerEsr * m.ESR_ohm, -1 / (omega * check::kCornerCapacitance * m.C_F));
        need = std::max(need, check::InductanceForRipple(zc, choke.R_load_ohm, r_max, choke.f_ripple_Hz, r));
      }
      b.L_need_H = std::isfinite(need) && need > 0 ? need * (1 - kSlack) : 0;
      banks_.push_back(b);
    }
}

void Bounds::PreparePairs() {
  for (int core = 0; core < static_cast<int>(parts_.cores.size()); ++core)
    for (int chokes = 1; chokes <= kMaxChokes; ++chokes)
      pairs_.push_back({core, chokes, FilterMass(0, chokes, parts_.cores[core].mass_g, 0, 0, 0)});
  std::stable_sort(pairs_.begin(), pairs_.end(),
                   [&](const ChokePair& a, const ChokePair& b) { return a.cores_g < b.cores_g; });
}

// flux_dc bounds the turns from below, and so does the core's own air path:
// a gap no narrower than it gives N turns at most µ0·N²·A/air, and no passing
// design has less than the bank's least inductance.
int Bounds::LeastTurns(int core, int chokes, Real L_need_H) const {
  const Real by_flux = L_need_H / chokes * turns_per_henry_[core];
  const Real by_air = sqrtl(L_need_H / chokes * air_turns2_per_henry_[core]);
  const Real turns = (std::isnan(by_flux) ? by_air : std::max(by_flux, by_air)) * (1 - kSlack);
  if (!(turns >= 0)) return 1;  // no limit to bound by
  if (!(turns < kMostTurns)) return 0;
  // ceill, without its rounding-mode switch: below kMostTurns the truncation is exact.
  const int whole = static_cast<int>(turns);
  return std::max(1, whole < turns ? whole + 1 : whole);
}

Real Bounds::RequiredSection(int core, int chokes, int turns) const {
  return static_cast<Real>(chokes) * turns * shortest_turn_[core] * drop_section_factor_ * (1 - kSlack);
}

int Bounds::FirstThickEnough(int core, int chokes, int turns, Real at_least_mm2) const {
  const Real need = std::max(RequiredSection(core, chokes, turns), at_least_mm2);
  // No option before the first whose running largest section reaches the need has copper enough.
  const auto thick = std::lower_bound(largest_section_so_far_.begin(), largest_section_so_far_.end(), need);
  return thick == largest_section_so_far_.end() ? -1 : static_cast<int>(thick - largest_section_so_far_.begin());
}

// An option thinner than `at_least_mm2` is passed over here as it would be
// after (the callers refuse it).
int Bounds::NextStrand(int core, int chokes, int turns, int after, Real at_least_mm2) const {
  const Real need = std::max(RequiredSection(core, chokes, turns), at_least_mm2);
  int r = after + 1;
  // The options up to `after` reach the need already: no search for the first that does.
  if (after < 0 || !(largest_section_so_far_[after] >= need)) {
    const int thick = FirstThickEnough(core, chokes, turns, at_least_mm2);
    if (thick < 0) return -1;
    r = std::max(r, thick);
  }
  for (; r < static_cast<int>(strands_.size()); ++r)
    if (strands_[r].section_mm2 >= need && MostTurns(core, r) >= turns) return r;
  return -1;
}

// The heat rule's loss over the surface stays under the overheating: a loss
// this far above what the core's largest surface carries fails it whatever
// the winding's surface.
bool Bounds::SurelyTooHot(Ext loss, int core) const { return loss.value() * (1 - kSlack) > heat_limit_W_[core]; }

bool Bounds::CopperSurelyTooHot(int core, const StrandOption& option, int turns, Real mean_turn_mm) const {
  try {
    return SurelyTooHot(HeatRuleCopperLoss(duty_, parts_.wires[option.wire], option.strands, turns, mean_turn_mm), core);
  } catch (const CalcError&) {
    return false;
  }
}

// A ring's core loss falls as the turns grow (the flux swing goes as 1/N), so
// below the fewest turns whose core loss alone the largest surface can carry
// every winding runs too hot.
void Bounds::PrepareCoolTurns() {
  const bool mains = duty_.supply.mains;
  for (const CoreRow& core : parts_.cores) {
    Real limit = 0;
    try {
      limit = (HeatRuleSurface(mains, core, mains ? Ext(0) : Ext(2) * Sqrt(Ext(core.d_mm))) * Ext(winding::kHeatTransfer) * Ext(duty_.supply.overheat_K))
                  .value() *
              (1 + kSlack);
    } catch (const CalcError&) {
      limit = std::numeric_limits<Real>::infinity();
    }
    heat_limit_W_.push_back(limit);
    const int core_index = static_cast<int>(heat_limit_W_.size()) - 1;
    auto hot = [&](int turns) {
      if (mains) return false;
      try {
        return SurelyTooHot(HeatRuleCoreLoss(duty_, core, turns), core_index);
      } catch (const CalcError&) {
        return false;
      }
    };
    int low = 0, high = 1;  // hot(low) or low == 0; search the first turns not surely hot
    while (high < (1 << 24) && hot(high)) low = high, high *= 2;
    least_cool_turns_.push_back(LastHolding(low, high, hot) + 1);
  }
}

// Turns up from `turns` until the heat rule passes. A tape core's choke heats
// only by its copper, which grows with the turns, so the scan stops at the
// first failure; a ring's once the copper alone is surely too hot. Every
// turns passed on the way share the answer, and where none passes from some
// turns on, none does from more.
int Bounds::FirstCool(int core, int rank, int turns) const {
  const size_t option = core * strands_.size() + rank;
  if (turns >= none_cool_from_[option]) return -1;
  const int most = MostUsefulTurns(core, rank);
  if (turns > most) return -1;
  std::vector<int32_t>& known = first_cool_[option];
  if (static_cast<int>(known.size()) <= turns) known.resize(turns + 1, -2);
  if (known[turns] != -2) return known[turns];
  const bool mains = duty_.supply.mains;
  const CoreRow& c = parts_.cores[core];
  const StrandOption& s = strands_[rank];
  const WireRow& wire = parts_.wires[s.wire];
  const Winder winder(mains, c, wire);
  int first = -1, n = std::max(turns, least_cool_turns_[core]);
  for (; n <= most && n < none_cool_from_[option]; ++n) {
    if (n < static_cast<int>(known.size()) && known[n] != -2) {
      first = known[n];
      break;
    }
    const Winding w = winder.Lay(s.strands, n);
    if (!w.fits) break;
    // The rule first: its cooling surface goes negative on a ring with a wide
    // hole and a thin winding, and then it passes whatever the copper.
    if (CoolEnough(duty_, c, wire, s.strands, n, w)) {
      first = n;
      break;
    }
    if (mains || CopperSurelyTooHot(core, s, n, w.mean_turn_mm)) break;
  }
  if (first < 0) {
    none_cool_from_[option] = turns;
    return -1;
  }
  const int last = std::min(n, most);
  if (static_cast<int>(known.size()) <= last) known.resize(last + 1, -2);
  for (int t = turns; t <= last; ++t) known[t] = first;
  return first;
}

Real Bounds::CopperLossAtLeast(int chokes, int turns, Real mean_turn_mm, Real section_mm2) const {
  const Real current = duty_.supply.nominal_A;
  const Real ohm = chokes * check::physics::WindingResistance(turns, mean_turn_mm, section_mm2, 1) * hot_factor_;
  return current * current * ohm * (1 - kSlack);
}

bool Bounds::DropWithin(const Design& d, Real mean_turn_mm) const {
  const Real section = parts_.wires[d.wire].section_mm2 * d.strands;
  return static_cast<Real>(d.chokes) * d.turns * mean_turn_mm * drop_section_factor_ * (1 - kSlack) <= section;
}

// The lightest choke that could give L_H: the pairs of core and chokes in the
// order of their cores' mass, each from PairLightest; the loop stops where
// what is left cannot be lighter. A pair whose floor, kept from a smaller
// inductance, is already no lighter than the least found is passed over:
// a pair's lightest choke only grows with the inductance.
Real Bounds::ChokeBoundAt(Real L_H) const {
  Real least = std::numeric_limits<Real>::infinity();
  auto try_pair = [&](size_t p) {
    const PairMass m = PairLightest(pairs_[p], L_H, least);
    pair_floor_g_[p] = m.floor_g;
    if (m.lightest_g < least) least = m.lightest_g, lightest_pair_ = p;
  };
  // The lightest pair at the last grid point is mostly the lightest here too:
  // tried first, it leaves few others light enough to be tried at all.
  if (lightest_pair_ < pairs_.size()) try_pair(lightest_pair_);
  for (size_t p = 0; p < pairs_.size(); ++p) {
    if (pairs_[p].cores_g >= least) break;
    if (pair_floor_g_[p] < least) try_pair(p);
  }
  return least;
}

// In the pair, the strand options in the order of their mass per metre, each
// at its fewest cool turns; the loop stops where what is left cannot be
// lighter than `below` or than what the pair gave already.
Bounds::PairMass Bounds::PairLightest(const ChokePair& pair, Real L_H, Real below) const {
  const int core = pair.core, chokes = pair.chokes;
  const Real core_mass = parts_.cores[core].mass_g;
  const int turns = LeastTurns(core, chokes, L_H);
  const int least_turns = std::max(turns, least_cool_turns_[core]);
  Real lightest = std::numeric_limits<Real>::infinity();
  for (int rank = turns > 0 ? NextStrand(core, chokes, turns, -1) : -1; rank >= 0;
       rank = NextStrand(core, chokes, turns, rank)) {
    const Real g_per_m = strands_[rank].g_per_m;
    // No option from this one on gives less: their mass per metre and turns are no smaller.
    const Real rest = FilterMass(0, chokes, core_mass, g_per_m, least_turns, shortest_turn_[core]);
    if (rest >= std::min(below, lightest)) return {lightest, std::min(lightest, rest)};
    const int cool = FirstCool(core, rank, least_turns);
    if (cool > 0) lightest = std::min(lightest, FilterMass(0, chokes, core_mass, g_per_m, cool, shortest_turn_[core]));
  }
  return {lightest, lightest};
}

// The most turns of a strand option that fit the core and whose copper alone
// does not heat the choke past the permitted overheating: the
// choke_temperature check fails every candidate with more, whatever its
// bank, gap or chokes (each choke carries its own copper over its own
// surface, and more turns only add copper).
int Bounds::MostUsefulTurns(int core, int rank) const {
  int& most = most_useful_turns_[core * strands_.size() + rank];
  if (most >= 0) return most;
  const CoreRow& c = parts_.cores[core];
  const WireRow& wire = parts_.wires[strands_[rank].wire];
  const int strands = strands_[rank].strands;
  const Real most_W = heat_for_rise_W_[core];
  const Winder winder(duty_.supply.mains, c, wire);
  auto cool = [&](int turns) {
    const Winding w = winder.Lay(strands, turns);
    return !(CopperLossOfOneChokeW(duty_, hot_factor_, wire, strands, turns, w.mean_turn_mm) > most_W);
  };
  const int fit = MostTurns(core, rank);
  if (fit > 0 && cool(fit)) return most = fit;
  return most = LastHolding(0, fit, cool);
}

// The most turns of a strand option that fit a core, found when first asked.
// A winding's fit reads the strands and turns only as their product (the
// wires through the window), so n strands fit a single strand's most turns
// over n, unless that search met its ceiling.
int Bounds::FindMostTurns(int core, int rank) const {
  int& most = most_turns_[core * strands_.size() + rank];
  const StrandOption& s = strands_[rank];
  int& one = one_strand_most_turns_[core * parts_.wires.size() + s.wire];
  if (one < 0) one = SearchMostTurns(core, s.wire, 1);
  return most = one < kTurnsCeiling - 1 ? one / s.strands : SearchMostTurns(core, s.wire, s.strands);
}

// A winding that does not fit with some turns fits with no more. The search
// starts from the turns the window's area or the ring's layers would allow.
int Bounds::SearchMostTurns(int core, int wire_index, int strands) const {
  const CoreRow& c = parts_.cores[core];
  const WireRow& wire = parts_.wires[wire_index];
  const bool mains = duty_.supply.mains;
  const Winder winder(mains, c, wire);
  auto fits = [&](int turns) { return winder.Fits(strands, turns); };
  // Steps growing from the guess, which is mostly right or one off.
  int low = 0, high = 1;  // fits(low) or low == 0; !fits(high)
  const int guess = std::clamp(static_cast<int>(TurnsThatFill(mains, c, wire, strands)), 1, kTurnsCeiling / 2);
  int step = 1;
  if (fits(guess)) {
    low = guess;
    while (low + step < kTurnsCeiling && fits(low + step)) low += step, step *= 2;
    high = std::min(low + step, kTurnsCeiling);
  } else {
    high = guess;
    while (high - step > 0 && !fits(high - step)) high -= step, step *= 2;
    low = std::max(high - step, 0);
  }
  return LastHolding(low, high, fits);
}

// ChokeBound grows with the inductance, so its value at the grid point just
// below an inductance bounds it there. The grid points are worked out from
// the smallest up, each as far as it is asked: each pair's floor from one
// spares most pairs the next.
void Bounds::PrepareChokeBounds() {
  Real low = std::numeric_limits<Real>::infinity(), high = 0;
  for (const BankBound& b : banks_)
    if (b.L_need_H > 0) low = std::min(low, b.L_need_H), high = std::max(high, b.L_need_H);
  grid_L_.push_back(0);
  if (high > 0)
    for (int i = 0; i < kGridPoints; ++i)
      grid_L_.push_back(low * powl(high / low, static_cast<Real>(i) / (kGridPoints - 1)));
  std::sort(grid_L_.begin(), grid_L_.end());
  grid_bound_.assign(grid_L_.size(), -1);
  pair_floor_g_.clear();
  for (const ChokePair& p : pairs_) pair_floor_g_.push_back(p.cores_g);
}

Real Bounds::ChokeBound(Real L_need_H) const {
  const size_t i = std::upper_bound(grid_L_.begin(), grid_L_.end(), L_need_H) - grid_L_.begin();
  if (i == 0) return 0;
  for (; grid_done_ < i; ++grid_done_) grid_bound_[grid_done_] = ChokeBoundAt(grid_L_[grid_done_]);
  return grid_bound_[i - 1];
}

}  // namespace lcf::optimal
