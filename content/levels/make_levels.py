#!/usr/bin/env python3
"""Writes the ten level files content/levels/Level1.json ... Level10.json.

The levels follow the Levels table of the content design: time limit, street
enemies at the start, mission points with their waves, brutes, the fighter in
level 5, two or three car routes, 10 to 30 pedestrians, the bus from level 3 on,
crates and bins. Everything stands on open ground of the city map: the central
plaza (0, 0), the park (80, 80), the market square (-80, -80) and the streets
(centre lines at +-40, +-120, +-200, 20 m wide).

The JSON files are the levels the game plays and may be edited by hand; this
script is the way to make all ten again consistently (run it from anywhere:
python3 content/levels/make_levels.py). Standard library only.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# ---- Places (x, z) on open ground --------------------------------------------
PLAZA = (0, 0)
PARK = (80, 80)
MARKET = (-80, -80)

# Mission point sites: centre and where the cut-in camera stands (x, y, z), on
# open ground looking at the point.
SITES = {
    "park": ((80, 80), (80, 10, 60)),
    "market": ((-80, -80), (-80, 10, -100)),
    "east": ((120, -40), (120, 9, -62)),        # crossing of x = 120 and z = -40
    "north": ((-40, 120), (-40, 9, 98)),        # crossing of x = -40 and z = 120
    "south": ((40, -120), (40, 9, -142)),       # crossing of x = 40 and z = -120
    "west": ((-120, 40), (-120, 9, 18)),        # crossing of x = -120 and z = 40
    "plaza": ((0, 12), (0, 10, -10)),           # the finale, in the central plaza
}

# Spots for street enemies, nearest to the plaza first: the plaza's edges, then
# the ring of streets around it, then the park, the market and farther streets.
SPOTS = [
    (-22, -18), (22, -18), (-20, 22), (20, 22),             # plaza (level 1: near the spawn)
    (40, 10), (-40, -10), (10, -40), (-10, 40),              # the ring of streets
    (40, -60), (-40, 60), (60, 40), (-60, -40),
    (100, 70), (65, 100), (-100, -70), (-65, -100),          # park and market
    (120, 20), (-120, -20), (20, 120), (-20, -120),          # the outer streets
    (160, 40), (-160, -40), (40, 160), (-40, -160),
]

# Flat roofs the hero can fly to (level 6): the low podiums around the towers of the
# blocks (0, 80) (12 m) and (0, -80) (13 m), on their sides that overlook the plaza.
ROOFTOPS = [(0, 12, 60), (0, 13, -60)]

# Car routes along lanes 5 m from street centre lines (loops).
ROUTES = [
    [[-115, -115], [-115, 115], [115, 115], [115, -115]],    # inner lanes of the +-120 ring, clockwise
    [[195, 195], [195, -195], [-195, -195], [-195, 195]],    # inner lanes of the +-200 ring, the other way
    [[45, -125], [45, 125], [-45, 125], [-45, -125]],        # outer lanes of x = +-40, lanes of z = +-120
]
# The bus: the ring of streets around the centre (inner lanes, clockwise), stops at the plaza's edges.
BUS = {"kind": "bus", "stops": [[-28, 0], [0, 28], [28, 0], [0, -28]],
       "route": [[-35, -35], [-35, 35], [35, 35], [35, -35]]}

AREAS = {
    "plaza": [[-28, -28], [28, 28]],
    "park": [[52, 52], [108, 108]],
    "market": [[-108, -108], [-52, -52]],
}

# ---- The ten levels ----------------------------------------------------------
# start: (brawlers, shooters); points: (site, brawlers, shooters, last?); brutes:
# spots; routes: how many of ROUTES; people: pedestrians per area.
LEVELS = {
    1: dict(time=180, start=(4, 0), points=[], brutes=[], routes=2, people={"plaza": 6, "park": 4},
            intro=True),
    2: dict(time=180, start=(5, 1), points=[], brutes=[], routes=2, people={"plaza": 6, "park": 6}),
    3: dict(time=200, start=(4, 0), points=[("park", 3, 1, False)], brutes=[], routes=2,
            people={"plaza": 6, "market": 8}),
    4: dict(time=200, start=(3, 2), points=[("market", 4, 0, False)], brutes=[(100, 100)], routes=2,
            people={"plaza": 8, "park": 8}),
    5: dict(time=220, start=(4, 2), points=[("park", 2, 1, False), ("east", 2, 1, False)],
            brutes=[(-90, -60)], routes=3, people={"plaza": 8, "market": 10}, fighter=(68, 66)),
    6: dict(time=220, start=(4, 2), points=[("north", 3, 1, False), ("south", 3, 1, False)],
            brutes=[(-60, -90), (90, 60)], routes=3, people={"plaza": 8, "park": 6, "market": 6},
            rooftops=2),
    7: dict(time=240, start=(5, 3), points=[("park", 3, 1, False), ("market", 3, 1, False)],
            brutes=[(120, -80), (-120, 80)], routes=3, people={"plaza": 10, "park": 8, "market": 6}),
    8: dict(time=240, start=(5, 3),
            points=[("east", 2, 1, False), ("west", 2, 1, False), ("park", 2, 1, True)],
            brutes=[(-90, -95), (40, -90)], routes=3, people={"plaza": 10, "park": 8, "market": 8}),
    9: dict(time=270, start=(6, 4),
            points=[("north", 3, 1, False), ("south", 3, 1, False), ("market", 3, 1, False)],
            brutes=[(95, 95), (-120, 0), (120, 0)], routes=3,
            people={"plaza": 10, "park": 8, "market": 10}),
    10: dict(time=300, start=(7, 5),
             points=[("park", 3, 2, False), ("east", 3, 2, False), ("plaza", 3, 2, True)],
             brutes=[(-20, 20), (20, 20), (0, 120), (-120, 0)], routes=3,
             people={"plaza": 10, "park": 10, "market": 10}, spawn=MARKET, intro=True),
}
# Crates and bins: at the plaza's corners and along the ring of streets.
PROPS = [("crate", (-26, -26)), ("bin", (26, -26)), ("crate", (26, 26)), ("bin", (-26, 26)),
         ("crate", (48, 20)), ("bin", (-48, -20)), ("crate", (20, -48)), ("bin", (-20, 48))]


def difficulty(level):
    """0 for level 1 up to 1 for level 10."""
    return (level - 1) / 9.0


def brawler(at, level, yaw=None):
    d = difficulty(level)
    entry = {"kind": "brawler", "at": list(at), "zone": round(12 + 4 * d, 1),
             "speed": round(5 + 4 * d, 1), "distancemin": 1.6}
    if yaw is not None:
        entry["yaw"] = yaw
    return entry


def shooter(at, level):
    d = difficulty(level)
    return {"kind": "shooter", "at": list(at), "zone": round(20 + 6 * d, 1),
            "speed": round(4 + 3 * d, 1), "distancemin": 12}


def around(centre, count, radius, turn=0.0):
    """`count` points on a circle about `centre` (x, z), rounded to 0.1 m."""
    import math
    points = []
    for i in range(count):
        a = turn + 2 * math.pi * i / max(count, 1)
        points.append((round(centre[0] + radius * math.sin(a), 1),
                       round(centre[1] + radius * math.cos(a), 1)))
    return points


def mission_point(site, brawlers, shooters, last, level):
    (x, z), camera = SITES[site]
    wave = [brawler(p, level) for p in around((x, z), brawlers, 8, 0.3)]
    wave += [shooter(p, level) for p in around((x, z), shooters, 13, 1.1)]
    return {"kind": "LastMissionScript" if last else "MissionPointScript", "at": [x, z], "radius": 6,
            "camera": {"at": list(camera), "lookAt": [x, 1, z]}, "enemyCount": brawlers + shooters,
            "wave": wave}


def level_file(n):
    spec = LEVELS[n]
    things = [{"kind": "city", "map": "levels/City.json"}]
    brawlers, shooters = spec["start"]
    rooftops = spec.get("rooftops", 0)
    spots = iter(SPOTS)
    for _ in range(brawlers):
        things.append(brawler(next(spots), n))
    for i in range(shooters):
        if i < rooftops:
            x, y, z = ROOFTOPS[i]
            entry = shooter((x, z), n)
            entry["at"] = [x, y, z]
            things.append(entry)
        else:
            things.append(shooter(next(spots), n))
    for at in spec["brutes"]:
        things.append({"kind": "brute", "at": list(at), "zone": round(16 + 6 * difficulty(n), 1)})
    if "fighter" in spec:
        things.append({"kind": "fighter", "at": list(spec["fighter"]), "yaw": 45})
    for point in spec["points"]:
        things.append(mission_point(*point, n))
    models = ["taxi", "car0", "car1", "car2"]
    for r in range(spec["routes"]):
        cars = 2 + (n + r) % 3
        # A car starts on a waypoint with one ahead of it: 0 .. len(route) - 2.
        things.append({"kind": "traffic", "route": ROUTES[r],
                       "cars": [{"spawnIndex": c % (len(ROUTES[r]) - 1),
                                 "model": models[(c + r) % len(models)]}
                                for c in range(cars)]})
    if n >= 3:
        things.append(dict(BUS))
    for area, count in spec["people"].items():
        things.append({"kind": "pedestrians", "count": count, "area": AREAS[area]})
    for kind, at in PROPS[:4 + (n * 4) // 10]:
        things.append({"kind": kind, "at": list(at)})
    spawn = spec.get("spawn", PLAZA)
    return {"time": spec["time"], "intro": spec.get("intro", False),
            "spawn": {"at": list(spawn), "yaw": 45 if spawn == MARKET else 0}, "things": things}


def write(path, level):
    """One thing per line: readable and easy to edit by hand."""
    head = {k: level[k] for k in ("time", "intro", "spawn")}
    lines = ["{" + json.dumps(head, ensure_ascii=False)[1:-1] + ",", ' "things": [']
    body = [json.dumps(t, ensure_ascii=False, separators=(", ", ": ")) for t in level["things"]]
    lines += ["  " + t + ("," if i + 1 < len(body) else "") for i, t in enumerate(body)]
    lines += [" ]", "}"]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    for n in range(1, 11):
        write(os.path.join(HERE, "Level%d.json" % n), level_file(n))


if __name__ == "__main__":
    main()
