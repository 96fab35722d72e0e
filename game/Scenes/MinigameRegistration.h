#pragma once

namespace Quillfen {

// The minigames' component types with their document properties, and the clips their art
// catalogue names.
void RegisterMinigameComponents();

}  // namespace Quillfen
