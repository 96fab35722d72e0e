// The weapon rig: every shooter's gun image, its socket on the body, the recoil punch, the aim
// toward the target and the muzzle point shots and flashes start from.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Text/NumberText.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransformUtility.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Data::GunFiringType;
using Data::GunTier;
using Engine::Image;
using Engine::Quaternion;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Wraps into (-180, 180].
float WrapDegrees(float degrees) {
    // fmod leaves a value between -360 and 360 with the sign of the input, so one turn of
    // correction is enough: 270 becomes -90 and -180 becomes 180.
    float d = std::fmod(degrees, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// One step of the aim angle toward the desired one, along the shorter arc.
float StepAimAngle(float current, float desired, float speed, float deltaTime) {
    // From 170 toward -170 the plain difference of -340 wraps to 20, so a step of 5 leads to 175
    // instead of turning back through 0. The result may pass 180 on the way, which the next wrap
    // absorbs. Landing on the desired angle once it is closer than a step prevents swinging around
    // it.
    const float step = std::max(1.f, speed) * deltaTime;
    const float delta = WrapDegrees(desired - current);
    if (std::fabs(delta) < step) return desired;
    return current + step * (delta > 0 ? 1.f : -1.f);
}

RectTransform* RectOf(const Image* image) { return image ? image->rectTransform() : nullptr; }

// With anchors and pivot in the middle, the anchored position is an offset from the parent's
// centre and the size delta is the real size, which the profile values rely on.
void Centre(RectTransform* rect) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
}

// The gun sprite names, made once: "Gun_<Tier>_<FiringType>".
const std::string& GunSpriteName(const Data::GunState& gun) {
    // Filled on the first call and returned by reference, so a lookup builds no string. Tiers are
    // numbered from 1 and firing types from 0, hence the shift by one for the row and none for the
    // column. A gun outside the table gets the shared fallback string.
    static const std::array<std::array<std::string, 6>, 10> names = [] {
        std::array<std::array<std::string, 6>, 10> n;
        for (int t = 0; t < 10; ++t)
            for (int f = 0; f < 6; ++f)
                n[t][f] = "Gun_" + Data::GunTierName(static_cast<GunTier>(t + 1)) + "_" +
                          Data::GunFiringTypeName(static_cast<GunFiringType>(f));
        return n;
    }();
    static const std::string none;
    const int t = static_cast<int>(gun.Tier) - 1, f = static_cast<int>(gun.FiringType);
    if (t < 0 || t >= 10 || f < 0 || f >= 6) return none;
    return names[t][f];
}

// The values of one gun: its profile's when one applies, else the component's fallbacks.
struct WeaponValues {
    Vector2 position;
    float localZ;
    Vector2 size;
    Vector3 scale, rotation;
    float attackDuration;
    Vector2 recoilOffset;
    float recoilRotation, widthMultiplier, heightMultiplier;
    // The first two are fractions of the gun's rectangle, 0 to 1. The third is a fraction of the
    // sprite's opaque area, and the last is an offset in the gun's own local units, added after
    // it.
    Vector2 aimPivot, barrelOrigin, muzzleAlphaBounds, muzzleOffset;
};

// Both lists fill the struct by position, so their order must match the field order of
// WeaponValues, and a new field has to be added to both. Values are passed on as configured; the
// minimums for size, scale and duration are applied where they are used.
WeaponValues ValuesOf(const PlayerWeaponVisualProfile* p, const BattleCharactersState& c) {
    if (p)
        return {p->AnchoredPosition,   p->LocalZ,          p->Size,
                p->Scale,              p->RotationEuler,   p->AttackDuration,
                p->RecoilOffset,       p->RecoilRotationDegrees, p->RecoilWidthMultiplier,
                p->RecoilHeightMultiplier, p->AimPivotNormalized, p->BarrelOriginNormalized,
                p->MuzzleAlphaBoundsPosition, p->MuzzleOffset};
    return {c.playerWeaponAnchoredPosition,   c.playerWeaponAnchoredPositionZ,     c.playerWeaponSize,
            c.playerWeaponScale,              c.playerWeaponRotationEuler,         c.playerWeaponAttackDuration,
            c.playerWeaponRecoilOffset,       c.playerWeaponRecoilRotationDegrees, c.playerWeaponRecoilWidthMultiplier,
            c.playerWeaponRecoilHeightMultiplier, c.playerWeaponAimPivotNormalized, c.playerWeaponBarrelOriginNormalized,
            c.playerWeaponMuzzleAlphaBoundsPosition, c.playerWeaponMuzzleOffset};
}

// Keeps the gun from collapsing to nothing or being mirrored by a negative scale: -1 becomes 0.01.
Vector3 MinScale(Vector3 s) { return {std::max(0.01f, s.x), std::max(0.01f, s.y), std::max(0.01f, s.z)}; }

// The punch pose on top of a base pose: turn by the aim plus the recoil rotation, squash, and
// move so the aim pivot stays where it was.
struct PunchedPose {
    Vector2 position;
    Vector3 scale;
    Quaternion rotation;
};

PunchedPose Punch(const WeaponValues& v, const RectTransform& rect, Vector2 basePosition, Vector3 baseScale,
                  const Quaternion& baseRotation, float aimDegrees, float punch, float positionScale) {
    // Aim and recoil add up to a single turn about z, applied after the base rotation, so the gun
    // turns in its own resting plane.
    const float theta = aimDegrees + punch * v.recoilRotation;
    const Quaternion finalRotation = baseRotation * Quaternion::Euler(0, 0, theta);
    // The squash uses the limited punch, so it stays between the resting size and the full
    // multiplier. A width multiplier of 0.8 at a punch of 0.5 gives 1 + 0.5 * (0.8 - 1) = 0.9.
    const float w = Clamp01(punch);
    const Vector3 squashed{baseScale.x * (1 + w * (std::max(0.01f, v.widthMultiplier) - 1)),
                           baseScale.y * (1 + w * (std::max(0.01f, v.heightMultiplier) - 1)), baseScale.z};
    const Vector2 pivot = rect.pivot();
    const Engine::Rect r = rect.rect();
    // Offset from the rectangle's pivot to the aim pivot, before scaling. With the pivot at 0.5,
    // an aim pivot of 0.2 and a width of 100 it is -30.
    const Vector2 k{(Clamp01(v.aimPivot.x) - pivot.x) * r.width, (Clamp01(v.aimPivot.y) - pivot.y) * r.height};
    // Where the aim pivot lies before and after the turn and squash; adding the difference to the
    // position holds that point still. For k = (-30, 0) and a quarter turn, before is (-30, 0) and
    // after is (0, -30), so the gun moves by (-30, 30) and the pivot point is back at (-30, 0).
    const Vector3 before = baseRotation * Vector3{baseScale.x * k.x, baseScale.y * k.y, 0};
    const Vector3 after = finalRotation * Vector3{squashed.x * k.x, squashed.y * k.y, 0};
    // The recoil offset is added in the parent's axes, so the kick keeps its direction however the
    // gun is aimed. positionScale shrinks it for support guns, whose positions are scaled the same
    // way.
    const Vector2 position = basePosition + Vector2{before.x - after.x, before.y - after.y} +
                             v.recoilOffset * (punch * positionScale);
    return {position, squashed, finalRotation};
}
}  // namespace

// ---- profiles and sprites --------------------------------------------------------------------

const PlayerWeaponVisualProfile* BattleVisualsController::GetPlayerWeaponVisualProfile(
    const std::optional<Data::GunState>& gun) const {
    // No gun means no profile, and ValuesOf then falls back to the component's values. The result
    // points into the profile list, so it must not be kept across a change of that list.
    if (!gun) return nullptr;
    const PlayerWeaponVisualProfile* best = nullptr;
    int bestScore = 0;
    for (const auto& profile : characters.playerWeaponVisualProfiles) {
        if (!profile.Enabled || !profile.Matches(gun)) continue;
        // A profile for the gun's own tier beats one for any tier, wherever they stand in the
        // list. Between equal scores the earlier one stays, because the comparison below is
        // strict.
        const int score = profile.MatchAnyTier ? 1 : 2;
        if (score > bestScore) {
            best = &profile;
            bestScore = score;
        }
    }
    return best;
}

// The hero's profile is kept as an index, so it survives a reallocation of the list, which a
// pointer would not. The range check covers both the -1 for no profile and a list that has become
// shorter.
const PlayerWeaponVisualProfile* BattleVisualsController::GetActivePlayerWeaponVisualProfile() const {
    const int i = characters.activePlayerWeaponVisualProfile;
    const auto& list = characters.playerWeaponVisualProfiles;
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

// The hero uses the profile stored when the gun sprite was applied; other shooters are matched
// afresh from their cached gun, so nothing has to be stored for them.
const PlayerWeaponVisualProfile* BattleVisualsController::GetShooterWeaponVisualProfile(int shooterIndex) const {
    if (shooterIndex == 0) return GetActivePlayerWeaponVisualProfile();
    return GetPlayerWeaponVisualProfile(GetCachedEquippedGunForVisualIndex(shooterIndex));
}

// The same choice starting from the image, for code such as the muzzle calculation that knows the
// gun just by its picture. An unknown image returns null and so gets the component's fallback
// values.
const PlayerWeaponVisualProfile* BattleVisualsController::GetWeaponVisualProfile(const Image* weaponImage) const {
    if (!weaponImage) return nullptr;
    const auto& c = characters;
    if (weaponImage == c.playerWeaponImage.get()) return GetActivePlayerWeaponVisualProfile();
    if (weaponImage == c.supportCharacter2WeaponImage.get())
        return GetPlayerWeaponVisualProfile(GetCachedEquippedGunForVisualIndex(1));
    if (weaponImage == c.supportCharacter3WeaponImage.get())
        return GetPlayerWeaponVisualProfile(GetCachedEquippedGunForVisualIndex(2));
    return nullptr;
}

void BattleVisualsController::BuildGunSpriteLookup() {
    auto& c = characters;
    c.gunSpritesByName.clear();
    // When two sprites share a name, the later one in the list replaces the earlier. Empty entries
    // are skipped.
    for (const auto& sprite : c.gunSprites)
        if (sprite) c.gunSpritesByName[sprite->name] = sprite;
}

std::shared_ptr<Engine::Sprite> BattleVisualsController::GetGunSprite(const std::optional<Data::GunState>& gun) {
    if (!gun) return nullptr;
    auto& c = characters;
    // Builds the lookup on first use. Once it has entries, a change to gunSprites shows up here
    // after BuildGunSpriteLookup has run again.
    if (c.gunSpritesByName.empty() && !c.gunSprites.empty()) BuildGunSpriteLookup();
    const auto it = c.gunSpritesByName.find(GunSpriteName(*gun));
    return it == c.gunSpritesByName.end() ? nullptr : it->second;
}

// ---- the hero's gun image --------------------------------------------------------------------

void BattleVisualsController::EnsurePlayerWeaponImage() {
    // Finds, adopts or creates the gun image and brings it under the body. It is called from
    // several places, so repeated calls must leave a finished gun's size and base pose alone.
    auto* hero = playerImage.get();
    if (!hero) return;
    auto& c = characters;
    Engine::Transform* heroTransform = hero->transform();
    bool fresh = false;
    if (!c.playerWeaponImage) {
        fresh = true;
        const auto imageChild = [](Engine::Transform* parent, const char* name) -> Image* {
            Engine::Transform* t = parent ? parent->Find(name) : nullptr;
            return t ? t->gameObject()->GetComponent<Image>() : nullptr;
        };
        // The search goes from the most specific to the least: a named child of the body, a named
        // sibling, then a child merely called Image, which is renamed so that the first search
        // finds it next time. A new object is made when these fail.
        Image* found = imageChild(heroTransform, "Weapon Image");
        if (!found) found = imageChild(heroTransform->parent(), "Weapon Image");
        if (!found)
            if ((found = imageChild(heroTransform, "Image"))) found->gameObject()->SetName("Weapon Image");
        if (!found)
            found = Engine::GameObject::CreateWith<RectTransform>("Weapon Image", heroTransform)->AddComponent<Image>();
        c.playerWeaponImage = found;
    } else if (c.playerWeaponRect.get() != RectOf(c.playerWeaponImage.get())) {
        // An image assigned from elsewhere hasn't had its anchors and size set yet; the cached
        // rectangle not matching the image gives that away.
        fresh = true;
    }
    Image* weapon = c.playerWeaponImage.get();
    // The false argument keeps the local values instead of the world position, so the gun takes
    // its place relative to the body.
    if (weapon->transform()->parent() != heroTransform) weapon->transform()->SetParent(heroTransform, false);
    c.playerWeaponRect = weapon->rectTransform();
    // Set up once: re-sizing on every call would shift the muzzle of shots spawned later in a frame.
    if (fresh) {
        Centre(weapon->rectTransform());
        weapon->rectTransform()->SetSizeDelta(c.playerWeaponSize);
    }
    weapon->raycastTarget = false;
    weapon->maskable = true;
    weapon->preserveAspect = true;
    weapon->SetColor(Engine::Color::white);
    // A sprite chosen earlier wins over the one on the image. If none was chosen, the image's own
    // sprite is taken over, so later checks of playerWeaponSprite find it.
    if (c.playerWeaponSprite)
        weapon->sprite = c.playerWeaponSprite;
    else
        c.playerWeaponSprite = weapon->sprite;
    ApplyPlayerWeaponRenderLayer();
    // Needs playerWeaponRect, set above, because the base transform is written to and read from
    // that rectangle.
    if (!c.hasPlayerWeaponBaseTransform) ApplyPlayerWeaponBaseTransform();
    // The gun shows just while the hero's own object is switched on, so it can't appear without a
    // body.
    weapon->gameObject()->SetActive(c.showPlayerWeapon && HasPlayerWeaponVisual() && hero->gameObject()->activeSelf());
    EnsurePlayerWeaponMuzzleFlashImage(nullptr);
}

// Counts a chosen sprite that no image shows yet, so ApplyPlayerWeaponVisibility can decide to
// create the image.
bool BattleVisualsController::HasPlayerWeaponVisual() const {
    const auto& c = characters;
    if (c.playerWeaponSprite) return true;
    const Image* weapon = c.playerWeaponImage.get();
    return weapon && weapon->sprite;
}

void BattleVisualsController::ApplyEquippedPlayerWeaponSprite() {
    auto& c = characters;
    // The cached guns are looked up by visual index, so the order has to be refreshed before the
    // hero's slot, 0, is read.
    RefreshEquippedGunVisualOrder();
    const std::optional<Data::GunState> gun = GetCachedEquippedGunForVisualIndex(0);
    const PlayerWeaponVisualProfile* profile = GetPlayerWeaponVisualProfile(gun);
    // Subtracting the start of the array turns the pointer into an index: the third profile gives
    // 2.
    c.activePlayerWeaponVisualProfile =
        profile ? static_cast<int>(profile - c.playerWeaponVisualProfiles.data()) : -1;
    std::shared_ptr<Engine::Sprite> sprite = GetGunSprite(gun);
    if (!sprite) sprite = c.defaultPlayerWeaponSprite;
    if (!sprite) return;
    // Stored even when there is no image yet; EnsurePlayerWeaponImage puts it on the image once
    // that exists.
    c.playerWeaponSprite = sprite;
    Image* weapon = c.playerWeaponImage.get();
    if (!weapon) return;
    weapon->sprite = sprite;
    weapon->SetColor(Engine::Color::white);
    weapon->preserveAspect = true;
    // Another gun can bring another profile with its own size, offset and rotation, so the base
    // pose is taken again after the profile index has changed.
    ApplyPlayerWeaponBaseTransform();
    UpdateExclusiveMuzzleRoot(weapon, gun ? gun->FiringType : GunFiringType::Single);
}

void BattleVisualsController::ApplyPlayerWeaponVisibility(bool hasCharacter) {
    auto& c = characters;
    if (c.showPlayerWeapon && HasPlayerWeaponVisual()) {
        EnsurePlayerWeaponImage();
        if (Image* weapon = c.playerWeaponImage.get()) {
            // EnsurePlayerWeaponImage sets the active state from the hero's object, so this call
            // must follow it to let the caller's flag decide. When the gun is turned off, an
            // existing image is hidden but none is created.
            weapon->gameObject()->SetActive(hasCharacter);
            if (c.playerWeaponSprite) weapon->sprite = c.playerWeaponSprite;
        }
    } else if (Image* weapon = c.playerWeaponImage.get()) {
        weapon->gameObject()->SetActive(false);
    }
}

// Acts only on a gun that shares the body's parent; the gun normally is the body's child and is
// drawn over it whatever the setting says.
void BattleVisualsController::ApplyPlayerWeaponRenderLayer() {
    auto& c = characters;
    Image* weapon = c.playerWeaponImage.get();
    Image* hero = playerImage.get();
    if (!weapon || !hero) return;
    Engine::Transform* parent = hero->transform()->parent();
    if (!parent || weapon->transform()->parent() != parent) return;
    if (c.playerWeaponRenderLayer == PlayerWeaponRenderLayer::AboveBody) {
        weapon->transform()->SetAsLastSibling();
    } else {
        const int body = hero->transform()->GetSiblingIndex();
        const int own = weapon->transform()->GetSiblingIndex();
        // Taking the gun out from below the body moves the body down one place, hence the - 1.
        // With the gun at 1 and the body at 4, index 3 puts the gun directly behind the body; with
        // the gun at 6 and the body at 4, index 4 does the same.
        weapon->transform()->SetSiblingIndex(own < body ? body - 1 : body);
    }
    if (c.weaponOrderDiagnosticLogged) return;
    c.weaponOrderDiagnosticLogged = true;
    const int index = weapon->transform()->GetSiblingIndex(), count = parent->childCount();
    const Vector3 local = weapon->transform()->localPosition();
    std::string children;
    for (int i = 0; i < count; ++i) {
        if (i) children += " | ";
        Engine::Transform* child = parent->GetChild(i);
        children += std::to_string(i) + ":" + child->gameObject()->name();
        if (child == weapon->transform()) children += " [WEAPON]";
    }
    const auto b = [](bool v) { return std::string(v ? "True" : "False"); };
    Engine::Debug::Log(
        "[Weapon Order Diagnostic] parent=" + parent->gameObject()->name() + " weaponSiblingIndex=" +
        std::to_string(index) + " expectedLastIndex=" + std::to_string(count - 1) + " isLast=" + b(index == count - 1) +
        " childCount=" + std::to_string(count) + " renderLayer=" +
        (c.playerWeaponRenderLayer == PlayerWeaponRenderLayer::AboveBody ? "AboveBody" : "BehindBody") +
        " hasOwnCanvas=" + b(weapon->gameObject()->GetComponent<Engine::Canvas>() != nullptr) +
        " active=" + b(weapon->gameObject()->activeSelf()) + " anchoredPosition=" +
        FormatVector2(weapon->rectTransform()->anchoredPosition(), "0.##") + " localPosition=" +
        FormatVector2({local.x, local.y}, "0.##") + " children=" + children);
}

// ---- the hero's gun transform ----------------------------------------------------------------

void BattleVisualsController::ApplyPlayerWeaponBaseTransform() {
    // Puts the gun in its resting pose for the active profile. The aim, the recoil and
    // RestorePlayerWeaponTransform start from the values stored here, so it has to run again
    // whenever the profile changes.
    auto& c = characters;
    RectTransform* rect = c.playerWeaponRect.get();
    if (!rect || !playerImage) return;
    const WeaponValues v = ValuesOf(GetActivePlayerWeaponVisualProfile(), c);
    Centre(rect);
    rect->SetSizeDelta({std::max(1.f, v.size.x), std::max(1.f, v.size.y)});
    SetPlayerWeaponAnchoredPosition(v.position.x, v.position.y, v.localZ);
    rect->SetLocalScale(MinScale(v.scale));
    rect->SetLocalRotation(Quaternion::Euler(v.rotation));
    // Read back from the rectangle rather than copied from the profile, so the stored base already
    // includes the minimum scale.
    c.playerWeaponBaseAnchoredPosition = rect->anchoredPosition();
    c.playerWeaponBaseLocalPositionZ = rect->anchoredPosition3D().z;
    c.playerWeaponBaseLocalScale = rect->localScale();
    c.playerWeaponBaseLocalRotation = rect->localRotation();
    c.hasPlayerWeaponBaseTransform = true;
}

void BattleVisualsController::SetPlayerWeaponAnchoredPosition(float x, float y, float localZ) {
    if (RectTransform* rect = characters.playerWeaponRect.get()) rect->SetAnchoredPosition3D({x, y, localZ});
}

void BattleVisualsController::RestorePlayerWeaponTransform() {
    auto& c = characters;
    RectTransform* rect = c.playerWeaponRect.get();
    // Writes back position, scale and rotation, but not size, because the punch squashes through
    // the scale. The aim offset itself is kept, so the next animated update eases back from it.
    // Before a base pose has been taken there is nothing to restore.
    if (!c.hasPlayerWeaponBaseTransform || !rect) return;
    SetPlayerWeaponAnchoredPosition(c.playerWeaponBaseAnchoredPosition.x, c.playerWeaponBaseAnchoredPosition.y,
                                    c.playerWeaponBaseLocalPositionZ);
    rect->SetLocalScale(c.playerWeaponBaseLocalScale);
    rect->SetLocalRotation(c.playerWeaponBaseLocalRotation);
}

// Arms the timer and moves nothing; UpdatePlayerWeaponAnimation counts it down and draws the kick.
// A shot during a running recoil starts the curve over.
void BattleVisualsController::TriggerPlayerWeaponAttack() {
    auto& c = characters;
    if (!c.showPlayerWeapon || !c.playerWeaponSprite) return;
    EnsurePlayerWeaponImage();
    Image* weapon = c.playerWeaponImage.get();
    if (!weapon || !weapon->gameObject()->activeInHierarchy()) return;
    if (!c.hasPlayerWeaponBaseTransform) ApplyPlayerWeaponBaseTransform();
    // The same 0.01 minimum stands in GetWeaponAttackPunch, so a fresh timer equals the full
    // duration there and the curve begins at its start.
    c.playerWeaponAttackTimer = std::max(0.01f, ValuesOf(GetActivePlayerWeaponVisualProfile(), c).attackDuration);
}

// The timer belongs to the caller, who also has to count it down and hand it to
// ApplySupportWeaponVisual. It is left as it was when guns are hidden or this shooter has none.
void BattleVisualsController::TriggerSupportWeaponAttack(int visualIndex, float& weaponAttackTimer) {
    if (!characters.showPlayerWeapon) return;
    RefreshEquippedGunVisualOrder();
    const auto gun = GetCachedEquippedGunForVisualIndex(visualIndex);
    if (!gun) return;
    weaponAttackTimer = std::max(0.01f, ValuesOf(GetPlayerWeaponVisualProfile(gun), characters).attackDuration);
}

// Turns the time left into a strength from 0 to 1: a fast rise over the first 18 percent, then a
// slow fall with soft ends. With a duration of 0.2, a timer of 0.182 is 9 percent in and gives
// 0.875, while 0.082 is 59 percent in and gives 0.5. Both parts reach 1 where they meet, so the
// gun doesn't jump.
float BattleVisualsController::GetWeaponAttackPunch(const PlayerWeaponVisualProfile* profile,
                                                    float attackTimer) const {
    if (attackTimer <= 0) return 0;
    const float d = std::max(0.01f, profile ? profile->AttackDuration : characters.playerWeaponAttackDuration);
    const float p = 1 - Clamp01(attackTimer / d);
    if (p < 0.18f) {
        const float r = 1 - p / 0.18f;
        return 1 - r * r * r;
    }
    const float q = Clamp01((p - 0.18f) / 0.82f);
    return 1 - (3 * q * q - 2 * q * q * q);
}

// Rebuilds the pose from the base on each drawn update, so turns and kicks don't pile up. The
// order is the base pose, the minigame pose if one applies, the aim angle, then the recoil on top.
void BattleVisualsController::UpdatePlayerWeaponAnimation() {
    auto& c = characters;
    Image* weapon = c.playerWeaponImage.get();
    RectTransform* rect = c.playerWeaponRect.get();
    if (!weapon || !rect || !c.showPlayerWeapon || !c.playerWeaponSprite || !weapon->gameObject()->activeSelf())
        return;
    if (SkipsPixelOnlyWork()) {
        // The pose is only drawn; the attack timer is also reported in the hero's state lines.
        const float dt = static_cast<float>(Engine::Time::deltaTime);
        if (c.playerWeaponAttackTimer > 0) c.playerWeaponAttackTimer = std::max(0.f, c.playerWeaponAttackTimer - dt);
        return;
    }
    // Has to precede the aim calculation, which measures the barrel line on the rectangle itself.
    // From the resting pose the result is a full offset from rest; from last frame's turned pose
    // it would be just the remaining error.
    ApplyPlayerWeaponBaseTransform();
    Vector2 basePosition = c.playerWeaponBaseAnchoredPosition;
    float baseZ = c.playerWeaponBaseLocalPositionZ;
    const Vector3 baseScale = c.playerWeaponBaseLocalScale;
    Quaternion baseRotation = c.playerWeaponBaseLocalRotation;

    Vector3 posePosition;
    Quaternion poseRotation;
    const bool backward = TryGetPlayMinigameBackwardWeaponPose(posePosition, poseRotation);
    // The minigame pose takes the place of the resting pose as the start for the punch, so recoil
    // still works while the hero faces away. Its scale remains that of the gun.
    if (backward) {
        SetPlayerWeaponAnchoredPosition(posePosition.x, posePosition.y, posePosition.z);
        rect->SetLocalScale(baseScale);
        rect->SetLocalRotation(poseRotation);
        basePosition = {posePosition.x, posePosition.y};
        baseZ = posePosition.z;
        baseRotation = poseRotation;
    }
    // An angle built up against one base rotation means nothing against the other, so the offset
    // restarts at 0 on a change in either direction.
    if (backward != c.playerWeaponUsingPlayMinigameBackwardPose) {
        c.playerWeaponAimOffsetDegrees = 0;
        c.playerWeaponUsingPlayMinigameBackwardPose = backward;
    }
    const float desired = backward ? 0.f : GetDesiredPlayerWeaponAimOffsetDegrees();
    const float dt = static_cast<float>(Engine::Time::deltaTime);
    // A desired angle of practically 0 means the gun is going back to rest, which has its own
    // speed.
    const float speed = std::fabs(desired) > 0.01f ? c.playerWeaponAimSpeedDegreesPerSecond
                                                   : c.playerWeaponAimReturnSpeedDegreesPerSecond;
    c.playerWeaponAimOffsetDegrees = StepAimAngle(c.playerWeaponAimOffsetDegrees, desired, speed, dt);

    const PlayerWeaponVisualProfile* profile = GetActivePlayerWeaponVisualProfile();
    float punch = 0;
    if (c.playerWeaponAttackTimer > 0) {
        // Counted down before the strength is taken, so the step that brings the timer to 0 also
        // draws the gun at rest.
        c.playerWeaponAttackTimer = std::max(0.f, c.playerWeaponAttackTimer - dt);
        punch = GetWeaponAttackPunch(profile, c.playerWeaponAttackTimer);
    }
    const PunchedPose pose = Punch(ValuesOf(profile, c), *rect, basePosition, baseScale, baseRotation,
                                   c.playerWeaponAimOffsetDegrees, punch, 1);
    // The punch works in the plane, so depth comes from whichever base pose was used.
    SetPlayerWeaponAnchoredPosition(pose.position.x, pose.position.y, baseZ);
    rect->SetLocalRotation(pose.rotation);
    rect->SetLocalScale(pose.scale);
}

namespace {
// The signed angle from the barrel line to the line toward the target, in degrees; 0 when a line is
// too short to have a direction.
float BarrelToTargetAngle(Vector3 barrel, Vector3 muzzle, Vector3 target) {
    const Vector2 bm{muzzle.x - barrel.x, muzzle.y - barrel.y};
    const Vector2 bt{target.x - barrel.x, target.y - barrel.y};
    const double bm2 = double(bm.x) * bm.x + double(bm.y) * bm.y;
    const double bt2 = double(bt.x) * bt.x + double(bt.y) * bt.y;
    // These are squared lengths, so lines shorter than about 0.01 are refused.
    if (bm2 <= 0.0001 || bt2 <= 0.0001) return 0;
    const double lengths = std::sqrt(bm2) * std::sqrt(bt2);
    double a = 0;
    // Rounding can push the cosine slightly past 1, for which acos would return NaN; the clamp
    // prevents that.
    if (lengths >= 1e-15)
        a = std::acos(std::clamp((double(bm.x) * bt.x + double(bm.y) * bt.y) / lengths, -1.0, 1.0)) * 180 /
            std::numbers::pi;
    // The cross product supplies the side that acos loses. A barrel along (1, 0) and a target
    // along (0, 1) give +90, and a target along (0, -1) gives -90, matching positive turns about
    // z.
    return static_cast<float>(double(bm.x) * bt.y - double(bm.y) * bt.x >= 0 ? a : -a);
}
}  // namespace

float BattleVisualsController::GetDesiredPlayerWeaponAimOffsetDegrees() {
    auto& c = characters;
    RectTransform* rect = c.playerWeaponRect.get();
    const TreePtr& target = currentTarget;
    // With no live target, or while a range lock pauses combat, the wish is 0, and the update
    // above then lowers the gun at the return speed.
    if (!c.enablePlayerWeaponTargetAiming || !rect || !target || !target->IsAlive || target->IsDying || !target->Rect ||
        manualCombatRangeLockActive || autoCombatRangeLockActive)
        return 0;
    Image* hero = playerImage.get();
    const float heroY = hero ? hero->transform()->localPosition().y : 0;
    // A target roughly in the hero's row gets a level gun. With a tolerance of 20, a hero at 100
    // and a target at 115 need no aim.
    if (std::fabs(GetTargetPositionInPlayerSpace(target).y - heroY) <=
        std::max(0.f, c.playerWeaponStraightRowTolerancePixels))
        return 0;
    const WeaponValues v = ValuesOf(GetActivePlayerWeaponVisualProfile(), c);
    const Engine::Rect r = rect->rect();
    const Vector2 pivot = rect->pivot();
    // Turns the fraction into a local offset from the pivot: (0.25 - 0.5) * 80 = -20.
    // TransformPoint then includes the gun's present rotation and scale, so the angle is measured
    // in world space.
    const Vector3 barrel = rect->TransformPoint(
        {(Clamp01(v.barrelOrigin.x) - pivot.x) * r.width, (Clamp01(v.barrelOrigin.y) - pivot.y) * r.height, 0});
    const float a = BarrelToTargetAngle(barrel, GetPlayerWeaponMuzzleWorldPosition(), target->Rect->position());
    // Small angles count as straight, which keeps the gun from twitching around level. Beyond that
    // the angle is cut to the limit, so 50 with a limit of 35 gives 35.
    if (std::fabs(WrapDegrees(a)) <= std::max(0.f, c.playerWeaponStraightAimDeadZoneDegrees)) return 0;
    const float limit = std::max(0.f, c.playerWeaponMaxAimOffsetDegrees);
    return std::clamp(a, -limit, limit);
}

// Follows the hero's aim rules, but the hold timer decides how long the gun stays up. The target's
// alive flags aren't tested here, so a support can keep pointing at an enemy that has just fallen
// until the timer runs out.
float BattleVisualsController::GetDesiredSupportWeaponAimOffsetDegrees(Image* bodyImage, Image* weaponImage,
                                                                       RectTransform* weaponRect,
                                                                       const PlayerWeaponVisualProfile* profile,
                                                                       const TreePtr& target, float aimHoldTimer) {
    const auto& c = characters;
    if (!c.enablePlayerWeaponTargetAiming || !bodyImage || !weaponImage || !weaponRect || !target || !target->Rect ||
        aimHoldTimer <= 0 || manualCombatRangeLockActive || autoCombatRangeLockActive)
        return 0;
    if (std::fabs(GetTargetPositionInPlayerSpace(target).y - bodyImage->rectTransform()->anchoredPosition().y) <=
        std::max(0.f, c.playerWeaponStraightRowTolerancePixels))
        return 0;
    const WeaponValues v = ValuesOf(profile, c);
    const Engine::Rect r = weaponRect->rect();
    const Vector2 pivot = weaponRect->pivot();
    const Vector3 barrel = weaponRect->TransformPoint(
        {(Clamp01(v.barrelOrigin.x) - pivot.x) * r.width, (Clamp01(v.barrelOrigin.y) - pivot.y) * r.height, 0});
    const float a =
        BarrelToTargetAngle(barrel, GetWeaponMuzzleWorldPosition(weaponImage, weaponRect), target->Rect->position());
    if (std::fabs(WrapDegrees(a)) <= std::max(0.f, c.playerWeaponStraightAimDeadZoneDegrees)) return 0;
    const float limit = std::max(0.f, c.playerWeaponMaxAimOffsetDegrees);
    return std::clamp(a, -limit, limit);
}

// ---- the minigames' backward pose ------------------------------------------------------------

bool BattleVisualsController::TryGetPlayMinigameBackwardWeaponPose(Vector3& position, Quaternion& rotation) const {
    const auto& c = characters;
    // The outputs are filled before the checks, so a caller that gets false still holds defined
    // values: no offset and the base rotation.
    position = {0, 0, 0};
    rotation = c.playerWeaponBaseLocalRotation;
    if (!playMinigamePlaybackActive && !mineDefencePresentationActive) return false;
    // The backward pose needs a skin tier from 1 to 15 and a mirrored character, besides an active
    // minigame or mine defence.
    if (c.lastAppliedGameplaySkinTier < 1 || c.lastAppliedGameplaySkinTier > 15 || !c.playMinigameCharacterMirrored)
        return false;
    // The margin of 0.15 keeps an almost level direction on the ordinary backward pose instead of
    // the upward one.
    const bool facingUp = c.playMinigameFacingDirection.y > 0.15f;
    position = facingUp ? c.playMinigameTopBackwardWeaponPosition : c.playMinigameBackwardWeaponPosition;
    rotation = Quaternion::Euler(facingUp ? c.playMinigameTopBackwardWeaponRotation
                                          : c.playMinigameBackwardWeaponRotation);
    return true;
}

void BattleVisualsController::ApplyPlayMinigameBackwardWeaponPoseForProjectileOrigin() {
    auto& c = characters;
    // Puts the gun in the backward pose at once, without waiting for the next animation update, so
    // a muzzle point read right after belongs to that pose. Aim and recoil are left out.
    RectTransform* rect = c.playerWeaponRect.get();
    Vector3 position;
    Quaternion rotation;
    if (!rect || !TryGetPlayMinigameBackwardWeaponPose(position, rotation)) return;
    // Must come before the pose is written, since it puts the gun back into its resting place. It
    // also renews the scale used below.
    ApplyPlayerWeaponBaseTransform();
    SetPlayerWeaponAnchoredPosition(position.x, position.y, position.z);
    rect->SetLocalScale(c.playerWeaponBaseLocalScale);
    rect->SetLocalRotation(rotation);
}

// ---- support guns ----------------------------------------------------------------------------

void BattleVisualsController::ApplySupportWeaponVisual(Image* bodyImage, Image* weaponImage, float supportScale,
                                                       const std::optional<Data::GunState>& gun,
                                                       float weaponAttackTimer, const TreePtr& aimTarget,
                                                       float aimHoldTimer, float& aimOffsetDegrees, float deltaTime) {
    // Does for a support gun in one call what the hero's gun spreads over several methods. The
    // caller keeps the attack timer and the aim offset between calls, and a null gun hides the
    // image.
    if (!weaponImage) return;
    auto& c = characters;
    if (!gun || !c.showPlayerWeapon || !HasPlayerWeaponVisual()) {
        weaponImage->gameObject()->SetActive(false);
        return;
    }
    const PlayerWeaponVisualProfile* profile = GetPlayerWeaponVisualProfile(gun);
    const WeaponValues v = ValuesOf(profile, c);
    RectTransform* rect = weaponImage->rectTransform();
    Centre(rect);
    // Position, size and recoil offset are multiplied by the support scale, while the local scale
    // stays the gun's own. At 0.8 an offset of 50 becomes 40 and a width of 120 becomes 96.
    const Vector2 basePosition = v.position * supportScale;
    rect->SetAnchoredPosition3D({basePosition.x, basePosition.y, v.localZ});
    rect->SetSizeDelta({std::max(1.f, v.size.x) * supportScale, std::max(1.f, v.size.y) * supportScale});
    const Vector3 baseScale = MinScale(v.scale);
    const Quaternion baseRotation = Quaternion::Euler(v.rotation);
    // The resting pose goes onto the rectangle before the aim is measured, for the same reason as
    // with the hero: the angle must be an offset from rest.
    rect->SetLocalScale(baseScale);
    rect->SetLocalRotation(baseRotation);

    const Image* heroWeapon = c.playerWeaponImage.get();
    std::shared_ptr<Engine::Sprite> sprite = GetGunSprite(gun);
    // Without a sprite for its own gun, the support borrows the one the hero's image shows, then
    // the hero's stored one. If these are missing too, the image is hidden below instead of drawn
    // as a blank box.
    if (!sprite && heroWeapon && heroWeapon->sprite) sprite = heroWeapon->sprite;
    if (!sprite) sprite = c.playerWeaponSprite;
    weaponImage->sprite = sprite;
    weaponImage->SetColor(heroWeapon ? heroWeapon->color() : Engine::Color::white);
    weaponImage->preserveAspect = heroWeapon ? heroWeapon->preserveAspect : true;
    weaponImage->gameObject()->SetActive(sprite != nullptr);
    // Comes after the image has been switched on or off, as the muzzle root is chosen just for a
    // gun that is visible in the hierarchy.
    if (weaponImage->gameObject()->activeInHierarchy()) UpdateExclusiveMuzzleRoot(weaponImage, gun->FiringType);

    const float punch = GetWeaponAttackPunch(profile, weaponAttackTimer);
    const float desired =
        GetDesiredSupportWeaponAimOffsetDegrees(bodyImage, weaponImage, rect, profile, aimTarget, aimHoldTimer);
    // A call with a time step of 0 redraws the pose with the present offset and doesn't advance
    // the aim.
    if (deltaTime > 0) {
        const float speed = std::fabs(desired) > 0.01f ? c.playerWeaponAimSpeedDegreesPerSecond
                                                       : c.playerWeaponAimReturnSpeedDegreesPerSecond;
        aimOffsetDegrees = StepAimAngle(aimOffsetDegrees, desired, speed, deltaTime);
    }
    const PunchedPose pose =
        Punch(v, *rect, basePosition, baseScale, baseRotation, aimOffsetDegrees, punch, supportScale);
    rect->SetAnchoredPosition3D({pose.position.x, pose.position.y, v.localZ});
    rect->SetLocalRotation(pose.rotation);
    rect->SetLocalScale(pose.scale);
}

// ---- muzzle point and shooter queries --------------------------------------------------------

Vector3 BattleVisualsController::GetWeaponMuzzleWorldPosition(Image* weaponImage, RectTransform* weaponRect) {
    // Fallbacks in order: no rectangle gives the world origin, and no sprite, not even the hero's,
    // gives the rectangle's own position.
    if (!weaponRect) return {0, 0, 0};
    std::shared_ptr<Engine::Sprite> sprite = weaponImage ? weaponImage->sprite : nullptr;
    if (!sprite) sprite = characters.playerWeaponSprite;
    if (!sprite) return weaponRect->position();
    const Engine::Rect d = GetImageDrawLocalRect(weaponImage, weaponRect);
    const Engine::Rect a = GetSpriteAlphaNormalizedBounds(sprite);
    const WeaponValues v = ValuesOf(GetWeaponVisualProfile(weaponImage), characters);
    // Goes from the drawn area to the opaque part of the sprite and then to a point within it. If
    // the drawing starts at -50 and is 100 wide, the opaque part starts at 0.1 and spans 0.8, the
    // fraction is 1 and the offset 3, x is -50 + 100 * 0.9 + 3 = 43. Horizontally the point may
    // lie beyond the sprite; vertically it is held within it before the offset.
    const float x = d.xMin() + d.width * (a.xMin() + a.width * v.muzzleAlphaBounds.x) + v.muzzleOffset.x;
    const float y =
        d.yMin() + d.height * Clamp01(a.yMin() + a.height * Clamp01(v.muzzleAlphaBounds.y)) + v.muzzleOffset.y;
    // The offset was added in local space, so it turns and scales with the gun.
    return weaponRect->TransformPoint({x, y, 0});
}

Vector3 BattleVisualsController::GetPlayerWeaponMuzzleWorldPosition() {
    return GetWeaponMuzzleWorldPosition(characters.playerWeaponImage.get(), characters.playerWeaponRect.get());
}

Engine::Rect BattleVisualsController::GetImageDrawLocalRect(const Image* image, const RectTransform* rect) const {
    if (!rect) return {0, 0, 0, 0};
    const Engine::Rect full = rect->rect();
    // When the aspect is kept, the sprite fills just part of the rectangle, and a muzzle measured
    // on the full one would float beside the barrel. A 100 by 60 rectangle with a 100 by 40
    // drawing has its lower edge raised by 10.
    if (!image || !image->sprite || !image->preserveAspect) return full;
    const Vector2 size = GetPreservedSpriteDrawSize(image->sprite, {full.width, full.height});
    return {full.x + (full.width - size.x) * 0.5f, full.y + (full.height - size.y) * 0.5f, size.x, size.y};
}

Vector2 BattleVisualsController::GetLocalPosition(const Vector3& worldPoint, RectTransform* targetLayer) {
    if (!targetLayer) return {0, 0};
    const Engine::Canvas* canvas = targetLayer->gameObject()->GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* camera = nullptr;
    // An overlay canvas is drawn without a camera, so null is passed for it. Both conversions must
    // use the same camera, or the way to the screen and the way back would not match.
    if (canvas && canvas->renderMode != Engine::RenderMode::ScreenSpaceOverlay) camera = canvas->worldCamera.get();
    const Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(camera, worldPoint);
    Vector2 local;
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(targetLayer, screen, camera, local);
    return local;
}

RectTransform* BattleVisualsController::GetShooterBodyRect(int shooterIndex) const {
    // Index 1 and 2 are the supports, and other values fall back to the hero. The weapon,
    // visibility and name queries below use the same mapping, so they have to change together.
    const Image* body = shooterIndex == 1   ? characters.supportCharacter2Image.get()
                        : shooterIndex == 2 ? characters.supportCharacter3Image.get()
                                            : playerImage.get();
    return RectOf(body);
}

Image* BattleVisualsController::GetShooterWeaponImage(int shooterIndex) const {
    return shooterIndex == 1   ? characters.supportCharacter2WeaponImage.get()
           : shooterIndex == 2 ? characters.supportCharacter3WeaponImage.get()
                               : characters.playerWeaponImage.get();
}

bool BattleVisualsController::IsShooterVisualActive(const Image* image) {
    // Looks at the whole chain of parents, so an image that is switched on under a hidden parent
    // counts as inactive.
    return image && image->gameObject()->activeInHierarchy();
}

bool BattleVisualsController::IsShooterVisualActive(int visualIndex) const {
    const Image* body = visualIndex == 1   ? characters.supportCharacter2Image.get()
                        : visualIndex == 2 ? characters.supportCharacter3Image.get()
                                           : playerImage.get();
    return IsShooterVisualActive(body);
}

const char* BattleVisualsController::GetProjectileShooterName(int shooterIndex) {
    // The labels count the hero as the first character, so index 1 is Support2 and index 2 is
    // Support3.
    return shooterIndex == 1 ? "Support2" : shooterIndex == 2 ? "Support3" : "Main";
}

std::string BattleVisualsController::FormatVector2(Vector2 value, std::string_view format) {
    return "(" + Engine::NumberText::Format(value.x, format) + ", " + Engine::NumberText::Format(value.y, format) + ")";
}

// Whatever the flash looks like at this moment becomes its resting state, so it must be called
// while the flash is not being animated. It also caches the rectangle that the restore needs.
void BattleVisualsController::CapturePlayerWeaponMuzzleFlashBaseTransform() {
    auto& c = characters;
    Image* flash = c.playerWeaponMuzzleFlashImage.get();
    if (!flash) return;
    RectTransform* rect = flash->rectTransform();
    c.playerWeaponMuzzleFlashRect = rect;
    c.playerWeaponMuzzleFlashBaseAnchoredPosition = rect->anchoredPosition();
    c.playerWeaponMuzzleFlashBaseLocalPositionZ = rect->anchoredPosition3D().z;
    c.playerWeaponMuzzleFlashBaseSize = rect->sizeDelta();
    c.playerWeaponMuzzleFlashBaseLocalScale = rect->localScale();
    c.playerWeaponMuzzleFlashBaseLocalRotation = rect->localRotation();
    c.playerWeaponMuzzleFlashBaseColor = flash->color();
    c.hasPlayerWeaponMuzzleFlashBaseTransform = true;
}

void BattleVisualsController::RestorePlayerWeaponMuzzleFlashTransform() {
    auto& c = characters;
    Image* flash = c.playerWeaponMuzzleFlashImage.get();
    RectTransform* rect = c.playerWeaponMuzzleFlashRect.get();
    // Does nothing until a resting state has been captured, since the stored values would mean
    // nothing before that. Size and colour are written back too, so one flash's growth or fade
    // doesn't carry over to the next.
    if (!c.hasPlayerWeaponMuzzleFlashBaseTransform || !flash || !rect) return;
    const Vector2 p = c.playerWeaponMuzzleFlashBaseAnchoredPosition;
    rect->SetAnchoredPosition3D({p.x, p.y, c.playerWeaponMuzzleFlashBaseLocalPositionZ});
    rect->SetSizeDelta(c.playerWeaponMuzzleFlashBaseSize);
    rect->SetLocalScale(c.playerWeaponMuzzleFlashBaseLocalScale);
    rect->SetLocalRotation(c.playerWeaponMuzzleFlashBaseLocalRotation);
    flash->SetColor(c.playerWeaponMuzzleFlashBaseColor);
}

// The muzzle-effect roots under a gun are the layered effects' own; without them every shot uses
// the simple flash and there is no root to switch.
void BattleVisualsController::UpdateExclusiveMuzzleRoot(Image* weaponImage, GunFiringType firingType) {
    if (!weaponImage) return;
    // Looks for the root of this firing type on the gun and, if there is none, tries to copy the
    // authored layout and looks again. The second search runs just after a successful copy;
    // otherwise the root stays null and is passed on that way.
    Engine::Transform* root = FindMuzzleRoot(weaponImage->transform(), firingType);
    if (!root && CopyAuthoredMuzzleLayoutToWeapon(weaponImage, firingType))
        root = FindMuzzleRoot(weaponImage->transform(), firingType);
    SetExclusiveMuzzleRootActive(weaponImage->transform(), root);
}

}  // namespace Quillfen::UI
