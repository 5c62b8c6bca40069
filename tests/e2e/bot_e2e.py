#!/usr/bin/env python3
"""End-to-end: the autopilot wins levels through the automation host.

    bot_e2e.py PATH/TO/brawncity CONTENT_DIR LEVEL [LEVEL ...]

For each level: a player with every level unlocked starts the game headless
with --autoplay, goes from the main menu to the level list, taps the level's
button (turning pages as needed) and lets the autopilot play; the win panel
must come before the level's time limit (the "time" of
CONTENT_DIR/levels/LevelN.json). Prints each level's win time in game seconds
and the hero's remaining health. Game time runs only during `advance`, in
fixed frames, so a run takes what the machine needs and no more.
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import automation_e2e  # noqa: E402

# Game seconds per advance line while the autopilot plays: long enough to keep
# the protocol's share of the run small, short enough to stop soon after the win.
PLAY_STEP = 2.0


class Game(automation_e2e.Game):
    """The driver's game, started headless with the autopilot switched on."""

    def __init__(self, binary, prefs):
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="", LC_MESSAGES="", ALSOFT_DRIVERS="null")
        command = [binary, "--headless", "--host", "stdio", "--seed", "3", "--prefs", prefs, "--autoplay"]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, encoding="utf-8", env=env)
        self.commands = []
        self.answered = 0

    def advance(self, seconds):
        return self.control({"control": "advance", "seconds": seconds})

    def find(self, path):
        return self.control({"control": "find", "path": path})


def unlocked_prefs(path):
    """A returning player: first run done, every level open, brawns to spend."""
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"ints": {"FirstTestValue": 1, "TestLevels": 10, "TestBrawns": 10}}, f)


def showing(game, panel):
    """Whether the dialog is up (the panel manager also keeps hidden ones)."""
    return bool(game.find(panel + "/homeBtn").get("active"))


def clock_seconds(text):
    """The HUD countdown "m:ss" in seconds, or None."""
    try:
        minutes, seconds = text.split(":")
        return int(minutes) * 60 + int(seconds)
    except (AttributeError, ValueError):
        return None


def enter_level(game, level, check):
    game.advance(0.5)
    if game.find("ZoPP/onEnter").get("active"):
        game.control({"control": "tap", "path": "ZoPP/onEnter"})
    game.run_until(lambda s: s["scene"] == "MainScene" and "MainPanel" in s["panels"], 20, "the main menu")
    game.advance(1.0)
    game.control({"control": "tap", "path": "MainPanel/playBtn"})
    game.run_until(lambda s: "LevelPanel" in s["panels"], 5, "the level list")
    game.advance(1.0)
    button = "LevelPanel/levelButtons[%d]" % (level - 1)
    for _ in range(5):
        if game.find(button).get("active"):
            break
        game.control({"control": "tap", "path": "LevelPanel/PageNext"})
        game.advance(0.5)
    check("tapped" in game.control({"control": "tap", "path": button}), "level %d's button tapped" % level)
    game.run_until(lambda s: s["scene"] == "Level%d" % level and "GamePanel" in s["panels"], 30,
                   "level %d" % level)


def play(binary, content, level, check):
    with open(os.path.join(content, "levels", "Level%d.json" % level), encoding="utf-8") as f:
        limit = float(json.load(f)["time"])
    with tempfile.TemporaryDirectory() as folder:
        prefs = os.path.join(folder, "settings.json")
        unlocked_prefs(prefs)
        game = Game(binary, prefs)
        enter_level(game, level, check)
        # The control line answers for the switch the command line already set.
        check(game.control({"control": "autoplay", "on": True}) == {"autoplay": True}, "autoplay control line")
        # The countdown runs on game time, which slows down for spinners (a time scale of
        # 0.2 for a moment), so frames are bounded generously and the countdown decides.
        played = 0.0
        while played < 3 * limit + 30 and not (showing(game, "WinPanel") or showing(game, "LostPanel")):
            game.advance(PLAY_STEP)
            played += PLAY_STEP
        left = clock_seconds(game.find("GamePanel/timeText").get("text"))
        hero = game.find("PlayerScript")
        won = showing(game, "WinPanel") and not showing(game, "LostPanel")
        win_time = limit - left if left is not None else None
        print("Level %d: %s after %s s of game time (limit %d s), hero health %s" % (
            level, "won" if won else "NOT won (the loss panel shows)" if showing(game, "LostPanel") else "NOT won",
            "%.0f" % win_time if win_time is not None else "?", limit, hero.get("health")))
        check(won, "level %d won" % level)
        check(won and left is not None and left > 0, "level %d won within its %d s" % (level, limit))
        check(game.finish() == 0, "clean exit")


def main():
    binary, content, levels = sys.argv[1], sys.argv[2], [int(a) for a in sys.argv[3:]]
    failures = []

    def check(condition, text):
        if not condition:
            failures.append(text)

    for level in levels:
        play(binary, content, level, check)
    for failure in failures:
        print("FAILED:", failure)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
