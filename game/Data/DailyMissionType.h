#pragma once
#include <cstdint>

namespace Quillfen::Data {

// Stored in the save as its integer value.
enum class DailyMissionType : int32_t { SlayMonsters = 0, ClearStages = 1, Ascend = 2, PlayDungeonMine = 3 };

}  // namespace Quillfen::Data
