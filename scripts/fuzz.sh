#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (default 10 seconds). The
# saved-game fuzzer starts from the seeds the build saved for every game.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
scripts/deps.sh core
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in fuzz_saved_game fuzz_settings; do
  corpus="build/fuzz/corpus/$target"
  seeds="build/fuzz/fuzz/seeds/$target"
  mkdir -p "$corpus"
  dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  echo "fuzzing $target for ${seconds}s"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "${dirs[@]}" \
    2>"build/fuzz/$target.log" || { tail -n 40 "build/fuzz/$target.log"; exit 1; }
  grep -E 'DONE|stat::number_of_executed_units' "build/fuzz/$target.log" | tail -n 2
done
