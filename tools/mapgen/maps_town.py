"""The town square: a paved market square ringed by town houses, seen from the town hall's tower."""

import math

from kit import (MapBuilder, bench, car, crate_stack, cube, cyl, cone, flowers, house, lamp, looks, part, perch,
                 sphere, tree, van, view)


def townhouse(w, d, h, wall, roof, trim, flat=False, balcony=False, shop=None):
    """A town house whose front faces -Z; `shop` puts an awning over the ground floor."""
    if flat:
        parts = [cube((0, h / 2, 0), (w, h, d), wall),
                 cube((0, h + 0.15, -d / 2 + 0.15), (w, 0.3, 0.3), wall, shade=0.92),
                 cube((0, h + 0.15, d / 2 - 0.15), (w, 0.3, 0.3), wall, shade=0.92),
                 cube((-w / 2 + 0.15, h + 0.15, 0), (0.3, 0.3, d), wall, shade=0.92),
                 cube((w / 2 - 0.15, h + 0.15, 0), (0.3, 0.3, d), wall, shade=0.92),
                 cube((0, h + 0.02, 0), (w - 0.6, 0.04, d - 0.6), roof, shade=0.6, collider=False)]
    else:
        parts = house(w, d, h, wall, roof, trim, windows=False, door=False)
    floors = max(1, int(h // 3))
    for f in range(floors):
        y = 1.6 + f * 3
        for i in range(max(1, int(w // 2.4))):
            x = -w / 2 + (i + 0.5) * w / max(1, int(w // 2.4))
            if f == 0 and abs(x) < 1.0:
                continue
            parts.append(cube((x, y, -d / 2 - 0.03), (1.0, 1.4, 0.06), trim, shade=0.4, collider=False))
    parts.append(cube((0, 1.1, -d / 2 - 0.04), (1.2, 2.2, 0.08), roof, shade=0.55, collider=False))
    if balcony:
        parts.append(cube((0, 3.4, -d / 2 - 0.55), (2.6, 0.15, 1.1), trim))
        parts.append(cube((0, 3.95, -d / 2 - 1.05), (2.6, 0.08, 0.06), trim, shade=0.5, collider=False))
        for x in (-1.25, -0.4, 0.4, 1.25):
            parts.append(cube((x, 3.7, -d / 2 - 1.05), (0.05, 0.55, 0.05), trim, shade=0.5, collider=False))
        parts.append(cube((0, 4.1, -d / 2 - 0.03), (1.1, 1.6, 0.06), trim, shade=0.4, collider=False))
    if shop:
        colour, shade = shop
        parts.append(cube((0, 2.75, -d / 2 - 0.7), (w * 0.8, 0.1, 1.5), colour, rot=(-14, 0, 0), shade=shade))
    return parts


def stall(cloth, stripe, wood, goods):
    """A market stall facing -Z: a counter, four posts and a striped awning."""
    parts = [cube((0, 0.5, 0), (2.6, 1.0, 1.0), wood)]
    for x in (-1.25, 1.25):
        for z in (-0.45, 0.45):
            parts.append(cube((x, 1.2, z), (0.08, 2.4, 0.08), wood, shade=0.8, collider=False))
    for i in range(5):
        x = -1.2 + i * 0.6
        parts.append(cube((x, 2.5, 0), (0.6, 0.06, 1.5), cloth if i % 2 == 0 else stripe, rot=(-10, 0, 0)))
    for i, (colour, shade) in enumerate(goods):
        parts.append(sphere((-0.9 + i * 0.6, 1.12, -0.2), (0.5, 0.25, 0.5), colour, shade=shade, collider=False))
    return parts


def fountain(stone, water):
    """A round basin: a rim of stone blocks around a pool whose surface stops shots."""
    parts = [cyl((0, 0.225, 0), 4.15, 0.45, water)]
    for i in range(16):
        a = math.radians(i * 22.5)
        parts.append(cube((4.3 * math.sin(a), 0.3, 4.3 * math.cos(a)), (1.75, 0.6, 0.4), stone,
                          rot=(0, i * 22.5, 0)))
    return parts + [
        cyl((0, 1.3, 0), 0.35, 2.0, stone, shade=0.9),
        cyl((0, 2.3, 0), 1.4, 0.3, stone, shade=1.05),
        part("Cylinder", (0, 2.46, 0), (2.4, 0.02, 2.4), water, collider=False),
        cyl((0, 2.9, 0), 0.15, 0.9, stone),
        sphere((0, 3.4, 0), 0.35, water, collider=False),
    ]


def cafe_table(cloth, metal):
    return [cyl((0, 0.72, 0), 0.45, 0.05, cloth), cyl((0, 0.36, 0), 0.05, 0.72, metal, shade=0.4, collider=False),
            cyl((0, 1.3, 0), 0.04, 2.6, metal, shade=0.4, collider=False),
            cone((0, 2.5, 0), 2.6, 0.6, cloth, shade=1.05)]


def chair(wood):
    return [cube((0, 0.43, 0), (0.45, 0.05, 0.45), wood), cube((0, 0.7, 0.2), (0.45, 0.5, 0.05), wood, shade=0.9),
            cube((0, 0.21, 0), (0.4, 0.42, 0.4), wood, shade=0.6, collider=False)]


def statue(stone):
    """A stone figure on its plinth: a decoy that looks like a still hider."""
    return [
        cube((0, 0.75, 0), (2.0, 1.5, 2.0), stone, shade=0.9),
        cube((0, 1.55, 0), (2.2, 0.1, 2.2), stone, shade=1.05),
        part("Capsule", (-0.1, 2.05, 0), (0.15, 0.42, 0.15), stone, shade=1.1),
        part("Capsule", (0.1, 2.05, 0), (0.15, 0.42, 0.15), stone, shade=1.1),
        part("Capsule", (0, 2.8, 0), (0.36, 0.38, 0.28), stone, shade=1.1),
        sphere((0, 3.35, 0), 0.28, stone, shade=1.1),
        part("Capsule", (0.35, 3.05, 0), (0.11, 0.35, 0.11), stone, rot=(0, 0, -150), shade=1.1),
        part("Capsule", (-0.3, 2.75, 0), (0.11, 0.3, 0.11), stone, shade=1.1),
    ]


def planter_tree(stone, leaf, trunk):
    return [cube((0, 0.4, 0), (1.6, 0.8, 1.6), stone, shade=0.85)] + [
        p for p in tree(5.5, leaf, trunk) if True]


def bus_shelter(frame, glass, roof):
    return [cube((0, 2.4, 0), (3.6, 0.1, 1.5), roof), cube((0, 1.2, 0.7), (3.6, 2.3, 0.05), glass, shade=1.2),
            cube((-1.75, 1.2, 0), (0.08, 2.4, 1.4), frame, shade=0.5, collider=False),
            cube((1.75, 1.2, 0), (0.08, 2.4, 1.4), frame, shade=0.5, collider=False),
            cube((0, 0.45, 0.45), (3.0, 0.06, 0.4), frame, shade=0.8)]


def clock_tower(wall, roof, face):
    return [cube((0, 9, 0), (6, 18, 6), wall), cube((0, 18.3, 0), (6.6, 0.6, 6.6), wall, shade=0.9),
            part("Cone", (0, 20.6, 0), (7.2, 4.6, 7.2), roof, shade=0.9),
            part("Cylinder", (0, 14.5, -3.02), (2.6, 0.04, 2.6), face, rot=(90, 0, 0), collider=False),
            cube((0, 14.9, -3.1), (0.12, 1.0, 0.05), roof, shade=0.3, collider=False),
            cube((0.3, 14.5, -3.1), (0.7, 0.1, 0.05), roof, shade=0.3, collider=False),
            cube((0, 1.4, -3.05), (1.8, 2.8, 0.1), roof, shade=0.5, collider=False)]


def town_square():
    m = MapBuilder("TownSquare")
    m.colours([("Stone", "StoneGrey"), ("Brick", "BrickRed"), ("Roof", "RoofTile"), ("Plaster", "Sand"),
               ("White", "SnowWhite"), ("Leaf", "LeafGreen"), ("Water", "WaterBlue")])
    TOWN = ["StoneGrey", "BrickRed", "RoofTile", "Sand", "SnowWhite", "LeafGreen", "Pink", "Default", "HayYellow"]

    m.prop("Ground", (0, 0, 60), [cube((0, -0.5, 0), (240, 1, 240), "Stone", shade=0.7)])
    m.prop("SquarePaving", (0, 0, 48), [cube((0, 0.005, 0), (30, 0.01, 66), "Plaster", shade=0.82, collider=False)] +
           [cube((0, 0.012, z), (30, 0.01, 0.25), "Stone", shade=1.1, collider=False) for z in range(-30, 33, 6)])
    m.prop("Pavements", (0, 0, 0), [cube((-19.75, 0.08, 48), (4.5, 0.16, 70), "Stone", shade=1.05),
                                    cube((19.75, 0.08, 48), (4.5, 0.16, 70), "Stone", shade=1.05),
                                    cube((0, 0.08, 83), (42, 0.16, 3), "Stone", shade=1.05)])
    m.prop("TownHallTower", (0, 0, 0), [cube((0, 4.3, -0.8), (2.6, 8.6, 2.6), "Plaster", shade=0.9)] +
           perch(8.9, "Stone", "Stone", legs=False, size=2.6))
    m.prop("TownHall", (0, 0, -9), townhouse(16, 12, 8, "Plaster", "Roof", "White", flat=True))

    walls = [("Brick", 1.0), ("Plaster", 1.0), ("White", 0.95), ("Brick", 0.85), ("Plaster", 0.9), ("White", 1.0),
             ("Brick", 1.1), ("Plaster", 1.05)]
    heights = [9, 7, 10, 8, 9, 7, 8, 10]
    for side, x, rot in ((-1, -26, -90), (1, 26, 90)):
        for i, z in enumerate(range(16, 80, 8)):
            wall, shade = walls[(i + (side > 0) * 3) % len(walls)]
            flat = (i + (side > 0)) % 3 == 1
            shop = [("Brick", 1.1), None, ("Leaf", 1.0), None, ("White", 1.0), None, ("Roof", 1.0), None][
                (i + (side > 0) * 2) % 8]
            balcony = (i + (side > 0)) % 2 == 0
            parts = townhouse(7.8, 8, heights[(i + side) % len(heights)], wall, "Roof", "White", flat=flat,
                              balcony=balcony, shop=shop)
            for p in parts:
                if p["colour"] == wall and shade != 1.0 and "shade" not in p:
                    p["shade"] = shade
            m.prop("TownHouse", (x, 0, z), parts, rot_y=rot)
    for i, x in enumerate((-18, -9, 9, 18)):
        wall = ("Plaster", "Brick", "White", "Brick")[i]
        m.prop("BackHouse", (x, 0, 89), townhouse(8.6, 8, (8, 6, 9, 8)[i], wall, "Roof", "White", flat=i == 1,
                                                  balcony=i == 2))
    # Corner houses close the square, and the roofs of the town go on behind.
    for x, z, rot in ((-26, 86, -45), (26, 86, 45), (-24, 6, -90), (24, 6, 90)):
        m.prop("CornerHouse", (x, 0, z), townhouse(8, 8, 8, "Plaster" if x < 0 else "Brick", "Roof", "White"),
               rot_y=rot)
    for i, x in enumerate(range(-60, 61, 10)):
        for j, z in enumerate((100, 112)):
            m.prop("FarHouse", (x + j * 5, 0, z), house(8, 8, 7 + (i + j) % 3 * 2, ("Brick", "Plaster", "White")[(i + j) % 3],
                                                        "Roof", "White", windows=False, door=False))
    for side in (-1, 1):
        for i, z in enumerate(range(20, 90, 12)):
            m.prop("SideHouse", (side * 38, 0, z), house(8, 10, 8 + i % 2 * 3, ("Plaster", "Brick")[i % 2], "Roof",
                                                         "White", windows=False, door=False), rot_y=side * 90)
    m.prop("ClockTower", (0, 0, 90), clock_tower("Plaster", "Roof", "White"))
    m.prop("Fountain", (0, 0, 45), fountain("Stone", "Water"))

    # The market and the square's furniture.
    for x, z, cloth, goods in ((-11, 28, "Brick", [("Leaf", 1), ("Brick", 1.2), ("Plaster", 1.1), ("Leaf", 0.8)]),
                               (-5, 28, "Leaf", [("Brick", 1.1), ("Brick", 0.9), ("Plaster", 1), ("White", 1)]),
                               (6, 60, "Water", [("Leaf", 1), ("Plaster", 1), ("Brick", 1), ("Leaf", 1.2)]),
                               (12, 60, "Brick", [("White", 1), ("Leaf", 0.9), ("Brick", 1.2), ("Plaster", 0.9)])):
        m.prop("Stall", (x, 0, z), stall(cloth, "White", "Roof", goods))
    m.prop("StallCrates", (-8, 0, 29.6), crate_stack("Roof", [(0, 0, 0), (0.9, 0, 0.2), (0.4, 1, 0.1)], s=0.6))
    for x, z, rot in ((-6.5, 37.2, 180), (6.5, 37.2, 180), (-6.5, 52.8, 0), (6.5, 52.8, 0)):
        m.prop("Bench", (x, 0, z), bench("Roof", "Stone"), rot_y=rot)
    for x in (-10, 10):
        for z in (36, 56, 74):
            m.prop("Lamp", (x + (0.3 if x > 0 else -0.3), 0, z), lamp(4.5, "Stone", "White"), rot_y=90 if x < 0 else -90)
    for x, z in ((-8, 45), (12, 45), (-8, 66), (12, 66)):
        m.prop("PlanterTree", (x, 0, z), planter_tree("Stone", "Leaf", "Roof"))
    for x, z in ((-16, 52), (-16, 58), (-16, 64)):
        m.prop("CafeTable", (x, 0, z), cafe_table("White", "Stone"))
        m.prop("Chair", (x - 0.9, 0, z), chair("Roof"), rot_y=-90)
        m.prop("Chair", (x + 0.9, 0, z), chair("Roof"), rot_y=90)
    m.prop("Statue", (8, 0, 74), statue("Stone"))
    m.prop("EmptyPlinth", (-6, 0, 76), [cube((0, 0.6, 0), (1.6, 1.2, 1.6), "Stone", shade=0.9),
                                        cube((0, 1.25, 0), (1.8, 0.1, 1.8), "Stone", shade=1.05)])
    m.prop("BusShelter", (16.5, 0, 14), bus_shelter("Stone", "White", "Brick"))
    for z, body in ((24, "Brick"), (34, "White"), (45, "Water"), (72, "Plaster")):
        m.prop("ParkedCar", (16, 0, z), car(body, "Stone"))
    m.prop("DeliveryVan", (-16, 0, 22), van("White", "Stone"))
    for x, z, seed in ((-3.5, 81.5, 5), (3.5, 81.5, 6), (-13, 12, 7), (13, 12, 8)):
        m.prop("FlowerBox", (x, 0, z), flowers(3, 0.8, [("Leaf", 1), ("Brick", 1.2), ("White", 1), ("Plaster", 1.2)],
                                              seed=seed))
    m.prop("Bollards", (0, 0, 0), [cyl((x, 0.45, 13), 0.15, 0.9, "Stone", shade=0.6) for x in range(-12, 13, 3)])
    for x, z, s in ((-40, 30, 10), (40, 40, 11), (-38, 70, 12), (38, 80, 10), (-25, 110, 12), (25, 112, 11)):
        m.prop("TreeBehind", (x, 0, z), tree(s, "Leaf", "Roof", crown_shade=0.9))

    # Easy spots.
    m.solo("FountainRim", 0, 0.6, 40.7, 180, "Sit", "Default", ["Sit"], ["StoneGrey", "WaterBlue"], TOWN, player=True)
    m.solo("StallKeeper", -11, 0, 29.4, 180, "Stand", "Pink", ["Stand", "Lean"], ["BrickRed", "SnowWhite"], TOWN,
           player=True)
    m.solo("BenchSit", -6.5, 0.49, 37.15, 180, "Sit", "HayYellow", ["Sit"], ["RoofTile"], TOWN, player=True)
    m.solo("LampLean", 9.5, 0, 35.6, 200, "Lean", "BrickRed", ["Stand", "Lean"], ["StoneGrey"], TOWN + ["NightBlack"])
    m.solo("CarCrouch", 14.5, 0, 34.5, 180, "Crouch", "Pink", ["Crouch", "Kneel"], ["SnowWhite"], TOWN, player=True)
    m.solo("CafeSit", -16.9, 0.45, 58, 90, "Sit", "Default", ["Sit"], ["SnowWhite", "RoofTile"], TOWN)
    m.solo("Doorway", -21.7, 0.16, 32, 90, "Stand", "Pink", ["Stand"], ["SnowWhite"], TOWN, player=True)
    m.solo("BusStop", 16.5, 0.48, 14.35, 180, "Sit", "HayYellow", ["Sit", "Stand"], ["StoneGrey", "BrickRed"], TOWN)
    m.solo("PlinthSit", -6, 1.3, 75.1, 180, "Sit", "Default", ["Sit", "TPose"], ["StoneGrey"], TOWN)
    m.solo("PlanterKneel", -8, 0, 43.6, 180, "Kneel", "Pink", ["Kneel", "Crouch"], ["LeafGreen", "StoneGrey"], TOWN)
    m.solo("FarStall", 12, 0, 61.4, 180, "Wave", "SnowWhite", ["Stand"], ["BrickRed", "WaterBlue"],
           TOWN + ["WaterBlue"])
    m.solo("ClockDoor", 3.8, 0, 86.4, 180, "HandsUp", "Default", ["Stand", "Lean"], ["Sand"], TOWN)
    # Harder ones.
    m.solo("BrickBalcony", 21.45, 3.475, 40, -90, "Stand", "BrickRed", ["Stand", "Lean"], ["BrickRed"], TOWN,
           difficulty=1)
    m.solo("FlatRoof", -9, 6.0, 85.9, 180, "Sit", "StoneGrey", ["LieFlat", "Sit"], ["StoneGrey"], TOWN,
           difficulty=2)
    m.solo("SecondStatue", 8.6, 1.6, 73.6, 180, "Wave", "StoneGrey", ["Wave", "Stand"], ["StoneGrey"], TOWN,
           difficulty=1, poses=["TPose"])
    m.solo("FountainPool", -2.4, 0.45, 46.8, 60, "LieFlat", "WaterBlue", ["LieFlat", "LieCurled"], ["WaterBlue"],
           TOWN + ["WaterBlue"], difficulty=2)
    m.solo("VanRoof", -16, 2.2, 23, 0, "LieFlat", "SnowWhite", ["LieFlat"], ["SnowWhite"], TOWN, difficulty=2,
           scale=0.9)
    m.solo("PlasterDoor", 21.7, 0.16, 24, -90, "Stand", "Sand", ["Stand"], ["Sand"], TOWN, difficulty=1)
    m.solo("PlanterCrouch", 13.2, 0, 64.6, 200, "Crouch", "StoneGrey", ["Crouch"], ["StoneGrey", "LeafGreen"], TOWN,
           difficulty=1)
    m.solo("BalconyHigh", -21.45, 3.475, 48, 90, "Crouch", "Sand", ["Crouch", "Stand"], ["Sand"],
           TOWN, difficulty=2)

    m.group("Queue", [
        m.spot("QueueA", -5, 0, 26.4, 0, "Stand", "Pink", ["Stand"], ["StoneGrey"], TOWN),
        m.spot("QueueB", -4.8, 0, 25.4, 10, "Lean", "Default", ["Stand"], ["StoneGrey"], TOWN),
        m.spot("QueueC", -4.4, 0, 24.4, -5, "Stand", "HayYellow", ["Stand"], ["StoneGrey"], TOWN),
    ])
    m.group("Band", [
        m.spot("BandA", -3, 0, 70, 180, "Wave", "BrickRed", ["Wave"], ["Sand"], TOWN),
        m.spot("BandB", -1.2, 0, 69.6, 180, "HandsUp", "SnowWhite", ["HandsUp"], ["Sand"], TOWN),
        m.spot("BandC", 1.2, 0, 69.6, 180, "TPose", "Default", ["TPose"], ["Sand"], TOWN),
        m.spot("BandD", 3, 0, 70, 180, "Stand", "Pink", ["Stand"], ["Sand"], TOWN),
    ])
    m.group("CafeChat", [
        m.spot("CafeChatA", -16.9, 0.45, 64, 90, "Sit", "HayYellow", ["Sit"], ["SnowWhite"], TOWN),
        m.spot("CafeChatB", -15.1, 0.45, 64, -90, "Sit", "BrickRed", ["Sit"], ["SnowWhite"], TOWN),
    ])
    header = view(10.5, pitch=13.0, min_x=-11.5)
    header.update(looks((0.38, 0.6, 0.92), (0.9, 0.88, 0.84), (0.86, 0.85, 0.84),
                                  (0.02, 0.02, 0.08), (0.1, 0.09, 0.18), (0.06, 0.06, 0.12), fog=(40.0, 150.0),
                                  sun=(1.0, 0.93, 0.82), sun_rot=(42.0, 40.0, 0.0)))
    return m.write(header)
