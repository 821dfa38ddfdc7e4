#!/usr/bin/env python3
"""Writes the shooting range, content/game/bonus_maps/ShootingRange.json.

    python3 tools/mapgen/make_range.py

The output is committed; rerun after changing the layout below.

The hunter stands on a raised stand above the origin and looks along +Z. Five lanes fan out
from the stand; every lane has a target on a rail at 15 m, 30 m and 50 m, turned to face the
stand, behind a low wall of sandbags. Earth berms close the sides and the back, boards on the
side berms show the distances, and floodlights stand by for the night look.
"""

import math
import os

from kit import CONTENT, _dump, cone, cube, cyl, part, part_flush_faces, r3, sphere

NAME = "ShootingRange"

PALETTE = [
    ("Grass", (0.36, 0.6, 0.26)),
    ("Leaf", (0.2, 0.42, 0.2)),
    ("Earth", (0.55, 0.42, 0.28)),
    ("Sand", (0.68, 0.58, 0.42)),
    ("Sandbag", (0.62, 0.53, 0.37)),
    ("Wood", (0.52, 0.35, 0.2)),
    ("Steel", (0.52, 0.54, 0.58)),
    ("Dark", (0.13, 0.13, 0.15)),
    ("White", (0.97, 0.97, 0.96)),
    ("Red", (0.9, 0.12, 0.1)),
    ("Yellow", (1.0, 0.84, 0.1)),
    ("Blue", (0.12, 0.42, 0.92)),
    ("Orange", (1.0, 0.5, 0.06)),
    ("Lime", (0.55, 0.9, 0.15)),
    ("Pink", (1.0, 0.35, 0.62)),
    ("Lamp", (1.0, 0.96, 0.78)),
]

EYE_Y = 4.6            # the hunter's eye; the stand's floor is 1.6 below it
FLOOR_Y = EYE_Y - 1.6
LANES = (-24.0, -12.0, 0.0, 12.0, 24.0)   # lane centres, degrees of yaw from the stand
LANE_EDGES = (-30.0, -18.0, -6.0, 6.0, 18.0, 30.0)
SIDE_BERM = 39.0

# Per row: distance, half rail length, rail run time (s, at speed 1), money, board height,
# silhouette height.
ROWS = [
    {"name": "Near", "r": 15.0, "half": 1.0, "travel": 1.6, "reward": 10, "board": 1.0, "figure": 1.45},
    {"name": "Mid", "r": 30.0, "half": 2.0, "travel": 2.1, "reward": 15, "board": 1.25, "figure": 1.7},
    {"name": "Far", "r": 50.0, "half": 3.0, "travel": 2.6, "reward": 20, "board": 1.5, "figure": 2.0},
]

# Per row, per lane: kind and paints (main, second, centre).
LOOKS = {
    "Near": [("Bullseye", "White", "Red", "Yellow"), ("Silhouette", "Orange", "White", "Red"),
             ("Bullseye", "Blue", "White", "Yellow"), ("Silhouette", "Lime", "White", "Red"),
             ("Bullseye", "White", "Red", "Yellow")],
    "Mid": [("Silhouette", "Pink", "White", "Yellow"), ("Bullseye", "Yellow", "Red", "White"),
            ("Silhouette", "Blue", "White", "Red"), ("Bullseye", "White", "Blue", "Red"),
            ("Silhouette", "Orange", "White", "Red")],
    "Far": [("Bullseye", "White", "Red", "Yellow"), ("Silhouette", "Lime", "White", "Red"),
            ("Bullseye", "Orange", "White", "Red"), ("Silhouette", "Pink", "White", "Yellow"),
            ("Bullseye", "Blue", "White", "Yellow")],
}


def polar(r, yaw):
    a = math.radians(yaw)
    return (r * math.sin(a), 0.0, r * math.cos(a))


class RangeBuilder:
    def __init__(self):
        self.props = []
        self.targets = []
        self._names = {}

    def prop(self, name, pos, parts, rot_y=0.0):
        n = self._names.get(name, 0) + 1
        self._names[name] = n
        p = {"name": name if n == 1 else "%s%d" % (name, n), "position": r3(pos)}
        if abs(rot_y) > 1e-6:
            p["rotation"] = [0, round(rot_y, 3), 0]
        p["parts"] = parts
        self.props.append(p)

    def target(self, name, kind, pos, yaw, size, half, travel, reward, main, second, centre):
        self.targets.append({
            "name": name, "kind": kind, "position": r3(pos), "rotation": [0, round(yaw, 3), 0],
            "size": round(size, 3), "min": [-half, 0, 0], "max": [half, 0, 0], "travelTime": travel,
            "baseRewardValue": reward, "main": main, "second": second, "centre": centre,
        })


# ---------------------------------------------------------------- props (local parts)

def sandbag_wall(length, rows=2):
    """Sandbags stacked along local X, centred; a plain core carries the collider."""
    bag_w, bag_h, bag_d = 0.62, 0.22, 0.34
    parts = [cube((0, rows * bag_h * 0.45, 0), (length - 0.1, rows * bag_h * 0.9, bag_d * 0.8), "Sandbag",
                  shade=0.7)]
    for row in range(rows):
        n = max(1, int(length / bag_w))
        off = 0.0 if row % 2 == 0 else bag_w * 0.5
        for i in range(n - (row % 2)):
            x = -length / 2 + bag_w * 0.5 + i * bag_w + off
            shade = (0.95, 1.05, 1.0, 0.9)[(i + row) % 4]
            parts.append(sphere((x, bag_h * 0.5 + row * bag_h * 0.88, 0), (bag_w * 1.02, bag_h, bag_d), "Sandbag",
                                shade=shade, collider=False))
    return parts


def berm(length, height, depth, colour="Earth", shade=1.0):
    """A long mound of earth along local X, with grass on its crest."""
    return [
        sphere((0, 0, 0), (length, height * 2, depth), colour, shade=shade),
        sphere((0, height * 0.12, 0), (length * 0.9, height * 1.8, depth * 0.75), "Grass", shade=0.8,
               collider=False),
    ]


def ridge(length, height, rise):
    """A straight earth ridge with 45-degree slopes along local Z, climbing by `rise` degrees
    towards +Z, with a grass crest; `height` is the crest's height at the middle."""
    a = height * math.sqrt(2.0)
    return [
        cube((0, 0, 0), (a, a, length), "Earth", rot=(-rise, 0, 45), shade=0.95),
        cube((0, height * 0.63, 0.0), (a * 0.4, a * 0.4, length + 0.2), "Grass", rot=(-rise, 0, 45), shade=0.85,
             collider=False),
    ]


SEGMENTS = {"a": (0, 1), "b": (1, 0.5), "c": (1, -0.5), "d": (0, -1), "e": (-1, -0.5), "f": (-1, 0.5),
            "g": (0, 0)}
DIGITS = {"0": "abcdef", "1": "bc", "3": "abcdg", "5": "afgcd"}


def digit(ch, x, y, w, h, colour):
    """A seven-segment digit centred at (x, y), on the board's face (local -Z)."""
    t = w * 0.2
    parts = []
    for s in DIGITS[ch]:
        sx, sy = SEGMENTS[s]
        if s in "adg":
            parts.append(cube((x, y + sy * (h / 2 - t / 2), -0.07), (w, t, 0.04), colour, collider=False))
        else:
            parts.append(cube((x + sx * (w / 2 - t / 2), y + sy * h / 2, -0.07), (t, h / 2, 0.04), colour,
                              collider=False))
    return parts


def distance_board(text, lift, scale=1.0):
    """A white board on two posts with the distance in big dark digits; faces local -Z."""
    w, h = 2.6 * scale, 1.6 * scale
    top = lift + h
    parts = [cube((x, top / 2, 0.1), (0.14, top, 0.14), "Wood") for x in (-w / 2 + 0.3 * scale, w / 2 - 0.3 * scale)]
    parts.append(cube((0, lift + h / 2, 0), (w, h, 0.1), "White"))
    parts.append(cube((0, lift + h / 2, 0.02), (w + 0.14, h + 0.14, 0.08), "Dark", collider=False))
    dw, dh = 0.7 * scale, 1.1 * scale
    for i, ch in enumerate(text):
        parts += digit(ch, (i - (len(text) - 1) / 2) * (dw + 0.3 * scale), lift + h / 2, dw, dh, "Dark")
    return parts


def floodlight(h):
    """A pole with a lamp head leaning towards the lanes (local +Z)."""
    return [
        cyl((0, h / 2, 0), 0.1, h, "Steel", shade=0.7),
        cube((0, h + 0.1, 0.2), (1.4, 0.5, 0.3), "Dark", rot=(25, 0, 0)),
        cube((0, h + 0.05, 0.05), (1.2, 0.32, 0.05), "Lamp", rot=(25, 0, 0), collider=False),
    ]


def flag(h, colour):
    return [
        cyl((0, h / 2, 0), 0.06, h, "White", shade=0.9),
        cube((0.55, h - 0.45, 0), (1.1, 0.7, 0.03), colour, collider=False),
        sphere((0, h + 0.05, 0), 0.16, "Yellow", collider=False),
    ]


def pine(h):
    return [
        cyl((0, h * 0.15, 0), 0.22, h * 0.3, "Wood", shade=0.7),
        cone((0, h * 0.38, 0), h * 0.5, h * 0.36, "Leaf", shade=0.9),
        cone((0, h * 0.6, 0), h * 0.38, h * 0.32, "Leaf"),
        cone((0, h * 0.8, 0), h * 0.24, h * 0.28, "Leaf", shade=1.1),
    ]


def tree(h):
    r = h * 0.26
    return [
        cyl((0, h * 0.25, 0), 0.25, h * 0.5, "Wood", shade=0.8),
        sphere((0, h * 0.62, 0), r * 2, "Leaf", shade=1.1),
        sphere((r * 0.55, h * 0.55, r * 0.3), r * 1.4, "Leaf", shade=1.0),
        sphere((-r * 0.5, h * 0.72, -r * 0.25), r * 1.3, "Leaf", shade=1.2),
    ]


def stand():
    """The raised shooting stand: a deck on legs, a counter with a sandbag rest in front, rails at
    the sides, stairs behind and a roof well above the view."""
    w, d = 6.0, 4.4
    z0 = -3.0
    parts = [cube((0, FLOOR_Y - 0.15, z0 + d / 2), (w, 0.3, d), "Wood")]
    for x in (-w / 2 + 0.2, w / 2 - 0.2):
        for z in (z0 + 0.2, z0 + d - 0.2):
            parts.append(cube((x, (FLOOR_Y - 0.3) / 2, z), (0.3, FLOOR_Y - 0.3, 0.3), "Wood", shade=0.8))
    # The counter in front, low enough to stay under the view.
    top = EYE_Y - 1.05
    parts.append(cube((0, (FLOOR_Y + top) / 2, 1.15), (w - 0.4, top - FLOOR_Y, 0.16), "Wood", shade=0.9))
    parts.append(cube((0, top + 0.03, 1.05), (w - 0.2, 0.06, 0.55), "Wood", shade=1.1))
    for x in (-w / 2 + 0.05, w / 2 - 0.05):
        parts.append(cube((x, FLOOR_Y + 0.5, z0 + d / 2), (0.1, 0.1, d), "Wood", shade=1.1))
        parts.append(cube((x, FLOOR_Y + 1.0, z0 + d / 2), (0.1, 0.1, d), "Wood", shade=1.1))
    # The roof, on four posts, high enough to stay out of the scope.
    roof = EYE_Y + 2.2
    for x in (-w / 2 + 0.1, w / 2 - 0.1):
        for z in (z0 + 0.1, 1.3):
            parts.append(cube((x, (FLOOR_Y + roof) / 2, z), (0.16, roof - FLOOR_Y, 0.16), "Wood", shade=0.85))
    parts.append(cube((0, roof + 0.1, z0 + d / 2 + 0.4), (w + 0.8, 0.2, d + 1.2), "Red", shade=0.75))
    # Stairs at the back.
    for i in range(8):
        y = FLOOR_Y * (i + 0.5) / 8
        parts.append(cube((w / 2 - 0.8, y, z0 - 0.35 - (7 - i) * 0.4), (1.2, 0.12, 0.4), "Wood", shade=0.95))
    return parts


# ---------------------------------------------------------------- the range

def shooting_range():
    m = RangeBuilder()
    m.prop("Ground", (0, 0, 40), [cube((0, -0.5, 0), (300, 1, 300), "Grass", shade=0.9)])
    # The sand of the lanes: a fan of wedges between the side berms.
    for i in range(12):
        a = -SIDE_BERM + (i + 0.5) * (2 * SIDE_BERM / 12)
        x, _, z = polar(34, a)
        m.prop("LaneSand", (x, 0, z), [cube((0, 0.01, 0), (2 * 34 * math.tan(math.radians(SIDE_BERM / 12)) + 1.2,
                                                          0.02, 62), "Sand", collider=False,
                                            shade=(0.97, 1.03)[i % 2])], rot_y=a)
    for a in LANE_EDGES:
        x, _, z = polar(34, a)
        m.prop("LaneLine", (x, 0, z), [cube((0, 0.025, 0), (0.16, 0.02, 58), "White", collider=False)], rot_y=a)
    m.prop("Stand", (0, 0, 0), stand())

    for row in ROWS:
        for lane, yaw in enumerate(LANES):
            kind, main, second, centre = LOOKS[row["name"]][lane]
            pos = polar(row["r"], yaw)
            size = row["board"] if kind == "Bullseye" else row["figure"]
            m.target("%s%d" % (row["name"], lane + 1), kind, pos, yaw, size, row["half"], row["travel"],
                     row["reward"], main, second, centre)
            # Sandbags in front of the rail hide the trolley.
            m.prop("Sandbags", polar(row["r"] - 0.9, yaw), sandbag_wall(2 * row["half"] + 1.6), rot_y=yaw)
        # Small boards on the centre lane's lines, behind the row, low under the sight lines
        # to the rows beyond.
        for edge in (-6.0, 6.0):
            m.prop("RowBoard", polar(row["r"] + 1.6, edge), distance_board("%d" % row["r"], 0.1, 0.45), rot_y=edge)
        if row["name"] != "Far":
            # A low berm behind the row catches what misses it.
            for lane, yaw in enumerate(LANES):
                m.prop("RowBerm", polar(row["r"] + 3.0, yaw),
                       berm(2 * row["half"] + 3.0, 0.7, 2.2, shade=0.95), rot_y=yaw)

    # The backstop: a high berm across the back, and the woods behind it.
    for i, a in enumerate(range(-40, 41, 10)):
        m.prop("Backstop", polar(64, a), berm(16, 7.5, 12, shade=(0.95, 1.0, 1.05)[i % 3]), rot_y=a)
    for i, a in enumerate(range(-48, 49, 6)):
        h = 9 + (i * 37 % 7)
        m.prop("Pine", polar(74 + (i * 13 % 9), a), pine(h))
    for a, r, h in ((-60, 40, 8), (-70, 28, 7), (62, 36, 8), (72, 26, 7), (-55, 60, 9), (56, 58, 9)):
        m.prop("Tree", polar(r, a), tree(h))
    m.prop("Hills", (0, 0, 0), [sphere((-80, -10, 150), (140, 50, 60), "Leaf", shade=1.2),
                                sphere((60, -14, 170), (170, 60, 60), "Leaf", shade=1.35),
                                sphere((0, -20, 190), (120, 70, 50), "Grass", shade=1.0)])

    # The side berms, rising with the distance, and the distance boards on them.
    for side in (-1, 1):
        m.prop("SideBerm", polar(38.5, side * SIDE_BERM), ridge(51.0, 3.0, 3.2), rot_y=side * SIDE_BERM)
        # At the ridge's foot, just past each row.
        for row in ROWS:
            m.prop("DistanceBoard", polar(row["r"] + 2.0, side * (SIDE_BERM - 6.0)),
                   distance_board("%d" % row["r"], 0.25, 0.75), rot_y=side * (SIDE_BERM - 6.0))
        for r in (22, 44):
            m.prop("Floodlight", polar(r, side * (SIDE_BERM + 5)), floodlight(8.0), rot_y=side * (SIDE_BERM + 5) -
                   side * 70)
    m.prop("RangeFlag", polar(60, 0), flag(10.0, "Red"))
    m.prop("RangeFlag", polar(60, -32), flag(8.0, "Red"))
    m.prop("RangeFlag", polar(60, 32), flag(8.0, "Red"))
    return m


def check(data):
    """Every target, at both ends of its rail, lies inside the hunter's view bounds."""
    eye = data["hunterSpawnPoint"]["position"]
    init = data["initRot"]
    for t in data["targets"]:
        yaw_t = math.radians(t["rotation"][1])
        for end in (t["min"], t["max"]):
            x = t["position"][0] + end[0] * math.cos(yaw_t)
            z = t["position"][2] - end[0] * math.sin(yaw_t)
            y = 0.9 + t["size"] * 0.5
            dx, dy, dz = x - eye[0], y - eye[1], z - eye[2]
            yaw = math.degrees(math.atan2(dx, dz))
            pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
            ok_yaw = init[1] + data["minYRot"] <= yaw <= init[1] + data["maxYRot"]
            ok_pitch = init[0] + data["minXRot"] <= pitch <= init[0] + data["maxXRot"]
            assert ok_yaw and ok_pitch, "%s out of view: yaw %.1f pitch %.1f" % (t["name"], yaw, pitch)


def main():
    m = shooting_range()
    data = {
        "name": NAME,
        "palette": [{"name": n, "color": list(c)} for n, c in PALETTE],
        "hunterSpawnPoint": {"position": [0, EYE_Y, 0], "rotation": [0, 0, 0]},
        "initRot": [7.0, 0, 0],
        "minXRot": -7.0, "maxXRot": 10.0, "minYRot": -34.0, "maxYRot": 34.0,
        "enableFog": True, "fogStart": 70.0, "fogEnd": 220.0,
        "day": {"skybox": {"top": [0.3, 0.56, 0.94], "horizon": [0.8, 0.89, 0.97]},
                "fogColor": [0.8, 0.87, 0.94], "lightColor": [1.0, 0.96, 0.88], "lightRotation": [50.0, 25.0, 0.0],
                "lightIntensity": 0.9},
        "night": {"skybox": {"top": [0.02, 0.03, 0.1], "horizon": [0.08, 0.1, 0.2]},
                  "fogColor": [0.05, 0.07, 0.14], "lightColor": [0.6, 0.7, 1.0], "lightRotation": [55.0, -20.0, 0.0],
                  "lightIntensity": 0.25, "scopedLightIntensity": 0.9},
        "fallTime": 0.45,
        "hitFx": {"count": 16, "size": 0.09, "speed": 4.0, "lifetime": 0.6, "gravity": 1.0},
        "railColour": "Steel",
        "postColour": "Dark",
        "props": m.props,
        "targets": m.targets,
    }
    part_flush_faces(data["props"])
    check(data)
    path = os.path.join(CONTENT, "bonus_maps", NAME + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(_dump(data))
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
