#!/usr/bin/env python3
"""Writes the pedestrians' animator controller and its two clips into
content/animators/ (run from anywhere; standard library only):

  Pedestrian.controller.json   Walk (looping, the default) and Fall, entered
                               when the bool "Fall" turns true; Fall holds its
                               last pose (the pedestrian lies on its back)
  pedestrian/Walk.clip.json    an easy stroll: legs and arms swing, hips bob
  pedestrian/Fall.clip.json    knocked off its feet onto its back

The joints are those of characters/HeroRig.json; rotations as in make_animator.py.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_animator import ROOT, Clip, cond, to  # noqa: E402

CLIPS = "animators/pedestrian/"


def walk():
    c = Clip(1.0)
    for t, s in ((0.0, 1), (0.5, -1), (1.0, 1)):
        c.key("UpperLegR", t, -24 * s).key("UpperLegL", t, 24 * s)
        c.key("LowerLegR", t, 8 + 22 * (s < 0)).key("LowerLegL", t, 8 + 22 * (s > 0))
        c.key("FootR", t, 6 * s).key("FootL", t, -6 * s)
        c.key("UpperArmR", t, 20 * s, 0, 6).key("UpperArmL", t, -20 * s, 0, -6)
        c.key("LowerArmR", t, -14 - 8 * (s < 0)).key("LowerArmL", t, -14 - 8 * (s > 0))
        c.key("Torso", t, 3, 5 * s)
        c.key("Head", t, -2, -3 * s)
    c.hips([(0.0, 0.0, 0.0), (0.25, 0.035, 0.0), (0.5, 0.0, 0.0), (0.75, 0.035, 0.0), (1.0, 0.0, 0.0)])
    return c


def fall():
    c = Clip(0.9)
    c.keys("Hips", [(0.0, 0), (0.25, -30), (0.6, -84), (0.9, -86)])
    c.keys("Torso", [(0.0, 0), (0.25, -12), (0.6, 4), (0.9, 0)])
    c.keys("Head", [(0.0, 0), (0.25, 25), (0.6, -10), (0.9, -4)])
    c.keys("UpperArmR", [(0.0, 0, 0, 6), (0.25, -60, 0, 70), (0.6, 0, 0, 95), (0.9, 0, 0, 90)])
    c.keys("UpperArmL", [(0.0, 0, 0, -6), (0.25, -60, 0, -70), (0.6, 0, 0, -95), (0.9, 0, 0, -90)])
    c.keys("LowerArmR", [(0.0, -14), (0.25, -60), (0.9, -20)])
    c.keys("LowerArmL", [(0.0, -14), (0.25, -60), (0.9, -20)])
    c.keys("UpperLegR", [(0.0, 0), (0.25, -40), (0.6, -10), (0.9, -6)])
    c.keys("UpperLegL", [(0.0, 0), (0.25, -20), (0.6, -4), (0.9, 0)])
    c.keys("LowerLegR", [(0.0, 0), (0.25, 50), (0.9, 10)])
    c.keys("LowerLegL", [(0.0, 0), (0.25, 30), (0.9, 6)])
    # The hips drop from standing (1.25) to lying (0.3) and slide back a little.
    c.hips([(0.0, 0.0, 0.0), (0.25, -0.25, -0.2), (0.6, -0.9, -0.5), (0.9, -0.95, -0.55)])
    return c


def main():
    os.makedirs(os.path.join(ROOT, "pedestrian"), exist_ok=True)
    for name, clip in (("Walk", walk()), ("Fall", fall())):
        with open(os.path.join(ROOT, "pedestrian", name + ".clip.json"), "w") as f:
            json.dump(clip.document(), f, indent=1)
            f.write("\n")
    controller = {
        "parameters": [{"name": "Fall", "type": "bool"}],
        "defaultState": "Walk",
        "states": [
            {"name": "Walk", "clip": CLIPS + "Walk.clip.json", "loop": True, "behaviours": [],
             "transitions": [to("Fall", cond("Fall"), duration=0.08)]},
            {"name": "Fall", "clip": CLIPS + "Fall.clip.json", "loop": False, "behaviours": [],
             "transitions": []},
        ],
        "anyState": [],
    }
    with open(os.path.join(ROOT, "Pedestrian.controller.json"), "w") as f:
        json.dump(controller, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
