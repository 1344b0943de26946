#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (default 10 seconds).
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
scripts/deps.sh core
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in fuzz_saved_game fuzz_settings; do
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${seconds}s"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" 2>"build/fuzz/$target.log" ||
    { tail -n 40 "build/fuzz/$target.log"; exit 1; }
done
