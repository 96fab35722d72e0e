/*
 * Declares a daily-reward slot, whose kind, day and amount are set from outside and drawn once at
 * Start.
 */
#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

// One slot of the kit's daily-reward strip.
class TQ_DailyRewardButton : public Engine::Component {
public:
    // The numbers serve as indexes into the label prefixes in UpdateButtonUI.
    enum class _Reward { Cash = 0, Diamond = 1, Special = 2 };
    // Counts from 0; the label adds 1, so Day7 (6) reads "Day 7".
    enum class RewardDay { Day1 = 0, Day2, Day3, Day4, Day5, Day6, Day7 };

    _Reward _reward = _Reward::Cash;
    RewardDay rewardDay = RewardDay::Day1;
    int rewardValue = 0;
    Engine::Ref<Engine::Image> rewardIcon;
    Engine::Ref<Engine::Text> rewardText, dayText;

    void Start() override { UpdateButtonUI(); }
    void UpdateButtonUI();
    void CollectReward() {}

    // "cash", "diamond" or "special".
    static const char* RewardName(_Reward reward);
};
