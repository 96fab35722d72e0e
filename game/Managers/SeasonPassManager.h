#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Data/GameConfig.h"
#include "game/Data/SeasonPassManagerState.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"

namespace Quillfen::Managers {

class GunManager;
class DailyMissionManager;

// The monthly 26-level pass with free and premium tracks.
class SeasonPassManager : public Engine::Component {
public:
    static constexpr int XpPerLevel = 100;
    static constexpr int MaxLevel = 26;

    static SeasonPassManager* Instance() { return instance_; }

    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, GunManager* guns,
                    DailyMissionManager* dailyMissions);

    int CurrentLevel() const { return currentLevel_; }
    int CurrentXp() const { return currentXp_; }
    bool IsPremiumUnlocked() const { return isPremiumUnlocked_; }
    const std::string& CurrentSeasonId() const { return seasonId_; }
    const std::vector<Data::SeasonPassRewardClaimState>& ClaimedRewards() const { return claimedRewards_; }

    Data::SeasonPassManagerState CreateStateSnapshot();
    void LoadState(const Data::SeasonPassManagerState* state);

    // The local month as "yyyy-MM".
    static std::string CurrentMonthSeasonId();

    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureState();
    // True when a new month started a new season.
    bool CheckSeason();

    static inline SeasonPassManager* instance_ = nullptr;
    int currentLevel_ = 1;
    int currentXp_ = 0;
    bool isPremiumUnlocked_ = false;
    std::string seasonId_;
    std::vector<Data::SeasonPassRewardClaimState> claimedRewards_;
    ServiceRef<ICurrencyService> currencyService_;
    Engine::Ref<GunManager> gunManager_;
    Engine::Ref<DailyMissionManager> dailyMissionManager_;
};

}  // namespace Quillfen::Managers
