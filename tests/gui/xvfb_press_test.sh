#!/usr/bin/env bash
# The real program under Xvfb: its window comes up, a click on "Расчет" brings
# up the results window, "Сохранить" writes the report through the real save
# dialog, and "Выход" of the main window ends the program although the results
# window is open. Usage: xvfb_press_test.sh BIN_FOLDER
set -euo pipefail
bin=$1
if [ "${2:-}" != --inside ]; then
  for tool in xvfb-run xdotool xauth; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  ls "$bin" | grep -qix 'wires\.db' || { echo "SKIP: no catalogues beside $bin/lcfilter"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$bin" --inside
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "windows on screen:"
  xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null || true
  exit 1
}
window() {  # waits for a visible window of exactly this title
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}

cd "$work"  # the catalogues are found beside the program, not here
QT_QPA_PLATFORM=xcb "$bin/lcfilter" &
pid=$!

main=$(window 'Расчет LC-фильтра') || true
[ -n "$main" ] || fail "the main window did not appear"
xdotool mousemove --window "$main" 208 316 click 1  # "Расчет"
results=$(window 'Результаты расчета') || true
[ -n "$results" ] || fail "no results window after a press of Расчет"

# The buttons keep to the right edge of a window widened for the check table.
results_width=$(xdotool getwindowgeometry --shell "$results" | sed -n 's/^WIDTH=//p')
xdotool mousemove --window "$results" $((results_width - 67)) 28 click 1  # "Сохранить"
dialog=$(window 'Запись результатов') || true
[ -n "$dialog" ] || fail "no save dialog"
sleep 0.5
xdotool mousemove --window "$dialog" 40 40
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$work/report.txt"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/report.txt" ] && break; sleep 0.2; done
[ -s "$work/report.txt" ] || fail "the report was not saved"

# "Исходные данные:" in Windows-1251 first; the mass line's "г", CR LF and the
# CR LF of the empty last line, then the check table the dialog appends at
# first ("Проверка конструкции:"), each of its lines ending in CR LF.
head=$(head -c 18 "$work/report.txt" | od -An -tx1 | tr -d ' \n')
[ "$head" = c8f1f5eee4edfbe520e4e0ededfbe53a0d0a ] || fail "the report does not begin with its heading: $head"
bytes=$(od -An -tx1 -v "$work/report.txt" | tr -d ' \n')
case "$bytes" in
  *e30d0a0d0acff0eee2e5f0eae020eaeeedf1f2f0f3eaf6e8e83a0d0a*0d0a) ;;
  *) fail "the report and its check table do not end as saved: ${bytes: -60}" ;;
esac

# The results window, tall enough for its table of checks, lies over the main
# window's buttons; the main window comes to the front first, as a click on
# its visible part would bring it.
xdotool windowraise "$main"
xdotool mousemove --window "$main" 328 316 click 1  # "Выход" of the main window
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after its main window was closed"
wait "$pid" || fail "the program ended with status $?"
pid=
echo "PASS"
