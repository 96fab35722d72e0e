/*
 * Helpers for a pointer drag: hit tests turn a screen point into a slot or card index, and the
 * rest make, move and end the preview and the source's fade. Nothing is stored here; the caller
 * keeps the preview and faded references and passes them in. A finished drag needs both
 * DestroyPreview and Unfade, or the preview stays on screen and the source stays dim.
 */
#include "game/UI/DragDropSupport.h"

#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/ScrollRect.h"

namespace Quillfen::UI::DragDrop {

Engine::RectTransform* RectOf(Engine::Component* component) {
    // Gives null for a missing component or a transform that is not a rect, which Holds counts as
    // a miss.
    return component ? dynamic_cast<Engine::RectTransform*>(component->transform()) : nullptr;
}

bool Holds(Engine::RectTransform* area, Engine::Vector2 position, Engine::Camera* camera) {
    return area && Engine::RectTransformUtility::RectangleContainsScreenPoint(area, position, camera);
}

int FindSlotAt(const SlotButtons& slots, Engine::Vector2 position, Engine::Camera* camera) {
    // An empty entry never matches but still takes up its index, so results stay aligned with the
    // caller's list.
    for (size_t i = 0; i < slots.size(); ++i)
        if (Holds(RectOf(slots[i].get()), position, camera)) return static_cast<int>(i);
    return -1;
}

int FindCardAt(const CardRects& cards, Engine::Vector2 position, Engine::Camera* camera, int ignoredIndex) {
    // Compares the stored inventory index, not the position in the list; where cards overlap, the
    // earlier entry wins.
    for (const auto& [index, rect] : cards)
        if (index != ignoredIndex && Holds(rect.get(), position, camera)) return index;
    return -1;
}

Engine::RectTransform* DropAreaOf(Engine::RectTransform* grid) {
    if (!grid) return nullptr;
    auto* scroll = grid->gameObject()->GetComponentInParent<Engine::ScrollRect>(true);
    if (!scroll) return grid;
    if (scroll->viewport) return scroll->viewport.get();
    return RectOf(scroll);
}

void SetUpPreview(Engine::RectTransform* preview, Engine::Vector2 size, float alpha) {
    // With both anchors on one point, the size delta is the preview's full size.
    preview->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    preview->SetPivot({0.5f, 0.5f});
    preview->SetSizeDelta(size);
    preview->SetLocalScale({1.f, 1.f, 1.f});
    preview->SetAsLastSibling();
    // Adds a group without looking for one, so call this once per new preview.
    auto* group = preview->gameObject()->AddComponent<Engine::CanvasGroup>();
    group->alpha = alpha;
    group->blocksRaycasts = false;
    group->interactable = false;
}

void MovePreview(Engine::RectTransform* preview, Engine::Vector2 screenPosition, Engine::Camera* camera) {
    auto* parent = preview ? dynamic_cast<Engine::RectTransform*>(preview->parent()) : nullptr;
    Engine::Vector2 local;
    if (!parent || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPosition, camera, local))
        return;
    preview->SetAnchoredPosition(local);
    preview->SetAsLastSibling();
}

void DestroyPreview(Engine::Ref<Engine::RectTransform>& preview) {
    if (preview) Engine::Object::Destroy(preview->gameObject());
    preview.reset();
}

void Fade(Engine::Ref<Engine::CanvasGroup>& faded, Engine::GameObject* source, float alpha) {
    // Restores the earlier source even when the new one is null.
    Unfade(faded);
    if (!source) return;
    auto* group = source->GetComponent<Engine::CanvasGroup>();
    if (!group) group = source->AddComponent<Engine::CanvasGroup>();
    group->alpha = alpha;
    faded = group;
}

void Unfade(Engine::Ref<Engine::CanvasGroup>& faded) {
    // Sets full opacity, not a remembered value, so sources are expected to rest at alpha 1.
    if (faded) faded->alpha = 1.f;
    faded.reset();
}

}  // namespace Quillfen::UI::DragDrop
