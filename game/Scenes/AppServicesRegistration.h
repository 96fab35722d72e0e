#pragma once

namespace Quillfen {

// The scene-document types of the boot and loading scenes, the rate-us screen and the kit's
// daily-reward widget.
void RegisterAppServicesComponents();

}  // namespace Quillfen
