#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the program, its desktop entry
# (clean for desktop-file-validate) and its icons land in the usual places.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
command -v desktop-file-validate >/dev/null || { echo "SKIP: desktop-file-utils is not installed"; exit 77; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
entry=$prefix/share/applications/lcfilter.desktop
[ -x "$prefix/bin/lcfilter" ] || fail "no bin/lcfilter"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate complains"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
icon=$(sed -n 's/^Icon=//p' "$entry")
svg=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] || fail "no scalable icon $icon.svg"
grep -q '<svg' "$svg" || fail "$svg is not an SVG picture"
for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG file"
done
# What scripts use: the schema of lcfilter-calc --json, and bash completion.
[ -s "$prefix/share/lcfilter/lcfilter-calc.schema.json" ] || fail "no share/lcfilter/lcfilter-calc.schema.json"
for program in lcfilter lcfilter-calc lcfilter-catalog; do
  completion=$(find "$prefix/share" -path "*/bash-completion/completions/$program")
  [ -n "$completion" ] || fail "no bash completion for $program"
  grep -q "^complete -F .* $program\$" "$completion" || fail "$completion completes no $program"
done
echo PASS
