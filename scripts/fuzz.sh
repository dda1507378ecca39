#!/usr/bin/env bash
# Builds the libFuzzer programs with clang into build/fuzz (or $TESS_FUZZ_BUILD)
# and runs one of them for SECONDS on its corpus fuzz/corpus/fuzz_<stem>/,
# seeded from tests/fixtures and examples/. fuzz/<stem>.dict, where present,
# is its dictionary. Inputs that fail are kept in <build>/artifacts/fuzz_<stem>/.
# usage: scripts/fuzz.sh TARGET SECONDS    (TARGET: LexerFuzz or fuzz_LexerFuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/fuzz.sh TARGET SECONDS"
target=${1:?$usage}
seconds=${2:?$usage}
target=fuzz_${target#fuzz_}
build=${TESS_FUZZ_BUILD:-build/fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESS_FUZZ=ON -DTESS_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target "$target"

corpus=fuzz/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$artifacts"
find tests/fixtures examples -type f | while read -r seed; do
  name=seed_$(echo "${seed#tests/fixtures/}" | tr '/' '_')
  [ -e "$corpus/$name" ] || cp "$seed" "$corpus/$name"
done

# A hang is an input that takes longer than -timeout seconds.
options=(-max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1
  -timeout=20)
case $target in
  fuzz_PageFuzz) options+=(-max_len=16384) ;;
  # The readers refuse pictures of more than 2^26 pixels of 4 bytes (256 MB),
  # so a larger allocation is a fault. libFuzzer counts an allocation of the
  # limit itself as over it, hence one more: the largest picture is allowed.
  # Inputs are capped at 1 MB.
  fuzz_GifFuzz | fuzz_BmpFuzz | fuzz_PcxFuzz | fuzz_JpegFuzz | fuzz_PngFuzz | fuzz_WebpFuzz \
    | fuzz_SvgFuzz)
    options+=(-max_len=1048576 -malloc_limit_mb=257) ;;
esac
dict=fuzz/${target#fuzz_}.dict
[ -e "$dict" ] && options+=(-dict="$dict")
exec nice -n 10 "$build/fuzz/$target" "${options[@]}" "$corpus"
