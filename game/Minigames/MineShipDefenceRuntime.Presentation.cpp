// Placement, layering, stage art and the ship's destruction sequence.
#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Math/Mathf.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/MineShipDefenceRuntime.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/UIButtonSoundController.h"
#include "engine/Audio/AudioClip.h"

namespace Quillfen::Minigames {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr const char* kShadowSpriteName = "MineDefence.SaucerShadow";
}

// Gives the upright box around a rectangle in the canvas root's local space; a rotated rectangle
// gets the larger box that encloses its corners. A null rectangle or missing root gives an empty
// box.
Rect MineShipDefenceRuntime::BoundsInCanvas(const Engine::RectTransform* rect) const {
    if (!rect || !canvasRoot_) return {};
    corners_ = rect->GetWorldCorners();
    // Starting from the infinities lets the first corner set all four limits.
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (const auto& w : corners_) {
        const Vector3 p = canvasRoot_->InverseTransformPoint(w);
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Finds the local x and y that the matrix maps to the given point, by inverting its upper-left 2x2
// part and ignoring z. With scale 2 and offset (10, 0), the point (30, 8) gives (10, 4). On
// failure local stays at zero.
bool MineShipDefenceRuntime::TryProjectOverlayPosition(const Engine::Matrix4x4& m, const Vector3& w, Vector2& local) {
    local = Vector2();
    const double det = double(m(0, 0)) * m(1, 1) - double(m(0, 1)) * m(1, 0);
    // A parent with zero scale or turned edge-on has no inverse. The limit is an area: a uniform
    // scale below about 0.001 already counts as flat.
    if (!std::isfinite(det) || std::abs(det) < 1e-6) return false;
    const double dx = w.x - m(0, 3), dy = w.y - m(1, 3);
    const double x = (m(1, 1) * dx - m(0, 1) * dy) / det;
    const double y = (m(0, 0) * dy - m(1, 0) * dx) / det;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    local = Vector2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Moves a rectangle to a position given in canvas root space, whatever its own parent is, by going
// through world space into the parent's local space. When it returns false the rectangle has not
// moved, so callers hide or drop the picture.
bool MineShipDefenceRuntime::PlaceImage(Engine::RectTransform* rect, Vector2 canvasPosition) const {
    if (!rect || !canvasRoot_) return false;
    auto* parent = dynamic_cast<Engine::RectTransform*>(rect->parent());
    if (!parent) return false;
    const Vector3 world = canvasRoot_->TransformPoint(Vector3(canvasPosition.x, canvasPosition.y, 0));
    Vector2 local;
    // With no canvas camera there is no screen projection to go through, so the parent's matrix is
    // inverted directly.
    if (!canvasCamera_) {
        if (!TryProjectOverlayPosition(parent->localToWorldMatrix(), world, local)) return false;
    } else {
        const Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(canvasCamera_.get(), world);
        if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, canvasCamera_.get(),
                                                                              local))
            return false;
    }
    // Zero depth keeps the picture in its parent's plane.
    rect->SetLocalPosition(Vector3(local.x, local.y, 0));
    return true;
}

// Creates a picture under the effects root with a size but no position; the caller must place it
// with PlaceImage, as the ship's destruction does.
Engine::Image* MineShipDefenceRuntime::CreateEffect(const std::string& effectName,
                                                    std::shared_ptr<Engine::Sprite> sprite, Vector2 size) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(effectName, nullptr);
    PrepareCreated(go);
    go->transform()->SetParent(effectsRoot_.get(), false);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    auto* image = go->AddComponent<Engine::Image>();
    image->sprite = std::move(sprite);
    // Effects are only decoration and must not catch touches meant for the controls below.
    image->raycastTarget = false;
    return image;
}

void MineShipDefenceRuntime::DestroyActor(Engine::GameObject* object) {
    if (!object) return;
    // Hidden at once, so the object is not drawn even if its removal comes later.
    object->SetActive(false);
    Engine::Object::Destroy(object);
}

// Prefers the picture that carries the stage art and falls back to the one on the ship object. The
// result can be null.
Engine::Image* MineShipDefenceRuntime::ShipImage() const {
    if (stageShipImage_) return stageShipImage_.get();
    return ship_ ? ship_->gameObject()->GetComponent<Engine::Image>() : nullptr;
}

// Returns where the ray from the centre of the area through the point crosses the inscribed
// ellipse. For a 6 x 4 area centred at 0, the point (10, 0) gives (3, 0). A point inside the
// ellipse is pushed out to its edge.
Vector2 MineShipDefenceRuntime::GetEllipseImpactPoint(const Rect& area, Vector2 point) {
    const Vector2 c = area.center();
    // The minimum half-axes prevent a division by zero for an empty area.
    const float a = std::max(0.001f, area.width / 2), b = std::max(0.001f, area.height / 2);
    const Vector2 d = point - c;
    // At the centre there is no direction to follow, so the centre itself is returned.
    if (d.sqrMagnitude() < 1e-6f) return c;
    const Vector2 n = d.magnitude() <= 1e-5f ? Vector2() : d / d.magnitude();
    return c + n / std::sqrt(n.x * n.x / (a * a) + n.y * n.y / (b * b));
}

// Works out where a shot from the attacker's canvas position meets the ship. It finds the area the
// picture really fills, cuts the stage's impact area from it, picks a point on that ellipse in
// ship space and converts it back to canvas space. The ship and canvas root must be set.
Vector2 MineShipDefenceRuntime::GetShipImpactPoint(Vector2 attacker) const {
    Rect area = ship_->rect();
    // A picture that keeps its aspect ratio may leave part of the rectangle empty, and shots must
    // not stop in that empty part.
    if (auto* image = ShipImage(); image && image->sprite && image->preserveAspect) {
        const Rect sr = image->sprite->rect();
        const float s = sr.width / std::max(0.001f, sr.height);
        const Vector2 pivot = ship_->pivot();
        if (s > area.width / std::max(0.001f, area.height)) {
            const float h = area.width / s;
            area = Rect(area.x, area.y + (area.height - h) * pivot.y, area.width, h);
        } else {
            // A square sprite in a 200 x 100 rectangle is drawn 100 wide; with a pivot of 0.5 it
            // starts 50 from the left edge.
            const float w = area.height * s;
            area = Rect(area.x + (area.width - w) * pivot.x, area.y, w, area.height);
        }
    }
    // The impact area is given in fractions of the drawn picture, so it follows the ship's size.
    // Without an art set, a fixed area near the middle is used.
    const Rect f = art_ ? art_->GetStageImpactArea(run_ ? run_->StageNumber : 1) : Rect(0.35f, 0.39f, 0.3f, 0.26f);
    const Rect impact(area.x + area.width * f.x, area.y + area.height * f.y, area.width * f.width,
                      area.height * f.height);
    // Maps ship space to canvas space. It is inverted to bring the attacker in and applied
    // forwards to bring the result out.
    const Engine::Matrix4x4 m = canvasRoot_->worldToLocalMatrix() * ship_->localToWorldMatrix();
    Vector2 inShip;
    // The centre of the impact area remains the answer if the matrix cannot be inverted.
    Vector2 result = impact.center();
    if (TryProjectOverlayPosition(m, Vector3(attacker.x, attacker.y, 0), inShip))
        result = GetEllipseImpactPoint(impact, inShip);
    const Vector3 back = m.MultiplyPoint3x4(Vector3(result.x, result.y, 0));
    return {back.x, back.y};
}

// Distance from the ship's centre to the ellipse inside shipBounds_ along a direction, which must
// have length 1. Bounds of 200 x 100 give 100 sideways and 50 upwards.
float MineShipDefenceRuntime::ShipEdgeDistance(Vector2 direction) const {
    const float a = std::max(1.f, shipBounds_.width / 2), b = std::max(1.f, shipBounds_.height / 2);
    return 1.f / std::sqrt(direction.x * direction.x / (a * a) + direction.y * direction.y / (b * b));
}

// ---- shadows ----

void MineShipDefenceRuntime::CreateSaucerShadow(Saucer& saucer) {
    // Loaded for the first saucer and then shared by later ones.
    if (!saucerShadowSprite_) saucerShadowSprite_ = Engine::Resources::Load<Engine::Sprite>(kShadowSpriteName);
    auto* parent = template_->transform()->parent();
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(
        "Mine Saucer Ground Shadow " + std::to_string(saucer.Id), nullptr);
    // Kept inactive while it is built; UpdateSaucerShadow shows it once it has a valid position.
    go->SetActive(false);
    PrepareCreated(go);
    go->transform()->SetParent(parent, false);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    const float w = template_->rectTransform()->rect().width;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // A template 100 wide gets a flat shadow of 72 x 16.
    rt->SetSizeDelta({0.72f * w, 0.16f * w});
    rt->SetLocalScale(template_->transform()->localScale());
    rt->SetLocalRotation(template_->transform()->localRotation());
    // Takes the saucer picture's place among the siblings so that the shadow is drawn beneath it.
    rt->SetSiblingIndex(saucer.Image->transform()->GetSiblingIndex());
    auto* image = go->AddComponent<Engine::Image>();
    image->sprite = saucerShadowSprite_;
    image->SetColor(Engine::Color(0, 0, 0, 0.3f));
    image->raycastTarget = false;
    saucer.Shadow = image;
    UpdateSaucerShadow(saucer);
}

void MineShipDefenceRuntime::UpdateSaucerShadow(Saucer& saucer) {
    if (!saucer.Shadow) return;
    // The shadow lies 0.35 body widths below the saucer, 35 units for a width of 100, and is
    // hidden whenever it cannot be placed.
    const bool placed =
        PlaceImage(saucer.Shadow->rectTransform(), saucer.Position - Vector2(0, 0.35f * bodyWidth_));
    saucer.Shadow->gameObject()->SetActive(placed);
}

void MineShipDefenceRuntime::CreateSaucerHealthBar(Saucer& saucer) {
    auto* view = battleVisuals_.get();
    // A saucer without a health bar is valid; the update and removal methods check for a missing
    // one.
    if (!view || !effectsRoot_) return;
    Engine::Image* fill = nullptr;
    Engine::RectTransform* fillRect = nullptr;
    Engine::Image* bar = view->CreateMineDefenceEnemyHealthBar(effectsRoot_.get(), saucer.Id, fill, fillRect);
    if (!bar) return;
    PrepareCreated(bar->gameObject());
    saucer.HealthBar = bar;
    saucer.HealthBarFill = fill;
    saucer.HealthBarFillRect = fillRect;
}

void MineShipDefenceRuntime::UpdateSaucerHealthBar(Saucer& saucer) {
    auto* view = battleVisuals_.get();
    if (!view || !saucer.HealthBar || !saucer.Image) return;
    view->UpdateMineDefenceEnemyHealthBar(saucer.HealthBar.get(), saucer.HealthBarFill.get(),
                                          saucer.HealthBarFillRect.get(), controller_->GetEnemyHealth(saucer.Id),
                                          saucer.MaxHealth);
    // The view can leave the bar inactive, and then there is nothing to position.
    if (!saucer.HealthBar->gameObject()->activeSelf()) return;
    const Vector3 top = view->GetMineDefenceEnemyHealthBarTop(saucer.Image.get());
    const Vector3 local = canvasRoot_->InverseTransformPoint(top);
    auto* bar = saucer.HealthBar->rectTransform();
    // Half the bar's scaled height is added so that its lower edge, not its middle, keeps the gap
    // above the saucer. The absolute value keeps the lift upwards when the scale is mirrored.
    const float lift = UI::BattleVisualsController::MineDefenceEnemyHealthBarHeadGap +
                       0.5f * bar->rect().height * std::abs(bar->localScale().y);
    if (!PlaceImage(bar, {local.x, local.y + lift})) saucer.HealthBar->gameObject()->SetActive(false);
}

// Removes only the pictures; the entry in saucers_ is left to the caller.
void MineShipDefenceRuntime::DestroySaucerVisuals(Saucer& saucer) {
    if (saucer.HealthBar) DestroyActor(saucer.HealthBar->gameObject());
    if (saucer.Shadow) DestroyActor(saucer.Shadow->gameObject());
    if (saucer.Image) DestroyActor(saucer.Image->gameObject());
}

// ---- draw order ----

int MineShipDefenceRuntime::CompareSaucerRenderOrder(const Saucer& first, const Saucer& second) {
    // Higher saucers sort first and are drawn behind lower ones, so y 50 comes before y 20. Equal
    // heights fall back to the id, which stops overlapping saucers from swapping places between
    // updates.
    if (first.Position.y != second.Position.y) return first.Position.y > second.Position.y ? -1 : 1;
    return first.Id < second.Id ? -1 : (first.Id > second.Id ? 1 : 0);
}

void MineShipDefenceRuntime::ApplySaucerRenderOrder() {
    if (!IsCurrentRun() || !template_) return;
    auto* parent = template_->transform()->parent();
    if (!parent) return;
    saucerRenderOrder_.clear();
    // The lowest index now used by the saucers becomes the start of their block, so siblings below
    // it keep their places and each move only pulls an item down from a later place.
    int slot = INT32_MAX, barSlot = INT32_MAX;
    for (auto& s : saucers_) {
        if (!s->Image || s->Image->transform()->parent() != parent) continue;
        saucerRenderOrder_.push_back(s.get());
        slot = std::min(slot, s->Image->transform()->GetSiblingIndex());
        if (s->Shadow && s->Shadow->transform()->parent() == parent)
            slot = std::min(slot, s->Shadow->transform()->GetSiblingIndex());
        if (s->HealthBar && effectsRoot_ && s->HealthBar->transform()->parent() == effectsRoot_.get())
            barSlot = std::min(barSlot, s->HealthBar->transform()->GetSiblingIndex());
    }
    if (saucerRenderOrder_.empty()) return;
    std::stable_sort(saucerRenderOrder_.begin(), saucerRenderOrder_.end(),
                     [](const Saucer* a, const Saucer* b) { return CompareSaucerRenderOrder(*a, *b) < 0; });
    // All shadows come before all pictures, so no shadow covers another saucer. Three saucers
    // starting at slot 4 use 4 to 6 for shadows and 7 to 9 for pictures.
    int next = slot;
    for (auto* s : saucerRenderOrder_)
        if (s->Shadow && s->Shadow->transform()->parent() == parent) s->Shadow->transform()->SetSiblingIndex(next++);
    for (auto* s : saucerRenderOrder_) s->Image->transform()->SetSiblingIndex(next++);
    if (barSlot == INT32_MAX) return;
    // Bars live under the effects root with their own indexes, but follow the same back-to-front
    // order.
    next = barSlot;
    for (auto* s : saucerRenderOrder_)
        if (s->HealthBar && s->HealthBar->transform()->parent() == effectsRoot_.get())
            s->HealthBar->transform()->SetSiblingIndex(next++);
}

// ---- stage art ----

void MineShipDefenceRuntime::ApplyStageVisuals(int stage, Engine::Image* spaceshipImage,
                                               Engine::Image* environmentImage) {
    // A stage without its own art returns early and leaves the scene's pictures as they are.
    std::shared_ptr<Engine::Sprite> shipSprite, environmentSprite;
    if (!art_ || !art_->TryGetStageVisuals(stage, shipSprite, environmentSprite)) return;
    if (!spaceshipImage || !environmentImage) {
        Engine::Debug::LogWarning("Defend stage art needs the existing spaceship and environment Images.");
        return;
    }
    stageShipImage_ = spaceshipImage;
    stageEnvironmentImage_ = environmentImage;
    // The originals are read from the live pictures, so RestoreStageVisuals must run before art is
    // applied again; otherwise stage art would be saved as the original.
    originalShipSprite_ = spaceshipImage->sprite;
    originalEnvironmentSprite_ = environmentImage->sprite;
    appliedShipSprite_ = shipSprite;
    appliedEnvironmentSprite_ = environmentSprite;
    spaceshipImage->sprite = shipSprite;
    spaceshipImage->SetVerticesDirty();
    environmentImage->sprite = environmentSprite;
    environmentImage->SetVerticesDirty();
}

void MineShipDefenceRuntime::RestoreStageVisuals() {
    // Restored only while the picture still shows the sprite applied here, so a sprite set by
    // other code since then is not overwritten.
    if (stageShipImage_ && stageShipImage_->sprite == appliedShipSprite_) {
        stageShipImage_->sprite = originalShipSprite_;
        stageShipImage_->SetVerticesDirty();
    }
    if (stageEnvironmentImage_ && stageEnvironmentImage_->sprite == appliedEnvironmentSprite_) {
        stageEnvironmentImage_->sprite = originalEnvironmentSprite_;
        stageEnvironmentImage_->SetVerticesDirty();
    }
    // With everything cleared, a second restore does nothing.
    stageShipImage_ = stageEnvironmentImage_ = nullptr;
    originalShipSprite_ = originalEnvironmentSprite_ = appliedShipSprite_ = appliedEnvironmentSprite_ = nullptr;
}

// ---- destruction ----

bool MineShipDefenceRuntime::TryPlayShipDestruction(const MinigameRunResultPtr& expectedRun,
                                                    std::function<void()> completed) {
    // A repeated request for the same run reports success but does not store its callback; the
    // first one stays in force.
    if (destructionPlaying_) return expectedRun && expectedRun == run_;
    // Only a lost and finished run qualifies: the record must be the current one, the controller
    // stopped and the ship's health at 0.
    if (!active_ || !run_ || run_ != expectedRun || run_->Passed) return false;
    if (!controller_ || controller_->IsRunning() || controller_->ShipHealth() > 0) return false;
    // Everything up to the ship image is checked before any state changes, so a refusal here
    // leaves the scene untouched and the callback uncalled.
    if (!ship_ || !template_ || !effectsRoot_ || !canvasRoot_ || !art_) return false;
    auto controller = Engine::Resources::Load<Engine::AnimatorController>(art_->ShipDestructionAnimator);
    if (!controller) return false;
    const auto clips = controller->animationClips();
    if (clips.empty() || !clips.front()) return false;
    auto* shipImage = ShipImage();
    if (!shipImage) return false;

    // The ship's look and place are saved before the shake and fade, for CancelShipDestruction to
    // put back.
    destructionShipImage_ = shipImage;
    destructionShipColor_ = shipImage->color();
    destructionShipPosition_ = ship_->localPosition();
    destructionAge_ = 0;
    // The length of the first clip sets the duration within 0.1 to 3 seconds, so a clip of 5
    // seconds is ended at 3.
    destructionDuration_ = std::clamp(clips.front()->length(), 0.1f, 3.f);
    destructionCompleted_ = std::move(completed);
    destructionPlaying_ = true;

    UI::UIButtonSoundController::StopSaucerFireSound();
    // The pictures must go before the lists are cleared, as the lists are what leads to them.
    for (auto& shot : shots_)
        if (shot->Image) DestroyActor(shot->Image->gameObject());
    for (auto& impact : impacts_)
        if (impact.Image) DestroyActor(impact.Image->gameObject());
    shots_.clear();
    impacts_.clear();

    const Rect f = art_->GetStageImpactArea(run_->StageNumber);
    const Rect local = ship_->rect();
    // Clamping keeps the explosion's centre within the ship's rectangle even if the art's area
    // reaches outside it.
    const Vector2 fraction(Engine::Mathf::Clamp01(f.center().x), Engine::Mathf::Clamp01(f.center().y));
    const Vector3 centre = ship_->TransformPoint(
        Vector3(local.x + local.width * fraction.x, local.y + local.height * fraction.y, 0));
    const Rect shipCanvas = BoundsInCanvas(ship_.get());
    // The explosion is a square based on the longer side: a ship of 200 x 120 gets 250 x 250.
    const float side = 1.25f * std::max(shipCanvas.width, shipCanvas.height);
    auto* explosion = CreateEffect("Mine Ship Destruction", nullptr, {side, side});
    explosion->SetColor(Engine::Color(1, 1, 1, 1));
    destructionImage_ = explosion;
    const Vector3 inCanvas = canvasRoot_->InverseTransformPoint(centre);
    // An explosion that cannot be placed undoes the whole start, including the stored callback,
    // and the caller sees false.
    if (!PlaceImage(explosion->rectTransform(), {inCanvas.x, inCanvas.y})) {
        CancelShipDestruction();
        return false;
    }
    auto* animator = explosion->gameObject()->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // Unscaled time lets the explosion play on while game time is paused.
    animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    animator->cullingMode = Engine::AnimatorCullingMode::AlwaysAnimate;
    animator->Play("Explosion", 0, 0.f);
    // Applies the first frame at once; the image was created without a sprite and would otherwise
    // show as a plain white square.
    animator->Update(0);
    UI::UIButtonSoundController::PlayShipDestructionSound(
        Engine::Resources::Load<Engine::AudioClip>(art_->ShipDestructionSound));
    return true;
}

void MineShipDefenceRuntime::UpdateDestruction(float dt) {
    destructionAge_ += dt;
    const float age = destructionAge_;
    if (ship_ && destructionShipImage_) {
        // The shake starts at 3 units and fades out by 0.25 seconds; at 0.125 it is 1.5.
        const float amplitude = 3.f * (1.f - Engine::Mathf::Clamp01(4.f * age));
        ship_->SetLocalPosition(destructionShipPosition_ +
                                Vector3(amplitude * std::sin(110.f * age), amplitude * std::cos(95.f * age), 0));
        Engine::Color c = destructionShipColor_;
        if (age < 0.2f) {
            // A triangle wave blends the colour up to 80 percent towards white, peaking at about
            // 0.056 and 0.167 seconds.
            const float w = Engine::Mathf::Clamp01(0.8f * (1.f - std::abs(std::fmod(18.f * age, 2.f) - 1.f)));
            c.r += (1 - c.r) * w;
            c.g += (1 - c.g) * w;
            c.b += (1 - c.b) * w;
        }
        // The ship stays opaque for 0.2 seconds and is gone at 0.55; at 0.375 it is half faded.
        // Working from the saved alpha keeps the fade from compounding each frame.
        c.a = destructionShipColor_.a * (1.f - Engine::Mathf::Clamp01((age - 0.2f) / 0.35f));
        destructionShipImage_->SetColor(c);
    }
    // Losing the ship or the explosion also ends the sequence, so the callback still runs and its
    // caller is not left waiting.
    if (age >= destructionDuration_ || !ship_ || !destructionImage_) {
        // Taken out before the teardown, because CancelShipDestruction empties the member. It is
        // called last, when the runtime has already ended and the callback may use it again.
        auto completed = std::move(destructionCompleted_);
        End(true);  // the failure panel that follows still shows the stage
        if (completed) completed();
    }
}

// Puts the ship's colour and place back and drops the callback without calling it. It also serves
// as cleanup when nothing is playing.
void MineShipDefenceRuntime::CancelShipDestruction() {
    if (destructionShipImage_) destructionShipImage_->SetColor(destructionShipColor_);
    // The saved position means something only while a destruction is playing; at other times
    // writing it would move the ship to an old place.
    if (destructionPlaying_ && ship_) ship_->SetLocalPosition(destructionShipPosition_);
    if (destructionImage_) DestroyActor(destructionImage_->gameObject());
    destructionImage_ = nullptr;
    destructionShipImage_ = nullptr;
    destructionCompleted_ = nullptr;
    destructionPlaying_ = false;
    UI::UIButtonSoundController::StopShipDestructionSound();
}

}  // namespace Quillfen::Minigames
