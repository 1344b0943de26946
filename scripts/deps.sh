#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing (sudo when not root).
# Usage: scripts/deps.sh [core|all]   (core: no desktop toolkit)
set -euo pipefail

want=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev)
# Debian's Freecell Solver library: the outside check on our solver's Freecell verdicts.
want+=(libfreecell-solver-dev)
if [ "${1:-all}" = all ]; then
  want+=(qt6-base-dev qt6-image-formats-plugins)
fi
# clang builds the fuzz targets (libFuzzer) and clang-format checks the layout; the rest builds with g++.
want+=(clang libclang-rt-dev clang-format)

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
