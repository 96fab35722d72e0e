// How a shooter reacts to each visible shot: its gun aims and holds the aim, kicks back and flashes
// at the muzzle; the other equipped guns fire cosmetic shots of their own at the same target.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;

namespace {
// Used both to look up an existing child of a gun image and to name a newly created one, so the
// two must stay the same for a later lookup to find it.
constexpr const char* kMuzzleFlashImageName = "Muzzle Flash Image";
constexpr Vector2 kDefaultFlashPosition{61.2f, 5.7f};
constexpr Vector2 kDefaultFlashSize{90, 90};
constexpr float kDefaultFlashLocalZ = -0.3f;

// Turns a countdown into a swell: 0 when the timer is full, 1 at the halfway point and back to
// about 0 when it runs out. With a duration of 0.2 and 0.15 left, p is 0.75 and the result is
// sin(0.25 pi), about 0.71. The duration must be above zero, which the callers ensure.
float Arch(float timer, float duration) {
    const float p = timer / duration;
    return std::sin(std::numbers::pi_v<float> * (1 - std::clamp(p, 0.f, 1.f)));
}

// Places the flash relative to the centre of its parent gun image. Scale and rotation are left
// alone, so a caller that needs them reset must do it.
void PlaceDefaultFlash(RectTransform* rect) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition3D({kDefaultFlashPosition.x, kDefaultFlashPosition.y, kDefaultFlashLocalZ});
    rect->SetSizeDelta(kDefaultFlashSize);
}

// All four channels at zero count as "not given". Opaque black still counts as a colour, because
// its alpha is 1.
bool IsSet(const Engine::Color& c) { return c.r != 0 || c.g != 0 || c.b != 0 || c.a != 0; }
}  // namespace

// ---- per-shot operations ---------------------------------------------------------------------

void BattleVisualsController::SetSupportWeaponAimTarget(int shooterIndex, const TreePtr& target,
                                                        const ProjectileVisualConfig* config) {
    // Shooter 0 is turned away here, so callers may pass any shooter index without checking
    // whether it is a support.
    if (shooterIndex <= 0 || shooterIndex > 2 || !target || !target->Rect) return;
    const PlayerWeaponVisualProfile* profile = GetShooterWeaponVisualProfile(shooterIndex);
    const float attack = profile ? profile->AttackDuration : characters.playerWeaponAttackDuration;
    const float travel = config ? config->TravelSeconds : 0.f;
    auto& support = characters.supports[shooterIndex - 1];
    support.WeaponAimTarget = target;
    // The aim outlasts the longest of the attack, the projectile's flight and a 0.12 s minimum. An
    // attack of 0.2 with a flight of 0.35 holds for 0.40 s; with no config and a very short attack
    // the hold is 0.17 s.
    support.WeaponAimHoldTimer = std::max({0.12f, attack, travel}) + 0.05f;
}

void BattleVisualsController::TriggerShooterWeaponAttack(int shooterIndex) {
    // Support state is stored from zero, so shooter 1 uses entry 0 and shooter 2 entry 1. Every
    // other index falls through to the player's gun.
    if (shooterIndex == 1 || shooterIndex == 2)
        TriggerSupportWeaponAttack(shooterIndex, characters.supports[shooterIndex - 1].WeaponAttackTimer);
    else
        TriggerPlayerWeaponAttack();
}

void BattleVisualsController::TriggerShooterWeaponMuzzleFlash(int shooterIndex, const ProjectileVisualConfig* config,
                                                              const TreePtr& target) {
    // The layered effect when the recipe asks for it or the scene laid one out for this type.
    Data::GunFiringType type = Data::GunFiringType::Single;
    // The recipe's firing type wins, then that of the gun equipped for this shooter; Single
    // remains when there is neither.
    if (config)
        type = config->FiringType;
    else if (const auto gun = GetCachedEquippedGunForVisualIndex(shooterIndex))
        type = gun->FiringType;
    if ((config && config->UseLayeredMuzzleEffect) || HasAuthoredMuzzleEffectRoot(shooterIndex, type)) {
        TriggerLayeredMuzzleEffect(shooterIndex, config, type, target);
        return;
    }
    // A layered effect from an earlier shot may still be showing, so it is hidden before the
    // simple flash takes over on the same gun.
    HideLayeredMuzzleEffect(GetLayeredMuzzleEffectState(shooterIndex));
    if (shooterIndex == 0)
        TriggerPlayerWeaponMuzzleFlash(config);
    else
        TriggerSupportWeaponMuzzleFlash(shooterIndex, config);
}

void BattleVisualsController::SpawnSupportingShooterPresentations(const TreePtr& target, int hitEventSequence,
                                                                  int visualHitIndex, int eventHitCount,
                                                                  int primaryShooterVisualIndex) {
    // Must come first: the loop below reads the gun and slot orders by index, and a stale order
    // would pair a shooter with the wrong gun.
    RefreshEquippedGunVisualOrder();
    const int n = static_cast<int>(characters.equippedGunVisualOrder.size());
    if (n <= 0) return;
    const int visible = IsShooterVisualActive(2) ? 3 : IsShooterVisualActive(1) ? 2 : 1;
    // A shooter needs both a gun and a visible figure, so the smaller count decides: two guns with
    // three visible shooters gives 2, and indices 0 and 1 are tried.
    const int limit = std::max(std::min(n, visible), 1);
    for (int i = 0; i < limit; ++i) {
        // The primary shooter is left out because this shot is already its own; the others only
        // accompany it.
        if (i == primaryShooterVisualIndex) continue;
        const auto gun = GetCachedEquippedGunForVisualIndex(i);
        // The slot order is a separate list and may be shorter than the gun order, so its length
        // is checked before it is indexed.
        if (!gun || i >= static_cast<int>(characters.equippedSlotVisualOrder.size())) continue;
        const int requested = characters.equippedSlotVisualOrder[i];
        // Asked only after the gun and slot are known to exist, so a shot is not begun for an
        // empty place. A refusal skips this gun but lets the remaining ones try.
        if (!TryBeginVisibleShot(requested)) continue;
        // Aim, kick and flash below use this index rather than i, so they go to the shooter that
        // the spawn call was given.
        int resolved = i;
        // When no projectile was spawned the gun does not react either, which keeps it from
        // kicking and flashing without a visible shot.
        if (SpawnProjectileVisuals(target, hitEventSequence, visualHitIndex, eventHitCount, gun->FiringType, requested,
                                   0, resolved) <= 0)
            continue;
        const ProjectileVisualConfig* config = GetProjectileVisualConfig(gun->FiringType, gun);
        SetSupportWeaponAimTarget(resolved, target, config);
        TriggerShooterWeaponAttack(resolved);
        TriggerShooterWeaponMuzzleFlash(resolved, config, target);
    }
}

// ---- starting a simple flash -----------------------------------------------------------------

namespace {
// The settled values for one flash, used for player and support guns alike. The triggers copy them
// into their own state, so a running flash does not consult the recipe again.
struct FlashLook {
    std::shared_ptr<Engine::Sprite> sprite;
    float duration, startScale, peakScale;
    Engine::Color color;
};

// A recipe's value counts only when set; the component's own flash fills in the rest, and the
// colour falls back to the recipe's shot colour, then to the flash image's own.
FlashLook ResolveFlashLook(const BattleCharactersState& c, const ProjectileVisualConfig* r) {
    FlashLook look;
    // May end up null when neither source has a sprite; both triggers then give up before touching
    // the flash image.
    look.sprite = r && r->MuzzleFlashSprite ? r->MuzzleFlashSprite : c.playerWeaponMuzzleFlashSprite;
    // The floor of 0.01 keeps the division in Arch away from zero, whichever source supplied the
    // duration.
    look.duration = std::max(0.01f, r && r->MuzzleFlashDuration > 0 ? r->MuzzleFlashDuration
                                                                     : c.playerWeaponMuzzleFlashDuration);
    look.startScale = std::max(0.01f, r && r->MuzzleFlashStartScale > 0 ? r->MuzzleFlashStartScale
                                                                         : c.playerWeaponMuzzleFlashStartScale);
    // The peak cannot fall below the start. A start of 0.8 with a peak of 0.5 gives 0.8 for both,
    // so the flash keeps one size instead of shrinking in the middle.
    look.peakScale = std::max(look.startScale, r && r->MuzzleFlashPeakScale > 0 ? r->MuzzleFlashPeakScale
                                                                                 : c.playerWeaponMuzzleFlashPeakScale);
    look.color = r && IsSet(r->MuzzleFlashColor) ? r->MuzzleFlashColor
                 : r && IsSet(r->Color)          ? r->Color
                                                 : c.playerWeaponMuzzleFlashBaseColor;
    return look;
}
}  // namespace

// Additive for the recipes whose shots glow: tier-made blast-pierce beams, blast travel particles
// and the D missile; every other flash uses the default material.
std::shared_ptr<Engine::Material> BattleVisualsController::GetMuzzleFlashMaterial(const ProjectileVisualConfig* r) {
    // Null stands for the default material, and it is assigned on every trigger, so a glowing
    // shot's material does not linger on the next plain flash.
    if (!r) return nullptr;
    const bool additive = (r->FiringType == Data::GunFiringType::BlastPierce && !r->MatchAnyTier &&
                           r->UseAdditiveParticles) ||
                          IsBlastTravelParticlesEnabled(r) || IsDOnlyMissileVisual(r);
    return additive ? GetProjectileRenderMaterial() : nullptr;
}

void BattleVisualsController::TriggerPlayerWeaponMuzzleFlash(const ProjectileVisualConfig* config) {
    auto& c = characters;
    if (!c.showPlayerWeaponMuzzleFlash || !c.showPlayerWeapon || (config && config->DisableMuzzleFlash)) return;
    const FlashLook look = ResolveFlashLook(c, config);
    if (!look.sprite) return;
    // The gun image has to exist before its flash, because the flash is made as its child and the
    // next call does nothing without it.
    EnsurePlayerWeaponImage();
    EnsurePlayerWeaponMuzzleFlashImage(look.sprite);
    Image* flash = c.playerWeaponMuzzleFlashImage.get();
    if (!flash || !c.playerWeaponMuzzleFlashRect) return;
    // An earlier flash may still be partway through its swell, so the image returns to its resting
    // layout before the new values are stored.
    RestorePlayerWeaponMuzzleFlashTransform();
    c.activePlayerWeaponMuzzleFlashDuration = look.duration;
    c.activePlayerWeaponMuzzleFlashStartScale = look.startScale;
    c.activePlayerWeaponMuzzleFlashPeakScale = look.peakScale;
    c.activePlayerWeaponMuzzleFlashColor = look.color;
    // Set after the ensure step, which may have put the component's own sprite on the image; the
    // resolved sprite has the last word.
    flash->sprite = look.sprite;
    flash->SetMaterial(GetMuzzleFlashMaterial(config));
    // Starts the countdown that UpdatePlayerWeaponMuzzleFlash runs down. A new shot during a flash
    // refills it, so the swell begins again from the start.
    c.playerWeaponMuzzleFlashTimer = look.duration;
    flash->gameObject()->SetActive(true);
    flash->transform()->SetAsLastSibling();
}

void BattleVisualsController::TriggerSupportWeaponMuzzleFlash(int shooterIndex, const ProjectileVisualConfig* config) {
    auto& c = characters;
    if (!c.showPlayerWeaponMuzzleFlash || !c.showPlayerWeapon || (config && config->DisableMuzzleFlash)) return;
    Image* weapon = GetShooterWeaponImage(shooterIndex);
    // The flash is a child of the gun and could not be seen under an inactive one, so no timer is
    // started for it.
    if (!weapon || !weapon->gameObject()->activeInHierarchy()) return;
    const FlashLook look = ResolveFlashLook(c, config);
    if (!look.sprite) return;
    SupportWeaponMuzzleFlashState* state = GetSupportWeaponMuzzleFlashState(shooterIndex);
    if (!state) return;
    EnsureSupportWeaponMuzzleFlashImage(weapon, state, look.sprite);
    Image* flash = state->Image.get();
    if (!flash || !state->Rect) return;
    RestoreSupportWeaponMuzzleFlashTransform(state);
    // These fields stay in force until the next trigger or until HideSupportWeaponMuzzleFlash
    // zeroes them.
    state->Duration = look.duration;
    state->StartScale = look.startScale;
    state->PeakScale = look.peakScale;
    state->Color = look.color;
    flash->sprite = look.sprite;
    flash->SetMaterial(GetMuzzleFlashMaterial(config));
    state->Timer = look.duration;
    flash->gameObject()->SetActive(true);
    flash->transform()->SetAsLastSibling();
}

// Takes a shooter index, which is one less than the number in the field's name: index 1 gives
// supportCharacter2MuzzleFlash. Other indices, the player's 0 included, give null, which callers
// must accept.
SupportWeaponMuzzleFlashState* BattleVisualsController::GetSupportWeaponMuzzleFlashState(int shooterIndex) {
    if (shooterIndex == 1) return &characters.supportCharacter2MuzzleFlash;
    if (shooterIndex == 2) return &characters.supportCharacter3MuzzleFlash;
    return nullptr;
}

// ---- flash images ----------------------------------------------------------------------------

void BattleVisualsController::EnsurePlayerWeaponMuzzleFlashImage(const std::shared_ptr<Engine::Sprite>& fallbackSprite) {
    auto& c = characters;
    Image* weapon = c.playerWeaponImage.get();
    if (!weapon) return;
    // Looks for the flash in three steps: the reference already held, then a child of the gun with
    // the known name, then a new image.
    if (!c.playerWeaponMuzzleFlashImage)
        if (Engine::Transform* child = weapon->transform()->Find(kMuzzleFlashImageName))
            c.playerWeaponMuzzleFlashImage = child->gameObject()->GetComponent<Image>();
    if (!c.playerWeaponMuzzleFlashImage) {
        // With no sprite from either source an image would have nothing to draw, so none is
        // created and the reference stays empty.
        if (!c.playerWeaponMuzzleFlashSprite && !fallbackSprite) return;
        auto* go = Engine::GameObject::CreateWith<RectTransform>(kMuzzleFlashImageName, weapon->transform());
        // Made inactive before the Image component is added, so an image without a sprite does not
        // appear.
        go->SetActive(false);
        PlaceDefaultFlash(static_cast<RectTransform*>(go->transform()));
        c.playerWeaponMuzzleFlashImage = go->AddComponent<Image>();
    }
    Image* flash = c.playerWeaponMuzzleFlashImage.get();
    // Passing false keeps the local layout rather than the world position, so the flash sits at
    // the same offset on the new gun image.
    if (flash->transform()->parent() != weapon->transform()) flash->transform()->SetParent(weapon->transform(), false);
    c.playerWeaponMuzzleFlashRect = flash->rectTransform();
    flash->raycastTarget = false;
    flash->maskable = true;
    flash->preserveAspect = false;
    // The component's own sprite comes first. If it has none, a sprite already on the image is
    // adopted as its own, and ResolveFlashLook then uses that for recipes without one.
    if (c.playerWeaponMuzzleFlashSprite)
        flash->sprite = c.playerWeaponMuzzleFlashSprite;
    else if (flash->sprite)
        c.playerWeaponMuzzleFlashSprite = flash->sprite;
    else if (fallbackSprite)
        flash->sprite = fallbackSprite;
    flash->transform()->SetAsLastSibling();
    // Captured once and kept, because later calls may come while a flash is scaled and would
    // record the swollen size as the resting one.
    if (!c.hasPlayerWeaponMuzzleFlashBaseTransform) CapturePlayerWeaponMuzzleFlashBaseTransform();
    // A running flash keeps showing; only a fresh image starts hidden.
    if (c.playerWeaponMuzzleFlashTimer <= 0) flash->gameObject()->SetActive(false);
}

void BattleVisualsController::EnsureSupportWeaponMuzzleFlashImage(Image* weaponImage,
                                                                  SupportWeaponMuzzleFlashState* state,
                                                                  const std::shared_ptr<Engine::Sprite>& fallbackSprite) {
    if (!state || !weaponImage) return;
    if (!state->Image) {
        // A child that already carries the name is reused if it has an Image; otherwise a new
        // inactive one is created under the gun.
        Engine::Transform* child = weaponImage->transform()->Find(kMuzzleFlashImageName);
        Image* found = child ? child->gameObject()->GetComponent<Image>() : nullptr;
        if (!found) {
            auto* go = Engine::GameObject::CreateWith<RectTransform>(kMuzzleFlashImageName, weaponImage->transform());
            go->SetActive(false);
            found = go->AddComponent<Image>();
        }
        state->Image = found;
    }
    Image* flash = state->Image.get();
    if (flash->transform()->parent() != weaponImage->transform())
        flash->transform()->SetParent(weaponImage->transform(), false);
    RectTransform* rect = flash->rectTransform();
    state->Rect = rect;
    // Set on every call because the captured base holds no anchors or pivot, and its stored
    // position only makes sense with these.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    flash->raycastTarget = false;
    flash->maskable = true;
    flash->preserveAspect = false;
    flash->sprite = fallbackSprite;
    // Runs once per support gun. The player's captured layout is copied if there is one, so the
    // flashes sit alike on their guns; otherwise the default placement is used. Either way it
    // replaces the layout of a child found by name.
    if (!state->HasBaseTransform) {
        const auto& c = characters;
        if (c.playerWeaponMuzzleFlashImage && c.hasPlayerWeaponMuzzleFlashBaseTransform) {
            const Vector2 p = c.playerWeaponMuzzleFlashBaseAnchoredPosition;
            rect->SetAnchoredPosition3D({p.x, p.y, c.playerWeaponMuzzleFlashBaseLocalPositionZ});
            rect->SetSizeDelta(c.playerWeaponMuzzleFlashBaseSize);
            rect->SetLocalScale(c.playerWeaponMuzzleFlashBaseLocalScale);
            rect->SetLocalRotation(c.playerWeaponMuzzleFlashBaseLocalRotation);
        } else {
            PlaceDefaultFlash(rect);
            rect->SetLocalScale({1, 1, 1});
            rect->SetLocalRotation(Engine::Quaternion::identity);
        }
        // Must follow the layout above, since it records whatever the rect holds at this moment as
        // the resting state.
        CaptureSupportWeaponMuzzleFlashBaseTransform(state);
    }
    if (state->Timer <= 0) flash->gameObject()->SetActive(false);
}

// Call this while the flash is at rest. The recorded scale is the factor for every later swell, so
// capturing in mid-flash would enlarge all the flashes after it.
void BattleVisualsController::CaptureSupportWeaponMuzzleFlashBaseTransform(SupportWeaponMuzzleFlashState* state) {
    if (!state || !state->Image || !state->Rect) return;
    RectTransform* rect = state->Rect.get();
    state->BaseAnchoredPosition = rect->anchoredPosition();
    state->BaseLocalPositionZ = rect->anchoredPosition3D().z;
    state->BaseSize = rect->sizeDelta();
    state->BaseLocalScale = rect->localScale();
    state->BaseLocalRotation = rect->localRotation();
    state->BaseColor = state->Image->color();
    state->HasBaseTransform = true;
}

void BattleVisualsController::RestoreSupportWeaponMuzzleFlashTransform(SupportWeaponMuzzleFlashState* state) {
    // Does nothing until a base has been captured, so it can be called on a state whose flash
    // image was not yet made.
    if (!state || !state->HasBaseTransform || !state->Image || !state->Rect) return;
    RectTransform* rect = state->Rect.get();
    rect->SetAnchoredPosition3D({state->BaseAnchoredPosition.x, state->BaseAnchoredPosition.y, state->BaseLocalPositionZ});
    rect->SetSizeDelta(state->BaseSize);
    rect->SetLocalScale(state->BaseLocalScale);
    rect->SetLocalRotation(state->BaseLocalRotation);
    state->Image->SetColor(state->BaseColor);
}

// ---- the flash over time ---------------------------------------------------------------------

void BattleVisualsController::UpdatePlayerWeaponMuzzleFlash() {
    auto& c = characters;
    Image* flash = c.playerWeaponMuzzleFlashImage.get();
    RectTransform* rect = c.playerWeaponMuzzleFlashRect.get();
    if (!flash || !rect) return;
    // The active check lets an idle flash be hidden once, after which idle frames cost nothing
    // more.
    if (c.playerWeaponMuzzleFlashTimer <= 0) {
        if (flash->gameObject()->activeSelf()) HidePlayerWeaponMuzzleFlash();
        return;
    }
    if (!c.hasPlayerWeaponMuzzleFlashBaseTransform) CapturePlayerWeaponMuzzleFlashBaseTransform();
    // Zero in the active values means none were stored, as after a hide, and the component's own
    // settings stand in, with the same lower limits as in ResolveFlashLook.
    const float duration = c.activePlayerWeaponMuzzleFlashDuration > 0
                               ? c.activePlayerWeaponMuzzleFlashDuration
                               : std::max(0.01f, c.playerWeaponMuzzleFlashDuration);
    // Time is taken off before the size is worked out, so the first drawn frame has already begun
    // to swell, and the clamp stops a long frame from going below zero.
    c.playerWeaponMuzzleFlashTimer =
        std::max(0.f, c.playerWeaponMuzzleFlashTimer - static_cast<float>(Engine::Time::deltaTime));
    const float a = Arch(c.playerWeaponMuzzleFlashTimer, duration);
    const float start = c.activePlayerWeaponMuzzleFlashStartScale > 0
                            ? c.activePlayerWeaponMuzzleFlashStartScale
                            : std::max(0.01f, c.playerWeaponMuzzleFlashStartScale);
    const float peak = c.activePlayerWeaponMuzzleFlashPeakScale > 0
                           ? c.activePlayerWeaponMuzzleFlashPeakScale
                           : std::max(start, c.playerWeaponMuzzleFlashPeakScale);
    RestorePlayerWeaponMuzzleFlashTransform();
    // The swell multiplies the resting scale. With duration 0.1, start 0.5, peak 1.3 and 0.075 s
    // left, the arch is about 0.71 and the factor about 1.07; at 0.05 s left it reaches 1.3.
    rect->SetLocalScale(c.playerWeaponMuzzleFlashBaseLocalScale * (start + (peak - start) * std::clamp(a, 0.f, 1.f)));
    // A colour with zero alpha would be invisible, so the image's resting colour is used in its
    // place.
    flash->SetColor(c.activePlayerWeaponMuzzleFlashColor.a > 0 ? c.activePlayerWeaponMuzzleFlashColor
                                                               : c.playerWeaponMuzzleFlashBaseColor);
    if (c.playerWeaponMuzzleFlashTimer <= 0) HidePlayerWeaponMuzzleFlash();
}

void BattleVisualsController::UpdateSupportWeaponMuzzleFlash(int supportCharacter) {
    // Takes the character number, not the shooter index: character 2 is shooter 1. Character 1
    // leads to a null state, which the overload ignores.
    UpdateSupportWeaponMuzzleFlash(GetSupportWeaponMuzzleFlashState(supportCharacter - 1));
}

void BattleVisualsController::UpdateSupportWeaponMuzzleFlash(SupportWeaponMuzzleFlashState* state) {
    if (!state || !state->Image || !state->Rect) return;
    // The flash's parent is the gun image, as EnsureSupportWeaponMuzzleFlashImage arranges, so its
    // visibility tells whether the gun is showing.
    Engine::Transform* gun = state->Image->transform()->parent();
    if (state->Timer > 0 && gun && gun->gameObject()->activeInHierarchy()) {
        state->Timer = std::max(0.f, state->Timer - static_cast<float>(Engine::Time::deltaTime));
        const float a = Arch(state->Timer, std::max(0.01f, state->Duration));
        RestoreSupportWeaponMuzzleFlashTransform(state);
        state->Rect->SetLocalScale(state->BaseLocalScale *
                                   (state->StartScale + (state->PeakScale - state->StartScale) * std::clamp(a, 0.f, 1.f)));
        state->Image->SetColor(state->Color.a > 0 ? state->Color : state->BaseColor);
        if (state->Timer > 0) return;
    }
    // Reached when the flash has run out, was idle, or its gun is no longer visible. In the last
    // case the remaining time is dropped, so the flash does not resume when the gun returns.
    HideSupportWeaponMuzzleFlash(state);
}

// ---- hiding ----------------------------------------------------------------------------------

void BattleVisualsController::HidePlayerWeaponMuzzleFlash() {
    auto& c = characters;
    // Clearing the timer as well as the active values matters: the update treats a timer above
    // zero as a running flash and would show it with fallback values.
    c.playerWeaponMuzzleFlashTimer = 0;
    c.activePlayerWeaponMuzzleFlashDuration = 0;
    c.activePlayerWeaponMuzzleFlashStartScale = 0;
    c.activePlayerWeaponMuzzleFlashPeakScale = 0;
    c.activePlayerWeaponMuzzleFlashColor = {0, 0, 0, 0};
    RestorePlayerWeaponMuzzleFlashTransform();
    if (Image* flash = c.playerWeaponMuzzleFlashImage.get()) flash->gameObject()->SetActive(false);
}

void BattleVisualsController::HideSupportWeaponMuzzleFlash(SupportWeaponMuzzleFlashState* state) {
    if (!state) return;
    state->Timer = 0;
    state->Duration = 0;
    state->StartScale = 0;
    state->PeakScale = 0;
    state->Color = {0, 0, 0, 0};
    // Puts the rect back at its resting size and colour before hiding, so the next flash does not
    // start from the last frame's scale.
    RestoreSupportWeaponMuzzleFlashTransform(state);
    if (Image* flash = state->Image.get()) flash->gameObject()->SetActive(false);
}

// Covers both support guns whatever they are doing; a state without an image merely has its values
// zeroed.
void BattleVisualsController::HideSupportWeaponMuzzleFlashes() {
    HideSupportWeaponMuzzleFlash(&characters.supportCharacter2MuzzleFlash);
    HideSupportWeaponMuzzleFlash(&characters.supportCharacter3MuzzleFlash);
}

}  // namespace Quillfen::UI
