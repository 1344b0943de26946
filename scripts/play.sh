#!/usr/bin/env bash
# Builds the program and starts it. Until the desktop window lands this starts the headless
# driver, solvenna-play, which reads commands on standard input (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh all
cmake --preset default >/dev/null
cmake --build --preset default
if [ -x build/default/src/solvenna ]; then
  exec build/default/src/solvenna "$@"
elif [ -x build/default/src/solvenna-play ]; then
  echo "The desktop window is not built yet; starting the headless driver (type commands, e.g. 'game 2', 'deal 1', 'state')." >&2
  exec build/default/src/solvenna-play "$@"
else
  echo "Built the core libraries and tests; the playable program is not part of this build yet." >&2
fi
