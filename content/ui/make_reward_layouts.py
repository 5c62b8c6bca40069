#!/usr/bin/python3
"""Writes the layouts of the reward screens (content/ui/<Panel>.json): the
reward notice and message dialogs, free coins and brawns, the new-player pack,
the odds page, the sign-in calendar, the prize wheel, the lucky draw, the
nine-grid, the two lucky bags and the falling bag button (Btn/FDBtn.json).
Repetitive parts (seven days, eight segments, nine boxes) are built in loops
here; edit this file and run it again rather than the JSON:
    /usr/bin/python3 content/ui/make_reward_layouts.py
"""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
PIC = "images/rewards/"
COIN, BRAWN = PIC + "PrizeCoins.png", PIC + "PrizeBrawns.png"
SMALL_COIN, SMALL_BRAWN = PIC + "PrizeCoinsSmall.png", PIC + "PrizeBrawnsSmall.png"


def L(en, zh):
    return {"en": en, "zh": zh}


def el(name, rect=None, components=None, children=None, active=True):
    e = {"name": name, "rect": rect or {}}
    if not active:
        e["active"] = False
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def image(sprite=None, color="white", sliced=False, hit=False, **extra):
    c = {"class": "Image", "color": color, "raycastTarget": hit}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["type"] = "sliced"
    c.update(extra)
    return c


def text(value, size, color="white", outline=True, align=None, **extra):
    c = {"class": "Text", "text": value, "fontSize": size, "color": color, "outline": outline,
         "raycastTarget": False}
    if align:
        c["alignment"] = align
    c.update(extra)
    return c


def label(name, value, size, rect, color="white", **extra):
    return el(name, rect, [text(value, size, color, **extra)])


def button(name, rect, caption=None, color="orange", icon=None, size=52, pulse=False, extra_children=()):
    comps = [image("@rounded", color, sliced=True, hit=True), {"class": "Button"}]
    if pulse:
        comps.append({"class": "ButtonAnime"})
    kids = []
    if icon:
        kids.append(el("icon", {"anchor": "left", "pos": [28, 0], "size": [84, 84]}, [image(icon)]))
    if caption is not None:
        inset = [120, 0] if icon else [16, 0]
        kids.append(el("label", {"anchor": "stretch", "offsetMin": inset, "offsetMax": [-16, 0]},
                       [text(caption, size)]))
    kids.extend(extra_children)
    return el(name, rect, comps, kids)


def close_button(name):
    return el(name, {"anchor": "topRight", "pos": [-18, -10], "size": [120, 120]},
              [image("@circle", "red", hit=True), {"class": "Button"}],
              [el("icon", {"anchor": "stretch", "offsetMin": [28, 28], "offsetMax": [-28, -28]},
                  [image("@close")])])


def card(size, title, children, close=None, color="navy", header="navyLight"):
    kids = [el("header", {"anchor": "topStretch", "pivot": [0.5, 1], "size": [0, 140]},
               [image("@rounded", header, sliced=True)]),
            el("title", {"anchor": "topStretch", "pivot": [0.5, 1], "size": [-300, 140]},
               [text(title, 64, outlineWidth=4)])]
    kids.extend(children)
    if close:
        kids.append(close_button(close))
    return el("card", {"size": size}, [image("@rounded", color, sliced=True)], kids)


def panel(cls, fields, body, extra=None):
    comp = {"class": cls, "rectTransform": cls, "formTransForm": "form"}
    comp.update(fields)
    root = el(cls, {"anchor": "stretch"}, [comp] + (extra or []),
              [el("shade", {"anchor": "stretch"}, [image(color="shade", hit=True)]),
               el("form", {"anchor": "stretch"}, None, body)])
    return root


def soft_circle(name, rect, color):
    """A halo of light; `color` tints it and sets its strength."""
    return el(name, rect, [image(PIC + "Glow.png", color)])


def write(name, layout, comment):
    path = HERE / (name + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    body = json.dumps(layout, ensure_ascii=False, indent=1)
    path.write_text("// " + comment + "\n// Written by content/ui/make_reward_layouts.py.\n" + body + "\n",
                    encoding="utf-8")


# ---- Reward notice and message --------------------------------------------------------

def tips_panel():
    body = [card([1000, 760], L("Congratulations!", "恭喜获得"), [
        soft_circle("halo", {"pos": [0, 60], "size": [440, 440]}, "#FFFFFFD0"),
        el("image", {"pos": [0, 60], "size": [240, 240]}, [image(COIN)]),
        label("countText", "2000", 80, {"pos": [0, -110], "size": [800, 100]}, "gold", shadow=True),
        # Popped in by the panel, which then gives it its pulse.
        button("getBtn", {"anchor": "bottom", "pos": [0, 50], "size": [420, 140]},
               L("Collect", "领取"), "orange"),
    ])]
    write("TipsPanel", panel("TipsPanel", {"image": "image", "countText": "countText", "getBtn": "getBtn",
                                           "sprites": [COIN, BRAWN], "buttons": ["getBtn"],
                                           "OpenButtnAnime": True, "fadeTime": 0.5}, body),
          "The reward notice: the prize picture, its amount or name, and the collect button.")


def msg_panel():
    body = [card([1100, 620], L("Notice", "提示"), [
        label("message", "", 52, {"pos": [0, 20], "size": [940, 240]}),
        button("okBtm", {"anchor": "bottom", "pos": [0, 50], "size": [400, 140]}, L("OK", "确定"), "orange"),
    ])]
    write("MsgPanel", panel("MsgPanel", {"message": "message", "okBtm": "okBtm"}, body),
          "A one-line message with an OK button.")


# ---- Rewarded grants --------------------------------------------------------------------

def grant_panel(cls, title, picture, amount, hint, close):
    body = [card([1100, 800], title, [
        soft_circle("halo", {"pos": [0, 110], "size": [400, 400]}, "#FFFFFFA0"),
        el("picture", {"pos": [0, 110], "size": [240, 240]}, [image(picture)]),
        label("amount", amount, 84, {"pos": [0, -75], "size": [700, 100]}, "gold", shadow=True),
        label("hint", hint, 40, {"pos": [0, -160], "size": [900, 56]}, "white", outline=False),
        button("freeBtn", {"anchor": "bottom", "pos": [0, 40], "size": [560, 140]},
               L("Watch video", "看视频领取"), "orange", icon="@play", pulse=True),
    ], close=close)]
    write(cls, panel(cls, {"noBtn": "noBtn", "freeBtn": "freeBtn"}, body),
          "Watch one video for " + amount + ".")


def pack_panel():
    def reward(name, x, picture, amount):
        return el(name, {"pos": [x, -90], "size": [360, 130]},
                  [image("@roundedSmall", "navyDark", sliced=True)],
                  [el("icon", {"anchor": "left", "pos": [14, 0], "size": [100, 100]}, [image(picture)]),
                   label("amount", amount, 56, {"anchor": "stretch", "offsetMin": [124, 0], "offsetMax": [-10, 0]},
                         "gold", align="middleLeft")])
    body = [card([1200, 860], L("New Player Pack", "新手礼包"), [
        soft_circle("halo", {"pos": [0, 140], "size": [400, 400]}, "#FFFFFFB0"),
        el("packPicture", {"pos": [0, 140], "size": [260, 260]}, [image(PIC + "NewPlayerPack.png")]),
        reward("coinsReward", -200, COIN, "x2000"),
        reward("brawnsReward", 200, BRAWN, "x20"),
        label("hint", L("Once per player", "每位玩家限领一次"), 40, {"pos": [0, -200], "size": [900, 60]},
              outline=False),
        button("getPackBtn", {"anchor": "bottom", "pos": [0, 36], "size": [560, 140]},
               L("Watch & claim", "看视频领取"), "orange", icon="@play", pulse=True),
    ], close="closeBtn")]
    write("PackPanel", panel("PackPanel", {"closeBtn": "closeBtn", "getPackBtn": "getPackBtn",
                                           "itemSprite": PIC + "NewPlayerPack.png"}, body),
          "The new-player pack: 2000 coins and 20 brawns for one video, once.")


WHEEL = [(COIN, "100"), (BRAWN, "1"), (COIN, "200"), (BRAWN, "2"),
         (COIN, "300"), (BRAWN, "3"), (COIN, "400"), (BRAWN, "4")]


def probability_panel():
    rows = []
    for k, (picture, amount) in enumerate(WHEEL):
        col, row = k % 2, k // 2
        odds = "0%" if k == 7 else "14.3%"
        rows.append(el("odds%d" % (k + 1), {"pos": [-330 + 660 * col, 150 - 120 * row], "size": [600, 104]},
                       [image("@roundedSmall", "navyDark", sliced=True)],
                       [el("icon", {"anchor": "left", "pos": [14, 0], "size": [80, 80]}, [image(picture)]),
                        label("amount", "x" + amount, 48, {"anchor": "left", "pivot": [0, 0.5], "pos": [110, 0],
                                                           "size": [240, 80]}, "gold", align="middleLeft"),
                        label("chance", odds, 48, {"anchor": "right", "pivot": [1, 0.5], "pos": [-24, 0],
                                                   "size": [220, 80]}, align="middleRight")]))
    body = [card([1500, 860], L("Prize Wheel Odds", "转盘概率"), rows + [
        label("note", L("Each spin stops on one of the seven prizes with equal chance.",
                        "每次抽奖等概率获得以上七种奖励之一。"), 40,
              {"anchor": "bottom", "pos": [0, 60], "size": [1300, 110]}, outline=False),
    ], close="closeBtn")]
    write("ProbabilityPanel", panel("ProbabilityPanel", {"closeBtn": "closeBtn"}, body),
          "The prize wheel's odds.")


# ---- Sign-in ---------------------------------------------------------------------------------

SIGN_PRIZES = [200, 400, 600, 700, 900, 1000, 5000]


def sign_panel():
    days = []
    for i, coins in enumerate(SIGN_PRIZES):
        last = i == 6
        w = 210
        x = -3 * 226 + 226 * i
        children = [
            label("dayLabel", L("Day %d" % (i + 1), "第%d天" % (i + 1)), 40,
                  {"anchor": "topStretch", "pivot": [0.5, 1], "size": [0, 70]}),
            el("icon", {"pos": [0, 60], "size": [120, 120]}, [image(COIN)]),
            label("prize", str(coins), 48, {"pos": [0, -30], "size": [200, 64]}, "gold"),
            button("BuSign", {"anchor": "bottom", "pos": [0, 14], "size": [190, 120]},
                   L("Catch up", "补签"), "teal", size=36),
            button("Sign", {"anchor": "bottom", "pos": [0, 14], "size": [186, 120]},
                   L("Sign in", "签到"), "orange", size=44, pulse=True),
            el("signed", {"anchor": "stretch"}, [image("@rounded", "#101A30C0", sliced=True)],
               [el("tick", {"pos": [0, 40], "size": [110, 110]}, [image("@star", "green")]),
                label("signedLabel", L("Signed", "已签到"), 44, {"pos": [0, -60], "size": [200, 70]}, "green")]),
        ]
        for c in children[3:]:
            c["active"] = False
        days.append(el("checkInButtons[%d]" % i, {"pos": [x, -40], "size": [w, 440]},
                       [image("@rounded", "gold" if last else "navyLight", sliced=True, hit=True)], children))
    body = [card([1720, 760], L("Daily Sign-in", "每日签到"), days + [
        label("hint", L("Sign in every day: the seventh day pays 5000 coins!", "连续签到，第七天可得5000金币!"),
              40, {"anchor": "bottom", "pos": [0, 24], "size": [1500, 60]}, "gold", outline=False),
    ], close="closeBtn")]
    write("SignPanel", panel("SignPanel", {"closeBtn": "closeBtn",
                                           "checkInButtons": ["checkInButtons[%d]" % i for i in range(7)]}, body),
          "The seven-day sign-in calendar. Children 3, 4, 5 of each day: catch-up button, sign-in button, signed mark.")


# ---- Prize wheel ------------------------------------------------------------------------------

def turn_panel():
    segments = []
    for k, (picture, amount) in enumerate(WHEEL):
        # Segment k + 1 sits at 45 x k degrees clockwise from the top of the picture; its labels
        # turn with it so they read outwards.
        segments.append(el("segment%d" % (k + 1), {"anchor": "stretch", "rotation": -45 * k}, None, [
            el("icon", {"pos": [0, 250], "size": [96, 96]}, [image(picture)]),
            label("amount", ("+" if picture == BRAWN else "") + amount, 52, {"pos": [0, 160], "size": [200, 70]},
                  outlineWidth=4),
        ]))
    wheel = el("turnTable", {"size": [780, 780]}, [image(PIC + "PrizeWheel.png")], segments)
    body = [card([1760, 1000], L("Prize Wheel", "幸运转盘"), [
        el("wheelArea", {"anchor": "left", "pivot": [0.5, 0.5], "pos": [470, -60], "size": [800, 800]}, None, [
            soft_circle("wheelShadow", {"pos": [0, -14], "size": [800, 800]}, "#00000050"),
            wheel,
            el("pointer", {"anchor": "top", "pos": [0, 60], "size": [140, 170]}, [image(PIC + "WheelPointer.png")]),
        ]),
        label("pitch", L("Spin to win coins and brawns!", "转动转盘赢取金币和体力!"), 44,
              {"anchor": "right", "pivot": [0.5, 0.5], "pos": [-420, 230], "size": [740, 130]}, "gold", outline=False),
        el("priceTag", {"anchor": "right", "pivot": [0.5, 0.5], "pos": [-420, 90], "size": [360, 110]},
           [image("@roundedSmall", "navyDark", sliced=True)],
           [el("icon", {"anchor": "left", "pos": [20, 0], "size": [84, 84]}, [image(COIN)]),
            label("price", "X500", 56, {"anchor": "stretch", "offsetMin": [120, 0], "offsetMax": [-16, 0]},
                  "gold", align="middleLeft")]),
        button("coinDrawBtn", {"anchor": "right", "pivot": [0.5, 0.5], "pos": [-420, -60], "size": [560, 140]},
               L("Spin", "抽奖"), "orange", icon=COIN, pulse=True),
        button("adDrawBtn", {"anchor": "right", "pivot": [0.5, 0.5], "pos": [-420, -230], "size": [560, 140]},
               L("5 free spins", "免费抽5次"), "teal", icon="@play"),
        button("proBtn", {"anchor": "right", "pivot": [0.5, 0.5], "pos": [-420, -380], "size": [300, 120]},
               L("Odds", "概率"), "navyLight", size=44),
    ], close="closeBtn")]
    write("TurnPanel", panel("TurnPanel", {"turnTable": "turnTable", "adDrawBtn": "adDrawBtn",
                                           "coinDrawBtn": "coinDrawBtn", "closeBtn": "closeBtn",
                                           "proBtn": "proBtn", "price": "price", "drawPrice": 500}, body),
          "The prize wheel: segment k is under the pointer at 45 x (k - 1) degrees.")


# ---- Lucky draw ------------------------------------------------------------------------------

VEHICLES = [PIC + "PrizeCarTrailer.png", PIC + "PrizeTruck.png", PIC + "PrizeCargoTrailer.png",
            PIC + "PrizeFoodTrailer.png"]
DRAW_PRIZES = [(BRAWN, L("10 Brawns", "10体力")), (COIN, L("600 Coins", "600金币")),
               (BRAWN, L("20 Brawns", "20体力")), (COIN, L("1000 Coins", "1000金币")),
               (VEHICLES[0], L("Car trailer", "运车拖车")), (VEHICLES[1], L("Orange truck", "橙丰卡车")),
               (VEHICLES[2], L("Cargo trailer", "运载拖车")), (VEHICLES[3], L("Food trailer", "食物拖车"))]
RING = [(-1, 1), (0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0)]  # clockwise from top-left


def draw_panel():
    boxes = []
    for i, (picture, name) in enumerate(DRAW_PRIZES):
        cx, cy = RING[i]
        vehicle = i >= 4
        boxes.append(el("boxList[%d]" % i, {"pos": [cx * 320, cy * 215], "size": [290, 200]},
                        [image("@rounded", "navyLight", sliced=True)],
                        [el("icon", {"pos": [0, 26], "size": [165, 110] if vehicle else [110, 110]}, [image(picture)]),
                         label("Text", name, 38, {"anchor": "bottomStretch", "pivot": [0.5, 0], "pos": [0, 8],
                                                  "size": [-16, 56]}, "gold")]))
    board = el("goLuckyDraw", {"pos": [0, 10], "size": [1000, 660]}, [{"class": "goLuckyDraw",
                                                                       "transparentBox": "transparentBox",
                                                                       "boxList": ["boxList[%d]" % i for i in range(8)]}],
               [el("transparentBox", {"size": [318, 228]}, [image("@rounded", "gold", sliced=True)])] + boxes + [
                   el("centre", {"size": [290, 200]}, [image("@rounded", "navyDark", sliced=True)], [
                       label("numTxt", "X0", 44, {"pos": [0, 60], "size": [260, 60]}, "gold"),
                       button("drawBtn", {"pos": [0, -28], "size": [250, 120]}, L("Draw", "抽奖"), "orange",
                              size=48, pulse=True),
                   ]),
               ])
    body = [card([1500, 1000], L("Lucky Draw", "幸运抽奖"), [
        board,
        button("getCountBtn", {"anchor": "bottom", "pos": [0, 24], "size": [520, 120]},
               L("Get 5 draws", "获取5次机会"), "teal", icon="@play", size=44),
    ], close="closeBtn")]
    write("DrawPanel", panel("DrawPanel", {"closeBtn": "closeBtn", "drawBtn": "drawBtn",
                                           "getCountBtn": "getCountBtn", "goLuckyDraw": "goLuckyDraw",
                                           "numTxt": "numTxt", "itemSprite": VEHICLES}, body),
          "The lucky draw: eight boxes in running order (box k = prize id k) around the draw button.")


# ---- Nine-grid -------------------------------------------------------------------------------

GIRD = [(COIN, "100"), (BRAWN, "1"), (COIN, "200"), (BRAWN, "2"), (COIN, "300"), (BRAWN, "3"),
        (COIN, "400"), (BRAWN, "4"), (COIN, "2000")]


def gird_panel():
    cells = []
    for i, (_, amount) in enumerate(GIRD):
        col, row = i % 3, i // 3
        cells.append(el("cell%d" % i, {"pos": [(col - 1) * 250, (1 - row) * 210], "size": [230, 196]},
                        [image("@rounded", "navyDark", sliced=True)], [
            el("imgs[%d]" % i, {"pos": [0, 20], "size": [120, 120]},
               [image(SMALL_COIN), {"class": "GirdImg", "id": i}],
               [label("amount", "+" + amount, 40, {"pos": [0, -80], "size": [200, 56]}, "gold")]),
            el("Items[%d]" % i, {"anchor": "stretch"}, [{"class": "GirdItem", "id": i, "box": "box"}], [
                el("box", {"anchor": "stretch"}, [image("@rounded", "teal", sliced=True)], [
                    label("mark", "?", 110, {"size": [160, 150]}, outlineWidth=5),
                ]),
            ]),
        ]))
    body = [card([1400, 1000], L("Nine Lucky Boxes", "九宫格抽奖"), [
        el("grid", {"pos": [0, 0], "size": [760, 640]}, None, cells),
        label("hint", L("Open a box to win its prize", "打开格子赢取奖励"), 40,
              {"anchor": "right", "pivot": [0.5, 0.5], "pos": [-150, 200], "size": [240, 200]}, "gold", outline=False),
        button("freeBtn", {"anchor": "bottom", "pos": [0, 30], "size": [520, 130]}, L("Free draw", "免费抽取"),
               "orange", pulse=True),
        button("openBtn", {"anchor": "bottom", "pos": [0, 30], "size": [520, 130]}, L("Watch & draw", "看视频抽取"),
               "teal", icon="@play"),
    ], close="closeBtn")]
    write("GirdPanel", panel("GirdPanel", {"closeBtn": "closeBtn", "openBtn": "openBtn", "freeBtn": "freeBtn",
                                           "Items": ["Items[%d]" % i for i in range(9)],
                                           "imgs": ["imgs[%d]" % i for i in range(9)],
                                           "sprites": [SMALL_COIN, SMALL_BRAWN]}, body),
          "The nine-grid: nine covers over nine prize pictures, in box-id order.")


# ---- Lucky bags --------------------------------------------------------------------------------

LOOKS = ["LuckyBag.png", "LuckyGiftBox.png", "LuckyBalloon.png", "LuckyShaker.png"]


def fd_panel():
    looks = [el("FdTypeObj[%d]" % i, {"pos": [0, 70], "size": [420, 420]}, None, [
        el("picture", {"anchor": "stretch"}, [image(PIC + look)])]) for i, look in enumerate(LOOKS)]
    body = [card([1200, 1000], L("Lucky Bag", "福袋"), [
        soft_circle("halo", {"pos": [0, 70], "size": [520, 520]}, "#FFFFFFB0"),
    ] + looks + [
        label("fdContext", "", 44, {"pos": [0, -195], "size": [1100, 70]}, "gold"),
        el("fdSlider", {"pos": [0, -270], "size": [800, 56]},
           [image("@roundedSmall", "navyDark", sliced=True),
            {"class": "Slider", "interactable": False, "transition": "none", "value": 0, "fillRect": "fill"}],
           [el("fillArea", {"anchor": "stretch", "offsetMin": [6, 6], "offsetMax": [-6, -6]}, None, [
               el("fill", {"anchor": "stretch"}, [image("@roundedSmall", "orange", sliced=True)])])]),
        el("openBtn", {"anchor": "bottom", "pos": [0, 24], "size": [520, 140]},
           [image("@rounded", "red", sliced=True, hit=True), {"class": "Button"}, {"class": "ButtonAnime"}],
           [el("fdBtnText", {"anchor": "stretch"}, [text("OPEN", 64, outlineWidth=4)])]),
    ], close="closeBtn", color="#7A1F2B", header="red")]
    write("FDPanel", panel("FDPanel", {"FdTypeObj": ["FdTypeObj[%d]" % i for i in range(4)],
                                       "closeBtn": "closeBtn", "openBtn": "openBtn", "fdBtnText": "fdBtnText",
                                       "fdContext": "fdContext", "fdSlider": "fdSlider"}, body),
          "The lucky bag: four looks, the meter and the tap button.")


def fdy_panel():
    starts = [el("start%d" % i, {"pos": [-300 + 300 * i, 660], "size": [10, 10]}) for i in range(7)]
    open_form = el("OpenForm", {"size": [1100, 860]}, [image("@rounded", "#7A1F2B", sliced=True)], [
        el("header", {"anchor": "topStretch", "pivot": [0.5, 1], "size": [0, 140]},
           [image("@rounded", "red", sliced=True)]),
        label("title", L("Lucky Bag Rain", "福袋雨"), 64, {"anchor": "topStretch", "pivot": [0.5, 1], "size": [-300, 140]},
              outlineWidth=4),
        el("formBtn", {"pos": [0, 60], "size": [380, 380]}, [image("@circle", "#FFFFFFB0", hit=True),
                                                            {"class": "Button", "transition": "none"}], [
            el("fdItem", {"size": [320, 320]}, [image(PIC + "LuckyBag.png")])]),
        label("hint", L("Tap the falling lucky bags before time runs out!", "在倒计时结束前点击掉落的福袋!"), 44,
              {"pos": [0, -175], "size": [1000, 70]}, "gold"),
        button("openBtn", {"anchor": "bottom", "pos": [0, 40], "size": [460, 140]}, L("Start", "开始"), "orange",
               pulse=True),
    ])
    rain_form = el("FDYForm", {"anchor": "stretch"},
                   [{"class": "RainAnime", "italicPostions": ["start%d" % i for i in range(7)],
                     "timeText": "timeText"}], starts + [
        el("timer", {"anchor": "top", "pos": [0, -30], "size": [420, 130]},
           [image("@rounded", "navy", sliced=True)],
           [el("icon", {"anchor": "left", "pos": [24, 0], "size": [84, 84]}, [image(PIC + "FallingBag.png")]),
            label("timeText", "20", 72, {"anchor": "stretch", "offsetMin": [120, 0], "offsetMax": [-20, 0]}, "gold")]),
        label("rainHint", L("Tap the bags!", "快点福袋!"), 48, {"anchor": "bottom", "pos": [0, 40], "size": [900, 80]}),
    ], active=False)
    body = [open_form, rain_form,
            el("closeBtn", {"anchor": "topRight", "pos": [-40, -40], "size": [130, 130]},
               [image("@circle", "red", hit=True), {"class": "Button"}],
               [el("icon", {"anchor": "stretch", "offsetMin": [30, 30], "offsetMax": [-30, -30]}, [image("@close")])])]
    write("FDYPanel", panel("FDYPanel", {"rainAnime": "FDYForm", "fdItem": "fdItem", "closeBtn": "closeBtn",
                                         "openBtn": "openBtn", "formBtn": "formBtn", "OpenForm": "OpenForm",
                                         "FDYForm": "FDYForm"}, body),
          "The lucky-bag rain: the intro form, then the rain form with its start points above the screen.")


def fd_btn():
    bag = el("FDBtn", {"size": [170, 170]}, [image(PIC + "FallingBag.png", hit=True),
                                             {"class": "Button", "transition": "none"}])
    write("Btn/FDBtn", bag, "A falling lucky bag of the rain: tap it while it falls.")


if __name__ == "__main__":
    tips_panel()
    msg_panel()
    grant_panel("GetCoinsPanel", L("Free Coins", "免费金币"), COIN, "+2000",
                L("Watch a short video to get 2000 coins", "观看视频即可获得2000金币"), "noBtn")
    grant_panel("BrawnPanel", L("Free Brawns", "免费体力"), BRAWN, "+10",
                L("Watch a short video to get 10 brawns", "观看视频即可获得10体力"), "noBtn")
    pack_panel()
    probability_panel()
    sign_panel()
    turn_panel()
    draw_panel()
    gird_panel()
    fd_panel()
    fdy_panel()
    fd_btn()
