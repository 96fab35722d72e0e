/*
 * Lists the effect settings of the battle view as named properties for the component registry. The
 * values live in a BattleEffectsState nested in the controller, so each property is reached in two
 * steps, first the controller's effects member and then the field inside it. EffectsField builds
 * one such property, and BattleEffectsProperties collects them into a vector for its caller. Names
 * and member pointers are all it handles; no controller has to exist when it runs.
 */
#include "game/Scenes/BattleEffectsProperties.h"

#include <string>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::Scenes {

namespace {
using V = UI::BattleVisualsController;
using S = UI::BattleEffectsState;

// T is deduced from the member pointer, so one helper serves fields of different types without
// naming them. For example, EffectsField("popupLifetime", &S::popupLifetime) describes
// effects.popupLifetime on a controller, while the property itself carries the flat name
// "popupLifetime" with no mention of effects.
template <typename T>
Engine::Property EffectsField(std::string name, T S::*member) {
    // The name arrives by value and is moved on, which spares a second string copy; it must not be
    // read after this call.
    return Engine::Prop::Field(std::move(name), &V::effects, member);
}

}  // namespace

// Builds a new vector on each call and returns it by value, so a caller can append to it or move
// from it without affecting later calls. A field added to BattleEffectsState stays unknown to this
// list until it gets an entry here.
std::vector<Engine::Property> BattleEffectsProperties() {
    // Two members appear twice, under a current and a former name, so that either name finds the
    // value. "moneyPopupTopColor" and "moneyPopupPlusColor" both lead to moneyPopupPlusColor; when
    // both are applied to one controller, the later write is the one that remains. Dropping a
    // former name would leave documents that still use it without a matching entry in this list.
    return {
        EffectsField("popupLifetime", &S::popupLifetime),
        EffectsField("popupRisePixelsPerSecond", &S::popupRisePixelsPerSecond),
        EffectsField("moneyPopupPlusColor", &S::moneyPopupPlusColor),
        EffectsField("moneyPopupTopColor", &S::moneyPopupPlusColor),  // its former name
        EffectsField("moneyPopupAmountColor", &S::moneyPopupAmountColor),
        EffectsField("moneyPopupBottomColor", &S::moneyPopupAmountColor),  // its former name
        EffectsField("moneyPopupOutlineColor", &S::moneyPopupOutlineColor),
        EffectsField("moneyPopupOutlineWidth", &S::moneyPopupOutlineWidth),
        EffectsField("popupUnderlayColor", &S::popupUnderlayColor),
        EffectsField("popupUnderlayOffsetX", &S::popupUnderlayOffsetX),
        EffectsField("popupUnderlayOffsetY", &S::popupUnderlayOffsetY),
        EffectsField("popupUnderlayDilate", &S::popupUnderlayDilate),
        EffectsField("popupUnderlaySoftness", &S::popupUnderlaySoftness),
        EffectsField("moneyPopupFontSize", &S::moneyPopupFontSize),
        EffectsField("damagePopupColor", &S::damagePopupColor),
        EffectsField("criticalDamagePopupColor", &S::criticalDamagePopupColor),
        EffectsField("damagePopupFontSize", &S::damagePopupFontSize),
        EffectsField("criticalDamagePopupFontSize", &S::criticalDamagePopupFontSize),
        EffectsField("moneyNumberSpriteSheet", &S::moneyNumberSpriteSheet),
        EffectsField("damageNumberSpriteSheet", &S::damageNumberSpriteSheet),
        EffectsField("criticalDamageNumberSpriteSheet", &S::criticalDamageNumberSpriteSheet),
        EffectsField("damagePopupFaceDilate", &S::damagePopupFaceDilate),
        EffectsField("damagePopupOutlineWidth", &S::damagePopupOutlineWidth),
        EffectsField("moneyPopupYOffset", &S::moneyPopupYOffset),
        EffectsField("damagePopupYOffset", &S::damagePopupYOffset),
        EffectsField("criticalDamagePopupYOffset", &S::criticalDamagePopupYOffset),
        EffectsField("damagePopupAggregationSeconds", &S::damagePopupAggregationSeconds),
        EffectsField("damagePopupTravelDistancePixels", &S::damagePopupTravelDistancePixels),
        EffectsField("damagePopupArcHeightPixels", &S::damagePopupArcHeightPixels),
        EffectsField("damagePopupUpwardTravelPixels", &S::damagePopupUpwardTravelPixels),
        EffectsField("damagePopupFadeStartNormalized", &S::damagePopupFadeStartNormalized),
        EffectsField("maxActiveMoneyPopups", &S::maxActiveMoneyPopups),
        EffectsField("showCashParticles", &S::showCashParticles),
        EffectsField("maxActiveCashParticles", &S::maxActiveCashParticles),
        EffectsField("cashParticleSize", &S::cashParticleSize),
        EffectsField("cashParticleSpawnOffset", &S::cashParticleSpawnOffset),
        EffectsField("bossCashParticleSpawnOffset", &S::bossCashParticleSpawnOffset),
        EffectsField("cashParticleLifetime", &S::cashParticleLifetime),
        EffectsField("cashParticleMinSpeed", &S::cashParticleMinSpeed),
        EffectsField("cashParticleMaxSpeed", &S::cashParticleMaxSpeed),
        EffectsField("cashParticleGravity", &S::cashParticleGravity),
        EffectsField("cashParticleSpinDegreesPerSecond", &S::cashParticleSpinDegreesPerSecond),
        EffectsField("cashParticleShrinkStart", &S::cashParticleShrinkStart),
        EffectsField("cashParticleGroundShrinkSeconds", &S::cashParticleGroundShrinkSeconds),
        EffectsField("cashParticleBounceHeightPixels", &S::cashParticleBounceHeightPixels),
        EffectsField("cashParticleBounceDurationSeconds", &S::cashParticleBounceDurationSeconds),
        EffectsField("cashParticleSprite", &S::cashParticleSprite),
        EffectsField("cashParticleVariantSprites", &S::cashParticleVariantSprites),
    };
}
}  // namespace Quillfen::Scenes
