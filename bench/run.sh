#!/usr/bin/env bash
# Builds the benchmarks in Release and prints their figures as one table.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDOVRELIN_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null
echo "| figure | measured | target |"
echo "|---|---|---|"
for bench in bench_reading; do
  # One core: every figure is the program's own single-threaded cost unless it says otherwise.
  taskset -c 1 build/bench/bench/$bench
done
