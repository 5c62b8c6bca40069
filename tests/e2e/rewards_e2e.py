#!/usr/bin/env python3
"""End-to-end: the reward activities through the automation host, answering
the host requests like a phone host: free coins after a completed video, the
sign-in of day 1, one prize-wheel spin, and a "Lucky bag rain" operate event
played to its prize. Checks the commands sent, the screens and the saved
progress file.

    rewards_e2e.py PATH/TO/brawncity
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Checks, Game as Driver  # noqa: E402


class Game(Driver):
    def __init__(self, binary, prefs):
        super().__init__(binary, prefs, seed=5)

    def sent_since(self, mark, command, param=None):
        return any(c == command and (param is None or p == param) for c, p in self.commands[mark:])

    def bags_on_screen(self):
        dump = self.control({"control": "dump"})
        width, height = dump.get("screen", [1920, 1080])
        bags = []
        for canvas in dump.get("canvases", []):
            for element in canvas.get("elements", []):
                x, y, w, h = element.get("rect", [0, 0, 0, 0])
                if element.get("path", "").endswith("/FDBtn") and element.get("active") \
                        and x > 0 and y > 0 and x + w < width and y + h < height:
                    bags.append((x + w / 2, y + h / 2))
        return bags

    def touch(self, x, y):
        for phase in ("began", "ended"):
            self.control({"control": "touch", "id": 1, "x": x, "y": y, "phase": phase})
            self.advance(1 / 60)


def main():
    binary = sys.argv[1]
    check = Checks()

    with tempfile.TemporaryDirectory() as folder:
        game = Game(binary, os.path.join(folder, "settings.json"))
        game.advance(0.5)
        check(game.tap("ZoPP/onEnter"), "privacy policy accepted")  # a fresh install waits on it
        for _ in range(40):
            game.advance(0.5)
            state = game.state()
            if state["scene"] == "MainScene" and "MainPanel" in state["panels"]:
                break
        check(game.state()["scene"] == "MainScene", "reached the main menu")
        game.advance(1.0)

        # Free coins after a completed video.
        game.control({"control": "show", "panel": "GetCoinsPanel"})
        game.advance(0.6)
        mark = len(game.commands)
        check(game.tap("GetCoinsPanel/freeBtn"), "free coins button tapped")
        game.advance(0.1)
        check(game.sent_since(mark, "TestADShowVideo", "Coins"), "rewarded video asked for with tag Coins")
        check(game.saved_ints().get("TestCoins", 0) == 0, "no coins before the video ends")
        game.message("callMsg", "ok")
        game.advance(0.6)
        check(game.saved_ints().get("TestCoins") == 2000, "2000 coins saved: %r" % game.saved_ints())
        check(game.sent_since(mark, "ADShowAlert", "Congratulations on successfully get 2000 coins!"),
              "success notice asked of the host")
        check("GetCoinsPanel" not in game.state()["panels"], "coin panel closed")

        # Sign-in of day 1.
        game.control({"control": "show", "panel": "SignPanel"})
        game.advance(0.6)
        check(game.tap("SignPanel/checkInButtons[0]/Sign"), "day 1 signed")
        game.advance(0.6)
        check(game.find("TipsPanel/countText").get("text") == "200", "notice shows 200")
        check(game.tap("TipsPanel/getBtn"), "notice collected")
        game.advance(0.6)
        ints = game.saved_ints()
        check(ints.get("TestCoins") == 2200 and ints.get("checkDayCount") == 1 and ints.get("CheckInRecord0") == 2,
              "sign-in saved: %r" % ints)
        check(not game.find("SignPanel/checkInButtons[0]/Sign").get("active"), "day 1 no longer offers a sign-in")
        game.control({"control": "show", "panel": "SignPanel"})  # to the front, then away
        game.advance(0.1)

        # One wheel spin for coins.
        game.control({"control": "show", "panel": "TurnPanel"})
        game.advance(1.5)
        check(game.tap("TurnPanel/coinDrawBtn"), "spin tapped")
        game.advance(0.5)
        check(game.saved_ints().get("TestCoins") == 1700, "500 coins paid for the spin")
        check(not game.find("TurnPanel/closeBtn").get("interactable"), "close locked while spinning")
        game.advance(4.0)
        prize = game.find("TipsPanel/countText").get("text")
        check(prize in ("100", "200", "300", "400", "1", "2", "3"), "wheel prize notice: %r" % prize)
        game.tap("TipsPanel/getBtn")
        game.advance(0.6)
        ints = game.saved_ints()
        won = (ints.get("TestCoins", 0) - 1700) + (ints.get("TestBrawns", 0) - 10)
        check(str(won) == prize, "the wheel paid its notice: %r vs %r" % (won, prize))
        check(game.find("TurnPanel/closeBtn").get("interactable"), "buttons unlocked after the notice")

        # A "Lucky bag rain" operate event played to its prize.
        before = game.saved_ints()
        game.message("callAcceptOperate", "Lucky bag rain")
        game.advance(0.6)
        state = game.state()
        check("FDYPanel" in state["panels"] and state["timeScale"] == 0, "rain panel up, time frozen: %r" % state)
        check(game.tap("FDYPanel/openBtn"), "rain started")
        mark = len(game.commands)
        for _ in range(60):
            game.advance(0.25)
            bags = game.bags_on_screen()
            if bags:
                game.touch(*bags[0])
            if game.sent_since(mark, "ADShowVideo", "Lucky bag rain"):
                break
        check(game.sent_since(mark, "ADShowVideo", "Lucky bag rain"), "enough bags caught: video asked for")
        game.advance(0.6)
        check(game.state()["timeScale"] == 1, "time runs again once the rain is over")
        game.message("callMsg", "ok")
        game.advance(0.6)
        bag_prize = game.find("TipsPanel/countText").get("text")
        check(bag_prize in ("100", "200", "300", "1", "2", "3"), "lucky bag prize notice: %r" % bag_prize)
        game.tap("TipsPanel/getBtn")
        game.advance(0.6)
        after = game.saved_ints()
        gained = (after.get("TestCoins", 0) - before.get("TestCoins", 0)) + \
                 (after.get("TestBrawns", 0) - before.get("TestBrawns", 0))
        check(str(gained) == bag_prize, "the bag paid its notice: %r vs %r" % (gained, bag_prize))
        check(game.finish() == 0, "clean exit")

    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
