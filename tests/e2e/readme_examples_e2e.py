#!/usr/bin/env python3
"""End-to-end: every automation example of the README works on the built game.
Reads the README's automation section, brings the game to the main menu, checks
that the example command line comes out, sends the example host message, then
sends the control lines of the table in their order and compares each answer
with the one the README gives ("…" stands for more fields, "[…]" for a
non-empty list). The screenshot example runs in a window under Xvfb.

    readme_examples_e2e.py PATH/TO/README.md PATH/TO/brawncity [--no-window]
"""
import json
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from automation_e2e import Game  # noqa: E402

MORE = "\u2026"  # the README's "…"
ANY_LIST = "<a non-empty list>"


def automation_section(readme):
    text = open(readme, encoding="utf-8").read()
    start = text.index("## Automation protocol")
    end = text.find("\n## ", start + 1)
    return text[start:end if end >= 0 else len(text)]


def examples(section):
    """(command line, host message, [(control line, answer text)]) of the section."""
    blocks = [line.strip() for line in section.splitlines() if line.startswith("    {")]
    if len(blocks) != 2:
        raise ValueError("expected the out and in examples, found %d indented lines" % len(blocks))
    rows = []
    for line in section.splitlines():
        match = re.match(r"^\| `(\{[^`]*\})`.*\| `(\{.*\})` \|$", line)
        if match:
            rows.append((json.loads(match.group(1)), match.group(2)))
    return json.loads(blocks[0]), json.loads(blocks[1]), rows


def matches(expected_text, actual):
    """Why `actual` differs from the README's answer, or None."""
    open_ended = MORE in expected_text
    text = expected_text.replace("[" + MORE + "]", json.dumps(ANY_LIST)).replace("," + MORE, "")
    expected = json.loads(text)
    if not isinstance(actual, dict):
        return "not an object"
    for key, value in expected.items():
        if key not in actual:
            return "no %r" % key
        if value == ANY_LIST:
            if not isinstance(actual[key], list) or not actual[key]:
                return "%r is not a non-empty list" % key
        elif actual[key] != value:
            return "%r is %r, not %r" % (key, actual[key], value)
    if not open_ended and set(actual) != set(expected):
        return "other fields %r" % sorted(set(actual) - set(expected))
    return None


def to_main_menu(game):
    """A fresh install waits on the privacy screen: accept it, as the README says."""
    game.control({"control": "advance", "seconds": 0.5})
    game.control({"control": "tap", "path": "ZoPP/onEnter"})
    game.run_until(lambda s: s["scene"] == "MainScene" and s["panels"] == ["MainPanel"], 20, "the main menu")


def main():
    readme, binary = sys.argv[1], os.path.abspath(sys.argv[2])
    window = "--no-window" not in sys.argv[3:]
    failures = []
    out_example, in_example, rows = examples(automation_section(readme))
    if not rows:
        failures.append("no control examples found in the README")

    with tempfile.TemporaryDirectory() as folder:
        game = Game(binary, os.path.join(folder, "settings.json"))
        to_main_menu(game)
        sent = [{"cmd": c, "param": p} for c, p in game.commands]
        if out_example not in sent:
            failures.append("the game never sent %s" % json.dumps(out_example))
        game.send(in_example)
        if "error" in game.control({"control": "state"}):
            failures.append("the game stopped answering after the host message example")

        for line, answer_text in rows:
            if line.get("control") == "screenshot":
                continue
            answer = game.control(line)
            problem = matches(answer_text, answer)
            if problem:
                failures.append("%s answered %s: %s" % (json.dumps(line), json.dumps(answer), problem))
        if game.process.wait(timeout=60) != 0:
            failures.append("the game ended with status %d" % game.process.returncode)

        shots = [(line, text) for line, text in rows if line.get("control") == "screenshot"]
        if shots and window:
            shot = Game(binary, os.path.join(folder, "window.json"), window=True, cwd=folder)
            to_main_menu(shot)
            for line, answer_text in shots:
                answer = shot.control(line)
                problem = matches(answer_text, answer)
                picture = os.path.join(folder, line["file"])
                if problem:
                    failures.append("%s answered %s: %s" % (json.dumps(line), json.dumps(answer), problem))
                elif not os.path.exists(picture) or open(picture, "rb").read(4) != b"\x89PNG":
                    failures.append("%s wrote no PNG" % json.dumps(line))
            shot.finish()
        elif shots:
            print("SKIPPED: the screenshot example (no window here)")

    for failure in failures:
        print("FAILED:", failure)
    print("%d examples, %d failed" % (len(rows) + 2, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
