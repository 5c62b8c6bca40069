#!/usr/bin/env python3
"""End-to-end through the automation host from a fresh install: the privacy
gate, the start screen, the main menu, the level list, level 1, the pause
dialog, home, and the settings (the music switch survives in the saved file).

    menus_e2e.py PATH/TO/brawncity
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Checks, Game  # noqa: E402

CHANNEL = {"channelName": "test", "platform": "Pc", "safeSize": 0, "showMail": True,
           "mail": "help@brawn.example", "showExit": True, "AGE": 2}


class MenuGame(Game):
    channel = CHANNEL

    def settle(self, seconds):
        self.control({"control": "advance", "seconds": seconds})
        self.answer_requests()
        self.control({"control": "advance", "seconds": 0.1})


def main():
    binary = sys.argv[1]
    check = Checks()

    with tempfile.TemporaryDirectory() as folder:
        prefs = os.path.join(folder, "settings.json")
        game = MenuGame(binary, prefs)
        game.settle(0.5)
        state = game.control({"control": "state"})
        check(state.get("scene") == "FirstScene", "a fresh install opens on the privacy gate: %r" % state)
        check(game.find("ZoPP/ppView").get("active"), "the policy screen is shown")
        check(game.tap("ZoPP/onEnter"), "policy accepted")
        game.settle(0.5)
        check(game.find("ZoPP/hdView").get("active"), "the health-advice screen follows")
        check(game.find("ZoPP/AGE").get("active"), "with the host's age badge")
        game.run_until(lambda s: s["scene"] == "StartScene", 5, "the start screen")
        game.run_until(lambda s: s["scene"] == "MainScene" and "MainPanel" in s["panels"], 10, "the main menu")
        game.settle(0.5)
        check(game.find("MainPanel/brawns").get("text") == "10/10", "full brawns on the first run")
        check(game.find("MainPanel/coins").get("text") == "0", "no coins on the first run")
        check(not game.find("MainPanel/brawnsTime").get("active"), "no countdown at the cap")

        check(game.tap("MainPanel/playBtn"), "play tapped")
        game.settle(0.5)
        check("LevelPanel" in game.control({"control": "state"}).get("panels", []), "the level list is up")
        check(not game.find("LevelPanel/levelButtons[1]").get("interactable"), "level 2 is locked")
        check(game.tap("LevelPanel/levelButtons[0]"), "level 1 tapped")
        game.run_until(lambda s: s["scene"] == "Level1", 10, "level 1")
        game.settle(1.0)

        check("shown" in game.control({"control": "show", "panel": "PausePanel"}), "pause shown")
        game.settle(0.5)
        check(game.control({"control": "state"}).get("timeScale") == 0, "the pause freezes the level")
        check(game.tap("PausePanel/homeBtn"), "home tapped")
        game.run_until(lambda s: s["scene"] == "MainScene", 10, "the way home")
        game.settle(0.5)
        check(game.control({"control": "state"}).get("timeScale") == 1, "time runs again at home")
        check(game.find("MainPanel/brawns").get("text") == "9/10", "one brawn spent")
        countdown = game.find("MainPanel/brawnsTime")
        check(countdown.get("active") and str(countdown.get("text", "")).startswith("0"),
              "the refill countdown shows: %r" % countdown)

        check(game.tap("MainPanel/settingBtn"), "settings tapped")
        game.settle(0.5)
        email = game.find("SettingPanel/email")
        check(email.get("active") and email.get("text") == "Email:help@brawn.example", "mail line: %r" % email)
        check(game.tap("SettingPanel/musicOpenBtn"), "music switched off")
        game.settle(0.2)
        check(game.find("SettingPanel/musicCloseBtn").get("active"), "the off switch shows")
        code = game.finish()
        check(code == 0, "exit status %d" % code)

        sent = game.commands
        for expected in [("onReady", ""), ("onEnterGame", ""), ("ADShowNative", "105"), ("onReqOperate", "2"),
                         ("TestADInterstitial", ""), ("ADShowNative", "101")]:
            check(expected in sent, "command %r %r sent" % expected)
        if ("onEnterGame", "") in sent and ("CustomizeImg", "1") in sent:
            check(sent.index(("onEnterGame", "")) < sent.index(("CustomizeImg", "1")), "the gate before the start")
        try:
            with open(prefs, encoding="utf-8") as f:
                saved = json.load(f)
            check(saved.get("strings", {}).get("Agree to the privacy policy") == "Agreed", "consent saved")
            check(saved.get("ints", {}).get("TestBrawns") == 9, "brawns saved: %r" % saved.get("ints"))
            check(saved.get("floats", {}).get("MusicValue") == 0, "music off saved: %r" % saved.get("floats"))
        except (OSError, ValueError) as failure:
            check(False, "saved progress unreadable: %s" % failure)

    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
