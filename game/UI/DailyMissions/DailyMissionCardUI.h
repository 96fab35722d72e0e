#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/Data/DailyMissionType.h"

namespace Quillfen::UI::DailyMissions {

// One authored milestone card of the daily missions: its target, XP, a progress bar and one of three
// states (claimed, claimable, not reached). The target and XP come from the mission table at run time.
class DailyMissionCardUI : public Engine::Component {
public:
    // ---- Serialized
    Data::DailyMissionType missionType = Data::DailyMissionType::SlayMonsters;
    int milestoneIndex = 0;
    int targetAmount = 0;
    int xpReward = 0;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Text> xpText;
    Engine::Ref<Engine::Image> fillImage;
    Engine::Ref<Engine::GameObject> claimYellowBtn;  // with the claim button; shown when claimable
    Engine::Ref<Engine::GameObject> claimGrayBtn;    // shown while not reached
    Engine::Ref<Engine::GameObject> claimedBtn;      // shown once claimed

    Data::DailyMissionType MissionType() const { return missionType; }
    int MilestoneIndex() const { return milestoneIndex; }
    int TargetAmount() const { return targetAmount; }
    int XpReward() const { return xpReward; }

    void Setup(Data::DailyMissionType type, int index, int target, int xp);
    void UpdateDisplay(int currentProgress, int claimedMilestones);
    void OnClaimClicked();

    void Awake() override;

private:
    void ResolveReferences();
    void WireClaimButton();

    Engine::Ref<Engine::Button> wiredButton_;
    Engine::Connection claimConnection_;
};

}  // namespace Quillfen::UI::DailyMissions
