#!/usr/bin/env python3
"""End-to-end: a run whose system language is Chinese shows the Chinese texts,
one whose language is English the English ones, both in the layouts and in the
texts the panels pick in code (the gun shop's name and price, the lucky bag's
instruction and button, the settings' mail line).

    languages_e2e.py PATH/TO/brawncity
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import CHANNEL, Checks, Game  # noqa: E402

MAIL = "help@brawn.example"

# (panel to show, element path, the English text, the Chinese text)
TEXTS = [
    ("MainPanel", "MainPanel/playBtn", "Play", "开始"),
    ("GunShopPanel", "GunShopPanel/GunName", "Pistol", "手枪"),
    ("GunShopPanel", "GunShopPanel/GunPrice", "Owned", "已拥有"),
    ("SettingPanel", "SettingPanel/email", "Email:" + MAIL, "客服邮箱:" + MAIL),
]

# The lucky bag shows one of its four looks: (instruction, button) per language.
BAG_LOOKS = {
    "en": [("Quick click to help open the lucky bag!", "OPEN"),
           ("Quickly click to help open the treasure chest!", "OPEN"),
           ("Quickly inflate the balloon to get items!", "OPEN"),
           ("Quickly click to get items!", "OPEN")],
    "zh": [("连续点击助力打开福袋!", "打开福袋"),
           ("连续点击助力打开礼盒!", "打开礼盒"),
           ("连续点击给气球充气领取道具!", "充 气"),
           ("连续点击摇一摇抽取神秘道具!", "摇一摇")],
}


def shown_text(game, panel, path):
    game.control({"control": "show", "panel": panel})
    game.advance(0.6)
    game.advance(0.1)  # the host's answers to the panel's requests arrive
    return game.find(path).get("text")


def run(binary, lang, check):
    language = lang[:2]
    with tempfile.TemporaryDirectory() as folder:
        channel = dict(CHANNEL, showMail=True, mail=MAIL)
        game = Game(binary, os.path.join(folder, "settings.json"), lang=lang, channel=channel)
        game.to_main_menu()
        game.advance(1.0)
        for panel, path, english, chinese in TEXTS:
            text = shown_text(game, panel, path)
            expected = chinese if language == "zh" else english
            check(text == expected, "%s: %s shows %r, not %r" % (lang, path, text, expected))
        look = (shown_text(game, "FDPanel", "FDPanel/fdContext"), game.find("FDPanel/fdBtnText").get("text"))
        check(look in BAG_LOOKS[language], "%s: the lucky bag shows %r" % (lang, look))
        code = game.finish()
        check(code == 0, "%s: exit status %d" % (lang, code))


def main():
    binary = sys.argv[1]
    check = Checks()

    for lang in ("en_US.UTF-8", "zh_CN.UTF-8"):
        run(binary, lang, check)
    return check.verdict()


if __name__ == "__main__":
    sys.exit(main())
