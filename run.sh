#!/usr/bin/env bash
# Sets a fresh Debian/Ubuntu machine up, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh run
# Only the programs and their catalogues: the tests and benchmarks need tools
# that scripts/setup.sh test installs.
scripts/build.sh build -DLCF_BUILD_TESTS=OFF -DLCF_BUILD_BENCH=OFF
if [ -x build/bin/lcfilter ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/bin/lcfilter "$@"
fi
if [ -x build/bin/lcfilter ]; then
  echo "No display found: running the command-line calculator with the start-up entries." >&2
fi
exec build/bin/lcfilter-calc "$@"
