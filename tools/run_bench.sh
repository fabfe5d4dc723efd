#!/usr/bin/env bash
# Runs every benchmark program of a build folder, one after the other, under the private display
# the render benchmarks need.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  bash "$(dirname "$0")/with_xvfb.sh" "$b" --benchmark_min_time=0.2
done
