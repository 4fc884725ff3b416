#!/usr/bin/env bash
# Sets a fresh Debian/Ubuntu machine up, builds, and runs every test; then
# builds the tests again with AddressSanitizer and UBSan and runs them there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
# Warnings stop the build only where asked (.ci/run does).
werror=-DLCF_WERROR=${LCF_WERROR:-OFF}
# The benchmarks are built, so that they keep compiling, but not run: they are
# timed, not tested (docs/performance.md runs them).
scripts/build.sh build -DLCF_BUILD_TESTS=ON -DLCF_BUILD_BENCH=ON "$werror"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")

# Any sanitizer finding ends its program and fails the test (no recovery).
scripts/build.sh build-asan -DLCF_SANITIZE=ON -DLCF_BUILD_TESTS=ON -DLCF_BUILD_BENCH=OFF "$werror"
(cd build-asan && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)")
