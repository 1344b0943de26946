#!/usr/bin/env bash
# Builds the program and starts it (arguments go to the program, e.g. --qvga).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh all
cmake --preset default >/dev/null
cmake --build --preset default
program=build/default/src/shell/solvenna
if [ ! -x "$program" ]; then
  echo "The desktop program was not built (is Qt 6 Widgets installed?)." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to open the window on; the headless driver is build/default/src/solvenna-play." >&2
  exit 1
fi
exec "$program" "$@"
