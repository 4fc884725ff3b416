// The indexes of the searches against the scans they replace, on tables with
// equal values, at thresholds equal to a value and one step either side of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/search/above_index.h"
#include "engine/search/capacity_index.h"
#include "rig.h"

namespace lcf::test {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();

// Every value of the table, and the neighbours of each.
std::vector<Real> ThresholdsAround(const std::vector<double>& values) {
  std::vector<Real> out = {-kInf, kInf};
  for (double v : values)
    for (Real t : {static_cast<Real>(v), nextafterl(v, -kInf), nextafterl(v, kInf)}) out.push_back(t);
  return out;
}

const std::vector<std::vector<double>> kTables = {
    {5, 5},                   // two records of equal mass
    {1, 5, 5, 7, 7, 7, 9},    // runs of equal values
    {9, 5, 5, 9, 1, 12, 12},  // out of order: the running maximum decides
    {3},
    {},
};

TEST(SearchIndexes, AboveIndexStopsWhereTheScanStops) {
  for (const auto& values : kTables) {
    std::vector<std::vector<double>> rows;
    for (double v : values) rows.push_back({v, 1, 1, 1});
    Rig rig(Wires(rows));
    rig.OpenAll();
    FieldRef field(rig.wire, "Section");
    AboveIndex index;
    for (const Real t : ThresholdsAround(values)) {
      SCOPED_TRACE(testing::Message() << values.size() << " records, threshold " << static_cast<double>(t));
      const bool scan = SeekAbove(rig.wire, field, t);
      const size_t scan_at = rig.wire.RecNo();
      const bool scan_eof = rig.wire.Eof();
      EXPECT_EQ(index.Seek(rig.wire, field, t), scan);
      EXPECT_EQ(rig.wire.RecNo(), scan_at);
      EXPECT_EQ(rig.wire.Eof(), scan_eof);
    }
  }
}

TEST(SearchIndexes, CapacityIndexFindsTheFirstCapacityAboveTheShare) {
  std::vector<double> values;
  for (int i = 0; i < 200; ++i) values.push_back(i % 7 == 3 ? 976.5625 : 100.0 + (i * 37) % 1000);
  values[128] = 2000;  // first of its block of 64, after a block the share passes over
  values[131] = 2000;
  std::vector<std::vector<double>> rows;
  for (double v : values) rows.push_back({v, 100, 1});
  Rig rig(SmallWires(), SmallSteel(), SmallFerrite(), Capacitors(rows));
  rig.OpenAll();
  FieldRef field(rig.cap, "Capacity");
  CapacityIndex index;
  index.Refresh(rig.cap, field);
  ASSERT_TRUE(index.Complete());
  for (const Real share : ThresholdsAround({976.5625, 2000, 100, 1099})) {
    for (size_t from : {size_t{0}, size_t{3}, size_t{64}, size_t{128}, size_t{129}, size_t{199}, size_t{200}}) {
      size_t want = from;
      while (want < values.size() && !(values[want] > share)) ++want;
      EXPECT_EQ(index.NextAbove(from, share), want) << "share " << static_cast<double>(share) << " from " << from;
    }
  }
}

}  // namespace
}  // namespace lcf::test
