// Tables written by pxlib read back field by field, bit for bit; and the errors
// for files that are no readable table.
#include "catalog/paradox/paradox_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "px_writer.h"
#include "temp_dir.h"

namespace lcf {
namespace {

using test::PxField;
using test::PxRecord;
using test::PxWriter;
using test::TempDir;

const CatalogColumn& Column(const CatalogTable& table, const std::string& name) {
  for (const CatalogColumn& column : table.columns)
    if (column.name == name) return column;
  throw std::runtime_error("no column " + name);
}

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Every type pxlib writes that reads as a number, with the values at the edges
// of each: extremes, subnormals, decimals that no double holds. (pxlib writes
// -0 as +0, so the sign of zero is not among them.)
TEST(ParadoxTable, NumericFieldsReadBackBitForBit) {
  TempDir dir;
  const std::string path = dir / "all.db";
  const std::vector<PxField> fields = {
      {"Number", pxfNumber, 8},   {"Money", pxfCurrency, 8}, {"Short", pxfShort, 2}, {"Long", pxfLong, 4},
      {"Auto", pxfAutoInc, 4},    {"Bcd", pxfBCD, 17, 4},    {"Date", pxfDate, 4},   {"Time", pxfTime, 4},
      {"Stamp", pxfTimestamp, 8}, {"Flag", pxfLogical, 1},
  };
  struct Row {
    double number;
    double money;
    long short_value;
    long long_value;
    long autoinc;
    const char* bcd;
    long date;
    long time;
    double stamp;
    long flag;
  };
  const double min_subnormal = std::numeric_limits<double>::denorm_min();
  const std::vector<Row> rows = {
      {0.0, 0.0, 0, 0, 1, "0.0", 1, 0, 0.0, 0},  // pxlib writes stray digits for a BCD text with no point
      {1.0, 2.0, 3, 4, 5, "7.0", 6, 7, 8.0, 1},
      {-1e-320, -5e-324, 1, 1, 2, "123.45", 730000, 1000, 6.3e13, 1},
      {0.1, 0.3, -1, -1, 3, "-123.45", 738000, 86399999, 6.37e13, 0},
      {DBL_MAX, 1e15, 32767, INT_MAX, 4, "0.0001", 2, 1, 1.0, 1},
      {-DBL_MAX, -1e15, -32767, -INT_MAX, 5, "-0.0001", 3, 2, -1.0, 0},
      {DBL_MIN, 12345.67, 100, 70000, 6, "9999999999999999999999999999.9999", 4, 3, 0.5, 1},
      {min_subnormal, -0.01, -100, -70000, 7, "-9999999999999999999999999999.9999", 5, 4, 2.5, 0},
      {M_PI, 1e-300, 2, 123456789, 8, "3.1415", 6, 5, 1e300, 1},
  };
  {
    PxWriter writer(path, fields);
    for (const Row& r : rows)
      writer.Put({r.number, r.money, r.short_value, r.long_value, r.autoinc, std::string(r.bcd), r.date, r.time,
                  r.stamp, r.flag});
  }
  const CatalogTable table = ReadParadoxTable(path);
  ASSERT_EQ(table.records, rows.size());
  ASSERT_EQ(table.columns.size(), fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(table.columns[i].name, fields[i].name);
    EXPECT_FALSE(table.columns[i].is_text);
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE("record " + std::to_string(r + 1));
    const Row& row = rows[r];
    const double expected[] = {row.number,
                               row.money,
                               static_cast<double>(row.short_value),
                               static_cast<double>(row.long_value),
                               static_cast<double>(row.autoinc),
                               std::strtod(row.bcd, nullptr),
                               static_cast<double>(row.date),
                               static_cast<double>(row.time),
                               row.stamp,
                               static_cast<double>(row.flag)};
    for (size_t c = 0; c < fields.size(); ++c) {
      EXPECT_TRUE(table.columns[c].valid[r]) << fields[c].name;
      EXPECT_EQ(Bits(table.columns[c].numbers[r]), Bits(expected[c]))
          << fields[c].name << ": " << table.columns[c].numbers[r] << " for " << expected[c];
    }
  }
}

TEST(ParadoxTable, AlphaIsUtf8TextAndTheNumberItHolds) {
  TempDir dir;
  const std::string path = dir / "alpha.db";
  std::string full_width;
  for (int i = 0; i < 20; ++i) full_width += "Ж";  // 20 bytes in Windows-1251: no NUL left
  struct Case {
    std::string text;
    bool number;
    double value;
  };
  const std::vector<Case> cases = {
      {"ШЛ20х25", false, 0},  {"К28х16х9", false, 0}, {"К50-35", false, 0},         {full_width, false, 0},
      {"", true, 0},          {"0.3", true, 0.3},     {"12,5", true, 12.5},         {" 7 ", true, 7},
      {"-1e-3", true, -1e-3}, {"1.5.2", false, 0},    {"1,5.2", false, 0},          {"2 мкФ", false, 0},
      {"Ёё№ «»", false, 0},   {"1e-400", true, 0},    {"4.9e-324", true, 4.9e-324}, {"1e400", false, 0},
  };
  {
    PxWriter writer(path, {{"Type", pxfAlpha, 20}, {"Mass", pxfNumber, 8}});
    for (const Case& c : cases) writer.Put({c.text, 1.0});
    writer.Put({});  // every field empty
  }
  const CatalogTable table = ReadParadoxTable(path);
  ASSERT_EQ(table.records, cases.size() + 1);
  const CatalogColumn& type = Column(table, "Type");
  EXPECT_TRUE(type.is_text);
  for (size_t r = 0; r < cases.size(); ++r) {
    SCOPED_TRACE(cases[r].text);
    EXPECT_EQ(type.texts[r], cases[r].text);
    EXPECT_EQ(type.valid[r] != 0, cases[r].number);
    if (cases[r].number) {
      EXPECT_EQ(Bits(type.numbers[r]), Bits(cases[r].value));
    }
  }
  const size_t empty = cases.size();
  EXPECT_EQ(type.texts[empty], "");
  EXPECT_TRUE(type.valid[empty]);
  EXPECT_EQ(type.numbers[empty], 0);
  EXPECT_TRUE(Column(table, "Mass").valid[empty]);
  EXPECT_EQ(Bits(Column(table, "Mass").numbers[empty]), Bits(0.0));
}

// The header's code page decides the conversion, of the values and of the
// field names alike.
TEST(ParadoxTable, TextInTheCodePageOfTheHeader) {
  TempDir dir;
  for (const int code_page : {1251, 866}) {
    SCOPED_TRACE(code_page);
    const std::string path = dir / ("cp" + std::to_string(code_page) + ".db");
    {
      PxWriter writer(path, {{"Масса", pxfNumber, 8}, {"Тип", pxfAlpha, 16}}, code_page);
      writer.Put({2.5, std::string("Дроссель Д-13")});
    }
    const CatalogTable table = ReadParadoxTable(path);
    ASSERT_EQ(table.records, 1u);
    EXPECT_EQ(table.columns[0].name, "Масса");
    EXPECT_EQ(table.columns[1].name, "Тип");
    EXPECT_EQ(table.columns[1].texts[0], "Дроссель Д-13");
    EXPECT_EQ(table.columns[0].numbers[0], 2.5);
  }
}

// A code page of two-byte characters is converted value by value; a byte that
// starts no character becomes U+FFFD.
TEST(ParadoxTable, MultiByteCodePage) {
  TempDir dir;
  const std::string path = dir / "cp932.db";
  {
    PxWriter writer(path, {{"Name", pxfAlpha, 12}}, 932);
    writer.Put({std::string("トランス")});
    writer.Put({std::string("Core 28")});
  }
  std::string bytes = test::ReadBytes(path);
  const size_t at = bytes.find("Core");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 4] = '\x81';  // a lead byte with a space after it
  test::WriteBytes(path, bytes);
  const CatalogTable table = ReadParadoxTable(path);
  ASSERT_EQ(table.records, 2u);
  EXPECT_EQ(table.columns[0].texts[0], "トランス");
  EXPECT_EQ(table.columns[0].texts[1], "Core\uFFFD28");
}

TEST(ParadoxTable, ManyRecordsAcrossBlocksInTheirOrder) {
  TempDir dir;
  const std::string path = dir / "many.db";
  const int count = 3000;
  {
    PxWriter writer(path, {{"Section", pxfNumber, 8}, {"Index", pxfLong, 4}, {"Name", pxfAlpha, 10}});
    for (int i = 0; i < count; ++i) writer.Put({i * 0.001, static_cast<long>(count - i), "В" + std::to_string(i)});
  }
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  ASSERT_GT(st.st_size, 2048 * 20) << "the table should span many blocks";
  const CatalogTable table = ReadParadoxTable(path);
  ASSERT_EQ(table.records, static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(Bits(table.columns[0].numbers[i]), Bits(i * 0.001)) << i;
    ASSERT_EQ(table.columns[1].numbers[i], count - i) << i;
    ASSERT_EQ(table.columns[2].texts[i], "В" + std::to_string(i)) << i;
  }
}

TEST(ParadoxTable, EmptyTable) {
  TempDir dir;
  const std::string path = dir / "empty.db";
  { PxWriter writer(path, {{"Gst", pxfNumber, 8}, {"TypeSize", pxfAlpha, 20}}); }
  const CatalogTable table = ReadParadoxTable(path);
  EXPECT_EQ(table.records, 0u);
  ASSERT_EQ(table.columns.size(), 2u);
  EXPECT_EQ(table.columns[1].name, "TypeSize");
}

// Values that hold no number read as non-numbers, which the catalogue reports
// with the field and the record when the design reads them as reals.
TEST(ParadoxTable, NonNumbersNameFieldAndRecord) {
  TempDir dir;
  const std::string path = dir / "Cap.Db";
  {
    PxWriter writer(path, {{"Capacity", pxfNumber, 8}, {"Type", pxfAlpha, 12}, {"Photo", pxfBytes, 4}});
    writer.Put({100.0, std::string("К50-35")});
    writer.Put({1.0, std::string("220")});
    writer.Put({std::numeric_limits<double>::infinity(), std::string("")});
  }
  // pxlib stores a NaN as a tiny number: put a NaN in place of the 1.0 by hand.
  std::string bytes = test::ReadBytes(path);
  const std::string one("\xBF\xF0\0\0\0\0\0\0", 8), nan("\xFF\xF8\0\0\0\0\0\0", 8);
  const size_t at = bytes.find(one);
  ASSERT_NE(at, std::string::npos);
  test::WriteBytes(path, bytes.replace(at, 8, nan));
  Catalog cap("Cap", [](const std::string& name) { return ReadParadoxTable(name); });
  cap.SetTableName(path);
  cap.Open();
  FieldRef capacity(cap, "capacity"), type(cap, "TYPE"), photo(cap, "Photo");
  auto message = [](const std::function<void()>& read) {
    try {
      read();
    } catch (const CalcError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  cap.First();
  EXPECT_EQ(capacity.AsReal(), 100);
  EXPECT_EQ(type.AsText(), "К50-35");
  EXPECT_EQ(message([&] { type.AsReal(); }), "Cap: 'К50-35' in field 'Type' of record 1 is not a number");
  EXPECT_EQ(message([&] { photo.AsReal(); }), "Cap: '' in field 'Photo' of record 1 is not a number");
  EXPECT_EQ(photo.AsText(), "");
  cap.Next();
  EXPECT_EQ(type.AsReal(), 220);
  EXPECT_EQ(message([&] { capacity.AsReal(); }), "Cap: 'NaN' in field 'Capacity' of record 2 is not a number");
  cap.Next();
  EXPECT_EQ(type.AsReal(), 0);  // empty
  EXPECT_EQ(message([&] { capacity.AsReal(); }), "Cap: 'INF' in field 'Capacity' of record 3 is not a number");
}

std::string ErrorOf(const std::string& path) {
  try {
    ReadParadoxTable(path);
  } catch (const CalcError& e) {
    return e.what();
  }
  return "read";
}

// A good table of three blocks, then one change to its bytes.
TEST(ParadoxTable, FilesThatAreNoReadableTable) {
  TempDir dir;
  const std::string good = dir / "good.db";
  {
    PxWriter writer(good, {{"Gst", pxfNumber, 8}, {"TypeSize", pxfAlpha, 20}});
    for (int i = 0; i < 150; ++i) writer.Put({i * 1.0, std::string("ШЛ") + std::to_string(i)});
  }
  const std::string bytes = test::ReadBytes(good);
  ASSERT_EQ(bytes.size(), 2048u + 3 * 2048u);
  auto patched = [&](size_t at, std::string with) {
    std::string b = bytes;
    b.replace(at, with.size(), with);
    return b;
  };
  const std::string missing = dir / "missing.db";
  EXPECT_EQ(ErrorOf(missing), "Cannot open " + missing + ": No such file or directory");
  EXPECT_EQ(ErrorOf(dir.path()), "Cannot open " + dir.path() + ": Is a directory");
  const std::string fifo = dir / "fifo.db";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ErrorOf(fifo), fifo + ": not a Paradox table");

  struct Case {
    const char* what;
    std::string content;
    std::string error;  // after "<path>: "
  };
  const std::vector<Case> cases = {
      {"empty file", "", "not a Paradox table"},
      {"text", "Section;Diam;Iso_Diam;G1m\n0,1;0,35;0,39;0,9\n", "not a Paradox table"},
      {"primary index", patched(4, std::string(1, '\x01')), "not a Paradox table"},
      {"unknown version", patched(0x39, std::string(1, '\x63')), "not a Paradox table"},
      {"header only", bytes.substr(0, 0x300), "damaged (the file ends inside its header)"},
      {"cut in a block", bytes.substr(0, 2048 + 2 * 2048 + 100), "damaged (truncated: 2 of 3 blocks present)"},
      {"record size", patched(0, std::string("\x20\x00", 2)), "damaged (the fields do not fill the record)"},
      {"field size", patched(0x78 + 1, std::string(1, '\x04')), "damaged (field 1 has type 6 and size 4)"},
      {"no fields", patched(0x21, std::string("\x00\x00", 2)), "damaged (0 fields)"},
      {"record count", patched(6, std::string(1, '\x97')),
       "damaged (the header counts 151 records, the blocks hold 150)"},
      {"chain in a circle", patched(2048 + 2048, std::string("\x01\x00", 2)),
       "damaged (the block chain runs in a circle)"},
      {"chain beyond the file", patched(2048, std::string("\x09\x00", 2)), "damaged (block 9 lies beyond the file)"},
      {"swapped blocks", bytes.substr(0, 4096) + bytes.substr(6144, 2048) + bytes.substr(4096, 2048),
       "damaged (block 2 is out of its chain)"},
      {"block record count", patched(2048 + 4, std::string("\x05\x00", 2)),
       "damaged (block 1 has a wrong record count)"},
      {"password", patched(0x5C, "\x01\x02\x03\x04"), "the table is password-protected"},
      {"code page", patched(0x6A, std::string("\x0F\x27", 2)), "code page 9999 is not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / "Wires.Db";
    test::WriteBytes(path, c.content);
    EXPECT_EQ(ErrorOf(path), path + ": " + c.error);
  }
}

TEST(ParadoxTable, ParsesBytesInMemoryAsItReadsTheFile) {
  TempDir dir;
  const std::string path = dir / "w.db";
  {
    PxWriter writer(path, {{"Section", pxfNumber, 8}, {"Name", pxfAlpha, 8}});
    writer.Put({0.25, std::string("ПЭВ-1")});
  }
  const CatalogTable table = ParseParadoxTable(test::ReadBytes(path), "Wires.Db");
  ASSERT_EQ(table.records, 1u);
  EXPECT_EQ(table.columns[1].texts[0], "ПЭВ-1");
  try {
    ParseParadoxTable("PK\x03\x04", "Wires.Db");
    FAIL() << "a zip archive was read as a table";
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "Wires.Db: not a Paradox table");
  }
}

}  // namespace
}  // namespace lcf
