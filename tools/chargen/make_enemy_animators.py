#!/usr/bin/env python3
"""Writes the street enemies' animator controllers and their clips into
content/animators/ (run from anywhere; standard library only):

  Brawler.controller.json, Shooter.controller.json
  enemy/*.clip.json

The enemies wear the hero's joint rig (see chargen.py), so they play the
hero's idle and run clips as they are; the strikes, the hit, the fall (the
hero's, with other events) and the shot are their own, with the events that drive the enemy's script:
EnemyPunch / EnemyPunchOff and EnemyKick / EnemyKickOff open and close the hit
boxes at the moment of impact, Shoot and FinalShoot fire the two shots of a
burst, disable brings normal time back 2 s into the fall. Taking a hit or
falling closes both boxes first, so a strike cut short never leaves one open.

Parameters: booleans "Run", "Shoot", "Death"; trigger "Punch"; the state
"GotHit" is started by the script. Each state carries an EnemyBehaviourScript
numbered as EnemyAnimationStates (Idle 0, walk 1, Run 2, Punch 3, Hit 4,
Death 5, Kick 6).
"""
import json
import os

import make_animator as hero
from make_animator import Clip, cond, to

ROOT = hero.ROOT
CLIPS = "animators/enemy/"
IDLE, RUN, PUNCH, HIT, DEATH = 0, 2, 3, 4, 5
HERO_CLIPS = ("Idle", "Run")  # played from animators/hero/ as they are


def hook(state):
    return [{"type": "EnemyBehaviourScript", "fields": {"enemyStates": state}}]


def at(c, seconds, function):
    """An event `seconds` into the clip (clip files keep event times normalised, 0..1)."""
    return c.event(round(seconds / c.length, 4), function)


def close_boxes(c):
    return at(at(c, 0.0, "EnemyPunchOff"), 0.0, "EnemyKickOff")


def combo():
    """A right jab, then a front kick, then a breath: one swing of the brawler's attack."""
    c = Clip(1.6)
    c.keys("Torso", [(0.0, 0, 0), (0.15, 0, -25), (0.32, 6, 25), (0.5, 4, 20), (0.65, 0, 0),
                     (0.85, -15, 0), (1.05, -15, 0), (1.3, 0, 0)])
    c.keys("UpperArmR", [(0.0, 0, 0, 10), (0.15, 30, 0, 30), (0.32, -88, -10, 8), (0.5, -85, -10, 8),
                         (0.65, 0, 0, 10), (1.3, 0, 0, 10)])
    c.keys("LowerArmR", [(0.0, -60), (0.15, -110), (0.32, -5), (0.5, -10), (0.65, -60), (1.3, -60)])
    c.keys("UpperArmL", [(0.0, -30, 0, -10), (0.32, -45, 0, -20), (0.65, -30, 0, -10), (0.85, 15, 0, -45),
                         (1.05, 15, 0, -45), (1.3, -30, 0, -10)])
    c.keys("LowerArmL", [(0.0, -90), (0.32, -100), (1.3, -90)])
    c.keys("UpperLegR", [(0.0, 0), (0.65, 0), (0.8, -30), (0.92, -90), (1.05, -90), (1.3, 0)])
    c.keys("LowerLegR", [(0.0, 0), (0.65, 0), (0.8, 90), (0.92, 0), (1.05, 0), (1.3, 0)])
    c.keys("UpperLegL", [(0.0, 0), (0.32, -20), (0.65, 0), (0.92, 12), (1.3, 0)])
    c.hips([(0.0, 0.0, 0.0), (0.32, -0.1, 0.2), (0.65, 0.0, 0.0), (0.92, 0.02, -0.1), (1.3, 0.0, 0.0)])
    for seconds, function in ((0.3, "EnemyPunch"), (0.48, "EnemyPunchOff"), (0.9, "EnemyKick"),
                              (1.06, "EnemyKickOff")):
        at(c, seconds, function)
    return c


def aim():
    """The shooter's stance: gun arm out at the hero, the other hand steadying it."""
    c = Clip(1.6)
    for t, kick in ((0.0, 0.0), (0.4, 1.0), (0.55, 0.0), (1.2, 1.0), (1.35, 0.0), (1.6, 0.0)):
        c.key("UpperArmR", t, -88 - 14 * kick, 0, 4)
        c.key("LowerArmR", t, -4 - 10 * kick)
        c.key("UpperArmL", t, -70, 30, -4)
        c.key("LowerArmL", t, -40)
        c.key("Torso", t, 2 - 4 * kick, 12)
        c.key("Head", t, 0, -8)
        c.key("UpperLegL", t, -15).key("UpperLegR", t, 10)
    c.hips([(0.0, 0.0, 0.0), (0.4, 0.0, -0.05), (0.6, 0.0, 0.0), (1.2, 0.0, -0.05), (1.6, 0.0, 0.0)])
    return at(at(c, 0.4, "Shoot"), 1.2, "FinalShoot")


def got_hit():
    return close_boxes(hero.hit())


def fall():
    """The hero's fall, then lying still; 2 s into it normal time comes back (disable),
    the same moment as the reset the enemy schedules when it dies."""
    c = hero.death()
    c.length = 2.2
    return at(close_boxes(c), 2.0, "disable")


def main():
    os.makedirs(os.path.join(ROOT, "enemy"), exist_ok=True)
    clips = {"Combo": combo(), "Aim": aim(), "GotHit": got_hit(), "Death": fall()}
    for name, clip in clips.items():
        document = clip.document()
        document["events"] = [e for e in document["events"] if e["function"] != "waitG"]  # the hero's own
        with open(os.path.join(ROOT, "enemy", name + ".clip.json"), "w") as f:
            json.dump(document, f, indent=1)
            f.write("\n")

    alive = cond("Death", "false")
    back = [to("Idle", exit_time=1.0, duration=0.12)]

    def state(name, clip, loop, number, transitions):
        folder = hero.CLIPS if clip in HERO_CLIPS else CLIPS
        return {"name": name, "clip": folder + clip + ".clip.json", "loop": loop, "behaviours": hook(number),
                "transitions": transitions}

    def controller(attack):
        states = [state("Idle", "Idle", True, IDLE, [to("Run", cond("Run"))] + attack["from_idle"]),
                  state("Run", "Run", True, RUN, [to("Idle", cond("Run", "false"))] + attack["from_run"]),
                  state("GotHit", "GotHit", False, HIT, back),
                  state("Death", "Death", False, DEATH, [])] + attack["states"]
        return {"parameters": [{"name": n, "type": "bool"} for n in ("Run", "Shoot", "Death")]
                + [{"name": "Punch", "type": "trigger"}],
                "defaultState": "Idle", "states": states,
                "anyState": [{"to": "Death", "duration": 0.1, "conditions": [cond("Death")]}] + attack["any"]}

    # The brawler swings while the trigger keeps coming (the zone fires it every step in
    # reach), from a stand or a run; a hit it takes cuts the swing short and staggers it.
    swing = [to("Punch", cond("Punch", "trigger"), alive, duration=0.08)]
    brawler = {"from_idle": swing, "from_run": swing,
               "states": [state("Punch", "Combo", False, PUNCH, back)], "any": []}
    # The shooter aims and fires while "Shoot" holds; out of range it runs on.
    shooter = {"from_idle": [to("Shoot", cond("Shoot"))], "from_run": [to("Shoot", cond("Shoot"))],
               "states": [state("Shoot", "Aim", True, PUNCH,
                                [to("Run", cond("Shoot", "false"), cond("Run")), to("Idle", cond("Shoot", "false"))])],
               "any": []}
    for name, attack in (("Brawler", brawler), ("Shooter", shooter)):
        with open(os.path.join(ROOT, name + ".controller.json"), "w") as f:
            json.dump(controller(attack), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
