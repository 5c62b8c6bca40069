#!/usr/bin/env python3
"""Vehicle generator: the city's taxi, cars and bus, and their wheel.

Each vehicle is a few rounded signed-distance shapes meshed with the character
tool's mesher (chargen.py): one glTF mesh per piece, named so the game can find
it, each piece one colour:

  Paint       the painted body and cabin (the car's damage shows here)
  Glass       the window band around the cabin
  Trim        the dark band of bumpers and sills
  Sign        the taxi's roof sign; the bus's stop board (shown at a stop)
  DoorClosed, DoorOpen   the bus's front door, shut and swung open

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


def palette(name, paint, sign=(250, 250, 250), glow=()):
    return {"name": name, "mask": None, "glow": list(glow), "paint": rgb(*paint),
            "glass": rgb(40, 58, 82), "trim": rgb(44, 44, 50), "sign": rgb(*sign),
            "door": rgb(210, 220, 230), "tyre": rgb(28, 28, 32), "hub": rgb(190, 192, 200)}


SEDAN = (2.1, 0.92, (-0.15, 1.0, 1.42))
HATCH = (1.85, 0.9, (-0.25, 1.05, 1.5))

VEHICLES = [
    ("Taxi", car(*SEDAN, taxi=True), palette("Taxi", (250, 200, 40), sign=(255, 250, 230), glow=("sign",))),
    ("Car0", car(*SEDAN, taxi=False), palette("Car0", (214, 58, 50))),
    ("Car1", car(*HATCH, taxi=False), palette("Car1", (58, 118, 220))),
    ("Car2", car(*HATCH, taxi=False), palette("Car2", (90, 190, 110))),
    ("Bus", bus(), palette("Bus", (205, 48, 42), sign=(240, 60, 50), glow=("sign",))),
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
