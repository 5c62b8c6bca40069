#!/usr/bin/env python3
"""Street enemies for tools/chargen: the brawler, the shooter and a plain street
thug, on the hero's joint rig (characters/HeroRig.json), made with chargen's
shapes, mesher and glTF writer. The game shows them at street size (the rig
scaled to about 1.95 m), so their parts are slimmer than the hero's: dark
clothes, a red bandana for the brawler, a cap and a pistol in the right hand for
the shooter, a hood for the thug.

Output (under content/characters/): Brawler.glb, Shooter.glb, Thug.glb.

Standard library only:  python3 tools/chargen/make_enemies.py
"""
import os

import chargen
from chargen import capsule, ellipsoid, rgb, rounded_box, sphere

LOOKS = [
    ("Brawler", dict(name="Brawler", skin=rgb(214, 168, 132), jacket=rgb(44, 46, 56), shirt=rgb(70, 72, 84),
                     jeans=rgb(38, 52, 86), shoes=rgb(26, 26, 28), hair=rgb(36, 26, 20), band=rgb(210, 30, 36),
                     headwear="bandana", glow=())),
    ("Shooter", dict(name="Shooter", skin=rgb(190, 140, 105), jacket=rgb(30, 34, 40), shirt=rgb(58, 60, 66),
                     jeans=rgb(34, 36, 44), shoes=rgb(20, 20, 22), hair=rgb(24, 20, 18), band=rgb(28, 30, 36),
                     cap=rgb(40, 44, 54), gun=rgb(30, 30, 32), headwear="cap", glow=())),
    ("Thug", dict(name="Thug", skin=rgb(226, 184, 150), jacket=rgb(52, 56, 62), shirt=rgb(52, 56, 62),
                  jeans=rgb(46, 46, 52), shoes=rgb(30, 30, 32), hair=rgb(50, 36, 24), band=rgb(52, 56, 62),
                  headwear="hood", glow=())),
]

FIXED = {"eye": rgb(250, 250, 250), "pupil": rgb(20, 20, 26), "brow": rgb(36, 30, 28), "metal": rgb(150, 152, 160)}


def colour_of(look, region):
    return FIXED[region] if region in FIXED else look[region]


def parts_for(look):
    parts = {}
    parts["Hips"] = {"core": (0, 0.0, 0), "reach": 0.7, "body": [
        (ellipsoid((0, 0.02, 0), (0.36, 0.24, 0.26)), "jeans")]}
    torso = [(ellipsoid((0, 0.62, 0.0), (0.52, 0.38, 0.32)), "jacket"),
             (ellipsoid((0, 0.28, 0.0), (0.4, 0.32, 0.27)), "jacket"),
             (ellipsoid((0, 0.95, -0.02), (0.36, 0.14, 0.24)), "jacket")]
    # An open jacket over a shirt: the shirt shows down the front.
    details = [(rounded_box((0, 0.5, 0.27), (0.12, 0.36, 0.05), 0.04), "shirt")]
    if look["headwear"] == "hood":
        details.append((ellipsoid((0, 0.98, -0.2), (0.34, 0.16, 0.16)), "jacket"))
    parts["Torso"] = {"core": (0, 0.5, 0), "reach": 1.1, "body": torso, "details": details, "blend": 0.12}
    head_body = [(ellipsoid((0, 0.3, 0), (0.26, 0.3, 0.27)), "skin"),
                 (ellipsoid((0, 0.12, 0.07), (0.2, 0.15, 0.2)), "skin")]
    head_details = [(ellipsoid((0.1, 0.33, 0.22), (0.085, 0.07, 0.06)), "eye"),
                    (ellipsoid((-0.1, 0.33, 0.22), (0.085, 0.07, 0.06)), "eye"),
                    (sphere((0.095, 0.325, 0.265), 0.038), "pupil"),
                    (sphere((-0.095, 0.325, 0.265), 0.038), "pupil"),
                    # Low, angry brows slanting to the nose.
                    (rounded_box((0.11, 0.41, 0.245), (0.09, 0.024, 0.03), 0.016), "brow"),
                    (rounded_box((-0.11, 0.41, 0.245), (0.09, 0.024, 0.03), 0.016), "brow"),
                    (rounded_box((0, 0.15, 0.26), (0.07, 0.016, 0.022), 0.01), "brow")]
    wear = look["headwear"]
    if wear == "bandana":
        head_body.append((ellipsoid((0, 0.47, -0.03), (0.275, 0.13, 0.28)), "band"))
        head_details += [(ellipsoid((0, 0.42, -0.27), (0.07, 0.06, 0.05)), "band"),
                         (capsule((0.02, 0.4, -0.3), (0.09, 0.22, -0.34), 0.035), "band"),
                         (capsule((-0.02, 0.4, -0.3), (-0.07, 0.24, -0.36), 0.035), "band")]
    elif wear == "cap":
        head_body.append((ellipsoid((0, 0.48, -0.02), (0.28, 0.15, 0.29)), "cap"))
        head_details.append((ellipsoid((0, 0.45, 0.28), (0.2, 0.025, 0.15)), "cap"))
    else:
        head_body.append((ellipsoid((0, 0.42, -0.05), (0.31, 0.26, 0.31)), "jacket"))
    if wear != "hood":
        head_body.append((ellipsoid((0, 0.4, -0.08), (0.26, 0.14, 0.24)), "hair"))
    parts["Head"] = {"core": (0, 0.3, 0.02), "reach": 0.65, "body": head_body, "details": head_details,
                     "blend": 0.07}
    for side, sx in (("R", 1), ("L", -1)):
        parts["UpperArm" + side] = {"core": (0, -0.22, 0), "reach": 0.6, "body": [
            (capsule((0, -0.02, 0), (0, -0.46, 0), 0.17, 0.14), "jacket"),
            (sphere((0.03 * sx, -0.04, 0), 0.2), "jacket")]}
        parts["LowerArm" + side] = {"core": (0, -0.22, 0), "reach": 0.55, "body": [
            (capsule((0, 0, 0), (0, -0.36, 0), 0.13, 0.11), "jacket"),
            (capsule((0, -0.3, 0), (0, -0.44, 0), 0.1), "skin")]}
        hand = [(rounded_box((0, -0.1, 0.02), (0.1, 0.11, 0.1), 0.06), "skin")]
        details = []
        if side == "R" and "gun" in look:
            # A pistol held pointing along the forearm: barrel down the hand, grip in the fist.
            details = [(rounded_box((0, -0.3, 0.06), (0.045, 0.2, 0.07), 0.02), "gun"),
                       (rounded_box((0, -0.12, 0.13), (0.04, 0.06, 0.04), 0.015), "gun"),
                       (sphere((0, -0.5, 0.06), 0.035), "metal")]
        parts["Hand" + side] = {"core": (0, -0.1, 0.0), "reach": 0.6, "body": hand, "details": details}
        parts["UpperLeg" + side] = {"core": (0, -0.25, 0), "reach": 0.65, "body": [
            (capsule((0, 0, 0), (0, -0.5, 0), 0.19, 0.16), "jeans")]}
        parts["LowerLeg" + side] = {"core": (0, -0.22, 0), "reach": 0.55, "body": [
            (capsule((0, 0, 0), (0, -0.46, 0), 0.15, 0.13), "jeans")]}
        parts["Foot" + side] = {"core": (0, -0.03, 0.06), "reach": 0.4, "body": [
            (rounded_box((0, -0.03, 0.07), (0.12, 0.07, 0.22), 0.06), "shoes")]}
    return parts


def main():
    os.makedirs(chargen.OUT, exist_ok=True)
    for name, look in LOOKS:
        size = chargen.write_character(os.path.join(chargen.OUT, name + ".glb"), parts_for(look), look,
                                       lambda region, look=look: colour_of(look, region))
        print("%s.glb  %d bytes" % (name, size))


if __name__ == "__main__":
    main()
