#!/usr/bin/env python3
"""Vehicle generator: the city's taxi, cars and bus, the garage's four
vehicles, and their wheel.

Each vehicle is a few rounded signed-distance shapes meshed with the character
tool's mesher (chargen.py): one glTF mesh per piece, named so the game can find
it, each piece one colour:

  Paint       the painted body and cabin (the car's damage shows here)
  Glass       the window band around the cabin
  Trim        the dark band of bumpers and sills
  Sign        the taxi's roof sign; the bus's stop board (shown at a stop)
  DoorClosed, DoorOpen   the bus's front door, shut and swung open
  Lamp        the head and tail lights (they glow)
  Chrome      handlebars, exhaust pipes, the pickup's bed rails

Scooter, SportsCar, Pickup and MonsterTruck are the garage's vehicles, shown
on the menu's turntable (the scooter on two wheels, the monster truck on
huge ones).
Passenger.glb is the bus's rider (one mesh, Body).
Wheel.glb holds one wheel (Tyre, Hub) turning about its x axis, centred on
its axle; the game places four on a car and six on the bus.

Game axes: +X right, +Y up, +Z forward (the vehicles face +Z), metres, the
origin on the ground under the vehicle's centre.

Standard library only:  python3 tools/chargen/make_vehicles.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chargen  # noqa: E402  (the character tool: shapes, mesher, glTF writer)
from chargen import centred, rgb, rounded_box, sub  # noqa: E402

OUT = chargen.OUT
# Cube subdivisions: fine enough for soft corners, coarse enough to keep each file small.
FINE, COARSE = 7, 4


def rounded_cylinder_x(center, radius, half_width, r):
    """A disc turning about x: a cylinder of `radius` and `half_width` with rounded rims."""
    @centred(center)
    def f(p):
        q = sub(p, center)
        d = (math.hypot(q[1], q[2]) - radius + r, abs(q[0]) - half_width + r)
        outside = math.hypot(max(d[0], 0.0), max(d[1], 0.0))
        return min(max(d[0], d[1]), 0.0) + outside - r
    return f


def stretched_directions(n, stretch):
    """Like the character tool's cube directions, but over a box of `stretch`
    proportions, so a long body gets as many rays along its length as across it."""
    points, quads = [], []
    faces = [((1, 0, 0), (0, 0, 1), (0, 1, 0)), ((-1, 0, 0), (0, 0, -1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, 1)), ((0, -1, 0), (1, 0, 0), (0, 0, -1)),
             ((0, 0, 1), (-1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, 1, 0))]
    for normal, u, v in faces:
        base = len(points)
        for j in range(n + 1):
            for i in range(n + 1):
                s = math.tan((i / n * 2 - 1) * math.pi / 4)
                t = math.tan((j / n * 2 - 1) * math.pi / 4)
                p = chargen.add(chargen.add(normal, chargen.mul(u, s)), chargen.mul(v, t))
                points.append(chargen.norm((p[0] * stretch[0], p[1] * stretch[1], p[2] * stretch[2])))
        for j in range(n):
            for i in range(n):
                a = base + j * (n + 1) + i
                quads.append((a, a + 1, a + n + 2, a + n + 1))
    return points, quads


def mesh_stretched(field, core, reach, resolution, stretch):
    """One closed surface meshed along stretched directions (see the character tool's
    mesh_surface): positions, normals and outward-facing triangles."""
    directions, quads = stretched_directions(resolution, stretch)
    positions = [chargen.surface_point(field, core, d, reach) for d in directions]
    normals = [chargen.gradient(field, p) for p in positions]
    triangles = []
    for quad in quads:
        for tri in ((quad[0], quad[1], quad[2]), (quad[0], quad[2], quad[3])):
            a, b, c = (positions[i] for i in tri)
            face = chargen.cross(sub(b, a), sub(c, a))
            if chargen.length(face) < 1e-12:
                continue
            outward = chargen.add(chargen.add(normals[tri[0]], normals[tri[1]]), normals[tri[2]])
            if chargen.dot(face, outward) > 0:  # front faces wind clockwise seen from outside
                tri = (tri[0], tri[2], tri[1])
            triangles.append(tri)
    return positions, normals, triangles


def piece(name, shapes, region, resolution, core=None, reach=4.0, blend=0.12, stretch=(1, 1, 1)):
    """One named mesh of one colour: the shapes blend into one smooth surface,
    meshed from `core` along directions stretched like the piece."""
    field = chargen.smooth_union(shapes, blend) if len(shapes) > 1 else shapes[0]
    positions, normals, triangles = mesh_stretched(field, core or shapes[0].center, reach,
                                                   resolution, stretch)
    return (name, positions, normals, {region: triangles})


def car(length_half, width_half, cabin, taxi):
    """A small car: body, cabin, window band, trim band (and a roof sign for the taxi).
    cabin = (z centre, half length, height of the roof)."""
    cz, chalf, roof = cabin
    body = rounded_box((0, 0.66, 0), (width_half, 0.3, length_half), 0.24)
    top = rounded_box((0, (0.9 + roof) / 2, cz), (width_half - 0.14, (roof - 0.9) / 2, chalf), 0.18)
    meshes = [
        piece("Paint", [body, top], "paint", FINE, core=(0, 0.8, cz * 0.5), reach=length_half + 1,
              stretch=(width_half, 0.5, length_half)),
        piece("Glass", [rounded_box((0, roof - 0.3, cz), (width_half - 0.11, 0.2, chalf + 0.04), 0.1)],
              "glass", COARSE, reach=3.0, stretch=(width_half, 0.2, chalf)),
        piece("Trim", [rounded_box((0, 0.44, 0), (width_half + 0.03, 0.11, length_half + 0.05), 0.1)],
              "trim", COARSE, reach=length_half + 1, stretch=(width_half, 0.11, length_half)),
    ]
    if taxi:
        meshes.append(piece("Sign", [rounded_box((0, roof + 0.12, cz), (0.3, 0.1, 0.12), 0.05)],
                            "sign", COARSE, reach=1.0, stretch=(0.3, 0.1, 0.12)))
    return meshes


def bus():
    body = rounded_box((0, 1.8, 0), (1.25, 1.35, 5.0), 0.4)
    return [
        piece("Paint", [body], "paint", FINE, reach=6.5, stretch=(1.25, 1.35, 5.0)),
        piece("Glass", [rounded_box((0, 2.25, 0.2), (1.28, 0.48, 4.85), 0.2)], "glass", COARSE,
              reach=6.5, stretch=(1.28, 0.48, 4.85)),
        piece("Trim", [rounded_box((0, 0.62, 0), (1.28, 0.16, 5.04), 0.12)], "trim", COARSE,
              reach=6.5, stretch=(1.28, 0.16, 5.04)),
        piece("DoorClosed", [rounded_box((1.28, 1.55, 3.7), (0.05, 1.0, 0.55), 0.03)], "door", 3,
              reach=1.5, stretch=(0.05, 1.0, 0.55)),
        piece("DoorOpen", [rounded_box((1.33, 1.55, 2.65), (0.05, 1.0, 0.55), 0.03)], "door", 3,
              reach=1.5, stretch=(0.05, 1.0, 0.55)),
        piece("Sign", [rounded_box((1.45, 2.0, 4.4), (0.04, 0.3, 0.3), 0.04)], "sign", 3, reach=1.0,
              stretch=(0.04, 0.3, 0.3)),
    ]


def wheel():
    return [
        piece("Tyre", [rounded_cylinder_x((0, 0, 0), 0.36, 0.13, 0.06)], "tyre", 5, reach=0.6,
              stretch=(0.13, 0.36, 0.36)),
        piece("Hub", [rounded_cylinder_x((0, 0, 0), 0.2, 0.15, 0.03)], "hub", 3, reach=0.4,
              stretch=(0.15, 0.2, 0.2)),
    ]


def passenger():
    """A pastel-dressed rider: body, head and legs in one rounded figure, 1.7 m tall."""
    figure = [
        chargen.capsule((0, 0.95, 0), (0, 1.3, 0), 0.2, 0.22),
        chargen.sphere((0, 1.6, 0.02), 0.14),
        chargen.capsule((-0.09, 0.1, 0), (-0.09, 0.85, 0), 0.08),
        chargen.capsule((0.09, 0.1, 0), (0.09, 0.85, 0), 0.08),
    ]
    return [piece("Body", figure, "paint", 6, core=(0, 1.0, 0), reach=1.2, blend=0.06,
                  stretch=(0.3, 0.9, 0.25))]


def merged(name, pieces):
    """Several meshed surfaces under one name (pieces of one colour that do not blend,
    such as the pickup's bed walls or the monster truck's fenders)."""
    positions, normals, groups = [], [], {}
    for _, p, n, g in pieces:
        base = len(positions)
        positions.extend(p)
        normals.extend(n)
        for region, triangles in g.items():
            groups.setdefault(region, []).extend((a + base, b + base, c + base) for a, b, c in triangles)
    return (name, positions, normals, groups)


def block(region, center, half, r, resolution=2):
    """A rounded box of its own, meshed from its centre."""
    return piece(region, [rounded_box(center, half, r)], region, resolution,
                 reach=2 * max(half) + 0.5, stretch=half)


def blob(region, center, radii, resolution=1):
    return piece(region, [chargen.ellipsoid(center, radii)], region, resolution,
                 reach=2 * max(radii) + 0.5, stretch=radii)


def rod(region, a, b, r, resolution=2):
    half = [abs(a[k] - b[k]) / 2 + r for k in range(3)]
    return piece(region, [chargen.capsule(a, b, r)], region, resolution,
                 reach=2 * max(half) + 0.5, stretch=half)


def mirrored(make, x):
    """Two of a part, at -x and +x."""
    return [make(-x), make(x)]


def scooter():
    """A step-through scooter, 1.5 m long, on two small wheels (0.6 of a car wheel,
    axles at z = -0.5 and 0.62, 0.22 m up): rounded tail, flat deck, leg shield
    with a windscreen, handlebars."""
    tail = rounded_box((0, 0.55, -0.28), (0.24, 0.2, 0.4), 0.16)
    deck = rounded_box((0, 0.32, 0.0), (0.17, 0.06, 0.42), 0.05)
    return [
        merged("Paint", [
            piece("paint", [tail, deck], "paint", 6, core=(0, 0.36, -0.05), reach=1.2, blend=0.1,
                  stretch=(0.24, 0.3, 0.6)),
            block("paint", (0, 0.685, 0.43), (0.2, 0.305, 0.07), 0.06, 4)]),
        piece("Trim", [rounded_box((0, 0.8, -0.3), (0.19, 0.06, 0.34), 0.06)], "trim", 4,
              reach=1.0, stretch=(0.19, 0.06, 0.34)),
        merged("Glass", [block("glass", (0, 1.19, 0.47), (0.16, 0.1, 0.012), 0.012)]),
        merged("Chrome", [rod("chrome", (0, 0.22, 0.62), (0, 0.62, 0.5), 0.03),
                          rod("chrome", (0, 0.95, 0.42), (0, 1.1, 0.42), 0.035),
                          rod("chrome", (-0.3, 1.1, 0.42), (0.3, 1.1, 0.42), 0.03)]),
        merged("Lamp", [blob("lamp", (0, 0.88, 0.5), (0.09, 0.06, 0.03))]),
        merged("TailLamp", [blob("taillamp", (0, 0.6, -0.68), (0.1, 0.04, 0.03))]),
    ]


def sports_car():
    """A low, wide two-seater, 4.3 m long: a sleek body under a small cabin, a rear
    wing, twin racing stripes over hood, roof and tail, twin exhausts.
    Wheels: axles at z = +-1.35, 0.38 m up."""
    body = rounded_box((0, 0.52, 0), (0.95, 0.24, 2.15), 0.22)
    cabin = rounded_box((0, 0.82, -0.25), (0.72, 0.2, 0.9), 0.22)
    stripes = []
    for x in (-0.2, 0.2):
        stripes += [block("stripe", (x, 0.765, 1.25), (0.07, 0.012, 0.65), 0.01, 1),
                    block("stripe", (x, 1.025, -0.25), (0.07, 0.012, 0.68), 0.01, 1),
                    block("stripe", (x, 0.765, -1.55), (0.07, 0.012, 0.35), 0.01, 1)]
    return [
        piece("Paint", [body, cabin], "paint", 6, core=(0, 0.6, -0.1), reach=3.2,
              stretch=(0.95, 0.45, 2.15)),
        merged("Glass", [block("glass", (0, 0.86, -0.25), (0.75, 0.12, 0.93), 0.1, 3)]),
        merged("Trim", [block("trim", (0, 0.34, 0), (0.98, 0.08, 2.2), 0.07, 3),
                        block("trim", (0, 1.02, -1.95), (0.9, 0.035, 0.2), 0.03),
                        *mirrored(lambda x: block("trim", (x, 0.86, -1.95), (0.04, 0.15, 0.06), 0.03, 1), 0.6)]),
        merged("Stripe", stripes),
        merged("Chrome", mirrored(lambda x: rod("chrome", (x, 0.32, -2.1), (x, 0.32, -2.28), 0.06), 0.35)),
        merged("Lamp", mirrored(lambda x: blob("lamp", (x, 0.6, 2.12), (0.2, 0.06, 0.04)), 0.62)),
        merged("TailLamp", mirrored(lambda x: blob("taillamp", (x, 0.62, -2.13), (0.22, 0.05, 0.04)), 0.6)),
    ]


def pickup():
    """A pickup, 4.9 m long and 2 m tall: cab in front, an open bed behind (walls,
    tailgate, dark floor), a roll bar behind the cab.
    Wheels: axles at z = +-1.6, 0.45 m up."""
    lower = rounded_box((0, 0.85, 0.0), (1.0, 0.33, 2.45), 0.18)
    cab = rounded_box((0, 1.55, 0.55), (0.95, 0.45, 0.75), 0.2)
    return [
        merged("Paint", [
            piece("paint", [lower, cab], "paint", 6, core=(0, 1.1, 0.4), reach=3.4, blend=0.1,
                  stretch=(1.0, 0.7, 2.45)),
            *mirrored(lambda x: block("paint", (x, 1.38, -1.25), (0.07, 0.22, 1.2), 0.05), 0.93),
            block("paint", (0, 1.38, -2.38), (0.98, 0.22, 0.07), 0.05)]),
        merged("Glass", [block("glass", (0, 1.72, 0.55), (0.97, 0.2, 0.77), 0.12, 3)]),
        merged("Trim", [block("trim", (0, 1.19, -1.25), (0.88, 0.02, 1.15), 0.015, 2),
                        block("trim", (0, 0.56, 0), (1.03, 0.1, 2.52), 0.08, 3)]),
        merged("Chrome", [*mirrored(lambda x: rod("chrome", (x, 1.6, -0.3), (x, 2.15, -0.3), 0.05), 0.85),
                          rod("chrome", (-0.85, 2.15, -0.3), (0.85, 2.15, -0.3), 0.05)]),
        merged("Lamp", mirrored(lambda x: blob("lamp", (x, 1.0, 2.44), (0.2, 0.08, 0.04)), 0.68)),
        merged("TailLamp", mirrored(lambda x: block("taillamp", (x, 1.35, -2.46), (0.07, 0.14, 0.03), 0.02, 1), 0.88)),
    ]


def monster_truck():
    """A truck body high over huge wheels (2.2 times a car wheel, axles at
    x = +-1.3, z = +-1.35, 0.8 m up): fenders over the wheels, a dark chassis and
    axles below, exhaust stacks behind the cab, a light bar on the roof."""
    body = rounded_box((0, 1.85, 0), (1.0, 0.32, 1.95), 0.25)
    cab = rounded_box((0, 2.4, -0.15), (0.85, 0.35, 0.85), 0.25)
    fenders = [block("paint", (x, 1.72, z), (0.34, 0.06, 0.6), 0.05, 2)
               for x in (-1.3, 1.3) for z in (-1.35, 1.35)]
    return [
        merged("Paint", [piece("paint", [body, cab], "paint", 6, core=(0, 2.0, -0.1), reach=3.0,
                               blend=0.1, stretch=(1.0, 0.6, 1.95)), *fenders]),
        merged("Glass", [block("glass", (0, 2.52, -0.15), (0.87, 0.16, 0.87), 0.12)]),
        merged("Trim", [block("trim", (0, 1.25, 0), (0.55, 0.22, 1.7), 0.1),
                        *[rod("trim", (-1.1, 0.8, z), (1.1, 0.8, z), 0.12) for z in (-1.35, 1.35)],
                        *[block("trim", (0, 1.55, z), (0.95, 0.1, 0.08), 0.05, 1) for z in (-2.0, 2.0)]]),
        merged("Chrome", mirrored(lambda x: rod("chrome", (x, 2.1, -1.15), (x, 2.95, -1.15), 0.06), 0.75)),
        merged("Lamp", [block("lamp", (0, 2.8, 0.35), (0.6, 0.05, 0.06), 0.03, 2),
                        *mirrored(lambda x: blob("lamp", (x, 1.9, 1.96), (0.16, 0.08, 0.03)), 0.7)]),
        merged("TailLamp", mirrored(lambda x: blob("taillamp", (x, 1.9, -1.96), (0.16, 0.06, 0.03)), 0.7)),
    ]


def palette(name, paint, sign=(250, 250, 250), glow=(), stripe=(250, 250, 250), glass=(40, 58, 82)):
    return {"name": name, "mask": None, "glow": list(glow) + ["lamp", "taillamp"], "paint": rgb(*paint),
            "stripe": rgb(*stripe), "chrome": rgb(200, 204, 212), "lamp": rgb(255, 244, 200),
            "taillamp": rgb(230, 30, 30),
            "glass": rgb(*glass), "trim": rgb(44, 44, 50), "sign": rgb(*sign),
            "door": rgb(210, 220, 230), "tyre": rgb(28, 28, 32), "hub": rgb(190, 192, 200)}


SEDAN = (2.1, 0.92, (-0.15, 1.0, 1.42))
HATCH = (1.85, 0.9, (-0.25, 1.05, 1.5))

VEHICLES = [
    ("Taxi", car(*SEDAN, taxi=True), palette("Taxi", (250, 200, 40), sign=(255, 250, 230), glow=("sign",))),
    ("Car0", car(*SEDAN, taxi=False), palette("Car0", (214, 58, 50))),
    ("Car1", car(*HATCH, taxi=False), palette("Car1", (58, 118, 220))),
    ("Car2", car(*HATCH, taxi=False), palette("Car2", (90, 190, 110))),
    ("Bus", bus(), palette("Bus", (205, 48, 42), sign=(240, 60, 50), glow=("sign",))),
    ("Scooter", scooter(), palette("Scooter", (31, 181, 168), glass=(170, 205, 230))),  # a clear screen
    ("SportsCar", sports_car(), palette("SportsCar", (214, 30, 36))),
    ("Pickup", pickup(), palette("Pickup", (40, 100, 210))),
    ("MonsterTruck", monster_truck(), palette("MonsterTruck", (255, 138, 0))),
    ("Wheel", wheel(), palette("Wheel", (0, 0, 0))),
    ("Passenger", passenger(), palette("Passenger", (240, 170, 190))),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, meshes, colours in VEHICLES:
        path = os.path.join(OUT, name + ".glb")
        chargen.write_glb(path, meshes, colours)
        print("%s.glb  %d meshes  %.1f KB" % (name, len(meshes), os.path.getsize(path) / 1024))


if __name__ == "__main__":
    main()
