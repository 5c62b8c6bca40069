#!/usr/bin/python3
"""Builds content/fonts/BrawnSans.ttf, the game's one font, from Debian's
fonts-wqy-microhei (WenQuanYi Micro Hei, face 0 of the collection).

Kept: printable ASCII, Latin-1 letters, common general and CJK punctuation,
full-width forms, the 3755 level-1 characters of GB2312 (the most common
Chinese characters) and every other Chinese character found in the game's
own sources and content, so a new text never misses a glyph.

Run from anywhere with Debian's python (fonttools is a Debian package):
    /usr/bin/python3 content/fonts/make_subset.py
"""
import pathlib
import re

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCE_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent
OUTPUT = HERE / "BrawnSans.ttf"

# Folders whose text files may contain player-visible Chinese.
SCANNED_FOLDERS = ["game", "content", "app", "hosts"]
SCANNED_SUFFIXES = {".cpp", ".h", ".json", ".txt", ".md", ".csv", ".js", ".html"}
HAN = re.compile("[\u3400-\u9fff\uf900-\ufaff]")


def gb2312_level1():
    """Decodes GB2312 rows 0xB0..0xD7 (level 1); the row 0xD7 ends at 0xF9."""
    chars = []
    for high in range(0xB0, 0xD8):
        last_low = 0xF9 if high == 0xD7 else 0xFE
        for low in range(0xA1, last_low + 1):
            chars.append(bytes([high, low]).decode("gb2312"))
    return chars


def punctuation_and_latin():
    ranges = [
        (0x20, 0x7E),      # ASCII
        (0xA0, 0xFF),      # Latin-1 supplement
        (0x2010, 0x2027),  # dashes, quotes, ellipsis
        (0x2030, 0x203B),  # per mille, primes, reference mark
        (0x2190, 0x2193),  # arrows
        (0x2460, 0x2473),  # circled numbers
        (0x25A0, 0x25CF),  # squares, triangles, circles
        (0x2605, 0x2606),  # stars
        (0x3000, 0x3011),  # CJK punctuation and brackets
        (0x3014, 0x301F),
        (0xFF01, 0xFF5E),  # full-width forms
        (0xFFE0, 0xFFE5),  # full-width signs
    ]
    return [chr(c) for first, last in ranges for c in range(first, last + 1)]


def chinese_in_repository():
    found = set()
    for folder in SCANNED_FOLDERS:
        root = REPO / folder
        if not root.is_dir():
            continue
        for path in root.rglob("*"):
            if path.is_file() and path.suffix in SCANNED_SUFFIXES:
                text = path.read_text(encoding="utf-8", errors="ignore")
                found.update(HAN.findall(text))
    return found


def main():
    wanted = set(gb2312_level1()) | set(punctuation_and_latin()) | chinese_in_repository()
    font = TTFont(SOURCE_FONT, fontNumber=0)
    cmap = font.getBestCmap()
    available = sorted(ord(c) for c in wanted if ord(c) in cmap)
    missing = sorted(c for c in wanted if ord(c) not in cmap)

    options = subset.Options()
    options.hinting = False  # rasterised by stb_truetype, which ignores hints
    options.desubroutinize = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.layout_features = ["kern"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=available)
    subsetter.subset(font)
    font.save(OUTPUT)
    print(f"{OUTPUT.name}: {len(available)} characters, {OUTPUT.stat().st_size} bytes")
    if missing:
        print("not in the source font:", "".join(missing))


if __name__ == "__main__":
    main()
