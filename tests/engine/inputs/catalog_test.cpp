#include "engine/inputs/catalog.h"

#include <gtest/gtest.h>
#include "support/catalog_fixtures.h"

namespace lcf {
namespace {

Catalog Sections(std::vector<double> values, int* opens = nullptr) {
  TableBuilder b({"Section"});
  for (double v : values) b.Row({v});
  return Catalog("Wires", FixedTable(b.table(), opens));
}

TEST(SeekAbove, StopsOnTheFirstValueStrictlyAbove) {
  const struct {
    std::vector<double> values;
    Real threshold;
    bool found;
    size_t record;
  } cases[] = {
      {{0.25, 0.5, 1}, 0.5L, true, 2},  // equal does not qualify
      {{0.25, 0.5, 1}, 0.1L, true, 0},  // below the first
      {{0.25, 0.5, 1}, 1, false, 2},    // equal to the largest: at the end, on the last record
      {{1, 0.25, 2}, 0.5L, true, 0},    // table order, not the smallest
      {{0.3}, 0.3L, false, 0},          // the double 0.3 lies below three tenths in 80 bits
      {{0.1}, 0.1L, true, 0},           // while the double 0.1 lies above one tenth
  };
  for (const auto& c : cases) {
    Catalog wires = Sections(c.values);
    wires.Open();
    FieldRef section(wires, "Section");
    EXPECT_EQ(SeekAbove(wires, section, c.threshold), c.found);
    EXPECT_EQ(wires.RecNo(), c.record);
    EXPECT_EQ(wires.Eof(), !c.found);
  }
}

TEST(SeekAbove, EveryCallStartsAtTheFirstRecord) {
  Catalog wires = Sections({0.25, 0.5, 1});
  wires.Open();
  FieldRef section(wires, "Section");
  ASSERT_TRUE(SeekAbove(wires, section, 0.6L));
  EXPECT_EQ(wires.RecNo(), 2u);
  ASSERT_TRUE(SeekAbove(wires, section, 0.3L));
  EXPECT_EQ(wires.RecNo(), 1u);
}

TEST(SeekAbove, AnEmptyTableReadsNothing) {
  Catalog empty("Wires", FixedTable(TableBuilder({"Other"}).table()));
  empty.Open();
  FieldRef missing(empty, "Section");
  EXPECT_FALSE(SeekAbove(empty, missing, 0));  // no "not found": nothing was read
  EXPECT_TRUE(empty.Eof());
}

TEST(Catalog, FieldsByNameWithoutRegardToCase) {
  TableBuilder b({"SECTION", "iso_diam"}, {"typesize"});
  b.Row({2.5, 1.9}, {"ПЭВ-1"});
  Catalog wires("Wires", FixedTable(b.table()));
  wires.Open();
  EXPECT_EQ(FieldRef(wires, "Section").AsReal(), static_cast<Real>(2.5));
  EXPECT_EQ(FieldRef(wires, "Iso_Diam").AsReal(), static_cast<Real>(1.9));
  EXPECT_EQ(FieldRef(wires, "TypeSize").AsText(), "ПЭВ-1");
  EXPECT_EQ(FieldRef(wires, "Section").AsText(), "2.5");
  try {
    FieldRef(wires, "G1m").AsReal();
    FAIL();
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "Wires: Field 'G1m' not found");
  }
}

TEST(Catalog, TextsThatHoldNoNumberAndEmptyValues) {
  TableBuilder b({}, {"Capacity", "Type"});
  b.Row({}, {"", ""}).Row({}, {"n/a", "К50-35"});
  Catalog cap("Cap", FixedTable(b.table()));
  cap.Open();
  FieldRef capacity(cap, "Capacity"), type(cap, "Type");
  cap.First();
  EXPECT_EQ(capacity.AsReal(), 0);
  EXPECT_EQ(type.AsText(), "");
  cap.Next();
  try {
    capacity.AsReal();
    FAIL();
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "Cap: 'n/a' in field 'Capacity' of record 2 is not a number");
  }
}

TEST(Catalog, OpenCloseAndCursor) {
  int opens = 0;
  Catalog wires = Sections({1, 2}, &opens);
  wires.SetTableName("/somewhere/Wires.Db");
  wires.Open();
  wires.Open();  // already open: nothing happens
  EXPECT_EQ(opens, 1);
  EXPECT_THROW(wires.SetTableName("other"), CalcError);
  wires.First();
  wires.Next();
  EXPECT_FALSE(wires.Eof());
  wires.Next();  // past the last: stays on it
  EXPECT_TRUE(wires.Eof());
  EXPECT_EQ(wires.RecNo(), 1u);
  wires.Close();
  wires.Close();
  EXPECT_FALSE(wires.Active());
  wires.Open();
  EXPECT_EQ(opens, 2);
}

}  // namespace
}  // namespace lcf
