#!/usr/bin/env python3
"""Drafts the offline-earnings panel's art under assets/Art/UI/OfflineEarning/, in the look of the
screen shell's art. The written files are the source of truth; run this only to start them over."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draft_liveops_art import card, grad, icon  # noqa: E402

if __name__ == "__main__":
    f = "OfflineEarning"
    card(f, "OfflineGainPill", "#9dff6a", "#2fbf3f", "#1a6b22")
    card(f, "OfflineSamePill", "#9aa3b5", "#5d6678", "#353b47")
    card(f, "OfflineStatRow", "#2f4f9a", "#1b2f66", "#0d1838", gloss=0.15)
    # A moon over a sleeping hill of coins: what happened while you were away.
    icon(f, "OfflineMoon", '<circle cx="64" cy="58" r="50" fill="#2a147f"/>'
                           '<path d="M78 16 A44 44 0 1 0 106 86 A36 36 0 1 1 78 16 Z" fill="url(#g)"/>'
                           '<circle cx="30" cy="28" r="4" fill="#fff6b0"/><circle cx="100" cy="30" r="3" fill="#fff6b0"/>'
                           '<ellipse cx="64" cy="112" rx="52" ry="12" fill="#b86f00"/>'
                           '<ellipse cx="64" cy="106" rx="46" ry="10" fill="#ffd23f"/>',
         grad("g", "#fff6b0", "#ffc21a"))
    icon(f, "OfflineArrow", '<path d="M10 50 L74 50 L74 24 L120 64 L74 104 L74 78 L10 78 Z" fill="#1a6b22"/>'
                            '<path d="M16 56 L80 56 L80 38 L110 64 L80 90 L80 72 L16 72 Z" fill="url(#g)"/>',
         grad("g", "#9dff6a", "#2fbf3f"))
