/*
 * Drives the UI shell through button clicks, direct calls and stepped frames over a gameplay
 * screen assembled in code, then checks which panels are active, how siblings are ordered and what
 * the shell reports. SetUp launches the game root, builds the object tree, hands the shell its
 * references and only then binds and wires it, so a fixture test starts from a bound shell that
 * has run one frame. Progress changes go through the stage manager and show after a repaint, so
 * tests step time between the two. The URL opener and Android bridge are process-wide slots that
 * one test fills and TearDown empties. The URL filter test at the end needs no fixture.
 */
#include <gtest/gtest.h>

#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/ScrollRect.h"
#include "game/Managers/StageManager.h"
#include "game/UI/CustomLeaderboardPanelController.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIShellFixture.h"
#include "game/Utils/SaveSystem.h"
#include "platform/AndroidBridge.h"
#include "platform/UrlOpener.h"

namespace UIShellTest {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Tab = UIManager::GameplayTab;
using Quillfen::UI::UIButtonSoundController;


// Tabs, locks, settings and the leaderboard over a screen built in code.
class UIManagerNavigationTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        root = &LaunchRoot();
        // Past the first-run tutorial, which hides the tabs until it is done.
        root->SaveSystem()->SetTutorialStep(UIManager::TutorialComplete, false);
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Gameplay Canvas");
        canvas->AddComponent<Engine::Canvas>();
        safe = Rect("SafeArea", canvas->transform());
        // This order fixes the indices used below and in the tests: 0 is battle, 1 guns, 5 skins.
        // A name inserted in the middle would shift the reference assignments and the expected
        // Visible() rows.
        for (const char* name : {"Battle", "Guns", "Cores", "Drones", "Rebirth", "Skins", "Boosts"})
            panels.push_back(Rect(name, safe)->gameObject());
        auto* nav = Rect("Bottom Nav", safe);
        auto* coresNav = Add<Engine::Button>("Cores Nav Button", nav);
        auto* dronesNav = Add<Engine::Button>("Drones Nav Button", nav);
        auto* rebirthNav = Add<Engine::Button>("Rebirth Nav Button", nav);
        // The shell gets no lock references, so it has to find these under the buttons by name.
        // The two names differ in case and wording, and the rebirth button has no lock at all,
        // which must read as null.
        coreLock = Rect("Locked Overlay", coresNav->transform())->gameObject();
        Rect("locked", dronesNav->transform());
        // The three messages sit beside the buttons, not under them, and are never assigned to the
        // shell either.
        Rect("lockedmsgforCore", nav);
        Rect("lockedmsgforDrone", nav);
        Rect("lockedmsgforAsend", nav);
        // No text is set here, so the "Ascend" that the lock test reads from this label must have
        // been written by the shell.
        Add<Engine::Text>("Label", rebirthNav->transform());
        // A list under the guns panel, scrolled away from its top.
        scroll = Add<Engine::ScrollRect>("Gun List", panels[1]->transform());
        auto* content = Rect("Content", scroll->transform());
        auto* grid = content->gameObject()->AddComponent<Engine::GridLayoutGroup>();
        // Five items in two columns take 3 rows, the last half full. A count that divides evenly
        // would not show whether the shell rounds the rows up.
        grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
        grid->cellSize = {100.f, 100.f};
        for (int i = 0; i < 5; ++i) Rect("Item", content);
        scroll->content = content;
        // Without this offset the list could already be at its top, and the later check for a
        // normalized position of 1 could pass with no scrolling done.
        content->SetAnchoredPosition({0.f, 200.f});
        // Settings, found by name.
        auto* settings = Rect("SettingPanel", safe);
        Add<Engine::Button>("setting", safe);
        Add<Engine::Button>("CrossBtn", settings);
        Add<Engine::Button>("contactus", settings);
        // Both rows use the same child names, so sound and music toggles can be told apart only by
        // searching inside each row.
        for (const char* row : {"soundbg", "musicbg"}) {
            auto* r = Rect(row, settings);
            Add<Engine::Button>("toggleon", r);
            Add<Engine::Button>("toggleoff", r);
        }
        Add<Engine::Button>("Leader_Board-Button", safe);
        // Nothing here switches the panel off, yet the leaderboard test expects it to be closed
        // once setup is over.
        Rect("LeaderBoard", safe)->gameObject()->AddComponent<Quillfen::UI::CustomLeaderboardPanelController>();
        Engine::Button* mission = Add<Engine::Button>("Missions", safe);
        Rect("Excalamatory Badge", mission->transform());

        ui = safe->gameObject()->AddComponent<UIManager>();
        // The references are set after AddComponent, so binding has to be called by hand after the
        // last of them. Wiring comes after binding, once the parts found by name are known.
        ui->safeAreaRoot = safe;
        ui->battlePanel = panels[0];
        ui->gunsPanel = panels[1];
        // Fields and tab values say fish and pet where the objects on screen say cores and drones.
        // This is where the two sets of words meet.
        ui->fishPanel = panels[2];
        ui->petPanel = panels[3];
        ui->rebirthPanel = panels[4];
        ui->skinsPanel = panels[5];
        ui->boostsPanel = panels[6];
        ui->fishNavButton = coresNav;
        ui->petNavButton = dronesNav;
        ui->rebirthNavButton = rebirthNav;
        ui->missionButton = mission;
        ui->BuildRuntimeBindings();
        ui->WireButtonListeners();
        // One frame lets Start do its first repaint before a test looks at anything.
        RunFrames(1);
    }
    // The current opener and bridge outlive a single test, so a recorder left in place would
    // receive the calls of the next one.
    void TearDown() override {
        Platform::UrlOpener::SetCurrent(nullptr);
        Platform::AndroidBridge::SetCurrent(nullptr);
        ShellFixture::TearDown();
    }
    // Reads each panel's own active flag in the order of `panels`. A panel under an inactive
    // parent would still count as visible.
    std::vector<bool> Visible() const {
        std::vector<bool> out;
        for (auto* p : panels) out.push_back(p->activeSelf());
        return out;
    }

    // Non-owning pointers filled by SetUp; nothing in this class deletes what they point to.
    GameManager* root = nullptr;
    UIManager* ui = nullptr;
    RectTransform* safe = nullptr;
    std::vector<GameObject*> panels;
    GameObject* coreLock = nullptr;
    Engine::ScrollRect* scroll = nullptr;
};

// Battle is the base layer: it stays active in each expected row, and having no overlay open is
// reported as Tab::Battle.
TEST_F(UIManagerNavigationTest, OneOverlayAtATimeOverTheBattlePanel) {
    using V = std::vector<bool>;
    EXPECT_EQ(Visible(), (V{true, false, false, false, false, false, false}));
    ui->ToggleOverlay(Tab::Skins);
    EXPECT_EQ(Visible(), (V{true, false, false, false, false, true, false}));
    EXPECT_EQ(panels[0]->transform()->GetSiblingIndex(), 0);  // drawn under all
    // Drawn over every other tab panel, yet under the settings panel authored after them,
    // so settings opened over a tab is seen and takes the taps.
    for (int i = 0; i < 7; ++i)
        if (i != 5) {
            EXPECT_GT(panels[5]->transform()->GetSiblingIndex(), panels[i]->transform()->GetSiblingIndex()) << i;
        }
    ui->OpenSettingsPanel();
    EXPECT_GT(ui->settingsPanel()->transform()->GetSiblingIndex(), panels[5]->transform()->GetSiblingIndex());
    ui->CloseSettingsPanel();
    // Choosing battle closes the skins overlay. Without this step the next toggle would close
    // skins instead of opening it a second time.
    ui->ToggleOverlay(Tab::Battle);
    ui->ToggleOverlay(Tab::Skins);  // again: it stays where it was
    EXPECT_LT(panels[5]->transform()->GetSiblingIndex(), ui->settingsPanel()->transform()->GetSiblingIndex());
    ui->ToggleOverlay(Tab::Guns);  // switches directly
    EXPECT_EQ(Visible(), (V{true, true, false, false, false, false, false}));
    EXPECT_EQ(ui->openOverlayTab(), Tab::Guns);
    // Opening scrolls its lists to the top and sizes grids to their children (3 rows of 100).
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    EXPECT_FLOAT_EQ(scroll->content->rect().height, 300.f);
    ui->ToggleOverlay(Tab::Guns);  // the open tab again: closes
    EXPECT_FALSE(ui->hasOpenOverlay());
    EXPECT_EQ(ui->openOverlayTab(), Tab::Battle);
    EXPECT_EQ(Visible(), (V{true, false, false, false, false, false, false}));
    ui->OpenOverlay(Tab::Boosts);
    ui->OpenOverlay(Tab::Battle);
    EXPECT_FALSE(ui->hasOpenOverlay());
    // The missing close buttons of cores, drones and rebirth were built and close the overlay.
    ASSERT_EQ(ui->overlayCloseButtons().size(), 3u);
    ui->OpenOverlay(Tab::Rebirth);
    // Index 2 is the rebirth button, following the order cores, drones, rebirth, so the click
    // lands on the panel that is open.
    ui->overlayCloseButtons()[2]->onClick.Invoke();
    EXPECT_FALSE(ui->hasOpenOverlay());
}

// A tap on a locked tab must show its message and leave the overlay state alone. Progress then
// rises in two steps, because cores and rebirth open earlier than drones.
TEST_F(UIManagerNavigationTest, LockedTabsShowTheirMessageForTwoRealSecondsRestartedByEachTap) {
    auto* stages = root->StageManager();
    ASSERT_EQ(stages->MaxStageNumber(), 1);
    EXPECT_TRUE(coreLock->activeSelf());
    EXPECT_TRUE(ui->droneNavLockedVisual()->activeSelf());
    EXPECT_EQ(ui->rebirthNavLockedVisual(), nullptr);  // no lock child on that button

    Engine::Time::timeScale = 0.0;  // the 2 s are real time
    ui->fishNavButton->onClick.Invoke();
    EXPECT_FALSE(ui->hasOpenOverlay());
    EXPECT_TRUE(ui->coreLockedMessage()->activeSelf());
    // SetUp builds this message before two others in the same parent, so being last now means that
    // showing it moved it on top.
    EXPECT_EQ(ui->coreLockedMessage()->transform()->GetSiblingIndex(), ui->coreLockedMessage()->transform()->parent()->childCount() - 1);
    // With the first tap at 0 s and the second at 1.5 s, the message must still show at 3.0 s,
    // though the first tap's time ended at 2.0 s. At 3.6 s, 2.1 s after the second tap, it must be
    // gone.
    RunSeconds(1.5);
    ui->fishNavButton->onClick.Invoke();  // restarts the 2 s
    RunSeconds(1.5);
    EXPECT_TRUE(ui->coreLockedMessage()->activeSelf());
    RunSeconds(0.6);
    EXPECT_FALSE(ui->coreLockedMessage()->activeSelf());
    Engine::Time::timeScale = 1.0;

    // Reaching stage 4 while the message shows hides it at the next repaint and opens cores and rebirth.
    ui->fishNavButton->onClick.Invoke();
    ui->rebirthNavButton->onClick.Invoke();
    stages->SetProgress(4, 1);
    // A 0.3 s frame is longer than the quarter-second repaint interval, so the shell rereads the
    // progress. It is also far shorter than 2 s, so the messages cannot have gone merely because
    // their time ran out.
    RunFrames(1, 0.3);
    EXPECT_FALSE(ui->coreLockedMessage()->activeSelf());
    EXPECT_FALSE(ui->rebirthLockedMessage()->activeSelf());
    EXPECT_FALSE(coreLock->activeSelf());
    ui->fishNavButton->onClick.Invoke();
    EXPECT_EQ(ui->openOverlayTab(), Tab::Fish);
    ui->petNavButton->onClick.Invoke();  // drones need stage 6
    EXPECT_TRUE(ui->droneLockedMessage()->activeSelf());
    // The refused tap neither closes the cores overlay nor switches away from it.
    EXPECT_EQ(ui->openOverlayTab(), Tab::Fish);
    stages->SetProgress(6, 1);
    RunFrames(1, 0.3);
    ui->petNavButton->onClick.Invoke();
    EXPECT_EQ(ui->openOverlayTab(), Tab::Pet);
    EXPECT_FALSE(ui->droneNavLockedVisual()->activeSelf());
    EXPECT_EQ(ui->rebirthNavButton->gameObject()->GetComponentInChildren<Engine::Text>()->text(), "Ascend");
}

TEST_F(UIManagerNavigationTest, SoundAndMusicSwitchesAreKeptInPreferences) {
    ASSERT_TRUE(ui->settingsPanel());
    EXPECT_FALSE(ui->settingsPanel()->activeSelf());
    // First start: both read as on, so the on-buttons show.
    EXPECT_TRUE(ui->settingsSoundOnButton()->gameObject()->activeSelf());
    EXPECT_FALSE(ui->settingsSoundOffButton()->gameObject()->activeSelf());

    ui->settingsOpenButton()->onClick.Invoke();
    EXPECT_TRUE(ui->settingsPanel()->activeSelf());
    ui->settingsSoundOnButton()->onClick.Invoke();  // pressing "on" switches it off
    ui->settingsMusicOnButton()->onClick.Invoke();
    EXPECT_FALSE(ui->settingsSoundOnButton()->gameObject()->activeSelf());
    EXPECT_TRUE(ui->settingsSoundOffButton()->gameObject()->activeSelf());
    EXPECT_TRUE(ui->settingsMusicOffButton()->gameObject()->activeSelf());

    Relaunch();  // read back from the file
    // The fallback passed is 1, the same as on a first start, so reading 0 proves that a value was
    // really stored.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(UIButtonSoundController::SoundPreferenceKey, 1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(UIButtonSoundController::MusicPreferenceKey, 1), 0);
    EXPECT_FALSE(UIButtonSoundController::SoundEnabled());
    UIButtonSoundController::SetMusicEnabled(true);
    EXPECT_TRUE(UIButtonSoundController::MusicEnabled());
}

// Settings and tab overlays both hold the battle sound down, so closing one of them while the
// other is open must not release it.
TEST_F(UIManagerNavigationTest, OpenPanelsSilenceTheBattleUntilTheLastCloses) {
    EXPECT_FALSE(UIButtonSoundController::GameplayPanelAudioSuppressed());
    ui->OpenSettingsPanel();
    EXPECT_TRUE(UIButtonSoundController::GameplayPanelAudioSuppressed());
    ui->OpenOverlay(Tab::Skins);
    ui->CloseSettingsPanel();
    EXPECT_TRUE(UIButtonSoundController::GameplayPanelAudioSuppressed());  // skins still open
    ui->CloseOverlay();
    // The release is read one frame after the close, while the suppression above is expected as
    // soon as a panel opens.
    RunFrames(1);
    EXPECT_FALSE(UIButtonSoundController::GameplayPanelAudioSuppressed());
}

// SetUp assigns neither the leaderboard button nor its panel, so references that are set here come
// from the search by name.
TEST_F(UIManagerNavigationTest, LeaderboardButtonAndPanelAreFoundByName) {
    ASSERT_TRUE(ui->leaderboardButton);
    EXPECT_EQ(ui->leaderboardButton->gameObject()->name(), "Leader_Board-Button");
    ASSERT_TRUE(ui->leaderboardPanel);
    EXPECT_FALSE(ui->leaderboardPanel->activeSelf());
    ui->leaderboardButton->onClick.Invoke();
    EXPECT_TRUE(ui->leaderboardPanel->activeSelf());
    // The missions badge: the first direct child starting with "excalamatory"; lit, since a new
    // season's first free reward is claimable.
    ASSERT_TRUE(ui->missionClaimIndicator());
    EXPECT_TRUE(ui->missionClaimIndicator()->activeSelf());
    // This screen has no missions panel, so the tap ends in a log line instead of opening
    // something.
    ui->missionButton->onClick.Invoke();
    EXPECT_TRUE(logs->Contains("Daily Missions panel reference not set."));
}

TEST_F(UIManagerNavigationTest, ContactTriesTheMailAppThenAnyAppThenTheUrlOpener) {
    // The local shared pointers keep both recorders alive after their slots are cleared, so what
    // they recorded can still be read.
    auto opener = std::make_shared<Platform::RecordingUrlOpener>();
    Platform::UrlOpener::SetCurrent(opener);
    auto device = std::make_shared<Platform::AndroidBridgeSimulator>();
    Platform::AndroidBridge::SetCurrent(device);
    const std::string mailto = "mailto:" + ui->supportContactAddress;

    ui->settingsContactUsButton()->onClick.Invoke();
    ASSERT_EQ(device->started.size(), 1u);
    EXPECT_EQ(device->started[0].package, "com.google.android.gm");
    EXPECT_EQ(device->started[0].action, "android.intent.action.SENDTO");
    EXPECT_EQ(device->started[0].data, mailto);

    device->mailPackages = {"org.example.mail"};  // no such mail app: any app handles it
    ui->OpenContactUsEmail();
    ASSERT_EQ(device->started.size(), 2u);
    // An empty package means the request is not aimed at one particular app.
    EXPECT_EQ(device->started[1].package, "");

    device->mailPackages.clear();  // nothing on the device handles it
    ui->OpenContactUsEmail();
    Platform::AndroidBridge::SetCurrent(nullptr);  // a desktop run
    ui->OpenContactUsEmail();
    // Four contact requests were made but only two reach the opener: the device took the first
    // two, and the last two found no app or no bridge.
    EXPECT_EQ(opener->opened, (std::vector<std::string>{mailto, mailto}));
}

TEST_F(UIManagerNavigationTest, ASharedCoresAndDronesPanelShowsOneSectionPerTab) {
    // The sections and the title are not assigned to the shell, which has to find them by name
    // inside the shared panel.
    GameObject* shared = Rect("Shared", safe)->gameObject();
    GameObject* fish = Rect("Fish Section", shared->transform())->gameObject();
    GameObject* pet = Rect("Pet Section", shared->transform())->gameObject();
    auto* title = Add<Engine::Text>("Fish Pet Title", shared->transform());
    ui->fishPanel = shared;
    ui->petPanel = nullptr;
    // SetUp bound the shell to two separate panels, so the changed references need a second bind.
    // With petPanel null, the cores panel serves both tabs.
    ui->BuildRuntimeBindings();
    // Stage 7 is past both unlock stages, 4 for cores and 6 for drones, so no lock can interfere.
    root->StageManager()->SetProgress(7, 1);
    ui->OpenOverlay(Tab::Fish);
    EXPECT_TRUE(fish->activeSelf());
    EXPECT_FALSE(pet->activeSelf());
    EXPECT_EQ(title->text(), "Core");
    ui->OpenOverlay(Tab::Pet);
    EXPECT_TRUE(shared->activeSelf());
    EXPECT_FALSE(fish->activeSelf());
    EXPECT_TRUE(pet->activeSelf());
    EXPECT_EQ(title->text(), "Pet");
    ui->CloseOverlay();
    EXPECT_FALSE(shared->activeSelf());
    EXPECT_EQ(title->text(), "Pet");  // left as it was
}

// The scheme must stand at the very start, in either case. A leading dash is refused because a
// command-line program could read the text as an option, and a line break spoils an otherwise
// valid mail URL. A semicolon inside a query is accepted.
TEST(UrlOpenerTest, OnlyPlainWebAndMailUrlsReachXdgOpen) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {{"mailto:help@example.org", true}, {"HTTPS://example.org/a?b=c;d", true}, {"http://x", true},
                 {"--help", false}, {"-mailto:x", false}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                 {"mailto:a@b\nrm -rf /", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(Platform::XdgUrlOpener::IsAllowed(c.url), c.allowed) << c.url;
}

}  // namespace
}  // namespace UIShellTest
