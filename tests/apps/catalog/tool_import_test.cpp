// lcfilter-catalog import: what it refuses, and that a refusal or failure
// leaves the folder as it was.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tool_fixture.h"

namespace lcf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const char kSteel[] =
    "Gst,ScSo,Lc,Size_a,Size_b,Size_c,Size_h,Size_cc,Size_hh,TypeSize\n"
    "13.81,0.351,5.142,6,6.5,6,15,24,21,ШЛ6х6.5\n"
    "16.99,0.432,5.142,6,8,6,15,24,21,ШЛ6х8\n";

TEST_F(ToolTest, ImportRefusesTheFirstRecordOutOfOrder) {
  struct Refusal {
    const char* table;
    std::vector<std::string> options;
    std::string csv;
    std::string names;  // what the message must say
  };
  const Refusal refusals[] = {
      // The table's name decides the field: Gst for cores, whatever comes first.
      {"S_Core.Db",
       {},
       std::string(kSteel) + "13.81,0.351,5.142,6,6.5,6,15,24,21,ШЛ6х6.5\n",
       "line 4, record 3 (ШЛ6х6.5), is out of order: Gst 13.81 is less than 16.99"},
      {"f_core.db",
       {},
       "Gst,ScSo,Lc,Size_a,Size_b,Size_d,Size_dd,TypeSize\n"
       "0.06,0.0006,0.98,0.8,1.6,2.5,4,К4х2.5х1.6\n0.05,0.0004,0.98,0.8,1.2,2.5,4,К4х2.5х1.2\n",
       "line 3, record 2 (К4х2.5х1.2), is out of order: Gst 0.05 is less than 0.06"},
      {"Wires.Db",
       {},
       "Section,Diam,Iso_Diam,G1m\n0.5,0.8,0.86,4.5\n0.25,0.56,0.61,2.2\n",
       "line 3, record 2, is out of order: Section 0.25 is less than 0.5"},
      {"Cap.Db",
       {},
       "Capacity,Voltage,Mass,Type\n100,16,1,К50-35\n\n47,16,0.8,К50-35\n",
       "line 4, record 2 (К50-35), is out of order: Capacity 47 is less than 100"},
      // Any other table: the field given, else the first number field.
      {"stock.Db", {"--sort", "Mass"}, "Name,Mass\nx,2\ny,1\n", "Mass 1 is less than 2"},
      {"stock.Db", {}, "Name,Rank,Mass\nx,1,5\ny,0,9\n", "Rank 0 is less than 1"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.table);
    Write("in.csv", r.csv);
    std::vector<std::string> args = {"import"};
    args.insert(args.end(), r.options.begin(), r.options.end());
    args.push_back(Path("in.csv"));
    args.push_back(Path(r.table));
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(r.names));
    EXPECT_THAT(Files(), ElementsAre("in.csv"));  // no table, no leftover
  }
}

TEST_F(ToolTest, ImportTakesEqualNeighboursAsInOrder) {
  Write("in.csv", "Capacity,Voltage,Mass,Type\n100,16,1,К50-35\n100,25,2.8,К50-35\n");
  const ToolRun run = Tool({"import", Path("in.csv"), Path("Cap.Db")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(Files(), ElementsAre("Cap.Db", "in.csv"));
}

// What the tool counts is what it wrote: each line of a one-field table is a
// record, an empty one too, and values with doubled quotes stay whole however
// many a record holds.
TEST_F(ToolTest, ImportWritesEveryRecordAndValue) {
  const struct {
    std::string csv;
    std::string written;
    std::vector<std::string> listed;
  } cases[] = {
      {"Note\na\n\n\nb\n\n", "5 records written", {"1:  Note=a", "2:  Note=", "4:  Note=b", "5:  Note="}},
      {"N,A,B\n1,\"\"\"А\"\"\",\"ООО \"\"Завод\"\"\"\n", "1 records written", {"1:  N=1  A=\"А\"  B=ООО \"Завод\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.csv);
    Write("in.csv", c.csv);
    const ToolRun run = Tool({"import", Path("in.csv"), Path("T.Db")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.written));
    const ToolRun list = Tool({"list", Path("T.Db")});
    for (const std::string& line : c.listed) EXPECT_THAT(list.out, HasSubstr(line + "\n"));
  }
}

// A refused or failed import leaves the old table byte for byte.
TEST_F(ToolTest, AFailedImportKeepsTheOldTable) {
  Write("good.csv", kSteel);
  ASSERT_EQ(Tool({"import", Path("good.csv"), Path("S_Core.Db")}).status, 0);
  const std::string before = Read(Path("S_Core.Db"));
  ASSERT_FALSE(before.empty());

  const std::pair<std::string, std::string> failures[] = {
      {std::string(kSteel) + "1,1,1,1,1,1,1,1,1,ШЛ1\n", "out of order"},
      {std::string(kSteel) + "20,1,1,1,1,1,1,1,1,ШЛ漢字\n", "'ШЛ漢字': '漢' (U+6F22) is not in Windows-1251"},
      {"Gst,ScSo,Lc,Size_a,Size_b,Size_c,Size_h,Size_cc,TypeSize\n1,1,1,1,1,1,1,1,Ш\n",
       "lacks the fields that S_Core must have: Size_hh"},
      {std::string(kSteel) + "20,1,1,1,1,1,1,1\n", "line 4 has 8 values for 10 fields"},
      {"Gst,ScSo\n\"1,2\n", "a quote is not closed"},
  };
  for (const auto& [csv, message] : failures) {
    SCOPED_TRACE(message);
    Write("bad.csv", csv);
    const ToolRun run = Tool({"import", Path("bad.csv"), Path("S_Core.Db")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(message));
    EXPECT_EQ(Read(Path("S_Core.Db")), before);
    EXPECT_THAT(Files(), ElementsAre("S_Core.Db", "bad.csv", "good.csv"));
  }
  // A folder that does not exist.
  const ToolRun run = Tool({"import", Path("good.csv"), Path("nowhere/S_Core.Db")});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("nowhere/S_Core.Db: cannot be written"));
}

// The program finds a catalogue by its name, and a symbolic link shows one
// table under two: the rules of either name hold, whichever import is given.
TEST_F(ToolTest, ImportTakesTheRulesOfEveryNameALinkGives) {
  const std::string good = "Capacity,Voltage,Mass,Type\n100,16,1,К50-35\n";
  Write("good.csv", good);
  Write("bad.csv", "Capacity,Voltage,Mass,Type\n100,16,-1,К50-35\n");
  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0700), 0);
  for (const char* table : {"Cap.Db", "sub/real.Db", "stock.Db"})
    ASSERT_EQ(Tool({"import", Path("good.csv"), Path(table)}).status, 0) << table;
  struct Link {
    const char* name;
    const char* target;  // as the link holds it, relative to its folder
  };
  for (const Link& link : {Link{"mycap.Db", "Cap.Db"}, Link{"other.Db", "mycap.Db"}, Link{"sub/Cap.Db", "real.Db"},
                           Link{"Wires.Db", "Cap.Db"}, Link{"free.Db", "stock.Db"}})
    ASSERT_EQ(::symlink(link.target, Path(link.name).c_str()), 0) << link.name;
  const std::string cap = Read(Path("Cap.Db")), real = Read(Path("sub/real.Db"));

  const std::pair<const char*, std::string> refusals[] = {
      {"mycap.Db", "Mass -1 is not greater than 0 g"},
      {"other.Db", "Mass -1 is not greater than 0 g"},  // a link to the link
      {"sub/Cap.Db", "Mass -1 is not greater than 0 g"},
      {"Wires.Db", "Wires.Db: a symbolic link to " + Path("Cap.Db") +
                       "; the program would read the one table as both Wires and Cap"},
  };
  for (const auto& [name, message] : refusals) {
    SCOPED_TRACE(name);
    const ToolRun run = Tool({"import", Path("bad.csv"), Path(name)});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(message));
  }
  EXPECT_EQ(Read(Path("Cap.Db")), cap);
  EXPECT_EQ(Read(Path("sub/real.Db")), real);
  // A table that is none of the four takes anything, under any name.
  EXPECT_EQ(Tool({"import", Path("bad.csv"), Path("free.Db")}).status, 0);
}

// Bad usage exits 64, EX_USAGE, as lcfilter-calc does.
TEST_F(ToolTest, UsageErrorsHelpAndVersion) {
  EXPECT_EQ(Tool({}).status, 64);
  EXPECT_EQ(Tool({"frobnicate"}).status, 64);
  EXPECT_EQ(Tool({"import", "only-one.csv"}).status, 64);
  EXPECT_EQ(Tool({"list"}).status, 64);
  for (const char* option : {"--help", "-h"}) {
    const ToolRun help = Tool({option});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("import [--sort FIELD] CSV FILE"));
    EXPECT_THAT(help.out, HasSubstr("64 wrong usage"));
  }
  for (const char* option : {"--version", "-V"}) {
    const ToolRun version = Tool({option});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, testing::MatchesRegex("lcfilter-catalog [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  }
}

// Every command that prints fails when what it printed was lost.
TEST_F(ToolTest, OutputThatCannotBeWrittenFailsTheCommand) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::string table = std::string(LCF_BUILT_CATALOGS) + "/F_Core.Db";
  const std::vector<std::vector<std::string>> commands = {
      {"list", table}, {"export", table}, {"check", LCF_BUILT_CATALOGS}, {"--help"}};
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    std::string command = "'" LCF_TOOL "'";
    for (const std::string& a : args) command += " '" + a + "'";
    const int raw = std::system((command + " >/dev/full 2>'" + Path("err") + "'").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_THAT(Read(Path("err")), HasSubstr("standard output could not be written"));
  }
}

}  // namespace
}  // namespace lcf::test
