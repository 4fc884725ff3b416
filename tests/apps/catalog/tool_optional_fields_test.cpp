// The fields only the design check reads: import takes them with the types the
// check expects, export gives them back, import and check refuse a value the
// check could not use and name its record; tables without them stay as valid
// as before.
#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <sstream>

#include "catalog/rules/catalog_rules.h"
#include "catalog/paradox/paradox_writer.h"
#include "tool_fixture.h"

namespace lcf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const char kSteel[] = "Gst,ScSo,Lc,Size_a,Size_b,Size_c,Size_h,Size_cc,Size_hh,TypeSize";
const char kRing[] = "Gst,ScSo,Lc,Size_a,Size_b,Size_d,Size_dd,TypeSize";
const char kCap[] = "Capacity,Voltage,Mass,Type";

struct RoundTrip {
  const char* table;
  std::string csv;
  std::vector<std::string> listed;  // lines `list` must show: the fields' types
};

TEST_F(ToolTest, OptionalFieldsSurviveImportAndExport) {
  const RoundTrip trips[] = {
      {"S_Core.Db",
       std::string(kSteel) + ",Bsat\n13.81,0.351,5.142,6,6.5,6,15,24,21,ШЛ6х6.5,1.6\n",
       {"  Bsat  number\n"}},
      // Empty values, and a Bsat column with no value at all, stay empty numbers.
      {"F_Core.Db", std::string(kRing) + ",Bsat\n0.05,0.00044,0.98,0.8,1.2,2.5,4,К4х2.5х1.2,\n", {"  Bsat  number\n"}},
      {"Wires.Db",
       "Section,Diam,Iso_Diam,G1m,TempClass\n0.0019635,0.05,0.06,0.01858,105\n0.5,0.8,0.86,4.5,\n",
       {"  TempClass  number\n"}},
      {"Cap.Db",
       std::string(kCap) + ",Kind,TanDelta,TanDeltaFreq,ESR,RippleCur,RippleFreq\n"
                           "0.47,630,2.6,К73-17,film,0.008,1000,,,\n"
                           "1000,25,12,К50-35,electrolytic,0.2,100,,0.31,100\n"
                           "4700,350,800,К50-86,electrolytic,0.1,50,0.05,11.6,100\n",
       {"  Kind  text\n", "  TanDelta  number\n", "  ESR  number\n", "  RippleFreq  number\n"}},
      // A table without them, and fields of its own, import as they always did.
      {"Cap.Db", std::string(kCap) + ",Note\n100,16,1,К50-35,from stock\n", {"  Note  text\n"}},
      // Other tables may hold anything in fields of these names.
      {"stock.Db", "Name,Kind,ESR\nx,ceramic,n/a\n", {"  Kind  text\n", "  ESR  text\n"}},
  };
  for (const RoundTrip& t : trips) {
    SCOPED_TRACE(t.csv);
    Write("in.csv", t.csv);
    const ToolRun import = Tool({"import", Path("in.csv"), Path(t.table)});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(Tool({"export", Path(t.table)}).out, t.csv);
    const std::string listing = Tool({"list", Path(t.table)}).out;
    for (const std::string& line : t.listed) EXPECT_THAT(listing, HasSubstr(line));
  }
}

// The program reads an empty number as 0, so in these fields 0 is no value:
// written as 0, it comes back empty. Kind is text even when it reads as a number.
TEST_F(ToolTest, OptionalZerosExportEmpty) {
  Write("in.csv", std::string(kCap) + ",Kind,ESR,RippleCur\n1,160,0.8,К50-35,7,0,\n");
  ASSERT_EQ(Tool({"import", Path("in.csv"), Path("Cap.Db")}).status, 1);  // 7 is no Kind
  Write("in.csv", std::string(kCap) + ",Kind,ESR,RippleCur\n1,160,0.8,К50-35,,0,0\n");
  ASSERT_EQ(Tool({"import", Path("in.csv"), Path("Cap.Db")}).status, 0);
  EXPECT_EQ(Tool({"export", Path("Cap.Db")}).out, std::string(kCap) + ",Kind,ESR,RippleCur\n1,160,0.8,К50-35,,,\n");
  EXPECT_THAT(Tool({"list", Path("Cap.Db")}).out, HasSubstr("  Kind  text\n"));
}

TEST_F(ToolTest, ImportRefusesValuesTheCheckCannotUse) {
  struct Refusal {
    const char* table;
    std::string csv;
    std::string message;
  };
  const std::string cap = std::string(kCap) +
                          ",Kind,TanDelta,TanDeltaFreq,ESR,RippleCur,RippleFreq\n"
                          "1,160,0.8,К50-35,electrolytic,0.1,100,,0.05,100\n";
  const Refusal refusals[] = {
      {"S_Core.Db", std::string(kSteel) + ",Bsat\n13.81,0.351,5.142,6,6.5,6,15,24,21,ШЛ6х6.5,-1.6\n",
       "line 2, record 1 (ШЛ6х6.5): Bsat -1.6 is negative"},
      {"Wires.Db", "Section,Diam,Iso_Diam,G1m,TempClass\n0.5,0.8,0.86,4.5,class A\n",
       "line 2, record 1: TempClass 'class A' is not a number"},
      // Numbers no table holds as written, rather than "not a finite number".
      {"Cap.Db", cap + "2.2,100,0.8,К50-35,electrolytic,0.15,100,1e-400,,\n",
       "line 3, record 2 (К50-35): ESR '1e-400' is nearer 0 than a table holds as written (about 2.2e-308)"},
      {"Wires.Db", "Section,Diam,Iso_Diam,G1m,TempClass\n0.5,0.8,0.86,4.5,1e400\n",
       "line 2, record 1: TempClass '1e400' is beyond the largest number a table holds (about 1.8e308)"},
      {"Cap.Db", cap + "2.2,100,0.8,К50-35,Electrolytic,0.15,100,,,\n",
       "line 3, record 2 (К50-35): Kind 'Electrolytic' is neither 'electrolytic' nor 'film'"},
      {"Cap.Db", cap + "2.2,100,0.8,К50-35,electrolytic,0.15,,,,\n",
       "line 3, record 2 (К50-35): TanDelta 0.15 is given, but TanDeltaFreq, the frequency it holds at, is not "
       "positive"},
      {"Cap.Db", cap + "2.2,100,0.8,К50-35,electrolytic,0.15,100,,0.1,-100\n",
       "line 3, record 2 (К50-35): RippleFreq -100 is negative"},
      {"Cap.Db", std::string(kCap) + ",RippleCur\n1,160,0.8,К50-35,0.3\n",
       "line 2, record 1 (К50-35): RippleCur 0.3 is given, but the table has no field RippleFreq, the frequency it "
       "holds at"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.csv);
    Write("in.csv", r.csv);
    const ToolRun run = Tool({"import", Path("in.csv"), Path(r.table)});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("in.csv: " + r.message));
    EXPECT_THAT(Files(), ElementsAre("in.csv"));
  }
}

// Each field just inside and just outside both ends of its range, and values
// once taken: mT typed for T, 1e9 A, 1e-9 °C, 1e-300 Ω, a percentage for tgδ.
struct RangeCase {
  const char* table;
  const char* field;
  const char* value;
  std::string fault;  // after "record 1 (...): "; empty where the value is taken
  // A second field cleared, where the value would otherwise break the bound
  // that tgδ puts on the ESR beside it.
  const char* cleared = "";
};
const RangeCase kRangeCases[] = {
    {"S_Core", "Bsat", "0.05", ""},
    {"S_Core", "Bsat", "0.049", "Bsat 0.049 is less than 0.05 T"},
    {"S_Core", "Bsat", "2.5", ""},
    {"S_Core", "Bsat", "2.51", "Bsat 2.51 is greater than 2.5 T"},
    {"S_Core", "Bsat", "1600", "Bsat 1600 is greater than 2.5 T"},
    {"F_Core", "Bsat", "310", "Bsat 310 is greater than 2.5 T"},
    {"Wires", "TempClass", "90", ""},
    {"Wires", "TempClass", "89.9", "TempClass 89.9 is less than 90 degrees C"},
    {"Wires", "TempClass", "250", ""},
    {"Wires", "TempClass", "251", "TempClass 251 is greater than 250 degrees C"},
    {"Wires", "TempClass", "1e-9", "TempClass 1e-9 is less than 90 degrees C"},
    {"Cap", "TanDelta", "0.00001", "", "ESR"},
    {"Cap", "TanDelta", "0.0000099", "TanDelta 0.0000099 is less than 0.00001"},
    {"Cap", "TanDelta", "1", ""},
    {"Cap", "TanDelta", "8", "TanDelta 8 is greater than 1"},
    {"Cap", "TanDeltaFreq", "10", ""},
    {"Cap", "TanDeltaFreq", "9.9", "TanDeltaFreq 9.9 is less than 10 Hz"},
    {"Cap", "TanDeltaFreq", "10000000", "", "ESR"},
    {"Cap", "TanDeltaFreq", "10100000", "TanDeltaFreq 10100000 is greater than 10000000 Hz"},
    {"Cap", "ESR", "0.00001", ""},
    {"Cap", "ESR", "0.0000099", "ESR 0.0000099 is less than 0.00001 ohm"},
    {"Cap", "ESR", "1000", "", "TanDelta"},
    {"Cap", "ESR", "1001", "ESR 1001 is greater than 1000 ohm"},
    {"Cap", "ESR", "1e-300", "ESR 1e-300 is less than 0.00001 ohm"},
    {"Cap", "RippleCur", "0.0001", ""},
    {"Cap", "RippleCur", "0.000099", "RippleCur 0.000099 is less than 0.0001 A"},
    {"Cap", "RippleCur", "1000", ""},
    {"Cap", "RippleCur", "1e9", "RippleCur 1e9 is greater than 1000 A"},
    {"Cap", "RippleCur", "1.7e308", "RippleCur 1.7e308 is greater than 1000 A"},
    {"Cap", "RippleFreq", "10", ""},
    {"Cap", "RippleFreq", "9.9", "RippleFreq 9.9 is less than 10 Hz"},
    {"Cap", "RippleFreq", "10000000", ""},
    {"Cap", "RippleFreq", "10100000", "RippleFreq 10100000 is greater than 10000000 Hz"},
    {"Cap", "Kind", "film", ""},
    {"Cap", "Kind", "0", "Kind '0' is neither 'electrolytic' nor 'film'"},
    // A grade or material the loss table does not know would leave the
    // choke's temperature unchecked; a number is a grade's name.
    {"S_Core", "Grade", "3413", ""},
    {"S_Core", "Grade", "3421", "Grade '3421' is neither '3411', '3412', '3413' nor '3422'"},
    {"F_Core", "Material", "3C90", ""},
    {"F_Core", "Material", "2000нм", "Material '2000нм' is neither '3C90' nor '2000НМ'"},
    {"S_Core", "Estimated", "1", ""},
    {"F_Core", "Estimated", "1", ""},
    {"Wires", "Estimated", "0", ""},
    {"Cap", "Estimated", "1", ""},
    {"Cap", "Estimated", "0.5", "Estimated 0.5 is neither 0 nor 1"},
    {"Wires", "Estimated", "2", "Estimated 2 is neither 0 nor 1"},
    {"S_Core", "Estimated", "-1", "Estimated -1 is neither 0 nor 1"},
    // tgδ bounds the ESR: 0.1 at 50 Hz allows 4700 µF 0.0677 ohm.
    {"Cap", "ESR", "0.0677", ""},
    {"Cap", "ESR", "0.0678",
     "ESR 0.0678 ohm is above 0.0677 ohm, the most that TanDelta 0.1 at TanDeltaFreq 50 Hz allows for Capacity "
     "4700 uF: ESR <= TanDelta/(2*pi*TanDeltaFreq*Capacity)"},
    {"Cap", "TanDelta", "0.05",
     "ESR 0.05 ohm is above 0.0339 ohm, the most that TanDelta 0.05 at TanDeltaFreq 50 Hz allows for Capacity "
     "4700 uF: ESR <= TanDelta/(2*pi*TanDeltaFreq*Capacity)"},
    {"Cap", "TanDeltaFreq", "100",
     "ESR 0.05 ohm is above 0.0339 ohm, the most that TanDelta 0.1 at TanDeltaFreq 100 Hz allows for Capacity "
     "4700 uF: ESR <= TanDelta/(2*pi*TanDeltaFreq*Capacity)"},
    {"Cap", "Capacity", "10000",
     "ESR 0.05 ohm is above 0.0318 ohm, the most that TanDelta 0.1 at TanDeltaFreq 50 Hz allows for Capacity "
     "10000 uF: ESR <= TanDelta/(2*pi*TanDeltaFreq*Capacity)"},
};

// A good record of each table with every optional field it has.
struct GoodRecord {
  const char* header;
  const char* row;
  const char* label;  // how messages name the record
};
const std::map<std::string, GoodRecord> kGoodRecords = {
    {"S_Core",
     {"Gst,ScSo,Lc,Size_a,Size_b,Size_c,Size_h,Size_cc,Size_hh,TypeSize,Bsat,Estimated,Grade",
      "13.81,0.351,5.142,6,6.5,6,15,24,21,ШЛ6х6.5,1.6,0,3422", "record 1 (ШЛ6х6.5)"}},
    {"F_Core",
     {"Gst,ScSo,Lc,Size_a,Size_b,Size_d,Size_dd,TypeSize,Bsat,Estimated,Material",
      "0.04503,0.0004418,0.9844,0.8,1.2,2.5,4,К4х2.5х1.2,0.31,0,2000НМ", "record 1 (К4х2.5х1.2)"}},
    {"Wires", {"Section,Diam,Iso_Diam,G1m,TempClass,Estimated", "0.5,0.8,0.86,4.5,105,0", "record 1"}},
    {"Cap",
     {"Capacity,Voltage,Mass,Type,Kind,TanDelta,TanDeltaFreq,ESR,RippleCur,RippleFreq,Estimated",
      "4700,350,800,К50-86,electrolytic,0.1,50,0.05,11.6,100,0", "record 1 (К50-86)"}},
};

// The good record's CSV with `field` set to `value` and `cleared` empty.
std::string WithValue(const std::string& table, const std::string& field, const std::string& value,
                      const std::string& cleared = "") {
  const GoodRecord& good = kGoodRecords.at(table);
  std::vector<std::string> names, cells;
  std::string item;
  for (std::istringstream in(good.header); std::getline(in, item, ',');) names.push_back(item);
  for (std::istringstream in(good.row); std::getline(in, item, ',');) cells.push_back(item);
  std::string row;
  for (size_t f = 0; f < names.size(); ++f)
    row += (f ? "," : "") + (names[f] == field ? value : names[f] == cleared ? std::string() : cells[f]);
  return std::string(good.header) + "\n" + row + "\n";
}

TEST_F(ToolTest, ImportAndCheckHoldEachOptionalFieldToItsRange) {
  // The tables as import makes them, written past its checks.
  auto table = [&](const std::string& name, const std::string& csv_text) {
    const tool::CsvTable csv = tool::ParseCsv(csv_text, name);
    tool::WriteParadoxTable(csv, tool::RuleFields(csv, tool::RuleForFile(name)), Path(name + ".Db"));
  };
  for (const auto& [name, good] : kGoodRecords) table(name, WithValue(name, "", ""));
  ASSERT_THAT(tool::CheckCatalogFolder(dir_), ElementsAre());
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.field + " " + c.value);
    const std::string csv = WithValue(c.table, c.field, c.value, c.cleared);
    const std::string label = kGoodRecords.at(c.table).label;
    Write("in.csv", csv);
    const ToolRun run = Tool({"import", Path("in.csv"), Path(std::string(c.table) + ".Db")});
    if (c.fault.empty()) {
      EXPECT_EQ(run.status, 0) << run.err;
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_THAT(run.err, HasSubstr("in.csv: line 2, " + label + ": " + c.fault + "\n"));
    }

    // check shows a number as the table holds it: 1e+09 for 1e9.
    table(c.table, csv);
    std::string fault = c.fault;
    if (double number = 0; tool::ParseNumber(c.value, &number) && !fault.empty())
      fault.replace(fault.find(c.value), std::strlen(c.value), tool::FormatNumber(number));
    const std::vector<std::string> problems = tool::CheckCatalogFolder(dir_);
    if (c.fault.empty())
      EXPECT_THAT(problems, ElementsAre());
    else
      EXPECT_THAT(problems,
                  ElementsAre(std::string(c.table) + " (" + dir_ + c.table + ".Db): " + label + ": " + fault));
    table(c.table, WithValue(c.table, "", ""));
  }
}

// Tables written past import's checks, as another program might leave them.
TEST_F(ToolTest, CheckNamesTheRecordAndFieldOfAWrongOptionalValue) {
  auto table = [&](const std::string& name, const std::string& csv_text) {
    const tool::CsvTable csv = tool::ParseCsv(csv_text, name);
    tool::WriteParadoxTable(csv, tool::InferFields(csv), Path(name));
  };
  table("S_Core.Db", std::string(kSteel) + ",Bsat\n13.81,0.351,5.142,6,6.5,6,15,24,21,ШЛ6х6.5,-1.6\n");
  table("F_Core.Db", std::string(kRing) + ",Bsat\n0.05,0.0004,0.98,0.8,1.2,2.5,4,К4х2.5х1.2,0.31\n");
  table("Wires.Db", "Section,Diam,Iso_Diam,G1m,TempClass\n0.5,0.8,0.86,4.5,n/a\n");
  table("Cap.Db", std::string(kCap) +
                      ",Kind,TanDelta,TanDeltaFreq,ESR,RippleCur\n"
                      "1,160,0.8,К50-35,paper,0.1,100,,\n"
                      "2.2,160,1,К50-35,electrolytic,0.1,0,0.5,\n"
                      "4.7,160,1.4,К50-35,mica,0.1,100,,0.2\n");
  const std::string d = dir_;
  EXPECT_THAT(tool::CheckCatalogFolder(d),
              ElementsAre("S_Core (" + d + "S_Core.Db): record 1 (ШЛ6х6.5): Bsat -1.6 is negative",
                          "Wires (" + d + "Wires.Db): record 1: TempClass 'n/a' is not a number",
                          "Cap (" + d +
                              "Cap.Db): record 1 (К50-35): Kind 'paper' is neither 'electrolytic' nor "
                              "'film' (2 records are wrong in Kind)",
                          "Cap (" + d +
                              "Cap.Db): record 2 (К50-35): TanDelta 0.1 is given, but TanDeltaFreq, the "
                              "frequency it holds at, is not positive",
                          "Cap (" + d +
                              "Cap.Db): record 3 (К50-35): RippleCur 0.2 is given, but the table has no "
                              "field RippleFreq, the frequency it holds at"));
  EXPECT_EQ(Tool({"check", d}).status, 1);

  // The same tables without the optional fields are complete and in order.
  table("S_Core.Db", std::string(kSteel) + "\n13.81,0.351,5.142,6,6.5,6,15,24,21,ШЛ6х6.5\n");
  table("Wires.Db", "Section,Diam,Iso_Diam,G1m\n0.5,0.8,0.86,4.5\n");
  table("Cap.Db", std::string(kCap) + "\n1,160,0.8,К50-35\n");
  EXPECT_THAT(tool::CheckCatalogFolder(d), ElementsAre());
}

}  // namespace
}  // namespace lcf::test
