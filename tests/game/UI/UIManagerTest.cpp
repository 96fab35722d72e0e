/*
 * Checks the UI shell piece by piece: its static search and binding helpers on bare objects, then
 * a bound shell's repaints, safe area, upgrade rows, boosts, stage strip, banner and tutorial
 * saving. The screen is not built in SetUp; a test calls Build() when it needs one, and a test
 * with its own config launches the game root first. Build() sets some references, leaves other
 * parts to be found by name, and finishes with binding and wiring, but runs no frame, so Start
 * happens in the first RunFrames after it. Periodic changes need a frame longer than the
 * quarter-second repaint interval, while a balance change shows in the next frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/ShopManager.h"
#include "game/Managers/StageManager.h"
#include "engine/Text/NumberText.h"
#include "game/Save/SaveTestFiles.h"
#include "game/UI/UIShellFixture.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveSystem.h"

namespace UIShellTest {
namespace {

using Engine::GameObject;
using Engine::RectTransform;


// A small screen built in code: a canvas, the safe-area root carrying the shell, a battle panel
// with the strip and the three rows, and a cores panel. The shell is bound once everything stands,
// as a loaded document would have it.
class UIManagerTest : public ShellFixture {
protected:
    // The parts of one upgrade row as built here, kept so that a test can compare them with what
    // the shell found and watch their state change.
    struct Row {
        Engine::Button* button;
        Engine::Image* fill;
        GameObject* yellow;
        GameObject* gray;
        GameObject* threeX;
    };

    // Builds a row under the child names the shell searches for. The fill has a name of its own
    // for each stat, so it is passed in; the yellow, gray and 3x names are the same in the three
    // rows.
    Row MakeRow(const std::string& name, const std::string& fillName, Engine::Transform* parent) {
        auto* button = Add<Engine::Button>(name, parent);
        Row row{button, nullptr, nullptr, nullptr, nullptr};
        row.fill = Add<Engine::Image>(fillName, button->transform());
        row.fill->type = Engine::Image::Type::Filled;
        row.yellow = Rect("YellowBar glow", button->transform())->gameObject();
        row.gray = Rect("graybar", button->transform())->gameObject();
        row.threeX = Rect("3x Marker", button->transform())->gameObject();
        return row;
    }

    // Returns a shell that is bound but has not yet run Start. With `withRoot` false the caller
    // must already have launched a root and stored it in `root`, which is how a test gets its own
    // config in.
    UIManager& Build(bool withRoot = true) {
        if (withRoot) root = &LaunchRoot();
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Gameplay Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        safe = Rect("SafeArea", canvas->transform());
        // The shell is added before any panel or reference exists, so there is nothing for it to
        // bind yet. The calls at the end of Build() do that, and no frame runs in between.
        ui = safe->gameObject()->AddComponent<UIManager>();
        battle = Rect("Battle", safe)->gameObject();
        cores = Rect("Cores", safe)->gameObject();
        power = MakeRow("Power", "powerfillbar", battle->transform());
        speed = MakeRow("Speed", "speedfillbar", battle->transform());
        // This row says gold in its fill name and in its card label, while the stat behind it is
        // StatType::Money.
        money = MakeRow("Money", "goldfillbar", battle->transform());
        // Power and money get a level text to be found by name. Speed gets none, and the binding
        // test expects an empty reference there.
        powerLevel = Add<Engine::Text>("LvlnumberPower", power.button->transform());
        Add<Engine::Text>("Lvlnumbermoney", money.button->transform());
        // Marker i stands for level i + 1. Its three children are alternative looks, of which the
        // shell shows one at a time.
        for (int i = 0; i < 5; ++i) {
            auto* marker = Rect("Level " + std::to_string(i + 1), battle->transform());
            ui->stageLevelIndicators.push_back({Rect("Default", marker)->gameObject(), Rect("Progress", marker)->gameObject(),
                                                Rect("Completed", marker)->gameObject()});
        }
        ui->safeAreaRoot = safe;
        ui->battlePanel = battle;
        ui->fishPanel = cores;
        ui->moneyBalanceText = Add<Engine::Text>("Money Text", safe);
        ui->stageLabel = Add<Engine::Text>("Stage Label", battle->transform());
        ui->timerText = Add<Engine::Text>("Timer Text", battle->transform());
        ui->timerFill = Add<Engine::Image>("Kill Fill", battle->transform());
        ui->mainBattleTimerFill = Add<Engine::Image>("Time Fill", battle->transform());
        ui->passFailGroup = Add<Engine::CanvasGroup>("Banner", battle->transform());
        ui->autoBattleToggle = Add<Engine::Toggle>("Auto Toggle", battle->transform());
        ui->autoToggleLabel = Add<Engine::Text>("Auto Label", battle->transform());
        // Power gets a title, a cost and a value text, speed only a title and money none, so
        // binding and repainting also run over rows with texts missing.
        ui->battlePowerUpgradeButton = power.button;
        ui->battlePowerSummaryText = Add<Engine::Text>("Power Title", power.button->transform());
        ui->battlePowerCostText = Add<Engine::Text>("Power Cost", power.button->transform());
        ui->battlePowerValueText = Add<Engine::Text>("Power Value", power.button->transform());
        ui->battleSpeedUpgradeButton = speed.button;
        ui->battleSpeedSummaryText = Add<Engine::Text>("Speed Title", speed.button->transform());
        ui->battleMoneyUpgradeButton = money.button;
        // Binding reads the references set above, so it must follow the last of them, and it has
        // to come before wiring.
        ui->BuildRuntimeBindings();
        ui->WireButtonListeners();
        ui->ApplySafeArea(true);
        return *ui;
    }

    // Non-owning pointers that stay null until Build() runs. `root` is the exception: a test with
    // its own config sets it before that.
    GameManager* root = nullptr;
    UIManager* ui = nullptr;
    RectTransform* safe = nullptr;
    GameObject* battle = nullptr;
    GameObject* cores = nullptr;
    Row power{}, speed{}, money{};
    Engine::Text* powerLevel = nullptr;
};

// Two objects are called "Target": one under A and one directly under Top. The deep search must
// return the first because it goes down into A before moving on, and the direct-child search must
// return the second.
TEST_F(UIManagerTest, ToolkitSearchesByNameAndPrefix) {
    GameObject* top = Rect("Top", nullptr)->gameObject();
    RectTransform* a = Rect("A", top->transform());
    Rect("Target", a);
    GameObject* second = Rect("Target", top->transform())->gameObject();
    GameObject* hidden = Rect("hidden", top->transform())->gameObject();
    hidden->SetActive(false);

    // Depth-first, the root first, inactive objects included, exact case.
    EXPECT_EQ(UIManager::FindChildByName(top, "Top"), top);
    EXPECT_EQ(UIManager::FindChildByName(top, "Target"), a->GetChild(0)->gameObject());
    EXPECT_EQ(UIManager::FindChildByName(top, "hidden"), hidden);
    EXPECT_EQ(UIManager::FindChildByName(top, "target"), nullptr);
    EXPECT_EQ(UIManager::FindChildByName(nullptr, "Top"), nullptr);

    // Direct children only, ignoring case; an empty prefix finds nothing.
    EXPECT_EQ(UIManager::FindDirectChildByPrefix(top, "tar"), second);
    EXPECT_EQ(UIManager::FindDirectChildByPrefix(top, "HID"), hidden);
    EXPECT_EQ(UIManager::FindDirectChildByPrefix(top, ""), nullptr);
    EXPECT_EQ(UIManager::FindDirectChildByPrefix(nullptr, "a"), nullptr);
}

// BindButton replaces what a button runs instead of adding to it. Listeners saved with the scene
// and listeners added at run time must both fall silent, or one tap would act twice.
TEST_F(UIManagerTest, BindButtonKeepsOnlyTheCommandTableAction) {
    auto* button = Add<Engine::Button>("Button", nullptr);
    int scene = 0, runtime = 0, bound = 0;
    button->onClick.AddSceneListener([&] { ++scene; });
    button->onClick.AddListener([&] { ++runtime; });
    UIManager::BindButton(button, [&] { ++bound; });
    button->onClick.Invoke();
    EXPECT_EQ(scene + runtime, 0);
    EXPECT_EQ(bound, 1);
    UIManager::BindButton(nullptr, [&] { ++bound; });  // nothing happens
}

// The height is padding plus rows times cell height plus the gaps between rows. For 7 items in 3
// columns that is 3 rows: 7 + 3 + 3 * 50 + 2 * 10 = 180. Zero or a negative count leaves the
// padding alone, 10, with no negative gap.
TEST_F(UIManagerTest, GridContentHeightFollowsRowsPaddingAndSpacing) {
    auto* content = Rect("Content", nullptr);
    auto* grid = content->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->constraintCount = 3;
    grid->cellSize = {100.f, 50.f};
    // The x and y values differ here and in the cell size, so using the wrong axis would give a
    // wrong height.
    grid->spacing = {4.f, 10.f};
    grid->padding.top = 7;
    grid->padding.bottom = 3;
    // Resizing also moves the content back to the origin; this offset gives the first case
    // something to reset.
    content->SetAnchoredPosition({5.f, 9.f});
    UIManager* shell = Add<UIManager>("Shell", nullptr);
    const struct {
        int items;
        float height;
    } cases[] = {{0, 10.f}, {-4, 10.f}, {1, 60.f}, {3, 60.f}, {4, 120.f}, {7, 180.f}};
    for (const auto& c : cases) {
        shell->ResizeGridContent(content, c.items);
        EXPECT_FLOAT_EQ(content->rect().height, c.height) << c.items << " items";
        EXPECT_EQ(content->anchoredPosition(), Engine::Vector2(0.f, 0.f));
    }
}

TEST_F(UIManagerTest, BindingFindsRowPartsByNameAndBuildsMissingCloseButtons) {
    auto& shell = Build();
    // The cards come in the order power, speed, money, and the indices below and in later tests
    // rely on it.
    ASSERT_EQ(shell.statCards().size(), 3u);
    const auto& p = shell.statCards()[0];
    EXPECT_EQ(p.Label, "Power");
    EXPECT_EQ(shell.statCards()[2].Label, "Gold");
    EXPECT_EQ(p.AffordabilityFill.get(), power.fill);
    EXPECT_EQ(p.AvailableYellowVisual.get(), power.yellow);
    EXPECT_EQ(p.UnavailableGrayVisual.get(), power.gray);
    EXPECT_EQ(p.ThreeXBoostVisual.get(), power.threeX);
    EXPECT_EQ(p.LevelText.get(), powerLevel);  // found by name
    EXPECT_TRUE(shell.statCards()[2].LevelText);
    EXPECT_FALSE(shell.statCards()[1].LevelText);

    // The cores panel had no close button: a 54 x 54 "X" in its top-right corner, drawn last.
    // Without a drones panel the cores panel serves both tabs and no drone close button is looked for.
    ASSERT_EQ(shell.overlayCloseButtons().size(), 1u);
    auto* close = shell.overlayCloseButtons()[0].get();
    EXPECT_EQ(close->gameObject()->name(), "Core Close Button");
    auto* rect = static_cast<RectTransform*>(close->transform());
    EXPECT_EQ(rect->parent(), cores->transform());
    EXPECT_EQ(rect->GetSiblingIndex(), cores->transform()->childCount() - 1);
    EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(54.f, 54.f));
    // Both offsets are negative because the button hangs from the top-right corner, so it moves 18
    // units inward from each edge.
    EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(-18.f, -18.f));
    EXPECT_EQ(rect->anchorMin(), Engine::Vector2(1.f, 1.f));
    // Keeps a layout group on the panel from moving or resizing the button along with the panel's
    // own content.
    EXPECT_TRUE(close->gameObject()->GetComponent<Engine::LayoutElement>()->ignoreLayout);
    EXPECT_EQ(close->gameObject()->GetComponentInChildren<Engine::Text>()->text(), "X");
    EXPECT_EQ(shell.panels().at(UIManager::GameplayTab::Pet).get(), cores);
}

// Three lookups fail but only one warns. A real button without its bar is reported, while a stat
// that has no bar or a null button gives null quietly, so the count at the end must be 1.
TEST_F(UIManagerTest, MissingFillBarWarnsOnce) {
    auto* button = Add<Engine::Button>("Speed Button", nullptr);
    EXPECT_EQ(UIManager::ResolveUpgradeAffordabilityFill(button, StatType::Speed), nullptr);
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning,
                               "Upgrade affordability fill 'speedfillbar' was not found under 'Speed Button'."));
    EXPECT_EQ(UIManager::ResolveUpgradeAffordabilityFill(button, static_cast<StatType>(3)), nullptr);
    EXPECT_EQ(UIManager::ResolveUpgradeAffordabilityFill(nullptr, StatType::Power), nullptr);
    EXPECT_EQ(logs->Warnings().size(), 1u);
}

// The shell that came first stays the instance and goes on repainting. The later one takes its
// whole object with it, not just its component.
TEST_F(UIManagerTest, ASecondShellRemovesItself) {
    auto& first = Build();
    // A Ref turns false once its object is destroyed, which is what lets the test ask about the
    // object after it is gone.
    Engine::Ref<GameObject> other = GameObject::CreateWith<RectTransform>("Other Shell");
    other->AddComponent<UIManager>();
    RunFrames(2);
    EXPECT_FALSE(other);  // destroyed
    EXPECT_EQ(UIManager::Instance(), &first);
    EXPECT_GT(first.refreshCount(), 0);
}

TEST_F(UIManagerTest, RepaintRunsEveryQuarterSecondOfUnscaledTimeDroppingTheExcess) {
    auto& shell = Build();
    RunFrames(1);  // Start: the first full repaint
    const int afterStart = shell.refreshCount();
    // 0.6 s holds two full intervals of 0.25 s, yet the count rises by one and the timer returns
    // to 0. A long frame costs a single repaint and nothing is caught up later.
    RunFrames(1, 0.6);
    EXPECT_EQ(shell.refreshCount(), afterStart + 1);
    EXPECT_FLOAT_EQ(shell.refreshTimer(), 0.f);

    Engine::Time::timeScale = 0.0;
    // The timer passes 0.1 and 0.2 without a repaint and fires at 0.3. The 0.05 s above the
    // interval is dropped, not carried over.
    RunFrames(3, 0.1);
    EXPECT_EQ(shell.refreshCount(), afterStart + 2);  // 0.3 s later, with time frozen
    EXPECT_NEAR(shell.refreshTimer(), 0.f, 1e-6);
    Engine::Time::timeScale = 1.0;
}

TEST_F(UIManagerTest, SafeAreaReanchorsTheRootWhenItChanges) {
    auto& shell = Build();
    RunFrames(1);
    EXPECT_EQ(safe->anchorMin(), Engine::Vector2(0.f, 0.f));
    EXPECT_EQ(safe->anchorMax(), Engine::Vector2(1.f, 1.f));
    // The anchors are the safe area's edges as fractions of a 1080 x 1920 screen: the bottom is at
    // 108 and the top at 108 + 1704 = 1812. With the offsets at zero, the root covers exactly that
    // area.
    Engine::Screen::SetSafeArea({0.f, 108.f, 1080.f, 1704.f});
    RunFrames(1);
    EXPECT_NEAR(safe->anchorMin().y, 108.f / 1920.f, 1e-6);
    EXPECT_NEAR(safe->anchorMax().y, 1812.f / 1920.f, 1e-6);
    EXPECT_EQ(safe->offsetMin(), Engine::Vector2(0.f, 0.f));
    EXPECT_EQ(shell.lastSafeArea().y, 108.f);

    // A screen that collapses to nothing (a minimised window) leaves finite anchors.
    Engine::Screen::SetResolution(0, 0);
    RunFrames(1);
    EXPECT_TRUE(std::isfinite(safe->anchorMin().x) && std::isfinite(safe->anchorMax().y));
}

TEST_F(UIManagerTest, UpgradeRowsShowTextsAffordabilityAndEaseTheirFill) {
    auto& shell = Build();
    // The money is there before the first frame, so the first repaint already aims the bar at 25 /
    // 50 = 0.5.
    root->CurrencyManager()->Add(CurrencyType::Money, 25);
    RunFrames(1);
    const auto& row = shell.statCards()[0];
    EXPECT_EQ(TextOf(row.TitleText), "Power Lv 0");
    EXPECT_EQ(TextOf(row.LevelText), "Lvl 0");
    EXPECT_EQ(TextOf(row.ValueText), "100");
    EXPECT_EQ(TextOf(row.CostText), "50");
    EXPECT_FALSE(power.button->interactable());
    EXPECT_FALSE(power.yellow->activeSelf());
    EXPECT_TRUE(power.gray->activeSelf());
    EXPECT_FLOAT_EQ(power.fill->fillAmount, 0.5f);  // the first target is taken at once

    // A balance change repaints the rows once, in the next frame before its animations, and moves
    // the bar along 1 - (1 - p)^2 over 0.35 s of unscaled time.
    root->CurrencyManager()->Add(CurrencyType::Money, 75);
    Engine::Time::timeScale = 0.0;
    RunFrames(1, 0.175);
    EXPECT_TRUE(power.button->interactable());
    EXPECT_TRUE(power.yellow->activeSelf());
    EXPECT_FALSE(power.gray->activeSelf());
    EXPECT_NEAR(power.fill->fillAmount, 0.5f + 0.75f * 0.5f, 1e-4);
    RunFrames(1, 0.175);
    EXPECT_FLOAT_EQ(power.fill->fillAmount, 1.f);
    Engine::Time::timeScale = 1.0;

    // A move below the tolerance does not restart the animation.
    auto* binding = const_cast<UIManager::StatCardBinding*>(&shell.statCards()[0]);
    const float elapsed = binding->FillAnimationElapsed;
    shell.SetUpgradeAffordabilityFillTarget(binding, 1.f - 1e-7f);
    EXPECT_EQ(binding->FillAnimationElapsed, elapsed);
    EXPECT_EQ(binding->FillAnimationTarget, 1.f);
    // A real change sets the elapsed time back to zero and starts from 1, the amount the bar shows
    // at that moment, so it does not jump.
    shell.SetUpgradeAffordabilityFillTarget(binding, 0.9f);
    EXPECT_EQ(binding->FillAnimationElapsed, 0.f);
    EXPECT_EQ(binding->FillAnimationStart, 1.f);
}

// Balance over cost would be 0 / 0 here, so a cost of zero has to count as affordable without
// dividing.
TEST_F(UIManagerTest, FreeUpgradesFillTheBar) {
    auto config = std::make_shared<Quillfen::Data::GameConfig>();
    config->COST_BASE = 0;
    GameManager::SerializedFields fields;
    fields.gameConfig = config;
    // The config goes in with the launch, so the test starts the root itself and tells Build() not
    // to start another.
    root = &LaunchRoot(fields);
    Build(false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(power.fill->fillAmount, 1.f);  // cost 0, balance 0
    EXPECT_EQ(TextOf(ui->statCards()[0].CostText), "0");
}

TEST_F(UIManagerTest, ThreeXMarkerFollowsRewardedBoostsThenPermanentBuffs) {
    auto& shell = Build();
    RunFrames(1);
    // A reference to the live shop state, so the flags set below are what the shell reads on its
    // next question.
    auto& shop = root->ShopManager()->State();
    UIManager::SetBoostExpiryUtcSeconds(StatType::Power, UIManager::UtcNowSeconds() + 30);
    UIManager::SetBoostExpiryUtcSeconds(StatType::Speed, UIManager::UtcNowSeconds() + 30);
    EXPECT_TRUE(shell.IsThreeXBoostActive(StatType::Power));
    EXPECT_TRUE(shell.IsThreeXBoostActive(StatType::Speed));
    // The boosts were set to end 30 s ahead, so 31 s on the test clock takes both past their
    // expiry without waiting.
    clock->AdvanceSeconds(31);
    EXPECT_FALSE(shell.IsThreeXBoostActive(StatType::Power));
    shop.PermanentPowerBuff = true;
    EXPECT_TRUE(shell.IsThreeXBoostActive(StatType::Power));
    EXPECT_FALSE(shell.IsThreeXBoostActive(StatType::Money));
    // The single-stat flag is cleared first, so that power can now be lit only by the combined
    // flag, which covers money as well.
    shop.PermanentPowerBuff = false;
    shop.PermanentPowerMoneyBuff = true;
    EXPECT_TRUE(shell.IsThreeXBoostActive(StatType::Power));
    EXPECT_TRUE(shell.IsThreeXBoostActive(StatType::Money));
    EXPECT_FALSE(shell.IsThreeXBoostActive(StatType::Speed));  // never lit by a permanent buff
    EXPECT_FALSE(shell.IsThreeXBoostActive(static_cast<StatType>(7)));
    // IsThreeXBoostActive answers at once, but the markers on screen follow only at a repaint, so
    // a frame longer than the interval is needed.
    RunFrames(1, 0.3);
    EXPECT_TRUE(power.threeX->activeSelf());
    EXPECT_TRUE(money.threeX->activeSelf());
    EXPECT_FALSE(speed.threeX->activeSelf());
}

TEST_F(UIManagerTest, StageMarkersTimerAndAutoToggle) {
    auto& shell = Build();
    RunFrames(1);
    // Each letter is one marker, from level 1 to 5. Markers below the current level are completed,
    // the current one is in progress and those above keep the default look, so level 3 reads
    // CCPDD.
    const struct {
        int level;
        const char* shown;  // D default, P progress, C completed
    } cases[] = {{1, "PDDDD"}, {3, "CCPDD"}, {5, "CCCCP"}};
    for (const auto& c : cases) {
        shell.RefreshStageLevelIndicators(c.level);
        for (int i = 0; i < 5; ++i) {
            const auto& m = shell.stageLevelIndicators[i];
            const char want = c.shown[i];
            EXPECT_EQ(m.Default->activeSelf(), want == 'D') << c.level << " " << i;
            EXPECT_EQ(m.Progress->activeSelf(), want == 'P') << c.level << " " << i;
            EXPECT_EQ(m.Completed->activeSelf(), want == 'C') << c.level << " " << i;
        }
    }

    root->StageManager()->SetProgress(3, 5);
    RunFrames(1, 0.3);
    EXPECT_EQ(TextOf(shell.stageLabel), "3-5");
    auto* battleSim = root->AutoBattleManager();
    // The battle clock may move while frames run, so the expected time is worked out from the
    // simulation after the frame instead of being written as a constant.
    const double remaining = std::max(0.0, battleSim->TimeLimit() - battleSim->Timer());
    EXPECT_NEAR(ui->mainBattleTimerFill->fillAmount, remaining / battleSim->TimeLimit(), 1e-5);
    EXPECT_EQ(TextOf(shell.timerText), Engine::NumberText::Format(remaining, "0.0") + "s");

    EXPECT_EQ(TextOf(shell.autoToggleLabel), "Auto Battle: ON");
    // Changing the switch raises its listener, which writes to the simulation at once; the label
    // waits for the next repaint.
    ui->autoBattleToggle->SetIsOn(false);  // the player flips it
    EXPECT_FALSE(battleSim->autoRun);
    RunFrames(1, 0.3);
    EXPECT_EQ(TextOf(shell.autoToggleLabel), "Auto Battle: OFF");
    battleSim->autoRun = true;  // the simulation changes: the switch follows without raising
    RunFrames(1, 0.3);
    EXPECT_TRUE(ui->autoBattleToggle->isOn());
}

// Nothing is left of a limit of 0, so a plain ratio would be 0 / 0. With the divisor floored it is
// 0 / 0.001 = 0.
TEST_F(UIManagerTest, ZeroTimeLimitEmptiesTheTimeBar) {
    auto config = std::make_shared<Quillfen::Data::GameConfig>();
    config->TIME_LIMIT = 0;
    GameManager::SerializedFields fields;
    fields.gameConfig = config;
    root = &LaunchRoot(fields);
    Build(false);
    RunFrames(2);
    // The divisor is floored at 1 ms; with nothing left of a 0 s limit the bar is empty, not full.
    EXPECT_EQ(root->AutoBattleManager()->Timer(), 0.0);
    EXPECT_FLOAT_EQ(ui->mainBattleTimerFill->fillAmount, 0.f);
}

TEST_F(UIManagerTest, BannerFadesOverItsTimeAndABattleEndHidesIt) {
    auto& shell = Build();
    RunFrames(1);
    shell.ShowBanner("REBIRTH", Engine::Color::green);
    EXPECT_FLOAT_EQ(ui->passFailGroup->alpha, 1.f);
    // Half the alpha is gone after 1.1 s, so a steady fade takes 2.2 s in all.
    RunFrames(1, 1.1);
    EXPECT_NEAR(ui->passFailGroup->alpha, 0.5f, 1e-4);
    shell.OnBattleCompleted({}, {});
    EXPECT_FLOAT_EQ(ui->passFailGroup->alpha, 0.f);
    EXPECT_FLOAT_EQ(shell.bannerFadeTimer(), 0.f);
    // The banner must stay hidden on the next frame too. If only the alpha were cleared, a timer
    // still running would bring it back.
    RunFrames(1);
    EXPECT_FLOAT_EQ(ui->passFailGroup->alpha, 0.f);
}

// Speed is used here to show that the first step does not depend on upgrading power. A purchase
// that fails must change neither the level nor the tutorial step.
TEST_F(UIManagerTest, AnyFirstUpgradeAdvancesTheTutorialAndSaves) {
    auto& shell = Build();
    RunFrames(1);
    ASSERT_EQ(root->SaveSystem()->TutorialStep(), 0);
    shell.TryUpgrade(StatType::Speed);  // unaffordable: nothing changes
    EXPECT_EQ(root->SaveSystem()->TutorialStep(), 0);
    EXPECT_EQ(root->StatManager()->GetLevel(StatType::Speed), 0);

    // 60 covers one upgrade at 50 and leaves 10, the balance checked below.
    root->CurrencyManager()->Add(CurrencyType::Money, 60);
    shell.TryUpgrade(StatType::Speed);
    EXPECT_EQ(root->StatManager()->GetLevel(StatType::Speed), 1);
    EXPECT_EQ(root->SaveSystem()->TutorialStep(), 1);
    EXPECT_DOUBLE_EQ(Money(*root), 10);
    // No frame has run since the purchase, so TryUpgrade itself must have repainted the row and
    // the balance.
    EXPECT_EQ(TextOf(shell.statCards()[1].TitleText), "Speed Lv 1");
    EXPECT_EQ(TextOf(shell.moneyBalanceText), "10");
    bool ftue = false;
    // It is enough that one pending event has this text somewhere in its name; the loop does not
    // depend on how many events there are or on their order.
    for (const auto& e : GameAnalytics::PendingEvents()) ftue |= e.Name.find("ftue") != std::string::npos;
    EXPECT_TRUE(ftue);
    // The step in memory was checked above. Reading the row back from the database file shows that
    // the upgrade also saved it, with no save call made by the test.
    const auto stored = Quillfen::Utils::SaveSystem::DeserializeSnapshot(*SaveTest::RowText(dataDir() / "save.sqlite3"));
    EXPECT_EQ(stored.TutorialStep, 1);
}

}  // namespace
}  // namespace UIShellTest
