#include "chosen_parts.h"

#include "catalog_files.h"

namespace lcf::cli {
namespace {

Catalog::Loader Retaining(std::shared_ptr<CatalogTable> slot) {
  return [slot, inner = ParadoxLoader()](const std::string& name) {
    CatalogTable table = inner(name);
    *slot = table;
    return table;
  };
}

// A closed catalogue still knows its last record number; a copy of its table
// opened and moved there reads that record through the engine's own field access.
Catalog ReopenedAt(const Catalog& closed, const CatalogTable& table) {
  Catalog copy(closed.ComponentName(), FixedTable(table));
  copy.Open();
  copy.MoveTo(closed.RecNo());
  return copy;
}

}  // namespace

RetainingCatalogs::Retained::Retained(const char* name)
    : last_table(std::make_shared<CatalogTable>()), catalog(name, Retaining(last_table)) {}

RetainingCatalogs::RetainingCatalogs() = default;

ChosenParts RetainingCatalogs::Chosen(bool mains) const {
  const Retained& core_slot = mains ? s_core_ : f_core_;
  Catalog core = ReopenedAt(core_slot.catalog, *core_slot.last_table);
  Catalog wires = ReopenedAt(wires_.catalog, *wires_.last_table);
  Catalog cap = ReopenedAt(cap_.catalog, *cap_.last_table);
  ChosenParts p;
  p.core_type = FieldRef(core, "TypeSize").AsText();
  p.wire_section = FieldRef(wires, "Section").AsReal();
  p.wire_diam = FieldRef(wires, "Diam").AsReal();
  p.wire_iso_diam = FieldRef(wires, "Iso_Diam").AsReal();
  p.wire_g1m = FieldRef(wires, "G1m").AsReal();
  p.cap_type = FieldRef(cap, "Type").AsText();
  p.cap_capacity = FieldRef(cap, "Capacity").AsReal();
  p.cap_voltage = FieldRef(cap, "Voltage").AsReal();
  p.cap_mass = FieldRef(cap, "Mass").AsReal();
  return p;
}

}  // namespace lcf::cli
