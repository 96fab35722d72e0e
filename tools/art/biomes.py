"""Enemies (T1, T2, T3, boss) and background layers for the ten biomes."""

import math
import random

from svgkit import (OUTLINE, Doc, blob, circle, darken, ellipse, fmt, lighten, mix, path, polygon, rect, star,
                    style)

# Biome number -> look. Colours: sky top/bottom, ground, cliff, deep fill, and the enemies' bodies.
BIOMES = [
    dict(n=1, name="Meadow", sky=("#5ec8ff", "#c9f1ff"), ground="#7fd15a", cliff="#a8744a", deco="sprout",
         bodies=("#8ee35a", "#f7c548", "#ff7b5c", "#b05cff"), accent="#ffffff", sky_kind="clouds", edge="bushes"),
    dict(n=2, name="Desert", sky=("#ffb35c", "#ffe7a8"), ground="#f2cf7a", cliff="#d98b4a", deco="cactus",
         bodies=("#f2a65a", "#6fcf73", "#e2574c", "#9b6bd8"), accent="#fff3c4", sky_kind="sun", edge="mesas"),
    dict(n=3, name="Frost", sky=("#7fb8ff", "#e6f4ff"), ground="#e9f6ff", cliff="#8fb8e0", deco="ice",
         bodies=("#8fe3ff", "#b7a8ff", "#5c8dff", "#9fd0ff"), accent="#ffffff", sky_kind="snow", edge="icicles"),
    dict(n=4, name="Volcano", sky=("#4a1830", "#ff7a3c"), ground="#6b4a4a", cliff="#3d2a30", deco="flame",
         bodies=("#ff8a3c", "#ffd23c", "#e03c3c", "#5a4078"), accent="#ffe08a", sky_kind="embers", edge="lava"),
    dict(n=5, name="Swamp", sky=("#5b6e4a", "#c8d99a"), ground="#6f8f4a", cliff="#4e5e3a", deco="mushroom",
         bodies=("#a3c94a", "#c77ddb", "#6bb39a", "#8c5a3c"), accent="#e8ffb0", sky_kind="fireflies", edge="reeds"),
    dict(n=6, name="Crystal", sky=("#3a2a7a", "#b88cff"), ground="#8a6ad0", cliff="#5a3f9e", deco="crystal",
         bodies=("#ff8ad8", "#7ae8ff", "#b06bff", "#ffd85a"), accent="#ffffff", sky_kind="sparkles", edge="crystals"),
    dict(n=7, name="Jungle", sky=("#3cc0a0", "#d4ffcf"), ground="#3f9e4a", cliff="#6a4a2a", deco="flower",
         bodies=("#ffd23c", "#ff6b9d", "#3cd1c4", "#ff8a1c"), accent="#fff8d0", sky_kind="clouds", edge="palms"),
    dict(n=8, name="Abyss", sky=("#0a2a5a", "#2a8ad0"), ground="#2a6a8a", cliff="#1a3f6a", deco="fin",
         bodies=("#3ce0ff", "#ff8a5c", "#8a6bff", "#2f86c8"), accent="#c8fff8", sky_kind="bubbles", edge="coral"),
    dict(n=9, name="Neon", sky=("#1a0a3a", "#6a1a8a"), ground="#2a2a4a", cliff="#3a1a5a", deco="antenna",
         bodies=("#3cffd2", "#ff3ca8", "#ffe03c", "#7a3cff"), accent="#ffffff", sky_kind="city", edge="towers"),
    dict(n=10, name="Moon", sky=("#0a0a2a", "#3a2a6a"), ground="#a8a8c0", cliff="#6a6a8a", deco="alien",
         bodies=("#b8ff5c", "#ff9ae0", "#5cd8ff", "#c05cff"), accent="#ffffff", sky_kind="stars", edge="craters"),
]

ENEMY_SIZE = 256
BOSS_SIZE = 384


# --- enemy parts -----------------------------------------------------------------------------------

def shaded(doc, base):
    return doc.linear([(0, lighten(base, 0.35)), (0.55, base), (1, darken(base, 0.28))])


def eyes(doc, cx, cy, spread, r, angry=False, pupil_dx=3):
    out = []
    for side in (-1, 1):
        ex = cx + side * spread
        out.append(ellipse(ex, cy, r, r * 1.15, style("#ffffff", width=r * 0.32)))
        out.append(circle(ex + pupil_dx, cy + r * 0.15, r * 0.55, style("#241a33")))
        out.append(circle(ex + pupil_dx - r * 0.22, cy - r * 0.12, r * 0.2, style("#ffffff")))
        if angry:
            x0, x1 = ex - side * r * 1.2, ex + side * r * 0.9
            out.append(path("M%s,%s L%s,%s" % (fmt(x0), fmt(cy - r * 1.55), fmt(x1), fmt(cy - r * 0.95)),
                            'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, fmt(r * 0.45))))
    return out


def accessory(doc, kind, cx, top, s, pal):
    """A biome's mark on an enemy's head: top is the head's top, s the scale (1 for a 256 enemy)."""
    w = 5 * s
    acc = pal["accent"]
    if kind == "sprout":
        return [path("M%s,%s q%s,%s %s,%s" % (fmt(cx), fmt(top + 6 * s), fmt(-2 * s), fmt(-16 * s), fmt(2 * s), fmt(-26 * s)),
                     'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, fmt(w + 3 * s))),
                path("M%s,%s q%s,%s %s,%s" % (fmt(cx), fmt(top + 6 * s), fmt(-2 * s), fmt(-16 * s), fmt(2 * s), fmt(-26 * s)),
                     'fill="none" stroke="#5aa83a" stroke-width="%s" stroke-linecap="round"' % fmt(w)),
                path("M%s,%s c%s,%s %s,%s %s,%s c%s,%s %s,%s %s,%s Z" % (
                    fmt(cx + 2 * s), fmt(top - 18 * s), fmt(10 * s), fmt(-16 * s), fmt(30 * s), fmt(-16 * s), fmt(38 * s), fmt(-8 * s),
                    fmt(-8 * s), fmt(14 * s), fmt(-28 * s), fmt(16 * s), fmt(-38 * s), fmt(8 * s)), style("#9be86a", width=w)),
                path("M%s,%s c%s,%s %s,%s %s,%s c%s,%s %s,%s %s,%s Z" % (
                    fmt(cx), fmt(top - 12 * s), fmt(-10 * s), fmt(-12 * s), fmt(-26 * s), fmt(-12 * s), fmt(-32 * s), fmt(-4 * s),
                    fmt(8 * s), fmt(12 * s), fmt(24 * s), fmt(12 * s), fmt(32 * s), fmt(4 * s)), style("#7fd15a", width=w))]
    if kind == "cactus":
        out = []
        for dx, h in ((-22, 22), (0, 32), (22, 22)):
            x = cx + dx * s
            out.append(polygon([(x - 9 * s, top + 8 * s), (x, top - h * s), (x + 9 * s, top + 8 * s)], style("#fff0c0", width=w)))
        return out
    if kind == "ice":
        out = []
        for dx, h, wd in ((-20, 26, 11), (2, 40, 13), (22, 24, 10)):
            x = cx + dx * s
            out.append(polygon([(x - wd * s, top + 8 * s), (x - 2 * s, top - h * s), (x + wd * s, top + 8 * s)],
                               style(doc.linear([(0, "#ffffff"), (1, "#8fdcff")]), width=w)))
        return out
    if kind == "flame":
        d = "M%s,%s c%s,%s %s,%s %s,%s c%s,%s %s,%s %s,%s c%s,%s %s,%s %s,%s Z" % (
            fmt(cx - 24 * s), fmt(top + 8 * s), fmt(-8 * s), fmt(-20 * s), fmt(6 * s), fmt(-30 * s), fmt(10 * s), fmt(-48 * s),
            fmt(6 * s), fmt(14 * s), fmt(14 * s), fmt(14 * s), fmt(16 * s), fmt(2 * s),
            fmt(10 * s), fmt(12 * s), fmt(20 * s), fmt(30 * s), fmt(22 * s), fmt(46 * s))
        return [path(d, style(doc.linear([(0, "#fff27a"), (0.5, "#ffb43c"), (1, "#ff5a2a")]), width=w)),
                ellipse(cx, top - 6 * s, 8 * s, 11 * s, style("#fff8c8", opacity=0.9))]
    if kind == "mushroom":
        return [rect(cx - 8 * s, top - 14 * s, 16 * s, 24 * s, style("#fff4e0", width=w), rx=6 * s),
                path("M%s,%s a%s,%s 0 0 1 %s,0 Z" % (fmt(cx - 36 * s), fmt(top - 10 * s), fmt(36 * s), fmt(30 * s), fmt(72 * s)),
                     style(doc.linear([(0, "#e08aff"), (1, "#9a3cc8")]), width=w)),
                circle(cx - 14 * s, top - 26 * s, 6 * s, style("#ffffff", opacity=0.9)),
                circle(cx + 12 * s, top - 30 * s, 5 * s, style("#ffffff", opacity=0.9)),
                circle(cx + 24 * s, top - 16 * s, 4 * s, style("#ffffff", opacity=0.9))]
    if kind == "crystal":
        out = []
        for dx, h, wd, c in ((-18, 28, 10, "#ff9ae0"), (16, 30, 10, "#9ae8ff"), (0, 46, 13, "#ffffff")):
            x = cx + dx * s
            out.append(polygon([(x - wd * s, top + 6 * s), (x - wd * s, top - (h - 12) * s), (x, top - h * s),
                                (x + wd * s, top - (h - 12) * s), (x + wd * s, top + 6 * s)],
                               style(doc.linear([(0, "#ffffff"), (1, c)], 0, 0, 1, 1), width=w)))
        return out
    if kind == "flower":
        out = []
        fy = top - 16 * s
        for i in range(6):
            a = math.radians(60 * i)
            out.append(ellipse(cx + math.cos(a) * 14 * s, fy + math.sin(a) * 14 * s, 10 * s, 10 * s, style("#ff8ad0", width=w * 0.8)))
        out.append(circle(cx, fy, 9 * s, style("#ffe03c", width=w * 0.8)))
        return out
    if kind == "fin":
        return [path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s Z" % (fmt(cx - 26 * s), fmt(top + 10 * s), fmt(10 * s), fmt(-40 * s),
                                                            fmt(44 * s), fmt(-46 * s), fmt(-12 * s), fmt(22 * s), fmt(-4 * s), fmt(46 * s)),
                     style(doc.linear([(0, "#8af0ff"), (1, "#2a8ad0")]), width=w)),
                path("M%s,%s q%s,%s %s,%s" % (fmt(cx + 10 * s), fmt(top + 4 * s), fmt(30 * s), fmt(-30 * s), fmt(14 * s), fmt(-56 * s)),
                     'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, fmt(w))),
                circle(cx + 14 * s, top - 58 * s, 9 * s, style(doc.radial([(0, "#ffffff"), (0.6, "#fff27a"), (1, "#ffb43c")]), width=w * 0.8))]
    if kind == "antenna":
        out = []
        for side in (-1, 1):
            x = cx + side * 16 * s
            out.append(path("M%s,%s L%s,%s" % (fmt(x), fmt(top + 6 * s), fmt(x + side * 10 * s), fmt(top - 30 * s)),
                            'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, fmt(w))))
            out.append(circle(x + side * 10 * s, top - 34 * s, 9 * s,
                              style(doc.radial([(0, "#ffffff"), (0.5, "#3cffd2"), (1, "#1a9a8a")]), width=w * 0.8)))
        return out
    if kind == "alien":
        out = []
        for side in (-1, 1):
            x = cx + side * 20 * s
            out.append(path("M%s,%s q%s,%s %s,%s" % (fmt(x), fmt(top + 6 * s), fmt(side * 4 * s), fmt(-22 * s), fmt(side * 18 * s), fmt(-34 * s)),
                            'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, fmt(w))))
            out.append(circle(x + side * 18 * s, top - 36 * s, 10 * s,
                              style(doc.radial([(0, "#ffffff"), (0.5, "#ffe03c"), (1, "#ff8a1c")]), width=w * 0.8)))
        return out
    return []


def mouth(cx, cy, wd, kind, s=1.0):
    w = 5 * s
    if kind == "smile":
        return [path("M%s,%s q%s,%s %s,0" % (fmt(cx - wd), fmt(cy), fmt(wd), fmt(wd * 0.8), fmt(2 * wd)),
                     'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, fmt(w)))]
    if kind == "fangs":
        return [path("M%s,%s q%s,%s %s,0 Z" % (fmt(cx - wd), fmt(cy), fmt(wd), fmt(wd * 1.1), fmt(2 * wd)), style("#5a1a2a", width=w)),
                polygon([(cx - wd * 0.7, cy + 1), (cx - wd * 0.45, cy + wd * 0.5), (cx - wd * 0.2, cy + 1)], style("#ffffff", width=w * 0.5)),
                polygon([(cx + wd * 0.2, cy + 1), (cx + wd * 0.45, cy + wd * 0.5), (cx + wd * 0.7, cy + 1)], style("#ffffff", width=w * 0.5))]
    # a wide toothy grin for the brutes
    teeth = []
    n = 5
    for i in range(n):
        x0 = cx - wd + 2 * wd * i / n
        teeth.append(polygon([(x0, cy), (x0 + wd / n, cy + wd * 0.32), (x0 + 2 * wd / n, cy)], style("#ffffff", width=w * 0.4)))
    return [path("M%s,%s q%s,%s %s,0 Z" % (fmt(cx - wd), fmt(cy), fmt(wd), fmt(wd * 0.9), fmt(2 * wd)), style("#4a1020", width=w))] + teeth


def enemy_t1(pal, seed):
    doc = Doc(ENEMY_SIZE, ENEMY_SIZE)
    base = pal["bodies"][0]
    doc.add(path(blob(128, 158, 90, 70, 0.05, 10, seed, squash_bottom=0.25), style(shaded(doc, base), width=7)))
    doc.add(ellipse(98, 126, 26, 14, style("#ffffff", opacity=0.45, extra=' transform="rotate(-20 98 126)"')))
    for item in eyes(doc, 128, 150, 30, 16):
        doc.add(item)
    for item in mouth(128, 184, 14, "smile"):
        doc.add(item)
    doc.add(ellipse(84, 178, 11, 7, style("#ff7aa8", opacity=0.45)))
    doc.add(ellipse(172, 178, 11, 7, style("#ff7aa8", opacity=0.45)))
    for item in accessory(doc, pal["deco"], 128, 96, 1.0, pal):
        doc.add(item)
    return doc


def enemy_t2(pal, seed):
    doc = Doc(ENEMY_SIZE, ENEMY_SIZE)
    base = pal["bodies"][1]
    dark = darken(base, 0.3)
    for side in (-1, 1):  # feet
        doc.add(ellipse(128 + side * 40, 222, 26, 14, style(dark, width=6)))
    for side in (-1, 1):  # horns
        x = 128 + side * 44
        doc.add(path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s Z" % (
            fmt(x - side * 14), fmt(84), fmt(side * 6), fmt(-36), fmt(side * 30), fmt(-52),
            fmt(side * -6), fmt(30), fmt(side * -2), fmt(60)), style(doc.linear([(0, "#fff8e8"), (1, "#e8c89a")]), width=6)))
    doc.add(path(blob(128, 148, 84, 80, 0.04, 12, seed), style(shaded(doc, base), width=7)))
    doc.add(ellipse(128, 178, 50, 34, style(lighten(base, 0.45), opacity=0.9)))
    doc.add(ellipse(96, 108, 22, 12, style("#ffffff", opacity=0.45, extra=' transform="rotate(-25 96 108)"')))
    for item in eyes(doc, 128, 134, 28, 15, angry=True):
        doc.add(item)
    for item in mouth(128, 172, 20, "fangs"):
        doc.add(item)
    for item in accessory(doc, pal["deco"], 128, 72, 0.8, pal):
        doc.add(item)
    return doc


def enemy_t3(pal, seed):
    doc = Doc(ENEMY_SIZE, ENEMY_SIZE)
    base = pal["bodies"][2]
    dark = darken(base, 0.3)
    for side in (-1, 1):  # arms
        doc.add(path("M%s,%s q%s,%s %s,%s" % (fmt(128 + side * 70), fmt(118), fmt(side * 34), fmt(20), fmt(side * 30), fmt(80)),
                     'fill="none" stroke="%s" stroke-width="34" stroke-linecap="round"' % OUTLINE))
        doc.add(path("M%s,%s q%s,%s %s,%s" % (fmt(128 + side * 70), fmt(118), fmt(side * 34), fmt(20), fmt(side * 30), fmt(80)),
                     'fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"' % dark))
        doc.add(circle(128 + side * 98, 204, 19, style(shaded(doc, base), width=6)))
    for side in (-1, 1):  # legs
        doc.add(rect(128 + side * 38 - 20, 196, 40, 34, style(dark, width=6), rx=12))
    doc.add(rect(52, 72, 152, 140, style(shaded(doc, base), width=7), rx=46))
    doc.add(rect(76, 150, 104, 46, style(darken(base, 0.12), opacity=0.9), rx=18))
    for i in range(3):
        doc.add(rect(86 + i * 30, 158, 24, 30, style(lighten(base, 0.25), width=4), rx=6))
    doc.add(ellipse(92, 96, 24, 11, style("#ffffff", opacity=0.4, extra=' transform="rotate(-15 92 96)"')))
    for item in eyes(doc, 128, 116, 30, 14, angry=True):
        doc.add(item)
    for item in mouth(128, 140, 22, "grin"):
        doc.add(item)
    for side in (-1, 1):  # shoulder spikes
        x = 128 + side * 66
        doc.add(polygon([(x - 12, 84), (x + side * 10, 50), (x + 14, 84)], style(lighten(base, 0.5), width=5)))
    for item in accessory(doc, pal["deco"], 128, 72, 0.75, pal):
        doc.add(item)
    return doc


def enemy_boss(pal, seed):
    doc = Doc(BOSS_SIZE, BOSS_SIZE, (0, 0, 256, 256))
    base = pal["bodies"][3]
    dark = darken(base, 0.35)
    rng = random.Random(seed)
    doc.add(ellipse(128, 132, 108, 104, style(doc.radial([(0, lighten(base, 0.6), 0.55), (1, base, 0)]))))  # aura
    for i in range(7):  # back spikes
        a = math.radians(-160 + i * 23.3)
        x, y = 128 + math.cos(a) * 86, 140 + math.sin(a) * 80
        tip = (128 + math.cos(a) * 106, 140 + math.sin(a) * 100)
        side = (math.cos(a + math.pi / 2) * 14, math.sin(a + math.pi / 2) * 14)
        doc.add(polygon([(x - side[0], y - side[1]), tip, (x + side[0], y + side[1])], style(lighten(base, 0.3), width=4)))
    for side in (-1, 1):
        doc.add(ellipse(128 + side * 52, 228, 30, 14, style(dark, width=5)))
        doc.add(ellipse(128 + side * 88, 168, 22, 30, style(shaded(doc, base), width=5,
                                                            extra=" transform=\"rotate(%d %d 168)\"" % (side * -20, 128 + side * 88))))
    doc.add(path(blob(128, 150, 92, 82, 0.035, 14, seed), style(shaded(doc, base), width=6)))
    doc.add(ellipse(128, 186, 54, 30, style(lighten(base, 0.4), opacity=0.85)))
    doc.add(ellipse(90, 110, 26, 12, style("#ffffff", opacity=0.4, extra=' transform="rotate(-25 90 110)"')))
    for item in eyes(doc, 128, 134, 32, 15, angry=True):
        doc.add(item)
    for item in mouth(128, 172, 34, "grin"):
        doc.add(item)
    # crown
    crown = [(84, 78), (84, 44), (102, 62), (118, 34), (128, 56), (138, 34), (154, 62), (172, 44), (172, 78)]
    doc.add(polygon(crown, style(doc.linear([(0, "#fff27a"), (1, "#ffb21c")]), width=5)))
    for x, c in ((100, "#ff3c6a"), (128, "#3cc8ff"), (156, "#3cff8a")):
        doc.add(circle(x, 68, 6, style(c, width=3)))
    for item in accessory(doc, pal["deco"], 202, 92, 0.6, pal):
        doc.add(item)
    _ = rng
    return doc


# --- background layers -----------------------------------------------------------------------------

WORLD_W = 8100  # world units along the path (the prefab's layer width)
SKY_H, GROUND_H, CLIFF_H = 560, 580, 180
RES = 0.5  # pixels per world unit the layers are drawn at


def tiled_positions(rng, count, width, margin):
    """Motif positions that wrap, so the strip tiles; motifs near an edge repeat past the other edge."""
    xs = [rng.uniform(0, width) for _ in range(count)]
    out = []
    for x in xs:
        out.append(x)
        if x < margin:
            out.append(x + width)
        if x > width - margin:
            out.append(x - width)
    return out


def sky_layer(pal):
    doc = Doc(int(WORLD_W * RES), int(SKY_H * RES), (0, 0, WORLD_W, SKY_H))
    top, bottom = pal["sky"]
    doc.add(rect(0, 0, WORLD_W, SKY_H, style(doc.linear([(0, top), (1, bottom)]))))
    rng = random.Random(pal["n"] * 31)
    kind = pal["sky_kind"]
    if kind in ("clouds", "sun", "snow"):
        if kind == "sun":
            for x in tiled_positions(rng, 2, WORLD_W, 200):
                doc.add(circle(x, 150, 150, style(doc.radial([(0, "#fff8d0"), (0.6, "#ffe08a", 0.6), (1, "#ffe08a", 0)]))))
                doc.add(circle(x, 150, 70, style("#fff6c0")))
        for x in tiled_positions(rng, 16, WORLD_W, 220):
            y = rng.uniform(90, 360)
            s = rng.uniform(0.7, 1.3)
            col = "#ffffff"
            parts = [ellipse(x, y, 110 * s, 34 * s, style(col)), ellipse(x - 50 * s, y - 18 * s, 56 * s, 40 * s, style(col)),
                     ellipse(x + 30 * s, y - 30 * s, 64 * s, 50 * s, style(col))]
            doc.add(doc.group(parts, opacity=0.85))
        if kind == "snow":
            for x in tiled_positions(rng, 220, WORLD_W, 10):
                doc.add(circle(x, rng.uniform(0, SKY_H), rng.uniform(3, 7), style("#ffffff", opacity=rng.uniform(0.5, 0.95))))
    elif kind in ("stars", "sparkles", "city"):
        for x in tiled_positions(rng, 260, WORLD_W, 10):
            r = rng.uniform(2, 5)
            doc.add(circle(x, rng.uniform(0, SKY_H * 0.9), r, style("#ffffff", opacity=rng.uniform(0.4, 1))))
        for x in tiled_positions(rng, 22, WORLD_W, 30):
            doc.add(polygon(star(x, rng.uniform(20, SKY_H * 0.8), 16, 4, 4), style("#ffffff", opacity=0.9)))
        if kind == "stars":
            for x in tiled_positions(rng, 3, WORLD_W, 160):
                y = rng.uniform(120, 300)
                c = rng.choice(["#ff9a6a", "#8ad0ff", "#c08aff"])
                doc.add(circle(x, y, 80, style(doc.radial([(0, lighten(c, 0.5)), (0.7, c), (1, darken(c, 0.4))], 0.35, 0.35, 0.7))))
                doc.add(ellipse(x, y, 140, 26, 'fill="none" stroke="%s" stroke-width="10" opacity="0.7" transform="rotate(-15 %s %s)"'
                                % (lighten(c, 0.4), fmt(x), fmt(y))))
        if kind == "city":
            for x in tiled_positions(rng, 60, WORLD_W, 80):
                w, h = rng.uniform(60, 140), rng.uniform(120, 330)
                doc.add(rect(x, SKY_H - h, w, h + 10, style("#2a0f4a")))
                for wy in range(int(SKY_H - h + 20), SKY_H - 10, 34):
                    for wx in range(int(x + 12), int(x + w - 16), 26):
                        if rng.random() < 0.45:
                            doc.add(rect(wx, wy, 12, 16, style(rng.choice(["#ff3ca8", "#3cffd2", "#ffe03c"]), opacity=0.9)))
    elif kind in ("embers", "fireflies", "bubbles"):
        col = {"embers": "#ffb43c", "fireflies": "#f0ff8a", "bubbles": "#c8fff8"}[kind]
        if kind == "embers":
            for x in tiled_positions(rng, 5, WORLD_W, 300):
                doc.add(polygon([(x - 300, SKY_H), (x - 70, 220), (x + 70, 220), (x + 300, SKY_H)], style("#2a1020", opacity=0.8)))
                doc.add(ellipse(x, 220, 80, 24, style(doc.radial([(0, "#ffe08a"), (1, "#ff5a2a", 0)]))))
        for x in tiled_positions(rng, 160, WORLD_W, 12):
            y = rng.uniform(0, SKY_H)
            r = rng.uniform(3, 9)
            if kind == "bubbles":
                doc.add(circle(x, y, r * 1.6, 'fill="%s" fill-opacity="0.15" stroke="%s" stroke-width="2.5" stroke-opacity="0.7"' % (col, col)))
            else:
                doc.add(circle(x, y, r * 2.2, style(col, opacity=0.18)))
                doc.add(circle(x, y, r * 0.8, style(col, opacity=0.9)))
    return doc


def ground_layer(pal):
    doc = Doc(int(WORLD_W * RES), int(GROUND_H * RES), (0, 0, WORLD_W, GROUND_H))
    g = pal["ground"]
    doc.add(rect(0, 0, WORLD_W, GROUND_H, style(doc.linear([(0, lighten(g, 0.12)), (1, darken(g, 0.12))]))))
    rng = random.Random(pal["n"] * 77)
    # large soft patches give the ground some depth
    for x in tiled_positions(rng, 70, WORLD_W, 260):
        doc.add(ellipse(x, rng.uniform(20, GROUND_H - 20), rng.uniform(120, 260), rng.uniform(30, 70),
                        style(rng.choice([lighten(g, 0.12), darken(g, 0.08)]), opacity=0.6)))
    deco = pal["deco"]
    for x in tiled_positions(rng, 260, WORLD_W, 40):
        y = rng.uniform(20, GROUND_H - 20)
        s = rng.uniform(0.7, 1.3)
        pick = rng.random()
        if pick < 0.55:  # tufts / cracks
            col = darken(g, 0.25)
            if deco in ("ice", "alien", "antenna", "flame"):
                doc.add(path("M%s,%s l%s,%s l%s,%s l%s,%s" % (fmt(x), fmt(y), fmt(14 * s), fmt(6 * s), fmt(10 * s), fmt(-8 * s), fmt(16 * s), fmt(4 * s)),
                             'fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.7"' % col))
            else:
                for k in (-1, 0, 1):
                    doc.add(path("M%s,%s q%s,%s %s,%s" % (fmt(x + k * 7 * s), fmt(y), fmt(k * 2 * s), fmt(-12 * s), fmt(k * 8 * s), fmt(-20 * s)),
                                 'fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"' % col))
        elif pick < 0.85:  # pebbles
            c = mix(g, pal["cliff"], 0.6)
            doc.add(ellipse(x, y, 12 * s, 8 * s, style(c, stroke=darken(c, 0.4), width=3)))
            doc.add(ellipse(x - 3 * s, y - 3 * s, 5 * s, 3 * s, style(lighten(c, 0.5), opacity=0.8)))
        else:  # a biome touch
            c = {"sprout": "#ffe03c", "flower": "#ff6b9d", "mushroom": "#e08aff", "crystal": "#ffffff", "fin": "#ff8a5c",
                 "antenna": "#3cffd2", "ice": "#ffffff", "flame": "#ff8a3c", "cactus": "#6fcf73", "alien": "#d0d0e8"}[deco]
            if deco == "alien":
                doc.add(ellipse(x, y, 34 * s, 12 * s, style(darken(g, 0.2), stroke=darken(g, 0.35), width=3)))
            elif deco == "antenna":
                doc.add(rect(x - 30 * s, y - 3, 60 * s, 6, style(c, opacity=0.8), rx=3))
            else:
                for i in range(5):
                    a = math.radians(72 * i)
                    doc.add(circle(x + math.cos(a) * 6 * s, y + math.sin(a) * 6 * s, 5 * s, style(c)))
                doc.add(circle(x, y, 4 * s, style("#fff27a")))
    return doc


def cliff_layer(pal):
    doc = Doc(int(WORLD_W * RES), int(CLIFF_H * RES), (0, 0, WORLD_W, CLIFF_H))
    c = pal["cliff"]
    rng = random.Random(pal["n"] * 131)
    # a rock band with a jagged top edge, tileable: the edge points repeat with the strip's period
    step = 90
    top = []
    n = WORLD_W // step
    heights = [rng.uniform(30, 70) for _ in range(n)]
    for i in range(n + 1):
        top.append((i * step, heights[i % n]))
    d = "M0,%s " % fmt(CLIFF_H) + " ".join("L%s,%s" % (fmt(x), fmt(y)) for x, y in top) + " L%s,%s Z" % (fmt(WORLD_W), fmt(CLIFF_H))
    doc.add(path(d, style(doc.linear([(0, lighten(c, 0.25)), (0.35, c), (1, darken(c, 0.35))]))))
    doc.add(path(" ".join(("M" if i == 0 else "L") + "%s,%s" % (fmt(x), fmt(y)) for i, (x, y) in enumerate(top)),
                 'fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round"' % lighten(c, 0.45)))
    for x in tiled_positions(rng, 90, WORLD_W, 60):  # cracks and stones
        y = rng.uniform(80, CLIFF_H - 20)
        doc.add(path("M%s,%s l%s,%s l%s,%s" % (fmt(x), fmt(y), fmt(rng.uniform(-14, 14)), fmt(22), fmt(rng.uniform(-10, 10)), fmt(20)),
                     'fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6"' % darken(c, 0.45)))
    edge = pal["edge"]
    for x in tiled_positions(rng, 46, WORLD_W, 80):
        y = 60
        s = rng.uniform(0.8, 1.2)
        if edge == "bushes":
            for dx, r in ((-26, 26), (0, 34), (26, 24)):
                doc.add(circle(x + dx * s, y - 4, r * s, style(doc.linear([(0, "#9be86a"), (1, "#4a9a3a")]), width=4)))
        elif edge == "mesas":  # cacti and sandstone boulders
            if rng.random() < 0.5:
                green = doc.linear([(0, "#8ee07a"), (1, "#3f9e4a")], 0, 0, 1, 0)
                doc.add(rect(x - 11 * s, y - 64 * s, 22 * s, 72 * s, style(green, width=4), rx=11 * s))
                doc.add(path("M%s,%s q%s,0 %s,%s" % (fmt(x - 11 * s), fmt(y - 26 * s), fmt(-18 * s), fmt(-18 * s), fmt(-22 * s)),
                             'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, fmt(16 * s))))
                doc.add(path("M%s,%s q%s,0 %s,%s" % (fmt(x - 11 * s), fmt(y - 26 * s), fmt(-18 * s), fmt(-18 * s), fmt(-22 * s)),
                             'fill="none" stroke="#6ac85a" stroke-width="%s" stroke-linecap="round"' % fmt(9 * s)))
            else:
                doc.add(ellipse(x, y - 4, 34 * s, 22 * s, style(lighten(c, 0.2), width=4)))
                doc.add(ellipse(x - 8 * s, y - 12 * s, 14 * s, 6 * s, style("#ffffff", opacity=0.35)))
        elif edge == "icicles":
            doc.add(polygon([(x - 18 * s, y), (x, y - 56 * s), (x + 18 * s, y)], style("#f4fbff", stroke="#6a9ac8", width=4)))
        elif edge == "lava":
            doc.add(ellipse(x, y + 8, 44 * s, 12 * s, style(doc.radial([(0, "#fff27a"), (0.5, "#ff8a3c"), (1, "#e03c3c")]), width=3)))
        elif edge == "reeds":
            for k in range(4):
                doc.add(path("M%s,%s q%s,%s %s,%s" % (fmt(x + k * 9), fmt(y + 6), fmt(-4), fmt(-30 * s), fmt(6), fmt(-60 * s)),
                             'fill="none" stroke="#4e7a2a" stroke-width="6" stroke-linecap="round"'))
            doc.add(ellipse(x + 30, y - 52 * s, 6, 16 * s, style("#8c5a3c", width=3)))
        elif edge == "crystals":
            doc.add(polygon([(x - 16 * s, y + 4), (x - 10 * s, y - 50 * s), (x, y - 66 * s), (x + 10 * s, y - 50 * s), (x + 16 * s, y + 4)],
                            style(doc.linear([(0, "#ffffff"), (1, "#ff8ad8")]), width=4)))
        elif edge == "palms":
            doc.add(path("M%s,%s q%s,%s %s,%s" % (fmt(x), fmt(y + 6), fmt(8), fmt(-40 * s), fmt(-4), fmt(-90 * s)),
                         'fill="none" stroke="#6a4a2a" stroke-width="12" stroke-linecap="round"'))
            for a in (-150, -110, -70, -30):
                r = math.radians(a)
                doc.add(path("M%s,%s q%s,%s %s,%s" % (fmt(x - 4), fmt(y - 90 * s), fmt(math.cos(r) * 30), fmt(math.sin(r) * 30 - 10),
                                                     fmt(math.cos(r) * 60), fmt(math.sin(r) * 40 + 20)),
                             'fill="none" stroke="#3f9e4a" stroke-width="14" stroke-linecap="round"'))
        elif edge == "coral":
            for k in (-1, 0, 1):
                doc.add(path("M%s,%s q%s,%s %s,%s" % (fmt(x), fmt(y + 6), fmt(k * 10), fmt(-20 * s), fmt(k * 24), fmt(-50 * s)),
                             'fill="none" stroke="#ff8a8a" stroke-width="12" stroke-linecap="round"'))
        elif edge == "towers":
            doc.add(rect(x - 16, y - 70 * s, 32, 76 * s, style("#2a1a4a", width=3)))
            doc.add(rect(x - 10, y - 64 * s, 20, 6, style("#ff3ca8")))
            doc.add(rect(x - 10, y - 40 * s, 20, 6, style("#3cffd2")))
        elif edge == "craters":
            doc.add(ellipse(x, y + 10, 40 * s, 14 * s, style(darken(c, 0.25), stroke=lighten(c, 0.3), width=5)))
    return doc


def generate(writer):
    names = []
    for pal in BIOMES:
        b = pal["name"]
        for tier, maker in (("T1", enemy_t1), ("T2", enemy_t2), ("T3", enemy_t3), ("Boss", enemy_boss)):
            name = "Enemy_%s_%s" % (b, tier)
            writer.svg("Enemies/%s" % name, maker(pal, pal["n"] * 13 + len(tier)))
            names.append(name)
        for layer, maker in (("Sky", sky_layer), ("Ground", ground_layer), ("Cliff", cliff_layer)):
            name = "Bg_%s_%s" % (b, layer)
            writer.svg("Backgrounds/%s/%s" % (b, name), maker(pal), {"wrap": "Repeat"})
            names.append(name)
    return names
