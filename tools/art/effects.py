"""Effect sprites of the battle: shots, beams, trails, muzzle flashes, impacts, confetti and the target marker.

Most are white or nearly so: the battle tints them with each shot's colour, and they are drawn additively.
"""

import math

from svgkit import OUTLINE, Doc, circle, ellipse, fmt, path, polygon, rect, star, style


def soft(doc, colour="#ffffff", inner=1.0, mid=0.5):
    return doc.radial([(0, colour, inner), (0.45, colour, mid), (1, colour, 0)])


def projectile(kind):
    if kind == "Blast":  # a round energy ball
        doc = Doc(96, 96)
        doc.add(circle(48, 48, 44, style(soft(doc, "#ffd8ff", 1, 0.7))))
        doc.add(circle(48, 48, 22, style(doc.radial([(0, "#ffffff"), (1, "#ffb0ff")]))))
        return doc
    if kind == "Single":  # drawn 175 x 140 (the Single shot's fixed size): a slug inside its soft glow
        doc = Doc(175, 140)
        doc.add(ellipse(88, 70, 84, 46, style(soft(doc, "#fff6c0", 0.45, 0.18))))
        doc.add(ellipse(92, 70, 46, 17, style(doc.radial([(0, "#ffffff"), (0.6, "#fff6c0", 0.9), (1, "#ffd23c", 0)]))))
        doc.add(ellipse(100, 70, 26, 9, style(doc.linear([(0, "#ffe08a"), (1, "#ffffff")], 0, 0, 1, 0))))
        return doc
    doc = Doc(128, 64)
    if kind == "Pierce":
        doc.add(ellipse(64, 32, 60, 12, style(soft(doc, "#d8f6ff", 0.9, 0.5))))
        doc.add(polygon([(10, 32), (96, 25), (122, 32), (96, 39)], style("#ffffff")))
    elif kind == "Shotgun":
        doc.add(circle(64, 32, 26, style(soft(doc, "#fff0d0", 1, 0.6))))
        doc.add(circle(68, 32, 12, style("#ffffff")))
    elif kind == "Missile":
        doc.add(polygon([(22, 22), (8, 14), (14, 32), (8, 50), (22, 42)], style("#ff5a3c", width=4)))
        doc.add(rect(18, 20, 80, 24, style(doc.linear([(0, "#ffffff"), (0.5, "#d8dde8"), (1, "#8a94a8")]), width=4), rx=10))
        doc.add(polygon([(94, 20), (122, 32), (94, 44)], style("#ff4a4a", width=4)))
        doc.add(rect(40, 20, 10, 24, style("#ffbe3c", width=3)))
    elif kind == "Blast":
        doc.add(circle(64, 32, 30, style(soft(doc, "#ffd8ff", 1, 0.7))))
        doc.add(circle(64, 32, 16, style(doc.radial([(0, "#ffffff"), (1, "#ffb0ff")]))))
    elif kind == "BlastPierce":
        doc.add(ellipse(64, 32, 62, 20, style(soft(doc, "#c8ffff", 0.9, 0.55))))
        doc.add(polygon([(6, 32), (60, 20), (124, 32), (60, 44)], style("#ffffff", opacity=0.95)))
        doc.add(circle(92, 32, 12, style("#ffffff")))
    return doc


def burst(doc, cx, cy, r, rays, inner_ratio=0.35):
    doc.add(polygon(star(cx, cy, r, r * inner_ratio, rays), style("#ffffff")))


def generate(writer):
    for kind in ("Single", "Pierce", "Shotgun", "Missile", "Blast", "BlastPierce"):
        writer.svg("Effects/Projectiles/Projectile_%s" % kind, projectile(kind))

    d = Doc(256, 64)  # beam glow band, also the pulse
    d.add(rect(0, 0, 256, 64, style(d.linear([(0, "#ffffff", 0), (0.5, "#ffffff", 1), (1, "#ffffff", 0)]))))
    d.body[-1] = ellipse(128, 32, 126, 30, style(d.radial([(0, "#ffffff"), (0.6, "#ffffff", 0.55), (1, "#ffffff", 0)], 0.5, 0.5, 0.5)))
    writer.svg("Effects/FX_BeamGlow", d)
    d = Doc(128, 128)
    d.add(circle(64, 64, 50, 'fill="none" stroke="#ffffff" stroke-width="10"'))
    d.add(circle(64, 64, 50, 'fill="none" stroke="#ffffff" stroke-width="22" opacity="0.3"'))
    writer.svg("Effects/FX_BeamRing", d)
    d = Doc(96, 96)
    d.add(circle(48, 48, 30, style(soft(d, "#ffffff", 0.7, 0.25))))
    burst(d, 48, 48, 44, 4, 0.18)
    writer.svg("Effects/FX_BeamSpark", d)
    d = Doc(128, 128)
    d.add(circle(64, 64, 60, style(soft(d, "#ffffff", 1, 0.55))))
    d.add(circle(64, 64, 22, style("#ffffff")))
    writer.svg("Effects/FX_BeamHead", d)
    d = Doc(160, 160)
    d.add(circle(80, 80, 62, 'fill="none" stroke="#ffffff" stroke-width="14"'))
    d.add(circle(80, 80, 66, 'fill="none" stroke="#ffffff" stroke-width="26" opacity="0.25"'))
    writer.svg("Effects/FX_BlastRing", d)
    d = Doc(128, 64)  # exhaust flame, pointing back (left)
    d.add(path("M124,32 C96,8 40,14 6,32 C40,50 96,56 124,32 Z", style(d.linear([(0, "#ffffff", 0), (0.5, "#ffe08a", 0.9), (1, "#ffffff")], 0, 0, 1, 0))))
    d.add(path("M124,32 C104,20 72,24 52,32 C72,40 104,44 124,32 Z", style("#ffffff")))
    writer.svg("Effects/FX_MissileExhaust", d)
    d = Doc(96, 96)
    d.add(circle(48, 48, 46, style(soft(d, "#ffffff", 0.9, 0.35))))
    writer.svg("Effects/FX_MissileExhaustGlow", d)
    d = Doc(96, 96)
    for cx, cy, r in ((40, 52, 26), (58, 44, 24), (50, 34, 20), (34, 38, 16)):
        d.add(circle(cx, cy, r, style(d.radial([(0, "#ffffff", 0.85), (1, "#e8e8f0", 0.25)]))))
    writer.svg("Effects/FX_MissileSmoke", d)
    d = Doc(256, 32)
    d.add(polygon([(0, 16), (220, 9), (254, 16), (220, 23)], style(d.linear([(0, "#ffffff", 0), (1, "#ffffff", 1)], 0, 0, 1, 0))))
    writer.svg("Effects/FX_Streak", d)
    d = Doc(128, 128)
    d.add(circle(64, 64, 62, style(soft(d, "#ffffff", 1, 0.4))))
    writer.svg("Effects/FX_CoreGlow", d)
    d = Doc(48, 48)
    d.add(circle(24, 24, 22, style(soft(d, "#ffffff", 1, 0.7))))
    writer.svg("Effects/FX_TrailDot", d)
    d = Doc(160, 128)  # muzzle flash, pointing right
    d.add(ellipse(70, 64, 66, 40, style(soft(d, "#fff6c0", 0.9, 0.5))))
    d.add(polygon([(10, 64), (60, 30), (76, 50), (154, 64), (76, 78), (60, 98)], style("#fff2a0")))
    d.add(polygon([(24, 64), (66, 46), (130, 64), (66, 82)], style("#ffffff")))
    writer.svg("Effects/FX_MuzzleFlash", d)
    d = Doc(128, 128)
    d.add(circle(64, 64, 62, style(soft(d, "#ffffff", 0.95, 0.45))))
    writer.svg("Effects/FX_MuzzleGlow", d)
    d = Doc(96, 32)
    d.add(polygon([(2, 16), (70, 10), (94, 16), (70, 22)], style("#ffffff")))
    writer.svg("Effects/FX_MuzzleSpark", d)
    d = Doc(160, 160)
    d.add(circle(80, 80, 70, style(soft(d, "#ffffff", 0.9, 0.4))))
    burst(d, 80, 80, 72, 8, 0.3)
    d.add(circle(80, 80, 24, style("#ffffff")))
    writer.svg("Effects/FX_ImpactFlash", d)
    d = Doc(160, 160)
    d.add(circle(80, 80, 60, 'fill="none" stroke="#ffffff" stroke-width="16" opacity="0.9"'))
    d.add(circle(80, 80, 70, style(soft(d, "#ffffff", 0.35, 0.1))))
    writer.svg("Effects/FX_ImpactPulse", d)
    d = Doc(64, 24)
    d.add(polygon([(2, 12), (44, 6), (62, 12), (44, 18)], style("#ffffff")))
    writer.svg("Effects/FX_ImpactSpark", d)

    confetti = ["#ff4a6a", "#ffd23c", "#3cc8ff", "#6ad46a", "#b06bff", "#ff8a3c"]
    for i, c in enumerate(confetti):
        d = Doc(48, 48)
        if i % 3 == 0:
            d.add(rect(10, 16, 28, 16, style(c, stroke="#ffffff", width=2), rx=3))
        elif i % 3 == 1:
            d.add(polygon(star(24, 24, 20, 9, 5), style(c, stroke="#ffffff", width=2)))
        else:
            d.add(path("M6,30 q9,-18 18,0 t18,0", 'fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"' % c))
        writer.svg("Effects/Confetti/FX_Confetti_%d" % i, d)

    d = Doc(96, 80)  # target chevron pointing down at the enemy
    d.add(polygon([(8, 10), (48, 42), (88, 10), (88, 34), (48, 70), (8, 34)], style(d.linear([(0, "#fff27a"), (1, "#ff8a1c")]), width=6)))
    d.add(polygon([(20, 18), (48, 40), (76, 18)], 'fill="none" stroke="#ffffff" stroke-width="4" opacity="0.7" stroke-linejoin="round"'))
    writer.svg("Effects/FX_TargetChevron", d)
    d = Doc(160, 160)
    d.add(circle(80, 80, 62, 'fill="none" stroke="%s" stroke-width="14"' % OUTLINE))
    d.add(circle(80, 80, 62, 'fill="none" stroke="#ffd23c" stroke-width="8"'))
    for a in range(0, 360, 90):
        r = math.radians(a)
        x0, y0 = 80 + math.cos(r) * 50, 80 + math.sin(r) * 50
        x1, y1 = 80 + math.cos(r) * 76, 80 + math.sin(r) * 76
        d.add(path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), 'fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"' % OUTLINE))
        d.add(path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), 'fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"'))
    writer.svg("Effects/FX_TargetRing", d)

    d = Doc(256, 256)  # the on-screen joystick: a translucent base and a knob
    d.add(circle(128, 128, 118, style(d.radial([(0, "#ffffff", 0.12), (0.8, "#ffffff", 0.28), (1, "#ffffff", 0.5)]),
                                      stroke="#ffffff", width=8, opacity=0.9)))
    for a in range(0, 360, 90):
        r = math.radians(a)
        cx, cy = 128 + math.cos(r) * 92, 128 + math.sin(r) * 92
        d.add(polygon(star(cx, cy, 12, 12, 3, rot=a), style("#ffffff", opacity=0.7)))
    writer.svg("Battle/Joystick_Base", d)
    d = Doc(128, 128)
    d.add(circle(64, 64, 56, style(d.radial([(0, "#ffffff"), (0.7, "#e8f2ff"), (1, "#a8c0e8")], 0.4, 0.35), width=6)))
    d.add(ellipse(50, 46, 18, 10, style("#ffffff", opacity=0.8)))
    writer.svg("Battle/Joystick_Handle", d)
