#!/usr/bin/env bash
# Builds the benchmarks (Release) into build-bench/ and runs the pipeline's.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTAMPWELL_BENCH=ON -DSTAMPWELL_TESTS=OFF >/dev/null
cmake --build build-bench -j3 --target pipeline_bench
QT_QPA_PLATFORM=offscreen build-bench/bench/pipeline_bench "$@"
