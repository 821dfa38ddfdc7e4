"""Building blocks of the map generator: primitives, props made of them, and hiding spots.

Coordinates follow the engine: +X right, +Y up, +Z forward, Euler angles in degrees applied
Z, then X, then Y. A prop's parts are placed relative to the prop; a prop turns about Y.
"""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content", "game")


def _load(name):
    with open(os.path.join(CONTENT, name)) as f:
        return json.load(f)


def r3(v):
    return [round(float(c), 3) for c in v]


def part(shape, pos, scale, colour, rot=(0, 0, 0), shade=1.0, collider=True):
    p = {"shape": shape, "position": r3(pos), "scale": r3(scale), "colour": colour}
    if any(abs(c) > 1e-6 for c in rot):
        p["rotation"] = r3(rot)
    if abs(shade - 1.0) > 1e-6:
        p["shade"] = round(shade, 3)
    if not collider:
        p["collider"] = False
    return p


def cube(pos, size, colour, **kw):
    return part("Cube", pos, size, colour, **kw)


def cyl(pos, radius, height, colour, **kw):
    """An upright cylinder from pos.y - height/2 to pos.y + height/2."""
    return part("Cylinder", pos, (radius * 2, height / 2, radius * 2), colour, **kw)


def sphere(pos, diameter, colour, **kw):
    d = diameter if isinstance(diameter, (list, tuple)) else (diameter, diameter, diameter)
    return part("Sphere", pos, d, colour, **kw)


def cone(pos, diameter, height, colour, **kw):
    return part("Cone", pos, (diameter, height, diameter), colour, **kw)


# ---------------------------------------------------------------- props (local parts)

def block(w, h, d, colour, shade=1.0, y=0.0):
    return [cube((0, y + h / 2, 0), (w, h, d), colour, shade=shade)]


def house(w, d, h, wall, roof, trim, windows=True, door=True, chimney=False, door_colour=None, roof_shade=1.0):
    """A house with a steep gable roof; the ridge runs along Z, the front faces -Z."""
    parts = [cube((0, h / 2, 0), (w, h, d), wall)]
    side = w / math.sqrt(2)
    # The gable ends: a square turned 45 degrees, its lower half inside the walls.
    parts.append(cube((0, h, 0), (side, side, d - 0.02), wall, rot=(0, 0, 45)))
    slab = side + 0.6
    off = side / 2 * math.sin(math.radians(45))
    for s in (-1, 1):
        parts.append(cube((s * (off - 0.05), h + off + 0.1, 0), (slab, 0.22, d + 0.6), roof,
                          rot=(0, 0, -s * 45), shade=roof_shade))
    glass = trim
    if windows:
        rows = [h * 0.35] + ([h * 0.72] if h > 4.5 else [])
        cols = max(1, int(w // 2.6))
        for y in rows:
            for i in range(cols):
                x = -w / 2 + (i + 0.5) * w / cols
                if door and y == rows[0] and abs(x) < 0.9 and cols % 2 == 1:
                    continue
                parts.append(cube((x, y, -d / 2 - 0.03), (0.9, 1.0, 0.06), glass, shade=0.45, collider=False))
                parts.append(cube((x, y, d / 2 + 0.03), (0.9, 1.0, 0.06), glass, shade=0.45, collider=False))
        for i in range(max(1, int(d // 3))):
            z = -d / 2 + (i + 0.5) * d / max(1, int(d // 3))
            for s in (-1, 1):
                parts.append(cube((s * (w / 2 + 0.03), rows[0], z), (0.06, 1.0, 0.9), glass, shade=0.45,
                                  collider=False))
    if door:
        parts.append(cube((0, 1.05, -d / 2 - 0.04), (1.1, 2.1, 0.08), door_colour or trim, shade=0.7,
                          collider=False))
    if chimney:
        parts.append(cube((w * 0.25, h + side * 0.55, d * 0.25), (0.6, 1.6, 0.6), roof, shade=0.8))
    return parts


def barn(w, d, h, wall, roof, trim):
    parts = house(w, d, h, wall, roof, trim, windows=False, door=False, roof_shade=0.75)
    # Big doors with white cross bracing, and the hay loft opening above them.
    parts.append(cube((0, 1.9, -d / 2 - 0.05), (3.6, 3.8, 0.1), wall, shade=0.75, collider=False))
    parts.append(cube((0, 1.9, -d / 2 - 0.11), (3.6, 0.18, 0.04), trim, rot=(0, 0, 46), collider=False))
    parts.append(cube((0, 1.9, -d / 2 - 0.11), (3.6, 0.18, 0.04), trim, rot=(0, 0, -46), collider=False))
    for x in (-1.85, 1.85):
        parts.append(cube((x, 1.9, -d / 2 - 0.08), (0.18, 3.9, 0.06), trim, collider=False))
    parts.append(cube((0, 3.9, -d / 2 - 0.08), (3.9, 0.18, 0.06), trim, collider=False))
    parts.append(cube((0, h + 0.9, -d / 2 - 0.05), (1.6, 1.6, 0.1), trim, shade=0.35, collider=False))
    return parts


def tree(h, crown, trunk, crown_shade=1.0):
    r = h * 0.26
    return [
        cyl((0, h * 0.25, 0), 0.22 + h * 0.01, h * 0.5, trunk),
        sphere((0, h * 0.62, 0), r * 2, crown, shade=crown_shade),
        sphere((r * 0.55, h * 0.55, r * 0.3), r * 1.4, crown, shade=crown_shade * 0.92),
        sphere((-r * 0.5, h * 0.72, -r * 0.25), r * 1.3, crown, shade=crown_shade * 1.06),
    ]


def pine(h, crown, trunk):
    return [
        cyl((0, h * 0.15, 0), 0.2, h * 0.3, trunk),
        cone((0, h * 0.38, 0), h * 0.5, h * 0.36, crown, shade=0.9),
        cone((0, h * 0.6, 0), h * 0.38, h * 0.32, crown),
        cone((0, h * 0.8, 0), h * 0.24, h * 0.28, crown, shade=1.08),
    ]


def bush(size, colour, shade=1.0):
    return [
        sphere((0, size * 0.4, 0), (size * 1.2, size * 0.9, size), colour, shade=shade),
        sphere((size * 0.45, size * 0.3, size * 0.1), (size * 0.8, size * 0.65, size * 0.8), colour, shade=shade * 0.9),
        sphere((-size * 0.4, size * 0.32, -size * 0.1), (size * 0.75, size * 0.7, size * 0.75), colour,
               shade=shade * 1.07),
    ]


def hedge(length, h, colour, shade=1.0):
    return [cube((length / 2, h / 2, 0), (length, h, 0.9), colour, shade=shade)]


def fence(length, colour, shade=1.0, height=1.1, spacing=2.4):
    """A post-and-rail fence from the origin along +X."""
    parts = []
    n = max(1, int(round(length / spacing)))
    for i in range(n + 1):
        parts.append(cube((i * length / n, height / 2, 0), (0.14, height, 0.14), colour, shade=shade * 0.85))
    for y in (height * 0.45, height * 0.88):
        parts.append(cube((length / 2, y, 0), (length, 0.12, 0.07), colour, shade=shade))
    return parts


def picket_fence(length, colour, height=0.9):
    parts = [cube((length / 2, height * 0.55, 0), (length, 0.1, 0.05), colour)]
    n = max(1, int(length / 0.35))
    for i in range(n + 1):
        parts.append(cube((i * length / n, height / 2, 0), (0.1, height, 0.04), colour, collider=False))
    parts.append(cube((length / 2, height / 2, 0), (length, height, 0.05), colour, shade=0.9, collider=True))
    return parts


def crate(s, colour, shade=1.0):
    return [
        cube((0, s / 2, 0), (s, s, s), colour, shade=shade),
        cube((0, s / 2, -s / 2 - 0.01), (s * 0.95, 0.1, 0.02), colour, shade=shade * 0.7, rot=(0, 0, 45),
             collider=False),
    ]


def crate_stack(colour, layout, s=1.0):
    """layout: list of (x, level, z) in crate units."""
    parts = []
    for i, (x, lv, z) in enumerate(layout):
        shade = (0.9, 1.0, 1.1)[i % 3]
        parts.append(cube((x * s, (lv + 0.5) * s, z * s), (s * 0.98, s * 0.98, s * 0.98), colour, shade=shade))
    return parts


def barrel(colour, band, shade=1.0):
    return [
        cyl((0, 0.45, 0), 0.33, 0.9, colour, shade=shade),
        cyl((0, 0.2, 0), 0.345, 0.06, band, shade=0.6, collider=False),
        cyl((0, 0.7, 0), 0.345, 0.06, band, shade=0.6, collider=False),
    ]


def round_bale(colour):
    return [part("Cylinder", (0, 0.75, 0), (1.5, 0.6, 1.5), colour, rot=(0, 0, 90)),
            part("Cylinder", (0, 0.75, 0), (1.2, 0.61, 1.2), colour, rot=(0, 0, 90), shade=0.85, collider=False)]


def square_bale(colour, shade=1.0, y=0.0):
    return [cube((0, y + 0.35, 0), (1.3, 0.7, 0.75), colour, shade=shade)]


def wheel(pos, radius, width, colour, shade=0.3):
    return part("Cylinder", pos, (radius * 2, width / 2, radius * 2), colour, rot=(0, 0, 90), shade=shade)


def car(body, dark, length=4.0, width=1.8):
    parts = [
        cube((0, 0.6, 0), (width, 0.65, length), body),
        cube((0, 1.15, 0.2), (width * 0.9, 0.55, length * 0.5), body, shade=1.05),
        cube((0, 1.15, 0.2), (width * 0.92, 0.4, length * 0.46), dark, shade=0.5, collider=False),
    ]
    for x in (-width / 2 + 0.1, width / 2 - 0.1):
        for z in (-length * 0.32, length * 0.32):
            parts.append(wheel((x, 0.35, z), 0.35, 0.28, dark))
    return parts


def van(body, dark):
    parts = [
        cube((0, 1.25, 0.4), (2.0, 1.9, 3.6), body),
        cube((0, 0.95, -1.9), (2.0, 1.3, 1.2), body, shade=0.95),
        cube((0, 1.35, -2.45), (1.8, 0.5, 0.1), dark, shade=0.5, collider=False),
    ]
    for x in (-0.9, 0.9):
        for z in (-1.7, 1.5):
            parts.append(wheel((x, 0.38, z), 0.38, 0.3, dark))
    return parts


def tractor(body, dark, light):
    return [
        cube((0, 1.0, -0.6), (1.1, 0.9, 2.2), body),
        cube((0, 1.9, 0.6), (1.4, 1.4, 1.3), body, shade=1.05),
        cube((0, 2.0, 0.6), (1.42, 0.9, 1.1), dark, shade=0.55, collider=False),
        cube((0, 2.65, 0.6), (1.6, 0.1, 1.5), light),
        cyl((0.35, 2.0, -1.2), 0.07, 1.2, dark, shade=0.4, collider=False),
        wheel((-0.85, 0.8, 0.75), 0.8, 0.45, dark),
        wheel((0.85, 0.8, 0.75), 0.8, 0.45, dark),
        wheel((-0.7, 0.45, -1.3), 0.45, 0.3, dark),
        wheel((0.7, 0.45, -1.3), 0.45, 0.3, dark),
    ]


def cart(wood, load=None):
    parts = [
        cube((0, 0.9, 0), (1.8, 0.15, 3.0), wood),
        cube((-0.85, 1.2, 0), (0.1, 0.5, 3.0), wood, shade=0.9),
        cube((0.85, 1.2, 0), (0.1, 0.5, 3.0), wood, shade=0.9),
        cube((0, 0.9, -2.1), (0.12, 0.12, 1.4), wood, shade=0.8),
        wheel((-1.0, 0.6, 0.3), 0.6, 0.15, wood, shade=0.7),
        wheel((1.0, 0.6, 0.3), 0.6, 0.15, wood, shade=0.7),
    ]
    if load:
        parts.append(cube((0, 1.35, 0.3), (1.6, 0.8, 2.0), load))
    return parts


def lamp(h, pole, light):
    return [
        cyl((0, h / 2, 0), 0.08, h, pole, shade=0.5),
        cube((0, h - 0.1, 0.25), (0.08, 0.08, 0.6), pole, shade=0.5, collider=False),
        sphere((0, h - 0.25, 0.5), 0.42, light, collider=False),
    ]


def bench(wood, metal, length=1.8):
    parts = [
        cube((0, 0.45, 0), (length, 0.08, 0.5), wood),
        cube((0, 0.78, 0.23), (length, 0.42, 0.07), wood, shade=0.92),
    ]
    for x in (-length / 2 + 0.15, length / 2 - 0.15):
        parts.append(cube((x, 0.22, 0), (0.08, 0.44, 0.45), metal, shade=0.45, collider=False))
    return parts


def picnic_table(wood):
    parts = [cube((0, 0.75, 0), (1.9, 0.07, 0.9), wood)]
    for z in (-0.7, 0.7):
        parts.append(cube((0, 0.45, z), (1.9, 0.06, 0.3), wood, shade=0.9))
    for x in (-0.75, 0.75):
        parts.append(cube((x, 0.37, 0), (0.08, 0.75, 1.6), wood, shade=0.8, collider=False))
    return parts


def wall(length, h, colour, thickness=0.5, shade=1.0, cap=None):
    parts = [cube((length / 2, h / 2, 0), (length, h, thickness), colour, shade=shade)]
    if cap:
        parts.append(cube((length / 2, h + 0.06, 0), (length + 0.1, 0.12, thickness + 0.12), cap))
    return parts


def perch(floor, colour, rail, legs=True, size=3.2):
    """A platform whose top is at `floor`; the hunter's eye stands 1.6 above it."""
    parts = [cube((0, floor - 0.15, 0), (size, 0.3, size), colour)]
    if legs:
        for x in (-size / 2 + 0.2, size / 2 - 0.2):
            for z in (-size / 2 + 0.2, size / 2 - 0.2):
                parts.append(cube((x, (floor - 0.3) / 2, z), (0.3, floor - 0.3, 0.3), colour, shade=0.85))
        # Cross braces.
        for z in (-size / 2 + 0.2, size / 2 - 0.2):
            parts.append(cube((0, floor * 0.45, z), (size * 1.2, 0.12, 0.12), colour, shade=0.8,
                              rot=(0, 0, math.degrees(math.atan2(floor * 0.6, size))), collider=False))
    # A rail behind only: nothing in front of or beside the view.
    parts.append(cube((0, floor + 0.5, -size / 2 + 0.05), (size, 0.1, 0.1), rail))
    for x in (-size / 2 + 0.05, size / 2 - 0.05):
        parts.append(cube((x, floor + 0.25, -size / 2 + 0.05), (0.1, 0.5, 0.1), rail))
    return parts


def patch(w, d, colour, shade, y=0.004):
    """A flat patch of another shade on the ground; shots pass to the ground under it."""
    return [part("Cylinder", (0, y, 0), (w, 0.004, d), colour, shade=shade, collider=False)]


def sheep(wool, face):
    return [
        sphere((0, 0.75, 0), (0.8, 0.7, 1.1), wool),
        sphere((0, 0.95, 0.6), (0.32, 0.36, 0.42), face, shade=0.6),
    ] + [cube((x, 0.25, z), (0.1, 0.5, 0.1), face, shade=0.5, collider=False)
         for x in (-0.22, 0.22) for z in (-0.3, 0.3)]


def haystack(colour, h=2.2):
    return [cone((0, h / 2, 0), h * 1.1, h, colour, shade=0.95),
            cyl((0, 0.25, 0), h * 0.52, 0.5, colour, shade=1.02)]


def laundry_line(length, pole, sheets):
    """Two poles and the sheets hanging between them, along +X."""
    parts = [cyl((0, 1.1, 0), 0.05, 2.2, pole), cyl((length, 1.1, 0), 0.05, 2.2, pole),
             cube((length / 2, 2.1, 0), (length, 0.03, 0.03), pole, collider=False)]
    n = len(sheets)
    for i, (colour, shade) in enumerate(sheets):
        x = (i + 0.5) * length / n
        parts.append(cube((x, 1.55, 0), (length / n * 0.85, 1.1, 0.03), colour, shade=shade))
    return parts


def wheelbarrow(body, dark):
    return [cube((0, 0.55, 0), (0.7, 0.35, 1.0), body, rot=(8, 0, 0)),
            wheel((0, 0.22, -0.6), 0.22, 0.1, dark),
            cube((-0.25, 0.45, 0.75), (0.05, 0.05, 0.8), dark, collider=False),
            cube((0.25, 0.45, 0.75), (0.05, 0.05, 0.8), dark, collider=False)]


def trough(wood, water):
    """A wooden trough with its water a little below the rim boards."""
    parts = [cube((0, 0.3, 0), (2.2, 0.6, 0.7), wood),
             cube((0, 0.615, 0), (1.98, 0.03, 0.48), water, collider=False)]
    for z in (-0.3, 0.3):
        parts.append(cube((0, 0.64, z), (2.2, 0.08, 0.1), wood, shade=0.9, collider=False))
    for x in (-1.05, 1.05):
        parts.append(cube((x, 0.64, 0), (0.1, 0.08, 0.5), wood, shade=0.9, collider=False))
    return parts


def woodpile(wood):
    parts = []
    for row in range(3):
        for i in range(4 - row):
            x = (i - (3 - row) / 2) * 0.32
            parts.append(part("Cylinder", (x, 0.16 + row * 0.28, 0), (0.3, 0.6, 0.3), wood,
                              rot=(90, 0, 0), shade=(0.9, 1.05, 0.95, 1.1)[i]))
    return parts


def flowers(w, d, colours, seed=1):
    """Small blossoms over a bed; no colliders, shots hit the ground."""
    parts = [cube((0, 0.06, 0), (w, 0.12, d), colours[0][0], shade=0.8, collider=False)]
    n = max(4, int(w * d * 1.6))
    for i in range(n):
        u = ((i * 7919 + seed * 104729) % 1000) / 1000.0
        v = ((i * 6271 + seed * 15485863) % 1000) / 1000.0
        colour, shade = colours[1 + i % (len(colours) - 1)]
        parts.append(sphere(((u - 0.5) * w * 0.9, 0.2, (v - 0.5) * d * 0.9), 0.22, colour, shade=shade,
                            collider=False))
    return parts


# ---------------------------------------------------------------- the map's view and looks

def view(spawn_y, pitch=12.0, min_x=-10.0, max_x=22.0, yaw=55.0):
    return {
        "hunterSpawnPoint": {"position": [0, spawn_y, 0], "rotation": [0, 0, 0]},
        "initRot": [pitch, 0, 0],
        "minXRot": min_x, "maxXRot": max_x, "minYRot": -yaw, "maxYRot": yaw,
        "minRandomXRot": -6.0, "maxRandomXRot": 6.0, "minRandomYRot": -30.0, "maxRandomYRot": 30.0,
    }


def looks(day_sky, day_horizon, day_fog, night_sky, night_horizon, night_fog, fog=(45.0, 160.0),
          sun=(1.0, 0.96, 0.88), sun_rot=(48.0, 32.0, 0.0), sun_intensity=0.85,
          moon=(0.55, 0.65, 1.0), moon_intensity=0.22, scoped_intensity=0.9):
    return {
        "enableFog": True, "fogStart": fog[0], "fogEnd": fog[1],
        "day": {"skybox": {"top": list(day_sky), "horizon": list(day_horizon)}, "fogColor": list(day_fog),
                "lightColor": list(sun), "lightRotation": list(sun_rot), "lightIntensity": sun_intensity},
        "night": {"skybox": {"top": list(night_sky), "horizon": list(night_horizon)},
                  "fogColor": list(night_fog), "lightColor": list(moon), "lightRotation": [55.0, -25.0, 0.0],
                  "lightIntensity": moon_intensity, "scopedLightIntensity": scoped_intensity},
    }



# ---------------------------------------------------------------- flush faces

# Two faces closer than this along their common normal fight for the same pixels
# (stripes that crawl as the view turns); parting them by FACE_GAP settles it.
FLUSH = 0.0025
FACE_GAP = 0.005


def _local_faces(shape):
    """The flat faces of a primitive mesh: (corners, outward normal, local axis)."""
    out = []
    if shape == "Cube":
        for ax in range(3):
            for s in (1, -1):
                u, v = (ax + 1) % 3, (ax + 2) % 3
                pts = []
                for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    p = [0.0, 0.0, 0.0]
                    p[ax], p[u], p[v] = 0.5 * s, 0.5 * a, 0.5 * b
                    pts.append(p)
                n = [0, 0, 0]
                n[ax] = s
                out.append((pts, n, ax))
    elif shape in ("Cylinder", "Cone"):
        caps = [(1.0, 1), (-1.0, -1)] if shape == "Cylinder" else [(-0.5, -1)]
        for y, s in caps:
            pts = [[0.5 * math.cos(j * math.pi / 12), y, 0.5 * math.sin(j * math.pi / 12)] for j in range(24)]
            out.append((pts, [0, s, 0], 1))
    elif shape == "Plane":
        out.append(([[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]], [0, 1, 0], 1))
    elif shape == "Quad":
        out.append(([[-.5, -.5, 0], [.5, -.5, 0], [.5, .5, 0], [-.5, .5, 0]], [0, 0, -1], 2))
    return out


def _dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def _unit(a):
    n = math.sqrt(_dot(a, a))
    return [c / n for c in a] if n > 0 else a


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def _world_faces(prop, k):
    p = prop["parts"][k]
    outer, inner, s = _rot(prop.get("rotation", (0, 0, 0))), _rot(p.get("rotation", (0, 0, 0))), p["scale"]
    faces = []
    for pts, n, ax in _local_faces(p["shape"]):
        corners = [_add(_apply(outer, _add(_apply(inner, [q[i] * s[i] for i in range(3)]), p["position"])),
                        prop["position"]) for q in pts]
        normal = _unit(_apply(outer, _apply(inner, [n[i] / s[i] if s[i] else 0.0 for i in range(3)])))
        area = abs(s[(ax + 1) % 3] * s[(ax + 2) % 3])
        faces.append({"prop": prop, "part": k, "corners": corners, "normal": normal, "axis": ax,
                      "sign": n[ax], "d": _dot(normal, corners[0]), "area": area})
    return faces


def _overlap(a, b, normal, margin=0.001):
    """Whether two convex faces in one plane share more than a sliver."""
    t = _unit(_cross(normal, [1, 0, 0] if abs(normal[0]) < 0.9 else [0, 1, 0]))
    u = _cross(normal, t)
    pa = [(_dot(q, t), _dot(q, u)) for q in a]
    pb = [(_dot(q, t), _dot(q, u)) for q in b]
    for poly in (pa, pb):
        for i in range(len(poly)):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
            ax, ay = y0 - y1, x1 - x0
            length = math.hypot(ax, ay)
            if length < 1e-9:
                continue
            ax, ay = ax / length, ay / length
            sa = [x * ax + y * ay for x, y in pa]
            sb = [x * ax + y * ay for x, y in pb]
            if min(max(sa), max(sb)) - max(min(sa), min(sb)) <= margin:
                return False
    return True


def flush_faces(props):
    """Pairs of faces of different parts that face the same way in one plane and overlap."""
    faces, index = [], 0
    for prop in props:
        for k in range(len(prop["parts"])):
            for f in _world_faces(prop, k):
                f["index"] = index
                faces.append(f)
            index += 1
    key = lambda f: tuple(round(c, 2) for c in f["normal"])
    faces.sort(key=lambda f: (key(f), f["d"]))
    pairs = []
    for i, a in enumerate(faces):
        for b in faces[i + 1:]:
            if key(b) != key(a) or b["d"] - a["d"] > FLUSH:
                break
            if (a["prop"] is b["prop"] and a["part"] == b["part"]) or _dot(a["normal"], b["normal"]) < 0.9999:
                continue
            if _overlap(a["corners"], b["corners"], a["normal"]):
                pairs.append((a, b))
    return pairs


def part_flush_faces(props):
    """Steps faces of every flush group out by FACE_GAP each (a part grows on that side only):
    the largest face stays, smaller ones come in front of it, so the detail they carry shows."""
    # Props made from one list of parts share them; each is moved on its own.
    for prop in props:
        prop["parts"] = [dict(p) for p in prop["parts"]]
    for _ in range(12):
        pairs = flush_faces(props)
        if not pairs:
            return
        tag_of = lambda f: (f["index"], f["axis"], f["sign"])
        faces, near = {}, {}
        for a, b in pairs:
            for f, g in ((a, b), (b, a)):
                faces[tag_of(f)] = f
                near.setdefault(tag_of(f), set()).add(tag_of(g))
        # Alike neighbours (wall segments, planks) take turns: colour the overlap graph.
        step = {}
        for tag in sorted(faces, key=lambda t: (-round(faces[t]["area"], 4), t)):
            taken = {step[n] for n in near[tag] if n in step}
            step[tag] = next(i for i in range(len(taken) + 1) if i not in taken)
        for tag, level in step.items():
            if level:
                _move_face(faces[tag], level * FACE_GAP)
    assert not flush_faces(props), "flush faces left: %d" % len(flush_faces(props))


def _move_face(face, gap):
    p = face["prop"]["parts"][face["part"]]
    ax, sign = face["axis"], face["sign"]
    scale = list(p["scale"])
    if p["shape"] in ("Plane", "Quad"):
        shift = gap  # no thickness: the whole sheet moves out
    else:
        # The mesh spans 1 along the axis, but a cylinder's 2 along its height.
        extent = 2.0 if p["shape"] == "Cylinder" and ax == 1 else 1.0
        scale[ax] = scale[ax] + gap / extent
        shift = gap / 2
    offset = [0.0, 0.0, 0.0]
    offset[ax] = sign * shift
    p["scale"] = r3(scale)
    p["position"] = r3(_add(p["position"], _apply(_rot(p.get("rotation", (0, 0, 0))), offset)))


# ---------------------------------------------------------------- the hider's shape

_BODY = _load("hider.json")
_POSES = {p["name"]: p["bones"] for p in _load("poses.json")["poses"]}
COLOURS = {m["name"] for m in _load("colours.json")["materials"]}


def _rot(euler):
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return _mul(ry, _mul(rx, rz))


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def _add(a, b):
    return [a[i] + b[i] for i in range(3)]


def body_shapes(pose):
    """World-space (as if the root stood at the origin) capsules and spheres of a posed hider:
    a list of (a, b, radius) core segments; a sphere has a == b."""
    b = _BODY
    bones = _POSES[pose]
    limb = {k: (b[k]["length"], b[k]["radius"]) for k in ("upperArm", "lowerArm", "upperLeg", "lowerLeg")}
    hip = b["upperLeg"]["length"] + b["lowerLeg"]["length"] + b["lowerLeg"]["radius"]
    frames = {}

    def frame(path, parent, offset):
        rot = _rot(bones.get(path, (0, 0, 0)))
        if parent is None:
            frames[path] = (offset, rot)
        else:
            ppos, prot = frames[parent]
            frames[path] = (_add(ppos, _apply(prot, offset)), _mul(prot, rot))

    frame("pelvis", None, [0, hip, 0])
    frame("pelvis/chest", "pelvis", [0, b["pelvisRadius"], 0])
    frame("pelvis/chest/head", "pelvis/chest", [0, b["chestLength"], 0])
    shoulder_y = b["chestLength"] - b["shoulderDrop"]
    for side, sx in (("L", -1), ("R", 1)):
        ua = "pelvis/chest/upperArm." + side
        frame(ua, "pelvis/chest", [sx * b["shoulderWidth"] / 2, shoulder_y, 0])
        frame(ua + "/lowerArm." + side, ua, [0, -limb["upperArm"][0], 0])
        ul = "pelvis/upperLeg." + side
        frame(ul, "pelvis", [sx * b["hipWidth"] / 2, 0, 0])
        frame(ul + "/lowerLeg." + side, ul, [0, -limb["upperLeg"][0], 0])

    shapes = []

    def seg(path, a, c, r):
        pos, rot = frames[path]
        shapes.append((_add(pos, _apply(rot, a)), _add(pos, _apply(rot, c)), r))

    pr, pw = b["pelvisRadius"], b["pelvisWidth"]
    half = max(0.0, pw / 2 - pr)
    seg("pelvis", [-half, 0, 0], [half, 0, 0], pr)
    cr, cl = b["chestRadius"], b["chestLength"]
    seg("pelvis/chest", [0, cr, 0], [0, max(cr, cl - cr), 0], cr)
    hr = b["headRadius"]
    seg("pelvis/chest/head", [0, b["neckLength"] + hr, 0], [0, b["neckLength"] + hr, 0], hr)
    for path, (length, r) in [
        ("pelvis/chest/upperArm.L", limb["upperArm"]), ("pelvis/chest/upperArm.R", limb["upperArm"]),
        ("pelvis/chest/upperArm.L/lowerArm.L", limb["lowerArm"]),
        ("pelvis/chest/upperArm.R/lowerArm.R", limb["lowerArm"]),
        ("pelvis/upperLeg.L", limb["upperLeg"]), ("pelvis/upperLeg.R", limb["upperLeg"]),
        ("pelvis/upperLeg.L/lowerLeg.L", limb["lowerLeg"]), ("pelvis/upperLeg.R/lowerLeg.R", limb["lowerLeg"]),
    ]:
        seg(path, [0, -r, 0], [0, -max(r, length - r), 0], r)
    return shapes


def pose_bottom(pose):
    """How far below the root's origin the lowest point of the posed body lies (negative when
    the body hangs below it)."""
    return min(min(a[1], c[1]) - r for a, c, r in body_shapes(pose))


def pose_rest(pose):
    """The height above the root's origin that rests on the surface below: the feet, the side,
    the back, or for a sitting hider the seat of the trousers (the shins hang lower)."""
    if pose == "Sit":
        b = _BODY
        return b["upperLeg"]["length"] + b["lowerLeg"]["length"] + b["lowerLeg"]["radius"] - b["pelvisRadius"]
    return pose_bottom(pose)


def pose_chest(pose):
    b = _BODY
    hip = b["upperLeg"]["length"] + b["lowerLeg"]["length"] + b["lowerLeg"]["radius"]
    shapes = body_shapes(pose)
    a, c, _ = shapes[1]
    return [(a[i] + c[i]) / 2 for i in range(3)] if shapes else [0, hip, 0]


# ---------------------------------------------------------------- hiding spots

POSE_ORDER = ["Stand", "Crouch", "Sit", "LieFlat", "Kneel", "Lean", "Wave", "HandsUp", "LieCurled", "TPose"]


def offered(fit, pool, count, extra=()):
    """`fit` first, then `extra`, then names of `pool` in order, until `count` names."""
    out = list(fit)
    for name in list(extra) + list(pool):
        if len(out) >= count:
            break
        if name not in out:
            out.append(name)
    return out


class MapBuilder:
    def __init__(self, name):
        self.name = name
        self.props = []
        self.characters = []
        self.groups = []
        self.palette = []
        self._prop_names = {}

    def colours(self, entries):
        for name, colour in entries:
            assert colour in COLOURS, colour
            self.palette.append({"name": name, "colour": colour})

    def prop(self, name, pos, parts, rot_y=0.0):
        n = self._prop_names.get(name, 0) + 1
        self._prop_names[name] = n
        p = {"name": name if n == 1 else "%s%d" % (name, n), "position": r3(pos)}
        if abs(rot_y) > 1e-6:
            p["rotation"] = [0, round(rot_y, 3), 0]
        p["parts"] = parts
        self.props.append(p)

    def spot(self, name, x, surface, z, facing, pose, colour, fit_poses, fit_colours, colours, difficulty=0,
             player=False, scale=1.0, poses=None, pose_count=5, colour_count=5, tilt=(0, 0)):
        """A hider whose lowest point rests on `surface`. `facing` is the yaw the hider looks along
        (180: towards the hunter); `colours` are offered beside the fitting ones."""
        y = surface - pose_rest(pose) * scale
        spot = {
            "name": name,
            "position": r3((x, y, z)),
            "rotation": r3((tilt[0], facing, tilt[1])),
            "scale": round(scale, 3),
            "pose": pose,
            "colour": colour,
            "poseConfigs": offered(fit_poses, POSE_ORDER, pose_count, poses or ()),
            "fitPoseConfigs": list(fit_poses),
            "materialConfigs": offered(fit_colours, colours, colour_count),
            "fitMaterialConfigs": list(fit_colours),
            "difficulty": difficulty,
            "canBePlayer": player,
        }
        for c in spot["materialConfigs"] + [colour]:
            assert c in COLOURS, (name, c)
        return spot

    def solo(self, *args, **kw):
        self.characters.append(self.spot(*args, **kw))

    def group(self, name, members):
        self.groups.append({"name": name, "characters": members})

    def write(self, header):
        data = dict(header)
        data["name"] = self.name
        data["palette"] = self.palette
        data["props"] = self.props
        data["characters"] = self.characters
        data["characterGroups"] = self.groups
        order = ["name", "palette", "hunterSpawnPoint", "initRot", "minXRot", "maxXRot", "minYRot", "maxYRot",
                 "minRandomXRot", "maxRandomXRot", "minRandomYRot", "maxRandomYRot", "enableFog", "fogStart",
                 "fogEnd", "day", "night", "props", "characters", "characterGroups"]
        data = {k: data[k] for k in order}
        part_flush_faces(data["props"])
        self._check(data)
        path = os.path.join(CONTENT, "maps", self.name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(_dump(data))
            f.write("\n")
        return path

    def _check(self, data):
        """The view must reach every spot: its direction from the perch lies inside the bounds."""
        eye = data["hunterSpawnPoint"]["position"]
        init = data["initRot"]
        spots = list(data["characters"]) + [m for g in data["characterGroups"] for m in g["characters"]]
        for s in spots:
            chest = pose_chest(s["pose"])
            yaw_s = math.radians(s["rotation"][1])
            cx = s["position"][0] + (chest[0] * math.cos(yaw_s) + chest[2] * math.sin(yaw_s)) * s["scale"]
            cz = s["position"][2] + (-chest[0] * math.sin(yaw_s) + chest[2] * math.cos(yaw_s)) * s["scale"]
            cy = s["position"][1] + chest[1] * s["scale"]
            dx, dy, dz = cx - eye[0], cy - eye[1], cz - eye[2]
            yaw = math.degrees(math.atan2(dx, dz))
            pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
            ok_yaw = init[1] + data["minYRot"] <= yaw <= init[1] + data["maxYRot"]
            ok_pitch = init[0] + data["minXRot"] <= pitch <= init[0] + data["maxXRot"]
            assert ok_yaw and ok_pitch, "%s/%s out of view: yaw %.1f pitch %.1f" % (self.name, s["name"], yaw, pitch)


def _dump(value, indent=0):
    """JSON with one prop part or number list per line: readable and diffable."""
    pad = "  " * indent
    if isinstance(value, dict):
        if _flat(value):
            return json.dumps(value, separators=(", ", ": "))
        items = ["%s  %s: %s" % (pad, json.dumps(k), _dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return json.dumps(value, separators=(", ", ": "))
        items = [pad + "  " + _dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def _flat(d):
    return all(not isinstance(v, dict) and not (isinstance(v, list) and any(isinstance(x, (dict, list)) for x in v))
               for v in d.values()) and len(json.dumps(d)) < 240
