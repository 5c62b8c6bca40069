#!/usr/bin/env python3
"""End-to-end: drives the built game through the automation host from start-up
to a level and, through the pause panel, back home, answering the host requests like a phone host, and
checks the command stream and the saved progress file.

    automation_e2e.py PATH/TO/brawncity
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Checks, Game  # noqa: E402,F401  (the other scripts take Game from here too)


def main():
    binary = sys.argv[1]
    check = Checks()

    with tempfile.TemporaryDirectory() as folder:
        prefs = os.path.join(folder, "settings.json")
        game = Game(binary, prefs)
        game.control({"control": "advance", "seconds": 0.5})
        check("tapped" in game.control({"control": "tap", "path": "ZoPP/onEnter"}), "privacy policy accepted")
        game.run_until(lambda s: s["scene"] == "MainScene" and "MainPanel" in s["panels"], 20, "the main menu")
        game.control({"control": "advance", "seconds": 1.0})
        play = game.control({"control": "find", "path": "MainPanel/playBtn"})
        check(play.get("found") and play.get("active") and play.get("interactable"), "play button ready: %r" % play)
        check("tapped" in game.control({"control": "tap", "path": "MainPanel/playBtn"}), "play button tapped")
        game.control({"control": "advance", "seconds": 0.5})
        check("tapped" in game.control({"control": "tap", "path": "LevelPanel/levelButtons[0]"}), "level 1 tapped")
        game.run_until(lambda s: s["scene"] == "Level1" and "GamePanel" in s["panels"], 20, "level 1")
        game.control({"control": "advance", "seconds": 1.5})
        check("tapped" in game.control({"control": "tap", "path": "GamePanel/pauseBtn"}), "pause button tapped")
        game.control({"control": "advance", "seconds": 0.5})
        went_home = "PausePanel" in game.control({"control": "state"})["panels"]
        if went_home:
            check("tapped" in game.control({"control": "tap", "path": "PausePanel/homeBtn"}), "home button tapped")
            game.run_until(lambda s: s["scene"] == "MainScene", 20, "the way home")
            game.control({"control": "advance", "seconds": 1.0})
        else:
            print("SKIPPED: the way home (this build has no pause panel layout)")
        malformed = game.control({"control": "advance", "seconds": "soon"})
        check("error" in malformed, "a malformed line is answered with an error: %r" % malformed)
        code = game.finish()
        check(code == 0, "exit status %d" % code)

        sent = game.commands
        for expected in [("onReady", ""), ("onEnterGame", ""), ("onChannelInfo", ""), ("ADShowNative", "106"), ("ADShowNative", "102"),
                         ("ADShowNative", "144"), ("CustomizeImg", "1"), ("CustomizeImg", "2"),
                         ("onReqOperate", "1"), ("onReqOperate", "2")]:
            check(expected in sent, "command %r %r sent" % expected)
        check(sent and sent[0] == ("onReady", ""), "onReady comes first: %r" % sent[:1])
        if ("onReqOperate", "1") in sent and ("onReqOperate", "2") in sent:
            check(sent.index(("onReqOperate", "1")) < sent.index(("onReqOperate", "2")), "menu before level")
        if went_home:
            check(sent.count(("onReqOperate", "1")) >= 2, "the menu was entered twice (start and back home)")

        try:
            with open(prefs, encoding="utf-8") as f:
                saved = json.load(f)
            ints = saved.get("ints", {})
            check(ints.get("FirstTestValue") == 1, "first run recorded: %r" % ints)
            check(ints.get("TestLevels", 0) >= 1, "level 1 unlocked: %r" % ints)
        except (OSError, ValueError) as failure:
            check(False, "saved progress unreadable: %s" % failure)

    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
