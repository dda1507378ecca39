#!/usr/bin/env bash
# Builds the release benchmarks, writes the reference pages and prints one
# table: Tessalyn beside QTextDocument and litehtml on the same pages and Qt
# fonts. Its last line sums up the 1 MB page, the tables page and the slowest
# screenful of the 1 MB page. --quick runs fewer rounds.
# TESS_JOBS limits the parallel jobs of the build (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
# Google Benchmark and litehtml serve the benchmarks only.
./scripts/setup.sh libbenchmark-dev liblitehtml-dev
build=build/bench-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESS_BENCH=ON -DTESS_TESTS=OFF
cmake --build "$build" ${TESS_JOBS:+-j "$TESS_JOBS"} --target bench_PeersBench
python3 bench/make-pages.py "$build/pages"
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_PeersBench" "$build/pages" "$@"
