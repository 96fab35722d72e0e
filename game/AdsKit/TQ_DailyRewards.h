#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace Engine
class TQ_CustomRewardMethods;

// The kit's own seven-slot daily reward strip: a slot becomes claimable 23 hours after the last
// claim, and a claim adds the slot's amount to a preference integer. It keeps its own preference
// keys and touches neither the game's wallet nor its save. Its times are stored as invariant
// ISO-8601 UTC texts; a text that does not parse counts as no claim, so the reward is ready.
class TQ_DailyRewards : public Engine::Component {
public:
    enum class SystemType { Daily = 0, Hourly = 1 };
    static constexpr const char* ClaimTimeKey = "Reward_Claim_Datetime";
    static constexpr const char* NextTimeKey = "NextReward_Datetime";
    static constexpr const char* NextIndexKey = "Next_Reward_Index";

    static TQ_DailyRewards* instance;

    Engine::Ref<Engine::GameObject> rewardsCanvas, remainingTimeObject, claimButton;
    Engine::Ref<Engine::Text> remainingTimeText, Timer;
    std::shared_ptr<Engine::Sprite> iconCashSprite, iconDiamondSprite, iconSpecialSprite;
    Engine::Ref<TQ_CustomRewardMethods> rewardMethods;
    std::vector<Engine::Ref<Engine::Button>> rewardsButton;
    Engine::Ref<Engine::Text> timecounter;
    Engine::Ref<Engine::Button> closeButton;  // wired to CloseDailyRewards; the claim button's own Button to ClaimReward
    double nextRewardDelay = 23;
    float checkForRewardDelay = 2;
    int nextRewardIndex = 0;
    bool isRewardReady = false;
    double elapsedHours = 0;
    std::optional<int64_t> NextRewardTime;  // UTC ticks
    SystemType systemType = SystemType::Daily;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override { ScheduleTime(); }

    void Initialize();
    void OpenDailyRewards();
    void CloseDailyRewards();
    void ClaimReward();
    void ActivateReward();
    void DeactivateReward();
    void UpdateRewardUI();
    void ScheduleTime();

    // "hh:mm:ss" of a duration, negative durations as zero.
    static std::string CountdownText(int64_t ticks);

private:
    Engine::Routine CheckForRewards();
    void CheckOnce();
};
