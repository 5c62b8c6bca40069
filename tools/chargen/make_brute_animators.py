#!/usr/bin/env python3
"""Writes the animator controllers and clips of the brutes and the human fighter
into content/animators/ (run from anywhere; standard library only):

  Brute.controller.json    brute/*.clip.json
  Fighter.controller.json  fighter/*.clip.json

Both bodies are the hero's joint rig (characters/HeroRig.json; the fighter's is
scaled as a whole), so the hero's moves from make_animator.py fit them; what
differs is the events their clips call and the brute's own two-fisted smash.

Brute (HulkEnemyScript, HulkDetectScript): bools "Run", "Death", trigger
"Punch"; states Idle, Run, Punch (EnemyAttack / EnemyAttackOff open and close
its punch box), GotHit (started by the script), Death (disable switches the
body off once it has lain a while).

Fighter (HumanScript): bools "Run", "Jump", "Death"; states Idle, Run, Attack
and Kick (started by Punch() / Kick(): CollisionOn / CollisionOff and
CollisionOnK / CollisionOffK), Hitimpact, Jump (landReadyN disarms a landing
left armed, then Force pushes off), Death. Every state reports itself to the
fighter through HumanBehaviourScript. Arming the landing (landReady) is timed
by the ground contact, not by a clip: a clip arming it would end the pose of
hops shorter than half a second too.
"""
import json
import os

import make_animator as hero

ROOT = hero.ROOT
BRUTE_CLIPS = "animators/brute/"
FIGHTER_CLIPS = "animators/fighter/"


def retimed(clip, length, events):
    """The clip's moves held to `length` seconds (its last keys hold), with new events."""
    clip.length = max(clip.length, length)
    clip.events = []
    for time, function in events:
        clip.event(time, function)
    return clip


def brute_smash():
    # Both fists raised over the head, then brought down together in front.
    c = hero.Clip(1.0)
    c.keys("Torso", [(0.0, 0), (0.35, -16), (0.55, 30), (0.75, 30), (1.0, 0)])
    for side, s in (("R", 1), ("L", -1)):
        c.keys("UpperArm" + side, [(0.0, 0, 0, 10 * s), (0.35, -170, 0, 25 * s), (0.55, -70, 0, 12 * s),
                                   (0.75, -65, 0, 12 * s), (1.0, 0, 0, 10 * s)])
        c.keys("LowerArm" + side, [(0.0, -14), (0.35, -60), (0.55, -10), (0.75, -10), (1.0, -14)])
    c.keys("UpperLegL", [(0.0, 0), (0.55, -30), (1.0, 0)])
    c.keys("UpperLegR", [(0.0, 0), (0.55, 20), (1.0, 0)])
    c.hips([(0.0, 0.0, 0.0), (0.35, 0.05, -0.1), (0.55, -0.2, 0.25), (1.0, 0.0, 0.0)])
    return c.event(0.52, "EnemyAttack").event(0.78, "EnemyAttackOff")


cond = hero.cond
to = hero.to


def write(folder, clips):
    os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    for name, clip in clips.items():
        with open(os.path.join(ROOT, folder, name + ".clip.json"), "w") as f:
            json.dump(clip.document(), f, indent=1)
            f.write("\n")


def controller(path, clips_path, parameters, states, any_state):
    document = {
        "parameters": parameters,
        "defaultState": "Idle",
        "states": [{"name": name, "clip": clips_path + clip + ".clip.json", "loop": loop,
                    "behaviours": behaviours, "transitions": transitions}
                   for name, clip, loop, behaviours, transitions in states],
        "anyState": any_state,
    }
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def brute():
    clips = {
        "Idle": retimed(hero.idle(), 0, []),
        "Run": retimed(hero.run(), 0, []),
        "Punch": brute_smash(),
        "GotHit": retimed(hero.hit(), 0, []),
        # It falls in 1.2 s, lies still, and is gone after 3.6 s.
        "Death": retimed(hero.death(), 3.6, [(1.0, "disable")]),
    }
    write("brute", clips)
    back = [to("Idle", exit_time=1.0, duration=0.15)]
    alive = cond("Death", "false")
    controller("Brute.controller.json", BRUTE_CLIPS,
               [{"name": "Run", "type": "bool"}, {"name": "Death", "type": "bool"},
                {"name": "Punch", "type": "trigger"}],
               [("Idle", "Idle", True, [], [to("Run", cond("Run"))]),
                ("Run", "Run", True, [], [to("Idle", cond("Run", "false"))]),
                ("Punch", "Punch", False, [], back),
                ("GotHit", "GotHit", False, [], back),
                ("Death", "Death", False, [], [])],
               [{"to": "Death", "duration": 0.1, "conditions": [cond("Death")]},
                # Held down while the hero is in reach: one smash after another.
                {"to": "Punch", "duration": 0.08, "conditions": [cond("Punch", "trigger"), alive]}])


def fighter():
    punch = hero.punch()
    kick = hero.kick()
    clips = {
        "Idle": retimed(hero.idle(), 0, []),
        "Run": retimed(hero.run(), 0, []),
        "Attack": retimed(punch, 0, [(0.45, "CollisionOn"), (0.8, "CollisionOff")]),
        "Kick": retimed(kick, 0, [(0.45, "CollisionOnK"), (0.75, "CollisionOffK")]),
        "Hitimpact": retimed(hero.hit(), 0, []),
        "Jump": retimed(hero.jump(), 0, [(0.0, "landReadyN"), (0.2, "Force")]),
        "Death": retimed(hero.death(), 0, []),
    }
    write("fighter", clips)

    def report(state):
        return [{"type": "HumanBehaviourScript", "fields": {"humanStates": state}}]

    back = [to("Idle", exit_time=1.0, duration=0.15)]
    controller("Fighter.controller.json", FIGHTER_CLIPS,
               [{"name": n, "type": "bool"} for n in ("Run", "Jump", "Death")],
               [("Idle", "Idle", True, report(0), [to("Jump", cond("Jump")), to("Run", cond("Run"))]),
                ("Run", "Run", True, report(2), [to("Jump", cond("Jump")), to("Idle", cond("Run", "false"))]),
                ("Attack", "Attack", False, report(3), back),
                ("Kick", "Kick", False, report(4), back),
                ("Hitimpact", "Hitimpact", False, report(5), back),
                ("Jump", "Jump", False, report(6), [to("Idle", cond("Jump", "false"), duration=0.1)]),
                ("Death", "Death", False, report(7), [])],
               [{"to": "Death", "duration": 0.1, "conditions": [cond("Death")]}])


def main():
    brute()
    fighter()


if __name__ == "__main__":
    main()
