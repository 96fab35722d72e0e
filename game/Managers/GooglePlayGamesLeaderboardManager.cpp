/*
 * Turns stage progress into one 32-bit score and carries it through PlayerPrefs to the
 * leaderboard. A polling routine attaches to the current StageManager, whose progress events raise
 * the pending score, and submission removes it once accepted. Sign-in runs beside this: its
 * completion starts a submission, so progress made while signed out is sent later. Separate flags
 * keep sign-in and submission to one request each at a time, and service callbacks hold a Ref so
 * that they do nothing once the manager is gone.
 */
#include "game/Managers/GooglePlayGamesLeaderboardManager.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "game/Managers/StageManager.h"
#include "platform/GamesService.h"

namespace Quillfen::Managers {

namespace {
// Built on first use. HighestStageLeaderboardId returns a reference to this same string, so a
// reference obtained earlier also shows a later change.
std::string& LeaderboardIdSetting() {
    static std::string id = "quillfen_highest_stage_level";
    return id;
}
}  // namespace

const std::string& GooglePlayGamesLeaderboardManager::HighestStageLeaderboardId() { return LeaderboardIdSetting(); }
void GooglePlayGamesLeaderboardManager::SetHighestStageLeaderboardId(std::string id) {
    LeaderboardIdSetting() = std::move(id);
}

void GooglePlayGamesLeaderboardManager::Bootstrap() { EnsureInstance(); }

GooglePlayGamesLeaderboardManager* GooglePlayGamesLeaderboardManager::EnsureInstance() {
    if (instance_) return instance_;
    if (auto* found = Engine::GameObject::FindObjectOfType<GooglePlayGamesLeaderboardManager>()) {
        instance_ = found;
        return found;
    }
    auto* go = Engine::GameObject::Create("Google Play Games Leaderboard");
    Engine::SceneManager::DontDestroyOnLoad(go);
    // Awake sets instance_ for the new component, which is why the result of AddComponent is not
    // used here.
    go->AddComponent<GooglePlayGamesLeaderboardManager>();
    return instance_;
}

void GooglePlayGamesLeaderboardManager::ShowHighestStageLeaderboard() {
    if (auto* manager = EnsureInstance()) manager->OpenHighestStageLeaderboard();
}

// Multiplying the stage by 10 keeps numeric order equal to progress order: 12-3 gives 123, below
// 13-1 at 131. Stage 0 counts as 1 and level 9 as 5. The cap is tested before multiplying, so the
// product cannot overflow; its result, 2147483645, still fits int32_t.
int32_t GooglePlayGamesLeaderboardManager::EncodeStageLevelScore(int stage, int level) {
    const int s = std::max(1, stage);
    const int l = std::clamp(level, 1, 5);
    if (s > MaximumEncodableStage) return MaximumEncodableStage * StageLevelScoreMultiplier + 5;
    return s * StageLevelScoreMultiplier + l;
}

// Reverses the encoding and accepts only values it can produce: 123 gives stage 12, level 3, while
// 120 and 126 fail because their last digit is not 1 to 5. On failure both outputs are 0.
bool GooglePlayGamesLeaderboardManager::TryDecodeStageLevelScore(int64_t score, int& stage, int& level) {
    stage = 0;
    level = 0;
    if (score <= 9 || score > INT32_MAX) return false;
    const int64_t last = score % 10;
    if (last == 0 || last > 5) return false;
    stage = static_cast<int>(score / 10);
    level = static_cast<int>(last);
    return true;
}

void GooglePlayGamesLeaderboardManager::Awake() {
    // A duplicate destroys its whole game object and leaves before it can sign in or start a
    // second polling routine. OnDestroy clears instance_ only for its owner, so the first manager
    // stays registered.
    if (instance_ && instance_ != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    if (auto service = Platform::GamesService::Current()) service->Activate();
    Authenticate(false, {});
    StartRoutine(BindStageManagerWhenAvailable());
}

void GooglePlayGamesLeaderboardManager::OnDestroy() {
    StopFollowing();
    if (instance_ == this) instance_ = nullptr;
}

// Compares the published StageManager with the followed one each second of real time, so a
// replacement is picked up. When none is published, the old subscription is dropped and polling
// goes on.
Engine::Routine GooglePlayGamesLeaderboardManager::BindStageManagerWhenAvailable() {
    while (true) {
        StageManager* published = StageManager::Instance();
        if (published != subscribedStageManager_.get()) {
            StopFollowing();
            Follow(published);
        }
        co_await Engine::WaitForSecondsRealtime{1.0};
    }
}

void GooglePlayGamesLeaderboardManager::StopFollowing() {
    if (auto* old = subscribedStageManager_.get()) old->StageProgressChanged().Remove(stageProgressConnection_);
    stageProgressConnection_ = {};
    subscribedStageManager_.reset();
}

void GooglePlayGamesLeaderboardManager::Follow(StageManager* stageManager) {
    if (!stageManager) return;
    subscribedStageManager_ = Engine::Ref<StageManager>(stageManager);
    Engine::Ref<GooglePlayGamesLeaderboardManager> self(this);
    stageProgressConnection_ = stageManager->StageProgressChanged().Add([self](int stage, int level) {
        if (self) self->OnStageProgressChanged(stage, level);
    });
    // Migration only stores a score; the queue call after it merges the current maximum and
    // attempts the submission.
    MigrateLegacyPendingStage();
    QueueHighestStageLevel(stageManager->MaxStageNumber(), stageManager->MaxLevel());
}

// The followed manager's maxima replace the event's values, so replaying an earlier stage cannot
// queue a lower result.
void GooglePlayGamesLeaderboardManager::OnStageProgressChanged(int stage, int level) {
    if (auto* followed = subscribedStageManager_.get()) {
        stage = followed->MaxStageNumber();
        level = followed->MaxLevel();
    }
    QueueHighestStageLevel(stage, level);
}

void GooglePlayGamesLeaderboardManager::QueueHighestStageLevel(int stage, int level) {
    // Must come before encoding, which would turn stage 0 into stage 1 and post progress not yet
    // made.
    if (stage <= 0) return;
    const int32_t score = EncodeStageLevelScore(stage, level);
    if (Engine::PlayerPrefs::GetInt(PendingHighestStageLevelScoreKey, 0) < score) {
        Engine::PlayerPrefs::SetInt(PendingHighestStageLevelScoreKey, score);
        Engine::PlayerPrefs::Save();
    }
    // Runs even when the score is no higher, which also retries one left pending by an earlier
    // failure.
    TrySubmitPendingScore();
}

void GooglePlayGamesLeaderboardManager::TrySubmitPendingScore() {
    if (!isAuthenticated_ || scoreSubmissionInProgress_) return;
    const int score = Engine::PlayerPrefs::GetInt(PendingHighestStageLevelScoreKey, 0);
    if (score <= 0) return;
    auto service = Platform::GamesService::Current();
    if (!service) return;
    scoreSubmissionInProgress_ = true;
    Engine::Ref<GooglePlayGamesLeaderboardManager> self(this);
    service->ReportScore(score, HighestStageLeaderboardId(), StageLevelScoreMetadata, [self, score](bool accepted) {
        if (!self) return;
        self->scoreSubmissionInProgress_ = false;
        if (!accepted) {
            Engine::Debug::LogWarning("Google Play Games could not submit Stage-Level score " + std::to_string(score) +
                                      ". It will retry later.");
            // The pending key is kept and no timer is set; the next queued progress or successful
            // sign-in tries again.
            return;
        }
        // A higher score queued meanwhile stays pending.
        if (score >= Engine::PlayerPrefs::GetInt(PendingHighestStageLevelScoreKey, 0)) {
            // If 123 was sent and 124 was queued meanwhile, 123 >= 124 is false and the key
            // survives for the call below to send. Otherwise the key is gone, that call reads 0
            // and the chain ends.
            Engine::PlayerPrefs::DeleteKey(PendingHighestStageLevelScoreKey);
            Engine::PlayerPrefs::Save();
        }
        int stage = 0;
        int level = 0;
        if (TryDecodeStageLevelScore(score, stage, level))
            Engine::Debug::Log("Google Play Games submitted highest reached Stage-Level: " + std::to_string(stage) +
                               "-" + std::to_string(level));
        self->TrySubmitPendingScore();
    });
}

void GooglePlayGamesLeaderboardManager::MigrateLegacyPendingStage() {
    if (!Engine::PlayerPrefs::HasKey(LegacyPendingHighestStageKey)) return;
    const int stage = Engine::PlayerPrefs::GetInt(LegacyPendingHighestStageKey, 0);
    if (stage > 0) {
        // The old key held a stage without a level, so level 5 is used: stage 7 becomes 75. The
        // larger pending score wins, and the old key is deleted even if its value was 0, so
        // conversion happens once.
        const int32_t score = EncodeStageLevelScore(stage, 5);
        if (Engine::PlayerPrefs::GetInt(PendingHighestStageLevelScoreKey, 0) < score)
            Engine::PlayerPrefs::SetInt(PendingHighestStageLevelScoreKey, score);
    }
    Engine::PlayerPrefs::DeleteKey(LegacyPendingHighestStageKey);
    Engine::PlayerPrefs::Save();
}

void GooglePlayGamesLeaderboardManager::AddAuthenticationCompleted(std::function<void(bool)> subscriber) {
    if (subscriber) authenticationCompleted_.push_back(std::move(subscriber));
}

// onSuccess belongs to the attempt that this call starts. To hear the result of an attempt already
// running, use AddAuthenticationCompleted.
void GooglePlayGamesLeaderboardManager::Authenticate(bool interactive, std::function<void()> onSuccess) {
    if (authenticationInProgress_) return;
    authenticationInProgress_ = true;
    auto service = Platform::GamesService::Current();
    if (!service) {
        // Takes the normal finishing path so that the in-progress flag is cleared and waiting
        // subscribers receive false.
        FinishAuthentication(false, "ServiceUnavailable", onSuccess);
        return;
    }
    Engine::Ref<GooglePlayGamesLeaderboardManager> self(this);
    auto done = [self, onSuccess](Platform::SignInStatus status) {
        if (self)
            self->FinishAuthentication(status == Platform::SignInStatus::Success, Platform::StatusName(status),
                                       onSuccess);
    };
    if (interactive)
        service->ManuallyAuthenticate(done);
    else
        service->Authenticate(done);
}

void GooglePlayGamesLeaderboardManager::FinishAuthentication(bool signedIn, const std::string& statusName,
                                                             const std::function<void()>& onSuccess) {
    std::vector<std::function<void(bool)>> subscribers;
    // The list is emptied and the flags are updated before any callback runs, so a subscriber may
    // register again or start another sign-in without disturbing this loop.
    subscribers.swap(authenticationCompleted_);
    authenticationInProgress_ = false;
    isAuthenticated_ = signedIn;
    for (auto& subscriber : subscribers) subscriber(signedIn);
    if (signedIn) {
        TrySubmitPendingScore();
        if (onSuccess) onSuccess();
    } else {
        Engine::Debug::LogWarning("Google Play Games sign-in did not complete: " + statusName);
    }
}

void GooglePlayGamesLeaderboardManager::AuthenticateForCustomLeaderboard(std::function<void(bool)> completion) {
    auto service = Platform::GamesService::Current();
    if (service && service->IsAuthenticated()) {
        isAuthenticated_ = true;
        TrySubmitPendingScore();
        if (completion) completion(true);
        return;
    }
    // Registered before Authenticate, which finishes within the call when there is no service. If
    // a sign-in is already running, the completion simply waits for its result.
    AddAuthenticationCompleted(std::move(completion));
    if (!authenticationInProgress_) Authenticate(true, {});
}

void GooglePlayGamesLeaderboardManager::OpenHighestStageLeaderboard() {
    if (isAuthenticated_) {
        if (auto service = Platform::GamesService::Current()) service->ShowLeaderboardUI(HighestStageLeaderboardId());
        return;
    }
    // The callback runs only after a successful sign-in and looks the service up again at that
    // time.
    Authenticate(true, [] {
        if (auto service = Platform::GamesService::Current()) service->ShowLeaderboardUI(HighestStageLeaderboardId());
    });
}

}  // namespace Quillfen::Managers
