#!/usr/bin/env python3
"""End-to-end under a real window (Xvfb): opens every reward screen through
the automation host's panel gallery, in English and in Chinese, and writes a
screenshot of each into OUT_DIR (<Panel>_en.png, <Panel>_zh.png). Checks that
every picture shows a screen (it does not compress to next to nothing),
differs from the one before, and that the prize wheel at rest has its first
segment (orange) under the pointer.

    rewards_gallery_e2e.py PATH/TO/brawncity OUT_DIR
"""
import os
import struct
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Checks, Game  # noqa: E402
from screenshot_e2e import read_png  # noqa: E402

PANELS = ["TipsPanel", "MsgPanel", "GetCoinsPanel", "BrawnPanel", "PackPanel", "ProbabilityPanel",
          "SignPanel", "TurnPanel", "DrawPanel", "GirdPanel", "FDPanel", "FDYPanel"]
CHANNEL = {"channelName": "test", "platform": "Pc", "safeSize": 0}


def raw_pixels(path):
    """The PNG's filtered pixel bytes (enough to tell two pictures apart), fast."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return zlib.decompress(idat)


def run(binary, out_dir, lang, failures):
    with tempfile.TemporaryDirectory() as folder:
        game = Game(binary, os.path.join(folder, "settings.json"), window=True, lang=lang, channel=CHANNEL)

        def control(line):
            answer = game.control(line)
            game.answer_requests()
            return answer

        control({"control": "advance", "seconds": 6})
        previous = None
        for panel in PANELS:
            control({"control": "show", "panel": panel})
            control({"control": "advance", "seconds": 0.9})
            path = os.path.join(out_dir, "%s_%s.png" % (panel, lang[:2]))
            if "screenshot" not in control({"control": "screenshot", "file": path}):
                failures.append("%s %s: no screenshot" % (panel, lang))
                continue
            control({"control": "advance", "seconds": 0.05})
            if os.path.getsize(path) < 20000:
                failures.append("%s %s: a nearly empty picture" % (panel, lang))
            pixels = raw_pixels(path)[::101]
            if previous is not None and sum(a != b for a, b in zip(previous, pixels)) < len(pixels) // 200:
                failures.append("%s %s: looks like the screen before it" % (panel, lang))
            previous = pixels
            if panel == "TurnPanel":
                width, height, rows = read_png(path)
                r, g, b = rows[int(height * 200 / 720)][int(width * 393 / 1280)]
                if not (r > 200 and 100 < g < 190 and b < 90):
                    failures.append("wheel at rest: segment 1 not under the pointer, %r" % ((r, g, b),))
        game.finish()


def main():
    binary, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    check = Checks()
    failures = check.failures
    for lang in ("en_US.UTF-8", "zh_CN.UTF-8"):
        run(binary, out_dir, lang, failures)
    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
