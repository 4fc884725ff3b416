// The verdicts of each check over the hand-worked bridge design, varied one
// value at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "check/design_check.h"
#include "check/number_text.h"
#include "check/physics.h"
#include "check_fixture.h"

namespace lcf::check::test {
namespace {

struct Case {
  const char* what;
  std::function<void(DesignFacts&)> change;
  const char* id;
  Status status;
  Real value;  // NaN: not compared
};

constexpr Real kAny = std::numeric_limits<Real>::quiet_NaN();

void Verify(const Case& c) {
  SCOPED_TRACE(c.what);
  DesignFacts f = BridgeFacts();
  c.change(f);
  const Check check = Find(CheckDesign(f), c.id);
  EXPECT_EQ(StatusName(check.status), std::string(StatusName(c.status))) << check.text;
  if (!std::isnan(c.value)) {
    EXPECT_NEAR(static_cast<double>(check.value), static_cast<double>(c.value),
                fabs(static_cast<double>(c.value)) * 1e-3);
  }
  EXPECT_FALSE(check.text.empty());
}

TEST(DesignCheck, FluxAgainstTheCoreLimits) {
  const Case cases[] = {
      // B = µ0·N·I/gap with 5 A over 0.6 mm: steel warns above 1.4 T, fails above 1.6 T.
      {"211 turns saturate steel", [](DesignFacts& f) { f.turns = 211, f.gap_mm = 0.6L; }, "flux_dc", Status::Fail,
       2.2096L},
      {"140 turns warn", [](DesignFacts& f) { f.turns = 140, f.gap_mm = 0.6L; }, "flux_dc", Status::Warn, 1.4661L},
      {"100 turns pass", [](DesignFacts& f) { f.turns = 100, f.gap_mm = 0.6L; }, "flux_dc", Status::Ok, 1.0472L},
      // A catalogue Bsat of 2 T moves the fail limit, the warning keeps its ratio (1.75 T).
      {"Bsat 2 T: 211 turns still fail", [](DesignFacts& f) { f.turns = 211, f.gap_mm = 0.6L, f.core_bsat_T = 2; },
       "flux_dc", Status::Fail, kAny},
      {"Bsat 2 T: 180 turns warn", [](DesignFacts& f) { f.turns = 180, f.gap_mm = 0.6L, f.core_bsat_T = 2; }, "flux_dc",
       Status::Warn, 1.885L},
      {"Bsat 2 T: 150 turns pass", [](DesignFacts& f) { f.turns = 150, f.gap_mm = 0.6L, f.core_bsat_T = 2; }, "flux_dc",
       Status::Ok, kAny},
      // Ferrite: warn above 0.25 T, fail above 0.30 T.
      {"ferrite 10 turns pass", [](DesignFacts& f) { f.mains = false, f.gamma = 0.2L, f.turns = 10, f.gap_mm = 0.3L; },
       "flux_dc", Status::Ok, 0.20944L},
      {"ferrite 13 turns warn", [](DesignFacts& f) { f.mains = false, f.gamma = 0.2L, f.turns = 13, f.gap_mm = 0.3L; },
       "flux_dc", Status::Warn, kAny},
      {"ferrite 15 turns fail", [](DesignFacts& f) { f.mains = false, f.gamma = 0.2L, f.turns = 15, f.gap_mm = 0.3L; },
       "flux_dc", Status::Fail, kAny},
      // The peak adds the ripple current: 5 A + 18.4 A peak of the first harmonic and more.
      {"peak current saturates", [](DesignFacts&) {}, "flux_peak", Status::Fail, kAny},
  };
  for (const Case& c : cases) Verify(c);
}

TEST(DesignCheck, RippleAndTheCapacitors) {
  auto film_esr = [](DesignFacts& f) { f.capacitor.kind = CapacitorKind::Film, f.capacitor.esr_ohm = 0.1L; };
  const Case cases[] = {
      // 14.45 V of 24 V at the load: ESR unknown, so the verdict waits for data.
      {"no ESR data", [](DesignFacts&) {}, "ripple", Status::NoData, 60.221L},
      {"with ESR, 0.1 % permitted", film_esr, "ripple", Status::Fail, 57.594L},
      {"with ESR, 60 % permitted", [&](DesignFacts& f) { film_esr(f), f.permitted_ripple = 0.6L; }, "ripple",
       Status::Ok, kAny},
      // Per capacitor: half the bank's current.
      {"no rating", [](DesignFacts&) {}, "cap_ripple_current", Status::NoData, kAny},
      {"rated 20 A", [](DesignFacts& f) { f.capacitor.ripple_current_A = 20; }, "cap_ripple_current", Status::Ok, kAny},
      {"rated 5 A", [](DesignFacts& f) { f.capacitor.ripple_current_A = 5; }, "cap_ripple_current", Status::Fail, kAny},
      // No load: the bank charges to the peak, π/2 × 24 V = 37.70 V.
      {"63 V rating", [](DesignFacts&) {}, "cap_voltage", Status::Ok, kAny},
      {"40 V rating warns (above 36 V)", [](DesignFacts& f) { f.capacitor.voltage_V = 40; }, "cap_voltage",
       Status::Warn, kAny},
      {"35 V rating fails", [](DesignFacts& f) { f.capacitor.voltage_V = 35; }, "cap_voltage", Status::Fail, kAny},
      // Converter at D = 0.4: the pulses' height is 24/0.4 = 60 V.
      {"converter no-load",
       [](DesignFacts& f) { f.mains = false, f.gamma = 0.2L, f.base_freq_Hz = 20000, f.capacitor.voltage_V = 100; },
       "cap_voltage", Status::Ok, 60},
      // 9 A step into √(2.51 mH/2 mF) = 1.121 Ω: 24 + 10.09 V, above the ripple's 24 + 15.4 V? No:
      // a 50 A load dropping to 1 A pushes 24 + 49·1.121 = 78.9 V.
      {"load step", [](DesignFacts& f) { f.nominal_A = 50, f.minimal_A = 1, f.capacitor.voltage_V = 100; },
       "cap_voltage", Status::Ok, 78.934L},
  };
  for (const Case& c : cases) Verify(c);
}

TEST(DesignCheck, WindingChainResonanceAndWire) {
  const Case cases[] = {
      // 0.2 Ω × 1.2751 (copper at 40 + 50 °C) × 5 A = 1.275 V of 24 V.
      {"drop 5.3 % warns", [](DesignFacts&) {}, "winding_drop", Status::Warn, 5.3129L},
      {"drop 2.7 % passes", [](DesignFacts& f) { f.chokes = 1; }, "winding_drop", Status::Ok, 2.6565L},
      // 4 chokes: 9.64 % at 20 K of overheating (× 1.1572), 10.6 % at 50 K.
      {"drop 9.6 % hot at 20 K", [](DesignFacts& f) { f.chokes = 4, f.overheat_K = 20; }, "winding_drop", Status::Warn,
       9.6433L},
      {"drop 10.6 % fails hot", [](DesignFacts& f) { f.chokes = 4; }, "winding_drop", Status::Fail, 10.6258L},
      {"2 and 2", [](DesignFacts&) {}, "chain", Status::Ok, 2},
      {"5 chokes warn", [](DesignFacts& f) { f.chokes = 5; }, "chain", Status::Warn, 5},
      {"21 capacitors warn", [](DesignFacts& f) { f.capacitors = 21; }, "chain", Status::Warn, kAny},
      {"10 and 50 only warn", [](DesignFacts& f) { f.chokes = 10, f.capacitors = 50; }, "chain", Status::Warn, kAny},
      {"11 chokes fail", [](DesignFacts& f) { f.chokes = 11; }, "chain", Status::Fail, kAny},
      {"51 capacitors fail", [](DesignFacts& f) { f.capacitors = 51; }, "chain", Status::Fail, kAny},
      // f0 = 71.0 Hz, above 100/√2: the filter no longer attenuates its ripple.
      {"resonance near the ripple", [](DesignFacts&) {}, "resonance", Status::Fail, 70.99L},
      {"resonance well below", [](DesignFacts& f) { f.capacitors = 20; }, "resonance", Status::Ok, kAny},
      // 6 pulses: 71 Hz is far below the 300 Hz ripple, but within √2 of the
      // 100 Hz line of the supply's unbalance; 3 pulses add the 50 Hz line.
      {"6 pulses, f0 near 100 Hz", [](DesignFacts& f) { f.pulses = 6; }, "resonance", Status::Fail, 70.99L},
      {"6 pulses, f0 50 Hz", [](DesignFacts& f) { f.pulses = 6, f.capacitors = 4; }, "resonance", Status::Warn, 50.2L},
      {"6 pulses, f0 25 Hz", [](DesignFacts& f) { f.pulses = 6, f.capacitors = 16; }, "resonance", Status::Ok, 25.1L},
      {"3 pulses, f0 50 Hz", [](DesignFacts& f) { f.pulses = 3, f.capacitors = 4; }, "resonance", Status::Fail, 50.2L},
      // 1 mm over 1 cm² beside a 25 mm winding: F = 1 + 0.1·ln 50.
      {"fringing warns", [](DesignFacts&) {}, "gap_fringing", Status::Warn, 1.3912L},
      {"fringing small", [](DesignFacts& f) { f.gap_mm = 0.1L; }, "gap_fringing", Status::Ok, kAny},
      // 40 °C ambient + the permitted overheating, grown by the hot copper's
      // loss (× 1.2751 at 90 °C, × 1.1572 at 60 °C), against the enamel's class.
      {"no class", [](DesignFacts&) {}, "wire_temperature", Status::NoData, 103.755L},
      {"class 105 at 103.8 °C", [](DesignFacts& f) { f.wire_temp_class_C = 105; }, "wire_temperature", Status::Ok,
       103.755L},
      {"class 105 at 63.1 °C", [](DesignFacts& f) { f.wire_temp_class_C = 105, f.overheat_K = 20; }, "wire_temperature",
       Status::Ok, 63.144L},
      {"class 105 at 118.9 °C", [](DesignFacts& f) { f.wire_temp_class_C = 105, f.overheat_K = 60; },
       "wire_temperature", Status::Fail, 118.864L},
  };
  for (const Case& c : cases) Verify(c);
}

// The bench's worst case over the bridge design with 0.02 Ω film capacitors
// (filter_model_test solves the circuits by hand).
TEST(DesignCheck, WorstCornerUnbalanceAndTheGapToBuild) {
  const auto film = [](DesignFacts& f) { f.capacitor.kind = CapacitorKind::Film, f.capacitor.esr_ohm = 0.02L; };
  const Case cases[] = {
      {"corner: 82 % of 24 V", film, "ripple_worst", Status::Fail, 82.0419L},
      {"corner passes with more bank", [&](DesignFacts& f) { film(f), f.capacitors = 200, f.permitted_ripple = 0.05L; },
       "ripple_worst", Status::Ok, kAny},
      {"corner without ESR data", [](DesignFacts&) {}, "ripple_worst", Status::NoData, kAny},
      {"bridge on one phase: not applicable", film, "ripple_unbalance", Status::Ok, 0},
      {"converter: not applicable", [&](DesignFacts& f) { film(f), f.mains = false; }, "ripple_unbalance", Status::Ok,
       0},
      // 6 pulses, one can: 2 % × 2.1281 at 100 Hz.
      {"6 pulses near 100 Hz", [&](DesignFacts& f) { film(f), f.pulses = 6, f.capacitors = 1; }, "ripple_unbalance",
       Status::Fail, 4.2563L},
      // 3 pulses: 2 % × 0.8950 at 100 Hz beats 1 % × 1.6126 at 50 Hz.
      {"3 pulses, the larger line", [&](DesignFacts& f) { film(f), f.pulses = 3; }, "ripple_unbalance", Status::Fail,
       1.7899L},
      {"3 pulses within a 2 % limit", [&](DesignFacts& f) { film(f), f.pulses = 3, f.permitted_ripple = 0.02L; },
       "ripple_unbalance", Status::Ok, 1.7899L},
      // 1 mm over 1 cm² at k = 1, two cuts of a tape core, 25 mm winding:
      // spacers of about 0.6 mm, within a quarter of √A = 10 mm.
      {"gap in range", [](DesignFacts&) {}, "gap_build", Status::Ok, kAny},
      {"ring, gap wider than √A/4", [](DesignFacts& f) { f.mains = false, f.gap_mm = 4; }, "gap_build", Status::Warn,
       kAny},
  };
  for (const Case& c : cases) Verify(c);
}

TEST(DesignCheck, GapToBuildKeepsTheInductanceAndCountsTheCuts) {
  DesignFacts f = BridgeFacts();
  f.stack_factor = 0.85L;
  const FilterModel steel = BuildModel(f);
  EXPECT_EQ(steel.gap_count, 2);
  const Real spacer = steel.gap_build_m / 2;
  ExpectRel(steel.gap_build_m / physics::FringingFactor(spacer, 1e-4L, 25e-3L), 1e-3L / 0.85L, 1e-12L);
  const Check steel_check = Find(CheckDesign(f), "gap_build");
  ExpectRel(steel_check.value, steel.gap_build_m * 1000, 1e-15L);
  EXPECT_NE(steel_check.text.find("2 прокладки по " + FormatNumber(spacer * 1000, ',') + " мм"), std::string::npos)
      << steel_check.text;
  f.mains = false;
  f.stack_factor = 1;
  EXPECT_EQ(BuildModel(f).gap_count, 1);
  EXPECT_NE(Find(CheckDesign(f), "gap_build").text.find("прокладка "), std::string::npos);
}

TEST(DesignCheck, MinimalCurrentAboveTheNominal) {
  const Case cases[] = {
      {"0.5 A of 5 A", [](DesignFacts&) {}, "entries", Status::Ok, 0.5L},
      {"equal", [](DesignFacts& f) { f.minimal_A = 5; }, "entries", Status::Ok, 5},
      {"10 A of 5 A", [](DesignFacts& f) { f.minimal_A = 10; }, "entries", Status::Fail, 10},
  };
  for (const Case& c : cases) Verify(c);
}

TEST(DesignCheck, EveryCheckOnceInAFixedOrder) {
  const std::vector<Check> checks = CheckDesign(BridgeFacts(), '.');
  std::vector<std::string> ids;
  for (const Check& c : checks) ids.push_back(c.id);
  EXPECT_EQ(ids, std::vector<std::string>(kCheckIds.begin(), kCheckIds.end()));
  // The texts use the separator they are given.
  EXPECT_NE(Find(CheckDesign(BridgeFacts(), ','), "flux_dc").text.find("0,628"), std::string::npos)
      << Find(CheckDesign(BridgeFacts(), ','), "flux_dc").text;
}

// A choke without inductance (no turns) or with a gap of nothing makes the
// model's values infinite or undefined: those checks say no data and print a
// dash, never an infinity, and no check of the design passes them.
TEST(DesignCheck, ValuesThatAreNoFiniteNumberAreNoData) {
  const Case cases[] = {
      {"no turns: resonance at infinity", [](DesignFacts& f) { f.turns = 0; }, "resonance", Status::NoData, kAny},
      {"no gap: infinite inductance", [](DesignFacts& f) { f.gap_mm = 0; }, "flux_dc", Status::NoData, kAny},
      {"no gap: no fringing factor", [](DesignFacts& f) { f.gap_mm = 0; }, "gap_fringing", Status::NoData, kAny},
  };
  for (const Case& c : cases) Verify(c);
  for (auto change : {+[](DesignFacts& f) { f.turns = 0; }, +[](DesignFacts& f) { f.gap_mm = 0; }}) {
    DesignFacts f = BridgeFacts();
    change(f);
    for (const Check& c : CheckDesign(f)) {
      EXPECT_EQ(c.text.find("∞"), std::string::npos) << c.text;
      EXPECT_EQ(c.text.find("inf"), std::string::npos) << c.text;
      EXPECT_EQ(c.text.find("nan"), std::string::npos) << c.text;
      if (!std::isfinite(c.value)) {
        EXPECT_EQ(c.status, Status::NoData) << c.id;
      }
    }
  }
}


bool SameBits(Real x, Real y) { return std::memcmp(&x, &y, 10) == 0; }  // the 80 value bits

// The bank search builds its choke's circuit once and adds each bank to it:
// every verdict and value must be those of the checks built from scratch, for
// every kind of capacitor data, count and stop, in both modes.
TEST(CheckBank, WithTheChokeCircuitBuiltOnceGivesTheSameChecks) {
  std::vector<std::function<void(DesignFacts&)>> parts = {
      [](DesignFacts&) {},  // no ESR data
      [](DesignFacts& f) { f.capacitor.kind = CapacitorKind::Electrolytic, f.capacitor.tan_delta = 0.2L; },
      [](DesignFacts& f) {
        f.capacitor.kind = CapacitorKind::Electrolytic, f.capacitor.esr_ohm = 0.05L;
        f.capacitor.ripple_current_A = 1.5L, f.capacitor.ripple_freq_Hz = 100;
      },
      [](DesignFacts& f) { f.capacitor.kind = CapacitorKind::Film, f.capacitor.tan_delta = 0.001L; },
  };
  int compared = 0;
  for (bool mains : {true, false})
    for (const auto& part : parts)
      for (Real uF : {10.0L, 470.0L, 10000.0L})
        for (int count : {1, 3, 17, 50})
          for (Stop stop : {Stop::AtFailure, Stop::AtFailureOrNoData}) {
            DesignFacts f = BridgeFacts();
            f.mains = mains;
            if (!mains) f.base_freq_Hz = 20000, f.gamma = 0.4L, f.pulses = 2;
            part(f);
            f.capacitor.capacity_uF = uF;
            f.capacitors = count;
            const std::vector<Check> fresh = CheckBank(f, ',', stop);
            const std::vector<Check> kept = CheckBank(f, BuildChokeCircuit(f), ',', stop);
            ASSERT_EQ(kept.size(), fresh.size());
            for (size_t i = 0; i < fresh.size(); ++i) {
              SCOPED_TRACE(fresh[i].id + " at " + std::to_string(count) + " x " + std::to_string(double(uF)));
              EXPECT_EQ(kept[i].id, fresh[i].id);
              EXPECT_EQ(kept[i].status, fresh[i].status);
              EXPECT_TRUE(SameBits(kept[i].value, fresh[i].value) || (std::isnan(kept[i].value) && std::isnan(fresh[i].value)));
            }
            const FilterModel model = BuildCircuit(f);
            EXPECT_TRUE(SameBits(FirstHarmonicAtLoad(f, model, model.R_load_ohm),
                                 Respond(f, model, model.R_load_ohm, 1, false).load_first_V));
            compared += static_cast<int>(fresh.size());
          }
  EXPECT_GT(compared, 400);  // the stops let most candidates reach the later checks
}

}  // namespace
}  // namespace lcf::check::test
