#!/usr/bin/env python3
"""Writes assets/Scenes/Prefabs/GamePlay.Battle.json, the battle part of the gameplay scene.

The long lists (biome profiles, skins, guns, shot recipes) are written from the same tables as the
art, so the names always match. The written document is committed; edit it directly or rerun.

Layout: the battle view fills the canvas between the HUD's battle strip and its upgrade rows. The world
runs horizontally: the hero stands at the left, enemies stand along a path to the right, the boss
last and furthest along it, so the sweep from the nearest enemy outward fights it last.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from biomes import BIOMES, CLIFF_H, GROUND_H, SKY_H, WORLD_W  # noqa: E402
from characters import SKIN_ORDER  # noqa: E402
from weapons import FIRING, GRADES, TIERS  # noqa: E402

VIEW_W, VIEW_H = 1080, 900
# Drone spots above the hero; the drones keep inside the fight area, so a hero near its top edge has
# them beside its head rather than behind the HUD.
DRONE_OFFSETS = ((-140, 190), (140, 190), (0, 270))
WORLD_LEFT = -1100          # the layers start well left of the view: the world scrolls back to frame near enemies
PATH_Y = -60                # the path's centre line in the view
HERO_X = -330
PATH_END_X = WORLD_LEFT + WORLD_W - 700
VIEW_ANCHORS = (0.21, 0.82)  # the battle view's share of the canvas height
# The fight area: the part of the battle view no HUD control covers, from the top of the HUD's upgrade
# rows (214 + 300 px above the canvas bottom) up to the bottom of its row of shop, auto, offer and
# minigame buttons (centred 350 px above the canvas centre, 124 px tall). Anchors are the canvas
# fractions in the view's terms, so the area follows the HUD at every screen height.
FIGHT_BOTTOM_PX, FIGHT_TOP_PX = 214 + 300, 350 - 62
SKIN_TIERS = {name: i for i, name in enumerate(SKIN_ORDER)}  # "Default" is 0, the 15 skins 1..15


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = rect((0, 0), (1, 1))


def obj(name, r=None, components=None, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if r is not None:
        o["rect"] = r
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(sprite=None, color=None, preserve=False, raycast=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if preserve:
        c["preserveAspect"] = True
    return c


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def layer(name, sprite, centre_y, height, color=None):
    return obj(name, rect(pivot=(0, 0.5), pos=(WORLD_LEFT, centre_y), size=(WORLD_W, height)), [image(sprite, color)])


def biome_profiles():
    out = []
    for pal in BIOMES:
        b = pal["name"]
        out.append({
            "Biome": pal["n"],
            "BackgroundSprite": "Bg_%s_Sky" % b, "GroundSprite": "Bg_%s_Ground" % b, "CliffSprite": "Bg_%s_Cliff" % b,
            "TreeT1Sprite": "Enemy_%s_T1" % b, "TreeT2Sprite": "Enemy_%s_T2" % b, "TreeT3Sprite": "Enemy_%s_T3" % b,
            "BossSprite": "Enemy_%s_Boss" % b, "BossSizePixels": [300, 300],
            "BossShadowOffsetPixels": [0, 0], "BossShadowSizeMultiplier": [1.1, 1], "BossShadowOpacityMultiplier": 1,
            "EnemyShadowOffsetPixels": [0, 0], "EnemyShadowSizeMultiplier": [1, 1], "EnemyShadowOpacityMultiplier": 1,
        })
    return out


def skin_profiles():
    names = ["Skin 1", "Skin 2", "Skin 3", "Skin 4", "Skin 5", "RescueMedic", "PandaPilot", "AbyssDiver", "ReactorRanger",
             "SharkPilot", "NeonRacer", "CrimsonSamurai", "LavaForge", "EclipseKnight", "CrystalSentinel"]
    out = []
    for tier, label in enumerate(names, start=1):
        art = SKIN_ORDER[tier]
        out.append({
            "Name": label, "SkinTier": tier,
            "PlayerSprite": "Hero_%s_Idle_0" % art,
            "PlayerAnimatorController": "Hero_%s" % art,
            "ResultAnimatorController": "HeroResult_%s" % art,
            "SupportIdleSprite": "Hero_%s_Idle_0" % art,
            "SupportWalkSprites": ["Hero_%s_Walk_%d" % (art, i) for i in range(6)],
            "VisualScaleMultiplier": 1,
        })
    return out


# The shot colour of each gun tier: the Single recipe of a tier carries it, and the beam of that tier
# is tinted with it.
TIER_SHOT_COLOURS = {
    "D": [1, 0.92, 0.45, 1], "C": [0.55, 1, 0.5, 1], "B": [0.45, 0.75, 1, 1], "A": [0.8, 0.55, 1, 1],
    "S": [1, 0.78, 0.25, 1], "SS": [1, 0.4, 0.35, 1], "SSS": [1, 0.5, 0.88, 1], "X": [0.35, 0.95, 1, 1],
    "XX": [0.66, 0.45, 1, 1], "XXX": [1, 0.45, 0.25, 1],
}


def recipes():
    """The shot recipes. Single has one per tier (its colour is the tier's); the beam has its tier D
    base (additive), which every other tier's beam is tinted from; Pierce pairs two aligned targets on
    one shot; the tier D missile keeps its art's proportions and flashes additively; the rest serve
    every tier."""
    common = {"CoreGlowSprite": "FX_CoreGlow", "TrailDotSprite": "FX_TrailDot",
              "SparkSprite": "FX_ImpactSpark", "MuzzleFlashSprite": "FX_MuzzleFlash", "MuzzleGlowSprite": "FX_MuzzleGlow",
              "MuzzleSparkSprite": "FX_MuzzleSpark", "StreakSprite": "FX_Streak"}
    missile = {
        "UseLayeredMuzzleEffect": True, "UseMissileTravelParticles": True, "UseMissileExhaust": True, "MissileExhaustSprite": "FX_MissileExhaust",
        "MissileExhaustColor": [1, 0.6, 0.2, 1], "UseMissileExhaustGlow": True, "MissileExhaustGlowSprite": "FX_MissileExhaustGlow",
        "MissileExhaustGlowColor": [1, 0.5, 0.2, 0.6], "UseMissileSmoke": True, "MissileSmokeSprite": "FX_MissileSmoke",
        # The flame and its glow sit right at the tail of the 120 px body; puffs big and pale enough to read.
        "MissileExhaustBackOffset": 86, "MissileExhaustGlowBackOffset": 88,
        "MissileSmokeStartSize": [26, 26], "MissileSmokeEndSize": [46, 46],
        "MissileSmokeStartColor": [0.96, 0.96, 1, 0.75], "MissileSmokeEndColor": [0.9, 0.9, 0.96, 0]}
    rows = []
    for tier in TIERS:
        colour = TIER_SHOT_COLOURS[tier]
        streak = [min(1, c * 0.95) for c in colour[:3]] + [1]
        rows.append(("Single", tier, "StraightLine", 1, [110, 55], 0.2, colour,
                     {"UseProjectileStreak": True, "StreakColor": streak}))
    rows += [
        # A pierce shot flies on past its first target into a second one in line with it.
        ("Pierce", None, "StraightLine", 1, [130, 40], 0.1, [0.55, 0.95, 1, 1], {
            "UseProjectileStreak": True, "UsePierceTravelParticles": True, "StreakColor": [0.45, 0.9, 1, 1],
            "GroupPierceHits": True, "PierceCorridorHalfWidthPixels": 90}),
        ("Shotgun", None, "FanSpread", 3, [70, 35], 0.1, [1, 0.7, 0.35, 1], {"UseShotgunTravelParticles": True}),
        ("Missile", "D", "StraightLine", 1, [120, 60], 0.08, [1, 1, 1, 1], missile),
        ("Missile", None, "StraightLine", 1, [120, 60], 0.08, [1, 1, 1, 1], missile),
        ("Blast", None, "StraightLine", 1, [110, 110], 0.1, [1, 0.55, 1, 1], {
            "UseLayeredMuzzleEffect": True, "UseBlastTravelParticles": True, "UseBlastEnergyRing": True, "BlastEnergyRingSprite": "FX_BlastRing",
            "BlastEnergyRingColor": [1, 0.6, 1, 0.8], "BlastCoreColor": [1, 0.8, 1, 1]}),
        ("BlastPierce", "D", "InstantBeam", 1, [170, 48], 0.08, [0.6, 1, 1, 1], {
            "UseLayeredMuzzleEffect": True, "UseAdditiveParticles": True, "UseBeamGlow": True, "BeamGlowSprite": "FX_BeamGlow", "BeamGlowColor": [0.3, 0.9, 1, 0.7],
            "UseBeamHead": True, "BeamHeadSprite": "FX_BeamHead", "UseBeamHeadUnderlay": True, "BeamHeadUnderlayColor": [0.4, 0.95, 1, 0.55],
            "UseBeamRing": True, "BeamRingSprite": "FX_BeamRing",
            "BeamRingColor": [0.6, 1, 1, 0.9], "UseBeamSparks": True, "BeamSparkSprite": "FX_BeamSpark",
            "BeamSparkColor": [1, 1, 1, 1], "UseBeamPulses": True, "BeamPulseColor": [0.7, 1, 1, 0.9]}),
    ]
    out = []
    for firing, tier, pattern, count, size, travel, colour, extra in rows:
        r = {"FiringType": firing, "MatchAnyTier": tier is None, "Tier": tier or "D", "Pattern": pattern,
             "ProjectileCount": count, "ProjectileSize": size, "TravelSeconds": travel, "Color": colour,
             "ProjectileSprites": ["Projectile_%s" % firing]}
        r.update(common)
        r.update(extra)
        out.append(r)
    return out


def joystick(name, active):
    return obj(name, rect(pos=(0, -250), size=(260, 260)), [
        image("Joystick_Base", raycast=False),
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"type": "VirtualJoystick", "handle": ref("Battle View/Joystick Area/%s/Handle" % name),
         "handleTravelRatio": 0.42, "useFloatingJoystick": True,
         "canvasGroup": ref("Battle View/Joystick Area/%s" % name, "CanvasGroup"),
         "releaseFadeDuration": 0, "ignoreSelectableUi": True},
    ], [obj("Handle", rect(size=(120, 120)), [image("Joystick_Handle")])], active=active)


def confetti_emitter(name, sprite, x, colours):
    return obj(name, rect(pos=(x, VIEW_H / 2 + 20), size=(10, 10)), [{
        "type": "UIParticleEmitter", "sprite": sprite, "duration": 2.5, "looping": False, "playOnAwake": False,
        "startLifetime": [1.6, 2.4], "startSpeed": [420, 720], "startSize": [22, 34], "startRotation": [0, 360],
        "angularVelocity": [-360, 360], "startColors": colours, "direction": -90, "spread": 70,
        "emissionRate": 0, "bursts": [{"time": 0, "count": 40, "cycles": 1, "interval": 0.01}], "maxParticles": 120,
        "colorOverLifetimeStart": [1, 1, 1, 1], "colorOverLifetimeEnd": [1, 1, 1, 0], "raycastTarget": False}])


def build():
    root = "Battle View"
    world = root + "/World Container"
    bg = world + "/BiomeBackground"
    first = BIOMES[0]["name"]
    hero = obj("Hero", rect(pos=(HERO_X, PATH_Y + 70), size=(260, 260)), [
        image("Hero_Default_Idle_0", preserve=True),
        {"type": "Animator", "runtimeAnimatorController": "Hero_Default", "updateMode": "Normal"},
    ], [obj("Weapon Image", rect(pos=(40, -30), size=(150, 75)), [image("Gun_Default", preserve=True)])])

    controller = {
        "type": "BattleVisualsController",
        "visualRoot": ref(root), "worldContainer": ref(world), "biomeBackground": ref(bg),
        "worldFxLayer": ref(world + "/World FX Layer"), "projectileLayer": ref(root + "/Projectile FX Layer"),
        "playerImage": ref(root + "/Hero", "Image"), "playerAnimator": ref(root + "/Hero", "Animator"),
        "resultCharacterImage": ref(root + "/Result Character", "Image"),
        "resultCharacterAnimator": ref(root + "/Result Character", "Animator"),
        "victoryConfettiRoot": ref(root + "/Victory Confetti"),
        "levelCompleteTransitionRoot": ref(root + "/Level Complete Transition"),
        "treeContainer": ref(world + "/Enemy Field/Tree Container"),
        "popupLayer": ref(root + "/Popup Layer"),
        "fightArea": ref(root + "/Fight Area"),
        "moneyPopupTemplate": ref(root + "/Popup Layer/Money Popup Template", "Text"),
        "playerStart": ref(root + "/Player Start"),
        "pathStart": ref(world + "/Path Start"), "pathEnd": ref(world + "/Path End"),
        "movementJoystick": ref(root + "/Joystick Area/Movement Joystick", "VirtualJoystick"),
        "playMinigameMovementJoystick": ref(root + "/Joystick Area/Play Minigame Joystick", "VirtualJoystick"),
        "worldScrollOrientation": "Horizontal",
        # The squad's corridor keeps the characters' feet on the grass and their heads below the HUD.
        "pathHalfWidth": 270, "playerUpperBodyClearancePixels": 60, "playerLowerBodyClearancePixels": 90,
        # The supports trail closely, so the squad stays inside the narrowest screen's left edge.
        "supportCharacter2Offset": [155, -60], "supportCharacter3Offset": [-155, -60],
        "supportCharacter3ExtraDistancePixels": 0,
        "playerAttackRangePixels": 440, "horizontalTargetFocusOffsetPixels": 440,
        "treeT1Scale": 0.5, "treeT2Scale": 0.56, "treeT3Scale": 0.62,
        "biomeVisualProfiles": biome_profiles(),
        "playerSprite": "Hero_Default_Idle_0",
        "playerColor": "#FFFFFF",
        "gameplayCharacterSkins": skin_profiles(),
        "supportCharacterIdleSprite": "Support_Idle",
        "supportCharacterWalkSprites": ["Support_Walk_%d" % i for i in range(6)],
        "playerWeaponSprite": "Gun_Default",
        "gunSprites": ["Gun_%s_%s" % (t, f) for t in TIERS for f in FIRING],
        "projectileVisualConfigs": recipes(),
        "projectileCoreGlowSprite": "FX_CoreGlow", "projectileTrailDotSprite": "FX_TrailDot",
        "projectileSparkSprite": "FX_ImpactSpark", "playerWeaponMuzzleFlashSprite": "FX_MuzzleFlash",
        "generatedHitImpactFlashSprite": "FX_ImpactFlash", "generatedHitImpactPulseSprite": "FX_ImpactPulse",
        "generatedHitImpactSparkSprite": "FX_ImpactSpark",
        "targetIndicatorChevronSprite": "FX_TargetChevron", "targetIndicatorRingSprite": "FX_TargetRing",
        "moneyNumberSpriteSheet": "Glyphs_Money", "damageNumberSpriteSheet": "Glyphs_Damage",
        "criticalDamageNumberSpriteSheet": "Glyphs_Critical",
        "cashParticleVariantSprites": ["FX_CashNote_A", "FX_CashNote_B", "FX_CashNote_C"],
        "cashParticleSize": [84, 55],
    }
    drones = {
        "type": "GameplayDroneVisualController",
        "playerRect": ref(root + "/Hero"),
        "supportCharacterRects": [ref(root + "/Support Character 2"), ref(root + "/Support Character 3")],
        "droneImages": [ref(root + "/Gameplay Drone %d" % i, "Image") for i in (1, 2, 3)],
        "gradeSprites": ["Drone_%s_%d" % (g, look) for g in GRADES for look in (0, 1)],
        "formationOffsets": [list(o) for o in DRONE_OFFSETS],
        "formationArea": ref(root + "/Fight Area"),
    }
    confetti_colours = [[1, 1, 1, 1]]
    children = [
        obj("World Container", rect(size=(VIEW_W, VIEW_H)), children=[
            obj("BiomeBackground", rect(size=(VIEW_W, VIEW_H)), children=[
                layer("BackgroundFill_spaceupward", "Bg_%s_Sky" % first, 160 + SKY_H / 2, SKY_H),
                layer("BackgroundFill_grounddownward", "Bg_%s_Ground" % first, -440 - GROUND_H / 2, GROUND_H, "#9a94a8"),
                layer("Ground", "Bg_%s_Ground" % first, -380 + GROUND_H / 2, GROUND_H),
                layer("CliffTop", "Bg_%s_Cliff" % first, 150 + CLIFF_H / 2, CLIFF_H),
                layer("CliffBottom", "Bg_%s_Cliff" % first, -470 + CLIFF_H / 2, CLIFF_H),
            ]),
            obj("Path Start", rect(pos=(HERO_X, PATH_Y), size=(8, 8))),
            obj("Path End", rect(pos=(PATH_END_X, PATH_Y), size=(8, 8))),
            obj("Enemy Field", rect(size=(VIEW_W, VIEW_H)), children=[
                obj("Tree Container", STRETCH),
            ]),
            obj("World FX Layer", rect(size=(VIEW_W, VIEW_H))),
        ]),
        obj("Player Start", rect(pos=(HERO_X, PATH_Y + 70), size=(8, 8))),
        obj("Support Character 2", rect(pos=(HERO_X - 150, PATH_Y + 150), size=(200, 200)), [image("Support_Idle", preserve=True)],
            [obj("Support Character 2 Weapon Image", rect(pos=(30, -24), size=(116, 58)), [image("Gun_Default", preserve=True)])],
            active=False),
        obj("Support Character 3", rect(pos=(HERO_X - 150, PATH_Y - 20), size=(200, 200)), [image("Support_Idle", preserve=True)],
            [obj("Support Character 3 Weapon Image", rect(pos=(30, -24), size=(116, 58)), [image("Gun_Default", preserve=True)])],
            active=False),
        hero,
        obj("Result Character", rect(pos=(HERO_X, PATH_Y + 70), size=(260, 260)), [
            image("Hero_Default_Victory_0", preserve=True),
            {"type": "Animator", "runtimeAnimatorController": "HeroResult_Default", "updateMode": "Normal"},
        ], active=False),
    ]
    children += [obj("Gameplay Drone %d" % i, rect(pos=(HERO_X + dx, PATH_Y + 70 + dy), size=(120, 120)),
                     [image("Drone_D_0", preserve=True)], active=False)
                 for i, (dx, dy) in zip((1, 2, 3), DRONE_OFFSETS)]
    children += [
        obj("Fight Area", {"anchorMin": [0, -VIEW_ANCHORS[0] / (VIEW_ANCHORS[1] - VIEW_ANCHORS[0])],
                           "anchorMax": [1, (0.5 - VIEW_ANCHORS[0]) / (VIEW_ANCHORS[1] - VIEW_ANCHORS[0])],
                           "pivot": [0.5, 0.5], "anchoredPosition": [0, (FIGHT_BOTTOM_PX + FIGHT_TOP_PX) / 2],
                           "sizeDelta": [0, FIGHT_TOP_PX - FIGHT_BOTTOM_PX]}),
        obj("Projectile FX Layer", STRETCH),
        obj("Popup Layer", STRETCH, children=[
            obj("Money Popup Template", rect(size=(280, 90)), [
                {"type": "Text", "text": "$0", "font": "Default", "fontSize": 46, "alignment": "Center",
                 "color": "#7CFF6B", "outlineWidth": 0.2, "outlineColor": "#1A3A1A", "raycastTarget": False}], active=False),
        ]),
        obj("Victory Confetti", STRETCH, children=[
            confetti_emitter("Confetti Left", "FX_Confetti_0", -360, confetti_colours),
            confetti_emitter("Confetti Middle", "FX_Confetti_1", 0, confetti_colours),
            confetti_emitter("Confetti Right", "FX_Confetti_2", 360, confetti_colours),
            confetti_emitter("Confetti Ribbons", "FX_Confetti_3", -120, confetti_colours),
        ], active=False),
        obj("Level Complete Transition", STRETCH, children=[
            confetti_emitter("Transition Sparkles", "FX_BeamSpark", 0, [[1, 0.95, 0.6, 1]]),
        ], active=False),
        obj("Joystick Area", STRETCH, children=[
            joystick("Movement Joystick", True),
            joystick("Play Minigame Joystick", False),
        ]),
    ]
    return {"objects": [obj(root, rect((0, VIEW_ANCHORS[0]), (1, VIEW_ANCHORS[1])), [
        {"type": "RectMask2D"},
        controller,
        drones,
    ], children)]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.normpath(os.path.join(here, "..", "..", "assets", "Scenes", "Prefabs", "GamePlay.Battle.json"))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        json.dump(build(), f, indent=1)
        f.write("\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
