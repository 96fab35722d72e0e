#!/usr/bin/env python3
"""Drafts the art of the shop (assets/Art/UI/Shop/), the boosts rows (assets/Art/UI/Boosts/) and the
auto-upgrade and ad-removal offers (assets/Art/UI/Offers/), in the chunky, glossy look of the screen
shell (tools/ui/draft_ui_art.py). The written files are the source of truth; run this only to start
them over."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draft_liveops_art import card, grad, icon, shade, svg, write  # noqa: E402


def gem(x, y, s, light="#a6f0ff", mid="#49b8ff", dark="#1d6fd6"):
    # One cut diamond, s wide, its top-left at (x, y).
    h = s * 0.82
    return (f'<path d="M{x + s * 0.2:.1f} {y:.1f} L{x + s * 0.8:.1f} {y:.1f} L{x + s:.1f} {y + h * 0.3:.1f} '
            f'L{x + s / 2:.1f} {y + h:.1f} L{x:.1f} {y + h * 0.3:.1f} Z" fill="{mid}" stroke="#0b2a6e" stroke-width="3" '
            f'stroke-linejoin="round"/>'
            f'<path d="M{x:.1f} {y + h * 0.3:.1f} L{x + s:.1f} {y + h * 0.3:.1f} L{x + s / 2:.1f} {y + h:.1f} Z" fill="{dark}"/>'
            f'<path d="M{x + s * 0.2:.1f} {y:.1f} L{x + s * 0.5:.1f} {y:.1f} L{x + s * 0.35:.1f} {y + h * 0.3:.1f} '
            f'L{x:.1f} {y + h * 0.3:.1f} Z" fill="{light}"/>')


def shop_art():
    f = "Shop"
    card(f, "ShopCardBlue", "#5fc4ff", "#2f63e0", "#182f86")
    card(f, "ShopCardPurple", "#c68cff", "#6b34d8", "#3a1a86")
    card(f, "ShopCardGold", "#fff08a", "#ff9d1a", "#a04f00", gloss=0.4)
    card(f, "ShopCardGreen", "#9dff6a", "#2fb33a", "#1a6b22")
    card(f, "ShopPriceTag", "#ffffff", "#e3ecff", "#7b8fc4", gloss=0.6)
    shade(f, "ShopOwnedShade", "#0b3d1a", 0.78)
    # Heaps of diamonds, bigger with the pack.
    piles = {"ShopGems1": [(14, 20, 100)],
             "ShopGems2": [(6, 48, 60), (62, 48, 60), (34, 8, 60)],
             "ShopGems3": [(4, 60, 44), (44, 60, 44), (84, 60, 40), (22, 30, 44), (62, 30, 44), (42, 2, 44)],
             "ShopGems4": [(0, 76, 36), (32, 76, 36), (64, 76, 36), (94, 80, 32), (14, 50, 36), (48, 50, 36),
                           (80, 52, 34), (30, 24, 36), (64, 24, 36), (46, 0, 34)]}
    for name, gems in piles.items():
        icon(f, name, "".join(gem(x, y, s) for x, y, s in gems))
    icon(f, "ShopFreight", '<rect x="10" y="52" width="108" height="66" rx="8" fill="#8d4412"/>'
                           '<rect x="16" y="58" width="96" height="54" rx="5" fill="url(#g)"/>'
                           '<path d="M16 58 L112 112 M112 58 L16 112" stroke="#8d4412" stroke-width="7"/>'
         + gem(16, 18, 40) + gem(50, 6, 44) + gem(84, 20, 36), grad("g", "#e89a48", "#b8621c"))
    icon(f, "IconNoAds", '<rect x="14" y="30" width="100" height="68" rx="14" fill="#ffffff"/>'
                         '<path d="M34 84 L46 44 L58 84 M38 72 L54 72" fill="none" stroke="#e23a5a" stroke-width="8" '
                         'stroke-linejoin="round"/><path d="M68 44 L68 84 L80 84 C96 84 96 44 80 44 Z" fill="none" '
                         'stroke="#e23a5a" stroke-width="8"/><circle cx="64" cy="64" r="54" fill="none" '
                         'stroke="#e23a5a" stroke-width="10"/><path d="M26 26 L102 102" stroke="#e23a5a" '
                         'stroke-width="10" stroke-linecap="round"/>')
    icon(f, "IconAdFree", '<path d="M64 8 L112 26 L108 70 C104 96 86 112 64 122 C42 112 24 96 20 70 L16 26 Z" '
                          'fill="#1a6b22"/><path d="M64 16 L104 31 L100 70 C97 92 82 106 64 114 C46 106 31 92 28 70 '
                          'L24 31 Z" fill="url(#g)"/><path d="M42 64 L58 80 L88 46" fill="none" stroke="#ffffff" '
                          'stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>',
         grad("g", "#8ff05a", "#2fb33a"))
    icon(f, "IconOverdrive", '<path d="M74 4 L26 72 L58 72 L46 124 L102 48 L68 48 Z" fill="#1d2f8a"/>'
                             '<path d="M72 12 L34 66 L62 66 L52 112 L94 54 L62 54 Z" fill="url(#g)"/>',
         grad("g", "#ffffff", "#7fe3ff"))
    icon(f, "IconAutopilot", '<circle cx="64" cy="64" r="50" fill="#3a1a86"/><circle cx="64" cy="64" r="44" fill="url(#g)"/>'
                             + "".join(f'<rect x="58" y="6" width="12" height="22" rx="4" fill="#3a1a86" '
                                       f'transform="rotate({a} 64 64)"/>' for a in range(0, 360, 45))
                             + '<circle cx="64" cy="64" r="18" fill="#ffffff"/><path d="M56 54 L76 64 L56 74 Z" '
                             'fill="#6b34d8"/>', grad("g", "#c68cff", "#7b3fe0"))
    icon(f, "IconShop", '<path d="M22 44 L106 44 L98 112 L30 112 Z" fill="#a86200"/>'
                        '<path d="M28 50 L100 50 L93 106 L35 106 Z" fill="url(#g)"/>'
                        '<path d="M44 50 C44 20 84 20 84 50" fill="none" stroke="#ffffff" stroke-width="9" '
                        'stroke-linecap="round"/>' + gem(46, 62, 36), grad("g", "#ffe066", "#ff9d1a"))


def boosts_art():
    f = "Boosts"
    card(f, "BoostRow", "#2f4f9a", "#1b2f66", "#0d1838", gloss=0.15)
    card(f, "BoostActiveBadge", "#9dff6a", "#2fbf3f", "#1a6b22")
    card(f, "BoostIdleBadge", "#9aa3b5", "#5d6678", "#353b47")


def offers_art():
    f = "Offers"
    card(f, "OfferWindow", "#7b5cff", "#3a1fb0", "#1f0f6a", gloss=0.2)


if __name__ == "__main__":
    shop_art()
    boosts_art()
    offers_art()
