#!/usr/bin/env python3
"""Writes the map files content/game/maps/<Name>.json from the layouts below.

    python3 tools/mapgen/make_maps.py

The output is committed; rerun after changing a layout, the hider's proportions
(content/game/hider.json) or the poses (content/game/poses.json), since every hider is
placed by its pose so that it rests on what is under it.

Every map puts the hunter's eye (the spawn point) above the origin, looking along +Z, so
the bot hunter's deliberate misses (a rotation about the origin) swing around the hunter.
"""

import sys

from kit import (MapBuilder, bench, barn, barrel, bush, cart, crate_stack, cube, cyl, cone, fence, flowers,
                 haystack, house, laundry_line, patch, perch, picket_fence, round_bale, sheep, sphere, square_bale,
                 tractor, tree, trough, van, wheelbarrow, woodpile, part, view, looks)



def farm():
    m = MapBuilder("Farm")
    m.colours([("Grass", "GrassGreen"), ("Leaf", "LeafGreen"), ("Wood", "BarkBrown"), ("Hay", "HayYellow"),
               ("Red", "BrickRed"), ("White", "SnowWhite"), ("Water", "WaterBlue")])
    FARM_COLOURS = ["GrassGreen", "HayYellow", "BrickRed", "SnowWhite", "BarkBrown", "LeafGreen", "Pink", "Default"]

    m.prop("Ground", (0, 0, 60), [cube((0, -0.5, 0), (240, 1, 240), "Grass", shade=0.86)])
    for x, z, w, d, rot, shade in ((22, 30, 26, 18, -10, 0.82), (-6, 70, 30, 20, 35, 0.82), (30, 95, 40, 22, 0, 0.9),
                                   (-40, 40, 20, 30, 15, 0.82), (5, 34, 12, 9, 50, 0.9), (-16, 12, 14, 10, 20, 0.9)):
        m.prop("GrassPatch", (x, 0, z), patch(w, d, "Grass", shade), rot_y=rot)
    m.prop("Hills", (0, 0, 0), [sphere((-70, -6, 150), (90, 30, 40), "Grass", shade=0.85),
                                sphere((40, -8, 165), (120, 36, 50), "Grass", shade=0.9),
                                sphere((95, -4, 120), (60, 26, 60), "Leaf", shade=1.1)])
    m.prop("Lane", (0, 0, 0), [cube((0, 0.01, 24), (2.4, 0.02, 48), "Wood", shade=1.45, collider=False),
                               cube((-10, 0.012, 33), (18, 0.02, 2.2), "Wood", shade=1.45, collider=False),
                               cube((10, 0.012, 41), (18, 0.02, 2.2), "Wood", shade=1.45, collider=False)])
    m.prop("HayLoftTower", (0, 0, 0), perch(7.6, "Wood", "Wood", size=2.6))

    # The farmyard.
    m.prop("Farmhouse", (-20, 0, 36), house(10, 8, 5, "White", "Red", "Wood", chimney=True, roof_shade=0.8))
    m.prop("Porch", (-20, 0, 0), [cube((0, 3.0, 30.8), (10, 0.2, 2.4), "Red", shade=0.8)] +
           [cube((x, 1.5, 30.0), (0.18, 3.0, 0.18), "White") for x in (-4.8, -1.6, 1.6, 4.8)])
    m.prop("PorchBench", (-23.2, 0, 31.3), bench("Wood", "Wood"), rot_y=180)
    m.prop("Barn", (20, 0, 48), barn(12, 14, 6, "Red", "Wood", "White") +
           [cube((0, 6.05, -7.45), (2.4, 0.12, 0.9), "Wood")])
    m.prop("Silo", (31, 0, 53), [cyl((0, 6, 0), 3, 12, "White", shade=0.92), sphere((0, 12, 0), 6, "Red", shade=0.8),
                                 cyl((0, 0.4, 0), 3.1, 0.8, "Wood", shade=0.8)])
    m.prop("ChickenCoop", (-10, 0, 19), house(3, 2.5, 1.8, "Wood", "Red", "White", windows=False, door=True))
    m.prop("CoopRun", (-13, 0, 21), picket_fence(6, "White") +
           [part("Cube", (0, 0.45, -1.5), (0.05, 0.9, 3), "White", collider=True)])
    m.prop("Well", (-4, 0, 28), [cyl((0, 0.45, 0), 0.9, 0.9, "White", shade=0.8), cyl((0, 0.88, 0), 0.7, 0.04,
                                                                                      "Water", collider=False),
                                 cube((-0.8, 1.2, 0), (0.12, 2.4, 0.12), "Wood"),
                                 cube((0.8, 1.2, 0), (0.12, 2.4, 0.12), "Wood"),
                                 cube((0, 2.45, 0), (2.0, 0.15, 1.4), "Red", rot=(0, 0, 0), shade=0.8)])
    for x0, z0, length, rot in ((4, 12, 12, 0), (4, 12, 14, -90), (16, 12, 14, -90)):
        m.prop("PaddockFence", (x0, 0, z0), fence(length, "Wood"), rot_y=rot)
    m.prop("PaddockFence", (4, 0, 26), fence(5, "Wood"))
    m.prop("PaddockFence", (12, 0, 26), fence(4, "Wood"))
    m.prop("RoundBale", (8, 0, 20), round_bale("Hay"))
    m.prop("RoundBale", (12.5, 0, 17), round_bale("Hay"), rot_y=25)
    m.prop("RoundBale", (25, 0, 30), round_bale("Hay"), rot_y=-15)
    m.prop("BaleStack", (6, 0, 34), [cube((x, 0.35, z), (1.3, 0.7, 0.75), "Hay", shade=s)
                                     for x, z, s in ((-0.7, 0, 1.0), (0.7, 0, 0.93), (-0.7, 0.78, 0.96),
                                                     (0.7, 0.78, 1.04))] +
           [cube((0, 1.05, 0.39), (1.3, 0.7, 0.75), "Hay", shade=0.98),
            cube((0, 1.05, -0.39), (1.3, 0.7, 0.75), "Hay", shade=1.05)])
    for i, x in enumerate((24, 25.6, 27.2)):
        m.prop("SingleBale", (x, 0, 37.5), square_bale("Hay", shade=(1.0, 0.93, 1.05)[i]), rot_y=90)
    m.prop("Tractor", (-6, 0, 42), tractor("Leaf", "Wood", "Hay"), rot_y=35)
    m.prop("HayCart", (10, 0, 60), cart("Wood", "Hay"))
    m.prop("Crates", (13.2, 0, 39.5), crate_stack("Wood", [(0, 0, 0), (1, 0, 0), (0.5, 1, 0)], s=0.9))
    for x, z in ((25.5, 40.2), (26.3, 40.6), (25.9, 39.5)):
        m.prop("Barrel", (x, 0, z), barrel("Wood", "Wood", shade=1.1))

    # The pond.
    m.prop("Pond", (2, 0, 50), [part("Cylinder", (0, 0.02, 0), (11, 0.03, 8), "Water", collider=False),
                                part("Cylinder", (0, 0.01, 0), (12, 0.02, 9), "Hay", shade=0.65, collider=False)] +
           [cyl((x, 0.5, z), 0.05, 1.0, "Leaf", collider=False) for x, z in
            ((-5, 1), (-5.3, 0.5), (-4.8, 1.6), (4.9, -1.2), (5.2, -0.6), (5.4, -1.6), (0.5, 3.9), (1.0, 4.0))])

    # The fields and the orchard.
    for i, z in enumerate((57, 62.2, 67.4, 72.6)):
        m.prop("WheatRow", (-26, 0, z), [cube((0, 0.45, 0), (28, 0.9, 4.0), "Hay", shade=(1.05, 0.98, 1.02, 0.95)[i])])
    m.prop("Scarecrow", (-30, 0, 64.5), [cyl((0, 1.0, 0), 0.06, 2.0, "Wood", shade=0.8),
                                         cube((0, 1.55, 0), (1.4, 0.08, 0.08), "Wood"),
                                         cube((0, 1.45, 0), (0.5, 0.6, 0.25), "Red", shade=0.7),
                                         sphere((0, 1.95, 0), 0.35, "Hay"),
                                         cone((0, 2.25, 0), 0.5, 0.35, "Wood")])
    m.prop("VegetableBeds", (-40, 0, 48), [cube((0, 0.15, z), (8, 0.3, 0.8), "Wood", shade=0.7)
                                           for z in (-2, 0, 2)] +
           [sphere((x, 0.4, z), 0.45, "Leaf", collider=False) for z in (-2, 0, 2) for x in (-3, -1.5, 0, 1.5, 3)])
    for gx in (45, 52, 59):
        for gz in (65, 72, 79):
            m.prop("AppleTree", (gx + (gz % 3), 0, gz), tree(5.0, "Leaf", "Wood", crown_shade=1.1))
    for x, z, h in ((-32, 25, 8), (-48, 58, 9), (38, 26, 7.5), (-8, 96, 10), (12, 100, 9), (-56, 70, 10),
                    (58, 60, 9), (-20, 105, 11)):
        m.prop("Oak", (x, 0, z), tree(h, "Leaf", "Wood"))
    for x, z, s in ((-26, 31.5, 1.4), (-15, 31.6, 1.2), (13, 42, 1.3), (-7, 47, 1.1), (9, 45, 1.0), (-44, 30, 1.6),
                    (36, 40, 1.5)):
        m.prop("Bush", (x, 0, z), bush(s, "Leaf"))
    m.prop("Windmill", (-30, 0, 100), [cyl((0, 7, 0), 2.2, 14, "White"), cone((0, 15, 0), 5, 2.5, "Red", shade=0.8),
                                      cube((0, 1.1, -2.2), (1.2, 2.2, 0.1), "Wood", collider=False)] +
           [cube((0, 13.5, -2.6), (1.0, 9.0, 0.12), "Wood", rot=(0, 0, a), shade=0.9) for a in (20, 110)])
    m.prop("BackFence", (-60, 0, 104), fence(120, "Wood", spacing=3.0))
    for i, x in enumerate(range(-66, 70, 9)):
        m.prop("BackTree", (x + (i % 3) * 2, 0, 110 + (i % 4) * 3), tree(9 + (i * 7) % 5, "Leaf", "Wood",
                                                                          crown_shade=0.9 + (i % 3) * 0.08))

    # Life around the yard.
    for x, z, rot in ((7, 15, 30), (13.5, 22.5, 200), (9.5, 24.5, 120), (14.5, 14.5, 80)):
        m.prop("Sheep", (x, 0, z), sheep("White", "Wood"), rot_y=rot)
    m.prop("Trough", (13, 0, 13.5), trough("Wood", "Water"))
    for x, z in ((24, 24), (28, 27)):
        m.prop("Haystack", (x, 0, z), haystack("Hay"))
    m.prop("ToolShed", (30, 0, 17), house(4, 3.5, 2.6, "Wood", "Red", "White", windows=False), rot_y=-20)
    m.prop("Woodpile", (27.2, 0, 15.6), woodpile("Wood"), rot_y=-20)
    m.prop("LaundryLine", (-24, 0, 21), laundry_line(5, "Wood", [("White", 1.0), ("Red", 1.1), ("White", 0.95),
                                                                 ("Hay", 1.1)]), rot_y=10)
    m.prop("FarmVan", (-13, 0, 28), van("White", "Wood"), rot_y=80)
    m.prop("Wheelbarrow", (-5.5, 0, 20), wheelbarrow("Red", "Wood"), rot_y=-30)
    for x, z, seed in ((-18, 30.2, 1), (-24, 30.2, 2), (3, 8.5, 3), (-3, 8.5, 4)):
        m.prop("FlowerBed", (x, 0, z), flowers(3.5, 1.0, [("Leaf", 1), ("Red", 1.1), ("White", 1), ("Hay", 1.1)],
                                               seed=seed))
    for z in range(10, 31, 5):
        m.prop("LaneBush", (-2.8, 0, z + 1.5), bush(0.8, "Leaf", shade=1.05))
    for x, z, h in ((-20, 8, 7), (22, 8, 8), (-45, 12, 9), (46, 14, 8), (44, 44, 9), (-50, 60, 8)):
        m.prop("Oak", (x, 0, z), tree(h, "Leaf", "Wood"))

    # Hiding spots: easy ones first.
    m.solo("BarnDoor", 18.2, 0, 40.6, 180, "Lean", "Default", ["Lean", "Stand"], ["BrickRed"], FARM_COLOURS,
           player=True)
    m.solo("BaleCrouch", 9.4, 0, 20.3, 200, "Crouch", "Pink", ["Crouch", "LieCurled"], ["HayYellow"], FARM_COLOURS,
           player=True)
    m.solo("FenceSit", 10, 1.03, 12.0, 180, "Sit", "SnowWhite", ["Sit"], ["BarkBrown"], FARM_COLOURS, player=True)
    m.solo("PorchBench", -23.2, 0.49, 31.3, 180, "Sit", "Pink", ["Sit"], ["SnowWhite"], FARM_COLOURS, player=True)
    m.solo("TractorSide", -3.4, 0, 40.5, 200, "Stand", "HayYellow", ["Lean", "Crouch"], ["LeafGreen"], FARM_COLOURS)
    m.solo("WellCrouch", -2.6, 0, 28.6, 200, "Crouch", "Default", ["Crouch", "Kneel"], ["SnowWhite"], FARM_COLOURS,
           player=True)
    m.solo("PondKneel", 6.5, 0, 46.0, 20, "Kneel", "Pink", ["Kneel", "LieFlat"], ["WaterBlue", "GrassGreen"],
           FARM_COLOURS + ["WaterBlue"])
    m.solo("FieldScarecrow", -20, 0, 54.6, 180, "TPose", "BrickRed", ["TPose"], ["HayYellow"], FARM_COLOURS,
           player=True)
    m.solo("CartSit", 10.3, 0.975, 58.8, 180, "Sit", "SnowWhite", ["Sit", "LieFlat"], ["HayYellow", "BarkBrown"],
           FARM_COLOURS)
    m.solo("SiloWave", 33.2, 0, 50.6, 200, "Wave", "Default", ["Lean", "Stand"], ["SnowWhite"], FARM_COLOURS)
    m.solo("OrchardStand", 50, 0, 70.2, 200, "Stand", "Pink", ["Stand", "Lean"], ["BarkBrown", "LeafGreen"],
           FARM_COLOURS)
    m.solo("CoopWave", -11.2, 0, 17.4, 160, "HandsUp", "Default", ["Crouch", "Sit"], ["BarkBrown", "BrickRed"],
           FARM_COLOURS)
    # Harder: deeper, smaller, or in matching colours.
    m.solo("WheatKneel", -16, 0, 64.8, 180, "Kneel", "HayYellow", ["Kneel", "Crouch"], ["HayYellow"],
           FARM_COLOURS, difficulty=1)
    m.solo("HayLoft", 20.3, 6.11, 40.75, 180, "Stand", "BrickRed", ["Stand", "HandsUp"], ["BrickRed"], FARM_COLOURS,
           difficulty=2)
    m.solo("PorchRoof", -16.5, 3.1, 31.0, 90, "LieFlat", "BrickRed", ["LieFlat", "LieCurled"], ["BrickRed"],
           FARM_COLOURS, difficulty=2)
    m.solo("OakTrunk", -31.6, 0, 24.35, 180, "Stand", "BarkBrown", ["Stand", "Lean"], ["BarkBrown"], FARM_COLOURS,
           difficulty=1)
    m.solo("BaleTop", 6, 1.4, 34, 100, "LieCurled", "HayYellow", ["LieCurled", "LieFlat"], ["HayYellow"],
           FARM_COLOURS, difficulty=2)
    m.solo("BushCrouch", -24.5, 0, 30.3, 170, "Crouch", "LeafGreen", ["Crouch"], ["LeafGreen", "GrassGreen"],
           FARM_COLOURS, difficulty=1)
    m.solo("GrassLie", -11, 0, 47, 60, "LieFlat", "GrassGreen", ["LieFlat"], ["GrassGreen"], FARM_COLOURS,
           difficulty=2, scale=0.9)
    m.solo("WindmillDoor", -30, 0, 97.4, 180, "Stand", "SnowWhite", ["Stand", "Lean"], ["SnowWhite"], FARM_COLOURS,
           difficulty=2)
    m.solo("BackFenceCrouch", 20, 0, 103.3, 180, "Crouch", "BarkBrown", ["Crouch", "Kneel"], ["BarkBrown"],
           FARM_COLOURS, difficulty=1)

    m.group("HayBreak", [
        m.spot("HayBreakA", 24, 0.7, 37.4, 180, "Sit", "Default", ["Sit"], ["HayYellow"], FARM_COLOURS),
        m.spot("HayBreakB", 25.6, 0.7, 37.4, 180, "Sit", "Pink", ["Sit"], ["HayYellow"], FARM_COLOURS),
        m.spot("HayBreakC", 27.2, 0.7, 37.4, 200, "Sit", "SnowWhite", ["Sit"], ["HayYellow"], FARM_COLOURS),
    ])
    m.group("GardenHands", [
        m.spot("GardenA", -42, 0, 47, 180, "Kneel", "BrickRed", ["Kneel", "Crouch"], ["LeafGreen"], FARM_COLOURS),
        m.spot("GardenB", -41.5, 0, 45.5, 150, "Crouch", "Default", ["Crouch", "Kneel"], ["LeafGreen"], FARM_COLOURS),
    ])
    m.group("GateChat", [
        m.spot("GateChatA", 1.8, 0, 24.4, 120, "Wave", "Pink", ["Stand"], ["GrassGreen"], FARM_COLOURS),
        m.spot("GateChatB", 3.2, 0, 25.2, 250, "Stand", "HayYellow", ["Stand"], ["GrassGreen"], FARM_COLOURS),
    ])
    header = view(9.2)
    header.update(looks((0.32, 0.58, 0.95), (0.82, 0.9, 0.97), (0.8, 0.87, 0.94),
                        (0.02, 0.03, 0.1), (0.08, 0.1, 0.2), (0.05, 0.07, 0.14)))
    return m.write(header)


def main():
    import maps_harbour
    import maps_park
    import maps_town
    builders = {"Farm": farm, "TownSquare": maps_town.town_square, "Park": maps_park.park,
                "Harbour": maps_harbour.harbour}
    names = sys.argv[1:] or list(builders)
    for name in names:
        print("wrote", builders[name]())


if __name__ == "__main__":
    main()
