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

#include <atomic>
#include <cmath>
#include <limits>

#include "engine/formulas/winding.h"
#include "engine/search/searches.h"

namespace lcf {
namespace {

using namespace winding;

constexpr Real kInf = std::numeric_limits<Real>::infinity();
// Relative slack between the bound on q and the computed turns: the turns carry
// about twenty roundings of 2^-64, this allows 10^-9.
constexpr Real kSlack = 1e-9L;

bool Moderate(Real v) { return v >= 1e-30L && v <= 1e30L; }

std::atomic<bool> double_estimates{true};
bool Estimating() { return double_estimates.load(std::memory_order_relaxed); }

// Layers(wire_count, turns, per_layer) for turns up to the run's cap, in
// integers: wire_count·turns stays below 2^28, so the 80-bit quotient lies
// within 2^-37 of the exact one, and a quotient that is not a half lies at
// least 2^-32 from one; both round to the same count, a half to even.
int64_t LayersOf(const CoreRunValues& v, int64_t turns, int32_t per_layer) {
  // In 32 bits, whose division takes half the time of a 64-bit one.
  const uint32_t n = static_cast<uint32_t>(v.wire_count) * static_cast<uint32_t>(turns),
                 p = static_cast<uint32_t>(per_layer), whole = n / p, twice_rest = 2 * (n % p);
  return whole + (twice_rest > p || (twice_rest == p && (whole & 1)));
}

Ext WindowLeftAtLayers(const CoreRunValues& v, Real window, int64_t layers, Real build_up) {
  return WindowLeft(Ext(window), static_cast<int32_t>(layers), build_up, Ext(v.iso_diam));
}

// The overheating of the copper loss alone over this cooling (W/K), as the
// examination computes it.
template <class R>
R CopperOverheat(const CoreRunValues& v, int64_t turns, R mean_turn, R cooling) {
  return CopperLoss(R(v.nom_current),
                    WindingResistance(static_cast<int32_t>(turns), mean_turn, R(v.wire_section), v.wire_count)) /
         cooling;
}

// A value in double with a bound on its distance from the exact value plus
// that of the examination's 80-bit value: where the value lies further than
// twice the bound from a limit, both lie on the same side of it. The bounds
// count 2^-53 per rounding of the double, 2^-64 per rounding of the 80 bits,
// and give more than that.
struct Near {
  double value, error;
};
std::optional<int> SignOf(Near x) {
  if (!Estimating()) return std::nullopt;
  if (x.value > 2 * x.error) return 1;
  if (x.value < -2 * x.error) return -1;
  return std::nullopt;  // too near 0 to tell, or NaN
}

// The window left beside `layers` layers of width `width` (mm, build_up·iso).
// The roundings of window - used - 1 are of the size of the operands, which
// for a wide window are far larger than what is left: hence the error's
// window term, the guard against that cancellation.
Near WindowLeftNear(double window, double width, int64_t layers) {
  const double used = width * static_cast<double>(layers);
  return {window - 1 - used, 0x1p-50 * (window + 1 + used)};
}

// The copper test of the examination, CopperLoss(...) / cooling < heat,
// regrouped for a cheap evaluation at many turns of one record. With the
// window left w - layers·build_up·iso - 1, the mean turn is
// sides + (w - window left)·turn_factor = sides + turn_factor + turn_factor·
// build_up·iso·layers, so the overheating is turns·(p + q·layers). Besides
// the cooling's own error, the double's roundings here stay below 2^-48 of
// the result and the examination's below 2^-60·(w + 10): a few of 2^-64, but
// for w - window left, where the roundings of the window left (about
// w·2^-64) remain. Test has no answer where the overheating lies within
// twice their sum of the limit, or where the cooling is not bounded away from 0.
class CopperHeatTest {
 public:
  CopperHeatTest(const CoreRunValues& v, Real sides, Real window, Real turn_factor, Real build_up, Near cooling)
      : heat_(static_cast<double>(v.heat)) {
    const double current = static_cast<double>(v.nom_current), tf = static_cast<double>(turn_factor);
    const double per_length =
        current * current / (static_cast<double>(v.wire_section) * v.wire_count * kConductivity) / cooling.value;
    p_ = (static_cast<double>(sides) + tf) * per_length;
    q_ = tf * static_cast<double>(build_up * v.iso_diam) * per_length;
    relative_ = cooling.error / cooling.value + 0x1p-48 + 0x1p-60 * (static_cast<double>(window) + 10);
    if (!(cooling.value > 4 * cooling.error && p_ > 0 && q_ > 0 && relative_ < 0x1p-20)) relative_ = kUnknown;
  }
  std::optional<bool> Test(int64_t turns, int64_t layers) const {
    if (!Estimating()) return std::nullopt;
    const double overheat = static_cast<double>(turns) * (p_ + q_ * static_cast<double>(layers));
    const double tolerance = 2 * relative_ * overheat + 0x1p-1000;
    if (overheat + tolerance < heat_) return true;
    if (overheat - tolerance > heat_) return false;
    return std::nullopt;
  }
  // Where the overheating reaches the limit, with layers_per_turn·turns
  // layers: the root of a quadratic, a starting point for LastTrue.
  Real Guess(double layers_per_turn, int64_t most) const {
    const double t = 2 * heat_ / (p_ + std::sqrt(p_ * p_ + 4 * (q_ * layers_per_turn) * heat_));
    if (!(t > 0)) return 0;
    return t < static_cast<double>(most) ? t : static_cast<Real>(most);
  }

 private:
  static constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
  double heat_, p_ = 0, q_ = 0, relative_;
};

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
  const double room_d = static_cast<double>(room.value()), window_d = static_cast<double>(window),
               width = static_cast<double>(build_up * v.iso_diam);
  auto fits = [&](int64_t t) {
    const int64_t layers = LayersOf(v, t, per_layer);
    const Near left = WindowLeftNear(window_d, width, layers);
    if (const std::optional<int> sign = SignOf({left.value - room_d, left.error + 0x1p-50 * room_d})) return *sign > 0;
    return WindowLeftAtLayers(v, window, layers, build_up) > room;
  };
  // The winding fits up to the whole layers below layers_fit, and the turns
  // that round to the last of them end half a layer above it.
  const Real layers_fit = (window - 1 - 2 * std::sqrt(window)) / (build_up * v.iso_diam);
  return fits(0) ? LastTrue(fits, run.turns_cap, (ceill(layers_fit) - 0.5L) * per_layer / v.wire_count) : -1;
}

int64_t SteelTurnsCoolEnough(const CoreRunValues& v, const CoreRecord& r, int32_t per_layer, Ext cooling,
                             int64_t most) {
  const double cooling_d = static_cast<double>(cooling.value());
  const CopperHeatTest test(v, 2 * (r.a + r.b), r.c, kPi, kSteelBuildUp, {cooling_d, 0x1p-50 * cooling_d});
  auto cool_enough = [&](int64_t t) {
    const int64_t layers = LayersOf(v, t, per_layer);
    if (const std::optional<bool> cool = test.Test(t, layers)) return *cool;
    const Ext exact_turn =
        SteelMeanTurn(Ext(r.a), Ext(r.b), Ext(r.c), WindowLeftAtLayers(v, r.c, layers, kSteelBuildUp));
    return CopperOverheat(v, t, exact_turn, cooling) < Ext(v.heat);
  };
  if (!cool_enough(0)) return -1;
  return LastTrue(cool_enough, most, test.Guess(static_cast<double>(v.wire_count) / per_layer, most));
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

// FerriteLeastTurns in double (the flux term and the core loss at one turn as
// FluxSwing, FluxTerm and CoreLoss compute them), where the floor is clear by
// 2^-40 besides the cooling's error: far more than the roundings of either
// evaluation. nullopt where FerriteLeastTurns must decide.
std::optional<int64_t> LeastTurnsNear(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r, Near cooling) {
  if (!Estimating()) return std::nullopt;
  const double m = v.pulses, section = static_cast<double>(r.a) * static_cast<double>(r.b) * 0.01;
  const double flux = std::sqrt(m * static_cast<double>(v.gamma)) * (static_cast<double>(v.ripple) * 10000) /
                      (4 * m * static_cast<double>(v.freq) * section) * 5;
  const double loss = static_cast<double>(v.loss_factor) * 23 * static_cast<double>(r.gst) * 0.001;
  const double ratio = loss / (cooling.value * static_cast<double>(v.heat));
  if (!(flux > 0 && loss > 0 && ratio > 1e-290 && ratio < 1e290 && cooling.value > 4 * cooling.error))
    return std::nullopt;
  const double least = flux * std::pow(ratio, 1 / static_cast<double>(kFluxExponent)) * (1 - 1e-9);
  const double margin = 0x1p-40 + 2 * cooling.error / cooling.value;
  const double low = least * (1 - margin), high = least * (1 + margin);
  if (high < 1) return 0;
  if (low >= static_cast<double>(run.turns_cap)) return run.turns_cap;
  if (low >= 1 && std::floor(low) == std::floor(high)) return static_cast<int64_t>(std::floor(low));
  return std::nullopt;
}

// A ferrite ring's window and cooling surface as the layers of one run's
// winding fill it. The cooling surface divides the losses at every
// examination: where it is 0 the examination faults. Over the layers it rises
// while the window left shrinks to 0 and falls after; it may start below 0 (a
// window wider than the ring's outside allows for), where the overheating
// comes out negative and the core passes if its winding fits. Each test is
// made in double where that tells, in the examination's 80 bits where not.
struct RingWinding {
  RingWinding(const CoreRunValues& values, const CoreRun& run, const CoreRecord& r, int32_t turns_per_layer)
      : v(values),
        a(r.a),
        b(r.b),
        d(r.d),
        per_layer(turns_per_layer),
        outer(Ext(r.dd) + Ext(1)),
        layers_cap(Layers(values.wire_count, static_cast<int32_t>(run.turns_cap), turns_per_layer)) {
    const Real o = outer.value();
    crossing = std::sqrt((o * o + 2 * o * (b + 1)) / kPi);
    layer_width = kFerriteBuildUp * v.iso_diam;
    const double od = static_cast<double>(o);
    warm_part = od * od * static_cast<double>(kHalfPi) + od * static_cast<double>(kPi) * (static_cast<double>(b) + 1);
  }

  Ext WindowLeftAt(int64_t layers) const { return WindowLeftAtLayers(v, d, layers, kFerriteBuildUp); }
  Ext SurfaceAt(int64_t layers) const { return FerriteCoolingSurface(outer, WindowLeftAt(layers), Ext(b)); }
  int64_t LayersAt(int64_t turns) const { return LayersOf(v, turns, per_layer); }

  Near WindowLeftNear(int64_t layers) const {
    return lcf::WindowLeftNear(static_cast<double>(d), static_cast<double>(layer_width), layers);
  }
  // The surface over its factor 10^-6: warm_part - (π²/2)·left², the
  // difference of two terms that may nearly cancel, so bounded by their sum.
  Near SurfaceNear(int64_t layers) const {
    constexpr double k = static_cast<double>(kPi * kHalfPi);
    const Near left = WindowLeftNear(layers);
    const double most = std::fabs(left.value) + left.error;
    return {warm_part - k * left.value * left.value,
            0x1p-47 * (warm_part + k * most * most) + k * left.error * (2 * std::fabs(left.value) + 3 * left.error)};
  }
  // The sign of SurfaceAt(layers): -1, 0 or 1.
  int SurfaceSign(int64_t layers) const {
    if (const std::optional<int> sign = SignOf(SurfaceNear(layers))) return *sign;
    const Ext surface = SurfaceAt(layers);
    return surface > Ext(0) ? 1 : surface == Ext(0) ? 0 : -1;
  }
  bool OpenAt(int64_t layers) const {  // the window left is not below 0
    if (const std::optional<int> sign = SignOf(WindowLeftNear(layers))) return *sign > 0;
    return WindowLeftAt(layers) >= Ext(0);
  }
  // The cooling in W/K, from the surface in mm².
  Near CoolingNear(int64_t layers) const {
    constexpr double scale = static_cast<double>(kMm2ToM2) * kHeatTransfer;
    const Near surface = SurfaceNear(layers);
    return {surface.value * scale, (surface.error + 0x1p-50 * std::fabs(surface.value)) * scale};
  }

  const CoreRunValues& v;
  const Real a, b, d;
  const int32_t per_layer;
  const Ext outer;
  const int64_t layers_cap;
  Real crossing = 0;  // |window left| where it is 0
  Real layer_width = 0;
  double warm_part = 0;  // o²·π/2 + o·π·(b + 1), o the outer diameter plus 1
};

// The first layers with a positive surface; layers_cap + 1 where there are
// none, and none where the surface is 0 before them.
std::optional<int64_t> FirstWarmLayers(const RingWinding& w) {
  if (w.SurfaceSign(0) > 0) return 0;
  if (!w.OpenAt(0)) {
    if (w.SurfaceSign(0) == 0) return std::nullopt;
    return w.layers_cap + 1;  // falling from below 0: below 0 throughout
  }
  auto open = [&](int64_t layers) { return w.OpenAt(layers); };
  const int64_t rising = LastTrue(open, w.layers_cap, (w.d - 1) / w.layer_width);
  auto cold = [&](int64_t layers) { return w.SurfaceSign(layers) <= 0; };
  const int64_t last_cold = LastTrue(cold, rising, (w.d - 1 - w.crossing) / w.layer_width);
  if (w.SurfaceSign(last_cold) == 0) return std::nullopt;
  const int64_t first_warm = last_cold + 1;
  if (last_cold == rising && first_warm <= w.layers_cap && w.SurfaceSign(first_warm) <= 0) {
    // The peak, just past the middle of the window, is not above 0 either.
    if (w.SurfaceSign(first_warm) == 0) return std::nullopt;
    return w.layers_cap + 1;
  }
  return first_warm;
}

// Whether the surface, positive from first_warm, falls back to 0 before the
// layers end.
bool SurfaceFallsToZero(const RingWinding& w, int64_t first_warm) {
  if (!(first_warm <= w.layers_cap && w.SurfaceSign(w.layers_cap) <= 0)) return false;
  auto warm = [&](int64_t k) { return w.SurfaceSign(first_warm + k) > 0; };
  const int64_t last =
      first_warm + LastTrue(warm, w.layers_cap - first_warm, (w.d - 1 + w.crossing) / w.layer_width - first_warm);
  return w.SurfaceSign(last + 1) == 0;
}

// The turns whose winding still has a surface not above 0; -1 for none.
int64_t ColdTurns(const RingWinding& w, int64_t turns_cap, int64_t first_warm) {
  if (!(first_warm > 0)) return -1;
  auto cold_turns = [&](int64_t t) { return w.LayersAt(t) < first_warm; };
  return LastTrue(cold_turns, turns_cap, (static_cast<Real>(first_warm) - 0.5L) * w.per_layer / w.v.wire_count);
}

// The cooling (W/K) of a ring wound with some turns and the copper test over
// it: in double, and in 80 bits where the double cannot tell. The 80-bit
// surface cannot fault, every value in it being moderate.
class RingCooling {
 public:
  RingCooling(const RingWinding& w, int64_t turns)
      : w_(&w),
        turns_(turns),
        estimate_(w.CoolingNear(w.LayersAt(turns))),
        test_(w.v, 2 * (w.a + w.b), w.d, kHalfPi, kFerriteBuildUp, estimate_) {}
  Near Estimate() const { return estimate_; }
  Real Guess(int64_t most) const { return test_.Guess(static_cast<double>(w_->v.wire_count) / w_->per_layer, most); }
  Ext Exact() {
    if (!exact_) exact_ = w_->SurfaceAt(w_->LayersAt(turns_)) * Ext(kHeatTransfer);
    return *exact_;
  }
  // Whether the copper loss of a winding of `turns` over this cooling stays
  // under the limit, as the examination computes it.
  bool CoolEnough(int64_t turns) {
    const int64_t layers = w_->LayersAt(turns);
    if (const std::optional<bool> cool = test_.Test(turns, layers)) return *cool;
    const Ext mean_turn = FerriteMeanTurn(Ext(w_->a), Ext(w_->b), Ext(w_->d), w_->WindowLeftAt(layers));
    return CopperOverheat(w_->v, turns, mean_turn, Exact()) < Ext(w_->v.heat);
  }

 private:
  const RingWinding* w_;
  int64_t turns_;
  Near estimate_;
  CopperHeatTest test_;
  std::optional<Ext> exact_;
};

struct CoolTurns {
  int64_t most;
  RingCooling cooling;  // at `most`
};

// Above t_cold, within the window, the cooling surface is positive and only
// grows with the turns. So with turns up to t, the core passes only where the
// copper loss alone, over the cooling surface at t, stays under the limit
// (the core loss only adds): a smaller t, from which the same holds again.
CoolTurns CoolEnoughTurns(const RingWinding& w, int64_t fitting, int64_t t_cold) {
  int64_t t_warm = fitting;
  RingCooling cooling(w, t_warm);
  auto cool_enough = [&](int64_t t) { return cooling.CoolEnough(t); };
  for (int round = 0; round < 8 && t_warm > t_cold; ++round) {
    const int64_t fewer = LastTrue(cool_enough, t_warm, cooling.Guess(t_warm));
    if (fewer == t_warm) break;
    t_warm = fewer;
    if (t_warm > t_cold) cooling = RingCooling(w, t_warm);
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
  CoolTurns cool = CoolEnoughTurns(ring, range.most, t_cold);
  if (cool.most <= t_cold) {
    range.most = t_cold;  // nothing passes where the surface is positive (t_cold < the fitting turns here)
    return range;
  }
  range.most = cool.most;
  if (t_cold < 0) {
    const std::optional<int64_t> least = LeastTurnsNear(v, run, r, cool.cooling.Estimate());
    range.least = least ? *least : FerriteLeastTurns(v, run, r, cool.cooling.Exact());
  }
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

void SetDoubleEstimates(bool on) { double_estimates.store(on, std::memory_order_relaxed); }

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
