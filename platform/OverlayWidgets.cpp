/*
 * Builds overlay UI in code from a few layered helpers. OverlayCanvas makes the root object, Rect
 * places a fixed-size child around an anchor point, and Panel adds an image to such a child. Label
 * instead stretches over its parent, so a panel's caption needs no size of its own. Rounded panels
 * share one generated sprite and differ only in size and tint.
 */
#include "platform/OverlayWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Platform::OverlayWidgets {

using Engine::Color;
using Engine::Vector2;

Color Hex(uint32_t rgb, float alpha) {
    // Takes 0xRRGGBB and scales each byte to 0..1: 0xFF8000 gives red 1, green about 0.5 and blue
    // 0.
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

// A white rounded rectangle, nine-sliced so one texture serves every size.
std::shared_ptr<Engine::Sprite> RoundedSprite() {
    // Built on the first call and kept for the rest of the run, so later rounded panels cost no
    // new texture.
    static std::shared_ptr<Engine::Sprite> sprite = [] {
        constexpr int size = 96;
        constexpr float radius = 40.f;
        auto texture = std::make_shared<Engine::Texture2D>(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The nearest point of the inner square from 40 to 56 serves as the centre of the
                // corner arc. Pixel (0, 0) lies about 55.9 from it, beyond the radius, and gets
                // alpha 0; pixel (0, 48) lies 39.5 away and gets alpha 1. The half-pixel offset in
                // the alpha softens the rim over one pixel.
                const float cx = std::clamp(x + 0.5f, radius, size - radius);
                const float cy = std::clamp(y + 0.5f, radius, size - radius);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                const float a = std::clamp(radius - d + 0.5f, 0.f, 1.f);
                texture->SetPixel(x, y, {1.f, 1.f, 1.f, a});
            }
        texture->Apply();
        // The 44-pixel borders exceed the radius of 40, so the curves stay inside the unstretched
        // corners and only the plain 8-pixel middle is stretched.
        return Engine::Sprite::Create(texture, {0.f, 0.f, float(size), float(size)}, {0.5f, 0.5f}, 100.f,
                                      {44.f, 44.f, 44.f, 44.f});
    }();
    return sprite;
}

Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    // Both anchors are the same point, so the size delta is the full size and does not follow the
    // parent's.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

void Stretch(Engine::RectTransform* rt) {
    // Anchors on opposite corners with a zero size delta make the rect match its parent and follow
    // its size.
    rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt->SetSizeDelta({0.f, 0.f});
    rt->SetAnchoredPosition({0.f, 0.f});
}

Engine::Image* Panel(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 position,
                     Vector2 size, Color color, bool rounded) {
    auto* img = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Engine::Image>();
    img->SetColor(color);
    if (rounded) {
        img->sprite = RoundedSprite();
        img->type = Engine::Image::Type::Sliced;
    }
    return img;
}

Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text, float size,
                    Color color, bool bold) {
    auto* rt = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent)->transform());
    Stretch(rt);
    auto* label = rt->gameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = bold;
    label->alignment = Engine::TextAlignment::Center;
    // Text covers its whole parent, so it must not catch the taps meant for the panel beneath.
    label->raycastTarget = false;
    label->SetColor(color);
    return label;
}

Engine::Canvas* OverlayCanvas(const std::string& name, int sortingOrder, bool keepAcrossLoads) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    if (keepAcrossLoads) Engine::SceneManager::DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<Engine::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    scaler->Apply();
    go->AddComponent<Engine::GraphicRaycaster>();
    // Overlays must take taps even before the game has built its own event system.
    if (!Engine::EventSystem::current()) go->AddComponent<Engine::EventSystem>();
    return canvas;
}

}  // namespace Platform::OverlayWidgets
