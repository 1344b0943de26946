#!/usr/bin/env python3
"""Lists what the page may load: the skin's pictures (skin/files.json, read at start-up) and every
file the offline copy keeps (files.json, read by the service worker)."""
import json
import os
import sys

root = sys.argv[1]
skin = os.path.join(root, "skin")
pictures = sorted(
    os.path.relpath(os.path.join(folder, name), skin)
    for folder, _, names in os.walk(skin)
    for name in names
    if name.endswith(".png")
)
with open(os.path.join(skin, "files.json"), "w", encoding="utf-8") as out:
    json.dump(pictures, out)

page = ["./", "index.html", "app.js", "dialogs.js", "style.css", "manifest.webmanifest",
        "solvenna.js", "solvenna.wasm", "help/SolitaireRules.htm", "skin/files.json"]
page += ["skin/" + p for p in pictures]
with open(os.path.join(root, "files.json"), "w", encoding="utf-8") as out:
    json.dump(page, out)
