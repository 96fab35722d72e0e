#pragma once
#include <vector>

#include "engine/Scene/ComponentRegistry.h"

namespace Quillfen::Scenes {

// The battle view's scene properties of its popups and cash notes (timings, colours, sizes, the
// number glyph sheets, the note sprites), for its property table.
std::vector<Engine::Property> BattleEffectsProperties();

}  // namespace Quillfen::Scenes
