#!/usr/bin/env python3
"""End-to-end test of a street brawler through the automation host.

    enemies_e2e.py PATH/TO/brawncity LEVEL.json

The game runs headless on a copy of the content in which levels/Level1.json is
LEVEL.json (tests/e2e/levels/Level1.json: the city, the hero at the plaza and
one brawler nine metres ahead of it). From a fresh install it enters level 1, stands still
until the brawler has walked up and its strikes have cost the hero health, then
punches it (J) until it falls, and checks that its "Surrender" marker is off and
that the brawler's strikes stopped with it.

A build whose level scene does not spawn the things of the level file has no
brawler to fight: the test then says so and exits with 77 (skipped).
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import automation_e2e  # noqa: E402
from game_driver import Checks  # noqa: E402
import hero_e2e  # noqa: E402

SKIPPED = 77


def content_with_level(folder, level):
    """A content folder beside `folder`: links to the game's content, levels/Level1.json replaced."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    content = os.path.join(folder, "content")
    os.makedirs(os.path.join(content, "levels"))
    for name in os.listdir(source):
        if name != "levels":
            os.symlink(os.path.realpath(os.path.join(source, name)), os.path.join(content, name))
    levels = os.path.join(source, "levels")
    if os.path.isdir(levels):
        for name in os.listdir(levels):
            os.symlink(os.path.realpath(os.path.join(levels, name)), os.path.join(content, "levels", name))
    target = os.path.join(content, "levels", "Level1.json")
    if os.path.lexists(target):
        os.remove(target)
    shutil.copyfile(level, target)
    return content


def launcher(folder, binary, content):
    """The game binary started on `content` (the driver passes its own arguments after it)."""
    path = os.path.join(folder, "brawncity-test-level")
    with open(path, "w") as f:
        f.write('#!/bin/sh\nexec "%s" --content "%s" "$@"\n' % (os.path.abspath(binary), content))
    os.chmod(path, 0o755)
    return path


class Game(hero_e2e.Game):
    def __init__(self, binary, prefs):
        automation_e2e.Game.__init__(self, binary, prefs)


def drive(binary, level, check):
    with tempfile.TemporaryDirectory() as folder:
        content = content_with_level(folder, level)
        game = Game(launcher(folder, binary, content), os.path.join(folder, "settings.json"))
        game.enter_level()
        brawler = game.control({"control": "find", "path": "Brawler"})
        if not brawler.get("found"):
            game.finish()
            print("SKIPPED: this build's level scene spawns nothing from levels/Level1.json")
            return SKIPPED
        marker = game.control({"control": "find", "path": "Brawler/Surrender"})
        check(marker.get("found") and marker.get("active"), "a living brawler carries its marker: %r" % marker)
        start = game.hero()
        check(start["health"] == 100, "full health at the start: %r" % start)

        # The hero stands still; the brawler comes and strikes.
        waited = 0.0
        while game.hero()["health"] == 100 and waited < 8.0:
            game.advance(0.5)
            waited += 0.5
        hero = game.hero()
        near = game.control({"control": "find", "path": "Brawler"})
        gap = ((near["position"][0] - hero["position"][0]) ** 2 + (near["position"][2] - hero["position"][2]) ** 2) ** 0.5
        check(hero["health"] < 100, "the brawler's strikes cost health: %r" % hero)
        check(gap < 2.0, "the brawler walked up to the hero: %.2f m apart" % gap)
        check(abs(hero["position"][2] - start["position"][2]) < 0.5, "the hero stood still")

        # Punch until it falls (20 punches at 10 of its 200 health).
        punches = 0
        while game.control({"control": "find", "path": "Brawler/Surrender"}).get("active") and punches < 40:
            game.key("J")
            game.advance(0.65)
            punches += 1
        marker = game.control({"control": "find", "path": "Brawler/Surrender"})
        check(marker.get("found") and not marker.get("active"), "its marker is off after %d punches" % punches)
        check(punches >= 20, "it took twenty punches, not %d" % punches)
        game.advance(1.0)
        fallen = game.control({"control": "find", "path": "Brawler"})
        check(fallen.get("state") == "Death", "it lies in its death pose: %r" % fallen.get("state"))
        health = game.hero()["health"]
        check(health > 0, "the hero won the fight: %r" % health)
        game.advance(3.0)
        check(game.hero()["health"] == health, "a fallen brawler strikes no more")
        check(game.finish() == 0, "clean exit")
    return 0


def main():
    binary, level = sys.argv[1], sys.argv[2]
    check = Checks()

    if drive(binary, level, check) == SKIPPED:
        return SKIPPED
    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
