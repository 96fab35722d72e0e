#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/GameConfig.h"
#include "game/Data/SeasonPassManagerState.h"
#include "game/Data/SeasonPassRewardDefinition.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"

namespace Quillfen::Managers {

class GunManager;
class DailyMissionManager;

// The monthly 26-level pass with free and premium tracks, levelled by the daily missions' XP.
// A new season starts when the local month moves on.
class SeasonPassManager : public Engine::Component {
public:
    using SeasonPassTrack = Data::SeasonPassTrack;
    static constexpr int XpPerLevel = 100;
    static constexpr int MaxLevel = 26;
    static constexpr double SeasonCheckIntervalSeconds = 30;

    static SeasonPassManager* Instance() { return instance_; }
    // The 52 rewards, one per level and track, in level order (free before premium).
    static const std::vector<Data::SeasonPassRewardDefinition>& ExplicitRewards();

    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, GunManager* guns,
                    DailyMissionManager* dailyMissions);

    int CurrentLevel() const { return currentLevel_; }
    int CurrentXp() const { return currentXp_; }
    const std::string& CurrentSeasonId() const { return seasonId_; }
    const std::vector<Data::SeasonPassRewardClaimState>& ClaimedRewards() const { return claimedRewards_; }
    bool IsPremiumUnlocked() const { return isPremiumUnlocked_; }
    // Raises PremiumChanged only when the value changes.
    void SetIsPremiumUnlocked(bool unlocked);
    // A premium delivery: checks the season first, so a purchase is granted to the month it is made in.
    void UnlockPremiumForCurrentSeason();
    // True with the shop's "iap_ad_free_plus" entitlement.
    bool MonthlyRewardAdsBypassed() const;

    void AwardXP(int amount);
    bool CanClaimReward(int level, SeasonPassTrack track);
    bool IsBlockedByEarlierFreeRewardAd(int level);
    static bool RequiresFreeRewardAd(int level);
    bool CanWatchFreeRewardAd(int level);
    // Called when a rewarded ad for that level paid out; the unlock stands only when the save succeeds.
    bool CompleteFreeRewardAd(int level, const std::string& expectedSeasonId, const std::function<bool()>& save);
    bool ClaimReward(int level, SeasonPassTrack track, bool useAdMultiplier);
    int ClaimAllAvailableRewards();
    bool IsRewardClaimed(int level, SeasonPassTrack track) const;
    std::optional<Data::SeasonPassRewardDefinition> GetRewardDefinition(int level, SeasonPassTrack track) const;
    static std::optional<Data::SeasonPassRewardDefinition> GetConfiguredRewardDefinition(int level, SeasonPassTrack track);
    // True when it started a new season.
    bool EnsureCurrentSeason();

    Engine::Event<int, int>& XpChanged() { return xpChanged_; }
    Engine::Event<int>& LevelChanged() { return levelChanged_; }
    Engine::Event<int, SeasonPassTrack, Data::SeasonPassRewardDefinition, int>& RewardClaimed() { return rewardClaimed_; }
    Engine::Event<bool>& PremiumChanged() { return premiumChanged_; }
    Engine::Event<std::string>& SeasonReset() { return seasonReset_; }

    Data::SeasonPassManagerState CreateStateSnapshot();
    void LoadState(const Data::SeasonPassManagerState* state);

    // The local month as "yyyy-MM".
    static std::string CurrentMonthSeasonId();
    static std::string GetSeasonId(int64_t localTicks);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureState();
    void Unsubscribe();
    Data::SeasonPassRewardClaimState* FindClaimState(int level);
    Data::SeasonPassRewardClaimState& GetOrCreateClaimState(int level);
    bool GrantReward(const Data::SeasonPassRewardDefinition& reward, int multiplier);
    static const Data::SeasonPassRewardDefinition* FindExplicitReward(int level, SeasonPassTrack track);

    static inline SeasonPassManager* instance_ = nullptr;
    Engine::Event<int, int> xpChanged_;
    Engine::Event<int> levelChanged_;
    Engine::Event<int, SeasonPassTrack, Data::SeasonPassRewardDefinition, int> rewardClaimed_;
    Engine::Event<bool> premiumChanged_;
    Engine::Event<std::string> seasonReset_;
    int currentLevel_ = 1;
    int currentXp_ = 0;
    bool isPremiumUnlocked_ = false;
    std::string seasonId_;
    std::vector<Data::SeasonPassRewardClaimState> claimedRewards_;
    ServiceRef<ICurrencyService> currencyService_;
    Engine::Ref<GunManager> gunManager_;
    Engine::Ref<DailyMissionManager> dailyMissionManager_;
    Engine::Connection xpConnection_;
    double nextSeasonCheckTime_ = 0;
};

}  // namespace Quillfen::Managers
