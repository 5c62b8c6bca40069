#!/usr/bin/env python3
"""Builds the brute and the human fighter with chargen's signed-distance shapes:

  content/characters/Brute.glb    a hulking grey-purple bruiser, as big as the hero
  content/characters/Fighter.glb  a street fighter in a white vest and red gloves

Both are parts of the hero's joint rig (HeroRig.json, chargen.JOINTS): one mesh
per joint, named as the joint, in joint space, at the hero's size (the game
scales the fighter's whole body down to a person's size). They have to stay
small for the web edition (about 60 KB each), so the surfaces are meshed
coarsely, seams are welded, and the file holds positions, normals and 16-bit
indices only (the colour is each primitive's material).

Standard library only:  python3 tools/chargen/make_brutes.py
"""
import os
import struct

from chargen import (OUT, GlbBuffer, capsule, ellipsoid, mesh_surface, part_surfaces, rgb, rounded_box, save_glb,
                     sphere)

BUDGET = 60 * 1024  # bytes per file


def weld(positions, normals, triangles):
    """Merges the vertices that the cube's faces share along their seams."""
    index, kept_p, kept_n, remap = {}, [], [], []
    for p, n in zip(positions, normals):
        key = (round(p[0], 5), round(p[1], 5), round(p[2], 5))
        if key not in index:
            index[key] = len(kept_p)
            kept_p.append(p)
            kept_n.append(n)
        remap.append(index[key])
    tris = []
    for a, b, c in triangles:
        a, b, c = remap[a], remap[b], remap[c]
        if a != b and b != c and a != c:
            tris.append((a, b, c))
    return kept_p, kept_n, tris


def surfaces(part):
    """(material, positions, normals, triangles) of each surface of a part.

    The surfaces of chargen.part_surfaces, welded; `res` and `detail` set the cube
    subdivisions of the body and of the details."""
    return [(material,) + weld(*mesh_surface(field, core, part["reach"], subdivisions))
            for field, core, material, subdivisions
            in part_surfaces(part, part.get("res", 3), lambda material: part.get("detail", 2))]


# ---- the two bodies ---------------------------------------------------------------------


def limbs(parts, arm, fore, fist, thigh, shin, skin, sleeve, legs, boots, cuff=None):
    """Arms, hands, legs and feet: radii for the upper arm, forearm, fist half-size, thigh, shin."""
    for side, sx in (("R", 1), ("L", -1)):
        parts["UpperArm" + side] = {"core": (0, -0.22, 0), "reach": 0.8, "body": [
            (capsule((0, -0.02, 0), (0, -0.46, 0), arm[0], arm[1]), sleeve),
            (sphere((0.04 * sx, -0.04, 0), arm[0] + 0.04), sleeve)]}
        lower = {"core": (0, -0.22, 0), "reach": 0.7, "body": [
            (capsule((0, 0, 0), (0, -0.42, 0), fore[0], fore[1]), skin)]}
        if cuff:
            lower["details"] = [(capsule((0, -0.34, 0), (0, -0.44, 0), fore[1] + 0.03), cuff)]
        parts["LowerArm" + side] = lower
        parts["Hand" + side] = {"core": (0, -0.1, 0.0), "reach": 0.5, "body": [
            (rounded_box((0, -0.12, 0.02), (fist, fist, fist), fist * 0.5), skin)]}
        parts["UpperLeg" + side] = {"core": (0, -0.25, 0), "reach": 0.8, "body": [
            (capsule((0, 0, 0), (0, -0.5, 0), thigh[0], thigh[1]), legs)]}
        parts["LowerLeg" + side] = {"core": (0, -0.22, 0), "reach": 0.7, "body": [
            (capsule((0, 0, 0), (0, -0.3, 0), shin[0], shin[1]), legs)],
            "details": [(capsule((0, -0.3, 0), (0, -0.47, 0), shin[1] + 0.02), boots)]}
        parts["Foot" + side] = {"core": (0, -0.03, 0.06), "reach": 0.5, "body": [
            (rounded_box((0, -0.03, 0.08), (0.15, 0.08, 0.26), 0.07), boots)]}


def brute_parts():
    p = {}
    p["Hips"] = {"core": (0, 0.0, 0), "reach": 0.8, "body": [
        (ellipsoid((0, 0.02, 0), (0.48, 0.28, 0.35)), "pants")],
        "details": [(ellipsoid((0, 0.2, 0), (0.5, 0.07, 0.37)), "belt")]}
    # A barrel chest and hunched shoulders that swallow the neck.
    p["Torso"] = {"core": (0, 0.55, 0), "reach": 1.3, "blend": 0.16, "res": 4, "body": [
        (ellipsoid((0, 0.64, 0.06), (0.74, 0.46, 0.46)), "skin"),
        (ellipsoid((0, 0.28, 0.02), (0.5, 0.36, 0.36)), "skin"),
        (ellipsoid((0, 0.96, -0.1), (0.52, 0.22, 0.34)), "skin")],
        "details": [(ellipsoid((0.23, 0.7, 0.34), (0.25, 0.17, 0.16)), "skinLight"),
                    (ellipsoid((-0.23, 0.7, 0.34), (0.25, 0.17, 0.16)), "skinLight"),
                    (rounded_box((0, 0.42, 0.0), (0.52, 0.06, 0.4), 0.05), "strap")]}
    # A small head with a heavy brow, a wide jaw and glowing eyes.
    p["Head"] = {"core": (0, 0.24, 0.04), "reach": 0.7, "res": 4, "blend": 0.08, "body": [
        (ellipsoid((0, 0.27, 0.0), (0.26, 0.29, 0.27)), "skin"),
        (ellipsoid((0, 0.1, 0.1), (0.25, 0.15, 0.2)), "skin")],
        "details": [(rounded_box((0, 0.37, 0.22), (0.22, 0.055, 0.07), 0.04), "skinDark"),
                    (sphere((0.1, 0.3, 0.235), 0.055), "eye"),
                    (sphere((-0.1, 0.3, 0.235), 0.055), "eye"),
                    (rounded_box((0, 0.12, 0.28), (0.11, 0.02, 0.03), 0.015), "skinDark")]}
    limbs(p, arm=(0.27, 0.22), fore=(0.22, 0.21), fist=0.17, thigh=(0.27, 0.22), shin=(0.21, 0.17),
          skin="skin", sleeve="skin", legs="pants", boots="boots", cuff="cuff")
    return p


def fighter_parts():
    p = {}
    p["Hips"] = {"core": (0, 0.0, 0), "reach": 0.8, "body": [
        (ellipsoid((0, 0.02, 0), (0.4, 0.26, 0.3)), "pants")],
        "details": [(ellipsoid((0, 0.19, 0), (0.42, 0.07, 0.32)), "belt")]}
    p["Torso"] = {"core": (0, 0.55, 0), "reach": 1.1, "blend": 0.12, "res": 4, "body": [
        (ellipsoid((0, 0.64, 0.02), (0.52, 0.38, 0.33)), "vest"),
        (ellipsoid((0, 0.3, 0.0), (0.4, 0.34, 0.29)), "vest"),
        (ellipsoid((0, 0.96, -0.02), (0.36, 0.14, 0.26)), "skin")]}
    p["Head"] = {"core": (0, 0.3, 0.02), "reach": 0.7, "res": 4, "blend": 0.08, "body": [
        (ellipsoid((0, 0.3, 0), (0.27, 0.32, 0.29)), "skin"),
        (ellipsoid((0, 0.5, -0.05), (0.29, 0.16, 0.29)), "hair")],
        "details": [(ellipsoid((0, 0.45, 0.0), (0.3, 0.05, 0.3)), "band"),
                    (sphere((0.1, 0.32, 0.25), 0.045), "pupil"),
                    (sphere((-0.1, 0.32, 0.25), 0.045), "pupil"),
                    (rounded_box((0, 0.15, 0.27), (0.08, 0.016, 0.025), 0.012), "pupil")]}
    limbs(p, arm=(0.17, 0.14), fore=(0.14, 0.12), fist=0.14, thigh=(0.21, 0.17), shin=(0.17, 0.13),
          skin="skin", sleeve="skin", legs="pants", boots="shoes")
    # Gloves: the fists in red.
    for side in ("R", "L"):
        p["Hand" + side]["body"] = [(f, "gloves") for f, _ in p["Hand" + side]["body"]]
    return p


BRUTE = {"skin": rgb(122, 108, 140), "skinLight": rgb(138, 124, 156), "skinDark": rgb(66, 52, 78),
         "eye": rgb(255, 70, 40), "pants": rgb(58, 44, 80), "belt": rgb(36, 30, 40),
         "strap": rgb(40, 34, 46), "cuff": rgb(150, 150, 160), "boots": rgb(34, 30, 36)}
FIGHTER = {"skin": rgb(224, 172, 130), "hair": rgb(30, 24, 20), "band": rgb(214, 36, 40),
           "pupil": rgb(24, 20, 20), "vest": rgb(245, 245, 240), "pants": rgb(34, 36, 48),
           "belt": rgb(214, 36, 40), "gloves": rgb(214, 36, 40), "shoes": rgb(240, 240, 240)}
GLOW = {"eye"}


# ---- compact glTF writer ------------------------------------------------------------------


def write_glb(path, meshes, colours):
    """meshes: (name, [(material, positions, normals, triangles)]) in game axes (X mirrored on write)."""
    buffer = GlbBuffer()
    view = buffer.view
    accessors, gl_meshes, nodes, materials, material_index = [], [], [], [], {}

    def material(region):
        if region not in material_index:
            c = colours[region]
            entry = {"pbrMetallicRoughness": {"baseColorFactor": [round(v, 4) for v in c] + [1],
                                              "metallicFactor": 0, "roughnessFactor": 0.7}}
            if region in GLOW:
                entry["emissiveFactor"] = [round(v * 0.9, 4) for v in c]
            material_index[region] = len(materials)
            materials.append(entry)
        return material_index[region]

    for name, parts in meshes:
        by_region = {}
        for region, positions, normals, triangles in parts:
            p, n, t = by_region.setdefault(region, ([], [], []))
            base = len(p)
            p.extend(positions)
            n.extend(normals)
            t.extend((a + base, b + base, c + base) for a, b, c in triangles)
        primitives = []
        for region, (positions, normals, triangles) in sorted(by_region.items()):
            assert len(positions) < 65536
            pos = b"".join(struct.pack("<3f", -x, y, z) for x, y, z in positions)
            nrm = b"".join(struct.pack("<3f", -x, y, z) for x, y, z in normals)
            idx = b"".join(struct.pack("<3H", a, b, c) for a, b, c in triangles)
            lo = [min(-q[0] for q in positions)] + [min(q[i] for q in positions) for i in (1, 2)]
            hi = [max(-q[0] for q in positions)] + [max(q[i] for q in positions) for i in (1, 2)]
            first = len(accessors)
            accessors += [
                {"bufferView": view(pos, 34962), "componentType": 5126, "count": len(positions), "type": "VEC3",
                 "min": [round(v, 4) for v in lo], "max": [round(v, 4) for v in hi]},
                {"bufferView": view(nrm, 34962), "componentType": 5126, "count": len(normals), "type": "VEC3"},
                {"bufferView": view(idx, 34963), "componentType": 5123, "count": len(triangles) * 3, "type": "SCALAR"}]
            primitives.append({"attributes": {"POSITION": first, "NORMAL": first + 1}, "indices": first + 2,
                               "material": material(region)})
        gl_meshes.append({"name": name, "primitives": primitives})
        nodes.append({"name": name, "mesh": len(gl_meshes) - 1})
    return save_glb(path, "make_brutes", nodes, gl_meshes, materials, accessors, buffer.views, buffer.binary)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, parts, colours in (("Brute", brute_parts(), BRUTE), ("Fighter", fighter_parts(), FIGHTER)):
        meshes = [(joint, surfaces(part)) for joint, part in parts.items()]
        vertices = sum(len(s[1]) for _, ss in meshes for s in ss)
        triangles = sum(len(s[3]) for _, ss in meshes for s in ss)
        size = write_glb(os.path.join(OUT, name + ".glb"), meshes, colours)
        print("%s.glb  %d parts, %d vertices, %d triangles, %d bytes" % (name, len(meshes), vertices, triangles, size))
        if size > BUDGET:
            raise SystemExit("%s.glb is over its %d-byte budget" % (name, BUDGET))


if __name__ == "__main__":
    main()
