#!/usr/bin/env bash
# Builds and runs every test. Usage: scripts/test.sh [default|core|asan]
# (core: the core, the driver and their tests with Qt not found)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/deps.sh all
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
# A short fuzzing run of the saved-game and settings readers rides along with the plain tests.
if [ "$preset" = default ]; then
  scripts/fuzz.sh "${SOLVENNA_FUZZ_SECONDS:-10}"
fi
