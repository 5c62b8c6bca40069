"""The built game on the automation host, as the end-to-end scripts drive it:
started headless (or in a window under Xvfb) with a settings file, a seed and a
system language; control lines answered one by one while the commands the game
sends to its host are collected; the channel and picture requests answered as a
phone host would.
"""
import json
import os
import subprocess

CHANNEL = {"channelName": "test", "platform": "Pc", "safeSize": 0, "moreGames": True}
WINDOW = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"]


class Checks:
    """A script's checks: call it with a condition and what it means; verdict() prints
    the failed ones and gives the exit status."""

    def __init__(self):
        self.failures = []

    def __call__(self, condition, text):
        if not condition:
            self.failures.append(text)
        return condition

    def verdict(self):
        for failure in self.failures:
            print("FAILED:", failure)
        print("%d passed, %d failed" % (0 if self.failures else 1, 1 if self.failures else 0))
        return 1 if self.failures else 0


class Game:
    channel = CHANNEL  # the record answering "onChannelInfo"

    def __init__(self, binary, prefs, window=False, cwd=None, seed=3, lang="en_US.UTF-8",
                 channel=None, stderr=subprocess.DEVNULL):
        env = dict(os.environ, LANG=lang, LC_ALL="", LC_MESSAGES="", ALSOFT_DRIVERS="null")
        command = [binary, "--host", "stdio", "--seed", str(seed), "--prefs", prefs]
        if window:
            command = WINDOW + command
        else:
            command.insert(1, "--headless")
        self.prefs = prefs
        if channel is not None:
            self.channel = channel
        self.process = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr,
            text=True, encoding="utf-8", env=env, cwd=cwd)
        self.commands = []  # (cmd, param) in the order the game sent them
        self.answered = 0

    def send(self, line):
        self.process.stdin.write(json.dumps(line, ensure_ascii=False) + "\n")
        self.process.stdin.flush()

    def message(self, method, arg=""):
        """A host message for the receiver."""
        self.send({"object": "ClientIdeMessage", "method": method, "arg": arg})

    def control(self, line):
        """Sends a control line; collects the game's commands until the answer comes."""
        self.send(line)
        while True:
            text = self.process.stdout.readline()
            if not text:
                raise RuntimeError("the game ended before answering %r" % line)
            answer = json.loads(text)
            if "cmd" in answer:
                self.commands.append((answer["cmd"], answer["param"]))
                continue
            return answer

    def answer_requests(self):
        """Answers the channel and picture requests sent since the last call, in order."""
        for command, param in self.commands[self.answered:]:
            if command == "onChannelInfo":
                self.message("callChannel", json.dumps(self.channel))
            elif command == "CustomizeImg":
                self.message("callImgArr", param + "_Zorl_")
        self.answered = len(self.commands)

    def advance(self, seconds):
        """Runs `seconds` of game time, then answers the requests it brought."""
        answer = self.control({"control": "advance", "seconds": seconds})
        self.answer_requests()
        return answer

    def state(self):
        return self.control({"control": "state"})

    def find(self, path):
        return self.control({"control": "find", "path": path})

    def tap(self, path):
        return "tapped" in self.control({"control": "tap", "path": path})

    def run_until(self, condition, seconds, what):
        waited = 0.0
        while waited < seconds:
            self.control({"control": "advance", "seconds": 0.5})
            self.answer_requests()
            waited += 0.5
            state = self.control({"control": "state"})
            if condition(state):
                return state
        raise AssertionError("timed out waiting for " + what + "; last state " + json.dumps(state))

    def to_main_menu(self):
        """A fresh install waits on the privacy screen: accept it and wait for the main menu."""
        self.control({"control": "advance", "seconds": 0.5})
        self.control({"control": "tap", "path": "ZoPP/onEnter"})
        return self.run_until(lambda s: s["scene"] == "MainScene" and "MainPanel" in s["panels"], 20,
                              "the main menu")

    def saved_ints(self):
        with open(self.prefs, encoding="utf-8") as f:
            return json.load(f).get("ints", {})

    def finish(self):
        self.control({"control": "quit"})
        return self.process.wait(timeout=60)
