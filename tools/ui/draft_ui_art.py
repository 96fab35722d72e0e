#!/usr/bin/env python3
"""Drafts the screen shell's SVG art under assets/Art/UI/ (panels, 9-sliced buttons, bars,
currency, stat and tab icons, level markers). The written files are the source of truth; run
this only to start them over."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Art", "UI")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{body}</svg>\n")


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def write(name, text, meta=None):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
    if meta:
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(meta, f)
            f.write("\n")


def button(name, top, bottom, edge):
    # Chunky rounded button: dark edge, gradient face, glossy top band. 96 px, 36 px slices.
    body = (f'<rect x="2" y="4" width="92" height="90" rx="26" fill="{edge}"/>'
            f'<rect x="6" y="4" width="84" height="80" rx="22" fill="url(#g)"/>'
            f'<rect x="14" y="9" width="68" height="22" rx="11" fill="#ffffff" fill-opacity="0.28"/>')
    write(name, svg(96, 96, body, grad("g", top, bottom)), {"border": [36, 36, 36, 36]})


def panel(name, fill, opacity, stroke):
    body = (f'<rect x="3" y="3" width="90" height="90" rx="28" fill="{fill}" fill-opacity="{opacity}" '
            f'stroke="{stroke}" stroke-width="5"/>')
    write(name, svg(96, 96, body), {"border": [36, 36, 36, 36]})


def bar(name, top, bottom):
    body = '<rect x="0" y="0" width="256" height="32" rx="16" fill="url(#g)"/>' \
           '<rect x="8" y="4" width="240" height="9" rx="4.5" fill="#ffffff" fill-opacity="0.35"/>'
    write(name, svg(256, 32, body, grad("g", top, bottom)))


def icon(name, body, defs=""):
    write(name, svg(128, 128, body, defs))


def main():
    os.makedirs(OUT, exist_ok=True)
    button("UIButtonBlue", "#4fb3ff", "#1f6fd6", "#123f86")
    button("UIButtonGreen", "#8ff05a", "#2fb33a", "#1a6b22")
    button("UIButtonYellow", "#ffe066", "#ffb020", "#a86200")
    button("UIButtonGray", "#9aa3b5", "#5d6678", "#353b47")
    button("UIButtonPurple", "#c68cff", "#7b3fe0", "#45208a")
    panel("UIPanel", "#14203d", 0.82, "#2d4a86")
    panel("UIPanelLight", "#f4f7ff", 1.0, "#9fb6e8")
    panel("UIPill", "#0d1730", 0.78, "#3a5ba8")
    # A glowing frame shown over an affordable card.
    write("UICardGlow", svg(96, 96, '<rect x="4" y="4" width="88" height="88" rx="26" fill="none" '
                                    'stroke="#ffe14d" stroke-width="8"/>'), {"border": [36, 36, 36, 36]})
    write("UICardShade", svg(96, 96, '<rect x="2" y="2" width="92" height="92" rx="26" fill="#1b2030" '
                                     'fill-opacity="0.55"/>'), {"border": [36, 36, 36, 36]})
    write("UIBarBack", svg(96, 32, '<rect x="0" y="0" width="96" height="32" rx="16" fill="#0a1124" '
                                   'stroke="#2b3f70" stroke-width="3"/>'), {"border": [16, 16, 16, 16]})
    bar("UIBarFillGreen", "#9dff6a", "#2fbf3f")
    bar("UIBarFillOrange", "#ffc24d", "#ff7a1a")
    bar("UIBarFillYellow", "#fff07a", "#ffc21a")
    bar("UIBarFillRed", "#ff8a7a", "#e0303a")

    icon("IconMoney", '<circle cx="64" cy="66" r="52" fill="#b86f00"/><circle cx="64" cy="60" r="50" fill="url(#g)"/>'
                      '<circle cx="64" cy="60" r="36" fill="none" stroke="#fff3a8" stroke-width="6"/>'
                      # The dollar sign as strokes: text in art would pull in the font machinery.
                      '<g fill="none" stroke="#a35c00" stroke-width="9" stroke-linecap="round">'
                      '<path d="M82 42 C76 32 48 30 47 46 C46 62 82 56 82 74 C82 92 52 92 45 80"/>'
                      '<line x1="64" y1="24" x2="64" y2="96"/></g>', grad("g", "#fff07a", "#ffb41f"))
    icon("IconDiamond", '<polygon points="64,118 8,46 30,14 98,14 120,46" fill="#1c5fc9"/>'
                        '<polygon points="64,110 14,46 34,20 94,20 114,46" fill="url(#g)"/>'
                        '<polygon points="34,20 64,46 94,20" fill="#ffffff" fill-opacity="0.45"/>'
                        '<polygon points="14,46 114,46 64,110" fill="#000000" fill-opacity="0.12"/>',
         grad("g", "#8ef0ff", "#2e8bff"))
    icon("IconPlasma", '<circle cx="64" cy="64" r="54" fill="#b3400a"/><circle cx="64" cy="60" r="50" fill="url(#g)"/>'
                       '<polygon points="72,18 36,70 60,70 52,110 92,52 68,52" fill="#fff6d6"/>',
         grad("g", "#ffc06a", "#ff5e1a"))
    icon("IconPower", '<polygon points="76,6 22,72 58,72 46,122 106,50 70,50" fill="#c2410c" '
                      'transform="translate(3,4)"/><polygon points="76,6 22,72 58,72 46,122 106,50 70,50" '
                      'fill="url(#g)" stroke="#7c2d12" stroke-width="4"/>', grad("g", "#ffe066", "#ff7a1a"))
    icon("IconSpeed", '<g fill="url(#g)" stroke="#0b4a7a" stroke-width="5" stroke-linejoin="round">'
                      '<polygon points="14,24 50,64 14,104 34,104 72,64 34,24"/>'
                      '<polygon points="56,24 92,64 56,104 76,104 114,64 76,24"/></g>',
         grad("g", "#9bf6ff", "#2aa7ff"))
    icon("IconGold", '<ellipse cx="64" cy="96" rx="48" ry="18" fill="#a35c00"/>'
                     '<ellipse cx="64" cy="88" rx="48" ry="18" fill="#ffc21a"/>'
                     '<ellipse cx="64" cy="70" rx="48" ry="18" fill="#b86f00"/>'
                     '<ellipse cx="64" cy="62" rx="48" ry="18" fill="#ffd84a"/>'
                     '<ellipse cx="64" cy="44" rx="48" ry="18" fill="#c77d00"/>'
                     '<ellipse cx="64" cy="36" rx="48" ry="18" fill="url(#g)"/>'
                     '<ellipse cx="64" cy="36" rx="30" ry="9" fill="none" stroke="#fff3a8" stroke-width="4"/>',
         grad("g", "#fff07a", "#ffc21a"))
    icon("IconGuns", '<g stroke="#1f2937" stroke-width="5" stroke-linejoin="round">'
                     '<rect x="12" y="40" width="98" height="30" rx="8" fill="#9ca3af"/>'
                     '<rect x="96" y="46" width="22" height="14" rx="3" fill="#6b7280"/>'
                     '<polygon points="30,68 58,68 50,112 22,112" fill="#f59e0b"/>'
                     '<rect x="22" y="28" width="34" height="14" rx="5" fill="#4b5563"/></g>')
    icon("IconCores", '<circle cx="64" cy="64" r="50" fill="#0e7490"/><circle cx="64" cy="64" r="40" fill="url(#g)"/>'
                      '<circle cx="64" cy="64" r="16" fill="#ecfeff"/>'
                      '<circle cx="52" cy="48" r="8" fill="#ffffff" fill-opacity="0.7"/>',
         '<radialGradient id="g"><stop offset="0" stop-color="#a5f3fc"/><stop offset="1" stop-color="#06b6d4"/>'
         '</radialGradient>')
    icon("IconDrones", '<g stroke="#1e1b4b" stroke-width="5">'
                       '<line x1="20" y1="34" x2="108" y2="34"/><ellipse cx="20" cy="30" rx="18" ry="6" fill="#c7d2fe"/>'
                       '<ellipse cx="108" cy="30" rx="18" ry="6" fill="#c7d2fe"/>'
                       '<rect x="34" y="44" width="60" height="44" rx="18" fill="url(#g)"/>'
                       '<circle cx="64" cy="66" r="10" fill="#f0abfc"/></g>', grad("g", "#a78bfa", "#6d28d9"))
    icon("IconRebirth", '<path d="M64 14 A50 50 0 1 1 18 78" fill="none" stroke="#7c3aed" stroke-width="18" '
                        'stroke-linecap="round"/><path d="M64 14 A50 50 0 1 1 18 78" fill="none" stroke="#e9d5ff" '
                        'stroke-width="8" stroke-linecap="round"/><polygon points="4,66 34,66 19,96" fill="#7c3aed"/>'
                        '<polygon points="64,42 78,64 64,86 50,64" fill="#f0abfc" stroke="#7c3aed" stroke-width="4"/>')
    icon("IconSkins", '<path d="M40 14 L22 24 L8 52 L28 60 L32 48 L32 116 L96 116 L96 48 L100 60 L120 52 L106 24 '
                      'L88 14 Q64 34 40 14 Z" fill="url(#g)" stroke="#831843" stroke-width="5" '
                      'stroke-linejoin="round"/>', grad("g", "#f9a8d4", "#db2777"))
    icon("IconBoosts", '<polygon points="64,8 80,44 120,48 90,74 100,114 64,94 28,114 38,74 8,48 48,44" '
                       'fill="url(#g)" stroke="#92400e" stroke-width="5" stroke-linejoin="round"/>',
         grad("g", "#fff07a", "#ff9f1a"))
    icon("IconSettings", '<g transform="translate(64,64)"><g fill="#cbd5e1" stroke="#334155" stroke-width="4">'
                         + "".join(f'<rect x="-11" y="-58" width="22" height="30" rx="5" transform="rotate({a})"/>'
                                   for a in range(0, 360, 45))
                         + '<circle r="40"/></g><circle r="16" fill="#334155"/></g>')
    icon("IconLeaderboard", '<g stroke="#78350f" stroke-width="5" stroke-linejoin="round">'
                            '<path d="M32 14 H96 V50 Q96 84 64 84 Q32 84 32 50 Z" fill="url(#g)"/>'
                            '<path d="M32 26 H12 Q12 58 36 62" fill="none"/><path d="M96 26 H116 Q116 58 92 62" '
                            'fill="none"/><rect x="54" y="84" width="20" height="16" fill="#f59e0b"/>'
                            '<rect x="34" y="100" width="60" height="16" rx="4" fill="#b45309"/></g>',
         grad("g", "#fff07a", "#ffb020"))
    icon("IconMissions", '<g stroke="#1e3a8a" stroke-width="5" stroke-linejoin="round">'
                         '<rect x="20" y="16" width="88" height="104" rx="12" fill="#eff6ff"/>'
                         '<rect x="44" y="8" width="40" height="18" rx="6" fill="#60a5fa"/></g>'
                         '<g stroke="#2563eb" stroke-width="8" stroke-linecap="round">'
                         '<line x1="40" y1="50" x2="88" y2="50"/><line x1="40" y1="72" x2="88" y2="72"/>'
                         '<line x1="40" y1="94" x2="72" y2="94"/></g>')
    icon("IconLock", '<path d="M38 58 V40 Q38 14 64 14 Q90 14 90 40 V58" fill="none" stroke="#475569" '
                     'stroke-width="12"/><rect x="24" y="56" width="80" height="62" rx="14" fill="url(#g)" '
                     'stroke="#334155" stroke-width="5"/><circle cx="64" cy="84" r="9" fill="#334155"/>',
         grad("g", "#fde68a", "#f59e0b"))
    icon("IconBadge", '<circle cx="64" cy="64" r="56" fill="#b91c1c"/><circle cx="64" cy="60" r="52" fill="#ef4444"/>'
                      '<rect x="56" y="24" width="16" height="50" rx="8" fill="#ffffff"/>'
                      '<circle cx="64" cy="92" r="9" fill="#ffffff"/>')
    icon("IconSkull", '<path d="M64 12 Q112 12 112 58 Q112 82 94 90 V112 H34 V90 Q16 82 16 58 Q16 12 64 12 Z" '
                      'fill="#f8fafc" stroke="#334155" stroke-width="6"/><circle cx="44" cy="60" r="13" '
                      'fill="#334155"/><circle cx="84" cy="60" r="13" fill="#334155"/>')
    marker = lambda fill, stroke, extra="": svg(64, 64, f'<circle cx="32" cy="32" r="27" fill="{fill}" '
                                                        f'stroke="{stroke}" stroke-width="6"/>{extra}')
    write("MarkerDefault", marker("#1f2a48", "#4a5f93"))
    write("MarkerProgress", marker("#ffc21a", "#fff3a8", '<circle cx="32" cy="32" r="10" fill="#ffffff"/>'))
    write("MarkerCompleted", marker("#2fbf3f", "#b8ffa0",
                                    '<polyline points="19,33 28,42 45,23" fill="none" stroke="#ffffff" '
                                    'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'))
    write("UICheckOn", svg(64, 64, '<rect x="4" y="4" width="56" height="56" rx="14" fill="#2fbf3f" '
                                   'stroke="#1a6b22" stroke-width="5"/><polyline points="18,33 28,43 47,21" '
                                   'fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" '
                                   'stroke-linejoin="round"/>'))
    # Tap burst parts, drawn white-cyan so the authored colours tint them.
    write("TapGlow", svg(128, 128, '<circle cx="64" cy="64" r="60" fill="url(#g)"/>',
                         '<radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
                         '<stop offset="0.5" stop-color="#7ff6ff" stop-opacity="0.45"/>'
                         '<stop offset="1" stop-color="#00e5ff" stop-opacity="0"/></radialGradient>'))
    write("TapRing", svg(128, 128, '<circle cx="64" cy="64" r="54" fill="none" stroke="#bff9ff" stroke-width="8"/>'))
    write("TapDot", svg(32, 32, '<circle cx="16" cy="16" r="13" fill="#e6fdff"/>'))
    write("TapSparkle", svg(64, 64, '<polygon points="32,2 38,26 62,32 38,38 32,62 26,38 2,32 26,26" '
                                    'fill="#ffffff"/>'))
    write("TapGlint", svg(64, 64, '<circle cx="32" cy="32" r="10" fill="#ffffff"/>'
                                  '<polygon points="32,0 35,29 64,32 35,35 32,64 29,35 0,32 29,29" fill="#ffffff"/>'))
    write("UICheckBox", svg(64, 64, '<rect x="4" y="4" width="56" height="56" rx="14" fill="#0a1124" '
                                    'stroke="#4a5f93" stroke-width="5"/>'))


if __name__ == "__main__":
    main()
