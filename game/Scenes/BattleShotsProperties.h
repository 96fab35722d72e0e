#pragma once
#include <vector>

#include "engine/Scene/ComponentRegistry.h"

namespace Quillfen::Scenes {

// The battle view's scene properties of its shots and hit impacts (the recipe list
// "projectileVisualConfigs", the projectile, trail and impact tuning), for its property table.
std::vector<Engine::Property> BattleShotsProperties();

// Adds those properties to the registered "BattleVisualsController".
void RegisterBattleShotsProperties();

}  // namespace Quillfen::Scenes
