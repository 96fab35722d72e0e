"""The hero in every skin (frame sheets and animator controllers) and the support characters."""

import math

from svgkit import OUTLINE, Doc, circle, darken, ellipse, fmt, lighten, path, polygon, rect, style

CELL = 192
COLUMNS = 6
SKIN_ORDER = ["Default", "Skin1", "Skin2", "Skin3", "Skin4", "Skin5", "RescueMedic", "PandaPilot", "AbyssDiver",
              "ReactorRanger", "SharkPilot", "NeonRacer", "CrimsonSamurai", "LavaForge", "EclipseKnight",
              "CrystalSentinel"]

# suit, trim, skin tone, hair, headgear
SKINS = {
    "Default": ("#ff9a3c", "#3c5aa8", "#ffd8b8", "#6a3c1c", "hair"),
    "Skin1": ("#3c8aff", "#ffe03c", "#ffd8b8", "#3a2a1a", "cap"),
    "Skin2": ("#3cc86a", "#ffffff", "#f0c8a0", "#1a1a2a", "headband"),
    "Skin3": ("#ff4a5a", "#2a2a3a", "#ffd8b8", "#ffcc3c", "spiky"),
    "Skin4": ("#9a5aff", "#3cffd2", "#e8c0a0", "#2a1a3a", "hood"),
    "Skin5": ("#ffc83c", "#ff5a2a", "#ffd8b8", "#6a3c1c", "visor"),
    "RescueMedic": ("#ffffff", "#ff3c4a", "#ffd8b8", "#8a4a2a", "medic"),
    "PandaPilot": ("#3a3a4a", "#ffffff", "#ffffff", "#1a1a22", "panda"),
    "AbyssDiver": ("#2ab8c8", "#ffb43c", "#ffd8b8", "#3a2a1a", "diver"),
    "ReactorRanger": ("#3a4a3a", "#8aff3c", "#ffd8b8", "#1a1a1a", "reactor"),
    "SharkPilot": ("#6a8ab0", "#ffffff", "#ffd8b8", "#3a2a1a", "shark"),
    "NeonRacer": ("#ff3ca8", "#3cffff", "#ffd8b8", "#1a1a2a", "racer"),
    "CrimsonSamurai": ("#c8283c", "#ffd23c", "#ffd8b8", "#1a1a1a", "kabuto"),
    "LavaForge": ("#3a2a2a", "#ff8a1c", "#ffd8b8", "#1a1a1a", "lava"),
    "EclipseKnight": ("#2a2a5a", "#c8c8ff", "#ffd8b8", "#1a1a1a", "knight"),
    "CrystalSentinel": ("#8ae8ff", "#ff9ae0", "#ffe8d8", "#ffffff", "crystal"),
    "Support": ("#3cd1c4", "#ff6b9d", "#f0c8a0", "#2a1a1a", "headband"),
}

STATES = [("Idle", 4, 6), ("Walk", 6, 12), ("AutoFire", 4, 14), ("Victory", 4, 8), ("Fail", 4, 6)]
MIRRORED = ["Idle", "Walk", "AutoFire"]


def limb(x0, y0, x1, y1, colour, width):
    return [path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)),
                 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, fmt(width + 7))),
            path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)),
                 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (colour, fmt(width)))]


def headgear(doc, kind, hx, hy, r, suit, trim, hair):
    w = 5
    out_back, out_front = [], []
    if kind == "hair":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 q%s,%s %s,%s q%s,%s %s,%s Z" % (
            fmt(hx - r), fmt(hy - 2), fmt(r), fmt(r), fmt(2 * r), fmt(-10), fmt(-8), fmt(-26), fmt(-4), fmt(-20), fmt(-10), fmt(-(2 * r - 36)), fmt(4)),
            style(hair, width=w)))
    elif kind == "cap":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (fmt(hx - r), fmt(hy - 6), fmt(r), fmt(r * 0.9), fmt(2 * r)), style(suit, width=w)))
        out_front.append(path("M%s,%s q%s,%s %s,%s" % (fmt(hx + r * 0.2), fmt(hy - 8), fmt(r * 0.6), fmt(-4), fmt(r * 1.3), fmt(4)),
                              'fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"' % OUTLINE))
        out_front.append(path("M%s,%s q%s,%s %s,%s" % (fmt(hx + r * 0.2), fmt(hy - 8), fmt(r * 0.6), fmt(-4), fmt(r * 1.3), fmt(4)),
                              'fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"' % trim))
        out_front.append(circle(hx - r * 0.1, hy - r * 0.55, 7, style(trim, width=3)))
    elif kind == "headband":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 q%s,%s %s,%s Z" % (fmt(hx - r), fmt(hy - 4), fmt(r), fmt(r), fmt(2 * r), fmt(-r), fmt(-14), fmt(-2 * r), fmt(0)),
                              style(hair, width=w)))
        out_front.append(rect(hx - r, hy - 14, 2 * r, 12, style(trim, width=4), rx=5))
        out_back.append(path("M%s,%s q%s,%s %s,%s" % (fmt(hx - r + 2), fmt(hy - 8), fmt(-18), fmt(4), fmt(-26), fmt(22)),
                             'fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"' % trim))
    elif kind == "spiky":
        spikes = [(hx - r, hy)]
        for i in range(6):
            a = math.radians(200 + i * 28)
            spikes.append((hx + math.cos(a) * (r + 20), hy - 6 + math.sin(a) * (r + 20)))
            a2 = math.radians(214 + i * 28)
            spikes.append((hx + math.cos(a2) * (r - 4), hy - 6 + math.sin(a2) * (r - 4)))
        spikes.append((hx + r, hy - 4))
        out_front.append(polygon(spikes, style(hair, width=w)))
    elif kind == "hood":
        out_back.append(circle(hx - 4, hy + 2, r + 10, style(suit, width=w)))
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 l%s,%s q%s,%s %s,0 Z" % (fmt(hx - r - 8), fmt(hy + 4), fmt(r + 8), fmt(r + 10), fmt(2 * r + 16),
                                                                              fmt(-8), fmt(-6), fmt(-r), fmt(-26), fmt(-2 * r)), style(darken(suit, 0.1), width=w)))
        out_front.append(circle(hx - r + 2, hy - r * 0.2, 5, style(trim)))
    elif kind == "visor":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (fmt(hx - r - 4), fmt(hy + 2), fmt(r + 4), fmt(r + 6), fmt(2 * r + 8)), style(suit, width=w)))
        out_front.append(rect(hx - r * 0.2, hy - 14, r * 1.3, 18, style(doc.linear([(0, "#bff6ff"), (1, "#3c8aff")]), width=4), rx=8))
    elif kind == "medic":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (fmt(hx - r), fmt(hy - 6), fmt(r), fmt(r * 0.8), fmt(2 * r)), style("#ffffff", width=w)))
        out_front.append(rect(hx - 5, hy - r * 0.72, 10, 26, style(trim), rx=2))
        out_front.append(rect(hx - 13, hy - r * 0.72 + 8, 26, 10, style(trim), rx=2))
    elif kind == "panda":
        for dx in (-r * 0.7, r * 0.7):
            out_back.append(circle(hx + dx, hy - r * 0.8, 14, style("#1a1a22", width=w)))
        out_front.append(ellipse(hx + r * 0.32, hy + 2, 13, 11, style("#1a1a22", opacity=0.95)))
        out_front.append(ellipse(hx - r * 0.45, hy + 2, 11, 10, style("#1a1a22", opacity=0.9)))
        out_front.append(rect(hx - r, hy - r * 0.5, 2 * r, 10, style("#8a5a2a", width=3), rx=4))
        out_front.append(circle(hx + r * 0.55, hy - r * 0.45, 9, style(doc.radial([(0, "#ffffff"), (1, "#8ad0ff")]), width=3)))
    elif kind == "diver":
        out_front.append(circle(hx, hy, r + 12, 'fill="#bff6ff" fill-opacity="0.35" stroke="%s" stroke-width="5"' % OUTLINE))
        out_front.append(ellipse(hx - r * 0.4, hy - r * 0.5, 12, 7, style("#ffffff", opacity=0.8, extra=' transform="rotate(-35 %s %s)"' % (fmt(hx - r * 0.4), fmt(hy - r * 0.5)))))
        out_front.append(rect(hx - r - 6, hy + r - 2, 2 * r + 12, 14, style(trim, width=4), rx=6))
    elif kind == "reactor":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 l0,%s l%s,0 Z" % (fmt(hx - r - 4), fmt(hy + 6), fmt(r + 4), fmt(r + 8), fmt(2 * r + 8), fmt(10), fmt(-2 * r - 8)),
                              style(suit, width=w)))
        out_front.append(rect(hx - r * 0.1, hy - 12, r * 1.2, 16, style(doc.linear([(0, "#eaffc0"), (1, trim)]), width=4), rx=6))
    elif kind == "shark":
        out_back.append(polygon([(hx - 8, hy - r + 4), (hx - 20, hy - r - 30), (hx + 18, hy - r + 2)], style(suit, width=w)))
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (fmt(hx - r - 4), fmt(hy + 2), fmt(r + 4), fmt(r + 4), fmt(2 * r + 8)), style(suit, width=w)))
        teeth = [(hx - r * 0.2 + i * 9, hy + (0 if i % 2 == 0 else 8)) for i in range(8)]
        out_front.append(path("M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in teeth), 'fill="none" stroke="#ffffff" stroke-width="4"'))
    elif kind == "racer":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 l0,%s l%s,0 Z" % (fmt(hx - r - 6), fmt(hy + 12), fmt(r + 6), fmt(r + 8), fmt(2 * r + 12), fmt(8), fmt(-2 * r - 12)),
                              style(suit, width=w)))
        out_front.append(rect(hx - r - 4, hy - r * 0.9, 2 * r + 8, 8, style("#ffffff", opacity=0.85), rx=4))
        out_front.append(path("M%s,%s q%s,%s %s,%s l0,%s q%s,%s %s,0 Z" % (fmt(hx - r * 0.1), fmt(hy - 10), fmt(r * 0.6), fmt(-6), fmt(r * 1.2), fmt(2), fmt(16), fmt(-r * 0.6), fmt(6), fmt(-r * 1.2)),
                              style(doc.linear([(0, "#ffffff"), (1, trim)]), width=4)))
    elif kind == "kabuto":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (fmt(hx - r - 8), fmt(hy - 2), fmt(r + 8), fmt(r + 2), fmt(2 * r + 16)), style(suit, width=w)))
        out_front.append(path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s q%s,%s %s,%s q%s,%s %s,%s Z" % (
            fmt(hx - 30), fmt(hy - r + 2), fmt(-4), fmt(-26), fmt(-20), fmt(-36), fmt(20), fmt(8), fmt(40), fmt(26),
            fmt(20), fmt(-18), fmt(40), fmt(-26), fmt(-16), fmt(10), fmt(-20), fmt(36)), style(trim, width=4)))
        out_front.append(rect(hx - r - 10, hy - 6, 2 * r + 20, 10, style(darken(suit, 0.2), width=4), rx=4))
    elif kind == "lava":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 l0,%s l%s,0 Z" % (fmt(hx - r - 4), fmt(hy + 8), fmt(r + 4), fmt(r + 6), fmt(2 * r + 8), fmt(8), fmt(-2 * r - 8)),
                              style(suit, width=w)))
        for side in (-1, 1):
            out_front.append(path("M%s,%s q%s,%s %s,%s" % (fmt(hx + side * r * 0.7), fmt(hy - r * 0.6), fmt(side * 14), fmt(-10), fmt(side * 16), fmt(-34)),
                                  'fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"' % "#e8d8c8"))
        out_front.append(rect(hx - r * 0.05, hy - 10, r * 1.1, 12, style(doc.linear([(0, "#fff27a"), (1, trim)]), width=3), rx=5))
        out_front.append(path("M%s,%s l%s,%s l%s,%s" % (fmt(hx - r * 0.6), fmt(hy - r * 0.7), fmt(8), fmt(12), fmt(-4), fmt(12)),
                              'fill="none" stroke="%s" stroke-width="4"' % trim))
    elif kind == "knight":
        out_back.append(path("M%s,%s q%s,%s %s,%s" % (fmt(hx - 4), fmt(hy - r - 2), fmt(-30), fmt(-20), fmt(-50), fmt(10)),
                             'fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"' % "#8a5aff"))
        out_front.append(circle(hx, hy, r + 6, style(doc.linear([(0, lighten(suit, 0.3)), (1, suit)]), width=w)))
        out_front.append(rect(hx - r * 0.05, hy - 6, r * 1.2, 8, style("#1a1a2a"), rx=3))
        out_front.append(path("M%s,%s a12,12 0 1 0 10,-18 a9,9 0 1 1 -10,18 Z" % (fmt(hx - 12), fmt(hy - r * 0.35)), style(trim)))
    elif kind == "crystal":
        out_front.append(path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (fmt(hx - r - 2), fmt(hy - 2), fmt(r + 2), fmt(r), fmt(2 * r + 4)), style(lighten(suit, 0.2), width=w)))
        for dx, h in ((-22, 26), (0, 40), (22, 28)):
            x = hx + dx
            out_front.append(polygon([(x - 9, hy - r + 8), (x, hy - r - h + 12), (x + 9, hy - r + 8)],
                                     style(doc.linear([(0, "#ffffff"), (1, trim)]), width=4)))
    return out_back, out_front


def hero_frame(doc, skin_id, state, i, frames):
    suit, trim, tone, hair, gear = SKINS[skin_id]
    t = i / max(1, frames)
    ph = 2 * math.pi * t
    bob = 0.0
    lean = 0.0
    legs = (0.0, 0.0)
    arm_front = (24, 10)  # hand offset from the shoulder
    arm_back = (18, 14)
    mood = "happy"
    sit = False
    if state == "Idle":
        bob = 2.5 * math.sin(ph)
    elif state == "Walk":
        swing = 26 * math.sin(ph)
        legs = (swing, -swing)
        bob = -3 * abs(math.sin(ph))
        arm_back = (18 - swing * 0.3, 14)
    elif state == "AutoFire":
        kick = [0, -4, -2, -1][i % 4]
        lean = kick
        arm_front = (28 + kick, 8)
        arm_back = (26 + kick, 10)
        mood = "focus"
    elif state == "Victory":
        bob = [0, -10, -16, -8][i % 4]
        arm_front = (10, -36 - (4 if i % 2 else 0))
        arm_back = (-12, -34)
        legs = (8, -8) if i % 2 else (0, 0)
        mood = "joy"
    elif state == "Fail":
        sit = True
        bob = 18 + (1 if i % 2 else 0)
        arm_front = (14, 20)
        arm_back = (6, 22)
        mood = "sad"
    cx = 92 + lean
    hip_y = 132 + bob
    out = []
    out.append(ellipse(96, 178, 38, 7, style("#000000", opacity=0.18)))
    # back arm
    sh_back = (cx - 6, hip_y - 32)
    out += limb(sh_back[0], sh_back[1], sh_back[0] + arm_back[0], sh_back[1] + arm_back[1], darken(suit, 0.2), 11)
    # legs
    for k, ang in enumerate(legs):
        x0 = cx + (-8 if k == 0 else 8)
        if sit:
            x1, y1 = x0 + 26, hip_y + 14
        else:
            a = math.radians(ang)
            x1, y1 = x0 + math.sin(a) * 34, hip_y + math.cos(a) * 34
        col = darken(trim, 0.1) if k == 0 else trim
        out += limb(x0, hip_y, x1, y1, col, 13)
        out.append(ellipse(x1 + 5, y1 + 4, 12, 7, style("#3a2a3a", width=4)))
    # torso
    out.append(rect(cx - 24, hip_y - 46, 48, 50, style(doc.linear([(0, lighten(suit, 0.25)), (1, darken(suit, 0.15))]), width=6), rx=16))
    out.append(rect(cx - 24, hip_y - 6, 48, 9, style(darken(trim, 0.2), width=4), rx=4))
    if gear == "reactor":
        out.append(circle(cx + 6, hip_y - 24, 8, style(doc.radial([(0, "#ffffff"), (1, trim)]), width=3)))
    elif gear in ("kabuto", "knight", "crystal", "lava"):
        out.append(path("M%s,%s l%s,%s l%s,%s" % (fmt(cx - 20), fmt(hip_y - 38), fmt(20), fmt(14), fmt(20), fmt(-14)),
                        'fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"' % trim))
    else:
        out.append(rect(cx + 2, hip_y - 38, 14, 14, style(trim, width=3), rx=4))
    # head
    hx, hy, r = cx + 4, hip_y - 78, 36
    if sit:
        hy += 6
    back, front = headgear(doc, gear, hx, hy, r, suit, trim, hair)
    out += back
    out.append(circle(hx, hy, r, style(doc.radial([(0, lighten(tone, 0.3)), (1, darken(tone, 0.08))], 0.4, 0.35, 0.7), width=6)))
    ex, ey = hx + 14, hy + 2
    if mood == "joy":
        for dx in (-16, 6):
            out.append(path("M%s,%s q6,-8 12,0" % (fmt(ex + dx - 6), fmt(ey)), 'fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"' % OUTLINE))
        out.append(path("M%s,%s q10,14 20,0 Z" % (fmt(ex - 14), fmt(ey + 14)), style("#c8283c", width=3.5)))
    elif mood == "sad":
        for dx in (-16, 6):
            out.append(path("M%s,%s q6,6 12,0" % (fmt(ex + dx - 6), fmt(ey + 2)), 'fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"' % OUTLINE))
        out.append(path("M%s,%s q8,-8 16,0" % (fmt(ex - 12), fmt(ey + 18)), 'fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"' % OUTLINE))
        out.append(ellipse(ex + 10, ey + 12, 3.5, 6, style("#5ac8ff")))
    else:
        for dx in (-14, 8):
            out.append(ellipse(ex + dx, ey, 5, 7, style("#241a33")))
            out.append(circle(ex + dx + 1.5, ey - 2.5, 2, style("#ffffff")))
        if mood == "focus":
            out.append(path("M%s,%s l14,3" % (fmt(ex - 20), fmt(ey - 12)), 'fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"' % OUTLINE))
            out.append(rect(ex - 6, ey + 14, 12, 4, style(OUTLINE), rx=2))
        else:
            out.append(path("M%s,%s q6,6 12,0" % (fmt(ex - 8), fmt(ey + 14)), 'fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"' % OUTLINE))
    out.append(ellipse(ex - 18, ey + 10, 6, 4, style("#ff7aa8", opacity=0.5)))
    out += front
    # front arm, drawn last so it sits over the body where the gun is held
    sh = (cx + 6, hip_y - 32)
    out += limb(sh[0], sh[1], sh[0] + arm_front[0], sh[1] + arm_front[1], suit, 12)
    out.append(circle(sh[0] + arm_front[0], sh[1] + arm_front[1], 7, style(tone, width=4)))
    return out


# Shrinks a frame about the feet so jumps and tall headgear stay inside the cell.
FIT = " translate(96 182) scale(0.8) translate(-96 -182)"


def sheet_for(skin_id, states, prefix):
    cells, frames = [], []
    for state, count, _fps in states:
        for i in range(count):
            frames.append((state, i, count))
    rows = (len(frames) + COLUMNS - 1) // COLUMNS
    doc = Doc(COLUMNS * CELL, rows * CELL)
    for k, (state, i, count) in enumerate(frames):
        ox, oy = (k % COLUMNS) * CELL, (k // COLUMNS) * CELL
        base = state[len("Mirror"):] if state.startswith("Mirror") else state
        inner = hero_frame(doc, skin_id, base, i, count)
        transform = "translate(%d %d)" % (ox, oy)
        if state.startswith("Mirror"):
            transform += " translate(%d 0) scale(-1 1)" % CELL
        doc.add(doc.group(inner, transform + FIT))
        name = "%s_%s_%d" % (prefix, state, i)
        cells.append({"name": name, "rect": [ox, oy, CELL, CELL], "pivot": [0.5, 0.08]})
    return doc, {"cells": cells}


def generate(writer):
    all_states = [(s, n, f) for s, n, f in STATES if s in MIRRORED]
    all_states += [("Mirror" + s, n, f) for s, n, f in STATES if s in MIRRORED]
    all_states += [(s, n, f) for s, n, f in STATES if s not in MIRRORED]
    for skin_id in SKIN_ORDER:
        prefix = "Hero_%s" % skin_id
        doc, catalogue = sheet_for(skin_id, all_states, prefix)
        writer.svg("Characters/%s/%s" % (skin_id, prefix), doc, catalogue)
        hero_states = [s for s in all_states if not s[0] in ("Victory", "Fail")]
        writer.json("Characters/%s/%s.controller.json" % (skin_id, prefix), {"states": [
            {"name": s, "frames": ["%s_%s_%d" % (prefix, s, i) for i in range(n)], "frameRate": f, "loop": True}
            for s, n, f in hero_states]})
        result = [s for s in all_states if s[0] in ("Victory", "Fail")]
        writer.json("Characters/%s/HeroResult_%s.controller.json" % (skin_id, skin_id), {"states": [
            {"name": s, "frames": ["%s_%s_%d" % (prefix, s, i) for i in range(n)], "frameRate": f, "loop": True}
            for s, n, f in result]})
    # The support characters' default look: one standing frame and a walk cycle.
    doc = Doc(7 * CELL, CELL)
    cells = []
    doc.add(doc.group(hero_frame(doc, "Support", "Idle", 0, 4), "translate(0 0)" + FIT))
    cells.append({"name": "Support_Idle", "rect": [0, 0, CELL, CELL], "pivot": [0.5, 0.08]})
    for i in range(6):
        doc.add(doc.group(hero_frame(doc, "Support", "Walk", i, 6), "translate(%d 0)" % ((i + 1) * CELL) + FIT))
        cells.append({"name": "Support_Walk_%d" % i, "rect": [(i + 1) * CELL, 0, CELL, CELL], "pivot": [0.5, 0.08]})
    writer.svg("Characters/Support/Support", doc, {"cells": cells})
