#!/usr/bin/env bash
# One-token faults in the engine and the designer: each is applied to a copy of
# the tree, their tests are rebuilt and run, and a fault that no test notices
# survives.
# The real sources are never touched; the copy goes when the script ends, also
# when it is interrupted.
#
#   scripts/mutants.sh            every fault of the table
#   scripts/mutants.sh bank       those whose name contains "bank"
#
# Builds with ccache when there is one (CCACHE_DIR is honoured). Prints one line
# per fault and a summary; the exit status is 1 when a fault survives.
set -u
main() {
filter=${1:-}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/lcf-mutants.XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

# name | file | the text once in the file | what replaces it
# Faults that change no result (wider bounds or guesses the search verifies
# anyway, e.g. the tree's outward rounding, LastTrue's starting point, or a
# block of capacities not skipped when its largest equals the share) are left
# out: no test can tell them from the sources.
faults=$(cat <<'TABLE'
bank-count-step|src/engine/search/indexed_searches.cpp|counts.File(f, count + 1);|counts.File(f, count + 2);
bank-first-filed-count|src/engine/search/indexed_searches.cpp|counts.File(cap_order_[next++], 2);|counts.File(cap_order_[next++], 3);
bank-fresh-share|src/engine/search/indexed_searches.cpp|Ext(capacity[cap_order_[next]]) > share)|Ext(capacity[cap_order_[next]]) >= share)
bank-first-share|src/engine/search/indexed_searches.cpp|Ext(capacity[cap_order_[next]]) > first_share)|Ext(capacity[cap_order_[next]]) >= first_share)
bank-bisection|src/engine/search/indexed_searches.cpp|        hi = mid;|        hi = mid - 1;
bank-plain-share|src/engine/search/plain_searches.cpp|if (Ext(capacity) > bank::Share(q.C, q.count))|if (Ext(capacity) >= bank::Share(q.C, q.count))
bank-plain-limit|src/engine/search/plain_searches.cpp|if (q.count >= q.max_count) return false;|if (q.count > q.max_count) return false;
capacity-index-above|src/engine/search/capacity_index.cpp|if (values_[i] > share) return i;|if (values_[i] >= share) return i;
capacity-index-block|src/engine/search/capacity_index.cpp|      i += kBlock;|      i += kBlock + 1;
above-index-bound|src/engine/search/above_index.cpp|std::upper_bound(|std::lower_bound(
seek-above|src/engine/inputs/catalog.cpp|if (field.AsReal() > threshold) return true;|if (field.AsReal() >= threshold) return true;
wire-indexed-step|src/engine/search/indexed_searches.cpp|int32_t count = failed + 1;|int32_t count = failed + 2;
wire-plain-step|src/engine/search/plain_searches.cpp|return failed + 1; }|return failed + 2; }
core-walk-end|src/engine/search/indexed_searches.cpp|core.MoveTo(n - 1);  // where|core.MoveTo(n - 2);  // where
core-bound-upto|src/engine/search/core_bounds.cpp|static_cast<Real>(turns.most) + 0.5L|static_cast<Real>(turns.most) - 0.5L
core-bound-mean-turn|src/engine/search/core_bounds.cpp|const Ext mean_turn = FerriteMeanTurn(|const Ext mean_turn = SteelMeanTurn(
tree-merge-upto|src/engine/search/candidate_tree.cpp|std::max(l.upto, r.upto)|std::min(l.upto, r.upto)
chokes-limit|src/design/filter_designer_choke.cpp|if (state_.ChokeCount >= (checked_|if (state_.ChokeCount > (checked_
round-direction|src/engine/formulas/numbers.cpp|int32_t Round(Ext x) { return ToInt32(rintl(|int32_t Round(Ext x) { return ToInt32(ceill(
walk-equal-mass|src/design/filter_designer_optimizer.cpp|while (ok && mass < previous_mass)|while (ok && mass <= previous_mass)
walk-limit|src/design/filter_designer_optimizer.cpp|if (++steps > kMaxWalkSteps) break;|if (++steps >= kMaxWalkSteps) break;
input-300-volts|src/design/filter_designer_inputs.cpp|Read(E::LoadVoltage) > 300|Read(E::LoadVoltage) >= 300
input-3-volts|src/design/filter_designer_inputs.cpp|Read(E::LoadVoltage) < 3)|Read(E::LoadVoltage) <= 3)
input-ripple|src/design/filter_designer_inputs.cpp|Read(E::PulseCoef) < 0.1L|Read(E::PulseCoef) <= 0.1L
input-min-current|src/design/filter_designer_inputs.cpp|Read(E::MinCurrent) < 0.1L|Read(E::MinCurrent) <= 0.1L
input-overheat|src/design/filter_designer_inputs.cpp|Read(E::OverHeat) > 100|Read(E::OverHeat) >= 100
input-overheat-20|src/design/filter_designer_inputs.cpp|Read(E::OverHeat) < 20)|Read(E::OverHeat) <= 20)
input-5-khz|src/design/filter_designer_inputs.cpp|Read(E::ConvFreq) < 5)|Read(E::ConvFreq) <= 5)
input-100-khz|src/design/filter_designer_inputs.cpp|Read(E::ConvFreq) > 100|Read(E::ConvFreq) >= 100
TABLE
)

start=$(date +%s)
echo "copying the tree to $work"
mkdir "$work/tree"
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/tree" -xf -
# The copy's folder changes from run to run; paths relative to it keep ccache's hits.
export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
log="$work/log"
# The layers the faults lie in, and the test program of each.
test_programs=(engine_tests design_tests)
run_tests() {
  local program
  for program in "${test_programs[@]}"; do
    timeout 300 "$work/build/bin/$program" --gtest_brief=1 || return 1
  done
}
if ! cmake -S "$work/tree" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" > "$log" 2>&1 ||
  ! nice cmake --build "$work/build" -j2 --target "${test_programs[@]}" >> "$log" 2>&1; then
  cat "$log"
  echo "the unchanged tree does not build"
  exit 2
fi
if ! run_tests > "$log" 2>&1; then
  cat "$log"
  echo "the tests fail on the unchanged tree"
  exit 2
fi

killed=0 survived=0 stale=0
survivors=()
while IFS='|' read -r name file old new; do
  [[ -z "$name" || "$name" != *"$filter"* ]] && continue
  target="$work/tree/$file"
  cp "$target" "$work/original"
  if ! python3 - "$target" "$old" "$new" << 'PY'; then
import sys
path, old, new = sys.argv[1:4]
text = open(path, encoding="utf-8").read()
if text.count(old) != 1:
    sys.exit(1)
open(path, "w", encoding="utf-8").write(text.replace(old, new))
PY
    echo "STALE    $name: the text is not once in $file"
    stale=$((stale + 1))
    continue
  fi
  t0=$(date +%s)
  if ! nice cmake --build "$work/build" -j2 --target "${test_programs[@]}" > "$log" 2>&1; then
    verdict="STALE    $name: does not compile"
    stale=$((stale + 1))
  elif run_tests > "$log" 2>&1; then
    verdict="SURVIVED $name ($file)"
    survived=$((survived + 1))
    survivors+=("$name")
  else
    failed=$(grep -c '^\[  FAILED  \] [A-Za-z]' "$log")
    verdict="killed   $name (${failed:-0} failing tests)"
    killed=$((killed + 1))
  fi
  cp "$work/original" "$target"
  echo "$verdict, $(($(date +%s) - t0)) s"
done <<< "$faults"

echo "faults: $((killed + survived + stale)), killed: $killed, survived: $survived, stale: $stale;" \
  "$(($(date +%s) - start)) s in all"
[[ $survived -eq 0 && $stale -eq 0 ]]
}

# Parsed whole before it runs, so that editing the script meanwhile is harmless.
main "$@"
