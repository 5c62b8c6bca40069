#!/usr/bin/env python3
"""The wearables of the wardrobe as small rigid models that sit on the hero's
head: in the Head joint's space of characters/HeroRig.json, fitted over the
hero's head and hair (chargen.py), so a preview hangs them on that joint.

  Hat0.glb  cap       blue, with its peak to the front (+Z)
  Hat1.glb  crown     gold band, five points, a red stone in front
  Hat2.glb  helmet    steel dome with a red crest
  Hat3.glb  headband  red band with its knot's tails at the back

One mesh ("Hat") each, made with chargen's shapes, mesher and glTF writer; about
a kilobyte or two gzipped.

Standard library only:  python3 tools/chargen/make_hats.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chargen  # noqa: E402
import make_sidekicks  # noqa: E402
from chargen import ellipsoid, rgb, rounded_box, sphere  # noqa: E402

BUDGET = 8 * 1024
COLOURS = {"blue": rgb(30, 136, 229), "white": rgb(245, 245, 245), "gold": rgb(240, 184, 40),
           "ruby": rgb(214, 40, 48), "steel": rgb(158, 167, 179), "red": rgb(220, 44, 44)}
DETAIL = {"white": 1, "ruby": 1, "gold": 2, "red": 2, "blue": 2, "steel": 3}


def cap():
    return [(ellipsoid((0, 0.58, -0.03), (0.33, 0.16, 0.34)), "blue"),
            (ellipsoid((0, 0.54, 0.27), (0.25, 0.035, 0.2)), "blue"),
            (sphere((0, 0.74, -0.03), 0.04), "white")]


def crown():
    shapes = [(ellipsoid((0, 0.64, -0.03), (0.3, 0.08, 0.31)), "gold")]
    for k in range(5):
        angle = math.radians(90 + 72 * k)  # the first point over the brow
        x, z = 0.25 * math.cos(angle), 0.25 * math.sin(angle) - 0.03
        shapes.append((ellipsoid((x, 0.74, z), (0.05, 0.1, 0.05)), "gold"))
    shapes.append((sphere((0, 0.64, 0.28), 0.045), "ruby"))
    return shapes


def helmet():
    return [(ellipsoid((0, 0.56, -0.03), (0.35, 0.21, 0.37)), "steel"),
            (rounded_box((0, 0.76, -0.04), (0.04, 0.06, 0.27), 0.03), "red")]


def headband():
    return [(ellipsoid((0, 0.46, -0.02), (0.31, 0.05, 0.33)), "red"),
            (ellipsoid((0.07, 0.38, -0.35), (0.04, 0.1, 0.03)), "red"),
            (ellipsoid((-0.07, 0.37, -0.35), (0.04, 0.11, 0.03)), "red")]


HATS = [("cap", cap), ("crown", crown), ("helmet", helmet), ("headband", headband)]


def main():
    for number, (name, shapes) in enumerate(HATS):
        part = {"core": (0, 0.6, 0), "reach": 0.8, "body": [], "details": shapes()}
        positions, normals, groups = chargen.mesh_part(part, 2, lambda region: DETAIL[region])
        positions, normals = make_sidekicks.coarse(positions, normals)
        path = os.path.join(chargen.OUT, "Hat%d.glb" % number)
        size = chargen.write_glb(path, [("Hat", positions, normals, groups)], {"glow": ()},
                                 lambda region: COLOURS[region])
        print("Hat%d.glb  %-9s %6d bytes" % (number, name, size))
        if size > BUDGET:
            sys.exit("Hat%d.glb is over the %d-byte budget" % (number, BUDGET))


if __name__ == "__main__":
    main()
