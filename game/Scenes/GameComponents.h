#pragma once

namespace Quillfen {

// Registers the game's component types, with their document properties, for scene and prefab
// documents. Safe to call more than once.
void RegisterGameComponents();

}  // namespace Quillfen
