#!/usr/bin/env python3
"""The gauntlet styles of the unlock shop (UnlockSkinShopPanel): one rigid
gauntlet each, a clenched fist on a flared cuff, standing upright with the
knuckles towards +Z (the shop's camera looks at them from the front).

  Gauntlet0.glb  Iron Fist     brushed steel plates with dark rivets
  Gauntlet1.glb  Flame Fist    orange, glowing flame fins up the cuff
  Gauntlet2.glb  Thunder Fist  yellow, a navy lightning bolt on the cuff
  Gauntlet3.glb  Jade Fist     jade green, a gold rim and a pale jade stone

One mesh ("Gauntlet"), the standing model's origin at the middle of its foot,
made with chargen's shapes, mesher and glTF writer; a few KB each.

Standard library only:  python3 tools/chargen/make_gauntlets.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chargen  # noqa: E402
import make_sidekicks  # noqa: E402
from chargen import capsule, ellipsoid, rgb, rounded_box, sphere  # noqa: E402

BUDGET = 16 * 1024

STYLES = [
    dict(name="Iron Fist", kind="iron", metal=rgb(176, 190, 197), rim=rgb(96, 125, 139), trim=rgb(70, 86, 96),
         glow=()),
    dict(name="Flame Fist", kind="flame", metal=rgb(255, 112, 67), rim=rgb(120, 40, 24), trim=rgb(255, 200, 60),
         glow=("trim",)),
    dict(name="Thunder Fist", kind="thunder", metal=rgb(255, 238, 88), rim=rgb(40, 52, 96), trim=rgb(27, 42, 73),
         glow=()),
    dict(name="Jade Fist", kind="jade", metal=rgb(102, 187, 106), rim=rgb(224, 168, 46), trim=rgb(190, 240, 200),
         glow=("trim",)),
]
# Subdivisions: the hand and the cuff are the shape; fingers and trims are small.
BODY_RESOLUTION = 3
DETAIL = {"trim": 2, "rim": 2, "metal": 2, "finger": 2, "rivet": 1}


def part_for(style):
    """The fist sits on top (the back of the hand up, four fingers curled towards +Z),
    the cuff below."""
    body = [
        (rounded_box((0, 1.16, -0.02), (0.44, 0.32, 0.36), 0.2), "metal"),  # the back of the hand
        (capsule((0, 0.3, 0), (0, 0.84, 0), 0.36, 0.31), "metal"),           # the flared cuff
    ]
    # Four curled fingers side by side across the front, the thumb folded over them.
    details = [(ellipsoid((x, 1.12, 0.3), (0.105, 0.2, 0.14)), "finger") for x in (-0.3, -0.1, 0.1, 0.3)]
    details.append((capsule((0.38, 1.0, 0.3), (0.06, 0.94, 0.44), 0.1), "metal"))
    details.append((ellipsoid((0, 0.32, 0), (0.43, 0.1, 0.43)), "rim"))  # the cuff's lip
    kind = style["kind"]
    if kind == "iron":  # rivets round the wrist
        details += [(sphere((x, 0.84, z), 0.06), "rivet") for x, z in ((0.24, 0.24), (-0.24, 0.24), (0, 0.33))]
    elif kind == "flame":  # fins licking up the cuff's front and sides
        details += [(ellipsoid((0, 0.6, 0.33), (0.1, 0.24, 0.06)), "trim"),
                    (ellipsoid((0.24, 0.56, 0.25), (0.08, 0.2, 0.06)), "trim"),
                    (ellipsoid((-0.24, 0.56, 0.25), (0.08, 0.2, 0.06)), "trim")]
    elif kind == "thunder":  # a zig-zag bolt down the cuff's front
        bolt = [(0.12, 0.76), (-0.08, 0.58), (0.1, 0.52), (-0.1, 0.36)]
        details += [(capsule((ax, ay, 0.36), (bx, by, 0.36), 0.05), "trim")
                    for (ax, ay), (bx, by) in zip(bolt, bolt[1:])]
    else:  # jade: a round stone set in the cuff
        details.append((ellipsoid((0, 0.58, 0.33), (0.13, 0.13, 0.06)), "trim"))
    return {"core": (0, 0.8, 0), "reach": 1.6, "blend": 0.1, "body": body, "details": details}


def colour_of(style, region):
    return style[{"rivet": "trim", "finger": "metal"}.get(region, region)]


def main():
    for number, style in enumerate(STYLES):
        positions, normals, groups = chargen.mesh_part(part_for(style), BODY_RESOLUTION,
                                                       lambda region: DETAIL.get(region, 2))
        positions, normals = make_sidekicks.coarse(positions, normals)
        path = os.path.join(chargen.OUT, "Gauntlet%d.glb" % number)
        size = chargen.write_glb(path, [("Gauntlet", positions, normals, groups)], style,
                                 lambda region, style=style: colour_of(style, region))
        print("Gauntlet%d.glb  %-12s %6d bytes" % (number, style["name"], size))
        if size > BUDGET:
            sys.exit("Gauntlet%d.glb is over the %d-byte budget" % (number, BUDGET))


if __name__ == "__main__":
    main()
