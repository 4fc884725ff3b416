// The checked design over small catalogues: what it returns fails no check,
// it picks other parts where the plain method's fail, it names what it could
// not meet, and it leaves the plain method as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "rig.h"
#include "check/design_check.h"
#include "check_fixture.h"

namespace lcf::test {
namespace {

using check::Status;

constexpr const char* kCheckedLine = "Проверенный расчет: ни одна проверка конструкции не дала отказа";

std::string LastLine(const std::vector<std::string>& report) {
  for (auto it = report.rbegin(); it != report.rend(); ++it)
    if (!it->empty()) return *it;
  return "";
}

// The small steel cores, of steel 3422: the choke's temperature can be
// checked.
CatalogTable GradedSteel() {
  CatalogTable steel = SmallSteel();
  AddTextField(steel, "Grade", "3422");
  return steel;
}

CatalogTable BridgeCaps() {
  return Capacitors({{100, 16, 2}, {4700, 35, 40}, {4700, 63, 60}, {10000, 100, 120}}, {"А", "Б", "В", "Г"});
}

// Mains, 24 V, 5 A after a bridge, with a choice of 35 V and 63 V cans of
// equal capacity: the plain method's surge margin (1.2 × 24 V and the load
// step) takes the 35 V can, which the no-load peak of 37.7 V overstresses.
Rig BridgeRig() {
  Rig rig(SmallWires(), GradedSteel(), SmallFerrite(), BridgeCaps());
  rig.entries.mains = true;
  rig.entries.load_voltage = "24";
  rig.entries.nom_current = "5";
  rig.entries.min_current = "5";
  rig.entries.pulse_coef = "10";
  return rig;
}

TEST(CheckedDesign, ReturnsADesignThatFailsNoCheck) {
  for (bool mains : {true, false}) {
    SCOPED_TRACE(mains ? "mains" : "converter");
    Rig rig = mains ? BridgeRig() : Rig();
    rig.designer.SetCheckedMode(true);
    rig.designer.SetAcceptNoData(true);
    bool found = false;
    ASSERT_EQ(rig.Press(&found), "");
    ASSERT_TRUE(found) << rig.designer.NoDesignMessage();
    const auto checks = check::CheckDesign(rig.design->facts);
    for (const check::Check& c : checks) EXPECT_NE(c.status, Status::Fail) << c.id << ": " << c.text;
    EXPECT_NE(std::find(rig.report.begin(), rig.report.end(), kCheckedLine), rig.report.end());
    EXPECT_FALSE(rig.AnyOpen());
  }
}

TEST(CheckedDesign, TakesTheCapacitorTheNoLoadPeakAllows) {
  Rig plain = BridgeRig();
  ASSERT_EQ(plain.Press(), "");
  EXPECT_EQ(plain.design->parts.cap_type, "Б");
  EXPECT_EQ(check::test::Find(check::CheckDesign(plain.design->facts), "cap_voltage").status, Status::Fail);

  Rig checked = BridgeRig();
  checked.designer.SetCheckedMode(true);
  checked.designer.SetAcceptNoData(true);
  ASSERT_EQ(checked.Press(), "");
  EXPECT_EQ(checked.design->parts.cap_type, "В");
}

TEST(CheckedDesign, LeavesThePlainMethodAsItWas) {
  for (bool mains : {true, false}) {
    SCOPED_TRACE(mains ? "mains" : "converter");
    Rig plain = mains ? BridgeRig() : Rig();
    ASSERT_EQ(plain.Press(), "");
    Rig both = mains ? BridgeRig() : Rig();
    both.designer.SetCheckedMode(true);
    both.designer.SetAcceptNoData(true);
    ASSERT_EQ(both.Press(), "");
    both.designer.SetCheckedMode(false);
    both.report.clear();
    ASSERT_EQ(both.Press(), "");
    EXPECT_EQ(StateDifference(plain.designer.State(), both.designer.State()), "");
    EXPECT_EQ(plain.report, both.report);
    EXPECT_NE(LastLine(plain.report), kCheckedLine);
  }
}

TEST(CheckedDesign, NamesTheCheckThatCouldNotBeMet) {
  // Cores whose catalogue puts their flux limit out of reach, at the lowest
  // Bsat believed.
  CatalogTable steel = SteelCores({kSteelRows[1], kSteelRows[2]}, {kSteelNames[1], kSteelNames[2]});
  AddNumberField(steel, "Bsat", 0.05);
  Rig rig(SmallWires(), steel, SmallFerrite(), SmallCaps());
  rig.entries.mains = true;
  bool found = true;
  rig.designer.SetCheckedMode(true);
  ASSERT_EQ(rig.Press(&found), "");
  EXPECT_FALSE(found);
  const std::string message = rig.designer.NoDesignMessage();
  EXPECT_NE(message.find("«Индукция"), std::string::npos) << message;
  EXPECT_EQ(message.find("flux"), std::string::npos) << message;
  EXPECT_TRUE(rig.report.empty());
  rig.designer.SetCheckedMode(false);
  EXPECT_EQ(rig.designer.NoDesignMessage(), kNoDesignMessage);
}

// The bridge's parts with what the checks read: electrolytic cans with their
// dissipation and ripple current, wire of thermal class 155.
Rig BridgeRigWithData() {
  CatalogTable caps = BridgeCaps();
  AddNumberField(caps, "TanDelta", {0.3, 0.2, 0.15, 0.1});
  AddNumberField(caps, "TanDeltaFreq", 100);
  AddNumberField(caps, "RippleCur", {0.2, 2.5, 3, 6});
  AddNumberField(caps, "RippleFreq", 100);
  AddTextField(caps, "Kind", "electrolytic");
  CatalogTable wires = SmallWires();
  AddNumberField(wires, "TempClass", 155);
  Rig rig(wires, GradedSteel(), SmallFerrite(), caps);
  rig.entries = BridgeRig().entries;
  return rig;
}

// A check that cannot be made for want of catalogue data does not pass: the
// checked design refuses such parts, names that check when nothing is left,
// and takes them only when told to, naming what it could not check.
TEST(CheckedDesign, RefusesWhatItCouldNotCheckUnlessAccepted) {
  Rig refused = BridgeRig();  // no ESR, tgδ, ripple current nor wire class
  refused.designer.SetCheckedMode(true);
  bool found = true;
  ASSERT_EQ(refused.Press(&found), "");
  EXPECT_FALSE(found);
  const std::string message = refused.designer.NoDesignMessage();
  // People's words: the check's title in «», no id.
  EXPECT_NE(message.find("«Пульсации на нагрузке»"), std::string::npos) << message;
  EXPECT_EQ(message.find("(ripple)"), std::string::npos) << message;
  EXPECT_NE(message.find("нет данных"), std::string::npos) << message;

  Rig accepted = BridgeRig();
  accepted.designer.SetCheckedMode(true);
  accepted.designer.SetAcceptNoData(true);
  ASSERT_EQ(accepted.Press(&found), "");
  ASSERT_TRUE(found);
  EXPECT_EQ(LastLine(accepted.report),
            "Не проверено за отсутствием данных: «Пульсации на нагрузке», «Ток пульсаций конденсатора», "
            "«Нагревостойкость провода», «Пульсации в худшем случае»");

  // With the data, nothing needs accepting and the verdict has its one line.
  Rig full = BridgeRigWithData();
  full.designer.SetCheckedMode(true);
  ASSERT_EQ(full.Press(&found), "");
  ASSERT_TRUE(found) << full.designer.NoDesignMessage();
  EXPECT_EQ(LastLine(full.report), kCheckedLine);
  for (const check::Check& c : check::CheckDesign(full.design->facts))
    EXPECT_TRUE(c.status == Status::Ok || c.status == Status::Warn) << c.id << ": " << c.text;
}

}  // namespace
}  // namespace lcf::test
