// The optimal design as a best-first branch and bound over the filter's mass.
// A candidate is a core, chokes in series, a wire and its strands, the turns,
// a capacitor and its count. Its mass is the bank's plus the chokes', and each
// part has a lower bound that needs no check: the search takes candidates in
// the order of their bounds and stops once the lightest bound left is heavier
// than the best design found. docs/optimal.md says why nothing is missed.
#include "design/optimal/optimal_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "check/design_check.h"
#include "check/physics.h"
#include "design/optimal/bounds.h"
#include "design/optimal/candidate.h"

namespace lcf::optimal {
namespace {

// A node of the search: a bank alone, or a bank with a choke of the strand
// option `rank` (in the order of their mass per metre) and `turns`.
struct Node {
  Real lb = 0;
  bool leaf = false;
  bool exact = false;  // lb is the candidate's mass, its winding already laid
  bool first = true;   // the strand option's first candidate: its successor strand is not yet pushed
  bool cool = false;   // the turns pass the method's heat rule
  int bank = 0, core = 0, chokes = 0, rank = 0, turns = 0;
  int first_turns = 0;  // the turns the strand option was first asked for
  int pair = 0;         // a bank's node: the first of Bounds::Pairs not yet a leaf
  bool bounded = false;  // a bank's node: its bound counts the lightest choke it could have
};
constexpr int kStrandUnknown = -1;

// The heap orders small entries and leaves the nodes in a pool: a pop moves
// an entry a few times down the heap, and a node is copied once each way.
// An entry holds its bound as an unsigned key in the order of the reals, so
// that its comparisons are integers' (the bounds are masses, never NaN).
class NodeHeap {
 public:
  NodeHeap() {
    entries_.reserve(1 << 16);
    nodes_.reserve(1 << 16);
  }
  bool Empty() const { return entries_.empty(); }
  void Push(const Node& node) {
    int slot = static_cast<int>(nodes_.size());
    if (free_.empty()) {
      nodes_.push_back(node);
    } else {
      slot = free_.back();
      free_.pop_back();
      nodes_[slot] = node;
    }
    entries_.push_back(EntryOf(node.lb, slot));
    std::push_heap(entries_.begin(), entries_.end(), HeavierFirst());
  }
  // The lightest node.
  Node Pop() {
    std::pop_heap(entries_.begin(), entries_.end(), HeavierFirst());
    const int slot = entries_.back().slot;
    entries_.pop_back();
    free_.push_back(slot);
    return nodes_[slot];
  }

 private:
  struct Entry {
    uint64_t significand;
    uint16_t sign_exponent;
    int slot;
  };
  // The x87 format's sign and exponent, then its significand with the
  // leading bit: for reals of one sign their order, reversed for negative
  // ones. Flipping the sign bit of a positive real and every bit of a
  // negative one puts both in the order of the reals (-0 is taken as +0).
  static Entry EntryOf(Real lb, int slot) {
    static_assert(std::numeric_limits<Real>::digits == 64, "the x87 80-bit format");
    const Real value = lb == 0 ? 0 : lb;
    unsigned char bytes[sizeof(Real)];
    std::memcpy(bytes, &value, sizeof(Real));
    Entry e{0, 0, slot};
    std::memcpy(&e.significand, bytes, 8);
    std::memcpy(&e.sign_exponent, bytes + 8, 2);
    if (e.sign_exponent & 0x8000) {
      e.significand = ~e.significand;
      e.sign_exponent = static_cast<uint16_t>(~e.sign_exponent);
    } else {
      e.sign_exponent |= 0x8000;
    }
    return e;
  }
  // One comparison of the 80 bits, without a branch to mispredict.
  struct HeavierFirst {
    using Key = unsigned __int128;
    static Key KeyOf(const Entry& e) { return static_cast<Key>(e.sign_exponent) << 64 | e.significand; }
    bool operator()(const Entry& a, const Entry& b) const { return KeyOf(a) > KeyOf(b); }
  };
  std::vector<Entry> entries_;
  std::vector<Node> nodes_;
  std::vector<int> free_;
};

class Search {
 public:
  Search(const Duty& duty, const Parts& parts, const Options& options)
      : duty_(duty),
        parts_(parts),
        options_(options),
        bounds_(duty, parts, options),
        losing_from_turns_(bounds_.Pairs().size(), kNoTurnsLose),
        losing_from_H_(bounds_.Pairs().size(), std::numeric_limits<Real>::infinity()) {}

  Result Run() {
    for (size_t b = 0; b < bounds_.Banks().size(); ++b) {
      const BankBound& bank = bounds_.Banks()[b];
      if (bank.dead) continue;
      Node node;
      node.lb = bank.mass_g;  // the chokes' bound is found when the bank comes up
      node.bank = static_cast<int>(b);
      heap_.Push(node);
    }
    for (const auto& [id, n] : bounds_.BankRefusals()) Refuse(id, n, true);
    while (!heap_.Empty()) {
      const Node node = heap_.Pop();
      if (node.lb > Ceiling()) break;
      if (!node.leaf && !node.bounded)
        BoundBank(node);
      else if (!node.leaf)
        ExpandBank(node);
      else
        Visit(node);
    }
    return std::move(result_);
  }

 private:
  Real Ceiling() const {
    if (!result_.best) return std::numeric_limits<Real>::infinity();
    return options_.pareto ? result_.best->mass_g * kParetoMassSpan : result_.best->mass_g;
  }

  void Refuse(const std::string& id, int count, bool for_want_of_data) {
    result_.refusals[id] += count;
    if (for_want_of_data) result_.no_data[id] += count;
  }

  void BoundBank(Node node) {
    node.bounded = true;
    node.lb = std::max(node.lb, bounds_.Banks()[node.bank].mass_g + bounds_.ChokeBound(bounds_.Banks()[node.bank].L_need_H));
    if (node.lb <= Ceiling()) heap_.Push(node);
  }

  // A bank's chokes come up lazily, in the order of their cores' mass: the
  // node stands for the pairs of core and chokes from `pair` on, whose
  // candidates weigh at least the bank and that many cores. Every pair
  // within the node's bound becomes a leaf now; the rest wait for theirs.
  void ExpandBank(Node node) {
    const BankBound& bank = bounds_.Banks()[node.bank];
    const std::vector<ChokePair>& pairs = bounds_.Pairs();
    int i = node.pair;
    for (; i < static_cast<int>(pairs.size()); ++i) {
      const Real lb = PairBound(bank, pairs[i]);
      if (lb > node.lb) {
        node.pair = i;
        node.lb = lb;
        if (lb <= Ceiling()) heap_.Push(node);
        return;
      }
      if (PairLosesTooMuchFor(i, bank.L_need_H)) continue;
      const int turns = bounds_.LeastTurns(pairs[i].core, pairs[i].chokes, bank.L_need_H);
      if (turns <= 0 || PairLosesTooMuch(i, std::max(turns, bounds_.LeastCoolTurns(pairs[i].core)), bank.L_need_H))
        continue;
      PushPair(node.bank, pairs[i], turns);
    }
  }

  // A pair of core and chokes as a leaf whose strand option is sought only
  // when it comes up: until then its bound takes the lightest option that
  // could carry the current.
  void PushPair(int bank, const ChokePair& pair, int turns) {
    const int thick = bounds_.FirstThickEnough(pair.core, pair.chokes, turns);
    if (thick < 0) return;
    Node node{0, true, false, true, false, bank, pair.core, pair.chokes, kStrandUnknown, turns};
    node.first_turns = turns;
    node.lb = FilterMass(bounds_.Banks()[bank].mass_g, pair.chokes, parts_.cores[pair.core].mass_g,
                         bounds_.Strand(thick).g_per_m, std::max(turns, bounds_.LeastCoolTurns(pair.core)),
                         bounds_.ShortestTurn(pair.core));
    if (node.lb <= Ceiling()) heap_.Push(node);
  }

  // FilterMass(bank, chokes, core, 0, 0, 0) to the last bit: with no copper
  // it adds the bank to the cores' product.
  static Real PairBound(const BankBound& bank, const ChokePair& pair) { return bank.mass_g + pair.cores_g; }

  // The first strand option of the rank or after it that can carry the
  // current within the drop, as a fresh leaf; the heat rule's turns are
  // sought only when it comes up.
  // The strand options come up one after the other as each is visited, so a
  // strand skipped here for its copper loss must not stop the thicker ones.
  void PushStrand(int bank, int core, int chokes, int rank, int turns) {
    const int least = std::max(turns, bounds_.LeastCoolTurns(core));
    const Real section = SectionToJoinTheFront(chokes, least, bounds_.ShortestTurn(core));
    while (rank >= 0 && ((dead_wire_.size() > 0 && dead_wire_[bounds_.Strand(rank).wire]) ||
                         LosesTooMuch(chokes, least, bounds_.ShortestTurn(core), bounds_.Strand(rank).section_mm2)))
      rank = bounds_.NextStrand(core, chokes, turns, rank, section);
    if (rank < 0) return;
    Node node{0, true, false, true, false, bank, core, chokes, rank, turns};
    node.first_turns = turns;
    PushTurns(node, least, bounds_.ShortestTurn(core));
  }

  Design DesignOf(const Node& node) const {
    const BankBound& bank = bounds_.Banks()[node.bank];
    const StrandOption& s = bounds_.Strand(node.rank);
    Design d;
    d.core = node.core, d.chokes = node.chokes, d.wire = s.wire, d.strands = s.strands, d.turns = node.turns;
    d.capacitor = bank.capacitor, d.count = bank.count;
    return d;
  }

  void Visit(Node node) {
    if (node.rank == kStrandUnknown)
      return PushStrand(node.bank, node.core, node.chokes,
                        bounds_.NextStrand(node.core, node.chokes, node.first_turns, -1), node.first_turns);
    if (node.first) {
      node.first = false;
      PushStrand(node.bank, node.core, node.chokes,
                 bounds_.NextStrand(node.core, node.chokes, node.first_turns, node.rank), node.first_turns);
    }
    if (dead_wire_.size() > 0 && dead_wire_[bounds_.Strand(node.rank).wire]) return;
    if (!node.cool) return PushTurns(node, bounds_.FirstCool(node.core, node.rank, node.turns), bounds_.ShortestTurn(node.core), true);
    const bool mains = duty_.supply.mains;
    Design d = DesignOf(node);
    const CoreRow& core = parts_.cores[d.core];
    const Winding w = WindOn(mains, core, parts_.wires[d.wire], d.strands, d.turns);
    d.mass_g = FilterMass(bounds_.Banks()[node.bank].mass_g, d.chokes, core.mass_g, bounds_.Strand(node.rank).g_per_m,
                          d.turns, w.mean_turn_mm);
    if (!node.exact && d.mass_g > node.lb) {
      node.exact = true;
      node.lb = d.mass_g;
      if (node.lb <= Ceiling()) heap_.Push(node);
      return;
    }
    if (!Better(d)) return;  // nor will more turns, heavier
    if (!bounds_.DropWithin(d, w.mean_turn_mm)) return Refuse("winding_drop", 1, false);
    if (LosesTooMuch(d.chokes, d.turns, w.mean_turn_mm, bounds_.Strand(node.rank).section_mm2))
      return;  // more turns only add copper
    Verdict v;
    if (Finish(duty_, parts_, options_, d, w.mean_turn_mm, &v)) {
      Accept(d);
      // A ring's core loses less with more turns: the front may go on there.
      if (options_.pareto) PushTurns(node, bounds_.FirstCool(node.core, node.rank, d.turns + 1), w.mean_turn_mm, true);
      return;
    }
    Refuse(v.refused_by, 1, v.for_want_of_data);
    if (v.refused_by == "wire_temperature") {  // reads nothing but the wire and the entries
      dead_wire_.resize(parts_.wires.size(), false);
      dead_wire_[d.wire] = true;
      return;
    }
    PushTurns(node, bounds_.FirstCool(node.core, node.rank, d.turns + 1), w.mean_turn_mm, true);
  }

  // The node at `turns` (none when -1), its bound with the mean turn so far:
  // more turns never lie shorter.
  void PushTurns(Node node, int turns, Real mean_turn_mm, bool cool = false) {
    if (turns < 0) return Refuse("overheat", 1, false);
    node.turns = turns;
    node.exact = false;
    node.cool = cool;
    if (LosesTooMuch(node.chokes, turns, mean_turn_mm, bounds_.Strand(node.rank).section_mm2)) return;
    node.lb = FilterMass(bounds_.Banks()[node.bank].mass_g, node.chokes, parts_.cores[node.core].mass_g,
                         bounds_.Strand(node.rank).g_per_m, turns, mean_turn_mm);
    if (node.lb <= Ceiling()) heap_.Push(node);
  }

  // On the way to the front, a candidate whose copper alone loses as much as
  // a lighter design found cannot join it.
  bool LosesTooMuch(int chokes, int turns, Real mean_turn_mm, Real section_mm2) const {
    if (!options_.pareto || !result_.best) return false;
    return bounds_.CopperLossAtLeast(chokes, turns, mean_turn_mm, section_mm2) >= least_loss_;
  }

  // LosesTooMuch for the pair's fewest turns, with the shortest turn and the
  // thickest option. The loss grows with the turns, and the least loss found
  // only falls, so turns that lost once mark where every later bank's lose;
  // and the turns grow with the inductance, so do the banks' that need more.
  bool PairLosesTooMuch(int pair, int turns, Real L_need_H) {
    if (turns >= losing_from_turns_[pair]) return true;
    const ChokePair& p = bounds_.Pairs()[pair];
    if (!LosesTooMuch(p.chokes, turns, bounds_.ShortestTurn(p.core), bounds_.LargestSection())) return false;
    losing_from_turns_[pair] = turns;
    losing_from_H_[pair] = std::min(losing_from_H_[pair], L_need_H);
    return true;
  }
  // PairLosesTooMuch known before the turns are worked out.
  bool PairLosesTooMuchFor(int pair, Real L_need_H) const {
    return L_need_H >= losing_from_H_[pair] || bounds_.LeastCoolTurns(bounds_.Pairs()[pair].core) >= losing_from_turns_[pair];
  }

  // Below about this copper section (mm²) a winding loses too much to join
  // the front (its copper loss goes as 1/section); a little below, so that
  // LosesTooMuch still decides each option near it.
  Real SectionToJoinTheFront(int chokes, int turns, Real mean_turn_mm) const {
    if (!options_.pareto || !result_.best) return 0;
    return bounds_.CopperLossAtLeast(chokes, turns, mean_turn_mm, 1) / least_loss_ * (1 - 1e-6L);
  }

  // Lighter than the best so far, or as light and earlier in the candidates' order.
  bool Better(const Design& d) const {
    if (!result_.best) return true;
    if (options_.pareto) return d.mass_g <= Ceiling();
    return d.mass_g < result_.best->mass_g || (d.mass_g == result_.best->mass_g && Earlier(d, *result_.best));
  }

  void Accept(const Design& d) {
    if (!result_.best || d.mass_g < result_.best->mass_g ||
        (d.mass_g == result_.best->mass_g && Earlier(d, *result_.best)))
      result_.best = d;
    if (!options_.pareto) return;
    // Designs pass in the order of their mass: one is on the front when it
    // loses less than every lighter one.
    if (d.loss_W >= least_loss_) return;
    while (!result_.front.empty() && result_.front.back().mass_g == d.mass_g) result_.front.pop_back();
    result_.front.push_back(d);
    least_loss_ = d.loss_W;
  }

  const Duty& duty_;
  const Parts& parts_;
  const Options& options_;
  Bounds bounds_;
  NodeHeap heap_;
  std::vector<bool> dead_wire_;
  static constexpr int kNoTurnsLose = std::numeric_limits<int>::max();
  std::vector<int> losing_from_turns_;  // per pair: PairLosesTooMuch's turns from which on it holds
  std::vector<Real> losing_from_H_;     // and the least inductance a bank needed where it held
  Result result_;
  Real least_loss_ = std::numeric_limits<Real>::infinity();
};

}  // namespace

bool Earlier(const Design& a, const Design& b) {
  return std::tie(a.core, a.chokes, a.wire, a.strands, a.turns, a.capacitor, a.count) <
         std::tie(b.core, b.chokes, b.wire, b.strands, b.turns, b.capacitor, b.count);
}

Result FindOptimal(const Duty& duty, const Parts& parts, const Options& options) {
  if (parts.cores.empty() || parts.wires.empty() || parts.capacitors.empty()) return {};
  return Search(duty, parts, options).Run();
}

}  // namespace lcf::optimal
