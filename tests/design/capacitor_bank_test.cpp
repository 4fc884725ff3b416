#include <gtest/gtest.h>

#include <cmath>

#include "designer_hook.h"
#include "rig.h"

namespace lcf::test {
namespace {

// One steel core that takes 0.01 H in a single choke, so ChokeInd is 0.01 H.
const CatalogTable kWire = Wires({{2.8, 1.9, 2.0, 25}});
const CatalogTable kCore = SteelCores({{1000, 100, 15, 20, 25, 25, 50, 20, 90}});

struct Case {
  const char* name;
  const char* min_current;
  Real C;
  CatalogTable caps;
  int count;      // 0: no bank
  size_t record;  // the chosen one
};

// With ChokeInd 0.01 H, 10 A nominal, 1 A minimal and 24 V, a 1000 µF type needs
// more than ≈ 62.9526 V alone and ≈ 52.9495 V with two in parallel. Both search
// implementations, the plain scan and the indexed one.
TEST(CapacitorBank, ChoiceAndCount) {
  const Case cases[] = {
      {"rating just above the surge", "1", 1e-4L, Capacitors({{1000, 62.96, 10}}), 1, 0},
      {"rating just below it: two in parallel", "1", 1e-4L, Capacitors({{1000, 62.95, 10}}), 2, 0},
      {"two in parallel lower the surge to ≈ 52.9495", "1", 1e-4L, Capacitors({{1000, 52.94, 10}}), 3, 0},
      {"taking part from two on, qualifying at three", "1", 1.5e-3L, Capacitors({{1000, 52.94, 10}}), 3, 0},
      {"equal capacities: the first that qualifies", "1", 1.5e-3L,
       Capacitors({{1000, 52.94, 10}, {1000, 52.96, 10}, {1000, 60, 10}}), 2, 1},
      {"capacity equal to the share of four is passed over at four", "10", 0.00390625L,
       Capacitors({{976.5625, 100, 1}}), 5, 0},
      {"capacity equal to the share is passed over", "10", 0.0009765625L,
       Capacitors({{976.5625, 100, 1}, {1000, 100, 1}}), 1, 1},
      {"first qualifying record, not the best one", "10", 1e-4L, Capacitors({{10000, 400, 50}, {220, 63, 2}}), 1, 0},
      {"a share too large for any: more in parallel", "10", 0.0025L, Capacitors({{1000, 100, 10}}), 3, 0},
      {"equal currents: the surge is 1.2 × 24 V", "10", 1e-4L, Capacitors({{1000, 28.79, 1}, {1000, 28.81, 1}}), 1, 1},
      {"minimal above nominal lowers the surge", "20", 1e-4L, Capacitors({{1000, 28.79, 1}}), 1, 0},
  };
  for (const bool plain : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (plain ? ", plain scans" : ", indexed"));
      Rig rig(kWire, kCore, FerriteCores({}), c.caps);
      rig.designer.SetReferenceSearches(plain);
      rig.entries.mains = true;
      DesignState& s = MutableState(rig.designer);
      s.NomCur = 10;
      s.MinCur = ParseReal(c.min_current, ',');
      s.LoadVolt = 24;
      s.StackFactor = 0.85L;
      rig.OpenAll();
      Real mass = 0;
      ASSERT_EQ(rig.designer.DesignFilter(mass, 0.01L, c.C), c.count > 0);
      ASSERT_EQ(s.ChokeCount, 1);
      EXPECT_EQ(s.CapCount, c.count);
      EXPECT_EQ(rig.cap.RecNo(), c.record);
    }
}

}  // namespace
}  // namespace lcf::test
