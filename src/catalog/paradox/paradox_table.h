#pragma once
#include <string>
#include <string_view>

#include "engine/inputs/catalog.h"

namespace lcf {

// Reads a whole Paradox table into memory. A file that is missing, damaged,
// truncated or of another kind gives a CalcError whose text names the file;
// nothing in it is trusted before it has been checked against the file's size.
//
// Number, Short, Long integer, Money, Autoincrement, BCD, Date, Time, Timestamp
// and Logical fields read as numbers (an empty value as 0); Alpha fields as text
// converted from the table's code page to UTF-8, and as the number that text
// holds, if any ('.' or ',' as the decimal separator). Memo, BLOb and other
// fields read as non-numbers with empty text. Records come in the order of the
// file's block chain.
CatalogTable ReadParadoxTable(const std::string& path);

// The same reading from the bytes of a file already in memory; `name` stands for
// the file in the errors.
CatalogTable ParseParadoxTable(std::string_view bytes, const std::string& name);

}  // namespace lcf
