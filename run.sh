#!/usr/bin/env bash
# Sets a fresh Debian/Ubuntu machine up, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
if [ -x build/bin/lcfilter ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/bin/lcfilter "$@"
fi
if [ -x build/bin/lcfilter ]; then
  echo "No display found: running the command-line calculator with the start-up entries." >&2
fi
exec build/bin/lcfilter-calc "$@"
