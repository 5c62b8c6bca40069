#!/usr/bin/python3
"""Puts the shipped web edition together: the page and the game, nothing else.

    tools/web/package.py WEB_BUILD_DIR SITE_DIR [FONT_CHARS_FILE]

Copies index.html and brawn.js (the page host, from hosts/web through the
build) and brawncity.js/.wasm/.data from WEB_BUILD_DIR into SITE_DIR (emptied
first), and writes a gzip-compressed copy beside each file (NAME.gz), which
tools/web/serve.py sends to browsers that accept gzip. The copies are made with
zopfli (Debian's zopfli, tools/setup.sh), whose gzip streams are 3 to 5 %
smaller than zlib's best and decode the same; without it, with zlib at level 9. With FONT_CHARS_FILE
(tools/web/prepare_content.py) it also ships, under fonts/, the characters of
the packed font (chars.txt) and the full font (BrawnSansFull.ttf): the page
fetches that one only when a text of its own needs it. Prints every size.
"""
import gzip
import pathlib
import shutil
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
FULL_FONT = REPO / "content" / "fonts" / "BrawnSans.ttf"

SHIPPED = ["index.html", "brawn.js", "brawncity.js", "brawncity.wasm", "brawncity.data"]


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    web = pathlib.Path(sys.argv[1])
    site = pathlib.Path(sys.argv[2])
    missing = [name for name in SHIPPED if not (web / name).is_file()]
    if missing:
        sys.exit(f"package: missing in {web}: {', '.join(missing)}")
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    total = total_gz = 0
    for name in SHIPPED:
        size, packed = ship((web / name).read_bytes(), site, name)
        total += size
        total_gz += packed
    print(f"package: {'total':16} {total:>9} bytes, gzip {total_gz:>9} in {site}")
    if len(sys.argv) == 4:
        (site / "fonts").mkdir()
        ship(pathlib.Path(sys.argv[3]).read_bytes(), site, "fonts/chars.txt")
        ship(FULL_FONT.read_bytes(), site, "fonts/BrawnSansFull.ttf")
        print("package: the fonts/ files are fetched only when a host text needs them")


def compress(path):
    """The gzip stream of a file: zopfli's when it is installed, else zlib's best."""
    zopfli = shutil.which("zopfli")
    if zopfli:
        return subprocess.run([zopfli, "-c", str(path)], check=True, stdout=subprocess.PIPE).stdout
    return gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)


def ship(data, site, name):
    """Writes site/name and site/name.gz; returns both sizes."""
    (site / name).write_bytes(data)
    packed = compress(site / name)
    (site / (name + ".gz")).write_bytes(packed)
    print(f"package: {name:16} {len(data):>9} bytes, gzip {len(packed):>9}")
    return len(data), len(packed)


if __name__ == "__main__":
    main()
