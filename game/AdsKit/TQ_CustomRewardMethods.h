#pragma once
#include <string>

#include "engine/Core/Component.h"

// The daily-reward widget's grants: preference integers named by the scene.
class TQ_CustomRewardMethods : public Engine::Component {
public:
    // Reward IDs
    std::string cashRewardID = "TQ_Cash";
    std::string diamondRewardID = "TQ_Diamond";
    std::string specialRewardID = "TQ_Special";

    void GiveCashReward();
    void GiveDiamondReward();
    void GiveSpecialReward() {}
};
