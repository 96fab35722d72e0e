/*
 * Tests how a reached stage and level become one leaderboard score, and how that score waits in
 * preferences until the games service accepts it. The tests boot the manager, feed it progress
 * through a StageManager, then step frames so that sign-in and submission can complete. They
 * compare three places that must agree: the pending preference key, the requests the service
 * counted, and the best score it holds. Preferences outlive RelaunchDevice, which lets a test
 * follow one pending score across two runs.
 */
#include "game/Managers/GooglePlayGamesLeaderboardManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "game/Managers/StageManager.h"
#include "tests/game/GamesService/GamesServiceFixture.h"

namespace {

using Quillfen::Managers::GooglePlayGamesLeaderboardManager;
using Quillfen::Managers::StageManager;
using Kind = Platform::GamesRequestKind;
using Prefs = Engine::PlayerPrefs;

constexpr const char* kPending = GooglePlayGamesLeaderboardManager::PendingHighestStageLevelScoreKey;
constexpr const char* kLegacy = GooglePlayGamesLeaderboardManager::LegacyPendingHighestStageKey;

TEST(StageLevelScore, EncodesAndDecodes) {
    struct Case {
        int stage, level, score;
    };
    // The score is stage * 10 + level, with the stage raised to at least 1 and the level held
    // within 1 to 5. So 3-9 gives 3 * 10 + 5 = 35, and 0-2 gives 1 * 10 + 2 = 12. The top score is
    // 214748364 * 10 + 5 = 2147483645, just under INT_MAX.
    const Case encode[] = {
        {12, 3, 123}, {1, 0, 11}, {3, 9, 35}, {0, 2, 12}, {-4, 1, 11},
        {214748364, 5, 2147483645},
        // Too large for the score: the largest encodable score, not an overflow.
        {214748365, 1, 2147483645}, {INT_MAX, 3, 2147483645},
    };
    for (const Case& c : encode)
        EXPECT_EQ(GooglePlayGamesLeaderboardManager::EncodeStageLevelScore(c.stage, c.level), c.score)
            << c.stage << "-" << c.level;

    int stage = 0, level = 0;
    EXPECT_TRUE(GooglePlayGamesLeaderboardManager::TryDecodeStageLevelScore(123, stage, level));
    EXPECT_EQ(stage, 12);
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(GooglePlayGamesLeaderboardManager::TryDecodeStageLevelScore(2147483645, stage, level));
    EXPECT_EQ(stage, 214748364);
    // Decoding is strict where encoding clamps: 120 and 126 end in levels 0 and 6, and 9 has no
    // stage digit. 2147483651 would read as 214748365-1 but is beyond the int range, hence the
    // 64-bit argument.
    for (int64_t bad : {int64_t{120}, int64_t{126}, int64_t{9}, int64_t{0}, int64_t{-15}, int64_t{2147483651}})
        EXPECT_FALSE(GooglePlayGamesLeaderboardManager::TryDecodeStageLevelScore(bad, stage, level)) << bad;
}

class LeaderboardManagerTest : public GamesServiceTests::GamesServiceFixture {
protected:
    // The single frame lets the silent sign-in finish, so service settings that should affect it
    // must be made before this call.
    GooglePlayGamesLeaderboardManager* Boot() {
        auto* manager = GooglePlayGamesLeaderboardManager::EnsureInstance();
        RunFrames(1);
        return manager;
    }
    StageManager* MakeStageManager(int stage, int level) {
        auto* sm = Engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
        sm->SetProgress(stage, level);
        RunSeconds(1.1);  // the binding loop looks every second
        return sm;
    }
    // Returns nullopt when the account has no score on the board, so a missing post never compares
    // equal to a number. The tag is checked on each read because it marks the encoding the value
    // was posted with.
    std::optional<int64_t> Posted() {
        auto best = service->BestScore(GooglePlayGamesLeaderboardManager::HighestStageLeaderboardId(), kAccount);
        if (best) {
            EXPECT_EQ(best->tag, "stage-level-v1");
        }
        return best ? std::optional<int64_t>(best->value) : std::nullopt;
    }
};

TEST_F(LeaderboardManagerTest, OfflineProgressWaitsInPreferencesUntilTheNextSignIn) {
    // Must come before Boot, or the silent sign-in would succeed and the score would be posted
    // instead of waiting.
    Engine::Application::internetReachable = false;
    auto* manager = Boot();
    EXPECT_TRUE(service->activated());
    EXPECT_FALSE(manager->IsAuthenticated());
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "Google Play Games sign-in did not complete: InternalError"));

    MakeStageManager(12, 3);
    EXPECT_EQ(Prefs::GetInt(kPending), 123);
    // Without a sign-in no request is even attempted; the score 12 * 10 + 3 = 123 is only stored.
    EXPECT_EQ(service->RequestCount(Kind::ReportScore), 0);

    Engine::Application::internetReachable = true;
    std::optional<bool> signedIn;
    manager->AuthenticateForCustomLeaderboard([&](bool ok) { signedIn = ok; });
    RunFrames(3);
    EXPECT_EQ(signedIn, true);
    EXPECT_EQ(Posted(), 123);
    // The key is dropped once the service has accepted the score, so its presence means there is
    // still something to post.
    EXPECT_FALSE(Prefs::HasKey(kPending));
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Log, "Google Play Games submitted highest reached Stage-Level: 12-3"));

    // The pending score survives a relaunch when the service refused it.
    service->Fail(Kind::ReportScore, Platform::GamesRequestStatus::InternalError);
    // The manager is already bound to this StageManager, so the change reaches it without another
    // one-second wait.
    StageManager::Instance()->SetProgress(12, 4);
    RunFrames(2);
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning,
                               "Google Play Games could not submit Stage-Level score 124. It will retry later."));
    RelaunchDevice();
    EXPECT_EQ(Prefs::GetInt(kPending), 124);
    // No StageManager is created in this run, so the 124 posted below can only come from the
    // stored preference.
    Boot();
    RunFrames(2);  // the silent sign-in posts it
    EXPECT_EQ(Posted(), 124);
    EXPECT_FALSE(Prefs::HasKey(kPending));
}

TEST_F(LeaderboardManagerTest, AHigherScoreQueuedDuringASubmissionIsPostedNext) {
    Boot();
    // Holding the report keeps the first submission in flight, which opens the window in which
    // 12-4 arrives.
    service->Hold(Kind::ReportScore);
    auto* stages = MakeStageManager(12, 3);
    EXPECT_EQ(service->HeldCount(Kind::ReportScore), 1u);
    stages->SetProgress(12, 4);
    // Stored within the SetProgress call itself, before another frame runs, so the higher score is
    // kept even while 123 is unanswered.
    EXPECT_EQ(Prefs::GetInt(kPending), 124);
    EXPECT_EQ(service->RequestCount(Kind::ReportScore), 1);  // one at a time

    service->ReleaseHeld(Kind::ReportScore);
    RunFrames(1);
    EXPECT_EQ(Posted(), 123);
    // Accepting 123 may clear the key only if nothing higher is stored. Clearing it regardless
    // would lose 124.
    EXPECT_EQ(Prefs::GetInt(kPending), 124);  // kept: higher than what was accepted
    RunFrames(1);
    EXPECT_EQ(Posted(), 124);
    EXPECT_FALSE(Prefs::HasKey(kPending));

    // Going back (rebirth) never lowers what is queued.
    stages->SetProgress(1, 1);
    RunFrames(2);
    EXPECT_EQ(Posted(), 124);
}

TEST_F(LeaderboardManagerTest, LegacyPendingStageMigratesOnceWithoutLoweringAPendingScore) {
    // Signed out with silent sign-in off, nothing can be submitted, so the pending key stays
    // readable after the migration.
    service->SignOut();
    service->SetSilentSignInAvailable(false);
    Prefs::SetInt(kLegacy, 7);
    Boot();
    MakeStageManager(1, 1);
    RunFrames(1);
    // The legacy key held a stage alone, so it migrates as that stage's last level: 7 * 10 + 5 =
    // 75. The current progress, 1-1 or 11, is lower and does not replace it.
    EXPECT_EQ(Prefs::GetInt(kPending), 75);
    EXPECT_FALSE(Prefs::HasKey(kLegacy));

    RelaunchDevice();
    service->SetSilentSignInAvailable(false);
    // Legacy stage 8 would become 85, which is below 91. The higher pending score stays, and the
    // legacy key is still removed so that it is not considered again.
    Prefs::SetInt(kPending, 91);
    Prefs::SetInt(kLegacy, 8);
    Boot();
    MakeStageManager(1, 1);
    RunFrames(1);
    EXPECT_EQ(Prefs::GetInt(kPending), 91);
    EXPECT_FALSE(Prefs::HasKey(kLegacy));
}

TEST_F(LeaderboardManagerTest, PanelSignInReportsAtOnceWhenSignedInAndFalseWhenSignInFails) {
    auto* manager = Boot();
    std::optional<bool> result;
    manager->AuthenticateForCustomLeaderboard([&](bool ok) { result = ok; });
    // The callback has run before the call returned, as no frame was stepped in between.
    EXPECT_EQ(result, true);  // already signed in: no wait

    service->SignOut();
    service->FailSignIn(Platform::SignInStatus::Canceled, 1);
    result.reset();
    int calls = 0;
    manager->AuthenticateForCustomLeaderboard([&](bool ok) {
        result = ok;
        ++calls;
    });
    // An empty callback is accepted, and this second call must not start a second request or make
    // the first callback run twice.
    manager->AuthenticateForCustomLeaderboard({});  // joins the sign-in in progress
    // Checks that the optional is still empty, meaning no answer yet; a failed sign-in would hold
    // the value false.
    EXPECT_FALSE(result);
    RunFrames(3);
    EXPECT_EQ(result, false);
    EXPECT_EQ(calls, 1);
    // The call made while already signed in added no request, and the two later calls shared one.
    EXPECT_EQ(service->RequestCount(Kind::SignIn), 2);  // the silent one and one interactive
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "Google Play Games sign-in did not complete: Canceled"));
}

TEST_F(LeaderboardManagerTest, LeaderboardScreenSignsInFirstWhenNeeded) {
    service->SetSilentSignInAvailable(false);
    Boot();
    GooglePlayGamesLeaderboardManager::ShowHighestStageLeaderboard();
    const std::string board = GooglePlayGamesLeaderboardManager::HighestStageLeaderboardId();
    // The request only starts the sign-in here; the screen follows a frame later, once it has
    // succeeded. When signed in, the second request opens the screen within the call.
    EXPECT_EQ(service->LeaderboardScreensShown(board), 0);
    RunFrames(1);
    EXPECT_EQ(service->LeaderboardScreensShown(board), 1);
    GooglePlayGamesLeaderboardManager::ShowHighestStageLeaderboard();
    EXPECT_EQ(service->LeaderboardScreensShown(board), 2);
}

}  // namespace
