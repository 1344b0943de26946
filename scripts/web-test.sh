#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's headless Chromium through playwright-core
# (no browser download): a phone-sized touch screen, a deal, a card moved by touch, a reload, the
# select-game dialog and damaged settings. Screenshots go to build/web/screenshots.
# Usage: scripts/web-test.sh [bench]   (bench: print the figures of bench/web/figures.mjs instead)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/web.sh build

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
missing=()
for p in chromium nodejs npm; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node and npm from elsewhere will do as well as Debian's.
command -v node >/dev/null && command -v npm >/dev/null &&
  missing=("${missing[@]/nodejs/}") && missing=("${missing[@]/npm/}")
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | grep . || true)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

(cd web/test && npm ci --omit=dev --no-audit --no-fund --silent)

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >build/web/server.log 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

if [ "${1:-}" = bench ]; then
  node bench/web/figures.mjs "http://127.0.0.1:$port/" build/web
  exit 0
fi
rm -rf build/web/screenshots
node web/test/play.mjs "http://127.0.0.1:$port/" build/web/screenshots
