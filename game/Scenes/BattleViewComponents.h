#pragma once

namespace Quillfen::Scenes {

// Makes the battle view's component types ("BattleVisualsController", "MovingBg") and their
// properties known to scene documents.
void RegisterBattleViewComponents();

}  // namespace Quillfen::Scenes
