#!/usr/bin/env python3
"""Drafts the shop and the ad-driven parts of the gameplay screen as prefab documents under
assets/Scenes/Prefabs/: "GamePlay.Shop" (the scrolling shop with its ten product cards),
"GamePlay.Boosts" (the three rewarded boost rows inside the boosts tab), "GamePlay.AutoUpgrade" (the
auto-upgrade offer), "GamePlay.DiamondsOffer" (the diamonds and ad-removal offer) and
"GamePlay.AdLayout" (the side buttons, the interstitial warning, the diamond-minute pop-up and the
markers the upgrade buttons move onto without ads). Laid out for a 1080x1920 reference canvas.
Object names are the ones the screen looks up. The written documents are the source of truth; run
this only to start them over."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from draft_hud_prefab import filled, image, obj, rect, stretch, text  # noqa: E402
from draft_liveops_prefabs import button, finish, label_button, refto, scroll_view  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Scenes", "Prefabs")
# Popups of the side buttons draw over the tab panels and bars that come later in the HUD.
ON_TOP = [{"type": "Canvas", "overrideSorting": True, "sortingOrder": 20}, {"type": "GraphicRaycaster"}]

# Upgrade rows of the HUD: three columns of a strip 300 high. The banner reserves its own strip by
# raising the bottom of the whole HUD, so the places of the rows without ads are their own.
ROW_COLUMNS = [(0.015, "Battlepowerupgrade_adplacepoisition"), (0.345, "BattleSpeedUpgrade_adplacepoisition"),
               (0.675, "BattleGoldUpgrade_adplacepoisition")]
MARKERS_Y = 214


def write(name, doc):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def price_tag(name="Price Tag", label="$0.99"):
    return obj(name, rect((1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(230, 96)), [image("ShopPriceTag", sliced=True)],
               [obj("Price", stretch(8, 8, 4, 4), [text(label, 42, color="#1D2F8A", outline=False)])])


def owned(name):
    return obj(name, stretch(), [image("ShopOwnedShade", sliced=True)], [
        obj("Check", rect((1, 0.5), pivot=(1, 0.5), pos=(-60, 0), size=(110, 110)), [image("IconCheck", preserveAspect=True)]),
        obj("Owned", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(500, 80)), [text("OWNED", 56, "Left", color="#C8FFB0")]),
    ], active=False)


def perk_card(root, name, sprite, icon_name, title, lines, price, purchased=None):
    card = obj(name, stretch(), [image(sprite, sliced=True, raycast=True), {"type": "Button"}], [
        obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(150, 150)), [image(icon_name, preserveAspect=True)]),
        obj("Title", rect((0, 1), (1, 1), pivot=(0, 1), pos=(196, -22), size=(-470, 60)),
            [text(title, 46, "Left", enableAutoSizing=True, fontSizeMin=30, fontSizeMax=46)]),
        obj("Description", rect((0, 1), (1, 1), pivot=(0, 1), pos=(196, -86), size=(-470, 124)),
            [text(lines, 30, "TopLeft", color="#FFFFFF", enableWordWrapping=True, overflowMode="Ellipsis")]),
        price_tag(label=price),
    ])
    kids = [card] + ([owned(purchased)] if purchased else [])
    return obj(name + " Slot", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 230)),
               [{"type": "LayoutElement", "preferredHeight": 230, "minHeight": 230}], kids)


def heading(name, label, color):
    return obj(name, rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 90)),
               [{"type": "LayoutElement", "preferredHeight": 90, "minHeight": 90}], [
        obj("Label", stretch(20, 20, 8, 8), [text(label, 54, "Left", color=color)])])


def diamond_card(name, gems, amount, price, sprite="ShopCardBlue"):
    return obj(name, rect(size=(400, 370)), [image(sprite, sliced=True, raycast=True), {"type": "Button"}], [
        obj("Gems", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -12), size=(240, 200)), [image(gems, preserveAspect=True)]),
        obj("Amount", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 122), size=(-20, 64)), [text(amount, 54, color="#FFF3A8")]),
        obj("Price Tag", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 22), size=(260, 92)), [image("ShopPriceTag", sliced=True)],
            [obj("Price", stretch(8, 8, 4, 4), [text(price, 42, color="#1D2F8A", outline=False)])]),
    ])


def shop_prefab():
    root = "shoppanel"
    win = "Window"
    content = [
        heading("perksimg", "PERKS", "#FFE14D"),
        obj("PerksData", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 0)),
            [{"type": "VerticalLayoutGroup", "spacing": 16, "childControlWidth": True, "childControlHeight": True,
              "childForceExpandWidth": True, "childForceExpandHeight": False},
             {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [
            perk_card(root, "noforcedads", "ShopCardGreen", "IconNoAds", "NO FORCED ADS",
                      "No banners or interstitials, and +1 diamond a minute.", "$2.99", "Purchazed_noforcedads"),
            perk_card(root, "adsfree", "ShopCardPurple", "IconAdFree", "AD-FREE+",
                      "No ads at all, monthly rewards without ads, +1 diamond a minute.", "$9.99", "Purchazed_adsfree"),
        ]),
        heading("perksimg (1)", "PACKS", "#FFB8F0"),
        obj("Packsdata", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 0)),
            [{"type": "VerticalLayoutGroup", "spacing": 16, "childControlWidth": True, "childControlHeight": True,
              "childForceExpandWidth": True, "childForceExpandHeight": False},
             {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [
            perk_card(root, "autopilot", "ShopCardPurple", "IconAutopilot", "AUTO UPGRADE",
                      "Buys Power, Speed and Gold for you, for good. +500 diamonds.", "$7.99", "Purchazed_autopilot"),
            perk_card(root, "overdrive", "ShopCardGold", "IconOverdrive", "OVERDRIVE",
                      "Permanent 3x Power and 3x Gold. +500 diamonds.", "$7.99", "Purchazed_overdrive"),
            perk_card(root, "Diamondfreight", "ShopCardBlue", "ShopFreight", "DIAMOND FREIGHT",
                      "A whole crate: 16000 diamonds. Best value!", "$49.99"),
        ]),
        heading("perksimg (2)", "DIAMONDS", "#7FE3FF"),
        obj("DiamondsData", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 0)),
            [{"type": "GridLayoutGroup", "cellSize": [400, 370], "spacing": [24, 24], "constraint": "FixedColumnCount",
              "constraintCount": 2, "childAlignment": "UpperCenter"},
             {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [
            diamond_card("240diamonds", "ShopGems1", "240", "$1.99"),
            diamond_card("600diamonds", "ShopGems2", "600", "$4.99"),
            diamond_card("1500diamonds", "ShopGems2", "1500", "$9.99"),
            diamond_card("3500diamonds", "ShopGems3", "3500", "$19.99"),
            diamond_card("8000diamonds", "ShopGems4", "8000", "$49.99", sprite="ShopCardGold"),
        ]),
    ]
    tabs = []
    for i, (white, yellow, label) in enumerate([("perkswhite", "perksyellow", "PERKS"), ("Packswhite", "Packsyellow", "PACKS"),
                                                 ("DiamondsWhite", "Diamondsyellow", "DIAMONDS")]):
        x0 = 0.03 + i * 0.32
        r = rect((x0, 1), (x0 + 0.30, 1), pivot=(0.5, 1), pos=(0, -150), size=(0, 84))
        tabs.append(obj(white, r, [image("MissionTabWhite", sliced=True)], [obj("Label", stretch(6, 6, 4, 4),
                                                                             [text(label, 36, color="#2A3F73", outline=False)])]))
        tabs.append(obj(yellow, r, [image("MissionTabYellow", sliced=True)], [obj("Label", stretch(6, 6, 4, 4), [text(label, 36)])],
                        active=False))
    window = obj(win, stretch(24, 24, 60, 60), [image("UIPanelLight", color="#2A3F73", sliced=True, raycast=True)], [
        obj("Title Icon", rect((0, 1), pivot=(0, 1), pos=(30, -22), size=(110, 110)), [image("IconShop", preserveAspect=True)]),
        obj("Title", rect((0, 1), pivot=(0, 1), pos=(150, -30), size=(400, 90)), [text("SHOP", 72, "Left")]),
        obj("Balance", rect((1, 1), pivot=(1, 1), pos=(-140, -34), size=(340, 84)), [image("UIPill", sliced=True)], [
            obj("Icon", rect((0, 0.5), pos=(42, 0), size=(70, 70)), [image("IconDiamond", preserveAspect=True)]),
            obj("Core Diamond Balance", stretch(l=84, r=16), [text("0", 44, "Left")])]),
        label_button(root, win, "crossBtn", "UIButtonGray", "X", rect((1, 1), pivot=(1, 1), pos=(-20, -28), size=(96, 96)), 48),
    ] + tabs + [scroll_view(root, win, "Scroll View", stretch(20, 20, 250, 24), content, spacing=18)])
    # Over everything, the offers that lead here included.
    on_top = [dict(ON_TOP[0], sortingOrder=30), ON_TOP[1]]
    return finish(obj(root, stretch(), [image(color="#000000C0", raycast=True)] + on_top, [window], active=False))


def boost_row(name, stat_label, icon_name, ad, bar, active, accent):
    return obj(name, rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 0)), [image("BoostRow", sliced=True)], [
        obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(140, 140)), [image(icon_name, preserveAspect=True)]),
        obj("Title", rect((0, 1), (1, 1), pivot=(0, 1), pos=(186, -24), size=(-460, 58)),
            [text(f"{stat_label} x3", 50, "Left", color=accent)]),
        obj("Hint", rect((0, 1), (1, 1), pivot=(0, 1), pos=(186, -84), size=(-460, 40)),
            [text("5 min per ad, up to 15 min", 30, "Left", color="#CFE0FF", outline=False)]),
        obj(bar, rect((0, 0), (1, 0), pivot=(0, 0), pos=(186, 26), size=(-460, 64)), [image("UIBarBack", sliced=True)], [
            obj("Fill", stretch(5, 5, 5, 5), [filled("UIBarFillGreen", 0.0)]),
            obj("timerforpower", stretch(), [text("00:00", 40)])]),
        obj(active, rect((1, 1), pivot=(1, 1), pos=(-24, -18), size=(240, 64)), [image("BoostActiveBadge", sliced=True)],
            [obj("Label", stretch(), [text("ACTIVE", 36)])], active=False),
        obj("inactive", rect((1, 1), pivot=(1, 1), pos=(-24, -18), size=(240, 64)), [image("BoostIdleBadge", sliced=True)],
            [obj("Label", stretch(), [text("OFF", 36, color="#E0E4EE")])]),
        obj(ad, rect((1, 0), pivot=(1, 0), pos=(-24, 20), size=(240, 100)),
            [image("UIButtonGreen", sliced=True, raycast=True), button("Boost Rows", f"{name}/{ad}")], [
            obj("Ad Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(64, 64)), [image("IconAdVideo", preserveAspect=True)]),
            obj("Label", stretch(l=84, r=8), [text("+5:00", 40)])]),
    ])


def boosts_prefab():
    rows = []
    for i, spec in enumerate([("power_content", "POWER", "IconPower", "adForPower", "powerslider", "active", "#FFC24D"),
                              ("speed_content", "SPEED", "IconSpeed", "adForSpeed", "speedslider", "active (1)", "#FFF07A"),
                              ("money_content", "GOLD", "IconGold", "adForMoney", "Moneyslider", "active (2)", "#9DFF6A")]):
        r = boost_row(*spec)
        r["rect"] = rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -i * 280), size=(0, 260))
        rows.append(r)
    return finish(obj("Boost Rows", stretch(30, 30, 150, 40), None, rows))


def auto_upgrade_prefab():
    root = "AutoUpgradePanel"
    win = "Window"
    btn = lambda name, sprite, label, active=True, extra=None: label_button(  # noqa: E731
        root, win, name, sprite, label, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 150), size=(620, 130)), 50, active, extra)
    window = obj(win, rect((0.06, 0.5), (0.94, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 980)),
                 [image("OfferWindow", sliced=True, raycast=True)], [
        obj("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -36), size=(700, 90)), [text("AUTO UPGRADE", 66)]),
        obj("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -140), size=(260, 260)), [image("IconAutopilot", preserveAspect=True)]),
        obj("Description", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -420), size=(-100, 130)),
            [text("Buys the cheapest of Power, Speed and Gold for you, four times a second.", 38, color="#EAF2FF",
                  outline=False, enableWordWrapping=True)]),
        obj("Timer Background", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -570), size=(420, 96)), [image("UIPill", sliced=True)], [
            obj("Icon", rect((0, 0.5), pos=(50, 0), size=(64, 64)), [image("IconTimer", preserveAspect=True)]),
            obj("Timer Text", stretch(l=96, r=20), [text("10:00", 56, "Left", color="#FFE14D")])], active=False),
        btn("Trial Button", "UIButtonYellow", "", extra=[
            obj("Ad Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(80, 80)), [image("IconAdVideo", preserveAspect=True)]),
            obj("Trial Label", stretch(l=120, r=20), [text("FREE 10 MIN TRIAL", 46)])]),
        btn("On Button", "UIButtonGreen", "TURN ON", active=False),
        btn("Off Button", "UIButtonGray", "TURN OFF", active=False),
        btn("Gotoshopbtn", "UIButtonPurple", "GET IT FOREVER", active=False),
        label_button(root, win, "Close Button", "UIButtonGray", "X", rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(96, 96)), 48),
    ])
    return finish(obj(root, stretch(), [image(color="#000000B0", raycast=True)] + ON_TOP, [window], active=False))


def diamonds_offer_prefab():
    root = "DiamondsAndRemoveads"
    win = "Window"
    window = obj(win, rect((0.06, 0.5), (0.94, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 900)),
                 [image("OfferWindow", sliced=True, raycast=True)], [
        obj("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -36), size=(760, 90)), [text("SPECIAL OFFER", 66, color="#FFE14D")]),
        obj("Gems", rect((0.5, 1), pivot=(0.5, 1), pos=(-150, -170), size=(260, 260)), [image("ShopGems3", preserveAspect=True)]),
        obj("No Ads", rect((0.5, 1), pivot=(0.5, 1), pos=(170, -180), size=(230, 230)), [image("IconNoAds", preserveAspect=True)]),
        obj("Description", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -460), size=(-100, 140)),
            [text("Diamond packs and ad-free play: every purchase also pays diamonds while you play.", 38,
                  color="#EAF2FF", outline=False, enableWordWrapping=True)]),
        label_button(root, win, "Gotoshopbtn", "UIButtonYellow", "GO TO SHOP",
                     rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(620, 130)), 52),
        label_button(root, win, "Close Button", "UIButtonGray", "X", rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(96, 96)), 48),
    ])
    return finish(obj(root, stretch(), [image(color="#000000B0", raycast=True)] + ON_TOP, [window], active=False))


def ad_layout_prefab():
    root = "Ad Layout"

    def side(name, icon_name, label, x):
        # A row at the left, under the battle strip and above the hero; the minigame buttons hold
        # the right edge.
        return obj(name, rect((0, 0.5), pivot=(0, 0.5), pos=(x, 350), size=(124, 124)),
                   [image("UIButtonYellow", sliced=True, raycast=True), button(root, name)], [
            obj("Icon", stretch(18, 18, 12, 34), [image(icon_name, preserveAspect=True)]),
            obj("Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 4), size=(0, 36)), [text(label, 28)])])
    auto = side("autobtn", "IconAutopilot", "AUTO", 168)
    offer = side("diamndsandinapp", "IconNoAds", "OFFER", 306)
    offer["components"].append({"type": "DiamondsRemoveAdsPanelController",
                                "panelRoot": refto(root, "DiamondsAndRemoveads"),
                                "openButton": refto(root, "diamndsandinapp", "Button"),
                                "closeButton": refto(root, "DiamondsAndRemoveads/Window/Close Button", "Button")})
    markers = obj("Ad Free Upgrade Markers", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, MARKERS_Y), size=(0, 300)), None,
                  [obj(name, rect((left, 0), (left + 0.31, 1), pivot=(0.5, 0.5), size=(0, 0)), None)
                   for left, name in ROW_COLUMNS])
    warning = obj("interstialmsg", rect((0.5, 0.5), pos=(0, 120), size=(760, 130)),
                  [image("UIPanelLight", color="#1B2A50", sliced=True)] + ON_TOP[:1], [
        obj("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(26, 0), size=(84, 84)), [image("IconAdVideo", preserveAspect=True)]),
        obj("Text", stretch(l=120, r=20), [text("An ad starts in 2 seconds...", 40, "Left")])], active=False)
    popup = obj("Diamond Minute Popup", rect((0.3, 1), pivot=(0.5, 1), pos=(0, -120), size=(220, 80)),
                ON_TOP[:1] + [{"type": "CanvasGroup", "alpha": 0.0, "blocksRaycasts": False, "interactable": False},
                 {"type": "DiamondMinuteRewardAnimator"}], [
        obj("Back", stretch(), [image("UIPill", sliced=True)]),
        obj("Icon", rect((0, 0.5), pos=(44, 0), size=(60, 60)), [image("IconDiamond", preserveAspect=True)]),
        obj("Text", stretch(l=80, r=12), [text("+1", 44, "Left", color="#7FE3FF")])])
    auto_controller = {"type": "AutoUpgradePanelController",
                       "panelRoot": refto(root, "AutoUpgradePanel"),
                       "openButton": refto(root, "autobtn", "Button")}
    panel = "AutoUpgradePanel/Window"
    for field, path, comp in [("closeButton", "Close Button", "Button"), ("timerBackground", "Timer Background", None),
                              ("timerText", "Timer Background/Timer Text", "Text"), ("onButton", "On Button", "Button"),
                              ("offButton", "Off Button", "Button"), ("rewardedTrialButton", "Trial Button", "Button"),
                              ("goToShopButton", "Gotoshopbtn", "Button")]:
        auto_controller[field] = refto(root, f"{panel}/{path}", comp)
    return finish(obj(root, stretch(), [auto_controller], [
        side("shopbtn", "IconShop", "SHOP", 30), auto, offer, markers, warning, popup,
        # The offers open over the side buttons; their controllers above reach into them.
        {"prefab": "GamePlay.AutoUpgrade"}, {"prefab": "GamePlay.DiamondsOffer"}]))


def main():
    write("GamePlay.Shop", shop_prefab())
    write("GamePlay.Boosts", boosts_prefab())
    write("GamePlay.AutoUpgrade", auto_upgrade_prefab())
    write("GamePlay.DiamondsOffer", diamonds_offer_prefab())
    write("GamePlay.AdLayout", ad_layout_prefab())


if __name__ == "__main__":
    main()
