#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Data/BossMinigameState.h"
#include "game/Data/CurrencyState.h"
#include "game/Data/DailyLoginRewardState.h"
#include "game/Data/DailyMissionManagerState.h"
#include "game/Data/FishManagerState.h"
#include "game/Data/GunManagerState.h"
#include "game/Data/MineDefenceState.h"
#include "game/Data/PetManagerState.h"
#include "game/Data/PlayMinigameState.h"
#include "game/Data/RebirthManagerState.h"
#include "game/Data/SeasonPassManagerState.h"
#include "game/Data/ShopManagerState.h"
#include "game/Data/SkinManagerState.h"
#include "game/Data/StageManagerState.h"
#include "game/Data/StatUpgradeState.h"
#include "game/Utils/CloudSaveStamp.h"

namespace Quillfen::Utils {

// The whole of a player's progress as one record; its JSON text is the one format progress is
// stored and exchanged in. An empty record (none) stands for a record the text did not carry.
struct GameSaveData {
    static constexpr int32_t CurrentVersion = 4;
    // Texts past these limits are refused before parsing, and never written.
    static constexpr size_t MaximumTextBytes = 16u * 1024 * 1024;
    static constexpr int MaximumDepth = 64;

    int32_t Version = CurrentVersion;
    std::string SavedAtUtc;
    int64_t LastSavedUtcTicks = 0;
    int32_t TutorialStep = 0;
    std::optional<CloudSaveStamp> CloudSave;
    std::optional<Data::CurrencyState> Currencies = Data::CurrencyState{};
    std::optional<Data::StatUpgradeState> StatLevels = Data::StatUpgradeState{};
    std::optional<Data::RebirthManagerState> Rebirth = Data::RebirthManagerState{};
    std::optional<Data::SkinManagerState> Skin = Data::SkinManagerState{};
    std::optional<Data::GunManagerState> Guns = Data::GunManagerState{};
    std::optional<Data::FishManagerState> Fish = Data::FishManagerState{};
    std::optional<Data::PetManagerState> Pets = Data::PetManagerState{};
    std::optional<Data::StageManagerState> Stage = Data::StageManagerState{};
    std::optional<Data::MineDefenceState> MineDefence = Data::MineDefenceState{};
    std::optional<Data::PlayMinigameState> Play = Data::PlayMinigameState{};
    std::optional<Data::BossMinigameState> Boss = Data::BossMinigameState{};
    std::optional<Data::ShopManagerState> Shop = Data::ShopManagerState{};
    std::optional<Data::DailyMissionManagerState> DailyMissions = Data::DailyMissionManagerState{};
    std::optional<Data::DailyLoginRewardState> DailyLoginRewards = Data::DailyLoginRewardState{};
    std::optional<Data::SeasonPassManagerState> SeasonPass = Data::SeasonPassManagerState{};

    // The compact JSON text. Non-finite numbers, which JSON cannot hold, are written as the
    // nearest finite value (NaN as 0). Throws InvalidDataError for a text over the size limit.
    std::string ToJsonText() const;

    // Reads a text strictly: the top level must be an object within the size and depth limits;
    // every field present must have its type and fit its integer range. Absent or null records
    // read as none; a damaged lineage stamp reads as none (it gets a new lineage). Returns none
    // for any text that cannot be read so; never throws.
    static std::optional<GameSaveData> FromJsonText(const std::string& text);
};

}  // namespace Quillfen::Utils
