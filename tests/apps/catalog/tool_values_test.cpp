// The values the design cannot use: import refuses the file at the first of
// them and names its line, record, field and value; check, given the same
// table written past import, names the table, record and field. One record of
// an otherwise good catalogue is spoilt per case.
#include <gmock/gmock.h>

#include <map>
#include <sstream>

#include "catalog/rules/catalog_rules.h"
#include "catalog/paradox/paradox_writer.h"
#include "tool_fixture.h"

namespace lcf::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Good {
  const char* header;
  const char* rows;  // two records
};
const std::map<std::string, Good> kGood = {
    {"S_Core",
     {"Gst,ScSo,Lc,Size_a,Size_b,Size_c,Size_h,Size_cc,Size_hh,TypeSize",
      "13.81,0.351,5.142,6,6.5,6,15,24,21,ШЛ6х6.5\n16.99,0.432,5.142,6,8,6,15,24,21,ШЛ6х8\n"}},
    {"F_Core",
     {"Gst,ScSo,Lc,Size_a,Size_b,Size_d,Size_dd,TypeSize",
      "0.04503,0.0004418,0.9844,0.8,1.2,2.5,4,К4х2.5х1.2\n0.06004,0.000589,0.9844,0.8,1.6,2.5,4,К4х2.5х1.6\n"}},
    {"Wires", {"Section,Diam,Iso_Diam,G1m", "0.5,0.8,0.86,4.5\n1.13,1.2,1.28,10.1\n"}},
    {"Cap", {"Capacity,Voltage,Mass,Type", "100,16,1,К50-35\n1000,25,10,К50-35\n"}},
};

// The good catalogue with `field` of its first record set to `value`.
std::string Spoilt(const std::string& table, const std::string& field, const std::string& value) {
  const Good& good = kGood.at(table);
  std::vector<std::string> names, cells;
  std::string item;
  for (std::istringstream in(good.header); std::getline(in, item, ',');) names.push_back(item);
  const std::string rows = good.rows;
  const size_t end = rows.find('\n');
  for (std::istringstream in(rows.substr(0, end)); std::getline(in, item, ',');) cells.push_back(item);
  for (size_t f = 0; f < names.size(); ++f)
    if (names[f] == field) cells[f] = value;
  std::string first;
  for (size_t f = 0; f < cells.size(); ++f) first += (f ? "," : "") + cells[f];
  return std::string(good.header) + "\n" + first + rows.substr(end);
}

struct Bad {
  const char* table;
  const char* field;
  const char* value;
  std::string imported;  // what import says after "line 2, record 1 (...): "
  std::string checked;   // what check says after "record 1 (...): "; empty: as imported
};

const Bad kBad[] = {
    // The window height the calculator once turned into a negative filter mass.
    {"S_Core", "Size_h", "", "Size_h is empty", "Size_h 0 is not greater than 2 mm"},
    {"S_Core", "Size_h", "0", "Size_h 0 is not greater than 2 mm", ""},
    {"S_Core", "Size_h", "-268", "Size_h -268 is not greater than 2 mm", ""},
    // Numbers a table cannot hold as written.
    {"S_Core", "Size_h", "1e-310", "Size_h 1e-310 is nearer 0 than a table holds as written", ""},
    // A table made past import holds the text, which the program reads as 0.
    {"Cap", "Mass", "1e-400", "Mass '1e-400' is nearer 0 than a table holds as written",
     "Mass 0 is not greater than 0 g"},
    {"S_Core", "Size_h", "1.5", "Size_h 1.5 is not greater than 2 mm", ""},
    // One bad cell no longer turns a number field into a text field.
    {"S_Core", "Size_h", "abc", "Size_h 'abc' is not a number", "'abc' in field 'Size_h' of record 1 is not a number"},
    {"S_Core", "Size_b", "nan", "Size_b 'nan' is not a number", "'nan' in field 'Size_b' of record 1 is not a number"},
    {"S_Core", "Lc", "1e4000", "Lc '1e4000' is beyond the largest number a table holds",
     "'1e4000' in field 'Lc' of record 1 is not a number"},
    {"Wires", "G1m", "0x10", "G1m '0x10' is not a number", "'0x10' in field 'G1m' of record 1 is not a number"},
    // The core values that ended the calculation in an unnamed fault.
    {"S_Core", "ScSo", "0", "ScSo 0 is not greater than 0 cm^4", ""},
    {"S_Core", "ScSo", "", "ScSo is empty", "ScSo 0 is not greater than 0 cm^4"},
    {"F_Core", "ScSo", "-0.0004418", "ScSo -0.0004418 is not greater than 0 cm^4", ""},
    {"S_Core", "Lc", "-5.142", "Lc -5.142 is not greater than 0 cm", ""},
    {"S_Core", "Size_a", "-6", "Size_a -6 is less than 0.5 mm", ""},
    {"F_Core", "Size_d", "0", "Size_d 0 is less than 0.5 mm", ""},
    {"S_Core", "Size_b", "1e30", "Size_b 1e30 is greater than 500 mm", "Size_b 1e+30 is greater than 500 mm"},
    {"S_Core", "Gst", "-13.81", "Gst -13.81 is not greater than 0 g", ""},
    // Figures that disagree with the part's own sizes.
    {"S_Core", "ScSo", "35.1", "ScSo 35.1 is not within a factor of 2 of 0.351, the limb's section times the window",
     ""},
    {"S_Core", "Lc", "51.42", "Lc 51.42 is not within a factor of 2 of 5.142, the mean magnetic path", ""},
    {"S_Core", "Size_cc", "10", "Size_cc 10 is not greater than twice Size_c 6", ""},
    {"S_Core", "Size_hh", "14", "Size_hh 14 is not greater than Size_h 15", ""},
    {"F_Core", "Size_dd", "2", "Size_dd 2 is not greater than Size_d 2.5", ""},
    {"F_Core", "Size_a", "5", "Size_a 5 is not within a factor of 2 of 0.75, the ring's radial width", ""},
    {"F_Core", "Lc", "0.2", "Lc 0.2 is not within a factor of 2 of 1.021, the ring's mean circumference", ""},
    {"Wires", "Iso_Diam", "0.5", "Iso_Diam 0.5 is less than Diam 0.8", ""},
    {"Wires", "Iso_Diam", "0", "Iso_Diam 0 is less than 0.01 mm", ""},
    {"Wires", "Section", "", "Section is empty", "Section 0 is less than 0.0001 mm^2"},
    {"Wires", "G1m", "-4.5", "G1m -4.5 is not greater than 0 g/m", ""},
    // A capacitor that made the filter lighter than the truth.
    {"Cap", "Mass", "-1", "Mass -1 is not greater than 0 g", ""},
    {"Cap", "Mass", "", "Mass is empty", "Mass 0 is not greater than 0 g"},
    {"Cap", "Voltage", "0", "Voltage 0 is not greater than 0 V", ""},
};

class ValueRules : public ToolTest {
 protected:
  // The four good catalogues, written past import's checks, with `csv` as `table`.
  void Folder(const std::string& table, const std::string& csv) {
    for (const auto& [name, good] : kGood) {
      const std::string text = name == table ? csv : std::string(good.header) + "\n" + good.rows;
      const tool::CsvTable parsed = tool::ParseCsv(text, name + ".csv");
      tool::WriteParadoxTable(parsed, tool::InferFields(parsed), Path(name + ".Db"));
    }
  }
};

TEST_F(ValueRules, ImportAndCheckRefuseWhatTheDesignCannotUse) {
  Folder("", "");
  ASSERT_THAT(tool::CheckCatalogFolder(dir_), ElementsAre()) << "the good catalogues are not good";
  for (const Bad& bad : kBad) {
    SCOPED_TRACE(std::string(bad.table) + " " + bad.field + " '" + bad.value + "'");
    const std::string csv = Spoilt(bad.table, bad.field, bad.value);
    const std::string type = std::string(bad.table) == "Wires" ? "" : " (" + [&] {
      const std::string first = csv.substr(csv.find('\n') + 1);
      const std::string row = first.substr(0, first.find('\n'));
      return row.substr(row.rfind(',') + 1);
    }() + ")";

    Write("in.csv", csv);
    const ToolRun run = Tool({"import", Path("in.csv"), Path(std::string(bad.table) + ".Db")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("in.csv: line 2, record 1" + type + ": " + bad.imported));

    Folder(bad.table, csv);
    const std::string who = std::string(bad.table) + " (" + dir_ + bad.table + ".Db): ";
    const std::string checked = bad.checked.empty() ? bad.imported : bad.checked;
    const std::string record = bad.checked.rfind("'", 0) == 0 ? "" : "record 1" + type + ": ";
    EXPECT_THAT(tool::CheckCatalogFolder(dir_), Contains(HasSubstr(who + record + checked)));
    EXPECT_EQ(Tool({"check", dir_}).status, 1);
  }
}

TEST_F(ValueRules, ACatalogueWithoutRecordsIsRefused) {
  for (const auto& [name, good] : kGood) {
    SCOPED_TRACE(name);
    Write("in.csv", std::string(good.header) + "\n");
    const ToolRun run = Tool({"import", Path("in.csv"), Path(name + ".Db")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("in.csv: has no records, and the program finds no part in an empty " + name));
    Folder(name, std::string(good.header) + "\n");
    EXPECT_THAT(tool::CheckCatalogFolder(dir_),
                ElementsAre(name + " (" + dir_ + name + ".Db): the table has no records"));
  }
  // A table that is none of the four may be empty.
  Write("in.csv", "Name,Mass\n");
  EXPECT_EQ(Tool({"import", Path("in.csv"), Path("stock.Db")}).status, 0);
}

// Any wire may be wound on any core: one too thick for a single turn in a layer
// of a core's window would divide the layer count by zero. Only check sees the
// tables together.
TEST_F(ValueRules, CheckRefusesAWireTooThickForACore) {
  const std::string wires = std::string(kGood.at("Wires").header) + "\n0.5,0.8,0.86,4.5\n314,20,20.5,2800\n";
  Write("in.csv", wires);
  ASSERT_EQ(Tool({"import", Path("in.csv"), Path("Wires.Db")}).status, 0);
  Folder("Wires", wires);
  EXPECT_THAT(
      tool::CheckCatalogFolder(dir_),
      ElementsAre("S_Core (" + dir_ +
                      "S_Core.Db): record 1 (ШЛ6х6.5): Size_h 15 leaves no room for one turn "
                      "of the thickest wire, Iso_Diam 20.5 mm in Wires record 2, beside the 2 mm of the coil "
                      "former (2 records are wrong in Size_h)",
                  "F_Core (" + dir_ +
                      "F_Core.Db): record 1 (К4х2.5х1.2): Size_d 2.5 leaves no room for one "
                      "turn of the thickest wire, Iso_Diam 20.5 mm in Wires record 2, on the circle a layer takes "
                      "(2 records are wrong in Size_d)"));
}

}  // namespace
}  // namespace lcf::test
