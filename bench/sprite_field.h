#pragma once
// The sprite field the renderer benchmarks draw: a 1080x1920 canvas of rotated, translucent
// 48x48 sprites over one small texture, scattered by a fixed sequence so every run draws the same.
#include <cstdint>
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace RenderBench {

// A xorshift sequence of values in [0, 1).
struct Scatter {
    uint32_t seed = 1;
    float Next() {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        return float(seed % 10000) / 10000.f;
    }
};

// The canvas with `count` sprites on it; `scatter` goes on from where the sprites left it.
inline Engine::GameObject* BuildSpriteField(int count, Scatter& scatter) {
    using namespace Engine;
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    auto tex = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) tex->SetPixel32(x, y, {uint8_t(x * 8), uint8_t(y * 8), 200, 255});
    tex->Apply();
    auto sprite = Sprite::Create(tex, {0.f, 0.f, 32.f, 32.f});
    for (int i = 0; i < count; ++i) {
        auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Sprite", canvasGo->transform())->transform());
        rt->SetSizeDelta({48.f, 48.f});
        rt->SetAnchoredPosition({(scatter.Next() - 0.5f) * 1000.f, (scatter.Next() - 0.5f) * 1800.f});
        rt->SetLocalEulerAngles({0.f, 0.f, scatter.Next() * 360.f});
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->sprite = sprite;
        img->SetColor({1.f, 1.f, 1.f, 0.9f});
    }
    return canvasGo;
}

}  // namespace RenderBench
