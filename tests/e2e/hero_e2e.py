#!/usr/bin/env python3
"""End-to-end tests of the hero through the automation host.

    hero_e2e.py PATH/TO/brawncity drive
        headless: enter level 1, walk with W for 2 s (the hero moved), jump with
        Space, punch with J, kick by tapping the HUD, fly up (Space, F, R) and
        land (Q), reading the hero through `find` ("PlayerScript").
    hero_e2e.py PATH/TO/brawncity screenshot OUT.png
        under Xvfb: the hero mid-punch, seen from the side; checks the pose and
        probe pixels (the hero's green skin in the middle, the HUD's orange punch
        button at its corner).
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import automation_e2e  # noqa: E402
import screenshot_e2e  # noqa: E402
from game_driver import Checks  # noqa: E402


class Game(automation_e2e.Game):
    def __init__(self, binary, prefs, headless):
        super().__init__(binary, prefs, window=not headless)

    def advance(self, seconds):
        return self.control({"control": "advance", "seconds": seconds})

    def key(self, name, seconds=0.05):
        """Presses a key, holds it for `seconds` of game time, releases it."""
        self.control({"control": "key", "key": name, "down": True})
        self.advance(seconds)
        self.control({"control": "key", "key": name, "down": False})

    def hero(self):
        return self.control({"control": "find", "path": "PlayerScript"})

    def enter_level(self):
        """From a fresh install: accept the privacy policy, then the level list's first level."""
        self.advance(0.5)
        self.control({"control": "tap", "path": "ZoPP/onEnter"})
        self.run_until(lambda s: s["scene"] == "MainScene" and "MainPanel" in s["panels"], 20, "the main menu")
        self.advance(1.0)
        self.control({"control": "tap", "path": "MainPanel/playBtn"})
        self.run_until(lambda s: "LevelPanel" in s["panels"], 5, "the level list")
        self.advance(1.0)
        self.control({"control": "tap", "path": "LevelPanel/levelButtons[0]"})
        self.run_until(lambda s: s["scene"] == "Level1" and "GamePanel" in s["panels"], 20, "level 1")
        self.advance(1.0)


def drive(binary, check):
    with tempfile.TemporaryDirectory() as folder:
        game = Game(binary, os.path.join(folder, "settings.json"), headless=True)
        game.enter_level()
        start = game.hero()
        check(start.get("found") and start.get("active") and start.get("health") == 100, "the hero: %r" % start)

        game.key("W", 2.0)
        walked = game.hero()
        moved = walked["position"][2] - start["position"][2]
        check(9.0 < moved < 10.5, "two seconds of W walk about 10 units forward: %r" % walked["position"])
        check(walked["state"] == "Run", "running while W is held: %r" % walked["state"])
        game.advance(0.5)
        check(game.hero()["state"] == "Idle", "idle again after W")

        ground = game.hero()["position"][1]
        game.key("Space")
        game.advance(0.6)
        jumped = game.hero()
        check(jumped["position"][1] > ground + 2.0, "Space jumps: %r" % jumped["position"])
        check(jumped["state"] == "Jump", "the jump pose: %r" % jumped["state"])
        game.advance(3.0)
        check(abs(game.hero()["position"][1] - ground) < 0.05, "landed after the jump")

        game.key("J")
        game.advance(0.15)
        check(game.hero()["state"] == "Punch", "J punches")
        game.advance(1.0)
        check("tapped" in game.control({"control": "tap", "path": "GamePanel/kickBtn"}), "kick button tapped")
        game.advance(0.15)
        check(game.hero()["state"] == "Kick", "the HUD's kick button kicks")
        game.advance(1.0)

        game.key("Space")
        game.advance(0.5)
        fly = game.control({"control": "find", "path": "GamePanel/flyBtn"})
        check(fly.get("active"), "the fly button shows in the air: %r" % fly)
        game.key("F")
        check(game.control({"control": "find", "path": "GamePanel/flyUpBtn"}).get("active"), "flying: rise shows")
        check(not game.control({"control": "find", "path": "GamePanel/punchBtn"}).get("active"), "flying: punch hides")
        before = game.hero()["position"][1]
        game.key("R", 1.0)
        game.advance(2.0)
        risen = game.hero()
        check(risen["position"][1] > before + 8.0, "R rises about 10 per second: %r" % risen["position"])
        check(risen["state"] == "Fly", "the flight pose: %r" % risen["state"])
        game.advance(1.0)
        check(abs(game.hero()["position"][1] - risen["position"][1]) < 0.01, "hovering without R or Q")

        game.control({"control": "key", "key": "Q", "down": True})
        game.advance(3.0)
        game.control({"control": "key", "key": "Q", "down": False})
        game.advance(0.5)
        landed = game.hero()
        check(abs(landed["position"][1] - ground) < 0.2, "Q sinks to the street: %r" % landed["position"])
        check(game.control({"control": "find", "path": "GamePanel/punchBtn"}).get("active"), "landed: punch shows")
        check(landed["state"] == "Idle", "landed pose: %r" % landed["state"])
        check(game.finish() == 0, "clean exit")


def screenshot(binary, out, check):
    with tempfile.TemporaryDirectory() as folder:
        game = Game(binary, os.path.join(folder, "settings.json"), headless=False)
        game.enter_level()
        game.key("Left", 35 / 60.0)  # the rig turns 3 degrees a frame: a side view
        game.advance(0.1)
        game.key("J")
        game.advance(0.3)  # the fist is out from 0.3 to 0.45 s into the clip
        check(game.hero()["state"] == "Punch", "mid-punch")
        check("screenshot" in game.control({"control": "screenshot", "file": out}), "screenshot written")
        check(game.finish() == 0, "clean exit")
    width, height, rows = screenshot_e2e.read_png(out)

    def green(p):
        return p[1] > p[0] + 40 and p[1] > p[2] + 40

    def orange(p):
        return p[0] > 200 and 90 < p[1] < 170 and p[2] < 60

    middle = [rows[y][x] for y in range(int(height * 0.45), int(height * 0.75), 4)
              for x in range(int(width * 0.42), int(width * 0.62), 4)]
    share = sum(1 for p in middle if green(p)) / float(len(middle))
    check(share > 0.15, "the hero's green skin fills the middle of the view (%.2f)" % share)
    punch = rows[int(height * 0.83)][int(width * 0.85)]
    check(orange(punch), "the orange punch button at the bottom right: %r" % (punch,))


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    check = Checks()

    if mode == "drive":
        drive(binary, check)
    else:
        screenshot(binary, sys.argv[3], check)
    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
