/*
 * Places, shows and layers the equipped drones frame by frame. Update binds the battle manager and
 * applies equip changes; LateUpdate then moves the drones, lays the shadows and sorts the
 * siblings, in that order, because the shadows and the sort read positions the follow step has
 * just written. followPositions holds each smoothed position without the bob, which is added only
 * when the image is moved, so smoothing and snap distances are not disturbed by it. A battle start
 * merely raises a flag, which the next follow pass uses up by snapping.
 */
#include "game/UI/GameplayDroneVisualController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/PetManager.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;

namespace {
bool IsShown(const RectTransform* rect) { return rect && rect->gameObject()->activeInHierarchy(); }
}  // namespace

std::shared_ptr<Engine::Sprite> GameplayDroneVisualController::CreateShadowSprite() {
    return BattleVisualsController::CreateShadowSprite();
}

// ---- lifecycle -------------------------------------------------------------------------------

void GameplayDroneVisualController::OnEnable() {
    EnsureShadowImages();
    TryBindBattleManager();
    // Forced because lastVisibleStates survives a disable: otherwise an unchanged slot would be
    // skipped and its drone would not be put back at its formation spot.
    RefreshVisibility(true);
}

void GameplayDroneVisualController::Update() {
    // Polled every frame because the manager can appear or be replaced after this component was
    // enabled. While it stays the same, the call returns before touching the event.
    TryBindBattleManager();
    RefreshVisibility(false);
}

void GameplayDroneVisualController::LateUpdate() {
    UpdateFollowing();
    // Shadows and the drawing order are only ever drawn; the shadows are still made, as a drawn
    // run makes them.
    const BattleVisualsController* view = CharacterVisuals();
    if (view && view->SkipsPixelOnlyWork()) {
        EnsureShadowImages();
        return;
    }
    UpdateShadows();
    ApplyRenderOrder();
}

void GameplayDroneVisualController::OnDisable() {
    UnbindBattleManager();
    for (auto* list : {&characterShadows, &droneShadows})
        for (auto& shadow : *list)
            if (Image* image = shadow.get()) image->gameObject()->SetActive(false);
    // Forgetting the hero's position keeps a move made while this component was disabled from
    // counting as a jump on the first follow pass afterwards.
    hasLastPlayerPosition = false;
    snapOnNextLateStep = false;
}

void GameplayDroneVisualController::OnDestroy() {
    // Only images still holding this component's own sprite are cleared; one given another sprite
    // keeps it. This must come before the reset, which would leave nothing to compare against.
    for (auto* list : {&characterShadows, &droneShadows})
        for (auto& shadow : *list)
            if (Image* image = shadow.get(); image && image->sprite == runtimeShadowSprite) image->sprite = nullptr;
    runtimeShadowSprite.reset();
}

// ---- binding ---------------------------------------------------------------------------------

void GameplayDroneVisualController::TryBindBattleManager() {
    // When a GameManager exists its answer is final, even a null one; the static instance is asked
    // only when there is no GameManager. A null result still unbinds the manager held so far.
    Combat::AutoBattleManager* battle = nullptr;
    if (auto* root = Managers::GameManager::Instance())
        battle = root->AutoBattleManager();
    else
        battle = Combat::AutoBattleManager::Instance();
    if (battle == battleManager.get()) return;
    UnbindBattleManager();
    battleManager = battle;
    if (battle)
        battleStartedConnection = battle->BattleStarted().Add(
            [this](const Data::StageLevelData&, const Data::CombatSimulationResult&) { OnBattleStarted(); });
}

void GameplayDroneVisualController::UnbindBattleManager() {
    // The handler captures this, so it has to be removed before the component goes away; OnDisable
    // relies on this call for that. With no manager held, only the local state is cleared.
    if (auto* battle = battleManager.get()) battle->BattleStarted().Remove(battleStartedConnection);
    battleStartedConnection = {};
    battleManager.reset();
}

void GameplayDroneVisualController::OnBattleStarted() { snapOnNextLateStep = true; }

// ---- visibility ------------------------------------------------------------------------------

void GameplayDroneVisualController::RefreshVisibility(bool force) {
    Managers::PetManager* pets = Managers::PetManager::Instance();
    if (!pets)
        if (auto* root = Managers::GameManager::Instance()) pets = root->PetManager();
    const std::vector<Data::PetSlot>* slots = pets ? &pets->EquippedSlots() : nullptr;
    RectTransform* player = playerRect.get();
    // The per-slot state arrays have three entries, so the count is capped by them; further drone
    // images are left untouched here.
    const int count = std::min(static_cast<int>(droneImages.size()), static_cast<int>(lastVisibleStates.size()));
    for (int i = 0; i < count; ++i) {
        Image* image = droneImages[i].get();
        if (!image) continue;
        const bool equipped = slots && i < static_cast<int>(slots->size()) && (*slots)[i].IsEquipped;
        Data::PetGrade grade = Data::PetGrade::D;
        int look = 0, variant = 0;
        if (equipped) {
            grade = (*slots)[i].Pet.Grade;
            variant = (*slots)[i].Pet.Variant;
            look = variant > 0 ? 1 : 0;
        }
        const bool becameVisible = equipped && (!hasAppliedVisibility || !lastVisibleStates[i]);
        const bool changed = equipped != lastVisibleStates[i] ||
                             (equipped && (grade != lastGrades[i] || look != lastVariants[i]));
        if (!force && hasAppliedVisibility && !changed) continue;
        if (equipped) {
            // A grade with the value 3 and variant 1 gives 2 x 2 + 1 = 5. An index out of range or
            // an empty entry leaves the image's current sprite in place.
            const int index = 2 * (static_cast<int>(grade) - 1) + std::clamp(variant, 0, 1);
            if (index >= 0 && index < static_cast<int>(gradeSprites.size()) && gradeSprites[index])
                image->sprite = gradeSprites[index];
            // A new grade or look on a drone already shown swaps only the sprite, so its follow
            // motion carries on. If there is no hero yet, followInitialized stays false and
            // UpdateFollowing snaps the drone into place later.
            if ((force || becameVisible) && player && i < static_cast<int>(formationOffsets.size())) {
                RectTransform* rect = image->rectTransform();
                // Sharing the hero's anchors makes both anchored positions count from the same
                // reference, so the formation offset can simply be added.
                rect->SetAnchors(player->anchorMin(), player->anchorMax());
                const Vector2 spot = GetFormationSpot(i, player->anchoredPosition());
                rect->SetAnchoredPosition(spot);
                followPositions[i] = spot;
                followVelocities[i] = {0, 0};
                followInitialized[i] = true;
            }
        } else {
            followPositions[i] = {0, 0};
            followVelocities[i] = {0, 0};
            followInitialized[i] = false;
        }
        image->gameObject()->SetActive(equipped);
        lastVisibleStates[i] = equipped;
        lastGrades[i] = grade;
        lastVariants[i] = look;
    }
    hasAppliedVisibility = true;
}

// ---- following -------------------------------------------------------------------------------

Vector2 GameplayDroneVisualController::GetFormationSpot(int slot, Vector2 heroPosition) const {
    const Vector2 spot = heroPosition + formationOffsets[slot];
    RectTransform* area = formationArea.get();
    RectTransform* player = playerRect.get();
    Image* image = slot < static_cast<int>(droneImages.size()) ? droneImages[slot].get() : nullptr;
    auto* parent = player ? dynamic_cast<RectTransform*>(player->parent()) : nullptr;
    if (!area || !parent || !image) return spot;
    // The area frames the main battle; the arenas have their own room.
    if (const auto* view = characterVisuals.get();
        view && (view->mineDefencePresentationActive || view->playMinigamePlaybackActive))
        return spot;
    // The area's corners in the hero's parent space, where anchored positions of anchors at the
    // parent's centre count from its rectangle's centre.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const auto& corner : area->GetWorldCorners()) {
        const auto local = parent->InverseTransformPoint(corner);
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
    }
    const Vector2 origin = parent->rect().center();
    // The margin treats the anchored position as the image's centre and leaves room for the bob.
    // An image 100 high with an amplitude of 16 needs 50 + 16 = 66, so an area from -300 to 300
    // around the origin holds the spot's y between -234 and 234.
    const Vector2 half = image->rectTransform()->rect().size() * 0.5f +
                         Vector2{0, enableHover ? std::max(0.f, hoverAmplitude) : 0.f};
    // An area too small for the drone puts the lower limit above the upper one, for which
    // std::clamp is undefined; the midpoint of the two limits is used instead.
    const auto clampAxis = [](float v, float a, float b) { return a <= b ? std::clamp(v, a, b) : (a + b) * 0.5f; };
    return {clampAxis(spot.x, lo.x - origin.x + half.x, hi.x - origin.x - half.x),
            clampAxis(spot.y, lo.y - origin.y + half.y, hi.y - origin.y - half.y)};
}

// A sine over time, shifted by a fixed phase per slot. With the defaults, 0.8 cycles per second
// makes one bob last 1.25 seconds, and 2.094 radians is about a third of a cycle, so three drones
// are evenly staggered.
float GameplayDroneVisualController::GetHoverOffset(int slot) const {
    if (!enableHover || hoverAmplitude <= 0) return 0;
    return hoverAmplitude *
           std::sin(hoverPhaseOffsetRadians * slot +
                    static_cast<float>(Engine::Time::time) * hoverCyclesPerSecond * 2 * std::numbers::pi_v<float>);
}

void GameplayDroneVisualController::UpdateFollowing() {
    RectTransform* player = playerRect.get();
    if (!followPlayer || !player) return;
    const float dt = static_cast<float>(Engine::Time::deltaTime);
    const Vector2 p = player->anchoredPosition();
    // Compares the hero's position with that of the previous pass. With the default limit of 250,
    // a step of 300 counts as a jump and the drones snap along instead of sweeping across the
    // screen.
    const bool heroJumped =
        hasLastPlayerPosition && Vector2::Distance(p, lastPlayerPosition) > std::max(1.f, playerResetSnapDistance);
    const int count = std::min(static_cast<int>(droneImages.size()), static_cast<int>(followVelocities.size()));
    for (int i = 0; i < count; ++i) {
        Image* image = droneImages[i].get();
        if (!image || !image->gameObject()->activeSelf() || i >= static_cast<int>(formationOffsets.size())) continue;
        const Vector2 target = GetFormationSpot(i, p);
        // Besides jumps and battle starts, a drone snaps when it has no follow position yet or has
        // fallen too far behind. A time step of zero also snaps, so SmoothDamp is only ever given
        // a positive one. The velocity is zeroed with each snap so that old motion does not carry
        // over.
        if (heroJumped || snapOnNextLateStep || !followInitialized[i] ||
            Vector2::Distance(followPositions[i], target) > std::max(1.f, followSnapDistance) || dt <= 0) {
            followPositions[i] = target;
            followVelocities[i] = {0, 0};
            followInitialized[i] = true;
        } else {
            // followVelocities keeps the speed between frames and must stay paired with its
            // position. The lower bounds keep a zero or negative tuning value from reaching the
            // smoothing time or the top speed.
            followPositions[i] = Engine::Mathf::SmoothDamp(followPositions[i], target, followVelocities[i],
                                                           std::max(0.01f, followSmoothTime),
                                                           std::max(1.f, followMaxSpeed), dt);
        }
        image->rectTransform()->SetAnchoredPosition(followPositions[i] + Vector2{0, GetHoverOffset(i)});
    }
    // Reached only with following on and a hero present, so a snap requested while following is
    // off stays pending until it resumes.
    lastPlayerPosition = p;
    hasLastPlayerPosition = true;
    snapOnNextLateStep = false;
}

// ---- shadows ---------------------------------------------------------------------------------

BattleVisualsController* GameplayDroneVisualController::CharacterVisuals() {
    if (!characterVisuals) characterVisuals = gameObject()->GetComponentInParent<BattleVisualsController>(true);
    return characterVisuals.get();
}

// Looks for a child of that name before creating one, so an existing image is adopted rather than
// doubled. The setup runs only when the reference is empty, and leaves the image inactive until
// UpdateShadow shows it. The hero must have a parent; EnsureShadowImages checks that first.
Image* GameplayDroneVisualController::EnsureShadowImage(Engine::Ref<Image>& shadow, const char* name) {
    auto* parent = playerRect ? playerRect->parent() : nullptr;
    if (!shadow) {
        Engine::Transform* found = parent->Find(name);
        Image* image = found ? found->gameObject()->GetComponent<Image>() : nullptr;
        if (!image) {
            auto* go = Engine::GameObject::CreateWith<RectTransform>(name, parent);
            go->SetActive(false);
            image = go->AddComponent<Image>();
        }
        shadow = image;
        image->sprite = runtimeShadowSprite;
        image->raycastTarget = false;
        image->maskable = true;
        image->preserveAspect = false;
        image->gameObject()->SetActive(false);
    }
    return shadow.get();
}

void GameplayDroneVisualController::EnsureShadowImages() {
    RectTransform* player = playerRect.get();
    if (!player || !player->parent()) return;
    if (!runtimeShadowSprite) runtimeShadowSprite = CreateShadowSprite();
    static const char* const kSupportShadowNames[2] = {"Support Character 2 Ground Shadow",
                                                       "Support Character 3 Ground Shadow"};
    static const char* const kDroneShadowNames[3] = {"Gameplay Drone 1 Ground Shadow", "Gameplay Drone 2 Ground Shadow",
                                                     "Gameplay Drone 3 Ground Shadow"};
    // Shadow 0 belongs to the hero and shadow k + 1 to support character k; UpdateShadows and
    // ApplyRenderOrder count on the same mapping.
    EnsureShadowImage(characterShadows[0], "Player Ground Shadow");
    const int supports = std::min(static_cast<int>(supportCharacterRects.size()), 2);
    for (int k = 0; k < supports; ++k) EnsureShadowImage(characterShadows[k + 1], kSupportShadowNames[k]);
    const int drones = std::min(static_cast<int>(droneImages.size()), 3);
    for (int j = 0; j < drones; ++j) EnsureShadowImage(droneShadows[j], kDroneShadowNames[j]);
}

void GameplayDroneVisualController::UpdateShadow(Image* shadow, RectTransform* owner, bool enabled,
                                                 Engine::Color color, Vector2 size, Vector2 offset,
                                                 const Vector2* positionOverride) {
    if (!shadow) return;
    // An owner hidden through one of its parents counts as hidden too, so no shadow is left behind
    // without its character.
    const bool active = enabled && IsShown(owner);
    shadow->gameObject()->SetActive(active);
    if (!active) return;
    RectTransform* rect = shadow->rectTransform();
    rect->SetAnchors(owner->anchorMin(), owner->anchorMax());
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition((positionOverride ? *positionOverride : owner->anchoredPosition()) + offset);
    rect->SetSizeDelta(size);
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalRotation(Engine::Quaternion::identity);
    shadow->SetColor(color);
}

void GameplayDroneVisualController::UpdateShadows() {
    EnsureShadowImages();
    const BattleVisualsController* view = CharacterVisuals();
    // The size factor scales the characters' shadow size and offset together, keeping the shadow
    // in proportion: 0.5 turns 190 x 48 at -120 into 95 x 24 at -60. Drone shadows take only the
    // opacity factor.
    const float sizeFactor = view ? view->GetMineDefenceCharacterSizeFactor() : 1.f;
    const float opacityFactor = view ? view->GetMineDefenceShadowOpacityFactor() : 1.f;
    const auto faded = [&](Engine::Color c) {
        c.a = std::clamp(c.a * opacityFactor, 0.f, 1.f);
        return c;
    };
    const Engine::Color characterColor = faded(characterShadowColor);
    UpdateShadow(characterShadows[0].get(), playerRect.get(), showCharacterShadows, characterColor,
                 characterShadowSize * sizeFactor, characterShadowOffset * sizeFactor, nullptr);
    for (int k = 0; k < static_cast<int>(supportCharacterRects.size()) && k + 1 < 3; ++k)
        UpdateShadow(characterShadows[k + 1].get(), supportCharacterRects[k].get(), showCharacterShadows,
                     characterColor, characterShadowSize * sizeFactor, characterShadowOffset * sizeFactor, nullptr);
    const Engine::Color droneColor = faded(droneShadowColor);
    for (int j = 0; j < static_cast<int>(droneShadows.size()); ++j) {
        Image* drone = j < static_cast<int>(droneImages.size()) ? droneImages[j].get() : nullptr;
        RectTransform* owner = drone ? drone->rectTransform() : nullptr;
        // The shadow stays on the ground while the drone bobs.
        Vector2 ground{0, 0};
        if (followInitialized[j])
            ground = followPositions[j];
        else if (owner)
            ground = owner->anchoredPosition() - Vector2{0, GetHoverOffset(j)};
        UpdateShadow(droneShadows[j].get(), owner, showDroneShadows, droneColor, droneShadowSize, droneShadowOffset,
                     &ground);
    }
}

// ---- draw order ------------------------------------------------------------------------------

void GameplayDroneVisualController::ApplyRenderOrder() {
    // Only active objects directly under the hero's parent take part, since sibling indices can be
    // compared only within one parent.
    RectTransform* player = playerRect.get();
    Engine::Transform* parent = player ? player->parent() : nullptr;
    if (!parent) return;
    renderOrder.clear();
    const auto shownShadow = [](const Engine::Ref<Image>& shadow) -> Image* {
        Image* image = shadow.get();
        return image && image->gameObject()->activeInHierarchy() ? image : nullptr;
    };
    const auto add = [&](RectTransform* rect, Image* shadow, int stableOrder, bool drone) {
        if (rect && rect->parent() == parent && rect->gameObject()->activeInHierarchy())
            renderOrder.push_back({rect, shadow, rect->anchoredPosition().y, stableOrder, drone});
    };
    add(player, shownShadow(characterShadows[0]), 0, false);
    const int supports = static_cast<int>(supportCharacterRects.size());
    for (int k = 0; k < supports; ++k)
        add(supportCharacterRects[k].get(), k + 1 < 3 ? shownShadow(characterShadows[k + 1]) : nullptr, k + 1, false);
    for (int j = 0; j < static_cast<int>(droneImages.size()); ++j) {
        Image* drone = droneImages[j].get();
        add(drone ? drone->rectTransform() : nullptr, j < 3 ? shownShadow(droneShadows[j]) : nullptr,
            supports + j + 1, true);
    }
    if (renderOrder.empty()) return;
    // The lowest index held by any unit or shadow is where the sorted group starts, so the group
    // keeps its place relative to the siblings before it.
    int index = renderOrder.front().rect->GetSiblingIndex();
    for (const auto& u : renderOrder) {
        index = std::min(index, u.rect->GetSiblingIndex());
        if (u.shadow && u.shadow->transform()->parent() == parent)
            index = std::min(index, u.shadow->transform()->GetSiblingIndex());
    }
    // stableOrder is unique, so the order is total: a plain sort gives the stable result without
    // the buffer a stable sort allocates every frame.
    std::sort(renderOrder.begin(), renderOrder.end(), [&](const RenderUnit& a, const RenderUnit& b) {
        // With drones on top, each character goes before each drone whatever their heights.
        // Otherwise the higher y comes first and is drawn behind: a character at 40 lies behind
        // one at 10.
        if (a.drone != b.drone && renderDronesAboveCharacters) return b.drone;
        if (a.sortY != b.sortY) return a.sortY > b.sortY;
        return a.stableOrder < b.stableOrder;
    });
    // All shadows get their indices before the first body does, so no shadow is drawn over a
    // character or drone of the group.
    for (const auto& u : renderOrder)
        if (u.shadow && u.shadow->transform()->parent() == parent) u.shadow->transform()->SetSiblingIndex(index++);
    for (const auto& u : renderOrder) u.rect->SetSiblingIndex(index++);
}

}  // namespace Quillfen::UI
