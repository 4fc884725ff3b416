#!/usr/bin/env bash
# The Debian package as cpack makes it from a build: its name, its control
# fields, the files it holds, its changelog, lintian's verdict (shown in full;
# any error or warning fails), its desktop entry and AppStream description
# clean for their validators, and lcfilter-calc unpacked from it designing a
# filter from the catalogues it ships.
# Usage: deb_test.sh BUILD_FOLDER VERSION hardened|unhardened
set -euo pipefail
build=$1
version=$2
hardening=$3
for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh test)"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack -G DEB failed"; }
deb=$scratch/out/lcfilter_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$scratch/out"; fail "no $(basename "$deb")"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lcfilter ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
depends=$(field Depends)
for library in pxlib libqt6core6 libqt6widgets6 libqt6charts6 libc6; do
  grep -q "\b$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# --verify and the simulation buttons need ngspice: more than a suggestion.
grep -qw ngspice <<<"$(field Recommends)" || fail "Recommends lacks ngspice: $(field Recommends)"
maintainer=$(field Maintainer)
grep -q 'example\.\(org\|com\|net\)' <<<"$maintainer" && fail "Maintainer is a placeholder: $maintainer"

# lintian's output in full, the informational tags too. Missing hardening is
# only informational to lintian, but every program must have all of it.
lintian_status=0
lintian_out=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || lintian_status=$?
echo "lintian (exit $lintian_status):"
[ -z "$lintian_out" ] || echo "$lintian_out"
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"
if [ "$hardening" = hardened ] && grep -q 'hardening-' <<<"$lintian_out"; then
  fail "a program lacks hardening"
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
# Everything lies under /usr, and the only programs are the three of the package.
[ "$(ls "$root")" = usr ] || fail "files outside /usr: $(ls "$root")"
[ "$(ls "$root/usr/bin" | tr '\n' ' ')" = "lcfilter lcfilter-calc lcfilter-catalog " ] ||
  fail "usr/bin holds: $(ls "$root/usr/bin" | tr '\n' ' ')"
share=$root/usr/share
expected=(
  lcfilter/S_Core.Db lcfilter/F_Core.Db lcfilter/Wires.Db lcfilter/Cap.Db
  lcfilter/translations/lcfilter_en.qm
  applications/lcfilter.desktop
  metainfo/io.github.lcfilter.lcfilter.metainfo.xml
  icons/hicolor/scalable/apps/lcfilter.svg
  man/man1/lcfilter.1.gz man/man1/lcfilter-calc.1.gz man/man1/lcfilter-catalog.1.gz
  doc/lcfilter/copyright doc/lcfilter/changelog.gz doc/lcfilter/README.md
  lcfilter/lcfilter-calc.schema.json
  bash-completion/completions/lcfilter bash-completion/completions/lcfilter-calc
  bash-completion/completions/lcfilter-catalog
)
for size in 16 32 48 64 128 256; do expected+=("icons/hicolor/${size}x${size}/apps/lcfilter.png"); done
for file in "${expected[@]}"; do
  [ -s "$share/$file" ] || fail "no usr/share/$file"
done
for page in lcfilter lcfilter-calc lcfilter-catalog; do
  text=$(gzip -dc "$share/man/man1/$page.1.gz") || fail "$page.1.gz is not compressed"
  grep -q "^\.TH .* \"lcfilter $version\"" <<<"$text" || fail "$page.1.gz is no manual page of lcfilter $version"
done

# Every document the README points to is shipped beside it, where its link leads.
docs=$share/doc/lcfilter
while read -r document; do
  [ -s "$docs/$document" ] || fail "the README points to $document, which is not in usr/share/doc/lcfilter"
done < <(grep -o '[A-Za-z_/-]*\.md' "$docs/README.md" | sort -u)

# The changelog's newest entry is this version's, signed by the package's maintainer.
newest=$(gzip -dc "$docs/changelog.gz") || fail "changelog.gz is not compressed"
grep -q "^lcfilter ($version) " <<<"$newest" || fail "the changelog begins: $(head -1 <<<"$newest")"
signature=$(grep -m1 '^ -- ' <<<"$newest")
grep -qF " -- $maintainer  " <<<"$signature" || fail "the changelog is signed \"$signature\", the package's maintainer is $maintainer"

desktop-file-validate "$share/applications/lcfilter.desktop" || fail "desktop-file-validate complains"
appstreamcli validate --no-net --pedantic "$share/metainfo/io.github.lcfilter.lcfilter.metainfo.xml" ||
  fail "appstreamcli validate complains"

# The unpacked programs find the catalogues in ../share/lcfilter, not those of
# the build: without them the design must fail.
calc=$root/usr/bin/lcfilter-calc
out=$("$calc" --decimal-separator . --mode mains --voltage 24 --current 5 --min-current 0.5) ||
  fail "lcfilter-calc from the package: exit $?"
grep -q '^Масса фильтра - [0-9]' <<<"$out" || { echo "$out"; fail "lcfilter-calc printed no design"; }
"$root/usr/bin/lcfilter-catalog" check "$share/lcfilter" >/dev/null || fail "the shipped catalogues fail the check"
out=$("$calc" --lang en --mode mains --voltage 24 --current 5 --min-current 0.5) || fail "lcfilter-calc --lang en: exit $?"
grep -q '^Filter mass - [0-9]' <<<"$out" || { echo "$out"; fail "lcfilter-calc --lang en printed no English design"; }
# --plot loads the drawing library the package holds beside its programs.
plots=$scratch/plots
"$calc" --mode mains --voltage 24 --current 5 --min-current 0.5 --plot "$plots" >/dev/null ||
  fail "lcfilter-calc --plot from the package: exit $?"
for svg in response waveform trials; do
  grep -q '<svg' "$plots/$svg.svg" || fail "lcfilter-calc --plot from the package drew no $svg.svg"
done
mv "$share/lcfilter" "$share/lcfilter.away"
if "$calc" --decimal-separator . --mode mains --voltage 24 --current 5 >/dev/null 2>&1; then
  fail "lcfilter-calc designed without the package's catalogues"
fi
echo PASS
