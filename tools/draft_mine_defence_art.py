#!/usr/bin/env python3
"""Drafts the ship-defence art (ships, backdrops, saucer, bolt, impact, explosion) as SVG.

The written files under assets/Art/MineDefence are committed and stay the source of truth; run this
again only to start over from the drafts.
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Art", "MineDefence")
INK = "#2a1f3d"

# (hull light, hull dark, accent, cockpit) per stage ship
SHIPS = [
    ("#f4f7fb", "#9fb3c8", "#ff7a3c", "#5fd6ff"),
    ("#fff2c4", "#e0b04a", "#3cc48a", "#7fe3ff"),
    ("#e6dcff", "#8f7ad8", "#ff4f8b", "#a6f0ff"),
    ("#d8fff0", "#4fbf98", "#ffce3c", "#6fc8ff"),
    ("#ffe0d8", "#e0705a", "#4f7bff", "#b8f4ff"),
]
# (sky top, sky bottom, far ground, near ground, star colour) per stage backdrop
ENVIRONMENTS = [
    ("#1b1f5e", "#4a3fa8", "#6b5fd0", "#8a7ee8", "#fff7c8"),
    ("#0f3b5c", "#1f7fa8", "#2fa6c4", "#5fd0d8", "#e8fbff"),
    ("#3a1450", "#8a2f7a", "#b8489a", "#e070b8", "#ffe0f4"),
    ("#112a2a", "#1f6a5a", "#2f9a78", "#5fc89a", "#f0fff4"),
    ("#3b1a12", "#a8442a", "#d0683c", "#f0985a", "#fff0d8"),
]


def write(name, text):
    path = os.path.join(OUT, name)
    with open(path, "w") as f:
        f.write(text)


def ship_svg(light, dark, accent, cockpit):
    # A fat cartoon cruiser seen from the side, nose to the right, 600x360.
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="600" height="360" viewBox="0 0 600 360">
<defs>
<linearGradient id="hull" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient>
<linearGradient id="glass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="{cockpit}"/></linearGradient>
<radialGradient id="flame" cx="1" cy="0.5" r="1"><stop offset="0" stop-color="#fff6a0"/><stop offset="0.5" stop-color="#ffb21c"/><stop offset="1" stop-color="#ff5a1c" stop-opacity="0"/></radialGradient>
</defs>
<ellipse cx="70" cy="180" rx="70" ry="46" fill="url(#flame)"/>
<path d="M120 70 L250 40 L300 110 Z" fill="{accent}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
<path d="M120 290 L250 320 L300 250 Z" fill="{accent}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
<path d="M90 130 Q100 90 200 88 L420 96 Q560 120 580 180 Q560 240 420 264 L200 272 Q100 270 90 230 Z" fill="url(#hull)" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>
<path d="M120 150 L440 150" stroke="#ffffff" stroke-opacity="0.55" stroke-width="10" stroke-linecap="round"/>
<path d="M380 118 Q470 118 520 170 L400 176 Z" fill="url(#glass)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
<rect x="78" y="146" width="34" height="68" rx="10" fill="{dark}" stroke="{INK}" stroke-width="7"/>
<circle cx="220" cy="200" r="18" fill="{cockpit}" stroke="{INK}" stroke-width="6"/>
<circle cx="280" cy="200" r="18" fill="{cockpit}" stroke="{INK}" stroke-width="6"/>
<circle cx="340" cy="200" r="18" fill="{cockpit}" stroke="{INK}" stroke-width="6"/>
<path d="M150 240 L420 236" stroke="{accent}" stroke-width="12" stroke-linecap="round"/>
</svg>
"""


def environment_svg(top, bottom, far, near, star, seed):
    stars = []
    x = seed * 97
    for i in range(40):
        x = (x * 1103515245 + 12345) % 2147483648
        sx = x % 1080
        x = (x * 1103515245 + 12345) % 2147483648
        sy = x % 1100
        r = 2 + (i % 4)
        stars.append(f'<circle cx="{sx}" cy="{sy}" r="{r}" fill="{star}" fill-opacity="{0.5 + (i % 5) * 0.1:.1f}"/>')
    planet_x = 180 + seed * 150
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="540" height="960" viewBox="0 0 1080 1920">
<defs>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>
<radialGradient id="planet" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="0.4" stop-color="{near}"/><stop offset="1" stop-color="{far}"/></radialGradient>
</defs>
<rect width="1080" height="1920" fill="url(#sky)"/>
{''.join(stars)}
<circle cx="{planet_x}" cy="380" r="130" fill="url(#planet)" stroke="{INK}" stroke-width="8"/>
<ellipse cx="{planet_x}" cy="380" rx="210" ry="36" fill="none" stroke="{star}" stroke-width="10" stroke-opacity="0.7"/>
<path d="M0 1500 Q270 1380 540 1470 T1080 1440 L1080 1920 L0 1920 Z" fill="{far}" stroke="{INK}" stroke-width="8"/>
<path d="M0 1680 Q300 1580 620 1660 T1080 1640 L1080 1920 L0 1920 Z" fill="{near}" stroke="{INK}" stroke-width="8"/>
<circle cx="200" cy="1750" r="26" fill="{far}" fill-opacity="0.8"/>
<circle cx="780" cy="1780" r="40" fill="{far}" fill-opacity="0.8"/>
<circle cx="930" cy="1710" r="18" fill="{far}" fill-opacity="0.8"/>
</svg>
"""


SAUCER = f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="192" viewBox="0 0 256 192">
<defs>
<linearGradient id="body" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c6f56a"/><stop offset="1" stop-color="#4fa82a"/></linearGradient>
<linearGradient id="dome" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#8fe8ff"/></linearGradient>
<radialGradient id="beam" cx="0.5" cy="0" r="1"><stop offset="0" stop-color="#fff27a" stop-opacity="0.8"/><stop offset="1" stop-color="#fff27a" stop-opacity="0"/></radialGradient>
</defs>
<path d="M96 130 L160 130 L190 186 L66 186 Z" fill="url(#beam)"/>
<path d="M78 84 Q128 8 178 84 Z" fill="url(#dome)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
<circle cx="116" cy="62" r="10" fill="#6a4fd0" stroke="{INK}" stroke-width="4"/>
<circle cx="142" cy="62" r="10" fill="#6a4fd0" stroke="{INK}" stroke-width="4"/>
<ellipse cx="128" cy="104" rx="116" ry="36" fill="url(#body)" stroke="{INK}" stroke-width="8"/>
<ellipse cx="128" cy="94" rx="86" ry="12" fill="#ffffff" fill-opacity="0.45"/>
<circle cx="52" cy="110" r="9" fill="#ffce3c" stroke="{INK}" stroke-width="4"/>
<circle cx="96" cy="120" r="9" fill="#ff6a4f" stroke="{INK}" stroke-width="4"/>
<circle cx="160" cy="120" r="9" fill="#ffce3c" stroke="{INK}" stroke-width="4"/>
<circle cx="204" cy="110" r="9" fill="#ff6a4f" stroke="{INK}" stroke-width="4"/>
</svg>
"""

SHADOW = """<svg xmlns="http://www.w3.org/2000/svg" width="128" height="32" viewBox="0 0 128 32">
<defs><radialGradient id="s" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/><stop offset="0.7" stop-color="#ffffff" stop-opacity="0.6"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>
<ellipse cx="64" cy="16" rx="64" ry="16" fill="url(#s)"/>
</svg>
"""

BOLT = """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="96" viewBox="0 0 256 96">
<defs>
<linearGradient id="tail" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ff3cd0" stop-opacity="0"/><stop offset="1" stop-color="#ff3cd0"/></linearGradient>
<radialGradient id="core" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#ffb0f0"/><stop offset="1" stop-color="#ff3cd0" stop-opacity="0"/></radialGradient>
</defs>
<path d="M0 48 L190 22 Q226 48 190 74 Z" fill="url(#tail)"/>
<ellipse cx="196" cy="48" rx="56" ry="40" fill="url(#core)"/>
<ellipse cx="200" cy="48" rx="20" ry="14" fill="#ffffff"/>
</svg>
"""

IMPACT = """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<defs><radialGradient id="f" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#fff27a"/><stop offset="0.7" stop-color="#ff8a3c" stop-opacity="0.7"/><stop offset="1" stop-color="#ff3c3c" stop-opacity="0"/></radialGradient></defs>
<circle cx="128" cy="128" r="124" fill="url(#f)"/>
<path d="M128 20 L146 104 L236 128 L146 152 L128 236 L110 152 L20 128 L110 104 Z" fill="#ffffff" fill-opacity="0.85"/>
</svg>
"""


DIAMOND = f"""<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
<defs><linearGradient id="d" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c8f8ff"/><stop offset="1" stop-color="#3ca8ff"/></linearGradient></defs>
<path d="M34 18 L94 18 L120 50 L64 116 L8 50 Z" fill="url(#d)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
<path d="M8 50 L120 50 M34 18 L50 50 L64 116 L78 50 L94 18" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
<path d="M40 26 L52 26 L44 44 Z" fill="#ffffff" fill-opacity="0.8"/>
</svg>
"""


def explosion_frame(i, n):
    t = (i + 1) / n
    r = 40 + 200 * t
    alpha = max(0.0, 1.0 - t * 0.9)
    puffs = []
    for k in range(8):
        a = k * math.pi / 4 + i * 0.3
        px = 256 + math.cos(a) * r * 0.75
        py = 256 + math.sin(a) * r * 0.75
        puffs.append(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="{30 + 50 * t:.1f}" fill="#ff8a3c" fill-opacity="{alpha * 0.8:.2f}" stroke="{INK}" stroke-width="6" stroke-opacity="{alpha:.2f}"/>')
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
<defs><radialGradient id="b" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/><stop offset="0.4" stop-color="#fff27a"/><stop offset="1" stop-color="#ff5a1c" stop-opacity="0"/></radialGradient></defs>
{''.join(puffs)}
<circle cx="256" cy="256" r="{r:.1f}" fill="url(#b)" fill-opacity="{alpha:.2f}"/>
</svg>
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, colours in enumerate(SHIPS, 1):
        write(f"MineDefence.Ship{i}.svg", ship_svg(*colours))
    for i, colours in enumerate(ENVIRONMENTS, 1):
        write(f"MineDefence.Environment{i}.svg", environment_svg(*colours, i))
    write("MineDefence.Saucer.svg", SAUCER)
    write("MineDefence.SaucerShadow.svg", SHADOW)
    write("MineDefence.Bolt.svg", BOLT)
    write("MineDefence.Impact.svg", IMPACT)
    write("MineDefence.Diamond.svg", DIAMOND)
    frames = 8
    for i in range(frames):
        write(f"MineDefence.Explosion{i}.svg", explosion_frame(i, frames))
    controller = {"states": [{"name": "Explosion", "frames": [f"MineDefence.Explosion{i}" for i in range(frames)],
                              "frameRate": 12, "loop": False}]}
    write("MineDefence.ShipExplosion.controller.json", json.dumps(controller, indent=2) + "\n")


if __name__ == "__main__":
    main()
