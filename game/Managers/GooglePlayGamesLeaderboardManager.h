#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace Quillfen::Managers {

class StageManager;

// Signs the player in to the games service and posts the highest stage and level reached to its
// leaderboard. A score waits in the preferences until the service has accepted it.
class GooglePlayGamesLeaderboardManager : public Engine::Component {
public:
    static constexpr const char* StageLevelScoreMetadata = "stage-level-v1";
    static constexpr const char* PendingHighestStageLevelScoreKey =
        "Quillfen.GooglePlayGames.PendingHighestStageLevelScore";
    static constexpr const char* LegacyPendingHighestStageKey = "Quillfen.GooglePlayGames.PendingHighestStage";
    static constexpr int StageLevelScoreMultiplier = 10;
    // The largest stage whose score fits a 32-bit score; higher stages post this stage's boss level.
    static constexpr int MaximumEncodableStage = 214748364;

    // The service's identifier of the highest stage-and-level leaderboard (a setting).
    static const std::string& HighestStageLeaderboardId();
    static void SetHighestStageLeaderboardId(std::string id);

    static GooglePlayGamesLeaderboardManager* Instance() { return instance_; }
    static void Bootstrap();
    static GooglePlayGamesLeaderboardManager* EnsureInstance();
    static void ShowHighestStageLeaderboard();

    // max(1, stage) x 10 + level clamped to 1..5; saturates at the largest encodable score.
    static int32_t EncodeStageLevelScore(int stage, int level);
    static bool TryDecodeStageLevelScore(int64_t score, int& stage, int& level);

    // Makes sure a player is signed in, then reports whether one is.
    void AuthenticateForCustomLeaderboard(std::function<void(bool)> completion);
    void OpenHighestStageLeaderboard();

    // Subscribers are called once, at the end of the next sign-in.
    void AddAuthenticationCompleted(std::function<void(bool)> subscriber);

    bool IsAuthenticated() const { return isAuthenticated_; }
    bool AuthenticationInProgress() const { return authenticationInProgress_; }
    bool ScoreSubmissionInProgress() const { return scoreSubmissionInProgress_; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine BindStageManagerWhenAvailable();
    void Follow(StageManager* stageManager);
    void StopFollowing();
    void OnStageProgressChanged(int stage, int level);
    void QueueHighestStageLevel(int stage, int level);
    void TrySubmitPendingScore();
    void MigrateLegacyPendingStage();
    void Authenticate(bool interactive, std::function<void()> onSuccess);
    void FinishAuthentication(bool signedIn, const std::string& statusName, const std::function<void()>& onSuccess);

    static inline GooglePlayGamesLeaderboardManager* instance_ = nullptr;

    Engine::Ref<StageManager> subscribedStageManager_;
    Engine::Connection stageProgressConnection_;
    bool isAuthenticated_ = false;
    bool authenticationInProgress_ = false;
    bool scoreSubmissionInProgress_ = false;
    std::vector<std::function<void(bool)>> authenticationCompleted_;
};

}  // namespace Quillfen::Managers
