#!/usr/bin/python3
"""Draws the health screen's age-rating badges content/images/Age8.png,
Age12.png, Age16.png and Age18.png (ratings 1 to 4): a rounded shield in the
rating's colour with the age and a plus sign in white block digits and
"AGE" under it. 90 x 110 pixels each.

Plain Python (zlib only), deterministic. Run from anywhere:
    /usr/bin/python3 content/images/make_age_badges.py
"""
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent
W, H = 90, 110

# 3 x 5 block glyphs.
GLYPHS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "6": ["111", "100", "111", "101", "111"],
    "8": ["111", "101", "111", "101", "111"], "+": ["000", "010", "111", "010", "000"],
    "A": ["010", "101", "111", "101", "101"], "G": ["111", "100", "101", "101", "111"],
    "E": ["111", "100", "110", "100", "111"],
}
BADGES = [("Age8", "8+", (46, 160, 67)), ("Age12", "12+", (30, 110, 200)),
          ("Age16", "16+", (230, 160, 20)), ("Age18", "18+", (200, 40, 40))]


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(sum((list(p) for p in row), [])) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def inside_shield(x, y, r=14):
    cx = min(max(x, r), W - 1 - r)
    cy = min(max(y, r), H - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def draw_text(pixels, words, top, scale):
    width = len(words) * 4 * scale - scale
    left = (W - width) // 2
    for i, ch in enumerate(words):
        for gy, line in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(line):
                if bit != "1":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[top + gy * scale + dy][left + (i * 4 + gx) * scale + dx] = (255, 255, 255, 255)


for name, words, colour in BADGES:
    pixels = [[(0, 0, 0, 0)] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            if inside_shield(x, y):
                edge = not inside_shield(x, y, 10) or x < 4 or x > W - 5 or y < 4 or y > H - 5
                pixels[y][x] = (255, 255, 255, 255) if edge else colour + (255,)
    draw_text(pixels, words, 18, 7 if len(words) == 2 else 6)
    draw_text(pixels, "AGE", 78, 4)
    png(OUT / (name + ".png"), pixels)
