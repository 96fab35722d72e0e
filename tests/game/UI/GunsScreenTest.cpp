/*
 * Exercises the guns tab of the HUD: drawing, dragging, merging, equipping, the status toast, card
 * art and layout, and in a second fixture the gun earned by a rewarded ad. Input goes in as
 * injected mouse events or direct UI calls, and results are compared between what the screen
 * shows, what the gun manager holds, the debug log and the saved snapshot. Launch has to come
 * first, since it sets the root and ui pointers, and the tab has to be open before its widgets are
 * clicked. In the ad tests the kit must be started before an ad is loaded, and pumping carries the
 * network's answers back to the screen.
 */
#include <gtest/gtest.h>

#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsKitSetup.h"
#include "game/AdsKit/AdsManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/GunsScreenFixture.h"
#include "platform/AdsNetworkSimulator.h"
#include "platform/MainThreadDispatcher.h"

namespace UIShellTest {
namespace {

using Quillfen::Data::GunState;

// The base fixture does not launch by itself, so a test calls Launch first; root and ui are null
// until then.
class GunsScreenTest : public ScreensFixture {
protected:
    // The tab button toggles, so call this only while the tab is closed. A failed ASSERT here
    // leaves this helper but not the calling test.
    void OpenGuns() {
        Click(At(ui->gunsNavButton.get()));
        ASSERT_TRUE(ui->gunsPanel->activeInHierarchy());
    }
    // Copies the guns out from behind the manager's pointers, so a list kept from before an action
    // does not change with the inventory and can be compared afterwards.
    std::vector<GunState> Inventory() {
        std::vector<GunState> out;
        for (const auto& g : Guns()->Inventory()) out.push_back(*g);
        return out;
    }
    // Adds guns without a draw, in the order given and at the end of the inventory, and without
    // spending diamonds. The manager is changed directly, so the refresh is needed before cards
    // can be found or dragged.
    void Give(std::initializer_list<GunState> guns) {
        for (const auto& g : guns) Guns()->AddGunToInventory(g.Tier, g.FiringType);
        ui->RefreshAll(true);
    }
};

TEST_F(GunsScreenTest, ThePrefabBindsEveryNamedPart) {
    Launch();
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{});
    EXPECT_TRUE(ui->gunGachaButton && ui->rewardedGunButton && ui->selectedGunText && ui->gunInventoryContent);
    ASSERT_EQ(ui->gunSlotButtons.size(), 3u);
    for (const auto& b : ui->gunSlotButtons) EXPECT_TRUE(b);
    EXPECT_TRUE(ui->gunDiamondBalanceText && ui->gunCapacityText);
    EXPECT_TRUE(ui->gunAutoMergeButton && ui->gunAutoMergeTrackImage && ui->gunAutoMergeKnob);
    EXPECT_FLOAT_EQ(ui->gunAutoMergeKnobOnPosition.x, 151.8f);
    EXPECT_EQ(ui->GetGunInventorySlotLimit(), 16);  // sixteen authored slots
    // The ten tiers and six firing types used in these tests make 10 x 6 = 60 sprites.
    EXPECT_EQ(ui->gunSpritesByName.size(), 60u);
    EXPECT_EQ(ui->gunCapacityText->text(), "0/16");
    EXPECT_EQ(ui->gunDiamondBalanceText->text(), "100");
}

// A quick click in a busy window: the pointer's move, press and release all arrive before one
// frame. It opens the tab, and the next one closes it, at every frame length.
TEST_F(GunsScreenTest, AQuickClickArrivingInOneFrameOpensAndClosesTheTab) {
    Launch();
    // Measured once, with the tab at rest, and reused for the whole test.
    const auto at = At(ui->gunsNavButton.get());
    for (const double frame : {1.0 / 60.0, 0.25}) {
        SCOPED_TRACE(frame);
        // Open, then close, so the second frame length starts from a closed tab like the first.
        for (const bool open : {true, false}) {
            // Moves the pointer off the tab first. Without this the second click would start with
            // the pointer already over it, and the move, press and release would no longer arrive
            // together.
            Engine::Input::InjectMouseMove(at + Engine::Vector2{0.f, 300.f});
            RunFrames(1, frame);
            Engine::Input::InjectMouseMove(at);
            Engine::Input::InjectMouseButton(0, true, at);
            Engine::Input::InjectMouseButton(0, false, at);
            // No frame ran between the three events above, so the first of these frames has to
            // handle them together.
            RunFrames(3, frame);
            EXPECT_EQ(ui->gunsPanel->activeInHierarchy(), open);
        }
    }
}

TEST_F(GunsScreenTest, DrawsForDiamondsUntilTheyRunOut) {
    Launch();
    OpenGuns();
    // A draw costs 100 diamonds, the whole starting balance, which is why the balance reads 0
    // below and the second draw is refused.
    Click(At(ui->gunGachaButton.get()));
    ASSERT_EQ(Guns()->Inventory().size(), 1u);
    EXPECT_EQ(Guns()->Inventory()[0]->Tier, GunTier::D);
    EXPECT_EQ(ui->gunCapacityText->text(), "1/16");
    EXPECT_EQ(ui->gunDiamondBalanceText->text(), "0");
    // The card shows the tier card cut from the sheet and the gun's art.
    GameObject* card = Card(0);
    ASSERT_TRUE(card && card->activeInHierarchy());
    auto* background = UIManager::FindChildByName(card, UIManager::GunTierBackgroundName)->GetComponent<Engine::Image>();
    EXPECT_EQ(background->sprite->name, "GunTier_D");
    auto* art = UIManager::FindChildByName(card, UIManager::GunCardArtName)->GetComponent<Engine::Image>();
    // The firing type is taken from the gun actually drawn, so the check does not depend on which
    // one came up.
    EXPECT_EQ(art->sprite->name, "Gun_D_" + Quillfen::Data::GunFiringTypeName(Guns()->Inventory()[0]->FiringType));
    EXPECT_FALSE(CardShown(1));

    Click(At(ui->gunGachaButton.get()));  // nothing left to pay with: refused, no message
    // Too few diamonds is refused silently; the status message is kept for a full inventory or a
    // missing ad.
    EXPECT_EQ(Guns()->Inventory().size(), 1u);
    EXPECT_FALSE(ui->gunInventoryStatusMessage.has_value());
}

TEST_F(GunsScreenTest, DragsEquipMergeReturnAndUnequip) {
    Launch();
    OpenGuns();
    Give({{GunTier::D, GunFiringType::Pierce}, {GunTier::C, GunFiringType::Blast}, {GunTier::D, GunFiringType::Missile},
          {GunTier::D, GunFiringType::Shotgun}});
    // Onto slot 2 (index 1): equipped, the rest close up.
    Drag(At(Card(0)), At(ui->gunSlotButtons[1].get()));
    // Slot 1 was empty, so nothing comes back in exchange: four guns become three, now C Blast, D
    // Missile, D Shotgun.
    ASSERT_TRUE(Guns()->EquippedSlots()[1].IsEquipped);
    EXPECT_EQ(Guns()->EquippedSlots()[1].Gun, GunState(GunTier::D, GunFiringType::Pierce));
    EXPECT_EQ(Inventory().size(), 3u);
    EXPECT_TRUE(logs->Contains("[Gun Debug] Equipped inventoryIndex=0"));

    // D onto C: refused with the mismatch line; D onto D: one C at the end.
    Drag(At(Card(1)), At(Card(0)));
    // Card 1 is D Missile and card 0 is C Blast, so the tiers differ and both stay where they are.
    EXPECT_EQ(Inventory().size(), 3u);
    EXPECT_TRUE(logs->Contains("[Gun Debug] Manual merge UI rejected tier mismatch firstIndex=1"));
    // D Missile and D Shotgun are both consumed and one C is appended, leaving C Blast and the new
    // C.
    Drag(At(Card(1)), At(Card(2)));
    ASSERT_EQ(Inventory().size(), 2u);
    EXPECT_EQ(Inventory()[0].Tier, GunTier::C);
    EXPECT_EQ(Inventory()[1].Tier, GunTier::C);

    // Dropped on the panel's title: everything stays, the card is back and opaque.
    auto* title = UIManager::FindChildByName(ui->gunsPanel.get(), "Title");
    // Taken just before the drag, so the comparison covers order as well as count.
    const auto before = Inventory();
    Drag(At(Card(0)), At(title));
    EXPECT_EQ(Inventory(), before);
    EXPECT_TRUE(logs->Contains("[Gun Debug] Drag ended without merge. Returned inventoryIndex=0"));
    EXPECT_TRUE(Card(0)->activeInHierarchy());
    EXPECT_FALSE(ui->gunDragGhost);
    EXPECT_FLOAT_EQ(Card(0)->GetComponent<Engine::CanvasGroup>()->alpha, 1.f);

    // Slot 2 dragged back onto the grid: unequipped to the end of the inventory.
    Drag(At(ui->gunSlotButtons[1].get()), At(ui->gunInventoryContent.get()));
    // Possible because slot 0 is equipped as well; the next drag shows that the last equipped gun
    // is held back.
    EXPECT_FALSE(Guns()->EquippedSlots()[1].IsEquipped);
    EXPECT_EQ(Inventory().back(), GunState(GunTier::D, GunFiringType::Pierce));
    // The last equipped gun stays.
    Drag(At(ui->gunSlotButtons[0].get()), At(ui->gunInventoryContent.get()));
    // The test never filled slot 0, so its gun was there from the launch. With slot 1 emptied it
    // is the only one left, and the drag is refused.
    EXPECT_TRUE(Guns()->EquippedSlots()[0].IsEquipped);
    EXPECT_TRUE(logs->Contains("[Gun Debug] Unequip blocked for slot=0"));
    // An empty slot does not drag.
    Drag(At(ui->gunSlotButtons[2].get()), At(ui->gunInventoryContent.get()));
    EXPECT_TRUE(logs->Contains("[Gun Debug] Slot drag ignored because slot=2 is empty."));

    // What the next launch reads back.
    ASSERT_TRUE(root->SaveSystem()->Save());
    const auto saved = Saved();
    // Must hold before the lines below reach into the optional.
    ASSERT_TRUE(saved.Guns.has_value());
    EXPECT_EQ(saved.Guns->Inventory, Inventory());
    EXPECT_TRUE(saved.Guns->EquippedSlots[0].IsEquipped);
    EXPECT_FALSE(saved.Guns->EquippedSlots[1].IsEquipped);
}

TEST_F(GunsScreenTest, ADragInProgressFadesTheCardGrowsTheSlotAndPausesRepaints) {
    Launch();
    OpenGuns();
    Give({{GunTier::B, GunFiringType::Shotgun}, {GunTier::A, GunFiringType::Missile}});
    const auto from = At(Card(0));
    const auto slot = ui->gunSlotButtons[1].get();
    // Press and MoveTo without Release leave the drag open, so its halfway state can be checked.
    Press(from);
    MoveTo(from, At(slot));
    EXPECT_EQ(ui->draggingGunIndex, 0);
    ASSERT_TRUE(ui->gunDragGhost);
    EXPECT_FLOAT_EQ(Card(0)->GetComponent<Engine::CanvasGroup>()->alpha, UIManager::DraggedSourceAlpha);
    // The slot under the pointer grows by a tenth while it is a drop target and returns to 1 after
    // the release.
    EXPECT_FLOAT_EQ(RectOf(slot)->localScale().x, 1.1f);
    // The preview carries both corner labels.
    EXPECT_EQ(UIManager::FindChildByName(ui->gunDragGhost->gameObject(), UIManager::GunCardTierLabelName)
                  ->GetComponent<Engine::Text>()->text(), "B");
    // Frames pass with the card still held, so the screenshot shows the drag in a settled state.
    RunFrames(30);
    Shot("guns-drag-1080x1920.png");
    Release(At(slot));
    EXPECT_FLOAT_EQ(RectOf(slot)->localScale().x, 1.f);
    EXPECT_EQ(Guns()->EquippedSlots()[1].Gun, GunState(GunTier::B, GunFiringType::Shotgun));
}

TEST_F(GunsScreenTest, ADragCutShortStillEndsAndLeavesEveryGunInPlace) {
    Launch();
    OpenGuns();
    Give({{GunTier::D, GunFiringType::Pierce}, {GunTier::D, GunFiringType::Single}});
    const auto before = Inventory();
    const auto from = At(Card(0));
    Press(from);
    // Both guns are tier D, so a release here would normally merge them. That makes an unchanged
    // inventory at the end a real proof that the drag was dropped.
    MoveTo(from, At(Card(1)));
    ui->CloseOverlay();  // the panel goes away under the finger
    RunFrames(2);
    // -1 stands for no drag. It has to be reset by the closing itself, because the release comes
    // only afterwards.
    EXPECT_EQ(ui->draggingGunIndex, -1);
    EXPECT_FALSE(ui->gunDragGhost);
    Release(At(Card(1)));
    EXPECT_EQ(Inventory(), before);
}

TEST_F(GunsScreenTest, AFullInventoryShowsTheToastAboveTheGachaForTwoAndAHalfSeconds) {
    Launch();
    OpenGuns();
    // With the starting 100 this makes 1100, plenty for a draw, so the refusal can come only from
    // the full grid. The balance still being 1100 shows that nothing was charged.
    root->CurrencyManager()->Add(Quillfen::Data::CurrencyType::Diamond, 1000);
    for (int i = 0; i < 16; ++i) Guns()->AddGunToInventory(GunTier::C, GunFiringType::Single);
    ui->RefreshAll(true);
    Click(At(ui->gunGachaButton.get()));
    EXPECT_EQ(Guns()->Inventory().size(), 16u);
    EXPECT_DOUBLE_EQ(root->CurrencyManager()->GetBalance(Quillfen::Data::CurrencyType::Diamond), 1100);
    ASSERT_TRUE(ui->gunInventoryStatusToast);
    EXPECT_TRUE(ui->gunInventoryStatusToast->gameObject()->activeInHierarchy());
    EXPECT_EQ(ui->gunInventoryStatusToastText->text(), UIManager::GunInventoryFullMessage);
    EXPECT_TRUE(logs->Contains(std::string("[Gun Debug] ") + UIManager::GunInventoryFullMessage));
    // 780 wide (the panel is wider than 940), 62 high, its bottom 12 units over the gacha button.
    RectTransform* toast = ui->gunInventoryStatusToast.get();
    EXPECT_FLOAT_EQ(toast->rect().width, 780.f);
    EXPECT_FLOAT_EQ(toast->rect().height, 62.f);
    Engine::Canvas::ForceUpdateCanvases();
    const float gachaTop = RectOf(ui->gunGachaButton.get())->GetWorldCorners()[1].y;
    // Corner 0 is a bottom corner and corner 1 a top one, so the difference below is the gap
    // between toast and button.
    const float toastBottom = toast->GetWorldCorners()[0].y;
    // Turns layout units into screen units: at a scale of 0.5 the gap of 12 would measure 6.
    const float unit = RectOf(ui->gunsPanel.get())->lossyScale().y;
    EXPECT_NEAR(toastBottom - gachaTop, 12.f * unit, 0.5f);
    RunFrames(5);
    Shot("guns-toast-1080x1920.png");
    // Unscaled: a paused game clock does not hold it.
    Engine::Time::timeScale = 0.0;
    // The two waits lie on either side of the 2.5 s limit: still shown after 2.0 s, gone after 2.6
    // s.
    RunSeconds(2.0);
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    RunSeconds(0.6);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    EXPECT_FALSE(ui->gunInventoryStatusMessage.has_value());
    // The time scale is global, so it is put back for the tests that follow.
    Engine::Time::timeScale = 1.0;
}

TEST_F(GunsScreenTest, TheToastWidthFollowsItsParentWithinBounds) {
    Launch();
    OpenGuns();
    // Creates the toast, so that it exists when its position is worked out below.
    ui->ShowGunInventoryStatusMessage("x");
    RectTransform* panel = RectOf(ui->gunsPanel.get());
    // The expected widths fit the parent's width less 160, held between 420 and 780: 800 gives
    // 640, 941 gives 781 and is capped at 780, 579 gives 419 and is raised to 420.
    for (auto [width, expected] : {std::pair{1200.f, 780.f}, {941.f, 780.f}, {800.f, 640.f}, {579.f, 420.f}, {300.f, 420.f}}) {
        panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
        ui->PositionGunInventoryStatusToast();
        EXPECT_FLOAT_EQ(ui->gunInventoryStatusToast->sizeDelta().x, expected) << width;
    }
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 150.f);  // too low to sit over the button
    ui->PositionGunInventoryStatusToast();
    EXPECT_FLOAT_EQ(ui->gunInventoryStatusToast->anchoredPosition().y, 96.f);
}

TEST_F(GunsScreenTest, ACardTapSelectsWithoutShowingTheLabel) {
    Launch();
    OpenGuns();
    Give({{GunTier::SS, GunFiringType::BlastPierce}});
    Click(At(Card(0)));
    EXPECT_EQ(ui->selectedGunIndex, 0);
    // The label's text is filled in even though its object stays hidden.
    EXPECT_EQ(ui->selectedGunText->text(), "Tier: SS\nFiring Type: BlastPierce");
    EXPECT_FALSE(ui->selectedGunText->gameObject()->activeSelf());
    EXPECT_TRUE(logs->Contains("[Gun Debug] Gun tap inventoryIndex=0"));
    Click(At(ui->gunSlotButtons[0].get()));  // a slot only says how to equip
    EXPECT_TRUE(logs->Contains("[Gun Debug] Drag an inventory gun onto slot=0 to equip it."));
}

TEST_F(GunsScreenTest, EquippedCardsShowTheirStatBadges) {
    Launch();
    OpenGuns();
    GameObject* slot = ui->gunSlotButtons[0]->gameObject();
    auto value = [&](const char* name) { return UIManager::FindChildByName(slot, name)->GetComponent<Engine::Text>()->text(); };
    // Slot 0 holds a gun straight after the launch, so no gun has to be given first.
    EXPECT_EQ(value(UIManager::GunEquippedPowerValueName), "166");  // tier D at effective power 100
    EXPECT_EQ(value(UIManager::GunEquippedSpeedValueName), "0.6s");
    // An empty slot: its number, no art, no corner labels, no stats.
    GameObject* empty = ui->gunSlotButtons[2]->gameObject();
    EXPECT_EQ(UIManager::FindPrimaryGunCardLabel(empty)->text(), "Slot 3");
    EXPECT_TRUE(UIManager::FindPrimaryGunCardLabel(empty)->gameObject()->activeSelf());
    // A child that does not exist counts as hidden; only one that is present must be inactive.
    for (const char* name : {UIManager::GunCardArtName, UIManager::GunEquippedStatsName, UIManager::GunCardTierLabelName})
        if (GameObject* child = UIManager::FindChildByName(empty, name)) {
            EXPECT_FALSE(child->activeSelf()) << name;
        }
}

TEST_F(GunsScreenTest, TheTierSheetIsCutFromTheReferenceRectangles) {
    using Def = UIManager::CosmicGunUiSpriteDefinition;
    const Def d = UIManager::CosmicGunUiSpriteDefinitions[0];
    EXPECT_EQ(UIManager::GetScaledAtlasRect(4096, 4096, d), (UIManager::PixelRect{65, 2618, 770, 963}));
    // These numbers fit halving the edges, not the width, with halves going to the even number.
    // Left 32.5 becomes 32 and right 417.5 becomes 418, so the width is 386 and not 385; the
    // bottom is 1309 and the top 1790.5 becomes 1790, so the height is 481.
    EXPECT_EQ(UIManager::GetScaledAtlasRect(2048, 2048, d), (UIManager::PixelRect{32, 1309, 386, 481}));
    // The rectangle checks above are static and need no HUD; the sprites below come from a live
    // one.
    Launch();
    // The committed sheet is drawn at 2048: every tier is cut at its scaled rectangle.
    for (const Def& def : UIManager::CosmicGunUiSpriteDefinitions) {
        auto sprite = ui->GetCosmicGunUiSprite(def.Name);
        ASSERT_TRUE(sprite) << def.Name;
        const auto r = UIManager::GetScaledAtlasRect(2048, 2048, def);
        EXPECT_FLOAT_EQ(sprite->rect().x, float(r.x)) << def.Name;
        EXPECT_FLOAT_EQ(sprite->rect().height, float(r.height)) << def.Name;
    }
    // Without a sprite there is no shape to follow, so the size is a fixed one picked by the flag.
    EXPECT_EQ(UIManager::GetGunCardArtSize(nullptr, true), (Engine::Vector2{72.f, 46.f}));
    EXPECT_EQ(UIManager::GetGunCardArtSize(nullptr, false), (Engine::Vector2{53.f, 34.f}));
}

TEST_F(GunsScreenTest, AutoMergeMergesTheLowestPairsOnItsTimer) {
    Launch();
    OpenGuns();
    Give({{GunTier::D, GunFiringType::Pierce}, {GunTier::D, GunFiringType::Single}, {GunTier::D, GunFiringType::Blast},
          {GunTier::D, GunFiringType::Missile}, {GunTier::XXX, GunFiringType::Blast}, {GunTier::XXX, GunFiringType::Single}});
    Click(At(ui->gunAutoMergeButton.get()));
    // Switched on: the first pair merged in the same frame, a C at the end.
    EXPECT_TRUE(ui->gunAutoMergeEnabled);
    // The first two Ds became a C at the end: D Blast, D Missile, the two XXX, C.
    EXPECT_EQ(Inventory().size(), 5u);
    EXPECT_EQ(Inventory().back().Tier, GunTier::C);
    EXPECT_EQ(ui->gunAutoMergeKnob->anchoredPosition().x, 151.8f);
    EXPECT_EQ(ui->gunAutoMergeTrackImage->color(), (Engine::Color{0.55f, 1.f, 0.72f, 1.f}));
    // Slightly more than one interval of 0.12 s and less than two, so exactly one further merge
    // fits in each wait.
    RunSeconds(0.13);
    EXPECT_EQ(Inventory().size(), 4u);  // the second D pair, 0.12 s later
    RunSeconds(0.13);
    ASSERT_EQ(Inventory().size(), 3u);  // then the two Cs into a B
    EXPECT_EQ(Inventory().back().Tier, GunTier::B);
    RunSeconds(1.0);
    EXPECT_EQ(Inventory().size(), 3u);  // two XXX never merge
    // The timer keeps looking after the last merge; with XXX, XXX and B left it finds no pair it
    // can use.
    EXPECT_TRUE(logs->Contains("[Gun Debug] Merge Any found no available same-tier pair."));

    // A held card stops the countdown; after the drop it goes on.
    Give({{GunTier::D, GunFiringType::Pierce}});
    const auto from = At(Card(0));
    Press(from);
    // Holds the first card, an XXX, 80 units above its place, which is enough to count as a drag.
    MoveTo(from, from + Engine::Vector2{0.f, 80.f});
    // Adds the second D and so completes a mergeable pair during the drag. The inventory staying
    // at five for a whole second shows that the countdown is held.
    Give({{GunTier::D, GunFiringType::Pierce}});
    RunSeconds(1.0);
    EXPECT_EQ(Inventory().size(), 5u);
    Release(from + Engine::Vector2{0.f, 80.f});
    RunSeconds(0.3);
    // The waiting D pair has become one C: five guns less two plus one.
    EXPECT_EQ(Inventory().size(), 4u);
    Click(At(ui->gunAutoMergeButton.get()));
    EXPECT_FALSE(ui->gunAutoMergeEnabled);
    EXPECT_EQ(ui->gunAutoMergeKnob->anchoredPosition(), ui->gunAutoMergeKnobOffPosition);
}

TEST_F(GunsScreenTest, AGridWithTwelveAuthoredSlotsHoldsTwelve) {
    Launch();
    OpenGuns();
    // The loop below removes the last child until twelve are left. It needs the immediate destroy,
    // because the child count has to fall before the condition is tested again.
    RectTransform* grid = ui->gunInventoryContent.get();
    while (grid->childCount() > 12) Engine::Object::DestroyImmediate(grid->GetChild(grid->childCount() - 1)->gameObject());
    root->CurrencyManager()->Add(Quillfen::Data::CurrencyType::Diamond, 10000);
    // The manager itself accepts more guns than the grid has slots; the limit of twelve is applied
    // by the screen, which is why 14 are still held after the refused draw.
    for (int i = 0; i < 14; ++i) Guns()->AddGunToInventory(GunTier::C, GunFiringType::Single);
    ui->RefreshAll(true);
    EXPECT_EQ(ui->gunCapacityText->text(), "12/12");  // the limit on both sides, however many are held
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(CardShown(i)) << i;
    Click(At(ui->gunGachaButton.get()));
    EXPECT_EQ(Guns()->Inventory().size(), 14u);
    EXPECT_EQ(ui->gunInventoryStatusToastText->text(), UIManager::GunInventoryFullMessage);
}

TEST_F(GunsScreenTest, Screens) {
    Launch();
    OpenGuns();
    // The first draw gives a tier D gun, so with the nine guns given below the grid shows one of
    // each tier.
    Click(At(ui->gunGachaButton.get()));
    root->CurrencyManager()->Add(Quillfen::Data::CurrencyType::Diamond, 10000);
    Give({{GunTier::C, GunFiringType::Pierce}, {GunTier::B, GunFiringType::Shotgun}, {GunTier::A, GunFiringType::Missile},
          {GunTier::S, GunFiringType::Blast}, {GunTier::SS, GunFiringType::BlastPierce}, {GunTier::SSS, GunFiringType::Single},
          {GunTier::X, GunFiringType::Pierce}, {GunTier::XX, GunFiringType::Missile}, {GunTier::XXX, GunFiringType::Blast}});
    root->CurrencyManager()->Add(Quillfen::Data::CurrencyType::Money, 1e30);
    // Raises Power so that the cards are drawn with long stat values, not the small starting ones.
    for (int i = 0; i < 80; ++i) root->StatManager()->TryUpgrade(Quillfen::Data::StatType::Power);
    ui->RefreshAll(true);
    for (auto [w, h] : {std::pair{1080, 1920}, {720, 1280}, {1080, 2400}, {540, 960}}) {
        Engine::Screen::SetResolution(w, h);
        RunFrames(20);
        // The panel, its grid and its buttons lie inside the screen.
        Engine::Canvas::ForceUpdateCanvases();
        // The list type is spelled out because the elements are pointers to different component
        // types, from which the compiler could not deduce a common one. Slots 0 and 2 are the
        // first and last of the three.
        for (Engine::Component* c : std::initializer_list<Engine::Component*>{
                 ui->gunGachaButton.get(), ui->rewardedGunButton.get(), ui->gunAutoMergeButton.get(),
                 ui->gunSlotButtons[0].get(), ui->gunSlotButtons[2].get()}) {
            const auto corners = RectOf(c)->GetWorldCorners();
            EXPECT_GE(corners[0].x, 0.f) << c->gameObject()->name() << " " << w;
            EXPECT_LE(corners[2].x, float(w)) << c->gameObject()->name() << " " << w;
            EXPECT_GE(corners[0].y, 0.f) << c->gameObject()->name() << " " << w;
        }
        Shot("guns-grid-" + std::to_string(w) + "x" + std::to_string(h) + ".png", w, h);
    }
}

}  // namespace
}  // namespace UIShellTest

namespace UIShellTest {
namespace {

// The guns screen over the ads kit.
class RewardedGunTest : public ScreensAdsFixture {
protected:
    // Opens the guns tab but starts no ads kit, so a test can also look at the screen without one.
    void SetUp() override {
        ScreensAdsFixture::SetUp();
        Launch();
        Click(At(ui->gunsNavButton.get()));
    }
    // Hides the base fixture's Press that takes a position; in this class it means the
    // rewarded-gun button. The pump waits for the network and runs frames, so its answer has
    // reached the screen on return.
    void Press() {
        Click(At(ui->rewardedGunButton.get()));
        Pump();
    }
    size_t Held() const { return root->GunManager()->Inventory().size(); }
    // Reads the database, not the manager, so it counts only guns that were really saved.
    size_t SavedHeld() { return Saved().Guns->Inventory.size(); }
};

TEST_F(RewardedGunTest, NoAdToShowSaysSoAndLeavesTheButtonFree) {
    Press();  // no ads kit at all
    EXPECT_EQ(ui->gunInventoryStatusToastText->text(), UIManager::RewardedAdNotReadyMessage);
    EXPECT_FALSE(ui->rewardedGunAdPending);
    // The fixture sets the fill rate to 0, so the kit starts but has no ad to show.
    StartKit();
    Press();  // started, nothing loaded
    EXPECT_FALSE(ui->rewardedGunAdPending);
    EXPECT_TRUE(ui->rewardedGunButton->interactable());
    EXPECT_EQ(Held(), 0u);
}

TEST_F(RewardedGunTest, AWatchedAdGrantsOneSavedGunAndFreesTheButton) {
    StartKit();
    LoadRewarded();
    Press();
    ASSERT_EQ(network->ShowingFormat(), Platform::AdFormat::Rewarded);
    EXPECT_TRUE(ui->rewardedGunAdPending);
    EXPECT_FALSE(ui->rewardedGunButton->interactable());
    // Called directly because the disabled button would swallow a click, and the handler's own
    // guard is what is being tested.
    ui->OnRewardedGunButtonPressed();  // a second press while pending asks nothing
    // The reward is earned first and the ad closed afterwards, with a pump after each so that they
    // arrive as separate events.
    network->EarnReward();
    Pump();
    network->Close();
    Pump();
    ASSERT_EQ(Held(), 1u);
    EXPECT_EQ(*root->GunManager()->Inventory()[0], GunState(GunTier::D, GunFiringType::Single));
    EXPECT_EQ(SavedHeld(), 1u);  // saved at once
    EXPECT_FALSE(ui->rewardedGunAdPending);
    EXPECT_TRUE(ui->rewardedGunButton->interactable());
}

TEST_F(RewardedGunTest, AnAdClosedEarlyEndsTheRequestWithoutAGun) {
    StartKit();
    LoadRewarded();
    Press();
    // Closed without EarnReward, so the request has to finish with no gun granted.
    network->Close();
    Pump();
    EXPECT_EQ(Held(), 0u);
    EXPECT_FALSE(ui->rewardedGunAdPending);
    EXPECT_TRUE(ui->rewardedGunButton->interactable());
    // The button works again.
    LoadRewarded();
    Press();
    EXPECT_TRUE(ui->rewardedGunAdPending);
}

TEST_F(RewardedGunTest, ARewardReportedAfterTheCloseIsGrantedOnce) {
    StartKit();
    LoadRewarded();
    Press();
    // The opposite order to the normal one: the close is reported first. The screen must not
    // settle the request as unrewarded before the late reward arrives, so an extra round is
    // pumped.
    network->CloseThenEarnReward();
    Pump(3);
    EXPECT_EQ(Held(), 1u);
    EXPECT_EQ(SavedHeld(), 1u);
    EXPECT_FALSE(ui->rewardedGunAdPending);
    EXPECT_TRUE(ui->rewardedGunButton->interactable());
    // The request is already settled, so even a second report of success must not add another gun.
    ui->CompleteRewardedGunAd(true);  // nothing further is due
    EXPECT_EQ(Held(), 1u);
}

}  // namespace
}  // namespace UIShellTest
