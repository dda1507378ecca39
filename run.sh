#!/usr/bin/env bash
# Sets up, builds the release build and starts Tessalyn with FILE (default: the
# sample page). Without a display it renders the sample page instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESS_TESTS=OFF
cmake --build build/release ${TESS_JOBS:+-j "$TESS_JOBS"}
file="${1:-examples/index.htm}"
program=build/release/src/app/tessalyn
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out=build/release/sample
  name=$(basename "${file%.*}")
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): rendering $file instead."
  mkdir -p "$out"
  "$program" --render "$file" -o "$out/$name.png"
  "$program" --print "$file" -o "$out/$name.pdf"
  echo "Picture: $out/$name.png"
  echo "PDF:     $out/$name.pdf"
  exit 0
fi
exec "$program" "$file"
