/*
 * Exercises the simulated games service: sign-in, cloud saves with conflicts, leaderboards and the
 * rules that disturb its answers. Requests are answered on a later engine frame, so the usual
 * pattern is to make a request, run Frames and then check what the callback stored. Devices made
 * by the fixture share one temporary cloud folder, which is how two of them on one account see
 * each other's saves. Callbacks capture locals by reference, so the frames that deliver an answer
 * have to run before those locals go out of scope.
 */
#include "platform/GamesServiceSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/Core/Application.h"

namespace {

using namespace Platform;
using Kind = GamesRequestKind;

class GamesServiceSimulatorTest : public ::testing::Test {
protected:
    // Engine state is static and outlives a test, so it is shut down and the network flag set
    // before anything else. The random folder name keeps separate runs from sharing a cloud. The
    // device is activated here but not signed in; tests that need an account call SignIn.
    void SetUp() override {
        Engine::Application::Shutdown();
        Engine::Application::internetReachable = true;
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("quillfen-gs-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        device = MakeDevice();
        device->Activate();
    }
    // The devices go first, while the engine and their folder still exist. The network flag is
    // restored because a test may have switched it off. Removing the folder with an error code
    // keeps a failed cleanup from throwing out of TearDown.
    void TearDown() override {
        device.reset();
        other.reset();
        Engine::Application::Shutdown();
        Engine::Application::internetReachable = true;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // The new device is neither activated nor signed in. The defaults give it the same account as
    // the main device.
    std::unique_ptr<GamesServiceSimulator> MakeDevice(std::string account = "g1", std::string name = "Ann") {
        return std::make_unique<GamesServiceSimulator>(
            GamesServiceSimulator::Options{root_ / "cloud", std::move(account), std::move(name)});
    }
    // Sixty frames make one second of engine time, which is how the delay tests convert seconds
    // into frames. The engine's frame is shared, so one call moves every live device forward.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Application::RunFrame(1.0 / 60.0);
    }
    // The frame is needed because the sign-in answer is not delivered inside Authenticate. A
    // failed ASSERT leaves only this helper, so the calling test carries on.
    void SignIn(GamesServiceSimulator& d) {
        d.Activate();
        d.Authenticate({});
        Frames(1);
        ASSERT_TRUE(d.IsAuthenticated());
    }
    // Opens, commits and waits; returns the commit status.
    GamesRequestStatus Upload(GamesServiceSimulator& d, const std::string& slot, const std::string& text) {
        SavedGameHandle opened;
        d.OpenWithManualConflictResolution(slot, SavedGameDataSource::ReadNetworkOnly, true, {},
                                           [&](GamesRequestStatus, const SavedGameHandle& g) { opened = g; });
        Frames(1);
        EXPECT_TRUE(opened);
        // Starts as an error, so a commit that is not answered cannot pass for a success.
        GamesRequestStatus result = GamesRequestStatus::InternalError;
        // A successful commit also closes the handle, so the helper leaves nothing to release.
        d.CommitUpdate(opened, "desc " + text, GamesServiceSimulator::ToBytes(text),
                       [&](GamesRequestStatus s, const SavedGameHandle&) { result = s; });
        Frames(1);
        return result;
    }
    std::filesystem::path root_;
    std::unique_ptr<GamesServiceSimulator> device;
    std::unique_ptr<GamesServiceSimulator> other;
};

TEST_F(GamesServiceSimulatorTest, AnswersArriveOnALaterFrameNeverInsideTheCall) {
    bool answered = false;
    SignInStatus status = SignInStatus::InternalError;
    device->Authenticate([&](SignInStatus s) {
        answered = true;
        status = s;
    });
    // Neither the callback nor the signed-in state may change before the next frame.
    EXPECT_FALSE(answered);
    EXPECT_FALSE(device->IsAuthenticated());
    Frames(1);
    EXPECT_TRUE(answered);
    EXPECT_EQ(status, SignInStatus::Success);
    EXPECT_EQ(device->GetUserId(), "g1");
    EXPECT_EQ(device->GetUserDisplayName(), "Ann");

    // A request made inside a callback waits for the next frame too.
    int nested = 0;
    // The inner request is made while the first frame's answers are being delivered. It has to
    // wait for the second frame, or a callback that asks again could keep one frame busy without
    // end.
    device->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly, [&](auto, const auto&) {
        device->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly, [&](auto, const auto&) { ++nested; });
    });
    Frames(1);
    EXPECT_EQ(nested, 0);
    Frames(1);
    EXPECT_EQ(nested, 1);
}

TEST_F(GamesServiceSimulatorTest, SignInNeedsActivationAnAccountAndConsentForSilentSignIn) {
    auto fresh = MakeDevice();
    // Starts as the opposite of the expected result, so a missing answer would show up as a
    // failure.
    SignInStatus status = SignInStatus::Success;
    fresh->Authenticate([&](SignInStatus s) { status = s; });
    Frames(1);
    EXPECT_EQ(status, SignInStatus::InternalError);  // not activated

    fresh->Activate();
    // Without silent sign-in, Authenticate is cancelled, while ManuallyAuthenticate still succeeds
    // on the same device.
    fresh->SetSilentSignInAvailable(false);
    fresh->Authenticate([&](SignInStatus s) { status = s; });
    Frames(1);
    EXPECT_EQ(status, SignInStatus::Canceled);
    fresh->ManuallyAuthenticate([&](SignInStatus s) { status = s; });
    Frames(1);
    EXPECT_EQ(status, SignInStatus::Success);

    auto noAccount = MakeDevice("", "");
    noAccount->Activate();
    noAccount->ManuallyAuthenticate([&](SignInStatus s) { status = s; });
    Frames(1);
    EXPECT_EQ(status, SignInStatus::Canceled);
    EXPECT_FALSE(noAccount->IsAuthenticated());
}

TEST_F(GamesServiceSimulatorTest, TwoDevicesOnOneAccountShareSavedGames) {
    SignIn(*device);
    ASSERT_EQ(Upload(*device, "slot", "hello"), GamesRequestStatus::Success);
    // Reads the cloud copy by account and slot. Upload put "desc " in front of the text.
    EXPECT_EQ(device->SavedGameDescription("g1", "slot"), "desc hello");

    other = MakeDevice();
    SignIn(*other);
    // The optional tells an answer with an empty list from no answer at all.
    std::optional<std::vector<SavedGameInfo>> list;
    other->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly,
                              [&](GamesRequestStatus, const auto& l) { list = l; });
    Frames(1);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].name, "slot");

    SavedGameHandle opened;
    other->OpenWithManualConflictResolution("slot", SavedGameDataSource::ReadNetworkOnly, true, {},
                                            [&](GamesRequestStatus, const SavedGameHandle& g) { opened = g; });
    Frames(1);
    std::optional<Bytes> data;
    other->ReadBinaryData(opened, [&](GamesRequestStatus, const std::optional<Bytes>& d) { data = d; });
    Frames(1);
    EXPECT_EQ(data, GamesServiceSimulator::ToBytes("hello"));
    // A handle that was only read still has to be closed; until then it is reported as unreleased.
    other->DiscardAndClose(opened);
    EXPECT_TRUE(other->UnreleasedHandles().empty());

    // Another account sees nothing of it.
    auto stranger = MakeDevice("g2", "Bob");
    SignIn(*stranger);
    // The variable still holds the one entry from the previous device, so an empty list also
    // proves that this answer arrived.
    stranger->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly,
                                 [&](GamesRequestStatus, const auto& l) { list = l; });
    Frames(1);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

// Devices that keep diverging add a recovery copy each time; only the newest five stay.
TEST_F(GamesServiceSimulatorTest, OnlyTheNewestRecoveryCopiesOfAnAccountAreKept) {
    SignIn(*device);
    ASSERT_EQ(Upload(*device, "quillfen-progress-v1", "main"), GamesRequestStatus::Success);
    // Writes copies 0 to 7 through the normal open and commit path, with a frame for each step so
    // that they are stored in order.
    for (int i = 0; i < 8; ++i) {
        SavedGameHandle opened;
        device->OpenWithAutomaticConflictResolution("quillfen-recovery-" + std::to_string(i),
                                                    SavedGameDataSource::ReadNetworkOnly,
                                                    ConflictResolutionStrategy::UseOriginal,
                                                    [&](GamesRequestStatus, const SavedGameHandle& g) { opened = g; });
        Frames(1);
        ASSERT_TRUE(opened);
        device->CommitUpdate(opened, "backup", GamesServiceSimulator::ToBytes("copy " + std::to_string(i)),
                             [](GamesRequestStatus, const SavedGameHandle&) {});
        Frames(1);
    }
    // A ninth copy is written directly to the cloud, and the limit has to hold for this path too.
    // Of copies 0 to 8 the newest five are 4 to 8.
    device->PutSavedGame("g1", "quillfen-recovery-8", GamesServiceSimulator::ToBytes("copy 8"));
    std::vector<std::string> names = device->SavedGameNames("g1");
    // Sorted so that the check does not depend on listing order. The copy numbers have one digit,
    // so text order equals number order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"quillfen-progress-v1", "quillfen-recovery-4", "quillfen-recovery-5",
                                                "quillfen-recovery-6", "quillfen-recovery-7", "quillfen-recovery-8"}));
    // The main save is older than the recovery copies but does not count towards their limit.
    EXPECT_EQ(device->SavedGameData("g1", "quillfen-progress-v1"), GamesServiceSimulator::ToBytes("main"));
}

TEST_F(GamesServiceSimulatorTest, ConflictsAreReportedUntilResolvedAndStaleCommitsBecomeConflicts) {
    SignIn(*device);
    other = MakeDevice();
    SignIn(*other);
    ASSERT_EQ(Upload(*device, "slot", "base"), GamesRequestStatus::Success);

    // Both devices open the same version; the later commit becomes an unmerged version.
    SavedGameHandle a, b;
    // Both handles must be open before either commit; a handle opened after the first commit would
    // start from the new version and cause no conflict.
    device->OpenWithManualConflictResolution("slot", SavedGameDataSource::ReadNetworkOnly, true, {},
                                             [&](auto, const SavedGameHandle& g) { a = g; });
    other->OpenWithManualConflictResolution("slot", SavedGameDataSource::ReadNetworkOnly, true, {},
                                            [&](auto, const SavedGameHandle& g) { b = g; });
    Frames(1);
    device->CommitUpdate(a, "A", GamesServiceSimulator::ToBytes("from A"), [](auto, const auto&) {});
    Frames(1);
    // Handle b is still based on "base", while the cloud already holds "from A". The commit does
    // not overwrite that version but is kept beside it as a conflict.
    other->CommitUpdate(b, "B", GamesServiceSimulator::ToBytes("from B"), [](auto, const auto&) {});
    Frames(1);
    EXPECT_EQ(device->SavedGameData("g1", "slot"), GamesServiceSimulator::ToBytes("from A"));
    EXPECT_EQ(device->ConflictCount("g1", "slot"), 1u);
    // Adds a second unmerged version, so resolving takes two rounds.
    device->InjectConflict("g1", "slot", GamesServiceSimulator::ToBytes("injected"));

    std::vector<std::pair<std::string, std::string>> seen;
    SavedGameHandle completed;
    device->OpenWithManualConflictResolution(
        "slot", SavedGameDataSource::ReadNetworkOnly, true,
        [&](const std::shared_ptr<ConflictResolver>& resolver, const SavedGameHandle& first, const Bytes& firstData,
            const SavedGameHandle& second, const Bytes& secondData) {
            seen.emplace_back(std::string(firstData.begin(), firstData.end()),
                              std::string(secondData.begin(), secondData.end()));
            EXPECT_TRUE(first->IsOpen());
            // Choosing the second version makes it the base of the next round. The first round
            // compares "from A" with "from B", the second "from B" with "injected", and "injected"
            // remains.
            resolver->ChooseMetadata(second);
        },
        [&](GamesRequestStatus s, const SavedGameHandle& g) {
            EXPECT_EQ(s, GamesRequestStatus::Success);
            completed = g;
        });
    // Each round is answered on a later frame, so several are needed before the open completes.
    // The exact count of two below shows that the extra frames bring no further conflict.
    Frames(6);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"from A", "from B"}));
    EXPECT_EQ(seen[1], (std::pair<std::string, std::string>{"from B", "injected"}));
    ASSERT_TRUE(completed);
    EXPECT_EQ(device->SavedGameData("g1", "slot"), GamesServiceSimulator::ToBytes("injected"));
    EXPECT_EQ(device->UnreleasedHandles(), std::vector<std::string>{"slot"});  // the completed one
    device->DiscardAndClose(completed);
    EXPECT_TRUE(device->UnreleasedHandles().empty());

    // Automatic resolution that keeps the base drops unmerged versions.
    device->InjectConflict("g1", "slot", GamesServiceSimulator::ToBytes("late"));
    // UseOriginal keeps the base, "injected", and discards "late". No conflict callback is
    // involved, and one frame is enough.
    device->OpenWithAutomaticConflictResolution("slot", SavedGameDataSource::ReadNetworkOnly,
                                                ConflictResolutionStrategy::UseOriginal,
                                                [&](auto, const SavedGameHandle& g) { completed = g; });
    Frames(1);
    EXPECT_EQ(device->ConflictCount("g1", "slot"), 0u);
    EXPECT_EQ(device->SavedGameData("g1", "slot"), GamesServiceSimulator::ToBytes("injected"));
    device->DiscardAndClose(completed);
}

TEST_F(GamesServiceSimulatorTest, RulesHoldDropFailDelayOrEmptyAnAnswer) {
    SignIn(*device);
    // One row for each kind of rule. When arrives is false, status and hasList are not checked.
    struct Case {
        const char* name;
        AnswerRule rule;
        int framesBefore;  // frames after which the answer must not have come yet
        bool arrives;
        GamesRequestStatus status;
        bool hasList;
    };
    // The delay row shows how the frames are chosen: 100 frames are about 1.67 s, still short of
    // the 2 s delay, and the 60 after them bring the total to about 2.67 s. The absent row reports
    // success yet carries no list, so a caller cannot take the status as proof of data.
    const Case cases[] = {
        {"deliver", {}, 0, true, GamesRequestStatus::Success, true},
        {"drop", {.action = AnswerAction::Drop}, 0, false, GamesRequestStatus::Success, false},
        {"fail", {.action = AnswerAction::Fail, .failStatus = GamesRequestStatus::TimeoutError}, 0, true,
         GamesRequestStatus::TimeoutError, false},
        {"absent", {.action = AnswerAction::Absent}, 0, true, GamesRequestStatus::Success, false},
        {"delay", {.delaySeconds = 2.0}, 100, true, GamesRequestStatus::Success, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->SetRule(Kind::ListSavedGames, c.rule);
        int answers = 0;
        GamesRequestStatus status{};
        bool hasList = false;
        device->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly, [&](GamesRequestStatus s, const auto& l) {
            ++answers;
            status = s;
            hasList = l.has_value();
        });
        Frames(c.framesBefore);
        // For rows with no frames before it, this checks that the answer did not come inside the
        // call.
        EXPECT_EQ(answers, 0);
        // For the dropped answer, this second is the time in which nothing may arrive.
        Frames(60);
        EXPECT_EQ(answers, c.arrives ? 1 : 0);
        if (c.arrives) {
            EXPECT_EQ(status, c.status);
            EXPECT_EQ(hasList, c.hasList);
        }
        // Keeps one row's rule from affecting the next.
        device->ClearRules();
    }

    // A rule with a count lapses; held answers wait for their release.
    device->Fail(Kind::ListSavedGames, GamesRequestStatus::InternalError, 1);
    std::vector<GamesRequestStatus> statuses;
    auto record = [&](GamesRequestStatus s, const auto&) { statuses.push_back(s); };
    device->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly, record);
    device->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly, record);
    Frames(1);
    EXPECT_EQ(statuses, (std::vector{GamesRequestStatus::InternalError, GamesRequestStatus::Success}));

    device->Hold(Kind::ListSavedGames);
    statuses.clear();
    device->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly, record);
    Frames(10);
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(device->HeldCount(Kind::ListSavedGames), 1u);
    device->ReleaseHeld(Kind::ListSavedGames);
    // Releasing only makes the answer due. It is still delivered on the next frame and not inside
    // ReleaseHeld.
    EXPECT_TRUE(statuses.empty());
    Frames(1);
    EXPECT_EQ(statuses.size(), 1u);
    // Five rows, two requests under the counted rule and one held make 8, so dropped and failed
    // requests are counted too.
    EXPECT_EQ(device->RequestCount(Kind::ListSavedGames), 8);
}

TEST_F(GamesServiceSimulatorTest, AnAnswerBelongsToTheAccountThatAsked) {
    SignIn(*device);
    ASSERT_EQ(Upload(*device, "slot", "mine"), GamesRequestStatus::Success);
    std::optional<std::vector<SavedGameInfo>> list;
    device->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly,
                               [&](GamesRequestStatus, const auto& l) { list = l; });
    // Switches while the request is waiting. The user id changes at once, but the list still has
    // the one slot of g1, so code that receives an answer after a switch must check whose it is.
    device->SwitchAccount("g2", "Bob");
    EXPECT_EQ(device->GetUserId(), "g2");
    Frames(1);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1u);

    device->SignOut();
    EXPECT_EQ(device->GetUserId(), "");
    GamesRequestStatus status{};
    device->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly,
                               [&](GamesRequestStatus s, const auto&) { status = s; });
    Frames(1);
    // The request is still answered after signing out, with an error status.
    EXPECT_EQ(status, GamesRequestStatus::AuthenticationError);
}

TEST_F(GamesServiceSimulatorTest, OpenedSavedGamesAreTrackedUntilCommittedOrReleased) {
    SignIn(*device);
    SavedGameHandle a, b;
    device->OpenWithManualConflictResolution("one", SavedGameDataSource::ReadNetworkOnly, true, {},
                                             [&](auto, const SavedGameHandle& g) { a = g; });
    device->OpenWithAutomaticConflictResolution("two", SavedGameDataSource::ReadNetworkOnly,
                                                ConflictResolutionStrategy::UseOriginal,
                                                [&](auto, const SavedGameHandle& g) { b = g; });
    Frames(1);
    // Both ways of opening a saved game create a handle that must be committed or released.
    EXPECT_EQ(device->UnreleasedHandles().size(), 2u);
    std::optional<Bytes> data;
    device->ReadBinaryData(a, [&](auto, const std::optional<Bytes>& d) { data = d; });
    Frames(1);
    EXPECT_EQ(data, Bytes{});  // a new saved game is empty

    // A too large commit is refused and leaves the saved game open.
    GamesRequestStatus status{};
    // One byte over the limit is refused and the handle stays usable. The commit below, with
    // exactly the maximum, goes through on the same handle.
    device->CommitUpdate(a, "big", Bytes(GamesServiceSimulator::kMaximumSavedGameBytes + 1, 'x'),
                         [&](GamesRequestStatus s, const auto&) { status = s; });
    Frames(1);
    EXPECT_EQ(status, GamesRequestStatus::BadInputError);
    EXPECT_TRUE(a->IsOpen());
    device->CommitUpdate(a, "ok", Bytes(GamesServiceSimulator::kMaximumSavedGameBytes, 'x'),
                         [&](GamesRequestStatus s, const auto&) { status = s; });
    Frames(1);
    EXPECT_EQ(status, GamesRequestStatus::Success);
    EXPECT_FALSE(a->IsOpen());
    // The commit already closed this handle, and closing it a second time throws.
    EXPECT_THROW(device->DiscardAndClose(a), std::runtime_error);

    // Makes one release fail. The handle then stays tracked under its slot name, so the same call
    // can be tried again and succeeds.
    device->FailReleases(1);
    EXPECT_THROW(device->DiscardAndClose(b), std::runtime_error);
    EXPECT_EQ(device->UnreleasedHandles(), std::vector<std::string>{"two"});
    device->DiscardAndClose(b);
    EXPECT_TRUE(device->UnreleasedHandles().empty());
}

TEST_F(GamesServiceSimulatorTest, OfflineDeviceReachesNothing) {
    SignIn(*device);
    // Switched off only after signing in, so the failures below come from the network and not from
    // a missing sign-in.
    Engine::Application::internetReachable = false;
    GamesRequestStatus status{};
    // Both start as successes, so each has to be changed by an answer.
    bool accepted = true;
    SignInStatus signIn = SignInStatus::Success;
    device->FetchAllSavedGames(SavedGameDataSource::ReadNetworkOnly,
                               [&](GamesRequestStatus s, const auto&) { status = s; });
    device->ReportScore(55, "board", "t", [&](bool ok) { accepted = ok; });
    device->ManuallyAuthenticate([&](SignInStatus s) { signIn = s; });
    Frames(1);
    // Being offline looks different for each request: a timeout for the list, false for the score
    // and an internal error for the sign-in.
    EXPECT_EQ(status, GamesRequestStatus::TimeoutError);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(signIn, SignInStatus::InternalError);
    EXPECT_FALSE(device->BestScore("board", "g1"));
}

TEST_F(GamesServiceSimulatorTest, LeaderboardKeepsBestScoresInPagesWithProfiles) {
    SignIn(*device);
    // Player p100 gets 1000 points and so on up to p129 with 1029, so p129 leads the board.
    for (int i = 0; i < 30; ++i) device->PutScore("board", "p" + std::to_string(100 + i), 1000 + i, "stage-level-v1");
    device->AddPlayer("p129", "Top");
    std::vector<bool> accepted;
    device->ReportScore(500, "board", "stage-level-v1", [&](bool ok) { accepted.push_back(ok); });
    Frames(1);
    // A lower score is accepted as well, but the best score stays at 500.
    device->ReportScore(400, "board", "stage-level-v1", [&](bool ok) { accepted.push_back(ok); });
    Frames(1);
    EXPECT_EQ(accepted, (std::vector{true, true}));
    EXPECT_EQ(device->BestScore("board", "g1")->value, 500);

    std::optional<LeaderboardScoreData> page;
    // The board has 31 entries: 30 players and the signed-in g1. With 500 points g1 comes last at
    // rank 31, outside the first 25, so the player's own score has to be returned apart from the
    // page.
    device->LoadScores("board", LeaderboardStart::TopScores, 25, LeaderboardCollection::Public,
                       LeaderboardTimeSpan::AllTime, [&](const auto& d) { page = d; });
    Frames(1);
    ASSERT_TRUE(page && page->valid);
    ASSERT_EQ(page->scores.size(), 25u);
    EXPECT_EQ(page->scores[0].playerId, "p129");
    EXPECT_EQ(page->scores[0].rank, 1);
    ASSERT_TRUE(page->playerScore);
    EXPECT_EQ(page->playerScore->rank, 31);
    ASSERT_TRUE(page->nextPageToken);

    // The token continues after the first 25, which leaves 31 - 25 = 6 entries ending with g1.
    // With nothing after them there is no further token.
    device->LoadMoreScores(*page->nextPageToken, 25, [&](const auto& d) { page = d; });
    Frames(1);
    ASSERT_TRUE(page && page->valid);
    EXPECT_EQ(page->scores.size(), 6u);
    EXPECT_EQ(page->scores.back().playerId, "g1");
    EXPECT_FALSE(page->nextPageToken);

    // An unknown token still gets an answer, marked invalid and with an error status, so callers
    // must look at valid before using the scores.
    device->LoadMoreScores("garbage", 25, [&](const auto& d) { page = d; });
    Frames(1);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->valid);
    EXPECT_EQ(page->status, GamesRequestStatus::BadInputError);

    std::vector<UserProfile> profiles;
    // Unknown ids are left out of the result, so it can be shorter than the request and must be
    // matched by player and not by position.
    device->LoadUsers({"p129", "g1", "nobody"}, [&](const auto& p) { profiles = p; });
    Frames(1);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].displayName, "Top");
    EXPECT_EQ(profiles[1].displayName, "Ann");

    device->ShowLeaderboardUI("board");
    // The screen is counted at once, with no frame in between.
    EXPECT_EQ(device->LeaderboardScreensShown("board"), 1);
}

TEST_F(GamesServiceSimulatorTest, IdsNeverEscapeTheCloudFolder) {
    // Account, slot and board ids become part of stored names, so ids with parent-folder steps
    // must not lead out of the cloud folder.
    device->PutSavedGame("../../evil", "../x", GamesServiceSimulator::ToBytes("data"));
    device->PutScore("../board", "p", 1, "");
    // rfind with position 0 returns 0 only when the path starts with the given text, so each entry
    // found must lie at or below the cloud folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
        EXPECT_EQ(entry.path().string().rfind((root_ / "cloud").string(), 0), 0u) << entry.path();
    // Whatever the names become on disk, the same ids must still find the data.
    EXPECT_EQ(device->SavedGameData("../../evil", "../x"), GamesServiceSimulator::ToBytes("data"));
}

// The last folder is replaced by a fixed name, whatever it was called: "q" also becomes
// "quillfen-cloud". The second path ends in a slash, which must not count as a folder level of its
// own, or the result would land inside "q".
TEST(GamesServiceSimulatorFolder, DefaultCloudFolderSitsBesideTheDataFolder) {
    EXPECT_EQ(GamesServiceSimulator::DefaultCloudFolder("/home/a/.local/share/quillfen"),
              std::filesystem::path("/home/a/.local/share/quillfen-cloud"));
    EXPECT_EQ(GamesServiceSimulator::DefaultCloudFolder("/data/q/"), std::filesystem::path("/data/quillfen-cloud"));
}

}  // namespace
