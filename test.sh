#!/usr/bin/env bash
# Sets up, builds the test build (AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs every test under the offscreen Qt platform. TESS_JOBS limits the
# parallel jobs of the build and of ctest (default: all cores). Warnings are
# errors here.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESS_SANITIZE=ON -DTESS_TESTS=ON \
  -DTESS_WERROR=ON
cmake --build build/test ${TESS_JOBS:+-j "$TESS_JOBS"}
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/test --output-on-failure -j "${TESS_JOBS:-$(nproc)}"
