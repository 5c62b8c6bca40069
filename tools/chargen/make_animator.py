#!/usr/bin/env python3
"""Writes the hero's animator controller, its keyframed clips and the jump curve
into content/animators/ (run from anywhere; standard library only).

Joints are those of characters/HeroRig.json (see chargen.py). Rotations are
Euler degrees [x, y, z] (applied Z, X, Y): +x swings a hanging limb backward,
-x forward; +z raises the right arm sideways, -z the left one.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "animators")
CLIPS = "animators/hero/"


def rot(t, x=0.0, y=0.0, z=0.0):
    return {"t": round(t, 3), "euler": [x, y, z]}


def pos(t, x, y, z):
    return {"t": round(t, 3), "v": [x, y, z]}


HIPS_Y = 1.25


class Clip:
    def __init__(self, length):
        self.length = length
        self.tracks = {}
        self.events = []

    def key(self, joint, t, x=0.0, y=0.0, z=0.0):
        self.tracks.setdefault(joint, {"joint": joint}).setdefault("rotation", []).append(rot(t, x, y, z))
        return self

    def keys(self, joint, frames):
        for frame in frames:
            self.key(joint, *frame)
        return self

    def hips(self, frames):
        track = self.tracks.setdefault("Hips", {"joint": "Hips"})
        track["interpolation"] = "smooth"
        track["position"] = [pos(t, 0.0, HIPS_Y + dy, dz) for t, dy, dz in frames]
        return self

    def event(self, time, function):
        self.events.append({"time": time, "function": function})
        return self

    def document(self):
        return {"length": self.length, "tracks": list(self.tracks.values()), "events": self.events}


def arms_rest(c, t, spread=8.0, elbow=-12.0):
    c.key("UpperArmR", t, 0, 0, spread).key("UpperArmL", t, 0, 0, -spread)
    c.key("LowerArmR", t, elbow).key("LowerArmL", t, elbow)


def idle():
    c = Clip(2.0)
    for t, breathe in ((0.0, 0.0), (1.0, 1.0), (2.0, 0.0)):
        c.key("Torso", t, -2 - 2 * breathe)
        c.key("Head", t, 2 * breathe)
        arms_rest(c, t, 10 + 3 * breathe, -14 - 4 * breathe)
    c.hips([(0.0, 0.0, 0.0), (1.0, -0.03, 0.0), (2.0, 0.0, 0.0)])
    return c


def run():
    c = Clip(0.7)
    for t, s in ((0.0, 1), (0.35, -1), (0.7, 1)):
        c.key("UpperLegR", t, -45 * s).key("UpperLegL", t, 45 * s)
        c.key("LowerLegR", t, 20 + 35 * (s > 0)).key("LowerLegL", t, 20 + 35 * (s < 0))
        c.key("UpperArmR", t, 40 * s, 0, 10).key("UpperArmL", t, -40 * s, 0, -10)
        c.key("LowerArmR", t, -70).key("LowerArmL", t, -70)
        c.key("Torso", t, 12, 8 * s)
    c.hips([(0.0, 0.0, 0.0), (0.175, 0.08, 0.0), (0.35, 0.0, 0.0), (0.525, 0.08, 0.0), (0.7, 0.0, 0.0)])
    return c


def turn(sign):
    c = Clip(0.8)
    for t, s in ((0.0, 0), (0.2, 1), (0.4, 0), (0.6, -1), (0.8, 0)):
        c.key("UpperLegR", t, -20 * s).key("UpperLegL", t, 20 * s)
        c.key("Torso", t, 4, 14 * sign)
        c.key("Head", t, 0, 12 * sign)
        arms_rest(c, t, 14, -20)
    return c


def jump():
    c = Clip(0.5)
    for t, k in ((0.0, 0.0), (0.25, 1.0), (0.5, 1.0)):
        c.key("UpperLegR", t, -50 * k).key("UpperLegL", t, -20 * k)
        c.key("LowerLegR", t, 70 * k).key("LowerLegL", t, 50 * k)
        c.key("UpperArmR", t, -30 * k, 0, 40 * k).key("UpperArmL", t, -30 * k, 0, -40 * k)
        c.key("Torso", t, 8 * k)
    return c


def fly():
    c = Clip(1.2)
    for t, w in ((0.0, 0), (0.6, 1), (1.2, 0)):
        c.key("Hips", t, 75 + 3 * w)
        c.key("Head", t, -55)
        c.key("UpperArmR", t, -165, 0, -8).key("UpperArmL", t, 0, 0, -20 - 6 * w)
        c.key("LowerArmR", t, 0).key("LowerArmL", t, -20)
        c.key("UpperLegR", t, 6 * w).key("UpperLegL", t, -6 * w)
        c.key("LowerLegR", t, 10).key("LowerLegL", t, 20)
        c.key("Cape", t, -60 - 12 * w)
    return c


def dance():
    c = Clip(1.0)
    for t, s in ((0.0, 1), (0.25, 0), (0.5, -1), (0.75, 0), (1.0, 1)):
        c.key("Torso", t, 0, 0, 10 * s)
        c.key("Head", t, 0, 0, -12 * s)
        c.key("UpperArmR", t, 0, 0, 120 + 30 * s).key("UpperArmL", t, 0, 0, -120 + 30 * s)
        c.key("LowerArmR", t, 0, 0, 40).key("LowerArmL", t, 0, 0, -40)
        c.key("UpperLegR", t, -25 * max(s, 0)).key("UpperLegL", t, 25 * min(s, 0))
    c.hips([(0.0, 0.0, 0.0), (0.25, -0.1, 0.0), (0.5, 0.0, 0.0), (0.75, -0.1, 0.0), (1.0, 0.0, 0.0)])
    return c


def punch():
    # Wind up, snap the right fist out at 40 %, hold, recover.
    c = Clip(0.6)
    c.keys("Torso", [(0.0, 0, 0), (0.15, 0, -30), (0.3, 6, 28), (0.45, 6, 30), (0.6, 0, 0)])
    c.keys("UpperArmR", [(0.0, 0, 0, 10), (0.15, 30, 0, 30), (0.3, -88, -10, 8), (0.45, -90, -10, 6), (0.6, 0, 0, 10)])
    c.keys("LowerArmR", [(0.0, -14), (0.15, -110), (0.3, -5), (0.45, -5), (0.6, -14)])
    c.keys("UpperArmL", [(0.0, 0, 0, -10), (0.3, -40, 0, -20), (0.6, 0, 0, -10)])
    c.keys("LowerArmL", [(0.0, -14), (0.3, -100), (0.6, -14)])
    c.keys("UpperLegL", [(0.0, 0), (0.3, -25), (0.6, 0)])
    c.keys("UpperLegR", [(0.0, 0), (0.3, 15), (0.6, 0)])
    c.hips([(0.0, 0.0, 0.0), (0.3, -0.12, 0.25), (0.6, 0.0, 0.0)])
    return c.event(0.45, "CollisionOn").event(0.5, "particlePlay").event(0.8, "CollisionOff")


def kick():
    c = Clip(0.7)
    c.keys("UpperLegR", [(0.0, 0), (0.2, -30), (0.35, -95), (0.5, -95), (0.7, 0)])
    c.keys("LowerLegR", [(0.0, 0), (0.2, 90), (0.35, 0), (0.5, 0), (0.7, 0)])
    c.keys("Torso", [(0.0, 0), (0.35, -18), (0.5, -18), (0.7, 0)])
    c.keys("UpperArmR", [(0.0, 0, 0, 10), (0.35, 20, 0, 50), (0.7, 0, 0, 10)])
    c.keys("UpperArmL", [(0.0, 0, 0, -10), (0.35, 20, 0, -50), (0.7, 0, 0, -10)])
    c.keys("UpperLegL", [(0.0, 0), (0.35, 12), (0.7, 0)])
    return c.event(0.45, "CollisionOnK").event(0.5, "particlePlay2").event(0.75, "CollisionOffK")


def throw():
    c = Clip(0.65)
    c.keys("Torso", [(0.0, 0, 0), (0.25, -6, -35), (0.45, 8, 30), (0.65, 0, 0)])
    c.keys("UpperArmR", [(0.0, 0, 0, 10), (0.25, -40, 0, 100), (0.45, -80, -40, 20), (0.65, 0, 0, 10)])
    c.keys("LowerArmR", [(0.0, -14), (0.25, -90), (0.45, 0), (0.65, -14)])
    c.keys("UpperArmL", [(0.0, 0, 0, -10), (0.45, -30, 0, -30), (0.65, 0, 0, -10)])
    return c.event(0.68, "Throw")


def hit():
    c = Clip(0.4)
    c.keys("Torso", [(0.0, 0), (0.1, -22), (0.4, 0)])
    c.keys("Head", [(0.0, 0), (0.1, -25), (0.4, 0)])
    c.keys("UpperArmR", [(0.0, 0, 0, 10), (0.1, -30, 0, 45), (0.4, 0, 0, 10)])
    c.keys("UpperArmL", [(0.0, 0, 0, -10), (0.1, -30, 0, -45), (0.4, 0, 0, -10)])
    c.hips([(0.0, 0.0, 0.0), (0.1, -0.05, -0.2), (0.4, 0.0, 0.0)])
    return c


def death():
    c = Clip(1.2)
    c.keys("Hips", [(0.0, 0), (0.5, -40), (1.0, -88), (1.2, -88)])
    c.keys("Head", [(0.0, 0), (1.0, -20)])
    c.keys("UpperArmR", [(0.0, 0, 0, 10), (1.0, 0, 0, 80)])
    c.keys("UpperArmL", [(0.0, 0, 0, -10), (1.0, 0, 0, -80)])
    c.keys("UpperLegR", [(0.0, 0), (0.5, -30), (1.0, 0)])
    c.hips([(0.0, 0.0, 0.0), (0.5, -0.5, -0.3), (1.0, -1.0, -0.6), (1.2, -1.0, -0.6)])
    return c.event(0.9, "waitG")


def attack(n):
    """Specials: a charge, then a push of both palms (beams), an uppercut or a ground slam."""
    c = Clip(1.3)
    style = n % 3
    if style == 0:  # ground slam: jump-crouch and both fists down
        c.keys("UpperArmR", [(0.0, 0, 0, 10), (0.4, -170, 0, 20), (0.7, -30, 0, 20), (1.3, 0, 0, 10)])
        c.keys("UpperArmL", [(0.0, 0, 0, -10), (0.4, -170, 0, -20), (0.7, -30, 0, -20), (1.3, 0, 0, -10)])
        c.keys("Torso", [(0.0, 0), (0.4, -15), (0.7, 35), (1.3, 0)])
        c.hips([(0.0, 0.0, 0.0), (0.4, 0.3, 0.0), (0.7, -0.45, 0.2), (1.3, 0.0, 0.0)])
        c.event(0.54, "ground").event(0.55, "particlePlay")
    else:  # charge and push both palms forward
        c.keys("UpperArmR", [(0.0, 0, 0, 10), (0.35, -10, 40, 60), (0.55, -90, -15, 5), (1.1, -90, -15, 5), (1.3, 0, 0, 10)])
        c.keys("UpperArmL", [(0.0, 0, 0, -10), (0.35, -10, -40, -60), (0.55, -90, 15, -5), (1.1, -90, 15, -5), (1.3, 0, 0, -10)])
        c.keys("LowerArmR", [(0.0, -14), (0.35, -120), (0.55, 0), (1.3, -14)])
        c.keys("LowerArmL", [(0.0, -14), (0.35, -120), (0.55, 0), (1.3, -14)])
        c.keys("Torso", [(0.0, 0, 0), (0.35, -10, -20), (0.55, 10, 0), (1.3, 0, 0)])
        c.keys("UpperLegL", [(0.0, 0), (0.55, -30), (1.3, 0)])
        c.keys("UpperLegR", [(0.0, 0), (0.55, 20), (1.3, 0)])
        c.hips([(0.0, 0.0, 0.0), (0.35, -0.15, -0.1), (0.55, -0.2, 0.2), (1.3, 0.0, 0.0)])
        c.event(0.42, "particlePlay")
    if n == 6:
        c.event(0.42, "PlayAnim6")
    return c


def hook(state):
    return [{"type": "HulkBehaviourScript", "fields": {"states": state}}]


def cond(name, mode="true"):
    return {"parameter": name, "mode": mode}


def to(state, *conditions, duration=0.12, exit_time=None):
    t = {"to": state, "duration": duration, "conditions": list(conditions)}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    return t


def main():
    os.makedirs(os.path.join(ROOT, "hero"), exist_ok=True)
    clips = {"Idle": idle(), "Run": run(), "TurnLeft": turn(-1), "TurnRight": turn(1), "Jump": jump(),
             "Fly": fly(), "Dance": dance(), "Punch": punch(), "Kick": kick(), "Throw": throw(),
             "Hitimpact": hit(), "Death": death()}
    for n in range(1, 13):
        clips["Attack%d" % n] = attack(n)
    for name, clip in clips.items():
        with open(os.path.join(ROOT, "hero", name + ".clip.json"), "w") as f:
            json.dump(clip.document(), f, indent=1)
            f.write("\n")

    back = [to("Idle", exit_time=1.0, duration=0.15)]
    ground_moves = [to("Fly", cond("Fly")), to("Jump", cond("Jump"))]
    states = [
        ("Idle", True, hook(0), ground_moves + [to("Run", cond("Run")), to("TurnLeft", cond("TurnLeft")),
                                               to("TurnRight", cond("TurnRight")), to("Dance", cond("Dance"))]),
        ("Run", True, hook(2), ground_moves + [to("Idle", cond("Run", "false"))]),
        ("TurnLeft", True, hook(1), ground_moves + [to("Run", cond("Run")), to("Idle", cond("TurnLeft", "false"))]),
        ("TurnRight", True, hook(1), ground_moves + [to("Run", cond("Run")), to("Idle", cond("TurnRight", "false"))]),
        ("Jump", False, hook(5), [to("Fly", cond("Fly")), to("Idle", cond("Jump", "false"), duration=0.1)]),
        ("Fly", True, [], [to("Idle", cond("Fly", "false"), duration=0.25)]),
        ("Dance", True, [], [to("Run", cond("Run")), to("Jump", cond("Jump")), to("Idle", cond("Dance", "false"))]),
        ("Punch", False, hook(3), back),
        ("Kick", False, hook(4), back),
        ("Throw", False, [], back),
        ("Hitimpact", False, hook(6), back),
        ("Death", False, [], []),
    ] + [("Attack%d" % n, False, [], back) for n in range(1, 13)]
    alive = cond("Death", "false")
    controller = {
        "parameters": [{"name": n, "type": "bool"} for n in ("Run", "TurnLeft", "TurnRight", "Jump", "Dance", "Fly", "Death")]
        + [{"name": n, "type": "trigger"} for n in ("Punch", "Kick", "Throw")],
        "defaultState": "Idle",
        "states": [{"name": name, "clip": CLIPS + name + ".clip.json", "loop": loop, "behaviours": behaviours,
                    "transitions": transitions} for name, loop, behaviours, transitions in states],
        "anyState": [
            {"to": "Death", "duration": 0.1, "conditions": [cond("Death")]},
            {"to": "Punch", "duration": 0.05, "canTransitionToSelf": True, "conditions": [cond("Punch", "trigger"), alive]},
            {"to": "Kick", "duration": 0.05, "canTransitionToSelf": True, "conditions": [cond("Kick", "trigger"), alive]},
            {"to": "Throw", "duration": 0.05, "canTransitionToSelf": True, "conditions": [cond("Throw", "trigger"), alive]},
        ],
    }
    with open(os.path.join(ROOT, "Hero.controller.json"), "w") as f:
        json.dump(controller, f, indent=1)
        f.write("\n")
    # Vertical speed over the normalised jump time (scaled by JumpHeigh = 5): up at
    # 7 m/s, turning at the middle, down at 7 m/s — about 4.4 m high over 2.5 s.
    curve = {"keys": [{"time": 0.0, "value": 1.4, "inTangent": -2.8, "outTangent": -2.8},
                      {"time": 1.0, "value": -1.4, "inTangent": -2.8, "outTangent": -2.8}]}
    with open(os.path.join(ROOT, "Jump.curve.json"), "w") as f:
        json.dump(curve, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
