#!/usr/bin/python3
"""Writes the layouts of the menu screens into content/ui/: the privacy gate
(ZoPP), the privacy-text view (DPrivacyPolicy), the privacy scene
(ZoPrivacyPolicy), the main menu, the level list, the unlock dialog, the win,
loss and pause dialogs and the settings, exit, logout and side-bar dialogs.

The screens share one look (rounded navy forms with a lighter header, orange
main buttons, teal secondary ones, white outlined text), so they are made from
the few builders below rather than written out by hand. Deterministic; run
from anywhere after editing:
    /usr/bin/python3 content/ui/make_menus.py
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parent


# ---- Builders ----------------------------------------------------------------------

def element(name, rect, components=None, children=None, active=True):
    e = {"name": name, "rect": rect}
    if not active:
        e["active"] = False
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def text(name, rect, words, size=48, color="white", align=None, outline=True):
    c = {"class": "Text", "text": words, "fontSize": size, "color": color, "raycastTarget": False}
    if outline:
        c["outline"] = True
    if align:
        c["alignment"] = align
    return element(name, rect, [c])


def image(name, rect, sprite, color, sliced=False, hits=False):
    c = {"class": "Image", "sprite": sprite, "color": color}
    if sliced:
        c["type"] = "sliced"
    if not hits:
        c["raycastTarget"] = False
    return element(name, rect, [c])


def button(name, rect, words, color="orange", icon=None, size=52, pulse=False, active=True):
    """A rounded button with a label (and an optional icon on its left)."""
    comps = [{"class": "Image", "sprite": "@rounded", "type": "sliced", "color": color},
             {"class": "Button"}]
    if pulse:
        comps.append({"class": "ButtonAnime"})
    kids = []
    if icon:
        kids.append(image("icon", {"anchor": "left", "pos": [30, 0], "size": [84, 84]}, icon, "white"))
        kids.append(text("label", {"anchor": "stretch", "offsetMin": [110, 0], "offsetMax": [-20, 0]},
                         words, size))
    else:
        kids.append(text("label", {"anchor": "stretch", "offsetMin": [16, 0], "offsetMax": [-16, 0]},
                         words, size))
    return element(name, rect, comps, kids, active)


def round_button(name, rect, icon, color, words=None, icon_color="white", active=True):
    """A round button with an icon and, when given, a caption under it."""
    kids = [image("icon", {"anchor": "center", "size": [92, 92]}, icon, icon_color)]
    if words:
        kids.append(text("caption", {"anchor": "bottom", "pos": [0, -58], "size": [240, 52]}, words, 38))
    return element(name, rect, [{"class": "Image", "sprite": "@circle", "color": color},
                                {"class": "Button"}, {"class": "ButtonAnime"}], kids, active)


def close_button(name="closeBtn"):
    return round_button(name, {"anchor": "topRight", "pos": [-16, -16], "size": [124, 124]}, "@close", "red")


def dialog(panel, size, title, body, fields, extra_fields=None, comment=""):
    """A dialog panel: the shade, then the form (the full-screen part that pops, slides
    and takes the safe-area inset) holding a navy card with a header and a title."""
    card = element("card", {"anchor": "center", "size": size},
                   [{"class": "Image", "sprite": "@rounded", "type": "sliced", "color": "navy"}],
                   [image("header", {"anchor": "topStretch", "size": [0, 150]}, "@rounded", "navyLight",
                          sliced=True),
                    text("title", {"anchor": "topStretch", "offsetMin": [150, -150], "offsetMax": [-150, 0]},
                         title, 64)] + body)
    form = element("form", {"anchor": "stretch"}, children=[card])
    comp = {"class": panel, "rectTransform": panel, "formTransForm": "form"}
    comp.update(fields)
    if extra_fields:
        comp.update(extra_fields)
    root = element(panel, {"anchor": "stretch"}, [comp],
                   [element("shade", {"anchor": "stretch"}, [{"class": "Image", "color": "shade"}]), form])
    return root, comment


def write(name, layout, comment):
    body = json.dumps(layout, ensure_ascii=False, indent=1)
    lines = ["// " + line if line else "//" for line in comment.strip().splitlines()]
    lines.append("// Written by content/ui/make_menus.py; edit that, not this file.")
    (OUT / (name + ".json")).write_text("\n".join(lines) + "\n" + body + "\n", encoding="utf-8")


# ---- The privacy gate and the privacy-text view ---------------------------------------

def own_canvas(sort_order):
    return [{"class": "Canvas", "sortOrder": sort_order},
            {"class": "CanvasScaler", "uiScaleMode": "scaleWithScreenSize",
             "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1},
            {"class": "GraphicRaycaster"}]


def zopp():
    policy = {"en": "Welcome to Brawn City! Before you play, please read our privacy policy: it says which "
                    "information the game and its host keep, what they use it for and what your rights are. "
                    "Tap Accept to agree and start playing.",
              "zh": "欢迎来到拳力之城！开始游戏前，请阅读我们的隐私政策：其中说明了游戏及其宿主会保存哪些信息、"
                    "用于何种目的以及您享有的权利。点击“同意”即表示您同意并开始游戏。"}
    pp = element("ppView", {"anchor": "stretch"}, [{"class": "Image", "color": "navyDark"}], [
        element("form", {"anchor": "center", "pos": [0, 20], "size": [1400, 880]},
                [{"class": "Image", "sprite": "@rounded", "type": "sliced", "color": "navy",
                  "raycastTarget": False}],
                [image("header", {"anchor": "topStretch", "size": [0, 150]}, "@rounded", "navyLight", sliced=True),
                 text("title", {"anchor": "topStretch", "size": [0, 150]},
                      {"en": "Privacy Policy", "zh": "隐私政策"}, 72),
                 text("message", {"anchor": "stretch", "offsetMin": [90, 390], "offsetMax": [-90, -190]},
                      policy, 44, align="upperLeft", outline=False),
                 button("showPP", {"anchor": "bottom", "pos": [-330, 230], "size": [560, 130]},
                        {"en": "Read the policy", "zh": "查看隐私政策"}, "teal", size=48),
                 button("show", {"anchor": "bottom", "pos": [330, 230], "size": [560, 130]},
                        {"en": "Full text here", "zh": "在此阅读全文"}, "teal", size=48),
                 button("onExit", {"anchor": "bottom", "pos": [-330, 40], "size": [560, 130]},
                        {"en": "Exit", "zh": "退出"}, "red", size=52),
                 button("onEnter", {"anchor": "bottom", "pos": [330, 40], "size": [560, 130]},
                        {"en": "Accept", "zh": "同意"}, "orange", size=56, pulse=True)])])
    hd = element("hdView", {"anchor": "stretch"}, [{"class": "Image", "color": "navyDark"}], [
        text("title", {"anchor": "center", "pos": [0, 250], "size": [1600, 150]},
             {"en": "Healthy Gaming Advice", "zh": "健康游戏忠告"}, 84),
        text("advice", {"anchor": "center", "pos": [0, 40], "size": [1500, 240]},
             {"en": "Refuse bad games, do not play pirated games. Protect yourself, beware of being cheated.\n"
                    "Moderate play is good for the mind, too much play harms the body. Plan your time well.",
              "zh": "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"},
             44, outline=False),
        element("AGE", {"anchor": "topRight", "pos": [-60, -60], "size": [180, 220]},
                [{"class": "Image", "sprite": "images/Age8.png", "color": "white", "raycastTarget": False}],
                active=False),
        text("SCI_author", {"anchor": "bottom", "pos": [0, 150], "size": [1600, 60]}, "", 36, outline=False),
        text("SCI_number", {"anchor": "bottom", "pos": [0, 80], "size": [1600, 60]}, "", 36, outline=False),
    ], active=False)
    hd["children"][3]["active"] = False
    hd["children"][4]["active"] = False
    root = element("ZoPP", {"anchor": "stretch"},
                   own_canvas(0) + [{"class": "ZoPP", "ppView": "ppView", "hdView": "hdView", "AGE": "AGE",
                                     "SCI_author": "SCI_author", "SCI_number": "SCI_number",
                                     "AGEImgArr": ["images/Age8.png", "images/Age12.png",
                                                   "images/Age16.png", "images/Age18.png"]}],
                   [element("EventSystem", {"anchor": "stretch"}, [{"class": "InputModule"}]), pp, hd])
    write("ZoPP", root, """
The privacy gate of the first scene: the policy screen (accept, exit, the
host's policy, the full text in the game) and the health-advice screen with
the host's age badge and software-registration lines. Its own canvas: the
panel manager's canvas is made later, in the start scene.""")


def dprivacy():
    # The view's own canvas; ZoPPDetails sets its scaler to 1024 x 576 (landscape).
    view = element("View", {"anchor": "stretch"}, [{"class": "Image", "color": "shade"}], [
        element("form", {"anchor": "center", "size": [960, 540]},
                [{"class": "Image", "sprite": "@rounded", "type": "sliced", "color": "navy"}],
                [image("header", {"anchor": "topStretch", "size": [0, 124]}, "@rounded", "navyLight", sliced=True),
                 text("title", {"anchor": "topStretch", "offsetMin": [130, -124], "offsetMax": [-130, 0]},
                      {"en": "Privacy Policy", "zh": "隐私政策"}, 48),
                 round_button("hide", {"anchor": "topRight", "pos": [-2, -2], "size": [120, 120]}, "@close", "red"),
                 element("scrollView", {"anchor": "stretch", "offsetMin": [30, 24], "offsetMax": [-30, -140]},
                         [{"class": "Image", "sprite": "@roundedSmall", "type": "sliced", "color": "navyDark"},
                          {"class": "Mask"},
                          {"class": "ScrollRect", "content": "contetText", "vertical": True}],
                         [element("contetText", {"anchor": "topStretch", "size": [-40, 380]},
                                  [{"class": "Text", "fontSize": 36, "alignment": "upperLeft", "wrap": True,
                                    "color": "white", "raycastTarget": False,
                                    "text": {"en": "The privacy policy is loading...", "zh": "隐私政策加载中..."}},
                                   {"class": "ContentSizeFitter", "verticalFit": "preferred"}])])])],
        active=False)
    root = element("DPrivacyPolicy", {"anchor": "stretch"},
                   [{"class": "Canvas", "sortOrder": 50},
                    {"class": "CanvasScaler", "uiScaleMode": "scaleWithScreenSize",
                     "referenceResolution": [1024, 576], "matchWidthOrHeight": 1},
                    {"class": "GraphicRaycaster"},
                    {"class": "ZoPPDetails", "contetText": "contetText", "View": "View",
                     "scrollView": "scrollView"}],
                   [view])
    write("DPrivacyPolicy", root, """
The privacy-text view the receiver keeps under itself for the whole run: a
scrolling text from the host and a close button, above every other canvas.
Laid out in the 1024 x 576 reference its component sets.""")


def privacy_scene():
    root = element("ZoPrivacyPolicy", {"anchor": "stretch"},
                   own_canvas(0) + [{"class": "ZoPrivacyPolicy", "view": "view"}],
                   [element("view", {"anchor": "stretch"}, [{"class": "Image", "color": "navyDark"}])])
    write("ZoPrivacyPolicy", root, """
The privacy scene's screen: a dark frame shown for the one frame before the
scene passes on to the start scene.""")


# ---- Main menu ---------------------------------------------------------------------------

def main_menu():
    def counter(name, icon, pos, field, words):
        return element(name, {"anchor": "topLeft", "pos": pos, "size": [340, 110]},
                       [{"class": "Image", "sprite": "@rounded", "type": "sliced", "color": "navy",
                         "raycastTarget": False}],
                       [image("icon", {"anchor": "left", "pos": [14, 0], "size": [90, 90]}, icon, "white"),
                        text(field, {"anchor": "stretch", "offsetMin": [110, 0], "offsetMax": [-16, 0]}, words, 56)])

    side = [("shopBtn", "@star", "gold", {"en": "Shop", "zh": "商店"}, "left", 240),
            ("signBtn", "@star", "teal", {"en": "Sign-in", "zh": "签到"}, "left", 0),
            ("turnBtn", "@ring", "teal", {"en": "Wheel", "zh": "转盘"}, "left", -240),
            ("packBtn", "@star", "orange", {"en": "Pack", "zh": "礼包"}, "right", 240),
            ("coinsBtn", "@coin", "orange", {"en": "Coins", "zh": "金币"}, "right", 0),
            ("brawnBtn", "@fist", "orange", {"en": "Brawns", "zh": "体力"}, "right", -240)]
    # The outer buttons of each column hang from the top and bottom edges: on a
    # landscape screen (1080 high) they sit 240 above and below the middle one; on
    # a tall portrait screen the columns spread over its height.
    buttons = []
    for name, icon, color, words, edge, y in side:
        x = 70 if edge == "left" else -70
        icon_color = "white" if icon not in ("@coin", "@fist") else None
        if y == 0:
            anchor, pos = edge, [x, 0]
        else:
            anchor = ("top" if y > 0 else "bottom") + edge.capitalize()  # its pivot: that corner
            pos = [x, y - 540 + 75 if y > 0 else y + 540 - 75]
        b = round_button(name, {"anchor": anchor, "pos": pos, "size": [150, 150]}, icon, color, words)
        if icon_color is None:
            del b["children"][0]["components"][0]["color"]
        buttons.append(b)
    form = element("form", {"anchor": "stretch"}, children=[
        counter("coinsBox", "@coin", [40, -40], "coins", "0"),
        counter("brawnsBox", "@fist", [410, -40], "brawns", "10/10"),
        text("brawnsTime", {"anchor": "topLeft", "pos": [410, -160], "size": [340, 60]}, "05:00", 44),
        text("title", {"anchor": "top", "pos": [0, -215], "size": [1100, 170]},  # 240 above the middle in landscape
             {"en": "Brawn City", "zh": "拳力之城"}, 128),
        round_button("settingBtn", {"anchor": "topRight", "pos": [-40, -40], "size": [130, 130]}, "@gear", "teal"),
        button("playBtn", {"anchor": "center", "pos": [0, -40], "size": [600, 200]},
               {"en": "Play", "zh": "开始"}, "orange", icon="@play", size=80, pulse=True),
        round_button("privacyBtn", {"anchor": "bottomLeft", "pos": [330, 70], "size": [130, 130]}, "@lock", "teal",
                     {"en": "Privacy", "zh": "隐私"}, active=False),
        round_button("moveBtn", {"anchor": "bottomRight", "pos": [-330, 70], "size": [130, 130]}, "@play", "teal",
                     {"en": "More games", "zh": "更多游戏"}, active=False),
    ] + buttons)
    fields = {"coins": "coins", "brawns": "brawns", "brawnsTime": "brawnsTime", "bgImg": "bgImg"}
    for name in ["playBtn", "privacyBtn", "moveBtn", "settingBtn", "coinsBtn", "brawnBtn", "signBtn",
                 "shopBtn", "turnBtn", "packBtn"]:
        fields[name] = name
    comp = {"class": "MainPanel", "rectTransform": "MainPanel", "formTransForm": "form"}
    comp.update(fields)
    root = element("MainPanel", {"anchor": "stretch"}, [comp],
                   [element("bgImg", {"anchor": "stretch"}, [{"class": "Image", "color": "black"}]), form])
    write("MainPanel", root, """
The main menu: coins and brawns at the top left (the refill countdown under
the brawns), the title, the big play button, the settings button at the top
right and round buttons along both sides; the privacy and more-games buttons
in the bottom corners show when the host's channel asks for them.""")


# ---- Level list and unlock ---------------------------------------------------------------

def level_panel():
    def tile(level):
        return element("levelButtons[%d]" % (level - 1), {"anchor": "center", "pos": [(level - 1) % 5 * 250 - 500, 0],
                                                         "size": [220, 240]},
                       [{"class": "Image", "sprite": "@rounded", "type": "sliced", "color": "orange"},
                        {"class": "Button", "disabledColor": [0.55, 0.55, 0.6, 1]}],
                       [text("number", {"anchor": "stretch", "offsetMin": [0, 40], "offsetMax": [0, 0]},
                             str(level), 110),
                        image("lock", {"anchor": "bottom", "pos": [0, 20], "size": [80, 80]}, "@lock", "white")])
    pages = [element("pages[%d]" % p, {"anchor": "center", "pos": [0, 40], "size": [1250, 260]},
                     children=[tile(level) for level in range(p * 5 + 1, p * 5 + 6)], active=(p == 0))
             for p in range(2)]
    body = pages + [
        round_button("PagePrev", {"anchor": "left", "pos": [30, 40], "size": [130, 130]}, "@play", "teal"),
        round_button("PageNext", {"anchor": "right", "pos": [-30, 40], "size": [130, 130]}, "@play", "teal"),
        button("UnLocked", {"anchor": "bottom", "pos": [0, 50], "size": [640, 140]},
               {"en": "Unlock all", "zh": "解锁全部"}, "orange", icon="@play", size=56),
        close_button("CloseBtn"),
    ]
    body[2]["children"][0]["rect"]["rotation"] = 180  # the play triangle points left
    fields = {"levelButtons": ["levelButtons[%d]" % i for i in range(10)], "pages": ["pages[0]", "pages[1]"],
              "CloseBtn": "CloseBtn"}
    root, comment = dialog("LevelPanel", [1600, 760], {"en": "Select Level", "zh": "选择关卡"}, body, fields,
                           comment="""
The level list: ten level tiles on two pages with arrows, a lock on every
level not yet unlocked, and the unlock-all offer (one video).""")
    write("LevelPanel", root, comment)


def message_dialog(panel, title, message, buttons, fields, size=(1100, 640), extra=None, comment=""):
    body = buttons
    if message:
        body = [text("message", {"anchor": "stretch", "offsetMin": [80, 220], "offsetMax": [-80, -170]},
                     message, 48, outline=False)] + buttons
    root, comment = dialog(panel, list(size), title, body, fields, extra, comment)
    write(panel, root, comment)


def unlock_panel():
    message_dialog("UnlockPanel", {"en": "Unlock Level", "zh": "解锁关卡"},
                   {"en": "Watch a video to unlock the next level.", "zh": "观看视频即可解锁下一关。"},
                   [button("unLockBtn", {"anchor": "bottom", "pos": [0, 50], "size": [560, 140]},
                           {"en": "Unlock", "zh": "解锁"}, "orange", icon="@play", size=56, pulse=True),
                    close_button()],
                   {"unLockBtn": "unLockBtn", "closeBtn": "closeBtn"},
                   comment="The unlock-next-level dialog (one video).")


# ---- Result and pause -------------------------------------------------------------------

def three_buttons(specs):
    xs = [-330, 0, 330]
    return [button(name, {"anchor": "bottom", "pos": [x, 50], "size": [300, 140]}, words, color, size=52)
            for (name, words, color), x in zip(specs, xs)]


def result_panels():
    stars = [image("star%d" % i, {"anchor": "center", "pos": [(i - 1) * 190, 40 + (30 if i == 1 else 0)],
                                  "size": [170, 170]}, "@star", "gold") for i in range(3)]
    message_dialog("WinPanel", {"en": "Mission Complete!", "zh": "任务完成！"}, None,
                   stars + three_buttons([("nextBtn", {"en": "Next", "zh": "下一关"}, "orange"),
                                          ("restartBtn", {"en": "Again", "zh": "重玩"}, "teal"),
                                          ("homeBtn", {"en": "Home", "zh": "主页"}, "teal")]),
                   {"nextBtn": "nextBtn", "restartBtn": "restartBtn", "homeBtn": "homeBtn"},
                   comment="The win dialog: three gold stars; next level, play again, home.")
    message_dialog("LostPanel", {"en": "Mission Failed", "zh": "任务失败"},
                   {"en": "The city still needs you. Try again, or watch a video to skip to the next level.",
                    "zh": "城市仍然需要你。再试一次，或观看视频跳到下一关。"},
                   three_buttons([("nextBtn", {"en": "Skip", "zh": "跳关"}, "orange"),
                                  ("restartBtn", {"en": "Again", "zh": "重玩"}, "teal"),
                                  ("homeBtn", {"en": "Home", "zh": "主页"}, "teal")]),
                   {"nextBtn": "nextBtn", "restartBtn": "restartBtn", "homeBtn": "homeBtn"},
                   comment="The loss dialog: skip to the next level (one video), play again, home.")
    message_dialog("PausePanel", {"en": "Paused", "zh": "暂停"},
                   {"en": "The fight waits for you.", "zh": "战斗等着你回来。"},
                   three_buttons([("resumeBtn", {"en": "Resume", "zh": "继续"}, "orange"),
                                  ("restartBtn", {"en": "Restart", "zh": "重玩"}, "teal"),
                                  ("homeBtn", {"en": "Home", "zh": "主页"}, "teal")]),
                   {"restartBtn": "restartBtn", "homeBtn": "homeBtn", "resumeBtn": "resumeBtn"},
                   comment="The pause dialog: resume, restart, home.")


# ---- Settings, exit, logout, side bar ----------------------------------------------------

def setting_panel():
    def row(label, y, open_name, close_name):
        return [text(label + "Label", {"anchor": "center", "pos": [-230, y], "size": [420, 100]},
                     {"en": "Music", "zh": "音乐"} if label == "music" else {"en": "Sound", "zh": "音效"}, 56,
                     align="middleLeft"),
                button(open_name, {"anchor": "center", "pos": [250, y], "size": [260, 120]},
                       {"en": "On", "zh": "开"}, "teal", size=52),
                button(close_name, {"anchor": "center", "pos": [250, y], "size": [260, 120]},
                       {"en": "Off", "zh": "关"}, "grey", size=52, active=False)]
    body = row("music", 170, "musicOpenBtn", "musicCloseBtn") + row("sound", 20, "soundOpenBtn", "soundCloseBtn") + [
        text("email", {"anchor": "center", "pos": [0, -110], "size": [1000, 70]},
             {"en": "Email:", "zh": "客服邮箱:"}, 40, outline=False),
        button("exitBtn", {"anchor": "bottom", "pos": [-220, 50], "size": [380, 140]},
               {"en": "Exit game", "zh": "退出游戏"}, "orange", size=52),
        button("logoutBtn", {"anchor": "bottom", "pos": [220, 50], "size": [380, 140]},
               {"en": "Log out", "zh": "退出登录"}, "teal", size=52, active=False),
        close_button(),
    ]
    body[6]["active"] = False  # the mail line shows once the channel record asks for it
    fields = {n: n for n in ["closeBtn", "musicOpenBtn", "musicCloseBtn", "soundOpenBtn", "soundCloseBtn",
                             "exitBtn", "logoutBtn", "email"]}
    root, comment = dialog("SettingPanel", [1200, 820], {"en": "Settings", "zh": "设置"}, body, fields,
                           comment="""
The settings dialog: music and sound switches (the on or the off button shows),
the customer-service mail, exit and (when the host asks for it) log out.""")
    write("SettingPanel", root, comment)


def confirm_panels():
    yes_no = lambda yes: [button("noBtn", {"anchor": "bottom", "pos": [-220, 50], "size": [360, 140]},
                                 {"en": "No", "zh": "取消"}, "teal", size=56),
                          button("yesBtn", {"anchor": "bottom", "pos": [220, 50], "size": [360, 140]},
                                 yes, "orange", size=56)]
    message_dialog("ExitPanel", {"en": "Exit", "zh": "退出"},
                   {"en": "Leave Brawn City now?", "zh": "现在离开拳力之城吗？"},
                   yes_no({"en": "Exit", "zh": "退出"}), {"noBtn": "noBtn", "yesBtn": "yesBtn"},
                   comment="The exit confirmation.")
    message_dialog("LogoutPanel", {"en": "Log Out", "zh": "退出登录"},
                   {"en": "Log out of your account?", "zh": "确定要退出当前账号吗？"},
                   yes_no({"en": "Log out", "zh": "退出"}), {"noBtn": "noBtn", "yesBtn": "yesBtn"},
                   comment="The logout confirmation; the host does the logging out.")
    message_dialog("SidebarPanel", {"en": "Side Bar", "zh": "侧边栏"},
                   {"en": "Open the game from the side bar to collect rewards!",
                    "zh": "从侧边栏进入游戏即可领取奖励！"},
                   [button("okBtm", {"anchor": "bottom", "pos": [0, 50], "size": [440, 140]},
                           {"en": "Go", "zh": "前往"}, "orange", size=56, pulse=True),
                    close_button()],
                   {"okBtm": "okBtm", "closeBtn": "closeBtn"},
                   comment="The side-bar invitation; the host shows its side card.")


if __name__ == "__main__":
    zopp()
    dprivacy()
    privacy_scene()
    main_menu()
    level_panel()
    unlock_panel()
    result_panels()
    setting_panel()
    confirm_panels()
