#pragma once
#include <cstdint>
#include <array>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/DailyMissionManagerState.h"
#include "game/Data/DailyMissionType.h"
#include "game/Data/GameConfig.h"

namespace Quillfen::Combat {
class AutoBattleManager;
}
namespace Quillfen::Minigames {
class MineMinigameController;
}

namespace Quillfen::Managers {

class StageManager;
class RebirthManager;

// Four daily mission ladders fed by the game's events. Reaching a milestone makes it claimable;
// a claim pays season-pass XP. Everything goes back to zero when the local date moves on.
class DailyMissionManager : public Engine::Component {
public:
    using DailyMissionType = Data::DailyMissionType;
    static constexpr int MissionTypeCount = 4;

    struct DailyMissionDefinition {
        DailyMissionType MissionType;
        std::string DisplayName;
        std::vector<int> Milestones;  // ascending targets
        std::vector<int> XpRewards;   // one per milestone
        int TotalXp() const;
    };
    // In mission-type order, which is the order of the mission list and of every loop over missions.
    static const std::array<DailyMissionDefinition, MissionTypeCount>& Definitions();
    // The table row; a type outside the four throws std::out_of_range ("Unknown daily mission type.").
    static const DailyMissionDefinition& GetDefinition(DailyMissionType type);

    // The single manager; found in the scene or created on an object "DailyMissionManager" when none is set.
    static DailyMissionManager* Instance();

    void Initialize(Data::GameConfigPtr config, Combat::AutoBattleManager* battles, StageManager* stages,
                    RebirthManager* rebirths, Minigames::MineMinigameController* mine);

    bool IsVIP() const { return isVIP_; }
    void SetIsVIP(bool vip) { isVIP_ = vip; }
    const std::string& LastResetDate() const { return lastResetDate_; }
    const std::vector<Data::DailyMissionProgressState>& Missions() const { return missions_; }
    bool LogProgressChanges() const { return logProgressChanges_; }
    void SetLogProgressChanges(bool on) { logProgressChanges_ = on; }

    // Adds a positive amount (saturating at the int range) and returns the new progress.
    int AddProgress(DailyMissionType type, int amount);
    int GetProgress(DailyMissionType type);
    int GetClaimableCount(DailyMissionType type, bool vipClaimAgain);
    bool CanClaim(DailyMissionType type, bool vipClaimAgain) { return GetClaimableCount(type, vipClaimAgain) > 0; }
    // Claims the lowest unclaimed milestone of that kind.
    bool ClaimNext(DailyMissionType type, bool vipClaimAgain);
    // Returns the XP of every claim made.
    int ClaimAll(bool includeVipClaimAgain);
    void AwardSeasonPassXP(int amount);

    static int GetMilestoneCount(DailyMissionType type);
    static std::vector<int> GetMilestones(DailyMissionType type);
    static std::vector<int> GetXpRewards(DailyMissionType type);
    static int GetTotalDailyXp(bool includeVipClaimAgain);
    static int GetTotalDailyXpAvailable(bool includeVipClaimAgain) { return GetTotalDailyXp(includeVipClaimAgain); }
    std::string GetMissionProgressLabel(DailyMissionType type);
    void LogXpCheckpoints() const;

    Engine::Event<int>& SeasonPassXpAwarded() { return seasonPassXpAwarded_; }
    Engine::Event<DailyMissionType, int>& ProgressChanged() { return progressChanged_; }
    Engine::Event<DailyMissionType, int, bool>& MissionClaimed() { return missionClaimed_; }

    Data::DailyMissionManagerState CreateStateSnapshot();
    void LoadState(const Data::DailyMissionManagerState* state);

    // The local date as "yyyy-MM-dd".
    static std::string TodayString();
    static int GetReachedMilestoneCount(const DailyMissionDefinition& definition, int progress);
    static int ClampProgress(int64_t value);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void EnsureMissionStates();
    void EnsureResetDate();
    void CheckDailyReset();
    void ResetAllMissionStates();
    Data::DailyMissionProgressState& GetMissionState(DailyMissionType type);
    Data::DailyMissionProgressState* FindMissionState(DailyMissionType type);
    void LogProgressSnapshot(DailyMissionType type, int increase);
    void AppendProgressLabel(std::string& out, DailyMissionType type);
    // Today's date text, formatted again only when the local day changes: it is asked every frame.
    const std::string& Today();

    static inline DailyMissionManager* instance_ = nullptr;
    Engine::Event<int> seasonPassXpAwarded_;
    Engine::Event<DailyMissionType, int> progressChanged_;
    Engine::Event<DailyMissionType, int, bool> missionClaimed_;
    bool isVIP_ = false;
    bool logProgressChanges_ = true;
    std::string lastResetDate_;
    int64_t todayDay_ = INT64_MIN;
    std::string todayText_;
    std::string progressLine_;  // the progress log line's storage, kept across kills
    std::vector<Data::DailyMissionProgressState> missions_;
    Engine::Ref<Combat::AutoBattleManager> autoBattleManager_;
    Engine::Ref<StageManager> stageManager_;
    Engine::Ref<RebirthManager> rebirthManager_;
    Engine::Ref<Minigames::MineMinigameController> mineMinigameController_;
    Engine::Connection slainConnection_;
    Engine::Connection clearedConnection_;
    Engine::Connection rebirthConnection_;
    Engine::Connection mineRunConnection_;
};

}  // namespace Quillfen::Managers
