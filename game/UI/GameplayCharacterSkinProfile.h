#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Render/Sprite.h"

namespace Quillfen::UI {

// How one skin tier dresses the battle's characters: the hero's sprite and controllers, the
// support characters' sprites and the hero's size factor. The scene fills the art.
struct GameplayCharacterSkinProfile {
    std::string Name;
    int SkinTier = 1;
    std::shared_ptr<Engine::Sprite> PlayerSprite;
    std::shared_ptr<Engine::AnimatorController> PlayerAnimatorController;
    std::shared_ptr<Engine::AnimatorController> ResultAnimatorController;
    std::shared_ptr<Engine::Sprite> SupportIdleSprite;
    std::vector<std::shared_ptr<Engine::Sprite>> SupportWalkSprites;
    float VisualScaleMultiplier = 1;

    GameplayCharacterSkinProfile() = default;
    GameplayCharacterSkinProfile(std::string name, int skinTier) : Name(std::move(name)), SkinTier(skinTier) {}
};

}  // namespace Quillfen::UI
