#!/usr/bin/env python3
"""Drafts the skins, rebirth, drones and cores screens: their art under assets/Art/UI/<Screen>/,
their panel prefabs (GamePlay.Skins, GamePlay.Rebirth, GamePlay.Drones, GamePlay.Cores) and the
HUD's hooks into them (each panel becomes a reference to its prefab; the screen shell's UIManager
gets the panels' fields). Laid out for a 1080x1920 reference canvas. The written files are the
source of truth; run this only to start them over (the HUD edit is idempotent)."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import draft_hud_prefab as hud  # noqa: E402
from draft_hud_prefab import rect, stretch, obj, image, text, fix_image  # noqa: E402
from draft_guns_screen import svg, grad, pill, write_prefab, PREFABS  # noqa: E402

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# Tier t wears the look SKIN_LOOKS[t - 1] (the art's own order, after the default look).
SKIN_LOOKS = ["Skin1", "Skin2", "Skin3", "Skin4", "Skin5", "RescueMedic", "PandaPilot", "AbyssDiver", "ReactorRanger",
              "SharkPilot", "NeonRacer", "CrimsonSamurai", "LavaForge", "EclipseKnight", "CrystalSentinel"]
SKIN_CARDS = ["Skin Card 1 - Space Ranger", "Skin Card 2 - Shadow Vanguard", "Skin Card 3 - Astro Scout",
              "Skin Card 4 - Nebula Mystic", "Skin Card 5 - Solar Paladin", "Skin Card 6 - Rescue Medic",
              "Skin Card 7 - Panda Pilot", "Skin Card 8- Abyss Driver", "Skin Card 9- Reactor ranger",
              "Skin Card 10- shark pilot", "Skin Card 11- neon Racer", "Skin Card 12- Crimson Samurai",
              "Skin Card 13- Lava Forge", "Skin Card 14 - Eclipse Knight", "Skin Card 15 - Crystal Sentinel"]


def write_art(folder, name, text_, meta=None):
    out = os.path.join(ASSETS, "Art", "UI", folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".svg"), "w") as f:
        f.write(text_)
    if meta:
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(meta, f)
            f.write("\n")


def write_json(folder, name, data):
    out = os.path.join(ASSETS, "Art", "UI", folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def button(path):
    return {"type": "Button", "targetGraphic": {"ref": path, "component": "Image"}}


def labelled(name, path, sprite, label, r, size=44, extra=None):
    return obj(name, r, [image(sprite, sliced=True, raycast=True), button(path)],
               [obj("Label", stretch(10, 10, 6, 6), [text(label, size, enableAutoSizing=True, fontSizeMin=18,
                                                         fontSizeMax=size)])] + (extra or []))


def close_button(panel, name):
    return obj(name, rect((1, 1), pivot=(1, 1), pos=(-18, -18), size=(96, 96)),
               [image("UIButtonGray", sliced=True, raycast=True), button(f"{panel}/{name}")],
               [obj("Label", stretch(), [text("X", 48)])])


def title(label):
    return obj("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -24), size=(-560, 80)), [text(label, 60)])


# ---- Skins

def skins_art():
    write_art("Skins", "SkinCardFrame", svg(96, 96, '<rect x="2" y="5" width="92" height="89" rx="22" fill="#152247"/>'
                                                    '<rect x="4" y="2" width="88" height="86" rx="20" fill="url(#g)" '
                                                    'stroke="#6f8fe0" stroke-width="4"/>',
                                            grad("g", "#3a5cb0", "#1d2f66")), {"border": [30, 30, 30, 30]})
    write_art("Skins", "SkinSelectedGlow", svg(96, 96, '<rect x="3" y="3" width="90" height="90" rx="22" fill="#ffe14d" '
                                                       'fill-opacity="0.18" stroke="#ffe14d" stroke-width="7"/>'),
              {"border": [30, 30, 30, 30]})
    write_art("Skins", "SkinLockShade", svg(96, 96, '<rect x="2" y="2" width="92" height="92" rx="22" fill="#0a1024" '
                                                    'fill-opacity="0.62"/>'), {"border": [30, 30, 30, 30]})
    write_art("Skins", "SkinPodium", svg(320, 96, '<ellipse cx="160" cy="58" rx="156" ry="34" fill="#0d1733"/>'
                                                  '<ellipse cx="160" cy="48" rx="150" ry="32" fill="url(#g)" '
                                                  'stroke="#9fdcff" stroke-width="4"/>',
                                         grad("g", "#6fd3ff", "#2a6fd6")))
    write_art("Skins", "SkinPreviewBack", svg(96, 96, '<rect x="2" y="2" width="92" height="92" rx="26" fill="url(#g)" '
                                                      'stroke="#9fb6e8" stroke-width="4"/>',
                                              '<radialGradient id="g" cx="0.5" cy="0.4" r="0.7">'
                                              '<stop offset="0" stop-color="#4d7de0"/>'
                                              '<stop offset="1" stop-color="#16224a"/></radialGradient>'),
              {"border": [32, 32, 32, 32]})
    # The preview jumps on the spot: the look's idle frames, quicker.
    for look in SKIN_LOOKS:
        write_json("Skins", f"SkinPreview_{look}.controller.json",
                   {"states": [{"name": "SmallJump", "frames": [f"Hero_{look}_Idle_{i}" for i in range(4)],
                                "frameRate": 8, "loop": True}]})


def skin_card(i):
    name = SKIN_CARDS[i]
    return obj(name, rect(size=(172, 214)), [image("SkinCardFrame", sliced=True, raycast=True),
                                            button(f"Skins/Skin Cards Scroll/Viewport/Skin Cards/{name}")], [
        obj("skinselected", stretch(-6, -6, -6, -6), [image("SkinSelectedGlow", sliced=True)], active=False),
        obj("Skin Image", stretch(8, 8, 8, 30), [image(f"Hero_{SKIN_LOOKS[i]}_Idle_0", preserveAspect=True)]),
        obj("Tier Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 6), size=(-12, 34)),
            [text(str(i + 1), 28, enableAutoSizing=True, fontSizeMin=14, fontSizeMax=28)]),
        obj("locked", stretch(), [image("SkinLockShade", sliced=True)],
            [obj("Lock", rect((0.5, 0.5), pos=(0, 10), size=(70, 70)), [image("IconLock", preserveAspect=True)])],
            active=False),
        obj("Selected Check", rect((1, 1), pivot=(1, 1), pos=(-6, -6), size=(48, 48)),
            [image("UICheckOn", preserveAspect=True)], active=False),
    ])


def bonus_row(label, icon, value_name, y):
    return obj(f"{label} Bonus Row", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, y), size=(0, 64)),
               [image("UIPill", sliced=True)], [
        obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(52, 52)), [image(icon, preserveAspect=True)]),
        obj("Label", stretch(l=72, r=150), [text(label, 34, "Left", color="#CFE0FF", outline=False)]),
        obj(value_name, rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(150, 56)),
            [text("+0%", 36, "Right", color="#9DFF6A")]),
    ])


def skins_panel():
    p = "Skins"
    cards = obj("Skin Cards", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 700)),
                [{"type": "GridLayoutGroup", "cellSize": [172, 214], "spacing": [12, 14],
                  "padding": {"left": 8, "right": 8, "top": 12, "bottom": 12},
                  "constraint": "FixedColumnCount", "constraintCount": 5, "childAlignment": "UpperCenter"},
                 {"type": "GridCellsFitWidth"}],
                [skin_card(i) for i in range(15)])
    scroll = obj("Skin Cards Scroll", stretch(24, 24, 842, 30),
                 [image("UIPanel", sliced=True, raycast=True),
                  {"type": "ScrollRect", "content": {"ref": f"{p}/Skin Cards Scroll/Viewport/Skin Cards",
                                                     "component": "RectTransform"},
                   "viewport": {"ref": f"{p}/Skin Cards Scroll/Viewport", "component": "RectTransform"},
                   "horizontal": False, "vertical": True, "movementType": "Clamped"}],
                 [obj("Viewport", stretch(6, 6, 6, 6), [image(color="#FFFFFF01", raycast=True), {"type": "RectMask2D"}],
                      [cards])])
    preview = obj("Skin Preview", rect((0, 1), (0.46, 1), pivot=(0.5, 1), pos=(12, -130), size=(-24, 560)),
                  [image("SkinPreviewBack", sliced=True)], [
        obj("Podium", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(360, 108)), [image("SkinPodium")]),
        obj("Selected Skin Character", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(400, 400)),
            [image("Hero_Skin1_Idle_0", preserveAspect=True),
             {"type": "Animator", "runtimeAnimatorController": "SkinPreview_Skin1", "updateMode": "UnscaledTime"}]),
    ])
    info = obj("Skin Info", rect((0.46, 1), (1, 1), pivot=(0.5, 1), pos=(-12, -130), size=(-24, 560)), None, [
        obj("Selected Skin Name", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -10), size=(0, 76)),
            [text("SPACE RANGER", 48, color="#FFE14D", enableAutoSizing=True, fontSizeMin=24, fontSizeMax=48)]),
        obj("Preview Equipped Text", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -88), size=(0, 44)),
            [text("EQUIPPED", 30, color="#9FC2FF", outline=False)]),
        bonus_row("Power", "IconPower", "Power Bonus Value", -150),
        bonus_row("Speed", "IconSpeed", "Speed Bonus Value", -228),
        bonus_row("Money", "IconMoney", "Money Bonus Value", -306),
        obj("Skin Action Bar", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 10), size=(0, 150)), None, [
            obj("Skin Action Button", stretch(), [image("UIButtonGreen", sliced=True, raycast=True),
                                                  button(f"{p}/Skin Info/Skin Action Bar/Skin Action Button")], [
                obj("Skin Action Text", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -10), size=(-20, 70)),
                    [text("GET SKIN", 50)]),
                obj("Price Row", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(240, 56)), None, [
                    obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(50, 50)),
                        [image("IconDiamond", preserveAspect=True)]),
                    obj("Skin Action Price", stretch(l=64), [text("100", 42, "Left")])]),
            ]),
            obj("Equipped", stretch(), [image("UIButtonGray", sliced=True)], [
                obj("Check", rect((0, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(70, 70)),
                    [image("UICheckOn", preserveAspect=True)]),
                obj("Label", stretch(l=100, r=20), [text("EQUIPPED", 50)])], active=False),
        ]),
    ])
    return obj(p, stretch(24, 24, 150, 214), [image("UIPanelLight", color="#1A2850", sliced=True, raycast=True)], [
        title("SKINS"),
        pill("Skins Diamond Pill", (26, -26), (250, 84), "IconDiamond", "Diamond Value", "100"),
        pill("Owned Skins Pill", (-132, -26), (180, 84), None, "Owned Skin Count", "1/15", anchor=(1, 1), pivot=(1, 1)),
        close_button(p, "Skins Close Button"),
        preview, info,
        obj("Skins Hint", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -700), size=(-80, 120)),
            [text("Tap a skin to preview it; owned skins are worn at once.", 30, color="#CFE0FF", outline=False,
                  enableWordWrapping=True)]),
        scroll,
    ], active=False)


# ---- Rebirth

def rebirth_art():
    write_art("Rebirth", "RebirthRowBack", svg(96, 96, '<rect x="2" y="5" width="92" height="89" rx="24" fill="#2a1550"/>'
                                                       '<rect x="4" y="2" width="88" height="86" rx="22" fill="url(#g)" '
                                                       'stroke="#c68cff" stroke-width="4"/>',
                                               grad("g", "#5a2fa0", "#30186a")), {"border": [34, 34, 34, 34]})
    write_art("Rebirth", "RebirthHeroBack", svg(96, 96, '<rect x="2" y="2" width="92" height="92" rx="28" fill="url(#g)" '
                                                        'stroke="#ffb8f0" stroke-width="4"/>',
                                                '<radialGradient id="g" cx="0.3" cy="0.3" r="0.9">'
                                                '<stop offset="0" stop-color="#d04fc0"/>'
                                                '<stop offset="1" stop-color="#2a1550"/></radialGradient>'),
              {"border": [34, 34, 34, 34]})
    write_art("Rebirth", "RebirthArrow", svg(64, 48, '<polygon points="4,16 36,16 36,4 60,24 36,44 36,32 4,32" '
                                                     'fill="#9dff6a" stroke="#1a6b22" stroke-width="4" '
                                                     'stroke-linejoin="round"/>'))


def rebirth_row(label, icon, y):
    path = f"Rebirth/Rebirth Upgrade Container/{label} Row"
    return obj(f"{label} Row", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, y), size=(0, 200)),
               [image("RebirthRowBack", sliced=True)], [
        obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(110, 110)), [image(icon, preserveAspect=True)]),
        obj("Name", rect((0, 1), (0.62, 1), pivot=(0, 1), pos=(150, -18), size=(-150, 56)),
            [text(label.upper(), 38, "Left")]),
        obj("Level", rect((0, 1), (0.62, 1), pivot=(0, 1), pos=(150, -76), size=(-150, 44)),
            [text("LEVEL 0", 32, "Left", color="#FFE14D", outline=False)]),
        obj("Current", rect((0, 0), pivot=(0, 0), pos=(150, 22), size=(170, 56)), [text("+0%", 38, "Left")]),
        obj("Arrow", rect((0, 0), pivot=(0, 0), pos=(320, 30), size=(56, 42)), [image("RebirthArrow", preserveAspect=True)]),
        obj("Next", rect((0, 0), pivot=(0, 0), pos=(390, 22), size=(170, 56)),
            [text("+0%", 38, "Left", color="#9DFF6A")]),
        obj("Upgrade Button", rect((1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(300, 150)),
            [image("UIButtonGreen", sliced=True, raycast=True), button(f"{path}/Upgrade Button")], [
            obj("Label", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -12), size=(-16, 56)), [text("UPGRADE", 40)]),
            obj("Cost Row", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(220, 56)), None, [
                obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(50, 50)),
                    [image("IconRebirth", preserveAspect=True)]),
                obj("Cost", stretch(l=62), [text("1", 40, "Left")])]),
        ]),
    ])


def rebirth_panel():
    p = "Rebirth"
    hero = obj("Rebirth Summary", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -130), size=(-48, 380)),
               [image("RebirthHeroBack", sliced=True)], [
        obj("Emblem", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 10), size=(250, 250)),
            [image("IconRebirth", preserveAspect=True)]),
        obj("Best Label", rect((0, 1), (1, 1), pivot=(0, 1), pos=(310, -28), size=(-330, 44)),
            [text("BEST REACHED", 30, "Left", color="#FFD0F4", outline=False)]),
        obj("Rebirth Stage Text", rect((0, 1), (1, 1), pivot=(0, 1), pos=(310, -72), size=(-330, 70)),
            [text("STAGE 1-1", 56, "Left", color="#FFE14D")]),
        obj("Reward Label", rect((0, 1), (1, 1), pivot=(0, 1), pos=(310, -160), size=(-330, 44)),
            [text("ASCEND REWARD", 30, "Left", color="#FFD0F4", outline=False)]),
        obj("Reward Icon", rect((0, 1), pivot=(0, 1), pos=(310, -206), size=(72, 72)),
            [image("IconRebirth", preserveAspect=True)]),
        obj("Rebirth Reward Text", rect((0, 1), (1, 1), pivot=(0, 1), pos=(392, -206), size=(-412, 72)),
            [text("+0", 60, "Left")]),
        obj("Rebirth Note", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 16), size=(-40, 70)),
            [text("Ascending resets stage progress, money and upgrade levels. Permanent upgrades stay.", 26,
                  color="#FFD0F4", outline=False, enableWordWrapping=True)]),
    ])
    actions = obj("Rebirth Actions", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -530), size=(-48, 170)), None, [
        obj("Rebirth Button", rect((0, 0.5), (0.49, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 160)),
            [image("UIButtonPurple", sliced=True, raycast=True), button(f"{p}/Rebirth Actions/Rebirth Button")],
            [obj("Label", stretch(10, 10, 10, 10), [text("ASCEND", 60)])]),
        obj("Rewarded Watch Preview (Not Wired)", rect((0.51, 0.5), (1, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 160)),
            [image("UIButtonGreen", sliced=True, raycast=True)], [
            obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(100, 100)),
                [image("GunsAdPlay", preserveAspect=True)]),
            obj("Multiplier", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(60, -12), size=(-130, 66)),
                [text("ASCEND x3", 44)]),
            obj("Boosted Reward Row", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(60, 14), size=(-130, 60)), None, [
                obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(52, 52)),
                    [image("IconRebirth", preserveAspect=True)]),
                obj("Rebirth Boosted Reward Text", stretch(l=100), [text("+0", 44, "Left")])]),
        ]),
    ])
    rows = obj("Rebirth Upgrade Container", stretch(24, 24, 790, 30), None, [
        obj("Header", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 60)),
            [text("PERMANENT UPGRADES", 40, color="#FFE14D")]),
        rebirth_row("Power Increase", "IconPower", -70),
        rebirth_row("Speed Increase", "IconSpeed", -285),
        rebirth_row("Money Increase", "IconMoney", -500),
    ])
    return obj(p, stretch(24, 24, 150, 214), [image("UIPanelLight", color="#1A2850", sliced=True, raycast=True)], [
        title("ASCEND"),
        pill("Rebirth Gem Pill", (26, -26), (250, 84), "IconRebirth", "Rebirth Gem Balance", "0"),
        close_button(p, "Rebirth Close Button"),
        hero, actions, rows,
    ], active=False)


def rebirth_fields():
    def r(path, component=None):
        out = {"ref": f"{hud.ROOT}/Rebirth/{path}"}
        if component:
            out["component"] = component
        return out
    return {
        "useAscensionLayout": True,
        "rebirthLevelText": r("Rebirth Gem Pill/Rebirth Gem Balance", "Text"),
        "rebirthStageText": r("Rebirth Summary/Rebirth Stage Text", "Text"),
        "rebirthRewardText": r("Rebirth Summary/Rebirth Reward Text", "Text"),
        "rebirthBoostedRewardText": r("Rebirth Actions/Rewarded Watch Preview (Not Wired)/Boosted Reward Row/"
                                      "Rebirth Boosted Reward Text", "Text"),
        "rebirthButton": r("Rebirth Actions/Rebirth Button", "Button"),
        "rebirthButtonText": r("Rebirth Actions/Rebirth Button/Label", "Text"),
        "rebirthUpgradeContainer": r("Rebirth Upgrade Container", "RectTransform"),
    }


# ---- Drones and cores

GRADES = ["D", "C", "B", "A", "S"]
GRADE_COLORS = {"D": ("#c9d2de", "#7d8a9c", "#3f4857"), "C": ("#9df27a", "#2fae4a", "#17602a"),
                "B": ("#7fd0ff", "#2a74e0", "#143f86"), "A": ("#d6a2ff", "#8a45e6", "#4a2190"),
                "S": ("#ffe27a", "#ff9f1a", "#a35a00")}


def grade_back(folder, name, grade, size=128):
    top, bottom, edge = GRADE_COLORS[grade]
    glyph = {"D": "M0 0 L0 100 L22 100 C72 100 72 0 22 0 Z", "C": "M60 16 C46 -4 0 -6 0 50 C0 106 46 104 60 84",
             "B": "M0 50 L32 50 C60 50 60 0 32 0 L0 0 L0 100 L36 100 C66 100 66 50 36 50",
             "A": "M0 100 L30 0 L60 100 M12 64 L48 64",
             "S": "M58 16 C44 -4 2 -4 2 26 C2 54 58 44 58 74 C58 104 12 106 0 84"}[grade]
    k = size / 128
    body = (f'<rect x="{3 * k}" y="{6 * k}" width="{122 * k}" height="{119 * k}" rx="{26 * k}" fill="{edge}"/>'
            f'<rect x="{5 * k}" y="{3 * k}" width="{118 * k}" height="{114 * k}" rx="{24 * k}" fill="url(#g)"/>'
            f'<ellipse cx="{64 * k}" cy="{52 * k}" rx="{50 * k}" ry="{38 * k}" fill="#ffffff" fill-opacity="0.25"/>'
            f'<g transform="translate({12 * k} {10 * k}) scale({0.22 * k})" fill="none" stroke-linecap="round" '
            f'stroke-linejoin="round"><path d="{glyph}" stroke="#0a1430" stroke-width="34"/>'
            f'<path d="{glyph}" stroke="#ffffff" stroke-width="18"/></g>')
    write_art(folder, name, svg(size, size, body, grad("g", top, bottom)))


def drones_cores_art():
    for g in GRADES:
        grade_back("Drones", f"DroneGradeBack_{g}", g)
        grade_back("Cores", f"CoreGradeBack_{g}", g)
    write_art("Drones", "DroneEquipFrame", svg(128, 128, '<rect x="3" y="6" width="122" height="119" rx="26" fill="#0b1430"/>'
                                                         '<rect x="5" y="3" width="118" height="114" rx="24" fill="url(#g)" '
                                                         'stroke="#7fd0ff" stroke-width="4"/>',
                                               grad("g", "#2b3f78", "#15204a")))
    write_art("Drones", "DroneSlotEmpty", svg(128, 128, '<rect x="5" y="5" width="118" height="118" rx="24" fill="#0b1430" '
                                                        'fill-opacity="0.55" stroke="#5c7fd1" stroke-width="4" '
                                                        'stroke-dasharray="12 9"/>'))
    write_art("Drones", "DroneEmptyIcon", svg(128, 128, '<g fill="none" stroke="#5c7fd1" stroke-width="10" '
                                                        'stroke-linecap="round"><path d="M64 34 L64 94 M34 64 L94 64"/>'
                                                        '</g>'))
    write_art("Cores", "CoreSlotEmpty", svg(128, 128, '<rect x="5" y="5" width="118" height="118" rx="24" fill="#0b1430" '
                                                      'fill-opacity="0.55" stroke="#5c7fd1" stroke-width="4" '
                                                      'stroke-dasharray="12 9"/>'))
    write_art("Cores", "CoreToggleKnob", svg(48, 76, '<rect x="2" y="4" width="44" height="70" rx="20" fill="#1b2540" '
                                                     'fill-opacity="0.45"/><rect x="2" y="2" width="44" height="68" '
                                                     'rx="20" fill="#ffffff" stroke="#c9d3ea" stroke-width="3"/>'))


def switch(name, path, track_name, knob_name, track_size, knob, knob_size, knob_pos, knob_sprite="ToggleKnob",
           label="AUTO MERGE", r=None):
    kr = rect(knob[0], pivot=knob[1], pos=knob_pos, size=knob_size)
    return obj(name, r, [image(color="#FFFFFF00", raycast=True), {"type": "Button", "transition": "None",
                                                                 "targetGraphic": {"ref": path, "component": "Image"}}],
               [obj("Label", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 44)),
                    [text(label, 30, color="#FFE14D", enableAutoSizing=True, fontSizeMin=18, fontSizeMax=30)]),
                obj(track_name, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=track_size), [image("ToggleTrack")],
                    [obj(knob_name, kr, [image(knob_sprite)])])])


def draw_button(name, path, sprite, label, icon, price, r):
    return obj(name, r, [image(sprite, sliced=True, raycast=True), button(path)], [
        obj("Label", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -12), size=(-20, 60)),
            [text(label, 44, enableAutoSizing=True, fontSizeMin=20, fontSizeMax=44)]),
        obj("Cost", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(200, 54)), None, [
            obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(50, 50)), [image(icon, preserveAspect=True)]),
            obj("Price", stretch(l=70), [text(price, 40, "Left")])])])


def drone_slot(i):
    p = f"Drones/Drone Slots/Drone Slot {i + 1}"
    left = 0.025 + i * 0.325
    return obj(f"Drone Slot {i + 1}", rect((left, 1), (left + 0.3, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 320)),
               [image("DroneEquipFrame", raycast=True), {"type": "Button", "transition": "None",
                                                         "targetGraphic": {"ref": p, "component": "Image"}}], [
        obj("Grade", rect((0.035, 0.75), (0.25, 0.98), size=(0, 0)), [text("", 38)]),
        obj("Money Icon", rect((0.03, 0.04), (0.23, 0.22), size=(0, 0)), [image("IconMoney", preserveAspect=True)]),
        obj("Speed Icon", rect((0.5, 0.04), (0.7, 0.22), size=(0, 0)), [image("IconSpeed", preserveAspect=True)]),
    ])


def drones_panel():
    p = "Drones"
    slots = obj("Drone Slots", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -190), size=(0, 320)), None,
                [drone_slot(i) for i in range(3)])
    cards = [obj(f"Drone Card {i + 1}", rect(size=(220, 190)),
                 [image("DroneSlotEmpty", raycast=True, preserveAspect=True),
                  {"type": "Button", "transition": "None",
                   "targetGraphic": {"ref": f"{p}/Drone Inventory/Drone Card {i + 1}", "component": "Image"}}],
                 [obj("Label", stretch(), [text("", 30)])]) for i in range(12)]
    inventory = obj("Drone Inventory", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -610), size=(-48, 640)),
                    [image("UIPanel", sliced=True, raycast=True),
                     {"type": "GridLayoutGroup", "cellSize": [212, 190], "spacing": [14, 14],
                      "padding": {"left": 12, "right": 12, "top": 12, "bottom": 12},
                      "constraint": "FixedColumnCount", "constraintCount": 4, "childAlignment": "UpperCenter"},
                 {"type": "GridCellsFitWidth"}], cards)
    return obj(p, stretch(24, 24, 150, 214), [image("UIPanelLight", color="#1A2850", sliced=True, raycast=True)], [
        # Between the two pills, shrinking on a narrow canvas instead of running under them.
        obj("Drone Title Art", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(-43, -24), size=(-598, 80)),
            [text("DRONES", 60, enableAutoSizing=True, fontSizeMin=36, fontSizeMax=60)]),
        pill("Drone Diamond Pill", (26, -26), (220, 84), "IconDiamond", "Drone Diamond Balance", "100"),
        pill("Drone Plasma Pill", (-132, -26), (200, 84), "IconPlasma", "Drone Energy Balance", "0", anchor=(1, 1),
             pivot=(1, 1)),
        close_button(p, "Pet Close Button"),
        obj("Equipped Header", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -128), size=(-80, 56)),
            [text("EQUIPPED", 40, "Left", color="#FFE14D")]),
        obj("Drone Equipped Divider", rect((0, 1), (0.95, 1), pivot=(0.5, 0.5), pos=(145, -156), size=(-290, 4)),
            [image(color="#0E1320")]),
        slots,
        obj("Inventory Header", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -540), size=(-80, 56)),
            [text("INVENTORY", 40, "Left", color="#FFE14D")]),
        pill("Drone Capacity Pill", (-40, -532), (170, 70), None, "Drone Capacity Text", "0/12", anchor=(1, 1),
             pivot=(1, 1)),
        inventory,
        obj("Selected Pet Text", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -1262), size=(-80, 56)),
            [text("", 30, color="#CFE0FF", outline=False, enableAutoSizing=True, fontSizeMin=16, fontSizeMax=30)]),
        obj("Drone Actions", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 28), size=(-24, 170)), None, [
            draw_button("Drone Diamond Draw", f"{p}/Drone Actions/Drone Diamond Draw", "UIButtonBlue", "DRAW",
                        "IconDiamond", "100", rect((0, 0.5), (0.37, 0.5), pos=(4, 0), size=(-24, 150))),
            draw_button("Drone Plasma Draw", f"{p}/Drone Actions/Drone Plasma Draw", "UIButtonYellow", "DRAW",
                        "IconPlasma", "100", rect((0.37, 0.5), (0.74, 0.5), size=(-16, 150))),
            switch("Drone Auto Merge", f"{p}/Drone Actions/Drone Auto Merge", "Drone Auto Merge Toggle Track",
                   "Drone Auto Merge Toggle Knob", (158, 76), ((0.5, 0.5), (0.5, 0.5)), (60, 60), (-34, 0),
                   r=rect((1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(222, 150))),
        ]),
    ], active=False)


def drones_fields():
    def r(path, component):
        return {"ref": f"{hud.ROOT}/Drones/{path}", "component": component}
    return {
        "petSlotButtons": [r(f"Drone Slots/Drone Slot {i + 1}", "Button") for i in range(3)],
        "petSlotTexts": [r(f"Drone Slots/Drone Slot {i + 1}/Grade", "Text") for i in range(3)],
        "petDiamondGachaButton": r("Drone Actions/Drone Diamond Draw", "Button"),
        "petOrangeGachaButton": r("Drone Actions/Drone Plasma Draw", "Button"),
        "selectedPetText": r("Selected Pet Text", "Text"),
        "petInventorySummaryText": r("Drone Capacity Pill/Drone Capacity Text", "Text"),
        "petInventoryContent": r("Drone Inventory", "RectTransform"),
        "petGradeSprites": [f"Drone_{g}_{v}" for g in GRADES for v in (0, 1)],
        "petInventorySlotButtons": [r(f"Drone Inventory/Drone Card {i + 1}", "Button") for i in range(12)],
        "petInventorySlotTexts": [r(f"Drone Inventory/Drone Card {i + 1}/Label", "Text") for i in range(12)],
        "droneEquippedSlotSprite": "DroneEquipFrame",
        "droneEquippedEmptyIconSprite": "DroneEmptyIcon",
        "droneEquippedGradeBackgroundSprites": [f"DroneGradeBack_{g}" for g in GRADES],
        "droneInventorySlotSprites": ["DroneSlotEmpty"] * 9,
        "droneInventoryGradeBackgroundSprites": [f"DroneGradeBack_{g}" for g in GRADES],
    }


def cores_panel():
    p = "Cores"
    slots = [obj(f"Core Slot {i + 1}", rect(size=(176, 176)), [image("CoreSlotEmpty", preserveAspect=True)],
                 [obj("Core Image", stretch(10, 10, 10, 10), [image("Core_D", raycast=True, preserveAspect=True)])])
             for i in range(20)]
    tank = obj("Core Tank", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -250), size=(-48, 800)),
               [image("UIPanel", sliced=True, raycast=True),
                {"type": "GridLayoutGroup", "cellSize": [176, 176], "spacing": [12, 14],
                 "padding": {"left": 10, "right": 10, "top": 14, "bottom": 14},
                 "constraint": "FixedColumnCount", "constraintCount": 5, "childAlignment": "UpperCenter"},
                 {"type": "GridCellsFitWidth"}], slots)

    def bonus(name, label, icon, value_name, left):
        return obj(name, rect((left, 1), (left + 0.31, 1), pivot=(0.5, 1), pos=(0, -130), size=(0, 100)),
                   [image("UIPill", sliced=True)], [
            obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(56, 56)), [image(icon, preserveAspect=True)]),
            obj("Label", rect((0, 1), (1, 1), pivot=(0, 1), pos=(72, -6), size=(-80, 40)),
                [text(label, 26, "Left", color="#CFE0FF", outline=False)]),
            obj(value_name, rect((0, 0), (1, 0), pivot=(0, 0), pos=(72, 8), size=(-80, 48)),
                [text("+0%", 36, "Left", color="#9DFF6A")])])
    return obj(p, stretch(24, 24, 150, 214), [image("UIPanelLight", color="#1A2850", sliced=True, raycast=True)], [
        title("CORES"),
        pill("Core Diamond Pill", (26, -26), (250, 84), "IconDiamond", "Core Diamond Balance", "100"),
        pill("Core Tank Pill", (-132, -26), (180, 84), None, "Core Tank Summary", "0/20", anchor=(1, 1), pivot=(1, 1)),
        close_button(p, "Core Close Button"),
        bonus("Core Power Bonus", "POWER", "IconPower", "Core Power Bonus Value", 0.02),
        bonus("Core Crit Rate", "CRIT RATE", "IconSkull", "Core Crit Rate Value", 0.345),
        bonus("Core Crit Damage", "CRIT DMG", "IconPower", "Core Crit Damage Value", 0.67),
        tank,
        obj("Core Hint", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -1066), size=(-80, 56)),
            [text("Drag a core onto one of the same grade to merge", 30, color="#CFE0FF", outline=False,
                  enableAutoSizing=True, fontSizeMin=16, fontSizeMax=30)]),
        obj("Core Actions", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 28), size=(-24, 170)), None, [
            draw_button("Core Gacha Button", f"{p}/Core Actions/Core Gacha Button", "UIButtonGreen", "GET CORE",
                        "IconDiamond", "200", rect((0, 0.5), (0.6, 0.5), pos=(4, 0), size=(-24, 150))),
            switch("Core Auto Merge", f"{p}/Core Actions/Core Auto Merge", "Auto Merge Toggle Track",
                   "Auto Merge Toggle Knob", (200, 96), ((0, 0), (0, 0)), (48, 76), (10, 10.4),
                   knob_sprite="CoreToggleKnob", r=rect((1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(260, 150))),
        ]),
    ], active=False)


def cores_fields():
    def r(path, component):
        return {"ref": f"{hud.ROOT}/Cores/{path}", "component": component}
    sprites = []
    for g in GRADES:
        sprites += [f"Core_{g}", f"Core_{g}"]
    return {
        "fishGachaButton": r("Core Actions/Core Gacha Button", "Button"),
        "fishMergeButton": r("Core Actions/Core Auto Merge", "Button"),
        "fishTankSummaryText": r("Core Tank Pill/Core Tank Summary", "Text"),
        "coreEmptySlotSprite": "CoreSlotEmpty",
        "coreCardSprites": sprites,
        "coreDiamondBalanceText": r("Core Diamond Pill/Core Diamond Balance", "Text"),
        "corePowerBonusText": r("Core Power Bonus/Core Power Bonus Value", "Text"),
        "coreCritRateText": r("Core Crit Rate/Core Crit Rate Value", "Text"),
        "coreCritDamageText": r("Core Crit Damage/Core Crit Damage Value", "Text"),
        "coreInventorySlotImages": [r(f"Core Tank/Core Slot {i + 1}/Core Image", "Image") for i in range(20)],
    }


# ---- The HUD

def patch_hud(panels, fields):
    path = os.path.join(PREFABS, "GamePlay.HUD.json")
    with open(path) as f:
        doc = json.load(f)
    root = doc["objects"][0]
    kids = root["children"]
    for name, prefab in panels:
        for i, child in enumerate(kids):
            if child.get("name") == name or child.get("prefab") == prefab:
                kids[i] = {"prefab": prefab}
    manager = next(c for c in root["components"] if c["type"] == "UIManager")
    manager.update(fields)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    skins_art()
    rebirth_art()
    write_prefab("GamePlay.Skins", skins_panel())
    write_prefab("GamePlay.Rebirth", rebirth_panel())
    fields = {"skinPreviewControllers": [f"SkinPreview_{look}" for look in SKIN_LOOKS]}
    fields.update(rebirth_fields())
    drones_cores_art()
    write_prefab("GamePlay.Drones", drones_panel())
    write_prefab("GamePlay.Cores", cores_panel())
    fields.update(drones_fields())
    fields.update(cores_fields())
    patch_hud([("Skins", "GamePlay.Skins"), ("Rebirth", "GamePlay.Rebirth"), ("Drones", "GamePlay.Drones"),
               ("Cores", "GamePlay.Cores")], fields)


if __name__ == "__main__":
    main()
