#!/usr/bin/env python3
"""Drafts the live-ops popups as prefab documents under assets/Scenes/Prefabs/: "GamePlay.DailyReward"
(the 7-day login calendar) and "GamePlay.DailyMissions" (the daily mission cards and the monthly pass
with its 26 reward rows), laid out for a 1080x1920 reference canvas and stretching with narrower
ones. Object names are the ones the panels look up. The written documents are the source of truth;
run this only to start them over."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draft_hud_prefab import fix_image, filled, image, obj, rect, stretch, text  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Scenes", "Prefabs")

LOGIN_DIAMONDS = [70, 200, 400, 600, 800, 1000, 1500]
MISSIONS = [("SlayMonsters", "Slay Monsters", "IconSkull", [100, 300, 700, 2000, 10000, 20000, 50000, 100000]),
            ("ClearStages", "Clear Stages", "MarkerCompleted", [5, 15, 50, 100, 300]),
            ("Ascend", "Ascend", "IconRebirth", [1, 3, 4, 5, 6]),
            ("PlayDungeonMine", "Play Dungeon (Mine)", "IconDrones", [1, 2])]
# Level: (free, premium); an int is diamonds, a text "Tier Type" is a gun.
PASS = {1: (200, 600), 2: (240, 720), 3: ("B Single", "A Single"), 4: (320, 960), 5: (350, 1080),
        6: ("B Blast", "A BlastPierce"), 7: (440, 1320), 8: (480, 1440), 9: ("A Single", "S Single"),
        10: (560, 1680), 11: (600, 1800), 12: ("A BlastPierce", "S Missile"), 13: (680, 2040), 14: (720, 2160),
        15: ("S Single", "SS Pierce"), 16: (800, 2400), 17: (840, 2520), 18: ("S Missile", "SS BlastPierce"),
        19: (920, 2760), 20: (960, 2880), 21: ("SS Pierce", "SSS Pierce"), 22: (1040, 3120), 23: (1080, 3240),
        24: ("SS BlastPierce", "SSS BlastPierce"), 25: (1160, 3480), 26: (1200, 3600)}


def refto(root, path, component=None):
    r = {"ref": root + "/" + path if path else root}
    if component:
        r["component"] = component
    return r


def button(root, path):
    return {"type": "Button", "targetGraphic": refto(root, path, "Image")}


def label_button(root, path, name, sprite, label, r, size=40, active=True, extra=None, raycast=True):
    comps = [image(sprite, sliced=True, raycast=raycast)]
    if raycast:
        comps.append(button(root, path + "/" + name if path else name))
    return obj(name, r, comps, [obj("Label", stretch(8, 8, 4, 4), [text(label, size)])] + (extra or []), active=active)


def finish(root_obj):
    def walk(o):
        if "components" in o:
            o["components"] = [fix_image(c) for c in o["components"]]
        for ch in o.get("children", []):
            walk(ch)
    walk(root_obj)
    return {"objects": [root_obj]}


# ---- Login calendar ------------------------------------------------------------------------------

def login_day(root, day, r, gold=False):
    def day_label(label_name, where, size):
        return obj(label_name, where, [text(f"DAY {day}", size, color="#FFFFFF")])

    name = f"Day {day}"
    path = f"Window/Days/{name}"
    amount = LOGIN_DIAMONDS[day - 1]
    if gold:
        art = [obj("Sunburst", rect((0, 0.5), pivot=(0.5, 0.5), pos=(170, 0), size=(280, 280)),
                   [image("LoginSunburst")]),
               obj("Chest", rect((0, 0.5), pivot=(0.5, 0.5), pos=(170, -6), size=(220, 220)),
                   [image("LoginChest", preserveAspect=True)]),
               day_label("Day Label", rect((0.5, 1), pivot=(0.5, 1), pos=(120, -26), size=(460, 70)), 56),
               obj("Diamond Icon", rect((0.5, 0.5), pos=(20, -40), size=(96, 96)),
                   [image("IconDiamond", preserveAspect=True)]),
               obj("Amount", rect((0.5, 0.5), pivot=(0, 0.5), pos=(80, -40), size=(300, 96)),
                   [text(f"{amount}", 72, "Left", color="#FFF3A8")])]
        sprite = "LoginDayCardGold"
    else:
        art = [day_label("Day Label", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -18), size=(-20, 56)), 44),
               obj("Diamond Icon", rect((0.5, 0.5), pos=(0, 6), size=(120, 120)),
                   [image("IconDiamond", preserveAspect=True)]),
               obj("Amount", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 22), size=(-20, 64)),
                   [text(f"{amount}", 56, color="#FFF3A8")])]
        sprite = "LoginDayCard"
    # Claimed: an opaque green card over the day's own (the amount is spent), with the day, a check
    # and "CLAIMED". Upcoming: a dark veil over the dimmed card. Due: the card as it is.
    check = (rect((0, 0.5), pivot=(0.5, 0.5), pos=(170, 0), size=(170, 170)) if gold
             else rect((0.5, 0.5), pos=(0, 2), size=(130, 130)))
    claimed_label = (rect((0.5, 0), pivot=(0.5, 0), pos=(120, 40), size=(460, 70)) if gold
                     else rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 22), size=(-20, 56)))
    overlays = [
        obj("Upcoming", stretch(), [image("LoginUpcomingShade", sliced=True)], active=False),
        obj("Claimed", stretch(), [image("LoginClaimedShade", sliced=True)], [
            art[2 if gold else 0] | {"name": "Claimed Day Label"},
            obj("Check", check, [image("IconCheck", preserveAspect=True)]),
            obj("Claimed Label", claimed_label, [text("CLAIMED", 56 if gold else 40, color="#FFFFFF")])],
            active=False)]
    return obj(name, r, [image(sprite, sliced=True, raycast=True), button(root, path)], art + overlays)


def login_prefab():
    root = "DailyReward"
    days = []
    for i in range(6):
        col, row = i % 3, i // 3
        left = 0.03 + col * 0.32
        days.append(login_day(root, i + 1, rect((left, 1), (left + 0.30, 1), pivot=(0.5, 1),
                                                pos=(0, -row * 345), size=(0, 325))))
    days.append(login_day(root, 7, rect((0.03, 1), (0.97, 1), pivot=(0.5, 1), pos=(0, -700), size=(0, 300)), gold=True))
    panel = {"type": "DailyLoginRewardPanelUI",
             "closeButton": refto(root, "Window/Close Button", "Button"),
             "diamondBalance": refto(root, "Window/Balance/Diamond Text", "Text"),
             "days": [{"Button": refto(root, f"Window/Days/Day {d}", "Button"),
                       "Claimed": refto(root, f"Window/Days/Day {d}/Claimed"),
                       "Upcoming": refto(root, f"Window/Days/Day {d}/Upcoming")} for d in range(1, 8)]}
    window = obj("Window", rect((0.04, 0.5), (0.96, 0.5), pivot=(0.5, 0.5), pos=(0, -30), size=(0, 1360)),
                 [image("UIPanelLight", color="#2A3F73", sliced=True, raycast=True)], [
        obj("Ribbon", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(780, 190)), [image("LoginRibbon")],
            [obj("Title", stretch(60, 60, 30, 50), [text("DAILY REWARD", 64)])]),
        obj("Balance", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(380, 84)), [image("UIPill", sliced=True)], [
            obj("Icon", rect((0, 0.5), pos=(42, 0), size=(70, 70)), [image("IconDiamond", preserveAspect=True)]),
            obj("Diamond Text", stretch(l=84, r=16), [text("0", 44, "Left")])]),
        obj("Days", stretch(l=0, r=0, t=220, b=120), None, days),
        obj("Hint", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 36), size=(-60, 56)),
            [text("Come back every day for bigger rewards!", 36, color="#CFE0FF", outline=False)]),
        label_button(root, "Window", "Close Button", "UIButtonGray", "X",
                     rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(96, 96)), 48),
    ])
    return finish(obj(root, stretch(), [image(color="#000000B0", raycast=True), panel], [window], active=False))


# ---- Daily missions ------------------------------------------------------------------------------

def mission_card(root, content_path, mission, title, icon_name, index, target):
    name = f"Mission {mission} {index + 1}"
    path = f"{content_path}/{name}"
    card = {"type": "DailyMissionCardUI", "missionType": mission, "milestoneIndex": index, "targetAmount": target,
            "xpReward": 0,
            "progressText": refto(root, path + "/Slider/Progress Text", "Text"),
            "xpText": refto(root, path + "/XP Reward/XP Text", "Text"),
            "fillImage": refto(root, path + "/Slider/Fill", "Image"),
            "claimYellowBtn": refto(root, path + "/claimyellow"),
            "claimGrayBtn": refto(root, path + "/claimegray"),
            "claimedBtn": refto(root, path + "/clamied")}
    right = rect((1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(210, 100))
    return obj(name, rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 176)),
               [image("MissionCard", sliced=True), {"type": "LayoutElement", "preferredHeight": 176, "minHeight": 176},
                card], [
        obj("Icon Back", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(130, 130)),
            [image("UIButtonBlue", sliced=True)], [
            obj("Icon", stretch(18, 18, 16, 20), [image(icon_name, preserveAspect=True)])]),
        obj("Title", rect((0, 1), (1, 1), pivot=(0, 1), pos=(166, -18), size=(-640, 54)),
            [text(title, 40, "Left", color="#1D2F8A", outline=False, enableAutoSizing=True, fontSizeMin=26,
                  fontSizeMax=40)]),
        obj("Slider", rect((0, 0), (1, 0), pivot=(0, 0), pos=(166, 26), size=(-420, 56)),
            [image("UIBarBack", sliced=True)], [
            obj("Fill", stretch(5, 5, 5, 5), [filled("UIBarFillGreen", 0.0)]),
            obj("Progress Text", stretch(), [text(f"0/{target}", 34)])]),
        obj("XP Reward", rect((1, 1), pivot=(1, 1), pos=(-240, -14), size=(200, 60)), None, [
            obj("Star", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(56, 56)), [image("IconXpStar", preserveAspect=True)]),
            obj("XP Text", stretch(l=58), [text("5 XP", 36, "Left", color="#7A2FD0", outline=False)])]),
        label_button(root, path, "claimyellow", "UIButtonYellow", "CLAIM", right, 42, active=False),
        label_button(root, path, "claimegray", "UIButtonGray", "CLAIM", right, 42, raycast=False),
        obj("clamied", right, None, [
            obj("Check", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(84, 84)), [image("IconCheck", preserveAspect=True)]),
            obj("Done", stretch(l=92), [text("DONE", 40, "Left", color="#2FB33A", outline=False, enableAutoSizing=True,
                                             fontSizeMin=24, fontSizeMax=40)])], active=False),
    ])


def scroll_view(root, path, name, r, content_children, spacing=14):
    content = obj("Content", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 0)),
                  [{"type": "VerticalLayoutGroup", "spacing": spacing,
                    "padding": {"left": 12, "right": 12, "top": 12, "bottom": 12},
                    "childControlWidth": True, "childControlHeight": True, "childForceExpandWidth": True,
                    "childForceExpandHeight": False},
                   {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], content_children)
    viewport = obj("Viewport", stretch(), [{"type": "RectMask2D"}], [content])
    return obj(name, r, [image(color="#0A112440", raycast=True),
                         {"type": "ScrollRect", "content": refto(root, f"{path}/{name}/Viewport/Content", "RectTransform"),
                          "viewport": refto(root, f"{path}/{name}/Viewport", "RectTransform"),
                          "horizontal": False, "vertical": True, "movementType": "Clamped"}], [viewport])


def reward_view(value, track):
    ink = "#1D4FA8" if track == "free" else "#8A4B00"
    if isinstance(value, int):
        return [obj("Reward Icon", rect((0, 0.5), pivot=(0.5, 0.5), pos=(78, 12), size=(110, 110)),
                    [image("IconDiamond", preserveAspect=True)]),
                obj("Reward Amount", rect((0, 0), pivot=(0.5, 0), pos=(78, 8), size=(160, 48)),
                    [text(f"{value}", 40, color=ink, outline=False)])]
    tier, kind = value.split()
    return [obj("Reward Icon", rect((0, 0.5), pivot=(0.5, 0.5), pos=(84, 14), size=(150, 110)),
                [image(f"Gun_{tier}_{kind}", preserveAspect=True)]),
            obj("Reward Amount", rect((0, 0), pivot=(0.5, 0), pos=(84, 8), size=(170, 48)),
                [text(f"{tier} GUN", 38, color=ink, outline=False)])]


def pass_row(root, content_path, level):
    name = f"Monthly Reward {level:02d}"
    path = f"{content_path}/{name}"
    free, premium = PASS[level]
    ad = 4 <= level <= 25 and (level - 4) % 3 == 0
    slot_btn = rect((1, 0.5), pivot=(1, 0.5), pos=(-18, 0), size=(190, 104))
    free_path = f"{path}/lvlfreebg/Free Reward"
    prem_path = f"{path}/preimumbg/Premium Reward"
    lock = obj("Lock", rect((1, 0.5), pivot=(1, 0.5), pos=(-60, 0), size=(90, 90)), [image("IconLock", preserveAspect=True)])
    free_children = reward_view(free, "free") + [
        label_button(root, free_path, "Free Claim", "UIButtonGreen", "CLAIM", slot_btn, 40, active=False),
        obj("clamiedsuccessfully", slot_btn, None, [
            obj("Check", rect((0.5, 0.5), size=(96, 96)), [image("IconCheck", preserveAspect=True)])], active=False),
        obj("claimgray", stretch(), [image("PassLockShade", sliced=True)], [lock], active=False)]
    if ad:
        free_children += [
            label_button(root, free_path, "claimyellowwithad", "UIButtonYellow", "", slot_btn, 36, active=False, extra=[
                obj("Ad Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(70, 70)), [image("IconAdVideo", preserveAspect=True)]),
                obj("Ad Label", stretch(l=84, r=8), [text("FREE", 36)])]),
            # Locked, an ad row is shaded like every other locked row, its ad button greyed on top.
            obj("claimgraywithad", stretch(), [image("PassLockShade", sliced=True)], [
                obj("Ad Lock Button", slot_btn, [image("UIButtonGray", sliced=True)], [
                    obj("Ad Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(70, 70)),
                        [image("IconAdVideo", preserveAspect=True)]),
                    obj("Lock", rect((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(70, 70)),
                        [image("IconLock", preserveAspect=True)])])],
                active=False)]
    premium_children = reward_view(premium, "premium") + [
        label_button(root, prem_path, "Premium Claim", "UIButtonGreen", "CLAIM", slot_btn, 40, active=False),
        obj("Premiumclamiedsuccessfully", slot_btn, None, [
            obj("Check", rect((0.5, 0.5), size=(96, 96)), [image("IconCheck", preserveAspect=True)])], active=False),
        obj("Premiumclaimgray", stretch(), [image("PassLockShade", sliced=True)],
            [obj("Lock", rect((1, 0.5), pivot=(1, 0.5), pos=(-60, 0), size=(90, 90)), [image("IconLock", preserveAspect=True)])],
            active=False),
        obj("Premiumlocked", stretch(), [image("PassLockShade", sliced=True)],
            [obj("Crown", rect((1, 0.5), pivot=(1, 0.5), pos=(-56, 0), size=(100, 100)), [image("IconCrown", preserveAspect=True)])])]
    return obj(name, rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 176)),
               [{"type": "LayoutElement", "preferredHeight": 176, "minHeight": 176}], [
        obj("lvlfreebg", rect((0, 0), (0.455, 1), pivot=(0.5, 0.5), size=(0, 0)), [image("PassRowFree", sliced=True)],
            [obj("Free Reward", stretch(), None, free_children)]),
        obj("preimumbg", rect((0.545, 0), (1, 1), pivot=(0.5, 0.5), size=(0, 0)), [image("PassRowPremium", sliced=True)],
            [obj("Premium Reward", stretch(), None, premium_children)]),
        obj("Level Badge", rect((0.5, 0.5), pos=(0, 0), size=(96, 96)), [image("PassLevelBadge")],
            [obj("Level Number", stretch(), [text(f"{level}", 44)])]),
    ])


def monthly_panel(root, path):
    p = f"{path}/Monthly"
    header = obj("Monthly Header", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 236)),
                 [image("PassHeader", sliced=True)], [
        obj("Month", rect((0, 1), pivot=(0, 1), pos=(30, -22), size=(420, 64)), [text("JANUARY", 54, "Left")]),
        obj("Level Pill", rect((1, 1), pivot=(1, 1), pos=(-24, -14), size=(240, 84)), [image("UIPill", sliced=True)], [
            obj("Star", rect((0, 0.5), pos=(40, 0), size=(64, 64)), [image("IconXpStar", preserveAspect=True)])]),
        obj("level", rect((1, 1), pivot=(1, 1), pos=(-36, -14), size=(160, 84)), [text("Lv. 1", 46, "Left", color="#FFE14D")]),
        obj("Timer Icon", rect((0, 1), pivot=(0, 1), pos=(30, -98), size=(48, 48)), [image("IconTimer", preserveAspect=True)]),
        obj("time", rect((0, 1), pivot=(0, 1), pos=(88, -96), size=(300, 52)),
            [text("30d left", 38, "Left", color="#D6E6FF", outline=False)]),
        obj("XP Progress Background", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 26), size=(-60, 58)),
            [image("UIBarBack", sliced=True)], [
            obj("XP Progress Fill", stretch(5, 5, 5, 5), [filled("UIBarFillYellow", 0.0)])]),
        # Over the bar, not inside it: the panel looks for it directly under the header.
        obj("XP", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 26), size=(-60, 58)), [text("0/100 XP", 36)]),
    ])
    columns = obj("Columns", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -244), size=(0, 52)), None, [
        obj("Free Column", rect((0, 0), (0.455, 1), size=(0, 0)), [text("FREE", 38, color="#9FC2FF")]),
        obj("Premium Column", rect((0.545, 0), (1, 1), size=(0, 0)), [text("PREMIUM", 38, color="#FFD66B")])])
    rows = [pass_row(root, f"{p}/Monthly Rewards Scroll View/Viewport/Content", lvl) for lvl in range(1, 27)]
    scroll = scroll_view(root, p, "Monthly Rewards Scroll View", stretch(0, 0, 304, 160), rows, spacing=12)
    premium = obj("Premium Button", rect((0, 0), (0.56, 0), pivot=(0.5, 0), pos=(0, 16), size=(-20, 128)),
                  [image("UIButtonPurple", sliced=True, raycast=True), button(root, f"{p}/Premium Button")], [
        obj("Crown", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 4), size=(90, 90)), [image("IconCrown", preserveAspect=True)]),
        obj("Label", rect((0, 1), (1, 1), pivot=(0, 1), pos=(120, -12), size=(-130, 56)), [text("PREMIUM PASS", 40, "Left", enableAutoSizing=True, fontSizeMin=26, fontSizeMax=40)]),
        obj("Price Text", rect((0, 0), (1, 0), pivot=(0, 0), pos=(120, 12), size=(-130, 52)),
            [text("$4.99", 40, "Left", color="#FFE14D")]),
        obj("Premiumactive", stretch(), [image("UIButtonGreen", sliced=True)], [
            obj("Check", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(84, 84)), [image("IconCheck", preserveAspect=True)]),
            obj("Active Label", stretch(l=110), [text("PREMIUM ACTIVE", 40, "Left")])], active=False),
    ])
    claim_all = obj("Claim All Button", rect((0.58, 0), (1, 0), pivot=(0.5, 0), pos=(0, 16), size=(-20, 128)),
                    [image("UIButtonYellow", sliced=True, raycast=True), button(root, f"{p}/Claim All Button")], [
        obj("Label", stretch(8, 8, 4, 4), [text("CLAIM ALL", 48)]),
        obj("claimgray", stretch(), [image("UIButtonGray", sliced=True)], [obj("Label", stretch(8, 8, 4, 4),
                                                                                  [text("CLAIM ALL", 48, color="#D0D4DE")])]),
    ])
    # Over the daily list and its footer, below the tabs.
    return obj("Monthly", stretch(24, 24, 250, 24), [image("UIPanelLight", color="#22345F", sliced=True, raycast=True),
                                                {"type": "MonthlyMissionsPanelUI"}],
               [header, columns, scroll, premium, claim_all], active=False)


def missions_prefab():
    root = "DailyMissions"
    bg = "boostsPanelbg"
    content_path = f"{bg}/Daily Missions Scroll View/Viewport/Content"
    cards = [mission_card(root, content_path, m, title, icon, i, t)
             for m, title, icon, targets in MISSIONS for i, t in enumerate(targets)]
    tab = lambda name, sprite, label, x0, x1, active, color: obj(  # noqa: E731
        name, rect((x0, 1), (x1, 1), pivot=(0.5, 1), pos=(0, -120), size=(0, 110)),
        [image(sprite, sliced=True, raycast=True), button(root, f"{bg}/{name}")],
        [obj("Label", stretch(8, 8, 4, 4), [text(label, 46, color=color, outline=color == "#FFFFFF")])], active=active)
    panel = {"type": "DailyMissionsPanelUI", "claimAllButton": refto(root, f"{bg}/Daily Footer/Claim All", "Button"),
             "claimAllText": refto(root, f"{bg}/Daily Footer/Claim All/Label", "Text")}
    footer = obj("Daily Footer", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 20), size=(-48, 130)), None, [
        obj("Timer Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(70, 70)), [image("IconTimer", preserveAspect=True)]),
        obj("Resets In", rect((0, 0.5), pivot=(0, 0.5), pos=(92, 24), size=(300, 44)),
            [text("RESETS IN", 32, "Left", color="#9FC2FF", outline=False)]),
        obj("Reset Timer", rect((0, 0.5), pivot=(0, 0.5), pos=(92, -18), size=(300, 60)),
            [text("00:00:00", 50, "Left", color="#FFFFFF"), {"type": "DailyMissionTimerUI"}]),
        label_button(root, f"{bg}/Daily Footer", "Claim All", "UIButtonYellow", "CLAIM ALL",
                     rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(420, 120)), 48),
    ])
    window = obj(bg, stretch(30, 30, 150, 150), [image("UIPanelLight", color="#2A3F73", sliced=True, raycast=True)], [
        obj("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(700, 84)), [text("MISSIONS", 64)]),
        label_button(root, bg, "crossBtn", "UIButtonGray", "X", rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(96, 96)), 48),
        tab("dailywhite", "MissionTabWhite", "DAILY", 0.04, 0.49, False, "#2A3F73"),
        tab("dailyyellow", "MissionTabYellow", "DAILY", 0.04, 0.49, True, "#FFFFFF"),
        tab("monthlywhite", "MissionTabWhite", "MONTHLY", 0.51, 0.96, True, "#2A3F73"),
        tab("monthlyyellow", "MissionTabYellow", "MONTHLY", 0.51, 0.96, False, "#FFFFFF"),
        scroll_view(root, bg, "Daily Missions Scroll View", stretch(24, 24, 250, 170), cards),
        footer,
        monthly_panel(root, bg),
    ])
    return finish(obj(root, stretch(), [image(color="#000000B0", raycast=True), panel], [window], active=False))


def main():
    for name, doc in (("GamePlay.DailyReward", login_prefab()), ("GamePlay.DailyMissions", missions_prefab())):
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
