// The core search of a choke, passing over the cores that the bounds of
// core_bounds.cpp show cannot pass at a count.
#include <algorithm>

#include "engine/filter_designer.h"
#include "engine/winding.h"

namespace lcf {

using namespace winding;

// The turns an examination of the current record would set, for a record whose
// examination was skipped (so it cannot fault).
void FilterDesigner::SetTurnsOfCore(bool mains, Ext choke_ind, Ext energy) {
  DesignState& s = state_;
  const Ext sc_so((mains ? s_scso_ : f_scso_).AsReal()), lc((mains ? s_lc_ : f_lc_).AsReal()),
      a((mains ? s_a_ : f_a_).AsReal()), b((mains ? s_b_ : f_b_).AsReal());
  const Ext eff_perm = EffectivePermeability(mains ? kSteelPermeability : kFerritePermeability, Ext(s.CurDensity),
                                             Ext(s.WindowFill), sc_so, energy);
  s.Turns = TurnsFor(choke_ind, lc, eff_perm, CoreSection(a, b), Ext(s.StackFactor));
}

bool FilterDesigner::ChooseChoke(Ext L, Ext& choke_ind, Ext& mean_turn) {
  if (reference_) return ChooseChokePlain(L, choke_ind, mean_turn);
  const bool mains = Mains();
  Catalog& core = mains ? catalogs_.s_core : catalogs_.f_core;
  FieldRef& gst = mains ? s_gst_ : f_gst_;
  AboveIndex& above = mains ? s_gst_above_ : f_gst_above_;
  const Ext nom(state_.NomCur);
  // The bounds of a record cost about as much as two examinations; a search
  // that finds its core within the first few does without them.
  if (core_exams_generation_ != core.Generation()) {
    core_exams_ = 0;
    core_exams_generation_ = core.Generation();
  }
  bool ready = false;
  auto fill = [&](size_t first, size_t count, CandidateBounds* out) {
    for (size_t k = 0; k < count; ++k) out[k] = CoreRecordBounds(core, mains, first + k);
  };
  state_.ChokeCount = 1;
  choke_ind = L;
  for (;;) {
    const Ext energy = (nom * nom) * (choke_ind * Ext(1000));  // mH·A²
    const Ext threshold = energy * Ext(mains ? kSteelScan : kFerriteScan);
    if (above.Seek(core, gst, threshold.value())) {
      const size_t start = core.RecNo();
      const size_t n = core.RecordCount();
      constexpr uint64_t budget = 64;
      const Real q = choke_ind.value();
      const bool q_moderate = q >= 1e-60L && q <= 1e60L;
      if (!ready) ready = CoreBoundsReady(core, mains, core_exams_ >= budget);
      bool bounded = ready && core_bounds_.run.ok && q_moderate && core_bounds_.tree.size() == n;
      // Whatever faults or stops the search sees the turns of the plain scan's
      // examination before it; set them where that one was skipped.
      size_t next = start;  // the record after the last one examined
      for (size_t i = start;; ++i) {
        if (bounded) i = core_bounds_.tree.Next(i, q, fill);
        if (i >= n) break;
        if (i != next) {
          core.MoveTo(i - 1);
          SetTurnsOfCore(mains, choke_ind, energy);
        }
        core.MoveTo(i);
        next = i + 1;
        if (CoreTakesChoke(mains, choke_ind, energy, mean_turn)) return true;
        if (!ready && ++core_exams_ >= budget) {
          ready = CoreBoundsReady(core, mains, true);
          bounded = ready && core_bounds_.run.ok && q_moderate && core_bounds_.tree.size() == n;
        }
      }
      if (next != n) {
        core.MoveTo(n - 1);
        SetTurnsOfCore(mains, choke_ind, energy);
      }
      core.MoveTo(n - 1);  // where the plain scan ends: on the last record, past the end
      core.Next();
    }
    if (state_.ChokeCount >= kMaxCount) return false;
    ++state_.ChokeCount;
    choke_ind = L / Ext(state_.ChokeCount);
  }
}

}  // namespace lcf
