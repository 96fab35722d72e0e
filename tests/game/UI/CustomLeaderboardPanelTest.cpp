/*
 * Drives the leaderboard panel controller against a simulated games service. SetUp builds the
 * panel's object tree in code; a test then gives the service players and scores or failures, opens
 * the panel, lets frames run so that answers arrive, and reads the rows, the status text and the
 * player's own row. The service has to be prepared before the panel is opened, since opening
 * starts the load. The last test needs none of this and calls two static formatting functions
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/ScrollRect.h"
#include "game/GamesService/GamesServiceFixture.h"
#include "game/Managers/GooglePlayGamesLeaderboardManager.h"
#include "game/UI/CustomLeaderboardPanelController.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Quillfen::Managers::GooglePlayGamesLeaderboardManager;
using Quillfen::UI::CustomLeaderboardPanelController;

// The unchecked cast holds because the object is created with a RectTransform as its transform.
RectTransform* Rect(const std::string& name, Engine::Transform* parent) {
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

// The panel's named objects built in code, over the simulated games service.
class CustomLeaderboardPanelTest : public GamesServiceTests::GamesServiceFixture {
protected:
    void SetUp() override {
        GamesServiceFixture::SetUp();
        Engine::Screen::SetResolution(1080, 1920);
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        panel = Rect("LeaderBoard", canvas->transform())->gameObject();
        // Switched off before the children and the controller are added, so the tree is put
        // together under an inactive root.
        panel->SetActive(false);
        auto* bg = Rect("Panelbg", panel->transform());
        MakeRow("youimagebg", bg);
        auto* view = Rect("Leaderboard Rows Scroll View", bg);
        view->SetSizeDelta({800.f, 400.f});
        auto* content = Rect("Content", view);
        // Anchored and pivoted at the top edge, the content grows downward as rows are added,
        // keeping the first row at the top.
        content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        content->SetPivot({0.5f, 1.f});
        auto* layout = content->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        // The layout group has to control heights for a row's preferred 96 to count. With the
        // fitter below, 25 such rows make the content at least 2400 high in a 400 high view, so
        // there is something to scroll.
        layout->childControlHeight = true;
        layout->childForceExpandHeight = false;
        content->gameObject()->AddComponent<Engine::ContentSizeFitter>()->verticalFit =
            Engine::ContentSizeFitter::FitMode::PreferredSize;
        MakeRow("Row 1", content);
        auto* scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        scroll->content = content;
        scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
        controller = panel->AddComponent<CustomLeaderboardPanelController>();
        id = GooglePlayGamesLeaderboardManager::HighestStageLeaderboardId();
    }
    void MakeRow(const std::string& name, Engine::Transform* parent) {
        auto* row = Rect(name, parent);
        row->gameObject()->AddComponent<Engine::LayoutElement>()->preferredHeight = 96.f;
        for (const char* part : {"Rank Number", "Player_Name", "Stage-Text"}) {
            auto* text = Rect(part, row)->gameObject()->AddComponent<Engine::Text>();
            text->rectTransform()->SetSizeDelta({220.f, 60.f});
        }
    }
    // Scores fall as i rises, so player i lands on row i: with firstStage 1, player 0 gets stage
    // 101 and player 29 gets stage 72, both at level 2.
    void AddScores(int count, int firstStage = 1) {
        for (int i = 0; i < count; ++i) {
            const std::string player = "p" + std::to_string(i);
            service->AddPlayer(player, "Name " + std::to_string(i));
            service->PutScore(id, player, GooglePlayGamesLeaderboardManager::EncodeStageLevelScore(firstStage + 100 - i, 2),
                              "stage-level-v1");
        }
    }
    void Open() {
        controller->OpenPanel();
        RunFrames(10);
    }
    std::string Name(size_t row) const { return controller->topRows()[row].PlayerName->text(); }
    int Shown() const {
        int n = 0;
        for (const auto& r : controller->topRows()) n += r.Root->activeSelf();
        return n;
    }
    // Reports scroll positions to the controller directly instead of moving the view. Going from
    // the middle, 0.5, to the bottom, 0, makes each call a fresh arrival at the bottom, even when
    // the last one ended there.
    void ScrollToBottom() {
        controller->OnRowsScrolled({0.f, 0.5f});
        controller->OnRowsScrolled({0.f, 0.f});
        RunFrames(10);
    }

    GameObject* panel = nullptr;
    CustomLeaderboardPanelController* controller = nullptr;
    std::string id;
};

TEST_F(CustomLeaderboardPanelTest, PagesOfTwentyFiveUntilTheServiceHasNoMore) {
    AddScores(30);
    Open();
    EXPECT_EQ(controller->loadedScoreCount(), 25);
    EXPECT_EQ(Shown(), 25);
    EXPECT_EQ(controller->topRows()[0].Rank->text(), "1");
    EXPECT_EQ(Name(0), "Name 0");
    EXPECT_EQ(controller->topRows()[0].Stage->text(), "STAGE 101-2");
    EXPECT_EQ(controller->topRows()[24].Root->name(), "Leaderboard Runtime Row 25");
    EXPECT_FALSE(controller->statusText()->gameObject()->activeSelf());
    EXPECT_EQ(controller->currentPlayerRow().Stage->text(), "STAGE 0");  // this player has no score

    ScrollToBottom();
    EXPECT_EQ(controller->loadedScoreCount(), 30);
    // Taken after the second page, which brought the remaining 5 of the 30 scores, so a further
    // load would show up as a higher count.
    const int requests = service->RequestCount(Platform::GamesRequestKind::LoadScores);
    ScrollToBottom();  // no further page
    EXPECT_EQ(service->RequestCount(Platform::GamesRequestKind::LoadScores), requests);
}

TEST_F(CustomLeaderboardPanelTest, NamesFromOutsideArePlainTextOnOneLine) {
    service->AddPlayer("evil", "<color=#FF0000>Admin</color>\nline two");
    service->PutScore(id, "evil", 123, "stage-level-v1");
    service->PutScore(id, "", 40, "");  // no player id, untagged
    service->PutScore(id, kAccount, 57, "stage-level-v1");  // the player's own, last digit above 5
    Open();
    ASSERT_EQ(controller->loadedScoreCount(), 3);
    const auto& row = controller->topRows()[0];
    EXPECT_EQ(row.PlayerName->text(), "<color=#FF0000>Admin</color> line two");
    EXPECT_FALSE(row.PlayerName->richText);
    EXPECT_EQ(row.PlayerName->overflowMode, Engine::TextOverflow::Ellipsis);
    EXPECT_FALSE(row.PlayerName->enableWordWrapping);
    EXPECT_EQ(row.Stage->text(), "STAGE 12-3");
    EXPECT_EQ(Name(1), "Ann (YOU)");
    // A tagged 123 splits into stage 12 and level 3. 57 would give level 7, past the limit of 5,
    // so the number is shown whole, as is the untagged 40.
    EXPECT_EQ(controller->topRows()[1].Stage->text(), "STAGE 57");
    EXPECT_EQ(Name(2), "PLAYER");
    EXPECT_EQ(controller->topRows()[2].Stage->text(), "STAGE 40");
    EXPECT_EQ(controller->currentPlayerRow().PlayerName->text(), "Ann (YOU)");
    EXPECT_EQ(controller->currentPlayerRow().Rank->text(), "2");
}

TEST_F(CustomLeaderboardPanelTest, FailuresAndLateAnswers) {
    service->FailSignIn(Platform::SignInStatus::Canceled);
    Open();
    EXPECT_EQ(controller->statusText()->text(), "PLAY GAMES SIGN-IN FAILED\nTAP LEADERBOARD TO TRY AGAIN");
    EXPECT_EQ(controller->currentPlayerRow().PlayerName->text(), "NOT CONNECTED");
    EXPECT_EQ(controller->statusText()->gameObject()->name(), "Leaderboard Status Text");  // made from the name text

    // The sign-in failure has to be lifted first, or the panel would stop there again before
    // asking for scores.
    service->ClearRules();
    service->Fail(Platform::GamesRequestKind::LoadScores, Platform::GamesRequestStatus::TimeoutError);
    Open();
    EXPECT_EQ(controller->statusText()->text(), "LEADERBOARD COULD NOT LOAD\nCHECK YOUR CONNECTION");
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "Could not load custom leaderboard: TimeoutError"));

    // Closing while the first page loads: its late answer changes nothing.
    service->ClearRules();
    AddScores(3);
    // Held requests stay unanswered while frames run, so the panel can be closed with the load
    // still pending; the release then delivers the answer to a closed panel.
    service->Hold(Platform::GamesRequestKind::LoadScores);
    Open();
    controller->ClosePanel();
    service->ReleaseHeld(Platform::GamesRequestKind::LoadScores);
    RunFrames(10);
    EXPECT_EQ(controller->loadedScoreCount(), 0);
    // Reopening loads the three scores afresh, so the dropped answer doesn't block a later load.
    Open();
    EXPECT_EQ(controller->loadedScoreCount(), 3);
}

TEST(LeaderboardKeysTest, AnonymousScoresAreKeyedByRankAndValue) {
    // With an id, rank 3 and value 50 play no part in the key; without one they are what tells
    // entries apart.
    EXPECT_EQ(CustomLeaderboardPanelController::GetScoreKey({"p1", 3, 50, ""}), "player:p1");
    EXPECT_EQ(CustomLeaderboardPanelController::GetScoreKey({"", 3, 50, ""}), "anonymous:3:50");
    EXPECT_EQ(CustomLeaderboardPanelController::FormatStage(std::nullopt), "STAGE 0");
    EXPECT_EQ(CustomLeaderboardPanelController::FormatStage(Platform::LeaderboardScore{"", 1, -5, ""}), "STAGE 0");
}

}  // namespace
