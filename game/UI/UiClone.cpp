/*
 * Builds a second UI tree by creating new objects and assigning chosen fields one by one, so a
 * field missing from these assignments keeps the new component's own initial value. Each object is
 * created inactive, parented, given its transform values and components, then its children, and
 * last its active flag. The recursion hangs child copies under the new transform, and the caller
 * receives the top one.
 */
#include "game/UI/UiClone.h"

#include "engine/UI/Image.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Quillfen::UI {

namespace {
// Holds the fields that images and texts share, so both branches below treat them alike.
void CopyGraphic(const Engine::Graphic& from, Engine::Graphic& to) {
    to.SetColor(from.color());
    to.raycastTarget = from.raycastTarget;
    to.maskable = from.maskable;
}
}  // namespace

Engine::GameObject* CloneUiObject(const Engine::GameObject* source, Engine::Transform* parent) {
    if (!source) return nullptr;
    // The source's transform kind picks the factory, because the rectangle values below can only
    // be assigned to a RectTransform.
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(source->transform());
    Engine::GameObject* copy = rect ? Engine::GameObject::CreateWith<Engine::RectTransform>(source->name())
                                    : Engine::GameObject::Create(source->name());
    copy->SetActive(false);  // components wake once the copy is complete
    copy->transform()->SetParent(parent, false);
    if (auto* to = dynamic_cast<Engine::RectTransform*>(copy->transform()); to && rect) {
        to->SetAnchors(rect->anchorMin(), rect->anchorMax());
        to->SetPivot(rect->pivot());
        to->SetSizeDelta(rect->sizeDelta());
        to->SetAnchoredPosition3D(rect->anchoredPosition3D());
    }
    copy->transform()->SetLocalRotation(source->transform()->localRotation());
    copy->transform()->SetLocalScale(source->transform()->localScale());
    if (const auto* image = source->GetComponent<Engine::Image>()) {
        auto* to = copy->AddComponent<Engine::Image>();
        CopyGraphic(*image, *to);
        to->sprite = image->sprite;
        to->type = image->type;
        to->fillMethod = image->fillMethod;
        to->fillOrigin = image->fillOrigin;
        to->fillAmount = image->fillAmount;
        to->preserveAspect = image->preserveAspect;
        to->pixelsPerUnitMultiplier = image->pixelsPerUnitMultiplier;
    }
    if (const auto* text = source->GetComponent<Engine::Text>()) {
        auto* to = copy->AddComponent<Engine::Text>();
        CopyGraphic(*text, *to);
        to->SetText(text->text());
        to->font = text->font;
        to->fontSize = text->fontSize;
        to->bold = text->bold;
        to->alignment = text->alignment;
        to->enableWordWrapping = text->enableWordWrapping;
        to->overflowMode = text->overflowMode;
        to->richText = text->richText;
        to->enableAutoSizing = text->enableAutoSizing;
        to->fontSizeMin = text->fontSizeMin;
        to->fontSizeMax = text->fontSizeMax;
        // A material is assigned only when it differs from the shared default; otherwise the new
        // text keeps the one it was created with.
        if (text->fontSharedMaterial() != Engine::Text::defaultFontMaterial()) to->SetFontMaterial(text->fontSharedMaterial());
    }
    if (const auto* layout = source->GetComponent<Engine::LayoutElement>()) {
        auto* to = copy->AddComponent<Engine::LayoutElement>();
        to->ignoreLayout = layout->ignoreLayout;
        to->minWidth = layout->minWidth;
        to->minHeight = layout->minHeight;
        to->preferredWidth = layout->preferredWidth;
        to->preferredHeight = layout->preferredHeight;
        to->flexibleWidth = layout->flexibleWidth;
        to->flexibleHeight = layout->flexibleHeight;
    }
    // Children receive their own active flags while this copy is still inactive, so none is active
    // in the hierarchy before the tree around it is complete.
    for (const Engine::Transform* child : source->transform()->children()) CloneUiObject(child->gameObject(), copy->transform());
    // activeSelf ignores the state of the source's parents. A row cloned from a switched-off
    // template comes back switched off, and the caller has to activate it.
    copy->SetActive(source->activeSelf());
    return copy;
}

}  // namespace Quillfen::UI
