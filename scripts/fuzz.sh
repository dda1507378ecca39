#!/usr/bin/env bash
# Builds the libFuzzer programs with clang into build/fuzz and runs one of them
# for SECONDS on its corpus fuzz/corpus/fuzz_<stem>/, seeded from tests/fixtures.
# fuzz/<stem>.dict, where present, is its dictionary. Inputs that fail are
# kept in build/fuzz/artifacts/fuzz_<stem>/.
# usage: scripts/fuzz.sh TARGET SECONDS    (TARGET: LexerFuzz or fuzz_LexerFuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/fuzz.sh TARGET SECONDS"
target=${1:?$usage}
seconds=${2:?$usage}
target=fuzz_${target#fuzz_}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESS_FUZZ=ON -DTESS_TESTS=OFF >/dev/null
cmake --build build/fuzz -j2 --target "$target"

corpus=fuzz/corpus/$target
artifacts=build/fuzz/artifacts/$target
mkdir -p "$corpus" "$artifacts"
find tests/fixtures -type f | while read -r seed; do
  name=seed_$(echo "${seed#tests/fixtures/}" | tr '/' '_')
  [ -e "$corpus/$name" ] || cp "$seed" "$corpus/$name"
done

options=(-max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1)
dict=fuzz/${target#fuzz_}.dict
[ -e "$dict" ] && options+=(-dict="$dict")
exec "build/fuzz/fuzz/$target" "${options[@]}" "$corpus"
