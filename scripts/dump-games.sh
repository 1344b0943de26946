#!/usr/bin/env bash
# Dumps what a set of games shows and saves for deals 1..N: the state JSON and the saved-game
# bytes right after each deal, and again after a fixed script of taps, drags and undos, then
# after loading that save back. Run it on two builds and diff the outputs: a refactoring that
# changes neither the piles, their order, the deal nor the trailer leaves no difference.
#
#   scripts/dump-games.sh [-n DEALS] [-p PLAYER] OUTDIR [GAME_ID...]
#
# Without ids every playable game of the catalogue is dumped. PLAYER defaults to the
# solvenna-play of the default build.
set -euo pipefail
deals=5
player="$(dirname "$0")/../build/default/src/solvenna-play"
while getopts "n:p:" opt; do
  case "$opt" in
    n) deals="$OPTARG" ;;
    p) player="$OPTARG" ;;
    *) echo "usage: $0 [-n DEALS] [-p PLAYER] OUTDIR [GAME_ID...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n DEALS] [-p PLAYER] OUTDIR [GAME_ID...]" >&2; exit 2; }
out="$1"
shift
[ -x "$player" ] || { echo "no player at $player" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

ids=("$@")
if [ ${#ids[@]} -eq 0 ]; then
  mapfile -t ids < <(echo catalogue | "$player" | jq -r '.games[] | select(.playable) | .id')
fi

# The same moves for every game: taps on each pile, drags of top and bottom cards between
# neighbouring piles, and an undo now and then. Refused moves answer with an error, which is
# as much a part of the behaviour as the moves that are played.
play_script() {
  for round in 1 2; do
    for p in $(seq 0 24); do echo "tap $p"; done
    for p in $(seq 0 20); do
      echo "drag $p 0 $(((p + round) % 21))"
      echo "drag $p -1 $(((p + 3 * round) % 21))"
    done
    echo "undo"
    echo "flush"
  done
}

for id in "${ids[@]}"; do
  for n in $(seq 1 "$deals"); do
    base="$out/$id-$n"
    rm -rf "$work/saves"
    mkdir -p "$work/saves"
    { echo "game $id"; echo "deal $n"; echo "flush"; echo "state"; echo "save"; } |
      "$player" --saves "$work/saves" > "$base.dealt.json" 2>&1 || true
    for f in "$work"/saves/*.sav; do [ -e "$f" ] && xxd "$f" > "$base.dealt.sav.hex"; done
    rm -rf "$work/saves"
    mkdir -p "$work/saves"
    { echo "game $id"; echo "deal $n"; echo "flush"; play_script; echo "state"; echo "save"; } |
      "$player" --saves "$work/saves" > "$base.played.json" 2>&1 || true
    for f in "$work"/saves/*.sav; do [ -e "$f" ] && xxd "$f" > "$base.played.sav.hex"; done
    { echo "game $id"; echo "load"; echo "state"; } |
      "$player" --saves "$work/saves" > "$base.loaded.json" 2>&1 || true
  done
done
echo "dumped ${#ids[@]} games x $deals deals into $out"
