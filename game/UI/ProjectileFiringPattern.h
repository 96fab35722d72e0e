#pragma once

namespace Quillfen::UI {

// How the shots of one recipe leave: one line each, a fan opening at the target, or a beam.
enum class ProjectileFiringPattern { StraightLine = 0, FanSpread = 1, InstantBeam = 2 };

}  // namespace Quillfen::UI
