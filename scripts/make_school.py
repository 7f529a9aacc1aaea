#!/usr/bin/env python3
"""Writes assets/levels/school.json: the school, its cellars and its grounds.

    python3 scripts/make_school.py            # rewrites the level file
    python3 scripts/make_school.py --check    # fails when the committed file differs from what it would write

The layout is data at the top of this file: rooms as rectangles on a 1 m grid, on three storeys (the cellars
at -3.6 m, the ground floor at 0, the upper floor at 3.6 m), and doors between two rooms. Walls are not
listed: every edge of the grid between two different rooms becomes wall, and a door becomes a gap in the wall
the two rooms share. Floors and ceilings come from the rooms' rectangles, less the holes left for stairs and
ladders. Furniture, lamps, hiding places, items and the nun's place markers follow, each list by room.

The output is deterministic (no random numbers, sorted where the order would otherwise float).
"""
import json
import math
import sys
from pathlib import Path

import tool_pieces

OUT = Path(__file__).resolve().parent.parent / "assets" / "levels" / "school.json"

STOREY = 3.6        # floor to floor, m
SLAB = 0.2          # floor slab thickness
WALL = 0.2          # wall thickness
ROOM_H = STOREY - SLAB   # walls from a floor's top to the slab above
PIECE = 6.0         # floors and walls are cut into pieces no longer than this, so each is lit by its own lamps
LEVEL_Y = {"cellar": -STOREY, "ground": 0.0, "upper": STOREY}

# ---------------------------------------------------------------------------------------------------------
# Rooms. kind: "in" (walls, ceiling), "out" (open sky; walls only against other kinds and the grounds' edge),
# "terrace" (open sky on an upper floor, railings at its edge). place: the nun's place and its kind
# (COMUN, LOOK_ROOM, ACTION); start: the nun may start a day there; follow: only while she follows the child.
# centre: the place's centre marker (the first rectangle's middle when left out). Later rooms take the cells
# of earlier ones where they overlap.
# ---------------------------------------------------------------------------------------------------------
def room(name, level, rects, kind="in", floor="planks", place=None, ptype="LOOK_ROOM", start=False,
         follow=False, centre=None, fence=False, wall=None):
    return dict(name=name, level=level, rects=rects, kind=kind, floor=floor, place=place, ptype=ptype,
                start=start, follow=follow, centre=centre, fence=fence, wall=wall)


ROOMS = [
    # The grounds, round the school on three sides; the school's south front is the grounds' edge.
    room("park", "ground", [(-16, 0, 0, 64), (0, 30, 24, 64), (24, 30, 52, 40)], kind="out", floor="grass",
         place="PARK", ptype="COMUN", centre=(-6, 0, 36)),
    room("cemetery", "ground", [(24, 40, 52, 64)], kind="out", floor="grass", place="CEMENTERY", ptype="COMUN",
         fence=True, centre=(30, 0, 46)),
    room("parking", "ground", [(48, 0, 80, 40), (52, 40, 80, 64)], kind="out", floor="stone", place="PARKING",
         ptype="COMUN", centre=(64, 0, 24)),
    room("mausoleum", "ground", [(34, 54, 42, 62)], floor="stone", wall="stone"),
    room("laundry", "ground", [(48, 0, 58, 12)], floor="tiles"),
    room("garage", "ground", [(68, 0, 80, 14)], floor="stone", place="GARAGE", follow=True, centre=(74, 0, 8)),
    room("hen house", "ground", [(62, 48, 70, 56)], floor="planks", place="GALLINERO", follow=True,
         centre=(66, 0, 51)),

    # Ground floor: kitchens, hall and offices on the south front, the long corridor, classrooms and
    # baths to the north.
    room("kitchen", "ground", [(0, 0, 12, 12)], floor="tiles", place="KITCHEN_BIG", centre=(6, 0, 4)),
    room("pantry", "ground", [(12, 0, 20, 5)], floor="tiles", place="KITCHEN_SMALL", centre=(16, 0, 2.5)),
    room("small room", "ground", [(12, 5, 20, 12)], place="SMALL_ROOM", centre=(14.5, 0, 8.5)),
    room("hall", "ground", [(20, 0, 30, 12)], floor="stone", place="MAIN_ENTRANCE_ROOM", ptype="COMUN",
         start=True, centre=(25, 0, 6)),
    room("secretary", "ground", [(30, 0, 38, 12)], place="SECRETARY", centre=(34, 0, 6)),
    room("gym", "ground", [(38, 0, 48, 12)], place="GYM", centre=(43, 0, 6)),
    room("corridor 1", "ground", [(0, 12, 12, 16)], floor="tiles", place="FLOOR1_PASS1", ptype="COMUN",
         centre=(6, 0, 14)),
    room("corridor 2", "ground", [(12, 12, 20, 16)], floor="tiles", place="FLOOR1_PASS2", ptype="COMUN",
         start=True, centre=(16, 0, 14)),
    room("corridor 3", "ground", [(26, 12, 36, 16)], floor="tiles", place="FLOOR1_PASS3", ptype="COMUN",
         centre=(31, 0, 14)),
    room("corridor 4", "ground", [(36, 12, 48, 16)], floor="tiles", place="FLOOR1_PASS4", ptype="COMUN",
         centre=(42, 0, 14)),
    room("classroom 1", "ground", [(0, 16, 10, 30)], place="CLASSROOM1", centre=(5, 0, 26)),
    room("classroom 2", "ground", [(10, 16, 20, 30)], place="CLASSROOM2", centre=(15, 0, 26)),
    room("stairs ground", "ground", [(20, 12, 26, 30)], floor="stone", place="STAIRS_ZONE_FLOOR1", ptype="COMUN",
         centre=(24.6, 0, 14)),
    room("baths", "ground", [(26, 16, 35, 24)], floor="tiles", place="BATHS", centre=(30.5, 0, 20)),
    room("bath 1", "ground", [(26, 24, 29, 30)], floor="tiles", place="BATH1", centre=(27.5, 0, 26.5)),
    room("bath 2", "ground", [(29, 24, 32, 30)], floor="tiles", place="BATH2", centre=(30.5, 0, 26.5)),
    room("bath 3", "ground", [(32, 24, 35, 30)], floor="tiles", place="BATH3", centre=(33.5, 0, 26.5)),
    room("generator room", "ground", [(35, 16, 40, 30)], floor="stone", place="SWITCH_ZONE", ptype="ACTION",
         centre=(37.5, 0, 19)),
    room("hole room", "ground", [(40, 16, 48, 30)], place="HOLE_ROOM", centre=(43, 0, 20)),

    # Upper floor: the children's dormitory (where the child wakes), the rooms of the chapters, the nuns' wing.
    room("dormitory", "upper", [(0, 0, 10, 12)], place="START_ROOM", centre=(5, 0, 7)),
    room("pink room", "upper", [(10, 0, 18, 12)], place="PINK_ROOM", centre=(14, 0, 6)),
    room("heads room", "upper", [(18, 0, 26, 12)], place="HEADS_ROOM", centre=(22, 0, 6)),
    room("ritual room", "upper", [(26, 0, 34, 12)], floor="stone", place="RITUAL_ROOM", ptype="ACTION",
         centre=(30, 0, 6)),
    room("classroom 3", "upper", [(34, 0, 42, 12)], place="CLASSROOM3", centre=(38, 0, 6)),
    room("balcony", "upper", [(42, 0, 48, 12)], kind="terrace", floor="stone", place="BALCONY", centre=(45, 0, 6)),
    room("dormitory corridor", "upper", [(0, 12, 18, 16)], place="START_ROOM_PASILLO", ptype="COMUN",
         centre=(9, 0, 14)),
    room("stairs upper", "upper", [(18, 12, 30, 16), (20, 16, 26, 30)], place="STAIRS_ZONE_FLOOR2", ptype="COMUN",
         start=True, centre=(24, 0, 14)),
    room("nuns corridor", "upper", [(30, 12, 48, 16)], place="NUNS_ROOMS_PASILLO", ptype="COMUN", start=True,
         centre=(39, 0, 14)),
    room("skeleton room", "upper", [(0, 16, 10, 30)], place="SKELETON_ZONE", centre=(5, 0, 20)),
    room("closed room", "upper", [(10, 16, 20, 30)], place="NUN_CLOSED_ROOM", ptype="ACTION", centre=(15, 0, 23)),
    room("nun room", "upper", [(26, 16, 34, 30)], place="NUN_ROOM1", centre=(30, 0, 20)),
    room("nun bathroom", "upper", [(34, 16, 40, 30)], floor="tiles", place="NUN_BATHROOM", centre=(37, 0, 19)),
    room("library", "upper", [(40, 16, 48, 30)]),

    # Cellars: the labyrinth under the west half, the sewers under the south-east, the bunker under the hole
    # room.
    room("labyrinth 1", "cellar", [(12, 0, 24, 12)], floor="stone", place="LABYRINTH_DOWNSTAIRS1", follow=True,
         centre=(21.5, 0, 2)),
    room("labyrinth 2", "cellar", [(0, 0, 12, 15)], floor="stone", place="LABYRINTH_DOWNSTAIRS2", follow=True,
         centre=(6, 0, 7)),
    room("labyrinth 3", "cellar", [(0, 15, 12, 30)], floor="stone", place="LABYRINTH_DOWNSTAIRS3", follow=True,
         centre=(6, 0, 22)),
    room("labyrinth 4", "cellar", [(12, 12, 24, 30)], floor="stone", place="LABYRINTH_DOWNSTAIRS4", follow=True,
         centre=(18, 0, 22)),
    room("labyrinth 5", "cellar", [(24, 12, 40, 30)], floor="stone", place="LABYRINTH_DOWNSTAIRS5", follow=True,
         centre=(32, 0, 22.5)),
    room("sewers 1", "cellar", [(24, 0, 36, 12)], floor="stone", place="SEWERS_1", follow=True, centre=(30, 0, 9)),
    room("sewers 2", "cellar", [(36, 0, 52, 12)], floor="stone", place="SEWERS_2", follow=True, centre=(42, 0, 9)),
    room("bunker", "cellar", [(40, 14, 48, 30)], floor="tiles"),
]

# Doors: (storey, room, room, kind, options). Kinds: "door" (a leaf standing open, or shut with "shut"),
# "locked" (held as LOCKS says), "gate" (labyrinth and grounds gates, standing open), "arch" (a plain doorway),
# "crawl" (a low gap only a crouching child passes), "exit" (the school's main door). at: where along the
# shared wall the gap's middle lies (x or z); the middle of the longest shared run otherwise.
DOORS = [
    ("ground", "hall", "corridor 3", "arch", {"at": 28, "width": 2.0}),
    ("ground", "corridor 2", "stairs ground", "arch", {"width": 3.0}),
    ("ground", "hall", "stairs ground", "arch", {"width": 3.0}),
    ("ground", "kitchen", "corridor 1", "door", {"at": 9}),
    ("ground", "kitchen", "pantry", "door", {"at": 3, "shut": True}),
    ("ground", "small room", "corridor 2", "door", {"at": 13.5, "shut": True}),
    ("ground", "secretary", "corridor 3", "door", {"at": 32, "shut": True}),
    ("ground", "secretary", "hall", "door", {"at": 9, "shut": True}),
    ("ground", "gym", "corridor 4", "door", {"at": 42, "width": 2.0}),
    ("ground", "gym", "laundry", "locked", {"at": 9, "id": 100, "name": "laundry code door"}),
    ("ground", "corridor 1", "corridor 2", "arch", {"width": 3.0}),
    ("ground", "corridor 3", "stairs ground", "arch", {"width": 3.0}),
    ("ground", "corridor 3", "corridor 4", "arch", {"width": 3.0}),
    ("ground", "classroom 1", "corridor 1", "door", {"at": 8}),
    ("ground", "classroom 2", "corridor 2", "door", {"at": 18}),
    ("ground", "classroom 1", "classroom 2", "crawl", {"at": 20, "width": 0.9}),
    ("ground", "baths", "corridor 3", "door", {"at": 30}),
    ("ground", "baths", "bath 1", "door", {"shut": True}),
    ("ground", "baths", "bath 2", "door", {"shut": True}),
    ("ground", "baths", "bath 3", "door", {"shut": True}),
    ("ground", "generator room", "corridor 4", "door", {"at": 38}),
    ("ground", "hole room", "corridor 4", "door", {"at": 45}),
    ("ground", "stairs ground", "park", "door", {"at": 24, "width": 1.6}),
    ("ground", "hall", None, "exit", {"at": 25, "width": 2.0, "name": "main door"}),
    ("ground", "laundry", "parking", "locked", {"at": 6, "width": 2.0, "name": "laundry door"}),
    ("ground", "garage", "parking", "arch", {"at": 74, "width": 3.6}),
    ("ground", "hen house", "parking", "door", {"at": 66}),
    ("ground", "cemetery", "park", "arch", {"at": 30, "width": 2.4, "name": "cemetery gateway"}),  # its grille: cemetery()
    ("ground", "cemetery", "parking", "gate", {"at": 56, "width": 2.4}),
    ("ground", "mausoleum", "cemetery", "arch", {"at": 38, "width": 1.6, "name": "mausoleum doorway"}),  # leaves: mausoleum()
    ("ground", "parking", None, "arch", {"at": 28, "width": 4.0, "height": 3.0, "name": "parking gate"}),
    ("upper", "dormitory", "dormitory corridor", "door", {"at": 7}),
    ("upper", "pink room", "dormitory corridor", "locked", {"at": 14, "name": "pink door"}),
    ("upper", "heads room", "stairs upper", "door", {"at": 22}),
    ("upper", "ritual room", "nuns corridor", "door", {"at": 32, "shut": True}),
    ("upper", "classroom 3", "nuns corridor", "door", {"at": 38}),
    ("upper", "balcony", "classroom 3", "door", {"at": 6}),
    ("upper", "dormitory corridor", "stairs upper", "arch", {"width": 3.0}),
    ("upper", "stairs upper", "nuns corridor", "arch", {"width": 3.0}),
    ("upper", "skeleton room", "dormitory corridor", "locked", {"at": 5, "name": "black door"}),
    ("upper", "closed room", "dormitory corridor", "locked", {"at": 15, "id": 99, "name": "nun room code door"}),
    ("upper", "nun room", "nuns corridor", "door", {"at": 32, "shut": True}),
    ("upper", "nun bathroom", "nuns corridor", "door", {"at": 37, "shut": True}),
    ("upper", "nun bathroom", "nun room", "door", {"at": 24, "shut": True}),
    ("upper", "library", "nuns corridor", "door", {"at": 44, "shut": True}),
    ("cellar", "labyrinth 1", "labyrinth 2", "gate", {"at": 3}),
    ("cellar", "labyrinth 2", "labyrinth 3", "gate", {"at": 9}),
    ("cellar", "labyrinth 3", "labyrinth 4", "gate", {"at": 27}),
    ("cellar", "labyrinth 4", "labyrinth 5", "gate", {"at": 15}),
    ("cellar", "labyrinth 1", "labyrinth 4", "crawl", {"at": 22, "width": 0.9}),
    ("cellar", "labyrinth 5", "sewers 1", "gate", {"at": 34}),
    ("cellar", "sewers 1", "sewers 2", "arch", {"width": 3.0}),
    ("cellar", "bunker", "labyrinth 5", "locked", {"at": 28, "name": "bunker secret door"}),
]

# Stairs: (name, storey of the foot, x0, z0, x1, z1, steps); they climb one storey towards +z.
STAIRS = [
    ("main stairs", "ground", 21.0, 18.0, 23.4, 24.0, 20),
    ("cellar stairs", "cellar", 17.0, 5.0, 19.4, 10.0, 20),
]
# Ladders: (name, storey of the foot, bottom (x, z), top (x, z)); the hole above is left beside the top end.
LADDERS = [
    ("bunker ladder", "cellar", (44.6, 27.4), (44.6, 25.9)),
    ("sewer ladder", "cellar", (50.6, 3.4), (50.6, 1.9)),
]

# Furniture: (storey, name, x0, z0, x1, z1, height, surface). Static boxes the nun walks round.
FURNITURE = [
    ("ground", "kitchen range", 0.4, 0.4, 7.0, 1.4, 0.9, "stone"),
    ("ground", "kitchen table", 3.0, 6.5, 9.0, 8.0, 0.8, "wood"),
    ("ground", "pantry shelf", 12.4, 0.3, 19.6, 0.9, 1.0, "wood"),
    ("ground", "hall bench", 21.0, 10.4, 23.0, 11.0, 0.45, "wood"),
    ("ground", "secretary desk", 32.0, 8.0, 36.0, 9.0, 0.8, "wood"),
    ("ground", "secretary cabinet", 36.8, 1.0, 37.6, 5.0, 2.0, "wood"),
    ("ground", "gym horse", 40.0, 2.0, 42.0, 3.0, 1.1, "wood"),
    ("ground", "generator", 36.0, 27.0, 39.0, 29.4, 1.0, "stone"),
    ("ground", "laundry washers", 54.0, 8.5, 57.6, 11.6, 1.0, "stone"),
    ("ground", "laundry table", 51.0, 7.5, 53.0, 9.5, 0.85, "wood"),
    ("ground", "garage bench", 76.0, 10.0, 79.6, 13.6, 0.9, "wood"),
    ("upper", "pink bed", 15.0, 1.0, 17.0, 3.0, 0.5, "wood"),
    ("upper", "heads shelf", 18.4, 0.4, 25.9, 1.0, 1.0, "wood"),
    ("upper", "altar", 28.0, 0.6, 32.0, 2.0, 1.0, "stone"),
    ("upper", "teacher desk", 36.0, 9.0, 40.0, 10.0, 0.8, "wood"),
    ("upper", "nun bed", 31.0, 26.0, 33.4, 29.4, 0.55, "wood"),
    ("upper", "library shelves", 40.4, 28.6, 47.6, 29.4, 2.2, "wood"),
    ("upper", "library table", 42.5, 20.0, 45.5, 22.0, 0.8, "wood"),
    ("ground", "tomb row 1", 27.0, 50.0, 31.0, 51.0, 0.6, "stone"),
    ("ground", "tomb row 2", 27.0, 56.0, 31.0, 57.0, 0.6, "stone"),
    ("ground", "tomb row 3", 44.0, 50.0, 48.0, 51.0, 0.6, "stone"),
    ("ground", "tomb row 4", 44.0, 56.0, 48.0, 57.0, 0.6, "stone"),
    ("ground", "tomb row 5", 36.0, 46.0, 40.0, 47.0, 0.6, "stone"),
    ("ground", "balloon hut", -14.0, 56.0, -9.0, 62.0, 2.6, "wood"),
    ("cellar", "bunker screen", 41.0, 14.1, 47.0, 15.0, 2.9, "stone"),
]
# Classroom desks: (storey, room's x0, z0, columns, rows): rows of small desks 1.6 m apart.
DESK_ROWS = [("ground", 2.0, 18.0, 4, 3), ("ground", 12.0, 18.0, 4, 3)]
# Dormitory beds (the child's among them), two rows against the long walls; hiding places under them.
BEDS = [("upper", 1.0, 0.6 + 2.2 * i) for i in range(4)] + [("upper", 8.0, 0.6 + 2.2 * i) for i in range(4)]

# Labyrinth partitions: (x0, z0, x1, z1) lines on the cellar floor, each a wall 2.6 m high.
MAZE = [
    (0, 5, 9, 5), (3, 10, 12, 10), (3, 19, 12, 19), (0, 24, 9, 24),
    (15, 18, 24, 18), (12, 24, 21, 24), (27, 20, 40, 20), (25.6, 25, 37, 25),
    # The run of the labyrinth button in the top lane of labyrinth 5: two cross walls with a gate each, and the
    # goal at the lane's west end, whose way out (the final gate) is the gap left at the partition's west end.
    # Each gap is LANE_GAP wide between the walls' faces.
    (35, 25, 35, 28.4), (30, 26.6, 30, 30),
]

# Lamps: (storey, x, z, kind). "hanging" under a ceiling, "bare" a dim bulb (cellars), "post" a lamp post
# outside, "flicker" a hanging lamp that flickers.
LAMPS = [
    ("ground", 6, 4, "hanging"), ("ground", 6, 9, "flicker"), ("ground", 10, 3.4, "hanging"),
    ("ground", 16, 2.5, "hanging"),
    ("ground", 15, 8.5, "hanging"), ("ground", 25, 3.5, "hanging"), ("ground", 25, 8.5, "hanging"),
    ("ground", 34, 6, "hanging"), ("ground", 43, 3.5, "hanging"), ("ground", 43, 9, "hanging"),
    ("ground", 3, 14, "hanging"), ("ground", 9, 14, "hanging"), ("ground", 16, 14, "flicker"),
    ("ground", 23, 14, "hanging"), ("ground", 29, 14, "hanging"), ("ground", 34, 14, "hanging"),
    ("ground", 39, 14, "hanging"), ("ground", 45, 14, "flicker"), ("ground", 5, 20, "hanging"),
    ("ground", 5, 26, "hanging"), ("ground", 15, 20, "hanging"), ("ground", 15, 26, "hanging"),
    ("ground", 24.5, 20, "hanging"), ("ground", 24.5, 27, "hanging"), ("ground", 30.5, 20, "hanging"),
    ("ground", 27.5, 27, "bare"), ("ground", 30.5, 27, "bare"), ("ground", 33.5, 27, "bare"),
    ("ground", 37.5, 20, "flicker"), ("ground", 43, 20, "hanging"), ("ground", 45, 27, "hanging"),
    ("ground", 53, 4, "hanging"), ("ground", 53, 9, "hanging"), ("ground", 74, 5, "bare"),
    ("ground", 74, 11, "hanging"), ("ground", 66, 52, "bare"), ("ground", 38, 58, "bare"),
    ("upper", 5, 3.5, "hanging"), ("upper", 5, 8.5, "hanging"), ("upper", 14, 6, "hanging"),
    ("upper", 22, 6, "flicker"), ("upper", 30, 6, "hanging"), ("upper", 38, 4, "hanging"),
    ("upper", 38, 9, "hanging"), ("upper", 3, 14, "hanging"), ("upper", 9, 14, "hanging"),
    ("upper", 15, 14, "hanging"), ("upper", 21, 14, "hanging"), ("upper", 27, 14, "hanging"),
    ("upper", 24.5, 27, "hanging"), ("upper", 33, 14, "hanging"), ("upper", 39, 14, "flicker"),
    ("upper", 45, 14, "hanging"), ("upper", 5, 20, "hanging"), ("upper", 5, 26, "flicker"),
    ("upper", 15, 20, "hanging"), ("upper", 15, 26, "hanging"), ("upper", 30, 20, "hanging"),
    ("upper", 30, 27, "hanging"), ("upper", 37, 20, "hanging"), ("upper", 37, 27, "bare"),
    ("upper", 44, 19, "hanging"), ("upper", 44, 26, "hanging"),
    ("cellar", 21.5, 2, "bare"), ("cellar", 16, 9, "bare"), ("cellar", 6, 2, "bare"), ("cellar", 6, 12.5, "bare"),
    ("cellar", 6, 16.5, "bare"), ("cellar", 6, 26, "bare"), ("cellar", 13.5, 22, "bare"), ("cellar", 20, 26, "bare"),
    ("cellar", 25.5, 26, "bare"), ("cellar", 35, 27, "bare"), ("cellar", 32, 16.5, "bare"), ("cellar", 30, 6, "bare"),
    ("cellar", 42, 6, "bare"), ("cellar", 49, 6, "bare"), ("cellar", 44, 18, "hanging"), ("cellar", 44, 25, "hanging"),
    ("ground", -4, 36, "post"), ("ground", -6, 12, "post"), ("ground", -6, 54, "post"), ("ground", 12, 40, "post"),
    ("ground", 12, 56, "post"), ("ground", 38, 35, "post"), ("ground", 30, 46, "post"), ("ground", 45, 60, "post"),
    ("ground", 56, 16, "post"), ("ground", 57, 24, "post"), ("ground", 72, 32, "post"), ("ground", 60, 44, "post"),
    ("ground", 74, 56, "post"), ("ground", 64, 4, "post"),
]
# Moonlit windows: (storey, x, z, facing yaw): set in an outer wall, facing into the room.
WINDOWS = [
    ("ground", 21.8, 0, 0), ("ground", 28.2, 0, 0),
    ("ground", 4, 0, 0), ("ground", 16, 0, 0), ("ground", 34, 0, 0), ("ground", 43, 0, 0), ("ground", 0, 26, 90),
    ("ground", 5, 30, 180), ("ground", 15, 30, 180), ("ground", 43, 30, 180), ("ground", 48, 20, 270),
    ("upper", 3, 0, 0), ("upper", 7, 0, 0), ("upper", 14, 0, 0), ("upper", 22, 0, 0), ("upper", 30, 0, 0),
    ("upper", 38, 0, 0), ("upper", 0, 22, 90), ("upper", 5, 30, 180), ("upper", 15, 30, 180),
    ("upper", 30, 30, 180), ("upper", 44, 30, 180), ("upper", 48, 22, 270), ("upper", 0, 6, 90),
]

# ---------------------------------------------------------------------------------------------------------
# Items and elements with the ids the game's code tests. (id, name, storey, x, z, height above the floor,
# shape, size, colour, takeable). Takeable items can be carried from the start; the elements wait for their
# own components (not interactable until then). active False: inside a machine or a drawer until handed out.
# ---------------------------------------------------------------------------------------------------------
def item(id, name, level, x, z, y=0.0, shape="Cube", size=(0.2, 0.2, 0.2), colour=(0.5, 0.45, 0.38),
         takeable=True, active=True, mass=0.5):
    return dict(id=id, name=name, level=level, x=x, z=z, y=y, shape=shape, size=size, colour=colour,
                takeable=takeable, active=active, mass=mass)


GOLD = (0.9, 0.68, 0.18)
STONE_SIZE = (0.12, 0.12, 0.12)
STONE_COLOURS = {"SUN": (0.85, 0.7, 0.3), "MOON": (0.6, 0.65, 0.8), "GROUND": (0.45, 0.35, 0.25)}
ITEMS = [
    item(1, "cable", "ground", 76.4, 11.8, 0.9, "Cylinder", (0.06, 0.4, 0.06), (0.7, 0.12, 0.08)),
    item(20, "cutter", "ground", 14, 0.6, 1.0, "Cube", (0.08, 0.03, 0.22), (0.75, 0.15, 0.1)),
    # The loose items on tops lie near an edge the child stands at: the middle of a bench, a bed or a table
    # is beyond his reach from every side.
    item(30, "hammer", "ground", 76.4, 12.9, 0.9, "Cube", (0.06, 0.06, 0.3), (0.42, 0.3, 0.2)),
    item(45, "locker code", "ground", 12.0, 18.0, 0.72, "Cube", (0.12, 0.01, 0.16), (0.9, 0.88, 0.8)),
    item(50, "master key", "ground", 7.5, 7.2, 0.8, "Cube", (0.04, 0.01, 0.12), GOLD, active=False),
    # On the nun's bed by its foot, where the child standing beside the bed reaches it.
    item(60, "safe key", "upper", 32.2, 26.3, 0.55, "Cube", (0.03, 0.01, 0.08), GOLD),
    item(101, "recipe gum gun", "upper", 1.6, 11.2, 0.6, "Cube", (0.2, 0.01, 0.28), (0.9, 0.85, 0.7), active=False),
    item(102, "recipe explosive doll", "upper", 1.9, 11.2, 0.6, "Cube", (0.2, 0.01, 0.28), (0.9, 0.85, 0.7),
         active=False),
    item(103, "recipe boots", "upper", 2.2, 11.2, 0.6, "Cube", (0.2, 0.01, 0.28), (0.9, 0.85, 0.7), active=False),
    item(333, "gum gun", "ground", 10.9, 1.2, 0.5, "Cube", (0.12, 0.14, 0.3), (0.85, 0.35, 0.55), active=False),
    item(444, "gun handle", "ground", 46.5, 11, 0.0, "Cube", (0.06, 0.16, 0.06), (0.3, 0.3, 0.32)),
    item(666, "gun barrel", "ground", 33.5, 28.5, 0.0, "Cylinder", (0.05, 0.3, 0.05), (0.35, 0.35, 0.38)),
    item(777, "gum box", "upper", 24.0, 0.7, 1.0, "Cube", (0.18, 0.1, 0.12), (0.85, 0.35, 0.55)),
    item(450, "coke can", "ground", 28.95, 10.7, 0.0, "Cylinder", (0.07, 0.12, 0.07), (0.7, 0.1, 0.1), active=False),
    item(500, "doll body", "upper", 15.4, 2.2, 0.5, "Capsule", (0.16, 0.2, 0.16), (0.85, 0.7, 0.65)),
    item(501, "doll fuse", "ground", 9.2, 28.0, 0.0, "Cylinder", (0.03, 0.18, 0.03), (0.75, 0.2, 0.1)),
    item(502, "doll battery", "upper", 30.0, 1.3, 1.0, "Cube", (0.08, 0.14, 0.08), (0.25, 0.3, 0.5)),
    item(510, "oil can", "ground", 36.4, 27.4, 1.0, "Cylinder", (0.1, 0.2, 0.1), (0.3, 0.35, 0.2)),
    item(600, "magic book", "upper", 44.0, 21.6, 0.8, "Cube", (0.22, 0.06, 0.3), (0.35, 0.1, 0.35)),
    item(675, "extinguisher", "ground", 35.5, 12.4, 0.0, "Cylinder", (0.16, 0.5, 0.16), (0.75, 0.08, 0.06),
         mass=3.0),
    item(710, "chicken", "ground", 64.0, 53.0, 0.0, "Capsule", (0.25, 0.22, 0.35), (0.92, 0.9, 0.85), mass=1.5),
    item(711, "chicken food", "ground", 68.5, 49.0, 0.0, "Cube", (0.3, 0.4, 0.2), (0.75, 0.65, 0.4), mass=2.0),
    item(995, "grail cup", "ground", 35.0, 8.5, 0.8, "Cylinder", (0.1, 0.18, 0.1), GOLD),
    item(996, "broom", "ground", 47.4, 17.0, 0.0, "Cylinder", (0.05, 1.3, 0.05), (0.55, 0.42, 0.25)),
    item(1000, "explosive doll", "ground", 11.2, 1.2, 0.5, "Capsule", (0.2, 0.25, 0.2), (0.85, 0.7, 0.65),
         active=False),
    item(1100, "pink key", "upper", 2.5, 11.2, 0.6, "Cube", (0.04, 0.01, 0.1), (0.95, 0.45, 0.7), active=False),
    item(1199, "bathroom key", "upper", 39.3, 28.8, 0.0, "Cube", (0.04, 0.01, 0.1), GOLD),
    item(1200, "black key", "upper", 2.8, 11.2, 0.6, "Cube", (0.04, 0.01, 0.1), (0.08, 0.08, 0.08), active=False),
    item(3331, "frying pan", "ground", 4.0, 7.2, 0.8, "Cylinder", (0.28, 0.04, 0.28), (0.2, 0.2, 0.22)),
    item(4000, "boot sole", "upper", 35.0, 11.3, 0.0, "Cube", (0.12, 0.05, 0.3), (0.3, 0.2, 0.12)),
    item(4001, "boot laces", "ground", 30.5, 29.2, 0.0, "Cube", (0.1, 0.02, 0.1), (0.85, 0.85, 0.8)),
    item(4002, "boot spring", "cellar", 1.0, 16.0, 0.0, "Cylinder", (0.06, 0.12, 0.06), (0.6, 0.6, 0.62)),
    item(4011, "boots of haste", "ground", 11.4, 0.8, 0.5, "Cube", (0.2, 0.15, 0.3), (0.55, 0.3, 0.12), active=False),
    item(4100, "shovel", "ground", 50.5, 62.5, 0.0, "Cube", (0.22, 1.2, 0.05), (0.45, 0.4, 0.35), mass=2.0),
    # The mausoleum's stones: the ground stone waits under tomb 1's mound for the draw to lay it in a child's
    # coffin, the moon stone lies in the wheel drawer (mausoleum() puts it there), the sun stone in the safe.
    item(4101, "ground stone", "ground", 28.0, 52.2, 0.1, "Sphere", STONE_SIZE, STONE_COLOURS["GROUND"], mass=2.0),
    item(4102, "moon stone", "ground", 38.0, 46.0, 0.3, "Sphere", STONE_SIZE, STONE_COLOURS["MOON"], mass=2.0),
    item(4103, "sun stone", "upper", 33.6, 17.0, 0.07, "Sphere", STONE_SIZE, STONE_COLOURS["SUN"], mass=2.0),
    item(5000, "mask", "upper", 33.0, 3.0, 1.0, "Sphere", (0.3, 0.36, 0.12), (0.85, 0.82, 0.75)),
    item(8881, "closet key", "ground", 19.4, 11.4, 0.0, "Cube", (0.04, 0.01, 0.1), GOLD),
    item(8885, "van phone number", "ground", 51.4, 8.5, 0.85, "Cube", (0.1, 0.01, 0.14), (0.95, 0.95, 0.9)),
    item(8888, "dirty cloth", "ground", 57.0, 1.0, 0.0, "Cube", (0.4, 0.15, 0.3), (0.45, 0.42, 0.35)),
    item(88888, "gas bottle 1", "ground", 69.0, 13.0, 0.0, "Cylinder", (0.3, 0.7, 0.3), (0.2, 0.35, 0.6), mass=8.0),
    item(88888, "gas bottle 2", "ground", 79.0, 38.5, 0.0, "Cylinder", (0.3, 0.7, 0.3), (0.2, 0.35, 0.6), mass=8.0),
    item(99999, "balloon recipe", "ground", -7.4, 52.2, 0.0, "Cube", (0.2, 0.01, 0.28), (0.9, 0.85, 0.7), active=False),
    item(10, "skeleton skull", "ground", 0.6, 29.0, 0.0, "Sphere", (0.2, 0.22, 0.22), (0.88, 0.86, 0.78)),
    item(12, "skeleton arm", "cellar", 39.0, 29.0, 0.0, "Capsule", (0.06, 0.3, 0.06), (0.88, 0.86, 0.78)),
    item(120, "skeleton bone", "ground", 27.0, 29.3, 0.0, "Capsule", (0.06, 0.25, 0.06), (0.88, 0.86, 0.78)),
    item(11, "mannequin", "upper", 24.5, 10.5, 0.0, "Capsule", (0.4, 0.9, 0.3), (0.7, 0.6, 0.5), mass=6.0),
    # Elements: things to work rather than carry.
    # The drink machine stands on the hall's floor in its north-east corner, its back to the east wall (props()
    # turns it), clear of the doorway to corridor 3; its drink drops on the floor before its flap.
    item(733, "drink machine", "ground", 29.5, 10.7, 0.0, "Cube", (1.0, 1.8, 0.7), (0.6, 0.08, 0.08),
         takeable=False),
    item(3000, "bunker buy point", "cellar", 44.0, 15.05, 1.2, "Cube", (0.6, 0.4, 0.1), (0.2, 0.6, 0.3),
         takeable=False),
    item(3100, "chicken machine", "ground", 46.8, 4.0, 0.0, "Cube", (0.8, 1.6, 0.8), (0.85, 0.55, 0.1),
         takeable=False),
]
# Mask pieces of the chapters (id 1000 like the explosive doll), inactive until their chapter gives them.
for n, (lvl, x, z) in enumerate([("upper", 5, 28), ("upper", 14, 11), ("ground", 44, 11.3), ("cellar", 18, 29),
                                 ("cellar", 25.5, 29), ("ground", 38, 60)], start=1):
    ITEMS.append(item(1000, "mask piece %d" % n, lvl, x, z, 0.0, "Sphere", (0.14, 0.14, 0.05), GOLD, active=False))
# The ghost hands of the chapters at the television, upstairs in classroom 3 (id 10000 each).
for n in range(1, 7):
    ITEMS.append(item(10000, "ghost hand %d" % n, "upper", 34.6 + n * 0.9, 1.0, 1.2, "Cube", (0.12, 0.2, 0.04),
                      (0.8, 0.85, 0.9), takeable=False))

# Objects whose components are still to come: placed with their names where they belong, so that later work
# adds the components without moving them. (name, storey, x, z, y, size, colour or surface).
INERT = [
    ("television", "upper", 38.0, 0.6, 0.8, (1.2, 0.9, 0.6), (0.12, 0.12, 0.13)),
    ("start drawer", "upper", 2.0, 11.2, 0.3, (1.4, 0.6, 0.5), "wood"),
    ("mannequin stand", "upper", 24.5, 10.5, 0.0, (0.6, 0.05, 0.6), "wood"),
    ("shooting gallery", "ground", 43.0, 11.0, 0.0, (4.0, 0.2, 0.8), "wood"),
    ("trampoline", "ground", -8.0, 20.0, 0.0, (2.4, 0.5, 2.4), (0.15, 0.15, 0.18)),
    ("mask stand", "upper", 33.0, 3.0, 0.0, (0.5, 1.0, 0.5), "stone"),
    ("sewer grate", "ground", 50.6, 3.4, -0.02, (1.2, 0.04, 1.2), (0.25, 0.25, 0.27)),
    ("mausoleum stones", "ground", 40.1, 53.85, 0.8, (1.8, 0.6, 0.1), "stone"),
    ("greek wheels", "ground", 38.0, 46.5, 0.6, (0.7, 0.5, 0.2), "stone"),
    ("bunker timer screen", "cellar", 44.0, 15.05, 2.2, (1.6, 0.6, 0.1), (0.05, 0.08, 0.06)),
    ("prayer mat", "upper", 5.0, 27.5, 0.0, (2.0, 0.02, 1.2), (0.3, 0.05, 0.05)),
]
# Props that fall when brushed and make a noise the nun hears: (storey, name, x, z, height of the shelf).
NOISE_PROPS = [("ground", "vase on the pantry shelf", 17.5, 0.6, 1.0), ("upper", "jar on the heads shelf", 20.0, 0.7, 1.0),
               ("upper", "vase on the teacher desk", 38.5, 9.5, 0.8), ("ground", "bottle on the kitchen table", 5.5, 7.2, 0.8)]
# Lockers (hiding places with a door) and quick hiding spots, by storey: (name, x, z, facing yaw).
LOCKERS = [
    ("ground", "locker corridor 1", 2.0, 15.55, 180), ("ground", "locker corridor 3", 28.0, 15.55, 180),
    ("ground", "locker gym", 47.55, 8.0, 270), ("ground", "locker classroom 2", 19.55, 28.0, 270),
    ("ground", "locker laundry", 57.55, 2.5, 270), ("upper", "wardrobe nun room", 26.45, 28.0, 90),
    ("upper", "wardrobe dormitory", 9.55, 1.0, 270), ("upper", "locker nuns corridor", 46.0, 15.55, 180),
    ("cellar", "locker bunker", 47.55, 28.0, 270), ("upper", "locker classroom 3", 41.55, 2.0, 270),
]
# Quick hiding spots: (storey, name, the volume's middle (x, z), the camera's place (x, y, z) and its view's
# yaw). The volume stands on free floor beside the hiding place; the view looks out of the hiding place. While the
# child hides his body stands in the volume's middle (HIDDEN_BODY_Y up): there a nun comes to uncover him, there
# he comes out and there the doll sets off, so it lies on free floor on the ways, never in the furniture.
QUICK_HIDES = [
    ("ground", "hide under kitchen table", (6.0, 5.9), (6.0, 0.3, 6.7), 180),
    ("ground", "hide behind pantry shelf", (19.0, 4.0), (19.3, 1.0, 4.5), 225),
    ("upper", "hide under pink bed", (16.0, 3.7), (16.0, 0.25, 2.8), 0),
    ("ground", "hide garage bench", (77.8, 9.4), (77.8, 0.3, 10.4), 180),
    ("ground", "hide hen house", (69.0, 54.0), (69.2, 0.9, 55.2), 225),
    ("cellar", "hide labyrinth", (1.0, 29.0), (0.8, 0.9, 29.2), 135),
]
HIDDEN_BODY_Y = 0.675  # the child's capsule's middle, standing: half its 1.35 m
# Sight blockers (curtains, hedges) that the nun cannot see through: (storey, x0, z0, x1, z1, height). A
# curtain hangs clear of the doors: the baths' one before the cubicles, out of their leaves' swing; the upper
# corridor's one along its west end, short of the skeleton room's door.
SIGHT_BLOCKERS = [
    ("ground", 26.2, 22.4, 34.8, 22.7, 2.0), ("ground", -2.0, 30.2, 0.0, 44.0, 1.8), ("ground", 52.2, 40.2, 60.0, 40.6, 1.8),
    ("upper", 0.2, 15.6, 3.6, 15.9, 2.0),
]
# The child's way out: where each escape begins.
EXITS = [("exit main door", "ground", 25.0, 1.2), ("exit parking", "ground", 61.1, 10.0),
         ("exit balloon", "ground", -6.0, 45.5)]
# Ambience zones: sound and the boxes of its zone (storey, x0, z0, x1, z1). The zones carry no body: a
# moving trigger as large as a wing would be tested against every wall and floor it holds at every step.
AMBIENCE = [
    ("ambient_school_interior", [("ground", 0, 0, 48, 30), ("upper", 0, 0, 48, 30), ("ground", 48, 0, 58, 12),
                                 ("cellar", 0, 0, 52, 30)]),
    ("ambient_school_exterior", [("ground", -16, 0, 0, 64), ("ground", 0, 30, 24, 64), ("ground", 48, 12, 80, 40),
                                 ("ground", 58, 0, 68, 12), ("ground", 52, 40, 80, 64), ("ground", 24, 30, 52, 40)]),
    ("ambient_cemetery", [("ground", 24, 40, 52, 64)]),
]

# ---------------------------------------------------------------------------------------------------------
# The writer.
# ---------------------------------------------------------------------------------------------------------
def r3(v):
    return [round(float(c), 3) for c in v]


def num(v):
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


class Level:
    def __init__(self):
        self.blocks = []
        self.objects = []
        self.names = set()
        self.doors = []   # every door's leaf, for the doors' registry

    def unique(self, name):
        base, n = name, 2
        while name in self.names:
            name = "%s %d" % (base, n)
            n += 1
        self.names.add(name)
        return name

    def block(self, kind, name=None, **fields):
        b = {"kind": kind}
        if name:
            b["name"] = self.unique(name)
        for k, v in fields.items():
            if v is None:
                continue
            b[k] = r3(v) if isinstance(v, (tuple, list)) else (num(v) if isinstance(v, (int, float)) and
                                                               not isinstance(v, bool) else v)
        self.blocks.append(b)
        return b

    def obj(self, name, **fields):
        o = {"name": self.unique(name)}
        for k, v in fields.items():
            if v is None:
                continue
            o[k] = r3(v) if k in ("position", "rotation", "scale") else v
        self.objects.append(o)
        return o


def pieces(a, b, longest=PIECE):
    """Splits [a, b] into equal pieces no longer than `longest`."""
    n = max(1, math.ceil((b - a) / longest - 1e-6))
    step = (b - a) / n
    return [(a + i * step, a + (i + 1) * step) for i in range(n)]


def subtract(rect, hole):
    x0, z0, x1, z1 = rect
    hx0, hz0, hx1, hz1 = hole
    if hx1 <= x0 or hx0 >= x1 or hz1 <= z0 or hz0 >= z1:
        return [rect]
    hx0, hz0, hx1, hz1 = max(hx0, x0), max(hz0, z0), min(hx1, x1), min(hz1, z1)
    out = []
    if hz0 > z0: out.append((x0, z0, x1, hz0))
    if hz1 < z1: out.append((x0, hz1, x1, z1))
    if hx0 > x0: out.append((x0, hz0, hx0, hz1))
    if hx1 < x1: out.append((hx1, hz0, x1, hz1))
    return out


def cut_holes(rects, holes):
    for h in holes:
        rects = [p for r in rects for p in subtract(r, h)]
    return rects


class Plan:
    """The rooms of one storey on a 1 m grid."""

    def __init__(self, level):
        self.level = level
        self.cells = {}
        for rm in ROOMS:
            if rm["level"] != level:
                continue
            for (x0, z0, x1, z1) in rm["rects"]:
                for x in range(x0, x1):
                    for z in range(z0, z1):
                        self.cells[(x, z)] = rm["name"]

    def at(self, x, z):
        return self.cells.get((x, z))

    def boundaries(self):
        """Runs of grid edges between two different rooms: (axis, line, start, end, room a, room b)."""
        runs = []
        xs = [x for x, _ in self.cells]
        zs = [z for _, z in self.cells]
        lo_x, hi_x, lo_z, hi_z = min(xs) - 1, max(xs) + 2, min(zs) - 1, max(zs) + 2
        # Edges along x at z = line, between cells (x, line - 1) and (x, line).
        for line in range(lo_z, hi_z + 1):
            run = None
            for x in range(lo_x, hi_x + 1):
                pair = (self.at(x, line - 1), self.at(x, line))
                key = pair if pair[0] != pair[1] else None
                if run and (key != run[4] or key is None):
                    runs.append(("x", line, run[2], x, run[4][0], run[4][1]))
                    run = None
                if key and not run:
                    run = ["x", line, x, None, key]
            if run:
                runs.append(("x", line, run[2], hi_x + 1, run[4][0], run[4][1]))
        for line in range(lo_x, hi_x + 1):
            run = None
            for z in range(lo_z, hi_z + 1):
                pair = (self.at(line - 1, z), self.at(line, z))
                key = pair if pair[0] != pair[1] else None
                if run and (key != run[4] or key is None):
                    runs.append(("z", line, run[2], z, run[4][0], run[4][1]))
                    run = None
                if key and not run:
                    run = ["z", line, z, None, key]
            if run:
                runs.append(("z", line, run[2], hi_z + 1, run[4][0], run[4][1]))
        return runs


ROOM_BY_NAME = {r["name"]: r for r in ROOMS}


def wall_kind(level, a, b):
    """How the edge between rooms a and b (names or None) is walled: (height, surface) or None."""
    ra, rb = ROOM_BY_NAME.get(a), ROOM_BY_NAME.get(b)
    kinds = sorted([r["kind"] if r else "none" for r in (ra, rb)])
    if kinds == ["out", "out"]:
        return (1.4, "wood") if (ra["fence"] or rb["fence"]) else None
    if kinds == ["none", "out"]:
        return (3.2, "stone")
    if "terrace" in kinds:
        other = kinds[0] if kinds[1] == "terrace" else kinds[1]
        return (1.1, "stone") if other == "none" else (ROOM_H, "brick")
    if "none" in kinds or "out" in kinds:
        # An outer wall of a building: up to the roof's edge.
        inner = ra if ra and ra["kind"] == "in" else rb
        return (STOREY, inner["wall"] or "plaster")
    if level == "cellar":
        return (ROOM_H, "brick")
    return (ROOM_H, "plaster")


def build():
    L = Level()
    holes = {"cellar": [], "ground": [], "upper": []}   # holes in a storey's floor
    above = {"cellar": "ground", "ground": "upper", "upper": None}

    for name, level, x0, z0, x1, z1, steps in STAIRS:
        holes[above[level]].append((x0, z0, x1, z1))
    for name, level, (bx, bz), (tx, tz) in LADDERS:
        holes[above[level]].append((bx - 0.6, bz - 0.6, bx + 0.6, bz + 0.6))

    # Floors and ceilings, by room.
    for rm in ROOMS:
        y = LEVEL_Y[rm["level"]]
        floor_rects = cut_holes(rm["rects"], holes[rm["level"]])
        for (x0, z0, x1, z1) in floor_rects:
            for (a, b) in pieces(x0, x1):
                for (c, d) in pieces(z0, z1):
                    L.block("floor", position=((a + b) / 2, y, (c + d) / 2), size=(b - a, SLAB, d - c),
                            surface=rm["floor"])
        if rm["kind"] != "in":
            continue
        top = above[rm["level"]]
        ceiling_rects = cut_holes(rm["rects"], holes[top] if top else [])
        for (x0, z0, x1, z1) in ceiling_rects:
            for (a, b) in pieces(x0, x1, 8):
                for (c, d) in pieces(z0, z1, 8):
                    # Under another storey a thin plaster ceiling; under the sky the roof itself.
                    roofed = top is not None and any(
                        Plan_cache[top].at(int(math.floor(x)), int(math.floor(z))) for x in (a + 0.5, b - 0.5)
                        for z in (c + 0.5, d - 0.5))
                    if roofed:
                        L.block("ceiling", position=((a + b) / 2, y + ROOM_H - 0.02, (c + d) / 2),
                                size=(b - a, 0.02, d - c))
                    else:
                        L.block("ceiling", position=((a + b) / 2, y + ROOM_H, (c + d) / 2), size=(b - a, 0.2, d - c))

    # Walls and doors, storey by storey.
    used_doors = set()
    for level in ("cellar", "ground", "upper"):
        plan = Plan_cache[level]
        y = LEVEL_Y[level]
        for (axis, line, s, e, a, b) in plan.boundaries():
            kind = wall_kind(level, a, b)
            if kind is None:
                continue
            height, surface = kind
            gap, door = None, None
            for i, d in enumerate(DOORS):
                if i in used_doors or d[0] != level or {d[1], d[2]} != {a, b}:
                    continue
                at = d[4].get("at", (s + e) / 2)
                if s + d[4].get("width", 1.2) / 2 + 0.15 <= at <= e - d[4].get("width", 1.2) / 2 - 0.15:
                    gap, door = at, d
                    used_doors.add(i)
                    break
            yaw = 0 if axis == "x" else 90

            def wall_between(p0, p1):
                for (p, q) in pieces(p0, p1):
                    mid = (p + q) / 2
                    L.block("wall", position=(mid, y, line) if axis == "x" else (line, y, mid),
                            size=(q - p + WALL, height, WALL), yaw=yaw, surface=surface)

            if gap is None:
                wall_between(s, e)
                continue
            half = door[4].get("width", 1.2) / 2 + 0.5
            a0, a1 = max(s, gap - half), min(e, gap + half)
            if a0 - s > 0.05:
                wall_between(s, a0)
            mid = (a0 + a1) / 2
            add_door(L, level, door, (mid, y, line) if axis == "x" else (line, y, mid),
                     (a1 - a0 + WALL, height, WALL), yaw, mid, gap, axis, y, line)
            if e - a1 > 0.05:
                wall_between(a1, e)
    missing = [DOORS[i] for i in range(len(DOORS)) if i not in used_doors]
    if missing:
        raise SystemExit("doors without a shared wall: %s" % [(d[0], d[1], d[2]) for d in missing])

    # Stairs and the railings round their well upstairs.
    for name, level, x0, z0, x1, z1, steps in STAIRS:
        y = LEVEL_Y[level]
        L.block("stairs", name, position=((x0 + x1) / 2, y, (z0 + z1) / 2), size=(x1 - x0, STOREY, z1 - z0), steps=steps,
                surface="wood")
        top = LEVEL_Y[above[level]]
        L.block("box", name + " rail west", position=(x0 - 0.05, top, (z0 + z1) / 2), size=(0.1, 1.0, z1 - z0),
                surface="wood")
        L.block("box", name + " rail east", position=(x1 + 0.05, top, (z0 + z1) / 2), size=(0.1, 1.0, z1 - z0),
                surface="wood")
        L.block("box", name + " rail south", position=((x0 + x1) / 2, top, z0 - 0.05),
                size=(x1 - x0 + 0.2, 1.0, 0.1), surface="wood")

    for name, level, (bx, bz), (tx, tz) in LADDERS:
        y = LEVEL_Y[level]
        L.block("ladder", name, bottom=(bx, y, bz), top=(tx, LEVEL_Y[above[level]], tz), radius=0.5)
        L.obj(name + " volume", position=(bx, y + (STOREY + 0.6) / 2, bz - 0.15),
              components=[{"class": "BoxCollider", "fields": {"isTrigger": True, "size": [0.9, STOREY + 0.6, 0.8]}},
                          {"class": "LadderBehaviour", "fields": {"nodelink": name}}])
        # The rungs stand at the hole's edge on the side of the top end, where the climber steps off; the child
        # climbs pressed against them. They stand on the floor at the foot, so the ways there go round them
        # (the cut is in metres, about the foot's floor).
        side = 1 if tz > bz else -1
        L.obj(name + " rungs", position=(bx, y + STOREY / 2, bz + side * 0.55), scale=(0.6, STOREY, 0.06),
              components=[{"class": "LevelShape", "fields": {"surface": "wood", "color": [0.7, 0.6, 0.5]}},
                          {"class": "BoxCollider", "fields": {}},
                          {"class": "NavMeshCut", "fields": {"rectangle": [0.6, 0.06], "height": 2.0,
                                                             "center": [0, num(0.8 - STOREY / 2), 0]}}])

    for (lvl, name, x0, z0, x1, z1, h, surface) in FURNITURE:
        L.block("box", name, position=((x0 + x1) / 2, LEVEL_Y[lvl], (z0 + z1) / 2), size=(x1 - x0, h, z1 - z0),
                surface=surface)
    for (lvl, x0, z0, cols, rows) in DESK_ROWS:
        for c in range(cols):
            for r in range(rows):
                x, z = x0 + c * 1.9, z0 + r * 1.7
                L.block("box", "desk", position=(x, LEVEL_Y[lvl], z), size=(0.9, 0.72, 0.6), surface="wood")
    for (lvl, x, z) in BEDS:
        # The west row's free side is east, the east row's west: that row is turned about.
        L.obj("bed", template="bed", position=(x + 0.5, LEVEL_Y[lvl], z + 1.0), rotation=(0, 0 if x < 5 else 180, 0))

    y = LEVEL_Y["cellar"]
    for (x0, z0, x1, z1) in MAZE:
        if z0 == z1:
            L.block("wall", position=((x0 + x1) / 2, y, z0), size=(x1 - x0 + WALL, 2.6, WALL), surface="brick")
        else:
            L.block("wall", position=(x0, y, (z0 + z1) / 2), size=(z1 - z0 + WALL, 2.6, WALL), yaw=90,
                    surface="brick")

    places(L)
    fittings(L)
    mechanisms(L)
    things(L)
    placement(L)
    hub(L)
    campaign(L)
    bunker(L)
    library(L)
    hints(L)
    fire(L)
    doll_body(L)
    fire_tools(L)
    grounds(L)
    exit_and_scenes(L)
    props(L)
    creatures(L)
    traps(L)
    meta(L)
    cemetery(L)
    mausoleum(L)
    van_bumpers(L)
    tools(L)
    children(L)
    dream(L)
    tutorial(L)
    room_puzzles(L)
    beams(L)
    collectibles(L)
    boards_and_walls(L)
    crafting_lift(L)
    shooting_gallery(L)
    balloon_rescue(L)
    readable_labels(L)
    bunker_entry(L)
    prayer_zone(L)
    L.obj("doors", components=[{"class": "DoorsManager", "fields": {"doors": L.doors}}])
    return L


# The chapters' completions at the hub: the cup's flight out of the television, the stand where the whole mask
# charges, the wearable mask, and where the child is put when a piece is bought.
def campaign(L):
    c = LEVEL_Y["cellar"]
    hx, hz = HUB
    find = lambda name: next(o for o in L.objects if o["name"] == name)
    L.obj("cup flight", position=(hx, c + TABLE_H + 0.6, hz), components=[
        {"class": "Animation", "fields": {"clips": "cup", "playAutomatically": False}}], children=[{"name": "Cup"}])
    pedestal = find("mask pedestal")
    pedestal["children"].append({"name": "mask stand", "position": [0, 1.15, 0], "tag": "Touchable", "components": [
        {"class": "BoxCollider", "fields": {"size": [0.3, 0.35, 0.2]}},
        {"class": "MaskChargeAnimation", "fields": {"animationDuration": 5.0}},
        {"class": "TakeableMask", "fields": {"maskGraphic": "mask pedestal/entire mask",
                                              "maskCharge": "mask pedestal/mask stand"}}]})
    # Before the pedestal, facing the television.
    L.obj("pay for piece point", position=(hx + 1.6, c, hz - 2.4), rotation=(0, -35, 0))
    mask = find("mask")
    mask["active"] = False
    for comp in mask["components"]:
        if comp["class"] == "TakeableObject":
            comp["class"] = "TakeableMaskBehaviour"
    tv = next(k for k in find("hub television")["components"] if k["class"] == "TvBehaviour")
    tv["fields"].update({"grialAnimation": "cup flight", "takeableMask": "mask pedestal/mask stand",
                         "playerPositionPayForMaskPiece": "pay for piece point", "flare": "hub flare"})
    L.obj("hub flare", position=(hx, c + 2.2, hz), components=[
        {"class": "Light", "fields": {"type": "Point", "range": 3.0, "intensity": 0.6, "color": [0.9, 0.8, 0.5]}}])


# The bunker's lock: the day-long countdown with its "open" and "closed" lamps over the timer screen, and the
# button beside the secret door that opens it once the bunker is open.
def bunker(L):
    c = LEVEL_Y["cellar"]
    def leaf_named(name):
        def walk(objs):
            for o in objs:
                if o["name"] == name:
                    return o
                found = walk(o.get("children", []))
                if found:
                    return found
            return None
        return walk(L.objects)
    L.obj("bunker closed sign", position=(43.3, c + 2.65, 15.1), scale=(0.12, 0.12, 0.04), components=[
        {"class": "LevelShape", "fields": {"shape": "Sphere", "color": [0.6, 0.08, 0.06], "emission": [0.7, 0.05, 0.03]}}])
    L.obj("bunker open sign", position=(44.7, c + 2.65, 15.1), scale=(0.12, 0.12, 0.04), active=False, components=[
        {"class": "LevelShape", "fields": {"shape": "Sphere", "color": [0.1, 0.6, 0.15], "emission": [0.05, 0.7, 0.1]}}])
    # On the labyrinth's side of the wall, where a player comes to the closed door.
    L.obj("bunker door button", position=(39.88, c + 1.3, 29.3), rotation=(0, 270, 0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.12, 0.12, 0.05]}},
        {"class": "LevelShape", "fields": {"color": [0.7, 0.2, 0.15]}},
        {"class": "MuseumDoorButtonBehaviour", "fields": {"door": "bunker secret door leaf", "labelName": "entrance_button_description",
                                                          "actionName": "look"}}])
    leaf = leaf_named("bunker secret door leaf")
    for comp in leaf["components"]:
        if comp["class"] == "SecretDoorBehaviour":
            comp["fields"]["buttonBehaviour"] = "bunker door button"
    L.obj("bunker", position=(44.0, c + 1.2, 16.0), components=[
        {"class": "MuseumBehaviour", "fields": {"secretDoor": "bunker secret door leaf",
                                                "openedImage": "bunker open sign", "closedImage": "bunker closed sign"}}])


# The library upstairs: its shelves hand out books (id 600) while the level's books last, and the pedestal by the
# west wall, woken by taking the book that lies on it, takes one of them, rises and pushes the blocker off the
# low gap beside it.
LIBRARY_TEMPLATES = [
    {"name": "library book", "scale": [0.16, 0.22, 0.05], "tag": "Takeable", "components": [
        {"class": "LevelShape", "fields": {"color": [0.45, 0.18, 0.12]}},
        {"class": "BoxCollider", "fields": {}}, {"class": "Rigidbody", "fields": {"mass": 0.4}},
        {"class": "TakeableObject", "fields": {"id": 600, "labelName": "book", "actionName": "take"}}]}]


def library(L):
    u = LEVEL_Y["upper"]
    looks = []
    for n, colour in enumerate([[0.45, 0.18, 0.12], [0.15, 0.28, 0.4], [0.2, 0.35, 0.18]], start=1):
        looks.append("library book look %d" % n)
        L.obj(looks[-1], position=(44.0, u - 2.0, 29.0 + n * 0.1), scale=(0.1, 0.1, 0.1), active=False,
              components=[{"class": "LevelShape", "fields": {"color": colour}}])
    L.obj("library books", components=[{"class": "LibrarySpawnerManager", "fields": {
        "book_template": "library book", "book_meshes": looks}}])
    spawners = []
    for n, x in enumerate([41.5, 44.0, 46.5], start=1):
        spawners.append("library shelf %d" % n)
        L.obj(spawners[-1], position=(x, u + 1.2, 28.45), tag="Touchable", components=[
            {"class": "BoxCollider", "fields": {"size": [1.2, 0.8, 0.2]}},
            {"class": "LibrarySpawnerBehaviour", "fields": {"labelName": "book", "actionName": "take"}}])
    pedestal = L.obj("library pedestal", position=(40.9, u, 24.0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [0.5, 1.0, 0.5]}},
        {"class": "MagicLibraryBehaviour", "fields": {
            "bookParent": "library pedestal/book rest", "blocker": "library gap blocker", "usedPositionY": num(u + 0.6),
            "crawlEntranceBiblio": "library crawl entrance", "startInteractuable": False,
            "labelName": "book", "actionName": "look"}}], children=[
        part("column", (0, 0.45, 0), (0.45, 0.45, 0.45), shape="Cylinder", color=[0.4, 0.36, 0.32]),
        {"name": "book rest", "position": [0, 0.95, 0]}])
    L.obj("library pedestal book", position=(40.9, u + 1.0, 24.0), scale=(0.16, 0.22, 0.05), tag="Takeable",
          components=[{"class": "LevelShape", "fields": {"color": [0.3, 0.1, 0.3]}},
                      {"class": "BoxCollider", "fields": {}}, {"class": "Rigidbody", "fields": {"mass": 0.4}},
                      {"class": "BookBlockingBehaviour", "fields": {"id": 601, "pedestal": "library pedestal",
                                                                   "labelName": "book", "actionName": "take"}}])
    L.obj("library gap blocker", position=(40.35, u + 0.35, 25.2), components=[
        {"class": "LevelShape", "fields": {"color": [0.35, 0.25, 0.16]}},
        {"class": "BoxCollider", "fields": {}}, {"class": "Rigidbody", "fields": {"mass": 6.0, "isKinematic": True}},
        {"class": "NavMeshCut", "fields": {}}], scale=(0.3, 0.7, 0.9))
    L.obj("library crawl entrance", position=(40.2, u + 0.3, 25.2), scale=(0.05, 0.6, 0.8), active=False,
          components=[{"class": "LevelShape", "fields": {"color": [0.04, 0.04, 0.05]}}])
    museum = next(k for o in L.objects if o["name"] == "bunker" for k in o["components"] if k["class"] == "MuseumBehaviour")
    museum["fields"]["spawners"] = spawners


# The hints' puzzle chains: each with its type (FirstSteps 0, Skeleton 1, Doll 2, GumsGun 3, AimGame 4,
# Labyrinth 6, Cemetery 7), its chapter, the level objects its hint tree reads in their order, and its steps.
HINT_PUZZLES = [
    (0, 0, [1, 996, 50], 4),                     # cable, broom, master key
    (1, 1, [10, 12, 120, 11], 3),                # the skeleton's skull, arm, bone; the mannequin
    (2, 2, [1200, 1000, 500, 501, 502, 102], 0),  # the explosive doll and its recipe
    (4, 3, [1100, 3100], 1),                     # the pink key, the chicken machine
    (3, 4, [333, 666, 777, 444, 1000, 101], 0),   # the gum gun and its recipe
    (6, 5, [4000, 4001, 4002, 4011, 103, 1000], 0),  # the labyrinth's buttons, the boots and their recipe
    (7, 6, [4101, 4102, 4103], 0),               # the three stones
]


def hints(L):
    L.obj("hints", components=[{"class": "TipsManager", "fields": {
        "puzzles.type": [p[0] for p in HINT_PUZZLES], "puzzles.chapterID": [p[1] for p in HINT_PUZZLES],
        "puzzles.itemCount": [len(p[2]) for p in HINT_PUZZLES], "puzzles.itemID": [i for p in HINT_PUZZLES for i in p[2]],
        "puzzles.stepCount": [p[3] for p in HINT_PUZZLES]}}])

# The fan-art frames on the hall's east wall (the game server fills them), and the manager that asks
# for their pictures; a decoration shown in the hall once the shop's first decoration is owned.
FAN_ART_FRAMES = [(2.4, 1.7), (4.6, 1.7), (6.8, 1.7)]   # (z, height) along the wall x = 30
FAN_ART_X = 29.95   # m: half of the picture's 0.3 m depth in the wall
POSTERS, LIGHTS = 300, 301   # the shop's decorations

def meta(L):
    g = LEVEL_Y["ground"]
    names = []
    for i, (z, y) in enumerate(FAN_ART_FRAMES):
        name = "fan art frame %d" % (i + 1)
        names.append(name)
        L.obj(name, position=(FAN_ART_X, g + y, z), rotation=(0, 0, 0),
              components=[{"class": "FanArtBehaviour", "fields": {"cuadro": name + "/picture"}}],
              children=[part("backing", (0.02, 0, 0), (0.3, 0.62, 0.52), color=[0.22, 0.15, 0.1]),
                        part("picture", (0, 0, 0), (0.3, 0.4, 0.3), color=[1, 1, 1])])
    L.obj("fan arts", position=(25, g, 6), components=[{"class": "FanArtsManager", "fields": {"fanArts": names}}])
    # The posters on the hall's north wall, between the stairs' arch and the corridor's; pale marks where
    # they would hang until they are bought.
    L.obj("poster marks", position=(25.75, g + 1.6, 11.89), children=[
        part("mark %d" % i, (dx, 0, 0), (0.42, 0.58, 0.01), color=[0.42, 0.4, 0.36]) for i, dx in enumerate((-0.55, 0.55))])
    L.obj("hall posters", position=(25.75, g + 1.6, 11.885),
          components=[{"class": "DecorationInGameBehaviour", "fields": {"id": POSTERS, "replaceObject": "poster marks"}}],
          children=[part("poster %d" % i, (dx, 0, 0), (0.42, 0.58, 0.01), color=c)
                    for i, (dx, c) in enumerate(((-0.55, [0.55, 0.16, 0.14]), (0.55, [0.2, 0.3, 0.5])))])
    # A name egg: the player named "marta" finds a straw hat on the first classroom's front desk, and it
    # falls again from the camera when she dies holding it.
    L.obj("easter egg hat", position=(3.0, g + 0.85, 18.2), tag="Touchable", active=False,
          components=[{"class": "BoxCollider", "fields": {}}, {"class": "Rigidbody", "fields": {"mass": 0.2}},
                      {"class": "HatBehaviour", "fields": {"id": 0, "actionName": "take"}}],
          children=[part("brim", (0, 0, 0), (0.34, 0.015, 0.34), shape="Cylinder", color=[0.78, 0.66, 0.38]),
                    part("crown", (0, 0.05, 0), (0.18, 0.05, 0.18), shape="Cylinder", color=[0.74, 0.62, 0.34])])
    L.obj("easter eggs", position=(5, g, 20), components=[{"class": "EasterEggsManager", "fields": {
        "eggs.name": ["marta"], "eggs.releaseOnDead": [True], "eggs.font": [""], "eggs.item": ["easter egg hat"],
        "eggs.textCount": [2], "eggs.texts": ["Nice hat, Marta.", "Marta may wear a hat in class."]}}])
    # A string of coloured bulbs along the hall's east wall, over the frames.
    L.obj("hall lights", position=(FAN_ART_X - 0.1, g + 2.55, 4.6),
          components=[{"class": "DecorationInGameBehaviour", "fields": {"id": LIGHTS}}],
          children=[part("bulb %d" % i, (0, 0, -2.4 + 0.6 * i), (0.07, 0.07, 0.07), shape="Sphere",
                         color=c, emission=[round(v * 0.6, 3) for v in c])
                    for i, c in enumerate([[0.9, 0.3, 0.2], [0.9, 0.75, 0.3], [0.3, 0.7, 0.4], [0.3, 0.5, 0.9]] * 2 + [[0.9, 0.3, 0.2]])])


def add_door(L, level, door, pos, size, yaw, mid, gap, axis, y, line):
    _, a, b, kind, opt = door
    width = opt.get("width", 1.2)
    height = 0.7 if kind == "crawl" else min(opt.get("height", 2.2), size[1])
    offset = (gap - mid) if axis == "x" else -(gap - mid)
    name = opt.get("name") or ("%s %s to %s" % ("door" if kind != "gate" else "gate", a, b or "outside"))
    opening = {"width": width, "height": height}
    if abs(offset) > 1e-6:
        opening["offset"] = num(offset)
    L.block("door", name + " wall", position=pos, size=size, yaw=yaw, opening=opening,
            surface=wall_kind(level, a, b)[1])
    gap_pos = (gap, y, line) if axis == "x" else (line, y, gap)
    if kind in ("door", "locked", "gate", "exit"):
        add_leaf(L, name, kind, opt, gap_pos, width, height, yaw, axis)
    if kind == "crawl":
        L.block("trigger", name + " entrance", position=gap_pos, size=(width + 0.6, 0.7, 1.2), yaw=yaw,
                tag="CrawlEntrance")


DOOR_TINT = {"door": [0.62, 0.5, 0.4], "locked": [0.45, 0.32, 0.24], "gate": [0.3, 0.3, 0.32],
             "exit": [0.5, 0.36, 0.26]}
CUT_DEPTH = 0.06    # the leaf's navigation cut: as thick as the leaf, so that a leaf standing open narrows its
                    # doorway no more than the jamb does, and one shut across it still severs the way
CUT_BELOW = 0.2     # how far the cut reaches under the floor's top

# How the locked doors are held shut, by the name of their leaf: (starting state, fields). The chapter doors
# stay shut for everybody until their chapter, and then open to their key; the code doors are locked for the
# player, who is told they need a code (the nun has the nun room's; the laundry's she may open only once the
# last chapter gives it out); the laundry's own door lets the nun, the driver and the children through and
# nobody else; the others stay shut for everybody until their puzzle or the escape opens them.
LOCKS = {
    "pink door": ("CLOSED_FOREVER", {"needObjectToOpen": True, "neededObjectID": 1100,
                                     "needObjectKeyMessage": "key_closed"}),
    "black door": ("CLOSED_FOREVER", {"needObjectToOpen": True, "neededObjectID": 1200,
                                      "needObjectKeyMessage": "key_closed"}),
    "nun room code door": ("CLOSED_BY_KEY", {"id": 99}),
    "laundry code door": ("CLOSED_BY_KEY", {"id": 100, "nunCanOpenIfClosed": False}),
    "laundry door": ("CLOSED_BY_MACHINE_CODE", {}),
    "parking gate": ("CLOSED_FOREVER", {"nunCanOpenIfClosed": False}),
    "bunker secret door": ("CLOSED_FOREVER", {"nunCanOpenIfClosed": False}),
    "main door": ("CLOSED_FOREVER", {"nunCanOpenIfClosed": False}),
}
# Doors whose leaf carries a class of its own, with what it adds to the openable's fields.
LEAF_CLASS = {"bunker secret door": ("SecretDoorBehaviour", {"woodLocker": "bunker door bar"})}
DOOR_SOUNDS = {"door": ("door_old", "close_gate"), "locked": ("door_old", "close_gate"),
               "exit": ("door_old", "close_gate"), "gate": ("open_gate", "close_gate")}


def add_leaf(L, name, kind, opt, gap_pos, width, height, yaw, axis):
    """A door: an object in the middle of its gap holding the leaf, hung at one side of the gap (the leaf
    turns about its hinge, and carries the door's component, its collider and the navigation cut that follows
    it), its enter points a step out on either side, and the trigger that shuts it behind a nun. Plain doors
    and gates stand open unless marked shut; the locked ones are held as LOCKS says."""
    if kind in ("door", "gate"):
        state, lock = ("CLOSED" if opt.get("shut") else "OPENED"), {}
    else:
        state, lock = LOCKS.get(name, ("OPENED", {}))
    thick = 0.06 if kind != "gate" else 0.04
    hinge = -width / 2 - thick / 2   # the leaf standing open lies flush with the jamb
    along = (1, 0) if axis == "x" else (0, -1)
    closed_yaw, open_yaw = yaw, yaw + 90
    shut = state != "OPENED"
    audio_open, audio_close = DOOR_SOUNDS[kind]
    group = L.obj(name, position=gap_pos)["name"]
    leaf = name + " leaf"
    enter = [name + " leaf enter 1", name + " leaf enter 2"]
    fields = {"type": "DOOR", "startingState": state, "rotationOpened": [0, open_yaw, 0],
              "rotationClosed": [0, closed_yaw, 0], "audioOpen": audio_open, "audioClose": audio_close,
              "noiseLocalPosition": r3((width / 2, 1.0, 0)), "openPositionForEnemie": enter,
              "actionTime": 0.8 if kind == "gate" else 0.6, "closeTime": 0.6}
    fields.update(lock)
    cls, extra = LEAF_CLASS.get(name, ("OpenCloseBehaviour", {}))
    fields.update(extra)
    tint = DOOR_TINT[kind]
    children = []
    if kind == "gate":
        # Iron bars between two rails.
        children.append(part("rail low", (width / 2, 0.15, 0), (width, 0.06, thick), color=tint))
        children.append(part("rail high", (width / 2, height - 0.1, 0), (width, 0.06, thick), color=tint))
        bars = max(3, int(width / 0.15))
        for i in range(bars):
            bx = (i + 0.5) * width / bars
            children.append(part("bar %d" % (i + 1), (bx, height / 2, 0), (0.025, height - 0.05, 0.025),
                                 shape="Cylinder", color=tint))
    else:
        children.append(part("panel", (width / 2, height / 2, 0), (width - 0.02, height - 0.02, thick),
                             surface="wood", color=tint))
        darker = [round(c * 0.8, 3) for c in tint]
        for side, z in (("front", 1), ("back", -1)):
            children.append(part("panel high " + side, (width / 2, height * 0.68, z * (thick / 2 + 0.004)),
                                 (width * 0.7, height * 0.36, 0.008), surface="wood", color=darker))
            children.append(part("panel low " + side, (width / 2, height * 0.25, z * (thick / 2 + 0.004)),
                                 (width * 0.7, height * 0.28, 0.008), surface="wood", color=darker))
            children.append(part("knob " + side, (width - 0.1, 1.0, z * (thick / 2 + 0.04)), (0.06, 0.06, 0.06),
                                 shape="Sphere", color=[0.62, 0.5, 0.28]))
        for n, hy in (("hinge top", height - 0.3), ("hinge bottom", 0.3)):
            children.append(part(n, (0, hy, 0), (0.035, 0.08, 0.035), shape="Cylinder", color=[0.18, 0.18, 0.19]))
    comps = [{"class": cls, "fields": fields},
             {"class": "BoxCollider", "fields": {"center": r3((width / 2, height / 2, 0)),
                                                 "size": r3((width, height, max(thick, 0.05)))}},
             {"class": "NavMeshCut", "fields": {"rectangle": r3((width, CUT_DEPTH)), "height": num(height + CUT_BELOW),
                                                "center": r3((width / 2, (height - CUT_BELOW) / 2, 0))}}]
    L.doors.append(leaf)
    L.obj(leaf, parent=group, position=(along[0] * hinge, 0, along[1] * hinge),
          rotation=(0, closed_yaw if shut else open_yaw, 0), tag="Touchable", components=comps, children=children)
    # Enter points, 0.8 out from the gap on either side, each facing the door.
    nx, nz = (0, 1) if axis == "x" else (1, 0)
    for n, s in ((enter[0], 1), (enter[1], -1)):
        face = math.degrees(math.atan2(-s * nx, -s * nz))
        L.obj(n, parent=group, position=(s * nx * 0.8, 0, s * nz * 0.8), rotation=(0, face, 0),
              components=[{"class": "OpenPositionBehaviour"}])
    if kind in ("door", "locked"):
        # The doorway and a step to either side: a nun leaving it has gone through, or turned back.
        L.obj(name + " closer", parent=group, position=(0, height / 2, 0), rotation=(0, yaw, 0),
              components=[{"class": "BoxCollider", "fields": {"isTrigger": True,
                                                              "size": r3((width + 0.4, height, 2.4))}},
                          {"class": "DoorTrigger"}])


def part(name, position, scale, shape=None, **look):
    """A drawn piece of an object, placed in its parent's frame."""
    fields = dict(look)
    if shape:
        fields["shape"] = shape
    return {"name": name, "position": r3(position), "scale": r3(scale),
            "components": [{"class": "LevelShape", "fields": fields}]}


def places(L):
    L.obj("positions", components=[{"class": "PositionsController"}])
    for rm in ROOMS:
        if not rm["place"]:
            continue
        y = LEVEL_Y[rm["level"]]
        cx, _, cz = rm["centre"]
        fields = {"place": rm["place"], "type": rm["ptype"], "isCenter": True}
        if rm["start"]:
            fields["canStartNun"] = True
        if rm["follow"]:
            fields["onlyIfFollowingPlayer"] = True
        L.obj("place %s" % rm["place"], parent="positions", position=(cx, y, cz),
              components=[{"class": "PositionBehaviour", "fields": fields}])
        # Further points of the place, where she also looks.
        for n, (px, pz) in enumerate(POINTS.get(rm["name"], []), start=2):
            L.obj("place %s %d" % (rm["place"], n), parent="positions", position=(px, y, pz),
                  components=[{"class": "PositionBehaviour", "fields": {"place": rm["place"]}}])


# Further points of a place, beside its centre (free floor, away from furniture).
POINTS = {
    "kitchen": [(10, 4), (2, 10)], "hall": [(22, 3), (28, 9)], "gym": [(40, 9), (46, 2)],
    "classroom 1": [(8.5, 17.5), (2, 28.5)], "classroom 2": [(18.5, 17.5), (11.5, 28.5)],
    "corridor 1": [(1.5, 14)], "corridor 4": [(46.5, 14)], "hole room": [(46, 28), (41.5, 17.5)],
    "dormitory": [(5, 2), (5, 10.5)], "nuns corridor": [(31.5, 14), (46.5, 14)],
    "dormitory corridor": [(1.5, 14), (16.5, 14)], "park": [(-10, 8), (10, 50), (40, 35)],
    "parking": [(52, 30), (70, 58), (75, 20)], "cemetery": [(38, 43), (46, 62)],
    "labyrinth 5": [(26, 13.5), (38.5, 16.5)], "sewers 2": [(50, 9)], "library": [],
    "skeleton room": [(8, 24)], "nun room": [(28, 28)], "classroom 3": [(35.5, 2), (40.5, 5)],
}


def fittings(L):
    for (lvl, x, z, kind) in LAMPS:
        y = LEVEL_Y[lvl]
        if kind == "post":
            L.obj("lamp post", template="lamp post", position=(x, y, z))
        elif kind == "bare":
            L.obj("bare bulb", template="bare bulb", position=(x, y + ROOM_H - 0.02, z))
        else:
            o = L.obj("lamp", template="hanging lamp", position=(x, y + ROOM_H - 0.02, z))
            if kind == "flicker":
                o["overrides"] = [{"object": "light", "class": "LightFlicker", "fields": {"amount": 0.6, "speed": 6}}]
    for (lvl, x, z, yaw) in WINDOWS:
        y = LEVEL_Y[lvl]
        dx, dz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        L.obj("window", template="moonlit window", position=(x + dx * 0.11, y + 1.7, z + dz * 0.11),
              rotation=(0, yaw, 0))
    for (lvl, name, x, z, shelf) in NOISE_PROPS:
        L.obj(name, template="noise prop", position=(x, LEVEL_Y[lvl] + shelf + 0.01, z))
    for (lvl, name, x, z, yaw) in LOCKERS:
        L.obj(name, template="locker", position=(x, LEVEL_Y[lvl], z), rotation=(0, yaw, 0))
    for (lvl, name, (x, z), cam, yaw) in QUICK_HIDES:
        y = LEVEL_Y[lvl]
        L.obj(name, position=(x, y, z), components=[
            {"class": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.5, 0], "size": [1.0, 1.0, 1.0]}},
            {"class": "FastHide", "fields": {"camPosition": name + "/view", "nunPositionDiscover": name + "/lying"}}],
              children=[{"name": "view", "position": r3((cam[0] - x, cam[1], cam[2] - z)), "rotation": [0, yaw, 0]},
                        {"name": "lying", "position": [0, HIDDEN_BODY_Y, 0]}])
    for n, (lvl, x0, z0, x1, z1, h) in enumerate(SIGHT_BLOCKERS, start=1):
        y = LEVEL_Y[lvl]
        L.block("trigger", "sight blocker %d" % n, position=((x0 + x1) / 2, y, (z0 + z1) / 2),
                size=(x1 - x0, h, z1 - z0), tag="BlockNunSight")
        L.obj("curtain %d" % n, position=((x0 + x1) / 2, y + h / 2, (z0 + z1) / 2), scale=(x1 - x0, h, z1 - z0),
              components=[{"class": "LevelShape", "fields": {"color": [0.28, 0.12, 0.1] if lvl != "ground" or n == 1
                                                             else [0.12, 0.2, 0.1]}}])
    for (name, lvl, x, z) in EXITS:
        L.block("marker", name, position=(x, LEVEL_Y[lvl], z))
    L.block("marker", "player start", position=(5.0, LEVEL_Y["upper"], 4.0), yaw=0)
    # Just outside the dormitory's door: leaving the room the child wakes in is reported once per install.
    L.obj("first room exit", position=(7.0, LEVEL_Y["upper"], 13.2), components=[
        {"class": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1.0, 0], "size": [1.6, 2.0, 0.8]}},
        {"class": "AnalyticsTrigger", "fields": {"type": "EXIT_ROOM"}}])
    # On the secretary's desk, where the grail's foot stands.
    L.block("marker", "cup start", position=(35.0, LEVEL_Y["ground"] + 0.805, 8.5))
    # The hunting nun with her figure; her day starts at one of the places she may start from.
    L.block("marker", "nun start", position=(16.0, LEVEL_Y["ground"], 14.0), yaw=0)
    L.obj("nun", parent="nun start", components=[{"class": "NunFigure", "fields": {
        "laundrydoor": "laundry door leaf", "initialTrapDoor": "crawl hatch"}}])
    for sound, boxes in AMBIENCE:
        zone = L.obj("ambience %s" % sound.replace("ambient_", "").replace("_", " "),
                     components=[{"class": "CustomAmbientAudio", "fields": {"ambient_sound_name": sound,
                                                                           "fadeInTime": 2, "fadeOutTime": 2}}])
        zone["children"] = []
        for n, (lvl, x0, z0, x1, z1) in enumerate(boxes, start=1):
            zone["children"].append({
                "name": "zone %d" % n,
                "position": r3(((x0 + x1) / 2, LEVEL_Y[lvl] + ROOM_H / 2, (z0 + z1) / 2)),
                "components": [{"class": "BoxCollider", "fields": {"isTrigger": True,
                                                                   "size": r3((x1 - x0, ROOM_H, z1 - z0))}},
                               {"class": "CustomAmbientAudioZone"}]})
    L.obj("night", components=[{"class": "LevelAtmosphere", "fields": {
        "fogColor": [0.03, 0.035, 0.05], "fogStart": 4, "fogEnd": 18, "ambientLight": [0.1, 0.1, 0.115]}}])
    L.obj("sewer water", position=(40.0, LEVEL_Y["cellar"] + 0.01, 5.5), scale=(27.6, 0.02, 1.6),
          components=[{"class": "LevelShape", "fields": {"shape": "Cube", "color": [0.12, 0.16, 0.14],
                                                         "emission": [0.01, 0.015, 0.012]}}])
    for (name, lvl, x, z, y, size, look) in INERT:
        shape = {"surface": look} if isinstance(look, str) else {"color": list(look)}
        L.obj(name, position=(x, LEVEL_Y[lvl] + y + size[1] / 2, z), scale=size,
              components=[{"class": "LevelShape", "fields": shape}])


# ---------------------------------------------------------------------------------------------------------
# The school's special doors: the entrance shutter and its button, the hall's window shutters, the crafting
# lift's door and shutter, the padlocked closet, the safe, the generator lever, the plank bar of the pink
# room, the bar of the bunker's secret door, the metal hatch of the classrooms' crawl gap, the wooden hatch
# over the bunker's ladder, the look-out window and the crack in the closed room's wall.
# ---------------------------------------------------------------------------------------------------------
METAL = [0.3, 0.31, 0.33]
DARK_METAL = [0.16, 0.16, 0.17]
RED = [0.6, 0.1, 0.08]


def shape_obj(name, position, scale, rotation=None, **look):
    """A drawn piece placed in its parent's frame, optionally turned. (A cylinder's height is twice its
    scale, as for every drawn cylinder.)"""
    o = part(name, position, scale, **look)
    if rotation:
        o["rotation"] = r3(rotation)
    return o


def solid(name, position, scale, **look):
    """A drawn piece that also stops the child and the nun."""
    o = part(name, position, scale, **look)
    o["components"].append({"class": "BoxCollider", "fields": {}})
    return o


def slats(width, height, thick, colour, step=0.1, below=False):
    """Horizontal slats of a rolling shutter, from its origin up (or down from it, for a blind that hangs)."""
    out = []
    n = max(1, int(round(height / step)))
    for i in range(n):
        y = -(i + 0.5) * height / n if below else (i + 0.5) * height / n
        shade = [round(c * (0.9 if i % 2 else 1.0), 3) for c in colour]
        out.append(part("slat %d" % (i + 1), (0, y, 0), (width, height / n - 0.008, thick), color=shade))
    return out


def mechanisms(L):
    g, u, c = LEVEL_Y["ground"], LEVEL_Y["upper"], LEVEL_Y["cellar"]

    # The entrance: a rolling shutter inside the main door, in front of its padlock, rolled up into its box by a
    # button on the wall once the generator gives light; the hall's two window shutters roll up with it.
    L.obj("entrance shutter rails", position=(25.0, g, 0.45), children=[
        part("rail west", (-1.18, 1.69, 0), (0.06, 3.38, 0.1), color=DARK_METAL),
        part("rail east", (1.18, 1.69, 0), (0.06, 3.38, 0.1), color=DARK_METAL),
        part("box", (0, 2.84, 0), (2.42, 1.08, 0.28), color=METAL)])
    L.obj("entrance shutter", position=(25.0, g, 0.45),
          components=[{"class": "BoxCollider", "fields": {"center": [0, 1.15, 0], "size": [2.3, 2.3, 0.06]}}],
          children=slats(2.3, 2.3, 0.04, [0.36, 0.37, 0.36]) + [part("handle", (0, 0.12, 0.04), (0.3, 0.04, 0.03),
                                                                     color=DARK_METAL)])
    L.obj("entrance shutter button", position=(27.3, g + 1.3, 0.13), tag="Touchable", components=[
        {"class": "PersianaEntranceBehaviour", "fields": {
            "type": "PERSIANA", "startingState": "CLOSED", "trans": "entrance shutter", "closedHeight": 0,
            "openedHeight": 2.3, "actionTime": 3.0, "audioOpen": "garage_door", "audioClose": "garage_door",
            "noiseLocalPosition": [-2.3, -0.2, 0.32], "button": "entrance shutter button/mount/press",
            "mainDoor": "main door leaf", "secretaryDoor": "door secretary to hall leaf",
            "linkedDoors": ["hall shutter 1", "hall shutter 2"]}},
        {"class": "BoxCollider", "fields": {"size": [0.2, 0.28, 0.08]}}],
          children=[part("plate", (0, 0, -0.01), (0.18, 0.26, 0.02), color=[0.55, 0.52, 0.45]),
                    {"name": "mount", "position": [0, 0, 5.3], "children": [
                        {"name": "press", "position": [0, 0, -5.285], "children": [
                            part("knob", (0, 0, 0.01), (0.08, 0.08, 0.03), color=RED, emission=[0.12, 0.01, 0.0])]}]}])
    for n, x in ((1, 21.8), (2, 28.2)):
        name = "hall shutter %d" % n
        L.obj(name, position=(x, g + 2.45, 0.2), tag="Touchable", components=[
            {"class": "Animation", "fields": {"clips": "shutter", "clip": "open", "playAutomatically": False}},
            {"class": "BoxCollider", "fields": {"center": [0, -0.72, 0], "size": [1.3, 1.44, 0.05]}},
            {"class": "PersianaCustomAnimationBehaviour", "fields": {
                "anim": name, "col": name, "key_message": "key_closed", "doNoise": True}}],
              children=[part("box", (0, 0.07, 0), (1.42, 0.16, 0.14), color=METAL),
                        {"name": "Blind", "children": slats(1.3, 1.44, 0.03, [0.36, 0.37, 0.36], below=True)}])

    # The crafting lift: a hollow cabinet against the kitchen's east wall, its platform inside; its door stands
    # open behind a rolling shutter that only the television's chapters raise.
    L.obj("crafting lift", position=(11.0, g, 1.2), children=[
        solid("back", (0, 1.2, -0.77), (1.6, 2.4, 0.06), color=METAL),
        solid("side west", (-0.77, 1.2, 0), (0.06, 2.4, 1.6), color=METAL),
        solid("side east", (0.77, 1.2, 0), (0.06, 2.4, 1.6), color=METAL),
        solid("top", (0, 2.37, 0), (1.6, 0.06, 1.6), color=METAL),
        solid("front low", (0, 0.225, 0.77), (1.6, 0.45, 0.06), color=METAL),
        solid("front high", (0, 2.0, 0.77), (1.6, 0.8, 0.06), color=METAL),
        {"name": "Platform", "children": [solid("floor", (0, 0.47, 0), (1.48, 0.06, 1.48), color=DARK_METAL)]}])
    bars = [part("frame top", (0.7, 1.12, 0), (1.4, 0.04, 0.03), color=DARK_METAL),
            part("frame bottom", (0.7, 0.03, 0), (1.4, 0.04, 0.03), color=DARK_METAL)]
    bars += [part("bar %d" % (i + 1), (0.07 + i * 0.14, 0.575, 0), (0.02, 0.55, 0.02), shape="Cylinder",
                  color=DARK_METAL) for i in range(10)]
    L.obj("lift door", position=(10.3, g + 0.45, 1.94), rotation=(0, 90, 0), tag="Touchable", components=[
        {"class": "ElevatorDoorBehaviour", "fields": {
            "type": "DOOR", "startingState": "OPENED", "rotationClosed": [0, 0, 0], "rotationOpened": [0, 90, 0],
            "audioOpen": "elevator_door_open", "audioClose": "elevator_door_open", "noiseLocalPosition": [0.7, 0.6, 0],
            "nunCanOpenIfClosed": False}},
        {"class": "BoxCollider", "fields": {"center": [0.7, 0.575, 0], "size": [1.4, 1.15, 0.05]}}], children=bars)
    L.obj("lift shutter box", position=(11.0, g + 1.6, 2.1), children=[
        part("box", (0, 0.63, 0), (1.62, 1.26, 0.2), color=METAL)])
    L.obj("lift shutter", position=(11.0, g + 0.45, 2.08), tag="Touchable", components=[
        {"class": "PersianaElevatorBehaviour", "fields": {
            "type": "PERSIANA", "startingState": "CLOSED", "closedHeight": g + 0.45, "openedHeight": g + 1.62,
            "actionTime": 1.5, "audioOpen": "garage_door", "audioClose": "garage_door",
            "noiseLocalPosition": [0, 0.6, 0.1], "canUse": False}},
        {"class": "BoxCollider", "fields": {"center": [0, 0.575, 0], "size": [1.5, 1.15, 0.05]}}],
          children=slats(1.5, 1.15, 0.03, [0.42, 0.4, 0.36]))

    # The padlocked closet against the small room's west wall, its paint pots inside; the closet key drops
    # the padlock.
    L.obj("paint pot closet", position=(12.45, g, 9.5), rotation=(0, 90, 0), children=[
        solid("back", (0, 1.0, -0.28), (1.0, 2.0, 0.04), surface="wood"),
        solid("side west", (-0.48, 1.0, 0), (0.04, 2.0, 0.6), surface="wood"),
        solid("side east", (0.48, 1.0, 0), (0.04, 2.0, 0.6), surface="wood"),
        solid("top", (0, 1.98, 0), (1.0, 0.04, 0.6), surface="wood"),
        solid("bottom", (0, 0.03, 0), (1.0, 0.06, 0.6), surface="wood"),
        part("shelf", (0, 0.9, -0.02), (0.92, 0.03, 0.5), surface="wood"),
        *[part("paint pot %d" % (i + 1), (-0.28 + i * 0.28, 0.17, -0.05), (0.18, 0.11, 0.18), shape="Cylinder",
               color=col) for i, col in enumerate([[0.62, 0.16, 0.12], [0.2, 0.32, 0.55], [0.75, 0.62, 0.2]])]])
    L.obj("paint pot closet door", parent="paint pot closet", position=(0.48, 0.06, 0.32), rotation=(0, 180, 0),
          tag="Touchable", components=[
              {"class": "PaintPotClosetBehaviour", "fields": {
                  "type": "DOOR", "startingState": "CLOSED_BY_KEY", "rotationClosed": [0, 180, 0],
                  "rotationOpened": [0, 270, 0], "audioOpen": "door_old", "audioClose": "close_drawer_01",
                  "noiseLocalPosition": [0.48, 1.0, 0], "nunCanOpenIfClosed": False,
                  "candado": "paint pot closet door/padlock"}},
              {"class": "BoxCollider", "fields": {"center": [0.48, 0.95, 0], "size": [0.96, 1.9, 0.04]}}],
          children=[part("panel", (0.48, 0.95, 0), (0.94, 1.88, 0.03), surface="wood", color=[0.55, 0.42, 0.3]),
                    part("hasp", (0.86, 1.0, -0.025), (0.1, 0.03, 0.01), color=DARK_METAL),
                    {"name": "padlock", "position": [0.88, 0.95, -0.045],
                     "components": [{"class": "BoxCollider", "fields": {"size": [0.06, 0.08, 0.03]}}],
                     "children": [part("body", (0, -0.01, 0), (0.06, 0.055, 0.025), color=[0.72, 0.6, 0.25]),
                                  part("shackle", (0, 0.03, 0), (0.04, 0.035, 0.008), color=[0.6, 0.6, 0.62])]}])

    # The safe in the nun's room: the safe key goes into its key hole, the crank is turned, the door swings.
    L.obj("safe", position=(33.6, u, 17.0), rotation=(0, 270, 0), children=[
        solid("back", (0, 0.45, -0.28), (0.8, 0.9, 0.04), color=[0.22, 0.24, 0.27]),
        solid("side west", (-0.38, 0.45, 0), (0.04, 0.9, 0.6), color=[0.22, 0.24, 0.27]),
        solid("side east", (0.38, 0.45, 0), (0.04, 0.9, 0.6), color=[0.22, 0.24, 0.27]),
        solid("top", (0, 0.88, 0), (0.8, 0.04, 0.6), color=[0.22, 0.24, 0.27]),
        solid("bottom", (0, 0.03, 0), (0.8, 0.06, 0.6), color=[0.22, 0.24, 0.27])])
    spokes = [shape_obj("hub", (0, 0, 0), (0.07, 0.03, 0.07), rotation=(0, 0, 90), shape="Cylinder", color=METAL)]
    spokes += [shape_obj("spoke %d" % (i + 1), (0.03, 0, 0), (0.015, 0.16, 0.015), rotation=(a, 0, 0), shape="Cylinder",
                         color=[0.6, 0.58, 0.5]) for i, a in enumerate((0, 60, 120))]
    L.obj("safe door", parent="safe", position=(-0.36, 0.06, 0.3), tag="Touchable", components=[
        {"class": "StrongBoxBehaviour", "fields": {
            "type": "TAPA_VERTICAL", "startingState": "CLOSED_BY_KEY", "rotationClosed": [0, 0, 0],
            "rotationOpened": [0, -140, 0], "actionTime": 1.0, "closeTime": 0.8, "audioOpen": "openstrongbox",
            "noiseLocalPosition": [0.36, 0.4, 0.05], "manivela": "safe door/crank mount/crank",
            "key": "safe door/key", "keyTapa": "safe door/key hole lid", "manivelaSound": "gears",
            "openSafeBox": "openstrongbox"}},
        {"class": "BoxCollider", "fields": {"center": [0.36, 0.39, 0], "size": [0.72, 0.78, 0.05]}},
        # Standing open, the door swings out into the room: its cut keeps the ways off it, as a leaf's does.
        {"class": "NavMeshCut", "fields": {"rectangle": [0.72, CUT_DEPTH], "height": num(0.84 + CUT_BELOW),
                                           "center": r3((0.36, (0.78 - 0.06 - CUT_BELOW) / 2, 0))}}],
          children=[part("panel", (0.36, 0.39, 0), (0.72, 0.78, 0.05), color=[0.28, 0.3, 0.33]),
                    part("hinge", (0, 0.39, 0.03), (0.03, 0.3, 0.03), shape="Cylinder", color=DARK_METAL),
                    {"name": "crank mount", "position": [0.48, 0.42, 0.05], "rotation": [0, 90, 0],
                     "children": [{"name": "crank", "rotation": [60, 0, 0], "children": spokes}]},
                    {"name": "key hole lid", "position": [0.2, 0.42, 0.03],
                     "children": [part("lid", (0.018, 0, 0), (0.036, 0.014, 0.008), color=[0.62, 0.55, 0.3])]},
                    {"name": "key", "position": [0.2, 0.42, 0.05], "active": False,
                     "children": [part("bow", (0, 0, 0.03), (0.03, 0.03, 0.01), color=GOLD, emission=[0.1, 0.08, 0.02]),
                                  part("stem", (0, 0, 0.01), (0.008, 0.008, 0.03), color=GOLD)]}])

    # The generator lever on the generator room's east wall; the cable, once fitted, runs to it from the
    # generator.
    L.obj("generator lever plate", position=(39.88, g + 1.2, 22.0), scale=(0.04, 0.6, 0.3),
          components=[{"class": "LevelShape", "fields": {"color": DARK_METAL}}])
    L.obj("generator lever", position=(39.8, g + 1.2, 22.0), rotation=(30, 270, 0), tag="Touchable", components=[
        {"class": "LightSwitchBehaviour", "fields": {
            "type": "PALANCA", "startingState": "CLOSED", "rotationClosed": [30, 270, 0],
            "rotationOpened": [150, 270, 0], "actionTime": 0.6, "closeTime": 0.6, "audioOpen": "open_device",
            "noiseLocalPosition": [0, 0.2, 0], "cable": "generator cable"}},
        {"class": "BoxCollider", "fields": {"center": [0, 0.25, 0], "size": [0.1, 0.5, 0.1]}}],
          children=[part("pivot", (0, 0, 0), (0.06, 0.05, 0.06), shape="Cylinder", color=DARK_METAL),
                    part("handle", (0, 0.22, 0), (0.03, 0.22, 0.03), shape="Cylinder", color=[0.5, 0.5, 0.52]),
                    part("grip", (0, 0.46, 0), (0.07, 0.07, 0.07), shape="Sphere", color=RED)])
    L.obj("generator cable", position=(39.84, g + 1.0, 24.7), active=False, children=[
        shape_obj("run", (0, 0, 0), (0.03, 2.5, 0.03), rotation=(90, 0, 0), shape="Cylinder", color=[0.7, 0.12, 0.08]),
        shape_obj("riser", (0, 0.1, -2.5), (0.03, 0.1, 0.03), shape="Cylinder", color=[0.7, 0.12, 0.08]),
        shape_obj("to the generator", (-0.42, 0, 2.9), (0.03, 0.42, 0.03), rotation=(0, 0, 90), shape="Cylinder",
                  color=[0.7, 0.12, 0.08])])

    # The plank bar inside the pink room: swung down across the door it bars it; up, the door is a door.
    L.obj("pink door bar brackets", position=(14.0, u + 1.1, 11.85), children=[
        part("pivot bracket", (-0.85, 0, 0), (0.1, 0.16, 0.06), color=DARK_METAL),
        part("hook", (0.78, -0.06, 0), (0.1, 0.06, 0.06), color=DARK_METAL)])
    L.obj("pink door bar", position=(13.15, u + 1.1, 11.8), rotation=(0, 0, 90), tag="Touchable", components=[
        {"class": "PinkDoorBehaviour", "fields": {
            "type": "PALANCA", "startingState": "OPENED", "rotationClosed": [0, 0, 0], "rotationOpened": [0, 0, 90],
            "actionTime": 0.6, "closeTime": 0.6, "audioOpen": "close_gate", "audioClose": "close_gate",
            "noiseLocalPosition": [0.8, 0, 0], "nunCanOpenIfClosed": False, "door": "pink door leaf"}},
        {"class": "BoxCollider", "fields": {"center": [0.8, 0, 0], "size": [1.6, 0.12, 0.06]}}],
          children=[part("plank", (0.8, 0, 0), (1.6, 0.12, 0.05), surface="wood", color=[0.5, 0.36, 0.24])])

    # The bar across the bunker's secret door, on the bunker's side: swung up, the door may be opened.
    L.obj("bunker door bar", position=(40.16, c + 1.1, 27.3), rotation=(0, 270, 0), tag="Touchable", components=[
        {"class": "SecretDoorLockerWoodBehaviour", "fields": {
            "type": "PALANCA", "startingState": "CLOSED", "rotationClosed": [0, 270, 0],
            "rotationOpened": [0, 270, 80], "actionTime": 0.6, "closeTime": 0.6, "audioOpen": "close_gate",
            "audioClose": "close_gate", "noiseLocalPosition": [0.7, 0, 0], "nunCanOpenIfClosed": False,
            "door": "bunker secret door leaf"}},
        {"class": "BoxCollider", "fields": {"center": [0.7, 0, 0], "size": [1.5, 0.14, 0.08]}}],
          children=[part("beam", (0.7, 0, 0), (1.5, 0.14, 0.08), surface="wood", color=[0.42, 0.3, 0.2])])

    # The metal hatch over the classrooms' crawl gap, on classroom 2's side. Dropped, it lies on the floor and
    # the nun may crawl through; she puts it back when she passes it again on her own. The push that drops it
    # would spin the thin plate at 60 rad/s and fling it anywhere: its spin is held to 7, so that it topples.
    gap = "door classroom 1 to classroom 2"
    grille = [part("frame top", (0, 0.34, 0), (0.96, 0.04, 0.04), color=METAL),
              part("frame bottom", (0, -0.34, 0), (0.96, 0.04, 0.04), color=METAL),
              part("frame west", (-0.46, 0, 0), (0.04, 0.72, 0.04), color=METAL),
              part("frame east", (0.46, 0, 0), (0.04, 0.72, 0.04), color=METAL)]
    grille += [part("bar %d" % (i + 1), (-0.36 + i * 0.12, 0, 0), (0.02, 0.66, 0.02), color=DARK_METAL)
               for i in range(7)]
    L.obj("crawl hatch", position=(10.13, g + 0.37, 20.0), rotation=(0, 270, 0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.96, 0.72, 0.04]}},
        {"class": "Rigidbody", "fields": {"mass": 8, "isKinematic": True, "maxAngularVelocity": 7}},
        {"class": "TrapDoorBehaviour", "fields": {
            "type": "TRAP_DOOR", "startingState": "CLOSED", "audioOpen": "fall_metal_trapdoor",
            "trigger": "crawl hatch trigger", "nunEntranceTrigger": gap + " entrance",
            "seeCollider": "crawl hatch passage"}}], children=grille)
    L.obj("crawl hatch trigger", position=(11.0, g + 0.9, 20.0), components=[
        {"class": "BoxCollider", "fields": {"isTrigger": True, "size": [1.6, 1.8, 2.0]}}])
    L.obj("crawl hatch passage", position=(10.0, g, 20.0), rotation=(0, 90, 0), components=[
        {"class": "NavMeshCut", "fields": {"rectangle": [1.2, 0.6], "height": 1.0, "center": [0, 0.3, 0]}},
        {"class": "EasyModeColliderBehaviour"}])

    # The wooden hatch over the bunker's ladder in the hole room: pushed, it flies off, and the nun may climb
    # down after the child.
    L.obj("bunker trap door", position=(44.6, g - 0.02, 27.4), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [1.16, 0.04, 1.16]}},
        {"class": "Rigidbody", "fields": {"mass": 6, "isKinematic": True}},
        {"class": "WoodTrapDoorBehaviour", "fields": {
            "type": "TRAP_DOOR", "startingState": "CLOSED", "forceVector": [15, 15, 0], "startMovement": [0, 0.1, 0],
            "ladder": "bunker ladder volume", "nunEntranceTrigger": "bunker ladder"}}],
          children=[part("boards", (0, 0, 0), (1.16, 0.04, 1.16), surface="wood", color=[0.45, 0.33, 0.22]),
                    part("batten 1", (0, -0.035, -0.35), (1.1, 0.03, 0.1), surface="wood", color=[0.38, 0.28, 0.2]),
                    part("batten 2", (0, -0.035, 0.35), (1.1, 0.03, 0.1), surface="wood", color=[0.38, 0.28, 0.2]),
                    part("ring", (0, 0.025, 0), (0.08, 0.01, 0.08), shape="Cylinder", color=DARK_METAL)])

    # The library's east window: the child looks out of it onto the parking.
    L.obj("look-out window", position=(47.89, u + 1.7, 22.0), rotation=(0, 270, 0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [1.0, 1.3, 0.05]}},
        {"class": "WindowBehaviour", "fields": {
            "type": "WINDOW", "startingState": "CLOSED", "rotationClosed": [0, 270, 0],
            "rotationOpened": [0, 270, 0], "camPosition": "look-out window/view"}}],
          children=[{"name": "view", "position": [0, -0.2, -0.3], "rotation": [0, 180, 0]}])
    # A crack in the closed room's wall, on the dormitory corridor's side, to peer through.
    L.obj("wall crack", position=(17.6, u + 1.45, 15.88), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.12, 0.3, 0.04]}},
        {"class": "WindowHoleBehaviour", "fields": {"camPosition": "wall crack/view"}}],
          children=[part("dark", (0, 0, 0), (0.05, 0.26, 0.01), color=[0.02, 0.02, 0.02]),
                    {"name": "view", "position": [0, 0, 0.35]}])


def things(L):
    for it in ITEMS:
        y = LEVEL_Y[it["level"]] + it["y"] + it["size"][1] / 2 + 0.01
        fields = {"shape": it["shape"], "color": list(it["colour"])}
        if it["id"] in (1000, 995, 1100, 1200, 50, 5000):
            fields["emission"] = [round(c * 0.12, 3) for c in it["colour"]]
        comps = [{"class": "LevelShape", "fields": fields}]
        if it["takeable"]:
            # A sheet or a blade gets a collider at least THIN_COLLIDER thick, about its middle (a collider
            # off the middle leaves the body's weight at its edge: thrown, it spun up hard on landing and sank
            # through the floor), so that it rests on a shelf rather than sinking through it.
            h = it["size"][1]
            box = {} if h >= THIN_COLLIDER else {"size": r3((1, THIN_COLLIDER / h, 1))}
            comps += [{"class": "BoxCollider", "fields": box},
                      {"class": "Rigidbody", "fields": {"mass": it["mass"]}},
                      {"class": ITEM_CLASS.get(it["id"], "TakeableObject"),
                       "fields": dict({"id": it["id"], "actionName": "take", "fallSound": "fall_wood"},
                                      **ITEM_FIELDS.get(it["id"], {}))}]
            tag = "Takeable"
        else:
            comps += [{"class": "BoxCollider", "fields": {}},
                      {"class": "TouchableElement", "fields": {"id": it["id"], "startInteractuable": False}}]
            tag = "Touchable"
        if it["id"] == 995:
            # The grail stands on its foot: an unscaled object whose middle of the base is its place, so that
            # its start place and the placement's slots are the tops it stands on.
            w, h, _ = it["size"]
            comps = [{"class": "BoxCollider", "fields": {"size": r3((w, h, w)), "center": r3((0, h / 2, 0))}}] + comps[2:]
            gold = {"color": list(it["colour"]), "emission": fields["emission"]}
            cup = [part("foot", (0, 0.006, 0), (w * 0.8, 0.006, w * 0.8), shape="Cylinder", **gold),
                   part("stem", (0, h * 0.3, 0), (w * 0.25, h * 0.25, w * 0.25), shape="Cylinder", **gold),
                   part("knot", (0, h * 0.38, 0), (w * 0.4, h * 0.1, w * 0.4), shape="Sphere", **gold),
                   part("bowl", (0, h * 0.78, 0), (w, h * 0.22, w), shape="Cylinder", **gold),
                   part("hollow", (0, h * 0.99, 0), (w * 0.85, 0.004, w * 0.85), shape="Cylinder",
                        color=[0.25, 0.18, 0.05])]
            L.obj(it["name"], position=(it["x"], LEVEL_Y[it["level"]] + it["y"] + 0.005, it["z"]), tag=tag,
                  components=comps, children=cup)
            continue
        o = L.obj(it["name"], position=(it["x"], y, it["z"]), scale=it["size"], tag=tag, components=comps)
        if not it["active"]:
            o["active"] = False
    o["components"][2]["fields"]["dynamite"] = "doll tied stick"
    L.obj("doll tied stick", template="dynamite", position=(11.2, LEVEL_Y["ground"] + 0.1, 1.6))["active"] = False
    # The doll item itself: charged, it carries a stick on its back.
    item = next(x for x in L.objects if x["name"] == "explosive doll")
    comp = next(c for c in item["components"] if c["fields"].get("id") == 1000)
    comp["class"] = "ExplosiveDollTakeable"
    comp["fields"]["ammunitionGraphics"] = "explosive doll/charge"
    sx, sy, sz = item["scale"]
    item["children"] = [dict(part("charge", (0, 0.1 / sy, -0.5), (0.03 / sx, 0.12 / sy, 0.03 / sz), shape="Cylinder",
                                  color=[0.75, 0.18, 0.1]), active=False)]


THIN_COLLIDER = 0.04   # m

# Carried items with a class of their own, by id, and the fields that class takes.
ITEM_CLASS = {45: "LockerCodeBehaviour", 50: "MasterKeyBehaviour", 1100: "PinkKeyBehaviour", 995: "GrialBehaviour",
              101: "CraftingRecipeBehaviour", 102: "CraftingRecipeBehaviour", 103: "CraftingRecipeBehaviour"}
ITEM_FIELDS = {995: {"setRotation": True}}
ITEM_CLASS.update({88888: "BombonaTakeable", 99999: "BalloonRecipeTakeable"})
ITEM_CLASS[1200] = "NunKeyBehaviour"   # the black key waits in chapter 1's drawer
STONE_IDS = {4101: "GROUND", 4102: "MOON", 4103: "SUN"}
for _id, _kind in STONE_IDS.items():
    ITEM_CLASS[_id] = "SpecialStoneBehaviour"
    ITEM_FIELDS[_id] = {"stoneType": _kind}

# ---------------------------------------------------------------------------------------------------------
# Item placement. The loose items the placement shuffles at every load, with their kind; the containers
# (a shelf, a table, a bench) with a slot for each kind they take: (name, storey, x, z, height of the top,
# [(kind, dx, dz)]); and the coin packs, of which the difficulty shows some: (storey, x, z, height).
# ---------------------------------------------------------------------------------------------------------
REORDERABLE = [("CABLE", "cable"), ("LOCKER_CODE", "locker code"), ("SCISSORS", "cutter"),
               ("OIL_BOTTLE", "oil can"), ("GUMS_BOTTLE", "gum box"), ("CUP", "grail cup")]
CONTAINERS = [
    ("kitchen table drawer", "ground", 5.0, 7.25, 0.8, [("CABLE", -0.6, 0), ("OIL_BOTTLE", 0.5, 0.2)]),
    ("pantry shelf boxes", "ground", 16.0, 0.6, 1.0, [("SCISSORS", -1.5, 0), ("GUMS_BOTTLE", 0.8, 0),
                                                      ("CUP", 2.2, 0)]),
    ("secretary desk tray", "ground", 33.0, 8.5, 0.8, [("LOCKER_CODE", 0.3, 0), ("CUP", 2.0, 0)]),
    ("garage bench crate", "ground", 76.4, 11.8, 0.9, [("CABLE", 0, 0), ("OIL_BOTTLE", 2.0, -1.4)]),
    ("generator shelf", "ground", 36.4, 27.4, 1.0, [("OIL_BOTTLE", 0, 0), ("CABLE", 1.6, 0)]),
    ("classroom desk", "ground", 12.0, 18.0, 0.72, [("LOCKER_CODE", 0, 0)]),
    ("heads shelf boxes", "upper", 22.0, 0.7, 1.0, [("GUMS_BOTTLE", 2.0, 0), ("CUP", -1.5, 0),
                                                     ("SCISSORS", 0, 0)]),
    ("teacher desk drawer", "upper", 38.0, 9.5, 0.8, [("LOCKER_CODE", -1.0, 0), ("GUMS_BOTTLE", 0.8, 0)]),
    ("library table", "upper", 44.0, 21.0, 0.8, [("CUP", -0.8, 0.3), ("LOCKER_CODE", 0.8, -0.3)]),
    ("nun bed side", "upper", 31.4, 27.0, 0.55, [("SCISSORS", 0, 0.8), ("CABLE", 0, -0.4)]),
]
COIN_PACKS = [
    ("ground", 2.0, 10.5, 0.0), ("ground", 13.0, 6.0, 0.0), ("ground", 21.5, 10.7, 0.45), ("ground", 37.2, 3.0, 2.0),
    ("ground", 41.0, 2.5, 1.1), ("ground", 46.0, 28.5, 0.0), ("ground", 52.0, 9.0, 0.85), ("ground", 68.5, 55.0, 0.0),
    ("ground", -12.0, 60.0, 0.0), ("ground", 29.0, 56.5, 0.6), ("upper", 8.5, 28.5, 0.0), ("upper", 19.0, 28.5, 0.0),
    ("upper", 33.0, 28.8, 0.55), ("upper", 44.0, 29.0, 2.2), ("upper", 47.0, 2.0, 0.0), ("cellar", 10.0, 1.0, 0.0),
    ("cellar", 30.0, 28.5, 0.0), ("cellar", 45.0, 9.0, 0.0),
]


def placement(L):
    half = {it["name"]: it["size"][1] / 2 for it in ITEMS}
    kind_half = {kind: half[name] for kind, name in REORDERABLE}
    kind_half["CUP"] = 0.0   # the grail's place is its foot
    for (name, lvl, x, z, top, slots) in CONTAINERS:
        children = []
        for n, (kind, dx, dz) in enumerate(slots, start=1):
            # The slot holds the item's middle, so that it rests on the top as it is put there.
            children.append({"name": "slot %d" % n, "position": r3((dx, kind_half[kind] + 0.01, dz)),
                             "components": [{"class": "ItemPositionBehaviour", "fields": {"type": kind}}]})
        L.obj(name, position=(x, LEVEL_Y[lvl] + top, z), components=[{"class": "ItemsContainerBehaviour"}],
              children=children)
    cup = next(it for it in ITEMS if it["id"] == 995)
    L.obj("cushion", template="cushion", position=(cup["x"], LEVEL_Y[cup["level"]] + cup["y"], cup["z"]),
          active=False)
    packs = []
    for n, (lvl, x, z, y) in enumerate(COIN_PACKS, start=1):
        packs.append(L.obj("coin pack %d" % n, template="coin pack", position=(x, LEVEL_Y[lvl] + y + 0.01, z),
                           rotation=(0, (n * 47) % 360, 0))["name"])
    L.obj("item placement", components=[{"class": "ItemsManager", "fields": {
        "reorderableItems.type": [k for k, _ in REORDERABLE], "reorderableItems.item": [i for _, i in REORDERABLE],
        "cojin": "cushion", "cupStartPosition": "cup start", "coinPacks": packs}}])


# ---------------------------------------------------------------------------------------------------------
# The creatures of the grounds: the hen in the hen house with its feeding trays and nest, and the cellar rat
# on its two loops through the sewers, which meet in the arch between them.
# ---------------------------------------------------------------------------------------------------------
HEN_NEST = (63.2, 54.8)                      # its home when no tray can be reached
HEN_FEED = [(64.0, 50.0), (67.5, 53.5)]      # its food spots
HEN_WHITE, HEN_RED, HEN_OCHRE = [0.86, 0.83, 0.74], [0.7, 0.12, 0.1], [0.78, 0.55, 0.2]
WALL_LAYER, FLOOR_LAYER = 1 << 9, 1 << 8     # the level's "Wall" and "Floor" layers as masks
CEILING_LAYER, PLAYER_LAYER = 1 << 10, 1 << 11
FLAME_LAYERS = ~(FLOOR_LAYER | WALL_LAYER | CEILING_LAYER)   # what flames touch: things and bodies, not the building
# The rat's loops, as points on the sewers' floor; the arch point is shared.
RAT_ARCH = (36.0, 7.2)
RAT_LOOPS = [
    [(33.0, 8.0), RAT_ARCH, (33.0, 10.5), (27.0, 10.5), (26.0, 8.0)],
    [RAT_ARCH, (40.0, 8.0), (46.0, 10.5), (50.0, 9.0), (40.0, 10.5)],
]
RAT_GREY = [0.36, 0.32, 0.3]


def hen_figure():
    """The hen, white with a red comb, standing on its own feet: the clips move Body, Body/Head, the wings and legs."""
    head = {"name": "Head", "position": [0, 0.1, 0.1], "children": [
        part("head", (0, 0.03, 0), (0.08, 0.08, 0.08), shape="Sphere", color=HEN_WHITE),
        part("comb", (0, 0.08, 0.005), (0.015, 0.04, 0.05), color=HEN_RED),
        part("beak", (0, 0.03, 0.05), (0.025, 0.02, 0.04), color=HEN_OCHRE)]}
    body = {"name": "Body", "position": [0, 0.2, 0], "children": [
        part("body", (0, 0, 0), (0.2, 0.17, 0.26), shape="Sphere", color=HEN_WHITE),
        part("tail", (0, 0.05, -0.13), (0.12, 0.12, 0.05), color=HEN_WHITE), head,
        {"name": "WingL", "position": [-0.1, 0.01, 0], "children": [
            part("wing", (0, 0, 0), (0.03, 0.1, 0.17), shape="Sphere", color=[0.8, 0.76, 0.66])]},
        {"name": "WingR", "position": [0.1, 0.01, 0], "children": [
            part("wing", (0, 0, 0), (0.03, 0.1, 0.17), shape="Sphere", color=[0.8, 0.76, 0.66])]}]}
    legs = [{"name": name, "position": [x, 0.12, 0], "children": [
        part("leg", (0, -0.06, 0), (0.012, 0.06, 0.012), shape="Cylinder", color=HEN_OCHRE)]}
        for name, x in (("LegL", -0.04), ("LegR", 0.04))]
    return [body] + legs


def rat_figure():
    """The rat, grey-brown, nose ahead along +Z: the clips move Body, Body/Head and Tail."""
    return [{"name": "Body", "position": [0, 0.05, 0], "children": [
                part("body", (0, 0, 0), (0.08, 0.07, 0.17), shape="Sphere", color=RAT_GREY),
                {"name": "Head", "position": [0, 0.01, 0.08], "children": [
                    part("head", (0, 0, 0.03), (0.05, 0.045, 0.07), shape="Sphere", color=RAT_GREY),
                    part("nose", (0, 0, 0.07), (0.012, 0.012, 0.012), shape="Sphere", color=[0.75, 0.5, 0.5]),
                    part("ear L", (-0.02, 0.025, 0.01), (0.02, 0.02, 0.005), shape="Sphere", color=[0.6, 0.45, 0.45]),
                    part("ear R", (0.02, 0.025, 0.01), (0.02, 0.02, 0.005), shape="Sphere", color=[0.6, 0.45, 0.45])]}]},
            {"name": "Tail", "position": [0, 0.04, -0.08], "children": [
                shape_obj("tail", (0, 0, -0.08), (0.006, 0.08, 0.006), rotation=(90, 0, 0), shape="Cylinder",
                          color=[0.62, 0.5, 0.48])]}]


def creatures(L):
    g, c = LEVEL_Y["ground"], LEVEL_Y["cellar"]
    L.obj("hen nest", position=(HEN_NEST[0], g, HEN_NEST[1]), children=[
        part("nest box", (0, 0.1, 0), (0.6, 0.2, 0.5), surface="wood"),
        part("straw", (0, 0.21, 0), (0.5, 0.03, 0.4), color=[0.75, 0.65, 0.35])])
    feeds = []
    for n, (x, z) in enumerate(HEN_FEED, start=1):
        feeds.append(L.obj("hen feed %d" % n, position=(x, g, z), children=[
            part("tray", (0, 0.03, 0), (0.5, 0.06, 0.3), surface="wood"),
            part("grain", (0, 0.065, 0), (0.42, 0.01, 0.22), color=[0.8, 0.7, 0.3])])["name"])
    grilled = [part("roast", (0, 0, 0), (1, 0.7, 1.2), shape="Sphere", color=[0.55, 0.3, 0.12])]
    # The chicken item already stands in the hen house: it becomes the hen where it is, its feet on the floor.
    hen = next(o for o in L.objects if o["name"] == "chicken")
    hen.pop("scale", None)
    hen["position"] = r3((hen["position"][0], g, hen["position"][2]))
    hen.update(tag="Takeable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.2, 0], "size": [0.25, 0.4, 0.35]}},
        {"class": "Rigidbody", "fields": {"mass": 1.5, "isKinematic": True}},
        {"class": "ChickenBehaviour", "fields": {
            "anim": "chicken/model", "layersToCheckWay": WALL_LAYER, "wall": FLOOR_LAYER, "homePosition": "hen nest",
            "gumObject": "chicken/gum", "blood": "chicken/blood", "particles": "chicken/feathers",
            "grilled_chicken": "chicken/grilled chicken", "foodPositions": feeds}},
        {"class": "ChickenTakeable", "fields": {"id": 710, "ia": "chicken", "actionName": "take",
                                                "fallSound": "chicken_noise"}},
        {"class": "FireBehaviourChicken", "fields": {"chicken": "chicken", "meshes": ["chicken/model"]}}],
        children=[
            {"name": "model", "components": [{"class": "Animation", "fields": {"clips": "chicken", "clip": "idle1"}}],
             "children": hen_figure()},
            dict(part("gum", (0, 0.25, 0), (0.3, 0.2, 0.34), shape="Sphere", color=[0.9, 0.4, 0.6]), active=False),
            dict(part("blood", (0, 0.01, 0), (0.5, 0.005, 0.5), shape="Cylinder", color=[0.35, 0.02, 0.02]),
                 active=False),
            {"name": "feathers", "active": False, "children": [
                part("sparks", (0, 0.3, 0), (0.3, 0.3, 0.3), shape="Sphere", color=[1.0, 0.6, 0.2],
                     emission=[0.6, 0.3, 0.05])] + [
                part("feather %d" % i, (0.15 * math.cos(i * 1.3), 0.05 + 0.04 * i, 0.15 * math.sin(i * 1.3)),
                     (0.05, 0.005, 0.02), color=HEN_WHITE) for i in range(6)]},
            {"name": "grilled chicken", "active": False, "position": [0, 0.12, 0], "scale": [0.22, 0.16, 0.22],
             "tag": "Takeable", "components": [
                {"class": "BoxCollider", "fields": {}}, {"class": "Rigidbody", "fields": {"mass": 1.0}},
                {"class": "TakeableObject", "fields": {"actionName": "take", "fallSound": "fall_wood"}}],
             "children": grilled}])

    # The rat's loops: one object per point, the arch point on both loops.
    points, loops = {}, []
    for i, loop in enumerate(RAT_LOOPS, start=1):
        for (x, z) in loop:
            if (x, z) not in points:
                points[(x, z)] = {"name": "rat point %d" % (len(points) + 1), "position": (x, c, z), "paths": []}
            points[(x, z)]["paths"].append("rat path %d" % i)
        loops.append(["rat paths/" + points[p]["name"] for p in loop])
    children = [{"name": pt["name"], "position": r3(pt["position"]), "components": [
        {"class": "RatPathPoint", "fields": {"paths": ["rat paths/" + n for n in pt["paths"]]}}]} for pt in points.values()]
    children += [{"name": "rat path %d" % i, "components": [{"class": "RatPath", "fields": {
        "pathPoints": loop, "centerRef": loop[len(loop) // 2]}}]} for i, loop in enumerate(loops, start=1)]
    L.obj("rat paths", components=[{"class": "RatPathManager", "fields": {
        "paths": ["rat paths/rat path %d" % i for i in range(1, len(loops) + 1)], "mRat": "rat"}}], children=children)
    x, z = RAT_LOOPS[0][0]
    L.obj("rat", position=(x, c, z), tag="Rat", components=[
        {"class": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.06, 0], "size": [0.14, 0.12, 0.3]}},
        {"class": "Animation", "fields": {"clips": "rat", "clip": "idle1"}},
        {"class": "RatBehaviour", "fields": {
            "idleAnimationNames": ["idle1", "idle2"], "runAnimationName": "run", "trappedAnimationName": "trapped",
            "anim": "rat", "gumObject": "rat/gum"}}],
        children=rat_figure() + [dict(part("gum", (0, 0.06, 0), (0.16, 0.1, 0.24), shape="Sphere",
                                            color=[0.9, 0.4, 0.6]), active=False)])


# ---------------------------------------------------------------------------------------------------------
# The level's small traps and hints: the sewer grate up into the laundry, the sewer river, the tube that falls
# in the sewers' dead end, the laundry's ceiling hatch, the nailed board on the laundry's north wall, the
# hints by the look-out window and the bunker's door.
# ---------------------------------------------------------------------------------------------------------
def trigger_box(size, center=(0, 0, 0)):
    return {"class": "BoxCollider", "fields": {"isTrigger": True, "center": r3(center), "size": r3(size)}}


def find(L, name):
    return next(o for o in L.objects if o["name"] == name)


def traps(L):
    g, c, u = LEVEL_Y["ground"], LEVEL_Y["cellar"], LEVEL_Y["upper"]
    # The grate over the sewer ladder: touched, it swings and the child stands beside it in the laundry.
    L.block("marker", "sewer grate exit", position=(50.6, g, 5.2), yaw=0)
    grate = find(L, "sewer grate")
    grate["tag"] = "Touchable"
    grate["components"] += [trigger_box((1, 1, 1)),
                            {"class": "StairsBehaviour", "fields": {
                                "tpPosition": "sewer grate exit", "alcantarilla": "sewer grate",
                                "alcantarillaOpened": True, "desiredX": 0, "desiredY": 0, "actionName": "open"}}]
    # The river runs along world X over the sewer water.
    L.obj("sewer river", position=(40.0, c + 0.5, 5.5), components=[
        trigger_box((27.6, 1.0, 1.6)), {"class": "RiverBehaviour", "fields": {"speed": 4}}])
    # A loose pipe over the dead end in the sewers' south-west corner.
    L.obj("sewer tube", position=(25.0, c, 0.9), components=[
        trigger_box((1.0, 2.0, 1.0), (0, 1.0, 0)), {"class": "TriggerHitTubeBehaviour"}],
          children=[shape_obj("tube", (0, 2.9, 0), (0.15, 0.6, 0.15), rotation=(0, 0, 90), shape="Cylinder",
                              color=[0.3, 0.31, 0.33])])
    # The laundry's ceiling hatch; its clang sends the nun to the laundry.
    L.block("marker", "nun laundry point", position=(53.0, g, 4.0), yaw=0)
    L.obj("laundry hatch", position=(56.0, g + ROOM_H - 0.06, 2.0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {}}, {"class": "Rigidbody", "fields": {"mass": 6, "isKinematic": True}},
        {"class": "LaundryTrapDoor", "fields": {"rb": "laundry hatch", "positionVector": [0, -0.1, 0],
                                                "nunLaundryPos": "nun laundry point", "actionName": "open"}},
        {"class": "LevelShape", "fields": {"color": METAL}}], scale=(0.9, 0.05, 0.9))
    # A board nailed on the laundry's north wall, two nails in it.
    nails = [{"name": "nail %d" % i, "position": [x, 0, -0.05], "scale": [0.04, 0.04, 0.06], "tag": "Touchable",
              "components": [{"class": "LevelShape", "fields": {"color": METAL}}, {"class": "BoxCollider", "fields": {}},
                             {"class": "ClavoBehaviour", "fields": {"laundryWood": "laundry board",
                                                                   "actionName": "remove"}}]}
             for i, x in ((1, -0.5), (2, 0.5))]
    L.obj("laundry board", position=(50.0, g + 1.5, 11.85), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [1.4, 0.25, 0.04]}},
        {"class": "Rigidbody", "fields": {"mass": 2, "isKinematic": True}},
        {"class": "WoodBlockerBehaviour", "fields": {
            "clavos": ["laundry board/nail 1", "laundry board/nail 2"], "colliderBlocking": "laundry board/block",
            "addPosition": [0, 0, -0.1], "force": [0, 0, -1], "actionName": "push"}}],
          children=[part("plank", (0, 0, 0), (1.4, 0.25, 0.04), surface="wood"),
                    {"name": "block", "components": [{"class": "BoxCollider", "fields": {"size": [1.4, 1.2, 0.1]}}]}]
          + nails)
    # Hints.
    L.obj("look-out window hint", position=(46.8, u, 22.0), components=[
        trigger_box((1.6, 2.0, 2.4), (0, 1.0, 0)), {"class": "WindowMessageTrigger"}])
    L.obj("bunker bar hint", position=(41.2, c, 28.0), components=[
        trigger_box((1.2, 2.0, 1.6), (0, 1.0, 0)), {"class": "RememberBunkerMessage",
                                                     "fields": {"lockDoor": "bunker door bar"}}])



def van_bumpers(L):
    """The van's bumpers: a trigger before the front bumper for the drive in, one behind the trunk for the
    drive out; each runs over whoever stands in it while the van drives towards it."""
    body = next(c for c in find(L, "laundry van")["children"] if c["name"] == "Body")
    for side, z, fields in (("front", 3.15, {"front": True}), ("back", -3.8, {"back": True})):
        body["children"].append(node("bumper trigger " + side, (0, 0.7, z), components=[
            trigger_box((2.3, 1.4, 0.5)), {"class": "CarTriggerBehaviour", "fields": dict(fields, car="laundry van")}]))

def boards_and_walls(L):
    """The board nailed over the labyrinth's crawl gap, the board propped against the lift shutter, the wall the
    ghost nun cannot pass onto the balcony, the hint at the sewers' dead end and the security cameras."""
    g, c, u = LEVEL_Y["ground"], LEVEL_Y["cellar"], LEVEL_Y["upper"]
    wood = [0.5, 0.37, 0.25]
    # The labyrinth's crawl gap (labyrinth 1 to 4) is boarded up on labyrinth 1's side: the hammer pulls its two
    # nails, the board drops away from the wall, the child may crawl through and the nun's way opens.
    gap = "door labyrinth 1 to labyrinth 4"
    nails = [{"name": "nail %d" % i, "position": [0.03, 0, z], "scale": [0.06, 0.04, 0.04], "tag": "Touchable",
              "components": [{"class": "LevelShape", "fields": {"color": METAL}}, {"class": "BoxCollider", "fields": {}},
                             {"class": "ClavoBehaviour", "fields": {"blocker": "labyrinth board",
                                                                   "actionName": "remove"}}]}
             for i, z in ((1, -0.5), (2, 0.5))]
    L.obj("labyrinth board", position=(22.0, c + 0.36, 11.86), rotation=(0, 90, 0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.04, 0.72, 1.3]}},
        {"class": "Rigidbody", "fields": {"mass": 2, "isKinematic": True}},
        {"class": "TrapDoorBlockerBehaviour", "fields": {
            "clavos": ["labyrinth board/nail 1", "labyrinth board/nail 2"], "torque": [-1, 0, 0],
            "enterCollider": "labyrinth board block", "nunEntranceTrigger": gap + " entrance",
            "seeCollider": "labyrinth crawl passage", "actionName": "push"}}],
          children=[part("plank low", (0, -0.18, 0), (0.04, 0.26, 1.3), surface="wood", color=wood),
                    part("plank high", (0, 0.18, 0), (0.04, 0.26, 1.3), surface="wood", color=wood)] + nails)
    L.obj("labyrinth board block", position=(22.0, c + 0.35, 12.0), components=[
        {"class": "BoxCollider", "fields": {"size": [0.9, 0.7, 0.2]}}])
    L.obj("labyrinth crawl passage", position=(22.0, c, 12.0), components=[
        {"class": "NavMeshCut", "fields": {"rectangle": [1.2, 0.6], "height": 1.0, "center": [0, 0.3, 0]}},
        {"class": "EasyModeColliderBehaviour"}])
    # A board propped across the lift shutter in the kitchen, nailed to nothing: a push knocks it over.
    L.obj("lift board", position=(11.0, g + 1.0, 2.17), rotation=(0, 270, 0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.04, 0.7, 1.7]}},
        {"class": "Rigidbody", "fields": {"mass": 2, "isKinematic": True}},
        {"class": "ElevatorBlockerBehaviour", "fields": {"persiana": "lift shutter", "actionName": "push"}}],
          children=[part("plank low", (0, -0.2, 0), (0.04, 0.24, 1.7), surface="wood", color=wood),
                    part("plank high", (0, 0.2, 0), (0.04, 0.24, 1.7), surface="wood", color=wood)])
    # In ghost difficulty the nun does not follow the child out onto the balcony.
    L.obj("balcony ghost wall", position=(42.0, u, 6.0), rotation=(0, 90, 0), components=[
        {"class": "NavMeshCut", "fields": {"rectangle": [1.6, 0.6], "height": 2.2, "center": [0, 0.3, 0]}},
        {"class": "GhostModeWall", "fields": {"nmc": "balcony ghost wall"}}])
    # The sewers' east end leads nowhere.
    L.obj("sewers end hint", position=(51.0, c, 9.5), components=[
        trigger_box((1.8, 2.0, 3.6), (0, 1.0, 0)), {"class": "DevsMessageTrigger"}])
    L.obj("security cameras", components=[{"class": "SecurityCamsManager"}])


# ---------------------------------------------------------------------------------------------------------
# The chapter hub in the bunker: the television on its turning table, the platform before it, the slots of the
# completed chapters (a picture and a tilted board each) on the north wall, the mask pedestal, and the drawer in
# the start room that holds the rewards. The turning table carries one drawer per chapter; the chosen chapter's
# drawer turns to face the platform, and its item lies on the tray before it.
# ---------------------------------------------------------------------------------------------------------
HUB = (44.0, 21.5)            # the table's middle, on the bunker's floor
TABLE_R, TABLE_H = 0.7, 0.8   # m
PLATFORM = (44.0, 20.1)       # where the player stands to put the cup in, within reach of the television
# By chapter id: (shop item, drawer item, clip); the drawers stand 60 degrees apart round the table.
CHAPTERS = [(104, "black key"), (103, "recipe explosive doll"), (106, "pink key"), (102, "recipe gum gun"),
            (101, "recipe boots"), (105, None)]
HUB_BRASS = [0.55, 0.42, 0.2]
HUB_WOOD = [0.36, 0.24, 0.15]


def hub(L):
    c = LEVEL_Y["cellar"]
    def present(name, cls=None):
        """A reference to an object another part of the school places, when it stands there (with `cls`)."""
        for o in L.objects:
            if o["name"] == name and (cls is None or any(k["class"] == cls for k in o.get("components", []))):
                return name
        return None

    hx, hz = HUB
    # The turning table: a drum with six drawers in its rim; each drawer's knob shows while its chapter waits.
    drawers = []
    for i in range(6):
        theta = i * 60.0
        sx, sz = math.sin(math.radians(theta)), math.cos(math.radians(theta))
        # The drawer's right axis points into the table, so that it opens by sliding out along it.
        drawers.append({"name": "drawer %d" % (i + 1), "position": r3((sx * (TABLE_R - 0.03), 0.45, sz * (TABLE_R - 0.03))),
                        "rotation": [0, num(theta + 90), 0], "children": [
            part("front", (0, 0, 0), (0.1, 0.16, 0.34), color=[0.45, 0.31, 0.2]),
            {"name": "knob", "position": r3((-0.07, 0, 0)), "scale": [0.04, 0.04, 0.04],
             "components": [{"class": "LevelShape", "fields": {"shape": "Sphere", "color": HUB_BRASS}}]}]})
    L.obj("turning table", position=(hx, c, hz), children=[
        part("drum", (0, TABLE_H / 2, 0), (TABLE_R * 2, TABLE_H / 2, TABLE_R * 2), shape="Cylinder", color=HUB_WOOD),
        part("rim", (0, TABLE_H, 0), (TABLE_R * 2.1, 0.03, TABLE_R * 2.1), shape="Cylinder", color=HUB_BRASS)] + drawers)
    # The table turns on a fixed base that holds the player off the drum.
    L.obj("table base", position=(hx, c, hz), components=[
        {"class": "BoxCollider", "fields": {"center": r3((0, TABLE_H / 2, 0)), "size": r3((TABLE_R * 2, TABLE_H, TABLE_R * 2))}}],
          children=[part("foot", (0, 0.05, 0), (TABLE_R * 2.2, 0.05, TABLE_R * 2.2), shape="Cylinder",
                         color=[0.2, 0.2, 0.22])])
    # The tray before the table where the chosen drawer's item lies.
    tray = (hx, c + 0.42, hz - TABLE_R - 0.12)
    L.obj("drawer tray", position=tray, scale=(0.5, 0.03, 0.2),
          components=[{"class": "LevelShape", "fields": {"color": [0.3, 0.3, 0.32]}}, {"class": "BoxCollider", "fields": {}}],
          children=[solid("post", (0, -7.25, 0), (0.1, 13.5, 0.25), color=[0.3, 0.3, 0.32])])
    # The chapters' drawer items wait on the tray, switched off until their chapter plays.
    for n, (_, item_name) in enumerate(CHAPTERS):
        if not item_name:
            continue
        o = next(o for o in L.objects if o["name"] == item_name)
        o["position"] = r3((tray[0] - 0.15 + 0.06 * n, tray[1] + 0.03, tray[2]))
    # The television on the table: its screen rises as the player steps onto the platform.
    tv_parts = [part("cabinet", (0, 0.25, 0), (0.6, 0.5, 0.45), color=[0.25, 0.2, 0.16]),
                {"name": "Screen", "position": [0, 0.3, -0.05], "children": [
                    part("glass", (0, 0, -0.2), (0.45, 0.32, 0.02), color=[0.12, 0.16, 0.14],
                         emission=[0.03, 0.05, 0.04]),
                    {"name": "static", "position": [0, 0, -0.215], "scale": [0.4, 0.28, 0.005],
                     "components": [{"class": "LevelShape", "fields": {"color": [0.5, 0.52, 0.5],
                                                                          "emission": [0.2, 0.22, 0.2]}}]}]},
                {"name": "Wheel", "position": [0.34, 0.3, 0], "rotation": [0, 0, 0], "children": [
                    part("wheel disc", (0, 0, 0), (0.04, 0.1, 0.04), shape="Cylinder", color=HUB_BRASS)]},
                # The cup standing in the machine while a chapter runs; the clips slide it in.
                {"name": "Cup", "position": [0, 0.5, 0], "children": [
                    dict(part("machine cup", (0, 0.06, 0), (0.07, 0.06, 0.07), shape="Cylinder", color=GOLD),
                         active=False)]}]
    L.obj("hub television", position=(hx, c + TABLE_H + 0.03, hz), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.25, 0], "size": [0.6, 0.5, 0.45]}},
        {"class": "Animation", "fields": {"clips": "television", "playAutomatically": False}},
        {"class": "TvAnimationEvents"},
        {"class": "TvBehaviour", "fields": dict(tv_fields(), **{k: v for k, v in {
            "secretDoorLock": present("bunker door bar", "SecretDoorLockerWoodBehaviour"),
            "blackDoor": present("black door leaf", "OpenCloseBehaviour"),
            "pinkDoor": present("pink door leaf", "OpenCloseBehaviour"),
            "persianaElevador": present("lift shutter", "PersianaElevatorBehaviour")}.items() if v},
            actionName="look")}], children=tv_parts)
    # The platform the player steps onto.
    L.obj("tv platform", position=(PLATFORM[0], c, PLATFORM[1]), components=[
        {"class": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1.0, 0], "size": [1.4, 2.0, 1.0]}},
        {"class": "TvPlatformBehaviour"}], children=[
        part("plate", (0, 0.01, 0), (1.4, 0.02, 1.0), color=[0.32, 0.3, 0.28])])
    # The slots of the completed chapters on the north wall: a tilted board and a picture above it each, the
    # picture readable once its chapter is done.
    for k in range(7):
        x = 41.0 + k
        L.obj("chapter board %d" % (k + 1), position=(x, c + 1.2, 29.85), children=[
            {"name": "look", "position": [0, 0.4, 0]},
            part("board", (0, 0, 0), (0.5, 0.08, 0.04), color=HUB_WOOD)], active=False)
        L.obj("chapter picture frame %d" % (k + 1), position=(x, c + 1.8, 29.88), tag="Touchable", components=[
            {"class": "BoxCollider", "fields": {"size": [0.5, 0.6, 0.04]}},
            {"class": "TouchableMessage", "fields": {"key": "search_grial_message", "startInteractuable": False,
                                                     "actionName": "look"}}], children=[
            {"name": "picture", "position": [0, 0, -0.02], "scale": [0.42, 0.52, 0.01], "active": False,
             "components": [{"class": "LevelShape", "fields": {"color": [0.55, 0.5, 0.42]}}]}])
    # The mask pedestal with the pieces of the completed chapters, and the final mask's reach round it.
    pieces = [{"name": "piece %d" % (i + 1), "position": r3((math.sin(math.radians(i * 60)) * 0.08, 1.15,
                                                               math.cos(math.radians(i * 60)) * 0.04)),
               "scale": [0.07, 0.09, 0.02], "active": False,
               "components": [{"class": "LevelShape", "fields": {"shape": "Sphere", "color": [0.85, 0.82, 0.75]}}]}
              for i in range(6)]
    L.obj("mask pedestal", position=(47.0, c, 24.0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.55, 0], "size": [0.5, 1.1, 0.5]}},
        {"class": "MaskPuzleBehaviour", "fields": {"labelName": "mask", "actionName": "look"}}], children=[
        part("column", (0, 0.5, 0), (0.4, 0.5, 0.4), shape="Cylinder", color=[0.45, 0.43, 0.4]),
        {"name": "mask pieces", "children": pieces},
        {"name": "entire mask", "position": [0, 1.15, 0], "scale": [0.22, 0.28, 0.08], "active": False,
         "components": [{"class": "LevelShape", "fields": {"shape": "Sphere", "color": [0.85, 0.82, 0.75]}}]}])
    L.obj("final mask reach", position=(47.0, c, 24.0), active=False, components=[
        {"class": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1.0, 0], "size": [6.0, 2.0, 6.0]}},
        {"class": "TriggerFinalMask", "fields": {"pedestal": "mask pedestal", "maskPuzzle": "mask pedestal"}}])
    # The chapters' ghost hands in classroom 3: unseen until the child first looks at one while its chapter
    # plays; the hand's picture is drawn on a thin plate before it.
    for n in range(1, 7):
        o = next(o for o in L.objects if o["name"] == "ghost hand %d" % n)
        o["components"] = [{"class": "BoxCollider", "fields": {}}, {"class": "HandBehaviour", "fields": {
            "id": 10000, "isChapterHand": True, "chapterID": n, "maxAlpha": 0.8, "startInteractuable": False,
            "sheet": ["ghost_hand_%d" % i for i in range(1, 6)]}}]
        o["children"] = [{"name": "picture", "position": [0, 0, 0.6], "scale": [1.6, 1.0, 0.1],
                          "components": [{"class": "LevelShape", "fields": {"color": [1, 1, 1]}}]}]
    # The start room's drawer, under the dormitory's window: the wearable mask waits in it once the campaign
    # is won.
    u = LEVEL_Y["upper"]
    L.obj("start room drawer", position=(2.0, u + 0.5, 1.0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.6, 0.2, 0.4]}},
        {"class": "PlayerDrawerBehaviour", "fields": {
            "type": "DRAWER", "startingState": "CLOSED", "openedHeight": 0, "closedHeight": 0,
            "maskPosition": "start room drawer/mask slot", "bootsPosition": "start room drawer/boots slot",
            "gunPosition": "start room drawer/gun slot", "dollPosition": "start room drawer/doll slot",
            "maskTakeable": present("mask")}}], children=[
        part("box", (0, 0, 0), (0.6, 0.2, 0.4), color=HUB_WOOD),
        solid("chest", (0, -0.3, 0), (0.6, 0.4, 0.4), color=HUB_WOOD),
        {"name": "mask slot", "position": [-0.2, 0.12, 0]}, {"name": "boots slot", "position": [0, 0.12, 0]},
        {"name": "gun slot", "position": [0.15, 0.12, 0]}, {"name": "doll slot", "position": [0.25, 0.12, 0]}])


DOLL_PINK = (0.85, 0.7, 0.65)


def doll_body(L):
    """The body the player drives out of a hiding place: a small walking doll, inactive until a drive puts it at
    the hiding place. Its look is the ordinary doll with a stick tied on its back, or the upgraded one with
    three sticks strapped round it; the camera follows it from behind, at its "eyes"."""
    h = 0.45   # capsule height; the body's place is at its feet, where a drive puts it
    foot = 0.0
    leg = lambda name, x: {"name": name, "position": r3((x, foot + 0.14, 0)), "children": [
        part("shoe", (0, -0.07, 0.01), (0.06, 0.14, 0.06), shape="Cylinder", color=[0.55, 0.45, 0.42])]}
    sticks = lambda n: [part("stick %d" % (i + 1), (-0.05 + 0.05 * i, 0.0, -0.07), (0.03, 0.12, 0.03),
                             shape="Cylinder", color=[0.75, 0.18, 0.1]) for i in range(n)]
    o = L.obj("explosive doll body", position=(11.2, LEVEL_Y["ground"], 1.6), tag="Player", layer="Player", components=[
        {"class": "CharacterController", "fields": {"center": [0, h / 2, 0], "radius": 0.12, "height": h,
                                                     "stepOffset": 0.15}},
        {"class": "PlayerMovement"},
        {"class": "BabyController", "fields": {
            "dollSpeed": 1, "maxDollSpeed": 1, "doll": "explosive doll",
            "doll_normal": "explosive doll body/figure/Body/ordinary", "doll_pro": "explosive doll body/figure/Body/upgraded",
            "eyesTrans": "explosive doll body/eyes"}}], children=[
        {"name": "figure", "components": [{"class": "Animation", "fields": {"clips": "doll"}}], "children": [
            {"name": "Body", "position": r3((0, foot + 0.28, 0)), "children": [
                part("dress", (0, 0, 0), (0.16, 0.13, 0.16), shape="Capsule", color=[0.62, 0.16, 0.2]),
                part("head", (0, 0.13, 0), (0.12, 0.12, 0.12), shape="Sphere", color=list(DOLL_PINK)),
                part("eye left", (-0.025, 0.14, 0.055), (0.02, 0.02, 0.01), shape="Sphere", color=[0.05, 0.05, 0.05]),
                part("eye right", (0.025, 0.14, 0.055), (0.02, 0.02, 0.01), shape="Sphere", color=[0.05, 0.05, 0.05]),
                {"name": "ordinary", "children": sticks(1)[0:1]},
                {"name": "upgraded", "active": False, "children": sticks(3) + [
                    part("strap", (0, 0.0, 0), (0.17, 0.02, 0.17), shape="Cylinder", color=[0.3, 0.22, 0.12])]}]},
            leg("LegL", -0.04), leg("LegR", 0.04)]},
        {"name": "eyes", "position": [0, 0.8, -1.1], "rotation": [15, 0, 0]},
        {"name": "min zoom", "position": [0, 0.6, -0.7], "rotation": [15, 0, 0]}])
    o["active"] = False


# The spray and the flames the extinguisher and the flame gun play while their button is held down: a narrow
# cone out of the nozzle, world-space particles that die where they hit and tell their object what they hit.
SPRAY = {"playOnAwake": False, "loop": True, "worldSpace": True, "rateOverTime": 90, "startLifetime": [0.5, 0.8],
         "startSpeed": [4.0, 5.5], "startSize": [0.06, 0.12], "gravityModifier": 0.15, "shape": "Cone",
         "shapeRadius": 0.02, "shapeAngle": 9, "collision": True, "lifetimeLoss": 0.6, "maxParticles": 200,
         "colorOverLifetime": [0, 0.92, 0.95, 1.0, 0.0, 0.1, 0.92, 0.95, 1.0, 0.7, 0.7, 0.85, 0.88, 0.92, 0.4,
                               1, 0.8, 0.82, 0.86, 0.0],
         "sizeOverLifetime": [0, 0.6, 1, 4.0], "shader": "Particles/Alpha Blended"}
FLAMES = {"playOnAwake": False, "loop": True, "worldSpace": True, "rateOverTime": 70, "startLifetime": [0.35, 0.55],
          "startSpeed": [4.0, 5.0], "startSize": [0.08, 0.14], "gravityModifier": -0.1, "shape": "Cone",
          "shapeRadius": 0.02, "shapeAngle": 10, "collision": True, "lifetimeLoss": 1, "maxParticles": 200,
          "colorOverLifetime": [0, 1.0, 0.9, 0.55, 0.0, 0.1, 1.0, 0.75, 0.3, 0.9, 0.6, 1.0, 0.4, 0.08, 0.6,
                                1, 0.5, 0.1, 0.02, 0.0],
          "sizeOverLifetime": [0, 0.5, 0.5, 2.2, 1, 3.0], "shader": "Particles/Additive"}
TOOL_RED = [0.72, 0.07, 0.05]
# Where the child's hand holds a carried thing, from his eyes, and how much smaller it is drawn there (the
# child's rig and the held-item code).
HELD_AT, HELD_SCALE = (0.18, -0.2, 0.4), 0.15


def towards_the_sight(local, metres):
    """The turn (degrees) of a held tool's nozzle at `local` in the tool, so that what it sprays meets the line
    of the child's sight `metres` ahead of his eyes, where the centre point shows what he aims at; sprayed
    straight ahead from the hand, it passed the thing he looked at by a hand's breadth to its side."""
    x, y, z = (HELD_AT[i] + HELD_SCALE * local[i] for i in range(3))
    dx, dy, dz = -x, -y, metres - z
    return [num(-math.degrees(math.atan2(dy, math.hypot(dx, dz)))), num(math.degrees(math.atan2(dx, dz))), 0]
HOSE_BLACK = [0.08, 0.08, 0.08]


def fire_tools(L):
    """The extinguisher (its item, id 675, becomes the working tool: tank, lever, and a hose held forward or
    hanging), the flame gun the shop brings out, and the torch box with the torch it hands out."""
    ext = next(o for o in L.objects if o["name"] == "extinguisher")
    x, y, z = ext["position"]
    ext.pop("scale", None)
    ext["position"] = r3((x, y - 0.25, z))   # the place of its foot
    ext.update(tag="Takeable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.25, 0], "size": [0.16, 0.5, 0.16]}},
        {"class": "Rigidbody", "fields": {"mass": 3.0}},
        {"class": "Animation", "fields": {"clips": "extinguisher"}},
        {"class": "ExtintorTakeable", "fields": {
            "id": 675, "actionName": "take", "fallSound": "fall_metal_trapdoor_touch", "size": 0.25,
            "anim": "extinguisher", "particles": "extinguisher/Hose/held/spray", "gatillo": "extinguisher/lever",
            "tubo_on": "extinguisher/Hose/held", "tubo_off": "extinguisher/Hose/lying", "duration": 1}}],
        children=[
            part("tank", (0, 0.22, 0), (0.16, 0.44, 0.16), shape="Cylinder", color=TOOL_RED),
            part("dome", (0, 0.44, 0), (0.16, 0.08, 0.16), shape="Sphere", color=TOOL_RED),
            part("valve", (0, 0.5, 0), (0.05, 0.06, 0.05), shape="Cylinder", color=[0.15, 0.15, 0.16]),
            part("label", (0, 0.24, 0.081), (0.1, 0.12, 0.002), color=[0.9, 0.88, 0.8]),
            {"name": "lever", "position": [0, 0.54, 0], "rotation": [0, 75, 0], "children": [
                part("grip", (0.04, 0, 0), (0.09, 0.012, 0.025), color=[0.2, 0.2, 0.22])]},
            {"name": "Hose", "position": [0.04, 0.5, 0], "children": [
                {"name": "held", "active": False, "children": [
                    dict(part("pipe", (0, 0, 0.12), (0.025, 0.24, 0.025), shape="Cylinder", color=HOSE_BLACK),
                         rotation=[90, 0, 0]),
                    {"name": "spray", "position": [0, 0, 0.25],
                     "components": [{"class": "ParticleSystem", "fields": SPRAY},
                                    {"class": "ExtintorParticlesBehaviour"}]}]},
                {"name": "lying", "children": [
                    part("pipe", (0.05, -0.18, 0), (0.025, 0.36, 0.025), shape="Cylinder", color=HOSE_BLACK),
                    part("nozzle", (0.05, -0.37, 0), (0.035, 0.04, 0.035), shape="Cylinder", color=HOSE_BLACK)]}]}])

    # The flame gun lies on the small room's floor; it is there only once it has been bought.
    L.obj("flame gun", position=(13.2, LEVEL_Y["ground"] + 0.08, 11.2), tag="Takeable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0, 0], "size": [0.14, 0.16, 0.45]}},
        {"class": "Rigidbody", "fields": {"mass": 2.0}},
        {"class": "FireGunTakeable", "fields": {
            "actionName": "take", "fallSound": "fall_metal_trapdoor_touch", "particles": "flame gun/flames",
            "duration": 1}}],
        children=[
            part("body", (0, 0.02, 0), (0.1, 0.1, 0.3), color=[0.3, 0.3, 0.32]),
            part("tank", (0, 0.09, -0.05), (0.09, 0.09, 0.16), shape="Capsule", color=TOOL_RED),
            dict(part("barrel", (0, 0.02, 0.2), (0.04, 0.12, 0.04), shape="Cylinder", color=[0.2, 0.2, 0.2]),
                 rotation=[90, 0, 0]),
            part("grip", (0, -0.05, -0.06), (0.04, 0.09, 0.05), color=[0.25, 0.18, 0.12]),
            {"name": "flames", "position": [0, 0.02, 0.33], "rotation": towards_the_sight((0, 0.02, 0.33), 1.4),
             "components": [{"class": "ParticleSystem", "fields": FLAMES}, {"class": "FireEmitter"}]}])

    # The torch box by the kitchen's west wall, and the torch it copies.
    L.obj("torch box", position=(0.6, LEVEL_Y["ground"], 4.0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.3, 0], "size": [0.6, 0.6, 0.8]}},
        {"class": "TorchesBoxBehaviour", "fields": {"actionName": "take", "torch_template": "torch"}}],
        children=[part("crate", (0, 0.25, 0), (0.6, 0.5, 0.8), surface="wood"),
                  *[part("torch %d" % (i + 1), (-0.15 + 0.15 * i, 0.55, 0), (0.04, 0.3, 0.04), shape="Cylinder",
                         color=[0.45, 0.3, 0.16]) for i in range(3)]])


def tool_templates():
    """A torch: a stick with a pitch-soaked head, lit by touching flames; its flame hangs from "Flame". The torch
    is made about its middle, where its collider and so its weight are: made about its foot, a torch let go spun
    up on landing and sank into the floor."""
    return [{"name": "torch", "tag": "Takeable", "components": [
        {"class": "BoxCollider", "fields": {"size": [0.06, 0.4, 0.06]}},
        {"class": "Rigidbody", "fields": {"mass": 0.5}},
        {"class": "Animation", "fields": {"clips": "torch"}},
        {"class": "TorchTakeable", "fields": {"actionName": "take", "fallSound": "fall_wood", "torchFire": "torch"}},
        {"class": "FireBehaviourTorch", "fields": {"parent": "torch/Flame", "anim": "torch", "burnTime": 10}}],
        "children": [part("stick", (0, -0.03, 0), (0.035, 0.34, 0.035), shape="Cylinder", color=[0.45, 0.3, 0.16]),
                     part("head", (0, 0.17, 0), (0.055, 0.07, 0.055), shape="Cylinder", color=[0.12, 0.08, 0.05]),
                     {"name": "Flame", "position": [0, 0.22, 0]}]}]
# ---------------------------------------------------------------------------------------------------------
# The way out through the main door and the level's cut-scenes: the padlock on the main door that the master
# key opens, the steps outside it, the blackboard of the dormitory that greets the child every day, the
# cinematic camera and the marks and rigs of each scene (the classroom and cemetery game overs, the balloon).
# The cinematic camera's own clips ("cinematic_camera" set) key its world pose in this school.
# ---------------------------------------------------------------------------------------------------------
EXIT_CAMERA = ((25.0, 1.3, -0.5), (0, 180, 0))       # just outside the main door, looking out
NEW_DAY_CAMERA = (4.2, LEVEL_Y["upper"] + 1.45, 10.4)  # before the dormitory's blackboard
BLACKBOARD = (4.2, LEVEL_Y["upper"] + 1.55, 11.87)  # on the inner face of the north wall
DAYS = 5                                              # three days and the two the shop may add
CHALK = [0.85, 0.87, 0.84]


# The board's chalk, day after day down the board: each day's number at the left of its first row, then its
# three lines (the greeting, the third written by the new day's scene); earlier days stay written above.
BOARD_ROW = 0.076   # m between rows
BOARD_TOP = 0.54    # m above the board's middle: the first row's middle


def blackboard_line(name, x, row, width, text="", size=0.068, align="MiddleLeft", fit=True):
    fields = {"text": text, "font": "Serif", "fontSize": size, "width": width, "height": BOARD_ROW,
              "alignment": align, "wrap": False, "color": CHALK + [0.95], "chalk": 0.7, "glow": 0.35,
              "pixelsPerMetre": 600}
    if fit:
        fields.update({"bestFit": True, "minFontSize": 0.03})
    return {"name": name, "position": r3((x, BOARD_TOP - row * BOARD_ROW, -0.021)), "active": False,
            "components": [{"class": "TextLabel", "fields": fields}]}


def blackboard_lines():
    lines = []
    for d in range(DAYS):
        lines.append(blackboard_line("day %d number" % (d + 1), -0.79, d * 3, 0.12, str(d + 1), 0.07, "MiddleCenter", False))
        lines += [blackboard_line("day %d line %d" % (d + 1, i + 1), 0.06, d * 3 + i, 1.56) for i in range(3)]
    return lines


def blackboard_lines_fields():
    return {"labelsByDay.centerCount": [3] * DAYS,
            "labelsByDay.centerTxts": ["blackboard/day %d line %d" % (d + 1, i + 1) for d in range(DAYS) for i in range(3)],
            "labelsByDay.leftCount": [1] * DAYS,
            "labelsByDay.leftTexts": ["blackboard/day %d number" % (d + 1) for d in range(DAYS)]}


def exit_and_scenes(L):
    g, u = LEVEL_Y["ground"], LEVEL_Y["upper"]
    # The padlock on the inside of the main door; its shackle swings open on "unlock".
    L.obj("exit padlock", position=(25.0, g + 1.18, 0.3), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.14, 0.2, 0.08]}},
        {"class": "Animation", "fields": {"clips": "exit_padlock", "playAutomatically": False}},
        {"class": "TouchExitBehaviour", "fields": {"anim": "exit padlock", "actionName": "look"}}], children=[
        part("body", (0, -0.04, 0), (0.12, 0.1, 0.05), color=[0.6, 0.55, 0.4]),
        {"name": "Shackle", "children": [part("bow", (0, 0.05, 0), (0.08, 0.07, 0.015), color=METAL)]}])
    # The steps and the drive in front of the school, seen as the child runs out.
    L.obj("front steps", position=(25.0, g - 0.05, -1.5), scale=(6.0, 0.1, 3.0),
          components=[{"class": "LevelShape", "fields": {"surface": "stone"}}])
    L.obj("front drive", position=(25.0, g - 0.12, -14.0), scale=(40.0, 0.1, 22.0),
          components=[{"class": "LevelShape", "fields": {"surface": "grass"}}])
    for x in (21.0, 29.0):
        L.obj("front lamp post", template="lamp post", position=(x, g, -2.5))
    # The dormitory's blackboard on the wall the child wakes facing; its chalk lines are the controller's.
    L.obj("blackboard", position=BLACKBOARD, components=[
        {"class": "CarboardController", "fields": blackboard_lines_fields()}],
          children=[part("board", (0, 0, 0), (1.8, 1.2, 0.04), color=[0.08, 0.16, 0.12]),
                    part("frame", (0, -0.62, -0.03), (1.84, 0.04, 0.06), color=HUB_WOOD)] + blackboard_lines())
    # The cinematic camera, off until a scene shows it.
    L.obj("cinematic camera", position=EXIT_CAMERA[0], rotation=EXIT_CAMERA[1], active=False, components=[
        {"class": "Camera", "fields": {"depth": 1, "farClipPlane": 60, "nearClipPlane": 0.05}},
        {"class": "Animation", "fields": {"clips": "cinematic_camera", "playAutomatically": False}},
        {"class": "CinematicaCameraAnimationEvents", "fields": {"running": "child_step"}}])
    # The classroom game over in classroom 1: the nun stands over the child who lies by the door; the camera
    # hangs in a rig whose two mounts undo the camera's own turn under it, so the rig's clip aims it.
    L.obj("game over classroom", position=(5.0, g + 0.3, 18.4), active=False, children=[
        {"name": "rig", "components": [{"class": "Animation", "fields": {
            "clips": "cinematic_camera", "clip": "gameover1", "playAutomatically": False}}], "children": [
            {"name": "mount", "rotation": [90, 0, 0], "children": [{"name": "camera mount", "rotation": [0, 180, 0]}]}]}])
    L.obj("nun mark classroom", position=(5.0, g, 20.2), rotation=(0, 180, 0))
    # The cemetery game over: the grave she has dug, and where she stands over it.
    L.obj("game over grave", position=(38.0, g + 0.05, 52.0), active=False, children=[
        part("pit", (0, 0, 0), (1.0, 0.1, 2.0), color=[0.12, 0.09, 0.06]),
        part("mound", (0.9, 0.2, 0), (0.5, 0.4, 1.6), color=[0.3, 0.22, 0.14])])
    L.obj("nun mark cemetery", position=(38.0, g, 53.4), rotation=(0, 180, 0))
    L.obj("grave lamp post", template="lamp post", position=(36.2, g, 54.0))
    # The balloon's view and where the camera waits as the child boards.
    L.obj("balloon camera mount", position=(-6.0, g + 2.5, 43.0))
    L.obj("balloon boarding view", position=(-6.0, g + 1.4, 46.6))
    L.obj("escape breathing", components=[{"class": "CustomAmbientAudio", "fields": {
        "ambient_sound_name": "breath", "fadeInTime": 1, "fadeOutTime": 1}}])
    L.obj("cut-scenes", components=[{"class": "CinematicsManager", "fields": {
        "cam": "cinematic camera", "nunPositionInGameOver01": "nun mark classroom",
        "gameover1AnimationParent": "game over classroom/rig/mount/camera mount",
        "gameOver1AnimationObject": "game over classroom", "gameOver1Anim": "game over classroom/rig",
        "nunPositionInGameOver02": "nun mark cemetery", "tumbaCemeteryForGameOver": "game over grave",
        "exitSchoolCameraPosition": list(EXIT_CAMERA[0]), "exitSchoolCameraRotation": list(EXIT_CAMERA[1]),
        "breathingSound": "escape breathing", "exteriorAmbient": "ambient_school_exterior", "finalDoor1": "door_old",
        "finishMusic": "02 Introspective Theme Short", "finishBalloonMusic": "02 Introspective Theme Short",
        "finalCinematicCamParent": "balloon camera mount", "camPositionBalloonCinematic": "balloon boarding view",
        "camRootStartPosition": list(NEW_DAY_CAMERA)}}])


# ---------------------------------------------------------------------------------------------------------
# The small furniture the child works: the drink machine's door and drink, the secretary's radio, two crates
# to push about, the hole in the roof with its pull cord and the cookie box above it, the broom's clip, and
# the balcony's crank with the platform it moves.
# ---------------------------------------------------------------------------------------------------------
PUSHABLE_CRATES = [("ground", "gym crate", 44.0, 6.0)]
BALCONY_STEPS = [0.0, 0.8, 1.6, 2.4, 3.2]   # m along the balcony's track


def props(L):
    g, u = LEVEL_Y["ground"], LEVEL_Y["upper"]
    def named(name):
        return next(o for o in L.objects if o["name"] == name)
    machine = named("drink machine")
    machine["rotation"] = [0, 90, 0]   # its front, with the flap, faces west into the hall
    machine["components"] = [c for c in machine["components"] if c["class"] != "TouchableElement"] + [
        {"class": "CokeMachineBehaviour", "fields": {"id": 733, "coke": "coke can", "cokesDoor": "drink machine/drink door"}}]
    machine["children"] = [{"name": "drink door", "position": [0.25, -0.3, -0.51], "children": [
        part("flap", (-0.25, 0, 0), (0.5, 0.1, 0.04), color=[0.2, 0.2, 0.22])]}]
    L.obj("radio", position=(33.0, g + 0.8 + 0.1, 8.5), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.3, 0.2, 0.15]}},
        {"class": "RadioBehaviour", "fields": {"noisePosition": "radio", "actionName": "look"}}], children=[
        part("case", (0, 0, 0), (0.3, 0.2, 0.15), color=[0.35, 0.25, 0.15]),
        part("dial", (0.08, 0.02, -0.076), (0.06, 0.06, 0.01), shape="Cylinder", color=[0.8, 0.75, 0.6])])
    for (lvl, name, x, z) in PUSHABLE_CRATES:
        L.obj(name, position=(x, LEVEL_Y[lvl] + 0.4, z), tag="Pushable", components=[
            {"class": "BoxCollider", "fields": {}}, {"class": "Rigidbody", "fields": {"mass": 5}},
            {"class": "PushBehaviour", "fields": {"pushSound": "dragbigwood", "fallSound": "fall_wood"}},
            {"class": "LevelShape", "fields": {"surface": "wood"}}], scale=(0.8, 0.8, 0.8))
    # The hatch hangs from its west edge; its cord comes down within the child's reach.
    L.obj("roof cookie box", position=(44.0, g + 3.2, 23.0), active=False, components=[
        {"class": "BoxCollider", "fields": {}}, {"class": "Rigidbody", "fields": {"mass": 1, "isKinematic": True}},
        {"class": "LevelShape", "fields": {"color": [0.6, 0.35, 0.2]}}], scale=(0.3, 0.15, 0.3))
    L.obj("roof hole", position=(43.3, g + 3.38, 23.0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [1.2, -0.7, 0], "size": [0.08, 1.3, 0.08]}},
        {"class": "RoofHoleBehaviour", "fields": {"cookiesBox": "roof cookie box", "broom": "broom",
                                                  "actionName": "look"}}], children=[
        part("hatch", (0.7, 0, 0), (1.4, 0.02, 1.4), color=[0.05, 0.05, 0.06]),
        part("cord", (1.2, -0.7, 0), (0.015, 1.3, 0.015), shape="Cylinder", color=[0.7, 0.65, 0.5])])
    broom = named("broom")
    broom["components"] += [{"class": "Animation", "fields": {"clips": "broom", "playAutomatically": False}},
                            {"class": "BroomAnimationEvents"}]
    broom["children"] = [{"name": "Head", "position": [0, 0.45, 0]}]
    # The baths' faucet over its basin: its crank lets the water run.
    L.obj("baths faucet", position=(34.8, g + 1.0, 19.0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}},
        {"class": "ManivelaFaucetBehaviour", "fields": {
            "working": True, "manivela": "baths faucet/crank", "paintPotPosition": "baths faucet/pot place",
            "waterFalling": "baths faucet/water", "actionName": "look"}}], children=[
        part("spout", (-0.12, 0.05, 0), (0.2, 0.04, 0.04), color=METAL),
        {"name": "crank", "position": [0, 0.12, 0], "children": [part("wheel", (0, 0, 0), (0.1, 0.02, 0.1),
                                                                      shape="Cylinder", color=RED)]},
        {"name": "pot place", "position": [-0.2, -0.55, 0]},
        dict(part("water", (-0.2, -0.25, 0), (0.02, 0.45, 0.02), shape="Cylinder", color=[0.5, 0.6, 0.7]), active=False)])
    L.obj("baths basin", position=(34.6, g + 0.4, 19.0), scale=(0.6, 0.8, 0.5), components=[
        {"class": "BoxCollider", "fields": {}}, {"class": "LevelShape", "fields": {"color": [0.85, 0.85, 0.82]}}])
    # The spinning pencil on the teacher's desk and the fan under the secretary's ceiling.
    L.obj("spinning pencil", position=(37.4, u + 0.82, 9.3), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.2, 0.04, 0.2]}},
        {"class": "CharlieBehaviour", "fields": {
            "lapiz": "spinning pencil/pencil", "possibleRotations": [720, 900, 1080, 1260],
            "possibleCurves": [[[0, 0], [1, 1]], [[0, 0], [0.3, 0.7], [1, 1]], [[0, 0], [0.7, 0.3], [1, 1]]],
            "actionName": "look"}}], children=[
        {"name": "pencil", "children": [part("wood", (0, 0, 0), (0.16, 0.012, 0.012), color=[0.9, 0.75, 0.2])]}])
    L.obj("secretary fan", position=(32.0, g + ROOM_H - 0.35, 4.0), components=[
        {"class": "HeliceBehaviour", "fields": {"rotation": [0, 180, 0]}}], children=[
        part("blade %d" % n, (0, 0, 0), (0.9, 0.01, 0.12), color=HUB_WOOD) for n in (1,)] + [
        {"name": "cross", "rotation": [0, 90, 0], "children": [part("blade 2", (0, 0, 0), (0.9, 0.01, 0.12), color=HUB_WOOD)]}])
    # The balcony's crank on its post, and the plank it winds along the balcony's track.
    L.obj("balcony track", position=(45.5, u + 0.9, 3.0))
    L.obj("balcony platform", parent="balcony track", children=[
        part("plank", (0, 0, 0), (1.0, 0.06, 0.8), surface="wood")])
    L.obj("balcony crank", position=(47.4, u + 1.1, 6.0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.1, 0.4, 0.3]}},
        {"class": "ManivelaBalconyBehaviour", "fields": {
            "positions": BALCONY_STEPS, "platform": "balcony platform", "manivela": "balcony crank/handle",
            "moveDuration": 2.0, "actionName": "look"}}], children=[
        solid("post", (0, -0.65, 0), (0.1, 0.9, 0.1), color=[0.45, 0.45, 0.48]),
        {"name": "handle", "children": [part("arm", (0, 0.12, 0), (0.03, 0.25, 0.03), color=METAL)]}])


# ---------------------------------------------------------------------------------------------------------
# The child's tools: the gum gun and the boots (the items of the start room's drawer and the lift) get their
# own classes, the trampoline in the grounds its bed and spring, the mask's stand its charge, and the mask's
# jump power its arc and decal.
# ---------------------------------------------------------------------------------------------------------
def placed(L, name):
    return next(o for o in L.objects if o["name"] == name)


def as_tool(o, cls, fields, children):
    for c in o["components"]:
        if c["class"] == "TakeableObject":
            c["class"] = cls
            c["fields"].update(fields)
    o.setdefault("children", []).extend(children)


def tools(L):
    for name, make in (("gum gun", tool_pieces.gum_gun), ("boots of haste", tool_pieces.boots)):
        o = placed(L, name)
        as_tool(o, *make(name, o["scale"]))

    # The trampoline: a dark frame on four legs, its bed at 0.4 m (a step the child climbs), one spring
    # at its front edge that the first strong bounce breaks loose.
    t = placed(L, "trampoline")
    x, _, z = t["position"]
    t.update(position=r3((x, LEVEL_Y["ground"], z)), scale=[1, 1, 1], components=[
        {"class": "TrampolineBehaviour", "fields": {"collisionObject": "trampoline/bed",
                                                    "spring_item": "boot spring",
                                                    "spring_disable": "trampoline/spring"}}], children=[
        {"name": "bed", "position": [0, 0.36, 0], "tag": "trampolin",
         "components": [{"class": "BoxCollider", "fields": {"size": [2.2, 0.08, 2.2]}},
                        {"class": "LevelShape", "fields": {"shape": "Cylinder", "color": [0.08, 0.08, 0.1]}}],
         "scale": [2.2, 0.08, 2.2]},
        part("rim", (0, 0.33, 0), (2.4, 0.06, 2.4), shape="Cylinder", color=[0.35, 0.1, 0.1]),
        *[dict(part("leg %d" % (i + 1), (lx, 0.16, lz), (0.06, 0.16, 0.06), shape="Cylinder", color=[0.3, 0.3, 0.32]),
               components=[{"class": "LevelShape", "fields": {"shape": "Cylinder", "color": [0.3, 0.3, 0.32]}},
                           {"class": "BoxCollider", "fields": {"size": [1, 2, 1]}}])
          for i, (lx, lz) in enumerate([(-0.8, -0.8), (0.8, -0.8), (-0.8, 0.8), (0.8, 0.8)])],
        part("spring", (0, 0.33, -1.15), (0.05, 0.05, 0.16), shape="Cylinder", color=[0.6, 0.6, 0.62])])
    # The loose spring is the boots' spring (4002): it lies beside the trampoline, hidden until it breaks off.
    spring = placed(L, "boot spring")
    spring["position"] = r3((x + 0.3, LEVEL_Y["ground"] + spring["scale"][1] / 2 + 0.01, z - 1.5))

    # The stand on the mask pedestal: motes drawn into it while it charges, and the beam of light over it
    # after the first charge.
    stand = next(c for c in placed(L, "mask pedestal")["children"] if c["name"] == "mask stand")
    charge = next(c for c in stand["components"] if c["class"] == "MaskChargeAnimation")
    charge["fields"].update({"chargeEffect": "mask pedestal/mask stand/charge", "effect": "mask pedestal/mask stand/beam",
                             "vlb": "mask pedestal/mask stand/beam"})
    stand.setdefault("children", []).extend([
        {"name": "charge", "active": False},
        {"name": "beam", "position": [0, -0.6, 0], "rotation": [-90, 0, 0], "active": False,
         "components": [{"class": "VolumetricLightBeam", "fields": {
             "color": [1, 0.85, 0.55, 0], "spotAngle": 20, "length": 3.0, "startRadius": 0.15}}]}])

    # The jump power: its arc and the decal on the floor it aims at, over the floors, walls, ceilings and
    # furniture (the target itself must be a floor).
    aim = (1 << 0) | (1 << 8) | (1 << 9) | (1 << 10)
    L.obj("mask power", components=[{"class": "MaskPowerBehaviour", "fields": {
        "targetDecal": "mask power/decal", "lineRenderer1": "mask power/arc", "activatedEffect": "mask power/aura",
        "checkDistanceLayer": aim, "checkPowerLayer": aim, "minHeight": 0.5, "maxHeight": 2, "smoothHeight": 5,
        "minFOV": 60, "maxFOV": 75, "startPointOffset": 1, "StartSize": 0.05, "EndSize": 0.03}}], children=[
        {"name": "arc", "components": [{"class": "LineRenderer"}], "active": False},
        {"name": "decal", "scale": [0.5, 0.02, 0.5], "active": False,
         "components": [{"class": "LevelShape", "fields": {"shape": "Cylinder", "color": [1, 0, 0, 0.5],
                                                           "emission": [0.4, 0.05, 0.05]}}]},
        {"name": "aura", "active": False}])


def tv_fields():
    """The hub's scene data: its chapter records and the objects of its own it switches."""
    return {
        "chapters.chapterID": list(range(1, 7)),
        "chapters.shopID": [shop for shop, _ in CHAPTERS],
        "chapters.chapterName": ["chapter_%d_name" % i for i in range(1, 7)],
        "chapters.angle": [num((180 - 60 * i) % 360) for i in range(6)],
        "chapters.animName": ["" for _ in range(6)],
        "chapters.drawerItem": [item for _, item in CHAPTERS],
        "chapters.mask": ["mask pedestal/mask pieces/piece %d" % i for i in range(1, 7)],
        "chapters.maskPieceToCollect": ["mask piece %d" % i for i in range(1, 7)],
        "chapters.drawer": ["turning table/drawer %d" % i for i in range(1, 7)],
        "chapters.drawerButton": ["turning table/drawer %d/knob" % i for i in range(1, 7)],
        "lastChapter.chapterID": 7, "lastChapter.shopID": 107, "lastChapter.chapterName": "",
        "table": "turning table", "tv": "hub television", "machine_cup": "hub television/Cup/machine cup",
        "riverObjects": ["chapter board %d" % k for k in range(1, 8)],
        "pictures": ["chapter picture frame %d/picture" % k for k in range(1, 8)],
        "grial_cup": "grail cup", "noisePicture": ["hub television/Screen/static"],
        "finalMaskTrigger": "final mask reach", "entireMask": "mask pedestal/entire mask",
        "maskPiecesParent": "mask pedestal/mask pieces",
    }


# ---------------------------------------------------------------------------------------------------------
# The grounds' laundry round: the van that drives in through the east gate and parks by the garage, with its
# trunk and the driver nun; the garage's up-and-over door and its two buttons, the laundry lift with its
# baskets and alarm, her chair; the laundry's telephone, sink and ironing board and the security zones.
# The van is drawn in its own frame (it faces local +z, parked facing south); its clips drive its first child.
# ---------------------------------------------------------------------------------------------------------
VAN_AT = (61.1, 5.8)        # the parked van's middle; it faces south, its back doors north
VAN_CREAM = [0.78, 0.76, 0.68]
BASKET = [0.62, 0.46, 0.24]
DIRTY_LAUNDRY = [0.42, 0.38, 0.3]
CLEAN_LAUNDRY = [0.92, 0.92, 0.95]
NUN_CLOTHES = [0.08, 0.08, 0.1]


def node(name, position=(0, 0, 0), rotation=None, components=None, children=None, tag=None, active=None,
         scale=None):
    o = {"name": name, "position": r3(position)}
    if rotation:
        o["rotation"] = r3(rotation)
    if scale:
        o["scale"] = r3(scale)
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def basket(name, position, load, active=True):
    """A laundry basket with its load heaped in it."""
    return node(name, position, active=active, children=[
        part("wicker", (0, 0.12, 0), (0.5, 0.24, 0.36), color=BASKET),
        part("rim", (0, 0.245, 0), (0.54, 0.03, 0.4), color=[0.5, 0.36, 0.18]),
        part("load", (0, 0.27, 0), (0.42, 0.14, 0.3), shape="Sphere", color=load)])


def pack(name, position, colour, active=True):
    """A folded pack of clothes."""
    return node(name, position, active=active, children=[part("fold", (0, 0.06, 0), (0.4, 0.12, 0.3), color=colour)])


def van_body():
    w, back = 1.05, -2.8
    doors = [
        # The back doors, hinged at the back corners; the right one (seen from behind) at +x.
        node("back door right", (w, 0.65, back), children=[
            part("panel", (-w / 2, 0.7, -0.03), (w - 0.02, 1.4, 0.05), color=VAN_CREAM),
            part("window", (-w / 2, 1.1, -0.06), (0.6, 0.35, 0.01), color=[0.1, 0.12, 0.16]),
            part("handle", (-w + 0.12, 0.7, -0.07), (0.04, 0.12, 0.03), color=DARK_METAL)]),
        node("back door left", (-w, 0.65, back), children=[
            part("panel", (w / 2, 0.7, -0.03), (w - 0.02, 1.4, 0.05), color=VAN_CREAM),
            part("window", (w / 2, 1.1, -0.06), (0.6, 0.35, 0.01), color=[0.1, 0.12, 0.16])]),
        # The driver's door on the van's left, hinged at its front edge.
        node("driver door", (-w - 0.01, 0.5, 2.75), children=[
            part("panel", (-0.02, 0.55, -0.45), (0.05, 1.1, 0.88), color=VAN_CREAM),
            part("window", (-0.05, 0.85, -0.45), (0.01, 0.4, 0.7), color=[0.1, 0.12, 0.16])])]
    # Its bodywork is tagged "Car": a nun's door ray stops at it, a child queues behind it.
    shell = [dict(solid(n, p, sz, color=col), tag="Car") for n, p, sz, col in (
        ("cargo", (0, 1.35, -0.6), (2.1, 1.5, 4.4), VAN_CREAM),
        ("floor", (0, 0.55, -0.6), (2.1, 0.1, 4.4), DARK_METAL),
        ("cab", (0, 1.0, 2.2), (2.1, 1.1, 1.2), VAN_CREAM))] + [
        part("roof over cab", (0, 1.7, 1.9), (2.1, 0.3, 0.6), color=VAN_CREAM),
        part("windscreen", (0, 1.3, 2.81), (1.9, 0.55, 0.02), color=[0.1, 0.12, 0.16], emission=[0.01, 0.012, 0.02]),
        part("stripe left", (-1.06, 1.3, -0.6), (0.01, 0.16, 4.3), color=[0.55, 0.12, 0.1]),
        part("stripe right", (1.06, 1.3, -0.6), (0.01, 0.16, 4.3), color=[0.55, 0.12, 0.1]),
        part("bumper front", (0, 0.4, 2.85), (2.2, 0.18, 0.12), color=DARK_METAL),
        part("bumper back", (0, 0.4, -2.85), (2.2, 0.18, 0.12), color=DARK_METAL),
        part("seat", (-0.5, 0.75, 2.1), (0.6, 0.12, 0.5), color=[0.2, 0.18, 0.16]),
    ]
    for n, (x, z) in enumerate([(-1.0, 1.9), (1.0, 1.9), (-1.0, -1.9), (1.0, -1.9)], start=1):
        shell.append(shape_obj("wheel %d" % n, (x, 0.35, z), (0.7, 0.12, 0.7), rotation=(0, 0, 90), shape="Cylinder",
                               color=[0.06, 0.06, 0.06]))
    lights = node("lights", children=[
        part("headlight left", (-0.75, 0.8, 2.82), (0.3, 0.16, 0.02), color=[1, 0.95, 0.8], emission=[1, 0.9, 0.7]),
        part("headlight right", (0.75, 0.8, 2.82), (0.3, 0.16, 0.02), color=[1, 0.95, 0.8], emission=[1, 0.9, 0.7]),
        node("beam", (0, 0.9, 3.0), components=[{"class": "Light", "fields": {
            "type": "Spot", "color": [1.0, 0.9, 0.7], "intensity": 2.5, "range": 14, "spotAngle": 60}}])])
    cargo = [basket("dirty basket %d" % (i + 1), (-0.6 + 0.6 * i, 0.6, -2.2), DIRTY_LAUNDRY) for i in range(3)]
    cargo += [basket("clean basket %d" % (i + 1), (-0.6 + 0.6 * i, 0.6, -1.5), CLEAN_LAUNDRY, active=False)
              for i in range(3)]
    return doors + shell + [lights] + cargo + [node("seat point", (-0.5, 1.35, 2.1)), trunk()]


def trunk():
    """The trunk on the van's back step, below the back doors: a chest whose lid hinges at its far edge, with
    the driver nun's clean clothes, their dirty look and its three packs, and the views from inside."""
    return node("trunk", (0, 0.3, -3.2), tag="Touchable", components=[
        {"class": "BaulBehaviour", "fields": {
            "labelName": "laundry_trunk", "actionName": "open", "tapa": "laundry van/Body/trunk/lid",
            "baul_sucio": "laundry van/Body/trunk/dirty look", "baul_tapa_sucio": "laundry van/Body/trunk/dirty lid look",
            "rendererBaul": "laundry van/Body/trunk/chest", "rendererTapaBaul": "laundry van/Body/trunk/lid/board",
            "driver": "driver nun", "nunCleanClothes": "laundry van/Body/trunk/clean clothes",
            "nunDirtyClothes": "laundry van/Body/trunk/dirty clothes",
            "dirtyClothPacks": ["laundry van/Body/trunk/dirty clothes/pack %d" % i for i in (1, 2, 3)],
            "camPosition": "laundry van/Body/trunk/view", "positionToLookInEscape": "laundry van/Body/trunk/escape view"}},
        {"class": "BoxCollider", "fields": {"size": [1.0, 0.6, 0.7]}}], children=[
        part("chest", (0, 0, 0), (1.0, 0.6, 0.7), surface="wood", color=[0.55, 0.4, 0.28]),
        part("dirty look", (0, -5, 0), (0.01, 0.01, 0.01), surface="wood", color=[0.3, 0.24, 0.15]),
        part("dirty lid look", (0, -5, 0), (0.01, 0.01, 0.01), surface="wood", color=[0.28, 0.22, 0.14]),
        node("lid", (0, 0.3, -0.35), children=[part("board", (0, 0.025, 0.35), (1.02, 0.05, 0.72), surface="wood",
                                                    color=[0.55, 0.4, 0.28])]),
        node("clean clothes", (0, -0.2, 0), children=[part("folded habits", (0, 0.1, 0), (0.8, 0.2, 0.5),
                                                           color=NUN_CLOTHES)]),
        node("dirty clothes", (0, -0.2, 0), active=False, children=[
            pack("pack %d" % (i + 1), (-0.28 + 0.28 * i, 0.05, 0), DIRTY_LAUNDRY) for i in range(3)]),
        node("view", (0, 0.05, 0), rotation=(-15, 180, 0)),
        node("escape view", (0, 0.55, -0.15))])


def grounds(L):
    g = LEVEL_Y["ground"]
    vx, vz = VAN_AT
    # The van, parked facing south; at the start it waits on the road outside the east gate, where its
    # clips begin. Its navigation cut is the parked van's footprint, trunk included.
    L.obj("laundry van", position=(vx, g, vz), rotation=(0, 180, 0), components=[
        {"class": "Animation", "fields": {"clips": "laundry_van", "playAutomatically": False}},
        {"class": "LaundryCarController", "fields": {
            "anim": "laundry van", "driver": "driver nun", "nmc": "laundry van/cut",
            "backDoorRight": "laundry van/Body/back door right", "backDoorLeft": "laundry van/Body/back door left",
            "driverDoor": "laundry van/Body/driver door",
            "baskets": ["laundry van/Body/dirty basket %d" % i for i in (1, 2, 3)],
            "cleanBaskets": ["laundry van/Body/clean basket %d" % i for i in (1, 2, 3)],
            "lights": "laundry van/Body/lights", "entranceDoor": "van gate/leaf", "baul": "laundry van/Body/trunk"}}],
          children=[node("Body", (-30.9, 0, -22.2), rotation=(0, 90, 0), children=van_body()),
                    node("cut", components=[{"class": "NavMeshCut", "fields": {
                        "rectangle": [2.3, 6.5], "center": [0, 1.0, -0.37], "height": 2.4}}])])
    # The road beyond the east gate and the gate that slides open for the van (along the wall, its local z).
    L.obj("van road", position=(88.0, g - 0.1, 28.0), scale=(16.0, 0.2, 5.0), components=[
        {"class": "LevelShape", "fields": {"surface": "stone", "color": [0.5, 0.5, 0.52]}},
        {"class": "BoxCollider", "fields": {}}])
    for n, z in ((1, 25.4), (2, 30.6)):
        L.obj("van road kerb %d" % n, position=(88.0, g + 0.6, z), scale=(16.0, 1.2, 0.2),
              components=[{"class": "LevelShape", "fields": {"surface": "brick"}}, {"class": "BoxCollider", "fields": {}}])
    L.obj("van road end", position=(96.1, g + 0.6, 28.0), scale=(0.2, 1.2, 5.4),
          components=[{"class": "LevelShape", "fields": {"surface": "brick"}}, {"class": "BoxCollider", "fields": {}}])
    bars = [part("bar %d" % (i + 1), (0, 1.25, -1.9 + i * 0.2), (0.03, 1.22, 0.03), shape="Cylinder", color=DARK_METAL)
            for i in range(20)]
    L.obj("van gate", position=(80.0, g, 28.0 - 6.57), children=[
        node("leaf", (0, 0, 6.57), components=[{"class": "BoxCollider", "fields": {"center": [0, 1.3, 0],
                                                                                   "size": [0.08, 2.6, 4.0]}}],
             children=bars + [part("rail low", (0, 0.15, 0), (0.06, 0.08, 4.0), color=DARK_METAL),
                              part("rail high", (0, 2.5, 0), (0.06, 0.08, 4.0), color=DARK_METAL)])])

    # The driver nun, seated in the van until it has arrived; her spots by the van, the lift and her chair.
    L.obj("driver nun", components=[
        {"class": "DriverNunFigure"},
        {"class": "NunDriverController", "fields": {
            "laundryPosition": "driver spots/lift", "carDoorPosition": "driver spots/driver door",
            "carBackPosition": "driver spots/van back", "sleepPosition": "driver spots/chair",
            "carParent": "laundry van/Body/seat point", "parkingPosition": "driver spots/parking",
            "car": "laundry van", "baul": "laundry van/Body/trunk",
            "gdoorBehaviourExterior": "garage button inside", "gdoorBehaviourInterior": "garage button outside",
            "elevatorDoor": "garage lift/door slot/door"}}])
    L.obj("driver spots", children=[
        node("driver door", (63.2, g, 4.3), rotation=(0, 270, 0)),
        node("van back", (62.6, g, 9.9), rotation=(0, 180, 0)),
        node("lift", (70.0, g, 6.0), rotation=(0, 270, 0)),
        node("chair", (74.5, g, 3.0)),
        node("parking", (66.0, g, 22.0))])
    L.obj("driver chair", position=(74.5, g, 2.95), children=[
        part("seat", (0, 0.45, 0), (0.5, 0.05, 0.5), surface="wood"),
        part("back", (0, 0.8, -0.23), (0.5, 0.7, 0.04), surface="wood"),
        *[part("leg %d" % (i + 1), (lx, 0.22, lz), (0.04, 0.44, 0.04), surface="wood")
          for i, (lx, lz) in enumerate([(-0.22, -0.22), (0.22, -0.22), (-0.22, 0.22), (0.22, 0.22)])]])

    # The garage's up-and-over door across its doorway on the parking; its panel carries the marker that
    # sends a nun to a button. The nuns' rule takes the button on the side the door's face looks at (+z: the
    # parking) as the "interior" one.
    L.obj("garage door", position=(74.0, g, 14.0), components=[
        {"class": "Animation", "fields": {"clips": "garage_door", "playAutomatically": False}}], children=[
        node("Door", tag="GarageDoor", components=[
            {"class": "BoxCollider", "fields": {"center": [0, 1.1, 0], "size": [3.6, 2.2, 0.1]}},
            {"class": "GarageTouchable", "fields": {"interior": "garage button outside", "exterior": "garage button inside"}}],
             children=[part("panel", (0, 1.1, 0), (3.58, 2.18, 0.06), color=[0.42, 0.44, 0.4]),
                       *[part("rib %d" % (i + 1), (0, 0.3 + 0.4 * i, 0.04), (3.5, 0.05, 0.02), color=[0.34, 0.36, 0.33])
                         for i in range(5)]])])
    # Each on its face of the wall the door is in (0.2 m thick about z = 14), its plate's back against it.
    for name, (x, z), yaw, spot, other in (("garage button inside", (70.5, 13.83), 90, (70.5, 12.9), "garage button outside"),
                                           ("garage button outside", (77.0, 14.17), 270, (77.0, 15.0), "garage button inside")):
        L.obj(name, position=(x, g + 1.45, z), rotation=(0, yaw, 0), tag="Touchable", components=[
            {"class": "GarageDoorButtonBehaviour", "fields": {
                "labelName": "garage_button", "actionName": "press", "doorAnimation": "garage door", "other": other,
                "position": name + "/spot", "button": name + "/press"}},
            {"class": "BoxCollider", "fields": {"size": [0.12, 0.3, 0.2]}}], children=[
            part("plate", (-0.04, 0, 0), (0.06, 0.3, 0.2), color=[0.55, 0.52, 0.45]),
            node("press", (0.09, 0, 0), children=[part("knob", (-0.04, 0, 0), (0.04, 0.08, 0.08), color=RED,
                                                       emission=[0.12, 0.01, 0.0])]),
            # A nun presses it standing in front of it (its local x points out of the wall), on the floor.
            node("spot", (abs(spot[1] - z), -1.45, 0))])

    # The laundry lift against the garage's west wall: its door drops into a slot in the floor to open; the
    # loads it sends up wait on its top shelf; the alarm hangs on its front. Under the front's high panel the
    # cage is too low for a walker: it is cut from the navigation mesh, which sees only the floor inside.
    top = [basket("dirty top %d" % (i + 1), (0.45, 2.42, -0.5 + 0.5 * i), DIRTY_LAUNDRY, active=False) for i in range(3)]
    top += [basket("clean top %d" % (i + 1), (0.45, 2.42, -0.5 + 0.5 * i), CLEAN_LAUNDRY, active=False) for i in range(3)]
    top += [pack("clothes top %d" % (i + 1), (0.45, 2.42, -0.5 + 0.5 * i), NUN_CLOTHES, active=False) for i in range(3)]
    bottom = [basket("dirty bottom %d" % (i + 1), (0.5, 0.08, -0.4 + 0.4 * i), DIRTY_LAUNDRY, active=False)
              for i in range(3)]
    bottom += [basket("clean bottom %d" % (i + 1), (0.5, 0.08, -0.4 + 0.4 * i), CLEAN_LAUNDRY, active=False)
               for i in range(3)]
    lift = "garage lift/"
    L.obj("garage lift", position=(68.1, g, 6.0), components=[{"class": "GarageElevatorBehaviour", "fields": {
        "cestasArribaSucias": [lift + "dirty top %d" % i for i in (1, 2, 3)],
        "cestasArribaLimpias": [lift + "clean top %d" % i for i in (1, 2, 3)],
        "ropaMonjasArriba": [lift + "clothes top %d" % i for i in (1, 2, 3)],
        "cestasAbajoSucias": [lift + "dirty bottom %d" % i for i in (1, 2, 3)],
        "cestasAbajoLimpias": [lift + "clean bottom %d" % i for i in (1, 2, 3)]}},
        {"class": "NavMeshCut", "fields": {"rectangle": [1.1, 1.5], "center": [0.55, 1.2, 0], "height": 2.4}}], children=[
        solid("back", (0.05, 1.2, 0), (0.1, 2.4, 1.5), color=METAL),
        solid("side north", (0.55, 1.2, 0.72), (1.0, 2.4, 0.06), color=METAL),
        solid("side south", (0.55, 1.2, -0.72), (1.0, 2.4, 0.06), color=METAL),
        solid("front high", (1.02, 1.85, 0), (0.06, 1.1, 1.5), color=METAL),
        solid("top shelf", (0.55, 2.4, 0), (1.0, 0.04, 1.5), color=DARK_METAL),
        part("floor plate", (0.55, 0.04, 0), (0.9, 0.04, 1.38), color=DARK_METAL),
        node("door slot", (1.07, 0.86, 0), children=[
            node("door", (0, -1.385, 0), children=[part("panel", (0, 0, 0), (0.04, 1.2, 1.36), color=[0.4, 0.42, 0.44])])]),
        *top, *bottom])
    L.obj("garage alarm", position=(69.17, g + 2.05, 0.55 + 6.0), tag="Touchable", components=[
        {"class": "Animation", "fields": {"clips": "garage_alarm", "playAutomatically": False}},
        {"class": "GarageElevatorAlarmBehaviour", "fields": {
            "labelName": "garage_alarm", "actionName": "cut", "anim": "garage alarm",
            "normalCable": "garage alarm/cable", "brokenCable": "garage alarm/cut cable"}},
        {"class": "BoxCollider", "fields": {"size": [0.12, 0.25, 0.25]}}], children=[
        part("box", (0, -0.1, 0), (0.08, 0.12, 0.16), color=DARK_METAL),
        node("Bell", children=[part("dome", (0.04, 0.04, 0), (0.08, 0.14, 0.14), shape="Sphere", color=RED,
                                    emission=[0.1, 0.0, 0.0])]),
        node("cable", children=[part("wire", (0.0, 0.6, -0.1), (0.02, 0.6, 0.02), shape="Cylinder", color=[0.1, 0.1, 0.1])]),
        node("cut cable", active=False, children=[
            part("wire top", (0.0, 1.0, -0.1), (0.02, 0.2, 0.02), shape="Cylinder", color=[0.1, 0.1, 0.1]),
            part("wire end", (0.0, 0.1, -0.1), (0.02, 0.1, 0.02), shape="Cylinder", color=[0.1, 0.1, 0.1])])])

    # The laundry: its telephone on the east wall (the handset rises from its cradle), the sink on the washers,
    # the ironing board; each of the two props holds one cloth of every kind, shown while a child works on it.
    L.obj("telephone", position=(57.85, g + 1.1, 4.0), children=[
        part("cradle", (0, 0.12, 0), (0.1, 0.24, 0.16), color=[0.1, 0.1, 0.1]),
        node("handset", (0, 0.3, 0), tag="Touchable", components=[
            {"class": "TelephoneBehaviour", "fields": {"labelName": "telephone", "actionName": "use"}},
            {"class": "BoxCollider", "fields": {"size": [0.1, 0.06, 0.22]}}],
             children=[part("grip", (0, 0, 0), (0.06, 0.05, 0.2), color=[0.12, 0.12, 0.12])])])
    kinds = ["CUADROS", "ROJA", "AMARILLA", "AMARILLA_FLORES", "AZUL_FLORES", "BLANCA", "SUCIA"]
    colours = [[0.6, 0.3, 0.3], [0.7, 0.12, 0.1], [0.85, 0.75, 0.2], [0.85, 0.7, 0.35], [0.3, 0.4, 0.75],
               [0.92, 0.92, 0.92], [0.42, 0.38, 0.3]]
    for name, cls, tool, at, spot, tool_part in (
            ("laundry sink", "FregaderoBehaviour", "esponjaItem", (55.0, g + 1.0, 8.3), (55.0, g, 7.7),
             part("sponge", (0.35, 0.03, 0), (0.12, 0.05, 0.08), color=[0.9, 0.8, 0.2])),
            ("ironing board", "PlanchaBehaviour", "planchaItem", (51.0, g, 4.0), (51.0, g, 4.6),
             part("iron", (0.3, 0.92, 0), (0.18, 0.1, 0.1), color=[0.6, 0.6, 0.62]))):
        clothes = [node("cloth %s" % k.lower(), (0, 0.9 if cls == "PlanchaBehaviour" else 0.02, 0), active=False,
                        children=[part("cloth", (0, 0.01, 0), (0.5, 0.02, 0.3), color=c)])
                   for k, c in zip(kinds, colours)]
        body = ([part("basin", (0, 0.0, 0), (0.9, 0.04, 0.5), color=[0.8, 0.8, 0.78])] if cls == "FregaderoBehaviour" else
                [part("board", (0, 0.88, 0), (1.2, 0.04, 0.35), color=[0.85, 0.85, 0.8]),
                 part("legs", (0, 0.44, 0), (0.05, 0.88, 0.3), color=DARK_METAL)])
        L.obj(name, position=at, components=[{"class": cls, "fields": {
            "taskPosition": name + "/task", tool: name + "/" + tool_part["name"],
            "clothes.cloth": [name + "/cloth %s" % k.lower() for k in kinds], "clothes.type": kinds}}],
              children=body + [tool_part] + clothes + [{"name": "task", "position": r3((spot[0] - at[0], spot[1] - at[1],
                                                                                          spot[2] - at[2]))}])
    for name, box, laundry, cam in (("security zone laundry", (48.2, 0.2, 57.8, 11.8), True, (57.4, 3.0, 11.4)),
                                    ("security zone garage", (68.2, 0.2, 79.8, 13.8), False, (79.4, 3.0, 0.6))):
        x0, z0, x1, z1 = box
        L.obj(name, position=((x0 + x1) / 2, g + 1.5, (z0 + z1) / 2), components=[
            {"class": "BoxCollider", "fields": {"isTrigger": True, "size": r3((x1 - x0, 3.0, z1 - z0))}},
            {"class": "SecurityZone", "fields": {"camPosition": name + "/camera", "laundry": laundry}}],
              children=[{"name": "camera", "position": r3((cam[0] - (x0 + x1) / 2, cam[1] - 1.5, cam[2] - (z0 + z1) / 2))}])


def templates():
    def shape(name, position, scale, solid=False, **fields):
        """A drawn shape; a solid one also stops the child."""
        components = [{"class": "LevelShape", "fields": fields}]
        if solid:
            components.append({"class": "BoxCollider", "fields": {}})
        return {"name": name, "position": position, "scale": scale, "components": components}

    warm = [1.0, 0.67, 0.36]
    return [
        {"name": "hanging lamp", "children": [
            shape("cord", [0, -0.3, 0], [0.015, 0.6, 0.015], shape="Cylinder", color=[0.1, 0.09, 0.08]),
            shape("shade", [0, -0.64, 0], [0.42, 0.07, 0.42], shape="Cylinder", color=[0.24, 0.2, 0.13]),
            {"name": "light", "position": [0, -0.72, 0],
             "components": [{"class": "Light", "fields": {"type": "Point", "color": warm, "intensity": 2.8,
                                                          "range": 7}}],
             "children": [shape("bulb", [0, 0, 0], [0.11, 0.11, 0.11], shape="Sphere", color=[1, 0.9, 0.7],
                                emission=[1.0, 0.78, 0.5])]}]},
        {"name": "bare bulb", "children": [
            shape("cord", [0, -0.2, 0], [0.012, 0.4, 0.012], shape="Cylinder", color=[0.1, 0.09, 0.08]),
            {"name": "light", "position": [0, -0.45, 0],
             "components": [{"class": "Light", "fields": {"type": "Point", "color": [1.0, 0.6, 0.3],
                                                          "intensity": 2.3, "range": 6.5}}],
             "children": [shape("bulb", [0, 0, 0], [0.09, 0.11, 0.09], shape="Sphere", color=[1, 0.85, 0.6],
                                emission=[0.9, 0.62, 0.35])]}]},
        {"name": "lamp post", "children": [
            shape("pole", [0, 1.6, 0], [0.12, 3.2, 0.12], shape="Cylinder", color=[0.12, 0.12, 0.13]),
            shape("lantern", [0, 3.3, 0], [0.32, 0.4, 0.32], shape="Cube", color=[0.15, 0.14, 0.12],
                  emission=[0.5, 0.36, 0.2]),
            {"name": "light", "position": [0, 3.1, 0],
             "components": [{"class": "Light", "fields": {"type": "Point", "color": [0.95, 0.72, 0.45],
                                                          "intensity": 2.8, "range": 13}}]}]},
        {"name": "moonlit window", "children": [
            shape("pane", [0, 0, 0.005], [1.0, 1.3, 0.02], surface="window"),
            shape("sill", [0, -0.68, 0.06], [1.2, 0.06, 0.14], surface="wood"),
            {"name": "moonlight", "position": [0, 0.5, 0.1], "rotation": [38, 0, 0],
             "components": [{"class": "Light", "fields": {"type": "Spot", "color": [0.55, 0.65, 0.85],
                                                          "intensity": 1.4, "range": 5, "spotAngle": 70}}]}]},
        # A bed on four legs; the quick hiding spot beside its free long side puts the child under it.
        {"name": "bed", "children": [
            shape("frame", [0, 0.39, 0], [0.9, 0.1, 1.9], surface="wood"),
            *[shape("leg %d" % (i + 1), [lx, 0.17, lz], [0.06, 0.34, 0.06], surface="wood")
              for i, (lx, lz) in enumerate([(-0.4, -0.9), (0.4, -0.9), (-0.4, 0.9), (0.4, 0.9)])],
            shape("head board", [0, 0.6, 0.93], [0.9, 0.5, 0.04], surface="wood"),
            {"name": "base", "components": [{"class": "BoxCollider", "fields": {"center": [0, 0.22, 0],
                                                                              "size": [0.9, 0.44, 1.9]}}]},
            shape("mattress", [0, 0.5, 0], [0.84, 0.12, 1.84], color=[0.72, 0.7, 0.64]),
            shape("pillow", [0, 0.6, 0.72], [0.6, 0.1, 0.32], color=[0.85, 0.84, 0.8]),
            {"name": "hiding place", "position": [0.85, 0, 0],
             "components": [{"class": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.5, 0],
                                                                "size": [0.7, 1.0, 1.6]}},
                            {"class": "FastHide", "fields": {"camPosition": "bed/hiding place/view",
                                                             "nunPositionDiscover": "bed/hiding place/lying"}}],
             "children": [{"name": "view", "position": [-0.5, 0.2, -0.3], "rotation": [0, 90, 0]},
                          {"name": "lying", "position": [0, HIDDEN_BODY_Y, 0]}]}]},
        {"name": "noise prop",
         "components": [{"class": "BoxCollider", "fields": {"center": [0, 0.15, 0], "size": [0.2, 0.3, 0.2]}},
                        {"class": "Rigidbody", "fields": {"isKinematic": True, "mass": 1}},
                        {"class": "NoiseBehaviour", "fields": {"noiseDistance": 10, "fallSound": "fall_wood",
                                                               "triggerCol": "noise prop/trigger"}}],
         "children": [
             shape("shape", [0, 0.15, 0], [0.2, 0.3, 0.2], shape="Cylinder", color=[0.55, 0.4, 0.3]),
             {"name": "trigger", "position": [0, 0.2, 0],
              "components": [{"class": "BoxCollider", "fields": {"isTrigger": True, "size": [0.8, 0.5, 0.8]}}]}]},
        {"name": "coin", "tag": "Touchable",
         "components": [{"class": "BoxCollider", "fields": {"size": [0.09, 0.03, 0.09], "center": [0, 0.01, 0]}},
                        {"class": "TakeableCoinBehaviour", "fields": {"actionName": "take"}}],
         "children": [shape("face", [0, 0.006, 0], [0.075, 0.006, 0.075], shape="Cylinder",
                            color=[0.93, 0.72, 0.22], emission=[0.22, 0.15, 0.03]),
                      shape("rim", [0, 0.0125, 0], [0.055, 0.001, 0.055], shape="Cylinder",
                            color=[1.0, 0.84, 0.4], emission=[0.22, 0.15, 0.03])]},
        {"name": "coin pack", "children": [
            {"name": "coin 1", "template": "coin", "position": [0, 0, 0]},
            {"name": "coin 2", "template": "coin", "position": [0.07, 0.013, 0.02], "rotation": [0, 30, 0]},
            {"name": "coin 3", "template": "coin", "position": [0.02, 0, 0.09]}]},
        # The red cushion the grail rests on once a chapter has been done.
        {"name": "cushion", "children": [
            shape("velvet", [0, 0.03, 0], [0.3, 0.06, 0.3], color=[0.42, 0.05, 0.08]),
            shape("tassel a", [0.15, 0.03, 0.15], [0.03, 0.03, 0.03], shape="Sphere", color=[0.93, 0.72, 0.22]),
            shape("tassel b", [-0.15, 0.03, -0.15], [0.03, 0.03, 0.03], shape="Sphere", color=[0.93, 0.72, 0.22])]},
        # A steel locker: a hollow body the child fits in, its door on a hinge at the left, and the volume
        # inside that hides whoever shuts the door on himself.
        {"name": "locker", "children": [
            {"name": "body", "children": [
                shape("back", [0, 1.0, -0.29], [0.84, 2.0, 0.02], solid=True, color=LOCKER_GREEN),
                shape("side left", [-0.41, 1.0, 0], [0.02, 2.0, 0.6], solid=True, color=LOCKER_GREEN),
                shape("side right", [0.41, 1.0, 0], [0.02, 2.0, 0.6], solid=True, color=LOCKER_GREEN),
                shape("top", [0, 2.0, 0], [0.84, 0.03, 0.6], solid=True, color=LOCKER_GREEN),
                shape("plinth", [0, 0.04, 0], [0.84, 0.08, 0.6], color=[0.2, 0.22, 0.2]),
                shape("shelf", [0, 1.7, -0.05], [0.8, 0.02, 0.45], color=LOCKER_GREEN)]},
            {"name": "door", "position": [-0.4, 0, 0.3], "tag": "Touchable",
             "components": [{"class": "OpenCloseBehaviour", "fields": {
                 "type": "LOCKER", "startingState": "CLOSED", "rotationOpened": [0, -110, 0],
                 "rotationClosed": [0, 0, 0], "audioOpen": "elevator_door_open", "audioClose": "close_drawer_01",
                 "noiseLocalPosition": [0.4, 1.0, 0.1], "noisePosition": "locker/in front",
                 "openPositionForEnemie": ["locker/in front"]}},
                 {"class": "BoxCollider", "fields": {"center": [0.4, 1.02, 0], "size": [0.8, 1.9, 0.03]}}],
             "children": [
                 shape("panel", [0.4, 1.02, 0], [0.79, 1.9, 0.025], color=[0.38, 0.45, 0.4]),
                 shape("number plate", [0.4, 1.86, 0.015], [0.14, 0.07, 0.005], color=[0.7, 0.66, 0.55]),
                 shape("handle", [0.72, 1.05, 0.03], [0.03, 0.16, 0.03], color=[0.55, 0.55, 0.55]),
                 *[shape("vent %d" % (i + 1), [0.4, 1.72 - 0.06 * i, 0.016], [0.5, 0.018, 0.006],
                         color=[0.12, 0.13, 0.12]) for i in range(5)],
                 *[shape("vent %d" % (i + 6), [0.4, 0.64 - 0.06 * i, 0.016], [0.5, 0.018, 0.006],
                         color=[0.12, 0.13, 0.12]) for i in range(4)]]},
            {"name": "hiding place", "components": [
                {"class": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1.0, -0.02], "size": [0.7, 1.8, 0.5]}},
                {"class": "HiddenTrigger", "fields": {"door": "locker/door"}}]},
            {"name": "in front", "position": [0, 0, 1.0], "rotation": [0, 180, 0],
             "components": [{"class": "OpenPositionBehaviour"}]}]},
    ]

# ---------------------------------------------------------------------------------------------------------
# The laundry's children: washers carry dirty clothes from the dirty basket to the sink and hang them on the
# clothes line; ironers take them off the line, iron them and take them to the clean basket; carriers shuttle
# between the lift's hatch and the two baskets. The sink and the ironing board (with the grounds) are shared: whoever comes while
# another child works there waits behind it. Every child is built by its ChildFigure where it stands.
# ---------------------------------------------------------------------------------------------------------
CHILD_SPOTS = {  # where a child stands to work: (x, z, yaw it faces)
    "dirty basket": (49.3, 10.3, 0), "clean basket": (49.3, 1.7, 180), "lift": (57.2, 1.6, 90),
}
# The clothes line's slots (x) along z = LINE_Z: its east post stands beside the way in from the parking's door
# (z 5 to 7 in the east wall), not in front of it.
LINE_SLOTS = [53.6, 54.6, 55.6, 56.6]
LINE_Z = 4.7
CLOTH_KINDS = ["CUADROS", "ROJA", "AMARILLA", "AMARILLA_FLORES", "AZUL_FLORES"]
CLOTH_COLOURS = [[0.6, 0.32, 0.32], [0.72, 0.12, 0.1], [0.86, 0.76, 0.2], [0.9, 0.8, 0.45], [0.32, 0.45, 0.8]]
# (name, task, feet (x, z), yaw)
LAUNDRY_CHILDREN = [
    ("washer 1", "LAVAR", (50.4, 9.6), 0), ("washer 2", "LAVAR", (51.6, 10.8), 90),
    ("washer 3", "LAVAR", (53.2, 11.2), 180), ("washer 4", "LAVAR", (50.2, 7.6), 0),
    ("ironer 1", "PLANCHAR", (53.8, 3.6), 0), ("ironer 2", "PLANCHAR", (55.2, 3.0), 0),
    ("ironer 3", "PLANCHAR", (56.4, 3.8), 0), ("ironer 4", "PLANCHAR", (52.6, 2.4), 0),
    ("carrier 1", "ELEVATOR", (56.2, 1.0), 90), ("carrier 2", "ELEVATOR", (52.0, 1.0), 270),
    ("carrier 3", "ELEVATOR", (50.6, 5.8), 180),
]


def children(L):
    g = LEVEL_Y["ground"]
    L.obj("children spots", position=(0, g, 0), children=[
        {"name": n, "position": r3((x, 0, z)), "rotation": [0, yaw, 0]} for n, (x, z, yaw) in CHILD_SPOTS.items()])
    # The two baskets by the west wall and the lift's hatch in the east wall.
    for name, (x, z) in (("dirty basket", (49.3, 11.0)), ("clean basket", (49.3, 1.0))):
        load = [0.42, 0.38, 0.3] if name == "dirty basket" else [0.9, 0.9, 0.86]
        L.obj("laundry " + name, position=(x, g, z), children=[
            solid("wicker", (0, 0.22, 0), (0.7, 0.44, 0.5), shape="Cylinder", color=[0.62, 0.48, 0.28]),
            part("load", (0, 0.44, 0), (0.62, 0.14, 0.44), shape="Sphere", color=load)])
    L.obj("lift hatch", position=(57.85, g, 1.6), children=[
        part("frame", (0, 1.0, 0), (0.1, 0.9, 1.0), color=METAL),
        part("opening", (-0.03, 1.0, 0), (0.06, 0.7, 0.8), color=[0.08, 0.08, 0.09])])
    # The clothes line: two posts and a cord, and a slot for each cloth.
    slots = []
    line = [solid("post west", (LINE_SLOTS[0] - 0.6, 0.8, 0), (0.06, 1.6, 0.06), shape="Cylinder", color=DARK_METAL),
            solid("post east", (LINE_SLOTS[-1] + 0.6, 0.8, 0), (0.06, 1.6, 0.06), shape="Cylinder", color=DARK_METAL),
            part("cord", ((LINE_SLOTS[0] + LINE_SLOTS[-1]) / 2, 1.5, 0), (LINE_SLOTS[-1] - LINE_SLOTS[0] + 1.2, 0.01, 0.01),
                 color=[0.85, 0.85, 0.8])]
    for i, x in enumerate(LINE_SLOTS):
        name = "slot %d" % (i + 1)
        cloths = [{"name": "cloth %s" % k.lower(), "position": [0, 1.2, 0], "active": False,
                   "children": [part("cloth", (0, 0, 0), (0.5, 0.55, 0.02), color=c)]}
                  for k, c in zip(CLOTH_KINDS, CLOTH_COLOURS)]
        line.append({"name": name, "position": r3((x, 0, 0)), "components": [{"class": "TenderetePositionBehaviour", "fields": {
            "taskPosition": "clothes line/%s/task" % name,
            "clothes.cloth": ["clothes line/%s/cloth %s" % (name, k.lower()) for k in CLOTH_KINDS],
            "clothes.type": CLOTH_KINDS}}],
            "children": cloths + [{"name": "task", "position": [0, 0, -0.55], "rotation": [0, 0, 0]}]})
        slots.append("clothes line/" + name)
    L.obj("clothes line", position=(0, g, LINE_Z), components=[
        {"class": "TendereteBehaviour", "fields": {"tenderetePositions": slots}}], children=line)
    spot = lambda n: "children spots/" + n
    for name, task, (x, z), yaw in LAUNDRY_CHILDREN:
        L.obj(name, position=(x, g + 0.6, z), rotation=(0, yaw, 0), components=[
            {"class": "ChildBehaviour", "fields": {
                "task": task, "cestoSucioPosition": spot("dirty basket"), "cestoLimpioPosition": spot("clean basket"),
                "elevatorPosition": spot("lift"), "fregaderoAsignado": "laundry sink", "planchaAsignada": "ironing board",
                "idle_animations": ["idle", "idle_normal", "idle_think"]}},
            {"class": "ChildFigure"}])
    L.obj("children", components=[{"class": "ChildsManager", "fields": {
        "childs": [n for n, _, _, _ in LAUNDRY_CHILDREN]}}])



# ---------------------------------------------------------------------------------------------------------
# The balloon rescue: the balloon in front of its hut on the west grounds (its basket, envelope, ropes and
# cloths, the sewing and waiting spots of the eleven laundry children, a seat for each of the fourteen who
# board, the bottle holder and the boarding volume), the hut's door, sign and window with the blue child
# behind it, the crafter at his table in the small room, the special child on the first bath's toilet, the
# volume beside the laundry van and the laundry's way out.
# ---------------------------------------------------------------------------------------------------------
BALLOON_AT = (-6.0, 48.0)
CHILD_REACH = 1.0  # m from a place at which a child counts as arrived
ENVELOPE = [0.78, 0.16, 0.12]
ENVELOPE_STRIPE = [0.92, 0.78, 0.22]


def balloon_seats():
    """Fourteen seats in the basket: twelve for the children in rows, then the crafter's and the blue child's."""
    seats = [node("seat %d" % (i + 1), (-0.5 + (i % 4) * 0.33, 0.05, -0.45 + (i // 4) * 0.3)) for i in range(12)]
    return seats + [node("seat crafter", (-0.3, 0.05, 0.5)), node("seat blue", (0.3, 0.05, 0.5))]


def balloon_rescue(L):
    g = LEVEL_Y["ground"]
    bx, bz = BALLOON_AT
    path = lambda n: "balloon/" + n
    # Sewing spots in a ring round the balloon, the waiting spots in a row south of it (facing it).
    sew = [node("sew spot %d" % (i + 1), (2.4 * math.sin(math.radians(a)), 0, 2.4 * math.cos(math.radians(a))),
                components=[{"class": "SewPositionBehaviour", "fields": {
                    "taskPosition": path("sew spots/sew spot %d/task" % (i + 1))}}],
                children=[node("task", rotation=(0, a + 180, 0))])
           for i, a in enumerate([-150 + 30 * k for k in range(11)])]
    wait = [node("waiting spot %d" % (i + 1), (-5.0 + i, 0, -4.6), components=[
                {"class": "WaitingToSewPositionBehaviour", "fields": {
                    "taskPosition": path("waiting spots/waiting spot %d/task" % (i + 1))}}],
                children=[node("task")]) for i in range(11)]
    cloths = []
    for i in range(4):
        x = -1.2 + i * 0.8
        cloths.append(node("cloth sewn %d" % (i + 1), (x, 0.02, 1.2), active=False,
                           children=[part("cloth", (0, 0, 0), (0.7, 0.02, 1.0), color=ENVELOPE if i % 2 == 0 else ENVELOPE_STRIPE)]))
        cloths.append(node("cloth sewing %d" % (i + 1), (x, 0.02, 1.2), active=False,
                           children=[part("cloth", (0, 0, 0), (0.7, 0.02, 0.6), color=[0.85, 0.8, 0.72])]))
    # The envelope glows faintly, lit from inside by its burner, so that it shows against the night sky.
    stripes = [part("stripe", (0, 0, 0), (1.02, 0.3, 1.02), shape="Sphere", color=ENVELOPE_STRIPE,
                    emission=[0.3, 0.24, 0.06])]
    envelope = node("Envelope", scale=(0.01, 0.01, 0.01), children=[
        node("shape", (0, 4.6, 0), scale=(4.0, 4.8, 4.0), children=[
            part("cloth", (0, 0, 0), (1, 1, 1), shape="Sphere", color=ENVELOPE, emission=[0.34, 0.07, 0.05])] + stripes),
        part("mouth", (0, 2.2, 0), (1.2, 0.5, 1.2), shape="Cylinder", color=[0.4, 0.1, 0.08])])
    basket = node("Basket", children=[
        node("passengers", children=balloon_seats()),
        part("floor", (0, 0.03, 0), (1.7, 0.06, 1.6), color=BASKET),
        *[part("side %s" % n, p, sz, color=BASKET) for n, p, sz in (
            ("north", (0, 0.45, 0.8), (1.7, 0.9, 0.06)), ("south", (0, 0.45, -0.8), (1.7, 0.9, 0.06)),
            ("east", (0.85, 0.45, 0), (0.06, 0.9, 1.6)), ("west", (-0.85, 0.45, 0), (0.06, 0.9, 1.6)))],
        *[part("rope %d" % (k + 1), (sx * 0.8, 1.6, sz * 0.75), (0.02, 1.4, 0.02), shape="Cylinder", color=[0.6, 0.5, 0.35])
          for k, (sx, sz) in enumerate(((1, 1), (1, -1), (-1, 1), (-1, -1)))],
        node("burner", (0, 1.9, 0), active=False, children=[
            part("flame", (0, 0, 0), (0.3, 0.5, 0.3), shape="Sphere", color=[1.0, 0.6, 0.1], emission=[1.0, 0.5, 0.1])]),
        node("bottle 1", (0.55, 0.4, 0.3), active=False, children=[
            part("bottle", (0, 0, 0), (0.3, 0.7, 0.3), shape="Cylinder", color=[0.2, 0.35, 0.6])]),
        node("bottle 2", (0.55, 0.4, -0.3), active=False, children=[
            part("bottle", (0, 0, 0), (0.3, 0.7, 0.3), shape="Cylinder", color=[0.2, 0.35, 0.6])]),
        node("boarding", (0, 0.9, 0), active=False, components=[trigger_box((1.5, 1.8, 1.4)),
                                                                 {"class": "BalloonInsideTrigger"}]),
        node("fire", active=False, children=[
            part("flames", (0, 1.0, 0), (1.8, 1.6, 1.8), shape="Sphere", color=[1.0, 0.45, 0.05], emission=[0.9, 0.4, 0.05])])])
    cut = lambda name, size, active=True: node(name, active=active, components=[
        {"class": "NavMeshCut", "fields": {"rectangle": list(size), "center": [0, 1.0, 0], "height": 2.4}}])
    L.obj("balloon", position=(bx, g, bz), components=[
        {"class": "Animation", "fields": {"clips": "balloon", "playAutomatically": False}},
        {"class": "BalloonBehaviour", "fields": {
            "anim": "balloon", "insideBluePosition": path("Basket/passengers/seat blue"),
            "insideCrafterPosition": path("Basket/passengers/seat crafter"),
            "insideBalloonPositions": [path("Basket/passengers/seat %d" % (i + 1)) for i in range(12)],
            "ballonStartNavMeshCut": path("start cut"), "ballonPreparingMeshCut": path("preparing cut"),
            "balloonOnFloorNavMeshCut": path("floor cut"), "balloonReadyToGoNavMeshCut": path("ready cut"),
            "triggerInsideBalloon": path("Basket/boarding"), "globo": path("Envelope"),
            "bombonas": path("Basket/bottle 1"), "bombonas2": path("Basket/bottle 2"), "cuerdas": path("ropes"),
            "fire": path("Basket/burner"), "objetosInterior": path("stored things"),
            "finishedCloths": [path("cloths/cloth sewn %d" % (i + 1)) for i in range(4)],
            "sewingCloths": [path("cloths/cloth sewing %d" % (i + 1)) for i in range(4)],
            "casetaDoor": "balloon hut door leaf", "cartel": "balloon hut sign/board",
            "waitingPositions": [path("waiting spots/waiting spot %d" % (i + 1)) for i in range(11)],
            "sewPositions": [path("sew spots/sew spot %d" % (i + 1)) for i in range(11)],
            "fireBalloon": path("Basket/fire")}},
        {"class": "FireBehaviourBalloon", "fields": {}}],
        children=[basket, envelope,
                  node("ropes", active=False, children=[
                      part("rope %d" % (k + 1), (0.9 * math.sin(k * 1.57), 0.02, 0.9 * math.cos(k * 1.57)),
                           (0.03, 0.03, 2.2), color=[0.6, 0.5, 0.35]) for k in range(4)]),
                  node("cloths", children=cloths),
                  node("sew spots", children=sew),
                  node("waiting spots", children=wait),
                  node("stored things", children=[
                      solid("crate %d" % (k + 1), (x, 0.3, z), (0.6, 0.6, 0.6), surface="wood")
                      for k, (x, z) in enumerate(((-0.5, 0.3), (0.4, -0.2), (0.1, 0.6)))]),
                  cut("start cut", (2.0, 2.0)), cut("preparing cut", (2.0, 2.0), False),
                  cut("floor cut", (2.0, 2.0), False), node("ready cut", active=False),
                  node("spots", children=[
                      node("watching", (2.8, 0, -2.6), rotation=(0, 315, 0)),
                      node("special waits", (-2.9, 0, -2.4), rotation=(0, 45, 0)),
                      node("crafter watches", (-3.2, 0, 0.4), rotation=(0, 90, 0)),
                      node("crafter done", (-2.6, 0, -1.6), rotation=(0, 60, 0))])])
    # The bottle holder on the basket's east side.
    L.obj("balloon bottle holder", position=(bx + 1.1, g, bz), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [0.4, 1.0, 0.8]}},
        {"class": "BombonasHolderTouchable", "fields": {"id": 88889, "actionName": "use"}}],
        children=[part("rack", (0, 0.5, 0), (0.35, 1.0, 0.75), color=DARK_METAL)])
    # The hut's front: its door and its turning sign, and the window the blue child keeps.
    LEAF_CLASS["balloon hut door leaf"] = ("CasetaDoorBehaviour", {})
    add_leaf(L, "balloon hut door", "door", {"shut": True}, (bx - 0.9, g, bz + 3.6), 1.0, 2.1, 0, "x")
    L.obj("balloon hut sign", position=(bx + 1.2, g, bz + 3.6), children=[
        solid("post", (0, 1.1, 0), (0.08, 2.2, 0.08), shape="Cylinder", color=DARK_METAL),
        node("board", (0, 2.3, 0), components=[{"class": "CartelCasetaRotation"}], children=[
            part("sign", (0, 0, 0), (0.9, 0.4, 0.04), color=[0.9, 0.85, 0.6])])])
    win = (bx - 3.2, bz + 3.6)
    L.obj("blue child window", position=(win[0], g, win[1]), children=[
        part("frame", (0, 1.3, 0), (0.9, 0.06, 0.08), color=[0.35, 0.25, 0.15]),
        node("pane", (0, 1.2, 0), children=[part("glass", (0, 0, 0), (0.8, 0.6, 0.02), color=[0.6, 0.7, 0.8])]),
        node("watch", (0, 1.0, -1.0), components=[trigger_box((1.6, 2.0, 1.4)),
                                                   {"class": "BlueChildDoorTrigger", "fields": {
                                                       "window": "blue child window/pane", "openedHeight": 1.75}}])])
    # The blue child behind his window, the crafter in the small room, the special child in the first bath.
    blue_fields = {
        "carSitPosition": "laundry van/Body/seat point", "balloonRecipe": "balloon recipe",
        "casetaDoor": "balloon hut door leaf", "trigger": "blue child talk", "blueChild": True,
        "messages": ["message_bc_hint%d" % (k + 1) for k in range(4)],
        "balloonPosition": path("spots/watching"), "idle_animations": ["idle", "idle_normal", "idle_think"]}
    L.obj("blue child", position=(win[0], g + 0.6, win[1] + 0.9), rotation=(0, 180, 0), components=[
        {"class": "BlueChildBehaviour", "fields": blue_fields}, {"class": "ChildFigure"}])
    L.obj("blue child talk", position=(win[0], g + 0.8, win[1] + 0.9), tag="Touchable", active=False, components=[
        {"class": "BoxCollider", "fields": {"size": [0.6, 1.2, 0.6]}},
        {"class": "BlueChildTouchableTrigger", "fields": {"child": "blue child", "actionName": "talk"}}])
    L.obj("crafter spots", position=(0, g, 0), children=[
        node("table seat", (15.0, 0, 10.6), rotation=(0, 180, 0)),
        node("stairs", (16.0, 0, 7.0), rotation=(0, 90, 0)),
        node("view", (17.8, 1.5, 7.0), rotation=(0, 270, 0))])
    L.obj("crafter table", position=(15.0, g, 9.9), children=[
        solid("top", (0, 0.4, 0), (1.2, 0.06, 0.6), surface="wood"),
        *[solid("leg %d" % (i + 1), (lx, 0.185, lz), (0.05, 0.37, 0.05), surface="wood")
          for i, (lx, lz) in enumerate([(-0.55, -0.25), (0.55, -0.25), (-0.55, 0.25), (0.55, 0.25)])],
        node("recipe", (0, 0.44, 0), children=[part("sheet", (0, 0, 0), (0.2, 0.01, 0.28), color=[0.9, 0.85, 0.7])])])
    laundry = [n for n, _, _, _ in LAUNDRY_CHILDREN]
    L.obj("crafter child", position=(15.0, g + 0.6, 10.6), rotation=(0, 180, 0), components=[
        {"class": "CrafterChildBehaviour", "fields": {
            "task": "CRAFT", "crafterSitPosition": "crafter spots/table seat", "stairsPosition": "crafter spots/stairs",
            "cam_cinematic_pos": "crafter spots/view", "tableRecipe": "crafter table/recipe", "trigger": "crafter talk",
            "childs": laundry, "crafterBalloonPosition": path("spots/crafter watches"),
            "crafterBalloonCompletedPosition": path("spots/crafter done"),
            "idle_animations": ["crafter_idle1", "idle_normal", "idle_think"]}},
        {"class": "ChildFigure"}])
    L.obj("crafter talk", position=(15.0, g + 0.8, 10.6), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"size": [0.6, 1.2, 0.6]}},
        {"class": "CrafterTouchableTrigger", "fields": {"child": "crafter child", "actionName": "talk"}}])
    L.obj("special spots", position=(0, g, 0), children=[
        node("toilet", (27.5, 0, 28.8), rotation=(0, 180, 0)), node("stand up", (27.5, 0, 28.0)),
        node("bedroom", (14.5, 0, 9.5), rotation=(0, 0, 0)), node("hiding seat", (14.0, 0, 36.0), rotation=(0, 270, 0)),
        node("hiding stand up", (13.4, 0, 36.0)), node("code", (14.0, 1.4, 11.8), active=False, children=[
            part("board", (0, 0, 0), (0.5, 0.3, 0.02), color=[0.95, 0.95, 0.9])])])
    L.obj("hiding bench", position=(14.3, g, 36.0), children=[
        solid("seat", (0, 0.22, 0), (0.4, 0.06, 1.2), surface="wood"),
        *[solid("leg %d" % (i + 1), (lx, 0.095, lz), (0.05, 0.19, 0.05), surface="wood")
          for i, (lx, lz) in enumerate([(-0.15, -0.5), (0.15, -0.5), (-0.15, 0.5), (0.15, 0.5)])],
        part("back", (0.2, 0.5, 0), (0.05, 0.5, 1.2), surface="wood")])
    L.obj("special child", position=(27.5, g + 0.6, 28.8), rotation=(0, 180, 0), components=[
        {"class": "SpecialChildBehaviour", "fields": {
            "task": "SECRET", "specialChild": True, "vaterSitPosition": "special spots/toilet",
            "standupVaterPosition": "special spots/stand up", "sleepingRoom": "special spots/bedroom",
            "esconditeSitPosition": "special spots/hiding seat", "standupEsconditePosition": "special spots/hiding stand up",
            "balloonPosition": path("spots/special waits"), "insideBalloonPosition": path("Basket/passengers/seat 12"),
            "code": "special spots/code"}},
        {"class": "ChildFigure"}])
    # Beside the laundry van: who stands near it. The laundry's way out, at its door to the grounds.
    vx, vz = VAN_AT
    L.obj("near van", position=(vx, g + 1.0, vz), active=False, components=[
        trigger_box((6.0, 2.0, 9.0)), {"class": "NearCarTriggersManager", "fields": {"blueChild": "blue child"}}])
    van = find(L, "laundry van")
    next(c for c in van["components"] if c["class"] == "LaundryCarController")["fields"]["carNearTriggers"] = ["near van"]
    L.obj("laundry way out", position=(47.3, g + 1.0, 9.0), components=[
        trigger_box((1.0, 2.0, 1.8)), {"class": "LaundryTrigger"}])
    # Eleven children gather at the clean basket on their way to the balloon: each counts as there within a
    # metre of it, so that the ring of those around it does not keep the rest away for ever.
    for name in laundry + ["crafter child", "blue child", "special child"]:
        fields = next(c for c in find(L, name)["components"] if c["class"].endswith("ChildBehaviour"))["fields"]
        fields["endReachedDistance"] = CHILD_REACH
    manager = next(c for c in find(L, "children")["components"] if c["class"] == "ChildsManager")["fields"]
    manager.update({"blueChild": "blue child", "crafterChild": "crafter child"})

LOCKER_GREEN = [0.34, 0.42, 0.36]


# What burns in the school, each one drawn shape that carries its own fire: (level, name, position of its
# middle, size, colour, extra fields). Close neighbours catch each other's flames.
BURNABLES = (
    # Cardboard boxes along the gym's north wall, either side of its door, one on top of two others.
    [("ground", "gym box %d" % (i + 1), (x, y, 11.3), (0.6, 0.6, 0.6), [0.55, 0.42, 0.26], {})
     for i, (x, y) in enumerate([(38.6, 0.3), (39.3, 0.3), (40.0, 0.3), (44.0, 0.3), (44.7, 0.3), (45.4, 0.3),
                                 (46.1, 0.3), (46.8, 0.3), (44.35, 0.9)])] +
    [("ground", "gym mat %d" % (i + 1), (45.5, 0.04 + i * 0.08, 6.5), (1.8, 0.08, 0.9), [0.25, 0.3, 0.45], {})
     for i in range(3)] +
    [("ground", "classroom curtain %d" % (i + 1), (0.14, 1.4, z), (0.05, 2.2, 0.9), [0.45, 0.12, 0.12], {})
     for i, z in enumerate((20.0, 20.95))] +
    [("ground", "flour sack %d" % (i + 1), (10.6 + (i % 2) * 0.55, 0.3, 10.9 - (i // 2) * 0.55), (0.5, 0.6, 0.45),
      [0.78, 0.74, 0.62], {}) for i in range(4)] +
    # On the hall's north wall either side of the stairs' doorway (x 21.5 to 24.5), clear of its gap.
    [("ground", "hall banner %d" % (i + 1), (x, 2.0, 11.85), (0.8, 1.6, 0.03), [0.5, 0.1, 0.12], {})
     for i, x in enumerate((20.8, 25.8))] +
    # The secretary's steel filing box darkens in a blast but never burns.
    [("ground", "steel filing box", (33.0, 0.3, 1.0), (0.5, 0.6, 0.5), [0.4, 0.42, 0.44], {"metallicBehaviour": True})]
)


def fire(L):
    # A torch's flame touches what any flame touches; in the hand it passes through its holder.
    L.obj("fire settings", components=[{"class": "FireSettings", "fields": {
        "fireTemplate": "flames", "collisionPlayer": FLAME_LAYERS, "noCollisionPlayer": FLAME_LAYERS & ~PLAYER_LAYER}}])
    L.obj("effects", components=[{"class": "EffectReferences", "fields": {
        "explosion": "explosion", "checkExplosionLayers": 1 << 9}}])
    for (lvl, name, (x, y, z), size, colour, extra) in BURNABLES:
        L.obj(name, position=(x, LEVEL_Y[lvl] + y, z), scale=size, components=[
            {"class": "LevelShape", "fields": {"color": colour}},
            {"class": "BoxCollider", "fields": {}},
            {"class": "FireBehaviourCloth", "fields": dict({"meshes": [name]}, **extra)}])
    g = LEVEL_Y["ground"]
    # The dynamite box in the garage, and the pots box in the kitchen (there once bought).
    L.obj("dynamite box", position=(70.0, g, 0.6), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.22, 0], "size": [0.7, 0.44, 0.45]}},
        {"class": "DynamiteBoxBehaviour", "fields": {"id": 9870, "labelName": "hud_dynamite", "actionName": "take",
                                                     "dynamite_template": "dynamite"}}],
          children=[part("crate", (0, 0.2, 0), (0.7, 0.4, 0.45), surface="wood", color=[0.8, 0.6, 0.45]),
                    part("band", (0, 0.3, 0), (0.72, 0.08, 0.47), color=[0.62, 0.08, 0.05]),
                    *[part("stick %d" % (i + 1), (-0.2 + i * 0.1, 0.42, 0), (0.035, 0.03, 0.035), shape="Cylinder",
                           color=[0.72, 0.1, 0.08]) for i in range(5)]])
    L.obj("pots box", position=(10.6, g, 9.0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.25, 0], "size": [0.8, 0.5, 0.5]}},
        {"class": "OllasBoxBehaviour", "fields": {"id": 9871, "labelName": "shop_pots_box", "actionName": "take",
                                                  "olla_template": "olla"}}],
          children=[part("crate", (0, 0.22, 0), (0.8, 0.44, 0.5), surface="wood", color=[0.6, 0.5, 0.4]),
                    *[part("pot %d" % (i + 1), (-0.24 + i * 0.24, 0.5, 0), (0.18, 0.1, 0.18), shape="Sphere",
                           color=[0.55, 0.3, 0.18]) for i in range(3)]])



# The cemetery: eight tombs along the four tomb rows, each a mound dug in two shovel strokes over a coffin
# whose lid is then thrown off; in each coffin wait the bodies the level start draws from (five nuns', with
# their urns, and three children's, with their hands; the second child's body hides the ground stone). The
# gate from the park stays shut (and the one to the parking for good) until the hub opens it. The wheel drawer
# stands under the letter wheels in the mausoleum, and the puzzle nun's name plate on the board by the gate.
NUN_NAMES = ["Sister Agueda", "Sister Benigna", "Sister Clemencia", "Sister Dolores", "Sister Eulalia"]
GREEK = ["\u03a9", "\u03a3", "\u0398", "\u0394", "\u0393", "\u03a8", "\u039e", "\u0391"]  # Omega .. Alpha
TOMB_PLOTS = [(28.0, 52.2), (30.0, 52.2), (28.0, 58.2), (30.0, 58.2),
              (45.0, 52.2), (47.0, 52.2), (45.0, 58.2), (47.0, 58.2)]
TOMB_ROW_FACE = 46.0  # z of the middle tomb row's south face, where the wheel drawer opens
TOMB_CHILDREN = 3     # the children's tombs left by the draw: each tomb holds as many child records
EARTH = [0.3, 0.22, 0.14]
COFFIN = [0.32, 0.2, 0.12]


COFFIN_SIZE = (0.56, 0.24, 1.8)
COFFIN_BOARD = 0.04    # its sides' thickness
COFFIN_BOTTOM = 0.14   # its bottom's, up to where the bodies lie


def coffin_boards():
    """The boards of a coffin, in its frame scaled to its size (a unit box about its middle)."""
    w, h, d = COFFIN_SIZE
    sx, sz, sb = COFFIN_BOARD / w, COFFIN_BOARD / d, COFFIN_BOTTOM / h
    look = {"surface": "wood", "color": COFFIN}
    return [solid("bottom", (0, -0.5 + sb / 2, 0), (1, sb, 1), **look),
            solid("west side", (-0.5 + sx / 2, 0, 0), (sx, 1, 1), **look),
            solid("east side", (0.5 - sx / 2, 0, 0), (sx, 1, 1), **look),
            solid("head", (0, 0, -0.5 + sz / 2), (1 - 2 * sx, 1, sz), **look),
            solid("foot", (0, 0, 0.5 - sz / 2), (1 - 2 * sx, 1, sz), **look)]


def cemetery(L):
    def named(name):
        def walk(objs):
            for o in objs:
                if o["name"] == name:
                    return o
                found = walk(o.get("children", []))
                if found:
                    return found
            return None
        return walk(L.objects)
    g = LEVEL_Y["ground"]
    tombs = []
    for t, (x, z) in enumerate(TOMB_PLOTS, 1):
        name = "tomb %d" % t
        tombs.append(name)
        tomb = L.obj(name, position=(x, g, z), tag="Touchable")
        # The ground at each dig stage: the mound, half of it, the pit's rim round the bare coffin. The tomb's
        # collider takes the shape of the stage's ground. The whole mound is higher than a child's step, so the
        # walkers' ways go round it until the first stroke lowers it.
        stages = [((0, 0.28, 0), (1.4, 0.56, 2.1)), ((0, 0.2, 0), (1.4, 0.4, 2.1)), ((0, 0.01, 0), (1.4, 0.02, 2.1))]
        for i, (at, size) in enumerate(stages):
            comps = [{"class": "LevelShape", "fields": {"surface": "grass" if i == 0 else "", "color": EARTH}}]
            if i == 0:
                comps.append({"class": "NavMeshCut", "fields": {"rectangle": [size[0], size[2]], "height": 1.2}})
            L.obj("%s ground %d" % (name, i), parent=name, position=at, scale=size, active=(i == 0), components=comps)
        bodies = []
        for k in range(TOMB_CHILDREN):
            # The body's own frame is unscaled, so that the stone it hides keeps its size.
            comps = [{"class": "ChildTombStonePosition", "fields": {
                "localStonePosition": [0.12, 0.0, 0.3], "localStoneRotation": [0, 0, 0]}}] if k == 1 else []
            L.obj("%s child %d" % (name, k), parent=name, position=(0, 0.2, -0.1), active=False, components=comps,
                  children=[part("figure", (0, 0, 0), (0.3, 0.1, 1.0), color=[0.82, 0.78, 0.7])])
            L.obj("%s child %d hand" % (name, k), parent=name, position=(0.12, 0.27, 0.5), scale=(0.06, 0.04, 0.1),
                  active=False, components=[{"class": "LevelShape", "fields": {"shape": "Sphere", "color": [0.82, 0.78, 0.7]}}])
        for n in range(5):
            L.obj("%s nun %d" % (name, n), parent=name, position=(0, 0.2, 0), scale=(0.4, 0.1, 1.6), active=False,
                  components=[{"class": "LevelShape", "fields": {"color": [0.12, 0.11, 0.12]}}])
            L.obj("%s nun %d urn" % (name, n), parent=name, position=(0.5, 0.12, 0.85), scale=(0.16, 0.24, 0.16),
                  active=False, components=[{"class": "LevelShape", "fields": {"shape": "Cylinder", "color": [0.5, 0.42, 0.3]}}])
        L.obj("%s book" % name, parent=name, position=(0, 0.62, -1.12), scale=(0.22, 0.04, 0.3), active=False,
              components=[{"class": "LevelShape", "fields": {"color": [0.35, 0.08, 0.08]}}])
        # The coffin is solid wood, open at its top once its lid is off: a thick bottom, on which the body
        # lies, and four sides a lid thrown against them or let fall onto them does not pass through.
        L.obj("%s coffin" % name, parent=name, position=(0, 0.12, 0), scale=COFFIN_SIZE, children=coffin_boards())
        # Lifted, the lid is thrown clear of its coffin onto the ground beside the pit, so that what lies in the
        # coffin shows.
        L.obj("%s lid" % name, parent=name, position=(0, 0.27, 0), scale=(0.6, 0.05, 1.85), tag="Touchable", components=[
            {"class": "LevelShape", "fields": {"surface": "wood", "color": [0.38, 0.25, 0.15]}},
            {"class": "BoxCollider", "fields": {}}, {"class": "Rigidbody", "fields": {"mass": 6.0}},
            {"class": "TombDoorBehaviour", "fields": {"forceVector": [16.0 if t % 2 else -16.0, 12.0, 1.0],
                                                      "openAnimType": "OutQuad", "labelName": "coffin",
                                                      "actionName": "open"}}])
        tomb["components"] = [
            {"class": "BoxCollider", "fields": {"center": [0, 0.28, 0], "size": [1.4, 0.56, 2.1]}},
            {"class": "TombBehaviour", "fields": {
                "labelName": "tomb", "actionName": "dig",
                "ataud": name + " coffin", "ataud_door": name + " lid",
                "meshes": ["%s ground %d" % (name, i) for i in range(3)], "nunBook": name + " book",
                "child_tombs.body": ["%s child %d" % (name, k) for k in range(TOMB_CHILDREN)],
                "child_tombs.hand": ["%s child %d hand" % (name, k) for k in range(TOMB_CHILDREN)],
                "nun_tombs.body": ["%s nun %d" % (name, n) for n in range(5)],
                "nun_tombs.urna": ["%s nun %d urn" % (name, n) for n in range(5)],
                "nun_tombs.nunID": list(range(5)), "nun_tombs.nunName": NUN_NAMES}}]
    # The gate from the park: a grille across the gateway, turning about its hinge post (the hinge's frame
    # points its Z axis up); the cemetery opens it, nobody else.
    L.obj("cemetery gate hinge", position=(28.8, g, 40.0), rotation=(-90, 0, 0))
    bars = [part("rail %d" % i, (1.2, 0, hy), (2.4, 0.04, 0.06), color=[0.22, 0.22, 0.24]) for i, hy in ((1, 0.2), (2, 2.0))]
    bars += [part("bar %d" % i, (0.1 + i * 0.2, 0, 1.1), (0.03, 0.03, 2.2), color=[0.22, 0.22, 0.24]) for i in range(12)]
    # The grille's own cut goes with it: swung open it stands 2.4 m out into the park beside the gateway,
    # and the walkers' ways go round its end instead of into it.
    L.obj("cemetery gate", parent="cemetery gate hinge", components=[
        {"class": "BoxCollider", "fields": {"center": [1.2, 0, 1.1], "size": [2.4, 0.08, 2.2]}},
        {"class": "NavMeshCut", "fields": {"rectangle": [2.4, CUT_DEPTH], "height": 2.4, "center": [1.2, 0, 1.1]}}],
        children=bars)
    L.obj("cemetery gate cut", position=(30.0, g, 40.0), components=[
        {"class": "NavMeshCut", "fields": {"rectangle": [2.4, 0.4], "height": 2.4, "center": [0, 1.0, 0]}}])
    # The gate to the parking stays shut for good.
    leaf = named("gate cemetery to parking leaf")
    leaf["rotation"] = [0.0, 90.0, 0.0]
    for comp in leaf["components"]:
        if comp["class"] == "OpenCloseBehaviour":
            comp["fields"].update({"startingState": "CLOSED_FOREVER", "nunCanOpenIfClosed": False})
    # The board with the nuns' name plates, by the gate inside.
    L.obj("cemetery blackboard", position=(26.0, g + 1.5, 40.3), scale=(1.6, 1.0, 0.05),
          components=[{"class": "LevelShape", "fields": {"color": [0.08, 0.14, 0.1]}}])
    for n in range(5):
        L.obj("blackboard name %d" % n, position=(25.5 + n * 0.25, g + 1.5, 40.34), scale=(0.2, 0.5, 0.01), active=False,
              components=[{"class": "LevelShape", "fields": {"color": [0.9, 0.9, 0.85]}}])
    # The letter wheels on the face of their block on the middle tomb row, and under them, in the row's stone,
    # the drawer they lock, sliding out along its frame's X axis (south); the moon stone lies in it.
    block = named("greek wheels")
    wx, wy, wz = block["position"]
    face = wz - block["scale"][2] / 2
    L.obj("greek drawer frame", position=(wx, LEVEL_Y["ground"] + 0.3, TOMB_ROW_FACE), rotation=(0, 90, 0))
    wood = [0.4, 0.28, 0.18]
    L.obj("greek drawer", parent="greek drawer frame", tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [0.01, 0, 0], "size": [0.02, 0.1, 0.4]}},
        {"class": "OpenCloseBehaviour", "fields": {"type": "DRAWER", "startingState": "CLOSED_FOREVER",
                                                   "openedHeight": 0.28, "closedHeight": 0, "labelName": "drawer",
                                                   "actionName": "open", "audioOpen": "open_drawer_01",
                                                   "audioClose": "close_drawer_01"}}],
          children=[part("front", (0.01, 0, 0), (0.02, 0.1, 0.4), surface="wood", color=wood),
                    part("bottom", (-0.15, -0.055, 0), (0.3, 0.01, 0.38), surface="wood", color=wood),
                    part("side 1", (-0.15, -0.02, 0.19), (0.3, 0.07, 0.01), surface="wood", color=wood),
                    part("side 2", (-0.15, -0.02, -0.19), (0.3, 0.07, 0.01), surface="wood", color=wood)])
    # The stones in the drawer and under the mound stay where they are put until taken.
    named("moon stone").update({"parent": "greek drawer", "position": [-0.15, 0.0, 0.0]})
    for stone in ("moon stone", "ground stone"):
        for comp in named(stone)["components"]:
            if comp["class"] == "Rigidbody":
                comp["fields"]["isKinematic"] = True
    wheels = []
    for i in range(3):
        w = "greek wheel %d" % (i + 1)
        wheels.append(w)
        L.obj(w, position=(wx - 0.2 + 0.2 * i, wy, face - 0.04), scale=(0.16, 0.16, 0.06), tag="Touchable", components=[
            {"class": "LevelShape", "fields": {"shape": "Sphere", "color": [0.6, 0.55, 0.45]}},
            {"class": "BoxCollider", "fields": {}},
            {"class": "GreekLetterCodeBehaviour", "fields": {"drawer": "cemetery", "labelName": "greek_wheel",
                                                             "actionName": "turn"}}])
    L.obj("cemetery", components=[
        {"class": "TombsManager", "fields": {
            "tombs": tombs, "caracters.letter": list(range(8)), "caracters.caracterString": GREEK,
            "cemeteryDoor": "cemetery gate", "blackboard_nun_names": ["blackboard name %d" % n for n in range(5)],
            "nmc": "cemetery gate cut", "ground_stone_takeable": "ground stone",
            "stonesBehaviour": "mausoleum stones"}},
        {"class": "CodeDrawerBehaviour", "fields": {"drawer": "greek drawer", "greekLetters": wheels}}])


# The mausoleum's double door across its doorway from the cemetery, each leaf hung at its jamb and swinging in,
# shut until the three stones sit in the holes of the plaque beside it; the stones' shown copies wait in the
# holes, switched off. With the cemetery chapter done the loose stones go and the nun's safe shows open.
MAUSOLEUM_DOOR = (38.0, 54.0, 1.6)   # x and z of the doorway's middle, its width
STONE_HOLES = [("SUN", 39.5), ("MOON", 40.1), ("GROUND", 40.7)]   # x along the plaque


def mausoleum(L):
    g = LEVEL_Y["ground"]
    x, z, width = MAUSOLEUM_DOOR
    half = width / 2
    leaves = ["mausoleum door west", "mausoleum door east"]
    for leaf, other, hinge, sign, open_yaw in ((leaves[0], leaves[1], x - half, 1, -90),
                                               (leaves[1], leaves[0], x + half, -1, 90)):
        L.obj(leaf, position=(hinge, g, z), tag="Touchable", components=[
            {"class": "MausoleoDoorBehaviour", "fields": {
                "rotationOpened": [0, open_yaw, 0], "openCurve": [[0, 0, 0, 0], [1, 1, 0, 0]], "actionTime": 2.5,
                "audioOpen": "door_old", "noiseLocalPosition": r3((sign * half / 2, 1.0, 0)), "otherDoor": other}},
            {"class": "BoxCollider", "fields": {"center": r3((sign * half / 2, 1.1, 0)), "size": r3((half, 2.2, 0.1))}},
            {"class": "NavMeshCut", "fields": {"rectangle": r3((half, CUT_DEPTH)), "height": 2.4,
                                               "center": r3((sign * half / 2, 1.0, 0))}}],
              children=[part("slab", (sign * half / 2, 1.1, 0), (half - 0.01, 2.18, 0.08), surface="stone",
                             color=[0.42, 0.42, 0.4]),
                        part("ring", (sign * (half - 0.12), 1.05, -0.05), (0.1, 0.1, 0.02), shape="Sphere",
                             color=[0.3, 0.28, 0.22])])
    plaque = next(o for o in L.objects if o["name"] == "mausoleum stones")
    py, pz = plaque["position"][1], plaque["position"][2] - plaque["scale"][2] / 2
    holes = []
    for kind, hx in STONE_HOLES:
        hole = "stone hole %s" % kind.lower()
        holes.append("set %s stone" % kind.lower())
        L.obj(hole, position=(hx, py, pz - 0.015), scale=(0.18, 0.18, 0.03), tag="Touchable", components=[
            {"class": "LevelShape", "fields": {"color": [0.06, 0.06, 0.06]}},
            {"class": "BoxCollider", "fields": {}},
            {"class": "SpecialStoneHoleBehaviour", "fields": {"stoneType": kind, "door": "mausoleum stones"}}])
        L.obj(holes[-1], position=(hx, py, pz - 0.04), scale=STONE_SIZE, components=[
            {"class": "LevelShape", "fields": {"shape": "Sphere", "color": list(STONE_COLOURS[kind])}}])
    plaque["components"].append({"class": "MausoleoStonesBehaviour", "fields": {
        "stones.stoneType": [kind for kind, _ in STONE_HOLES], "stones.stone": holes, "doors": leaves,
        "stone_takeables": ["ground stone", "moon stone", "sun stone"], "safe": "safe door"}})


def fire_templates():
    # Flames: warm, additive, rising and dying red, their particles stopping at what they touch (which is how
    # a fire spreads), with a thin dark smoke above them.
    flames = {"name": "flames", "components": [
        {"class": "ParticleSystem", "fields": {
            "playOnAwake": False, "startLifetime": [0.5, 0.9], "startSpeed": [0.2, 0.5], "startSize": [0.45, 0.75],
            "rateOverTime": 30, "randomDirection": 0.3, "gravityModifier": -0.25, "collision": True,
            "collidesWith": FLAME_LAYERS,
            "worldSpace": True, "shader": "Particles/Additive",
            "colorOverLifetime": [0, 1, 0.85, 0.5, 0, 0.12, 1, 0.7, 0.3, 0.9, 0.5, 1, 0.4, 0.08, 0.7,
                                  1, 0.6, 0.1, 0.02, 0],
            "sizeOverLifetime": [0, 0.6, 0.4, 1, 1, 0.3]}},
        {"class": "FireEmitter"}],
        "children": [{"name": "smoke", "rotation": [-90, 0, 0], "position": [0, 0.4, 0], "components": [
            {"class": "ParticleSystem", "fields": {
                "playOnAwake": False, "startLifetime": [1.5, 2.5], "startSpeed": [0.3, 0.6], "startSize": [0.4, 0.7],
                "rateOverTime": 6, "shape": "Cone", "shapeAngle": 15, "shapeRadius": 0.2, "worldSpace": True,
                "gravityModifier": -0.02, "shader": "Particles/Alpha Blended",
                "colorOverLifetime": [0, 0.12, 0.11, 0.1, 0, 0.2, 0.12, 0.11, 0.1, 0.35, 1, 0.2, 0.19, 0.18, 0],
                "sizeOverLifetime": [0, 0.5, 1, 1.6]}}]}]}
    # The explosion: a flash of sparks outwards and a puff of smoke, once.
    explosion = {"name": "explosion", "components": [
        {"class": "ParticleSystem", "fields": {
            "playOnAwake": False, "loop": False, "duration": 0.4, "rateOverTime": 0, "bursts": [0, 60],
            "shape": "Sphere", "shapeRadius": 0.3, "startLifetime": [0.25, 0.6], "startSpeed": [2.5, 6],
            "startSize": [0.3, 0.8], "shader": "Particles/Additive", "worldSpace": True,
            "colorOverLifetime": [0, 1, 0.95, 0.7, 1, 0.3, 1, 0.6, 0.2, 0.8, 1, 0.5, 0.1, 0.02, 0],
            "sizeOverLifetime": [0, 0.5, 0.3, 1.2, 1, 0.4]}}],
        "children": [{"name": "smoke", "components": [
            {"class": "ParticleSystem", "fields": {
                "playOnAwake": False, "loop": False, "duration": 0.4, "rateOverTime": 0, "bursts": [0.05, 20],
                "shape": "Sphere", "shapeRadius": 0.4, "startLifetime": [1.5, 2.5], "startSpeed": [0.5, 1.5],
                "startSize": [0.8, 1.4], "gravityModifier": -0.03, "shader": "Particles/Alpha Blended",
                "worldSpace": True,
                "colorOverLifetime": [0, 0.2, 0.18, 0.16, 0.6, 1, 0.15, 0.14, 0.13, 0],
                "sizeOverLifetime": [0, 0.6, 1, 1.5]}}]}]}
    stick = {"name": "dynamite", "tag": "Takeable", "scale": [0.035, 0.11, 0.035], "components": [
        {"class": "LevelShape", "fields": {"shape": "Cylinder", "color": [0.72, 0.1, 0.08]}},
        {"class": "BoxCollider", "fields": {"size": [1, 2, 1]}},
        {"class": "Rigidbody", "fields": {"mass": 0.3}},
        {"class": "DynamiteTakeable", "fields": {"labelName": "hud_dynamite", "actionName": "take",
                                                 "fallSound": "fall_wood"}},
        {"class": "FireBehaviourTakeable", "fields": {"meshes": ["dynamite"], "burnTime": 5}}]}
    olla = {"name": "olla", "tag": "Takeable", "scale": [0.2, 0.16, 0.2], "components": [
        {"class": "LevelShape", "fields": {"shape": "Sphere", "color": [0.55, 0.3, 0.18]}},
        {"class": "BoxCollider", "fields": {}},
        {"class": "Rigidbody", "fields": {"mass": 0.8}},
        {"class": "OllaTakeable", "fields": {"labelName": "hud_pot", "actionName": "take", "fallSound": "fall_wood"}},
        {"class": "FireBehaviourTakeable", "fields": {"meshes": ["olla"], "burnTime": 5}}]}
    return [flames, explosion, stick, olla]


# ---------------------------------------------------------------------------------------------------------
# Dream mode: five letters floating over spots all round the school, hidden until a dream run starts and
# put over five of the spots drawn at random; the first letter of the first dream run ever floats before
# the child's bed. Each letter is built of strokes on a grid of 0.1 m cells, 5 wide and 7 high:
# (x0, y0, x1, y1, turn about the view axis in degrees).
# ---------------------------------------------------------------------------------------------------------
DREAM_GLYPHS = {
    "D": [(0, 0, 1, 7, 0), (1, 6, 4, 7, 0), (1, 0, 4, 1, 0), (4, 1, 5, 6, 0)],
    "R": [(0, 0, 1, 7, 0), (1, 6, 4, 7, 0), (1, 3, 4, 4, 0), (4, 4, 5, 6, 0), (2.4, 0.2, 3.4, 3.2, 30)],
    "E": [(0, 0, 1, 7, 0), (1, 6, 5, 7, 0), (1, 3, 4, 4, 0), (1, 0, 5, 1, 0)],
    "A": [(0, 0, 1, 6, 0), (4, 0, 5, 6, 0), (1, 6, 4, 7, 0), (1, 3, 4, 4, 0)],
    "M": [(0, 0, 1, 7, 0), (4, 0, 5, 7, 0), (1, 5, 2, 6, 0), (3, 5, 4, 6, 0), (2, 4, 3, 5, 0)],
}
DREAM_WORD = "DREAM"
DREAM_CELL = 0.1            # m
DREAM_COLOUR = [0.78, 0.86, 1.0]
DREAM_GLOW = [0.45, 0.55, 0.9]
DREAM_FOUND = [1.0, 0.86, 0.45, 1.0]   # a found letter in the interface's row
# Where the letters may float (storey, x, z): open floor in rooms the child reaches with every door open.
DREAM_SPOTS = [
    ("upper", 9.0, 14.0), ("upper", 14.0, 7.0), ("upper", 22.0, 6.0), ("upper", 30.0, 7.0),
    ("upper", 38.0, 5.0), ("upper", 45.0, 6.0), ("upper", 5.0, 23.0), ("upper", 30.0, 21.0),
    ("upper", 44.0, 25.0), ("ground", 6.0, 4.0), ("ground", 25.0, 6.0), ("ground", 43.0, 7.0),
    ("ground", 5.0, 28.5), ("ground", 30.5, 20.0), ("ground", 34.0, 4.0), ("ground", 16.0, 3.0),
]
DREAM_START = ("upper", 5.0, 6.5)   # before the child's bed, along the way he faces when he wakes


def dream_letter(key):
    strokes = []
    for i, (x0, y0, x1, y1, turn) in enumerate(DREAM_GLYPHS[key]):
        # Read from the letter's front (+z, which turns to the child): its x runs to the reader's right as -x.
        cx, cy = -((x0 + x1) / 2 - 2.5) * DREAM_CELL, ((y0 + y1) / 2 - 3.5) * DREAM_CELL
        strokes.append(shape_obj("stroke %d" % (i + 1), (cx, cy, 0), ((x1 - x0) * DREAM_CELL, (y1 - y0) * DREAM_CELL, 0.08),
                                 rotation=(0, 0, -turn) if turn else None, color=DREAM_COLOUR, emission=DREAM_GLOW))
    return strokes


def dream(L):
    for spot in DREAM_SPOTS + [DREAM_START]:
        lvl, x, z = spot
        for (flvl, name, x0, z0, x1, z1, h, _) in FURNITURE:
            if flvl == lvl and x0 - 0.6 < x < x1 + 0.6 and z0 - 0.6 < z < z1 + 0.6:
                raise SystemExit("dream spot %s stands in the %s" % (spot, name))
    spots = []
    for i, (lvl, x, z) in enumerate(DREAM_SPOTS):
        spots.append(L.block("marker", "dream spot %d" % (i + 1), position=(x, LEVEL_Y[lvl], z), yaw=0)["name"])
    lvl, x, z = DREAM_START
    start = L.block("marker", "dream start", position=(x, LEVEL_Y[lvl], z), yaw=0)["name"]
    letters = []
    for i, key in enumerate(DREAM_WORD):
        # Hidden at its own spot until a run starts and draws it a spot.
        lvl, x, z = DREAM_SPOTS[i]
        name = L.obj("dream letter " + key, position=(x, LEVEL_Y[lvl] + 1.2, z), active=False, components=[
            trigger_box((0.9, 2.0, 0.9), (0, -0.5, 0)), {"class": "DreamLetterBehaviour", "fields": {"letter": key}}],
            children=dream_letter(key))["name"]
        letters.append(name)
    L.obj("dream mode", components=[{"class": "DreamModeManager", "fields": {
        "activateItems": letters, "letterItems.letterCube": letters, "letterItems.letter": list(DREAM_WORD),
        "letterPositions": spots, "startPosition": start, "opaqueLetter": DREAM_FOUND}}])


# ---------------------------------------------------------------------------------------------------------
# The room puzzles: the code keypads of the nun room and the laundry doors, and the wall clock of the
# secretary's office with its little locked door.
# ---------------------------------------------------------------------------------------------------------
KEYPADS = [  # (name, storey, x, z, yaw that turns its local X out of the wall, door leaf, code type)
    ("nun room keypad", "upper", 16.2, 15.9, 90, "nun room code door leaf", "NUN_ROOM"),
    ("laundry keypad", "ground", 47.9, 10.2, 180, "laundry code door leaf", "LAUNDRY"),
]
# Seven-segment digits: which of the segments a (top), b, c (right, top to bottom), d (bottom), e, f (left,
# bottom to top), g (middle) each key's sign lights.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg",
            "7": "abc", "8": "abcdefg", "9": "abcdfg", "C": "adef"}
KEYPAD_BODY = [0.15, 0.15, 0.16]
KEY_CAP = [0.72, 0.7, 0.64]
KEY_SIGN = [0.08, 0.08, 0.08]


def segment_sign(ch, x, h, colour):
    """A sign of thin bars on a face whose outward normal is local +X, `h` high, centred on local y = z = 0
    (local +Z to the viewer's right)."""
    w, t = h * 0.5, h * 0.14
    bars = {"a": (0, h / 2, w, t), "g": (0, 0, w, t), "d": (0, -h / 2, w, t),
            "b": (w / 2, h / 4, t, h / 2), "c": (w / 2, -h / 4, t, h / 2),
            "f": (-w / 2, h / 4, t, h / 2), "e": (-w / 2, -h / 4, t, h / 2)}
    return [part("sign %s" % seg, (x, by, bz), (0.002, bh, bw), color=colour)
            for seg in SEGMENTS[ch] for (bz, by, bw, bh) in [bars[seg]]]


def keypad(L, name, lvl, x, z, yaw, door, code_type):
    """A keypad on the wall beside its door: a metal case, a display of four digits over a grid of twelve
    keys (1 to 9, then clear, 0 and accept) that stand out of the case along the keypad's local X."""
    y = LEVEL_Y[lvl] + 1.3
    children = [part("case", (0.01, 0, 0), (0.02, 0.3, 0.2), color=KEYPAD_BODY),
                part("display", (0.0205, 0.095, 0), (0.002, 0.06, 0.17), color=[0.04, 0.09, 0.06],
                     emission=[0.02, 0.07, 0.035])]
    digits = []
    for i in range(4):
        label = "digit %d" % (i + 1)
        digits.append("%s/%s" % (name, label))
        children.append(keypad_digit(label, (0.0215, 0.095, -0.06 + i * 0.04)))
    keys = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", "OK"]
    for n, key in enumerate(keys):
        row, col = divmod(n, 3)
        number = {"C": -2, "OK": -1}.get(key, None)
        number = int(key) if number is None else number
        cap = {"C": [0.62, 0.14, 0.1], "OK": [0.2, 0.5, 0.24]}.get(key, KEY_CAP)
        signs = (segment_sign(key, 0.0071, 0.022, KEY_SIGN if key not in ("C",) else [0.95, 0.92, 0.85])
                 if key != "OK" else
                 [shape_obj("tick short", (0.0071, -0.003, -0.006), (0.002, 0.012, 0.004), rotation=(-45, 0, 0),
                            color=[0.95, 0.92, 0.85]),
                  shape_obj("tick long", (0.0071, 0.002, 0.004), (0.002, 0.022, 0.004), rotation=(35, 0, 0),
                            color=[0.95, 0.92, 0.85])])
        children.append(node("key %s" % key, (0.033, 0.03 - row * 0.052, -0.052 + col * 0.052), tag="Touchable",
                             components=[{"class": "BoxCollider", "fields": {"size": [0.014, 0.044, 0.044]}},
                                         {"class": "RoomCodeButtonBehaviour", "fields": {"number": number}}],
                             children=[part("cap", (0, 0, 0), (0.014, 0.044, 0.044), color=cap)] + signs))
    L.obj(name, position=(x, y, z), rotation=(0, yaw, 0), components=[
        {"class": "RoomCodeBehaviour", "fields": {"text": digits, "door": door, "codeType": code_type}}],
        children=children)


def wall_clock(L):
    """The wall clock on the west wall of the secretary's office: its face with two hands, a knob under it for each hand, the
    time to set written on a card beside it, the button that confirms the time and the little locked door
    in the case's foot. Its local Z points into the wall; the face looks along local -Z."""
    g = LEVEL_Y["ground"]
    wood, dark, face = [0.36, 0.25, 0.16], [0.08, 0.07, 0.06], [0.9, 0.87, 0.78]
    start = {"hours": 7, "minutes": 4}   # where the hands stand when the level starts, in twelfths of a turn
    children = [part("case", (0, 0, -0.04), (0.62, 0.62, 0.08), surface="wood", color=wood),
                shape_obj("face", (0, 0, -0.082), (0.52, 0.002, 0.52), rotation=(-90, 0, 0), shape="Cylinder",
                          color=face),
                shape_obj("centre", (0, 0, -0.098), (0.03, 0.004, 0.03), rotation=(-90, 0, 0), shape="Cylinder",
                          color=dark),
                part("base", (0, -0.38, -0.04), (0.5, 0.14, 0.08), surface="wood", color=wood)]
    for h in range(12):
        a = math.radians(h * 30)
        long = h % 3 == 0
        # Clockwise as seen from the front: local +X is the viewer's right.
        children.append(shape_obj("tick %d" % (h if h else 12), (0.22 * math.sin(a), 0.22 * math.cos(a), -0.086),
                                  (0.012, 0.045 if long else 0.025, 0.004), rotation=(0, 0, -h * 30), color=dark))
    for kind, length, width, depth in (("hours", 0.13, 0.022, -0.088), ("minutes", 0.2, 0.012, -0.093)):
        children.append(node("%s hand" % kind, (0, 0, depth), rotation=(0, 0, -30 * start[kind]),
                             children=[part("bar", (0, length / 2 - 0.02, 0), (width, length, 0.004), color=dark)]))
    for kind, side in (("hours", -1), ("minutes", 1)):
        children.append(node("%s knob" % kind, (side * 0.15, -0.38, -0.1), rotation=(-90, 0, 0), tag="Touchable",
                             components=[{"class": "BoxCollider", "fields": {"size": [0.08, 0.05, 0.08]}},
                                         {"class": "ClockHandBehaviour", "fields": {
                                             "handType": kind.upper(), "currentRotation": start[kind],
                                             "hand": "wall clock/%s hand" % kind}}],
                             children=[part("knob", (0, 0, 0), (0.07, 0.02, 0.07), shape="Cylinder",
                                            color=[0.55, 0.45, 0.25]),
                                       part("notch", (0, 0.021, 0.022), (0.012, 0.004, 0.03), color=dark)]))
    # The button between the knobs, pushed in along its local X (turned to face the room).
    children.append(node("button", (0, -0.38, -0.08), rotation=(0, 90, 0), children=[
        node("push", (0.01, 0, 0), tag="Touchable",
             components=[{"class": "BoxCollider", "fields": {"size": [0.04, 0.06, 0.06]}},
                         {"class": "ClockButtonBehaviour", "fields": {"clock": "wall clock"}}],
             children=[part("cap", (0, 0, 0), (0.03, 0.05, 0.05), color=[0.6, 0.1, 0.08])])]))
    # The card with the time to set, hours and minutes in two columns.
    children.append(node("time card", (0.5, 0.0, -0.005), children=[
        part("card", (0, 0, 0.0), (0.24, 0.16, 0.01), color=[0.86, 0.82, 0.7]),
        *time_card_labels()]))
    # The clock's foot: a little cupboard with a door locked until the time is right.
    children.append(part("foot", (0, -0.62, -0.06), (0.36, 0.34, 0.12), surface="wood", color=wood))
    children.append(node("door", (-0.16, -0.62, -0.128), tag="Touchable", components=[
        {"class": "ClockDoorBehaviour", "fields": {"type": "DOOR", "startingState": "CLOSED_BY_KEY",
                                                   "rotationClosed": [0, 0, 0], "rotationOpened": [0, 110, 0],
                                                   "audioOpen": "door_old", "audioClose": "close_gate",
                                                   "actionTime": 0.5, "closeTime": 0.5, "maxHearDistance": 3,
                                                   "noiseLocalPosition": [0.16, 0, 0]}},
        {"class": "BoxCollider", "fields": {"center": [0.16, 0, 0], "size": [0.32, 0.3, 0.03]}}],
        children=[part("panel", (0.16, 0, 0), (0.32, 0.3, 0.015), surface="wood", color=[0.3, 0.2, 0.13]),
                  part("handle", (0.28, 0, -0.015), (0.025, 0.025, 0.025), shape="Sphere", color=[0.62, 0.5, 0.28])]))
    L.obj("wall clock", position=(30.1, g + 2.1, 4.0), rotation=(0, -90, 0), components=[
        {"class": "ClockBehaviour", "fields": {"hoursHand": "wall clock/hours knob", "minutesHand": "wall clock/minutes knob",
                                               "door": "wall clock/door",
                                               "hoursColumnText": "wall clock/time card/hours column",
                                               "minutesColumnText": "wall clock/time card/minutes column"}}],
        children=children)


# The labyrinth button's gates: (name, x, z, yaw that lays the gate's width along local Z). All stand closed,
# each in a gap LANE_GAP wide: wide enough for the navigation mesh, which keeps a walker's radius (rounded up
# to whole cells) off either wall, to leave a way through once the gate is up.
LANE_GAP = 1.4
LABYRINTH_GATES = [("labyrinth gate 1", 35.0, 29.2, 0), ("labyrinth gate 2", 30.0, 25.8, 0)]
LABYRINTH_FINAL_GATE = ("labyrinth final gate", 24.8, 25.0, 90)
GATE_IRON = [0.22, 0.21, 0.2]
GATE_FOOT = 0.15   # the low rail's height: the gate's solid part starts there


def labyrinth_gate(L, name, x, z, yaw):
    """An iron gate as wide as its gap and 2.4 m high, standing on the cellar floor, with the navigation cut of
    a closed gate (the button's own size for it, which with the walker's radius round it covers the gap); the
    button raises it by 1.8 m. Its solid part starts at the low rail, GATE_FOOT up, so that raised it leaves
    the child room to run under it: his height and the step he takes up at every stride (1.35 + 0.45 m) would
    meet the foot of a gate raised only 1.8 m off the floor."""
    y = LEVEL_Y["cellar"]
    count = int(round(LANE_GAP / 0.2))
    bars = [part("bar %d" % (i + 1), (0, 1.2, (i - (count - 1) / 2) * 0.2), (0.03, 1.2, 0.03), shape="Cylinder",
                 color=GATE_IRON) for i in range(count)]
    rails = [part("rail %s" % n, (0, h, 0), (0.05, 0.06, LANE_GAP), color=GATE_IRON)
             for n, h in (("low", 0.15), ("high", 2.3))]
    L.obj(name, position=(x, y, z), rotation=(0, yaw, 0), components=[
        {"class": "BoxCollider", "fields": {"center": [0, (2.4 + GATE_FOOT) / 2, 0], "size": [0.06, 2.4 - GATE_FOOT, LANE_GAP]}},
        {"class": "NavMeshCut", "fields": {"rectangle": [0.3, 1.0], "height": 2.6, "center": [0, 1.1, 0]}}],
        children=bars + rails)


def labyrinth(L):
    """The labyrinth button on the east wall of labyrinth 5's top lane: pressed in the labyrinth's chapter it
    raises the two gates of the lane for 20 s; the child who reaches the lane's west end before they close
    opens the final gate, the way out of the goal."""
    c = LEVEL_Y["cellar"]
    for (name, x, z, yaw) in LABYRINTH_GATES + [LABYRINTH_FINAL_GATE]:
        labyrinth_gate(L, name, x, z, yaw)
    # The housing on the wall; the button inside it is pushed in along its local Y, which points into the room.
    L.obj("labyrinth button", position=(39.9, c + 1.2, 26.2), rotation=(0, 0, 90), children=[
        part("housing", (0, 0.04, 0), (0.2, 0.08, 0.2), color=[0.2, 0.2, 0.21]),
        node("push", (0, 0.12, 0), tag="Touchable", components=[
            {"class": "BoxCollider", "fields": {"size": [0.14, 0.1, 0.14]}},
            {"class": "Animation", "fields": {"clips": "labyrinth_button", "clip": "press", "playAutomatically": False}},
            {"class": "PulsadorBehaviour", "fields": {
                "anim": "labyrinth button/push", "verjas": [g[0] for g in LABYRINTH_GATES],
                "verjaFinal": LABYRINTH_FINAL_GATE[0], "timeToClose": 20}}],
            children=[node("Cap", (0, 0, 0), children=[
                part("cap", (0, 0, 0), (0.12, 0.04, 0.12), shape="Cylinder", color=[0.62, 0.1, 0.08],
                     emission=[0.12, 0.01, 0.0])])])])
    L.obj("labyrinth end", position=(27.5, c + 1.2, 27.6), components=[
        {"class": "BoxCollider", "fields": {"isTrigger": True, "size": [2.6, 2.4, 4.4]}},
        {"class": "FinishLabyrinthTrigger", "fields": {"pulsador": "labyrinth button/push"}}])


BONE = [0.88, 0.86, 0.78]


def take_object(L, name):
    """Takes a placed object out of the level's list, to put it inside another."""
    o = find(L, name)
    L.objects.remove(o)
    o.pop("parent", None)
    return o


def skeleton(L):
    """The skeleton of the skeleton room, hung on its stand against the north wall and missing its skull,
    its left arm and its right leg; each piece set shows in its place (the left arm as the plain bone when
    that is what was set). The nun prays on the mat before it once it is whole, and leaves her note."""
    u = LEVEL_Y["upper"]
    bones = [part("stand", (0, 0.9, -0.06), (0.04, 1.8, 0.04), shape="Cylinder", color=[0.3, 0.24, 0.18]),
             part("stand foot", (0, 0.02, -0.02), (0.5, 0.04, 0.3), color=[0.3, 0.24, 0.18]),
             part("spine", (0, 1.05, 0.05), (0.05, 0.55, 0.05), color=BONE),
             part("pelvis", (0, 0.8, 0.04), (0.3, 0.1, 0.1), color=BONE),
             part("collar", (0, 1.33, 0.04), (0.34, 0.04, 0.05), color=BONE),
             part("neck", (0, 1.42, 0.05), (0.04, 0.1, 0.04), color=BONE),
             part("right arm", (-0.2, 1.05, 0.04), (0.05, 0.3, 0.05), shape="Cylinder", color=BONE),
             part("left leg", (0.09, 0.4, 0.04), (0.06, 0.4, 0.06), shape="Cylinder", color=BONE)]
    bones += [part("rib %d" % (i + 1), (0, 1.25 - i * 0.07, 0.02), (0.28 - i * 0.02, 0.025, 0.16), color=BONE)
              for i in range(5)]
    shown = [("skull", (0, 1.57, 0.04), (0.2, 0.23, 0.22), "Sphere"),
             ("left arm", (0.2, 1.05, 0.04), (0.05, 0.3, 0.05), "Cylinder"),
             ("left arm bone", (0.2, 1.05, 0.04), (0.06, 0.25, 0.06), "Capsule"),
             ("right leg", (-0.09, 0.4, 0.04), (0.06, 0.4, 0.06), "Cylinder")]
    for (n, pos, size, shape) in shown:
        o = part(n, pos, size, shape=shape, color=BONE)
        o["active"] = False
        bones.append(o)
    L.obj("skeleton", position=(5.0, u, 29.5), rotation=(0, 180, 0), tag="Touchable", components=[
        {"class": "BoxCollider", "fields": {"center": [0, 0.85, 0.03], "size": [0.6, 1.75, 0.35]}},
        {"class": "SkeletonBehaviour", "fields": {
            "actionName": "look",
            "pieces.name": ["skull", "arm", "leg"], "pieces.validID": [10, 12, 11], "pieces.validID2": [0, 120, 0],
            "pieces.item": ["skeleton/skull", "skeleton/left arm", "skeleton/right leg"],
            "pieces.alternativeItem": [None, "skeleton/left arm bone", None]}}], children=bones)
    L.obj("skeleton light", position=(5.0, u + 2.6, 28.4), components=[
        {"class": "Light", "fields": {"type": "Spot", "range": 4, "spotAngle": 50, "intensity": 0.8,
                                      "color": [1.0, 0.78, 0.55]}},
        {"class": "SkeletonLightBehaviour", "fields": {"l": "skeleton light"}}], rotation=(70, 0, 0))
    # The nun's prayer before it (the zone she walks into, prayer_zone(), fills the room): where she kneels on
    # the mat, facing the skeleton, and her note.
    L.obj("pray position", position=(5.0, u, 28.3), components=[])
    L.obj("devil note", position=(5.7, u + 0.005, 28.6), active=False, children=[
        part("paper", (0, 0, 0), (0.2, 0.005, 0.15), color=[0.85, 0.8, 0.68]),
        prayer_note_label("code")])
    for o in L.objects:
        for comp in o.get("components", []):
            if comp["class"] == "NunFigure":
                comp["fields"].update({"prayPosition": "pray position", "codeBehaviour": "nun room keypad",
                                       "devilNote": "devil note", "devilNoteTxt": "devil note/code"})


def mannequin(L):
    """The mannequin of the heads room, hanging by a rope from a hook in the ceiling over its stand, the
    skeleton's right leg (item 11) tucked in its arms; the cutter cuts the rope."""
    u = LEVEL_Y["upper"]
    top = u + ROOM_H
    leg = take_object(L, "mannequin")
    leg["name"] = "skeleton leg"
    leg["position"] = r3((0.05, -0.62, 0.16))
    leg["rotation"] = r3((0, 0, 70))
    leg["scale"] = r3((0.07, 0.2, 0.07))
    for comp in leg["components"]:
        if comp["class"] == "LevelShape":
            comp["fields"].update({"shape": "Capsule", "color": BONE})
    cloth = [0.7, 0.6, 0.5]
    # The rope hangs low enough for the child to reach it from beside the mannequin, its end a little above
    # his eyes, not out of his reach over the mannequin's head.
    body = node("mannequin body", (0, -1.85, 0), components=[
        {"class": "BoxCollider", "fields": {"center": [0, -0.55, 0], "size": [0.45, 1.1, 0.3]}},
        {"class": "Rigidbody", "fields": {"mass": 6, "isKinematic": True}},
        {"class": "ManequinBehaviour", "fields": {"manequin": "mannequin hook/mannequin body",
                                                  "items": ["mannequin hook/mannequin body/skeleton leg"]}}],
        children=[part("head", (0, -0.12, 0), (0.2, 0.24, 0.2), shape="Sphere", color=cloth),
                  part("neck", (0, -0.27, 0), (0.06, 0.06, 0.06), shape="Cylinder", color=cloth),
                  part("torso", (0, -0.55, 0), (0.4, 0.5, 0.22), color=cloth),
                  part("arm left", (-0.24, -0.55, 0.05), (0.07, 0.22, 0.07), shape="Cylinder", color=cloth),
                  part("arm right", (0.24, -0.55, 0.05), (0.07, 0.22, 0.07), shape="Cylinder", color=cloth),
                  part("hips", (0, -0.9, 0), (0.36, 0.2, 0.22), color=cloth),
                  part("dress", (0, -0.95, 0), (0.42, 0.3, 0.26), color=[0.5, 0.2, 0.25]), leg])
    L.obj("mannequin hook", position=(24.5, top, 10.5), children=[
        part("hook", (0, -0.04, 0), (0.08, 0.08, 0.08), color=[0.2, 0.2, 0.21]),
        node("rope", (0, -0.92, 0), tag="Touchable", components=[
            {"class": "BoxCollider", "fields": {"size": [0.12, 1.76, 0.12]}},
            {"class": "ManequinActionBehaviour", "fields": {"manequin": "mannequin hook/mannequin body",
                                                            "rope": "mannequin hook/rope", "actionName": "look"}}],
             children=[part("strand", (0, 0, 0), (0.02, 0.88, 0.02), shape="Cylinder", color=[0.7, 0.62, 0.45])]),
        body])


def cookie_box(L):
    """The cookie box that falls through the roof hole: a tin with a lid, the master key inside."""
    box = find(L, "roof cookie box")
    key = take_object(L, "master key")
    key["position"] = r3((0, 0.0, 0))
    tin = [0.6, 0.35, 0.2]
    box.pop("scale", None)
    box["tag"] = "Takeable"
    box["components"] = [
        {"class": "BoxCollider", "fields": {"size": [0.3, 0.15, 0.3]}},
        {"class": "Rigidbody", "fields": {"mass": 1, "isKinematic": True}},
        {"class": "CookiesBoxBehaviour", "fields": {"id": 997, "actionName": "take", "fallSound": "fall_wood",
                                                    "noiseDistance": 8, "masterKey": "roof cookie box/master key",
                                                    "tapa": "roof cookie box/lid"}}]
    box["children"] = [
        part("tin", (0, -0.01, 0), (0.3, 0.13, 0.3), color=tin),
        part("band", (0, -0.01, 0), (0.305, 0.03, 0.305), color=[0.8, 0.7, 0.3]),
        node("lid", (0, 0.065, 0), components=[
            {"class": "BoxCollider", "fields": {"size": [0.31, 0.02, 0.31]}},
            {"class": "Rigidbody", "fields": {"mass": 0.2, "isKinematic": True}}],
            children=[part("top", (0, 0, 0), (0.31, 0.02, 0.31), color=[0.7, 0.42, 0.24])]),
        key]


PINATA_COLOURS = [[0.95, 0.45, 0.1], [0.9, 0.25, 0.55], [0.2, 0.55, 0.9]]


def pinatas(L):
    """Three piñatas hanging from the heads room's ceiling, each swaying on its rope; a blast bursts them
    into their torn shell and a shower of confetti."""
    u = LEVEL_Y["upper"]
    top = u + ROOM_H
    names = []
    for n, ((x, z), colour) in enumerate(zip([(19.8, 4.0), (22.0, 8.0), (24.2, 4.0)], PINATA_COLOURS), start=1):
        name = "pinata %d" % n
        names.append(name)
        y = u + 1.55   # low enough for a blast on the floor below to reach
        rope_len = top - (y + 0.25)
        stripe = [round(c * 0.6, 3) for c in colour]
        body = [part("belly", (0, 0, 0), (0.4, 0.32, 0.32), shape="Sphere", color=colour),
                part("stripe", (0, 0, 0), (0.41, 0.08, 0.33), shape="Sphere", color=stripe)]
        for k, (dx, dy, rz) in enumerate([(0.25, 0.0, 90), (-0.25, 0.0, 90), (0, 0.22, 0), (0, -0.22, 0)]):
            body.append(shape_obj("point %d" % (k + 1), (dx, dy, 0), (0.1, 0.14, 0.1), rotation=(0, 0, rz),
                                  color=[0.95, 0.85, 0.3]))
        shards = [shape_obj("shard %d" % (k + 1), (0.12 * math.cos(k * 2.1), -0.05 - 0.04 * k, 0.12 * math.sin(k * 2.1)),
                            (0.16, 0.03, 0.12), rotation=(20 * k, 40 * k, 30), color=colour) for k in range(4)]
        bits = [[0.95, 0.2, 0.2], [0.2, 0.8, 0.3], [0.95, 0.85, 0.2], [0.3, 0.4, 0.95]]
        confetti = [part("bit %d" % (k + 1), (0.5 * math.cos(k * 1.3), -1.5 + 0.01 * (k % 3),
                                             0.5 * math.sin(k * 1.7)), (0.03, 0.004, 0.03), color=bits[k % 4])
                    for k in range(16)]
        L.obj(name, position=(x, y, z), children=[
            node("rope", (0, 0.25 + rope_len / 2, 0), children=[
                part("strand", (0, 0, 0), (0.015, rope_len / 2, 0.015), shape="Cylinder", color=[0.7, 0.62, 0.45])]),
            node("whole", (0, 0, 0), components=[
                {"class": "Animation", "fields": {"clips": "pinata", "clip": "movement", "playAutomatically": False}},
                {"class": "PinataAnimation"}], children=[node("Body", (0, 0, 0), children=body)]),
            node("broken", (0, 0, 0), active=False, children=shards),
            node("confetti", (0, 0, 0), active=False, children=confetti)])
    L.obj("pinatas", components=[{"class": "PinatasController", "fields": {
        "pinatas.pinata": ["%s/whole" % n for n in names], "pinatas.pinata_broken": ["%s/broken" % n for n in names],
        "pinatas.confeti": ["%s/confetti" % n for n in names], "pinatas.ropes": ["%s/rope" % n for n in names],
        "pinatas.ropeCount": [1 for _ in names], "maskPiece": "mask piece 2"}}])


def room_puzzles(L):
    for (name, lvl, x, z, yaw, door, code_type) in KEYPADS:
        keypad(L, name, lvl, x, z, yaw, door, code_type)
    for o in L.objects:
        for comp in o.get("components", []):
            if comp["class"] == "TvBehaviour":
                comp["fields"]["laundryDoorCode"] = "laundry keypad"
    wall_clock(L)
    labyrinth(L)
    skeleton(L)
    mannequin(L)
    cookie_box(L)
    pinatas(L)


# ---------------------------------------------------------------------------------------------------------
# The crafting lift at work: the cage on its platform that rides down and back, the clip that moves it, the
# weight gauge and the call button on the wall beside it, and the motor box the oil is poured into. The gun,
# the doll and the boots inside the cabinet are the items it crafts.
# ---------------------------------------------------------------------------------------------------------
def crafting_lift(L):
    g = LEVEL_Y["ground"]
    lift = find(L, "crafting lift")
    lift["components"] = [
        {"class": "Animation", "fields": {"clips": "crafting_lift", "clip": "go_down", "playAutomatically": False}},
        {"class": "ElevatorBehaviour", "fields": {
            "anim": "crafting lift", "cagetrigger": "crafting lift/Platform/cage",
            "itemPosition": "crafting lift/Platform/cage/item point", "aguja": "lift gauge/needle",
            "explosiveBomb": "explosive doll", "craftedgun": "gum gun", "craftedBoots": "boots of haste"}}]
    platform = next(c for c in lift["children"] if c["name"] == "Platform")
    platform["children"].append({"name": "cage", "position": [0, 0.5, 0], "layer": "Cage", "components": [
        trigger_box((1.4, 1.0, 1.4), (0, 0.5, 0)), {"class": "ElevatorCageTrigger"}],
        "children": [{"name": "item point", "position": [0, 0.15, 0.1]}]})
    # The gauge: a dial on the south wall, its needle turning from 30 (empty) to -30 degrees (loaded).
    L.obj("lift gauge", position=(9.8, g + 1.7, 0.13), children=[
        shape_obj("dial", (0, 0, 0), (0.24, 0.012, 0.24), rotation=(90, 0, 0), shape="Cylinder",
                  color=[0.86, 0.84, 0.78]),
        shape_obj("rim", (0, 0, -0.005), (0.27, 0.01, 0.27), rotation=(90, 0, 0), shape="Cylinder", color=METAL),
        {"name": "needle", "position": [0, 0, 0.015], "rotation": [60, 0, 30], "children": [
            part("hand", (0, 0.05, 0), (0.012, 0.1, 0.006), color=RED)]}])
    L.obj("lift button", position=(9.8, g + 1.2, 0.13), tag="Touchable", components=[
        {"class": "ElevatorButtonBehaviour", "fields": {"elevator": "crafting lift", "actionName": "press"}},
        {"class": "BoxCollider", "fields": {"size": [0.14, 0.2, 0.08]}}], children=[
        part("plate", (0, 0, -0.01), (0.14, 0.2, 0.02), color=[0.55, 0.52, 0.45]),
        part("knob", (0, 0, 0.015), (0.06, 0.06, 0.03), color=[0.15, 0.5, 0.2], emission=[0.02, 0.1, 0.03])])
    L.obj("lift machinery", position=(9.2, g, 0.45), tag="Touchable", components=[
        {"class": "ElevatorMechanicSystemBehaviour", "fields": {"elevator": "crafting lift", "actionName": "use"}},
        {"class": "BoxCollider", "fields": {"center": [0, 0.3, 0], "size": [0.6, 0.6, 0.5]}}], children=[
        part("motor", (0, 0.3, 0), (0.6, 0.6, 0.5), color=DARK_METAL),
        part("oil cap", (0.15, 0.63, 0.1), (0.08, 0.03, 0.08), shape="Cylinder", color=[0.7, 0.55, 0.15]),
        shape_obj("wheel", (0, 0.35, 0.26), (0.3, 0.02, 0.3), rotation=(90, 0, 0), shape="Cylinder", color=METAL)])


# ---------------------------------------------------------------------------------------------------------
# The shooting gallery along the gym's west wall: a striped counter with five rails behind it where the targets
# rise (the time bonus is the fifth target), the start button at its north end, the gun on its stand in the
# middle of the gym, the chicken machine by the east wall, the score board on the south wall with the room's
# third chapter's mask piece on a shelf under it, and the plank that bars the gym's door.
# ---------------------------------------------------------------------------------------------------------
GALLERY = (39.4, 5.25)        # the counter's middle, x and z
GALLERY_RAILS = [             # (x, height, z from, z to, pop-up z), in the counter's frame
    (-0.5, 1.35, -2.8, -0.2, -1.5), (-0.5, 1.35, 0.2, 2.8, 1.5), (-0.8, 1.8, -2.8, -0.2, -1.0),
    (-0.8, 1.8, 0.2, 2.8, 1.0), (-1.1, 2.2, -2.0, 2.0, 0.0)]
GALLERY_TARGETS = [           # (name, type, points, slides, look)
    ("target 1", 1, 10, False, "rings"), ("target 2", 1, 10, True, "rings"), ("target 3", 1, 20, False, "rings"),
    ("target 4", 1, 30, True, "small"), ("time target", 2, 0, True, "clock"), ("nun target", 1, -20, False, "nun"),
    ("target 5", 1, 50, True, "small")]
CREAM = [0.88, 0.84, 0.72]
# The gallery gun's balls are light: its shot sends them at 25 m/s, so that they fly nearly straight to the
# rails 3 to 4 m off (a gum gun's ball, five times heavier, is lobbed across a room).
GALLERY_BALL_MASS = 0.2


def target_look(look):
    """A target's face toward the gun (+x), on a post that reaches below the counter."""
    post = shape_obj("post", (0, -0.55, 0), (0.03, 0.45, 0.03), shape="Cylinder", color=DARK_METAL)
    if look == "nun":
        return [post, part("habit", (0, 0, 0), (0.04, 0.5, 0.28), color=[0.06, 0.06, 0.07]),
                part("wimple", (0.005, 0.18, 0), (0.04, 0.1, 0.2), color=CREAM),
                part("face", (0.01, 0.17, 0), (0.04, 0.07, 0.09), color=[0.78, 0.72, 0.66])]
    r = 0.12 if look == "small" else 0.18
    if look == "clock":
        return [post, shape_obj("face", (0, 0, 0), (r * 2, 0.02, r * 2), rotation=(0, 0, 90), shape="Cylinder",
                                color=[0.2, 0.45, 0.75], emission=[0.02, 0.05, 0.1]),
                shape_obj("dial", (0.012, 0, 0), (r * 1.5, 0.01, r * 1.5), rotation=(0, 0, 90), shape="Cylinder",
                          color=CREAM),
                part("hand", (0.02, 0.04, 0), (0.01, 0.09, 0.015), color=[0.1, 0.1, 0.1]),
                part("hand 2", (0.02, 0, 0.03), (0.01, 0.015, 0.07), color=[0.1, 0.1, 0.1])]
    rings = [RED, CREAM, RED]
    return [post] + [shape_obj("ring %d" % (i + 1), (0.004 * i, 0, 0), (r * 2 * (1 - 0.3 * i), 0.02, r * 2 * (1 - 0.3 * i)),
                               rotation=(0, 0, 90), shape="Cylinder", color=c) for i, c in enumerate(rings)]


def shooting_gallery(L):
    g = LEVEL_Y["ground"]
    gx, gz = GALLERY
    name = "shooting gallery"
    o = find(L, name)
    stripes = [part("stripe %d" % (i + 1), (0.152, 0.55, -3.0 + 0.5 * i + 0.25), (0.005, 1.08, 0.5),
                    color=RED if i % 2 else CREAM) for i in range(12)]
    # The stall, the counter and the rails behind it up to its back wall, is no floor to walk: it is cut from the
    # navigation mesh, whose floor runs on under the counter otherwise (the counter is no block of the level).
    o.update(position=r3((gx, g, gz)), scale=[1, 1, 1], components=[
        {"class": "NavMeshCut", "fields": {"rectangle": [1.4, 6.2], "center": [-0.55, 0.8, 0], "height": 2.0}}], children=[
        solid("counter", (0, 0.55, 0), (0.3, 1.1, 6.2), surface="wood", color=[0.55, 0.38, 0.24]),
        part("counter top", (0, 1.115, 0), (0.4, 0.03, 6.3), color=[0.4, 0.27, 0.17]),
        part("back wall", (-1.25, 1.3, 0), (0.04, 2.5, 6.2), color=[0.55, 0.45, 0.3]),
        part("awning", (-0.6, 2.55, 0), (1.4, 0.06, 6.4), color=[0.45, 0.12, 0.1]),
        *[part("awning fringe %d" % (i + 1), (0.08, 2.47, -3.0 + 0.5 * i + 0.25), (0.02, 0.12, 0.5),
               color=CREAM if i % 2 else RED) for i in range(12)],
        *stripes,
        *[shape_obj("rail %d" % (i + 1), (x, y - 0.22, (a + b) / 2), (0.02, abs(b - a) / 2, 0.02), rotation=(90, 0, 0),
                    shape="Cylinder", color=DARK_METAL) for i, (x, y, a, b, _) in enumerate(GALLERY_RAILS)],
        *[{"name": "rail %d %s" % (i + 1, end), "position": r3((x, y, z))}
          for i, (x, y, a, b, p) in enumerate(GALLERY_RAILS) for end, z in (("start", a), ("end", b), ("spot", p))]])
    for tname, _, _, _, look in GALLERY_TARGETS:
        L.obj("gallery " + tname, position=(gx - 0.5, g + 1.35, gz), tag="MinigameTarget", active=False, components=[
            {"class": "BoxCollider", "fields": {"size": [0.06, 0.42, 0.42]}},
            {"class": "MinigameTargetComponent"}], children=target_look(look))
    L.obj("gallery start button", position=(gx + 0.05, g + 1.3, gz + 2.9), tag="MinigameTarget", components=[
        {"class": "BoxCollider", "fields": {"size": [0.06, 0.3, 0.3]}}, {"class": "MinigameTargetComponent"}], children=[
        shape_obj("face", (0, 0, 0), (0.28, 0.03, 0.28), rotation=(0, 0, 90), shape="Cylinder", color=[0.15, 0.55, 0.2],
                  emission=[0.03, 0.12, 0.04]),
        shape_obj("stalk", (-0.05, -0.1, 0), (0.03, 0.06, 0.03), shape="Cylinder", color=DARK_METAL)])

    # The gun on its stand, 3 m from the rails; it fires along -x, the camera sits behind it.
    L.obj("gallery gun", position=(42.2, g + 1.05, gz), tag="Touchable", components=[
        {"class": "MiniGameGunBehaviour", "fields": {
            "camPosition": "gallery gun/camera point", "shootPoint": "gallery gun/muzzle",
            "shootTemplate": "gallery gum ball", "actionName": "take",
            "gumBalls.color": tool_pieces.GUM_COLOURS, "gumBalls.ballMesh": ["Sphere"] * len(tool_pieces.GUM_COLOURS)}},
        {"class": "BoxCollider", "fields": {"size": [0.5, 0.2, 0.2]}}], children=[
        shape_obj("barrel", (-0.1, 0.03, 0), (0.05, 0.22, 0.05), rotation=(0, 0, 90), shape="Cylinder",
                  color=[0.85, 0.35, 0.55]),
        part("body", (0.1, 0, 0), (0.22, 0.12, 0.1), color=[0.85, 0.35, 0.55]),
        part("grip", (0.16, -0.09, 0), (0.05, 0.12, 0.05), color=[0.3, 0.3, 0.32]),
        {"name": "muzzle", "position": [-0.36, 0.03, 0], "rotation": [0, -90, 0]},
        {"name": "camera point", "position": [0.6, 0.32, 0]}])
    L.obj("gallery gun stand", position=(42.35, g, gz), children=[
        solid("post", (0, 0.47, 0), (0.08, 0.94, 0.08), color=DARK_METAL),
        part("foot", (0, 0.02, 0), (0.5, 0.04, 0.5), color=DARK_METAL)])

    # The chicken machine: a hopper on a box, the wheel the chicken turns on its south face, the tray of food,
    # the seat on top where the chicken sits and the push button on its front.
    m = find(L, "chicken machine")
    m.update(position=r3((46.8, g, 4.0)), scale=[1, 1, 1], components=[
        {"class": "Animation", "fields": {"clips": "chicken_machine", "clip": "run", "playAutomatically": False}},
        {"class": "TouchableChickenMachine", "fields": {
            "id": 3100, "actionName": "look", "chickenPosition": "chicken machine/seat", "anim": "chicken machine",
            "food": "chicken machine/Tray/food", "button": "chicken machine/button"}},
        {"class": "BoxCollider", "fields": {"center": [0, 0.8, 0], "size": [0.8, 1.6, 0.8]}}], children=[
        part("box", (0, 0.6, 0), (0.8, 1.2, 0.8), color=[0.85, 0.55, 0.1]),
        part("hopper", (0, 1.35, 0), (0.6, 0.3, 0.6), color=[0.7, 0.42, 0.08]),
        part("pen", (0, 1.52, 0), (0.62, 0.04, 0.62), color=DARK_METAL),
        {"name": "seat", "position": [0, 1.66, 0]},
        {"name": "Wheel", "position": [0, 0.7, -0.42], "children": [
            shape_obj("wheel", (0, 0, 0), (0.5, 0.02, 0.5), rotation=(90, 0, 0), shape="Cylinder", color=METAL),
            part("spoke", (0, 0, -0.015), (0.48, 0.04, 0.01), color=DARK_METAL)]},
        {"name": "Tray", "children": [
            part("tray", (-0.45, 0.85, 0), (0.12, 0.04, 0.5), color=DARK_METAL),
            dict(part("food", (-0.45, 0.9, 0), (0.1, 0.05, 0.45), color=[0.75, 0.65, 0.4]), active=False)]},
        {"name": "button", "position": [-0.41, 1.05, 0.25], "children": [
            shape_obj("knob", (0, 0, 0), (0.07, 0.02, 0.07), rotation=(0, 0, 90), shape="Cylinder", color=RED,
                      emission=[0.1, 0.01, 0.0])]}])

    # The score board on the south wall, its lines for the rows, the gold mark of the won piece, and the shelf
    # with the third chapter's mask piece under it.
    rows = 5
    L.obj("gallery score board", position=(40.6, g + 1.75, 0.13), components=[
        {"class": "ShootMinigameCardBoardBehaviour", "fields": {
            "rankingData.saveDataName": ["shoot_minigame_row_%d" % (i + 1) for i in range(rows)],
            "pieceCompletedLine": "gallery score board/piece line"}}], children=[
        part("board", (0, 0, 0), (1.3, 0.95, 0.03), color=[0.1, 0.14, 0.12]),
        part("frame", (0, -0.49, 0.01), (1.36, 0.04, 0.05), surface="wood", color=[0.45, 0.32, 0.2]),
        part("title", (0, 0.36, 0.017), (0.9, 0.07, 0.004), color=[0.85, 0.3, 0.25]),
        *[part("row line %d" % (i + 1), (0.05, 0.2 - 0.14 * i, 0.017), (1.0 - 0.08 * i, 0.025, 0.003), color=CREAM)
          for i in range(rows)],
        *[part("row number %d" % (i + 1), (-0.55, 0.2 - 0.14 * i, 0.017), (0.05, 0.05, 0.003), color=[0.9, 0.75, 0.3])
          for i in range(rows)],
        dict(part("piece line", (0.5, 0.36, 0.02), (0.1, 0.1, 0.006), shape="Sphere", color=list(GOLD),
                  emission=[0.1, 0.08, 0.02]), active=False)])
    L.obj("gallery shelf", position=(40.6, g + 0.95, 0.25), children=[
        solid("shelf", (0, 0, 0), (0.6, 0.04, 0.28), surface="wood", color=[0.45, 0.32, 0.2])])
    # The piece the gallery reveals is the third chapter's, which the pedestal takes.
    find(L, "mask piece 3")["position"] = r3((40.6, g + 1.05, 0.25))

    # The plank that bars the gym's door from inside: swung across the closed door, the gallery may be played.
    L.obj("gym door bar brackets", position=(42.0, g + 1.1, 11.86), children=[
        part("pivot bracket", (1.15, 0, 0), (0.1, 0.16, 0.06), color=DARK_METAL),
        part("hook", (-1.1, -0.06, 0), (0.1, 0.06, 0.06), color=DARK_METAL)])
    L.obj("gym door bar", position=(43.15, g + 1.1, 11.8), tag="Touchable", components=[
        {"class": "PinkDoorBehaviour", "fields": {
            "type": "PALANCA", "startingState": "OPENED", "rotationClosed": [0, 180, 0], "rotationOpened": [0, 0, 0],
            "actionTime": 0.6, "closeTime": 0.6, "audioOpen": "close_gate", "audioClose": "close_gate",
            "noiseLocalPosition": [1.1, 0, 0], "nunCanOpenIfClosed": False, "door": "door gym to corridor 4 leaf"}},
        {"class": "BoxCollider", "fields": {"center": [1.1, 0, 0], "size": [2.3, 0.12, 0.06]}}],
          children=[part("plank", (1.1, 0, 0), (2.3, 0.12, 0.05), surface="wood", color=[0.5, 0.36, 0.24])])

    rails = ["%s/rail %d " % (name, i + 1) for i in range(len(GALLERY_RAILS))]
    L.obj("gallery", components=[{"class": "MiniGameLogicBehaviour", "fields": {
        "movements.start": [r + "start" for r in rails], "movements.end": [r + "end" for r in rails],
        "movements.staticPosition": [r + "spot" for r in rails],
        "targets.obj": ["gallery " + t[0] for t in GALLERY_TARGETS], "targets.type": [t[1] for t in GALLERY_TARGETS],
        "targets.points": [t[2] for t in GALLERY_TARGETS], "targets.dynamic": [t[3] for t in GALLERY_TARGETS],
        "startButton": "gallery start button", "chickenMachine": "chicken machine",
        "door": "door gym to corridor 4 leaf", "maskPiece": "mask piece 3", "durationInSeconds": 30}}])


Plan_cache = {lvl: Plan(lvl) for lvl in LEVEL_Y}


# The first-play tutorial: look, walk, crouch, interact, on a first run's first day. Its widgets are the game
# interface's, given to it as the game scene is assembled.
def tutorial(L):
    L.obj("tutorial", components=[{"class": "TutorialController", "fields": {"enableLogging": True}}])


# The shafts of light of the bunker's magic and of the hub: one falls on the library's pedestal while it
# takes the book, one rises from the television at a chapter's completion (resting unseen, its colour's
# alpha 0). The mask stand's is the tools'.
def beams(L):
    pedestal = placed(L, "library pedestal")
    magic = next(k for k in pedestal["components"] if k["class"] == "MagicLibraryBehaviour")
    magic["fields"].update({"effect": "library pedestal/beam", "vlb": "library pedestal/beam",
                            "start": [0.55, 0.7, 1.0, 0.0], "end": [0.55, 0.7, 1.0, 0.75]})
    pedestal["children"].append(
        {"name": "beam", "position": [0, num(ROOM_H - 0.9), 0], "rotation": [90, 0, 0], "active": False,
         "components": [{"class": "VolumetricLightBeam", "fields": {
             "color": [0.55, 0.7, 1.0, 0.0], "spotAngle": 18, "length": 1.5, "startRadius": 0.12}},
                        {"class": "Light", "fields": {"type": "Point", "range": 2.5, "intensity": 0.5,
                                                      "color": [0.55, 0.7, 1.0]}}]})
    tv = placed(L, "hub television")
    hub = next(k for k in tv["components"] if k["class"] == "TvBehaviour")
    hub["fields"].update({"vlb": "hub television/beam", "start": [1.0, 0.85, 0.55, 0.0], "end": [1.0, 0.85, 0.55, 0.6]})
    tv.setdefault("children", []).append(
        {"name": "beam", "position": [0, 0.1, 0], "rotation": [-90, 0, 0],
         "components": [{"class": "VolumetricLightBeam", "fields": {
             "color": [1.0, 0.85, 0.55, 0.0], "spotAngle": 20, "length": 2.2, "startRadius": 0.2}}]})


# The small collectibles honouring content creators, one of each, lying on the school's furniture: each a
# figure of a few shapes that a touch picks away for the run. Snorvel's is a framed portrait under a cloth,
# and its touch lifts the cloth; Opwick's pizza slice lies by its box.
COLLECTIBLES = [
    # (class, name, storey, (x, top of what it lies on, z), yaw, figure)
    ("PellowItemBehaviour", "pellow mug", "ground", (4.2, 0.8, 7.75), 20, "mug"),
    ("HarnbyItemBehaviour", "harnby tin soldier", "ground", (2.0, 0.9, 1.15), 0, "soldier"),
    ("QuorlinItemBehaviour", "quorlin rubber duck", "ground", (21.6, 0.45, 10.7), 150, "duck"),
    ("TaviskItemBehaviour", "tavisk snow globe", "ground", (35.2, 0.8, 8.5), 0, "globe"),
    ("BrambletonItemBehaviour", "brambleton toy car", "ground", (41.4, 1.1, 2.5), 70, "car"),
    ("OpwickItemBehaviour", "opwick pizza slice", "ground", (52.0, 0.85, 8.1), 35, "slice"),
    ("LudroveItemBehaviour", "ludrove cassette", "ground", (76.35, 0.9, 11.5), 10, "cassette"),
    ("MarrowenItemBehaviour", "marrowen plush bear", "upper", (16.4, 0.5, 2.2), 200, "bear"),
    ("QuillmarshItemBehaviour", "quillmarsh feather pen", "upper", (30.0, 1.0, 1.75), 80, "pen"),
    ("VantrelItemBehaviour", "vantrel trophy", "upper", (39.4, 0.8, 9.4), 0, "trophy"),
    ("DrennickItemBehaviour", "drennick game cartridge", "upper", (31.3, 0.55, 26.4), 25, "cartridge"),
    ("YallopItemBehaviour", "yallop headphones", "upper", (44.9, 0.8, 21.7), 300, "headphones"),
    ("SnorvelItemBehaviour", "snorvel portrait", "ground", (6.2, 0.9, 1.1), 180, "portrait"),
]


def collectible_figure(kind):
    """The figure's parts above its base, and its size for the collider (m)."""
    P = part
    if kind == "mug":
        return [P("cup", (0, 0.045, 0), (0.07, 0.045, 0.07), shape="Cylinder", color=[0.75, 0.2, 0.18]),
                P("handle", (0.045, 0.045, 0), (0.02, 0.05, 0.015), color=[0.75, 0.2, 0.18])], (0.1, 0.09, 0.08)
    if kind == "soldier":
        return [P("body", (0, 0.04, 0), (0.03, 0.04, 0.03), shape="Cylinder", color=[0.2, 0.25, 0.55]),
                P("head", (0, 0.095, 0), (0.03, 0.03, 0.03), shape="Sphere", color=[0.85, 0.7, 0.55]),
                P("hat", (0, 0.125, 0), (0.025, 0.03, 0.025), shape="Cylinder", color=[0.1, 0.1, 0.1])], (0.05, 0.15, 0.05)
    if kind == "duck":
        return [P("body", (0, 0.03, 0), (0.08, 0.06, 0.06), shape="Sphere", color=[0.9, 0.78, 0.2]),
                P("head", (0, 0.075, 0.025), (0.04, 0.04, 0.04), shape="Sphere", color=[0.9, 0.78, 0.2]),
                P("beak", (0, 0.07, 0.05), (0.02, 0.01, 0.025), color=[0.85, 0.45, 0.1])], (0.08, 0.1, 0.09)
    if kind == "globe":
        return [P("base", (0, 0.015, 0), (0.07, 0.015, 0.07), shape="Cylinder", color=[0.35, 0.22, 0.14]),
                P("glass", (0, 0.065, 0), (0.07, 0.07, 0.07), shape="Sphere", color=[0.75, 0.85, 0.9, 0.55])], (0.07, 0.1, 0.07)
    if kind == "car":
        return [P("body", (0, 0.025, 0), (0.05, 0.03, 0.11), color=[0.2, 0.5, 0.3]),
                P("cabin", (0, 0.05, -0.01), (0.045, 0.025, 0.05), color=[0.2, 0.5, 0.3])] + [
                P("wheel %d" % i, (sx * 0.028, 0.012, sz * 0.035), (0.012, 0.024, 0.024), shape="Cylinder",
                  color=[0.08, 0.08, 0.08]) for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])], (0.07, 0.07, 0.12)
    if kind == "slice":
        return [P("crust", (0, 0.008, 0), (0.1, 0.016, 0.12), color=[0.8, 0.6, 0.3]),
                P("cheese", (0, 0.018, 0.005), (0.085, 0.005, 0.1), color=[0.95, 0.8, 0.3]),
                P("pepperoni", (0.015, 0.022, 0.01), (0.025, 0.004, 0.025), shape="Cylinder", color=[0.6, 0.12, 0.08])], (0.1, 0.03, 0.12)
    if kind == "cassette":
        return [P("shell", (0, 0.008, 0), (0.1, 0.016, 0.064), color=[0.12, 0.12, 0.14]),
                P("label", (0, 0.017, 0), (0.08, 0.002, 0.04), color=[0.85, 0.8, 0.65])], (0.1, 0.02, 0.065)
    if kind == "bear":
        return [P("body", (0, 0.045, 0), (0.08, 0.09, 0.06), shape="Sphere", color=[0.5, 0.33, 0.2]),
                P("head", (0, 0.11, 0), (0.06, 0.06, 0.06), shape="Sphere", color=[0.5, 0.33, 0.2])] + [
                P("ear %d" % i, (sx * 0.025, 0.14, 0), (0.02, 0.02, 0.015), shape="Sphere", color=[0.42, 0.27, 0.16])
                for i, sx in enumerate((-1, 1))], (0.08, 0.16, 0.07)
    if kind == "pen":
        return [P("quill", (0, 0.006, 0), (0.012, 0.012, 0.16), shape="Cylinder", color=[0.9, 0.88, 0.82]),
                P("vane", (0, 0.012, 0.04), (0.035, 0.004, 0.08), color=[0.3, 0.45, 0.55])], (0.04, 0.02, 0.16)
    if kind == "trophy":
        return [P("foot", (0, 0.015, 0), (0.05, 0.03, 0.05), color=[0.2, 0.15, 0.1]),
                P("stem", (0, 0.05, 0), (0.015, 0.04, 0.015), shape="Cylinder", color=[0.85, 0.7, 0.25]),
                P("cup", (0, 0.1, 0), (0.06, 0.04, 0.06), shape="Cylinder", color=[0.85, 0.7, 0.25],
                  emission=[0.08, 0.06, 0.02])], (0.06, 0.14, 0.06)
    if kind == "cartridge":
        return [P("case", (0, 0.006, 0), (0.06, 0.012, 0.07), color=[0.4, 0.4, 0.42]),
                P("label", (0, 0.0125, 0.005), (0.045, 0.002, 0.045), color=[0.7, 0.2, 0.5])], (0.06, 0.015, 0.07)
    if kind == "headphones":
        return [P("band", (0, 0.06, 0), (0.12, 0.012, 0.02), color=[0.1, 0.1, 0.1])] + [
                P("cup %d" % i, (sx * 0.06, 0.03, 0), (0.03, 0.05, 0.05), shape="Cylinder", color=[0.7, 0.15, 0.15])
                for i, sx in enumerate((-1, 1))], (0.15, 0.07, 0.06)
    if kind == "portrait":
        return [P("frame", (0, 0.1, 0), (0.16, 0.2, 0.02), color=[0.45, 0.3, 0.15]),
                P("picture", (0, 0.1, -0.011), (0.12, 0.16, 0.002), color=[0.55, 0.5, 0.65])], (0.16, 0.2, 0.03)
    raise SystemExit("no figure " + kind)


def collectibles(L):
    for cls, name, storey, (x, top, z), yaw, kind in COLLECTIBLES:
        parts, size = collectible_figure(kind)
        fields = {"actionName": "take"}
        if cls == "OpwickItemBehaviour":
            fields["fullPizza"] = name + " box"
            L.obj(name + " box", position=(x + 0.05, LEVEL_Y[storey] + top + 0.02, z + 0.3), rotation=(0, yaw, 0),
                  scale=(0.34, 0.04, 0.34), components=[{"class": "LevelShape", "fields": {"color": [0.75, 0.68, 0.55]}}])
        if cls == "SnorvelItemBehaviour":
            fields["linked"] = name + " cloth"
            L.obj(name + " cloth", position=(x, LEVEL_Y[storey] + top + 0.11, z + 0.025), rotation=(0, yaw, 0),
                  scale=(0.2, 0.24, 0.01), components=[{"class": "LevelShape", "fields": {"color": [0.6, 0.58, 0.52]}}])
        L.obj(name, position=(x, LEVEL_Y[storey] + top, z), rotation=(0, yaw, 0), tag="Touchable", components=[
            {"class": "BoxCollider", "fields": {"center": r3((0, size[1] / 2, 0)), "size": r3(size)}},
            {"class": "Rigidbody", "fields": {"mass": 0.2, "isKinematic": True}},
            {"class": cls, "fields": fields}], children=parts)


# ---------------------------------------------------------------------------------------------------------
# What the child reads in the world, drawn as text labels on their surfaces: the keypads' displays, the
# clock's time card, the nun's prayer note, the tombs' headstones and the nuns' books, the letter wheels, the
# puzzle nun's name plate on the cemetery board and the gallery's score board. A label's words face its
# object's -Z.
# ---------------------------------------------------------------------------------------------------------
INK = [0.1, 0.08, 0.07]


def world_label(name, position, text="", width=0.2, height=0.1, size=0.06, font="Serif", color=None,
                rotation=None, align="MiddleCenter", glow=0.0, chalk=0.0, ppm=1200, fit=False, wrap=False,
                active=None):
    fields = {"text": text, "font": font, "fontSize": size, "width": width, "height": height,
              "alignment": align, "wrap": wrap, "color": list(color or INK) + ([] if len(color or INK) == 4 else [1.0]),
              "pixelsPerMetre": ppm}
    if glow:
        fields["glow"] = glow
    if chalk:
        fields["chalk"] = chalk
    if fit:
        fields.update({"bestFit": True, "minFontSize": round(size * 0.4, 4)})
    return node(name, position, rotation=rotation, active=active,
                components=[{"class": "TextLabel", "fields": fields}])


def keypad_digit(name, position):
    """A digit of a keypad's display, lit green on the dark glass; the display faces the keypad's local +X."""
    return world_label(name, position, width=0.038, height=0.056, size=0.05, font="Sans", color=[0.45, 1.0, 0.55],
                       rotation=(0, -90, 0), glow=1.0, ppm=1500)


def time_card_labels():
    """The time to set, in ink on the clock's card: the hours and the minutes in two columns with a colon."""
    return [world_label(n, (x, 0.0, -0.006), width=0.1, height=0.13, size=0.085, align=align, ppm=1000)
            for n, x, align in (("hours column", -0.058, "MiddleRight"), ("minutes column", 0.058, "MiddleLeft"))] + \
        [world_label("colon", (0, 0.004, -0.006), ":", width=0.016, height=0.13, size=0.085, ppm=1000)]


def prayer_note_label(name):
    """The code the nun writes on her note, which lies flat on the floor: it reads from the note's -Z side."""
    return world_label(name, (0, 0.003, 0), width=0.18, height=0.12, size=0.075, color=[0.12, 0.1, 0.25],
                       rotation=(90, 0, 0), ppm=1200)


TOMB_ROW_TOP = 0.6      # m: the height of the stone rows at the tombs' heads
HEADSTONE_Z = -1.55     # m from a tomb's middle: its headstone, standing on the row at its head


def tomb_labels(L):
    """Each tomb's headstone on the stone row at its head (local -Z), with the code of whoever lies in it
    facing away from the tomb, and the nun's book leaning on the stone's foot with her name on its cover."""
    stone = [0.46, 0.46, 0.44]
    for t in range(1, len(TOMB_PLOTS) + 1):
        name = "tomb %d" % t
        tomb = find(L, name)
        L.obj("%s headstone" % name, parent=name, position=(0, TOMB_ROW_TOP, HEADSTONE_Z), children=[
            part("slab", (0, 0.32, 0), (0.8, 0.64, 0.1), surface="stone", color=stone),
            shape_obj("arch", (0, 0.64, 0), (0.8, 0.048, 0.24), rotation=(90, 0, 0), shape="Cylinder",
                      surface="stone", color=stone),
            world_label("code", (0, 0.46, -0.051), width=0.7, height=0.22, size=0.17, color=[0.9, 0.84, 0.62],
                        glow=0.35, ppm=800)])
        for comp in tomb["components"]:
            if comp["class"] == "TombBehaviour":
                comp["fields"]["codeText"] = "%s/%s headstone/code" % (name, name)
        book = find(L, "%s book" % name)
        book.pop("scale", None)
        book.update(position=r3((0, TOMB_ROW_TOP + 0.14, HEADSTONE_Z - 0.12)), rotation=r3((25, 0, 0)))
        book["components"] = world_label("", (0, 0, 0), width=0.2, height=0.22, size=0.05,
                                         color=[0.92, 0.78, 0.4], glow=0.3, wrap=True, fit=True,
                                         ppm=1000)["components"]
        book["children"] = [part("cover", (0, 0, 0.02), (0.24, 0.3, 0.04), color=[0.35, 0.08, 0.08])]


def wheel_labels(L):
    """The letter wheels as eight-sided drums turning about their local X: the letter on each face, so that
    the one facing the child after the wheel's turns (45 degrees a letter) is its current letter."""
    bronze, apothem = [0.3, 0.24, 0.16], 0.07
    side = 2 * apothem * math.tan(math.radians(22.5))
    for i in range(3):
        w = find(L, "greek wheel %d" % (i + 1))
        w.pop("scale", None)
        w["components"] = [c for c in w["components"] if c["class"] != "LevelShape"]
        for c in w["components"]:
            if c["class"] == "BoxCollider":
                c["fields"] = {"size": [0.1, 0.17, 0.17]}
        faces = [node("face %d" % k, rotation=(-45 * k, 0, 0), children=[
            part("plate", (0, 0, -apothem + 0.006), (0.1, round(side, 3), 0.012), color=bronze),
            world_label("letter", (0, 0, -apothem - 0.001), GREEK[k], width=0.08, height=0.056, size=0.05,
                        color=[0.95, 0.86, 0.6], glow=0.35, ppm=1500)]) for k in range(len(GREEK))]
        w["children"] = [shape_obj("axle", (0, 0, 0), (0.03, 0.07, 0.03), rotation=(0, 0, 90), shape="Cylinder",
                                   color=DARK_METAL)] + faces
    # The sight across the three wheels: two bars above and below the letters that are read.
    first, last = find(L, "greek wheel 1")["position"], find(L, "greek wheel 3")["position"]
    for edge, dy in (("top", 1), ("bottom", -1)):
        L.obj("greek wheels sight %s" % edge, position=((first[0] + last[0]) / 2, first[1] + dy * 0.032,
                                                        first[2] - apothem - 0.006),
              scale=(last[0] - first[0] + 0.14, 0.008, 0.006), components=[
                  {"class": "LevelShape", "fields": {"color": [0.12, 0.1, 0.08]}}])


def nun_name_plates(L):
    """The puzzle nun's name plate on the cemetery board: one plate per nun, all in the board's middle (only the
    drawn nun's is shown), facing into the cemetery (north)."""
    g = LEVEL_Y["ground"]
    for n, who in enumerate(NUN_NAMES):
        plate = find(L, "blackboard name %d" % n)
        plate.pop("scale", None)
        plate.update(position=r3((26.0, g + 1.6, 40.33)), rotation=r3((0, 180, 0)))
        plate["components"] = world_label("", (0, 0, 0), who, width=1.0, height=0.2, size=0.1, glow=0.15,
                                          fit=True, ppm=800)["components"]
        plate["children"] = [part("plate", (0, 0, 0.006), (1.1, 0.24, 0.01), color=[0.88, 0.85, 0.76])]


def gallery_board_labels(L):
    """The gallery's score board written in chalk: five rows, best first (number, name, points), and under a
    line the last game's name and score. The board faces the room (+Z)."""
    board = find(L, "gallery score board")
    board["children"] = [c for c in board["children"] if not c["name"].startswith(("row line", "row number"))]
    chalk, last = CREAM + [0.95], [0.95, 0.6, 0.5, 0.95]
    rows, labels = 5, []
    for i in range(rows):
        y = 0.23 - 0.11 * i
        labels += [world_label("row %d number" % (i + 1), (-0.52, y, 0), "%d." % (i + 1), width=0.1, height=0.1,
                               size=0.075, color=[0.9, 0.75, 0.3, 0.95], chalk=0.5, glow=0.3, ppm=600),
                   world_label("row %d name" % (i + 1), (-0.12, y, 0), width=0.68, height=0.1, size=0.075,
                               color=chalk, align="MiddleLeft", chalk=0.5, glow=0.3, fit=True, ppm=600),
                   world_label("row %d points" % (i + 1), (0.4, y, 0), width=0.2, height=0.1, size=0.075,
                               color=chalk, align="MiddleRight", chalk=0.5, glow=0.3, ppm=600)]
    labels += [world_label("last name", (-0.12, -0.37, 0), width=0.68, height=0.1, size=0.07, color=last,
                           align="MiddleLeft", chalk=0.5, glow=0.3, fit=True, ppm=600),
               world_label("last points", (0.4, -0.37, 0), width=0.2, height=0.1, size=0.07, color=last,
                           align="MiddleRight", chalk=0.5, glow=0.3, ppm=600)]
    board["children"].append(part("last line", (0, -0.3, 0.0165), (1.1, 0.006, 0.002), color=CREAM))
    board["children"].append(node("rows", (0, 0, 0.017), rotation=(0, 180, 0), children=labels))
    at = "gallery score board/rows/"
    for comp in board["components"]:
        if comp["class"] == "ShootMinigameCardBoardBehaviour":
            comp["fields"].update({
                "rankingData.numberTxt": [at + "row %d number" % (i + 1) for i in range(rows)],
                "rankingData.nameTxt": [at + "row %d name" % (i + 1) for i in range(rows)],
                "rankingData.pointsTxt": [at + "row %d points" % (i + 1) for i in range(rows)],
                "lastNameTxt": at + "last name", "lastPointsTxt": at + "last points"})


def special_child_code(L):
    """The board in the special child's bedroom, shown when she reaches it, with the laundry keypad's code
    written on it as a child writes in crayon: the code the chapter hub draws for the last chapter, and the one
    clue to the door the laundry children leave by to sew the balloon (the nun room's code is the prayer
    note's)."""
    spots = find(L, "special spots")
    board = next(c for c in spots["children"] if c["name"] == "code")
    board["position"] = r3((14.8, 1.4, 11.8))   # on the wall beside the room's door, clear of its frame
    board["children"].append(world_label("code", (0, 0, -0.011), width=0.44, height=0.24, size=0.15,
                                         color=[0.62, 0.14, 0.12], chalk=0.35, ppm=900))
    child = next(c for c in find(L, "special child")["components"] if c["class"] == "SpecialChildBehaviour")
    child["fields"].update({"codeTxt": "special spots/code/code", "roomCode": "laundry keypad"})


def readable_labels(L):
    special_child_code(L)
    tomb_labels(L)
    wheel_labels(L)
    nun_name_plates(L)
    gallery_board_labels(L)


# The bunker's floor, all of it: the first walk into the bunker in a run is noted there (the hints and the
# bunker's achievement hear of it), whichever way the child comes in.
def bunker_entry(L):
    c = LEVEL_Y["cellar"]
    L.obj("bunker entry", position=(44.0, c, 22.0), components=[
        {"class": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1.0, 0], "size": [7.6, 2.0, 15.6]}},
        {"class": "AnalyticsTrigger", "fields": {"type": "ENTER_BUNKER"}}])


def prayer_zone(L):
    """The prayer zone: the skeleton room inside its door and the upper corridor from the dormitory's end to
    the head of the stairs. Coming upstairs, or looking into the room, the nun steps into it, and with the
    skeleton whole she goes to pray on the mat before it."""
    u = LEVEL_Y["upper"]
    L.obj("prayer zone", position=(15.0, u, 14.0), tag="PrayZone", components=[
        trigger_box((9.6, 2.0, 13.6), (-10.0, 1.0, 9.0)), trigger_box((30.0, 2.0, 3.8), (0, 1.0, 0)),
        {"class": "PrayTrigger"}])


def main():
    L = build()
    level = {"name": "school", "blocks": L.blocks,
             "templates": templates() + LIBRARY_TEMPLATES + fire_templates() + tool_templates()
             + [tool_pieces.gum_ball_template(), tool_pieces.gum_ball_template("gallery gum ball", GALLERY_BALL_MASS)],
             "objects": L.objects}
    text = json.dumps(level, indent=None, separators=(",", ":"))
    # One block or object a line: small enough to read and to compare.
    text = (text.replace('"blocks":[{', '"blocks":[\n{').replace('},{"kind"', '},\n{"kind"')
            .replace('"objects":[{', '"objects":[\n{').replace('},{"name"', '},\n{"name"'))
    text += "\n"
    if "--check" in sys.argv:
        if OUT.read_text() != text:
            raise SystemExit("%s is not what scripts/make_school.py writes; run it" % OUT)
        return
    OUT.write_text(text)
    print("%s: %d blocks, %d objects, %d bytes" % (OUT.name, len(L.blocks), len(L.objects), len(text)))


if __name__ == "__main__":
    main()
