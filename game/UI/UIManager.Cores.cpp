/*
 * Paints the core inventory from the fish manager's tank and lets the player merge two cores by
 * dragging one slot image onto another. A slot image, its drag handler and a tank entry are tied
 * together by one shared index, so the n-th image stands for the n-th core. A drag starts by
 * storing that index, fading the source and making a ghost, then moves the ghost, and on release
 * looks for a target before it clears the drag state. Each release of a live drag ends in
 * RefreshFish, which reads the tank afresh. Manual dragging and auto merge exclude each other, and
 * coreAutoMergeEnabled is tested at the start of a drag and again before the merge.
 */
#include <algorithm>
#include <map>

#include "engine/Core/Debug.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GameManager.h"
#include "game/UI/CoreInventoryDragHandler.h"
#include "game/UI/DragDropSupport.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

namespace {
// Passes null through, so a failed lookup by name gives a null component instead of a crash.
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
using DragDrop::RectOf;
// Equal text is left alone, so repeated repaints do not mark the mesh dirty when a value has not
// changed.
void SetTextIfChanged(Engine::Text* text, const std::string& value) {
    if (text && text->text() != value) {
        text->SetText(value);
        text->SetVerticesDirty();
    }
}
Managers::FishManager* CoresOf(Managers::GameManager* root) { return root ? root->FishManager() : nullptr; }
}  // namespace

void UIManager::ResolveCoreAutoMergeVisuals() {
    if (!fishMergeButton) return;
    Engine::GameObject* button = fishMergeButton->gameObject();
    Engine::GameObject* track = FindChildByName(button, "Auto Merge Toggle Track");
    coreAutoMergeToggleTrack = track ? dynamic_cast<Engine::RectTransform*>(track->transform()) : nullptr;
    coreAutoMergeToggleTrackImage = ComponentOf<Engine::Image>(track);
    Engine::GameObject* knob = FindChildByName(button, "Auto Merge Toggle Knob");
    coreAutoMergeToggleKnob = knob ? dynamic_cast<Engine::RectTransform*>(knob->transform()) : nullptr;
    if (coreAutoMergeToggleKnob) {
        // The position the knob has at this moment becomes its off position, so this must run
        // while the knob still stands there.
        coreAutoMergeKnobOffPosition = coreAutoMergeToggleKnob->anchoredPosition();
        // This is a fixed anchored position, not an offset from the off one, so it does not follow
        // if the knob is moved in the layout.
        coreAutoMergeKnobOnPosition = {142.f, 10.4f};
    }
    RefreshCoreAutoMergeVisuals();
}

void UIManager::RegisterCoreDragHandlers() {
    for (size_t i = 0; i < coreInventorySlotImages.size(); ++i) {
        if (Engine::Image* image = coreInventorySlotImages[i].get())
            DragDrop::AttachHandler<CoreInventoryDragHandler>(image->gameObject(), this, static_cast<int>(i));
    }
}

// Two sprites are stored per grade, starting at grade 1: grade 3 with variation 1 gives (3 - 1) *
// 2 + 1 = 5. Grade 0 gives a negative index and, like an index past the list or a missing sprite,
// falls back to the empty slot sprite.
std::shared_ptr<Engine::Sprite> UIManager::GetCoreCardSprite(int grade, int variationIndex) const {
    const int index = (grade - 1) * 2 + std::clamp(variationIndex, 0, 1);
    if (index < 0 || index >= static_cast<int>(coreCardSprites.size()) || !coreCardSprites[index]) return coreEmptySlotSprite;
    return coreCardSprites[index];
}

void UIManager::RefreshFish() {
    Managers::FishManager* cores = CoresOf(gameManager_.get());
    if (!cores) return;
    const auto& tank = cores->Tank();
    const int n = static_cast<int>(tank.size());
    SetTextIfChanged(fishTankSummaryText.get(), std::to_string(n) + "/" + std::to_string(cores->Capacity()));
    SetTextIfChanged(corePowerBonusText.get(), "+" + FormatCorePercent(cores->GetPowerBonus()));
    SetTextIfChanged(coreCritRateText.get(), "+" + FormatCorePercent(cores->GetCritRate()));
    SetTextIfChanged(coreCritDamageText.get(), "+" + FormatCorePercent(cores->GetCritDamageBonus()));
    // Cores keep no look of their own: the k-th core of a grade alternates between its two.
    std::map<int, int> seen;
    for (size_t i = 0; i < coreInventorySlotImages.size(); ++i) {
        Engine::Image* image = coreInventorySlotImages[i].get();
        const bool filled = static_cast<int>(i) < n;
        int grade = 0, variant = 0;
        if (filled) {
            grade = static_cast<int>(tank[i]->Grade);
            // Tank order decides the look: grades 2, 2, 3, 2 get variants 0, 1, 0, 0. Removing a
            // core can therefore change the look of later cores of the same grade.
            variant = grade >= 1 && grade <= 5 ? seen[grade]++ % 2 : 0;
        }
        // Tested only after the core has been counted, so a missing image does not shift the
        // variants of the slots behind it.
        if (!image) continue;
        image->sprite = filled ? GetCoreCardSprite(grade, variant) : coreEmptySlotSprite;
        if (image->gameObject()->activeSelf() != filled) image->gameObject()->SetActive(filled);
        image->SetColor({1.f, 1.f, 1.f, 1.f});
        image->preserveAspect = true;
        image->raycastTarget = filled && !coreAutoMergeEnabled;
        image->SetVerticesDirty();
    }
}

// ---- Dragging a core onto another

bool UIManager::IsValidCoreInventoryIndex(int index) {
    Managers::FishManager* cores = CoresOf(gameManager_.get());
    return cores && index >= 0 && index < static_cast<int>(cores->Tank().size());
}

void UIManager::CancelCoreDrag() {
    RestoreDraggedCoreAlpha();
    DestroyCoreDragGhost();
    draggingCoreIndex = -1;
}

void UIManager::SetDraggedCoreAlpha(int index, float alpha) {
    const bool known = index >= 0 && index < static_cast<int>(coreInventorySlotImages.size()) && coreInventorySlotImages[index];
    DragDrop::Fade(draggedCoreCanvasGroup, known ? coreInventorySlotImages[index]->gameObject() : nullptr, alpha);
}

void UIManager::RestoreDraggedCoreAlpha() { DragDrop::Unfade(draggedCoreCanvasGroup); }

// Any earlier ghost goes first, so at most one exists. The ghost borrows the sprite and size of
// the slot image and takes no raycasts itself. Without a preview parent no ghost is made, yet the
// drag goes on and can still merge.
void UIManager::CreateCoreDragGhost(int index, Engine::Vector2 position, Engine::Camera* camera) {
    DestroyCoreDragGhost();
    if (index < 0 || index >= static_cast<int>(coreInventorySlotImages.size()) || !coreInventorySlotImages[index]) return;
    Engine::Image* source = coreInventorySlotImages[index].get();
    Engine::RectTransform* parent = DragPreviewParent();
    if (!parent) return;
    Engine::RectTransform* ghost = CreateRect("Core Drag Preview", parent);
    const Engine::Rect r = RectOf(source)->rect();
    DragDrop::SetUpPreview(ghost, {r.width, r.height}, DragPreviewAlpha);
    auto* image = ghost->gameObject()->AddComponent<Engine::Image>();
    image->sprite = source->sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    coreDragGhost = ghost;
    UpdateCoreDragGhostPosition(position, camera);
}

void UIManager::UpdateCoreDragGhostPosition(Engine::Vector2 position, Engine::Camera* camera) {
    DragDrop::MovePreview(coreDragGhost.get(), position, camera);
}

void UIManager::DestroyCoreDragGhost() { DragDrop::DestroyPreview(coreDragGhost); }

void UIManager::BeginCoreInventoryDrag(int index, Engine::Vector2 position, Engine::Camera* camera) {
    // Returning here leaves draggingCoreIndex unset, so the update and end calls of a refused drag
    // do nothing.
    if (coreAutoMergeEnabled || !IsValidCoreInventoryIndex(index)) return;
    draggingCoreIndex = index;
    SetDraggedCoreAlpha(index, DraggedSourceAlpha);
    CreateCoreDragGhost(index, position, camera);
}

void UIManager::UpdateCoreInventoryDrag(int index, Engine::Vector2 position, Engine::Camera* camera) {
    if (index == draggingCoreIndex && coreDragGhost) UpdateCoreDragGhostPosition(position, camera);
}

int UIManager::FindCoreDropTargetIndex(Engine::Vector2 position, Engine::Camera* camera, int ignoredIndex) {
    Managers::FishManager* cores = CoresOf(gameManager_.get());
    if (!cores) return -1;
    // Both lists bound the search: with 12 cores and 10 images only indexes 0 to 9 can be targets.
    const int limit = std::min(static_cast<int>(cores->Tank().size()), static_cast<int>(coreInventorySlotImages.size()));
    for (int i = 0; i < limit; ++i) {
        Engine::Image* image = coreInventorySlotImages[i].get();
        if (i == ignoredIndex || !image || !image->gameObject()->activeInHierarchy()) continue;
        if (DragDrop::Holds(RectOf(image), position, camera)) return i;
    }
    return -1;
}

void UIManager::EndCoreInventoryDrag(int index, Engine::Vector2 position, Engine::Camera* camera) {
    // The test for a negative index matters because -1 would otherwise match the idle value of
    // draggingCoreIndex.
    if (index != draggingCoreIndex || index < 0) return;
    const int target = FindCoreDropTargetIndex(position, camera, index);
    // Drag state is cleared before either branch, so a miss, a refused merge and a successful one
    // all leave no ghost behind.
    CancelCoreDrag();
    if (target < 0)
        RefreshFish();
    else
        TryMergeCorePair(index, target);
}

void UIManager::TryMergeCorePair(int first, int second) {
    Managers::FishManager* cores = CoresOf(gameManager_.get());
    // Auto merge is tested again because it may have been switched on during the drag. The index
    // tests also prove that cores is not null before it is used.
    if (!coreAutoMergeEnabled && IsValidCoreInventoryIndex(first) && IsValidCoreInventoryIndex(second)) {
        const auto a = cores->Tank()[first]->Grade, b = cores->Tank()[second]->Grade;
        if (a != b) {
            Engine::Debug::Log("[Core Debug] Manual merge UI rejected grade mismatch firstIndex=" + std::to_string(first) +
                               " first=" + Data::FishGradeName(a) + " secondIndex=" + std::to_string(second) +
                               " second=" + Data::FishGradeName(b));
        } else if (cores->TryMergeInventoryPair(first, second)) {
            UIButtonSoundController::PlayMergeSuccessSound();
        }
    }
    // Runs after refusals too, so the slots match the tank whatever the outcome.
    RefreshFish();
}

}  // namespace Quillfen::UI
