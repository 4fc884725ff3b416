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
    for (int chokes = 1; chokes <= kMaxChokes; ++chokes) pairs_.push_back({core, chokes});
  auto mass = [&](const ChokePair& p) { return p.chokes * parts_.cores[p.core].mass_g; };
  std::stable_sort(pairs_.begin(), pairs_.end(),
                   [&](const ChokePair& a, const ChokePair& b) { return mass(a) < mass(b); });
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
// turns passed on the way share the answer.
int Bounds::FirstCool(int core, int rank, int turns) const {
  const int most = MostUsefulTurns(core, rank);
  if (turns > most) return -1;
  std::vector<int32_t>& known = first_cool_[core * strands_.size() + rank];
  if (static_cast<int>(known.size()) <= turns) known.resize(turns + 1, -2);
  if (known[turns] != -2) return known[turns];
  const bool mains = duty_.supply.mains;
  const CoreRow& c = parts_.cores[core];
  const StrandOption& s = strands_[rank];
  const WireRow& wire = parts_.wires[s.wire];
  const Winder winder(mains, c, wire);
  int first = -1, n = std::max(turns, least_cool_turns_[core]);
  for (; n <= most; ++n) {
    if (n < static_cast<int>(known.size()) && known[n] != -2) {
      first = known[n];
      break;
    }
    const Winding w = winder.Lay(s.strands, n);
    if (!w.fits) break;
    if (CoolEnough(duty_, c, wire, s.strands, n, w)) {
      first = n;
      break;
    }
    if (mains) break;
    try {
      if (SurelyTooHot(HeatRuleCopperLoss(duty_, wire, s.strands, n, w.mean_turn_mm), core)) break;
    } catch (const CalcError&) {
    }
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
// order of their cores' mass and, in each, the strand options in the order of
// their mass per metre, each at its fewest cool turns; both loops stop where
// what is left cannot be lighter.
Real Bounds::ChokeBoundAt(Real L_H) const {
  Real least = std::numeric_limits<Real>::infinity();
  for (size_t p = 0; p < pairs_.size(); ++p) {
    const int core = pairs_[p].core, chokes = pairs_[p].chokes;
    const Real core_mass = parts_.cores[core].mass_g;
    if (FilterMass(0, chokes, core_mass, 0, 0, 0) >= least) break;
    if (L_H >= strandless_from_H_[p]) continue;
    const int turns = LeastTurns(core, chokes, L_H);
    int rank = turns > 0 ? NextStrand(core, chokes, turns, -1) : -1;
    if (rank < 0) {
      strandless_from_H_[p] = std::min(strandless_from_H_[p], L_H);
      continue;
    }
    const int least_turns = std::max(turns, least_cool_turns_[core]);
    for (; rank >= 0; rank = NextStrand(core, chokes, turns, rank)) {
      const Real g_per_m = strands_[rank].g_per_m;
      if (FilterMass(0, chokes, core_mass, g_per_m, least_turns, shortest_turn_[core]) >= least) break;
      const int cool = FirstCool(core, rank, least_turns);
      if (cool > 0) least = std::min(least, FilterMass(0, chokes, core_mass, g_per_m, cool, shortest_turn_[core]));
    }
  }
  return least;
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

// The most turns of a strand option that fit a core, found when first asked:
// a winding that does not fit with some turns fits with no more. The search
// starts from the turns the window's area or the ring's layers would allow.
int Bounds::MostTurns(int core, int rank) const {
  int& most = most_turns_[core * strands_.size() + rank];
  if (most >= 0) return most;
  const CoreRow& c = parts_.cores[core];
  const WireRow& wire = parts_.wires[strands_[rank].wire];
  const int strands = strands_[rank].strands;
  const bool mains = duty_.supply.mains;
  const Winder winder(mains, c, wire);
  auto fits = [&](int turns) { return winder.Fits(strands, turns); };
  // Steps growing from the guess, which is mostly right or one off.
  int low = 0, high = 1;  // fits(low) or low == 0; !fits(high)
  const int guess = std::clamp(static_cast<int>(TurnsThatFill(mains, c, wire, strands)), 1, 1 << 23);
  int step = 1;
  if (fits(guess)) {
    low = guess;
    while (low + step < (1 << 24) && fits(low + step)) low += step, step *= 2;
    high = std::min(low + step, 1 << 24);
  } else {
    high = guess;
    while (high - step > 0 && !fits(high - step)) high -= step, step *= 2;
    low = std::max(high - step, 0);
  }
  return most = LastHolding(low, high, fits);
}

// ChokeBound grows with the inductance, so its value at the grid point just
// below an inductance bounds it there.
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
  strandless_from_H_.assign(pairs_.size(), std::numeric_limits<Real>::infinity());
}

Real Bounds::ChokeBound(Real L_need_H) const {
  const size_t i = std::upper_bound(grid_L_.begin(), grid_L_.end(), L_need_H) - grid_L_.begin();
  if (i == 0) return 0;
  if (grid_bound_[i - 1] < 0) grid_bound_[i - 1] = ChokeBoundAt(grid_L_[i - 1]);
  return grid_bound_[i - 1];
}

}  // namespace lcf::optimal
