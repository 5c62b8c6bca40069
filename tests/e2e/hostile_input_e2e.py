#!/usr/bin/env python3
"""End-to-end: the built game against a damaged settings store and a hostile
automation host. Every start must answer, every refused store must be left as
it was, and a host that stops reading must end the game cleanly.

    hostile_input_e2e.py PATH/TO/brawncity
"""
import json
import os
import signal
import stat
import subprocess
import sys
import tempfile

STATE = json.dumps({"control": "state"}) + "\n"
QUIT = json.dumps({"control": "quit"}) + "\n"


def environment():
    return dict(os.environ, LANG="en_US.UTF-8", LC_ALL="", LC_MESSAGES="", ALSOFT_DRIVERS="null")


def run(binary, prefs, lines, timeout=120):
    """Runs the game headless with `lines` on stdin; returns (exit code, answers, log)."""
    result = subprocess.run(
        [binary, "--headless", "--host", "stdio", "--seed", "1", "--prefs", prefs],
        input="".join(lines), capture_output=True, text=True, encoding="utf-8",
        errors="replace", env=environment(), timeout=timeout)
    answers = [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
    return result.returncode, [a for a in answers if "cmd" not in a], result.stderr


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def damaged_files(binary, folder):
    deep = '{"ints":{"d":' + "[" * 100000 + "]" * 100000 + "}}"
    cases = [
        ("deep nesting", deep),
        ("a float out of range", '{"floats":{"MusicValue":1e39},"ints":{"Coins":77}}'),
        ("a wrong integer", '{"ints":{"Coins":4294967301,"checkDay":3}}'),
    ]
    for name, text in cases:
        prefs = os.path.join(folder, name.replace(" ", "-") + ".json")
        with open(prefs, "w") as f:
            f.write(text)
        code, answers, log = run(binary, prefs, [STATE, QUIT])
        check(code == 0, "%s: the game ended with %d" % (name, code))
        check(answers and answers[0].get("scene") is not None, "%s: no state answer" % name)
        check(os.path.exists(prefs + ".corrupt"), "%s: the original was not kept" % name)
        # What the game left must read back without losing anything more.
        code, answers, log = run(binary, prefs, [STATE, QUIT])
        check(code == 0 and "dropped" not in log and "unreadable" not in log,
              "%s: the file the game wrote does not read back: %s" % (name, log[-300:]))
    with open(os.path.join(folder, "a-float-out-of-range.json")) as f:
        kept = json.load(f)
    check(kept["ints"].get("Coins") == 77, "the well-typed key beside a bad one was lost")


def special_stores(binary, folder):
    directory = os.path.join(folder, "dir.json")
    os.mkdir(directory)
    pipe = os.path.join(folder, "pipe.json")
    os.mkfifo(pipe)
    for name, prefs, kind in (("a directory", directory, stat.S_ISDIR), ("a named pipe", pipe, stat.S_ISFIFO)):
        try:
            code, answers, log = run(binary, prefs, [STATE, QUIT], timeout=60)
        except subprocess.TimeoutExpired:
            check(False, "%s: the start hangs" % name)
            continue
        check(code == 0 and answers and "scene" in answers[0], "%s: no clean start" % name)
        check(os.path.lexists(prefs) and kind(os.lstat(prefs).st_mode), "%s: it was replaced" % name)
        check(not os.path.exists(prefs + ".corrupt"), "%s: it was renamed" % name)
        check(prefs in log and "nothing will be saved" in log, "%s: no clear error" % name)


def hostile_lines(binary, folder):
    evil = os.path.join(folder, "evil.json")
    with open(evil, "w") as f:
        f.write('{"name":"evil"}')
    relative = os.path.relpath(os.path.splitext(evil)[0], "/")
    lines = [
        json.dumps({"control": "show", "panel": "../../../../../../../../" + relative}) + "\n",
        json.dumps({"control": "key", "key": "NoSuchKey", "down": True}) + "\n",
        json.dumps({"control": "touch", "id": 4294967301, "x": 1, "y": 1, "phase": "began"}) + "\n",
        STATE, QUIT,
    ]
    code, answers, log = run(binary, os.path.join(folder, "lines.json"), lines)
    check(code == 0, "hostile lines: the game ended with %d" % code)
    for what, answer in zip(("show outside the content", "unknown key", "touch id"), answers):
        check("error" in answer, "%s was accepted: %r" % (what, answer))
    check("evil" not in log, "a file outside the content folder was read")


def host_stops_reading(binary, folder):
    prefs = os.path.join(folder, "pipe-closed.json")
    with open(prefs, "w", encoding="utf-8") as f:  # past the privacy screen, so the menu saves progress
        json.dump({"strings": {"Agree to the privacy policy": "Agreed"}}, f)
    game = subprocess.Popen(
        [binary, "--headless", "--host", "stdio", "--seed", "1", "--prefs", prefs],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment())
    game.stdin.write(b'{"control":"advance","seconds":9}\n')
    game.stdin.flush()
    while b"advanced" not in game.stdout.readline():
        pass
    game.stdout.close()  # the host stops reading
    try:
        for _ in range(50):
            game.stdin.write(STATE.encode())
            game.stdin.flush()
    except BrokenPipeError:
        pass
    try:
        game.stdin.close()
    except BrokenPipeError:
        pass
    log = game.stderr.read().decode("utf-8", "replace")
    code = game.wait(timeout=60)
    check(code == 0, "a host that stops reading: the game ended with %d%s" %
          (code, " (SIGPIPE)" if code == -signal.SIGPIPE else ""))
    check("the host stopped reading" in log, "a host that stops reading: not logged")
    saved = {}
    if os.path.exists(prefs):
        with open(prefs) as f:
            saved = json.load(f)
    check(saved.get("ints"), "a host that stops reading: the progress was not saved")


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        damaged_files(binary, folder)
        special_stores(binary, folder)
        hostile_lines(binary, folder)
        host_stops_reading(binary, folder)
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("hostile input: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
