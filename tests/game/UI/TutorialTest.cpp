/*
 * Plays the tutorial with real clicks and drags and checks at each step which controls answer,
 * what is shown or dimmed, and which step the save holds. The first test walks steps 0 to 4 in
 * order and relaunches between them, so each later step is also entered from a saved game. The
 * other tests take one part each: the tapping hand's loop, the drag hand's path, saves whose
 * progress is ahead of their step, and a gun reveal that is cut short or given very long frames.
 * Changes made directly on a manager, such as added money, need some frames before the screen
 * shows them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/GunsScreenFixture.h"
#include "game/UI/TutorialDragHandMotion.h"
#include "game/UI/TutorialTapBubblesAnimator.h"

namespace UIShellTest {
namespace {

using Quillfen::Data::CurrencyType;

// A new player walked through the tutorial with the mouse, relaunching at every step.
class TutorialTest : public ScreensFixture {
protected:
    // Runs the base relaunch, registers the UI components and sound clips again, installs an empty
    // art library and only then launches. The -1 forces no tutorial step, so the step comes from
    // the save, whereas Launch with a step number starts at that step.
    void Relaunch() {
        ScreensFixture::Relaunch();
        Quillfen::RegisterUIComponents();
        Quillfen::RegisterSoundClips();
        Quillfen::Art::ArtLibrary::Install({});
        Launch(-1);
    }
    // Read from the save and not from the UI, so a step that advanced on screen without being
    // stored fails the check.
    int SavedStep() { return Saved().TutorialStep; }
    int Power() { return root->StatManager()->GetLevel(StatType::Power); }
    int Speed() { return root->StatManager()->GetLevel(StatType::Speed); }
    // A null reference counts as not shown, and so does an active object under an inactive parent.
    bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    bool Dimmed() { return ui->tutorialDarkOverlayImage && ui->tutorialDarkOverlayImage->gameObject()->activeInHierarchy(); }
    // Adds 1 for each pending event of that name, so an event logged twice gives 2 and fails the
    // checks that expect exactly 1.
    static int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : GameAnalytics::PendingEvents()) n += e.Name == name;
        return n;
    }
    // Gives the UI 20 frames to pick up changes made behind its back and to settle its dimming,
    // hands and fades.
    void Repaint() { RunFrames(20); }
    // The screen rectangle a (possibly turned) object covers.
    static Engine::Rect ScreenBox(Engine::GameObject* go) {
        // Layout is brought up to date first, because the corners could otherwise date from before
        // a resolution change.
        Engine::Canvas::ForceUpdateCanvases();
        const auto c = static_cast<Engine::RectTransform*>(go->transform())->GetWorldCorners();
        // Takes the smallest and largest corner coordinates, so a turned object gets the upright
        // box around it, which is larger than the object: a square of side 100 turned by 45
        // degrees gives a box about 141 wide.
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        return Engine::Rect::MinMaxRect(x0, y0, x1, y1);
    }
    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        // The comparisons are strict, so boxes that only share an edge do not overlap: 0 to 10 and
        // 10 to 20 give false because 10 < 10 fails.
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }
};

// Each block starts from the save the block before it left behind, so the blocks depend on their
// order.
TEST_F(TutorialTest, ANewPlayerIsWalkedThroughWithOnlyTheExpectedButtonAnswering) {
    Launch(-1);
    ASSERT_EQ(ui->GetTutorialStep(), 0);
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{});
    EXPECT_EQ(Events("tutorial_begin"), 1);
    // Step 0 without the money for Power: no hand, no dimming, and no tabs at all.
    EXPECT_FALSE(Shown(ui->tutorialPowerHand));
    EXPECT_FALSE(Dimmed());
    EXPECT_FALSE(ui->gunsNavButton->gameObject()->activeSelf());
    EXPECT_FALSE(ui->skinsNavButton->gameObject()->activeSelf());
    EXPECT_FALSE(ui->settingsOpenButton()->gameObject()->activeSelf());
    // Enough for the first Power level, which is what brings up the hand and the dimming at step
    // 0.
    root->CurrencyManager()->Add(CurrencyType::Money, 200);
    Repaint();
    EXPECT_TRUE(Shown(ui->tutorialPowerHand));
    ASSERT_TRUE(Dimmed());
    // With overrideSorting the focused canvas takes its own sorting order instead of its parent's,
    // which lets the button stand above the dimming and receive the click.
    EXPECT_TRUE(ui->tutorialPowerFocus.focusCanvas->overrideSorting);
    Shot("tutorial-focus-power-1080x1920.png");
    Click(At(ui->battleSpeedUpgradeButton.get()));  // under the dimming
    EXPECT_EQ(Speed(), 0);
    Click(At(ui->battlePowerUpgradeButton.get()));
    EXPECT_EQ(Power(), 1);
    EXPECT_EQ(ui->GetTutorialStep(), 1);
    EXPECT_EQ(SavedStep(), 1);

    Relaunch();
    ASSERT_EQ(ui->GetTutorialStep(), 1);
    // Step 1: the guns tab is the only tab, lifted over the dimming with its hand.
    Repaint();
    EXPECT_TRUE(ui->gunsNavButton->gameObject()->activeSelf());
    EXPECT_FALSE(ui->skinsNavButton->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(ui->tutorialGunsHand));
    EXPECT_FALSE(Shown(ui->tutorialPowerHand));
    ASSERT_TRUE(Dimmed());
    // The hand and its tap bubbles point at the tab from beside it and leave its label readable.
    auto* label = UIManager::FindChildByName(ui->gunsNavButton->gameObject(), "Label");
    auto* bubbles = UIManager::FindChildByName(ui->tutorialGunsHand.get(), "Tap Bubbles");
    ASSERT_TRUE(label && bubbles);
    // The first two sizes are both 9:16 and differ only in scale; the last two are taller, which
    // moves anything anchored to the screen edges.
    for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3120}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine::Screen::SetResolution(w, h);
        RunFrames(2);
        const Engine::Rect text = ScreenBox(label), hand = ScreenBox(ui->tutorialGunsHand.get());
        EXPECT_FALSE(Overlap(text, hand));
        EXPECT_FALSE(Overlap(text, ScreenBox(bubbles)));
        // The bubbles must still touch the icon, so moving them clear of the whole tab to spare
        // the label would fail here.
        EXPECT_TRUE(Overlap(ScreenBox(UIManager::FindChildByName(ui->gunsNavButton->gameObject(), "Icon")), ScreenBox(bubbles)));
        EXPECT_GE(hand.xMin(), 0.f);
        EXPECT_LE(hand.xMax(), static_cast<float>(w));
        EXPECT_GE(hand.yMin(), 0.f);
        Shot("tutorial-guns-tab-" + std::to_string(w) + "x" + std::to_string(h) + ".png", w, h);
    }
    // The loop ends at 1440x3120, so the usual size is restored before the next clicks are aimed.
    Engine::Screen::SetResolution(1080, 1920);
    RunFrames(2);
    // Pays for another Power level, so when the click below changes nothing the cause is the
    // dimming and not a lack of money.
    root->CurrencyManager()->Add(CurrencyType::Money, 200);
    Repaint();
    Click(At(ui->battlePowerUpgradeButton.get()));
    EXPECT_EQ(Power(), 1);  // the dimming takes it
    Click(At(ui->gunsNavButton.get()));
    EXPECT_TRUE(ui->gunsPanel->activeInHierarchy());
    EXPECT_EQ(ui->GetTutorialStep(), 2);
    EXPECT_EQ(SavedStep(), 2);

    Relaunch();
    ASSERT_EQ(ui->GetTutorialStep(), 2);
    // The relaunch keeps the step but not the open panel, so the tab has to be clicked again.
    Click(At(ui->gunsNavButton.get()));
    Repaint();
    // Step 2: only the draw area answers; the panel cannot be closed yet.
    ASSERT_TRUE(Dimmed());
    EXPECT_TRUE(Shown(ui->tutorialGetGunHand));
    EXPECT_TRUE(ui->tutorialGetGunFocus.focusCanvas->overrideSorting);
    EXPECT_FALSE(ui->gunsCloseButton->interactable());
    // It looks off too: its X fades with the plate.
    auto* closeGroup = ui->gunsCloseButton->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(closeGroup, nullptr);
    EXPECT_LT(closeGroup->alpha, 0.5f);
    Shot("tutorial-focus-getgun-1080x1920.png");
    Click(At(ui->gunsCloseButton.get()));
    EXPECT_TRUE(ui->gunsPanel->activeInHierarchy());
    Click(At(ui->gunAutoMergeButton.get()));  // inside the lifted area: it answers
    EXPECT_TRUE(ui->gunAutoMergeEnabled);
    // The second click switches auto merge off again, so it plays no part in the draw that
    // follows.
    Click(At(ui->gunAutoMergeButton.get()));
    Click(At(ui->gunGachaButton.get()));
    ASSERT_EQ(Guns()->Inventory().size(), 1u);
    EXPECT_EQ(ui->GetTutorialStep(), 3);
    EXPECT_EQ(SavedStep(), 3);
    // The reveal holds 3 s over a hidden card, then flies onto it.
    EXPECT_TRUE(ui->IsTutorialGunRevealPlaying());
    EXPECT_TRUE(Shown(ui->tutorialGunReveal));
    EXPECT_FALSE(CardShown(0));
    EXPECT_FALSE(Dimmed());
    Shot("tutorial-reveal-1080x1920.png");
    // The card is still hidden, but its place in the inventory list already exists, so the drag
    // can start exactly where the card will appear.
    const auto from = At(ui->gunInventoryContent->GetChild(0));
    Drag(from, At(ui->gunSlotButtons[1].get()));  // the revealed card does not drag
    EXPECT_FALSE(Guns()->EquippedSlots()[1].IsEquipped);
    // 2.6 s plus the frames of the drag stays inside the 3 s hold. The next 0.4 s reaches the end
    // of the hold and starts the flight, and 0.7 s more is enough for it to land.
    RunSeconds(2.6);  // the drag took a few frames of the hold
    EXPECT_FALSE(ui->tutorialGunRevealFlying);
    RunSeconds(0.4);
    EXPECT_TRUE(ui->tutorialGunRevealFlying);
    RunSeconds(0.7);
    EXPECT_FALSE(ui->IsTutorialGunRevealPlaying());
    EXPECT_TRUE(CardShown(0));
    EXPECT_TRUE(Shown(ui->tutorialDragGunHand));
    EXPECT_TRUE(Shown(ui->tutorialDragGunArrow));

    Relaunch();
    ASSERT_EQ(ui->GetTutorialStep(), 3);
    // The step 3 lock on the close button must come from the loaded step alone, since this run
    // never played the draw or the reveal.
    Click(At(ui->gunsNavButton.get()));
    EXPECT_FALSE(ui->gunsCloseButton->interactable());
    EXPECT_LT(ui->gunsCloseButton->GetComponent<Engine::CanvasGroup>()->alpha, 0.5f);
    // Step 3: slots 1 and 3 refuse the drop, a merge is ignored, slot 2 completes the tutorial.
    Drag(At(Card(0)), At(ui->gunSlotButtons[0].get()));
    Drag(At(Card(0)), At(ui->gunSlotButtons[2].get()));
    EXPECT_EQ(Guns()->Inventory().size(), 1u);
    EXPECT_FALSE(Guns()->EquippedSlots()[2].IsEquipped);
    EXPECT_EQ(Events("tutorial_complete"), 0);
    Drag(At(Card(0)), At(ui->gunSlotButtons[1].get()));
    EXPECT_TRUE(Guns()->EquippedSlots()[1].IsEquipped);
    EXPECT_EQ(ui->GetTutorialStep(), 4);
    EXPECT_EQ(SavedStep(), 4);
    // Exactly one event, although two refused drops came before the accepted one.
    EXPECT_EQ(Events("tutorial_complete"), 1);
    Repaint();
    EXPECT_TRUE(ui->skinsNavButton->gameObject()->activeSelf());
    EXPECT_TRUE(ui->gunsCloseButton->interactable());
    EXPECT_FLOAT_EQ(ui->gunsCloseButton->GetComponent<Engine::CanvasGroup>()->alpha, 1.f);

    Relaunch();
    EXPECT_EQ(ui->GetTutorialStep(), 4);
    EXPECT_TRUE(ui->skinsNavButton->gameObject()->activeSelf());
    EXPECT_FALSE(Dimmed());
}

// Samples 90 single frames, works out where in its loop the hand is on each one, and checks that
// the ripple is visible only inside the touch window.
TEST_F(TutorialTest, AHandTapsItsButtonInALoopWithRipplesOnlyWhileItsTipTouches) {
    Relaunch();
    root->CurrencyManager()->Add(CurrencyType::Money, 1000);
    Repaint();
    ASSERT_TRUE(Shown(ui->tutorialPowerHand));
    auto* animator = ui->tutorialPowerHand->GetComponent<Engine::Animator>();
    auto* image = ui->tutorialPowerHand->GetComponent<Engine::Image>();
    auto* bubbles = ui->tutorialPowerHand->GetComponentInChildren<Quillfen::UI::TutorialTapBubblesAnimator>(true);
    ASSERT_TRUE(animator && animator->isInitialized() && image && bubbles && bubbles->effectImage);
    ASSERT_TRUE(bubbles->handLoopClip);  // taken from the hand's own controller
    const float length = bubbles->handLoopClip->length();
    ASSERT_GT(length, 0.74f);  // room for the ripple after the touch at 0.49 s
    std::set<const Engine::Sprite*> poses;
    int rippleFrames = 0;
    for (int i = 0; i < 90; ++i) {
        RunFrames(1);
        poses.insert(image->sprite.get());
        // The whole part of normalizedTime counts finished loops and the fraction is the place in
        // the current one. With a clip of 1.2 s, a value of 2.5 leaves 0.5, which is 0.6 s into
        // the loop.
        const float normalized = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        const float cycle = (normalized - std::floor(normalized)) * length;
        // Frames without a ripple skip the window check, so the count after the loop is needed to
        // prove that a ripple was seen at all.
        if (!bubbles->effectImage->enabled()) continue;
        ++rippleFrames;
        // The window is 0.49 s to 0.74 s with 0.02 s of tolerance at each end.
        EXPECT_GE(cycle, 0.47f);
        EXPECT_LE(cycle, 0.76f);
    }
    EXPECT_GE(poses.size(), 8u);  // it moves, not one still picture
    EXPECT_GT(rippleFrames, 0);
}

TEST_F(TutorialTest, TheDragHandCarriesAPressFromTheFirstSlotToTheSecondEquipSlot) {
    // Each row is a share of the loop with the expected travel, 0 at the card and 1 at the slot,
    // and opacity. The hand is fully visible at 0.18 before it moves, halfway at 0.45, which is
    // the middle of 0.18 and 0.72, and at the slot by 0.72. It is half faded at 0.91 and back at
    // the card, invisible, at 1.
    const struct {
        float share, travel, alpha;
    } poses[] = {{0.f, 0.f, 0.f}, {0.18f, 0.f, 1.f}, {0.45f, 0.5f, 1.f}, {0.72f, 1.f, 1.f}, {0.91f, 1.f, 0.5f},
                 {1.f, 0.f, 0.f}};
    for (const auto& p : poses) {
        const auto pose = Quillfen::UI::TutorialDragHandMotion::At(p.share);
        EXPECT_NEAR(pose.travel, p.travel, 0.02f) << p.share;
        EXPECT_NEAR(pose.alpha, p.alpha, 0.02f) << p.share;
    }

    Relaunch();
    // Saves step 2 together with a gun already in the inventory. The repair at launch moves that
    // to step 3, so the drag hand can be watched without a draw and its reveal.
    root->SaveSystem()->SetTutorialStep(UIManager::TutorialWaitForGetGun, false);
    Guns()->AddGunToInventory(GunTier::D, GunFiringType::Pierce);
    ASSERT_TRUE(root->SaveSystem()->Save());
    Relaunch();
    ASSERT_EQ(ui->GetTutorialStep(), UIManager::TutorialWaitForGunSlotTwo);
    Click(At(ui->gunsNavButton.get()));
    Repaint();
    ASSERT_TRUE(Shown(ui->tutorialDragGunHand));
    // This is the position of the hand's pivot, not the centre of its picture, so it is the pivot
    // that has to reach the card and the slot.
    const auto tip = [&] { return ui->tutorialDragGunHand->transform()->position(); };
    const Engine::Vector2 card = At(ui->gunInventoryContent->GetChild(0)), slot = At(ui->gunSlotButtons[1].get());
    // Both start far above any screen distance, so the first frame replaces them and each ends as
    // the closest approach over 120 frames.
    float nearCard = 1e9f, nearSlot = 1e9f;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        const Engine::Vector3 p = tip();
        nearCard = std::min(nearCard, std::hypot(p.x - card.x, p.y - card.y));
        nearSlot = std::min(nearSlot, std::hypot(p.x - slot.x, p.y - slot.y));
    }
    EXPECT_LT(nearCard, 2.f);
    EXPECT_LT(nearSlot, 2.f);
}

// Each case stores a step that lags behind the progress saved with it, and the launch must move
// the step forward to match. Step 0 with Power already at 3, for example, starts at step 1.
TEST_F(TutorialTest, SavesThatRanAheadAreRepairedAtStart) {
    struct Case {
        const char* name;
        int savedStep;
        std::function<void(GameManager&)> progress;
        int expected;
    } cases[] = {
        {"power already bought", 0, [](GameManager& r) {
             Quillfen::Data::StatUpgradeState levels;
             levels.PowerLevel = 3;
             r.StatManager()->LoadState(&levels);
         }, 1},
        {"a gun already drawn", 2, [](GameManager& r) { r.GunManager()->AddGunToInventory(GunTier::D, GunFiringType::Pierce); }, 3},
        {"slot two already filled", 3, [](GameManager& r) { r.GunManager()->EquipGun(1, GunTier::D, GunFiringType::Pierce); }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        root->SaveSystem()->SetTutorialStep(c.savedStep, false);
        // The progress function receives the current root as an argument, because each Relaunch
        // sets up a new one.
        c.progress(*root);
        ASSERT_TRUE(root->SaveSystem()->Save());
        Relaunch();
        EXPECT_EQ(ui->GetTutorialStep(), c.expected);
        // The gun was not drawn in this run, so the repaired step must not start a reveal.
        EXPECT_FALSE(ui->IsTutorialGunRevealPlaying());
    }
}

TEST_F(TutorialTest, ClosingTheGunsScreenDuringTheRevealShowsTheCardAndALongFrameLandsAtOnce) {
    Launch(UIManager::TutorialWaitForGetGun);
    Click(At(ui->gunsNavButton.get()));
    Click(At(ui->gunGachaButton.get()));
    ASSERT_TRUE(ui->IsTutorialGunRevealPlaying());
    Click(At(ui->gunsNavButton.get()));  // the tab button closes the panel
    EXPECT_FALSE(ui->IsTutorialGunRevealPlaying());
    EXPECT_EQ(ui->GetTutorialStep(), 3);
    // The reveal had hidden the card, so a full refresh after the cancelled reveal must show it
    // again.
    ui->RefreshAll(true);
    EXPECT_TRUE(Card(0)->activeSelf());

    // Another gun drawn at step 2 after a fresh start: a 1 s frame ends the flight in one go.
    Relaunch();
    // The relaunch came up at step 3 with the first gun, so the step, the guns and the diamonds
    // are set by hand before the second draw.
    root->SaveSystem()->SetTutorialStep(UIManager::TutorialWaitForGetGun, false);
    Guns()->LoadState(nullptr);
    root->CurrencyManager()->Add(CurrencyType::Diamond, 100);
    Click(At(ui->gunsNavButton.get()));
    Click(At(ui->gunGachaButton.get()));
    ASSERT_TRUE(ui->IsTutorialGunRevealPlaying());
    // One 3 s frame uses up the whole hold but only starts the flight. The 1 s frame after it is
    // longer than the flight, which must then finish in that same frame with the card shown.
    RunFrames(1, 3.0);
    ASSERT_TRUE(ui->tutorialGunRevealFlying);
    RunFrames(1, 1.0);
    EXPECT_FALSE(ui->IsTutorialGunRevealPlaying());
    EXPECT_TRUE(CardShown(0));
}

}  // namespace
}  // namespace UIShellTest
