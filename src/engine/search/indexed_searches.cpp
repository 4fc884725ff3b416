// The searches without their scans: each gives what the plain scan gives, the
// same record, the same count, the same error, and leaves the catalogue and the
// turns where the plain scan leaves them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <set>

#include "engine/formulas/bank_rules.h"
#include "engine/search/searches.h"
#include "engine/search/above_index.h"
#include "engine/search/capacity_index.h"
#include "engine/search/core_bounds.h"
#include "engine/search/searches.h"

namespace lcf {
namespace {

// Largest value of a field over the table, as the plain scan would read it, for
// deciding arithmetically which counts cannot find a record: a scan finds one
// exactly when some value exceeds the threshold.
Real LargestValue(Catalog& catalog, FieldRef& field) {
  Real largest = -std::numeric_limits<Real>::infinity();
  for (catalog.First(); !catalog.Eof(); catalog.Next()) {
    const Real v = field.AsReal();
    if (v > largest) largest = v;
  }
  return largest;
}

// The bounds of one core table for one run of the search.
struct CoreBoundsCache {
  bool valid = false;
  uint64_t generation = 0;  // of the core catalogue
  CoreRunValues values;
  CoreRun run;
  // The records to examine at an inductance per choke q; every other
  // examination fails without a fault. Filled as the search reaches them.
  CandidateTree tree;
};

class IndexedSearches final : public Searches {
 public:
  int32_t NextWireCount(Catalog& wires, FieldRef& section, Ext copper_section, int32_t failed) override {
    // More wires in parallel lower the threshold; skip the counts for which no
    // wire can exceed it without scanning the table again.
    const Real largest = LargestValue(wires, section);
    int32_t count = failed + 1;
    while (count < kMaxCount && !(largest > (copper_section / Ext(count)).value())) ++count;
    return count;
  }

  void StartChokeSearch() override { ready_ = false; }
  bool FindCore(Catalog& core, FieldRef& gst, const ChokeTrial& trial, Real threshold, Ext& mean_turn,
                DesignHooks& design) override;
  bool FindBank(const BankQuery& query, DesignHooks& design) override;

 private:
  // Whether bounds_ hold for this run's core search; prepares them when
  // `build` and they do not.
  bool BoundsReady(Catalog& core, bool mains, bool build, DesignHooks& design);
  // The pass for one capacitor; true where it finds one. Keeps the ratings it
  // reads in `rated`.
  bool FirstPassFinds(const BankQuery& q, Ext first_share, std::vector<std::pair<uint32_t, Real>>& rated);
  // Fills cap_order_ for the table open, unless it holds already.
  void OrderByFallingCapacity(Catalog& cap, const std::vector<Real>& capacity);
  // The passes for two capacitors and more, over a complete, non-empty table.
  bool LaterPassesFind(const BankQuery& q, Ext first_share, std::vector<Real>& rating);

  // The bounds of a record cost about as much as two examinations; a search
  // that finds its core within the first few does without them.
  static constexpr uint64_t kPlainExaminations = 64;

  // Where the core scans stop, per core catalogue.
  AboveIndex steel_above_, ferrite_above_;
  CoreBoundsCache bounds_;
  bool ready_ = false;                                   // bounds_ hold for the choke search under way
  uint64_t core_exams_ = 0, core_exams_generation_ = 0;  // examinations since the core catalogue's open
  // The capacitor table's capacities, and its record numbers by falling
  // capacity, built once per open.
  CapacityIndex cap_capacities_;
  std::vector<uint32_t> cap_order_;
  uint64_t cap_order_generation_ = 0;
};

bool IndexedSearches::BoundsReady(Catalog& core, bool mains, bool build, DesignHooks& design) {
  const bool same_table = bounds_.valid && bounds_.generation == core.Generation();
  if (!build && !same_table) return false;
  const CoreRunValues values = design.CoreRunNow(mains);
  if (same_table && bounds_.values == values) return true;
  if (!build) return false;
  bounds_.generation = core.Generation();
  bounds_.values = values;
  bounds_.run = MakeCoreRun(values);
  bounds_.tree.Reset(core.RecordCount());
  bounds_.valid = true;
  return true;
}

bool IndexedSearches::FindCore(Catalog& core, FieldRef& gst, const ChokeTrial& trial, Real threshold, Ext& mean_turn,
                               DesignHooks& design) {
  const bool mains = trial.mains;
  if (core_exams_generation_ != core.Generation()) {
    core_exams_ = 0;
    core_exams_generation_ = core.Generation();
  }
  if (!(mains ? steel_above_ : ferrite_above_).Seek(core, gst, threshold)) return false;
  const size_t start = core.RecNo();
  const size_t n = core.RecordCount();
  const Real q = trial.choke_ind.value();
  const bool q_moderate = q >= 1e-60L && q <= 1e60L;
  if (!ready_) ready_ = BoundsReady(core, mains, core_exams_ >= kPlainExaminations, design);
  auto bounded = [&] { return ready_ && bounds_.run.ok && q_moderate && bounds_.tree.size() == n; };
  bool use_bounds = bounded();
  auto fill = [&](size_t first, size_t count, CandidateBounds* out) {
    for (size_t k = 0; k < count; ++k) {
      core.MoveTo(first + k);
      try {
        out[k] = RecordBounds(bounds_.values, bounds_.run, design.ReadCoreRecord(mains));
      } catch (const CalcError&) {
        out[k] = CandidateBounds::Always();  // its examination faults: examined when reached
      }
    }
  };
  // Whatever faults or stops the search sees the turns of the plain scan's
  // examination before it; set them where that one was skipped.
  size_t next = start;  // the record after the last one examined
  for (size_t i = start;; ++i) {
    if (use_bounds) i = bounds_.tree.Next(i, q, fill);
    if (i >= n) break;
    if (i != next) {
      core.MoveTo(i - 1);
      design.SetTurnsOfCore(trial);
    }
    core.MoveTo(i);
    next = i + 1;
    if (design.CoreTakesChoke(trial, mean_turn, true) && design.CoreAccepted(mean_turn)) return true;
    if (!ready_ && ++core_exams_ >= kPlainExaminations) {
      ready_ = BoundsReady(core, mains, true, design);
      use_bounds = bounded();
    }
  }
  if (next != n) {
    core.MoveTo(n - 1);
    design.SetTurnsOfCore(trial);
  }
  core.MoveTo(n - 1);  // where the plain scan ends: on the last record, past the end
  core.Next();
  return false;
}

// The surge voltage of record i with the fault checks, as the plain pass computes it.
Ext CheckedSurge(const BankQuery& q, const std::vector<Real>& capacity, size_t i, int32_t count) {
  return bank::SurgeVoltage(q.choke_ind, Ext(capacity[i]), count, bank::Swing(q.nom_current, q.min_current),
                            Ext(q.load));
}

// The records whose rating is known, by the first count at which each qualifies.
class QualifyingCounts {
 public:
  QualifyingCounts(const BankQuery& q, const std::vector<Real>& capacity, const std::vector<Real>& rating)
      : q_(q),
        capacity_(capacity),
        rating_(rating),
        choke_(q.choke_ind.value()),
        swing_(bank::Swing(q.nom_current, q.min_current).value()) {}

  // Files a record that failed below `from`.
  void File(uint32_t i, int32_t from) {
    if (from > q_.max_count || !(SurgeAt(i, q_.max_count) < rating_[i])) return;  // never qualifies
    int32_t lo = from, hi = q_.max_count;
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (SurgeAt(i, mid) < rating_[i])
        hi = mid;
      else
        lo = mid + 1;
    }
    waiting_.push({lo, i});
  }

  // Moves the records that qualify at `count` into `due`.
  void MoveDue(int32_t count, std::set<uint32_t>& due) {
    while (!waiting_.empty() && waiting_.top().first <= count) {
      due.insert(waiting_.top().second);
      waiting_.pop();
    }
  }

 private:
  // The surge voltage without the fault checks, at counts the plain search may
  // never reach; where it reaches them it computes the same bits without a
  // fault, the inputs being positive and finite.
  Real SurgeAt(size_t i, int32_t count) const {
    return bank::SurgeVoltage(choke_, capacity_[i], count, swing_, q_.load);
  }

  using Due = std::pair<int32_t, uint32_t>;  // (first qualifying count, record)
  const BankQuery& q_;
  const std::vector<Real>& capacity_;
  const std::vector<Real>& rating_;
  const Real choke_;
  const Real swing_;
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> waiting_;
};

// Visits, in table order, the records a plain pass at `count` would see
// change: those whose count has come (the first of them is found) and those
// newly taking part, whose rating is read as the plain pass reads it.
bool VisitChanged(const BankQuery& q, const std::vector<Real>& capacity, int32_t count, std::set<uint32_t>& due,
                  std::set<uint32_t>& fresh, std::vector<Real>& rating, QualifyingCounts& counts) {
  Catalog& cap = q.cap;
  for (;;) {
    const uint32_t d = due.empty() ? UINT32_MAX : *due.begin();
    const uint32_t f = fresh.empty() ? UINT32_MAX : *fresh.begin();
    if (d == UINT32_MAX && f == UINT32_MAX) return false;
    if (d < f) {
      cap.MoveTo(d);
      CheckedSurge(q, capacity, d, count);
      return true;
    }
    fresh.erase(fresh.begin());
    cap.MoveTo(f);
    const Ext fresh_surge = CheckedSurge(q, capacity, f, count);
    rating[f] = q.voltage.AsReal();
    if (fresh_surge < Ext(rating[f])) return true;
    counts.File(f, count + 1);
  }
}

bool IndexedSearches::FirstPassFinds(const BankQuery& q, Ext first_share,
                                     std::vector<std::pair<uint32_t, Real>>& rated) {
  const std::vector<Real>& capacity = cap_capacities_.Values();
  for (size_t i = cap_capacities_.NextAbove(0, first_share.value()); i < capacity.size();
       i = cap_capacities_.NextAbove(i + 1, first_share.value())) {
    q.cap.MoveTo(i);
    const Ext first_surge = CheckedSurge(q, capacity, i, 1);
    const Real r = q.voltage.AsReal();
    if (first_surge < Ext(r)) return true;
    rated.push_back({static_cast<uint32_t>(i), r});
  }
  return false;
}

void IndexedSearches::OrderByFallingCapacity(Catalog& cap, const std::vector<Real>& capacity) {
  const size_t n = capacity.size();
  if (cap_order_generation_ == cap.Generation() && cap_order_.size() == n) return;
  cap_order_.clear();
  for (size_t i = 0; i < n; ++i)
    if (!std::isnan(capacity[i])) cap_order_.push_back(static_cast<uint32_t>(i));
  std::stable_sort(cap_order_.begin(), cap_order_.end(),
                   [&](uint32_t a, uint32_t b) { return capacity[a] > capacity[b]; });
  cap_order_generation_ = cap.Generation();
}

bool IndexedSearches::LaterPassesFind(const BankQuery& q, Ext first_share, std::vector<Real>& rating) {
  const std::vector<Real>& capacity = cap_capacities_.Values();
  QualifyingCounts counts(q, capacity, rating);
  size_t next = 0;  // into cap_order_: records taking part so far
  while (next < cap_order_.size() && Ext(capacity[cap_order_[next]]) > first_share) counts.File(cap_order_[next++], 2);

  std::set<uint32_t> due, fresh;
  for (int32_t count = 2; count <= q.max_count; ++count) {
    q.count = count;
    const Ext share = bank::Share(q.C, count);
    while (next < cap_order_.size() && Ext(capacity[cap_order_[next]]) > share) fresh.insert(cap_order_[next++]);
    counts.MoveDue(count, due);
    if (VisitChanged(q, capacity, count, due, fresh, rating, counts)) return true;
  }
  // Where the plain search ends: on the last record, past the end.
  q.cap.MoveTo(capacity.size() - 1);
  q.cap.Next();
  return false;
}

// The capacities are read once per open; the pass for one capacitor visits only
// the records whose capacity exceeds C, as the plain pass computes nothing for
// the others. A record then takes part in the pass for a count once its
// capacity exceeds that count's share, and stays in; its surge voltage only
// falls with the count when the nominal current is not below the minimal one,
// and only rises otherwise, so for a record whose rating is known the first
// count at which it qualifies (or that it never will) follows by bisection.
// What is left is to visit, pass by pass, the records a plain pass would see
// change: those newly taking part (their rating is read then, in table order,
// as the plain pass reads it) and those whose count has come.
bool IndexedSearches::FindBank(const BankQuery& q, DesignHooks& design) {
  Catalog& cap = q.cap;
  q.count = 1;
  const Ext first_share = q.C * Ext(bank::kMicro);
  cap_capacities_.Refresh(cap, q.capacity);
  const std::vector<Real>& capacity = cap_capacities_.Values();
  std::vector<std::pair<uint32_t, Real>> rated;  // the ratings the first pass read
  if (FirstPassFinds(q, first_share, rated)) return true;
  if (!cap_capacities_.Complete()) {
    cap.MoveTo(capacity.size());
    q.capacity.AsReal();                              // raises the plain pass's error
    return MakePlainSearches()->FindBank(q, design);  // not reached while the table is unchanged
  }
  const size_t n = capacity.size();
  if (n == 0) {
    cap.First();
    q.count = q.max_count;
    return false;
  }
  std::vector<Real> rating(n, 0);
  for (const auto& [i, r] : rated) rating[i] = r;
  OrderByFallingCapacity(cap, capacity);
  return LaterPassesFind(q, first_share, rating);
}

}  // namespace

std::unique_ptr<Searches> MakeIndexedSearches() { return std::make_unique<IndexedSearches>(); }

}  // namespace lcf
