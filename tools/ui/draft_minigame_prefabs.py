#!/usr/bin/env python3
"""Drafts the minigame prefabs under assets/Scenes/Prefabs/: the main screen's entry buttons
(GamePlay.MinigameButtons), the panels of the ship-defence and free-arena screens
(GamePlay.MinigamePanels) and the stage both arenas are fought on (GamePlay.MinigameStage, drawn
under the battle view). Laid out for a 1080x1920 reference canvas. The written documents are the
source of truth; run this only to start them over."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draft_hud_prefab import fix_image, filled, image, obj, rect, stretch, text  # noqa: E402

PREFABS = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Scenes", "Prefabs")


def button(path):
    return {"type": "Button", "targetGraphic": {"ref": path, "component": "Image"}}


def labelled(name, path, sprite, label, r, size=52, children=None):
    return obj(name, r, [image(sprite, sliced=True, raycast=True), button(path)],
               [obj("Label", stretch(12, 12, 6, 10), [text(label, size)])] + (children or []))


def dim(name, path, window, active=False):
    # A modal panel: the dimmed screen catches every touch, the window holds the content.
    return obj(name, stretch(), [image(color="#000000B0", raycast=True)], [window], active=active)


def window(path, w, h, title, title_colour, children, y=40):
    return obj("Window", rect(pos=(0, y), size=(w, h)), [image("UIPanelLight", color="#22346A", sliced=True)], [
        obj("Ribbon", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -10), size=(w - 120, 120)),
            [image("UIButtonPurple", sliced=True)],
            [obj("Title", stretch(20, 20, 8, 16), [text(title, 62, color=title_colour)])]),
    ] + children)


def close_button(path):
    return obj("crossbtn", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(110, 110)),
               [image("UIButtonGray", sliced=True, raycast=True), button(path)],
               [obj("Icon", stretch(20, 20, 20, 20), [image("MinigameIconClose", preserveAspect=True)])])


def reward_row(name, y, value_name, value, label="REWARD"):
    return obj(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(560, 120)),
               [image("UIPanel", sliced=True, color="#101A3A")], [
        obj("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(240, 80)),
            [text(label, 40, "Left", color="#9FC2FF", outline=False)]),
        obj("Icon", rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(84, 84)), [image("IconDiamond", preserveAspect=True)]),
        obj(value_name, rect((1, 0.5), pivot=(1, 0.5), pos=(-126, 0), size=(220, 90)),
            [text(value, 64, "Right", color="#7FE7FF")]),
    ])


def exit_button(name, path, right=False):
    # Both arenas keep their money counter at the top left, so their exits sit at the top right.
    return obj(name, rect((1, 1) if right else (0, 1), pivot=(1, 1) if right else (0, 1),
                          pos=(-28, -28) if right else (28, -28), size=(120, 120)),
               [image("UIButtonGray", sliced=True, raycast=True), button(path)],
               [obj("Icon", stretch(24, 24, 22, 26), [image("MinigameIconClose", preserveAspect=True)])], active=False)


def bar(name, path_fill_name, y, icon, fill_sprite, fill_amount=1.0, extra=None, width=760):
    return obj(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(width, 62)),
               [image("UIBarBack", sliced=True)], [
        obj("Icon", rect((0, 0.5), pivot=(0.5, 0.5), pos=(-6, 0), size=(86, 86)), [image(icon, preserveAspect=True)]),
        obj(path_fill_name, stretch(48, 8, 8, 8), [filled(fill_sprite, fill_amount)]),
    ] + (extra or []))


# ---- the main screen's entry buttons ------------------------------------------------------------

def entry_buttons():
    # In the row of the shop, auto and offer buttons, at its right end: over the cliff above the
    # battlefield, clear of the fight.
    root = "Minigame Buttons"

    def entry(name, x, icon, label, sprite):
        return obj(name, rect((1, 0.5), pivot=(1, 0.5), pos=(x, 350), size=(140, 124)),
                   [image(sprite, sliced=True, raycast=True), button(f"{root}/{name}")], [
            obj("Icon", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                         "anchoredPosition": [0.0, 11.0], "sizeDelta": [-36, -46]}, [image(icon, preserveAspect=True)]),
            obj("Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 4), size=(0, 36)), [text(label, 28)]),
        ])
    return obj(root, stretch(), None, [
        entry("defendship", -184, "MineDefence.Ship1", "DEFEND", "UIButtonBlue"),
        entry("Playbtn", -30, "MinigameIconArena", "ARENA", "UIButtonYellow"),
    ])


# ---- the screens' panels ------------------------------------------------------------------------

def mine_start_panel(root):
    p = f"{root}/DefendMiniGameStartpanel/Window"
    return dim("DefendMiniGameStartpanel", p, window(p, 860, 1000, "SHIP DEFENCE", "#FFFFFF", [
        close_button(f"{p}/crossbtn"),
        obj("stagenumber", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(600, 90)),
            [text("STAGE 1", 70, color="#FFE14D")]),
        obj("Ship", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(520, 312)),
            [image("MineDefence.Ship1", preserveAspect=True)]),
        obj("Description", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -520), size=(760, 120)),
            [text("Shoot down every saucer\nbefore they destroy the ship!", 42, color="#DCE8FF", outline=False,
                  enableWordWrapping=True)]),
        reward_row("Reward", -660, "diamondstext", "40"),
        labelled("Challengebtn", f"{p}/Challengebtn", "UIButtonGreen", "CHALLENGE",
                 rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(520, 150)), size=64),
    ]))


def mine_hud(root):
    # The fight's own HUD over the whole screen; its image stays transparent and lets touches through.
    hud = obj("SecondMinigamePanel", stretch(), [image(color="#00000000", raycast=True)], [
        obj("bgtimer", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(520, 104)),
            [image("UIPill", sliced=True)], [obj("stagenumber", stretch(20, 20, 8, 12), [text("Stage 1", 60, color="#FFE14D")])]),
        bar("sliderhealthforspaceship", "fillbr", -150, "MinigameIconShipHealth", "UIBarFillRed"),
        bar("sliderfillbarenemybg", "fillbr", -228, "MineDefence.Saucer", "UIBarFillGreen", 0.0),
        obj("stagenumber (3)", rect((0.5, 0), pivot=(0.5, 0.5), pos=(0, 620), size=(900, 120)),
            [text("Drag the joystick to move. Protect the ship!", 46, color="#FFFFFF", enableWordWrapping=True)],
            active=False),
    ], active=False)
    return hud


def mine_result_panels(root):
    fp = f"{root}/DefendMinigamePanelFailed/Window"
    failed = dim("DefendMinigamePanelFailed", fp, window(fp, 820, 760, "SHIP DESTROYED", "#FFB4B4", [
        obj("Skull", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(220, 220)), [image("IconSkull", preserveAspect=True)]),
        obj("Message", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -360), size=(700, 120)),
            [text("The saucers broke through.\nPower up and try again!", 42, color="#DCE8FF", outline=False,
                  enableWordWrapping=True)]),
        labelled("gotomaingameplay", f"{fp}/gotomaingameplay", "UIButtonBlue", "CONTINUE",
                 rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(520, 140)), size=60),
    ]))
    cp = f"{root}/DefendMinigamePanelComplete/Window"
    ret = f"{cp}/Gotomaingameplaypanel"
    complete = dim("DefendMinigamePanelComplete", cp, window(cp, 860, 980, "SHIP SAVED!", "#FFFFFF", [
        obj("Ship", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(420, 252)), [image("MineDefence.Ship1", preserveAspect=True)]),
        obj("Bonus", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -390), size=(700, 70)),
            [text("Watch an ad to triple it:", 40, color="#DCE8FF", outline=False)]),
        obj("rewardbutton", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -470), size=(620, 170)),
            [image("UIButtonPurple", sliced=True, raycast=True), button(f"{cp}/rewardbutton")], [
            obj("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(260, 100)), [text("x3  AD", 56)]),
            obj("Icon", rect((1, 0.5), pivot=(1, 0.5), pos=(-36, 0), size=(90, 90)), [image("IconDiamond", preserveAspect=True)]),
            obj("rewardeddiamondsafterseevideo", rect((1, 0.5), pivot=(1, 0.5), pos=(-132, 0), size=(200, 100)),
                [text("120", 64, "Right", color="#7FE7FF")]),
        ]),
        obj("Gotomaingameplaypanel", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(520, 150)),
            [image("UIButtonGreen", sliced=True, raycast=True), button(ret)], [
            obj("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(230, 100)), [text("CLAIM", 56, "Left")]),
            obj("Icon", rect((1, 0.5), pivot=(1, 0.5), pos=(-36, 0), size=(84, 84)), [image("IconDiamond", preserveAspect=True)]),
            obj("priceofpack (1)", rect((1, 0.5), pivot=(1, 0.5), pos=(-126, 0), size=(150, 100)),
                [text("40", 60, "Right")]),
        ]),
    ]))
    return [failed, complete]


def play_panels(root):
    sp = f"{root}/MinigamePlayPanel/Window"
    start = dim("MinigamePlayPanel", sp, window(sp, 860, 1000, "FREE ARENA", "#FFFFFF", [
        close_button(f"{sp}/crossbtn"),
        obj("stagenumber", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(600, 90)), [text("STAGE 1", 70, color="#FFE14D")]),
        obj("Arena", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(300, 300)), [image("MinigameIconArena", preserveAspect=True)]),
        obj("Description", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -520), size=(760, 120)),
            [text("Defeat all 25 enemies\nbefore the time runs out!", 42, color="#DCE8FF", outline=False,
                  enableWordWrapping=True)]),
        reward_row("Reward", -660, "Reward Amount", "30"),
        labelled("Challengebtn", f"{sp}/Challengebtn", "UIButtonGreen", "CHALLENGE",
                 rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(520, 150)), size=64),
    ]))
    cp = f"{root}/MinigamePlayPanelComplete/Window"
    complete = dim("MinigamePlayPanelComplete", cp, window(cp, 860, 900, "ARENA CLEARED!", "#FFFFFF", [
        reward_row("Reward", -120, "Reward Amount", "+30", "EARNED"),
        obj("Bonus", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -280), size=(700, 70)),
            [text("Watch an ad for 3 times more:", 40, color="#DCE8FF", outline=False)]),
        obj("rewardbutton", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -370), size=(620, 170)),
            [image("UIButtonPurple", sliced=True, raycast=True), button(f"{cp}/rewardbutton")], [
            obj("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(260, 100)), [text("x4  AD", 56)]),
            obj("Icon", rect((1, 0.5), pivot=(1, 0.5), pos=(-36, 0), size=(90, 90)), [image("IconDiamond", preserveAspect=True)]),
            obj("Amount", rect((1, 0.5), pivot=(1, 0.5), pos=(-132, 0), size=(200, 100)), [text("+90", 64, "Right", color="#7FE7FF")]),
        ]),
        labelled("Gotomaingameplaypanel", f"{cp}/Gotomaingameplaypanel", "UIButtonGreen", "CLAIM",
                 rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(520, 150)), size=60),
    ]))
    fp = f"{root}/MinigamePlayPanelFailed/Window"
    failed = dim("MinigamePlayPanelFailed", fp, window(fp, 820, 760, "TIME'S UP!", "#FFB4B4", [
        obj("Timer", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(220, 220)), [image("MinigameIconTimer", preserveAspect=True)]),
        obj("Message", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -360), size=(700, 120)),
            [text("Some enemies are still standing.\nPower up and try again!", 42, color="#DCE8FF", outline=False,
                  enableWordWrapping=True)]),
        labelled("gotomaingameplay", f"{fp}/gotomaingameplay", "UIButtonBlue", "CONTINUE",
                 rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(520, 140)), size=60),
    ]))
    enemies = obj("PlayminigameEnimiesprogressbar", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -160), size=(760, 62)),
                  [image("UIBarBack", sliced=True)], [
        obj("Icon", rect((0, 0.5), pivot=(0.5, 0.5), pos=(-6, 0), size=(86, 86)), [image("IconSkull", preserveAspect=True)]),
        obj("Level Progress Fill", stretch(48, 8, 8, 8), [filled("UIBarFillGreen", 0.0)]),
    ], active=False)
    timer = obj("timerforplayminigame", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -240), size=(760, 62)),
                [image("UIBarBack", sliced=True)], [
        obj("Icon", rect((0, 0.5), pivot=(0.5, 0.5), pos=(-6, 0), size=(86, 86)), [image("MinigameIconTimer", preserveAspect=True)]),
        obj("Level Progress Fill", stretch(48, 8, 8, 8), [filled("UIBarFillOrange", 1.0)]),
    ], active=False)
    return [start, complete, failed, enemies, timer, exit_button("exitbuttonForPlayMode", f"{root}/exitbuttonForPlayMode", right=True)]


def panels():
    root = "Minigame Panels"
    return obj(root, stretch(), None,
               [mine_hud(root), mine_start_panel(root)] + mine_result_panels(root) +
               [exit_button("exitbuttonFordefendmode", f"{root}/exitbuttonFordefendmode", right=True)] + play_panels(root))


# ---- the stage under the battle view ------------------------------------------------------------

def stage():
    return obj("Minigame Stage", stretch(), None, [
        obj("Secondminigamebg", stretch(), [image("MinigameSpace")], active=False),
        obj("Secondminigameenv", stretch(), [image("MineDefence.Environment1")], [
            obj("spaceship", rect(pos=(0, 60), size=(460, 276)), [image("MineDefence.Ship1", preserveAspect=True)]),
            obj("enemy1", rect(pos=(0, 600), size=(150, 112)), [image("MineDefence.Saucer", preserveAspect=True)]),
        ], active=False),
        obj("minigameplaybg", stretch(), [image("ArenaSurround")], active=False),
        obj("playEnvbg", rect(pos=(0, -40), size=(1000, 1000)), [image("ArenaFloor1", preserveAspect=True)], active=False),
    ])


def write(name, root):
    def walk(o):
        if "components" in o:
            o["components"] = [fix_image(c) for c in o["components"]]
        for ch in o.get("children", []):
            walk(ch)
    walk(root)
    with open(os.path.join(PREFABS, name + ".json"), "w") as f:
        json.dump({"objects": [root]}, f, indent=1)
        f.write("\n")


def main():
    write("GamePlay.MinigameButtons", entry_buttons())
    write("GamePlay.MinigamePanels", panels())
    write("GamePlay.MinigameStage", stage())


if __name__ == "__main__":
    main()
