#!/usr/bin/env python3
"""End-to-end under a real window (Xvfb): runs the desktop game for a few
seconds with the privacy policy already accepted, writes a screenshot of the
main menu and checks probe pixels: the navy coin counter, the teal settings
button, the orange play button in the middle, white title text. Then it takes
the start screen 2.5 s after it opens twice: with --frames every frame is
1/60 s of game time, so both pictures are the same, with the loading bar
part-way, however fast the machine draws.

    screenshot_e2e.py PATH/TO/brawncity OUT.png
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Checks  # noqa: E402


def read_png(path):
    """Decodes an 8-bit RGB or RGBA PNG into (width, height, rows of (r, g, b))."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError("unsupported PNG kind")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def shoot(binary, frames, out):
    """Runs the windowed game for `frames` frames on fresh settings and reads its last frame."""
    with tempfile.TemporaryDirectory() as folder:
        prefs = os.path.join(folder, "settings.json")
        with open(prefs, "w", encoding="utf-8") as f:
            json.dump({"strings": {"Agree to the privacy policy": "Agreed"}}, f)
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="", LC_MESSAGES="", ALSOFT_DRIVERS="null")
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", binary, "--screenshot", out,
                        "--frames", str(frames), "--seed", "1", "--prefs", prefs],
                       env=env, check=True, timeout=240, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return read_png(out)


def main():
    binary, out = sys.argv[1], sys.argv[2]
    width, height, rows = shoot(binary, 420, out)
    check = Checks()
    failures = check.failures

    def probe(fx, fy, test, what, picture=None):
        pixel = (picture or rows)[int(fy * height)][int(fx * width)]
        if not test(pixel):
            failures.append("%s at (%.2f, %.2f) is %r" % (what, fx, fy, pixel))

    def navy(p):
        return p[2] > p[0] + 10 and p[2] < 110 and p[0] < 60

    def orange(p):
        return p[0] > 200 and 90 < p[1] < 170 and p[2] < 60

    def teal(p):
        return p[1] > 150 and p[2] > 140 and p[0] < 80

    probe(0.19, 0.09, navy, "coin counter")
    probe(0.918, 0.097, teal, "settings button")
    probe(0.40, 0.56, orange, "play button")
    probe(0.60, 0.60, orange, "play button")
    whites = sum(1 for y in range(int(0.15 * height), int(0.35 * height))
                 for x in range(int(0.3 * width), int(0.7 * width)) if min(rows[y][x]) > 230)
    if whites < 500:
        failures.append("title text: only %d white pixels" % whites)

    # The start screen at frame 240: 1.5 s of health advice, then 2.5 s of the
    # start screen, whose bar is past its half-second wait and part-way full,
    # the same in every run.
    start = os.path.splitext(out)[0] + "_start.png"
    first = shoot(binary, 240, start)[2]
    again = shoot(binary, 240, start)[2]
    if first != again:
        differing = sum(1 for a, b in zip(first, again) if a != b)
        failures.append("frame 240 differs between two runs in %d rows" % differing)
    probe(0.30, 0.751, lambda p: min(p) > 230, "filled part of the loading bar", first)
    probe(0.75, 0.751, lambda p: min(p) < 150, "empty part of the loading bar", first)
    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
