// The searches as the design defines them: every count, every record, in
// table order, with every acceptance test.
#include "engine/formulas/bank_rules.h"
#include "engine/search/searches.h"

namespace lcf {
namespace {

class PlainSearches final : public Searches {
 public:
  int32_t NextWireCount(Catalog&, FieldRef&, Ext, int32_t failed) override { return failed + 1; }

  void StartChokeSearch() override {}

  bool FindCore(Catalog& core, FieldRef& gst, const ChokeTrial& trial, Real threshold, Ext& mean_turn,
                DesignHooks& design) override {
    if (!SeekAbove(core, gst, threshold)) return false;
    for (;;) {
      if (design.CoreTakesChoke(trial, mean_turn, false) && design.CoreAccepted(mean_turn)) return true;
      // The end is noticed only after the move past the last record, so the
      // last record is examined twice, with the same verdict.
      if (core.Eof()) return false;
      core.Next();
    }
  }

  bool FindBank(const BankQuery& q, DesignHooks& design) override {
    for (q.count = 1;; ++q.count) {
      for (q.cap.First(); !q.cap.Eof(); q.cap.Next()) {
        const Real capacity = q.capacity.AsReal();
        if (Ext(capacity) > bank::Share(q.C, q.count)) {
          const Ext surge = bank::SurgeVoltage(q.choke_ind, Ext(capacity), q.count,
                                               bank::Swing(q.nom_current, q.min_current), Ext(q.load));
          if (surge < Ext(q.voltage.AsReal()) && design.BankAccepted()) return true;
        }
      }
      if (q.count >= q.max_count) return false;
    }
  }
};

}  // namespace

std::unique_ptr<Searches> MakePlainSearches() { return std::make_unique<PlainSearches>(); }

}  // namespace lcf
