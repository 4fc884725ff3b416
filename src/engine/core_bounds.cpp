// The core search of a choke without examining, count after count, the cores
// that cannot pass.
//
// An examination computes the number of turns from the inductance per choke q
// and then everything else from the turns alone. The turns are x = A·q^(1/4),
// rounded, with A fixed per core record; so they fall as the count of chokes
// rises. Given the turns T, the layers, the window left, the mean turn, the
// winding resistance and the steel core's overheating are each computed by
// operations that are monotonic in T (roundings included), so "the window holds
// the winding" and, for steel, "and it is not too hot" hold for T up to a last
// value T* and not beyond. A record is therefore examined only once
// A·q^(1/4) ≤ T* + ½ can hold, with a wide margin for the few roundings in x.
// For a ferrite ring the overheating is not monotonic; only the window bounds it,
// and 0 turns (a division by zero in the flux swing) counts as passing.
//
// The argument needs the record's values and the run's to be of moderate size
// and the turns to stay far from overflowing a count; a record for which it does
// not hold, or whose examination could fault, is examined as the plain scan
// examines it. What is skipped is exactly what returns false without a fault and
// without leaving anything behind but the turns of the last examination, which
// are computed for the skipped record wherever they can still be seen: before an
// examination that may fault, and at the end of each count.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/filter_designer.h"
#include "engine/winding.h"

namespace lcf {
namespace {

using namespace winding;

constexpr Real kInf = std::numeric_limits<Real>::infinity();
// Relative slack between the bound on q and the computed turns: the turns carry
// about twenty roundings of 2^-64, this allows 10^-9.
constexpr Real kSlack = 1e-9L;

bool Moderate(Real v) { return v >= 1e-30L && v <= 1e30L; }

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

}  // namespace

bool FilterDesigner::CoreBoundsReady(Catalog& core, bool mains, bool build) {
  if (!build && !(core_bounds_.valid && core_bounds_.key.generation == core.Generation())) return false;
  const DesignState& s = state_;
  CoreBoundsKey key;
  key.generation = core.Generation();
  key.mains = mains;
  key.wire_count = s.WireCount;
  key.pulses = s.PulseNum;
  key.nom_current = s.NomCur;
  key.iso_diam = s.WireIsoDiam;
  key.stack = s.StackFactor;
  key.density = s.CurDensity;
  key.fill = s.WindowFill;
  key.gamma = s.GammaVal;
  key.ripple = s.InRippleAmp;
  key.freq = s.Freq;
  bool run_ok = true;
  try {
    key.wire_section = wire_section_.AsReal();
  } catch (const CalcError&) {
    run_ok = false;
  }
  try {
    key.heat = HeatLimit();
    key.heat_known = true;
  } catch (const CalcError&) {
  }
  Real loss_factor = 0;
  if (!mains) {
    try {
      loss_factor = FrequencyLossFactor(s.PulseNum).value();
    } catch (const CalcError&) {
      run_ok = false;  // every ferrite examination faults at it
    }
  }
  if (core_bounds_.valid && core_bounds_.key == key) return true;
  if (!build) return false;

  const int32_t wc = s.WireCount, m = s.PulseNum;
  run_ok = run_ok && wc >= 1 && wc <= kMaxCount && m >= 1 && m <= 6 && Moderate(s.NomCur) && Moderate(s.WireIsoDiam) &&
           Moderate(key.wire_section) && Moderate(s.StackFactor) && Moderate(s.CurDensity) && Moderate(s.WindowFill) &&
           (mains ||
            (s.GammaVal >= 0 && s.GammaVal <= 1 && s.InRippleAmp >= 0 && s.InRippleAmp <= 1e30L && Moderate(s.Freq)));
  // Turns up to this keep every product of counts below 2^31.
  const int64_t turns_cap = run_ok ? (int64_t{1} << 30) / (int64_t{4} * wc * m) : 0;
  core_bounds_.key = key;
  core_bounds_.run = CoreRun{run_ok, turns_cap, loss_factor};
  core_bounds_.tree.Reset(core.RecordCount());
  core_bounds_.valid = true;
  return true;
}

CandidateBounds FilterDesigner::CoreRecordBounds(Catalog& core, bool mains, size_t i) {
  const DesignState& s = state_;
  const CoreBoundsKey& key = core_bounds_.key;
  const CoreRun& run = core_bounds_.run;
  const CandidateBounds always = CandidateBounds::Always();
  if (!run.ok) return always;
  const int32_t wc = s.WireCount, m = s.PulseNum;
  const int64_t turns_cap = run.turns_cap;
  const Real loss_factor = run.loss_factor;
  const Ext iso(s.WireIsoDiam), nom(s.NomCur), section(key.wire_section);
  const Real perm0 = mains ? kSteelPermeability : kFerritePermeability;
  const Real density_fill = (static_cast<Real>(s.CurDensity) * 100) * s.WindowFill;

  // Where the copper loss over `cooling` (W/K) reaches the limit: a few rounds of
  // the mean turn of the winding those turns make. Only a starting point, so
  // computed in double.
  const double heat_copper = static_cast<double>(key.heat) * static_cast<double>(key.wire_section) * wc *
                             static_cast<double>(kConductivity) /
                             (static_cast<double>(s.NomCur) * static_cast<double>(s.NomCur));
  auto HotTurns = [&](int64_t most, int32_t per_layer, Real cooling, Real sides, Real turn_factor, Real build_up) {
    const double cap = static_cast<double>(most), layer_turns = static_cast<double>(wc) / per_layer,
                 rise = static_cast<double>(turn_factor) * static_cast<double>(build_up) *
                        static_cast<double>(s.WireIsoDiam),
                 base = static_cast<double>(sides) + static_cast<double>(turn_factor),
                 gain = heat_copper * static_cast<double>(cooling);
    double t = cap;
    for (int round = 0; round < 4; ++round) {
      t = gain / (base + rise * (layer_turns * t));
      if (!(t > 0)) return Real(0);
      if (t > cap) t = cap;
    }
    return static_cast<Real>(t);
  };
  core.MoveTo(i);
  try {
    // Bounds on x = A·q^(1/4): the turns pass up to t_pass and are exact up to turns_cap.
    // The turns with which the record can pass lie in [t_least, t_pass].
    int64_t t_pass, t_least = 0;
    Real a_coef;
    if (mains) {
      const Real sc_so = s_scso_.AsReal(), lc = s_lc_.AsReal(), a = s_a_.AsReal(), b = s_b_.AsReal(), c = s_c_.AsReal(),
                 h = s_h_.AsReal(), cc = s_cc_.AsReal(), hh = s_hh_.AsReal();
      if (!(Moderate(sc_so) && Moderate(lc) && Moderate(a) && Moderate(b) && Moderate(c) && Moderate(h) &&
            Moderate(cc) && Moderate(hh) && (h - 2) / s.WireIsoDiam < 2147483647.0L))
        return always;
      const int32_t per_layer = SteelTurnsPerLayer(Ext(h), iso);
      const Ext surface =
          (SteelCoilSurface(Ext(a), Ext(c), Ext(h)) + SteelCoreSurface(Ext(a), Ext(b), Ext(h), Ext(cc), Ext(hh))) *
          Ext(kHeatTransfer);
      if (per_layer < 1 || !(surface > Ext(0))) return always;
      const Ext room = Ext(2) * Sqrt(Ext(c));
      auto window_left_at = [&](int64_t t) {
        return WindowLeft(Ext(c), Layers(wc, static_cast<int32_t>(t), per_layer), kSteelBuildUp, iso);
      };
      auto fits = [&](int64_t t) { return window_left_at(t) > room; };
      // The winding fits up to the whole layers below layers_fit, and the turns
      // that round to the last of them end half a layer above it.
      const Real layers_fit = (c - 1 - 2 * std::sqrt(c)) / (kSteelBuildUp * s.WireIsoDiam);
      t_pass = fits(0) ? LastTrue(fits, turns_cap, (ceill(layers_fit) - 0.5L) * per_layer / wc) : -1;
      if (t_pass > 0 && key.heat_known) {
        auto cool_enough = [&](int64_t t) {
          const Ext mean_turn = SteelMeanTurn(Ext(a), Ext(b), Ext(c), window_left_at(t));
          return CopperLoss(nom, WindingResistance(static_cast<int32_t>(t), mean_turn, section, wc)) / surface <
                 Ext(key.heat);
        };
        if (!cool_enough(0)) {
          t_pass = -1;
        } else {
          const Real guess = HotTurns(t_pass, per_layer, surface.value(), 2 * (a + b), kPi, kSteelBuildUp);
          t_pass = LastTrue(cool_enough, t_pass, guess);
        }
      }
      const Real core_section = (a * b) * 0.01L;
      a_coef = 10000 * std::sqrt(lc / (1.26L * perm0 * core_section * s.StackFactor *
                                       std::sqrt(s.NomCur * s.NomCur * 1000 / (density_fill * sc_so))));
    } else {
      const Real sc_so = f_scso_.AsReal(), lc = f_lc_.AsReal(), a = f_a_.AsReal(), b = f_b_.AsReal(), d = f_d_.AsReal(),
                 dd = f_dd_.AsReal(), gst = f_gst_.AsReal();
      if (!(Moderate(sc_so) && Moderate(lc) && Moderate(a) && Moderate(b) && Moderate(d) && Moderate(dd) && gst >= 0 &&
            gst <= 1e30L && (2 * std::sqrt(d) + d) * kPointNinePi / s.WireIsoDiam < 2147483647.0L))
        return always;
      const int32_t per_layer = FerriteTurnsPerLayer(Ext(d), iso);
      if (per_layer < 1) return always;
      auto window_left_at = [&](int64_t layers) {
        return WindowLeft(Ext(d), static_cast<int32_t>(layers), kFerriteBuildUp, iso);
      };
      // The cooling surface divides the losses at every examination: where it
      // is 0 the examination faults. Over the layers it rises while the window
      // left shrinks to 0 and falls after; it may start below 0 (a window wider
      // than the ring's outside allows for), where the overheating comes out
      // negative and the core passes if its winding fits.
      const Ext outer = Ext(dd) + Ext(1);
      auto surface_at = [&](int64_t layers) { return FerriteCoolingSurface(outer, window_left_at(layers), Ext(b)); };
      const int64_t layers_cap = Layers(wc, static_cast<int32_t>(turns_cap), per_layer);
      const Real o = outer.value();
      const Real crossing = std::sqrt((o * o + 2 * o * (b + 1)) / kPi);  // |window left| where it is 0
      int64_t first_warm = 0;                                            // the first layers with a positive surface
      if (!(surface_at(0) > Ext(0))) {
        auto open = [&](int64_t layers) { return window_left_at(layers) >= Ext(0); };
        if (!open(0)) {
          if (surface_at(0) == Ext(0)) return always;
          first_warm = layers_cap + 1;  // falling from below 0: below 0 throughout
        } else {
          const int64_t rising = LastTrue(open, layers_cap, (d - 1) / (kFerriteBuildUp * s.WireIsoDiam));
          auto cold = [&](int64_t layers) { return !(surface_at(layers) > Ext(0)); };
          const int64_t last_cold = LastTrue(cold, rising, (d - 1 - crossing) / (kFerriteBuildUp * s.WireIsoDiam));
          if (surface_at(last_cold) == Ext(0)) return always;
          first_warm = last_cold + 1;
          if (last_cold == rising && first_warm <= layers_cap && !(surface_at(first_warm) > Ext(0))) {
            // The peak, just past the middle of the window, is not above 0 either.
            if (surface_at(first_warm) == Ext(0)) return always;
            first_warm = layers_cap + 1;
          }
        }
      }
      if (first_warm <= layers_cap && !(surface_at(layers_cap) > Ext(0))) {
        auto warm = [&](int64_t k) { return surface_at(first_warm + k) > Ext(0); };
        const int64_t last = first_warm + LastTrue(warm, layers_cap - first_warm,
                                                   (d - 1 + crossing) / (kFerriteBuildUp * s.WireIsoDiam) - first_warm);
        if (surface_at(last + 1) == Ext(0)) return always;
      }
      // The turns whose winding still has a surface not above 0.
      int64_t t_cold = -1;
      if (first_warm > 0) {
        auto cold_turns = [&](int64_t t) { return Layers(wc, static_cast<int32_t>(t), per_layer) < first_warm; };
        t_cold = LastTrue(cold_turns, turns_cap, (static_cast<Real>(first_warm) - 0.5L) * per_layer / wc);
      }
      const Ext room = Ext(2) * Sqrt(Ext(d));
      auto fits = [&](int64_t t) {
        return WindowLeft(Ext(d), Layers(wc, static_cast<int32_t>(t), per_layer), kFerriteBuildUp, iso) > room;
      };
      const Real layers_fit = (d - 1 - 2 * std::sqrt(d)) / (kFerriteBuildUp * s.WireIsoDiam);
      t_pass = fits(0) ? LastTrue(fits, turns_cap, (ceill(layers_fit) - 0.5L) * per_layer / wc) : -1;
      if (t_pass > t_cold && key.heat_known && key.heat > 0) {
        // Above t_cold, within the window, the cooling surface is positive and
        // only grows with the turns. So with turns up to t, the core passes only
        // where the copper loss alone, over the cooling surface at t, stays
        // under the limit (the core loss only adds): a smaller t, from which the
        // same holds again.
        auto cooling_at = [&](int64_t t) {
          return surface_at(Layers(wc, static_cast<int32_t>(t), per_layer)) * Ext(kHeatTransfer);
        };
        int64_t t_warm = t_pass;
        Ext cooling = cooling_at(t_warm);
        auto cool_enough = [&](int64_t t) {
          const int32_t turns = static_cast<int32_t>(t);
          const Ext mean_turn = FerriteMeanTurn(Ext(a), Ext(b), Ext(d), window_left_at(Layers(wc, turns, per_layer)));
          return CopperLoss(nom, WindingResistance(turns, mean_turn, section, wc)) / cooling < Ext(key.heat);
        };
        for (int round = 0; round < 8 && t_warm > t_cold; ++round) {
          const Real guess = HotTurns(t_warm, per_layer, cooling.value(), 2 * (a + b), kHalfPi, kFerriteBuildUp);
          const int64_t fewer = LastTrue(cool_enough, t_warm, guess);
          if (fewer == t_warm) break;
          t_warm = fewer;
          if (t_warm > t_cold) cooling = cooling_at(t_warm);
        }
        if (t_warm <= t_cold) {
          t_pass = t_cold;  // nothing passes where the surface is positive (t_cold < t_pass here)
        } else {
          t_pass = t_warm;
          if (t_cold < 0) {
            // The core loss alone over the surface at t_pass falls as the turns
            // rise, as (flux / T)^2.4 · loss; below t_least it exceeds the limit.
            // Computed with a power function, so bounded with the slack.
            const Real flux =
                5 * std::sqrt(m * s.GammaVal) * (s.InRippleAmp * 10000) / (4 * m * s.Freq * ((a * b) * 0.01L));
            const Real loss = loss_factor * 23 * gst * 0.001L;
            if (flux > 0 && loss > 0) {
              const Real ratio = loss / (cooling.value() * key.heat);
              // The slack dwarfs a double's rounding, and powl costs ten times as much.
              const Real root = ratio > 1e-300L && ratio < 1e300L
                                    ? static_cast<Real>(std::pow(static_cast<double>(ratio), 1 / 2.4))
                                    : powl(ratio, 1 / 2.4L);
              const Real least = flux * root * (1 - kSlack);
              if (least >= 1) t_least = least < static_cast<Real>(turns_cap) ? llrintl(floorl(least)) : turns_cap;
            }
          }
        }
      }
      const Real core_section = (a * b) * 0.01L;
      a_coef = 10000 * std::sqrt(lc / (1.26L * perm0 * core_section * s.StackFactor *
                                       std::sqrt(s.NomCur * s.NomCur * 1000 / (density_fill * sc_so))));
    }
    if (!(a_coef > 0 && a_coef < kInf)) return always;
    // q from turns: T = Round(A·q^(1/4)) is at least T once A·q^(1/4) > T - ½,
    // and at most T while A·q^(1/4) ≤ T + ½.
    auto q_for = [&](Real x, Real slack) {
      const Real r = x / a_coef;
      return ((r * r) * (r * r)) * (1 + slack);
    };
    CandidateBounds b;
    b.upto = t_pass < 0 ? -kInf : q_for(static_cast<Real>(t_pass) + 0.5L, kSlack);
    b.lower = t_least < 1 ? -kInf : q_for(static_cast<Real>(t_least) - 0.5L, -kSlack);
    b.small = mains ? -kInf : q_for(0.5L, kSlack);            // no turns: the flux swing divides by zero
    b.beyond = q_for(static_cast<Real>(turns_cap), -kSlack);  // beyond, the turns may overflow a count
    if (std::isnan(b.lower) || std::isnan(b.upto) || std::isnan(b.small) || std::isnan(b.beyond)) return always;
    return b;
  } catch (const CalcError&) {
    return always;  // its examination faults: examined when reached
  }
}

}  // namespace lcf
