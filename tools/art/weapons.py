"""Guns (six silhouettes, one per firing type, coloured and ornamented per tier), drones and cores."""

import math

from svgkit import OUTLINE, Doc, circle, darken, ellipse, fmt, lighten, path, polygon, rect, star, style

TIERS = ["D", "C", "B", "A", "S", "SS", "SSS", "X", "XX", "XXX"]
FIRING = ["Single", "Pierce", "Shotgun", "Missile", "Blast", "BlastPierce"]
# body, dark trim, glow
TIER_COLOURS = {
    "D": ("#a8b2bf", "#5a6470", "#d8e8ff"), "C": ("#6ad46a", "#2a7a3a", "#c8ffb0"),
    "B": ("#4a9aff", "#1e4aa8", "#b0e0ff"), "A": ("#b06bff", "#5a2aa8", "#f0c8ff"),
    "S": ("#ffbe3c", "#c0661c", "#fff2a0"), "SS": ("#ff5050", "#a01e2e", "#ffc0a0"),
    "SSS": ("#ff6ad8", "#a8287a", "#fff0a0"), "X": ("#3ce8ff", "#1a5a8a", "#e0ffff"),
    "XX": ("#8a4aff", "#2a1a6a", "#fff27a"), "XXX": ("#3a3448", "#ffc83c", "#ff5a3c"),
}
GRADES = ["D", "C", "B", "A", "S"]
GRADE_COLOURS = {"D": "#a8b2bf", "C": "#6ad46a", "B": "#4a9aff", "A": "#b06bff", "S": "#ffbe3c"}

W = 5  # outline width


def metal(doc, c):
    return doc.linear([(0, lighten(c, 0.4)), (0.45, c), (1, darken(c, 0.3))])


def silhouette(doc, kind, body, trim, glow):
    """The gun's shapes, facing right, barrel centre line at y = 58 of a 256 x 128 document."""
    m, t = metal(doc, body), metal(doc, trim)
    out = []
    if kind == "Single":
        out.append(polygon([(78, 70), (104, 70), (96, 112), (70, 112)], style(t, width=W)))  # grip
        out.append(path("M100,72 q8,22 26,6", 'fill="none" stroke="%s" stroke-width="6"' % OUTLINE))
        out.append(rect(44, 38, 132, 40, style(m, width=W), rx=12))
        out.append(rect(170, 48, 50, 20, style(t, width=W), rx=6))
        out.append(rect(214, 45, 14, 26, style(m, width=W), rx=4))
    elif kind == "Pierce":
        out.append(polygon([(16, 52), (64, 48), (64, 82), (22, 94)], style(t, width=W)))  # stock
        out.append(polygon([(100, 74), (124, 74), (116, 110), (92, 110)], style(t, width=W)))
        out.append(rect(60, 42, 120, 32, style(m, width=W), rx=10))
        out.append(rect(176, 52, 70, 12, style(t, width=W), rx=4))
        out.append(rect(96, 22, 56, 16, style(t, width=W), rx=8))  # scope
        out.append(circle(150, 30, 7, style(glow, width=3)))
    elif kind == "Shotgun":
        out.append(polygon([(60, 70), (90, 70), (82, 112), (54, 112)], style(t, width=W)))
        out.append(rect(30, 40, 140, 38, style(m, width=W), rx=12))
        out.append(rect(164, 40, 72, 17, style(t, width=W), rx=6))
        out.append(rect(164, 59, 72, 17, style(t, width=W), rx=6))
        out.append(rect(120, 78, 60, 14, style(m, width=W), rx=6))  # pump
    elif kind == "Missile":
        out.append(polygon([(96, 78), (122, 78), (114, 114), (88, 114)], style(t, width=W)))
        out.append(rect(26, 30, 190, 56, style(m, width=W), rx=26))
        out.append(polygon([(212, 36), (242, 58), (212, 80)], style("#ff5a3c", width=W)))  # warhead
        out.append(rect(26, 30, 26, 56, style(t, width=W), rx=10))
        out.append(rect(120, 16, 30, 14, style(t, width=W), rx=5))
    elif kind == "Blast":
        out.append(polygon([(66, 76), (94, 76), (86, 114), (58, 114)], style(t, width=W)))
        out.append(rect(30, 36, 120, 46, style(m, width=W), rx=18))
        out.append(circle(110, 58, 34, style(metal(doc, lighten(body, 0.1)), width=W)))
        out.append(circle(110, 58, 16, style(doc.radial([(0, "#ffffff"), (0.5, glow), (1, body)]), width=4)))
        out.append(polygon([(150, 44), (208, 34), (238, 26), (238, 90), (208, 82), (150, 72)], style(t, width=W)))
    elif kind == "BlastPierce":
        out.append(polygon([(70, 76), (98, 76), (90, 114), (62, 114)], style(t, width=W)))
        out.append(rect(22, 34, 136, 48, style(m, width=W), rx=14))
        out.append(rect(150, 36, 94, 12, style(t, width=W), rx=4))
        out.append(rect(150, 68, 94, 12, style(t, width=W), rx=4))
        out.append(rect(156, 51, 78, 14, style(doc.linear([(0, glow), (1, "#ffffff")], 0, 0, 1, 0), opacity=0.95), rx=7))
        for x in (60, 84, 108):
            out.append(rect(x, 40, 12, 36, style(darken(body, 0.2), width=3), rx=4))
    return out


def ornaments(doc, kind, tier_index, body, trim, glow):
    out = []
    x0 = {"Single": 60, "Pierce": 78, "Shotgun": 48, "Missile": 64, "Blast": 40, "BlastPierce": 30}[kind]
    if tier_index >= 2:  # stripes
        for k in range(min(3, tier_index - 1)):
            out.append(rect(x0 + 14 * k, 44, 7, 28, style(lighten(trim, 0.3), opacity=0.9), rx=3))
    if tier_index >= 4:  # gem
        out.append(polygon([(x0 + 54, 48), (x0 + 62, 58), (x0 + 54, 68), (x0 + 46, 58)],
                           style(doc.linear([(0, "#ffffff"), (1, glow)]), width=3)))
    if tier_index >= 6:  # glow seam
        out.append(rect(x0 + 4, 74, 70, 4, style(glow, opacity=0.95), rx=2))
    if tier_index >= 7:  # fins
        out.append(polygon([(x0 + 10, 38), (x0 + 26, 14), (x0 + 40, 38)], style(metal(doc, trim), width=4)))
    if tier_index >= 8:  # sparkles
        for sx, sy, r in ((230, 20, 11), (30, 104, 8)):
            out.append(polygon(star(sx, sy, r, r * 0.3, 4), style("#ffffff", opacity=0.95)))
    if tier_index >= 9:  # crown of the top tier
        out.append(polygon([(x0 + 70, 38), (x0 + 70, 22), (x0 + 80, 30), (x0 + 88, 16), (x0 + 96, 30), (x0 + 106, 22), (x0 + 106, 38)],
                           style(doc.linear([(0, "#fff27a"), (1, "#ffb21c")]), width=3)))
    return out


def gun(kind, tier):
    body, trim, glow = TIER_COLOURS[tier]
    doc = Doc(256, 128)
    ti = TIERS.index(tier)
    if ti >= 5:  # a soft aura behind the higher tiers
        doc.add(ellipse(128, 64, 120, 52, style(doc.radial([(0, glow, 0.55), (1, glow, 0)]))))
    for item in silhouette(doc, kind, body, trim, glow):
        doc.add(item)
    for item in ornaments(doc, kind, ti, body, trim, glow):
        doc.add(item)
    doc.add(rect(48, 40, 60, 8, style("#ffffff", opacity=0.35), rx=4))  # shine
    return doc


def drone(grade, look):
    c = GRADE_COLOURS[grade]
    gi = GRADES.index(grade)
    doc = Doc(192, 192)
    if look == 0:  # quadcopter
        for sx in (-1, 1):
            doc.add(path("M%s,96 L%s,70" % (fmt(96 + sx * 30), fmt(96 + sx * 66)), 'fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"' % OUTLINE))
            doc.add(path("M%s,96 L%s,70" % (fmt(96 + sx * 30), fmt(96 + sx * 66)), 'fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"' % darken(c, 0.3)))
            doc.add(ellipse(96 + sx * 66, 62, 30, 8, style("#ffffff", stroke=OUTLINE, width=4, opacity=0.85)))
            doc.add(circle(96 + sx * 66, 66, 7, style(darken(c, 0.2), width=4)))
        doc.add(ellipse(96, 104, 46, 36, style(metal(doc, c), width=W)))
        doc.add(ellipse(96, 98, 26, 20, style(doc.radial([(0, "#ffffff"), (0.4, "#bff6ff"), (1, "#2a6aa8")], 0.4, 0.35), width=4)))
        doc.add(circle(90, 92, 5, style("#ffffff")))
        doc.add(rect(78, 136, 36, 10, style(darken(c, 0.3), width=4), rx=5))
    else:  # winged orb
        for sx in (-1, 1):
            doc.add(path("M%s,92 q%s,%s %s,%s q%s,%s %s,%s Z" % (fmt(96 + sx * 28), fmt(sx * 40), fmt(-40), fmt(sx * 66), fmt(-18),
                                                               fmt(sx * -14), fmt(34), fmt(sx * -66), fmt(40)),
                         style(doc.linear([(0, "#ffffff"), (1, lighten(c, 0.2))]), width=W)))
        doc.add(circle(96, 100, 42, style(metal(doc, c), width=W)))
        doc.add(circle(96, 100, 18, style(doc.radial([(0, "#ffffff"), (0.5, "#fff27a"), (1, "#ff8a1c")]), width=4)))
        doc.add(ellipse(80, 80, 12, 7, style("#ffffff", opacity=0.6, extra=' transform="rotate(-30 80 80)"')))
    for k in range(gi):  # grade pips
        doc.add(polygon(star(60 + k * 18, 166, 9, 4, 5), style("#ffe03c", width=3)))
    return doc


def core(grade):
    c = GRADE_COLOURS[grade]
    gi = GRADES.index(grade)
    doc = Doc(160, 160)
    doc.add(circle(80, 80, 70, style(doc.radial([(0, c, 0.6), (1, c, 0)]))))
    sides = 6
    outer = [(80 + math.cos(math.radians(60 * i - 90)) * 54, 80 + math.sin(math.radians(60 * i - 90)) * 54) for i in range(sides)]
    doc.add(polygon(outer, style(metal(doc, darken(c, 0.2)), width=W)))
    inner = [(80 + math.cos(math.radians(60 * i - 90)) * 36, 80 + math.sin(math.radians(60 * i - 90)) * 36) for i in range(sides)]
    doc.add(polygon(inner, style(doc.radial([(0, "#ffffff"), (0.45, lighten(c, 0.4)), (1, c)], 0.4, 0.35), width=4)))
    doc.add(polygon([(80, 50), (92, 80), (80, 110), (68, 80)], style("#ffffff", opacity=0.55)))
    for k in range(gi):
        a = math.radians(-90 + 72 * k)
        doc.add(circle(80 + math.cos(a) * 62, 80 + math.sin(a) * 62, 7, style("#ffe03c", width=3)))
    return doc


def generate(writer):
    for tier in TIERS:
        for kind in FIRING:
            writer.svg("Guns/%s/Gun_%s_%s" % (tier, tier, kind), gun(kind, tier))
    default = Doc(256, 128)
    for item in silhouette(default, "Single", "#8a94a8", "#4a5060", "#d8e8ff"):
        default.add(item)
    writer.svg("Guns/Gun_Default", default)
    for grade in GRADES:
        for look in (0, 1):
            writer.svg("Drones/Drone_%s_%d" % (grade, look), drone(grade, look))
        writer.svg("Cores/Core_%s" % grade, core(grade))
