#pragma once
#include <memory>

#include "engine/Math/Vector2.h"
#include "engine/Render/Sprite.h"

namespace Quillfen::UI {

// Art and shadow tuning of the battle view for one biome; the scene lists one per biome.
struct BiomeVisualProfile {
    int Biome = 1;
    std::shared_ptr<Engine::Sprite> BackgroundSprite;
    std::shared_ptr<Engine::Sprite> GroundSprite;
    std::shared_ptr<Engine::Sprite> CliffSprite;
    std::shared_ptr<Engine::Sprite> TreeT1Sprite, TreeT2Sprite, TreeT3Sprite;
    std::shared_ptr<Engine::Sprite> BossSprite;
    Engine::Vector2 BossSizePixels{380, 380};
    Engine::Vector2 BossShadowOffsetPixels{0, 0};
    Engine::Vector2 BossShadowSizeMultiplier{1, 1};
    float BossShadowOpacityMultiplier = 1;
    Engine::Vector2 EnemyShadowOffsetPixels{0, 0};
    Engine::Vector2 EnemyShadowSizeMultiplier{1, 1};
    float EnemyShadowOpacityMultiplier = 1;
};

}  // namespace Quillfen::UI
