// The choke's temperature: each formula against a value worked by hand, the
// thermal model against a second method, and the check through CheckDesign.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "check/choke_heat.h"
#include "check/core_loss.h"
#include "check/design_check.h"
#include "check/physics.h"

namespace lcf::check {
namespace {

using test::ExpectRel;

// The bridge fixture's chokes on ШЛ10х10 of steel 3422 (a = b = c = 10 mm,
// h = 25 mm, overall 40 × 35 mm; 7.65 g/cm³ · 0.85 · 85.708 mm · 1 cm² = 55.73 g).
DesignFacts OnShellCore(const char* grade) {
  DesignFacts f = test::BridgeFacts();
  f.core.a_mm = 10;
  f.core.b_mm = 10;
  f.core.c_mm = 10;
  f.core.cc_mm = 40;
  f.core.hh_mm = 35;
  f.core.mass_g = 7.65L * 0.85L * (70 + kPi * 5) * 100 / 1000;
  f.core.path_cm = 8.5708L;
  f.core.material = grade;
  return f;
}

TEST(ChokeHeat, FormulasWorkedByHand) {
  const SteelGrade& g3411 = *FindSteelGrade("3411");
  const FerriteMaterial& f3c90 = *FindFerriteMaterial("3C90");
  struct Case {
    const char* what;
    Real actual, expected;
  };
  const Case cases[] = {
      // 450·0.1^0.826 and 450·0.01^0.826.
      {"1 W over 10 cm²", physics::McLymanTemperatureRise(1, 1e-3L), 67.175748431054840L},
      {"0.5 W over 50 cm²", physics::McLymanTemperatureRise(0.5L, 5e-3L), 10.027958171716369L},
      // And back: 10·(67.1757…/450)^(1/0.826) = 10·0.1; 50·(50/450)^1.21065 = 3.4971.
      {"67.18 K over 10 cm²", physics::McLymanLossForRise(67.175748431054840L, 1e-3L), 1},
      {"50 K over 50 cm²", physics::McLymanLossForRise(50, 5e-3L), 3.4971376675436580L},
      // 2·(40·35 + 40·30 + 35·30) mm², the coil 10 mm out of either face.
      {"ШЛ10х10 with its coil", physics::ShellChokeSurface(10, 10, 40, 35), 7300e-6L},
      // 2·(80·70 + 80·65 + 70·65) mm².
      {"ШЛ20х25 with its coil", physics::ShellChokeSurface(25, 20, 80, 70), 30700e-6L},
      // К28х16х9 wound 4 mm deep: 2·π/4·36² + π·36·17 mm².
      {"К28х16х9 wound", physics::RingChokeSurface(16, 28, 9), 3958.406743523139e-6L},
      // The grade's own table points come back.
      {"3411 at 1.0 T, 50 Hz", SteelSpecificLoss(g3411, 1, 50), 0.80L},
      {"3411 at 1.5 T, 50 Hz", SteelSpecificLoss(g3411, 1.5L, 50), 1.75L},
      // 0.8·2^1.68; 1.75·(1/3)^n, n = ln(1.75/0.8)/ln 1.5 = 1.93052.
      {"3411 at 1.0 T, 100 Hz", SteelSpecificLoss(g3411, 1, 100), 2.5634236082867905L},
      {"3411 at 0.5 T, 50 Hz", SteelSpecificLoss(g3411, 0.5L, 50), 0.20986737819452933L},
      // 3.2e-3·(10⁵)^1.46·0.1^2.75 kW/m³ at 100 °C, where ct = 1.
      {"3C90 at 0.1 T, 100 kHz, 100 °C", FerriteVolumeLoss(f3c90, 0.1L, 1e5L, 100), 113540.28455474412L},
      // ct(60 °C) = 2.45 − 1.86 + 0.594 = 1.184.
      {"3C90 at 0.2 T, 25 kHz, 60 °C", FerriteVolumeLoss(f3c90, 0.2L, 25e3L, 60), 119488.62991776004L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRel(c.actual, c.expected, 1e-9L);
  }
}

TEST(ChokeHeat, CoreLossOfTheMaterialsTheCatalogueNames) {
  DesignFacts ring = test::BridgeFacts();
  ring.mains = false;
  ring.overheat_K = 60;  // ferrite at 100 °C, where its fit's ct is 1
  ring.core.a_mm = 6;
  ring.core.b_mm = 9;
  ring.core.path_cm = 6.8L;
  ring.core.material = "3C90";
  // 113.54 kW/m³ over 6 · 9 mm² · 68 mm.
  ExpectRel(CoreLossOfOneChoke(ring, 0.1L, 1e5L), 113540.28455474412L * 6 * 9 * 68e-9L, 1e-9L);
  ring.core.material = "2000НМ";  // estimated as 3C90
  ExpectRel(CoreLossOfOneChoke(ring, 0.1L, 1e5L), 113540.28455474412L * 6 * 9 * 68e-9L, 1e-9L);

  const DesignFacts steel = OnShellCore("3411");
  ExpectRel(CoreLossOfOneChoke(steel, 1, 50), 0.8L * steel.core.mass_g / 1000, 1e-9L);

  for (const char* unknown : {"", "3421", "N87", "2000нм"}) {
    ring.core.material = unknown;
    EXPECT_TRUE(std::isnan(CoreLossOfOneChoke(ring, 0.1L, 1e5L))) << unknown;
    EXPECT_TRUE(std::isnan(CoreLossOfOneChoke(OnShellCore(unknown), 1, 50))) << unknown;
  }
}

// McLyman's fit against the heat balance of free convection and radiation.
// Over 0.005–0.2 W/cm² and surfaces 2–10 cm tall, McLyman reads 4–34 % hotter:
// his fit is to wound parts whose inner layers run above the surface, the
// balance sees the surface alone, and a shorter surface sheds more by
// convection. Outside 1.0–1.4 one of the two would be wrong.
TEST(ChokeHeat, McLymanAgainstConvectionAndRadiation) {
  for (Real density_W_cm2 : {0.005L, 0.01L, 0.02L, 0.05L, 0.1L, 0.2L}) {
    for (Real height_m : {0.02L, 0.05L, 0.1L}) {
      const Real area_m2 = 0.01L, loss_W = density_W_cm2 * area_m2 * 1e4L;
      const Real mclyman = physics::McLymanTemperatureRise(loss_W, area_m2);
      const Real balance = physics::ConvectionRadiationRise(loss_W, area_m2, height_m, physics::kAmbientC);
      SCOPED_TRACE(std::to_string(static_cast<double>(density_W_cm2)) + " W/cm², " +
                   std::to_string(static_cast<double>(height_m)) + " m");
      EXPECT_GT(mclyman / balance, 1.0L);
      EXPECT_LT(mclyman / balance, 1.4L);
    }
  }
  // The balance itself at 40 K over a 5 cm surface in 40 °C air: convection
  // 1.42·(40/0.05)^¼·40 = 302.0 W/m², radiation 0.9·σ·(353.15⁴ − 313.15⁴) =
  // 302.6 W/m².
  const Real shed = 1.42L * powl(800, 0.25L) * 40 + 0.9L * 5.670374419e-8L * (powl(353.15L, 4) - powl(313.15L, 4));
  ExpectRel(physics::ConvectionRadiationRise(shed, 1, 0.05L, 40), 40, 1e-9L);
}

// The bridge fixture's chokes on ШЛ10х10, worked by hand: the ladder gives a
// choke ripple of 18.410 A at 100 Hz (13.046 A RMS over 32 harmonics) with two
// 1000 µF capacitors, 10.576 A (7.5166 A RMS) with twenty at 2 A. Copper:
// 0.2 Ω · (1 + 0.00393·(40 + ΔT − 20)) · (I² + I_ripple²); core: B̂ = µ0·100·I₁/1 mm
// (2.3135 T, 1.3290 T), 1.75·2^1.68·(B̂/1.5)^1.93052 W/kg of 55.73 g, twice;
// the rise 450·(P/2/73 cm²)^0.826.
TEST(ChokeHeat, ThroughCheckDesign) {
  struct Case {
    const char* what;
    const char* grade;
    std::function<void(DesignFacts&)> change;
    Real copper_W, core_W, rise_K;
    Status status;
  };
  const auto none = [](DesignFacts&) {};
  const auto cooler = [](DesignFacts& f) {
    f.capacitors = 20;
    f.nominal_A = 2;
    f.overheat_K = 100;
  };
  const Case cases[] = {
      {"too hot", "3422", none, 49.777699560679004L, 1.4427131955846035L, 189.43360926363118L, Status::Fail},
      // The copper alone is too hot: no core loss can cool it.
      {"too hot from copper alone", "", none, 49.777699560679004L, NAN, 185.01537401556874L, Status::Fail},
      {"cool enough", "3422", cooler, 17.80606784632178L, 0.49476978044526826L, 80.95768375921314L, Status::Ok},
      // Within the limit without the core's loss: not checked.
      {"no loss data", "", cooler, 17.80606784632178L, NAN, 79.14550282419216L, Status::NoData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignFacts f = OnShellCore(c.grade);
    c.change(f);
    const Check check = test::Find(CheckDesign(f, '.'), "choke_temperature");
    EXPECT_EQ(check.status, c.status) << check.text;
    ExpectRel(check.value, c.rise_K, 1e-6L);
    EXPECT_EQ(check.limit, f.overheat_K);
    EXPECT_EQ(check.unit, "К");
    EXPECT_EQ(check.text.find("учтена только медь") != std::string::npos, std::isnan(c.core_W)) << check.text;
    // The model the JSON shows holds the same figures.
    const FilterModel m = BuildModel(f);
    ExpectRel(m.P_copper_W, c.copper_W, 1e-6L);
    if (std::isnan(c.core_W))
      EXPECT_TRUE(std::isnan(m.P_core_W));
    else
      ExpectRel(m.P_core_W, c.core_W, 1e-6L);
    ExpectRel(m.A_surface_m2, 7300e-6L, 1e-9L);
    EXPECT_EQ(m.dT_K, check.value);
    // The checked mode refuses with it too.
    EXPECT_EQ(test::Find(CheckDesignToRefuse(f), "choke_temperature").status, c.status);
  }
}

// The check's text and the model say when the core loss is an estimate: for
// every material of the loss tables as its row is marked, and never where the
// tables do not know the material, since then there is no core loss to doubt.
TEST(ChokeHeat, SaysWhenTheCoreLossIsAnEstimate) {
  // The shipped catalogues' materials: no published loss table could be read.
  EXPECT_TRUE(FindSteelGrade("3422")->estimated);
  EXPECT_TRUE(FindFerriteMaterial("2000НМ")->estimated);

  // The bridge fixture at 20 kHz on К28х16х9 rings.
  DesignFacts ring = test::BridgeFacts();
  ring.mains = false;
  ring.gamma = 0.2L;
  ring.base_freq_Hz = 20000;
  ring.core.a_mm = 6;
  ring.core.b_mm = 9;
  ring.core.d_mm = 16;
  ring.core.dd_mm = 28;
  ring.core.path_cm = 6.8L;
  const auto on_ring = [&](const std::string& material) {
    DesignFacts f = ring;
    f.core.material = material;
    return f;
  };
  struct Case {
    std::string what;
    DesignFacts facts;
    bool has_loss, estimated;
  };
  std::vector<Case> cases = {
      {"steel without a grade", OnShellCore(""), false, false},
      {"a ferrite the tables do not know", on_ring("N87"), false, false},
  };
  for (const std::string& grade : SteelGradeNames())
    cases.push_back({"steel " + grade, OnShellCore(grade.c_str()), true, FindSteelGrade(grade)->estimated});
  for (const std::string& material : FerriteMaterialNames())
    cases.push_back({"ferrite " + material, on_ring(material), true, FindFerriteMaterial(material)->estimated});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Check check = test::Find(CheckDesign(c.facts, '.'), "choke_temperature");
    EXPECT_EQ(check.text.find("учтена только медь") == std::string::npos, c.has_loss) << check.text;
    EXPECT_EQ(check.text.find("потери в сердечнике — оценка") != std::string::npos, c.estimated) << check.text;
    const FilterModel m = BuildModel(c.facts);
    EXPECT_EQ(std::isnan(m.P_core_W), !c.has_loss);
    EXPECT_EQ(m.core_loss_estimated, c.estimated);
  }
}

// Near the permitted overheating a choke warns, as a capacitor near its
// rating does: within its last tenth. The rise grows a little with the limit
// too, the copper being taken at ambient plus the limit.
TEST(ChokeHeat, WarnsWithinATenthOfThePermittedOverheating) {
  struct Case {
    Real limit, rise_K;
    Status status;
  };
  const Case cases[] = {
      {70, 75.70854883002313L, Status::Fail},
      {80, 77.46653832585147L, Status::Warn},  // above 72
      {88, 78.86689435497733L, Status::Ok},    // below 79.2
  };
  for (const Case& c : cases) {
    DesignFacts f = OnShellCore("3422");
    f.capacitors = 20;
    f.nominal_A = 2;
    f.overheat_K = c.limit;
    const Check check = test::Find(CheckDesign(f), "choke_temperature");
    ExpectRel(check.value, c.rise_K, 1e-6L);
    EXPECT_EQ(check.status, c.status) << static_cast<double>(c.limit);
  }
}

}  // namespace
}  // namespace lcf::check
