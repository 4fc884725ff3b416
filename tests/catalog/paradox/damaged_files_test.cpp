// Damaged, truncated and foreign files: each gives an error that names the file,
// or a table whose columns agree with its record count; none crashes or hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "catalog/paradox/paradox_table.h"
#include "px_writer.h"
#include "temp_dir.h"

#ifndef LCF_REGRESSION_DIR
#error "LCF_REGRESSION_DIR names the folder of the regression files"
#endif

namespace lcf {
namespace {

using test::PxWriter;
using test::TempDir;

// Every column has a value for every record, a text one a text for each, so the
// catalogue can read any record of it.
void ExpectConsistent(const CatalogTable& table, const std::string& what) {
  for (const CatalogColumn& column : table.columns) {
    ASSERT_EQ(column.numbers.size(), table.records) << what;
    ASSERT_EQ(column.valid.size(), table.records) << what;
    if (column.is_text) {
      ASSERT_EQ(column.texts.size(), table.records) << what;
    }
    for (size_t r = 0; r < table.records; ++r) {
      if (!column.valid[r]) {
        ASSERT_LT(r, column.texts.size()) << what << ": a non-number needs its text";
      }
    }
  }
}

// Reads a file; true when it was read, false on an error that names it.
bool ReadOrClearError(const std::string& path, const std::string& what) {
  try {
    ExpectConsistent(ReadParadoxTable(path), what);
    return true;
  } catch (const CalcError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(path), std::string::npos) << what << ": " << message;
    return false;
  }
}

std::vector<std::string> GoodTables(const TempDir& dir) {
  std::vector<std::string> tables;
  {
    // A catalogue like the program's: several blocks, Cyrillic text.
    const std::string path = dir / "cores.db";
    PxWriter writer(path, {{"Gst", pxfNumber, 8},
                           {"ScSo", pxfNumber, 8},
                           {"Size_a", pxfShort, 2},
                           {"Size_b", pxfLong, 4},
                           {"TypeSize", pxfAlpha, 20}});
    for (int i = 0; i < 200; ++i)
      writer.Put({i * 1.5, i * 0.01, static_cast<long>(i % 50), static_cast<long>(i),
                  "ШЛ" + std::to_string(i) + "х" + std::to_string(i + 5)});
    writer.Close();
    tables.push_back(test::ReadBytes(path));
  }
  {
    const std::string path = dir / "small.db";
    PxWriter writer(path, {{"Capacity", pxfNumber, 8},
                           {"Price", pxfCurrency, 8},
                           {"Bcd", pxfBCD, 17, 2},
                           {"Flag", pxfLogical, 1},
                           {"Type", pxfAlpha, 12}});
    writer.Put({100.0, 2.5, std::string("12.50"), 1L, std::string("К50-35")});
    writer.Put({});
    writer.Put({4700.0, -1.0, std::string("-0.01"), 0L, std::string("12,5")});
    writer.Close();
    tables.push_back(test::ReadBytes(path));
  }
  {
    const std::string path = dir / "none.db";
    PxWriter writer(path, {{"Section", pxfNumber, 8}, {"Diam", pxfNumber, 8}});
    writer.Close();
    tables.push_back(test::ReadBytes(path));
  }
  return tables;
}

std::vector<std::string> ForeignFiles() {
  std::vector<std::string> files;
  std::string executable = test::ReadBytes("/proc/self/exe");
  executable.resize(std::min<size_t>(executable.size(), 64 * 1024));
  files.push_back(executable);
  files.push_back(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(4000, '\x11'));
  files.push_back("Section;Diam;Iso_Diam;G1m\n0,1;0,35;0,39;0,9\n");
  files.push_back(std::string(8192, '\0'));
  files.push_back(std::string(8192, '\xFF'));
  files.push_back("PK\x03\x04");
  std::mt19937 random(7);
  std::string noise(6144, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  files.push_back(noise);
  return files;
}

// 10 000 files: random byte changes (a third of them in the header), cuts at
// any length, two blocks swapped, a block pasted over another, and files of
// other kinds named .Db.
TEST(DamagedFiles, TenThousandGiveAClearErrorOrAValidRead) {
  TempDir dir(TempDir::kMemory);
  const std::vector<std::string> good = GoodTables(dir);
  const std::vector<std::string> foreign = ForeignFiles();
  std::mt19937_64 random(20240607);
  auto below = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(random() % n); };
  const std::string path = dir / "Wires.Db";
  const int kFiles = 10000;
  int read = 0;
  for (int i = 0; i < kFiles; ++i) {
    const std::string& base = good[below(good.size())];
    std::string bytes = base;
    std::string what;
    switch (i % 10) {
      case 0:
      case 1:
      case 2:
      case 3: {  // a few random bytes anywhere
        const size_t changes = 1 + below(8);
        for (size_t k = 0; k < changes; ++k) bytes[below(bytes.size())] = static_cast<char>(random());
        what = "bytes changed";
        break;
      }
      case 4:
      case 5: {  // a few bytes of the header, where the counts are
        const size_t changes = 1 + below(4);
        for (size_t k = 0; k < changes; ++k) bytes[below(0x80)] = static_cast<char>(random());
        what = "header bytes changed";
        break;
      }
      case 6: {
        bytes.resize(below(bytes.size()));
        what = "truncated";
        break;
      }
      case 7: {  // two blocks swapped, or one block copied over another
        const size_t blocks = (bytes.size() - 2048) / 2048;
        if (blocks < 2) {
          bytes.resize(below(bytes.size()));
          what = "truncated";
          break;
        }
        const size_t a = below(blocks), b = below(blocks);
        std::string first = bytes.substr(2048 + a * 2048, 2048);
        if (random() % 2) {
          std::string second = bytes.substr(2048 + b * 2048, 2048);
          bytes.replace(2048 + a * 2048, 2048, second);
          what = "blocks swapped";
        } else {
          what = "block copied";
        }
        bytes.replace(2048 + b * 2048, 2048, first);
        break;
      }
      case 8: {  // the chain words of a block changed
        const size_t blocks = (bytes.size() - 2048) / 2048;
        if (blocks == 0) break;
        const size_t at = 2048 + below(blocks) * 2048 + below(6);
        bytes[at] = static_cast<char>(random() % 8);
        what = "chain changed";
        break;
      }
      case 9: {
        bytes = foreign[below(foreign.size())];
        if (random() % 2) bytes.resize(below(bytes.size() + 1));
        what = "foreign file";
        break;
      }
    }
    test::WriteBytes(path, bytes);
    if (ReadOrClearError(path, what + " #" + std::to_string(i))) ++read;
    if (HasFatalFailure()) return;
  }
  // Both outcomes are common: the sweep reaches the reading of records, not
  // only the first checks.
  EXPECT_GT(read, kFiles / 10);
  EXPECT_GT(kFiles - read, kFiles / 10);
}

// Files the fuzzer found a fault with, kept as ordinary cases. Skipped, and
// so shown as such, while none is kept: a pass would claim what nothing checked.
TEST(DamagedFiles, RegressionFiles) {
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(LCF_REGRESSION_DIR))
    if (entry.is_regular_file() && entry.path().filename() != "README.md") kept.push_back(entry.path());
  if (kept.empty()) GTEST_SKIP() << "no file kept in " << LCF_REGRESSION_DIR << " yet: nothing to read";
  for (const std::filesystem::path& path : kept) {
    SCOPED_TRACE(path.string());
    ReadOrClearError(path.string(), path.filename().string());
  }
}

}  // namespace
}  // namespace lcf
