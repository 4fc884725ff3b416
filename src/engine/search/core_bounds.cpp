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
// For a ferrite ring the overheating is not monotonic; the window, the copper
// loss over the largest cooling surface and the core loss over it bound it.
// No core passes with 0 turns, so every range starts at one turn.
//
// The argument needs the record's values and the run's to be of moderate size
// and the turns to stay far from overflowing a count; a record for which it does
// not hold, or whose examination could fault, is examined as the plain scan
// examines it. What is skipped is exactly what returns false without a fault and
// without leaving anything behind but the turns of the last examination, which
// the search sets for the skipped record wherever they can still be seen.
#include "engine/search/core_bounds.h"

#include <cmath>
#include <limits>

#include "engine/search/searches.h"
#include "engine/formulas/winding.h"

namespace lcf {
namespace {

using namespace winding;

constexpr Real kInf = std::numeric_limits<Real>::infinity();
// Relative slack between the bound on q and the computed turns: the turns carry
// about twenty roundings of 2^-64, this allows 10^-9.
constexpr Real kSlack = 1e-9L;

bool Moderate(Real v) { return v >= 1e-30L && v <= 1e30L; }

// Where the copper loss over `cooling` (W/K) reaches the limit: a few rounds of
// the mean turn of the winding those turns make. Only a starting point for
// LastTrue, so computed in double.
Real HotTurns(const CoreRunValues& v, int64_t most, int32_t per_layer, Real cooling, Real sides, Real turn_factor,
              Real build_up) {
  const double heat_copper = static_cast<double>(v.heat) * static_cast<double>(v.wire_section) * v.wire_count *
                             static_cast<double>(kConductivity) /
                             (static_cast<double>(v.nom_current) * static_cast<double>(v.nom_current));
  const double cap = static_cast<double>(most), layer_turns = static_cast<double>(v.wire_count) / per_layer,
               rise =
                   static_cast<double>(turn_factor) * static_cast<double>(build_up) * static_cast<double>(v.iso_diam),
               base = static_cast<double>(sides) + static_cast<double>(turn_factor),
               gain = heat_copper * static_cast<double>(cooling);
  double t = cap;
  for (int round = 0; round < 4; ++round) {
    t = gain / (base + rise * (layer_turns * t));
    if (!(t > 0)) return Real(0);
    if (t > cap) t = cap;
  }
  return static_cast<Real>(t);
}

Ext WindowLeftAtLayers(const CoreRunValues& v, Real window, int64_t layers, Real build_up) {
  return WindowLeft(Ext(window), static_cast<int32_t>(layers), build_up, Ext(v.iso_diam));
}
Ext WindowLeftAtTurns(const CoreRunValues& v, Real window, int64_t turns, int32_t per_layer, Real build_up) {
  return WindowLeftAtLayers(v, window, Layers(v.wire_count, static_cast<int32_t>(turns), per_layer), build_up);
}

}  // namespace

CoreRun MakeCoreRun(const CoreRunValues& v) {
  const int32_t wc = v.wire_count, m = v.pulses;
  const bool ok = v.section_known && (v.mains || v.loss_known) && wc >= 1 && wc <= kMaxCount && m >= 1 && m <= 6 &&
                  Moderate(v.nom_current) && Moderate(v.iso_diam) && Moderate(v.wire_section) && Moderate(v.stack) &&
                  Moderate(v.density) && Moderate(v.fill) &&
                  (v.mains || (v.gamma >= 0 && v.gamma <= 1 && v.ripple >= 0 && v.ripple <= 1e30L && Moderate(v.freq)));
  return CoreRun{ok, ok ? (int64_t{1} << 30) / (int64_t{4} * wc * m) : 0};
}

int64_t TurnsThatFit(const CoreRunValues& v, const CoreRun& run, Real window, int32_t per_layer, Real build_up) {
  const Ext room = Ext(2) * Sqrt(Ext(window));
  auto fits = [&](int64_t t) { return WindowLeftAtTurns(v, window, t, per_layer, build_up) > room; };
  // The winding fits up to the whole layers below layers_fit, and the turns
  // that round to the last of them end half a layer above it.
  const Real layers_fit = (window - 1 - 2 * std::sqrt(window)) / (build_up * v.iso_diam);
  return fits(0) ? LastTrue(fits, run.turns_cap, (ceill(layers_fit) - 0.5L) * per_layer / v.wire_count) : -1;
}

int64_t SteelTurnsCoolEnough(const CoreRunValues& v, const CoreRecord& r, int32_t per_layer, Ext cooling,
                             int64_t most) {
  auto cool_enough = [&](int64_t t) {
    const Ext mean_turn =
        SteelMeanTurn(Ext(r.a), Ext(r.b), Ext(r.c), WindowLeftAtTurns(v, r.c, t, per_layer, kSteelBuildUp));
    return CopperLoss(Ext(v.nom_current),
                      WindingResistance(static_cast<int32_t>(t), mean_turn, Ext(v.wire_section), v.wire_count)) /
               cooling <
           Ext(v.heat);
  };
  if (!cool_enough(0)) return -1;
  return LastTrue(cool_enough, most,
                  HotTurns(v, most, per_layer, cooling.value(), 2 * (r.a + r.b), kPi, kSteelBuildUp));
}

std::optional<TurnsRange> SteelTurnsRange(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r) {
  if (!(Moderate(r.sc_so) && Moderate(r.lc) && Moderate(r.a) && Moderate(r.b) && Moderate(r.c) && Moderate(r.h) &&
        Moderate(r.cc) && Moderate(r.hh) && (r.h - 2) / v.iso_diam < 2147483647.0L))
    return std::nullopt;
  const int32_t per_layer = SteelTurnsPerLayer(Ext(r.h), Ext(v.iso_diam));
  const Ext cooling = (SteelCoilSurface(Ext(r.a), Ext(r.c), Ext(r.h)) +
                       SteelCoreSurface(Ext(r.a), Ext(r.b), Ext(r.h), Ext(r.cc), Ext(r.hh))) *
                      Ext(kHeatTransfer);
  if (per_layer < 1 || !(cooling > Ext(0))) return std::nullopt;
  TurnsRange range;
  range.most = TurnsThatFit(v, run, r.c, per_layer, kSteelBuildUp);
  if (range.most > 0 && v.heat_known) range.most = SteelTurnsCoolEnough(v, r, per_layer, cooling, range.most);
  return range;
}

int64_t FerriteLeastTurns(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r, Ext cooling) {
  // The core loss falls as the turns rise, as (flux / T)^2.4 · loss: the
  // design's formulas at one turn. Raised to a power there, so bounded with the slack.
  const Real flux =
      FluxTerm(FluxSwing(v.pulses, Ext(v.gamma), Ext(v.ripple), 1, Ext(v.freq), CoreSection(Ext(r.a), Ext(r.b))))
          .value();
  const Real loss = CoreLoss(Ext(1), LossCoefficient(Ext(v.loss_factor)), Ext(r.gst)).value();
  if (!(flux > 0 && loss > 0)) return 0;
  const Real ratio = loss / (cooling.value() * v.heat);
  // The slack dwarfs a double's rounding, and powl costs ten times as much.
  const Real root =
      ratio > 1e-300L && ratio < 1e300L
          ? static_cast<Real>(std::pow(static_cast<double>(ratio), 1 / static_cast<double>(kFluxExponent)))
          : powl(ratio, 1 / kFluxExponent);
  const Real least = flux * root * (1 - kSlack);
  if (!(least >= 1)) return 0;
  return least < static_cast<Real>(run.turns_cap) ? llrintl(floorl(least)) : run.turns_cap;
}

namespace {

// A ferrite ring's window and cooling surface as the layers of one run's
// winding fill it. The cooling surface divides the losses at every
// examination: where it is 0 the examination faults. Over the layers it rises
// while the window left shrinks to 0 and falls after; it may start below 0 (a
// window wider than the ring's outside allows for), where the overheating
// comes out negative and the core passes if its winding fits.
struct RingWinding {
  RingWinding(const CoreRunValues& values, const CoreRun& run, const CoreRecord& r, int32_t turns_per_layer)
      : v(values),
        b(r.b),
        d(r.d),
        per_layer(turns_per_layer),
        outer(Ext(r.dd) + Ext(1)),
        layers_cap(Layers(values.wire_count, static_cast<int32_t>(run.turns_cap), turns_per_layer)) {
    const Real o = outer.value();
    crossing = std::sqrt((o * o + 2 * o * (b + 1)) / kPi);
    layer_width = kFerriteBuildUp * v.iso_diam;
  }

  Ext WindowLeftAt(int64_t layers) const { return WindowLeftAtLayers(v, d, layers, kFerriteBuildUp); }
  Ext SurfaceAt(int64_t layers) const { return FerriteCoolingSurface(outer, WindowLeftAt(layers), Ext(b)); }
  int64_t LayersAt(int64_t turns) const { return Layers(v.wire_count, static_cast<int32_t>(turns), per_layer); }

  const CoreRunValues& v;
  const Real b, d;
  const int32_t per_layer;
  const Ext outer;
  const int64_t layers_cap;
  Real crossing = 0;  // |window left| where it is 0
  Real layer_width = 0;
};

// The first layers with a positive surface; layers_cap + 1 where there are
// none, and none where the surface is 0 before them.
std::optional<int64_t> FirstWarmLayers(const RingWinding& w) {
  if (w.SurfaceAt(0) > Ext(0)) return 0;
  auto open = [&](int64_t layers) { return w.WindowLeftAt(layers) >= Ext(0); };
  if (!open(0)) {
    if (w.SurfaceAt(0) == Ext(0)) return std::nullopt;
    return w.layers_cap + 1;  // falling from below 0: below 0 throughout
  }
  const int64_t rising = LastTrue(open, w.layers_cap, (w.d - 1) / w.layer_width);
  auto cold = [&](int64_t layers) { return !(w.SurfaceAt(layers) > Ext(0)); };
  const int64_t last_cold = LastTrue(cold, rising, (w.d - 1 - w.crossing) / w.layer_width);
  if (w.SurfaceAt(last_cold) == Ext(0)) return std::nullopt;
  const int64_t first_warm = last_cold + 1;
  if (last_cold == rising && first_warm <= w.layers_cap && !(w.SurfaceAt(first_warm) > Ext(0))) {
    // The peak, just past the middle of the window, is not above 0 either.
    if (w.SurfaceAt(first_warm) == Ext(0)) return std::nullopt;
    return w.layers_cap + 1;
  }
  return first_warm;
}

// Whether the surface, positive from first_warm, falls back to 0 before the
// layers end.
bool SurfaceFallsToZero(const RingWinding& w, int64_t first_warm) {
  if (!(first_warm <= w.layers_cap && !(w.SurfaceAt(w.layers_cap) > Ext(0)))) return false;
  auto warm = [&](int64_t k) { return w.SurfaceAt(first_warm + k) > Ext(0); };
  const int64_t last =
      first_warm + LastTrue(warm, w.layers_cap - first_warm, (w.d - 1 + w.crossing) / w.layer_width - first_warm);
  return w.SurfaceAt(last + 1) == Ext(0);
}

// The turns whose winding still has a surface not above 0; -1 for none.
int64_t ColdTurns(const RingWinding& w, int64_t turns_cap, int64_t first_warm) {
  if (!(first_warm > 0)) return -1;
  auto cold_turns = [&](int64_t t) { return w.LayersAt(t) < first_warm; };
  return LastTrue(cold_turns, turns_cap, (static_cast<Real>(first_warm) - 0.5L) * w.per_layer / w.v.wire_count);
}

struct CoolTurns {
  int64_t most;
  Ext cooling;  // W/K, at `most`
};

// Above t_cold, within the window, the cooling surface is positive and only
// grows with the turns. So with turns up to t, the core passes only where the
// copper loss alone, over the cooling surface at t, stays under the limit
// (the core loss only adds): a smaller t, from which the same holds again.
CoolTurns CoolEnoughTurns(const RingWinding& w, const CoreRecord& r, int64_t fitting, int64_t t_cold) {
  const CoreRunValues& v = w.v;
  const Real a = r.a;
  auto cooling_at = [&](int64_t t) { return w.SurfaceAt(w.LayersAt(t)) * Ext(kHeatTransfer); };
  int64_t t_warm = fitting;
  Ext cooling = cooling_at(t_warm);
  auto cool_enough = [&](int64_t t) {
    const int32_t turns = static_cast<int32_t>(t);
    const Ext mean_turn = FerriteMeanTurn(Ext(a), Ext(w.b), Ext(w.d), w.WindowLeftAt(w.LayersAt(turns)));
    return CopperLoss(Ext(v.nom_current), WindingResistance(turns, mean_turn, Ext(v.wire_section), v.wire_count)) /
               cooling <
           Ext(v.heat);
  };
  for (int round = 0; round < 8 && t_warm > t_cold; ++round) {
    const Real guess = HotTurns(v, t_warm, w.per_layer, cooling.value(), 2 * (a + w.b), kHalfPi, kFerriteBuildUp);
    const int64_t fewer = LastTrue(cool_enough, t_warm, guess);
    if (fewer == t_warm) break;
    t_warm = fewer;
    if (t_warm > t_cold) cooling = cooling_at(t_warm);
  }
  return {t_warm, cooling};
}

}  // namespace

std::optional<TurnsRange> FerriteTurnsRange(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r) {
  const Real a = r.a, b = r.b, d = r.d, dd = r.dd;
  if (!(Moderate(r.sc_so) && Moderate(r.lc) && Moderate(a) && Moderate(b) && Moderate(d) && Moderate(dd) &&
        r.gst >= 0 && r.gst <= 1e30L && (2 * std::sqrt(d) + d) * kPointNinePi / v.iso_diam < 2147483647.0L))
    return std::nullopt;
  const int32_t per_layer = FerriteTurnsPerLayer(Ext(d), Ext(v.iso_diam));
  if (per_layer < 1) return std::nullopt;
  const RingWinding ring(v, run, r, per_layer);
  const std::optional<int64_t> first_warm = FirstWarmLayers(ring);
  if (!first_warm || SurfaceFallsToZero(ring, *first_warm)) return std::nullopt;
  const int64_t t_cold = ColdTurns(ring, run.turns_cap, *first_warm);
  TurnsRange range;
  range.most = TurnsThatFit(v, run, d, per_layer, kFerriteBuildUp);
  if (!(range.most > t_cold && v.heat_known && v.heat > 0)) return range;
  const CoolTurns cool = CoolEnoughTurns(ring, r, range.most, t_cold);
  if (cool.most <= t_cold) {
    range.most = t_cold;  // nothing passes where the surface is positive (t_cold < the fitting turns here)
    return range;
  }
  range.most = cool.most;
  if (t_cold < 0) range.least = FerriteLeastTurns(v, run, r, cool.cooling);
  return range;
}

Real TurnsCoefficient(const CoreRunValues& v, const CoreRecord& r) {
  const int perm0 = v.mains ? kSteelPermeability : kFerritePermeability;
  const Ext eff_perm =
      EffectivePermeability(perm0, Ext(v.density), Ext(v.fill), Ext(r.sc_so), StoredEnergy(Ext(v.nom_current), Ext(1)));
  return UnroundedTurns(Ext(1), Ext(r.lc), eff_perm, CoreSection(Ext(r.a), Ext(r.b)), Ext(v.stack)).value();
}

CandidateBounds InductanceBounds(Real a_coef, TurnsRange turns, int64_t turns_cap) {
  const CandidateBounds always = CandidateBounds::Always();
  if (!(a_coef > 0 && a_coef < kInf)) return always;
  // q from turns: T = Round(A·q^(1/4)) is at least T once A·q^(1/4) > T - ½,
  // and at most T while A·q^(1/4) ≤ T + ½.
  auto q_for = [&](Real x, Real slack) {
    const Real r = x / a_coef;
    return ((r * r) * (r * r)) * (1 + slack);
  };
  // A core on which the choke gets no turn does not fit (WindsNoTurn): what
  // can pass starts at one turn.
  const int64_t least = std::max<int64_t>(turns.least, 1);
  CandidateBounds b;
  b.upto = turns.most < least ? -kInf : q_for(static_cast<Real>(turns.most) + 0.5L, kSlack);
  b.lower = q_for(static_cast<Real>(least) - 0.5L, -kSlack);
  b.beyond = q_for(static_cast<Real>(turns_cap), -kSlack);  // beyond, the turns may overflow a count
  if (std::isnan(b.lower) || std::isnan(b.upto) || std::isnan(b.beyond)) return always;
  return b;
}

CandidateBounds RecordBounds(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r) {
  if (!run.ok) return CandidateBounds::Always();
  try {
    const std::optional<TurnsRange> turns = v.mains ? SteelTurnsRange(v, run, r) : FerriteTurnsRange(v, run, r);
    if (!turns) return CandidateBounds::Always();
    return InductanceBounds(TurnsCoefficient(v, r), *turns, run.turns_cap);
  } catch (const CalcError&) {
    return CandidateBounds::Always();  // its examination faults: examined when reached
  }
}

}  // namespace lcf
