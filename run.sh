#!/usr/bin/env bash
# Sets a fresh Debian/Ubuntu machine up, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
if [ -x build/src/gui/lcfilter ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/src/gui/lcfilter "$@"
fi
if [ -x build/src/gui/lcfilter ]; then
  echo "No display found: running the command-line calculator with the start-up entries." >&2
fi
exec build/src/cli/lcfilter-calc "$@"
