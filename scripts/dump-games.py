#!/usr/bin/env python3
"""Dumps what games show and save for deals 1..N, to compare two builds.

For every game and deal it writes the driver's answers and `state` JSON after the deal, the
saved-game bytes (hex), the same after a seeded series of taps, drags and undos chosen from the
table as it stands, and the `state` after loading that save back. Run it with two players and diff
the directories: a refactoring that changes neither the piles, their order, the deal, the rules,
the automatic moves nor the trailer leaves no difference.

  scripts/dump-games.py [-n DEALS] [-s STEPS] [-p PLAYER] OUTDIR [GAME_ID ...]

Without ids every playable game of the catalogue is dumped.
"""
import argparse
import json
import os
import random
import subprocess
import tempfile


class Player:
    def __init__(self, player, saves):
        self.proc = subprocess.Popen([player, "--saves", saves], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, bufsize=1)
        self.log = []

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().rstrip("\n")
        self.log.append(command + " -> " + answer)
        return answer

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def saved_hex(saves):
    out = []
    for name in sorted(os.listdir(saves)):
        with open(os.path.join(saves, name), "rb") as f:
            data = f.read()
        out.append(name + "\n" + "\n".join(data[i:i + 32].hex() for i in range(0, len(data), 32)))
    return "\n".join(out) + "\n"


def play(player, game_id, deal, steps, saves):
    p = Player(player, saves)
    p.ask(f"game {game_id}")
    p.ask(f"deal {deal}")
    p.ask("flush")
    dealt_state = p.ask("state")
    p.ask("save")
    dealt_save = saved_hex(saves)
    rng = random.Random(game_id * 1000 + deal)
    for _ in range(steps):
        state = json.loads(p.ask("state"))
        piles = state.get("piles", [])
        if not piles:
            break
        roll = rng.random()
        source = rng.randrange(len(piles))
        cards = piles[source]["cards"]
        if roll < 0.1:
            p.ask("undo")
        elif roll < 0.35 or not cards:
            p.ask(f"tap {source}")
        else:
            face_up = [i for i, c in enumerate(cards) if c[1] == 0] or [len(cards) - 1]
            index = rng.choice(face_up)
            p.ask(f"drag {source} {index} {rng.randrange(len(piles))}")
        p.ask("flush")
    played_state = p.ask("state")
    p.ask("save")
    played_save = saved_hex(saves)
    p.close()
    q = Player(player, saves)
    q.ask(f"game {game_id}")
    q.ask("load")
    loaded_state = q.ask("state")
    q.close()
    return {
        "dealt.json": dealt_state + "\n",
        "dealt.sav.hex": dealt_save,
        "played.log": "\n".join(p.log) + "\n",
        "played.json": played_state + "\n",
        "played.sav.hex": played_save,
        "loaded.json": "\n".join(q.log) + "\n" + loaded_state + "\n",
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-n", "--deals", type=int, default=5)
    parser.add_argument("-s", "--steps", type=int, default=60)
    parser.add_argument("-p", "--player",
                        default=os.path.join(here, "..", "build", "default", "src", "solvenna-play"))
    parser.add_argument("outdir")
    parser.add_argument("ids", nargs="*", type=int)
    args = parser.parse_args()
    if not os.access(args.player, os.X_OK):
        parser.error(f"no player at {args.player}")
    ids = args.ids
    if not ids:
        out = subprocess.run([args.player], input="catalogue\n", capture_output=True, text=True,
                             check=True).stdout
        ids = [g["id"] for g in json.loads(out.splitlines()[0])["games"] if g["playable"]]
    os.makedirs(args.outdir, exist_ok=True)
    for game_id in ids:
        for deal in range(1, args.deals + 1):
            with tempfile.TemporaryDirectory() as saves:
                files = play(args.player, game_id, deal, args.steps, saves)
            for suffix, text in files.items():
                with open(os.path.join(args.outdir, f"{game_id}-{deal}.{suffix}"), "w") as f:
                    f.write(text)
    print(f"dumped {len(ids)} games x {args.deals} deals into {args.outdir}")


if __name__ == "__main__":
    main()
