#pragma once

namespace Quillfen::Scenes {

// Adds the battle view's character fields (hero, skins, guns, supports, muzzle flashes) to its
// registered property table and registers "GameplayDroneVisualController". Runs after the view
// itself is registered.
void RegisterCharacterComponents();

}  // namespace Quillfen::Scenes
