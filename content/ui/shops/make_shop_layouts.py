#!/usr/bin/python3
"""Writes the shop layouts of content/ui/ (ShopPanel, SkinShopPanel,
UnlockSkinShopPanel, GaragePanel, GunShopPanel) and the native ad canvas
(AdCanvas, AdIconCanvas) from the tables below. Deterministic:
    /usr/bin/python3 content/ui/shops/make_shop_layouts.py
Element names are the names of the fields they bind to (skinItems[2]/buyBtn).
"""
import json
import pathlib

UI = pathlib.Path(__file__).resolve().parent.parent

# ---- building blocks ---------------------------------------------------------


def hidden(element):
    """Starts the element hidden; the panel shows it when its state asks for it."""
    element["active"] = False
    return element


def el(name, rect=None, components=None, children=None, active=True):
    e = {"name": name}
    if not active:
        e["active"] = False
    if rect:
        e["rect"] = rect
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def image(color, sprite=None, sliced=False, hit=False, **extra):
    c = {"class": "Image", "color": color, "raycastTarget": hit}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["type"] = "sliced"
    c.update(extra)
    return c


def text(value, size, color="white", **extra):
    c = {"class": "Text", "text": value, "fontSize": size, "color": color, "outline": True,
         "raycastTarget": False}
    c.update(extra)
    return c


def label(name, value, size, rect=None, color="white", **extra):
    return el(name, rect or {"anchor": "stretch"}, [text(value, size, color, **extra)])


def button(name, rect, color, caption=None, size=48, icon=None, anime=False):
    comps = [image(color, "@rounded", sliced=True, hit=True), {"class": "Button"}]
    if anime:
        comps.append({"class": "ButtonAnime"})
    children = []
    if icon and caption:
        children.append(el("icon", {"anchor": "left", "pos": [24, 0], "size": [72, 72]},
                           [image("white", icon)]))
        children.append(label("label", caption, size,
                              {"anchor": "stretch", "offsetMin": [96, 0], "offsetMax": [-12, 0]}))
    elif icon:
        children.append(el("icon", {"anchor": "center", "size": [80, 80]}, [image("white", icon)]))
    elif caption:
        children.append(label("label", caption, size))
    return el(name, rect, comps, children)


def tr(en, zh):
    return {"en": en, "zh": zh}


def shade():
    return el("shade", {"anchor": "stretch"}, [image("shade", hit=True)])


def header(title):
    return [
        el("header", {"anchor": "topStretch", "size": [0, 150]},
           [image("navyLight", "@rounded", sliced=True)]),
        label("title", title, 68, {"anchor": "topStretch", "size": [0, 150]}),
    ]


def coin_counter(coins_name, coins_button):
    """The coin balance with its get-coins button, in the header's left corner."""
    return el("coinBar", {"anchor": "topLeft", "pos": [40, -15], "size": [470, 120]},
              [image("navyDark", "@rounded", sliced=True)], [
                  el("coinIcon", {"anchor": "left", "pos": [14, 0], "size": [90, 90]},
                     [image("white", "@coin")]),
                  label(coins_name, "0", 56,
                        {"anchor": "stretch", "offsetMin": [115, 0], "offsetMax": [-140, 0]},
                        color="gold", alignment="middleLeft"),
                  button(coins_button, {"anchor": "right", "pos": [0, 0], "size": [130, 120]},
                         "teal", "+", 72),
              ])


def close_button(name):
    return button(name, {"anchor": "topRight", "pos": [-25, -10], "size": [130, 130]}, "red",
                  icon="@close")


def panel(name, component, form_children, extra_children=()):
    component = dict(component)
    component.setdefault("formTransForm", "form")
    component["class"] = name
    # The form stretches over the screen (the host's safe-area inset narrows it); the
    # card inside it carries the panel's look.
    root = el(name, {"anchor": "stretch"}, [component], [
        shade(),
        el("form", {"anchor": "stretch"}, [], [
            el("board", {"anchor": "center", "size": [1840, 1010]},
               [image("navy", "@rounded", sliced=True, hit=True)], form_children),
            *extra_children,
        ]),
    ])
    return root


def write(name, root, comment):
    body = json.dumps(root, ensure_ascii=False, indent=1)
    (UI / f"{name}.json").write_text(f"// {comment}\n// Made by shops/make_shop_layouts.py: edit the script, not this file.\n{body}\n",
                                     encoding="utf-8")


# ---- card figures --------------------------------------------------------------

def figure(model, skin=None, scale=1.0, hat_scale=1.0):
    """A card's figure: the character's rig turning in 3D (SkinPreview's stage), wearing the
    saved hat. `skin` is the character's main colour, for reference."""
    return preview_box(model, [0, 50], [270, 480], scale, hat_scale)


def preview_box(model, pos, size, scale, hat_scale=1.0):
    """The turning preview with the wearables (the one "CurrentWearNum" names is shown by
    WearEquip; none by default): hats on the rig's head (characters/HatN.glb,
    tools/chargen/make_hats.py, `hat_scale` times the hero's size)."""
    hats = [el(f"wears[{i}]", None,
               [{"class": "WornHat", "model": f"characters/Hat{i}.glb", "scale": hat_scale}],
               active=False) for i in range(4)]
    turn = {"class": "SkinPreview", "model": model}
    return el("preview", {"anchor": "center", "pos": pos, "size": size, "scale": scale},
              [turn, {"class": "WearEquip", "wears": [f"wears[{i}]" for i in range(len(hats))]}],
              hats)


HEROES = [  # id = position: name, price, the skin's rig (characters/HeroN.glb, tools/chargen)
    (tr("Street Hero", "街头英雄"), 0, dict(skin="#4CAF50", model="characters/Hero0.glb")),
    (tr("Crimson Fist", "赤拳"), 1000, dict(skin="#D32F2F", model="characters/Hero1.glb")),
    (tr("Azure Storm", "蓝色风暴"), 2500, dict(skin="#1E63D6", model="characters/Hero2.glb")),
    (tr("Night Shade", "暗影"), 4000, dict(skin="#262631", model="characters/Hero3.glb")),
    (tr("Golden Titan", "金色泰坦"), 6000, dict(skin="#E0A82E", model="characters/Hero4.glb")),
    (tr("Frost Guard", "冰霜卫士"), 9000, dict(skin="#8FD3FF", model="characters/Hero5.glb")),
]

SIDEKICKS = [  # id = position; the outfits' rigs: characters/SidekickN.glb (tools/chargen/make_sidekicks.py)
    (tr("Rookie", "新手"), 0, dict(skin="#F2B27C", model="characters/Sidekick0.glb", hat_scale=1.25)),
    (tr("Scout", "侦察兵"), 800, dict(skin="#8D6E63", model="characters/Sidekick1.glb", hat_scale=1.25)),
    (tr("Medic", "医疗兵"), 1600, dict(skin="white", model="characters/Sidekick2.glb", hat_scale=1.25)),
    (tr("Ranger", "游骑兵"), 3200, dict(skin="#33691E", model="characters/Sidekick3.glb", hat_scale=1.25)),
]

GAUNTLETS = [  # id = position; the models: characters/GauntletN.glb (tools/chargen/make_gauntlets.py)
    (tr("Iron Fist", "铁拳"), "characters/Gauntlet0.glb"),
    (tr("Flame Fist", "烈焰拳"), "characters/Gauntlet1.glb"),
    (tr("Thunder Fist", "雷电拳"), "characters/Gauntlet2.glb"),
    (tr("Jade Fist", "碧玉拳"), "characters/Gauntlet3.glb"),
]


def skin_card(index, name, price, look, width):
    return el(f"skinItems[{index}]", {"anchor": "bottomLeft", "pos": [0, 0], "size": [width, 820]},
              [image("navyDark", "@rounded", sliced=True),
               {"class": "SkinItem", "id": index, "price": price, "priceObj": "priceObj",
                "priceText": "priceText", "buyBtn": "buyBtn", "UseBtn": "UseBtn",
                "UsedBtn": "UsedBtn"}], [
                  label("name", name, 44, {"anchor": "topStretch", "pos": [0, -10], "size": [-20, 80]}),
                  figure(**look),
                  el("priceObj", {"anchor": "bottom", "pos": [0, 165], "size": [width - 30, 80]}, [], [
                      el("coinIcon", {"anchor": "left", "pos": [10, 0], "size": [64, 64]},
                         [image("white", "@coin")]),
                      label("priceText", f"X{price}", 46,
                            {"anchor": "stretch", "offsetMin": [80, 0], "offsetMax": [0, 0]},
                            color="gold"),
                  ]),
                  button("buyBtn", {"anchor": "bottom", "pos": [0, 25], "size": [width - 40, 130]},
                         "orange", tr("Buy", "购买"), 52),
                  button("UseBtn", {"anchor": "bottom", "pos": [0, 25], "size": [width - 40, 130]},
                         "teal", tr("Use", "使用"), 52),
                  button("UsedBtn", {"anchor": "bottom", "pos": [0, 25], "size": [width - 40, 130]},
                         "green", tr("In use", "使用中"), 48),
              ])


def row(cards, width, gap, y=-190):
    """Places cards side by side, centred in the form, tops at `y` below the form's top."""
    total = len(cards) * width + (len(cards) - 1) * gap
    x0 = (1840 - total) / 2
    for i, card in enumerate(cards):
        card["rect"] = {"anchor": "topLeft", "pos": [x0 + i * (width + gap), y],
                        "size": card["rect"]["size"]}
    return cards


def coin_shop(name, title, skins, close, get_coins, width):
    cards = row([skin_card(i, n, p, look, width) for i, (n, p, look) in enumerate(skins)], width, 22)
    component = {"coins": "coins", close: close, get_coins: get_coins,
                 "skinItems": [f"skinItems[{i}]" for i in range(len(skins))]}
    return panel(name, component, [*header(title), coin_counter("coins", get_coins),
                                   close_button(close), *cards])


def unlock_card(index, name, model):
    """A gauntlet turning in 3D over a round stand (the disc and its ring, drawn first)."""
    return el(f"skinItems[{index}]", {"size": [400, 820]},
              [image("navyDark", "@rounded", sliced=True),
               {"class": "UnlockSkinItem", "id": index, "unlockBtn": "unlockBtn",
                "unlockedBtn": "unlockedBtn"}], [
                  label("name", name, 48, {"anchor": "topStretch", "pos": [0, -10], "size": [-20, 90]}),
                  el("disc", {"anchor": "center", "pos": [0, 60], "size": [320, 320]},
                     [image("navyLight", "@circle")]),
                  el("ring", {"anchor": "center", "pos": [0, 60], "size": [320, 320]},
                     [image("white", "@ring")]),
                  el("preview", {"anchor": "center", "pos": [0, 60], "size": [320, 360]},
                     [{"class": "SkinPreview", "model": model, "rigged": False}]),
                  button("unlockBtn", {"anchor": "bottom", "pos": [0, 30], "size": [360, 140]},
                         "orange", tr("Unlock", "解锁"), 52, icon="@play"),
                  button("unlockedBtn", {"anchor": "bottom", "pos": [0, 30], "size": [360, 140]},
                         "green", tr("Unlocked", "已解锁"), 48, icon="@star"),
              ])


def unlock_shop():
    cards = row([unlock_card(i, n, c) for i, (n, c) in enumerate(GAUNTLETS)], 400, 40)
    dialog = el("unlockDialog", {"anchor": "stretch"}, [], [
        el("dim", {"anchor": "stretch"}, [image("shade", hit=True)]),
        el("card", {"anchor": "center", "size": [1000, 560]},
           [image("navy", "@rounded", sliced=True, hit=True)], [
               el("cardHeader", {"anchor": "topStretch", "size": [0, 130]},
                  [image("navyLight", "@rounded", sliced=True)]),
               label("cardTitle", tr("Unlock style", "解锁款式"), 60,
                     {"anchor": "topStretch", "size": [0, 130]}),
               label("question", tr("Watch a short video to unlock this style?",
                                    "观看一段视频解锁该款式?"), 48,
                     {"anchor": "stretch", "offsetMin": [60, 190], "offsetMax": [-60, -140]},
                     wrap=True),
               button("confirmBtn", {"anchor": "bottom", "pos": [210, 40], "size": [380, 140]},
                      "orange", tr("Watch", "观看"), 52, icon="@play"),
               button("cancelBtn", {"anchor": "bottom", "pos": [-210, 40], "size": [380, 140]},
                      "teal", tr("Later", "以后再说"), 52),
           ]),
    ], active=False)
    component = {"CloseBtn": "CloseBtn", "skinItems": [f"skinItems[{i}]" for i in range(4)],
                 "unlockDialog": "unlockDialog", "confirmBtn": "confirmBtn", "cancelBtn": "cancelBtn"}
    return panel("UnlockSkinShopPanel", component,
                 [*header(tr("Gauntlet Styles", "拳套款式")), close_button("CloseBtn"), *cards],
                 [dialog])


# ---- native ad views -------------------------------------------------------------
# The native view's canvas works in 1024 x 576 units (its component sets the
# scaler), so the look's sizes scale by 576 / 1080: targets of 64, texts of 20+.


def hit_group(name, rect, color="navyDark", children=(), active=False):
    return el(name, rect, [image(color, "@rounded", sliced=True, hit=True), {"class": "Button"}],
              list(children), active=active)


def picture(name, rect=None):
    """A downloaded picture: clear until the picture arrives."""
    return el(name, rect or {"anchor": "stretch", "offsetMin": [6, 6], "offsetMax": [-6, -6]},
              [image("clear", preserveAspect=True)])


def close_parts(bg, icon, corner_pos, bg_size, icon_size):
    return el(bg, {"anchor": "topRight", "pos": corner_pos, "size": bg_size},
              [image("clear", hit=True), {"class": "Button"}], [
                  el(icon, {"anchor": "center", "size": [icon_size, icon_size]},
                     [image("clear", hit=True), {"class": "Button"}], [
                         el("mark", {"anchor": "stretch", "offsetMin": [8, 8], "offsetMax": [-8, -8]},
                            [image("red", "@circle")], [
                                el("x", {"anchor": "stretch", "offsetMin": [8, 8], "offsetMax": [-8, -8]},
                                   [image("white", "@close")])]),
                     ]),
              ])


def ad_badge(size):
    return el("adBadge", {"anchor": "topLeft", "pos": [10, -8], "size": [size * 2.2, size * 1.3]},
              [image("#00000088", "@roundedSmall", sliced=True)],
              [label("adLabel", tr("Ad", "广告"), size)])


def native_ad_canvas():
    three = [picture(f"AdThreeImages[{i}]", {"anchor": "left", "pos": [8 + i * 250, 0], "size": [240, 196]})
             for i in range(3)]
    card = el("card", {"anchor": "center", "size": [800, 480]},
              [image("navy", "@rounded", sliced=True, hit=True)], [
                  hit_group("AdImageGroup", {"anchor": "top", "pos": [0, -16], "size": [768, 250]},
                            children=[picture("AdImage")]),
                  hit_group("AdVideoGroup", {"anchor": "top", "pos": [0, -16], "size": [768, 250]},
                            children=[picture("Advideo"),
                                      el("playMark", {"anchor": "center", "size": [90, 90]},
                                         [image("#FFFFFFCC", "@play")])]),
                  hit_group("AdSmallGroup", {"anchor": "topLeft", "pos": [16, -16], "size": [250, 250]},
                            children=[picture("AdSmallImage")]),
                  hit_group("AdThreeGroup", {"anchor": "top", "pos": [0, -16], "size": [768, 250]},
                            children=three),
                  el("AdTextGroup", {"anchor": "bottomLeft", "pos": [16, 16], "size": [480, 190]},
                     [image("clear", hit=True), {"class": "Button"}], [
                         label("AdTitle", "", 30, {"anchor": "topStretch", "size": [0, 110]},
                               wrap=True, alignment="upperLeft"),
                         label("AdSourceText", "", 24, {"anchor": "bottomStretch", "size": [0, 60]},
                               color="#C9D3E8", alignment="lowerLeft"),
                     ]),
                  el("AdBtn", {"anchor": "bottomRight", "pos": [-16, 24], "size": [260, 90]},
                     [image("orange", "@rounded", sliced=True, hit=True), {"class": "Button"}],
                     [label("AdBtnText", "", 32)]),
                  ad_badge(22),
                  close_parts("AdCloseBtn", "AdCloseIcon", [-10, -10], [90, 90], 64),
              ])
    root = el("AdCanvas", {"anchor": "stretch"}, [
        {"class": "Canvas", "sortOrder": 40},
        {"class": "CanvasScaler", "uiScaleMode": "scaleWithScreenSize",
         "referenceResolution": [1024, 576], "matchWidthOrHeight": 1},
        {"class": "GraphicRaycaster"},
        {"class": "ADCanvasInfo", "NativeAd": "NativeAd", "AdImageGroup": "AdImageGroup",
         "AdImage": "AdImage", "AdTextGroup": "AdTextGroup", "AdSmallGroup": "AdSmallGroup",
         "AdSmallImage": "AdSmallImage", "AdThreeGroup": "AdThreeGroup",
         "AdThreeImages": [f"AdThreeImages[{i}]" for i in range(3)], "AdVideoGroup": "AdVideoGroup",
         "Advideo": "Advideo", "AdCloseBtn": "AdCloseBtn", "AdCloseIcon": "AdCloseIcon",
         "AdBtn": "AdBtn", "AdBtnText": "AdBtnText", "AdSourceText": "AdSourceText",
         "AdTitle": "AdTitle"},
    ], [el("NativeAd", {"anchor": "stretch"}, [image("shade", hit=True)], [card], active=False)])
    return root


def icon_ad_canvas():
    three = [picture(f"Icon_AdThreeImages[{i}]", {"anchor": "left", "pos": [8 + i * 120, 0], "size": [112, 150]})
             for i in range(3)]
    mini = el("Icon_miniAD", {"size": [240, 240]}, [], [
        el("Icon_miniAdImage", {"anchor": "stretch"},
           [image("clear", hit=True), {"class": "Button"}]),
        ad_badge(36),
        close_parts("Icon_miniAdCloseBtn", "Icon_miniAdCloseIcon", [40, 40], [160, 160], 120),
    ], active=False)
    full = el("Icon_NativeAd", {"size": [1000, 300]},
              [image("navy", "@rounded", sliced=True, hit=True)], [
                  hit_group("Icon_AdImageGroup", {"anchor": "left", "pos": [20, 0], "size": [380, 260]},
                            children=[picture("Icon_AdImage")]),
                  hit_group("Icon_AdVideoGroup", {"anchor": "left", "pos": [20, 0], "size": [380, 260]},
                            children=[picture("Icon_Advideo"),
                                      el("playMark", {"anchor": "center", "size": [120, 120]},
                                         [image("#FFFFFFCC", "@play")])]),
                  hit_group("Icon_AdSmallGroup", {"anchor": "left", "pos": [20, 0], "size": [260, 260]},
                            children=[picture("Icon_AdSmallImage")]),
                  hit_group("Icon_AdThreeGroup", {"anchor": "left", "pos": [20, 0], "size": [380, 260]},
                            children=three),
                  el("Icon_AdTextGroup", {"anchor": "right", "pos": [-40, 0], "size": [520, 240]},
                     [image("clear", hit=True), {"class": "Button"}], [
                         label("Icon_AdTitle", "", 48, {"anchor": "topStretch", "size": [0, 150]},
                               wrap=True, alignment="upperLeft"),
                         label("Icon_AdSourceText", "", 38, {"anchor": "bottomStretch", "size": [0, 70]},
                               color="#C9D3E8", alignment="lowerLeft"),
                     ]),
                  ad_badge(36),
                  close_parts("Icon_AdCloseBtn", "Icon_AdCloseIcon", [-10, -10], [160, 160], 120),
              ], active=False)
    names = ["Icon_NativeGroup", "Icon_miniAD", "Icon_miniAdImage", "Icon_miniAdCloseBtn",
             "Icon_miniAdCloseIcon", "Icon_NativeAd", "Icon_AdImageGroup", "Icon_AdImage",
             "Icon_AdTextGroup", "Icon_AdSmallGroup", "Icon_AdSmallImage", "Icon_AdThreeGroup",
             "Icon_AdVideoGroup", "Icon_Advideo", "Icon_AdCloseBtn", "Icon_AdCloseIcon",
             "Icon_AdSourceText", "Icon_AdTitle"]
    component = {"class": "ADCanvasIconInfo", **{n: n for n in names},
                 "Icon_AdThreeImages": [f"Icon_AdThreeImages[{i}]" for i in range(3)]}
    return el("AdIconCanvas", {"anchor": "stretch"}, [
        {"class": "Canvas", "sortOrder": 30},
        {"class": "CanvasScaler", "uiScaleMode": "scaleWithScreenSize",
         "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1},
        {"class": "GraphicRaycaster"},
        component,
    ], [el("Icon_NativeGroup", {"anchor": "stretch"}, [], [mini, full])])


# ---- garage ----------------------------------------------------------------------
# The vehicle is a model of the menu scene: the garage leaves the middle open.


def garage():
    top = el("topBar", {"anchor": "topStretch", "size": [0, 150]},
             [image("#1B2A49E6", "@rounded", sliced=True)], [
                 label("title", tr("Garage", "车库"), 68, {"anchor": "stretch"}),
             ])
    arrow = lambda name, side, glyph: button(
        name, {"anchor": side, "pos": [60 if side == "left" else -60, 0], "size": [170, 170]},
        "teal", glyph, 96)
    bottom = el("bottomBar", {"anchor": "bottom", "pos": [0, 30], "size": [760, 190]},
                [image("#1B2A49E6", "@rounded", sliced=True)], [
                    # The first vehicle is in use when the garage opens: only its badge shows.
                    hidden(el("priceObj", {"anchor": "left", "pos": [30, 0], "size": [330, 130]}, [], [
                        el("coinIcon", {"anchor": "left", "pos": [0, 0], "size": [90, 90]},
                           [image("white", "@coin")]),
                        label("price", "X0", 60, {"anchor": "stretch", "offsetMin": [100, 0]},
                              color="gold"),
                    ])),
                    hidden(button("buyBtn", {"anchor": "right", "pos": [-30, 0], "size": [340, 140]},
                                  "orange", tr("Buy", "购买"), 60, anime=True)),
                    hidden(button("useBtn", {"anchor": "center", "size": [420, 140]},
                                  "teal", tr("Use", "使用"), 60)),
                    el("usedBtn", {"anchor": "center", "size": [420, 140]},
                       [image("green", "@rounded", sliced=True)],
                       [label("label", tr("In use", "使用中"), 60)]),
                ])
    # The shown vehicle's name under the header (outlined text over the 3D scene).
    plate = label("bikeName", "", 72, {"anchor": "top", "pos": [0, -155], "size": [900, 100]})
    component = {"coins": "coins", "getCoinsBtn": "getCoinsBtn", "price": "price",
                 "bikeName": "bikeName", "priceObj": "priceObj", "backBtn": "backBtn", "prevBtn": "prevBtn",
                 "nextBtn": "nextBtn", "buyBtn": "buyBtn", "useBtn": "useBtn", "usedBtn": "usedBtn",
                 "formTransForm": "form", "class": "GaragePanel"}
    return el("GaragePanel", {"anchor": "stretch"}, [component], [
        el("form", {"anchor": "stretch"}, [], [
            top, coin_counter("coins", "getCoinsBtn"),
            button("backBtn", {"anchor": "topRight", "pos": [-25, -10], "size": [240, 130]}, "red",
                   tr("Back", "返回"), 56),
            arrow("prevBtn", "left", "<"), arrow("nextBtn", "right", ">"),
            plate, bottom,
        ]),
    ])


# ---- gun shop --------------------------------------------------------------------

GUNS = [  # id = position: en, zh, price, Damage, Accuracy, FireRate, Portablity, Bullets, drawing
    ("Pistol", "手枪", 0, 0.3, 0.6, 0.5, 0.9, 0.3,
     [("slide", [0, 40], [260, 70], "#5F6673", 0), ("grip", [-70, -50], [70, 150], "#2E323A", -12),
      ("muzzle", [140, 40], [30, 40], "#2E323A", 0)]),
    ("SMG", "冲锋枪", 800, 0.4, 0.5, 0.9, 0.7, 0.8,
     [("body", [0, 40], [400, 90], "#4A505C", 0), ("mag", [40, -80], [60, 170], "#2E323A", 6),
      ("grip", [-100, -60], [70, 130], "#2E323A", -12), ("barrel", [250, 50], [110, 34], "#2E323A", 0)]),
    ("Shotgun", "散弹枪", 1500, 0.8, 0.3, 0.3, 0.5, 0.4,
     [("barrel", [60, 50], [560, 40], "#3A3F48", 0), ("pump", [140, 10], [150, 44], "#8D5A3B", 0),
      ("stock", [-250, 0], [200, 90], "#8D5A3B", -8), ("body", [-100, 30], [140, 80], "#4A505C", 0)]),
    ("Rifle", "步枪", 3000, 0.7, 0.9, 0.6, 0.4, 0.6,
     [("body", [0, 30], [560, 80], "#556B2F", 0), ("scope", [0, 110], [220, 46], "#2E323A", 0),
      ("mag", [40, -70], [60, 130], "#2E323A", 10), ("stock", [-300, 10], [160, 100], "#3B4A22", 0),
      ("barrel", [330, 40], [140, 26], "#2E323A", 0)]),
    ("Bazooka", "火箭筒", 6000, 1.0, 0.5, 0.1, 0.2, 0.1,
     [("tube", [0, 40], [680, 120], "#4E7D3A", 0), ("mouth", [350, 40], [50, 150], "#2E323A", 0),
      ("grip", [-40, -70], [60, 120], "#2E323A", 0), ("sight", [60, 130], [80, 60], "#2E323A", 0)]),
]

BARS = [("damageBar", tr("Damage", "伤害")), ("accuracyBar", tr("Accuracy", "精准")),
        ("fireRateBar", tr("Fire rate", "射速")), ("portablityBar", tr("Portability", "便携")),
        ("bulletsBar", tr("Bullets", "弹药"))]


def gun_shop():
    guns = []
    for i, (en, zh, price, d, a, f, p, b, parts) in enumerate(GUNS):
        guns.append(el(f"gunsItems[{i}]", {"anchor": "center", "pos": [0, 30], "size": [800, 400], "scale": 1.3},
                       [{"class": "GunsItem", "id": i, "name": en, "nameCh": zh, "price": price,
                         "Damage": d, "Accuracy": a, "FireRate": f, "Portablity": p, "Bullets": b}],
                       [el(n, {"anchor": "center", "pos": pos, "size": size, "rotation": rot},
                           [image(color, "@rounded", sliced=True)]) for n, pos, size, color, rot in parts]))
    showcase = el("showcase", {"anchor": "topLeft", "pos": [40, -180], "size": [960, 620]},
                  [image("navyDark", "@rounded", sliced=True)], guns)
    selectors = [button(f"gunButtons[{i}]", {"anchor": "bottomLeft", "pos": [40 + i * 196, 40], "size": [180, 130]},
                        "teal", tr(en, zh), 40) for i, (en, zh, *_rest) in enumerate(GUNS)]
    rows = []
    for k, (bar, caption) in enumerate(BARS):
        y = -330 - k * 100
        rows += [
            label(bar + "Label", caption, 44, {"anchor": "topLeft", "pos": [1040, y], "size": [280, 80]},
                  alignment="middleLeft"),
            el(bar + "Back", {"anchor": "topLeft", "pos": [1330, y - 20], "size": [460, 40]},
               [image("navyDark", "@rounded", sliced=True)], [
                   el(bar, {"anchor": "stretch"},
                      [image("orange", type="filled", fillMethod="horizontal", fillOrigin=0, fillAmount=0.0)]),
               ]),
        ]
    right = [
        label("GunName", "", 72, {"anchor": "topLeft", "pos": [1040, -170], "size": [760, 90]},
              alignment="middleLeft"),
        label("GunPrice", "", 56, {"anchor": "topLeft", "pos": [1040, -250], "size": [760, 70]},
              color="gold", alignment="middleLeft"),
        *rows,
        button("buyBtn", {"anchor": "bottomRight", "pos": [-60, 40], "size": [420, 140]}, "orange",
               tr("Buy", "购买"), 60, anime=True),
    ]
    component = {"gunsItems": [f"gunsItems[{i}]" for i in range(len(GUNS))], "buyBtn": "buyBtn",
                 "GunName": "GunName", "GunPrice": "GunPrice", **{bar: bar for bar, _ in BARS},
                 "coins": "coins", "coinsBtn": "coinsBtn", "closeBtn": "closeBtn",
                 "gunButtons": [f"gunButtons[{i}]" for i in range(len(GUNS))]}
    return panel("GunShopPanel", component, [*header(tr("Gun Shop", "枪械商店")),
                                             coin_counter("coins", "coinsBtn"),
                                             close_button("closeBtn"), showcase, *selectors, *right])


if __name__ == "__main__":
    write("ShopPanel", coin_shop("ShopPanel", tr("Hero Skins", "英雄皮肤"), HEROES,
                                 "closeBtn", "getCoinsBtn", 280),
          "The hero skin shop: six heroes, their prices, buy, use and the one in use.")
    write("SkinShopPanel", coin_shop("SkinShopPanel", tr("Sidekick Outfits", "助手服装"), SIDEKICKS,
                                     "CloseBtn", "GetCoinsBtn", 400),
          "The second coin shop: four sidekick outfits.")
    write("UnlockSkinShopPanel", unlock_shop(),
          "The unlock shop: four gauntlet styles, one video each, with its confirm dialog.")
    write("AdCanvas", native_ad_canvas(),
          "The native-ad view (resource \"Prefabs/AdCanvas\"): its own canvas in 1024 x 576 units.")
    write("AdIconCanvas", icon_ad_canvas(),
          "The icon-ad view of the menu scene: the floating mini icon and the full icon ad.")
    write("GaragePanel", garage(),
          "The garage: page through the menu scene's vehicles; buy or use the one shown.")
    write("GunShopPanel", gun_shop(),
          "The gun shop: five guns, one on display with its name, price and five stat bars.")
