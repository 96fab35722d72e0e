#pragma once

namespace Quillfen {

// The screens' load-time hooks (the sound service's scene-loaded attach, the press-feedback
// installer), their execution orders and the sound clips the gameplay scene names.
void RegisterUIHooks();

// The sound clips the gameplay scene's sources name (part of the hooks; tests call it directly).
void RegisterSoundClips();

// The screens' component types and their document properties.
void RegisterUIComponents();

}  // namespace Quillfen
