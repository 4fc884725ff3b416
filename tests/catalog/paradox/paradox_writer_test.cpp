// The table writer lays out its blocks itself, for speed: what it writes must
// be what pxlib writes record by record, byte for byte, apart from what pxlib
// leaves in the header by chance (addresses of its own memory, the time).
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cmath>

#include "catalog/csv/catalog_csv.h"
#include "catalog/paradox/paradox_table.h"
#include "catalog/paradox/paradox_writer.h"
#include "px_writer.h"
#include "tool_fixture.h"

namespace lcf::test {
namespace {

// The header bytes pxlib fills from its memory or the clock, and the table's
// name, which the writers take from different places.
bool Incidental(size_t at, size_t fields, unsigned version) {
  const size_t pointers = 0x78 + 2 * fields;  // after the field descriptors
  const size_t name = pointers + 4 + 4 * fields;
  return (at >= 0x30 && at < 0x38) || at == 0x55 || (at >= 0x60 && at < 0x64) || (at >= pointers && at < name) ||
         (at >= name && at < name + (version >= 12 ? 261 : 79));
}

std::string Differences(const std::string& ours, const std::string& theirs, size_t fields) {
  if (ours.size() != theirs.size())
    return std::to_string(ours.size()) + " bytes against " + std::to_string(theirs.size());
  std::string out;
  for (size_t i = 0; i < ours.size(); ++i)
    if (ours[i] != theirs[i] && !Incidental(i, fields, static_cast<unsigned char>(ours[0x39])))
      out += " " + std::to_string(i);
  return out;
}

struct Table {
  const char* what;
  std::string header;
  std::function<std::string(size_t)> row;
  size_t records;
};

TEST_F(ToolTest, TablesAreWhatPxlibWritesRecordByRecord) {
  const Table tables[] = {
      {"no records", "Capacity,Voltage,Mass,Type", nullptr, 0},
      {"one record", "Capacity,Voltage,Mass,Type", [](size_t) { return "100,16,1,К50-35"; }, 1},
      // 2 KB blocks of 2042 bytes for records: 75 records of 27 bytes fill one.
      {"a full block", "Capacity,Voltage,Mass,Type",
       [](size_t i) { return std::to_string(i + 1) + ",16,1,К" + std::to_string(i % 10); }, 75},
      {"one record more", "Capacity,Voltage,Mass,Type",
       [](size_t i) { return std::to_string(i + 1) + ",16,1,К" + std::to_string(i % 10); }, 76},
      {"blanks, signs, zeros and extremes", "A,B,Name,C",
       [](size_t i) {
         const char* numbers[] = {
             "", "0", "-0", "-1.5", "1e-310", "1.7976931348623157e308", "-2e-5", "3.25", "12345678901234567890", "7"};
         return std::string(numbers[i % 10]) + "," + numbers[(i * 7) % 10] + "," + std::string(i % 3 ? "ШЛ" : "") +
                std::to_string(i) + "," + numbers[(i * 3) % 10];
       },
       500},
  };
  ::mkdir(Path("ours").c_str(), 0755);
  ::mkdir(Path("pxlib").c_str(), 0755);
  for (const Table& t : tables) {
    SCOPED_TRACE(t.what);
    std::string text = t.header + "\n";
    for (size_t i = 0; i < t.records; ++i) text += t.row(i) + "\n";
    const tool::CsvTable csv = tool::ParseCsv(text, "t.csv");
    const std::vector<tool::FieldSpec> fields = tool::InferFields(csv);
    tool::WriteParadoxTable(csv, fields, Path("ours/t.Db"));

    std::vector<PxField> px;
    for (size_t f = 0; f < fields.size(); ++f) {
      int width = 8;
      if (fields[f].text) {
        width = 1;
        for (const auto& row : csv.rows)
          width = std::max(width, static_cast<int>(tool::ToWindows1251(row[f], "").size()));
      }
      px.push_back({fields[f].name, fields[f].text ? pxfAlpha : pxfNumber, width});
    }
    {
      PxWriter writer(Path("pxlib/t.Db"), px);
      for (const auto& row : csv.rows) {
        PxRecord record(fields.size());
        for (size_t f = 0; f < fields.size(); ++f) {
          double value = 0;
          if (fields[f].text && !row[f].empty())
            record[f].emplace<std::string>(row[f]);
          else if (!fields[f].text && tool::ParseNumber(row[f], &value))
            record[f].emplace<double>(value);
        }
        writer.Put(record);
      }
    }
    EXPECT_EQ(Differences(Read(Path("ours/t.Db")), Read(Path("pxlib/t.Db")), fields.size()), "");
    EXPECT_EQ(ReadParadoxTable(Path("ours/t.Db")).records, t.records);
    // pxlib leaves the referential integrity byte as its memory happens to
    // be; ours says there is none.
    EXPECT_EQ(Read(Path("ours/t.Db"))[0x55], '\0');
  }
}

}  // namespace
}  // namespace lcf::test
