// The CSV form of the catalogues: numbers as written in them, and the files
// that must be refused with the line that is wrong.
#include <gmock/gmock.h>

#include "catalog/csv/catalog_csv.h"

namespace lcf::tool {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(CatalogCsv, Numbers) {
  const std::pair<const char*, double> numbers[] = {
      {"47", 47},    {"0.0019635", 0.0019635}, {" 6.3 ", 6.3}, {"-2", -2}, {"+2", 2}, {".5", 0.5}, {"5.", 5},
      {"1e3", 1000}, {"2.5E-2", 0.025},
  };
  for (const auto& [text, value] : numbers) {
    double parsed = 0;
    EXPECT_TRUE(ParseNumber(text, &parsed)) << text;
    EXPECT_EQ(parsed, value) << text;
  }
  for (const char* text : {"", " ", "-", ".", "1,5", "1e", "0x10", "inf", "nan", "1e999", "12 В", "ШЛ6"}) {
    double parsed = 0;
    EXPECT_FALSE(ParseNumber(text, &parsed)) << text;
  }
}

TEST(CatalogCsv, QuotesLineEndsAndTypes) {
  const CsvTable csv = ParseCsv(
      "\xEF\xBB\xBF"
      "Capacity,Voltage,Type,Note\r\n"
      "1,160,К50-35,\"a, \"\"b\"\"\r\nc\"\r\n"
      "\r\n"
      "2.2,,\"7\",x",
      "caps.csv");
  EXPECT_THAT(csv.header, ElementsAre("Capacity", "Voltage", "Type", "Note"));
  ASSERT_EQ(csv.rows.size(), 2u);
  EXPECT_THAT(csv.rows[0], ElementsAre("1", "160", "К50-35", "a, \"b\"\r\nc"));
  EXPECT_EQ(csv.lines[1], 5u);  // the quoted line break counts
  const std::vector<FieldSpec> fields = InferFields(csv);
  EXPECT_FALSE(fields[1].text);  // an empty value does not make a field text
  EXPECT_TRUE(fields[2].text);   // a type name is text even when it reads as a number
  EXPECT_TRUE(fields[3].text);

  const CatalogTable table = ToCatalogTable(csv);
  EXPECT_EQ(table.columns[1].numbers[1], 0);  // empty reads as 0
  EXPECT_EQ(FormatCsv(table), "Capacity,Voltage,Type,Note\n1,160,К50-35,\"a, \"\"b\"\"\r\nc\"\n2.2,0,7,x\n");
}

TEST(CatalogCsv, RefusesMalformedFiles) {
  const std::pair<const char*, const char*> refusals[] = {
      {"", "no header line"},
      {"A,,B\n", "field 2 of the header has no name"},
      {"Gst,gst\n", "the field 'gst' appears twice"},
      {"A,B\n1,2\n3\n", "line 3 has 1 values for 2 fields"},
      {"A,B\n1,\"2\n", "line 2: a quote is not closed (its field runs to the end of the file at line 2)"},
      {"A,B\n1,\"2\"x\n", "line 2: text after a closing quote in field 2"},
      {"A,B\n1,2\"\n", "a quote inside an unquoted value"},
  };
  for (const auto& [text, message] : refusals) {
    try {
      ParseCsv(text, "t.csv");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ToolError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message));
      EXPECT_THAT(e.what(), HasSubstr("t.csv"));
    }
  }
}

// The import's reader and the editor's table keep every value of a record, also
// when several of them hold doubled quotes (their unquoted copies once moved
// under the views of the earlier ones), and every line of a one-field table,
// also an empty one.
TEST(CatalogCsv, KeepsEveryValueAndRecord) {
  const std::string quoted = "N,A,B,C\n1,\"\"\"А\"\"\",\"ООО \"\"Завод\"\"\",\"\"\"\"\n";
  const std::vector<std::string> row = {"1", "\"А\"", "ООО \"Завод\"", "\""};
  EXPECT_THAT(ParseCsv(quoted, "q.csv").rows, ElementsAre(row));
  CsvReader reader(quoted, "q.csv");
  std::vector<std::string_view> record;
  ASSERT_TRUE(reader.Next(record) && reader.Next(record));
  EXPECT_EQ(std::vector<std::string>(record.begin(), record.end()), row);

  const CsvTable one = ParseCsv("Note\na\n\n\"\"\nb\n\n", "one.csv");
  EXPECT_THAT(one.rows, ElementsAre(ElementsAre("a"), ElementsAre(""), ElementsAre(""), ElementsAre("b"),
                                    ElementsAre("")));
  EXPECT_THAT(one.lines, ElementsAre(2, 3, 4, 5, 6));
  EXPECT_EQ(ParseCsv(FormatCsv(one), "again.csv").rows, one.rows);
}

}  // namespace
}  // namespace lcf::tool
