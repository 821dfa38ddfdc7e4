#!/usr/bin/env python3
"""Fails when a source file includes a folder that sits above its own.

Inside game/ arrows point down: bot -> flow -> features -> services -> ui -> data, core.
Features are ordered too (popups lowest, hide and bonus on top of hunt). The build's
per-folder include roots catch most of this; this also covers headers nobody compiles yet
and third-party headers outside the engine's backend folders.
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
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)

# Third-party headers, allowed only in an engine backend folder (engine/<subsystem>/<backend>/);
# glm is the math subsystem's own underpinning.
THIRD_PARTY = re.compile(r"^(bt[A-Z]|Bullet|LinearMath/|SDL|epoxy/|stb|sqlite3|nlohmann/|glm/)")


def third_party_allowed(rel, header):
    if len(rel.parts) >= 4 and rel.parts[0] == "engine":
        return True
    return header.startswith("glm/") and rel.parts[:2] == ("engine", "math")


def problems():
    for layer, allowed in LAYERS.items():
        for path in sorted((ROOT / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            rel = path.relative_to(ROOT)
            text = path.read_text(encoding="utf-8")
            for header in SYSTEM_INCLUDE.findall(text):
                if THIRD_PARTY.match(header) and not third_party_allowed(rel, header):
                    yield f"{rel}: includes <{header}> (third-party headers belong in an engine backend folder)"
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
