#pragma once
#include "engine/Core/Component.h"
#include "game/Data/SeasonPassRewardDefinition.h"

namespace Quillfen::UI::DailyMissions {

// Sits on a monthly row's claim button so a scene-authored click can claim that row's reward.
class MonthlyRewardClaimButtonUI : public Engine::Component {
public:
    int rewardLevel = 1;
    Data::SeasonPassTrack rewardTrack = Data::SeasonPassTrack::Free;

    int RewardLevel() const { return rewardLevel; }
    Data::SeasonPassTrack RewardTrack() const { return rewardTrack; }

    void Configure(int level, Data::SeasonPassTrack track);
    // Claims through the nearest monthly panel among the parents (inactive ones included).
    void Claim();
};

}  // namespace Quillfen::UI::DailyMissions
