#include "paradox_table.h"

namespace lcf {

CatalogTable ReadParadoxTable(const std::string& path) {
  throw CalcError(path + ": the Paradox reader is not built yet");
}

}  // namespace lcf
