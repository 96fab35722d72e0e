/*
 * Drives the drone and core screens with simulated mouse input and some direct calls, then
 * compares the managers, the on-screen texts and images, the log and the saved data. Each fixture
 * launches the game and opens its tab, after which tests add currency, draw, and drag cards by
 * their position. Indexes tie the parts together: a card or slot image at index i shows the
 * manager's entry i. A merge removes both sources and appends the result at the end, so later
 * indexes shift and have to be worked out afresh.
 */
#include <gtest/gtest.h>

#include "game/Managers/CurrencyManager.h"
#include "game/Managers/FishManager.h"
#include "engine/UI/Image.h"
#include "game/Managers/PetManager.h"
#include "game/UI/GunsScreenFixture.h"
#include "support/UiRects.h"

namespace UIShellTest {
namespace {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::FishGrade;
using Quillfen::Data::PetGrade;

class DronesScreenTest : public ScreensFixture {
protected:
    // A fatal failure here keeps the test body from running, so the tests can count on an open
    // panel.
    void SetUp() override {
        ScreensFixture::SetUp();
        Launch();
        ui->OpenOverlay(UIManager::GameplayTab::Pet);
        RunFrames(2);
        ASSERT_TRUE(ui->petPanel->activeInHierarchy());
    }
    Quillfen::Managers::PetManager* Pets() { return root->PetManager(); }
    Engine::Button* Card(int i) { return ui->petInventorySlotButtons[i].get(); }
    // Grades in inventory order, so one comparison checks the number, the grades and the position
    // of the drones.
    std::vector<PetGrade> Grades() {
        std::vector<PetGrade> out;
        for (const auto& p : Pets()->Inventory()) out.push_back(p->Grade);
        return out;
    }
};

TEST_F(DronesScreenTest, DrawPlaceMergeAndTakeBackDronesWithTheMouse) {
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{});
    ASSERT_EQ(ui->petInventorySlotButtons.size(), 12u);
    EXPECT_TRUE(ui->droneAutoMergeButton && ui->droneAutoMergeKnob && ui->droneDiamondBalanceText);
    EXPECT_EQ(ui->petInventorySummaryText->text(), "0/12");
    EXPECT_FALSE(Card(0)->interactable());  // an empty inventory takes no touches
    root->CurrencyManager()->Add(CurrencyType::Orange, 300);
    Click(At(ui->petDiamondGachaButton.get()));
    Click(At(ui->petOrangeGachaButton.get()));
    Click(At(ui->petOrangeGachaButton.get()));
    // The counts that follow: 3 drawn, one placed leaves 2, merging those leaves a single C, and
    // the placed D coming back makes 2.
    ASSERT_EQ(Pets()->Inventory().size(), 3u);
    EXPECT_EQ(ui->petInventorySummaryText->text(), "3/12");
    EXPECT_TRUE(Card(2)->interactable());
    auto* visual = UIManager::FindChildByName(Card(0)->gameObject(), "Drone Visual")->GetComponent<Engine::Image>();
    EXPECT_EQ(visual->sprite, ui->GetPetGradeSprite(Pets()->Inventory()[0].get()));

    // Onto slot 1: placed, and its bonuses shown.
    Drag(At(Card(0)), At(ui->petSlotButtons[0].get()));
    ASSERT_TRUE(Pets()->EquippedSlots()[0].IsEquipped);
    EXPECT_EQ(ui->droneEquippedMoneyBonusTexts[0]->text(),
              "+" + UIManager::FormatCorePercent(Pets()->GetMoneyBonus(PetGrade::D)));
    EXPECT_EQ(ui->droneEquippedSpeedBonusTexts[0]->text(),
              "+" + UIManager::FormatCorePercent(Pets()->GetMoveSpeedBonus(PetGrade::D)));
    EXPECT_EQ(ui->droneEquippedMoneyBonusTexts[1]->text(), "");
    // Two D drones merged by a drop: a C at the end.
    Drag(At(Card(0)), At(Card(1)));
    EXPECT_EQ(Grades(), std::vector<PetGrade>{PetGrade::C});
    // The placed drone back onto the inventory.
    Drag(At(ui->petSlotButtons[0].get()), At(ui->petInventoryContent.get()));
    EXPECT_FALSE(Pets()->EquippedSlots()[0].IsEquipped);
    EXPECT_EQ(Pets()->Inventory().size(), 2u);
    ASSERT_TRUE(root->SaveSystem()->Save());
    EXPECT_EQ(Saved().Pets->Inventory.size(), 2u);
    RunFrames(20);
    Shot("drones-1080x1920.png");
}

// A placed drone's art stays inside its slot's frame and above its bonus row, for every grade and
// at every size.
TEST_F(DronesScreenTest, PlacedDroneArtStaysInsideItsSlotFrame) {
    Pets()->EquipPet(0, PetGrade::D);
    Pets()->EquipPet(1, PetGrade::B);
    Pets()->EquipPet(2, static_cast<PetGrade>(static_cast<int>(PetGrade::B) + 2));
    // The slots were filled through the manager and not by dragging, so the screen is told to
    // catch up.
    ui->RefreshAll(true);
    for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3120}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine::Screen::SetResolution(w, h);
        RunFrames(20);
        Engine::Canvas::ForceUpdateCanvases();
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* slot = ui->petSlotButtons[i]->gameObject();
            auto* visual = UIManager::FindChildByName(slot, "Drone Visual");
            ASSERT_NE(visual, nullptr);
            auto* image = visual->GetComponent<Engine::Image>();
            ASSERT_TRUE(image->isActiveAndEnabled()) << i;
            const auto frame = RectOf(slot)->GetWorldCorners();
            const auto art = RectOf(visual)->GetWorldCorners();
            // The whole art rectangle is held to the frame, within half a pixel; the overlap check
            // further down uses the painted part alone, so transparent margins may reach over the
            // bonus row.
            EXPECT_GE(art[0].x, frame[0].x - 0.5f) << i;
            EXPECT_GE(art[0].y, frame[0].y - 0.5f) << i;
            EXPECT_LE(art[2].x, frame[2].x + 0.5f) << i;
            EXPECT_LE(art[2].y, frame[2].y + 0.5f) << i;
            // Its painted part, grade stars included, clear of the bonus row under it.
            const Engine::Rect drawn = TestSupport::OpaqueRect(image);
            for (const char* below : {"Drone Money Bonus", "Drone Speed Bonus", "Money Icon", "Speed Icon"}) {
                auto* part = UIManager::FindChildByName(slot, below);
                ASSERT_NE(part, nullptr) << below;
                EXPECT_FALSE(drawn.Overlaps(TestSupport::ScreenRect(RectOf(part))))
                    << i << " " << below << " under the art's bottom " << drawn.yMin() << ", its top "
                    << TestSupport::ScreenRect(RectOf(part)).yMax();
            }
        }
        Shot("drones-slots-" + std::to_string(w) + "x" + std::to_string(h) + ".png", w, h);
    }
    // The resolution is static state that outlasts the loop, so the last size, 1440x3120, is
    // replaced before the test ends.
    Engine::Screen::SetResolution(1080, 1920);
}

// The inventory goes from D, D to a single C when auto-merge is switched on, then to C, D after
// one more draw with it off. Dropping index 1, the D, on index 0, the C, is refused and still
// leaves two drones.
TEST_F(DronesScreenTest, AutoMergeRunsAtOnceAndAMismatchIsRefused) {
    Pets()->EquipPet(2, PetGrade::B);
    root->CurrencyManager()->Add(CurrencyType::Orange, 1000);
    for (int i = 0; i < 2; ++i) Click(At(ui->petOrangeGachaButton.get()));
    Click(At(ui->droneAutoMergeButton.get()));
    EXPECT_TRUE(ui->droneAutoMergeEnabled);
    EXPECT_EQ(Grades(), std::vector<PetGrade>{PetGrade::C});
    EXPECT_EQ(ui->droneAutoMergeKnob->anchoredPosition(), ui->droneAutoMergeKnobOnPosition);
    Click(At(ui->droneAutoMergeButton.get()));
    Click(At(ui->petOrangeGachaButton.get()));
    Drag(At(Card(1)), At(Card(0)));
    EXPECT_TRUE(logs->Contains("[Pet Debug] Manual merge UI rejected grade mismatch firstIndex=1"));
    EXPECT_EQ(Pets()->Inventory().size(), 2u);
    RunFrames(20);
    EXPECT_EQ(ui->petSlotTexts[2]->text(), "");  // a grade background stands for the letter
}

class CoresScreenTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Launch();
        ui->OpenOverlay(UIManager::GameplayTab::Fish);
        RunFrames(2);
        ASSERT_TRUE(ui->fishPanel->activeInHierarchy());
    }
    // The cores on this screen are the entries of FishManager's tank.
    Quillfen::Managers::FishManager* Cores() { return root->FishManager(); }
    Engine::Image* Slot(int i) { return ui->coreInventorySlotImages[i].get(); }
};

TEST_F(CoresScreenTest, CoresAreDrawnMergedByDraggingAndShowTheirBonuses) {
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{});
    ASSERT_EQ(ui->coreInventorySlotImages.size(), 20u);
    EXPECT_EQ(ui->fishTankSummaryText->text(), "0/20");
    root->CurrencyManager()->Add(CurrencyType::Diamond, 1000);
    for (int i = 0; i < 3; ++i) Click(At(ui->fishGachaButton.get()));
    ASSERT_EQ(Cores()->Tank().size(), 3u);
    EXPECT_EQ(ui->fishTankSummaryText->text(), "3/20");
    EXPECT_TRUE(Slot(2)->gameObject()->activeSelf());
    EXPECT_FALSE(Slot(3)->gameObject()->activeSelf());
    EXPECT_EQ(ui->corePowerBonusText->text(), "+" + UIManager::FormatCorePercent(Cores()->GetPowerBonus()));
    EXPECT_EQ(ui->coreCritRateText->text(), "+" + UIManager::FormatCorePercent(Cores()->GetCritRate()));

    // Onto itself or empty space: nothing; onto another D: one C at the end.
    Drag(At(Slot(0)), At(ui->fishTankSummaryText.get()));
    // The summary text holds no core, so the drop there must leave the tank alone and remove the
    // drag ghost.
    EXPECT_EQ(Cores()->Tank().size(), 3u);
    EXPECT_FALSE(ui->coreDragGhost);
    Drag(At(Slot(0)), At(Slot(2)));
    // Cores 0 and 2 are used up, the untouched D moves from index 1 to 0, and the new C goes in at
    // index 1.
    ASSERT_EQ(Cores()->Tank().size(), 2u);
    EXPECT_EQ(Cores()->Tank()[1]->Grade, FishGrade::C);
    // C onto D: the mismatch line.
    Drag(At(Slot(1)), At(Slot(0)));
    // In the message, first is the dragged core and second the one it was dropped on.
    EXPECT_TRUE(logs->Contains("[Core Debug] Manual merge UI rejected grade mismatch firstIndex=1 first=C secondIndex=0 second=D"));
    ASSERT_TRUE(root->SaveSystem()->Save());
    EXPECT_EQ(Saved().Fish->Tank.size(), 2u);
    RunFrames(20);
    Shot("cores-1080x1920.png");
}

TEST_F(CoresScreenTest, AutoMergeTakesTheTankAndStopsDragging) {
    root->CurrencyManager()->Add(CurrencyType::Diamond, 1000);
    for (int i = 0; i < 2; ++i) Click(At(ui->fishGachaButton.get()));
    // A drag in progress is cancelled by switching auto-merge on, which merges at once.
    const auto from = At(Slot(0));
    Press(from);
    // The 60 pixel move turns the press into a drag, which the next line confirms before
    // auto-merge is switched on.
    MoveTo(from, from + Engine::Vector2{0.f, 60.f});
    ASSERT_EQ(ui->draggingCoreIndex, 0);
    ui->SetCoreAutoMergeEnabled(true);
    EXPECT_EQ(ui->draggingCoreIndex, -1);
    EXPECT_FALSE(ui->coreDragGhost);
    EXPECT_EQ(Cores()->Tank().size(), 1u);
    // The button comes up after the drag has been cancelled, so this release has nothing left to
    // drop.
    Release(from + Engine::Vector2{0.f, 60.f});
    EXPECT_FALSE(Slot(0)->raycastTarget);  // no dragging while it is on
    EXPECT_EQ(ui->coreAutoMergeToggleKnob->anchoredPosition(), (Engine::Vector2{142.f, 10.4f}));
}

TEST_F(CoresScreenTest, CoresOfAGradeAlternateBetweenTheirTwoLooks) {
    // Named sprites replace the loaded ones so that the chosen look can be read back by name.
    ui->coreCardSprites.clear();
    for (int i = 0; i < 10; ++i) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = "look" + std::to_string(i);
        ui->coreCardSprites.push_back(sprite);
    }
    Quillfen::Data::FishManagerState tank;
    // The look is the start of the grade's pair plus that grade's running count modulo 2. D owns
    // looks 0 and 1, C starts at 2; the three Ds count 0, 1, 2 and get 0, 1, 0, while the C
    // between them doesn't advance the D count.
    for (FishGrade g : {FishGrade::D, FishGrade::C, FishGrade::D, FishGrade::D}) tank.Tank.emplace_back(g);
    // Loading a state gives a tank of known grades in a known order; RefreshFish then redraws the
    // slots from it.
    Cores()->LoadState(&tank);
    ui->RefreshFish();
    EXPECT_EQ(Slot(0)->sprite->name, "look0");
    EXPECT_EQ(Slot(1)->sprite->name, "look2");
    EXPECT_EQ(Slot(2)->sprite->name, "look1");
    EXPECT_EQ(Slot(3)->sprite->name, "look0");
}

}  // namespace
}  // namespace UIShellTest
