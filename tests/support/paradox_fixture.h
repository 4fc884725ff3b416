#pragma once
// Small catalogue files for the tests, written as Paradox tables with pxlib.
#include <string>

#include "support/fixture_tables.h"

namespace lcf::test {

// Writes `table` to `path` as a Paradox table of code page 1251; fails the
// calling test on an error.
void WriteParadoxFixture(const std::string& path, const FixtureTable& table);

}  // namespace lcf::test
