#!/usr/bin/env python3
"""Drafts assets/Scenes/Prefabs/GamePlay.HUD.json: the gameplay screen's safe-area root with the
top bar, the battle strip, the three upgrade rows, the bottom navigation and the tab panels, laid
out for a 1080x1920 reference canvas. The written document is the source of truth; run this only to
start it over."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Scenes", "Prefabs", "GamePlay.HUD.json")
ROOT = "SafeArea"


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(l=0, r=0, t=0, b=0):
    # Offsets from each edge of the parent.
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(l - r) / 2, (b - t) / 2], "sizeDelta": [-(l + r), -(t + b)]}


def obj(name, r=None, components=None, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["rect"] = r or stretch()
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(sprite=None, color=None, sliced=False, raycast=False, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["type_"] = "Sliced"
    c["raycastTarget"] = raycast
    c.update(extra)
    return c


def fix_image(c):
    # "type" is the component key; the image's own type is written after it.
    if "type_" in c:
        c = dict(c)
        t = c.pop("type_")
        out = {"type": "Image", "imageType": t}
        out.update({k: v for k, v in c.items() if k != "type"})
        return out
    return c


def text(value, size, align="Center", color="#FFFFFF", bold=True, outline=True, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "bold": bold, "alignment": align, "color": color,
         "enableWordWrapping": False, "overflowMode": "Ellipsis", "raycastTarget": False}
    if outline:
        c["outlineWidth"] = 0.25
        c["outlineColor"] = "#0A1430"
    c.update(extra)
    return c


def filled(sprite, amount=1.0):
    return {"type": "Image", "sprite": sprite, "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0,
            "fillAmount": amount, "raycastTarget": False}


def button(path_graphic):
    return {"type": "Button", "targetGraphic": {"ref": path_graphic, "component": "Image"}}


def ref(path, component=None):
    r = {"ref": ROOT + "/" + path}
    if component:
        r["component"] = component
    return r


def currency_pill(name, icon, index, text_name):
    # Fractions of the bar's width, so narrower canvases (tall phones) keep the gaps.
    left = 0.015 + index * 0.205
    return obj(name, rect((left, 1), (left + 0.195, 1), pivot=(0.5, 1), pos=(0, -28), size=(0, 84)),
               [image("UIPill", sliced=True)],
               [obj("Icon", rect((0, 0.5), pivot=(0.5, 0.5), pos=(38, 0), size=(68, 68)),
                    [image(icon, preserveAspect=True)]),
                obj(text_name, stretch(l=76, r=12), [text("0", 40, "Left", enableAutoSizing=True, fontSizeMin=24,
                                                          fontSizeMax=40)])])


def icon_button(name, x, icon, extra_children=None, size=96):
    return obj(name, rect((1, 1), pivot=(1, 1), pos=(x, -22), size=(size, size)),
               [image("UIButtonBlue", sliced=True, raycast=True), button(f"{ROOT}/Top Bar/{name}")],
               [obj("Icon", stretch(14, 14, 12, 16), [image(icon, preserveAspect=True)])] + (extra_children or []))


def top_bar():
    badge = obj("excalamatory", rect((1, 1), pivot=(0.5, 0.5), pos=(-8, -8), size=(40, 40)),
                [image("IconBadge", preserveAspect=True)], active=False)
    return obj("Top Bar", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 140)), None, [
        currency_pill("Money Balance", "IconMoney", 0, "Money Text"),
        currency_pill("Diamond Balance", "IconDiamond", 1, "Diamond Text"),
        currency_pill("Plasma Balance", "IconPlasma", 2, "Plasma Text"),
        icon_button("Missions Button", -236, "IconMissions", [badge]),
        icon_button("Leaderboard Button", -128, "IconLeaderboard"),
        icon_button("setting", -20, "IconSettings"),
    ])


def level_markers():
    markers = []
    for i in range(5):
        boss = i == 4
        x = -220 + i * 110
        size = 78 if boss else 64
        kids = [obj("Default", stretch(), [image("MarkerDefault")]),
                obj("Progress", stretch(), [image("MarkerProgress")], active=False),
                obj("Completed", stretch(), [image("MarkerCompleted")], active=False)]
        if boss:
            kids.append(obj("Boss", stretch(14, 14, 14, 14), [image("IconSkull", preserveAspect=True)]))
        markers.append(obj(f"Level {i + 1}", rect((0.5, 0.5), pos=(x, 0), size=(size, size)), None, kids))
    return obj("Level Markers", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -112), size=(560, 80)), None, markers)


def battle_strip():
    return obj("Battle Strip", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -150), size=(-48, 384)),
               [image("UIPanel", sliced=True)], [
        obj("Stage Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -12), size=(400, 36)),
            [text("STAGE", 30, color="#9FC2FF", outline=False)]),
        obj("Stage Label", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -44), size=(400, 62)),
            [text("1-1", 58, color="#FFE14D")]),
        level_markers(),
        obj("Time Row", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -204), size=(-60, 44)), None, [
            obj("Time Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(160, 44)),
                [text("TIME", 30, "Left", color="#9FC2FF", outline=False)]),
            obj("Time Bar", stretch(l=130, r=150, t=6, b=6), [image("UIBarBack", sliced=True)], [
                obj("Time Fill", stretch(4, 4, 4, 4), [filled("UIBarFillOrange")])]),
            obj("Timer Text", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(140, 44)),
                [text("165.0s", 36, "Right")]),
        ]),
        obj("Kill Row", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -258), size=(-60, 44)), None, [
            obj("Kill Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(160, 44)),
                [text("KILLS", 30, "Left", color="#9FC2FF", outline=False)]),
            obj("Kill Bar", stretch(l=130, r=150, t=6, b=6), [image("UIBarBack", sliced=True)], [
                obj("Kill Fill", stretch(4, 4, 4, 4), [filled("UIBarFillGreen", 0.0)])]),
        ]),
        obj("Auto Toggle", rect((1, 1), pivot=(1, 1), pos=(-30, -312), size=(380, 56)),
            [{"type": "Toggle", "targetGraphic": ref("Battle/Battle Strip/Auto Toggle/Box", "Image"),
              "graphic": ref("Battle/Battle Strip/Auto Toggle/Box/Check", "Image"), "isOn": True}], [
            obj("Box", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(56, 56)), [image("UICheckBox", raycast=True)],
                [obj("Check", stretch(), [image("UICheckOn")])]),
            obj("Auto Label", stretch(r=70), [text("Auto Battle: ON", 32, "Right")]),
        ]),
    ])


def banner():
    return obj("Banner", rect((0, 0.5), (1, 0.5), pivot=(0.5, 0.5), pos=(0, 220), size=(-120, 150)),
               [{"type": "CanvasGroup", "alpha": 0.0, "blocksRaycasts": False, "interactable": False}], [
        obj("Banner Background", stretch(), [image("UIPanelLight", color="#FF7A1A", sliced=True)]),
        obj("Banner Text", stretch(20, 20, 10, 10), [text("", 72)]),
    ])


STATS = [("Power", "IconPower", "powerfillbar", "LvlnumberPower", "UIBarFillOrange"),
         ("Speed", "IconSpeed", "speedfillbar", "LvlnumberSpeed", "UIBarFillYellow"),
         ("Gold", "IconGold", "goldfillbar", "Lvlnumbermoney", "UIBarFillGreen")]


def upgrade_row(index, label, icon, fill_name, level_name, fill_sprite):
    name = f"{label} Upgrade Button"
    path = f"{ROOT}/Battle/Upgrade Rows/{name}"
    left = 0.015 + index * 0.33
    return obj(name, rect((left, 0), (left + 0.31, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)),
               # Unaffordable rows dim but stay solid over the battle behind them.
               [image("UIButtonBlue", sliced=True, raycast=True),
                dict(button(path), colors={"normalColor": "#FFFFFF", "disabledColor": "#A3A9BCFF"})], [
        obj("yellowbar", stretch(-6, -6, -6, -6), [image("UICardGlow", sliced=True)]),
        obj("graybar", stretch(), [image("UICardShade", sliced=True)], active=False),
        obj("Icon", rect((0, 1), pivot=(0, 1), pos=(14, -16), size=(76, 76)), [image(icon, preserveAspect=True)]),
        obj(f"{label} Title", rect((0, 1), (1, 1), pivot=(0, 1), pos=(96, -18), size=(-106, 40)),
            [text(f"{label} Lv 0", 30, "Left", enableAutoSizing=True, fontSizeMin=20, fontSizeMax=30)]),
        obj(level_name, rect((0, 1), (1, 1), pivot=(0, 1), pos=(96, -58), size=(-106, 32)),
            [text("Lvl 0", 26, "Left", color="#D6E6FF", outline=False)]),
        obj(f"{label} Value", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -106), size=(-30, 60)),
            [text("100", 54, color="#FFFFFF", enableAutoSizing=True, fontSizeMin=32, fontSizeMax=54)]),
        obj(f"{label} Cost Row", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 58), size=(-30, 56)), None, [
            obj("Coin", rect((0.5, 0.5), pos=(-62, 0), size=(46, 46)), [image("IconMoney", preserveAspect=True)]),
            obj(f"{label} Cost", rect((0.5, 0.5), pivot=(0, 0.5), pos=(-34, 0), size=(170, 56)),
                [text("50", 42, "Left", color="#FFE14D", enableAutoSizing=True, fontSizeMin=26, fontSizeMax=42)]),
        ]),
        obj("Fill Back", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 18), size=(-32, 34)),
            [image("UIBarBack", sliced=True)]),
        obj(fill_name, rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 22), size=(-40, 26)),
            [filled(fill_sprite, 0.0)]),
        obj("3x", rect((1, 1), pivot=(0.5, 0.5), pos=(-24, -6), size=(88, 52)),
            [image("UIButtonPurple", sliced=True)], [obj("Label", stretch(), [text("3x", 34)])], active=False),
    ])


def upgrade_rows():
    return obj("Upgrade Rows", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 214), size=(0, 300)), None,
               [upgrade_row(i, *s) for i, s in enumerate(STATS)])


NAV = [("Battle Nav Button", None, None, "Battle"), ("Guns Nav Button", "IconGuns", None, "Guns"),
       ("Cores Nav Button", "IconCores", "lockedmsgforCore", "Cores"),
       ("Drones Nav Button", "IconDrones", "lockedmsgforDrone", "Drones"),
       ("Rebirth Nav Button", "IconRebirth", "lockedmsgforAsend", "Ascend"),
       ("Skins Nav Button", "IconSkins", None, "Skins"), ("Boosts Nav Button", "IconBoosts", None, "Boosts")]


LOCK_TEXTS = {"lockedmsgforCore": "Clear stage 3 to unlock Cores",
              "lockedmsgforDrone": "Clear stage 5 to unlock Drones",
              "lockedmsgforAsend": "Clear stage 3 to unlock Ascend"}


def bottom_nav():
    kids = []
    visible = [n for n in NAV if n[1]]
    step = 1.0 / len(visible)
    for name, icon, lock_msg, label in NAV:
        path = f"{ROOT}/Bottom Nav/{name}"
        if not icon:
            kids.append(obj(name, rect((0, 0.5), pos=(-200, 0), size=(10, 10)),
                            [image("UIButtonBlue", sliced=True, raycast=True), button(path)], active=False))
            continue
        i = visible.index((name, icon, lock_msg, label))
        children = [obj("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -12), size=(96, 96)),
                        [image(icon, preserveAspect=True)])]
        if lock_msg:
            children.append(obj("locked", stretch(), [image("UICardShade", sliced=True)], [
                obj("Lock", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(72, 72)),
                    [image("IconLock", preserveAspect=True)])], active=False))
        children.append(obj("Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 10), size=(-8, 40)),
                            [text(label, 30)]))
        kids.append(obj(name, rect((i * step, 0.5), ((i + 1) * step, 0.5), pos=(0, 0), size=(-12, 168)),
                        [image("UIButtonBlue", sliced=True, raycast=True), button(path)], children))
    for name, icon, lock_msg, label in NAV:
        if lock_msg:
            i = [n[0] for n in visible].index(name)
            centre = min(max((i + 0.5) * step, 0.28), 0.72)
            kids.append(obj(lock_msg, rect((centre, 1), pivot=(0.5, 0), pos=(0, 16), size=(580, 90)),
                            [image("UIPanelLight", color="#1B2A50", sliced=True)],
                            [obj("Text", stretch(16, 16, 8, 8), [text(LOCK_TEXTS[lock_msg], 30)])], active=False))
    return obj("Bottom Nav", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 200)),
               [image("UIPanel", sliced=True)], kids)


PANELS = [("Guns", "Guns Close Button", "GUNS"), ("Cores", "Core Close Button", "CORES"),
          ("Drones", "Pet Close Button", "DRONES"), ("Rebirth", "Rebirth Close Button", "ASCEND"),
          ("Skins", "Skins Close Button", "SKINS"), ("Boosts", "Boosts Close Button", "BOOSTS")]


def tab_panel(name, close, title):
    return obj(name, stretch(24, 24, 150, 214), [image("UIPanelLight", color="#1A2850", sliced=True, raycast=True)], [
        obj("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -24), size=(-200, 80)), [text(title, 60)]),
        obj(close, rect((1, 1), pivot=(1, 1), pos=(-18, -18), size=(96, 96)),
            [image("UIButtonGray", sliced=True, raycast=True), button(f"{ROOT}/{name}/{close}")],
            [obj("Label", stretch(), [text("X", 48)])]),
    ], active=False)


def labelled_button(name, path, sprite, label, r, size=40, active=True):
    return obj(name, r, [image(sprite, sliced=True, raycast=True), button(path)],
               [obj("Label", stretch(8, 8, 4, 4), [text(label, size)])], active=active)


def settings_panel():
    win = f"{ROOT}/SettingPanel/Window"
    rows = []
    for i, (row, label) in enumerate([("soundbg", "Sound"), ("musicbg", "Music")]):
        rp = f"{win}/{row}"
        rows.append(obj(row, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150 - i * 150), size=(660, 120)),
                        [image("UIPanel", sliced=True)], [
            obj("Label", stretch(l=40, r=300), [text(label, 52, "Left")]),
            labelled_button("toggleon", f"{rp}/toggleon", "UIButtonGreen", "ON",
                            rect((1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(220, 96)), 44),
            labelled_button("toggleoff", f"{rp}/toggleoff", "UIButtonGray", "OFF",
                            rect((1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(220, 96)), 44, active=False),
        ]))
    return obj("SettingPanel", stretch(), [image(color="#00000099", raycast=True)], [
        obj("Window", rect((0.5, 0.5), pos=(0, 40), size=(780, 700)), [image("UIPanelLight", color="#2A3F73", sliced=True)],
            [obj("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(600, 80)), [text("SETTINGS", 64)])] + rows + [
            labelled_button("contactus", f"{win}/contactus", "UIButtonBlue", "Contact Us",
                            rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(420, 110)), 48),
            labelled_button("CrossBtn", f"{win}/CrossBtn", "UIButtonGray", "X",
                            rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(96, 96)), 48),
        ]),
    ], active=False)


def leaderboard_row(name, rank, player, stage, sprite, y=None, stage_color="#FFE14D"):
    r = rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 96)) if y is None else \
        rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, y), size=(-48, 110))
    comps = [image(sprite, sliced=True)]
    if y is None:
        comps.append({"type": "LayoutElement", "preferredHeight": 96, "minHeight": 96})
    return obj(name, r, comps, [
        obj("Rank Number", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(110, 80)), [text(rank, 40)]),
        obj("Player Name", stretch(l=140, r=300), [text(player, 40, "Left", richText=False)]),
        obj("Stage Text", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(280, 80)),
            [text(stage, 36, "Right", color=stage_color)]),
    ])


def leaderboard_panel():
    lp = f"{ROOT}/LeaderBoard"
    content = obj("Content", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 0)),
                  [{"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": True,
                    "childControlHeight": True, "childForceExpandWidth": True, "childForceExpandHeight": False},
                   {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                  [leaderboard_row("Row 1", "1", "PLAYER", "STAGE 0", "UIPanel")])
    scroll = obj("Leaderboard Rows Scroll View", stretch(30, 30, 140, 170),
                 [image(color="#00000040", raycast=True), {"type": "RectMask2D"},
                  {"type": "ScrollRect", "content": {"ref": lp + "/Panelbg/Leaderboard Rows Scroll View/Content",
                                                     "component": "RectTransform"},
                   "horizontal": False, "vertical": True, "movementType": "Clamped"}], [content])
    return obj("LeaderBoard", stretch(), [image(color="#00000099", raycast=True),
                                          {"type": "CustomLeaderboardPanelController"}], [
        obj("Panelbg", stretch(40, 40, 180, 250), [image("UIPanelLight", color="#2A3F73", sliced=True)], [
            obj("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(700, 80)), [text("LEADERBOARD", 60)]),
            scroll,
            leaderboard_row("youimagebg", "-", "YOU", "STAGE 0", "UIButtonYellow", y=30, stage_color="#FFFFFF"),
            labelled_button("Leaderboard Close Button", lp + "/Panelbg/Leaderboard Close Button", "UIButtonGray", "X",
                            rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(96, 96)), 48),
        ]),
    ], active=False)


def sounds():
    def source(name, clip, loop=False, play=False, volume=1.0):
        return obj(name, rect(), [{"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": play,
                                   "volume": volume}])
    return obj("Sounds", rect(), None, [
        source("Click Audio", "Pop 6", volume=0.8),
        source("Merge Audio", "Prize Wheel Spin 2 Reward"),
        source("slotsadded", "Slot Added"),
        source("gotch", "Gacha Draw"),
        source("completeAudio", "Stage Complete"),
        source("FailAudio", "Stage Failed"),
        source("GunFire", "Gun Shot", volume=0.45),
        source("Background Music", "Music Loop", loop=True, play=True, volume=0.5),
    ])


def tap_feedback():
    def part(name, sprite, pos, size, color):
        return obj(name, rect(pos=pos, size=size), [image(sprite, color=color)])
    parts = [part("Ring", "TapRing", (0, 0), (150, 150), "#7FF6FFE0")]
    for i, (x, y) in enumerate([(-58, 40), (60, 46), (-46, -56), (52, -50)]):
        parts.append(part(f"Sparkle {i + 1}", "TapSparkle", (x, y), (40, 40), "#FFFFFFFF"))
    for i, (x, y) in enumerate([(0, 70), (70, 0), (0, -70), (-70, 0)]):
        parts.append(part(f"Dot {i + 1}", "TapDot", (x, y), (16, 16), "#B8FBFFFF"))
    parts.append(part("Center_Glint", "TapGlint", (0, 0), (64, 64), "#FFFFFFFF"))
    return obj("tap_Glow_Cyan", rect(size=(170, 170)),
               [image("TapGlow", color="#7FF6FFCC"), {"type": "TapFeedbackAnimator", "duration": 0.3}], parts)


def manager():
    c = {"type": "UIManager", "safeAreaRoot": {"ref": ROOT, "component": "RectTransform"},
         "battlePanel": ref("Battle")}
    for field, name in [("gunsPanel", "Guns"), ("fishPanel", "Cores"), ("petPanel", "Drones"),
                        ("rebirthPanel", "Rebirth"), ("skinsPanel", "Skins"), ("boostsPanel", "Boosts")]:
        c[field] = ref(name)
    c["moneyBalanceText"] = ref("Top Bar/Money Balance/Money Text", "Text")
    c["diamondBalanceText"] = ref("Top Bar/Diamond Balance/Diamond Text", "Text")
    c["orangeBalanceText"] = ref("Top Bar/Plasma Balance/Plasma Text", "Text")
    c["missionButton"] = ref("Top Bar/Missions Button", "Button")
    c["leaderboardButton"] = ref("Top Bar/Leaderboard Button", "Button")
    c["leaderboardPanel"] = ref("LeaderBoard")
    for field, name in [("battleNavButton", "Battle Nav Button"), ("gunsNavButton", "Guns Nav Button"),
                        ("fishNavButton", "Cores Nav Button"), ("petNavButton", "Drones Nav Button"),
                        ("rebirthNavButton", "Rebirth Nav Button"), ("skinsNavButton", "Skins Nav Button"),
                        ("boostsNavButton", "Boosts Nav Button")]:
        c[field] = ref("Bottom Nav/" + name, "Button")
    c["boostsCloseButton"] = ref("Boosts/Boosts Close Button", "Button")
    strip = "Battle/Battle Strip/"
    c["stageLabel"] = ref(strip + "Stage Label", "Text")
    c["stageLevelIndicators"] = [
        {k: ref(f"{strip}Level Markers/Level {i}/{k}") for k in ("Default", "Progress", "Completed")}
        for i in range(1, 6)]
    c["timerFill"] = ref(strip + "Kill Row/Kill Bar/Kill Fill", "Image")
    c["mainBattleTimerFill"] = ref(strip + "Time Row/Time Bar/Time Fill", "Image")
    c["timerText"] = ref(strip + "Time Row/Timer Text", "Text")
    c["passFailText"] = ref("Battle/Banner/Banner Text", "Text")
    c["passFailBackground"] = ref("Battle/Banner/Banner Background", "Image")
    c["passFailGroup"] = ref("Battle/Banner", "CanvasGroup")
    c["autoBattleToggle"] = ref(strip + "Auto Toggle", "Toggle")
    c["autoToggleLabel"] = ref(strip + "Auto Toggle/Auto Label", "Text")
    c["upgradeFillAnimationSeconds"] = 0.35
    for field, label in [("Power", "Power"), ("Speed", "Speed"), ("Money", "Gold")]:
        row = f"Battle/Upgrade Rows/{label} Upgrade Button/"
        c[f"battle{field}SummaryText"] = ref(row + f"{label} Title", "Text")
        c[f"battle{field}ValueText"] = ref(row + f"{label} Value", "Text")
        c[f"battle{field}CostText"] = ref(row + f"{label} Cost Row/{label} Cost", "Text")
        c[f"battle{field}UpgradeButton"] = ref(f"Battle/Upgrade Rows/{label} Upgrade Button", "Button")
    return c


def main():
    battle = obj("Battle", stretch(), None, [battle_strip(), banner(), upgrade_rows()])
    root = obj(ROOT, stretch(), [manager()],
               [battle] + [tab_panel(*p) for p in PANELS] + [top_bar(), bottom_nav(), settings_panel(),
                                                                 leaderboard_panel(), sounds(), tap_feedback()])

    def walk(o):
        if "components" in o:
            o["components"] = [fix_image(c) for c in o["components"]]
        for ch in o.get("children", []):
            walk(ch)
    walk(root)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        json.dump({"objects": [root]}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
