#!/usr/bin/env bash
# Builds the browser version into build/web (installing emscripten with apt when it is missing)
# and serves it on 127.0.0.1 with Python's http.server, printing the address.
# Usage: scripts/web.sh [build]   (build: only build)
#        PORT=8080 scripts/web.sh  (the port to serve on; 8000 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
missing=()
for p in emscripten python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The skin is drawn by the native skingen (Qt 6 Gui), as for the desktop program.
scripts/deps.sh all

# Debian's emscripten runs its JavaScript tools with the node on the path, which may be one that
# does not look in Debian's module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# A user who may not write the system's cache of the compiled C and C++ libraries gets their own.
if [ ! -w /usr/share/emscripten/cache ] && [ -z "${EM_CACHE:-}" ]; then
  export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/solvenna-emscripten"
fi

cmake -S . -B build/web-skin -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOLVENNA_BUILD_TESTS=OFF \
  -DSOLVENNA_BUILD_BENCH=OFF >/dev/null
cmake --build build/web-skin --target skin -j 6
emcmake cmake -S web -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSOLVENNA_SKIN_DIR="$root/build/web-skin/skin" >/dev/null
cmake --build build/web -j 6

[ "${1:-}" = build ] && exit 0
port="${PORT:-8000}"
echo "Solvenna in a browser: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
