// The second half of a design: the capacitor type and the number of capacitors
// in parallel that make up the capacitance and stand the surge voltage.
#include <algorithm>
#include <cmath>
#include <queue>
#include <set>

#include "engine/check/design_check.h"
#include "engine/filter_designer.h"

namespace lcf {
namespace {

constexpr int kMicro = 1000000;  // F to µF
constexpr Real kVoltageMargin = 1.2L;

}  // namespace

// The voltage the choke's stored energy can push onto a bank of `count` such
// capacitors when the load drops from nominal to minimal current, with margin.
Ext FilterDesigner::SurgeVolt(Real capacity, int32_t count, Ext choke_ind) const {
  const Ext swing = Ext(state_.NomCur) - Ext(state_.MinCur);
  return ((Sqrt((choke_ind * Ext(kMicro)) / (Ext(capacity) * Ext(count))) * swing) + Ext(state_.LoadVolt)) *
         Ext(kVoltageMargin);
}

// A type qualifies when one capacitor holds more than its share of C and its
// rating exceeds the surge voltage; the first such record in table order, for
// the smallest count, is taken.
bool FilterDesigner::ChooseCapacitorsPlain(Ext C, Ext choke_ind) {
  DesignState& s = state_;
  Catalog& cap = catalogs_.cap;
  s.CapCount = 1;
  Ext unit_cap = C;
  if (checked_) {
    // The choke is settled while its bank is chosen: only the capacitors change.
    bank_reached_ = true;
    bank_facts_ = ChokeFacts();
  }
  for (;;) {
    for (cap.First(); !cap.Eof(); cap.Next()) {
      const Real capacity = cap_capacity_.AsReal();
      if (Ext(capacity) > unit_cap * Ext(kMicro)) {
        const Ext surge = SurgeVolt(capacity, s.CapCount, choke_ind);
        if (surge < Ext(cap_voltage_.AsReal()) && (!checked_ || BankMeetsChecks())) return true;
      }
    }
    if (s.CapCount >= (checked_ ? check::kMaxCapacitors : kMaxCount)) return false;
    ++s.CapCount;
    unit_cap = C / Ext(s.CapCount);
  }
}

// The same choice without scanning the table once per count. The capacities
// are read once per open; the pass for one capacitor visits only the records
// whose capacity exceeds C, as the plain pass computes nothing for the others.
// A record then takes part in the pass for a count once its capacity exceeds
// that count's share, and stays in; its surge voltage only falls with the count
// when the nominal current is not below the minimal one, and only rises
// otherwise, so for a record whose rating is known the first count at which it
// qualifies (or that it never will) follows by bisection. What is left is to
// visit, pass by pass, the records a plain pass would see change: those newly
// taking part (their rating is read then, in table order, as the plain pass
// reads it) and those whose count has come.
bool FilterDesigner::ChooseCapacitors(Ext C, Ext choke_ind) {
  if (reference_) return ChooseCapacitorsPlain(C, choke_ind);
  DesignState& s = state_;
  Catalog& cap = catalogs_.cap;
  s.CapCount = 1;
  const Ext first_share = C * Ext(kMicro);
  cap_capacities_.Refresh(cap, cap_capacity_);
  const std::vector<Real>& capacity = cap_capacities_.Values();
  std::vector<std::pair<uint32_t, Real>> rated;  // the ratings the first pass read
  for (size_t i = cap_capacities_.NextAbove(0, first_share.value()); i < capacity.size();
       i = cap_capacities_.NextAbove(i + 1, first_share.value())) {
    cap.MoveTo(i);
    const Ext surge = SurgeVolt(capacity[i], 1, choke_ind);
    const Real r = cap_voltage_.AsReal();
    if (surge < Ext(r)) return true;
    rated.push_back({static_cast<uint32_t>(i), r});
  }
  if (!cap_capacities_.Complete()) {
    cap.MoveTo(capacity.size());
    cap_capacity_.AsReal();                      // raises the plain pass's error
    return ChooseCapacitorsPlain(C, choke_ind);  // not reached while the table is unchanged
  }
  const size_t n = capacity.size();
  static_assert(kMaxCount >= 2);
  if (n == 0) {
    cap.First();
    s.CapCount = kMaxCount;
    return false;
  }
  std::vector<Real> rating(n, 0);
  for (const auto& [i, r] : rated) rating[i] = r;

  if (cap_order_generation_ != cap.Generation() || cap_order_.size() != n) {
    cap_order_.clear();
    for (size_t i = 0; i < n; ++i)
      if (!std::isnan(capacity[i])) cap_order_.push_back(static_cast<uint32_t>(i));
    std::stable_sort(cap_order_.begin(), cap_order_.end(),
                     [&](uint32_t a, uint32_t b) { return capacity[a] > capacity[b]; });
    cap_order_generation_ = cap.Generation();
  }

  const Real choke = choke_ind.value();
  const Real swing = (Ext(s.NomCur) - Ext(s.MinCur)).value();
  const Real load = s.LoadVolt;
  // The surge voltage as SurgeVolt computes it, without the fault checks: the
  // plain search would compute it at these counts without a fault as well, the
  // inputs being positive and finite.
  auto surge_at = [&](size_t i, int32_t count) {
    return ((sqrtl((choke * kMicro) / (capacity[i] * static_cast<Real>(count))) * swing) + load) * kVoltageMargin;
  };
  using Due = std::pair<int32_t, uint32_t>;  // (first qualifying count, record)
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> waiting;
  // Files a record whose rating is known and that failed below `from`.
  auto file = [&](uint32_t i, int32_t from) {
    if (from > kMaxCount || !(surge_at(i, kMaxCount) < rating[i])) return;  // never qualifies
    int32_t lo = from, hi = kMaxCount;
    while (lo < hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (surge_at(i, mid) < rating[i])
        hi = mid;
      else
        lo = mid + 1;
    }
    waiting.push({lo, i});
  };

  size_t next = 0;  // into cap_order_: records taking part so far
  while (next < cap_order_.size() && Ext(capacity[cap_order_[next]]) > first_share) file(cap_order_[next++], 2);

  std::set<uint32_t> due, fresh;
  for (int32_t count = 2; count <= kMaxCount; ++count) {
    s.CapCount = count;
    const Ext share = (C / Ext(count)) * Ext(kMicro);
    while (next < cap_order_.size() && Ext(capacity[cap_order_[next]]) > share) fresh.insert(cap_order_[next++]);
    while (!waiting.empty() && waiting.top().first <= count) {
      due.insert(waiting.top().second);
      waiting.pop();
    }
    for (;;) {
      const uint32_t d = due.empty() ? UINT32_MAX : *due.begin();
      const uint32_t f = fresh.empty() ? UINT32_MAX : *fresh.begin();
      if (d == UINT32_MAX && f == UINT32_MAX) break;
      if (d < f) {
        cap.MoveTo(d);
        SurgeVolt(capacity[d], count, choke_ind);
        return true;
      }
      fresh.erase(fresh.begin());
      cap.MoveTo(f);
      const Ext surge = SurgeVolt(capacity[f], count, choke_ind);
      rating[f] = cap_voltage_.AsReal();
      if (surge < Ext(rating[f])) return true;
      file(f, count + 1);
    }
  }
  // Where the plain search ends: on the last record, past the end.
  cap.MoveTo(n - 1);
  cap.Next();
  return false;
}

}  // namespace lcf
