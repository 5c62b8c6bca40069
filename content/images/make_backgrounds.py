#!/usr/bin/python3
"""Draws the default pictures of the start screen and the main menu:
StartBackground.png (a night sky over dark tower silhouettes, for the title
screen) and MenuBackground.png (a bright day sky over the city's warm towers,
behind the main menu). 960 x 540 pixels each, stretched to the 1920 x 1080
reference. Plain Python (zlib only), deterministic:
    /usr/bin/python3 content/images/make_backgrounds.py
"""
import pathlib
import random
import struct
import zlib

WIDTH, HEIGHT = 960, 540
HERE = pathlib.Path(__file__).resolve().parent


def lerp(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def write_png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def draw(sky_top, sky_bottom, towers, window_lit, window_dark, seed, stars):
    rng = random.Random(seed)
    pixels = [[lerp(sky_top, sky_bottom, y / HEIGHT) for _ in range(WIDTH)] for y in range(HEIGHT)]
    for _ in range(stars):
        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT // 2)
        pixels[y][x] = (235, 240, 255)
    x = -rng.randrange(40)
    while x < WIDTH:
        w = rng.randrange(50, 110)
        top = rng.randrange(HEIGHT // 3, HEIGHT - 120)
        color = rng.choice(towers)
        for yy in range(top, HEIGHT):
            for xx in range(max(0, x), min(WIDTH, x + w)):
                pixels[yy][xx] = color
        for wy in range(top + 12, HEIGHT - 20, 22):
            for wx in range(x + 10, x + w - 14, 18):
                lit = rng.random() < 0.45
                for yy in range(wy, wy + 10):
                    for xx in range(max(0, wx), min(WIDTH, wx + 8)):
                        pixels[yy][xx] = window_lit if lit else window_dark
        x += w + rng.randrange(4, 18)
    return pixels


def main():
    write_png(HERE / "StartBackground.png",
              draw((8, 12, 28), (27, 42, 73), [(20, 26, 44), (26, 32, 54), (16, 22, 38)],
                   (255, 214, 120), (34, 40, 62), seed=7, stars=260))
    write_png(HERE / "MenuBackground.png",
              draw((90, 170, 235), (200, 230, 250), [(222, 190, 140), (178, 84, 64), (31, 150, 140),
                                                     (238, 226, 196)],
                   (255, 244, 200), (70, 90, 120), seed=11, stars=0))


if __name__ == "__main__":
    main()
