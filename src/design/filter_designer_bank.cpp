// The second half of a design: the capacitor type and the number of capacitors
// in parallel that make up the capacitance and stand the surge voltage.
#include "check/design_check.h"
#include "check/filter_model.h"
#include "design/filter_designer.h"

namespace lcf {

// A type qualifies when one capacitor holds more than its share of C and its
// rating exceeds the surge voltage; the first such record in table order, for
// the smallest count, is taken.
bool FilterDesigner::ChooseCapacitors(Ext C, Ext choke_ind) {
  DesignState& s = state_;
  if (checked_) {
    // The choke is settled while its bank is chosen: only the capacitors change.
    bank_reached_ = true;
    bank_facts_ = ChokeFacts();
    bank_circuit_ = check::BuildChokeCircuit(bank_facts_);
  }
  const BankQuery query{catalogs_.cap,
                        cap_capacity_,
                        cap_voltage_,
                        C,
                        choke_ind,
                        s.NomCur,
                        s.MinCur,
                        s.LoadVolt,
                        checked_ ? check::kMaxCapacitors : kMaxCount,
                        s.CapCount};
  return searches_->FindBank(query, *this);
}

bool FilterDesigner::BankAccepted() { return !checked_ || BankMeetsChecks(); }

}  // namespace lcf
