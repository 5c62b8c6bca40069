#!/usr/bin/env python3
"""End-to-end under a real window (Xvfb): runs `brawncity --gallery DIR` and
checks that every menu panel was pictured in English and in Chinese, that
every picture is drawn (not one flat colour), that every panel passed the
size check (touch targets >= 120, texts >= 36 reference units) and that no
Chinese picture shows an English word nor any English one a Chinese character.

    gallery_e2e.py PATH/TO/brawncity OUT_DIR
"""
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Checks  # noqa: E402
from screenshot_e2e import read_png  # noqa: E402

MENU_PANELS = ["MainPanel", "LevelPanel", "UnlockPanel", "WinPanel", "LostPanel", "PausePanel",
               "SettingPanel", "ExitPanel", "LogoutPanel", "SidebarPanel", "StartPanel", "LoadPanel"]

# A run of three Latin letters is an English word (prices such as "X500" and the
# mail address of the settings are not).
ENGLISH_WORD = re.compile(r"[A-Za-z]{3,}")
NOT_WORDS = re.compile(r"\S+@\S+")
CHINESE = re.compile("[\u3000-\u9fff\uff00-\uffef]")


def main():
    binary, out = sys.argv[1], sys.argv[2]
    check = Checks()
    failures = check.failures
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="", LC_MESSAGES="", ALSOFT_DRIVERS="null")
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", binary, "--gallery", out,
                        "--prefs", os.path.join(folder, "settings.json")],
                       env=env, check=True, timeout=600, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(os.path.join(out, "gallery.json"), encoding="utf-8") as f:
        report = json.load(f)
    panels = report.get("panels", {})
    for name in MENU_PANELS:
        if name not in panels:
            failures.append("%s was not pictured (missing: %r)" % (name, report.get("missing")))
    for name, entry in sorted(panels.items()):
        if entry.get("problems"):
            failures.append("%s breaks the size rules: %r" % (name, entry["problems"]))
        for language in ("en", "zh"):
            picture = entry.get(language)
            if not picture:
                failures.append("%s has no %s picture" % (name, language))
                continue
            width, height, rows = read_png(os.path.join(out, picture))
            colours = {rows[y][x] for y in range(0, height, 8) for x in range(0, width, 8)}
            if len(colours) < 8:
                failures.append("%s looks blank (%d colours)" % (picture, len(colours)))
        for text in entry.get("zhTexts", []):
            if ENGLISH_WORD.search(NOT_WORDS.sub("", text)):
                failures.append("%s in Chinese shows %r" % (name, text))
        for text in entry.get("enTexts", []):
            if CHINESE.search(text):
                failures.append("%s in English shows %r" % (name, text))
    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
