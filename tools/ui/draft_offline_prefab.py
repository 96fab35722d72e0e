#!/usr/bin/env python3
"""Drafts the offline-earnings panel as the prefab document assets/Scenes/Prefabs/GamePlay.OfflineEarning.json,
laid out for a 1080x1920 reference canvas. The written document is the source of truth; run this only
to start it over."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draft_hud_prefab import image, obj, rect, stretch, text  # noqa: E402
from draft_liveops_prefabs import finish, label_button  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Scenes", "Prefabs", "GamePlay.OfflineEarning.json")
ROOT = "OfflineEarning"


def stat_row(name, label, icon_name, y):
    pill = rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(250, 90))
    return obj(name, rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, y), size=(-60, 150)), [image("OfflineStatRow", sliced=True)], [
        obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(100, 100)), [image(icon_name, preserveAspect=True)]),
        obj("Label", rect((0, 1), pivot=(0, 1), pos=(136, -16), size=(300, 52)), [text(label, 40, "Left")]),
        obj("Previous", rect((0, 0), pivot=(0, 0), pos=(136, 18), size=(320, 48)),
            [text("Previously 0", 32, "Left", color="#CFE0FF", outline=False)]),
        obj("Arrow", rect((0.5, 0.5), pos=(60, 0), size=(90, 80)), [image("OfflineArrow", preserveAspect=True)]),
        obj("Updated Background", pill, [image("OfflineGainPill", sliced=True)], active=False),
        obj("Unchanged", pill, [image("OfflineSamePill", sliced=True)]),
        obj("Updated", rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 16), size=(250, 52)), [text("Lvl.0", 40)]),
        obj("Increase", rect((1, 0.5), pivot=(1, 0.5), pos=(-30, -24), size=(250, 40)), [text("+0 Levels", 30, color="#FFF3A8")]),
    ])


def main():
    win = "Window"
    info = lambda name, label, value, y: obj(name, rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, y), size=(-60, 70)), None, [  # noqa: E731
        obj("Label", rect((0, 0), (0.55, 1), size=(0, 0)), [text(label, 40, "Left", color="#CFE0FF", outline=False)]),
        obj("Value", rect((0.55, 0), (1, 1), size=(0, 0)), [text(value, 48, "Right", color="#FFE14D")])])
    window = obj(win, rect((0.05, 0.5), (0.95, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 1300)),
                 [image("UIPanelLight", color="#2A3F73", sliced=True, raycast=True)], [
        obj("Moon", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -10), size=(220, 220)), [image("OfflineMoon", preserveAspect=True)]),
        obj("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(800, 90)), [text("WELCOME BACK!", 68)]),
        obj("Subtitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(820, 50)),
            [text("Your hero fought on while you were away", 34, color="#CFE0FF", outline=False)]),
        info("Time Away", "Time away", "0m 0s", -270),
        info("Current Stage", "Current stage", "1-1", -350),
        info("Highest Stage", "Highest stage", "1-1", -430),
        stat_row("Power Row", "POWER", "IconPower", -530),
        stat_row("Speed Row", "SPEED", "IconSpeed", -700),
        stat_row("Money Row", "GOLD", "IconGold", -870),
        label_button(ROOT, win, "Close Button", "UIButtonGreen", "COLLECT",
                     rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(560, 140)), 56),
    ])
    doc = finish(obj(ROOT, stretch(), [image(color="#000000B0", raycast=True)], [window], active=False))
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
