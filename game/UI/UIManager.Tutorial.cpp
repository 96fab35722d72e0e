/*
 * Guides a new player from the first power upgrade to the guns screen, through drawing a gun, and
 * on to equipping one in the second slot. The step in the save is what counts, and
 * ApplyFirstRunTutorialState turns it into visible buttons, pointing hands and a dimmed
 * background, so it should run after a step changes. References must be resolved before that. The
 * gun reveal is a small sequence of its own: a timed display, then a flight to the inventory card,
 * with StopTutorialGunReveal putting everything back however it ends.
 */
#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/UI/CanvasGroup.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::UI {

namespace {
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
Engine::GameObject* ObjectOf(Engine::Component* c) { return c ? c->gameObject() : nullptr; }
Engine::RectTransform* RectOf(Engine::GameObject* go) {
    // Gives null for an object with a plain Transform, so callers can test the result instead of
    // relying on the type.
    return go ? dynamic_cast<Engine::RectTransform*>(go->transform()) : nullptr;
}
Engine::GameObject* DirectChild(Engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    Engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == name) return t->GetChild(i)->gameObject();
    return nullptr;
}
// A button under a hidden parent counts as unusable even if its own flag is set.
bool ActiveAndInteractable(Engine::Button* button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable();
}
Engine::Vector3 RectCentreWorld(Engine::RectTransform* rect) {
    const Engine::Rect r = rect->rect();
    // Taken from the rect and not from the transform's position, so the pivot does not matter.
    // With a pivot on the left edge, x is 0 and a width of 100 puts the centre at 50.
    return rect->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.f});
}
}  // namespace

// ---- The step

int UIManager::GetTutorialStep() const {
    Utils::SaveSystem* save = gameManager_ ? gameManager_->SaveSystem() : nullptr;
    // With no save to ask, the tutorial counts as complete, so the interface is not left locked.
    return save ? save->TutorialStep() : TutorialComplete;
}

void UIManager::SetTutorialStep(int step) {
    Utils::SaveSystem* save = gameManager_ ? gameManager_->SaveSystem() : nullptr;
    if (!save) return;
    const int before = save->TutorialStep();
    save->SetTutorialStep(step, true);
    // Compares the stored step before and after, so the completion event goes out on the change
    // itself and not when a finished tutorial is set to finished again.
    if (before != TutorialComplete && save->TutorialStep() == TutorialComplete) GameAnalytics::TutorialComplete();
}

// Brings the saved step into line with what the player already has, then applies it. Without a
// save it does nothing.
void UIManager::InitializeFirstRunTutorial() {
    Utils::SaveSystem* save = gameManager_ ? gameManager_->SaveSystem() : nullptr;
    if (!save) return;
    if (GetTutorialStep() == TutorialWaitForPowerUpgrade) {
        GameAnalytics::TutorialBegin();
        Managers::StatManager* stats = gameManager_->StatManager();
        // A power level above zero shows that the first task is already done, so the tutorial
        // moves on to the guns button.
        if (stats && stats->GetLevel(Data::StatType::Power) > 0) SetTutorialStep(TutorialWaitForGunsButton);
    }
    // Repairs for saves whose progress ran ahead of the step.
    Managers::GunManager* guns = gameManager_->GunManager();
    // Read again, because the block above may have advanced it.
    const int step = GetTutorialStep();
    if (guns && step == TutorialWaitForGunSlotTwo) {
        const auto& slots = guns->EquippedSlots();
        // The second slot has index 1, and the size is checked first because the list may be
        // shorter.
        if (slots.size() >= 2 && slots[1].IsEquipped) SetTutorialStep(TutorialComplete);
    } else if (guns && step == TutorialWaitForGetGun && !guns->Inventory().empty()) {
        SetTutorialStep(TutorialWaitForGunSlotTwo);  // no reveal for a gun drawn before
    }
    ApplyFirstRunTutorialState();
}

void UIManager::ApplyFirstRunTutorialState() {
    const int step = GetTutorialStep();
    // The reveal belongs to the equipping step alone. Stop is used here because
    // FinishTutorialGunReveal would call back into this method.
    if (step != TutorialWaitForGunSlotTwo && IsTutorialGunRevealPlaying()) StopTutorialGunReveal();
    const bool complete = step >= TutorialComplete;
    for (const auto& button : tutorialRestrictedButtons) {
        if (!button) continue;
        // The guns button appears as soon as its step is reached; the other restricted buttons
        // stay hidden until the tutorial is complete.
        const bool show = complete || (button == gunsNavButton && step >= TutorialWaitForGunsButton);
        if (button->gameObject()->activeSelf() != show) button->gameObject()->SetActive(show);
    }
    if (!complete && dailyMissionsPanel && dailyMissionsPanel->activeSelf()) dailyMissionsPanel->SetActive(false);
    // The player cannot leave the guns screen between drawing the gun and equipping it.
    if (Engine::Button* close = gunsCloseButton.get()) {
        const bool usable = step != TutorialWaitForGetGun && step != TutorialWaitForGunSlotTwo;
        close->SetInteractable(usable);
        // The tint reaches only the button's plate; the white X must look off as well.
        auto* group = close->GetComponent<Engine::CanvasGroup>();
        // The group is added when there is first something to dim. Once it exists, its alpha is
        // set both ways, so the cross returns to full strength.
        if (!group && !usable) group = close->gameObject()->AddComponent<Engine::CanvasGroup>();
        if (group) group->alpha = usable ? 1.f : TutorialLockedCloseAlpha;
    }
    // This hand also needs a button that can really be pressed, so it does not point at an upgrade
    // the player cannot use at that moment.
    SetTutorialHandActive(tutorialPowerHand.get(),
                          step == TutorialWaitForPowerUpgrade && ActiveAndInteractable(battlePowerUpgradeButton.get()));
    SetTutorialHandActive(tutorialGunsHand.get(), step == TutorialWaitForGunsButton);
    SetTutorialHandActive(tutorialGetGunHand.get(), step == TutorialWaitForGetGun);
    // The hint to drag the gun waits for the reveal to end. FinishTutorialGunReveal calls this
    // method again, and that is when it appears.
    const bool dragHint = step == TutorialWaitForGunSlotTwo && !IsTutorialGunRevealPlaying();
    SetTutorialHandActive(tutorialDragGunHand.get(), dragHint);
    SetTutorialHandActive(tutorialDragGunArrow.get(), dragHint);
    RefreshTutorialFocus();
}

// ---- Binding

void UIManager::AddTutorialRestrictedButton(Engine::Button* button) {
    if (!button) return;
    // The same button can be reached through a stored reference and through a name lookup, so
    // known ones are skipped.
    for (const auto& known : tutorialRestrictedButtons)
        if (known.get() == button) return;
    tutorialRestrictedButtons.emplace_back(button);
}

void UIManager::ConfigureTutorialHand(Engine::GameObject* hand) {
    if (!hand) return;
    // The hand lies over the button it points at; if its graphics took part in raycasts, it would
    // catch the click meant for that button.
    for (Engine::Graphic* g : hand->GetComponentsInChildren<Engine::Graphic>(true)) g->raycastTarget = false;
    hand->SetActive(false);
}

void UIManager::SetTutorialHandActive(Engine::GameObject* hand, bool active) {
    if (hand && hand->activeSelf() != active) hand->SetActive(active);
}

// Looks up the tutorial's objects and leaves them at rest: hands hidden, reveal stopped, focus
// off. It reads button references such as gunsNavButton and skinsNavButton, so those must be set
// beforehand.
void UIManager::ResolveFirstRunTutorialReferences() {
    Engine::GameObject* guns = gunsPanel.get();
    gunsCloseButton = ComponentOf<Engine::Button>(FindChildByName(guns, "Guns Close Button"));
    tutorialRestrictedButtons.clear();
    for (Engine::Button* b : {settingsOpenButton_.get(), missionButton.get(), leaderboardButton.get(), gunsNavButton.get(),
                              fishNavButton.get(), petNavButton.get(), rebirthNavButton.get(), skinsNavButton.get(),
                              boostsNavButton.get()})
        AddTutorialRestrictedButton(b);
    Engine::GameObject* safe = safeAreaRoot ? safeAreaRoot->gameObject() : nullptr;
    for (const char* name : {"shopbtn", "diamndsandinapp", "autobtn", "boostsbtn", "defendship", "Playbtn"})
        AddTutorialRestrictedButton(ComponentOf<Engine::Button>(FindChildByName(safe, name)));

    // The search starts at each hand's own button because names repeat: the guns button and the
    // draw button both have a hand called "handimage (1)".
    tutorialPowerHand = FindChildByName(ObjectOf(battlePowerUpgradeButton.get()), "handimage");
    tutorialGunsHand = FindChildByName(ObjectOf(gunsNavButton.get()), "handimage (1)");
    tutorialGetGunHand = FindChildByName(ObjectOf(gunGachaButton.get()), "handimage (1)");
    tutorialDragGunHand = FindChildByName(safe, "handimage (2)");
    tutorialDragGunArrow = FindChildByName(guns, "arrow");
    tutorialGunReveal = FindChildByName(guns, "GunReveal_Tutorial");
    tutorialGunRevealBackground = FindChildByName(guns, "gunaniamtionbg");
    tutorialGunRevealGunImage = ComponentOf<Engine::Image>(FindChildByName(tutorialGunReveal.get(), "Gun_Image"));
    tutorialGunRevealAnimator = ComponentOf<Engine::Animator>(tutorialGunReveal.get());
    tutorialGunRevealGunRect = RectOf(ObjectOf(tutorialGunRevealGunImage.get()));
    for (Engine::GameObject* hand : {tutorialPowerHand.get(), tutorialGunsHand.get(), tutorialGetGunHand.get(),
                                     tutorialDragGunHand.get(), tutorialDragGunArrow.get()})
        ConfigureTutorialHand(hand);
    // Also hides the reveal and its background if the scene has them switched on.
    StopTutorialGunReveal();
    ResolveTutorialFocus();
}

// Collects, for each of the three focus targets, its own canvas, its raycaster, the canvas above
// it and the sorting values it was authored with.
void UIManager::ResolveTutorialFocus() {
    Engine::GameObject* safe = safeAreaRoot ? safeAreaRoot->gameObject() : gameObject();
    tutorialDarkOverlayImage = ComponentOf<Engine::Image>(FindChildByName(safe, "trasnparentdarkimagrfortutorial"));
    struct Binding {
        TutorialFocusTarget* target;
        Engine::GameObject* object;
        const char* warning;
    } bindings[] = {
        {&tutorialPowerFocus, ObjectOf(battlePowerUpgradeButton.get()),
         "[Tutorial] Add a Graphic Raycaster to Battle Power Upgrade. Tutorial dimming stays off until POWER can receive clicks."},
        {&tutorialGunsFocus, ObjectOf(gunsNavButton.get()),
         "[Tutorial] Add a Graphic Raycaster to Guns Nav. Tutorial dimming stays off until GUNS can receive clicks."},
        {&tutorialGetGunFocus, FindChildByName(gunsPanel.get(), "Gun Actions"),
         "[Tutorial] Add a Graphic Raycaster to Gun Actions. Tutorial dimming stays off until GET GUN can receive clicks."},
    };
    for (auto& b : bindings) {
        TutorialFocusTarget& t = *b.target;
        // Cleared first, so a target whose object has gone keeps no old references.
        t = {};
        t.focusCanvas = ComponentOf<Engine::Canvas>(b.object);
        t.raycaster = ComponentOf<Engine::GraphicRaycaster>(b.object);
        if (t.focusCanvas) {
            Engine::Transform* parent = b.object->transform()->parent();
            // The search starts at the parent, since from the object itself it would find the
            // object's own canvas.
            t.parentCanvas = parent ? parent->gameObject()->GetComponentInParent<Engine::Canvas>(true) : nullptr;
            // These values must be read before the first SetTutorialFocus call, which overwrites
            // them on the canvas with the parent's while the focus is off.
            t.sortingOrder = t.focusCanvas->sortingOrder;
            t.sortingLayer = t.focusCanvas->sortingLayerID;
            if (tutorialDarkOverlayImage && !t.raycaster) Engine::Debug::LogWarning(b.warning);
        }
    }
    SetTutorialFocus(false, false, false);
}

// ---- Focus

void UIManager::RefreshTutorialFocus() {
    const int step = GetTutorialStep();
    const bool gunsOpen = hasOpenOverlay_ && openOverlayTab_ == GameplayTab::Guns && gunsPanel && gunsPanel->activeInHierarchy();
    // Drawing a gun takes place inside the guns screen, so this is the one step in which an open
    // overlay does not rule out the focus.
    const bool gunsStage = step == TutorialWaitForGetGun && gunsOpen;
    bool power = false, guns = false, getGun = false;
    // With the manager disabled or no save present, the three flags stay false and the call below
    // switches the dimming off.
    const bool live = isActiveAndEnabled() && gameManager_ && gameManager_->SaveSystem();
    if (live) {
        bool possible = (gunsStage || !hasOpenOverlay_) && !IsMinigameSessionActive();
        if (possible)
            for (const auto& panel : gameplayAudioBlockingPanels_) {
                if (!panel || !panel->activeInHierarchy()) continue;
                // The guns panel may itself be in the list of blocking panels; in this step it is
                // the stage and not an obstacle.
                if (gunsStage && panel == gunsPanel) continue;
                possible = false;
                break;
            }
        if (possible) {
            power = step == TutorialWaitForPowerUpgrade && ActiveAndInteractable(battlePowerUpgradeButton.get());
            guns = step == TutorialWaitForGunsButton && ActiveAndInteractable(gunsNavButton.get());
            getGun = gunsStage && ActiveAndInteractable(gunGachaButton.get());
        }
    }
    SetTutorialFocus(power, guns, getGun);
}

// Lifts one target above the dark overlay, or puts it back, and returns whether it is really
// lifted. Callers must go by the result and not by the request, as a target that is not set up for
// it is refused.
bool UIManager::SetTutorialButtonFocus(bool requested, TutorialFocusTarget& t) {
    Engine::Canvas* focus = t.focusCanvas.get();
    Engine::Canvas* parent = t.parentCanvas.get();
    // The target needs an enabled canvas and raycaster, the parent's sorting layer and a higher
    // order than the parent. With the parent at 0 and the target at 10 it is lifted; with both at
    // 0 it is not.
    bool result = requested && focus && focus->enabled() && parent && t.raycaster && t.raycaster->enabled() &&
                  t.sortingLayer == parent->sortingLayerID && parent->sortingOrder < t.sortingOrder;
    if (!focus || !parent) return result;
    // When off, the canvas takes the parent's layer and order and drops its override, so it is
    // drawn in its usual place.
    const int layer = result ? t.sortingLayer : parent->sortingLayerID;
    const int order = result ? t.sortingOrder : parent->sortingOrder;
    if (focus->sortingLayerID != layer) focus->sortingLayerID = layer;
    // Each value is compared before it is written, so repeated refreshes leave an unchanged canvas
    // alone.
    if (focus->sortingOrder != order) focus->sortingOrder = order;
    if (focus->overrideSorting != result) focus->overrideSorting = result;
    return result;
}

void UIManager::SetTutorialFocus(bool power, bool guns, bool getGun) {
    Engine::Image* overlay = tutorialDarkOverlayImage.get();
    // The overlay is there to dim and to catch clicks beside the target, so one that is disabled
    // or lets clicks through does not count.
    const bool allowed = overlay && overlay->enabled() && overlay->raycastTarget;
    // At most one target is lifted, in the order power, guns, get gun. Each later one requires
    // that the earlier ones did not succeed.
    const bool powerOn = SetTutorialButtonFocus(power && allowed, tutorialPowerFocus);
    const bool gunsOn = SetTutorialButtonFocus(guns && allowed && !powerOn, tutorialGunsFocus);
    // The overlay is placed above the guns panel through sibling order, which decides nothing
    // between objects with different parents.
    const bool sharesParent = overlay && gunsPanel && overlay->transform()->parent() == gunsPanel->transform()->parent();
    const bool getGunOn =
        SetTutorialButtonFocus(getGun && allowed && !powerOn && !gunsOn && sharesParent, tutorialGetGunFocus);
    SetTutorialDarkOverlayAboveGuns(getGunOn);
    if (overlay) {
        // The screen is dimmed only if a target was really lifted, as the player would otherwise
        // face a dark screen with nothing to press.
        const bool show = powerOn || gunsOn || getGunOn;
        if (overlay->gameObject()->activeSelf() != show) overlay->gameObject()->SetActive(show);
    }
}

// Moves the overlay in front of the guns panel, or back to where it was. A stored index below zero
// means that it has not been moved.
void UIManager::SetTutorialDarkOverlayAboveGuns(bool show) {
    Engine::Image* overlay = tutorialDarkOverlayImage.get();
    if (!overlay) return;
    Engine::Transform* t = overlay->transform();
    if (show) {
        if (!gunsPanel || t->parent() != gunsPanel->transform()->parent()) return;
        // An overlay that already comes after the panel covers it, so neither the order nor the
        // stored place is touched.
        if (t->GetSiblingIndex() >= gunsPanel->transform()->GetSiblingIndex()) return;
        // Remembers the place on the first move alone; a later one would store the moved position
        // as the original.
        if (tutorialDarkOverlayOriginalSiblingIndex < 0) {
            tutorialDarkOverlayOriginalParent = t->parent();
            tutorialDarkOverlayOriginalSiblingIndex = t->GetSiblingIndex();
        }
        t->SetAsLastSibling();
        return;
    }
    if (tutorialDarkOverlayOriginalSiblingIndex < 0) return;
    // The index has a meaning only under the parent it was taken from, so it is not applied if the
    // overlay now sits elsewhere.
    if (t->parent() == tutorialDarkOverlayOriginalParent.get()) t->SetSiblingIndex(tutorialDarkOverlayOriginalSiblingIndex);
    tutorialDarkOverlayOriginalSiblingIndex = -1;
    tutorialDarkOverlayOriginalParent.reset();
}

// ---- The gun reveal

bool UIManager::IsTutorialGunRevealPlaying() const {
    // Two tests, because the countdown has already reached zero when the flight begins.
    return tutorialGunRevealSecondsRemaining > 0.f || tutorialGunRevealFlying;
}

bool UIManager::IsTutorialGunInventoryCardPending(int index) const {
    return IsTutorialGunRevealPlaying() && index == tutorialGunRevealInventoryIndex;
}

// Starts the reveal for a newly drawn gun. If the step, a scene object, the sprite or the gun
// itself is not there, it returns before changing anything, and the tutorial goes on without the
// show.
void UIManager::ShowTutorialGunReveal(const std::shared_ptr<const Data::GunState>& gun) {
    Managers::GunManager* guns = gameManager_ ? gameManager_->GunManager() : nullptr;
    Engine::Animator* animator = tutorialGunRevealAnimator.get();
    if (GetTutorialStep() != TutorialWaitForGunSlotTwo || !tutorialGunReveal || !tutorialGunRevealGunImage ||
        !tutorialGunRevealGunRect || !animator || !animator->enabled() || !animator->runtimeAnimatorController() ||
        !gunsPanel || !gunsPanel->activeInHierarchy() || !guns || !gun)
        return;
    std::shared_ptr<Engine::Sprite> sprite = GetGunSprite(gun.get());
    if (!sprite) return;
    const auto& inventory = guns->Inventory();
    // Compares the shared pointers, so it looks for this very gun and not for one with equal
    // values.
    const auto found = std::find(inventory.begin(), inventory.end(), gun);
    if (found == inventory.end()) return;
    Engine::RectTransform* image = tutorialGunRevealGunRect.get();
    // The flight moves and resizes this image, so its pose is kept here for StopTutorialGunReveal
    // to restore.
    tutorialGunRevealOriginalPosition = image->anchoredPosition3D();
    tutorialGunRevealOriginalSizeDelta = image->sizeDelta();
    tutorialGunRevealPoseCaptured = true;
    // Index and gun are both kept: the index leads to the card, and the pointer later shows
    // whether that place still holds the same gun.
    tutorialGunRevealInventoryIndex = static_cast<int>(found - inventory.begin());
    tutorialGunRevealPendingGun = gun;
    tutorialGunRevealGunImage->sprite = sprite;
    tutorialGunRevealGunImage->SetVerticesDirty();
    tutorialGunRevealSecondsRemaining = TutorialGunRevealSeconds;
    tutorialGunReveal->SetActive(true);
    // The last sibling is drawn in front of the rest of the guns screen.
    tutorialGunReveal->transform()->SetAsLastSibling();
    if (tutorialGunRevealBackground) tutorialGunRevealBackground->SetActive(true);
    animator->Play("GunReveal_Loop", 0, 0.f);
}

// Advances the reveal by one frame. It counts down the display time, starts the flight when that
// runs out, and then moves the image until it has landed.
void UIManager::UpdateTutorialGunReveal() {
    if (!IsTutorialGunRevealPlaying()) return;
    Managers::GunManager* guns = gameManager_ ? gameManager_->GunManager() : nullptr;
    // Checked on each call, because the panel can close, the step can change or the inventory can
    // be rearranged in the middle of the reveal. The index is validated before it is used to read
    // the inventory.
    const bool intact = tutorialGunReveal && tutorialGunRevealGunRect && tutorialGunReveal->activeInHierarchy() &&
                        gunsPanel && gunsPanel->activeInHierarchy() && GetTutorialStep() == TutorialWaitForGunSlotTwo &&
                        IsValidGunInventoryIndex(tutorialGunRevealInventoryIndex) &&
                        guns->Inventory()[tutorialGunRevealInventoryIndex] == tutorialGunRevealPendingGun;
    if (!intact) {
        FinishTutorialGunReveal();
        return;
    }
    const float dt = static_cast<float>(Engine::Time::unscaledDeltaTime);
    if (!tutorialGunRevealFlying) {
        tutorialGunRevealSecondsRemaining = std::max(0.f, tutorialGunRevealSecondsRemaining - dt);
        if (tutorialGunRevealSecondsRemaining > 0.f) return;
        // If there is no card to fly to, the reveal ends at once, and the tutorial does not get
        // stuck waiting for it.
        if (!BeginTutorialGunInventoryFlight()) FinishTutorialGunReveal();
        return;
    }
    Engine::RectTransform* image = tutorialGunRevealGunRect.get();
    auto* parent = dynamic_cast<Engine::RectTransform*>(image->parent());
    Engine::RectTransform* landing = tutorialGunRevealLandingRect.get();
    if (!parent || !landing) {
        FinishTutorialGunReveal();
        return;
    }
    // The cap makes t finish at exactly 1, even after a long frame.
    tutorialGunRevealFlightElapsed = std::min(tutorialGunRevealFlightElapsed + dt, TutorialGunRevealFlightSeconds);
    const float t = tutorialGunRevealFlightElapsed / TutorialGunRevealFlightSeconds;
    // Eases in and out: at t = 0.25 the value is 0.0625 * 2.5 = 0.15625, at 0.5 it is 0.5, and at
    // 1 it is 1.
    const float s = std::clamp(t * t * (3.f - 2.f * t), 0.f, 1.f);
    // Read anew each frame, so the image still lands correctly if the card moves, for example
    // while the list scrolls.
    const auto corners = landing->GetWorldCorners();
    const Engine::Vector3 p0 = parent->InverseTransformPoint(corners[0]);
    const Engine::Vector3 p1 = parent->InverseTransformPoint(corners[1]);
    const Engine::Vector3 p2 = parent->InverseTransformPoint(corners[2]);
    // Corners 1 and 2 span the top edge, corners 0 and 1 the left one. A rect's size applies
    // before its own scale, so the distance is divided by it: 200 at a scale of 2 needs a width of
    // 100. The lower limit avoids dividing by zero.
    const float targetWidth = (p2 - p1).magnitude() / std::max(std::fabs(image->localScale().x), 0.001f);
    const float targetHeight = (p1 - p0).magnitude() / std::max(std::fabs(image->localScale().y), 0.001f);
    const Engine::Vector2 start = tutorialGunRevealFlightStartSize;
    // Blends from the starting size: 300 towards 100 gives 200 when s is 0.5.
    image->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, start.x + s * (targetWidth - start.x));
    image->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, start.y + s * (targetHeight - start.y));
    const Engine::Vector3 goal = tutorialGunRevealFlightStartCenter + (RectCentreWorld(landing) - tutorialGunRevealFlightStartCenter) * s;
    // Comes after the resize, which can shift the centre if the pivot is not in the middle. Moving
    // by the difference between the two centres corrects that as well.
    image->SetPosition(image->position() + (goal - RectCentreWorld(image)));
    if (t >= 1.f) FinishTutorialGunReveal();
}

// Prepares the flight from the image's present place to the art on the gun's card. It returns
// false before changing any state if there is no usable landing place.
bool UIManager::BeginTutorialGunInventoryFlight() {
    Engine::RectTransform* card = nullptr;
    for (const auto& [index, rect] : gunInventoryCardRects)
        if (index == tutorialGunRevealInventoryIndex && rect) card = rect.get();
    Engine::RectTransform* image = tutorialGunRevealGunRect.get();
    Engine::RectTransform* landing = card ? RectOf(DirectChild(card->gameObject(), GunCardArtName)) : nullptr;
    // A card that has not been laid out yet may have no size. Written as a negated comparison, the
    // test also rejects a size that is not a number.
    if (!image || !image->parent() || !landing || !(landing->rect().width > 1.f) || !(landing->rect().height > 1.f))
        return false;
    tutorialGunRevealLandingRect = landing;
    if (tutorialGunRevealBackground) tutorialGunRevealBackground->SetActive(false);
    tutorialGunRevealFlying = true;
    tutorialGunRevealFlightElapsed = 0.f;
    tutorialGunRevealFlightStartCenter = RectCentreWorld(image);
    tutorialGunRevealFlightStartSize = {image->rect().width, image->rect().height};
    tutorialGunRevealEffectStates.clear();
    for (const char* name : {"Glow_BG", "Stars", "Streaks"})
        if (Engine::GameObject* effect = DirectChild(tutorialGunReveal.get(), name)) {
            // Stores whether each effect was on before hiding it, so that StopTutorialGunReveal
            // restores that state and does not simply switch them all on.
            tutorialGunRevealEffectStates.emplace_back(effect, effect->activeSelf());
            effect->SetActive(false);
        }
    UIButtonSoundController::PlayTutorialGunTravelSound(tutorialGunTravelSound, TutorialGunRevealFlightSeconds);
    return true;
}

void UIManager::FinishTutorialGunReveal() {
    // Stop comes first: from then on the card no longer counts as pending, so RefreshGuns can draw
    // it normally and the drag hint can appear.
    StopTutorialGunReveal();
    if (gameManager_ && gameManager_->GunManager()) RefreshGuns();
    ApplyFirstRunTutorialState();
}

// Returns the reveal to rest from any phase, including when none is running. It does not refresh
// the guns or the tutorial state, which leaves ApplyFirstRunTutorialState free to call it.
void UIManager::StopTutorialGunReveal() {
    UIButtonSoundController::StopTutorialGunTravelSound();
    tutorialGunRevealSecondsRemaining = 0.f;
    tutorialGunRevealFlying = false;
    tutorialGunRevealFlightElapsed = 0.f;
    if (tutorialGunRevealBackground && tutorialGunRevealBackground->activeSelf()) tutorialGunRevealBackground->SetActive(false);
    if (tutorialGunReveal && tutorialGunReveal->activeSelf()) tutorialGunReveal->SetActive(false);
    // The pose is written back only if one was captured; otherwise empty values would overwrite
    // the authored position and size.
    if (tutorialGunRevealPoseCaptured && tutorialGunRevealGunRect) {
        tutorialGunRevealGunRect->SetAnchoredPosition3D(tutorialGunRevealOriginalPosition);
        tutorialGunRevealGunRect->SetSizeDelta(tutorialGunRevealOriginalSizeDelta);
    }
    tutorialGunRevealPoseCaptured = false;
    tutorialGunRevealLandingRect.reset();
    for (auto& [effect, active] : tutorialGunRevealEffectStates)
        if (effect) effect->SetActive(active);
    tutorialGunRevealEffectStates.clear();
    const int index = tutorialGunRevealInventoryIndex;
    // Reset before the cards are updated, so that the card is seen as no longer pending. The local
    // copy still tells which card to bring back.
    tutorialGunRevealInventoryIndex = -1;
    Managers::GunManager* guns = gameManager_ ? gameManager_->GunManager() : nullptr;
    // The card is touched only if its place still holds the revealed gun; after a change in the
    // inventory it may belong to another one.
    if (guns && IsValidGunInventoryIndex(index) && guns->Inventory()[index] == tutorialGunRevealPendingGun)
        for (const auto& [i, rect] : gunInventoryCardRects)
            if (i == index && rect)
                if (auto* button = rect->gameObject()->GetComponent<Engine::Button>())
                    ApplyTutorialGunInventoryCardState(button, index);
    // Released last, because the comparison above needs it.
    tutorialGunRevealPendingGun.reset();
}

// While the gun is still on its way, its card is hidden and cannot be pressed, and the background
// of its slot is shown in its place. Once it has arrived, the same call reverses all three.
void UIManager::ApplyTutorialGunInventoryCardState(Engine::Button* card, int index) {
    if (!card) return;
    const bool pending = IsTutorialGunInventoryCardPending(index);
    SetGunInventorySlotBackgroundVisible(dynamic_cast<Engine::RectTransform*>(card->transform()->parent()), pending);
    card->SetInteractable(!pending);
    // Active and pending should be opposites, so equal values mean that the card has to be
    // switched.
    if (card->gameObject()->activeSelf() == pending) card->gameObject()->SetActive(!pending);
}

}  // namespace Quillfen::UI
