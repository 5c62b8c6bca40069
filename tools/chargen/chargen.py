#!/usr/bin/env python3
"""Character generator: builds the hero skins from signed-distance shapes.

Every body part (one per rig joint: hips, torso, head, upper and lower arms and
legs, hands, feet, and a cape where a skin has one) is a small set of rounded
signed-distance shapes, each with a colour. The shapes of one colour blend into
one smooth surface; details (eyes, brows, emblems, stripes, armour plates) are
surfaces of their own. A surface is meshed by casting rays from its core point
over a subdivided cube and finding where each ray meets it (bisection on the
distance field), with smooth normals from the field's gradient. Colours meet
where surfaces cross, in clean lines. Each colour is one glTF primitive with its
own material.

Output (under content/characters/):
  HeroRig.json   the joints: name, parent, rest position in the parent (metres)
  Hero0.glb ... Hero5.glb   one mesh per joint, named as the joint, in joint space
(the street enemies come from make_enemies.py, with the same rig and helpers)

World axes of the game: left-handed, +X right, +Y up, +Z forward (the hero
faces +Z). glTF is right-handed, so X is mirrored on write.

Standard library only:  python3 tools/chargen/chargen.py
"""
import json
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "characters")

# ---- vector helpers ---------------------------------------------------------------


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


# ---- signed-distance shapes ---------------------------------------------------------


def centred(center):
    """Marks a distance function with the point it is meshed from."""
    def mark(f):
        f.center = tuple(center)
        return f
    return mark


def ellipsoid(center, radii):
    @centred(center)
    def f(p):
        q = sub(p, center)
        k0 = length((q[0] / radii[0], q[1] / radii[1], q[2] / radii[2]))
        k1 = length((q[0] / radii[0] ** 2, q[1] / radii[1] ** 2, q[2] / radii[2] ** 2))
        return k0 * (k0 - 1.0) / k1 if k1 > 1e-9 else -min(radii)
    return f


def sphere(center, r):
    @centred(center)
    def f(p):
        return length(sub(p, center)) - r
    return f


def capsule(a, b, ra, rb=None):
    rb = ra if rb is None else rb

    @centred(mul(add(a, b), 0.5))
    def f(p):
        pa, ba = sub(p, a), sub(b, a)
        h = max(0.0, min(1.0, dot(pa, ba) / dot(ba, ba)))
        return length(sub(pa, mul(ba, h))) - (ra + (rb - ra) * h)
    return f


def rounded_box(center, half, r):
    @centred(center)
    def f(p):
        q = sub(p, center)
        d = (abs(q[0]) - half[0] + r, abs(q[1]) - half[1] + r, abs(q[2]) - half[2] + r)
        outside = length((max(d[0], 0.0), max(d[1], 0.0), max(d[2], 0.0)))
        return outside + min(max(d[0], max(d[1], d[2])), 0.0) - r
    return f


def smooth_union(fs, k=0.08):
    def f(p):
        d = fs[0](p)
        for g in fs[1:]:
            e = g(p)
            h = max(0.0, min(1.0, 0.5 + 0.5 * (e - d) / k))
            d = e * (1 - h) + d * h - k * h * (1 - h)
        return d
    return f


# ---- meshing ---------------------------------------------------------------------------


def cube_directions(n):
    """Points of a subdivided cube's faces, pushed out to the unit sphere, with quads as
    index quadruples (outward order). Points on the cube's edges are shared by the faces
    that meet there, so a closed surface has 6 n^2 + 2 vertices."""
    points, quads, index = [], [], {}
    faces = [((1, 0, 0), (0, 0, 1), (0, 1, 0)), ((-1, 0, 0), (0, 0, -1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, 1)), ((0, -1, 0), (1, 0, 0), (0, 0, -1)),
             ((0, 0, 1), (-1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, 1, 0))]
    for normal, u, v in faces:
        grid = []
        for j in range(n + 1):
            for i in range(n + 1):
                cube = add(add(normal, mul(u, i / n * 2 - 1)), mul(v, j / n * 2 - 1))
                key = tuple(round(c, 6) for c in cube)
                if key not in index:
                    s = math.tan((i / n * 2 - 1) * math.pi / 4)
                    t = math.tan((j / n * 2 - 1) * math.pi / 4)
                    index[key] = len(points)
                    points.append(norm(add(add(normal, mul(u, s)), mul(v, t))))
                grid.append(index[key])
        for j in range(n):
            for i in range(n):
                a = j * (n + 1) + i
                quads.append((grid[a], grid[a + 1], grid[a + n + 2], grid[a + n + 1]))
    return points, quads


def surface_point(field, core, direction, reach):
    lo, hi = 0.0, reach
    if field(add(core, mul(direction, hi))) < 0:
        return add(core, mul(direction, hi))
    for _ in range(28):
        mid = (lo + hi) / 2
        if field(add(core, mul(direction, mid))) < 0:
            lo = mid
        else:
            hi = mid
    return add(core, mul(direction, (lo + hi) / 2))


def gradient(field, p, e=1e-3):
    return norm((field((p[0] + e, p[1], p[2])) - field((p[0] - e, p[1], p[2])),
                 field((p[0], p[1] + e, p[2])) - field((p[0], p[1] - e, p[2])),
                 field((p[0], p[1], p[2] + e)) - field((p[0], p[1], p[2] - e))))


def mesh_surface(field, core, reach, resolution):
    """One closed surface: positions, normals and outward-facing triangles."""
    directions, quads = cube_directions(resolution)
    positions = [surface_point(field, core, d, reach) for d in directions]
    normals = [gradient(field, p) for p in positions]
    triangles = []
    for quad in quads:
        for tri in ((quad[0], quad[1], quad[2]), (quad[0], quad[2], quad[3])):
            a, b, c = (positions[i] for i in tri)
            face = cross(sub(b, a), sub(c, a))
            if length(face) < 1e-12:
                continue
            outward = add(add(normals[tri[0]], normals[tri[1]]), normals[tri[2]])
            # Front faces run counter-clockwise as seen from outside; in left-handed axes
            # that is a face normal (b - a) x (c - a) pointing inward.
            if dot(face, outward) > 0:
                tri = (tri[0], tri[2], tri[1])
            triangles.append(tri)
    return positions, normals, triangles


def part_surfaces(part, resolution, detail_resolution):
    """(field, core, material, subdivisions) of every surface of a part, body first.

    The body's shapes of one colour blend into one smooth surface (meshed from the
    part's core when there are several, else from the shape's own centre) of
    `resolution` subdivisions; every detail is a surface of its own, of
    detail_resolution(material) subdivisions."""
    by_colour = {}
    for f, material in part["body"]:
        by_colour.setdefault(material, []).append(f)
    for material, fs in by_colour.items():
        core = part["core"] if len(fs) > 1 else fs[0].center
        yield smooth_union(fs, part.get("blend", 0.06)), core, material, resolution
    for f, material in part.get("details", []):
        yield f, f.center, material, detail_resolution(material)


def mesh_part(part, resolution=4, detail_resolution=None):
    """part: {"core": point, "reach": metres, "body": [(field, material)], "details": [(field, material)]}.
    Returns positions, normals and the triangles of each material.

    The surfaces are those of part_surfaces (details, such as eyes, brows, emblems,
    stripes and armour plates, get DETAIL_RESOLUTION unless detail_resolution says
    otherwise). Colours therefore meet where surfaces cross, in a clean line, and
    each surface becomes part of its colour's primitive."""
    positions, normals, groups = [], [], {}
    detail_resolution = detail_resolution or (lambda material: DETAIL_RESOLUTION.get(material, 2))
    for field, core, material, subdivisions in part_surfaces(part, resolution, detail_resolution):
        p, n, triangles = mesh_surface(field, core, part["reach"], subdivisions)
        base = len(positions)
        positions.extend(p)
        normals.extend(n)
        groups.setdefault(material, []).extend((a + base, b + base, c + base) for a, b, c in triangles)
    return positions, normals, groups


# ---- the skins -----------------------------------------------------------------------

JOINTS = [
    ("Hips", "", (0.0, 1.25, 0.0)),
    ("Torso", "Hips", (0.0, 0.12, 0.0)),
    ("Head", "Torso", (0.0, 1.02, 0.04)),
    ("UpperArmR", "Torso", (0.74, 0.84, 0.0)),
    ("LowerArmR", "UpperArmR", (0.0, -0.52, 0.0)),
    ("HandR", "LowerArmR", (0.0, -0.46, 0.0)),
    ("UpperArmL", "Torso", (-0.74, 0.84, 0.0)),
    ("LowerArmL", "UpperArmL", (0.0, -0.52, 0.0)),
    ("HandL", "LowerArmL", (0.0, -0.46, 0.0)),
    ("UpperLegR", "Hips", (0.27, -0.08, 0.0)),
    ("LowerLegR", "UpperLegR", (0.0, -0.54, 0.0)),
    ("FootR", "LowerLegR", (0.0, -0.5, 0.0)),
    ("UpperLegL", "Hips", (-0.27, -0.08, 0.0)),
    ("LowerLegL", "UpperLegL", (0.0, -0.54, 0.0)),
    ("FootL", "LowerLegL", (0.0, -0.5, 0.0)),
    ("Cape", "Torso", (0.0, 0.98, -0.42)),
]


def rgb(r, g, b):
    return (r / 255.0, g / 255.0, b / 255.0)


# name: base colours of the regions; glow: emissive regions
SKINS = [
    dict(name="Street Hero", skin=rgb(96, 178, 74), suit=rgb(96, 178, 74), shorts=rgb(118, 52, 160),
         hands=rgb(96, 178, 74), boots=rgb(96, 178, 74), hair=rgb(30, 34, 30), mask=None,
         belt=rgb(60, 30, 90), emblem=None, cape=None, armour=None, glow=()),
    dict(name="Crimson Fist", skin=rgb(236, 186, 150), suit=rgb(205, 34, 40), shorts=rgb(160, 20, 28),
         hands=rgb(28, 28, 30), boots=rgb(28, 28, 30), hair=rgb(40, 24, 18), mask=rgb(205, 34, 40),
         belt=rgb(30, 30, 30), emblem=rgb(250, 210, 60), cape=None, armour=None, glow=()),
    dict(name="Azure Storm", skin=rgb(230, 190, 160), suit=rgb(36, 92, 214), shorts=rgb(30, 70, 180),
         hands=rgb(245, 245, 250), boots=rgb(245, 245, 250), hair=rgb(240, 200, 90), mask=rgb(36, 92, 214),
         belt=rgb(245, 245, 250), emblem=rgb(245, 245, 250), stripe=rgb(245, 245, 250), cape=None,
         armour=None, glow=()),
    dict(name="Night Shade", skin=rgb(200, 160, 140), suit=rgb(30, 30, 38), shorts=rgb(24, 24, 30),
         hands=rgb(24, 24, 30), boots=rgb(24, 24, 30), hair=rgb(18, 18, 22), mask=rgb(30, 30, 38),
         belt=rgb(150, 70, 230), emblem=rgb(170, 80, 255), stripe=rgb(150, 70, 230), cape=rgb(40, 30, 60),
         armour=None, glow=("emblem", "stripe", "eye", "belt")),
    dict(name="Golden Titan", skin=rgb(220, 170, 130), suit=rgb(196, 140, 36), shorts=rgb(150, 96, 24),
         hands=rgb(236, 186, 52), boots=rgb(236, 186, 52), hair=rgb(60, 40, 20), mask=rgb(236, 186, 52),
         belt=rgb(180, 40, 40), emblem=rgb(180, 40, 40), cape=rgb(170, 30, 36), armour=rgb(236, 186, 52),
         glow=()),
    dict(name="Frost Guard", skin=rgb(230, 200, 180), suit=rgb(120, 190, 235), shorts=rgb(90, 150, 210),
         hands=rgb(200, 235, 255), boots=rgb(200, 235, 255), hair=rgb(235, 240, 250), mask=rgb(150, 210, 245),
         belt=rgb(245, 250, 255), emblem=rgb(235, 250, 255), cape=rgb(248, 250, 255), armour=rgb(185, 228, 250),
         glow=("emblem",)),
]


def parts_for(skin):
    s = skin
    torso_colour = s["suit"]
    mask = s["mask"]
    eye_white, pupil = "eye", "pupil"
    parts = {}
    parts["Hips"] = {"core": (0, 0.0, 0), "reach": 0.8, "body": [
        (ellipsoid((0, 0.02, 0), (0.44, 0.27, 0.32)), "shorts"),
        (ellipsoid((0, 0.2, 0), (0.46, 0.07, 0.34)), "belt")]}
    torso = [(ellipsoid((0, 0.66, 0.03), (0.64, 0.42, 0.42)), "suit"),
             (ellipsoid((0, 0.3, 0.0), (0.46, 0.36, 0.33)), "suit"),
             (ellipsoid((0, 0.98, -0.02), (0.42, 0.16, 0.3)), "suit")]
    details = []
    if s.get("emblem"):
        details.append((ellipsoid((0, 0.72, 0.4), (0.17, 0.14, 0.07)), "emblem"))
    if s.get("stripe"):
        details += [(rounded_box((0.5, 0.55, 0.0), (0.07, 0.4, 0.36), 0.05), "stripe"),
                    (rounded_box((-0.5, 0.55, 0.0), (0.07, 0.4, 0.36), 0.05), "stripe")]
    if s["name"] == "Street Hero":  # bare chest: pecs and abs in skin
        details += [(ellipsoid((0.2, 0.72, 0.3), (0.22, 0.15, 0.14)), "suit"),
                    (ellipsoid((-0.2, 0.72, 0.3), (0.22, 0.15, 0.14)), "suit")]
    if s.get("armour"):
        details.append((ellipsoid((0, 0.74, 0.12), (0.6, 0.4, 0.42)), "armour"))
    parts["Torso"] = {"core": (0, 0.55, 0), "reach": 1.2, "body": torso, "details": details, "blend": 0.14}
    head_body = [(ellipsoid((0, 0.3, 0), (0.29, 0.33, 0.31)), "mask" if mask else "skin"),
                 (ellipsoid((0, 0.12, 0.08), (0.22, 0.17, 0.23)), "skin" if not mask or s["name"] != "Golden Titan" else "mask"),
                 (ellipsoid((0, 0.5, -0.04), (0.3, 0.16, 0.29)), "hair")]
    head_details = [(ellipsoid((0.115, 0.34, 0.25), (0.105, 0.085, 0.07)), eye_white),
                    (ellipsoid((-0.115, 0.34, 0.25), (0.105, 0.085, 0.07)), eye_white),
                    (sphere((0.105, 0.335, 0.3), 0.045), pupil),
                    (sphere((-0.105, 0.335, 0.3), 0.045), pupil),
                    (rounded_box((0.12, 0.445, 0.265), (0.1, 0.026, 0.035), 0.018), "brow"),
                    (rounded_box((-0.12, 0.445, 0.265), (0.1, 0.026, 0.035), 0.018), "brow"),
                    (rounded_box((0, 0.15, 0.295), (0.085, 0.018, 0.025), 0.012), "brow")]
    if s.get("armour"):
        head_details.append((rounded_box((0, 0.62, 0.0), (0.04, 0.08, 0.28), 0.03), "armour"))
    parts["Head"] = {"core": (0, 0.3, 0.02), "reach": 0.7, "body": head_body, "details": head_details, "blend": 0.09}
    for side, sx in (("R", 1), ("L", -1)):
        upper = [(capsule((0, -0.02, 0), (0, -0.46, 0), 0.22, 0.18), "suit"),
                 (sphere((0.04 * sx, -0.04, 0), 0.26), "suit")]
        arm_details = []
        if s.get("armour"):
            arm_details.append((ellipsoid((0.06 * sx, 0.04, 0), (0.3, 0.17, 0.3)), "armour"))
        if s.get("stripe"):
            arm_details.append((capsule((0.15 * sx, -0.05, 0), (0.12 * sx, -0.45, 0), 0.07), "stripe"))
        parts["UpperArm" + side] = {"core": (0, -0.22, 0), "reach": 0.7, "body": upper, "details": arm_details}
        parts["LowerArm" + side] = {"core": (0, -0.22, 0), "reach": 0.6, "body": [
            (capsule((0, 0, 0), (0, -0.42, 0), 0.17, 0.15), "suit"),
            (capsule((0, -0.26, 0), (0, -0.44, 0), 0.175), "hands")]}
        parts["Hand" + side] = {"core": (0, -0.1, 0.0), "reach": 0.4, "body": [
            (rounded_box((0, -0.11, 0.02), (0.13, 0.13, 0.13), 0.07), "hands"),
            (ellipsoid((-0.1 * sx, -0.07, 0.08), (0.05, 0.08, 0.05)), "hands")]}
        parts["UpperLeg" + side] = {"core": (0, -0.25, 0), "reach": 0.7, "body": [
            (capsule((0, 0, 0), (0, -0.5, 0), 0.24, 0.2), "shorts" if s["name"] == "Street Hero" else "suit")],
            "details": ([(capsule((0.17 * sx, -0.02, 0), (0.15 * sx, -0.48, 0), 0.07), "stripe")] if s.get("stripe") else [])}
        parts["LowerLeg" + side] = {"core": (0, -0.22, 0), "reach": 0.6, "body": [
            (capsule((0, 0, 0), (0, -0.44, 0), 0.19, 0.15), "suit" if s["name"] != "Street Hero" else "skin"),
            (capsule((0, -0.22, 0), (0, -0.46, 0), 0.175), "boots")]}
        parts["Foot" + side] = {"core": (0, -0.03, 0.06), "reach": 0.45, "body": [
            (rounded_box((0, -0.03, 0.08), (0.14, 0.08, 0.25), 0.07), "boots")]}
    if s.get("cape"):
        # A cloth hanging from the shoulders: narrow at the collar, wide and
        # rounded at the hem, thin, curving round the back.
        parts["Cape"] = {"core": (0, -0.65, 0.0), "reach": 1.3, "blend": 0.2, "body": [
            (ellipsoid((0, -0.25, 0.02), (0.42, 0.3, 0.045)), "cape"),
            (ellipsoid((0, -0.8, -0.04), (0.66, 0.62, 0.04)), "cape"),
            (ellipsoid((0, 0.0, 0.06), (0.46, 0.07, 0.1)), "cape")]}
    return parts


def colour_of(skin, region):
    fixed = {"eye": rgb(250, 250, 250), "pupil": rgb(20, 20, 26), "brow": rgb(36, 30, 28)}
    if region == "eye" and skin["name"] == "Night Shade":
        return rgb(200, 140, 255)
    if region in fixed:
        return fixed[region]
    if region == "mask":
        return skin["mask"] or skin["skin"]
    return skin[region]


# ---- glTF writer ----------------------------------------------------------------------


def write_glb(path, meshes, skin, colour=None):
    """meshes: list of (name, positions, normals, groups) in game axes; colour(region)
    gives a region's colour (by default the hero skin's, colour_of).

    Kept small for the web: float positions and normals only (the colour is the
    material's), indices of one or two bytes, and one buffer view for each of
    positions, normals and indices shared by every primitive."""
    views = {"position": bytearray(), "normal": bytearray(), "index": bytearray()}
    accessors, gl_meshes, nodes, materials, material_index = [], [], [], [], {}
    colour = colour or (lambda region: colour_of(skin, region))

    def add_accessor(kind, data, align, **fields):
        view = views[kind]
        while len(view) % align:
            view.append(0)
        accessors.append(dict(bufferView=list(views).index(kind), byteOffset=len(view), **fields))
        view.extend(data)
        return len(accessors) - 1

    def material(region):
        if region not in material_index:
            base = colour(region)
            entry = {"pbrMetallicRoughness": {
                "baseColorFactor": [round(c, 4) for c in base] + [1.0],
                "metallicFactor": 0.3 if region == "armour" else 0.0, "roughnessFactor": 0.6}}
            if region in skin["glow"]:
                entry["emissiveFactor"] = [round(c * 0.8, 4) for c in base]
            material_index[region] = len(materials)
            materials.append(entry)
        return material_index[region]

    for name, positions, normals, groups in meshes:
        primitives = []
        for region, triangles in sorted(groups.items()):
            used = sorted({i for tri in triangles for i in tri})
            remap = {old: new for new, old in enumerate(used)}
            mirrored = [(-positions[i][0], positions[i][1], positions[i][2]) for i in used]
            pos = b"".join(struct.pack("<3f", *p) for p in mirrored)
            nrm = b"".join(struct.pack("<3f", -normals[i][0], normals[i][1], normals[i][2]) for i in used)
            small = len(used) <= 256
            code, size = ("B", 1) if small else ("H", 2)
            idx = b"".join(struct.pack("<3" + code, remap[a], remap[b], remap[c]) for a, b, c in triangles)
            lo = [round(min(p[k] for p in mirrored) - 5e-4, 3) for k in range(3)]
            hi = [round(max(p[k] for p in mirrored) + 5e-4, 3) for k in range(3)]
            attributes = {
                "POSITION": add_accessor("position", pos, 4, componentType=5126, count=len(used), type="VEC3",
                                         min=lo, max=hi),
                "NORMAL": add_accessor("normal", nrm, 4, componentType=5126, count=len(used), type="VEC3")}
            indices = add_accessor("index", idx, size, componentType=5121 if small else 5123,
                                   count=len(triangles) * 3, type="SCALAR")
            primitives.append({"attributes": attributes, "indices": indices, "material": material(region)})
        gl_meshes.append({"name": name, "primitives": primitives})
        nodes.append({"mesh": len(gl_meshes) - 1})  # the mesh carries the joint's name
    binary, buffer_views = bytearray(), []
    for kind, data in views.items():
        while len(binary) % 4:
            binary.append(0)
        buffer_views.append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(data),
                             "target": 34963 if kind == "index" else 34962})
        binary.extend(data)
    return save_glb(path, "chargen", nodes, gl_meshes, materials, accessors, buffer_views, binary)


class GlbBuffer:
    """The binary chunk of a glb, with one buffer view per piece of data put in it."""

    def __init__(self):
        self.binary = bytearray()
        self.views = []

    def view(self, data, target):
        """Appends `data` at the next 4-byte boundary; returns its buffer view's index."""
        while len(self.binary) % 4:
            self.binary.append(0)
        self.views.append({"buffer": 0, "byteOffset": len(self.binary), "byteLength": len(data), "target": target})
        self.binary.extend(data)
        return len(self.views) - 1


def save_glb(path, tool, nodes, meshes, materials, accessors, views, binary):
    """Writes one scene of `nodes` as a binary glTF made by `tool`; returns the file's size."""
    binary = bytearray(binary)
    while len(binary) % 4:
        binary.append(0)
    document = {"asset": {"version": "2.0", "generator": "Brawn City " + tool},
                "scene": 0, "scenes": [{"nodes": list(range(len(nodes)))}], "nodes": nodes,
                "meshes": meshes, "materials": materials, "accessors": accessors,
                "bufferViews": views, "buffers": [{"byteLength": len(binary)}]}
    text = json.dumps(document, separators=(",", ":")).encode()
    text += b" " * ((4 - len(text) % 4) % 4)
    data = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(binary))
    data += struct.pack("<II", len(text), 0x4E4F534A) + text
    data += struct.pack("<II", len(binary), 0x004E4942) + bytes(binary)
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


# Cube subdivisions per part (a closed surface has 6 n^2 + 2 vertices): finer where
# colour regions meet (face, chest), coarse on the limbs; details (eyes, brows,
# emblems, stripes) get 2, or DETAIL_RESOLUTION for their colour. Every character stays within about
# 60 KB, small enough for the web edition and still round at phone size.
RESOLUTION = {"Head": 4, "Torso": 5, "HandR": 2, "HandL": 2, "FootR": 2, "FootL": 2}
LIMB_RESOLUTION = 3
DETAIL_RESOLUTION = {"brow": 1, "pupil": 1, "stripe": 1}  # thin or tiny; the others get 2


def write_character(path, parts, skin, colour=None):
    """Meshes every part (one mesh per joint, named as the joint) into one glb; returns its size."""
    meshes = []
    for name, part in parts.items():
        positions, normals, groups = mesh_part(part, RESOLUTION.get(name, LIMB_RESOLUTION))
        meshes.append((name, positions, normals, groups))
    return write_glb(path, meshes, skin, colour)


def main():
    os.makedirs(OUT, exist_ok=True)
    rig = {"comment": "Written by tools/chargen/chargen.py. Joints are listed parents first.",
           "joints": [{"name": n, "parent": p, "position": list(pos)} for n, p, pos in JOINTS]}
    with open(os.path.join(OUT, "HeroRig.json"), "w") as f:
        json.dump(rig, f, indent=1)
        f.write("\n")
    for number, skin in enumerate(SKINS):
        parts = parts_for(skin)
        size = write_character(os.path.join(OUT, "Hero%d.glb" % number), parts, skin)
        print("Hero%d.glb  %s  %d parts  %d bytes" % (number, skin["name"], len(parts), size))


if __name__ == "__main__":
    main()
