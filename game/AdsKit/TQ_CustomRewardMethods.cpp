/*
 * Pays out the daily reward by adding the current slot's value to a stored integer. The slot is
 * found through the widget's nextRewardIndex, so a grant must run before that index moves on.
 */
#include "game/AdsKit/TQ_CustomRewardMethods.h"

#include <algorithm>
#include <cstdint>

#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Button.h"
#include "game/AdsKit/TQ_DailyRewardButton.h"
#include "game/AdsKit/TQ_DailyRewards.h"

namespace {

// The slot being claimed, read before the index advances.
int CurrentSlotValue() {
    auto* widget = TQ_DailyRewards::instance;
    if (!widget || widget->nextRewardIndex < 0 || widget->nextRewardIndex >= static_cast<int>(widget->rewardsButton.size()))
        return 0;
    auto* button = widget->rewardsButton[widget->nextRewardIndex].get();
    auto* slot = button ? button->GetComponent<TQ_DailyRewardButton>() : nullptr;
    // Without a slot the value is 0, and the grant leaves the total unchanged.
    return slot ? slot->rewardValue : 0;
}

void AddTo(const std::string& key, int amount) {
    // Added in 64 bits and clamped: 2147483600 + 100 stays at 2147483647 instead of overflowing.
    const int64_t total = static_cast<int64_t>(Engine::PlayerPrefs::GetInt(key, 0)) + amount;
    Engine::PlayerPrefs::SetInt(key, static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)));
}

}  // namespace

void TQ_CustomRewardMethods::GiveCashReward() { AddTo(cashRewardID, CurrentSlotValue()); }
void TQ_CustomRewardMethods::GiveDiamondReward() { AddTo(diamondRewardID, CurrentSlotValue()); }
