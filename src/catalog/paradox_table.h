#pragma once
#include <string>

#include "catalog.h"

namespace lcf {

// Reads a whole Paradox table into memory. A file that is missing, damaged,
// truncated or of another kind gives a CalcError whose text names the file;
// nothing in it is trusted before it has been checked against the file's size.
CatalogTable ReadParadoxTable(const std::string& path);

}  // namespace lcf
