#pragma once
// Catalogue tables of catalog_fixtures.h written as Paradox files of code page
// 1251, as the programs' tests and the catalogue tool read them.
#include <string>

#include "support/catalog_fixtures.h"

namespace lcf::test {

// Writes `table` to `path`: its number fields as Number fields, then its text
// fields as Alpha fields as wide as their longest value. Throws on an error.
void WriteParadoxFixture(const std::string& path, const CatalogTable& table);

// Writes the four tables into `folder` (which must exist) as S_Core.Db,
// F_Core.Db, Wires.Db and Cap.Db.
void WriteParadoxCatalogs(const std::string& folder, const CatalogSet& set);

}  // namespace lcf::test
