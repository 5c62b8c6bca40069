#!/usr/bin/env python3
"""End-to-end under a real window (Xvfb): runs `brawncity --gallery DIR` and
checks that every menu panel was pictured in English and in Chinese, that
every picture is drawn (not one flat colour), that every panel passed the
size check (touch targets >= 120, texts >= 36 reference units), that no
Chinese picture shows an English word nor any English one a Chinese character,
that the skin shop's six cards each show their hero's rig in its own colour, and the
sidekick and gauntlet shops' four cards each theirs, and that the garage shows the
menu's showroom (its sand wall, the scooter on the turntable) behind its panel.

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

# The skin shop's cards at 1280 x 720: each hero's turning rig in its suit's colour.
HERO_COLOURS = [
    ("Street Hero", lambda r, g, b: g > r + 40 and g > b + 40),        # green
    ("Crimson Fist", lambda r, g, b: r > g + 60 and r > b + 60),       # red
    ("Azure Storm", lambda r, g, b: b > r + 60 and b > g + 30),        # blue
    ("Night Shade", lambda r, g, b: max(r, g, b) < 45 and b >= r),     # black, darker than the card
    ("Golden Titan", lambda r, g, b: r > 150 and g > 110 and b < 90),  # gold
    ("Frost Guard", lambda r, g, b: b > 180 and g > 150 and r > 110),  # ice blue
]


def hero_card_problems(path):
    """The rigs' colours inside each card's preview area of a ShopPanel picture."""
    width, height, rows = read_png(path)
    if (width, height) != (1280, 720):
        return ["%s is %dx%d, not 1280x720" % (path, width, height)]
    problems = []
    for index, (name, looks) in enumerate(HERO_COLOURS):
        # Card k's preview is centred at (40 + 25 + 302 k + 140, 585) reference units.
        centre = round((40 + 25 + 302 * index + 140) * 2 / 3)
        hits = sum(1 for y in range(300, 480, 3) for x in range(centre - 50, centre + 50, 3)
                   if looks(*rows[y][x][:3]))
        if hits < 40:
            problems.append("%s: the %s card shows no rig of its colour (%d pixels)"
                            % (path, name, hits))
    return problems


# The sister shops' cards at 1280 x 720: (card centre x, preview rows) in pixels, and
# each card's model by its main colour.
SIDEKICK_CARDS = ((218, 499, 781, 1062), (300, 480))
SIDEKICK_COLOURS = [
    ("Rookie", lambda r, g, b: g > r + 40 and g > b + 40),                    # green tee
    ("Scout", lambda r, g, b: r > 170 and g > 120 and b < 90),                # yellow jacket
    ("Medic", lambda r, g, b: min(r, g, b) > 190),                            # white suit
    ("Ranger", lambda r, g, b: g > r + 25 and g > b + 35),                    # moss green
]
GAUNTLET_CARDS = ((200, 493, 786, 1079), (300, 470))
GAUNTLET_COLOURS = [
    ("Iron Fist", lambda r, g, b: min(r, g, b) > 130 and max(r, g, b) - min(r, g, b) < 60),  # steel
    ("Flame Fist", lambda r, g, b: r > g + 70 and r > b + 90),                # orange
    ("Thunder Fist", lambda r, g, b: r > 170 and g > 160 and b < 120),        # yellow
    ("Jade Fist", lambda r, g, b: g > r + 40 and g > b + 40),                 # jade green
]


def sister_card_problems(path, cards, colours):
    """The models' colours inside each card's preview area of a sister shop's picture."""
    width, height, rows = read_png(path)
    if (width, height) != (1280, 720):
        return ["%s is %dx%d, not 1280x720" % (path, width, height)]
    centres, (top, bottom) = cards
    problems = []
    for centre, (name, looks) in zip(centres, colours):
        hits = sum(1 for y in range(top, bottom, 3) for x in range(centre - 60, centre + 60, 3)
                   if looks(*rows[y][x][:3]))
        if hits < 40:
            problems.append("%s: the %s card shows no model of its colour (%d pixels)"
                            % (path, name, hits))
    return problems


def garage_problems(path):
    """The showroom behind the garage's panel: the sand wall above the turntable and the
    teal scooter in the middle."""
    width, height, rows = read_png(path)
    if (width, height) != (1280, 720):
        return ["%s is %dx%d, not 1280x720" % (path, width, height)]
    wall = sum(1 for y in range(180, 280, 4) for x in range(0, width, 8)
               if rows[y][x][0] > 180 and rows[y][x][1] > 150 and rows[y][x][0] > rows[y][x][2] + 40)
    scooter = sum(1 for y in range(280, 460, 3) for x in range(520, 760, 3)
                  if rows[y][x][1] > rows[y][x][0] + 80 and rows[y][x][2] > rows[y][x][0] + 80)
    problems = []
    if wall < 200:
        problems.append("%s: no showroom wall behind the panel (%d pixels)" % (path, wall))
    if scooter < 40:
        problems.append("%s: no scooter on the turntable (%d pixels)" % (path, scooter))
    return problems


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
    for language in ("en", "zh"):
        picture = panels.get("ShopPanel", {}).get(language)
        if picture:
            failures += hero_card_problems(os.path.join(out, picture))
        else:
            failures.append("ShopPanel has no %s picture" % language)
    for language in ("en", "zh"):
        picture = panels.get("GaragePanel", {}).get(language)
        if picture:
            failures += garage_problems(os.path.join(out, picture))
        else:
            failures.append("GaragePanel has no %s picture" % language)
    for panel, cards, colours in (("SkinShopPanel", SIDEKICK_CARDS, SIDEKICK_COLOURS),
                                  ("UnlockSkinShopPanel", GAUNTLET_CARDS, GAUNTLET_COLOURS)):
        for language in ("en", "zh"):
            picture = panels.get(panel, {}).get(language)
            if picture:
                failures += sister_card_problems(os.path.join(out, picture), cards, colours)
            else:
                failures.append("%s has no %s picture" % (panel, language))
    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
