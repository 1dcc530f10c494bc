#!/usr/bin/env bash
# Builds Dovrelin in Release and starts it on FILE.ncd, or on a bundled example.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
file=${1:-examples/pocket.ncd}
exec build/release/src/app/dovrelin "$file"
