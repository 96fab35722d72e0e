#pragma once

namespace Quillfen {

// The collection screens' component types, and their fields on the screen shell's UIManager.
// Runs after the shell's own registration.
void RegisterScreensComponents();

}  // namespace Quillfen
