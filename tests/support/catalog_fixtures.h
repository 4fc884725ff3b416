#pragma once
// Catalogues built in code, for the tests, the benchmarks and the fuzz
// targets: a table row by row, the four catalogues from their rows, and one
// small catalogue that finds designs in both modes. The same tables serve in
// memory (FixedTable, the Rig) and as Paradox files (paradox_fixture.h).
#include <string>
#include <vector>

#include "engine/inputs/catalog.h"

namespace lcf {

// A table built row by row: numbers and texts by field name.
class TableBuilder {
 public:
  explicit TableBuilder(std::vector<std::string> number_fields, std::vector<std::string> text_fields = {});
  TableBuilder& Row(std::vector<double> numbers, std::vector<std::string> texts = {});
  const CatalogTable& table() const { return table_; }

 private:
  CatalogTable table_;
  size_t numbers_ = 0;
};

// A loader that hands out a fixed table whatever the name, and counts its opens.
Catalog::Loader FixedTable(CatalogTable table, int* open_count = nullptr);

namespace test {

// The fields every record of a catalogue has; the part's name comes after
// them (TypeSize, or Type for a capacitor).
inline const std::vector<std::string> kWireFields = {"Section", "Diam", "Iso_Diam", "G1m"};
inline const std::vector<std::string> kSteelFields = {"Gst",    "ScSo",   "Lc",      "Size_a", "Size_b",
                                                      "Size_c", "Size_h", "Size_cc", "Size_hh"};
inline const std::vector<std::string> kFerriteFields = {"Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_d", "Size_dd"};
inline const std::vector<std::string> kCapFields = {"Capacity", "Voltage", "Mass"};

// Each row's numbers in the order of the fields above. A part without a name
// given is named after its kind and place: "ШЛ0", "К1"; a capacitor "К50-35".
CatalogTable Wires(std::vector<std::vector<double>> rows, bool with_iso_diam = true);
CatalogTable SteelCores(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& names = {});
CatalogTable FerriteCores(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& names = {});
CatalogTable Capacitors(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& names = {});

// A field more, after the others, with one value per row or the same in every row.
void AddNumberField(CatalogTable& table, const std::string& field, const std::vector<double>& values);
void AddNumberField(CatalogTable& table, const std::string& field, double value);
void AddTextField(CatalogTable& table, const std::string& field, const std::string& value);

// The four catalogues of a folder, named after their files.
struct CatalogSet {
  CatalogTable s_core, f_core, wires, cap;
};

// Four parts of each kind, from a light core to a heavy one: enough for a
// design in either mode at moderate entries.
inline const std::vector<std::vector<double>> kWireRows = {
    {0.5, 0.8, 0.86, 4.5}, {1.13, 1.2, 1.28, 10.1}, {2.0, 1.6, 1.68, 17.9}, {3.14, 2.0, 2.1, 28.0}};
inline const std::vector<std::vector<double>> kSteelRows = {{60, 2.2, 8.0, 10, 12.5, 10, 25, 30, 35},
                                                            {250, 16, 12.5, 16, 25, 16, 40, 48, 56},
                                                            {900, 80, 17.2, 25, 32, 25, 62, 75, 87},
                                                            {3000, 420, 25.0, 40, 50, 40, 100, 120, 140}};
inline const std::vector<std::string> kSteelNames = {"ШЛ10х12,5", "ШЛ16х25", "ШЛ25х32", "ШЛ40х50"};
inline const std::vector<std::vector<double>> kFerriteRows = {{2.5, 0.05, 3.7, 3, 6, 10, 16},
                                                              {15, 0.5, 7.0, 6, 9, 16, 28},
                                                              {60, 3.0, 12.0, 10, 12, 25, 45},
                                                              {240, 20, 22.0, 17, 20, 45, 80}};
inline const std::vector<std::string> kFerriteNames = {"К16х10х6", "К28х16х9", "К45х25х12", "К80х45х20"};
inline const std::vector<std::vector<double>> kCapRows = {
    {100, 16, 2}, {1000, 25, 10}, {2200, 63, 30}, {10000, 100, 120}};
inline const std::vector<std::string> kCapNames = {"К50-16", "К50-35", "К50-24", "К50-53"};

// The small catalogue one table at a time; its capacitors all of type К50-35.
CatalogTable SmallWires();
CatalogTable SmallSteel();
CatalogTable SmallFerrite();
CatalogTable SmallCaps();
// The small catalogue as the programs' tests write it to a folder, each
// capacitor of its own type; without the fields only the design check reads.
CatalogSet SmallFolder();

}  // namespace test
}  // namespace lcf
