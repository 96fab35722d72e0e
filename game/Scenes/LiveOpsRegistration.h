#pragma once

namespace Quillfen {

// The live-ops panels' component types (login calendar, daily missions, monthly pass) for scene documents.
void RegisterLiveOpsComponents();

}  // namespace Quillfen
