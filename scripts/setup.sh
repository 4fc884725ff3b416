#!/usr/bin/env bash
# Installs the Debian packages that are missing for what is asked:
#   scripts/setup.sh run    building the programs and running them (the default)
#   scripts/setup.sh test   that, and the tools the tests, the benchmarks and
#                           the Debian package need
#   scripts/setup.sh fuzz   that, and clang with libFuzzer (fuzz/README.md)
set -euo pipefail
purpose=${1:-run}
run_packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev
  # The plots; the CMake package of Qt Charts asks for the OpenGL module's.
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  nlohmann-json3-dev pxlib-dev
  # The translations: lrelease and lupdate, and Qt's own texts for its dialogs.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # The simulator the design is verified with, a display and input for the
  # real program, text out of printed PDF files, a fixed font for the windows.
  ngspice xvfb xauth xdotool poppler-utils fonts-dejavu-core
  # The desktop files' validators and the Debian package's tools and checker.
  desktop-file-utils appstream dpkg-dev file lintian
  # The JSON output against its schema; a Russian locale for the C library.
  python3 python3-jsonschema locales
)
fuzz_packages=(clang-14 libfuzzer-14-dev libclang-rt-14-dev)
case $purpose in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${run_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}") ;;
  *)
    echo "usage: $0 [run|test|fuzz]" >&2
    exit 64
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
