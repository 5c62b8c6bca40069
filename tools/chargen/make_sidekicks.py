#!/usr/bin/env python3
"""The sidekick outfits of the second coin shop (SkinShopPanel), on the hero's
joint rig (characters/HeroRig.json), so they play the hero's idle clip on the
shop's turntable. A sidekick is a head shorter in spirit: a big round head, a
slim body and short limbs inside the hero's joint places.

  Sidekick0.glb  Rookie  green tee, dark green shorts, white sneakers
  Sidekick1.glb  Scout   yellow jacket, brown trousers, a yellow cap
  Sidekick2.glb  Medic   white suit, red stripes, a red cross on the chest
  Sidekick3.glb  Ranger  moss-green suit, brown cape, dark gloves and boots

One mesh per joint, named as the joint and in joint space, made with chargen's
shapes and glTF writer; meshed coarse (a shop card shows them small), so each
file stays near 20 KB (about 5 KB gzipped) for the web edition.

Standard library only:  python3 tools/chargen/make_sidekicks.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chargen  # noqa: E402
from chargen import capsule, ellipsoid, rgb, rounded_box, sphere  # noqa: E402

BUDGET = 40 * 1024

LOOKS = [
    dict(name="Rookie", skin=rgb(242, 178, 124), top=rgb(46, 125, 50), sleeve="skin", legs=rgb(27, 80, 32),
         shin="skin", shoes=rgb(245, 245, 240), hands="skin", hair=rgb(92, 58, 36), headwear=None, glow=()),
    dict(name="Scout", skin=rgb(141, 110, 99), top=rgb(251, 192, 45), sleeve="top", legs=rgb(93, 64, 55),
         shin="legs", shoes=rgb(62, 39, 35), hands="skin", hair=rgb(30, 24, 22), headwear="cap",
         cap=rgb(251, 192, 45), glow=()),
    dict(name="Medic", skin=rgb(240, 200, 168), top=rgb(248, 248, 250), sleeve="top", legs=rgb(248, 248, 250),
         shin="legs", shoes=rgb(229, 57, 53), hands=rgb(229, 57, 53), hair=rgb(120, 72, 40), headwear=None,
         stripe=rgb(229, 57, 53), cross=rgb(229, 57, 53), glow=()),
    dict(name="Ranger", skin=rgb(214, 170, 130), top=rgb(51, 105, 30), sleeve="top", legs=rgb(51, 105, 30),
         shin="shoes", shoes=rgb(62, 39, 35), hands=rgb(62, 39, 35), hair=rgb(60, 40, 24), headwear=None,
         cape=rgb(93, 64, 55), glow=()),
]
FIXED = {"eye": rgb(250, 250, 250), "pupil": rgb(24, 22, 30), "brow": rgb(40, 32, 28)}

# Cube subdivisions per part: the face and chest get 3, hands and feet (small on a card) 1,
# everything else 2.
RESOLUTION = {"Head": 3, "Torso": 3, "HandR": 1, "HandL": 1, "FootR": 1, "FootL": 1}
LIMB = 2
DETAIL = {"eye": 1, "pupil": 1, "brow": 1, "stripe": 1, "cross": 1}


def trimmed(value, keep):
    """`value` as a float32 with only `keep` of its 23 mantissa bits (rounded): the
    zeroed low bits make the file pack far smaller under gzip."""
    drop = 23 - keep
    bits = struct.unpack("<I", struct.pack("<f", value))[0]
    bits = ((bits + (1 << (drop - 1))) >> drop) << drop
    return struct.unpack("<f", struct.pack("<I", bits & 0xFFFFFFFF))[0]


def coarse(positions, normals):
    """Positions to about half a millimetre (11 mantissa bits), normals to under a degree (7)."""
    return ([tuple(trimmed(c, 11) for c in p) for p in positions],
            [tuple(trimmed(c, 7) for c in n) for n in normals])


def colour_of(look, region):
    if region in FIXED:
        return FIXED[region]
    value = look[region]
    return look[value] if isinstance(value, str) else value


def parts_for(look):
    parts = {}
    parts["Hips"] = {"core": (0, 0.0, 0), "reach": 0.6, "body": [
        (ellipsoid((0, 0.04, 0), (0.34, 0.24, 0.26)), "legs")]}
    details = []
    if look.get("cross"):
        details += [(rounded_box((0, 0.6, 0.3), (0.05, 0.14, 0.05), 0.03), "cross"),
                    (rounded_box((0, 0.6, 0.3), (0.14, 0.05, 0.05), 0.03), "cross")]
    if look.get("stripe"):
        details += [(rounded_box((0.36, 0.45, 0.0), (0.05, 0.3, 0.26), 0.04), "stripe"),
                    (rounded_box((-0.36, 0.45, 0.0), (0.05, 0.3, 0.26), 0.04), "stripe")]
    parts["Torso"] = {"core": (0, 0.5, 0), "reach": 1.0, "blend": 0.14, "body": [
        (ellipsoid((0, 0.32, 0.0), (0.38, 0.34, 0.28)), "top"),
        (ellipsoid((0, 0.66, 0.0), (0.5, 0.3, 0.3)), "top"),
        (capsule((0, 0.8, 0.0), (0, 1.0, 0.02), 0.15), "top")], "details": details}
    # A big round head, the sidekick's signature: eyes wide apart, a friendly brow.
    # The hair is a cap of its own, meshed coarser than the face.
    head_body = [(ellipsoid((0, 0.34, 0.0), (0.36, 0.38, 0.35)), "skin")]
    head_details = [(ellipsoid((0, 0.56, -0.06), (0.38, 0.22, 0.36)), "hair"),
                    (ellipsoid((0.14, 0.36, 0.3), (0.1, 0.11, 0.06)), "eye"),
                    (ellipsoid((-0.14, 0.36, 0.3), (0.1, 0.11, 0.06)), "eye"),
                    (sphere((0.13, 0.35, 0.35), 0.05), "pupil"),
                    (sphere((-0.13, 0.35, 0.35), 0.05), "pupil"),
                    (rounded_box((0.14, 0.5, 0.31), (0.08, 0.022, 0.03), 0.015), "brow"),
                    (rounded_box((-0.14, 0.5, 0.31), (0.08, 0.022, 0.03), 0.015), "brow")]
    if look["headwear"] == "cap":
        head_details += [(ellipsoid((0, 0.62, -0.02), (0.39, 0.2, 0.38)), "cap"),
                         (ellipsoid((0, 0.57, 0.3), (0.3, 0.04, 0.2)), "cap")]
    parts["Head"] = {"core": (0, 0.34, 0.0), "reach": 0.8, "blend": 0.08, "body": head_body,
                     "details": head_details}
    for side, sx in (("R", 1), ("L", -1)):
        inward = -0.2 * sx  # the rig's shoulders are a hero's: a sidekick's arms hang closer in
        parts["UpperArm" + side] = {"core": (inward, -0.22, 0), "reach": 0.5, "body": [
            (capsule((inward, -0.02, 0), (inward, -0.44, 0), 0.14, 0.12), "top")]}
        parts["LowerArm" + side] = {"core": (inward, -0.2, 0), "reach": 0.5, "body": [
            (capsule((inward, 0.0, 0), (inward, -0.4, 0), 0.12, 0.1), "sleeve")]}
        parts["Hand" + side] = {"core": (inward, -0.09, 0), "reach": 0.35, "body": [
            (ellipsoid((inward, -0.1, 0.02), (0.12, 0.13, 0.11)), "hands")]}
        parts["UpperLeg" + side] = {"core": (-0.05 * sx, -0.25, 0), "reach": 0.6, "body": [
            (capsule((-0.05 * sx, 0.0, 0), (-0.05 * sx, -0.5, 0), 0.17, 0.15), "legs")]}
        parts["LowerLeg" + side] = {"core": (-0.05 * sx, -0.22, 0), "reach": 0.5, "body": [
            (capsule((-0.05 * sx, 0.0, 0), (-0.05 * sx, -0.44, 0), 0.13, 0.12), "shin")]}
        parts["Foot" + side] = {"core": (-0.05 * sx, -0.03, 0.06), "reach": 0.4, "body": [
            (rounded_box((-0.05 * sx, -0.04, 0.08), (0.13, 0.08, 0.22), 0.07), "shoes")]}
    if look.get("cape"):
        parts["Cape"] = {"core": (0, -0.55, 0.1), "reach": 1.1, "blend": 0.18, "body": [
            (ellipsoid((0, -0.2, 0.1), (0.34, 0.26, 0.045)), "cape"),
            (ellipsoid((0, -0.7, 0.06), (0.5, 0.5, 0.04)), "cape")]}
    return parts


def main():
    joints = {name for name, _, _ in chargen.JOINTS}
    for number, look in enumerate(LOOKS):
        meshes = []
        for name, part in parts_for(look).items():
            assert name in joints, name
            positions, normals, groups = chargen.mesh_part(part, RESOLUTION.get(name, LIMB),
                                                           lambda region: DETAIL.get(region, 2))
            meshes.append((name,) + coarse(positions, normals) + (groups,))
        path = os.path.join(chargen.OUT, "Sidekick%d.glb" % number)
        size = chargen.write_glb(path, meshes, look, lambda region, look=look: colour_of(look, region))
        print("Sidekick%d.glb  %-7s %6d bytes" % (number, look["name"], size))
        if size > BUDGET:
            sys.exit("Sidekick%d.glb is over the %d-byte budget" % (number, BUDGET))


if __name__ == "__main__":
    main()
