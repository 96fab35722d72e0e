#include <algorithm>
#include <map>

#include "engine/Core/Debug.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransformUtility.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GameManager.h"
#include "game/UI/CoreInventoryDragHandler.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

namespace {
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
Engine::RectTransform* RectOf(Engine::Component* c) {
    return c ? dynamic_cast<Engine::RectTransform*>(c->transform()) : nullptr;
}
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
        coreAutoMergeKnobOffPosition = coreAutoMergeToggleKnob->anchoredPosition();
        coreAutoMergeKnobOnPosition = {142.f, 10.4f};
    }
    RefreshCoreAutoMergeVisuals();
}

void UIManager::RegisterCoreDragHandlers() {
    for (size_t i = 0; i < coreInventorySlotImages.size(); ++i) {
        Engine::Image* image = coreInventorySlotImages[i].get();
        if (!image) continue;
        auto* handler = image->gameObject()->GetComponent<CoreInventoryDragHandler>();
        if (!handler) handler = image->gameObject()->AddComponent<CoreInventoryDragHandler>();
        handler->Initialize(this, static_cast<int>(i));
    }
}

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
            variant = grade >= 1 && grade <= 5 ? seen[grade]++ % 2 : 0;
        }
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
    RestoreDraggedCoreAlpha();
    if (index < 0 || index >= static_cast<int>(coreInventorySlotImages.size()) || !coreInventorySlotImages[index]) return;
    Engine::GameObject* go = coreInventorySlotImages[index]->gameObject();
    auto* group = go->GetComponent<Engine::CanvasGroup>();
    if (!group) group = go->AddComponent<Engine::CanvasGroup>();
    group->alpha = alpha;
    draggedCoreCanvasGroup = group;
}

void UIManager::RestoreDraggedCoreAlpha() {
    if (draggedCoreCanvasGroup) draggedCoreCanvasGroup->alpha = 1.f;
    draggedCoreCanvasGroup.reset();
}

void UIManager::CreateCoreDragGhost(int index, Engine::Vector2 position, Engine::Camera* camera) {
    DestroyCoreDragGhost();
    if (index < 0 || index >= static_cast<int>(coreInventorySlotImages.size()) || !coreInventorySlotImages[index]) return;
    Engine::Image* source = coreInventorySlotImages[index].get();
    Engine::RectTransform* parent = DragPreviewParent();
    if (!parent) return;
    Engine::RectTransform* ghost = CreateRect("Core Drag Preview", parent);
    ghost->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ghost->SetPivot({0.5f, 0.5f});
    const Engine::Rect r = RectOf(source)->rect();
    ghost->SetSizeDelta({r.width, r.height});
    ghost->SetAsLastSibling();
    auto* image = ghost->gameObject()->AddComponent<Engine::Image>();
    image->sprite = source->sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* group = ghost->gameObject()->AddComponent<Engine::CanvasGroup>();
    group->alpha = DragPreviewAlpha;
    group->blocksRaycasts = false;
    group->interactable = false;
    coreDragGhost = ghost;
    UpdateCoreDragGhostPosition(position, camera);
}

void UIManager::UpdateCoreDragGhostPosition(Engine::Vector2 position, Engine::Camera* camera) {
    Engine::RectTransform* ghost = coreDragGhost.get();
    auto* parent = ghost ? dynamic_cast<Engine::RectTransform*>(ghost->parent()) : nullptr;
    Engine::Vector2 local;
    if (!parent || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, position, camera, local)) return;
    ghost->SetAnchoredPosition(local);
    ghost->SetAsLastSibling();
}

void UIManager::DestroyCoreDragGhost() {
    if (coreDragGhost) Engine::Object::Destroy(coreDragGhost->gameObject());
    coreDragGhost.reset();
}

void UIManager::BeginCoreInventoryDrag(int index, Engine::Vector2 position, Engine::Camera* camera) {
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
    const int limit = std::min(static_cast<int>(cores->Tank().size()), static_cast<int>(coreInventorySlotImages.size()));
    for (int i = 0; i < limit; ++i) {
        Engine::Image* image = coreInventorySlotImages[i].get();
        if (i == ignoredIndex || !image || !image->gameObject()->activeInHierarchy()) continue;
        if (Engine::RectTransformUtility::RectangleContainsScreenPoint(RectOf(image), position, camera)) return i;
    }
    return -1;
}

void UIManager::EndCoreInventoryDrag(int index, Engine::Vector2 position, Engine::Camera* camera) {
    if (index != draggingCoreIndex || index < 0) return;
    const int target = FindCoreDropTargetIndex(position, camera, index);
    CancelCoreDrag();
    if (target < 0)
        RefreshFish();
    else
        TryMergeCorePair(index, target);
}

void UIManager::TryMergeCorePair(int first, int second) {
    Managers::FishManager* cores = CoresOf(gameManager_.get());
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
    RefreshFish();
}

}  // namespace Quillfen::UI
