#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while: tools/run_fuzz.sh BUILD_DIR SECONDS.
# Each target keeps what it learns in BUILD_DIR/fuzz-corpus/<target> and starts from the
# game's own files where they make good seeds. A crash stops the run with the fuzzer's report;
# the input that caused it is left in BUILD_DIR/fuzz-crashes/.
set -euo pipefail
build=${1:?build folder}
seconds=${2:-20}
root="$(cd "$(dirname "$0")/.." && pwd)"
crashes="$build/fuzz-crashes"
mkdir -p "$crashes"

seeds_for() {
  case "$1" in
    fuzz_car_data) echo "$root/assets/cars $root/assets/car_bodies" ;;
    fuzz_script_parser) echo "$root/fuzz/seeds/scripts" ;;
    fuzz_value_encodings) echo "$root/fuzz/seeds/encodings" ;;
    *) echo "" ;;
  esac
}

for target in fuzz_save_log_codec fuzz_value_encodings fuzz_car_data fuzz_script_parser; do
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  echo "== $target, ${seconds}s"
  # shellcheck disable=SC2046
  "$build/fuzz/$target" "$corpus" $(seeds_for "$target") -max_total_time="$seconds" \
    -artifact_prefix="$crashes/$target-" -print_final_stats=1 2>&1 | tail -n 12
done
