#!/usr/bin/env python3
"""Drafts the live-ops panels' SVG art: the login calendar under assets/Art/UI/DailyReward/ and the
missions popup with its monthly pass under assets/Art/UI/DailyMissions/. Same chunky, glossy look
as the screen shell's art (tools/ui/draft_ui_art.py). The written files are the source of truth;
run this only to start them over."""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Art", "UI")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{body}</svg>\n")


def grad(gid, top, bottom, horizontal=False):
    x2, y2 = ("1", "0") if horizontal else ("0", "1")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def write(folder, name, text, border=None):
    out = os.path.join(ROOT, folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".svg"), "w") as f:
        f.write(text)
    if border:
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump({"border": border}, f)
            f.write("\n")


def card(folder, name, top, bottom, edge, gloss=0.3, rx=26):
    # A 96 px 9-sliced card: dark edge, gradient face, glossy band.
    body = (f'<rect x="2" y="4" width="92" height="90" rx="{rx}" fill="{edge}"/>'
            f'<rect x="6" y="4" width="84" height="82" rx="{rx - 4}" fill="url(#g)"/>'
            f'<rect x="14" y="9" width="68" height="20" rx="10" fill="#ffffff" fill-opacity="{gloss}"/>')
    write(folder, name, svg(96, 96, body, grad("g", top, bottom)), [36, 36, 36, 36])


def shade(folder, name, color, opacity):
    write(folder, name, svg(96, 96, f'<rect x="2" y="2" width="92" height="92" rx="26" fill="{color}" '
                                    f'fill-opacity="{opacity}"/>'), [36, 36, 36, 36])


def icon(folder, name, body, defs=""):
    write(folder, name, svg(128, 128, body, defs))


def login_art():
    f = "DailyReward"
    card(f, "LoginDayCard", "#6fd0ff", "#3a6cf0", "#1d2f8a")
    card(f, "LoginDayCardGold", "#fff08a", "#ff9d1a", "#a04f00", gloss=0.4)
    # A claimed day is covered by a green card of its own (day, check and label on top), so it reads
    # as done at a glance and never like the dimmed days still to come.
    card(f, "LoginClaimedShade", "#5be37a", "#1f9e48", "#0d5a26", gloss=0.35)
    shade(f, "LoginUpcomingShade", "#101a3a", 0.45)
    # A title ribbon with folded ends.
    body = ('<path d="M0 30 L60 30 L60 98 L0 98 L22 64 Z" fill="#b3261e"/>'
            '<path d="M512 30 L452 30 L452 98 L512 98 L490 64 Z" fill="#b3261e"/>'
            '<path d="M60 98 L84 112 L84 98 Z" fill="#6e1410"/><path d="M452 98 L428 112 L428 98 Z" fill="#6e1410"/>'
            '<rect x="40" y="14" width="432" height="84" rx="14" fill="url(#g)"/>'
            '<rect x="56" y="20" width="400" height="20" rx="10" fill="#ffffff" fill-opacity="0.3"/>')
    write(f, "LoginRibbon", svg(512, 128, body, grad("g", "#ff6a55", "#d8322a")))
    # Sunburst behind the day-7 chest.
    rays = "".join(f'<path d="M64 64 L{64 + 70 * math.cos(a * 0.5236):.1f} '
                   f'{64 + 70 * math.sin(a * 0.5236):.1f} '
                   f'L{64 + 70 * math.cos(a * 0.5236 + 0.26):.1f} '
                   f'{64 + 70 * math.sin(a * 0.5236 + 0.26):.1f} Z" fill="#fff6b0" fill-opacity="0.55"/>'
                   for a in range(12))
    icon(f, "LoginSunburst", rays + '<circle cx="64" cy="64" r="26" fill="#fffbe0" fill-opacity="0.7"/>')
    # A treasure chest heaped with diamonds for the last day.
    icon(f, "LoginChest",
         '<path d="M22 62 L106 62 L102 112 L26 112 Z" fill="#a8561c"/>'
         '<path d="M26 68 L102 68 L99 106 L29 106 Z" fill="url(#g)"/>'
         '<rect x="20" y="56" width="88" height="12" rx="4" fill="#f2c230"/>'
         '<rect x="56" y="72" width="16" height="20" rx="4" fill="#f2c230"/>'
         '<path d="M34 56 L48 30 L62 56 Z" fill="#7fe3ff"/><path d="M54 56 L70 22 L86 56 Z" fill="#49b8ff"/>'
         '<path d="M78 56 L92 34 L104 56 Z" fill="#a6f0ff"/>'
         '<path d="M60 36 L70 22 L74 40 Z" fill="#ffffff" fill-opacity="0.7"/>',
         grad("g", "#d9822e", "#8d4412"))
    # A green tick in a white ring.
    icon(f, "IconCheck", '<circle cx="64" cy="64" r="56" fill="#1f7a2c"/><circle cx="64" cy="60" r="52" fill="url(#g)"/>'
                         '<circle cx="64" cy="60" r="52" fill="none" stroke="#ffffff" stroke-width="6"/>'
                         '<path d="M36 62 L56 82 L94 40" fill="none" stroke="#ffffff" stroke-width="14" '
                         'stroke-linecap="round" stroke-linejoin="round"/>', grad("g", "#8ff05a", "#2fb33a"))


def missions_art():
    f = "DailyMissions"
    card(f, "MissionCard", "#ffffff", "#dfe8ff", "#8ea6e0", gloss=0.6)
    card(f, "MissionTabYellow", "#ffe066", "#ffb020", "#a86200")
    card(f, "MissionTabWhite", "#f4f7ff", "#c9d6f5", "#6f86c0", gloss=0.5)
    card(f, "UIButtonWhite", "#ffffff", "#d5def5", "#7b8fc4", gloss=0.5)
    card(f, "PassRowFree", "#e9f4ff", "#bcdcff", "#5b8fd6", gloss=0.5)
    card(f, "PassRowPremium", "#fff4c9", "#ffd66b", "#c08a10", gloss=0.5)
    card(f, "PassHeader", "#7b5cff", "#4a2bd6", "#2a147f")
    shade(f, "PassLockShade", "#1b2030", 0.5)
    icon(f, "IconXpStar", '<path d="M64 6 L80 44 L122 46 L89 72 L100 114 L64 90 L28 114 L39 72 L6 46 L48 44 Z" '
                          'fill="#5a1fa8"/><path d="M64 14 L78 46 L114 48 L86 70 L96 106 L64 85 L32 106 L42 70 '
                          'L14 48 L50 46 Z" fill="url(#g)"/><path d="M64 20 L74 44 L58 46 Z" fill="#ffffff" '
                          'fill-opacity="0.5"/>', grad("g", "#e4a6ff", "#9a3cf0"))
    icon(f, "IconAdVideo", '<rect x="10" y="30" width="80" height="68" rx="16" fill="#ffffff"/>'
                           '<path d="M90 56 L120 38 L120 90 L90 72 Z" fill="#ffffff"/>'
                           '<path d="M40 46 L66 64 L40 82 Z" fill="#2fb33a"/>')
    icon(f, "IconCrown", '<path d="M14 100 L20 40 L44 66 L64 26 L84 66 L108 40 L114 100 Z" fill="#a86200"/>'
                         '<path d="M20 94 L25 48 L45 72 L64 34 L83 72 L103 48 L108 94 Z" fill="url(#g)"/>'
                         '<rect x="18" y="92" width="92" height="16" rx="6" fill="#f2a400"/>'
                         '<circle cx="64" cy="70" r="9" fill="#e23a5a"/><circle cx="36" cy="80" r="6" fill="#49b8ff"/>'
                         '<circle cx="92" cy="80" r="6" fill="#49b8ff"/>', grad("g", "#fff08a", "#ffb020"))
    icon(f, "IconTimer", '<circle cx="64" cy="70" r="50" fill="#1d2f8a"/><circle cx="64" cy="68" r="46" fill="#ffffff"/>'
                         '<rect x="52" y="6" width="24" height="14" rx="5" fill="#1d2f8a"/>'
                         '<path d="M64 68 L64 36" stroke="#e23a5a" stroke-width="9" stroke-linecap="round"/>'
                         '<path d="M64 68 L86 80" stroke="#1d2f8a" stroke-width="9" stroke-linecap="round"/>')
    icon(f, "PassLevelBadge", '<circle cx="64" cy="66" r="58" fill="#2a147f"/><circle cx="64" cy="62" r="54" fill="url(#g)"/>'
                              '<circle cx="64" cy="62" r="54" fill="none" stroke="#ffffff" stroke-opacity="0.8" '
                              'stroke-width="5"/>', grad("g", "#8f7bff", "#4a2bd6"))


if __name__ == "__main__":
    login_art()
    missions_art()
