#!/usr/bin/env python3
"""Pedestrian outfits: three townsfolk in pastel clothes on the hero's joint rig.

Each outfit is one glTF (content/characters/Pedestrian0.glb ... Pedestrian2.glb)
with one mesh per joint of characters/HeroRig.json, named as the joint and in
joint space, exactly like the hero skins, so the pedestrians play clips made for
that rig; the game scales the rig down to a person's size. The shapes are
chargen.py's signed-distance shapes meshed coarser, and the file keeps only
positions, normals and 16-bit indices, so each outfit stays under 60 KB.

Standard library only:  python3 tools/chargen/make_pedestrians.py
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chargen  # noqa: E402
from chargen import capsule, ellipsoid, rounded_box, sphere, rgb  # noqa: E402

OUT = chargen.OUT
BUDGET = 60 * 1024

# Pastel clothes over three skin tones.
OUTFITS = [
    dict(name="Mint jacket", skin=rgb(241, 200, 170), top=rgb(118, 206, 170), legs=rgb(160, 140, 214),
         shoes=rgb(250, 250, 246), hair=rgb(110, 70, 44), long_sleeves=True, shorts=False),
    dict(name="Pink shirt", skin=rgb(150, 100, 72), top=rgb(240, 150, 196), legs=rgb(126, 172, 230),
         shoes=rgb(90, 84, 110), hair=rgb(30, 26, 30), long_sleeves=False, shorts=False),
    dict(name="Lemon tee", skin=rgb(226, 178, 140), top=rgb(246, 214, 104), legs=rgb(104, 192, 196),
         shoes=rgb(236, 126, 140), hair=rgb(236, 204, 120), long_sleeves=False, shorts=True),
]
FIXED = {"eye": rgb(28, 26, 34)}

# Cube subdivisions of each part's surfaces (coarse: a pedestrian is small on screen).
RESOLUTION = {"Torso": 4, "Head": 4, "Hips": 3, "HandR": 2, "HandL": 2, "FootR": 2, "FootL": 2,
              "LowerArmR": 2, "LowerArmL": 2}
LIMB = 3
DETAIL = 2


def parts_for(o):
    sleeve = "top" if o["long_sleeves"] else "skin"
    shin = "skin" if o["shorts"] else "legs"
    parts = {
        "Hips": {"core": (0, 0.0, 0), "reach": 0.7, "body": [
            (ellipsoid((0, 0.03, 0), (0.4, 0.25, 0.3)), "legs")]},
        "Torso": {"core": (0, 0.55, 0), "reach": 1.1, "blend": 0.12, "body": [
            (ellipsoid((0, 0.3, 0.0), (0.4, 0.34, 0.29)), "top"),
            (ellipsoid((0, 0.64, 0.02), (0.5, 0.36, 0.32)), "top"),
            (ellipsoid((0, 0.88, -0.01), (0.62, 0.14, 0.27)), "top")],
            "details": [(capsule((0, 0.9, 0.0), (0, 1.08, 0.02), 0.13), "skin")]},
        "Head": {"core": (0, 0.3, 0.02), "reach": 0.65, "blend": 0.08, "body": [
            (ellipsoid((0, 0.28, 0.01), (0.25, 0.3, 0.27)), "skin"),
            (ellipsoid((0, 0.46, -0.05), (0.28, 0.17, 0.28)), "hair"),
            (ellipsoid((0, 0.3, -0.14), (0.25, 0.24, 0.16)), "hair")],
            "details": [(sphere((0.095, 0.32, 0.245), 0.045), "eye"),
                        (sphere((-0.095, 0.32, 0.245), 0.045), "eye")]},
    }
    for side, sx in (("R", 1), ("L", -1)):
        inward = -0.09 * sx  # the rig's shoulders are a hero's: arms hang closer in
        parts["UpperArm" + side] = {"core": (inward, -0.24, 0), "reach": 0.6, "body": [
            (capsule((inward, -0.02, 0), (inward, -0.48, 0), 0.15, 0.13), "top" if not o["long_sleeves"] else sleeve)]}
        parts["LowerArm" + side] = {"core": (inward, -0.22, 0), "reach": 0.55, "body": [
            (capsule((inward, 0.0, 0), (inward, -0.42, 0), 0.12, 0.1), sleeve)]}
        parts["Hand" + side] = {"core": (inward, -0.09, 0), "reach": 0.35, "body": [
            (ellipsoid((inward, -0.1, 0.02), (0.1, 0.13, 0.09)), "skin")]}
        parts["UpperLeg" + side] = {"core": (0, -0.26, 0), "reach": 0.65, "body": [
            (capsule((0, 0.0, 0), (0, -0.5, 0), 0.2, 0.16), "legs")]}
        parts["LowerLeg" + side] = {"core": (0, -0.22, 0), "reach": 0.55, "body": [
            (capsule((0, 0.0, 0), (0, -0.44, 0), 0.15, 0.12), shin)]}
        parts["Foot" + side] = {"core": (0, -0.03, 0.06), "reach": 0.4, "body": [
            (rounded_box((0, -0.04, 0.07), (0.12, 0.07, 0.22), 0.06), "shoes")]}
    return parts


def colour(outfit, region):
    return FIXED.get(region) or outfit[region]


def mirror(p):
    return (-p[0], p[1], p[2])


def write_glb(path, meshes, outfit):
    """meshes: (joint name, positions, normals, groups) in game axes; glTF mirrors X."""
    buffer = chargen.GlbBuffer()
    view = buffer.view
    accessors, gl_meshes, nodes, materials, index = [], [], [], [], {}

    def material(region):
        if region not in index:
            c = colour(outfit, region)
            index[region] = len(materials)
            materials.append({"name": region, "pbrMetallicRoughness": {
                "baseColorFactor": [c[0], c[1], c[2], 1.0], "metallicFactor": 0.0, "roughnessFactor": 0.8}})
        return index[region]

    for name, positions, normals, groups in meshes:
        primitives = []
        for region, triangles in sorted(groups.items()):
            used = sorted({i for tri in triangles for i in tri})
            remap = {old: new for new, old in enumerate(used)}
            pos = b"".join(struct.pack("<3f", -positions[i][0], positions[i][1], positions[i][2]) for i in used)
            nrm = b"".join(struct.pack("<3f", -normals[i][0], normals[i][1], normals[i][2]) for i in used)
            idx = b"".join(struct.pack("<3H", remap[a], remap[b], remap[c]) for a, b, c in triangles)
            # Bounds rounded outward to the millimetre, which keeps the document short.
            lo = [math.floor(1000 * min(p[k] for p in (mirror(positions[i]) for i in used))) / 1000 for k in range(3)]
            hi = [math.ceil(1000 * max(p[k] for p in (mirror(positions[i]) for i in used))) / 1000 for k in range(3)]
            base = len(accessors)
            accessors += [
                {"bufferView": view(pos, 34962), "componentType": 5126, "count": len(used), "type": "VEC3", "min": lo, "max": hi},
                {"bufferView": view(nrm, 34962), "componentType": 5126, "count": len(used), "type": "VEC3"},
                {"bufferView": view(idx, 34963), "componentType": 5123, "count": len(triangles) * 3, "type": "SCALAR"}]
            primitives.append({"attributes": {"POSITION": base, "NORMAL": base + 1}, "indices": base + 2,
                               "material": material(region)})
        gl_meshes.append({"name": name, "primitives": primitives})
        nodes.append({"name": name, "mesh": len(gl_meshes) - 1})
    return chargen.save_glb(path, "make_pedestrians", nodes, gl_meshes, materials, accessors, buffer.views,
                            buffer.binary)


def main():
    joints = {name for name, _, _ in chargen.JOINTS}
    for number, outfit in enumerate(OUTFITS):
        meshes = []
        for name, part in parts_for(outfit).items():
            assert name in joints, name
            meshes.append((name,) + chargen.mesh_part(part, RESOLUTION.get(name, LIMB), lambda region: DETAIL))
        path = os.path.join(OUT, "Pedestrian%d.glb" % number)
        size = write_glb(path, meshes, outfit)
        print("Pedestrian%d.glb  %-12s %6d bytes" % (number, outfit["name"], size))
        if size > BUDGET:
            sys.exit("Pedestrian%d.glb is over the %d-byte budget" % (number, BUDGET))


if __name__ == "__main__":
    main()
