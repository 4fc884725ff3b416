// The Paradox table reader over any bytes: an error that names the file, or a
// table whose every column has a value for every record; never a crash, a read
// out of bounds, a hang or another kind of exception.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "catalog/paradox/paradox_table.h"
#include "support/catalog_fixtures.h"

namespace {

// A broken property aborts, so that the fuzzer keeps the input.
void Check(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kName = "Wires.Db";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lcf::CatalogTable table;
  try {
    table = lcf::ParseParadoxTable(bytes, kName);
  } catch (const lcf::CalcError& e) {
    Check(std::strncmp(e.what(), "Wires.Db: ", 10) == 0, std::string("error without the name: ") + e.what());
    return 0;
  }
  for (const lcf::CatalogColumn& column : table.columns) {
    Check(column.numbers.size() == table.records && column.valid.size() == table.records,
          "a column without a value for every record");
    Check(!column.is_text || column.texts.size() == table.records, "a text column without every text");
    for (size_t r = 0; r < table.records; ++r)
      Check(column.valid[r] || r < column.texts.size(), "a non-number without its text");
  }
  // Every field of every record as the design reads them.
  const int fields = static_cast<int>(table.columns.size());
  lcf::Catalog catalog("Wires", lcf::FixedTable(std::move(table)));
  catalog.Open();
  for (catalog.First(); !catalog.Eof(); catalog.Next()) {
    for (int f = 0; f < fields; ++f) {
      try {
        (void)catalog.RealAt(f);
      } catch (const lcf::CalcError&) {
      }
      (void)catalog.TextAt(f);
    }
  }
  return 0;
}
