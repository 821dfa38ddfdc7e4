#!/usr/bin/env python3
"""Fails when a source file includes a folder that sits above its own.

Inside game/ arrows point down: bot -> flow -> features -> services -> ui -> data, core.
Features are ordered too (popups lowest, hide and bonus on top of hunt).
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Each game folder and the game folders it may include (besides itself).
BASE = {"core", "data"}
GAME = {
    "core": BASE,
    "data": BASE,
    "ui": BASE,
    "services": BASE | {"ui"},
    "popups": BASE | {"ui", "services"},
    "cosmetics": BASE | {"ui", "services", "popups"},
    "rewards": BASE | {"ui", "services", "popups", "cosmetics"},
    "progression": BASE | {"ui", "services", "popups", "cosmetics", "rewards"},
    "hunt": BASE | {"ui", "services", "popups", "cosmetics", "rewards", "progression"},
}
GAME["hide"] = GAME["hunt"] | {"hunt"}
GAME["bonus"] = GAME["hunt"] | {"hunt"}
GAME["flow"] = set(GAME) | {"hide", "bonus"}
GAME["bot"] = GAME["flow"] | {"flow"}

# Top-level layers and what each may include.
LAYERS = {"engine": {"engine"}, "sdk": {"sdk", "engine"}, "game": {"game", "sdk", "engine"},
          "app": {"app", "game", "sdk", "engine"}}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def problems():
    for layer, allowed in LAYERS.items():
        for path in sorted((ROOT / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            rel = path.relative_to(ROOT)
            text = path.read_text(encoding="utf-8")
            for target in INCLUDE.findall(text):
                top = target.split("/")[0]
                if top in LAYERS and top not in allowed:
                    yield f"{rel}: includes {target} ({layer} may not include {top})"
                if layer == "game" and top == "game":
                    own, other = rel.parts[1], target.split("/")[1]
                    if own != other and other not in GAME.get(own, set()):
                        yield f"{rel}: includes {target} (game/{own} may not include game/{other})"


def main():
    found = list(problems())
    for line in found:
        print(line)
    if found:
        print(f"check_layers: {len(found)} include(s) run up the layers", file=sys.stderr)
        return 1
    print("check_layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
