// The catalogues over Paradox files: where the files are found, and the
// catalogue operations the design performs on a table read from one.
#include "catalog/paradox/catalog_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "px_writer.h"
#include "temp_dir.h"

namespace lcf {
namespace {

using test::PxWriter;
using test::TempDir;

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const CalcError& e) {
    return e.what();
  }
  return "no error";
}

// Wires without Iso_Diam, sorted by Section, with field names in other letter
// cases than the design writes them.
void WriteWires(const std::string& path, const std::string& marker = "ПЭВ-1") {
  PxWriter writer(path,
                  {{"SECTION", pxfNumber, 8}, {"diam", pxfNumber, 8}, {"G1m", pxfNumber, 8}, {"Mark", pxfAlpha, 10}});
  writer.Put({0.25, 0.56, 2.3, marker});
  writer.Put({0.5, 0.8, 4.5, marker});
  writer.Put({1.0, 1.12, 8.9, marker});
}

TEST(CatalogFiles, NameMatchedIgnoringCaseExactFirst) {
  TempDir dir;
  WriteWires(dir / "wires.db", "lower");
  Catalog::Loader load = ParadoxLoader();
  EXPECT_EQ(load(dir / "Wires.Db").columns[3].texts[0], "lower");
  WriteWires(dir / "WIRES.DB", "upper");
  EXPECT_EQ(load(dir / "Wires.Db").columns[3].texts[0], "upper") << "the first in byte order";
  WriteWires(dir / "Wires.Db", "exact");
  EXPECT_EQ(load(dir / "Wires.Db").columns[3].texts[0], "exact");
  EXPECT_EQ(load(dir / "wires.db").columns[3].texts[0], "lower");
  // A folder of that name is no file.
  std::filesystem::create_directory(dir / "Cap.Db");
  EXPECT_EQ(ErrorOf([&] { load(dir / "CAP.DB"); }), "Cannot open " + (dir / "CAP.DB") + ": No such file or directory");
  EXPECT_EQ(ErrorOf([&] { load(dir / "S_Core.Db"); }),
            "Cannot open " + (dir / "S_Core.Db") + ": No such file or directory");
}

TEST(CatalogFiles, FolderBesideTheExecutableElseTheInstalledOne) {
  TempDir dir;
  const std::string bin = dir / "bin/";
  std::filesystem::create_directories(bin);
  EXPECT_EQ(CatalogFolder(bin), bin + "../share/lcfilter/");
  WriteWires(bin + "WIRES.DB");
  EXPECT_EQ(CatalogFolder(bin), bin);
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "catalog_tests"));
}

TEST(CatalogFiles, CatalogOverAFile) {
  TempDir dir;
  WriteWires(dir / "Wires.Db");
  ProgramCatalogs catalogs;
  Catalog& wires = catalogs.wires;
  wires.SetTableName(dir / "Wires.Db");
  wires.Open();
  ASSERT_EQ(wires.RecordCount(), 3u);
  // Opening an open catalogue does nothing: no second read of the file.
  std::filesystem::remove(dir / "Wires.Db");
  wires.Open();
  EXPECT_EQ(wires.RecordCount(), 3u);

  FieldRef section(wires, "Section"), diam(wires, "Diam"), iso(wires, "Iso_Diam");
  std::vector<Real> seen;
  for (wires.First(); !wires.Eof(); wires.Next()) seen.push_back(section.AsReal());
  EXPECT_EQ(seen, (std::vector<Real>{0.25L, 0.5L, 1.0L}));
  EXPECT_EQ(wires.RecNo(), 2u) << "stays on the last record";

  ASSERT_TRUE(SeekAbove(wires, section, 0.5L));
  EXPECT_EQ(wires.RecNo(), 2u);
  EXPECT_EQ(diam.AsReal(), static_cast<Real>(1.12));
  EXPECT_EQ(ErrorOf([&] { iso.AsReal(); }), "Wires: Field 'Iso_Diam' not found");
  EXPECT_FALSE(SeekAbove(wires, section, 1.0L));

  wires.Close();
  EXPECT_EQ(ErrorOf([&] { wires.Open(); }), "Cannot open " + (dir / "Wires.Db") + ": No such file or directory");
  EXPECT_FALSE(wires.Active());
}

}  // namespace
}  // namespace lcf
