#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Render/Material.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Data/GunFiringType.h"
#include "game/UI/PopupFlight.h"

namespace Quillfen::UI {

class DamageNumberGraphic;

// The layered muzzle effect of one shooter: a flash, a glow and spark layers at its gun's
// muzzle, laid out by the scene under a muzzle root or generated under the gun image.
struct LayeredMuzzleEffectState {
    Engine::Ref<Engine::Image> WeaponImage;
    Engine::Ref<Engine::Image> FlashImage;
    Engine::Ref<Engine::RectTransform> FlashRect;
    Engine::Ref<Engine::Image> GlowImage;
    Engine::Ref<Engine::RectTransform> GlowRect;
    Engine::Ref<Engine::Image> SparkImage;
    Engine::Ref<Engine::RectTransform> SparkRect;
    std::vector<Engine::Ref<Engine::Image>> AuthoredSparkImages;
    std::vector<Engine::Ref<Engine::RectTransform>> AuthoredSparkRects;
    std::vector<Engine::Vector3> AuthoredSparkBaseScales;
    std::vector<Engine::Quaternion> AuthoredSparkBaseRotations;
    std::vector<Engine::Vector2> AuthoredSparkBasePositions;
    std::vector<float> AuthoredSparkTravelDistances;
    std::shared_ptr<Engine::Sprite> FlashBaseSprite, GlowBaseSprite;
    std::vector<std::shared_ptr<Engine::Sprite>> AuthoredSparkBaseSprites;
    std::shared_ptr<Engine::Material> FlashBaseMaterial, GlowBaseMaterial;
    std::vector<std::shared_ptr<Engine::Material>> AuthoredSparkBaseMaterials;
    Engine::Vector3 FlashBaseScale{1, 1, 1};
    Engine::Quaternion FlashBaseRotation;
    Engine::Vector3 GlowBaseScale{1, 1, 1};
    Engine::Vector2 AimDirectionLocal{1, 0};
    bool UsesAuthoredLayout = false;
    std::optional<Data::GunFiringType> BoundFiringType;
    float Age = 0;
    float FlashLifetime = 0, GlowLifetime = 0;
    float FlashOpacity = 0, GlowOpacity = 0;
    Engine::Vector2 FlashSize, GlowSize, SparkSize;
    Engine::Vector2 FlashPivot;
    Engine::Color FlashColor = Engine::Color::white;
    Engine::Color GlowColor = Engine::Color::white;
    bool Active = false;

    // Forgets the layers (not the gun image) and every recorded value; destroys nothing.
    void ResetImageReferences();
};

// One floating popup, money or damage. Popup objects are pooled: a popup that ends goes back to
// the pool with its text, fade group, glyph child and material instance, and is reused by the
// next popup.
struct MoneyPopupState {
    Engine::Ref<Engine::Text> Text;
    Engine::Ref<Engine::RectTransform> Rect;
    Engine::Ref<Engine::CanvasGroup> FadeGroup;
    std::shared_ptr<Engine::Material> MaterialInstance;  // set while the popup draws styled text
    Engine::Vector2 Velocity;
    Engine::Vector2 StartPosition;
    float DamageThrowDirection = 0;  // 0 rising; -1 or +1 thrown left or right
    bool IsCriticalDamage = false;
    float FadeStartNormalized = 0;
    float Age = 0;
    Engine::Vector2 HalfExtent;  // half the drawn number's size at scale 1
    int TargetId = 0;            // the enemy it shows the numbers of
    // Kept with the pooled object.
    Engine::Ref<DamageNumberGraphic> Glyphs;
    std::shared_ptr<Engine::Material> OwnMaterial;     // the copy this object styles its text with
    std::shared_ptr<Engine::Material> SourceMaterial;  // the font material it was copied from
    Engine::Vector2 BaseSize;                          // size the object was made with
};

// One cash note flying out of an enemy. Notes are pooled like popups.
struct CashParticleState {
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::RectTransform> Rect;
    Engine::Ref<Engine::CanvasGroup> FadeGroup;
    Engine::Vector2 Velocity;
    Engine::Vector3 StartScale;
    Engine::Vector3 LandedScale;
    float GroundY = 0;
    float Spin = 0;
    float Age = 0;
    float LandedAge = 0;
    float Lifetime = 0;
    bool HasLanded = false;
};

// Tuning and run-time state of the battle view's effects: layered muzzle effects, damage and
// money popups, cash notes. One member of BattleVisualsController.
struct BattleEffectsState {
    // ---- popups ----
    float popupLifetime = 0.85f;
    float popupRisePixelsPerSecond = 58;
    Engine::Color moneyPopupPlusColor{1, 0.82f, 0.08f, 1};
    Engine::Color moneyPopupAmountColor{1, 0.82f, 0.08f, 1};
    Engine::Color moneyPopupOutlineColor{0, 0, 0, 1};
    float moneyPopupOutlineWidth = 0.52f;
    Engine::Color popupUnderlayColor{0, 0, 0, 0.92f};
    float popupUnderlayOffsetX = 0.55f;
    float popupUnderlayOffsetY = -0.55f;
    float popupUnderlayDilate = 0.22f;
    float popupUnderlaySoftness = 0.04f;
    float moneyPopupFontSize = 38;
    Engine::Color damagePopupColor{1, 1, 1, 1};
    Engine::Color criticalDamagePopupColor{1, 0.08f, 0.04f, 1};
    float damagePopupFontSize = 45;
    float criticalDamagePopupFontSize = 42;
    std::shared_ptr<Engine::Texture2D> moneyNumberSpriteSheet;
    std::shared_ptr<Engine::Texture2D> damageNumberSpriteSheet;
    std::shared_ptr<Engine::Texture2D> criticalDamageNumberSpriteSheet;
    float damagePopupFaceDilate = 0.35f;
    float damagePopupOutlineWidth = 0;
    float moneyPopupYOffset = 32;
    float damagePopupYOffset = 76;
    float criticalDamagePopupYOffset = 88;
    float damagePopupAggregationSeconds = 0.15f;
    float damagePopupTravelDistancePixels = 100;
    float damagePopupArcHeightPixels = 100;
    float damagePopupUpwardTravelPixels = 110;
    float damagePopupFadeStartNormalized = 0.42f;
    int maxActiveMoneyPopups = 48;

    // ---- cash notes ----
    bool showCashParticles = true;
    int maxActiveCashParticles = 96;
    Engine::Vector2 cashParticleSize{140, 92};
    Engine::Vector2 cashParticleSpawnOffset{0, -20};
    Engine::Vector2 bossCashParticleSpawnOffset{0, -20};
    float cashParticleLifetime = 1.05f;
    float cashParticleMinSpeed = 145;
    float cashParticleMaxSpeed = 270;
    float cashParticleGravity = -520;
    float cashParticleSpinDegreesPerSecond = 340;
    float cashParticleShrinkStart = 0.62f;
    float cashParticleGroundShrinkSeconds = 0.28f;
    float cashParticleBounceHeightPixels = 28;
    float cashParticleBounceDurationSeconds = 0.3f;
    std::shared_ptr<Engine::Sprite> cashParticleSprite;
    std::vector<std::shared_ptr<Engine::Sprite>> cashParticleVariantSprites;

    // ---- run time ----
    std::vector<MoneyPopupState> popups;
    std::vector<MoneyPopupState> freePopups;
    std::vector<CashParticleState> cashParticles;
    std::vector<CashParticleState> freeCashParticles;
    std::string popupTextScratch;  // reused so a popup's text allocates nothing once grown
    std::vector<PopupFlight> popupFlightScratch;  // the numbers in the air, when a new one is placed

    // Made once and never replaced: the hero's (visual index 0 and any other) and the supports'.
    LayeredMuzzleEffectState playerLayeredMuzzleEffect;
    LayeredMuzzleEffectState supportCharacter2LayeredMuzzleEffect;
    LayeredMuzzleEffectState supportCharacter3LayeredMuzzleEffect;
};

}  // namespace Quillfen::UI
