#pragma once
// The design's searches over the catalogues, in two implementations that give
// the same results to the last bit: the plain scans, which define each search,
// and the indexed searches, which pass over what cannot change the result. A
// designer holds one and its design code only calls this interface.
#include <cstdint>
#include <memory>

#include "engine/inputs/catalog.h"
#include "engine/formulas/numbers.h"
#include "engine/search/core_bounds.h"

namespace lcf {

// One count of chokes in series as the core search sees it.
// The searches add wires in parallel, chokes in series and capacitors in
// parallel one at a time; past this many a design counts as not found.
inline constexpr int32_t kMaxCount = 1000;

struct ChokeTrial {
  bool mains = false;
  Ext choke_ind;  // H per choke
  Ext energy;     // mH·A², the scan's start and the air gap depend on it
};

// What the searches ask of the design while they walk a catalogue.
class DesignHooks {
 public:
  // Examines the current core record as the design defines it; true when the
  // choke passes (the gap is then set). With `cut_short` it may return false
  // as soon as the core is sure to fail without a fault.
  virtual bool CoreTakesChoke(const ChokeTrial& trial, Ext& mean_turn, bool cut_short) = 0;
  // Sets the turns an examination of the current record would leave; for a
  // record whose examination cannot fault.
  virtual void SetTurnsOfCore(const ChokeTrial& trial) = 0;
  // Acceptance tests beyond the method's (the checked design's), for a core
  // that passed and for a capacitor type that qualified.
  virtual bool CoreAccepted(Ext mean_turn) = 0;
  virtual bool BankAccepted() = 0;
  // What the core bounds depend on besides the inductance, and one record's
  // values as the examination reads them (throws CalcError where it would).
  virtual CoreRunValues CoreRunNow(bool mains) = 0;
  virtual CoreRecord ReadCoreRecord(bool mains) = 0;

 protected:
  ~DesignHooks() = default;
};

// The capacitor bank to find: the first type in table order, for the smallest
// count, that holds more than its share of C and whose rating exceeds the
// surge voltage. Ends with the catalogue on the chosen record.
struct BankQuery {
  Catalog& cap;
  FieldRef& capacity;
  FieldRef& voltage;
  Ext C, choke_ind;
  Real nom_current, min_current, load;  // A, A, V
  int32_t max_count;
  int32_t& count;  // the state's CapCount, written as the plain scan writes it
};

class Searches {
 public:
  virtual ~Searches() = default;

  // The wire count to try after `failed` found no wire whose section exceeds
  // copper_section / failed (below kMaxCount).
  virtual int32_t NextWireCount(Catalog& wires, FieldRef& section, Ext copper_section, int32_t failed) = 0;
  // Called before the first count of each choke search.
  virtual void StartChokeSearch() = 0;
  // For one count: from the first core heavier than `threshold`, the first
  // that takes the choke; ends on that record, or where the scan ends.
  virtual bool FindCore(Catalog& core, FieldRef& gst, const ChokeTrial& trial, Real threshold, Ext& mean_turn,
                        DesignHooks& design) = 0;
  virtual bool FindBank(const BankQuery& query, DesignHooks& design) = 0;
};

// The definitions, record by record, with every acceptance test of the design.
std::unique_ptr<Searches> MakePlainSearches();
// The same results without the scans; takes a core or capacitor type on the
// method's own tests only, so a design that adds acceptance tests uses the
// plain scans.
std::unique_ptr<Searches> MakeIndexedSearches();

}  // namespace lcf
