#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/Data/CurrencyType.h"

namespace Quillfen::Minigames {

enum class MinigameMode : int32_t { Mine = 0, Hunt = 1, Play = 2, Boss = 3 };

// "Mine", "Hunt", "Play", "Boss"; other values give their number.
std::string MinigameModeName(MinigameMode mode);

// One run. A run is identified by its record object: holders compare it with the controller's
// LastResult to recognise a stale run, so every run gets a new record.
struct MinigameRunResult {
    MinigameMode Mode = MinigameMode::Mine;
    bool Passed = false;
    double Timer = 0;
    double TimeLimit = 0;
    double ClearTime = 0;
    Data::CurrencyType RewardCurrency = Data::CurrencyType::Money;
    double RewardAmount = 0;
    bool UsedRewardedAdMultiplier = false;
    int StageNumber = 0;
    int StageLevel = 0;
    int BossLevel = 0;
    int TreeCount = 0;
    int DestroyedCount = 0;
    int TotalHits = 0;
    double TargetHP = 0;
    double EffectivePower = 0;
    double EffectiveSpeed = 0;
    std::string Note;
};

using MinigameRunResultPtr = std::shared_ptr<MinigameRunResult>;

}  // namespace Quillfen::Minigames
