// Layered muzzle effects: a flash, a glow and sparks at a gun's muzzle for a fraction of a second,
// animated by the gun's firing type. The scene may lay them out under a per-type muzzle root of the
// gun image; without one three layers are generated under the gun image.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/NameMatch.h"
#include "game/UI/UiClone.h"

namespace Quillfen::UI {

using Data::GunFiringType;
using Engine::Color;
using Engine::Image;
using Engine::Quaternion;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Degrees per radian: angles from atan2 are multiplied by it, and cos and sin get their argument
// divided by it. The spark angles in between are all in degrees.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Matched exactly, case included. A layout binds only when both this child and the flash child sit
// directly under its root.
constexpr const char* kGlowName = "Muzzle Flash Image_Glow";
constexpr const char* kFlashName = "Flash";
// Matched at the start of a child's name with case ignored, so "Sparkk 3" counts as a spark and
// "Spark 3" does not.
constexpr std::string_view kSparkPrefix = "sparkk";
constexpr std::string_view kRootSuffix = "Muzzle Effect";
// In the gun rect's local space, since the point later goes through that rect's TransformPoint.
constexpr Vector2 kDefaultMuzzlePoint{61.2f, 5.7f};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eases in and out with zero slope at both ends, clamping x first. For example 0.25 gives 0.0625 *
// 2.5 = 0.156 and 0.5 gives 0.5.
float Smooth(float x) {
    x = Clamp01(x);
    return x * x * (3 - 2 * x);
}
Color WithAlpha(const Color& c, float a) { return {c.r, c.g, c.b, a}; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

// Heavy types start their flash and sparks at full alpha, and TriggerLayeredMuzzleEffect raises
// their lifetimes and opacities.
bool IsHeavy(GunFiringType t) {
    return t == GunFiringType::Missile || t == GunFiringType::Blast || t == GunFiringType::BlastPierce;
}

// Looks one level down and compares names exactly. With duplicate names the first in child order
// wins; a null parent gives null, so lookups can be chained.
Transform* DirectChild(Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (Transform* child = parent->GetChild(i); child->gameObject()->name() == name) return child;
    return nullptr;
}

// Passes null through, so the result of DirectChild can go straight in and a single check covers
// both a missing child and a child without an Image.
Image* ImageOf(Transform* t) { return t ? t->gameObject()->GetComponent<Image>() : nullptr; }

// Flash scale factors per bound type: at the shot's start, and the range animated over the flash.
Vector2 FlashScaleAt(GunFiringType t, float s) {
    // s is the eased flash progress and the result multiplies the recorded scale per axis. A
    // missile at s = 0.5 gets 1.675 by 1.375; pierce ignores s and keeps its long, flat shape
    // throughout.
    switch (t) {
        case GunFiringType::Pierce: return {1.45f, 0.72f};
        case GunFiringType::Shotgun: return Lerp({1.35f, 1.35f}, {1.1f, 1.1f}, s);
        case GunFiringType::Missile: return Lerp({2.0f, 1.6f}, {1.35f, 1.15f}, s);
        case GunFiringType::Blast: return Lerp({2.2f, 2.2f}, {1.3f, 1.3f}, s);
        case GunFiringType::BlastPierce: return Lerp({2.6f, 1.1f}, {1.45f, 0.8f}, s);
        default: return {1, 1};
    }
}

// Glow scale factor; 1 (the recorded scale) for the light types.
float GlowScaleAt(GunFiringType t, float g) {
    // g is the eased glow progress. The heavy glows start large and shrink: a blast goes from 2.1
    // through 1.7 at g = 0.5 down to 1.3.
    switch (t) {
        case GunFiringType::Missile: return 1.7f + (1.2f - 1.7f) * g;
        case GunFiringType::Blast: return 2.1f + (1.3f - 2.1f) * g;
        case GunFiringType::BlastPierce: return 2.0f + (1.2f - 2.0f) * g;
        default: return 1;
    }
}

// The centre sparks of a blast-pierce layout; the others fly out sideways.
bool IsBlastPierceCentreSpark(size_t i) { return i == 0 || i == 2 || i == 5 || i == 6; }

// Distance in anchored-position units. i is the spark's place among the bound sparks, so
// reordering them in the scene changes how far they fly. The modulo lets a layout hold more sparks
// than the table: blast spark 14 reuses entry 0, which is 460.
float SparkTravelDistance(GunFiringType t, size_t i) {
    static constexpr float kBlast[14] = {460, 220, 360, 280, 520, 240, 400, 260, 480, 230, 380, 210, 500, 320};
    static constexpr float kBlastPierce[8] = {560, 260, 540, 250, 260, 580, 520, 270};
    switch (t) {
        case GunFiringType::Pierce: return 240;
        case GunFiringType::Shotgun: return 185;
        case GunFiringType::Missile: return 220;
        case GunFiringType::Blast: return kBlast[i % 14];
        case GunFiringType::BlastPierce: return kBlastPierce[i % 8];
        default: return BattleVisualsController::AuthoredMuzzleSparkTravelPixels;
    }
}

// The factors are relative to the spark's local axes. For the types that turn their sparks to the
// flight angle, x lies along the flight, so a larger x stretches the spark into a streak.
Vector2 SparkScaleFactor(GunFiringType t, size_t i) {
    switch (t) {
        case GunFiringType::Pierce: return {1.65f, 0.55f};
        case GunFiringType::Shotgun: return {1.4f, 1.15f};
        case GunFiringType::Missile: return {1.85f, 1.45f};
        case GunFiringType::Blast: {
            // A repeatable spread instead of random sizes: (11 * i) % 4 runs 0, 3, 2, 1, so k is
            // 1.6, 2.65, 2.3, 1.95 and then repeats. The same index must give the same value on
            // each frame or the spark would flicker in size.
            const float k = 1.6f + 0.35f * static_cast<float>((11 * i) % 4);
            return {k, 0.9f * k};
        }
        case GunFiringType::BlastPierce: return IsBlastPierceCentreSpark(i) ? Vector2{3.0f, 0.7f} : Vector2{2.2f, 1.15f};
        default: return {1, 1};
    }
}

// Part of its travel distance a spark has covered at glow progress gp.
float SparkTravelled(GunFiringType t, size_t i, float gp) {
    // Expects the raw glow progress, as the easing happens here. Each branch gives 0 at gp = 0 and
    // 1 at gp = 1, so the distance is covered exactly at the end of the glow.
    switch (t) {
        // Exponents run 0.6, 1.0, 1.4, 0.8, 1.2 over five sparks, so they spread out along the
        // way. At gp = 0.5 spark 0 has covered 0.66 of its distance and spark 2 just 0.38.
        case GunFiringType::Blast: return std::pow(gp, 0.6f + 0.2f * static_cast<float>((7 * i) % 5));
        // Smaller exponents leap out sooner: at gp = 0.25 a centre spark has covered about 0.51 of
        // its path, a side spark about 0.33.
        case GunFiringType::BlastPierce: return std::pow(gp, IsBlastPierceCentreSpark(i) ? 0.48f : 0.8f);
        default: return Smooth(gp);
    }
}

// Flight angle of spark i (degrees) from the aim angle a and the spark's own base angle b.
float SparkAngle(GunFiringType t, size_t i, float a, float b) {
    // The factor on b sets how wide the layout's fan stays around the aim. With a = 10 and b = 50
    // a pierce spark flies at 21 degrees, a shotgun spark at 42.5 and a missile spark at 60.
    switch (t) {
        case GunFiringType::Pierce: return a + 0.22f * b;
        case GunFiringType::Shotgun: return a + 0.65f * b;
        case GunFiringType::Missile: return a + b;
        // Adds a fixed jitter between -10.5 and +10.5 degrees: spark 0 gets -10.5 and spark 1 gets
        // +10.5. The remainder becomes an int before 3 is subtracted, because an unsigned value
        // would wrap around below zero.
        case GunFiringType::Blast: return a + 0.85f * b + 3.5f * static_cast<float>(static_cast<int>((13 * i) % 7) - 3);
        case GunFiringType::BlastPierce:
            // Centre sparks hug the aim line and keep 8 percent of their own angle. The side
            // sparks ignore b and leave nearly at right angles to the aim, at 85 or 95 degrees to
            // either side.
            if (IsBlastPierceCentreSpark(i)) return a + 0.08f * b;
            if (i == 1) return a + 95;
            if (i == 3) return a + 85;
            if (i == 4) return a - 85;
            return a - 95;
        default: return b;
    }
}

// The angle in (-180, 180] of a rotation applied to +x.
float AngleOf(const Quaternion& q) {
    // Only the turned x axis as seen in the xy plane counts. A rotation about x alone therefore
    // reads as 0, and one of 180 degrees about y reads as half a turn.
    const Vector3 d = q * Vector3{1, 0, 0};
    return std::atan2(d.y, d.x) * kDegrees;
}

// Alpha at the moment of the shot, about 0.71 for the light types. The authored update then moves
// it toward the state's FlashOpacity.
float FlashStartAlpha(GunFiringType t) { return IsHeavy(t) ? 1.0f : 180.0f / 255.0f; }
float SparkStartAlpha(GunFiringType t) { return IsHeavy(t) ? 1.0f : 140.0f / 255.0f; }

// Accepts null. The per-frame updates call it with the wanted state, and comparing first avoids a
// SetActive call on frames where nothing changes.
void SetActiveIfChanged(Engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}

// Reads the position back and replaces z alone, so x and y must already be in place when it is
// called.
void SetLocalZ(RectTransform* rect, float z) {
    Vector3 p = rect->anchoredPosition3D();
    p.z = z;
    rect->SetAnchoredPosition3D(p);
}

}  // namespace

// ---- the weapon rig's side ---------------------------------------------------------------------

Image* BattleVisualsController::GetLayeredMuzzleWeaponImage(int shooterIndex) const {
    return GetShooterWeaponImage(shooterIndex);
}
bool BattleVisualsController::LayeredMuzzleEffectsShown() const {
    // Both switches are read before any shooter is looked at, so they gate the support guns'
    // layered effects as well as the player's.
    return characters.showPlayerWeaponMuzzleFlash && characters.showPlayerWeapon;
}
float BattleVisualsController::GetDefaultMuzzleFlashDuration() const {
    // Stands in when a recipe's own flash duration is zero or negative.
    return characters.playerWeaponMuzzleFlashDuration;
}
// The simple flash's recorded place is the muzzle; the fixed point until one is recorded.
Vector2 BattleVisualsController::GetSimpleMuzzleFlashBasePosition(int shooterIndex) const {
    // Index 1 reads the state of support character 2 and index 2 that of support character 3; any
    // other index means the player. The point is in the gun's local space.
    if (shooterIndex == 1 || shooterIndex == 2) {
        const auto& flash =
            shooterIndex == 1 ? characters.supportCharacter2MuzzleFlash : characters.supportCharacter3MuzzleFlash;
        return flash.HasBaseTransform ? flash.BaseAnchoredPosition : kDefaultMuzzlePoint;
    }
    return characters.hasPlayerWeaponMuzzleFlashBaseTransform ? characters.playerWeaponMuzzleFlashBaseAnchoredPosition
                                                              : kDefaultMuzzlePoint;
}
void BattleVisualsController::HideSimpleMuzzleFlash(int shooterIndex) {
    // Keeps the simple flash from showing under the layered one for the same shot.
    if (shooterIndex == 1 || shooterIndex == 2)
        HideSupportWeaponMuzzleFlash(GetSupportWeaponMuzzleFlashState(shooterIndex));
    else
        HidePlayerWeaponMuzzleFlash();
}
// The recipe's flash colour, else its shot colour, else the hero flash image's recorded colour.
Color BattleVisualsController::GetLayeredMuzzleFlashColor(const ProjectileVisualConfig* config) const {
    // A colour counts as set when any channel is not zero, so opaque black is a valid choice and
    // all zeros means fall through. The alpha of the result hardly matters later, as the trigger
    // replaces it with the layer opacity.
    const auto set = [](const Color& c) { return c.r != 0 || c.g != 0 || c.b != 0 || c.a != 0; };
    if (config && set(config->MuzzleFlashColor)) return config->MuzzleFlashColor;
    if (config && set(config->Color)) return config->Color;
    return characters.playerWeaponMuzzleFlashBaseColor;
}

// ---- state -------------------------------------------------------------------------------------

void LayeredMuzzleEffectState::ResetImageReferences() {
    // Forgets the bound layers without hiding or destroying them. WeaponImage, Active and Age keep
    // their values. Generated layers are found again by name under the gun, so dropping the
    // references does not lead to duplicates.
    FlashImage.reset();
    FlashRect.reset();
    GlowImage.reset();
    GlowRect.reset();
    SparkImage.reset();
    SparkRect.reset();
    // The spark lists run in parallel, one entry per bound spark, and must be cleared together or
    // an index would pair one spark with another's base values.
    AuthoredSparkImages.clear();
    AuthoredSparkRects.clear();
    AuthoredSparkBaseScales.clear();
    AuthoredSparkBaseRotations.clear();
    AuthoredSparkBasePositions.clear();
    AuthoredSparkTravelDistances.clear();
    FlashBaseSprite.reset();
    GlowBaseSprite.reset();
    AuthoredSparkBaseSprites.clear();
    FlashBaseMaterial.reset();
    GlowBaseMaterial.reset();
    AuthoredSparkBaseMaterials.clear();
    // Neutral values, so a pose computed from them leaves the layer at its plain size and angle.
    FlashBaseScale = {1, 1, 1};
    FlashBaseRotation = Quaternion::identity;
    GlowBaseScale = {1, 1, 1};
    // TryBindAuthoredMuzzleLayout skips its work on the strength of this flag, so it has to fall
    // together with the references.
    UsesAuthoredLayout = false;
    BoundFiringType.reset();
    AimDirectionLocal = {1, 0};
}

LayeredMuzzleEffectState* BattleVisualsController::GetLayeredMuzzleEffectState(int shooterIndex) {
    // Returns a pointer into the controller's own effect data and is never null: any index other
    // than 1 or 2 maps to the player.
    if (shooterIndex == 2) return &effects.supportCharacter3LayeredMuzzleEffect;
    if (shooterIndex == 1) return &effects.supportCharacter2LayeredMuzzleEffect;
    return &effects.playerLayeredMuzzleEffect;
}

// ---- muzzle roots ------------------------------------------------------------------------------

bool BattleVisualsController::IsMuzzleEffectRootName(std::string_view name) {
    // The length test comes first because the subtraction below would wrap for shorter names.
    // Looser than FindMuzzleRoot, which wants whole names: here "BLAST MUZZLE EFFECT" matches too.
    return name.size() >= kRootSuffix.size() &&
           EqualsIgnoringCase(name.substr(name.size() - kRootSuffix.size()), kRootSuffix);
}

Transform* BattleVisualsController::FindMuzzleRoot(Transform* gun, GunFiringType type) {
    if (!gun) return nullptr;
    // Tries the names in the order given, so the first spelling wins even when a child with the
    // second spelling comes earlier in the gun.
    const auto first = [gun](std::initializer_list<std::string_view> names) -> Transform* {
        for (std::string_view name : names)
            if (Transform* found = DirectChild(gun, name)) return found;
        return nullptr;
    };
    // Several types accept two spellings because DirectChild is case-sensitive. Single, and any
    // type without a case of its own, shares the single root.
    switch (type) {
        case GunFiringType::Pierce: return first({"Pierce Muzzle Effect"});
        case GunFiringType::Shotgun: return first({"ShotGun Muzzle Effect", "Shotgun Muzzle Effect"});
        case GunFiringType::Missile: return first({"Missile Muzzle Effect"});
        case GunFiringType::Blast: return first({"Blast Muzzle Effect"});
        case GunFiringType::BlastPierce: return first({"BlastPierce Muzzle Effect", "Blast Pierce Muzzle Effect"});
        default: return first({SingleMuzzleEffectRootName});
    }
}

// Turns one root on and its siblings off, so layers of a previous firing type cannot show. A null
// activeRoot turns them all off.
void BattleVisualsController::SetExclusiveMuzzleRootActive(Transform* gun, Transform* activeRoot) {
    if (!gun) return;
    for (int i = 0; i < gun->childCount(); ++i) {
        Transform* child = gun->GetChild(i);
        // Children whose names lack the suffix are left alone, which includes the layers a Single
        // gun carries directly.
        if (IsMuzzleEffectRootName(child->gameObject()->name()))
            SetActiveIfChanged(child->gameObject(), activeRoot != nullptr && activeRoot == child);
    }
}

bool BattleVisualsController::HasAuthoredMuzzleEffectRoot(int shooterIndex, GunFiringType type) const {
    // A root is enough here; its layers are checked later, on binding.
    Image* gun = GetLayeredMuzzleWeaponImage(shooterIndex == 1 || shooterIndex == 2 ? shooterIndex : 0);
    if (gun && FindMuzzleRoot(gun->transform(), type)) return true;
    Image* hero = GetLayeredMuzzleWeaponImage(0);
    // The hero's root counts for a support gun too, because CopyAuthoredMuzzleLayoutToWeapon can
    // clone it onto that gun.
    return hero && FindMuzzleRoot(hero->transform(), type);
}

bool BattleVisualsController::CopyAuthoredMuzzleLayoutToWeapon(Image* weaponImage, GunFiringType type) {
    Image* hero = GetLayeredMuzzleWeaponImage(0);
    // The hero's gun is the source of the copies, so it can never be a destination.
    if (!weaponImage || !hero || weaponImage == hero) return false;
    Transform* source = FindMuzzleRoot(hero->transform(), type);
    // Checks the layers that binding will demand before cloning, so a root without them is not
    // duplicated.
    if (!source || !DirectChild(source, kGlowName) || !DirectChild(source, kFlashName)) return false;
    // An existing root of that name counts as success, which keeps repeated shots from piling up
    // clones.
    if (DirectChild(weaponImage->transform(), source->gameObject()->name())) return true;
    Engine::GameObject* copy = CloneUiObject(source->gameObject(), weaponImage->transform());
    if (!copy) return false;
    // FindMuzzleRoot looks for the exact name, so the clone must carry the source's name to be
    // found on the next bind.
    copy->SetName(source->gameObject()->name());
    // The copy starts dark with its children off. Binding turns the root on and configuring turns
    // on the layers, so nothing shows before a shot has set it up.
    copy->SetActive(false);
    for (int i = 0; i < copy->transform()->childCount(); ++i) copy->transform()->GetChild(i)->gameObject()->SetActive(false);
    return true;
}

// ---- binding the layers ------------------------------------------------------------------------

bool BattleVisualsController::TryBindAuthoredMuzzleLayout(LayeredMuzzleEffectState* state, Image* weaponImage,
                                                          GunFiringType type) {
    if (!state || !weaponImage) return false;
    // Already bound to this gun and type, so the recorded base values stand. Recording again while
    // an effect is running would take the animated scales and positions for the base, and the
    // layers would drift from shot to shot.
    if (state->UsesAuthoredLayout && state->WeaponImage == weaponImage && state->BoundFiringType == type) return true;
    Transform* root = FindMuzzleRoot(weaponImage->transform(), type);
    if (!root) {
        // A Single gun may carry its layers directly.
        if (type != GunFiringType::Single) return false;
        root = weaponImage->transform();
    }
    Image* glow = ImageOf(DirectChild(root, kGlowName));
    Image* flash = ImageOf(DirectChild(root, kFlashName));
    // Up to here the state is untouched, so a failed lookup leaves nothing half bound.
    if (!glow || !flash) return false;
    // When the layers hang directly on the gun there is no root to favour, and null switches off
    // all the typed ones.
    SetExclusiveMuzzleRootActive(weaponImage->transform(), root == weaponImage->transform() ? nullptr : root);

    state->WeaponImage = weaponImage;
    state->BoundFiringType = type;
    state->GlowImage = glow;
    state->GlowRect = glow->rectTransform();
    state->FlashImage = flash;
    state->FlashRect = flash->rectTransform();
    // Recorded before any recipe can swap them, so that HideLayeredMuzzleEffect can put them back.
    state->FlashBaseSprite = flash->sprite;
    state->GlowBaseSprite = glow->sprite;
    state->FlashBaseMaterial = flash->material();
    state->GlowBaseMaterial = glow->material();
    // The single spark layer belongs to the generated layout; an authored layout uses the lists
    // instead.
    state->SparkImage.reset();
    state->SparkRect.reset();
    state->AuthoredSparkImages.clear();
    state->AuthoredSparkRects.clear();
    state->AuthoredSparkBaseScales.clear();
    state->AuthoredSparkBaseRotations.clear();
    state->AuthoredSparkBasePositions.clear();
    state->AuthoredSparkTravelDistances.clear();
    state->AuthoredSparkBaseSprites.clear();
    state->AuthoredSparkBaseMaterials.clear();
    // Builds the parallel lists. A child that fails either test is skipped before anything is
    // pushed, so index i means the same spark in all of them. That index also selects distance,
    // angle and scale, which makes child order part of the look.
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (!StartsWithIgnoringCase(child->gameObject()->name(), kSparkPrefix)) continue;
        Image* spark = ImageOf(child);
        if (!spark) continue;
        RectTransform* rect = spark->rectTransform();
        state->AuthoredSparkImages.emplace_back(spark);
        state->AuthoredSparkRects.emplace_back(rect);
        state->AuthoredSparkBaseScales.push_back(child->localScale());
        state->AuthoredSparkBaseRotations.push_back(child->localRotation());
        state->AuthoredSparkBasePositions.push_back(rect ? rect->anchoredPosition() : Vector2{});
        // A starting value; ConfigureAuthoredLayeredMuzzleEffect writes the distance for the
        // firing type.
        state->AuthoredSparkTravelDistances.push_back(AuthoredMuzzleSparkTravelPixels);
        state->AuthoredSparkBaseSprites.push_back(spark->sprite);
        state->AuthoredSparkBaseMaterials.push_back(spark->material());
        spark->raycastTarget = false;
        spark->gameObject()->SetActive(false);
    }
    // A layout without sparks is refused. The reset undoes the partial binding, so the caller can
    // go on to copy or generate layers from a clean state.
    if (state->AuthoredSparkImages.empty()) {
        state->ResetImageReferences();
        return false;
    }
    state->UsesAuthoredLayout = true;
    // The poses multiply these base values, and hiding restores them, so they must be read before
    // the first pose is applied.
    state->GlowBaseScale = glow->transform()->localScale();
    state->FlashBaseScale = flash->transform()->localScale();
    state->FlashBaseRotation = flash->transform()->localRotation();
    glow->raycastTarget = false;
    flash->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    flash->gameObject()->SetActive(false);
    return true;
}

void BattleVisualsController::EnsureLayeredMuzzleEffectImages(LayeredMuzzleEffectState* state, Image* weaponImage,
                                                              GunFiringType type) {
    if (!state || !weaponImage) return;
    // A new gun or firing type makes the old references and base values meaningless. With the same
    // pair they are kept, so generated layers are reused from shot to shot.
    if (state->WeaponImage != weaponImage || !state->BoundFiringType || *state->BoundFiringType != type)
        state->ResetImageReferences();
    // The gun's own layout comes first, then a copy of the hero's, and generated layers last. The
    // second bind is needed because copying merely adds the objects.
    if (TryBindAuthoredMuzzleLayout(state, weaponImage, type)) return;
    if (CopyAuthoredMuzzleLayoutToWeapon(weaponImage, type) && TryBindAuthoredMuzzleLayout(state, weaponImage, type))
        return;

    Transform* gun = weaponImage->transform();
    // Takes the held image if there is one, then a child of that name, and creates an object only
    // when both are missing. The layer ends up hidden and parented to the gun, ready for
    // ConfigureLayeredMuzzleImage.
    const auto ensure = [gun](Engine::Ref<Image>& image, Engine::Ref<RectTransform>& rect, const char* name) {
        if (!image) {
            image = ImageOf(DirectChild(gun, name));
            if (!image) {
                auto* go = Engine::GameObject::CreateWith<RectTransform>(name, gun);
                image = go->AddComponent<Image>();
            }
        }
        if (image->transform()->parent() != gun) image->transform()->SetParent(gun, false);
        rect = image->rectTransform();
        image->raycastTarget = false;
        image->gameObject()->SetActive(false);
    };
    ensure(state->GlowImage, state->GlowRect, "Layered Muzzle Glow");
    ensure(state->FlashImage, state->FlashRect, "Layered Muzzle Flash");
    ensure(state->SparkImage, state->SparkRect, "Layered Muzzle Sparks");
    // Remembering the pair stops the next shot of the same gun and type from resetting the
    // references above.
    state->WeaponImage = weaponImage;
    state->BoundFiringType = type;
}

// ---- starting a shot ---------------------------------------------------------------------------

Vector3 BattleVisualsController::GetLayeredMuzzleWorldPosition(int shooterIndex, Image*, RectTransform* weaponRect,
                                                               const ProjectileVisualConfig* config) const {
    // Without a rect there is no space to convert from, and the world origin is returned.
    if (!weaponRect) return {0, 0, 0};
    Vector2 local = GetSimpleMuzzleFlashBasePosition(shooterIndex);
    // The offset is added before the transform, so it turns and scales with the gun. The default
    // point with an offset of (10, 0) becomes (71.2, 5.7) in gun space.
    if (config) local += config->LayeredMuzzlePositionOffset;
    return weaponRect->TransformPoint({local.x, local.y, 0});
}

void BattleVisualsController::TriggerLayeredMuzzleEffect(int shooterIndex, const ProjectileVisualConfig* config,
                                                         GunFiringType firingType, const TreePtr& target) {
    // A recipe can opt out of muzzle effects by itself, whatever the controller's switches say.
    if (!config || !LayeredMuzzleEffectsShown() || config->DisableMuzzleFlash) return;
    const int index = shooterIndex == 1 || shooterIndex == 2 ? shooterIndex : 0;
    Image* gun = GetLayeredMuzzleWeaponImage(index);
    if (!gun || !gun->gameObject()->activeInHierarchy()) return;
    // Without a layout on this gun or the hero's, the layers would have to be generated, and those
    // need a flash sprite to draw.
    if (!HasAuthoredMuzzleEffectRoot(shooterIndex, firingType) && !config->MuzzleFlashSprite) return;
    LayeredMuzzleEffectState* state = GetLayeredMuzzleEffectState(index);
    // Placed after the early returns above, so a shot refused there leaves the simple flash as it
    // was.
    HideSimpleMuzzleFlash(index);

    EnsureLayeredMuzzleEffectImages(state, gun, firingType);
    if (!state->UsesAuthoredLayout && (!state->FlashImage || !state->GlowImage)) return;
    RectTransform* gunRect = gun->rectTransform();
    const Vector3 muzzleWorld = GetLayeredMuzzleWorldPosition(index, gun, gunRect, config);
    // Back to gun space for placing the generated layers; the world position is kept for the aim
    // below.
    const Vector3 muzzleLocal3 = gunRect ? gunRect->InverseTransformPoint(muzzleWorld) : Vector3{};
    const Vector2 muzzleLocal{muzzleLocal3.x, muzzleLocal3.y};

    state->WeaponImage = gun;
    // A shot fired while the last effect still runs restarts it, since each shooter has one state.
    state->Age = 0;
    // The floor of 0.01 keeps the lifetime positive, as the progress is age divided by lifetime.
    state->FlashLifetime =
        std::max(0.01f, config->MuzzleFlashDuration > 0 ? config->MuzzleFlashDuration : GetDefaultMuzzleFlashDuration());
    state->GlowLifetime = std::max(0.01f, config->MuzzleGlowLifetime);
    state->FlashOpacity = Clamp01(config->LayeredMuzzleFlashOpacity);
    state->GlowOpacity = Clamp01(config->MuzzleGlowOpacity);
    // The heavy guns flash longer and brighter whatever the recipe says.
    const auto atLeast = [state](float flash, float glow, float glowOpacity) {
        // Raises but never shortens: a missile recipe with a 0.08 flash is lifted to 0.15, while
        // one with 0.2 keeps 0.2.
        state->FlashLifetime = std::max(state->FlashLifetime, flash);
        state->GlowLifetime = std::max(state->GlowLifetime, glow);
        state->FlashOpacity = 1;
        state->GlowOpacity = std::max(state->GlowOpacity, glowOpacity);
    };
    // Has to come after the recipe values are read and before the colours below are built, because
    // those take their alpha from the opacities.
    if (firingType == GunFiringType::Missile) atLeast(0.15f, 0.22f, 0.5f);
    if (firingType == GunFiringType::Blast) atLeast(0.14f, 0.22f, 0.6f);
    if (firingType == GunFiringType::BlastPierce) atLeast(0.13f, 0.18f, 0.65f);

    // Each axis falls back by itself: a flash size of (0, 80) becomes (150, 80).
    const auto orDefault = [](Vector2 v, float fallback) {
        return Vector2{v.x <= 0 ? fallback : v.x, v.y <= 0 ? fallback : v.y};
    };
    state->FlashSize = orDefault(config->LayeredMuzzleFlashSize, 150);
    state->GlowSize = orDefault(config->MuzzleGlowSize, 135);
    state->SparkSize = orDefault(config->MuzzleSparkSize, 150);
    state->FlashPivot = {Clamp01(config->LayeredMuzzleFlashPivot.x), Clamp01(config->LayeredMuzzleFlashPivot.y)};
    const Color c = GetLayeredMuzzleFlashColor(config);
    // The recipe's alpha is dropped in favour of the opacity, so transparency is tuned through the
    // opacity fields alone.
    state->FlashColor = WithAlpha(c, state->FlashOpacity);
    state->GlowColor = WithAlpha(c, state->GlowOpacity);
    state->Active = true;

    // Aim: toward the target in the flash's parent space; along +x without one.
    TreePtr aimTarget = target && target->Rect ? target : (currentTarget && currentTarget->Rect ? currentTarget : nullptr);
    Vector3 origin = muzzleWorld;
    // Authored layers stay where the scene puts them, so the aim starts at the flash itself and
    // not at the computed muzzle point.
    if (state->UsesAuthoredLayout && state->FlashRect) origin = state->FlashRect->position();
    state->AimDirectionLocal = {1, 0};
    if (aimTarget) {
        const Vector3 targetWorld = aimTarget->Rect->position();
        const Vector2 delta{targetWorld.x - origin.x, targetWorld.y - origin.y};
        // A target practically on top of the origin has no usable direction, and the default +x
        // stays.
        if (delta.sqrMagnitude() > 0.0001f) {
            const Vector2 dir = delta.normalized();
            // Spark angles are set as local rotations, so the aim must be in the layers' parent
            // space. Otherwise a rotated or mirrored gun would send the sparks the wrong way.
            Transform* space = state->FlashRect && state->FlashRect->parent() ? state->FlashRect->parent()
                                                                               : static_cast<Transform*>(gunRect);
            if (space) {
                const Vector3 local = space->InverseTransformVector({dir.x, dir.y, 0});
                const Vector2 local2{local.x, local.y};
                // Normalised again because the inverse transform also undoes the parent's scale,
                // which can change the length.
                if (local2.sqrMagnitude() > 0.0001f) state->AimDirectionLocal = local2.normalized();
            }
        }
    }

    if (state->UsesAuthoredLayout) {
        ConfigureAuthoredLayeredMuzzleEffect(state, config);
        return;
    }
    // The glow borrows the flash sprite when the recipe has none of its own. The forward offsets
    // run along the gun's local x, not along the aim.
    ConfigureLayeredMuzzleImage(state->GlowImage.get(), state->GlowRect.get(),
                                config->MuzzleGlowSprite ? config->MuzzleGlowSprite : config->MuzzleFlashSprite,
                                muzzleLocal + Vector2{config->MuzzleGlowForwardOffset, 0}, state->GlowSize,
                                {0.5f, 0.5f}, state->GlowColor);
    ConfigureLayeredMuzzleImage(state->SparkImage.get(), state->SparkRect.get(), config->MuzzleSparkSprite,
                                muzzleLocal + Vector2{config->MuzzleSparkForwardOffset, 0}, state->SparkSize,
                                {0.5f, 0.5f}, Color::white);
    ConfigureLayeredMuzzleImage(state->FlashImage.get(), state->FlashRect.get(), config->MuzzleFlashSprite, muzzleLocal,
                                state->FlashSize, state->FlashPivot, state->FlashColor);
    // Moving each to the end in turn leaves the order glow, sparks, flash, so the flash is drawn
    // on top.
    for (Image* layer : {state->GlowImage.get(), state->SparkImage.get(), state->FlashImage.get()})
        if (layer) layer->transform()->SetAsLastSibling();
}

void BattleVisualsController::ConfigureLayeredMuzzleImage(Image* image, RectTransform* rect,
                                                          const std::shared_ptr<Engine::Sprite>& sprite,
                                                          Vector2 position, Vector2 size, Vector2 pivot, Color color) {
    if (!image || !rect) return;
    // Writes the full pose again for each shot, which clears the scale, colour and size the last
    // animation left behind.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    rect->SetLocalRotation(Quaternion::identity);
    rect->SetLocalScale({1, 1, 1});
    // After the anchored position, since SetLocalZ reads x and y back and keeps them.
    SetLocalZ(rect, -0.35f);
    image->sprite = sprite;
    image->SetColor(color);
    image->SetMaterial(nullptr);
    image->preserveAspect = false;
    image->raycastTarget = false;
    image->maskable = true;
    image->SetVerticesDirty();
    image->gameObject()->SetActive(true);
}

void BattleVisualsController::ConfigureAuthoredLayeredMuzzleEffect(LayeredMuzzleEffectState* state,
                                                                   const ProjectileVisualConfig* config) {
    if (!state || !config || !state->BoundFiringType) return;
    const GunFiringType type = *state->BoundFiringType;
    // Single layouts take the recipe's sprites and drop the material. The other types keep their
    // authored sprites and materials and use the recipe where a sprite is missing.
    const bool single = type == GunFiringType::Single;
    if (Image* glow = state->GlowImage.get()) {
        if (single) {
            if (auto s = config->MuzzleGlowSprite ? config->MuzzleGlowSprite : config->MuzzleFlashSprite) glow->sprite = s;
            glow->SetMaterial(nullptr);
        } else {
            // With neither sprite available the assignment is skipped and the layer is hidden
            // below.
            if (auto s = state->GlowBaseSprite ? state->GlowBaseSprite : config->MuzzleGlowSprite) glow->sprite = s;
            glow->SetMaterial(state->GlowBaseMaterial);
        }
        glow->SetColor(state->GlowColor);
        glow->raycastTarget = false;
        glow->SetVerticesDirty();
        glow->gameObject()->SetActive(glow->sprite != nullptr);
    }
    if (Image* flash = state->FlashImage.get()) {
        if (single) {
            if (config->MuzzleFlashSprite) flash->sprite = config->MuzzleFlashSprite;
            flash->SetMaterial(nullptr);
        } else {
            if (auto s = state->FlashBaseSprite ? state->FlashBaseSprite : config->MuzzleFlashSprite) flash->sprite = s;
            flash->SetMaterial(state->FlashBaseMaterial);
        }
        flash->transform()->SetLocalRotation(state->FlashBaseRotation);
        // Starts at the same pose the update computes for progress 0, so there is no jump on the
        // first animated frame. A missile flash with base scale 1 starts at 2.0 by 1.6.
        const Vector2 f = FlashScaleAt(type, 0);
        flash->transform()->SetLocalScale(
            {state->FlashBaseScale.x * f.x, state->FlashBaseScale.y * f.y, state->FlashBaseScale.z});
        flash->SetColor(WithAlpha(state->FlashColor, FlashStartAlpha(type)));
        flash->raycastTarget = false;
        flash->SetVerticesDirty();
        flash->gameObject()->SetActive(flash->sprite != nullptr);
    }
    // The aim as an angle in the layers' parent space; (0, 1) gives 90 degrees.
    const float a = std::atan2(state->AimDirectionLocal.y, state->AimDirectionLocal.x) * kDegrees;
    auto& distances = state->AuthoredSparkTravelDistances;
    for (size_t i = 0; i < state->AuthoredSparkImages.size(); ++i) {
        Image* spark = state->AuthoredSparkImages[i].get();
        if (!spark) continue;
        const auto& baseSprite = i < state->AuthoredSparkBaseSprites.size() ? state->AuthoredSparkBaseSprites[i] : nullptr;
        if (single) {
            if (config->MuzzleSparkSprite) spark->sprite = config->MuzzleSparkSprite;
            spark->SetMaterial(nullptr);
        } else {
            if (baseSprite)
                spark->sprite = baseSprite;
            else if (config->MuzzleSparkSprite)
                spark->sprite = config->MuzzleSparkSprite;
            spark->SetMaterial(i < state->AuthoredSparkBaseMaterials.size() ? state->AuthoredSparkBaseMaterials[i]
                                                                            : nullptr);
        }
        spark->SetColor(WithAlpha(state->FlashColor, SparkStartAlpha(type)));
        spark->raycastTarget = false;
        spark->SetVerticesDirty();
        if (distances.size() <= i) distances.resize(i + 1, AuthoredMuzzleSparkTravelPixels);
        // Set on each shot, replacing the value stored at binding.
        distances[i] = SparkTravelDistance(type, i);
        RectTransform* rect = i < state->AuthoredSparkRects.size() ? state->AuthoredSparkRects[i].get() : nullptr;
        if (rect) {
            // Returns the spark to its start, in case the previous shot was still in flight.
            if (i < state->AuthoredSparkBasePositions.size()) rect->SetAnchoredPosition(state->AuthoredSparkBasePositions[i]);
            const Quaternion base =
                i < state->AuthoredSparkBaseRotations.size() ? state->AuthoredSparkBaseRotations[i] : rect->localRotation();
            // Single sparks fly along their own authored rotation, so it is kept as recorded. The
            // others turn toward the flight angle.
            if (single)
                rect->SetLocalRotation(base);
            else
                rect->SetLocalRotation(Quaternion::Euler(0, 0, SparkAngle(type, i, a, AngleOf(base))));
        }
        spark->gameObject()->SetActive(spark->sprite != nullptr);
    }
}

// ---- the frame ---------------------------------------------------------------------------------

void BattleVisualsController::UpdateLayeredMuzzleEffects() {
    // Each call advances the ages by one frame's deltaTime, so a second call in the same frame
    // would play the effects at double speed.
    UpdateLayeredMuzzleEffect(0, &effects.playerLayeredMuzzleEffect);
    UpdateLayeredMuzzleEffect(1, &effects.supportCharacter2LayeredMuzzleEffect);
    UpdateLayeredMuzzleEffect(2, &effects.supportCharacter3LayeredMuzzleEffect);
}

void BattleVisualsController::UpdateLayeredMuzzleEffect(int, LayeredMuzzleEffectState* state) {
    if (!state || !state->Active) return;
    Image* weapon = state->WeaponImage.get();
    // A gun that is gone or switched off mid-shot ends its effect at once, and hiding puts the
    // authored layers back to their base pose.
    if (!weapon || !weapon->gameObject()->activeInHierarchy()) {
        HideLayeredMuzzleEffect(state);
        return;
    }
    state->Age += static_cast<float>(Engine::Time::deltaTime);
    // Two clocks share one age: the flash runs on fp, the glow and sparks on gp. With lifetimes of
    // 0.15 and 0.22, an age of 0.11 gives fp = 0.73 and gp = 0.5.
    const float fp = Clamp01(state->Age / std::max(state->FlashLifetime, 0.01f));
    const float gp = Clamp01(state->Age / std::max(state->GlowLifetime, 0.01f));
    if (state->UsesAuthoredLayout) {
        UpdateAuthoredLayeredMuzzleEffect(state, fp, gp);
    } else {
        const auto pose = [](Image* image, RectTransform* rect, bool active, Vector2 size, float scale, Color color) {
            if (!image || !rect) return;
            SetActiveIfChanged(image->gameObject(), active);
            rect->SetSizeDelta(size);
            rect->SetLocalScale({scale, scale, scale});
            image->SetColor(color);
        };
        // Generated layers fade to nothing while scaling slightly. At half progress the flash is
        // at scale 0.94 and half its opacity, and the glow has grown to 1.04.
        const float sf = Smooth(fp), sg = Smooth(gp);
        if (RectTransform* rect = state->FlashRect.get()) rect->SetPivot(state->FlashPivot);
        pose(state->FlashImage.get(), state->FlashRect.get(), fp < 1, state->FlashSize, 1 - 0.12f * sf,
             WithAlpha(state->FlashColor, state->FlashOpacity * (1 - sf)));
        pose(state->GlowImage.get(), state->GlowRect.get(), gp < 1, state->GlowSize, 1 + 0.08f * sg,
             WithAlpha(state->GlowColor, state->GlowOpacity * (1 - sg)));
        pose(state->SparkImage.get(), state->SparkRect.get(), gp < 1, state->SparkSize, 1 - 0.06f * sg,
             WithAlpha(Color::white, 1 - sg));
    }
    // Waits for the longer of the two clocks, so a short flash does not cut off the glow and
    // sparks.
    if (fp >= 1 && gp >= 1) HideLayeredMuzzleEffect(state);
}

void BattleVisualsController::UpdateAuthoredLayeredMuzzleEffect(LayeredMuzzleEffectState* state, float fp, float gp) {
    if (!state || !state->BoundFiringType) return;
    const GunFiringType type = *state->BoundFiringType;
    const bool single = type == GunFiringType::Single;
    // A layer without a sprite stays hidden rather than drawing a plain square.
    if (Image* flash = state->FlashImage.get(); flash && state->FlashRect) {
        SetActiveIfChanged(flash->gameObject(), fp < 1 && flash->sprite != nullptr);
        flash->transform()->SetLocalRotation(state->FlashBaseRotation);
        const float s = Smooth(fp);
        // Scales from the recorded base and not from the current scale, so the factors do not
        // multiply up from frame to frame.
        const Vector2 f = FlashScaleAt(type, s);
        flash->transform()->SetLocalScale(
            {state->FlashBaseScale.x * f.x, state->FlashBaseScale.y * f.y, state->FlashBaseScale.z});
        // Alpha moves from the start value to FlashOpacity: a pierce flash with opacity 0.8 goes
        // from 0.71 to 0.8. Heavy types stay at 1, both ends being 1. The flash ends by being
        // switched off at fp = 1, not by fading.
        const float v = FlashStartAlpha(type);
        flash->SetColor(WithAlpha(state->FlashColor, v + (state->FlashOpacity - v) * s));
    }
    // Eased progress for scale and alpha. SparkTravelled below gets the raw gp, since it applies
    // its own curve.
    const float g = Smooth(gp);
    if (Image* glow = state->GlowImage.get(); glow && state->GlowRect) {
        SetActiveIfChanged(glow->gameObject(), gp < 1 && glow->sprite != nullptr);
        glow->transform()->SetLocalScale(state->GlowBaseScale * GlowScaleAt(type, g));
        // Rises from GlowOpacity toward 1, for example 0.5 to 0.75 at g = 0.5, until the layer is
        // switched off at gp = 1.
        glow->SetColor(WithAlpha(state->GlowColor, state->GlowOpacity + (1 - state->GlowOpacity) * g));
    }
    const float a = std::atan2(state->AimDirectionLocal.y, state->AimDirectionLocal.x) * kDegrees;
    const float z = SparkStartAlpha(type);
    for (size_t i = 0; i < state->AuthoredSparkImages.size(); ++i) {
        Image* spark = state->AuthoredSparkImages[i].get();
        RectTransform* rect = i < state->AuthoredSparkRects.size() ? state->AuthoredSparkRects[i].get() : nullptr;
        if (!spark || !rect) continue;
        SetActiveIfChanged(spark->gameObject(), gp < 1 && spark->sprite != nullptr);
        const Vector3 baseScale = i < state->AuthoredSparkBaseScales.size() ? state->AuthoredSparkBaseScales[i]
                                                                            : Vector3{1, 1, 1};
        const Vector2 k = SparkScaleFactor(type, i);
        rect->SetLocalScale({baseScale.x * k.x, baseScale.y * k.y, baseScale.z});
        const Vector2 basePosition =
            i < state->AuthoredSparkBasePositions.size() ? state->AuthoredSparkBasePositions[i] : rect->anchoredPosition();
        const float distance =
            i < state->AuthoredSparkTravelDistances.size() ? state->AuthoredSparkTravelDistances[i] : AuthoredMuzzleSparkTravelPixels;
        Vector2 direction;
        if (single) {
            // A spark turned by 90 degrees flies along (0, 1).
            const Vector3 d = rect->localRotation() * Vector3{1, 0, 0};
            direction = {d.x, d.y};
        } else {
            // The angle is worked out from the recorded rotation each frame. Starting from the
            // current one would feed the last result back in and make the spark spin.
            const Quaternion base =
                i < state->AuthoredSparkBaseRotations.size() ? state->AuthoredSparkBaseRotations[i] : rect->localRotation();
            const float angle = SparkAngle(type, i, a, AngleOf(base));
            rect->SetLocalRotation(Quaternion::Euler(0, 0, angle));
            direction = {std::cos(angle / kDegrees), std::sin(angle / kDegrees)};
        }
        // Too short a direction, as when the spark's x axis points along z, leaves the spark at
        // its base position.
        direction = direction.magnitude() < 0.00001f ? Vector2{0, 0} : direction.normalized();
        // Measured from the base position, not added to the current one, so the path does not
        // depend on the frame rate. A shotgun spark at gp = 0.5 is 92.5 units out.
        rect->SetAnchoredPosition(basePosition + direction * (SparkTravelled(type, i, gp) * distance));
        spark->SetColor(WithAlpha(state->FlashColor, z + (1 - z) * g));
    }
}

void BattleVisualsController::HideLayeredMuzzleEffect(LayeredMuzzleEffectState* state) {
    // Keeps the binding, so the next shot with the same gun and type can reuse it. Works on a
    // state that never fired as well: without images just Active and Age are set.
    if (!state) return;
    state->Active = false;
    state->Age = 0;
    const bool authored = state->UsesAuthoredLayout;
    if (Image* flash = state->FlashImage.get()) {
        // Generated layers need no restoring, because ConfigureLayeredMuzzleImage rewrites their
        // pose on the next shot.
        if (authored) {
            flash->transform()->SetLocalScale(state->FlashBaseScale);
            flash->transform()->SetLocalRotation(state->FlashBaseRotation);
        }
        SetActiveIfChanged(flash->gameObject(), false);
    }
    if (Image* glow = state->GlowImage.get()) {
        if (authored) glow->transform()->SetLocalScale(state->GlowBaseScale);
        SetActiveIfChanged(glow->gameObject(), false);
    }
    if (Image* spark = state->SparkImage.get()) SetActiveIfChanged(spark->gameObject(), false);
    for (size_t i = 0; i < state->AuthoredSparkImages.size(); ++i) {
        Image* spark = state->AuthoredSparkImages[i].get();
        if (!spark) continue;
        // Undoes the scale, flight and turn, so the layout in the scene is again as it was
        // recorded.
        if (RectTransform* rect = i < state->AuthoredSparkRects.size() ? state->AuthoredSparkRects[i].get() : nullptr) {
            if (i < state->AuthoredSparkBaseScales.size()) rect->SetLocalScale(state->AuthoredSparkBaseScales[i]);
            if (i < state->AuthoredSparkBasePositions.size()) rect->SetAnchoredPosition(state->AuthoredSparkBasePositions[i]);
            if (i < state->AuthoredSparkBaseRotations.size()) rect->SetLocalRotation(state->AuthoredSparkBaseRotations[i]);
        }
        SetActiveIfChanged(spark->gameObject(), false);
    }
    // The authored sprites and materials go back where a recipe replaced them.
    if (!authored || !state->BoundFiringType || *state->BoundFiringType == GunFiringType::Single) return;
    // Single layouts have returned above and keep the recipe's sprites. Where no authored sprite
    // was recorded, the borrowed one stays too.
    if (Image* flash = state->FlashImage.get(); flash && state->FlashBaseSprite) {
        flash->sprite = state->FlashBaseSprite;
        flash->SetMaterial(state->FlashBaseMaterial);
    }
    if (Image* glow = state->GlowImage.get(); glow && state->GlowBaseSprite) {
        glow->sprite = state->GlowBaseSprite;
        glow->SetMaterial(state->GlowBaseMaterial);
    }
    for (size_t i = 0; i < state->AuthoredSparkImages.size(); ++i) {
        Image* spark = state->AuthoredSparkImages[i].get();
        if (!spark) continue;
        // The sprite goes back only if one was recorded, while the material is restored even when
        // the recorded one is null.
        if (i < state->AuthoredSparkBaseSprites.size() && state->AuthoredSparkBaseSprites[i])
            spark->sprite = state->AuthoredSparkBaseSprites[i];
        if (i < state->AuthoredSparkBaseMaterials.size()) spark->SetMaterial(state->AuthoredSparkBaseMaterials[i]);
    }
}

void BattleVisualsController::ClearLayeredMuzzleEffects(bool) {
    // Stops all three shooters at once, whether or not an effect is running.
    HideLayeredMuzzleEffect(&effects.playerLayeredMuzzleEffect);
    HideLayeredMuzzleEffect(&effects.supportCharacter2LayeredMuzzleEffect);
    HideLayeredMuzzleEffect(&effects.supportCharacter3LayeredMuzzleEffect);
}

}  // namespace Quillfen::UI
