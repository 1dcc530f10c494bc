#!/usr/bin/env bash
# Fuzzes the program reader with libFuzzer for the given number of seconds
# (default 600), starting from the examples. Findings land in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DDOVRELIN_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target fuzz_reading >/dev/null
corpus=build/fuzz/corpus
mkdir -p "$corpus" build/fuzz/findings
cp examples/*.ncd tests/fixtures/*.ncd "$corpus"/ 2>/dev/null || true
build/fuzz/bench/fuzz_reading -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/findings/ "$corpus"
