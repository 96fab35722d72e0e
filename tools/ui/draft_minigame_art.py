#!/usr/bin/env python3
"""Drafts the minigame screens' SVG art under assets/Art/UI/Minigames/ (entry-button icons, the close
cross, the space backdrop of ship defence and the free arena's floors and surround). The written
files are the source of truth; run this only to start them over."""
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Art", "UI", "Minigames")


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"<defs>{defs}</defs>{body}</svg>\n")


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def sword(angle):
    return (f'<g transform="rotate({angle} 64 64)">'
            '<path d="M60 8 L68 8 L70 82 L58 82 Z" fill="url(#blade)" stroke="#334155" stroke-width="4" '
            'stroke-linejoin="round"/>'
            '<rect x="42" y="80" width="44" height="12" rx="6" fill="#fbbf24" stroke="#7c2d12" stroke-width="4"/>'
            '<rect x="58" y="92" width="12" height="22" rx="4" fill="#92400e" stroke="#451a03" stroke-width="3"/>'
            '<circle cx="64" cy="118" r="7" fill="#fbbf24" stroke="#7c2d12" stroke-width="3"/></g>')


def stars(w, h, count, seed):
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.choice([1.5, 2, 2.5, 3.5])
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="#ffffff" fill-opacity="{rng.uniform(0.4, 1):.2f}"/>')
    return "".join(out)


FLOORS = [  # one arena floor per biome: (ring, inner, outer, tile)
    ("#5b8c2a", "#8bd14a", "#6aa83a", "#9ee05a"),
    ("#a87a3a", "#f2c46d", "#e0a94e", "#ffd98a"),
    ("#3c6f9a", "#a8dcff", "#7cc0f0", "#d4f0ff"),
    ("#7a3a1a", "#e0703a", "#c0502a", "#ff9a5a"),
    ("#3a2a6a", "#9a7ae0", "#7a5ac8", "#c0a8ff"),
    ("#2a6a5a", "#5ad0b0", "#3aa890", "#8af0d0"),
    ("#6a2a4a", "#e07ab0", "#c05a90", "#ffa8d0"),
    ("#4a4a4a", "#b0b0b8", "#8a8a94", "#d8d8e0"),
    ("#2a4a1a", "#6aa84a", "#4a8a3a", "#8ad06a"),
    ("#1a3a6a", "#5a9ae0", "#3a7ac8", "#8ac0ff"),
]


def floor(name, ring, inner, outer, tile):
    # A round stone arena seen from above: a dark rim, a lighter field and a ring of tiles.
    tiles = []
    for i in range(16):
        tiles.append(f'<rect x="500" y="60" width="40" height="70" rx="10" fill="{tile}" fill-opacity="0.7" '
                     f'transform="rotate({i * 22.5} 520 520)"/>')
    defs = (f'<radialGradient id="f" cx="0.5" cy="0.45" r="0.6"><stop offset="0" stop-color="{inner}"/>'
            f'<stop offset="1" stop-color="{outer}"/></radialGradient>')
    body = (f'<circle cx="520" cy="520" r="510" fill="{ring}"/>'
            f'<circle cx="520" cy="520" r="470" fill="url(#f)"/>' + "".join(tiles) +
            f'<circle cx="520" cy="520" r="360" fill="none" stroke="{ring}" stroke-opacity="0.35" stroke-width="10" '
            f'stroke-dasharray="30 24"/><circle cx="520" cy="520" r="120" fill="{tile}" fill-opacity="0.35"/>')
    write(name, svg(1040, 1040, body, defs))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("MinigameIconArena", svg(128, 128, sword(-40) + sword(40), grad("blade", "#f8fafc", "#94a3b8")))
    write("MinigameIconClose", svg(128, 128, '<g stroke="#7f1d1d" stroke-width="30" stroke-linecap="round">'
                                     '<line x1="32" y1="32" x2="96" y2="96"/><line x1="96" y1="32" x2="32" y2="96"/></g>'
                                     '<g stroke="#ffffff" stroke-width="16" stroke-linecap="round">'
                                     '<line x1="32" y1="32" x2="96" y2="96"/><line x1="96" y1="32" x2="32" y2="96"/></g>'))
    write("MinigameIconTimer", svg(128, 128, '<circle cx="64" cy="70" r="48" fill="url(#g)" stroke="#0b4a7a" stroke-width="7"/>'
                                     '<rect x="52" y="6" width="24" height="14" rx="5" fill="#0b4a7a"/>'
                                     '<line x1="64" y1="70" x2="64" y2="38" stroke="#0b4a7a" stroke-width="8" '
                                     'stroke-linecap="round"/><line x1="64" y1="70" x2="86" y2="80" stroke="#0b4a7a" '
                                     'stroke-width="8" stroke-linecap="round"/>', grad("g", "#e0f2ff", "#7cc4ff")))
    write("MinigameIconShipHealth", svg(128, 128, '<path d="M64 112 C20 80 8 56 8 38 C8 18 24 8 40 8 C52 8 60 16 64 24 '
                                          'C68 16 76 8 88 8 C104 8 120 18 120 38 C120 56 108 80 64 112 Z" '
                                          'fill="url(#g)" stroke="#7f1d1d" stroke-width="7"/>',
                                grad("g", "#ff8a8a", "#e11d48")))
    write("MinigameSpace", svg(540, 960, '<rect width="540" height="960" fill="url(#s)"/>' + stars(540, 960, 110, 7),
                               grad("s", "#0b0f3a", "#2b1a6b")))
    write("ArenaSurround", svg(540, 960, '<rect width="540" height="960" fill="url(#s)"/>' +
                               "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.06"/>'
                                       for x, y, r in [(80, 150, 60), (450, 300, 90), (120, 700, 110),
                                                       (420, 860, 70), (270, 480, 40)]),
                               grad("s", "#2d6a3e", "#1d4a2c")))
    for i, colours in enumerate(FLOORS, 1):
        floor(f"ArenaFloor{i}", *colours)


if __name__ == "__main__":
    main()
