#pragma once
// Small in-memory catalogues of real parts (rows of the shipped tables'
// sources), so that the window tests run without catalogue files.
#include "engine/inputs/catalog.h"
#include "design/filter_designer.h"
#include "support/catalog_fixtures.h"

namespace lcf::test {

inline CatalogTable RealWires() {
  return Wires({{0.03142, 0.2, 0.226, 0.2906},
                {0.07793, 0.315, 0.349, 0.7159},
                {0.12566, 0.4, 0.439, 1.1506},
                {0.19635, 0.5, 0.544, 1.7924},
                {0.31172, 0.63, 0.679, 2.8367},
                {0.50265, 0.8, 0.855, 4.5615},
                {0.7854, 1.0, 1.062, 7.1127},
                {1.22718, 1.25, 1.316, 11.0826},
                {1.76715, 1.5, 1.569, 15.9261},
                {2.54469, 1.8, 1.872, 22.8922},
                {3.14159, 2.0, 2.074, 28.2366},
                {4.90874, 2.5, 2.578, 44.0431}});
}

// Rings: Size_a = (D - d) / 2, Size_b = h, Size_d = d, Size_dd = D.
inline CatalogTable RealFerriteCores() {
  return FerriteCores({{0.74, 0.0587 * 0.2827, 2.407, 2, 3, 6, 10},
                       {2.7, 0.1325 * 0.7854, 3.937, 3, 4.5, 10, 16},
                       {5.77, 0.2402 * 0.7854, 4.355, 5, 5, 10, 20},
                       {18.29, 0.5261 * 2.0106, 6.564, 6, 9, 16, 28},
                       {21.61, 0.5302 * 3.1416, 7.875, 6, 9, 20, 32},
                       {28.14, 0.5523 * 4.9087, 9.844, 7.5, 7.5, 25, 40},
                       {41.27, 0.81 * 4.9087, 9.844, 7.5, 11, 25, 40},
                       {57.31, 1.0011 * 6.1575, 11.048, 8.5, 12, 28, 45},
                       {90.92, 1.1032 * 12.566, 15.863, 12.5, 9, 40, 65},
                       {165.1, 1.62 * 19.635, 19.687, 15, 11, 50, 80},
                       {369.45, 2.9356 * 28.274, 24.072, 20, 15, 60, 100},
                       {639.04, 3.9834 * 50.265, 31.157, 22.5, 18, 80, 125}},
                      {"К10х6х3", "К16х10х4.5", "К20х10х5", "К28х16х9", "К32х20х9", "К40х25х7.5", "К40х25х11",
                       "К45х28х12", "К65х40х9", "К80х50х11", "К100х60х15", "К125х80х18"});
}

inline CatalogTable RealSteelCores() {
  return SteelCores(
      {{30, 1.024, 6.86, 8, 8, 8, 20, 32, 28},
       {59, 2.5, 8.57, 10, 10, 10, 25, 40, 35},
       {106, 5.4, 10.28, 12, 12.5, 12, 30, 48, 42},
       {242, 16.384, 13.71, 16, 16, 16, 40, 64, 56},
       {472, 40, 17.14, 20, 20, 20, 50, 80, 70},
       {922, 97.656, 21.43, 25, 25, 25, 62.5, 100, 87.5},
       {1934, 262.144, 27.43, 32, 32, 32, 80, 128, 112},
       {3777, 640, 34.28, 40, 40, 40, 100, 160, 140},
       {7553, 1280, 34.28, 40, 80, 40, 100, 160, 140}},
      {"ШЛ8х8", "ШЛ10х10", "ШЛ12х12.5", "ШЛ16х16", "ШЛ20х20", "ШЛ25х25", "ШЛ32х32", "ШЛ40х40", "ШЛ40х80"});
}

// All of type К50-35.
inline CatalogTable RealCapacitors() {
  return Capacitors({{10, 100, 1.4},
                     {47, 63, 2.8},
                     {100, 25, 2.8},
                     {220, 63, 5.5},
                     {470, 16, 4},
                     {1000, 25, 12},
                     {2200, 16, 12},
                     {4700, 25, 40},
                     {10000, 6.3, 33}});
}

// The four catalogues. Each open reads the table as it stands at that moment,
// so a test can change a table between presses; `opens` counts every open.
struct TestCatalogs {
  TestCatalogs()
      : s_core("S_Core", Loader(s_core_table)),
        f_core("F_Core", Loader(f_core_table)),
        wires("Wires", Loader(wires_table)),
        cap("Cap", Loader(cap_table)) {}
  TestCatalogs(const TestCatalogs&) = delete;
  TestCatalogs& operator=(const TestCatalogs&) = delete;
  Catalogs refs() { return Catalogs{s_core, f_core, wires, cap}; }

  int opens = 0;
  CatalogTable s_core_table = RealSteelCores(), f_core_table = RealFerriteCores(), wires_table = RealWires(),
               cap_table = RealCapacitors();
  Catalog s_core, f_core, wires, cap;

 private:
  Catalog::Loader Loader(const CatalogTable& table) {
    return [this, &table](const std::string&) {
      ++opens;
      return table;
    };
  }
};

}  // namespace lcf::test
