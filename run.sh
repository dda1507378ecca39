#!/usr/bin/env bash
# Sets up, builds the release build and starts Tessalyn with FILE (default: the
# sample page). Without a display it renders the sample page instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESS_TESTS=OFF
cmake --build build/release ${TESS_JOBS:+-j "$TESS_JOBS"}
file="${1:-examples/index.htm}"
exec build/release/src/app/tessalyn "$file"
