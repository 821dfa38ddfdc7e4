"""The park: a pond with a bridge, a bandstand, a playground and a picnic lawn, seen from a lookout tower."""

import math

from kit import (MapBuilder, bench, bush, cone, cube, cyl, flowers, hedge, house, lamp, looks, part, patch, perch,
                 picnic_table, pine, sphere, tree, view)


def path(points, width, colour, shade=1.0):
    """A flat path through `points` (x, z), one straight strip per stretch."""
    parts = []
    for (x0, z0), (x1, z1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        parts.append(cube(((x0 + x1) / 2, 0.006, (z0 + z1) / 2), (width, 0.012, length + width * 0.8), colour,
                          rot=(0, yaw, 0), shade=shade, collider=False))
    return parts


def gazebo(floor, post, roof):
    parts = [part("Cylinder", (0, 0.25, 0), (7, 0.25, 7), floor)]
    for i in range(6):
        a = math.radians(i * 60 + 30)
        parts.append(cyl((3.1 * math.sin(a), 1.75, 3.1 * math.cos(a)), 0.12, 2.5, post, collider=False))
    parts.append(cone((0, 3.7, 0), 8.0, 1.9, roof))
    parts.append(sphere((0, 4.7, 0), 0.4, post))
    return parts


def slide(frame, chute):
    return [
        cube((0, 1.75, 0), (1.2, 0.1, 1.2), frame),
        cube((-0.55, 0.9, 0.55), (0.08, 1.8, 0.08), frame, collider=False),
        cube((0.55, 0.9, 0.55), (0.08, 1.8, 0.08), frame, collider=False),
        cube((-0.55, 0.9, -0.55), (0.08, 1.8, 0.08), frame, collider=False),
        cube((0.55, 0.9, -0.55), (0.08, 1.8, 0.08), frame, collider=False),
        cube((0, 1.0, 1.3), (0.9, 0.08, 2.2), frame, rot=(-52, 0, 0), shade=0.85),
        cube((0, 0.95, -2.0), (0.9, 0.08, 3.4), chute, rot=(31, 0, 0)),
    ]


def swings(frame, seat):
    parts = []
    for x in (-1.6, 1.6):
        for z in (-0.7, 0.7):
            parts.append(cube((x, 1.2, z * 0.5), (0.1, 2.5, 0.1), frame, rot=(z * 22, 0, 0), collider=False))
    parts.append(cube((0, 2.35, 0), (3.4, 0.1, 0.1), frame))
    for x in (-0.6, 0.6):
        parts.append(cube((x, 0.5, 0), (0.5, 0.05, 0.25), seat))
        for dx in (-0.22, 0.22):
            parts.append(cube((x + dx, 1.45, 0), (0.02, 1.9, 0.02), frame, shade=0.5, collider=False))
    return parts


def boat(hull, seat):
    return [cube((0, 0.2, 0), (1.3, 0.4, 3.0), hull), cone((0, 0.2, -1.8), 1.3, 0.6, hull, rot=(-90, 0, 0)),
            cube((0, 0.38, 0), (1.2, 0.06, 0.35), seat)]


def ice_cream_cart(body, trim, wheel_colour):
    return [cube((0, 0.75, 0), (1.6, 0.9, 0.9), body), cube((0, 1.22, 0), (1.7, 0.05, 1.0), trim),
            cyl((0, 1.9, 0), 0.03, 1.4, trim, collider=False), cone((0, 2.55, 0), 1.8, 0.4, body, shade=1.1),
            part("Cylinder", (0.6, 0.3, 0.48), (0.55, 0.04, 0.55), wheel_colour, rot=(90, 0, 0), shade=0.4),
            part("Cylinder", (-0.6, 0.3, 0.48), (0.55, 0.04, 0.55), wheel_colour, rot=(90, 0, 0), shade=0.4)]


def bridge(wood, length):
    """A footbridge along Z, its deck at 0.8."""
    parts = [cube((0, 0.8, 0), (2.0, 0.15, length), wood),
             cube((0, 0.4, -length / 2 - 0.9), (2.0, 0.1, 2.0), wood, rot=(-23, 0, 0), shade=0.9),
             cube((0, 0.4, length / 2 + 0.9), (2.0, 0.1, 2.0), wood, rot=(23, 0, 0), shade=0.9)]
    for x in (-0.95, 0.95):
        parts.append(cube((x, 1.75, 0), (0.08, 0.08, length), wood, shade=0.8))
        for i in range(int(length // 2) + 1):
            parts.append(cube((x, 1.3, -length / 2 + i * length / int(length // 2)), (0.1, 1.0, 0.1), wood,
                              shade=0.8, collider=False))
    for z in (-length / 4, length / 4):
        parts.append(cube((0, 0.35, z), (1.6, 0.8, 0.3), wood, shade=0.7))
    return parts


def obelisk(stone):
    return [cube((0, 0.3, 0), (2, 0.6, 2), stone, shade=0.9), cube((0, 3.6, 0), (0.9, 6.0, 0.9), stone),
            part("Cone", (0, 7.0, 0), (1.0, 0.9, 1.0), stone, shade=1.1)]


def kiosk(wood, roof, counter):
    parts = house(4, 3, 2.8, wood, roof, counter, windows=False, door=False)
    parts.append(cube((0, 1.5, -1.53), (2.6, 1.0, 0.06), counter, shade=0.3, collider=False))
    parts.append(cube((0, 1.0, -1.8), (3.0, 0.08, 0.6), counter))
    return parts


def park():
    m = MapBuilder("Park")
    m.colours([("Grass", "GrassGreen"), ("Leaf", "LeafGreen"), ("Wood", "BarkBrown"), ("Path", "Sand"),
               ("Water", "WaterBlue"), ("Flower", "Pink"), ("Stone", "StoneGrey")])
    PARK = ["GrassGreen", "LeafGreen", "BarkBrown", "Sand", "Pink", "StoneGrey", "Default", "SnowWhite", "BrickRed"]

    m.prop("Ground", (0, 0, 60), [cube((0, -0.5, 0), (240, 1, 240), "Grass", shade=0.86)])
    for x, z, w, d, shade in ((-25, 25, 30, 20, 0.9), (25, 70, 30, 24, 0.8), (-20, 80, 26, 18, 0.9),
                              (30, 30, 18, 14, 0.8)):
        m.prop("Lawn", (x, 0, z), patch(w, d, "Grass", shade))
    m.prop("Paths", (0, 0, 0), path([(0, 2), (0, 30), (-14, 44), (-14, 62), (0, 72), (18, 64), (22, 48), (12, 36),
                                     (0, 30)], 2.6, "Path", shade=0.85) +
           path([(0, 30), (-22, 38)], 2.2, "Path", shade=0.85) +
           path([(0, 30), (18, 22), (28, 40)], 2.2, "Path", shade=0.85) + path([(0, 72), (-2, 84)], 2.2, "Path",
                                                                                  shade=0.85))
    m.prop("LookoutTower", (0, 0, 0), perch(7.4, "Wood", "Wood", size=2.6))

    # The pond, its bridge, its island.
    m.prop("Pond", (6, 0, 52), [part("Cylinder", (0, 0.008, 0), (27, 0.008, 17), "Path", shade=0.9, collider=False),
                                part("Cylinder", (0, 0.02, 0), (24, 0.02, 14), "Water")])
    m.prop("Footbridge", (2, 0, 52), bridge("Wood", 14))
    m.prop("Island", (12, 0, 54), [part("Cylinder", (0, 0.15, 0), (4.5, 0.15, 4.0), "Grass", shade=0.95)])
    m.prop("IslandTree", (12.6, 0.3, 54.6), tree(6, "Leaf", "Wood"))
    m.prop("RowingBoat", (-5, 0.04, 52), boat("Wood", "Wood"), rot_y=15)
    m.prop("Reeds", (-6.6, 0, 50), [cyl((x, 0.55, z), 0.05, 1.1, "Leaf", collider=False)
                                     for x, z in ((0, 0), (0.3, 0.4), (-0.2, 0.8), (0.4, -0.5), (-0.3, -0.9),
                                                  (0.1, 1.3), (0.5, 1.0), (-0.4, 0.3))] +
           [sphere((0, 0.25, 0.2), (1.4, 0.5, 2.6), "Leaf", shade=0.9, collider=False)])
    for x, z in ((14, 47), (15, 48), (-1, 57)):
        m.prop("Duck", (x, 0.04, z), [sphere((0, 0.12, 0), (0.3, 0.22, 0.4), "Stone", shade=1.5, collider=False),
                                      sphere((0, 0.28, 0.15), 0.14, "Leaf", collider=False)])

    # Bandstand, playground, kiosk and the rest of the furniture.
    m.prop("Bandstand", (-22, 0, 38), gazebo("Stone", "Stone", "Flower"))
    m.prop("Sandbox", (20, 0, 18), [cube((0, 0.15, 0), (6, 0.3, 4.5), "Path"),
                                    cube((0, 0.2, -2.3), (6.2, 0.4, 0.2), "Wood"),
                                    cube((0, 0.2, 2.3), (6.2, 0.4, 0.2), "Wood")])
    m.prop("Slide", (15.5, 0, 24.5), slide("Wood", "Flower"))
    m.prop("Swings", (23, 0, 27), swings("Wood", "Flower"))
    m.prop("Kiosk", (28, 0, 42), kiosk("Wood", "Flower", "Stone"), rot_y=-20)
    m.prop("IceCreamCart", (-6, 0, 24), ice_cream_cart("Flower", "Stone", "Stone"), rot_y=-10)
    m.prop("Obelisk", (-2, 0, 76), obelisk("Stone"))
    for x, z in ((-14, 60), (-8, 66.5)):
        m.prop("PicnicTable", (x, 0, z), picnic_table("Wood"))
    m.prop("Blanket", (8, 0, 72), [cube((0, 0.01, 0), (3.2, 0.02, 2.6), "Flower", shade=1.1, collider=False)] +
           [part("Cylinder", (0, 0.2, -1.0), (0.5, 0.2, 0.4), "Wood", shade=0.9)])
    for x, z, rot in ((4, 63.5, 0), (-10, 44, 0), (-16, 29, 40), (10, 34, -30), (24, 62, -40)):
        m.prop("Bench", (x, 0, z), bench("Wood", "Stone", length=2.4), rot_y=rot)
    for x, z, r, seed in ((-6, 36, 5.5, 1), (14, 33, 4.5, 2)):
        m.prop("FlowerBed", (x, 0, z), flowers(r, r * 0.8, [("Leaf", 1.0), ("Flower", 1.0), ("Flower", 1.2),
                                                             ("Stone", 1.5)], seed=seed))
    m.prop("FlowerBorder", (-20, 0, 52), flowers(8, 2.5, [("Leaf", 1.0), ("Flower", 1.0), ("Flower", 1.15)], seed=3),
           rot_y=10)
    for x, z in ((-4, 16), (4, 40), (-16, 52), (16, 56), (-6, 74), (26, 50)):
        m.prop("Lamp", (x, 0, z), lamp(4.0, "Stone", "Stone"))
    for x0, length in ((-44, 36), (2, 40)):
        m.prop("Hedge", (x0, 0, 86), hedge(length, 1.7, "Leaf", shade=0.85))
    m.prop("PlaygroundHedge", (12, 0, 13), hedge(16, 1.1, "Leaf", shade=0.95))
    for x, z, h in ((-26, 22, 9), (-34, 56, 10), (31, 63, 9), (38, 27, 8), (-12, 92, 11), (10, 95, 10),
                    (28, 90, 11), (-28, 80, 9), (-44, 36, 9), (44, 48, 10), (-20, 8, 7), (-38, 88, 10), (36, 98, 11)):
        m.prop("Oak", (x, 0, z), tree(h, "Leaf", "Wood"))
    for x, z, h in ((-40, 70, 11), (42, 76, 12), (-22, 104, 13), (0, 108, 12), (20, 104, 13), (-50, 95, 12),
                    (52, 92, 12), (46, 16, 9)):
        m.prop("Pine", (x, 0, z), pine(h, "Leaf", "Wood"))
    for x, z, s in ((-26, 44, 1.3), (-18, 46, 1.1), (20, 40, 1.2), (33, 45, 1.4), (-9, 80, 1.5), (12, 82, 1.3),
                    (-36, 30, 1.6)):
        m.prop("Bush", (x, 0, z), bush(s, "Leaf"))

    # The entrance garden and the little fountain where the paths meet.
    for x in (-2.6, 2.6):
        m.prop("PathHedge", (x, 0, 6), hedge(14, 0.6, "Leaf", shade=1.05), rot_y=-90)
    for x, z, seed in ((-7, 12, 4), (7, 12, 5), (-8, 20, 6), (8, 20, 7)):
        m.prop("RoundBed", (x, 0, z), flowers(3.0, 3.0, [("Leaf", 1.0), ("Flower", 1.1), ("Stone", 1.6),
                                                         ("Flower", 0.9)], seed=seed))
    m.prop("LittleFountain", (0, 0, 30), [cyl((0, 0.25, 0), 2.2, 0.5, "Stone"),
                                         cyl((0, 0.26, 0), 1.9, 0.5, "Water"),
                                         cyl((0, 1.0, 0), 0.25, 1.5, "Stone", shade=1.1),
                                         sphere((0, 1.9, 0), 0.5, "Water", collider=False)])
    # A glasshouse and a rose arch on the west lawn, a climbing frame by the swings.
    m.prop("Glasshouse", (-32, 0, 62), [cube((0, 1.5, 0), (5, 3, 8), "Water", shade=1.25),
                                        cube((0, 3.4, 0), (3.6, 0.8, 8), "Water", shade=1.35)] +
           [cube((x, 1.7, 0), (0.12, 3.4, 8.1), "Stone", collider=False) for x in (-2.5, 0, 2.5)] +
           [cube((0, 1.5, z), (5.1, 3.0, 0.12), "Stone", collider=False) for z in (-4, 0, 4)])
    m.prop("RoseArch", (-14, 0, 30), [cube((-1.0, 1.2, 0), (0.15, 2.4, 0.4), "Wood"),
                                      cube((1.0, 1.2, 0), (0.15, 2.4, 0.4), "Wood"),
                                      cube((0, 2.45, 0), (2.3, 0.2, 0.5), "Wood")] +
           [sphere((x, y, 0), 0.45, "Flower", shade=1.1, collider=False)
            for x, y in ((-1.0, 1.0), (-1.0, 1.8), (1.0, 1.4), (1.0, 2.2), (0, 2.6), (-0.5, 2.6), (0.5, 2.5))],
           rot_y=-50)
    m.prop("ClimbingFrame", (28, 0, 20), [cube((x, 1.0, z), (0.1, 2.0, 0.1), "Wood", collider=False)
                                          for x in (-1.2, 0, 1.2) for z in (-1.0, 1.0)] +
           [cube((0, y, z), (2.5, 0.08, 0.08), "Wood") for y in (0.7, 1.4, 2.0) for z in (-1.0, 1.0)])
    m.prop("TennisCourt", (-36, 0, 24), [cube((0, 0.01, 0), (11, 0.02, 20), "Stone", shade=0.95, collider=False)] +
           [cube((0, 0.022, z), (11, 0.006, 0.1), "Path", shade=1.2, collider=False) for z in (-9.9, 0, 9.9)] +
           [cube((x, 0.022, 0), (0.1, 0.006, 20), "Path", shade=1.2, collider=False) for x in (-5.45, 5.45)] +
           [cube((0, 0.5, 0), (11, 0.9, 0.04), "Stone", shade=0.5, collider=False),
            cube((-5.6, 1.0, 0), (0.08, 2.0, 0.08), "Stone", shade=0.5), cube((5.6, 1.0, 0), (0.08, 2.0, 0.08),
                                                                            "Stone", shade=0.5)], rot_y=20)
    m.prop("Seesaw", (-22, 0, 18), [cube((0, 0.6, 0), (0.2, 0.08, 3.6), "Flower", rot=(8, 0, 0)),
                                    cube((0, 0.3, 0), (0.3, 0.6, 0.3), "Wood")], rot_y=60)
    for x, z, s in ((-16, 16, 1.2), (-28, 12, 1.5), (-42, 44, 1.4), (-20, 26, 1.0), (26, 14, 1.2), (34, 36, 1.3)):
        m.prop("Bush", (x, 0, z), bush(s, "Leaf", shade=1.08))
    for x, z, rot in ((-24, 70, 20), (20, 76, -15)):
        m.prop("ParkBench", (x, 0, z), bench("Wood", "Stone"), rot_y=rot)

    # Easy spots.
    m.solo("SlideTop", 15.5, 1.8, 24.6, 180, "Stand", "Default", ["Stand", "Crouch"], ["Pink"], PARK, player=True)
    m.solo("SwingSit", 22.4, 0.525, 27, 180, "Sit", "HayYellow", ["Sit"], ["Pink", "BarkBrown"], PARK + ["HayYellow"],
           player=True)
    m.solo("BridgeLean", 2.3, 0.875, 48, 90, "Lean", "Default", ["Lean", "Stand"], ["BarkBrown"], PARK)
    m.solo("PondBench", 4, 0.49, 63.5, 180, "Sit", "BrickRed", ["Sit"], ["BarkBrown"], PARK, player=True)
    m.solo("BandstandStand", -22, 0.5, 36.5, 180, "Stand", "SnowWhite", ["Stand", "Lean"], ["StoneGrey", "Pink"],
           PARK, player=True)
    m.solo("IceCream", -4.4, 0, 23.4, 200, "Stand", "Default", ["Stand"], ["Pink", "SnowWhite"], PARK)
    m.solo("PicnicSit", -14.3, 0.48, 59.3, 0, "Sit", "BrickRed", ["Sit"], ["BarkBrown"], PARK, player=True)
    m.solo("FlowerKneel", -6, 0, 33.3, 0, "Kneel", "SnowWhite", ["Kneel", "LieFlat"], ["Pink", "LeafGreen"], PARK)
    m.solo("SandboxKneel", 19, 0.3, 18.3, 160, "Kneel", "Default", ["Kneel", "Sit"], ["Sand"], PARK, player=True)
    m.solo("ObeliskWave", -4.8, 0, 73.5, 200, "Wave", "Pink", ["Stand"], ["StoneGrey", "Sand"], PARK)
    m.solo("KioskLean", 25.8, 0, 40.4, 200, "Lean", "HayYellow", ["Lean", "Stand"], ["BarkBrown"],
           PARK + ["HayYellow"])
    m.solo("BoatSit", -5, 0.41, 52, 195, "Sit", "SnowWhite", ["Sit", "LieFlat"], ["BarkBrown", "WaterBlue"],
           PARK + ["WaterBlue"])
    # Harder ones.
    m.solo("PondReeds", -7.6, 0, 49.2, 150, "Crouch", "LeafGreen", ["Crouch"], ["LeafGreen"], PARK, difficulty=1)
    m.solo("OakTrunk", -25.4, 0, 21.35, 180, "Stand", "BarkBrown", ["Stand", "Lean"], ["BarkBrown"], PARK,
           difficulty=1)
    m.solo("HedgeCrouch", 14, 0, 85.1, 180, "Crouch", "LeafGreen", ["Crouch"], ["LeafGreen"], PARK, difficulty=2)
    m.solo("FlowerLie", -20, 0, 52, 100, "LieFlat", "Pink", ["LieFlat", "LieCurled"], ["Pink"], PARK, difficulty=2)
    m.solo("LawnLie", 30, 0, 72, 70, "LieFlat", "GrassGreen", ["LieFlat"], ["GrassGreen"], PARK, difficulty=2,
           scale=0.9)
    m.solo("ObeliskCrouch", -1.2, 0, 74.6, 180, "Crouch", "StoneGrey", ["Crouch", "Stand"], ["StoneGrey"], PARK,
           difficulty=1)
    m.solo("IslandStand", 11.6, 0.3, 53.4, 180, "Stand", "BarkBrown", ["Stand", "Lean"], ["BarkBrown", "LeafGreen"],
           PARK, difficulty=2)
    m.solo("PathCurl", -14, 0, 50, 80, "LieCurled", "Sand", ["LieCurled", "LieFlat"], ["Sand"], PARK, difficulty=1)

    m.group("Picnic", [
        m.spot("PicnicA", 7.0, 0.02, 71.3, 30, "Sit", "Default", ["Sit"], ["Pink"], PARK),
        m.spot("PicnicB", 9.0, 0.02, 71.3, -30, "Sit", "HayYellow", ["Sit"], ["Pink"], PARK + ["HayYellow"]),
        m.spot("PicnicC", 8.3, 0.02, 73.0, 95, "LieFlat", "SnowWhite", ["LieFlat"], ["Pink"], PARK),
        m.spot("PicnicD", 6.2, 0.02, 72.8, 120, "Kneel", "BrickRed", ["Kneel"], ["Pink"], PARK),
    ])
    m.group("BenchPair", [
        m.spot("BenchPairA", -10.6, 0.49, 44, 180, "Sit", "Pink", ["Sit"], ["BarkBrown"], PARK),
        m.spot("BenchPairB", -9.4, 0.49, 44, 180, "Sit", "Default", ["Sit"], ["BarkBrown"], PARK),
    ])
    m.group("Joggers", [
        m.spot("JoggerA", 19.6, 0, 56, 200, "Stand", "BrickRed", ["Stand"], ["Sand"], PARK),
        m.spot("JoggerB", 20.6, 0, 54.5, 160, "Wave", "SnowWhite", ["Stand"], ["Sand"], PARK),
        m.spot("JoggerC", 18.2, 0, 57.8, 220, "HandsUp", "Default", ["Stand"], ["Sand"], PARK),
    ])
    header = view(9.0, pitch=12.0)
    header.update(looks((0.3, 0.56, 0.93), (0.8, 0.9, 0.96), (0.78, 0.87, 0.92),
                        (0.02, 0.03, 0.09), (0.07, 0.1, 0.18), (0.05, 0.07, 0.12), fog=(42.0, 150.0),
                        sun=(1.0, 0.97, 0.9), sun_rot=(50.0, 25.0, 0.0)))
    return m.write(header)
