// A catalogue file that vanishes, breaks or changes between two presses of
// "Расчет": the next press ends in a clear error (or uses the new content),
// the catalogues are closed again, and the press after the file is restored
// gives the first design again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "catalog/csv/catalog_csv.h"
#include "catalog/paradox/catalog_files.h"
#include "catalog/paradox/paradox_writer.h"
#include "rig.h"
#include "temp_dir.h"

namespace lcf::test {
namespace {

namespace fs = std::filesystem;

struct PressResult {
  std::string error;
  bool found = false;
  std::vector<std::string> report;
  DesignState state;
};

class CatalogChange : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"S_Core", "F_Core", "Wires", "Cap"}) Restore(name);
  }

  std::string File(const std::string& name) const { return dir_ + "/" + name + ".Db"; }
  void Restore(const std::string& name) {
    fs::remove_all(File(name));
    fs::copy_file(std::string(LCF_CATALOG_DIR) + "/" + name + ".Db", File(name));
  }
  void WriteCsv(const std::string& name, const std::string& text) {
    const tool::CsvTable csv = tool::ParseCsv(text, name);
    fs::remove_all(File(name));
    tool::WriteParadoxTable(csv, tool::InferFields(csv), File(name));
  }

  // One press of a program that lives on: the same catalogues and designer.
  PressResult Press(bool mains) {
    entries_.mains = mains;
    PressResult r;
    try {
      EXPECT_TRUE(designer_.CheckInputs());
      designer_.SetCatalogFolder(dir_ + "/");
      r.found = designer_.Calculate(r.report);
    } catch (const CalcError& e) {
      r.error = e.what();
    }
    EXPECT_FALSE(catalogs_.s_core.Active() || catalogs_.f_core.Active() || catalogs_.wires.Active() ||
                 catalogs_.cap.Active())
        << "a catalogue is left open";
    r.state = designer_.State();
    return r;
  }

  TempDir temp_;
  const std::string dir_ = temp_.folder();
  EntryValues entries_;
  CollectingErrorSink errors_;
  ProgramCatalogs catalogs_;
  FilterDesigner designer_{entries_, errors_, catalogs_.refs()};
};

TEST_F(CatalogChange, BrokenFileFailsTheNextPressOnlyAndNamesTheFile) {
  struct Damage {
    const char* what;
    std::function<void(const std::string& path)> apply;
  };
  const std::vector<Damage> damages = {
      {"vanished", [](const std::string& p) { fs::remove(p); }},
      {"cut in half", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
      {"emptied", [](const std::string& p) { fs::resize_file(p, 0); }},
      {"turned into a text file",
       [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "Capacity,Voltage\n1,2\n"; }},
      {"turned into a folder",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
  };
  for (const char* name : {"S_Core", "F_Core", "Wires", "Cap"}) {
    const bool mains = std::string(name) == "S_Core";
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(name) + " " + d.what);
      const PressResult before = Press(mains);
      ASSERT_EQ(before.error, "");
      ASSERT_TRUE(before.found);

      d.apply(File(name));
      const PressResult broken = Press(mains);
      EXPECT_NE(broken.error.find(name + std::string(".Db")), std::string::npos) << broken.error;
      EXPECT_TRUE(broken.report.empty());

      Restore(name);
      const PressResult after = Press(mains);
      EXPECT_EQ(after.error, "");
      EXPECT_EQ(after.report, before.report);
      EXPECT_EQ(StateDifference(after.state, before.state), "");
    }
  }
}

TEST_F(CatalogChange, FieldGoneBetweenPressesIsNamed) {
  ASSERT_TRUE(Press(false).found);
  WriteCsv("Cap", "Capacity,Mass,Type\n1000,15,К50-35\n");
  EXPECT_EQ(Press(false).error, "Cap: Field 'Voltage' not found");
  Restore("Cap");
  EXPECT_TRUE(Press(false).found);
}

// The next press reads the new content: nothing of the old table (its record
// order for the capacitor search, its fields) is kept across presses. Each
// press must give what a freshly started program gives.
TEST_F(CatalogChange, NewContentIsWhatTheNextPressUses) {
  auto fresh = [&](bool mains) {
    EntryValues entries;
    entries.mains = mains;
    CollectingErrorSink errors;
    ProgramCatalogs catalogs;
    FilterDesigner designer(entries, errors, catalogs.refs());
    EXPECT_TRUE(designer.CheckInputs());
    designer.SetCatalogFolder(dir_ + "/");
    PressResult r;
    r.found = designer.Calculate(r.report);
    r.state = designer.State();
    return r;
  };
  const std::string caps[] = {
      // The same number of records with other capacities and order, then fewer.
      "Capacity,Voltage,Mass,Type\n470,63,9,A\n100,100,4,B\n47,160,3,C\n22,250,2,D\n",
      "Capacity,Voltage,Mass,Type\n22,250,2,D\n47,160,3,C\n100,100,4,B\n470,63,9,A\n",
      "Capacity,Voltage,Mass,Type\n4700,63,40,E\n",
  };
  for (bool mains : {false, true}) {
    for (const std::string& cap : caps) {
      SCOPED_TRACE(cap);
      ASSERT_TRUE(Press(mains).found);  // with the shipped table
      WriteCsv("Cap", cap);
      const PressResult changed = Press(mains), expected = fresh(mains);
      EXPECT_EQ(changed.error, "");
      EXPECT_TRUE(changed.found);
      EXPECT_EQ(changed.found, expected.found);
      EXPECT_EQ(changed.report, expected.report);
      EXPECT_EQ(StateDifference(changed.state, expected.state), "");
      Restore("Cap");
    }
  }
}

}  // namespace
}  // namespace lcf::test
