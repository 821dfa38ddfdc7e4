"""The harbour: a basin with piers and boats between a container wharf and a beach, seen from the
harbour master's tower."""

import math

from kit import (MapBuilder, barrel, crate_stack, cone, cube, cyl, house, lamp, looks, part, perch, sphere, view,
                 wheel)

WATER_Y = -1.2


def container(colour, shade=1.0):
    parts = [cube((0, 1.3, 0), (2.4, 2.6, 6.0), colour, shade=shade)]
    for z in (-2.0, 0, 2.0):
        for x in (-1.22, 1.22):
            parts.append(cube((x, 1.3, z), (0.04, 2.4, 0.12), colour, shade=shade * 0.8, collider=False))
    parts.append(cube((0, 1.3, -3.02), (2.2, 2.4, 0.04), colour, shade=shade * 0.75, collider=False))
    return parts


def stack(colours, levels=1):
    """Containers on top of each other, from the bottom."""
    parts = []
    for i, (colour, shade) in enumerate(colours[:levels]):
        for p in container(colour, shade):
            q = dict(p)
            q["position"] = [p["position"][0], p["position"][1] + i * 2.6, p["position"][2]]
            parts.append(q)
    return parts


def pier(length, wood, width=3.0, post_colour=None):
    """A wooden pier from the origin along +Z, its deck flush with the quay at 0."""
    parts = [cube((0, -0.15, length / 2), (width, 0.3, length), wood)]
    for i in range(int(length // 4) + 1):
        for x in (-width / 2 + 0.2, width / 2 - 0.2):
            parts.append(cyl((x, -0.9, i * length / int(length // 4)), 0.15, 1.8, post_colour or wood, shade=0.7))
    for i in range(int(length // 2)):
        parts.append(cube((0, 0.004, i * 2 + 1), (width, 0.006, 0.04), wood, shade=0.6, collider=False))
    return parts


def fishing_boat(hull, cabin, trim):
    return [
        cube((0, WATER_Y + 0.2, 0), (3.2, 1.4, 10), hull),
        cone((0, WATER_Y + 0.2, 6.0), 3.2, 2.0, hull, rot=(90, 0, 0)),
        cube((0, WATER_Y + 0.92, 0), (3.25, 0.12, 10.05), cabin, collider=False),
        cube((0, 0.5, 2.0), (2.4, 1.6, 3.0), cabin),
        cube((0, 0.75, 0.47), (2.0, 0.6, 0.06), trim, shade=0.4, collider=False),
        cube((0, 1.4, 2.0), (2.6, 0.15, 3.2), trim),
        cyl((0, 3.0, -2.0), 0.1, 6.6, trim, shade=0.8),
        cube((0, 4.2, -2.0), (3.0, 0.1, 0.1), trim, shade=0.8, collider=False),
    ]


def sailboat(hull, sail, mast):
    return [
        cube((0, WATER_Y + 0.3, 0), (2.4, 1.2, 8), hull),
        cone((0, WATER_Y + 0.3, 4.8), 2.4, 1.6, hull, rot=(90, 0, 0)),
        cube((0, WATER_Y + 0.95, -0.5), (1.6, 0.5, 2.5), hull, shade=0.9),
        cyl((0, 4.0, 0.6), 0.08, 9.0, mast),
        cube((0, 3.4, -0.9), (0.05, 6.0, 2.8), sail, rot=(-8, 0, 0), collider=False),
        cube((0, 0.6, -0.9), (0.08, 0.08, 3.0), mast, collider=False),
    ]


def rowboat(wood):
    return [cube((0, WATER_Y + 0.25, 0), (1.3, 0.5, 3.0), wood),
            cone((0, WATER_Y + 0.25, 1.8), 1.3, 0.6, wood, rot=(90, 0, 0)),
            cube((0, WATER_Y + 0.45, 0), (1.2, 0.06, 0.35), wood, shade=0.8)]


def bollard(dark):
    return [cyl((0, 0.3, 0), 0.22, 0.6, dark), cyl((0, 0.62, 0), 0.3, 0.08, dark, shade=1.2)]


def forklift(body, dark):
    return [cube((0, 0.75, 0), (1.3, 1.0, 2.0), body),
            cube((0, 1.9, -0.3), (1.2, 0.08, 1.2), dark, shade=0.5),
            cube((-0.55, 1.35, -0.3), (0.06, 1.1, 0.06), dark, collider=False),
            cube((0.55, 1.35, -0.3), (0.06, 1.1, 0.06), dark, collider=False),
            cube((0, 1.4, -1.05), (1.0, 2.8, 0.12), dark, shade=0.6),
            cube((0, 0.1, -1.6), (1.0, 0.06, 1.1), dark, shade=0.6),
            wheel((-0.6, 0.3, 0.6), 0.3, 0.25, dark), wheel((0.6, 0.3, 0.6), 0.3, 0.25, dark),
            wheel((-0.6, 0.3, -0.6), 0.3, 0.25, dark), wheel((0.6, 0.3, -0.6), 0.3, 0.25, dark)]


def crane(frame, cab):
    parts = []
    for x in (-4, 4):
        for z in (-3, 3):
            parts.append(cube((x, 5.5, z), (0.6, 11, 0.6), frame))
    for z in (-3, 3):
        parts.append(cube((0, 11.2, z), (9, 0.6, 0.6), frame, shade=0.95))
    parts.append(cube((0, 11.8, 0), (1.0, 0.6, 20), frame, shade=1.05))
    parts.append(cube((0, 10.6, -1), (2.0, 1.6, 2.0), cab))
    parts.append(cube((0, 10.6, -2.02), (1.6, 0.8, 0.04), cab, shade=0.35, collider=False))
    return parts


def beach_hut(stripe_a, stripe_b, roof):
    parts = [cube((0, 1.2, 0), (2.2, 2.4, 2.2), stripe_a)]
    for x in (-0.74, 0, 0.74):
        parts.append(cube((x, 1.2, -1.12), (0.36, 2.4, 0.04), stripe_b, collider=False))
    parts.append(cube((0, 0.95, -1.15), (0.9, 1.9, 0.04), roof, shade=0.6, collider=False))
    parts.append(cube((-0.55, 2.65, 0), (1.4, 0.12, 2.6), roof, rot=(0, 0, 30)))
    parts.append(cube((0.55, 2.65, 0), (1.4, 0.12, 2.6), roof, rot=(0, 0, -30)))
    return parts


def deck_chair(cloth, wood):
    return [cube((0, 0.35, 0), (0.6, 0.05, 0.7), cloth), cube((0, 0.65, 0.5), (0.6, 0.7, 0.05), cloth,
                                                                 rot=(-25, 0, 0)),
            cube((0, 0.17, 0), (0.55, 0.34, 0.6), wood, shade=0.5, collider=False)]


def umbrella(cloth, pole):
    return [cyl((0, 1.2, 0), 0.04, 2.4, pole, collider=False), cone((0, 2.3, 0), 2.4, 0.5, cloth)]


def lifeguard_tower(wood, roof):
    parts = [cube((0, 2.45, 0), (2.0, 0.1, 2.0), wood)]
    for x in (-0.85, 0.85):
        for z in (-0.85, 0.85):
            parts.append(cube((x, 1.2, z), (0.12, 2.4, 0.12), wood, shade=0.8, collider=False))
    parts.append(cube((0, 2.8, 0.95), (2.0, 0.6, 0.08), wood, shade=0.9))
    parts.append(cube((0, 3.9, 0), (2.4, 0.1, 2.4), roof))
    parts.append(cube((0, 1.2, -1.5), (0.7, 0.06, 2.8), wood, rot=(-60, 0, 0), shade=0.85, collider=False))
    return parts


def lighthouse(white, red, dark):
    parts = []
    for i in range(6):
        parts.append(cyl((0, 1.1 + i * 2.2, 0), 2.0 - i * 0.12, 2.2, white if i % 2 == 0 else red))
    parts.append(cyl((0, 13.6, 0), 1.6, 0.3, dark))
    parts.append(cyl((0, 14.5, 0), 1.1, 1.6, white, shade=1.1, collider=False))
    parts.append(cone((0, 15.9, 0), 2.6, 1.4, red))
    parts.append(cube((0, 1.1, -1.96), (1.0, 2.0, 0.1), dark, collider=False))
    return parts


def nets(dark):
    return [sphere((0, 0.2, 0), (2.0, 0.45, 1.6), dark, shade=1.6),
            sphere((0.6, 0.3, 0.3), (1.2, 0.4, 1.0), dark, shade=1.9)]


def fish_stall(cloth, counter, ice):
    return [cube((0, 0.5, 0), (3.0, 1.0, 1.0), counter), cube((0, 1.02, 0), (2.8, 0.04, 0.8), ice, collider=False),
            cube((-1.45, 1.3, 0.45), (0.08, 2.6, 0.08), counter, collider=False),
            cube((1.45, 1.3, 0.45), (0.08, 2.6, 0.08), counter, collider=False),
            cube((0, 2.6, 0), (3.2, 0.06, 1.8), cloth, rot=(-12, 0, 0))]


def harbour():
    m = MapBuilder("Harbour")
    m.colours([("Water", "WaterBlue"), ("Stone", "StoneGrey"), ("Wood", "BarkBrown"), ("Red", "BrickRed"),
               ("White", "SnowWhite"), ("Sand", "Sand"), ("Dark", "NightBlack")])
    HARB = ["StoneGrey", "BarkBrown", "BrickRed", "SnowWhite", "Sand", "WaterBlue", "NightBlack", "Default", "Pink",
            "HayYellow"]

    m.prop("Sea", (0, 0, 60), [cube((0, WATER_Y - 0.5, 0), (260, 1, 260), "Water", shade=0.82)])
    m.prop("NearQuay", (0, 0, 0), [cube((0, -0.9, 5), (130, 1.8, 26), "Stone", shade=0.95),
                                   cube((0, 0.004, 17.4), (130, 0.008, 0.4), "Stone", shade=1.2, collider=False)])
    m.prop("Wharf", (0, 0, 0), [cube((-40, -0.9, 59), (52, 1.8, 82), "Stone", shade=0.9),
                                cube((-14.2, 0.004, 59), (0.4, 0.008, 82), "Stone", shade=1.2, collider=False)])
    m.prop("Beach", (0, 0, 0), [cube((40, -0.6, 40), (52, 1.2, 44), "Sand"),
                                cube((40, -1.0, 66), (52, 1.2, 12), "Sand", rot=(8, 0, 0), shade=0.95),
                                cube((15, -0.6, 40), (2.0, 1.4, 44), "Stone", shade=0.85)])
    m.prop("Breakwater", (0, 0, 0), [cube((-4, -0.3, 103), (80, 2.6, 6), "Stone", shade=0.85)] +
           [sphere((x, 0.6, 100), (2.4, 1.4, 2.0), "Stone", shade=0.75 + (i % 3) * 0.08)
            for i, x in enumerate(range(-42, 36, 5))])
    m.prop("HarbourMasterTower", (0, 0, 0), [cube((0, 4.2, -0.8), (2.6, 8.4, 2.6), "Red", shade=0.9)] +
           perch(8.4, "Stone", "Stone", legs=False, size=2.6))
    m.prop("HarbourOffice", (0, 0, -9), house(12, 10, 6, "Red", "Stone", "White"))

    # The basin: piers and boats.
    m.prop("PierWest", (-6, 0, 18), pier(40, "Wood"))
    m.prop("PierWestEnd", (-6, 0, 57), [cube((0, -0.15, 0), (9, 0.3, 3), "Wood")])
    m.prop("PierEast", (8, 0, 18), pier(30, "Wood"))
    m.prop("FishingBoat", (-1.0, 0, 35), fishing_boat("Red", "White", "Dark"))
    m.prop("Sailboat", (12.4, 0, 31), sailboat("White", "White", "Wood"))
    m.prop("Rowboat", (-9.6, 0, 44), rowboat("Wood"), rot_y=8)
    m.prop("Rowboat", (3.2, 0, 52), rowboat("Wood"), rot_y=-20)
    m.prop("Buoys", (0, 0, 0), [sphere((x, WATER_Y + 0.2, z), 0.7, "Red" if i % 2 else "White")
                                for i, (x, z) in enumerate(((-2, 70), (6, 80), (-8, 88), (12, 92)))])

    # The wharf: containers, crane, warehouses.
    m.prop("Containers", (-20, 0, 26), stack([("Red", 1.0), ("Water", 0.9)], 2))
    m.prop("Containers", (-23, 0, 26), stack([("White", 0.9)], 1))
    m.prop("Containers", (-20, 0, 38), stack([("Water", 0.8), ("Red", 0.85)], 1))
    m.prop("Containers", (-26, 0, 36), stack([("Red", 0.8), ("White", 0.95), ("Water", 1.0)], 3))
    m.prop("Containers", (-20, 0, 66), stack([("White", 1.0), ("Red", 1.0)], 2))
    m.prop("Containers", (-29, 0, 70), stack([("Water", 0.9), ("Water", 1.05)], 2), rot_y=90)
    m.prop("Crane", (-22, 0, 52), crane("Red", "White"))
    m.prop("Warehouse", (-46, 0, 34), house(14, 20, 8, "Red", "Stone", "White", door=False, roof_shade=0.9) +
           [cube((7.05, 2.2, 0), (0.1, 4.4, 5), "Dark", shade=1.5, collider=False)], rot_y=0)
    m.prop("Warehouse", (-46, 0, 78), house(14, 22, 9, "Stone", "Red", "White", door=False, roof_shade=0.8) +
           [cube((7.05, 2.2, 0), (0.1, 4.4, 5), "Dark", shade=1.5, collider=False)], rot_y=0)
    m.prop("Forklift", (-17.5, 0, 46), forklift("Red", "Dark"), rot_y=30)
    m.prop("FishingNets", (-16.5, 0, 58), nets("Dark"))
    m.prop("WharfCrates", (-17, 0, 31.5), crate_stack("Wood", [(0, 0, 0), (1, 0, 0), (0, 0, 1), (0.5, 1, 0.5)]))
    for x, z in ((-16.5, 62), (-16.1, 62.9), (-17.2, 63.3)):
        m.prop("Barrel", (x, 0, z), barrel("Red", "Dark", shade=0.9))

    # The near quay.
    m.prop("FishStall", (-11, 0, 10), fish_stall("White", "Wood", "White"))
    m.prop("QuayCrates", (9, 0, 11), crate_stack("Wood", [(0, 0, 0), (1, 0, 0), (0.5, 1, 0), (2, 0, 0.3)], s=0.9))
    for x in (-13, -9.5, -2.5, 2, 5, 11, 14):
        m.prop("Bollard", (x, 0, 17.2), bollard("Dark"))
    for x in (-12, 12, -30, 30):
        m.prop("Lamp", (x, 0, 14.5), lamp(4.5, "Dark", "White"), rot_y=0)
    for z in (30, 48, 72, 90):
        m.prop("WharfBollard", (-14.8, 0, z), bollard("Dark"))

    # The beach.
    for i, x in enumerate((20, 23.5, 27, 30.5, 34)):
        a, b = (("Red", "White"), ("Water", "White"), ("White", "Red"), ("Sand", "Water"), ("Red", "Sand"))[i]
        m.prop("BeachHut", (x, 0, 22), beach_hut(a, b, "Wood"))
    for x, z, colour in ((22, 44, "Red"), (27, 47, "Water"), (35, 41, "White")):
        m.prop("Umbrella", (x, 0, z), umbrella(colour, "Wood"))
    for x, z in ((21, 45.5), (22.8, 45.2), (28, 48.5)):
        m.prop("DeckChair", (x, 0, z), deck_chair("White", "Wood"))
    m.prop("LifeguardTower", (33, 0, 54), lifeguard_tower("Wood", "Red"))
    m.prop("UpturnedBoat", (24, 0, 58), [part("Cylinder", (0, 0.3, 0), (1.3, 1.4, 0.8), "Red", rot=(90, 0, 0))])
    m.prop("Towels", (0, 0, 0), [cube((x, 0.01, z), (1.0, 0.02, 2.0), c, rot=(0, r, 0), collider=False)
                                 for x, z, c, r in ((30, 38, "Red", 10), (32, 38.5, "White", 0),
                                                    (34, 37.8, "Water", -10))])
    m.prop("Lighthouse", (30, 1.0, 103), lighthouse("White", "Red", "Dark"))

    # More of the working harbour: stacks down the wharf, fuel tanks, pallets and pots.
    for i, (x, z) in enumerate(((-34, 50), (-34, 58), (-38, 50), (-38, 58), (-30, 88), (-34, 88), (-38, 88))):
        cols = [("Red", 0.9), ("Water", 1.0), ("White", 0.9), ("Red", 1.1), ("Water", 0.85)]
        m.prop("Containers", (x, 0, z), stack(cols[i % 5:] + cols[:i % 5], 1 + (i * 2) % 3))
    for x, z in ((-58, 56), (-58, 64)):
        m.prop("FuelTank", (x, 0, z), [cyl((0, 2.5, 0), 3.0, 5.0, "White", shade=0.95),
                                       cyl((0, 5.05, 0), 2.6, 0.1, "Stone", collider=False)])
    m.prop("Pallets", (-8, 0, 4), crate_stack("Wood", [(0, 0, 0), (1.2, 0, 0), (0.6, 1, 0)], s=0.5))
    m.prop("LobsterPots", (6, 0, 5), [cube((x, 0.3 + y, 0), (0.7, 0.6, 0.5), "Wood", shade=s)
                                      for x, y, s in ((0, 0, 1.0), (0.75, 0, 0.85), (0.35, 0.6, 1.1))])
    m.prop("RopeCoils", (0, 0, 0), [part("Cylinder", (x, 0.08, 16), (0.8, 0.08, 0.8), "Sand", shade=0.8)
                                    for x in (-4, 4.2)])
    m.prop("QuayVan", (20, 0, 8), [cube((0, 1.25, 0.4), (2.0, 1.9, 3.6), "White"),
                                   cube((0, 0.95, -1.9), (2.0, 1.3, 1.2), "White", shade=0.95)] +
           [part("Cylinder", (x, 0.38, z), (0.76, 0.15, 0.76), "Dark", rot=(0, 0, 90))
            for x in (-0.9, 0.9) for z in (-1.7, 1.5)], rot_y=-70)
    m.prop("BeachBar", (44, 0, 34), beach_hut("Wood", "Sand", "Red") + [cube((0, 1.0, -1.6), (2.6, 0.1, 0.8),
                                                                            "Wood")])
    m.prop("VolleyNet", (40, 0, 55), [cyl((-3.5, 1.2, 0), 0.05, 2.4, "Wood"), cyl((3.5, 1.2, 0), 0.05, 2.4, "Wood"),
                                      cube((0, 2.0, 0), (7.0, 0.7, 0.03), "White", shade=0.9, collider=False)])
    for x, z, s in ((52, 30, 4), (56, 46, 5), (50, 62, 3.5)):
        m.prop("Dune", (x, 0, z), [sphere((0, -s * 0.2, 0), (s * 2.5, s * 0.9, s * 2.0), "Sand", shade=1.05)])

    # Easy spots.
    m.solo("PierEnd", -6, 0, 57, 180, "Wave", "Default", ["Stand", "Lean"], ["BarkBrown"], HARB, player=True)
    m.solo("BoatDeck", -1.0, WATER_Y + 0.9, 31.5, 160, "Stand", "HayYellow", ["Stand", "Lean"], ["BrickRed"], HARB,
           player=True)
    m.solo("ContainerTop", -20, 5.2, 27, 180, "Stand", "Pink", ["Stand", "LieFlat"], ["BrickRed", "WaterBlue"], HARB)
    m.solo("BollardSit", 2, 0.66, 17.2, 180, "Sit", "HayYellow", ["Sit"], ["NightBlack", "StoneGrey"], HARB,
           player=True)
    m.solo("QuayCrates", 11.7, 0, 10.2, 200, "Crouch", "Pink", ["Crouch"], ["BarkBrown"], HARB, player=True)
    m.solo("BeachHutDoor", 23.5, 0, 20.4, 180, "Stand", "Default", ["Stand", "Lean"], ["WaterBlue", "SnowWhite"], HARB,
           player=True)
    m.solo("DeckChairSit", 22.8, 0.375, 45.05, 180, "Sit", "BrickRed", ["Sit", "LieFlat"], ["SnowWhite"], HARB)
    m.solo("LifeguardSit", 33, 2.5, 53.4, 180, "Sit", "Default", ["Sit", "Stand"], ["BarkBrown"], HARB)
    m.solo("ForkliftStand", -16.0, 0, 44.6, 210, "HandsUp", "Pink", ["Stand"], ["BrickRed"], HARB)
    m.solo("FishStall", -11, 0, 11.4, 180, "Stand", "HayYellow", ["Stand", "Lean"], ["SnowWhite", "BarkBrown"], HARB,
           player=True)
    m.solo("BreakwaterWalk", -10, 1.0, 103, 180, "Stand", "BrickRed", ["Stand"], ["StoneGrey"], HARB)
    m.solo("SailboatSit", 12.4, WATER_Y + 0.9, 29.0, 170, "Sit", "Default", ["Sit", "LieFlat"], ["SnowWhite"], HARB)
    # Harder ones.
    m.solo("ContainerGap", -21.0, 0, 34.0, 150, "Crouch", "BrickRed", ["Crouch", "Stand"], ["BrickRed", "WaterBlue"],
           HARB, difficulty=1)
    m.solo("LighthouseDoor", 30, 1.0, 100.8, 180, "Stand", "SnowWhite", ["Stand"], ["SnowWhite", "BrickRed"], HARB,
           difficulty=2)
    m.solo("SandLie", 38, 0, 46, 80, "LieFlat", "Sand", ["LieFlat", "LieCurled"], ["Sand"], HARB, difficulty=2)
    m.solo("NetCurl", -16.2, 0.42, 58.2, 60, "LieCurled", "NightBlack", ["LieCurled", "LieFlat"], ["NightBlack"],
           HARB, difficulty=1)
    m.solo("WarehouseDoor", -38.6, 0, 34, 90, "Stand", "NightBlack", ["Stand", "Lean"], ["NightBlack", "BrickRed"],
           HARB, difficulty=1)
    m.solo("RowboatLie", 3.2, WATER_Y + 0.48, 52, 160, "LieFlat", "BarkBrown", ["LieFlat", "Sit"], ["BarkBrown"],
           HARB, difficulty=2, scale=0.9)
    m.solo("CraneLeg", -17.3, 0, 48.4, 180, "Stand", "BrickRed", ["Stand", "Lean"], ["BrickRed"], HARB, difficulty=1)
    m.solo("QuayEdgeLie", -15.0, 0, 84, 0, "LieFlat", "StoneGrey", ["LieFlat"], ["StoneGrey"], HARB, difficulty=2)

    m.group("Fishers", [
        m.spot("FisherA", 9.3, 0, 36, 90, "Sit", "Default", ["Sit"], ["BarkBrown"], HARB),
        m.spot("FisherB", 9.3, 0, 39, 90, "Sit", "Pink", ["Sit"], ["BarkBrown"], HARB),
        m.spot("FisherC", 9.3, 0, 42, 90, "Sit", "HayYellow", ["Sit"], ["BarkBrown"], HARB),
    ])
    m.group("Dockers", [
        m.spot("DockerA", -16.5, 0, 36.5, 160, "HandsUp", "SnowWhite", ["Stand"], ["BrickRed"], HARB),
        m.spot("DockerB", -16.2, 0, 34.8, 200, "Stand", "Default", ["Stand"], ["BrickRed"], HARB),
    ])
    m.group("Sunbathers", [
        m.spot("SunbatherA", 30, 0.02, 38, 10, "LieFlat", "Pink", ["LieFlat"], ["Sand"], HARB),
        m.spot("SunbatherB", 32, 0.02, 38.5, 0, "LieFlat", "Default", ["LieFlat"], ["Sand"], HARB),
        m.spot("SunbatherC", 34, 0.02, 37.8, -10, "Sit", "BrickRed", ["Sit"], ["Sand"], HARB),
    ])
    header = view(10.0, pitch=12.0)
    header.update(looks((0.28, 0.55, 0.9), (0.82, 0.9, 0.96), (0.8, 0.88, 0.94),
                        (0.01, 0.02, 0.08), (0.06, 0.09, 0.17), (0.04, 0.06, 0.12), fog=(45.0, 160.0),
                        sun=(1.0, 0.95, 0.86), sun_rot=(45.0, 35.0, 0.0)))
    return m.write(header)
