/*
 * Passes a reward button's click on to the monthly panel above it, with the level and track that
 * Configure stored.
 */
#include "game/UI/DailyMissions/MonthlyRewardClaimButtonUI.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "game/UI/DailyMissions/MonthlyMissionsPanelUI.h"

namespace Quillfen::UI::DailyMissions {

void MonthlyRewardClaimButtonUI::Configure(int level, Data::SeasonPassTrack track) {
    // Keeps the level within the panel's 26 rows: 0 becomes 1 and 40 becomes 26.
    rewardLevel = std::clamp(level, 1, 26);
    rewardTrack = track;
}

void MonthlyRewardClaimButtonUI::Claim() {
    if (auto* panel = gameObject()->GetComponentInParent<MonthlyMissionsPanelUI>(true))
        panel->ClaimReward(std::max(1, rewardLevel), rewardTrack);
}

}  // namespace Quillfen::UI::DailyMissions
