// Soundness of the core bounds: for a core that the plain scan accepts at some
// count of chokes, every bound must let through the turns and the inductance per
// choke of that examination. One-record core tables over wide ranges of
// entries and inductances, so that the scan's verdict is the record's own.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/search/core_bounds.h"
#include "engine/formulas/winding.h"
#include "designer_hook.h"
#include "rig.h"

namespace lcf::test {
namespace {

bool Wanted(const CandidateBounds& b, Real q) { return (b.lower <= q && q <= b.upto) || q > b.beyond; }

TEST(CoreBounds, NeverExcludeACoreThePlainScanAccepts) {
  std::mt19937_64 rng(20261216);
  auto pick = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto log_pick = [&](double lo, double hi) { return std::exp(pick(std::log(lo), std::log(hi))); };
  int accepted = 0, least_bound = 0, chokes_in_series = 0;
  for (int round = 0; round < 1200; ++round) {
    const bool mains = round % 2 == 0;
    const double s = log_pick(0.5, 8);
    std::vector<double> steel = {8 * s * s * s,      0, 20 * s, 5 * s, 5 * s * pick(1, 2), 5 * s * pick(0.6, 1.1),
                                 5 * s * pick(2, 3), 0, 0};
    steel[1] = steel[3] * steel[4] * steel[5] * steel[6] / 100;
    steel[7] = steel[5] + steel[3];
    steel[8] = steel[6] + steel[3];
    const double d = 4 * s * pick(0.5, 2);
    // Now and then a thin ring, whose cooling surface goes below 0.
    const double dd = d * (round % 7 == 1 ? pick(0.05, 0.5) : pick(1.2, 2.5));
    const std::vector<double> ferrite = {s * s * s * pick(0.1, 10), d * d / 20, 3 * d, d / 2, d / pick(1, 3), d, dd};
    const double wire = log_pick(0.05, 2.5);
    Rig rig(Wires({{wire * wire * 0.785, wire, wire * 1.08, wire * wire * 7}}), SteelCores({steel}),
            FerriteCores({ferrite}), Capacitors({{1e12, 1e12, 1}}));
    rig.entries.mains = mains;
    rig.entries.over_heat = std::to_string(static_cast<int>(pick(20, 100)));
    rig.designer.SetReferenceSearches(true);
    DesignState& st = MutableState(rig.designer);
    st.NomCur = log_pick(1, 100);
    st.MinCur = 0.1L;
    st.LoadVolt = 10;
    st.StackFactor = mains ? 0.85L : 1;
    st.PulseNum = mains ? 2 : 1 + round % 2;
    st.Freq = mains ? 50 : pick(5000, 100000);
    st.GammaVal = pick(0.01, 0.99) / st.PulseNum;
    st.InRippleAmp = pick(0.1, 50);
    rig.OpenAll();
    const Real L = log_pick(1e-7, 1);
    Real mass = 0;
    bool found = false;
    try {
      found = rig.designer.DesignFilter(mass, L, 1e-9L);
    } catch (const CalcError&) {
      continue;  // a fault: the bounds say "always" there
    }
    if (!found) continue;
    ++accepted;
    chokes_in_series += st.ChokeCount > 1;
    const Real q = (Ext(L) / Ext(st.ChokeCount)).value();
    const int64_t turns = st.Turns;

    CoreRunValues v;
    v.mains = mains;
    v.wire_count = st.WireCount;
    v.pulses = st.PulseNum;
    v.nom_current = st.NomCur;
    v.iso_diam = st.WireIsoDiam;
    v.stack = st.StackFactor;
    v.density = st.CurDensity;
    v.fill = st.WindowFill;
    v.gamma = st.GammaVal;
    v.ripple = st.InRippleAmp;
    v.freq = st.Freq;
    v.wire_section = wire * wire * 0.785;
    v.section_known = true;
    v.heat = ParseReal(rig.entries.over_heat, ',');
    v.heat_known = true;
    v.loss_factor = winding::FrequencyLossFactor(st.PulseNum, Ext(st.Freq)).value();
    v.loss_known = true;
    const std::vector<double>& row = mains ? steel : ferrite;
    CoreRecord r;
    r.sc_so = row[1], r.lc = row[2], r.a = row[3], r.b = row[4];
    if (mains)
      r.c = row[5], r.h = row[6], r.cc = row[7], r.hh = row[8];
    else
      r.d = row[5], r.dd = row[6], r.gst = row[0];

    SCOPED_TRACE(testing::Message() << "round " << round << ", turns " << turns << ", chokes " << st.ChokeCount);
    const CoreRun run = MakeCoreRun(v);
    ASSERT_TRUE(run.ok);
    if (turns > run.turns_cap) continue;
    const std::optional<TurnsRange> range = mains ? SteelTurnsRange(v, run, r) : FerriteTurnsRange(v, run, r);
    if (range) {
      EXPECT_LE(range->least, turns);
      EXPECT_GE(range->most, turns);
      least_bound += range->least > 0;
    }
    const int32_t per_layer = mains ? winding::SteelTurnsPerLayer(Ext(r.h), Ext(v.iso_diam))
                                    : winding::FerriteTurnsPerLayer(Ext(r.d), Ext(v.iso_diam));
    EXPECT_GE(
        TurnsThatFit(v, run, mains ? r.c : r.d, per_layer, mains ? winding::kSteelBuildUp : winding::kFerriteBuildUp),
        turns);
    const Real a_coef = TurnsCoefficient(v, r);
    EXPECT_NEAR(static_cast<double>(a_coef * std::sqrt(std::sqrt(q))), static_cast<double>(turns),
                0.5 + 1e-9 * static_cast<double>(turns));
    EXPECT_TRUE(Wanted(RecordBounds(v, run, r), q));
    if (HasFailure()) return;
  }
  EXPECT_GT(accepted, 200);
  EXPECT_GT(least_bound, 20);
  EXPECT_GT(chokes_in_series, 40);
  std::printf("accepted %d, with a least-turns bound %d, chokes in series %d\n", accepted, least_bound,
              chokes_in_series);
}

// A permitted overheating that the copper loss of `turns` reaches exactly,
// over the cooling of the first round of the search for cool turns: where the
// double estimate must hand the test to the 80 bits. 0 where it cannot say.
Real HeatAtTheLimit(const CoreRunValues& v, const CoreRun& run, const CoreRecord& r, std::mt19937_64& rng) {
  using namespace winding;
  try {
    const Ext iso(v.iso_diam), a(r.a), b(r.b);
    const Real window = v.mains ? r.c : r.d, build_up = v.mains ? kSteelBuildUp : kFerriteBuildUp;
    const int32_t per_layer = v.mains ? SteelTurnsPerLayer(Ext(r.h), iso) : FerriteTurnsPerLayer(Ext(r.d), iso);
    if (per_layer < 1) return 0;
    const int64_t fitting = TurnsThatFit(v, run, window, per_layer, build_up);
    if (fitting < 2) return 0;
    const int32_t turns = static_cast<int32_t>(1 + rng() % fitting);
    auto left = [&](int64_t t) {
      return WindowLeft(Ext(window), Layers(v.wire_count, static_cast<int32_t>(t), per_layer), build_up, iso);
    };
    const Ext cooling =
        (v.mains ? SteelCoilSurface(a, Ext(r.c), Ext(r.h)) + SteelCoreSurface(a, b, Ext(r.h), Ext(r.cc), Ext(r.hh))
                 : FerriteCoolingSurface(Ext(r.dd) + Ext(1), left(fitting), b)) *
        Ext(kHeatTransfer);
    const Ext mean_turn =
        v.mains ? SteelMeanTurn(a, b, Ext(r.c), left(turns)) : FerriteMeanTurn(a, b, Ext(r.d), left(turns));
    return (CopperLoss(Ext(v.nom_current), WindingResistance(turns, mean_turn, Ext(v.wire_section), v.wire_count)) /
            cooling)
        .value();
  } catch (const CalcError&) {
    return 0;
  }
}

// The bounds answer their tests in double where the result lies clear of the
// limit, and must answer every one as the 80-bit test would: the same bounds
// to the last bit over steel cores and rings of all proportions, rings whose
// window dwarfs the winding (where window - used - 1 cancels) and thin rings
// whose cooling surface falls below 0 among them, half of them with a
// permitted overheating that the copper loss of some turns reaches exactly.
TEST(CoreBounds, DoubleEstimatesAnswerAsTheExtendedTests) {
  std::mt19937_64 rng(20261217);
  auto pick = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto log_pick = [&](double lo, double hi) { return std::exp(pick(std::log(lo), std::log(hi))); };
  auto sized = [&](double lo, double hi) { return pick(0, 1) < 0.05 ? log_pick(1e-25, 1e25) : log_pick(lo, hi); };
  int bounded = 0, at_the_limit = 0;
  for (int round = 0; round < 30000; ++round) {
    CoreRunValues v;
    v.mains = round % 5 < 2;
    v.wire_count = round % 7 == 0 ? 1 + static_cast<int>(log_pick(1, 1000)) : 1 + round % 4;
    v.pulses = 1 + round % 6;
    v.section_known = v.heat_known = v.loss_known = true;
    v.nom_current = sized(0.05, 300);
    v.iso_diam = sized(0.05, 5);
    v.wire_section = v.iso_diam * v.iso_diam * 0.6L;
    v.stack = pick(0.5, 1);
    v.density = 7.65L;
    v.fill = pick(0.1, 1);
    v.heat = sized(1, 150);
    v.gamma = pick(0, 1);
    v.ripple = sized(0.001, 100);
    v.freq = sized(1000, 500000);
    v.loss_factor = sized(0.1, 100);
    const double s = round % 31 == 0 ? log_pick(1e-10, 1e10) : log_pick(0.3, 30);
    CoreRecord r;
    r.sc_so = sized(s * s * s, 1000 * s * s * s), r.lc = sized(s, 40 * s), r.a = sized(s, 5 * s);
    r.b = sized(s, 5 * s), r.c = sized(s, 8 * s), r.h = sized(2 + s, 15 * s), r.cc = sized(s, 10 * s);
    r.hh = sized(s, 20 * s), r.gst = sized(0.1, 1000);
    r.d = round % 10 == 3 ? log_pick(s, 1e12 * s) : sized(s, 8 * s);
    r.dd = r.d * (round % 7 == 1 ? pick(0.05, 1) : pick(1.1, 4));
    const CoreRun run = MakeCoreRun(v);
    if (round % 2 == 1 && run.ok) {
      const Real heat = HeatAtTheLimit(v, run, r, rng);
      if (heat > 0) v.heat = heat, ++at_the_limit;
    }
    const CandidateBounds estimated = RecordBounds(v, run, r);
    SetDoubleEstimates(false);
    const CandidateBounds exact = RecordBounds(v, run, r);
    SetDoubleEstimates(true);
    SCOPED_TRACE(testing::Message() << "round " << round);
    ASSERT_EQ(estimated.lower, exact.lower);
    ASSERT_EQ(estimated.upto, exact.upto);
    ASSERT_EQ(estimated.beyond, exact.beyond);
    bounded += std::isfinite(exact.upto) && exact.upto > 0;
  }
  EXPECT_GT(bounded, 10000);
  EXPECT_GT(at_the_limit, 5000);
}

}  // namespace
}  // namespace lcf::test
