#!/usr/bin/env python3
"""Every saved key is named through the table in game/progress/SavedKeys.h:
no other game or app source spells a saved key as a string literal.

    saved_keys_check.py REPOSITORY_ROOT
"""
import os
import re
import sys

TABLE = os.path.join("game", "progress", "SavedKeys.h")
SOURCES = ("game", "app", "hosts")


def main():
    root = sys.argv[1]
    table = open(os.path.join(root, TABLE), encoding="utf-8").read()
    keys = set(re.findall(r'std::string_view\s+\w+\s*=\s*"([^"]+)"', table))
    if len(keys) < 20:
        print("FAILED: only %d keys read from %s" % (len(keys), TABLE))
        return 1
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    failures = []
    for folder in SOURCES:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                path = os.path.join(directory, name)
                if not name.endswith((".h", ".cpp")) or os.path.relpath(path, root) == TABLE:
                    continue
                for number, line in enumerate(open(path, encoding="utf-8"), 1):
                    code = line.split("//")[0]
                    for text in literal.findall(code):
                        if text in keys:
                            failures.append('%s:%d: "%s" is a saved key; use SavedKey::'
                                            % (os.path.relpath(path, root), number, text))
    for failure in failures:
        print("FAILED:", failure)
    print("%d keys, %d literals outside the table" % (len(keys), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
