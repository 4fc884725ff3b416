// The second half of a design: the capacitor type and the number of capacitors
// in parallel that make up the capacitance and stand the surge voltage.
#include "filter_designer.h"

namespace lcf {
namespace {

constexpr int kMicro = 1000000;       // F to µF
constexpr Real kVoltageMargin = 1.2L;

}  // namespace

// A type qualifies when one capacitor holds more than its share of C and its
// rating exceeds the voltage the choke's stored energy can push onto the bank
// when the load drops from nominal to minimal current.
bool FilterDesigner::ChooseCapacitors(Ext C, Ext choke_ind) {
  DesignState& s = state_;
  Catalog& cap = catalogs_.cap;
  const Ext current_swing = Ext(s.NomCur) - Ext(s.MinCur);
  s.CapCount = 1;
  Ext unit_cap = C;
  for (;;) {
    for (cap.First(); !cap.Eof(); cap.Next()) {
      const Ext capacity(cap_capacity_.AsReal());
      if (capacity > unit_cap * Ext(kMicro)) {
        const Ext surge =
            ((Sqrt((choke_ind * Ext(kMicro)) / (capacity * Ext(s.CapCount))) * current_swing) + Ext(s.LoadVolt)) *
            Ext(kVoltageMargin);
        if (surge < Ext(cap_voltage_.AsReal())) return true;
      }
    }
    if (s.CapCount >= kMaxCount) return false;
    ++s.CapCount;
    unit_cap = C / Ext(s.CapCount);
  }
}

}  // namespace lcf
