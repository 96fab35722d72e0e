/*
 * Runs the saucer wave of ship defence frame by frame on a UI canvas. Begin measures the screen,
 * the HUD and the ship once in canvas units and hides the template image, and Update then spawns,
 * moves, fires and lands hits until the controller's run is over. Saucers, bolts and impact
 * flashes sit in three lists that End empties, while health, timing and damage are asked of the
 * controller by enemy id. Since damage to the ship can end the run in the middle of a frame, the
 * loops check IsCurrentRun again before they go on. Squad calls read the same measured bounds to
 * aim, hit and walk around the ship.
 */
#include "game/Minigames/MineShipDefenceRuntime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/UIButtonSoundController.h"

namespace Quillfen::Minigames {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr const char* kMissingPartsWarning =
    "Ship Defence wave needs its authored saucer, ship, FX layer and art catalog.";
constexpr const char* kNoBandWarning = "Ship Defence has no clear spawn band between its authored top and bottom UI.";

// Rectangles that do not meet give a zero-sized result instead of a negative one. With x spans
// 0..10 and 20..30, xMin is 20 and xMax is raised from 10 to 20, so the width is 0 and later size
// checks reject it.
Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

// Gives null for an empty name without asking Resources, so callers have to cope with a null
// sprite.
std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    return Engine::Resources::Load<Engine::Sprite>(name);
}

Vector2 Sprite2DSize(const Engine::Sprite& sprite) { return {sprite.rect().width, sprite.rect().height}; }

}  // namespace

// Each step moves the fraction f on by 0.618 and wraps it at 1, so neighbours in the sequence land
// far apart however many come. The angle stays within 0.9 radians of straight right, or of
// straight left once pi is added. On the right side n = 0, 1, 2 give about -0.9, 0.21 and -0.48.
float MineShipDefenceRuntime::SpawnAngle(bool left, int n) {
    const double f = std::clamp(std::fmod(static_cast<double>(n) * 0.618034, 1.0), 0.0, 1.0);
    return static_cast<float>((left ? kPi : 0.0) + 1.8 * f - 0.9);
}

// Returns false, with the wave not started, when a needed part is missing or the UI leaves too
// little room. The HUD and control lists may hold nulls, and safeArea may be null, in which case
// the whole canvas is used.
bool MineShipDefenceRuntime::Begin(MineMinigameController* mine, Engine::Image* enemyTemplate,
                                   Engine::RectTransform* targetShip, Engine::RectTransform* canvas,
                                   Engine::RectTransform* safeArea, const std::vector<Engine::RectTransform*>& topHud,
                                   const std::vector<Engine::RectTransform*>& bottomControls,
                                   Engine::RectTransform* projectileLayer, Engine::Image* environmentImage) {
    // An earlier wave must be cleared first: End gives the template back its active state, which
    // is read again below. Without this, a restart would record the hidden state as the original
    // one.
    End();
    art_ = Data::MineDefenceArtCatalog::Load();
    if (!mine || !mine->IsRunning() || !enemyTemplate || !enemyTemplate->sprite || !targetShip || !canvas ||
        !projectileLayer || !art_ || !LoadSprite(art_->Projectile) || !LoadSprite(art_->Impact)) {
        Engine::Debug::LogWarning(kMissingPartsWarning);
        return false;
    }
    controller_ = mine;
    run_ = mine->LastResult();
    template_ = enemyTemplate;
    ship_ = targetShip;
    canvasRoot_ = canvas;
    effectsRoot_ = projectileLayer;
    // Every RectMask2D above the template is collected, because saucers are created under the same
    // parent and get clipped by the same masks. VisibleTargetArea later cuts the targeting area by
    // them.
    targetingMasks_.clear();
    for (auto* t = enemyTemplate->transform()->parent(); t; t = t->parent())
        for (auto* mask : t->gameObject()->GetComponents<Engine::RectMask2D>()) targetingMasks_.emplace_back(mask);
    // The battle view draws the saucers' health bars; it sits above the template, else elsewhere in the scene.
    battleVisuals_ = enemyTemplate->GetComponentInParent<UI::BattleVisualsController>(true);
    if (!battleVisuals_) battleVisuals_ = Engine::GameObject::FindObjectOfType<UI::BattleVisualsController>();
    // Stays null for an overlay canvas, which is drawn without a camera.
    canvasCamera_ = nullptr;
    if (auto* c = canvas->gameObject()->GetComponent<Engine::Canvas>();
        c && c->renderMode != Engine::RenderMode::ScreenSpaceOverlay)
        canvasCamera_ = c->worldCamera;
    templateWasActive_ = enemyTemplate->gameObject()->activeSelf();
    templateColor_ = enemyTemplate->color();

    // Pending layout has to be applied before measuring, otherwise the rectangles read below could
    // be those from before the last UI change.
    Engine::Canvas::ForceUpdateCanvases();
    screenBounds_ = BoundsInCanvas(canvas);
    spawnBand_ = BoundsInCanvas(safeArea ? safeArea : canvas);
    shipBounds_ = BoundsInCanvas(targetShip);
    bodyWidth_ = std::max(20.f, BoundsInCanvas(enemyTemplate->rectTransform()).width);
    // The band shrinks to the gap between the lowest HUD edge and the highest control edge. A safe
    // area of 0..1000 with a HUD reaching down to 900 and controls up to 200 leaves 200..900.
    float top = spawnBand_.yMax(), bottom = spawnBand_.yMin();
    for (auto* hud : topHud)
        if (hud) top = std::min(top, BoundsInCanvas(hud).yMin());
    for (auto* control : bottomControls)
        if (control) bottom = std::max(bottom, BoundsInCanvas(control).yMax());
    spawnBand_ = Rect::MinMaxRect(spawnBand_.xMin(), bottom, spawnBand_.xMax(), top);
    // Taken before the inset below, because targeting tests a saucer's whole rectangle, while the
    // spawn band limits its centre.
    visibleBattleBounds_ = Intersect(spawnBand_, screenBounds_);
    // Slightly more than half a body is cut from the top and bottom only. With a body width of
    // 100, a band of 200..900 becomes 255..845. The sides are left alone, and SpawnSaucer insets
    // them itself.
    const float inset = 0.55f * bodyWidth_;
    spawnBand_ = Rect::MinMaxRect(spawnBand_.xMin(), bottom + inset, spawnBand_.xMax(), top - inset);
    // The template has not been hidden at this point, so dropping the references is enough and its
    // active state needs no restoring.
    if (spawnBand_.width <= bodyWidth_ || spawnBand_.height <= bodyWidth_ || shipBounds_.width <= 0 ||
        shipBounds_.height <= 0) {
        Engine::Debug::LogWarning(kNoBandWarning);
        controller_ = nullptr;
        template_ = nullptr;
        run_ = nullptr;
        return false;
    }
    ApplyStageVisuals(run_ ? run_->StageNumber : 1, targetShip->gameObject()->GetComponent<Engine::Image>(),
                      environmentImage);
    leftSpawnCount_ = rightSpawnCount_ = 0;
    // Due immediately, so the first saucer comes with the first Update that finds the run current.
    nextSpawn_ = mine->Timer();
    active_ = true;
    enemyTemplate->gameObject()->SetActive(false);
    return true;
}

// Also reached from Begin, OnDisable and OnDestroy, so it has to work when no wave is running. The
// art catalog is kept, which lets DiamondPopupIcon still answer after the wave.
void MineShipDefenceRuntime::End(bool keepStageArt) {
    active_ = false;
    CancelShipDestruction();
    UI::UIButtonSoundController::StopSaucerFireSound();
    if (!keepStageArt) RestoreStageVisuals();
    for (auto& s : saucers_) DestroySaucerVisuals(*s);
    for (auto& shot : shots_)
        if (shot->Image) DestroyActor(shot->Image->gameObject());
    for (auto& impact : impacts_)
        if (impact.Image) DestroyActor(impact.Image->gameObject());
    saucers_.clear();
    // These are plain pointers to the saucers just released, so this list has to be emptied along
    // with the owning one.
    saucerRenderOrder_.clear();
    shots_.clear();
    impacts_.clear();
    if (template_) template_->gameObject()->SetActive(templateWasActive_);
    template_ = nullptr;
    controller_ = nullptr;
    run_ = nullptr;
    battleVisuals_ = nullptr;
    targetingMasks_.clear();
}

// Compares the result object itself, not its contents. If the controller has moved on to another
// run, its LastResult is a different object and this wave no longer counts as current.
bool MineShipDefenceRuntime::IsCurrentRun() const {
    return active_ && controller_ && controller_->IsRunning() && run_ && controller_->LastResult() == run_;
}

std::shared_ptr<Engine::Sprite> MineShipDefenceRuntime::DiamondPopupIcon() const {
    return art_ ? LoadSprite(art_->DiamondPopupIcon) : nullptr;
}

void MineShipDefenceRuntime::Update() {
    if (!active_) return;
    // The destruction sequence replaces the whole wave update and runs on unscaled time, so it
    // goes on even when the time scale is zero.
    if (destructionPlaying_) {
        UpdateDestruction(static_cast<float>(std::max(0.0, Engine::Time::unscaledDeltaTime)));
        return;
    }
    if (!IsCurrentRun() || !ship_ || !template_ || !canvasRoot_ || !effectsRoot_) {
        // Has to be read before End, which clears the controller and the run. A run that finished
        // by itself is cleaned up quietly, and the failure event is raised only if the run was
        // still going and a scene object had gone.
        const bool wasCurrent = IsCurrentRun();
        End();
        if (wasCurrent) runtimeFailed_.Raise();
        return;
    }
    auto* mine = controller_.get();
    if (mine->EnemiesSpawned() < mine->EnemiesRequired() && mine->Timer() >= nextSpawn_) {
        if (!SpawnSaucer()) {
            End();
            runtimeFailed_.Raise();
            return;
        }
        // Counted from now and not from the missed due time, so a slow frame delays later saucers
        // instead of bunching them. With an interval of 2, a saucer due at 4.0 but spawned at 4.3
        // puts the next one at 6.3.
        nextSpawn_ = mine->Timer() + mine->EnemySpawnInterval();
    }
    const float dt = static_cast<float>(std::max(0.0, Engine::Time::deltaTime));
    UpdateSaucers(dt);
    ApplySaucerRenderOrder();
    UpdateShots(dt);
    // A bolt landing in UpdateShots may have ended the run, so it is checked once more before the
    // flashes are touched.
    if (IsCurrentRun()) UpdateImpacts(dt);
}

void MineShipDefenceRuntime::OnDisable() { End(); }

void MineShipDefenceRuntime::OnDestroy() {
    End();
    // End leaves the shadow sprite alone, so it can outlast a wave and is let go with the
    // component.
    saucerShadowSprite_.reset();
}

// New objects take the template's layer, so cameras that filter by layer treat them like the
// template.
void MineShipDefenceRuntime::PrepareCreated(Engine::GameObject* object) const {
    if (template_) object->layer = template_->gameObject()->layer;
}

// Builds the saucer while inactive and shows it only after it is placed, registered and given its
// shadow and health bar. On failure it destroys the object and returns false, and Update then ends
// the wave.
bool MineShipDefenceRuntime::SpawnSaucer() {
    auto* tmpl = template_.get();
    auto* parent = tmpl->transform()->parent();
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Mine Saucer", parent);
    go->SetActive(false);
    PrepareCreated(go);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    const auto* src = tmpl->rectTransform();
    rt->SetAnchors(src->anchorMin(), src->anchorMax());
    rt->SetPivot(src->pivot());
    rt->SetSizeDelta(src->sizeDelta());
    rt->SetLocalScale(src->localScale());
    rt->SetLocalRotation(src->localRotation());
    auto* image = go->AddComponent<Engine::Image>();
    image->sprite = tmpl->sprite;
    image->preserveAspect = tmpl->preserveAspect;
    image->SetColor(tmpl->color());
    // Saucers must not catch pointer events meant for the UI beneath them.
    image->raycastTarget = false;

    const bool left = Engine::Random::value() < 0.5f;
    // Each side counts its own saucers, so the random choice of side does not disturb the even
    // spread of angles on either side.
    const int n = left ? leftSpawnCount_++ : rightSpawnCount_++;
    const float angle = SpawnAngle(left, n);
    const float r = ShipEdgeDistance({std::cos(angle), std::sin(angle)});
    // Distance from the ship's centre: its edge in that direction, then the gap, then half a body
    // so that the gap is measured to the saucer's rim. An edge at 100, a gap of 55 and a body of
    // 80 give 195.
    const float d = std::max(1.f, attackGap) + r + 0.5f * bodyWidth_;
    const Vector2 centre = shipBounds_.center();
    // The spot is kept on screen: a saucer parked past the edge would be cut in half, its money
    // clipped, and never targetable (only fully visible saucers are).
    const float halfBody = 0.55f * bodyWidth_;
    const float parkLeft = std::max(spawnBand_.xMin(), screenBounds_.xMin()) + halfBody;
    const float parkRight = std::min(spawnBand_.xMax(), screenBounds_.xMax()) - halfBody;
    const float x = centre.x + std::cos(angle) * d;
    // std::clamp needs its lower bound not to exceed the upper one, so on a screen too narrow for
    // both insets x is left as it is. The y limits already contain their inset from Begin.
    const Vector2 destination{parkLeft < parkRight ? std::clamp(x, parkLeft, parkRight) : x,
                              std::clamp(centre.y + std::sin(angle) * d, spawnBand_.yMin(), spawnBand_.yMax())};
    // One full body width past the outer edge of both band and screen, so the saucer starts out of
    // sight and flies in.
    const float startX = left ? std::min(spawnBand_.xMin(), screenBounds_.xMin()) - bodyWidth_
                              : std::max(spawnBand_.xMax(), screenBounds_.xMax()) + bodyWidth_;
    const Vector2 start{startX, Engine::Random::Range(spawnBand_.yMin(), spawnBand_.yMax())};
    int id = 0;
    // Placement is tried first, so a saucer that cannot be placed never takes an enemy id from the
    // controller.
    if (!PlaceImage(rt, start) || !controller_->TryRegisterEnemySpawn(id)) {
        DestroyActor(go);
        return false;
    }
    go->SetName("Mine Saucer " + std::to_string(id));
    auto saucer = std::make_shared<Saucer>();
    saucer->Id = id;
    saucer->Image = image;
    saucer->Position = start;
    saucer->Destination = destination;
    saucer->MaxHealth = controller_->GetEnemyHealth(id);
    // A random start within nearly a full turn of the sine keeps the saucers from bobbing in step.
    saucer->Phase = Engine::Random::value() * 6.28f;
    CreateSaucerShadow(*saucer);
    CreateSaucerHealthBar(*saucer);
    saucers_.push_back(saucer);
    go->SetActive(true);
    return true;
}

// Walks backwards so that erasing an entry does not shift those still to come. Dead saucers are
// removed here, on the frame after or during which the controller reports no health.
void MineShipDefenceRuntime::UpdateSaucers(float dt) {
    const double clock = controller_->Timer();
    for (size_t i = saucers_.size(); i-- > 0;) {
        if (!IsCurrentRun()) return;
        auto saucer = saucers_[i];
        if (!saucer->Image || controller_->GetEnemyHealth(saucer->Id) <= 0) {
            DestroySaucerVisuals(*saucer);
            saucers_.erase(saucers_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        saucer->Position = Vector2::MoveTowards(saucer->Position, saucer->Destination, std::max(1.f, movementSpeed) * dt);
        // The bob of up to 3 units goes only into the drawn point. Position stays free of it, so
        // arrival and aiming do not waver.
        const Vector2 drawn = saucer->Position + Vector2(0, 3.f * std::sin(saucer->Phase + 3.f * static_cast<float>(clock)));
        PlaceImage(saucer->Image->rectTransform(), drawn);
        UpdateSaucerShadow(*saucer);
        UpdateSaucerHealthBar(*saucer);
        // Squared distance, so a saucer counts as parked within one unit of its spot; until then
        // it neither charges nor fires.
        if ((saucer->Destination - saucer->Position).sqrMagnitude() > 1) continue;
        // A saucer that parks at 10.0 gets NextAttack 10.35, starts charging at about once and
        // fires at 10.35. With an attack interval of 2 the next attack is due at 12.35, so the
        // charge starts at 12.0.
        if (std::isinf(saucer->NextAttack)) saucer->NextAttack = clock + ChargeSeconds;
        if (saucer->FireAt < 0 && clock >= saucer->NextAttack - ChargeSeconds) saucer->FireAt = clock + ChargeSeconds;
        if (saucer->FireAt < 0) continue;
        if (clock >= saucer->FireAt) {
            FireBolt(*saucer);
            saucer->FireAt = -1;
            saucer->NextAttack = clock + controller_->EnemyAttackInterval();
            saucer->Image->SetColor(templateColor_);
        } else {
            // Brightness follows half a sine wave over the charge: 1.0 at the start, 1.18 halfway
            // through and 1.0 again at the shot. Alpha is left out so the saucer does not fade.
            const float k = 1.f + 0.18f * std::sin(kPi * static_cast<float>(clock - saucer->FireAt + ChargeSeconds) /
                                                    static_cast<float>(ChargeSeconds));
            saucer->Image->SetColor(
                Engine::Color(templateColor_.r * k, templateColor_.g * k, templateColor_.b * k, templateColor_.a));
        }
    }
}

// Aims once, at the hull point given for the saucer's present position; the bolt keeps that target
// for its whole flight.
void MineShipDefenceRuntime::FireBolt(Saucer& saucer) {
    const Vector2 target = GetShipImpactPoint(saucer.Position);
    Vector2 dir = target - saucer.Position;
    // A saucer exactly on its target would divide by zero, so the direction falls back to zero and
    // the bolt starts at the saucer's centre.
    dir = dir.magnitude() <= 1e-5f ? Vector2() : dir / dir.magnitude();
    auto sprite = LoadSprite(art_->Projectile);
    const float width = std::max(1.f, projectileWidth);
    const Vector2 size = sprite ? Sprite2DSize(*sprite) : Vector2(1, 1);
    // The height follows the sprite's proportions: a 200 by 100 sprite at width 126.75 is drawn
    // 63.375 high.
    auto* image = CreateEffect("Mine Energy Bolt", sprite, {width, width * size.y / std::max(0.001f, size.x)});
    const Vector2 start = saucer.Position + dir * (0.38f * bodyWidth_);
    PlaceImage(image->rectTransform(), start);
    const float degrees = std::atan2(dir.y, dir.x) * 180.f / kPi;
    // The angle is measured in the canvas plane, so the canvas's own rotation is applied first. At
    // 0 degrees the sprite points along the canvas's x axis.
    image->transform()->SetRotation(canvasRoot_->rotation() * Engine::Quaternion::Euler(0, 0, degrees));
    auto shot = std::make_shared<Shot>();
    shot->SourceId = saucer.Id;
    shot->Image = image;
    shot->Position = start;
    shot->Target = target;
    shots_.push_back(shot);
    UI::UIButtonSoundController::PlaySaucerFireSound(Engine::Resources::Load<Engine::AudioClip>(art_->SaucerFireSound));
}

void MineShipDefenceRuntime::UpdateShots(float dt) {
    for (size_t i = shots_.size(); i-- > 0;) {
        if (!IsCurrentRun()) return;
        auto shot = shots_[i];
        // Tested in both stages of a shot, so destroying the saucer also cancels a bolt that has
        // struck but whose damage is still waiting.
        if (controller_->GetEnemyHealth(shot->SourceId) <= 0) {
            if (shot->Image) DestroyActor(shot->Image->gameObject());
            shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (shot->DamageAt < 0) {
            // MoveTowards stops at the target instead of passing it, so the arrival test below
            // succeeds even after a long frame.
            shot->Position = Vector2::MoveTowards(shot->Position, shot->Target, std::max(1.f, projectileSpeed) * dt);
            if (shot->Image) PlaceImage(shot->Image->rectTransform(), shot->Position);
            if ((shot->Target - shot->Position).sqrMagnitude() > 0.01f) continue;
            if (shot->Image) DestroyActor(shot->Image->gameObject());
            shot->Image = nullptr;
            const float side = std::max(1.f, impactSize);
            auto* flash = CreateEffect("Mine Ship Impact", LoadSprite(art_->Impact), {side, side});
            PlaceImage(flash->rectTransform(), shot->Target);
            impacts_.push_back({flash, 0.f});
            UI::UIButtonSoundController::PlayShipImpactSound(
                Engine::Resources::Load<Engine::AudioClip>(art_->ShipImpactSound));
            // From here the shot has no image and only waits. A strike at 12.00 does its damage on
            // the first frame at or after 12.06.
            shot->DamageAt = controller_->Timer() + ImpactDamageDelay;
            continue;
        }
        if (controller_->Timer() < shot->DamageAt) continue;
        // The bolt leaves the list before the damage: a loss ends the run (and may empty the list)
        // inside ApplyShipDamage, and the loop must not touch the list afterwards.
        shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(i));
        controller_->ApplyShipDamage(controller_->EnemyAttackDamage());
        if (!IsCurrentRun()) return;
    }
}

void MineShipDefenceRuntime::UpdateImpacts(float dt) {
    for (size_t i = impacts_.size(); i-- > 0;) {
        auto& impact = impacts_[i];
        impact.Age += dt;
        if (!impact.Image || impact.Age >= ImpactLifetime) {
            if (impact.Image) DestroyActor(impact.Image->gameObject());
            impacts_.erase(impacts_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float t = impact.Age / ImpactLifetime;
        impact.Image->SetColor(Engine::Color(1, 1, 1, 1 - t));
        const float s = 0.85f + 0.25f * Engine::Mathf::Clamp01(t);
        impact.Image->transform()->SetLocalScale({s, s, s});
    }
}

// ---- squad side ----

bool MineShipDefenceRuntime::TryGetEnemyVisual(int enemyId, Engine::Image*& image) const {
    image = nullptr;
    if (!IsCurrentRun() || controller_->GetEnemyHealth(enemyId) <= 0) return false;
    for (const auto& s : saucers_)
        if (s->Id == enemyId && s->Image) {
            image = s->Image.get();
            return true;
        }
    return false;
}

// The padding is taken as left, bottom, right, top. The canvas and masks are measured on each
// call, while the battle bounds are those from Begin. Disabled or inactive masks do not clip and
// are skipped.
Rect MineShipDefenceRuntime::VisibleTargetArea() const {
    Rect area = Intersect(visibleBattleBounds_, BoundsInCanvas(canvasRoot_.get()));
    for (const auto& mask : targetingMasks_) {
        if (!mask || !mask->enabled() || !mask->gameObject()->activeInHierarchy()) continue;
        const Rect r = BoundsInCanvas(static_cast<Engine::RectTransform*>(mask->transform()));
        const auto& p = mask->padding;
        area = Intersect(area, Rect::MinMaxRect(r.xMin() + p.x, r.yMin() + p.y, r.xMax() - p.z, r.yMax() - p.w));
    }
    return area;
}

// The whole rectangle must lie inside the area, reduced by the margin on every side. With the left
// edge at 0, a saucer 100 wide counts once its centre reaches x = 70.
bool MineShipDefenceRuntime::FullyVisible(const Engine::Image* image) const {
    if (!image || !image->enabled() || !image->gameObject()->activeInHierarchy()) return false;
    const Rect area = VisibleTargetArea();
    if (area.width <= 2 * TargetEntryMargin || area.height <= 2 * TargetEntryMargin) return false;
    const Rect inner = Rect::MinMaxRect(area.xMin() + TargetEntryMargin, area.yMin() + TargetEntryMargin,
                                        area.xMax() - TargetEntryMargin, area.yMax() - TargetEntryMargin);
    const Rect b = BoundsInCanvas(image->rectTransform());
    return b.xMin() >= inner.xMin() && b.xMax() <= inner.xMax() && b.yMin() >= inner.yMin() && b.yMax() <= inner.yMax();
}

bool MineShipDefenceRuntime::CanTargetEnemy(int enemyId) const {
    Engine::Image* image = nullptr;
    return canvasRoot_ && TryGetEnemyVisual(enemyId, image) && FullyVisible(image);
}

// Compares squared distances, which order the same way without a root. On a tie the strict
// comparison keeps the earlier list entry, the one that spawned first. Without a match the id is 0
// and the image null.
bool MineShipDefenceRuntime::TryFindNearestEnemy(const Vector3& worldPoint, int& enemyId, Engine::Image*& image) const {
    enemyId = 0;
    image = nullptr;
    if (!IsCurrentRun()) return false;
    const Vector2 from = ActorPositionInCanvas(worldPoint);
    float best = std::numeric_limits<float>::infinity();
    for (const auto& s : saucers_) {
        if (!s->Image || controller_->GetEnemyHealth(s->Id) <= 0 || !FullyVisible(s->Image.get())) continue;
        const float d = (s->Position - from).sqrMagnitude();
        if (d < best) {
            best = d;
            enemyId = s->Id;
            image = s->Image.get();
        }
    }
    return image != nullptr;
}

bool MineShipDefenceRuntime::ApplyPlayerHit(const MinigameRunResultPtr& expectedRun, int enemyId, double damage) {
    double removed = 0, money = 0;
    return ApplyPlayerHit(expectedRun, enemyId, damage, removed, money);
}

bool MineShipDefenceRuntime::ApplyPlayerHit(const MinigameRunResultPtr& expectedRun, int enemyId, double damage,
                                            double& healthRemoved) {
    double money = 0;
    return ApplyPlayerHit(expectedRun, enemyId, damage, healthRemoved, money);
}

// The caller passes the run in which the attack began, so a late hit cannot touch an enemy of
// another run that has the same id. The target must also still be fully visible.
bool MineShipDefenceRuntime::ApplyPlayerHit(const MinigameRunResultPtr& expectedRun, int enemyId, double damage,
                                            double& healthRemoved, double& moneyEarned) {
    healthRemoved = moneyEarned = 0;
    if (!IsCurrentRun() || !expectedRun || expectedRun != run_ || !CanTargetEnemy(enemyId)) return false;
    auto* mine = controller_.get();
    const double before = mine->GetEnemyHealth(enemyId);
    if (!mine->ApplyEnemyDamage(enemyId, damage, moneyEarned)) return false;
    // Reports what was really lost, not what was dealt: if 50 damage takes an enemy from 30 to 0,
    // this is 30.
    healthRemoved = std::max(0.0, before - mine->GetEnemyHealth(enemyId));
    return true;
}

Vector2 MineShipDefenceRuntime::ActorPositionInCanvas(const Vector3& worldPoint) const {
    if (!canvasRoot_) return {};
    const Vector3 local = canvasRoot_->InverseTransformPoint(worldPoint);
    return {local.x, local.y};
}

// Reverses ActorPositionInCanvas but puts the point at depth 0 on the canvas. The canvas must be
// present, which MoveActor checks first.
Vector3 MineShipDefenceRuntime::CanvasToWorld(Vector2 canvasPoint) const {
    return canvasRoot_->TransformPoint(Vector3(canvasPoint.x, canvasPoint.y, 0));
}

// Works in canvas units and returns a world point; without a current run the point comes back
// unchanged. The ship is treated as an ellipse widened by the actor's radius.
Vector3 MineShipDefenceRuntime::MoveActor(const Vector3& worldPoint, Vector2 delta, float radius,
                                          bool steerAroundShip) const {
    if (!IsCurrentRun() || !canvasRoot_) return worldPoint;
    const Vector2 c = ActorPositionInCanvas(worldPoint);
    Vector2 t = c + delta;
    const Vector2 centre = shipBounds_.center();
    // A 200 by 100 ship and a radius of 20 give half axes of 120 and 70.
    const float a = std::max(1.f, shipBounds_.width / 2 + radius), b = std::max(1.f, shipBounds_.height / 2 + radius);
    const auto inside = [&](Vector2 p) {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        return dx * dx / (a * a) + dy * dy / (b * b) < 1;
    };
    if (inside(t)) {
        const Vector2 fromCentre = c - centre;
        if (steerAroundShip && delta.sqrMagnitude() > 1e-4f && fromCentre.sqrMagnitude() > 1e-4f) {
            // The outward normal of the ellipse at the actor's side. Of its two tangents, the sign
            // of the cross product picks the one that runs with the wanted move: normal (1, 0) and
            // delta (-5, -1) give (0, -1). The step keeps its full length.
            Vector2 n(fromCentre.x / (a * a), fromCentre.y / (b * b));
            n = n.magnitude() <= 1e-5f ? Vector2() : n / n.magnitude();
            const Vector2 tangent = n.x * delta.y - n.y * delta.x < 0 ? Vector2(n.y, -n.x) : Vector2(-n.y, n.x);
            t = c + tangent * delta.magnitude();
        }
        // Scales the offset out to the ellipse's edge. With half axes 120 and 70, an offset of
        // (60, 0) has s = 0.5 and becomes (120, 0). A point at the very centre has no direction,
        // so it is sent towards negative y.
        Vector2 o = t - centre;
        if (o.sqrMagnitude() < 1e-4f) o = Vector2(0, -1);
        const float s = std::sqrt(o.x * o.x / (a * a) + o.y * o.y / (b * b));
        if (s < 1) t = centre + o / std::max(1e-4f, s);
    }
    // Unlike std::clamp, this stays defined when the radius is so large that lo exceeds hi. It
    // runs last, so the band's limits take precedence over the ship's outline.
    const auto clampAxis = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    t.x = clampAxis(t.x, spawnBand_.xMin() + radius, spawnBand_.xMax() - radius);
    t.y = clampAxis(t.y, spawnBand_.yMin() + radius, spawnBand_.yMax() - radius);
    return CanvasToWorld(t);
}

// A zero move skips the steering and leaves just the push out of the ship and the clamp to the
// band.
Vector3 MineShipDefenceRuntime::ClampActorPosition(const Vector3& worldPoint, float radius) const {
    return MoveActor(worldPoint, Vector2(), radius, false);
}

}  // namespace Quillfen::Minigames
