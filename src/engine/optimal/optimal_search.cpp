// The optimal design as a best-first branch and bound over the filter's mass.
// A candidate is a core, chokes in series, a wire and its strands, the turns,
// a capacitor and its count. Its mass is the bank's plus the chokes', and each
// part has a lower bound that needs no check: the search takes candidates in
// the order of their bounds and stops once the lightest bound left is heavier
// than the best design found. docs/optimal.md says why nothing is missed.
#include "engine/optimal/optimal_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <tuple>

#include "engine/check/design_check.h"
#include "engine/check/physics.h"
#include "engine/optimal/bounds.h"
#include "engine/optimal/candidate.h"

namespace lcf::optimal {
namespace {

// With --pareto the search goes on past the lightest design up to this many
// times its mass: the front beyond buys little loss for much mass.
constexpr Real kParetoMassSpan = 3;

// A node of the search: a bank alone, or a bank with a choke of the strand
// option `rank` (in the order of their mass per metre) and `turns`.
struct Node {
  Real lb = 0;
  bool leaf = false;
  bool exact = false;  // lb is the candidate's mass, its winding already laid
  int bank = 0, core = 0, chokes = 0, rank = 0, turns = 0;
};
struct HeavierFirst {
  bool operator()(const Node& a, const Node& b) const { return a.lb > b.lb; }
};

class Search {
 public:
  Search(const Duty& duty, const Parts& parts, const Options& options)
      : duty_(duty), parts_(parts), options_(options), bounds_(duty, parts, options) {}

  Result Run() {
    for (size_t b = 0; b < bounds_.Banks().size(); ++b) {
      const BankBound& bank = bounds_.Banks()[b];
      if (bank.dead) continue;
      Node node;
      node.lb = bank.mass_g + bounds_.ChokeBound(bank.L_need_H);
      node.bank = static_cast<int>(b);
      heap_.push(node);
    }
    for (const auto& [id, n] : bounds_.BankRefusals()) Refuse(id, n, true);
    while (!heap_.empty()) {
      const Node node = heap_.top();
      heap_.pop();
      if (node.lb > Ceiling()) break;
      if (!node.leaf)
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

  void ExpandBank(const Node& node) {
    const BankBound& bank = bounds_.Banks()[node.bank];
    for (int core = 0; core < static_cast<int>(parts_.cores.size()); ++core)
      for (int chokes = 1; chokes <= kMaxChokes; ++chokes) {
        const int turns = bounds_.LeastTurns(core, chokes, bank.L_need_H);
        if (turns <= 0) continue;
        PushStrand(node.bank, core, chokes, bounds_.NextStrand(core, chokes, turns, -1), turns);
      }
  }

  // The first strand option of the rank or after it that can carry the
  // current within the drop, as a fresh leaf.
  void PushStrand(int bank, int core, int chokes, int rank, int turns) {
    while (rank >= 0 && dead_wire_.size() > 0 && dead_wire_[bounds_.Strand(rank).wire])
      rank = bounds_.NextStrand(core, chokes, turns, rank);
    if (rank < 0) return;
    const Real lb = FilterMass(bounds_.Banks()[bank].mass_g, chokes, parts_.cores[core].mass_g,
                               bounds_.Strand(rank).g_per_m, turns, bounds_.ShortestTurn(core));
    if (lb > Ceiling()) return;
    heap_.push(Node{lb, true, false, bank, core, chokes, rank, turns});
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
    if (!node.exact && node.turns == bounds_.LeastTurns(node.core, node.chokes, bounds_.Banks()[node.bank].L_need_H))
      PushStrand(node.bank, node.core, node.chokes, bounds_.NextStrand(node.core, node.chokes, node.turns, node.rank),
                 node.turns);
    const bool mains = duty_.supply.mains;
    Design d = DesignOf(node);
    if (dead_wire_.size() > 0 && dead_wire_[d.wire]) return;
    const CoreRow& core = parts_.cores[d.core];
    const WireRow& wire = parts_.wires[d.wire];
    const Winding w = WindOn(mains, core, wire, d.strands, d.turns);
    if (!w.fits) return Refuse("winding_fit", 1, false);  // nor will more turns
    d.mass_g = FilterMass(bounds_.Banks()[node.bank].mass_g, d.chokes, core.mass_g, bounds_.Strand(node.rank).g_per_m,
                          d.turns, w.mean_turn_mm);
    if (!node.exact && d.mass_g > node.lb) {
      node.exact = true;
      node.lb = d.mass_g;
      if (node.lb <= Ceiling()) heap_.push(node);
      return;
    }
    if (!Better(d)) return;  // nor will more turns, heavier
    if (!bounds_.DropWithin(d, w.mean_turn_mm)) return Refuse("winding_drop", 1, false);
    check::DesignFacts choke = CandidateFacts(duty_, parts_, d, w.mean_turn_mm);
    if (options_.pareto && result_.best && LossW(choke) >= least_loss_) return;  // more turns only add loss
    if (!CoolEnough(duty_, core, wire, d.strands, d.turns, w.mean_turn_mm)) {
      Refuse("overheat", 1, false);
      if (mains) return;  // only copper heats a tape core's choke: more turns, more heat
      return PushTurns(node, d.turns + 1, w.mean_turn_mm);
    }
    Verdict v;
    if (Finish(duty_, parts_, options_, d, w.mean_turn_mm, &v)) return Accept(d);
    Refuse(v.refused_by, 1, v.for_want_of_data);
    if (v.refused_by == "wire_temperature") {  // reads nothing but the wire and the entries
      dead_wire_.resize(parts_.wires.size(), false);
      dead_wire_[d.wire] = true;
      return;
    }
    PushTurns(node, d.turns + 1, w.mean_turn_mm);
  }

  void PushTurns(Node node, int turns, Real mean_turn_mm) {
    node.turns = turns;
    node.exact = false;
    node.lb = FilterMass(bounds_.Banks()[node.bank].mass_g, node.chokes, parts_.cores[node.core].mass_g,
                         bounds_.Strand(node.rank).g_per_m, turns, mean_turn_mm);
    if (node.lb <= Ceiling()) heap_.push(node);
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
  std::priority_queue<Node, std::vector<Node>, HeavierFirst> heap_;
  std::vector<bool> dead_wire_;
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
