#pragma once

namespace Quillfen::Scenes {

// Makes the battle view's effect tuning (popups, cash notes) known to scene documents as
// properties of "BattleVisualsController", and registers "DamageNumberGraphic". Runs after the
// battle view's own registration, whose property list it extends.
void RegisterBattleEffectsComponents();

}  // namespace Quillfen::Scenes
