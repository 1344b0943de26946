#!/usr/bin/env bash
# Kills a program that records game results into a settings file with SIGKILL at random moments
# and checks after every kill that the file parses and that no statistics record is torn. Slow, so
# not part of scripts/test.sh.
# Usage: scripts/kill_test.sh [kills] [build dir]   (defaults: 300, build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-300}"
build="${2:-build/default}"
if [ "$build" = build/default ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target record_loop >/dev/null
fi
loop="$build/tests/records/record_loop"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/registry.json"
# Some bulk beside the records, so that a save takes long enough to be caught half-way.
awk 'BEGIN {
  pad = sprintf("%40s", ""); gsub(/ /, "x", pad)
  printf "{\"Software\\\\Brightfold\\\\Solvenna\\\\Filler\": {"
  for (i = 1; i <= 3000; i++) printf "\"Value%d\": \"%s\", ", i, pad
  print "\"End\": 0}}"
}' >"$file"

cp "$file" "$work/good.json"
others() { find "$work" -type f ! -name registry.json ! -name good.json ! -name check.log; }
midSave=0
torn=0
unreadable=0
for ((i = 1; i <= kills; i++)); do
  "$loop" "$file" &
  pid=$!
  # Between 1 and 60 ms: some kills land in start-up, most in the middle of writing.
  sleep "0.0$(printf '%02d' $((RANDOM % 60 + 1)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # A temporary file beside the settings: this kill landed in the middle of a save.
  [ -n "$(others)" ] && midSave=$((midSave + 1))
  status=0
  "$loop" --check "$file" 2>>"$work/check.log" || status=$?
  case $status in
    0) cp "$file" "$work/good.json" ;;
    # Each kill is judged on its own: the next run starts again from the last sound file.
    1) torn=$((torn + 1)) && cp "$work/good.json" "$file" ;;
    *) unreadable=$((unreadable + 1)) && cp "$work/good.json" "$file" ;;
  esac
done
[ -s "$work/check.log" ] && head -n 12 "$work/check.log" >&2

# A start after the last kill leaves no temporary file of a killed run behind.
"$loop" "$file" 1
left="$(others | wc -l)"

echo "kills: $kills (in the middle of a save: $midSave), torn statistics: $torn," \
  "unreadable settings files: $unreadable, temporary files left: $left," \
  "results recorded: $("$loop" --count "$file")"
[ "$torn" -eq 0 ] && [ "$unreadable" -eq 0 ] && [ "$left" -eq 0 ]
