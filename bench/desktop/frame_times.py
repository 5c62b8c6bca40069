#!/usr/bin/env python3
"""Desktop frame times of levels, in a window (under Xvfb on a machine without a display).

    bench/desktop/frame_times.py PATH/TO/brawncity LEVEL [LEVEL ...] [--seconds S] [--headless]

For each level: a player with every level unlocked starts the game on the automation host
with --frame-stats and --autoplay, goes to the level through the menus, lets the autopilot
play S seconds of game time (default 20) and quits; the game logs each scene's frame count,
mean and 95th percentile of the real time a frame took (input, game, drawing and the buffer
swap), and this prints the level's line. With --headless the same without a window
(null renderer), for comparison with bench/level.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
import bot_e2e  # noqa: E402

LINE = re.compile(r"frame stats (\S+): (\d+) frames, mean ([0-9.]+) ms, 95th percentile ([0-9.]+) ms")


class Game(bot_e2e.Game):
    """The automation host with --frame-stats, its log kept in a file."""

    def __init__(self, binary, prefs, window, log):
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="", LC_MESSAGES="", ALSOFT_DRIVERS="null")
        command = [binary, "--host", "stdio", "--seed", "3", "--prefs", prefs, "--autoplay", "--frame-stats"]
        if window:
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + command
        else:
            command.insert(1, "--headless")
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=log, text=True, encoding="utf-8", env=env)
        self.commands = []
        self.answered = 0


def measure(binary, level, seconds, window):
    def check(ok, what):
        if not ok:
            raise AssertionError(what)

    with tempfile.TemporaryDirectory() as folder:
        prefs = os.path.join(folder, "settings.json")
        bot_e2e.unlocked_prefs(prefs)
        log_path = os.path.join(folder, "log.txt")
        with open(log_path, "w", encoding="utf-8") as log:
            game = Game(binary, prefs, window, log)
            bot_e2e.enter_level(game, level, check)
            played = 0.0
            while played < seconds:
                game.control({"control": "advance", "seconds": 1.0})
                played += 1.0
            game.finish()
        with open(log_path, encoding="utf-8") as log:
            found = [m.groups() for m in LINE.finditer(log.read())]
    return [f for f in found if f[0] == "Level%d" % level]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("levels", type=int, nargs="+")
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--headless", action="store_true")
    args = parser.parse_args()
    for level in args.levels:
        for scene, frames, mean, p95 in measure(args.binary, level, args.seconds, not args.headless):
            print("%s (%s): %s frames, mean %s ms, 95th percentile %s ms" % (
                scene, "headless" if args.headless else "window", frames, mean, p95))
    return 0


if __name__ == "__main__":
    sys.exit(main())
