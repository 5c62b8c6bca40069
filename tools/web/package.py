#!/usr/bin/python3
"""Puts the shipped web edition together: the page and the game, nothing else.

    tools/web/package.py WEB_BUILD_DIR SITE_DIR

Copies index.html and brawn.js (the page host, from hosts/web through the
build) and brawncity.js/.wasm/.data from WEB_BUILD_DIR into SITE_DIR (emptied
first), and writes a gzip-compressed copy beside each file (NAME.gz), which
tools/web/serve.py sends to browsers that accept gzip. Prints the size of each
file and of its .gz.
"""
import gzip
import pathlib
import shutil
import sys

SHIPPED = ["index.html", "brawn.js", "brawncity.js", "brawncity.wasm", "brawncity.data"]


def main():
    if len(sys.argv) != 3:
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
        data = (web / name).read_bytes()
        (site / name).write_bytes(data)
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        (site / (name + ".gz")).write_bytes(packed)
        total += len(data)
        total_gz += len(packed)
        print(f"package: {name:16} {len(data):>9} bytes, gzip {len(packed):>9}")
    print(f"package: {'total':16} {total:>9} bytes, gzip {total_gz:>9} in {site}")


if __name__ == "__main__":
    main()
