#pragma once
// The program's four catalogues, each keeping a copy of the table it last
// loaded, so that the parts of the final design can still be read once the run
// has closed them.
#include <memory>

#include "catalog.h"
#include "filter_designer.h"
#include "json_output.h"

namespace lcf::cli {

class RetainingCatalogs {
 public:
  RetainingCatalogs();
  Catalogs refs() { return Catalogs{s_core_.catalog, f_core_.catalog, wires_.catalog, cap_.catalog}; }

  // After a run that found a design: the fields of the records on which it left
  // the core catalogue of the mode, Wires and Cap, read as the report reads them.
  ChosenParts Chosen(bool mains) const;

 private:
  struct Retained {
    explicit Retained(const char* name);
    std::shared_ptr<CatalogTable> last_table;
    Catalog catalog;
  };
  Retained s_core_{"S_Core"}, f_core_{"F_Core"}, wires_{"Wires"}, cap_{"Cap"};
};

}  // namespace lcf::cli
