/*
 * Fills one daily-reward slot with its day, its amount and the icon for its kind. The icon sprites
 * belong to the TQ_DailyRewards widget, shared by the slots.
 */
#include "game/AdsKit/TQ_DailyRewardButton.h"

#include <string>

#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/TQ_DailyRewards.h"

const char* TQ_DailyRewardButton::RewardName(_Reward reward) {
    switch (reward) {
        case _Reward::Cash: return "cash";
        case _Reward::Diamond: return "diamond";
        case _Reward::Special: return "special";
    }
    return "special";
}

void TQ_DailyRewardButton::UpdateButtonUI() {
    if (dayText) dayText->SetText("Day " + std::to_string(static_cast<int>(rewardDay) + 1));
    static const char* const prefixes[] = {"Cash: ", "Diamond: ", "Special: "};
    // The prefixes follow the order of _Reward, so a change to one needs the same change to the
    // other.
    if (rewardText) rewardText->SetText(prefixes[static_cast<int>(_reward) % 3] + std::to_string(rewardValue));
    auto* widget = TQ_DailyRewards::instance;
    // The texts are already set by now; only the icon depends on the widget.
    if (!rewardIcon || !widget) return;
    switch (_reward) {
        case _Reward::Cash: rewardIcon->sprite = widget->iconCashSprite; break;
        case _Reward::Diamond: rewardIcon->sprite = widget->iconDiamondSprite; break;
        case _Reward::Special: rewardIcon->sprite = widget->iconSpecialSprite; break;
    }
}
