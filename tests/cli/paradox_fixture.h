#pragma once
// Small catalogue files for the tests, written as Paradox tables with pxlib.
#include <string>
#include <vector>

namespace lcf::test {

struct FixtureTable {
  std::vector<std::string> number_fields;
  std::vector<std::string> text_fields;
  struct Row {
    std::vector<double> numbers;
    std::vector<std::string> texts;  // UTF-8, stored as Windows-1251
  };
  std::vector<Row> rows;
};

// Writes `table` to `path` as a Paradox table of code page 1251; fails the
// calling test on an error.
void WriteParadoxFixture(const std::string& path, const FixtureTable& table);

}  // namespace lcf::test
