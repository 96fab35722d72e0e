/*
 * Shared helpers with which UIManager finds, builds and adjusts interface objects at run time. The
 * finders walk the transform tree and the builders put rects, flat images and labels together,
 * with AddOverlayCloseButton combining both: it looks for an authored button first and constructs
 * one if allowed. Flat images share one white sprite that is made on first use. Most helpers
 * accept a null target and do nothing, so callers can pass optional references straight in.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Render/Font.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "game/UI/NameMatch.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

// Searches depth first and starts with the root itself, so the first match in sibling order wins
// when names repeat. Inactive objects are found too, because the walk follows transforms and not
// active state.
Engine::GameObject* UIManager::FindChildByName(Engine::GameObject* root, const std::string& name) {
    if (!root || root->IsDestroyed()) return nullptr;
    if (root->name() == name) return root;
    Engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (Engine::GameObject* found = FindChildByName(t->GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

Engine::GameObject* UIManager::FindDirectChildByPrefix(Engine::GameObject* root, const std::string& prefix) {
    // An empty prefix would match the first child whatever its name, so it counts as nothing
    // found.
    if (!root || root->IsDestroyed() || prefix.empty()) return nullptr;
    Engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Engine::GameObject* child = t->GetChild(i)->gameObject();
        if (!child->IsDestroyed() && StartsWithIgnoringCase(child->name(), prefix)) return child;
    }
    return nullptr;
}

Engine::RectTransform* UIManager::CreateRect(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    // Passing false keeps the local values instead of preserving the world position, so the new
    // object takes its place relative to the parent.
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalScale({1.f, 1.f, 1.f});
    // The cast holds because the object was created with a RectTransform.
    return static_cast<Engine::RectTransform*>(go->transform());
}

Engine::Image* UIManager::AddImage(Engine::RectTransform* rect, float r, float g, float b, float a) {
    if (!rect) return nullptr;
    Engine::GameObject* go = rect->gameObject();
    Engine::Image* image = go->GetComponent<Engine::Image>();
    // An existing image is reused and just gets a new sprite and colour.
    if (!image) image = go->AddComponent<Engine::Image>();
    EnsureFlatSprite();
    image->sprite = flatSprite_;
    image->SetColor({r, g, b, a});
    return image;
}

Engine::Text* UIManager::CreateText(const std::string& name, Engine::Transform* parent, const std::string& text,
                                    float fontSize, bool bold, Engine::TextAlignment alignment) {
    Engine::RectTransform* rect = CreateRect(name, parent);
    auto* label = rect->gameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->bold = bold;
    label->alignment = alignment;
    label->SetColor(TextColor);
    // Labels stay on one line, and text that is too long ends in an ellipsis.
    label->enableWordWrapping = false;
    label->overflowMode = Engine::TextOverflow::Ellipsis;
    return label;
}

// The four values are fractions of the parent. With both offsets at zero the rect fills exactly
// that part: from 0 to 0.5 across a parent 400 wide gives a width of 200.
void UIManager::SetChildRect(Engine::RectTransform* rect, float minX, float minY, float maxX, float maxY) {
    if (!rect) return;
    rect->SetAnchors({minX, minY}, {maxX, maxY});
    rect->SetOffsetMin({0.f, 0.f});
    rect->SetOffsetMax({0.f, 0.f});
    rect->SetLocalScale({1.f, 1.f, 1.f});
}

void UIManager::Stretch(Engine::RectTransform* rect, float left, float right, float top, float bottom) {
    if (!rect) return;
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->SetOffsetMin({left, bottom});
    // The upper offset is measured from the parent's top right corner, so an inset of 10 has to be
    // passed on as -10.
    rect->SetOffsetMax({-right, -top});
}

void UIManager::BindButton(Engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // The command table is the only source of actions: the scene's listeners go too.
    button->onClick.RemoveAllListeners();
    button->onClick.RemoveSceneListeners();
    // An empty action leaves the button with no listener, which is a way to disconnect it.
    if (action) button->onClick.AddListener(std::move(action));
}

void UIManager::SetButtonLabel(Engine::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->gameObject()->GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
}

Engine::ColorBlock UIManager::CreateButtonColors() {
    Engine::ColorBlock colors;
    colors.normalColor = ButtonColor;
    // Selected looks the same as normal, so a button does not stay lit after it has been clicked.
    colors.selectedColor = ButtonColor;
    colors.highlightedColor = {0.27f, 0.51f, 0.84f, 1.f};
    colors.pressedColor = {0.13f, 0.31f, 0.57f, 1.f};
    colors.disabledColor = DisabledColor;
    colors.colorMultiplier = 1.f;
    colors.fadeDuration = 0.08f;
    return colors;
}

void UIManager::EnsureFlatSprite() {
    if (flatSprite_) return;
    auto texture = std::make_shared<Engine::Texture2D>(1, 1);
    // The one pixel is white because an image's colour multiplies its sprite: each image then
    // shows exactly the colour it was given.
    texture->SetPixel(0, 0, Engine::Color(1.f, 1.f, 1.f, 1.f));
    texture->Apply();
    flatSprite_ = Engine::Sprite::Create(texture, Engine::Rect(0.f, 0.f, 1.f, 1.f), {0.5f, 0.5f});
    flatSprite_->name = "UIManager.Flat";
}

void UIManager::AddOverlayCloseButton(Engine::GameObject* panel, const std::string& buttonName, bool createIfMissing) {
    if (!panel) return;
    if (Engine::GameObject* found = FindChildByName(panel, buttonName)) {
        // An object with the right name but no Button counts as missing, so a new button of the
        // same name may be created beside it.
        if (auto* button = found->GetComponent<Engine::Button>()) {
            overlayCloseButtons_.push_back(button);
            return;
        }
    }
    if (!createIfMissing) return;
    Engine::RectTransform* rect = CreateRect(buttonName, panel->transform());
    Engine::Image* image = AddImage(rect, 0.06f, 0.08f, 0.11f, 0.86f);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = image;
    Engine::Text* label = CreateText("Label", rect, "X", 24.f, true, Engine::TextAlignment::Center);
    Stretch(static_cast<Engine::RectTransform*>(label->transform()), 0.f, 0.f, 0.f, 0.f);
    // Anchors and pivot all sit in the top right corner, so the position of -18 on both axes
    // places the 54 by 54 square 18 units inside the panel's edges.
    rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    rect->SetPivot({1.f, 1.f});
    rect->SetAnchoredPosition({-18.f, -18.f});
    rect->SetSizeDelta({54.f, 54.f});
    rect->SetLocalScale({1.f, 1.f, 1.f});
    // The last sibling is drawn on top, which keeps the cross above the panel's other content.
    rect->SetAsLastSibling();
    auto* layout = rect->gameObject()->GetComponent<Engine::LayoutElement>();
    if (!layout) layout = rect->gameObject()->AddComponent<Engine::LayoutElement>();
    // Without this, a layout group on the panel would arrange the button along with the content
    // and undo the placement above.
    layout->ignoreLayout = true;
    button->SetColors(CreateButtonColors());
    rect->gameObject()->SetActive(true);
    overlayCloseButtons_.push_back(button);
}

// Sets the content height from the number of rows. Seven items in 3 columns need (7 + 3 - 1) / 3 =
// 3 rows; with cells 100 high, a spacing of 10 and 20 of padding in total, that makes 20 + 300 +
// 20 = 340.
void UIManager::ResizeGridContent(Engine::RectTransform* content, int itemCount) {
    if (!content) return;
    auto* grid = content->gameObject()->GetComponent<Engine::GridLayoutGroup>();
    if (!grid) return;
    const int n = std::max(0, itemCount);
    // At least one column, as the count is a divisor in the next step.
    const int columns = std::max(1, grid->constraintCount);
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    float height = static_cast<float>(grid->padding.top + grid->padding.bottom);
    // Skipped for an empty grid, where rows - 1 would subtract a spacing; the height is then the
    // padding alone.
    if (rows > 0) height += rows * grid->cellSize.y + (rows - 1) * grid->spacing.y;
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
    // This also drops any scroll offset the content had.
    content->SetAnchoredPosition({0.f, 0.f});
}

}  // namespace Quillfen::UI
