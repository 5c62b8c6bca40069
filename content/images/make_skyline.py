#!/usr/bin/python3
"""Draws content/images/Skyline.png, the loading screen's background: a dusk
sky over the city's skyline (warm sand, brick, teal and cream towers with lit
window grids in front of a row of distant blue silhouettes) and a dark street
with white lane marks. 960 x 540 pixels; the loading screen stretches it to
the 1920 x 1080 reference.

Plain Python (zlib only), deterministic. Run from anywhere:
    /usr/bin/python3 content/images/make_skyline.py
"""
import pathlib
import random
import struct
import zlib

WIDTH, HEIGHT = 960, 540
HORIZON = 430  # the street's top edge
OUT = pathlib.Path(__file__).resolve().parent / "Skyline.png"

SKY_TOP = (27, 42, 73)       # the UI's navy
SKY_BOTTOM = (255, 170, 90)  # warm dusk at the horizon
FAR = (52, 66, 112)
WARM = [(222, 190, 140), (178, 84, 64), (31, 150, 140), (238, 226, 196), (200, 120, 80)]
WINDOW_LIT = (255, 214, 120)
WINDOW_DARK = (40, 48, 70)
ASPHALT = (44, 46, 54)
PAVEMENT = (120, 124, 132)
LANE = (240, 240, 240)


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def main():
    rng = random.Random(7)
    pixels = [[lerp(SKY_TOP, SKY_BOTTOM, (y / HORIZON) ** 1.6) for _ in range(WIDTH)] for y in range(HEIGHT)]

    def rect(x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(HEIGHT, y1)):
            row = pixels[y]
            for x in range(max(0, x0), min(WIDTH, x1)):
                row[x] = color

    # A low sun behind the towers.
    cx, cy, r = 700, 330, 70
    for y in range(cy - r, cy + r):
        for x in range(cx - r, cx + r):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                pixels[y][x] = lerp(pixels[y][x], (255, 236, 170), 0.85)

    # Distant silhouettes.
    x = 0
    while x < WIDTH:
        w = rng.randint(40, 90)
        rect(x, HORIZON - rng.randint(120, 230), x + w, HORIZON, FAR)
        x += w + rng.randint(0, 12)

    # Near towers with window grids.
    x = -10
    while x < WIDTH:
        w = rng.randint(70, 140)
        top = HORIZON - rng.randint(110, 300)
        color = rng.choice(WARM)
        rect(x, top, x + w, HORIZON, color)
        rect(x, top, x + w, top + 6, lerp(color, (0, 0, 0), 0.25))  # roof edge
        for wy in range(top + 18, HORIZON - 20, 22):
            for wx in range(x + 10, x + w - 14, 18):
                rect(wx, wy, wx + 9, wy + 12, WINDOW_LIT if rng.random() < 0.55 else WINDOW_DARK)
        x += w + rng.randint(4, 24)

    # Pavement, street and lane marks.
    rect(0, HORIZON, WIDTH, HORIZON + 12, PAVEMENT)
    rect(0, HORIZON + 12, WIDTH, HEIGHT, ASPHALT)
    for lx in range(10, WIDTH, 80):
        rect(lx, 480, lx + 44, 487, LANE)

    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    OUT.write_bytes(png)


if __name__ == "__main__":
    main()
