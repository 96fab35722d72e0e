#!/usr/bin/env python3
"""Drafts the guns screen: its art under assets/Art/UI/Guns/ (the tier-card sheet cut at run time,
empty and equipped slot frames, stat badges, the auto-merge switch, the ad icon), the panel prefab
GamePlay.Guns, the card template GamePlay.GunCard, and the HUD's hooks into them (the Guns panel
becomes a reference to the prefab; the screen shell's UIManager gets the panel's fields). Laid out
for a 1080x1920 reference canvas. The written files are the source of truth; run this only to start
them over (the HUD edit is idempotent)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import draft_hud_prefab as hud  # noqa: E402
from draft_hud_prefab import rect, stretch, obj, image, text, fix_image  # noqa: E402

HERE = os.path.dirname(__file__)
ASSETS = os.path.join(HERE, "..", "..", "assets")
ART = os.path.join(ASSETS, "Art", "UI", "Guns")
PREFABS = os.path.join(ASSETS, "Scenes", "Prefabs")
PANEL = "Guns"

TIERS = ["D", "C", "B", "A", "S", "SS", "SSS", "X", "XX", "XXX"]
FIRING = ["Single", "Pierce", "Shotgun", "Missile", "Blast", "BlastPierce"]
# Measured on a 4096 reference, from the top left: the run-time cut uses the same table.
CARDS = {"D": (65, 515, 835, 1478), "C": (855, 515, 1625, 1478), "B": (1646, 515, 2416, 1478),
         "A": (2433, 515, 3203, 1478), "S": (3223, 515, 3993, 1478), "SS": (65, 1502, 835, 2465),
         "SSS": (855, 1502, 1625, 2465), "X": (1646, 1502, 2416, 2465), "XX": (2433, 1502, 3203, 2465),
         "XXX": (3223, 1502, 3993, 2465)}
# Face gradient (top, bottom) and edge per tier: grey, green, blue, purple, gold, red, pink, cyan, teal, galaxy.
TIER_COLORS = {"D": ("#c9d2de", "#7d8a9c", "#3f4857"), "C": ("#9df27a", "#2fae4a", "#17602a"),
               "B": ("#7fd0ff", "#2a74e0", "#143f86"), "A": ("#d6a2ff", "#8a45e6", "#4a2190"),
               "S": ("#ffe27a", "#ff9f1a", "#a35a00"), "SS": ("#ff9a8a", "#e8333f", "#7d1420"),
               "SSS": ("#ffa6e4", "#e23fae", "#7a1460"), "X": ("#9ffcff", "#18bfd9", "#0b5f73"),
               "XX": ("#a8ffd8", "#19c48f", "#0a6a4c"), "XXX": ("#8f7bff", "#2b1a7a", "#ffd34d")}

# Letters as strokes in a 60 x 100 box (no text in the art: it would need the font machinery).
GLYPHS = {
    "D": "M0 0 L0 100 L22 100 C72 100 72 0 22 0 Z",
    "C": "M60 16 C46 -4 0 -6 0 50 C0 106 46 104 60 84",
    "B": "M0 50 L32 50 C60 50 60 0 32 0 L0 0 L0 100 L36 100 C66 100 66 50 36 50",
    "A": "M0 100 L30 0 L60 100 M12 64 L48 64",
    "S": "M58 16 C44 -4 2 -4 2 26 C2 54 58 44 58 74 C58 104 12 106 0 84",
    "X": "M2 0 L58 100 M58 0 L2 100",
}


def svg(w, h, body, defs="", vw=None, vh=None):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{vw or w}" height="{vh or h}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{body}</svg>\n")


def grad(gid, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def write(name, text_, meta=None):
    os.makedirs(ART, exist_ok=True)
    with open(os.path.join(ART, name + ".svg"), "w") as f:
        f.write(text_)
    if meta:
        with open(os.path.join(ART, name + ".json"), "w") as f:
            json.dump(meta, f)
            f.write("\n")


def letters(word, x, y, height, color, outline):
    # The word's strokes, left to right, scaled to the given height; returns (svg, width).
    s = height / 100.0
    parts, cx = [], x
    for ch in word:
        parts.append(f'<path d="{GLYPHS[ch]}" transform="translate({cx:.1f} {y:.1f}) scale({s:.4f})" />')
        cx += 78 * s
    body = "".join(parts)
    width = cx - x - 18 * s
    return (f'<g fill="none" stroke="{outline}" stroke-width="{34 * s:.1f}" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</g>'
            f'<g fill="none" stroke="{color}" stroke-width="{18 * s:.1f}" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</g>'), width


def tier_card(tier, left, top, right, bottom):
    w, h = right - left, bottom - top
    top_c, bottom_c, edge = TIER_COLORS[tier]
    gid = f"face{tier}"
    defs = grad(gid, top_c, bottom_c) + (
        f'<radialGradient id="glow{tier}" cx="0.5" cy="0.45" r="0.5">'
        f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>'
        f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    band_top = h * 0.62
    band_bottom = h * 0.93
    glyph_h = 150 if len(tier) < 3 else 120
    word, word_w = letters(tier, 0, 0, glyph_h, "#ffffff", "#0a1430")
    body = (f'<g transform="translate({left} {top})">'
            f'<rect x="0" y="10" width="{w}" height="{h - 10}" rx="78" fill="{edge}"/>'
            f'<rect x="14" y="0" width="{w - 28}" height="{h - 26}" rx="66" fill="url(#{gid})"/>'
            f'<ellipse cx="{w / 2}" cy="{h * 0.42}" rx="{w * 0.46}" ry="{h * 0.3}" fill="url(#glow{tier})"/>'
            # Diagonal sheen across the face.
            f'<path d="M{w * 0.55} 0 L{w * 0.8} 0 L{w * 0.2} {h * 0.62} L{w * -0.05 + 14} {h * 0.62}" '
            f'fill="#ffffff" fill-opacity="0.13"/>'
            f'<rect x="44" y="{band_top}" width="{w - 88}" height="{band_bottom - band_top}" rx="44" '
            f'fill="#f2f8ff" fill-opacity="0.93" stroke="{edge}" stroke-width="8"/>'
            f'<rect x="40" y="26" width="{word_w + 96}" height="{glyph_h + 70}" rx="{(glyph_h + 70) / 2}" '
            f'fill="#0a1430" fill-opacity="0.35"/>'
            f'<g transform="translate(88 61)">{word}</g>'
            + ('<g fill="#ffd34d">' + "".join(
                f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in
                [(w * 0.8, h * 0.12, 10), (w * 0.7, h * 0.5, 7), (w * 0.15, h * 0.45, 8), (w * 0.88, h * 0.36, 6)])
               + '</g>' if tier == "XXX" else "")
            + '</g>')
    return defs, body


def sheet():
    defs, body = "", ""
    for tier in TIERS:
        d, b = tier_card(tier, *CARDS[tier])
        defs += d
        body += b
    # Drawn at half the reference size: the cut scales every rectangle from 4096.
    write("Cosmic_Guns_UI_Asset_Sheet_Equal_Cards_4096", svg(4096, 4096, body, defs), {"size": [2048, 2048]})


def frames():
    write("GunSlotEmpty", svg(96, 96, '<rect x="4" y="4" width="88" height="88" rx="24" fill="#0b1430" '
                                      'fill-opacity="0.55" stroke="#5c7fd1" stroke-width="4" '
                                      'stroke-dasharray="10 8"/>'), {"border": [32, 32, 32, 32]})
    write("GunEquipFrame", svg(96, 96, '<rect x="2" y="5" width="92" height="89" rx="26" fill="#8a5a00"/>'
                                       '<rect x="4" y="2" width="88" height="86" rx="24" fill="url(#g)" '
                                       'stroke="#ffe58a" stroke-width="4"/>',
                                 grad("g", "#2b3f78", "#15204a")), {"border": [36, 36, 36, 36]})
    write("GunsHintPill", svg(96, 48, '<rect x="2" y="2" width="92" height="44" rx="22" fill="#0d1730" '
                                      'fill-opacity="0.7"/>'), {"border": [22, 22, 22, 22]})
    # Stat badges: an icon disc on the left third, the value on the rest.
    badge_icon = {
        "GunBadgePower": ('#ff7a3d', '#c2410c',
                          '<polygon points="46,8 20,40 38,40 30,64 60,28 42,28" fill="#fff6d6"/>'),
        "GunBadgeSpeed": ('#5ad1ff', '#1f6fd6',
                          '<circle cx="40" cy="36" r="20" fill="none" stroke="#eaf7ff" stroke-width="6"/>'
                          '<path d="M40 24 L40 37 L50 43" fill="none" stroke="#eaf7ff" stroke-width="6" '
                          'stroke-linecap="round"/>'),
    }
    for name, (top, bottom, glyph) in badge_icon.items():
        body = (f'<rect x="2" y="6" width="236" height="62" rx="31" fill="#0a1430"/>'
                f'<rect x="2" y="2" width="236" height="62" rx="31" fill="#232741" stroke="#4d5a92" stroke-width="3"/>'
                f'<circle cx="40" cy="34" r="32" fill="url(#g)"/>' + glyph)
        write(name, svg(240, 72, body, grad("g", top, bottom)))
    write("ToggleTrack", svg(200, 96, '<rect x="2" y="6" width="196" height="88" rx="44" fill="#3a4560"/>'
                                      '<rect x="2" y="2" width="196" height="88" rx="44" fill="#e9eef8" '
                                      'stroke="#9aa8c7" stroke-width="4"/>'
                                      '<rect x="16" y="12" width="168" height="22" rx="11" fill="#ffffff" '
                                      'fill-opacity="0.6"/>'))
    write("ToggleKnob", svg(96, 96, '<circle cx="48" cy="52" r="42" fill="#1b2540" fill-opacity="0.45"/>'
                                    '<circle cx="48" cy="46" r="42" fill="url(#g)" stroke="#ffffff" stroke-width="4"/>'
                                    '<circle cx="36" cy="32" r="12" fill="#ffffff" fill-opacity="0.6"/>',
                            grad("g", "#ffffff", "#c9d3ea")))
    write("GunsAdPlay", svg(128, 128, '<rect x="8" y="24" width="112" height="84" rx="20" fill="#3b1c7a"/>'
                                       '<rect x="8" y="18" width="112" height="84" rx="20" fill="url(#g)"/>'
                                       '<polygon points="52,38 52,82 90,60" fill="#ffffff"/>',
                             grad("g", "#ffe066", "#ff9f1a")))


GLOVE = ('<g stroke="#0a1430" stroke-width="7" stroke-linejoin="round">'
         '<rect x="46" y="6" width="30" height="82" rx="15" fill="#ffffff"/>'
         '<rect x="22" y="64" width="90" height="78" rx="30" fill="#ffffff"/>'
         '<rect x="14" y="70" width="26" height="46" rx="13" fill="#ffffff"/>'
         '<rect x="30" y="136" width="72" height="20" rx="8" fill="#3c8aff"/></g>'
         '<rect x="52" y="14" width="10" height="30" rx="5" fill="#dfe8ff"/>')
# The tapping loop: one second at 20 frames a second; the tip reaches the button at 0.49 s (where the
# tap bubbles start), stays pressed to 0.6 s and lifts back off.
TAP_FRAMES, TAP_RATE, TAP_CONTACT, TAP_RELEASE = 20, 20, 0.49, 0.6
TAP_CELL_HEIGHT = 188  # the glove's 160 and room for the lift
BUBBLE_FRAMES = 5


def smooth(x):
    x = min(1.0, max(0.0, x))
    return x * x * (3 - 2 * x)


def tap_pose(t):
    # 0 = lifted, 1 = pressed.
    if t < TAP_CONTACT:
        return smooth(t / TAP_CONTACT)
    if t < TAP_RELEASE:
        return 1.0
    return 1.0 - smooth((t - TAP_RELEASE) / (1.0 - TAP_RELEASE))


def tutorial_art():
    # A pointing glove, its tip at the top centre of the picture.
    write("TutorialHand", svg(128, 160, GLOVE))
    # The glove's tapping loop as one strip of cells: lifted it sits lower and larger, pressed its tip
    # touches the top centre (the point the hand's rectangle hangs from) and it shrinks a little.
    cells, body = [], ""
    for i in range(TAP_FRAMES):
        p = tap_pose(i / TAP_RATE)
        scale, drop = 1.0 - 0.1 * p, 26.0 * (1.0 - p)
        body += (f'<g transform="translate({i * 128 + 64 * (1 - scale):.2f},{drop + 6 * (1 - scale):.2f}) '
                 f'scale({scale:.3f})">{GLOVE}</g>')
        cells.append({"name": f"TutorialHandTap_{i}", "rect": [i * 128, 0, 128, TAP_CELL_HEIGHT]})
    write("TutorialHandTap", svg(128 * TAP_FRAMES, TAP_CELL_HEIGHT, body), {"cells": cells})
    with open(os.path.join(ART, "TutorialHandTap.controller.json"), "w") as f:
        json.dump({"states": [{"name": "Tap", "frames": [c["name"] for c in cells], "frameRate": TAP_RATE,
                               "loop": True}]}, f, indent=1)
        f.write("\n")
    # The ripple under the pressing tip: a ring that widens and fades, with a soft core.
    cells, body = [], ""
    for i in range(BUBBLE_FRAMES):
        u = (i + 0.5) / BUBBLE_FRAMES
        r, a = 20 + 38 * u, 1.0 - 0.75 * u
        body += (f'<circle cx="{i * 128 + 64}" cy="64" r="{r:.1f}" fill="none" stroke="#ffffff" '
                 f'stroke-width="{12 - 6 * u:.1f}" stroke-opacity="{a:.2f}"/>'
                 f'<circle cx="{i * 128 + 64}" cy="64" r="{14 * (1 - u) + 4:.1f}" fill="#9fe8ff" '
                 f'fill-opacity="{0.8 * (1 - u):.2f}"/>')
        cells.append({"name": f"TutorialTapBubble_{i}", "rect": [i * 128, 0, 128, 128]})
    write("TutorialTapBubble", svg(128 * BUBBLE_FRAMES, 128, body), {"cells": cells})
    write("TutorialArrow", svg(96, 160,
        '<polygon points="48,4 92,64 64,64 64,156 32,156 32,64 4,64" fill="#ffe14d" stroke="#a86200" '
        'stroke-width="6" stroke-linejoin="round"/>'))
    rays = "".join(f'<polygon points="256,256 {256 + 250 * __import__("math").cos(a):.1f},'
                   f'{256 + 250 * __import__("math").sin(a):.1f} {256 + 250 * __import__("math").cos(a + 0.16):.1f},'
                   f'{256 + 250 * __import__("math").sin(a + 0.16):.1f}" fill="#fff3a8" fill-opacity="0.55"/>'
                   for a in [i * 0.5236 for i in range(12)])
    rays2 = "".join(f'<polygon points="256,256 {256 + 250 * __import__("math").cos(a):.1f},'
                    f'{256 + 250 * __import__("math").sin(a):.1f} {256 + 250 * __import__("math").cos(a + 0.16):.1f},'
                    f'{256 + 250 * __import__("math").sin(a + 0.16):.1f}" fill="#fff3a8" fill-opacity="0.55"/>'
                    for a in [i * 0.5236 + 0.26 for i in range(12)])
    glow = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.45" stop-color="#ffd34d" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#ff9f1a" stop-opacity="0"/></radialGradient>')
    write("GunRevealGlow_0", svg(512, 512, rays + '<circle cx="256" cy="256" r="170" fill="url(#g)"/>', glow))
    write("GunRevealGlow_1", svg(512, 512, rays2 + '<circle cx="256" cy="256" r="185" fill="url(#g)"/>', glow))
    with open(os.path.join(ART, "GunRevealTutorial.controller.json"), "w") as f:
        json.dump({"states": [{"name": "GunReveal_Loop", "frames": ["GunRevealGlow_0", "GunRevealGlow_1"],
                               "frameRate": 6, "loop": True}]}, f, indent=1)
        f.write("\n")
    stars = "".join(f'<polygon points="{x},{y - r} {x + r * 0.3},{y - r * 0.3} {x + r},{y} {x + r * 0.3},{y + r * 0.3} '
                    f'{x},{y + r} {x - r * 0.3},{y + r * 0.3} {x - r},{y} {x - r * 0.3},{y - r * 0.3}" fill="#ffffff"/>'
                    for x, y, r in [(80, 90, 30), (430, 70, 22), (460, 380, 34), (60, 420, 24), (250, 40, 18)])
    write("GunRevealStars", svg(512, 512, stars))
    streaks = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="10" rx="5" fill="#9ffcff" fill-opacity="0.7"/>'
                      for x, y, w in [(20, 150, 120), (370, 200, 130), (40, 340, 90), (390, 330, 100)])
    write("GunRevealStreaks", svg(512, 512, streaks))


# ---- The panel prefab

def ref(path, component=None):
    r = {"ref": PANEL + "/" + path}
    if component:
        r["component"] = component
    return r


def hud_ref(path, component=None):
    r = {"ref": hud.ROOT + "/" + PANEL + "/" + path}
    if component:
        r["component"] = component
    return r


def pill(name, pos, size, icon, text_name, value, anchor=(0, 1), pivot=(0, 1)):
    kids = []
    left = 12
    if icon:
        kids.append(obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(60, 60)),
                        [image(icon, preserveAspect=True)]))
        left = 76
    kids.append(obj(text_name, stretch(l=left, r=14), [text(value, 40, "Left" if icon else "Center",
                                                           enableAutoSizing=True, fontSizeMin=22, fontSizeMax=40)]))
    return obj(name, rect(anchor, pivot=pivot, pos=pos, size=size), [image("UIPill", sliced=True)], kids)


def slot_card(i):
    # Thirds of the row, so narrower canvases (tall phones) keep the gaps.
    name = f"Gun Slot {i + 1}"
    left = 0.025 + i * 0.325
    return obj(name, rect((left, 1), (left + 0.3, 1), pivot=(0.5, 1), pos=(0, -128), size=(0, 392)),
               [image("GunEquipFrame", sliced=True, raycast=True),
                {"type": "Button", "targetGraphic": ref(f"Gun Slots/{name}", "Image"), "transition": "None"}],
               [obj("Label", stretch(10, 10, 10, 10), [text(f"Slot {i + 1}", 44, color="#9FB6E8")])])


def inventory():
    slots = [obj(f"Gun Inventory Slot {i + 1}", rect(size=(200, 244)), [image("GunSlotEmpty", sliced=True)])
             for i in range(16)]
    content = obj("Gun Inventory Scroll", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 1046)),
                  [{"type": "GridLayoutGroup", "cellSize": [200, 244], "spacing": [12, 14],
                    "padding": {"left": 10, "right": 10, "top": 14, "bottom": 14},
                    "constraint": "FixedColumnCount", "constraintCount": 4, "childAlignment": "UpperCenter"},
                 {"type": "GridCellsFitWidth"}],
                  slots)
    viewport = obj("Viewport", stretch(6, 6, 6, 6), [image(color="#FFFFFF01", raycast=True), {"type": "RectMask2D"}],
                   [content])
    path = "Gun Inventory Scroll View"
    return obj(path, stretch(24, 24, 612, 206),
               [image("UIPanel", sliced=True, raycast=True),
                {"type": "ScrollRect", "content": ref(f"{path}/Viewport/Gun Inventory Scroll", "RectTransform"),
                 "viewport": ref(f"{path}/Viewport", "RectTransform"), "horizontal": False, "vertical": True,
                 "movementType": "Clamped"}],
               [viewport])


def actions():
    gacha = obj("Gun Gacha Button", rect((0, 0.5), (0.41, 0.5), pivot=(0.5, 0.5), pos=(4, 0), size=(-24, 150)),
                [image("UIButtonGreen", sliced=True, raycast=True),
                 {"type": "Button", "targetGraphic": ref("Gun Actions/Gun Gacha Button", "Image")}],
                [obj("Label", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -14), size=(-20, 64)), [text("GET GUN", 50)]),
                 hand("handimage (1)", (0.75, 0.2), 160, ref("Gun Actions/Gun Gacha Button/handimage (1)"),
                      ref("Gun Actions", "Canvas")),
                 obj("Cost", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(200, 56)), None, [
                     obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(52, 52)),
                         [image("IconDiamond", preserveAspect=True)]),
                     obj("Cost Text", stretch(l=72), [text("100", 42, "Left")])])])
    rewarded = obj("rewardedbtnforgun", rect((0.41, 0.5), (0.74, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(-16, 150)),
                   [image("UIButtonPurple", sliced=True, raycast=True),
                    {"type": "Button", "targetGraphic": ref("Gun Actions/rewardedbtnforgun", "Image")}],
                   [obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 4), size=(96, 96)),
                        [image("GunsAdPlay", preserveAspect=True)]),
                    obj("Label", stretch(l=116, r=12, t=10, b=10), [text("FREE\nGUN", 44, enableWordWrapping=True)])])
    switch = obj("Drone Auto Merge gun", rect((1, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(222, 150)),
                 [image(color="#FFFFFF00", raycast=True), {"type": "Button", "transition": "None"}],
                 [obj("Label", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 44)),
                      [text("AUTO MERGE", 30, color="#FFE14D", enableAutoSizing=True, fontSizeMin=18, fontSizeMax=30)]),
                  obj("Drone Auto Merge Toggle Track", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 4), size=(200, 96)),
                      [image("ToggleTrack")],
                      [obj("Drone Auto Merge Toggle Knob", rect((0, 0.5), pivot=(0.5, 0.5), pos=(48, 0), size=(84, 84)),
                           [image("ToggleKnob")])])])
    # Its own sorted canvas, so the tutorial can lift it over the dimming.
    return obj("Gun Actions", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 28), size=(-24, 170)),
               [{"type": "Canvas", "overrideSorting": False, "sortingOrder": 30}, {"type": "GraphicRaycaster"}],
               [gacha, rewarded, switch])


def hand(name, anchor, size, path, focus=None, active=False, pos=(0, 0)):
    # The glove's tip sits on the anchor point and taps it in a loop, with a ripple under the tip.
    # path is the hand's own reference path; focus the canvas the tutorial lifts with its button.
    bubbles = {"type": "TutorialTapBubblesAnimator", "handAnimator": dict(path, component="Animator"),
               "frames": [f"TutorialTapBubble_{i}" for i in range(BUBBLE_FRAMES)]}
    if focus:
        bubbles["tutorialFocusCanvas"] = focus
    return obj(name, rect(anchor, pivot=(0.5, 1), pos=pos, size=(size * 0.8, size * 0.8 * TAP_CELL_HEIGHT / 128)),
               [image("TutorialHandTap_0", preserveAspect=True),
                {"type": "Animator", "runtimeAnimatorController": "TutorialHandTap", "updateMode": "UnscaledTime"}],
               [obj("Tap Bubbles", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(size * 0.75, size * 0.75)),
                    [image("TutorialTapBubble_0", preserveAspect=True), bubbles])], active=active)


def tutorial_parts():
    reveal = obj("GunReveal_Tutorial", rect((0.5, 0.5), pos=(0, 80), size=(640, 640)),
                 [image("GunRevealGlow_0", preserveAspect=True),
                  {"type": "Animator", "runtimeAnimatorController": "GunRevealTutorial", "updateMode": "UnscaledTime"}],
                 [obj("Glow_BG", stretch(-60, -60, -60, -60), [image("GunRevealGlow_1", color="#FFFFFF80",
                                                                     preserveAspect=True)]),
                  obj("Streaks", stretch(), [image("GunRevealStreaks", preserveAspect=True)]),
                  obj("Stars", stretch(), [image("GunRevealStars", preserveAspect=True)]),
                  obj("Gun_Image", rect((0.5, 0.5), pos=(0, 0), size=(420, 270)), [image(None, preserveAspect=True)]),
                  obj("Reveal Label", rect((0.5, 0), pivot=(0.5, 1), pos=(0, 20), size=(700, 90)),
                      [text("NEW GUN!", 72, color="#FFE14D")])], active=False)
    background = obj("gunaniamtionbg", stretch(), [image(color="#050A1CD0", raycast=True)], active=False)
    # The arrow stands in the lower half of the second slot, pointing up at where the gun goes.
    arrow = obj("arrow", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -390), size=(64, 104)),
                [image("TutorialArrow", preserveAspect=True)], active=False)
    # The hand carries a press from the first inventory slot to the second equip slot, over and over.
    drag_hand = obj("handimage (2)", rect((0.5, 1), pivot=(0.5, 1), pos=(-160, -700), size=(128, 160)),
                    [image("TutorialHand", preserveAspect=True),
                     {"type": "CanvasGroup", "interactable": False, "blocksRaycasts": False},
                     {"type": "TutorialDragHandMotion",
                      "fromFirstChildOf": ref("Gun Inventory Scroll View/Viewport/Gun Inventory Scroll", "RectTransform"),
                      "to": ref("Gun Slots/Gun Slot 2", "RectTransform")}], active=False)
    return [arrow, drag_hand, background, reveal]


def guns_panel():
    slots = obj("Gun Slots", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 540)), None,
                [slot_card(i) for i in range(3)])
    return obj(PANEL, stretch(24, 24, 150, 214), [image("UIPanelLight", color="#1A2850", sliced=True, raycast=True)], [
        obj("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -24), size=(-560, 80)), [text("GUNS", 60)]),
        pill("Gun Diamond Pill", (26, -26), (250, 84), "IconDiamond", "Gun Diamond Balance", "100"),
        pill("Gun Capacity Pill", (-132, -26), (180, 84), None, "Gun Capacity Text", "0/16", anchor=(1, 1),
             pivot=(1, 1)),
        obj("Guns Close Button", rect((1, 1), pivot=(1, 1), pos=(-18, -18), size=(96, 96)),
            [image("UIButtonGray", sliced=True, raycast=True),
             {"type": "Button", "targetGraphic": ref("Guns Close Button", "Image")}],
            [obj("Label", stretch(), [text("X", 48)])]),
        slots,
        obj("Gun Hint", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -534), size=(-80, 64)),
            [image("GunsHintPill", sliced=True)],
            [obj("Hint Text", stretch(20, 20, 4, 4),
                 [text("Drag guns to slots, or onto same-tier guns to merge", 32, color="#CFE0FF", outline=False,
                       enableAutoSizing=True, fontSizeMin=18, fontSizeMax=32)])]),
        obj("Selected Gun Text", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -534), size=(-80, 64)),
            [text("", 30, enableWordWrapping=True)]),
        inventory(),
        actions(),
    ] + tutorial_parts(), active=False)


def gun_card():
    return obj("Inventory Card", rect(size=(200, 244)),
               [image(color="#2E3340", raycast=True),
                {"type": "Button", "targetGraphic": {"ref": "Inventory Card", "component": "Image"}}],
               [obj("Label", stretch(10, 10, 10, 10), [text("", 24, enableWordWrapping=True)]),
                obj("Gun Card Fire Type Label", rect((0, 0), (1, 0), pivot=(1, 0), pos=(0, 50), size=(-60, 32)),
                    [text("", 30, "BottomRight", color="#0A1D34", outline=False)])])


def write_prefab(name, root):
    def walk(o):
        if "components" in o:
            o["components"] = [fix_image(c) for c in o["components"]]
        for ch in o.get("children", []):
            walk(ch)
    walk(root)
    with open(os.path.join(PREFABS, name + ".json"), "w") as f:
        json.dump({"objects": [root]}, f, indent=1)
        f.write("\n")


def patch_hud():
    path = os.path.join(PREFABS, "GamePlay.HUD.json")
    with open(path) as f:
        doc = json.load(f)
    root = doc["objects"][0]
    kids = root["children"]
    for i, child in enumerate(kids):
        if child.get("name") == PANEL or child.get("prefab") == "GamePlay.Guns":
            kids[i] = {"prefab": "GamePlay.Guns"}
    manager = next(c for c in root["components"] if c["type"] == "UIManager")
    manager["gunGachaButton"] = hud_ref("Gun Actions/Gun Gacha Button", "Button")
    manager["rewardedGunButton"] = hud_ref("Gun Actions/rewardedbtnforgun", "Button")
    manager["gunSlotButtons"] = [hud_ref(f"Gun Slots/Gun Slot {i + 1}", "Button") for i in range(3)]
    manager["gunSlotTexts"] = [hud_ref(f"Gun Slots/Gun Slot {i + 1}/Label", "Text") for i in range(3)]
    manager["selectedGunText"] = hud_ref("Selected Gun Text", "Text")
    manager["gunInventoryContent"] = hud_ref("Gun Inventory Scroll View/Viewport/Gun Inventory Scroll",
                                             "RectTransform")
    manager["gunSprites"] = [f"Gun_{t}_{f}" for t in TIERS for f in FIRING]
    manager["inventoryCardTemplate"] = "GamePlay.GunCard"
    manager["gunEquippedPowerBadgeSprite"] = "GunBadgePower"
    manager["gunEquippedSpeedBadgeSprite"] = "GunBadgeSpeed"
    manager["tutorialGunTravelSound"] = "Gacha Draw"
    # The tutorial's focus targets on the HUD carry their own sorted canvas and raycaster, and a hand.
    def find(o, name):
        if o.get("name") == name:
            return o
        for ch in o.get("children", []):
            found = find(ch, name)
            if found:
                return found
        return None
    def path_of(o, name, at=""):
        here = at + "/" + o["name"] if at else o["name"]
        if o.get("name") == name:
            return here
        for ch in o.get("children", []):
            if "name" in ch:
                found = path_of(ch, name, here)
                if found:
                    return found
        return None
    for target, hand_name in [("Power Upgrade Button", "handimage"), ("Guns Nav Button", "handimage (1)")]:
        o = find(root, target)
        types = [c["type"] for c in o["components"]]
        if "Canvas" not in types:
            o["components"] += [{"type": "Canvas", "overrideSorting": False, "sortingOrder": 30},
                                {"type": "GraphicRaycaster"}]
        at = path_of(root, target)
        made = hand(hand_name, (0.7, 0.35), 150, {"ref": at + "/" + hand_name}, {"ref": at, "component": "Canvas"})
        kids_of = o.setdefault("children", [])
        for i, ch in enumerate(kids_of):
            if ch.get("name") == hand_name:
                kids_of[i] = made
                break
        else:
            kids_of.append(made)
    if not any(ch.get("name") == "trasnparentdarkimagrfortutorial" for ch in kids):
        at = next(i for i, ch in enumerate(kids) if ch.get("name") == "Bottom Nav") + 1
        kids.insert(at, obj("trasnparentdarkimagrfortutorial", stretch(-400, -400, -400, -400),
                            [image(color="#000000B8", raycast=True)], active=False))
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    sheet()
    frames()
    tutorial_art()
    write_prefab("GamePlay.Guns", guns_panel())
    write_prefab("GamePlay.GunCard", gun_card())
    patch_hud()


if __name__ == "__main__":
    main()
