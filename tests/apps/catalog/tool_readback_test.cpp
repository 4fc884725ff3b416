// lcfilter-catalog reading tables back: list, export and check, on the tables
// the build made from data/ and on tables made wrong on purpose.
#include <gmock/gmock.h>

#include "catalog/rules/catalog_rules.h"
#include "catalog/paradox/paradox_writer.h"
#include "tool_fixture.h"

namespace lcf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const char* const kTables[] = {"S_Core", "F_Core", "Wires", "Cap"};

// Export gives back the source byte for byte: every number the same double,
// every name the same text after its trip through Windows-1251.
TEST_F(ToolTest, ShippedTablesExportAsTheirSources) {
  for (const char* table : kTables) {
    SCOPED_TRACE(table);
    const ToolRun run = Tool({"export", std::string(LCF_BUILT_CATALOGS) + "/" + table + ".Db"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Read(std::string(LCF_DATA_DIR) + "/" + table + ".csv"));
  }
}

TEST_F(ToolTest, ImportThenExportGivesTheSameCsv) {
  const std::string csv = "Name,Mass,Note\nК10,1.5,\"a, \"\"quoted\"\" note\"\nК20,2.25,plain\n";
  Write("stock.csv", csv);
  ASSERT_EQ(Tool({"import", Path("stock.csv"), Path("stock.Db")}).status, 0);
  EXPECT_EQ(Tool({"export", Path("stock.Db")}).out, csv);
}

TEST_F(ToolTest, ListShowsFieldsAndRecords) {
  const ToolRun run = Tool({"list", std::string(LCF_BUILT_CATALOGS) + "/Wires.Db"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("6 fields, 46 records"));
  EXPECT_THAT(run.out, HasSubstr("  Section  number\n"));
  EXPECT_THAT(run.out,
              HasSubstr("1:  Section=0.0019635  Diam=0.05  Iso_Diam=0.06  G1m=0.01858  TempClass=105  Estimated=0\n"));

  const ToolRun missing = Tool({"list", Path("none.Db")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("none.Db"));
}

TEST_F(ToolTest, CheckAcceptsTheShippedCatalogues) {
  const ToolRun run = Tool({"check", LCF_BUILT_CATALOGS});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("complete and in order"));
}

// Tables written past import's own checks, each wrong in one way.
TEST_F(ToolTest, CheckReportsWhatIsWrong) {
  auto table = [&](const std::string& name, const std::string& csv_text) {
    const tool::CsvTable csv = tool::ParseCsv(csv_text, name);
    tool::WriteParadoxTable(csv, tool::InferFields(csv), Path(name));
  };
  table("S_Core.Db",
        "Gst,ScSo,Size_a,Size_b,Size_c,Size_h,Size_cc,Size_hh,TypeSize\n"
        "13.81,0.351,6,6.5,6,15,24,21,ШЛ6х6.5\n");
  table("F_Core.Db",
        "Gst,ScSo,Lc,Size_a,Size_b,Size_d,Size_dd,TypeSize\n"
        "0.06,0.0006,0.98,0.8,1.6,2.5,4,К4х2.5х1.6\n0.05,0.0004,0.98,0.8,1.2,2.5,4,К4х2.5х1.2\n");
  table("wires.db", "Section,Diam,Iso_Diam,G1m\n0.5,0.8,0.86,4.5\n1,1.13,1.2,abc\n2,1.6,1.7,x\n");
  table("Cap.Db", "Capacity,Voltage,Mass,Type\n");

  const std::string d = dir_;
  EXPECT_THAT(tool::CheckCatalogFolder(d),
              ElementsAre("S_Core (" + d + "S_Core.Db): Field 'Lc' not found",
                          "F_Core (" + d +
                              "F_Core.Db): record 2 (К4х2.5х1.2) is out of order: Gst 0.05 is less "
                              "than 0.06 in the record before; the records must be sorted ascending by Gst",
                          "Wires (" + d +
                              "Wires.Db): 'abc' in field 'G1m' of record 2 is not a number (2 records in "
                              "this field hold no number)",
                          "Cap (" + d + "Cap.Db): the table has no records"));
  const ToolRun run = Tool({"check", d});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("Field 'Lc' not found"));

  // A folder without catalogues: each file named as missing.
  const std::vector<std::string> none = tool::CheckCatalogFolder(Path("nowhere"));
  ASSERT_EQ(none.size(), 4u);
  for (size_t i = 0; i < none.size(); ++i) EXPECT_THAT(none[i], HasSubstr(std::string(kTables[i]) + ".Db"));
}

}  // namespace
}  // namespace lcf::test
