/*
 * Sets up what the gameplay scene's interface needs before it loads: component types, sound clips
 * and load-time hooks. RegisterUIComponents fills the component registry, starting with the large
 * UIManager table, and then calls the live-ops, screens and minigame registrations, one of which
 * extends that table. RegisterUIHooks runs nothing of the interface itself; it leaves callbacks
 * for the phase before a scene loads, and one of them registers the sound clips and then starts
 * the button sound service. Both functions write to engine-wide registries and keep no state of
 * their own.
 */
#include "game/Scenes/UIRegistration.h"
#include "game/Scenes/ScreensRegistration.h"
#include "game/Scenes/MinigameRegistration.h"

#include "engine/Audio/SynthClips.h"
#include "engine/Core/Component.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/EventSystem.h"
#include "game/Scenes/LiveOpsAndShopRegistration.h"
#include "game/UI/CustomLeaderboardPanelController.h"
#include "game/UI/TapFeedbackAnimator.h"
#include "game/UI/GridCellsFitWidth.h"
#include "game/UI/TutorialDragHandMotion.h"
#include "game/UI/TutorialTapBubblesAnimator.h"
#include "game/UI/UIButtonPressScale.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIButtonPressFeedbackInstaller.h"
#include "game/UI/UIButtonSoundController.h"

namespace Quillfen {

// The clips the scene's sources name; drawn by the synthesiser until recorded sounds exist.
void RegisterSoundClips() {
    using Engine::SynthClips;
    // The string is the lookup key, spaces and capitals included, so it must equal the name a
    // scene's audio source uses. The synthesiser gets the same string as the clip's own name.
    Engine::Resources::Register<Engine::AudioClip>("Pop 6", SynthClips::Pop("Pop 6"));
    // The key says what the sound is for and the synthesiser call says how it is made; here a coin
    // sound serves the prize wheel. Swapping the shape leaves the scenes untouched, while changing
    // the key does not.
    Engine::Resources::Register<Engine::AudioClip>("Prize Wheel Spin 2 Reward", SynthClips::Coin("Prize Wheel Spin 2 Reward"));
    Engine::Resources::Register<Engine::AudioClip>("Slot Added", SynthClips::Click("Slot Added"));
    Engine::Resources::Register<Engine::AudioClip>("Gacha Draw", SynthClips::Whoosh("Gacha Draw"));
    Engine::Resources::Register<Engine::AudioClip>("Stage Complete", SynthClips::Fanfare("Stage Complete"));
    Engine::Resources::Register<Engine::AudioClip>("Stage Failed", SynthClips::FailSting("Stage Failed"));
    Engine::Resources::Register<Engine::AudioClip>("Gun Shot", SynthClips::Shot("Gun Shot"));
    Engine::Resources::Register<Engine::AudioClip>("Music Loop", SynthClips::MusicLoop("Music Loop"));
}

namespace {
using Engine::Prop::Field;
using UI::UIManager;

// [{"Default": ref, "Progress": ref, "Completed": ref}, ...], one per level of a stage.
bool ReadStageLevelIndicators(UIManager& ui, const Engine::SceneJson& j, Engine::ReadContext& ctx) {
    // A single object or a null is refused even for a stage with one level; it has to be a list
    // with one entry.
    if (!j.is_array()) return ctx.Fail("expected a list");
    // Filled on the side and moved into the UIManager at the end, so a bad entry leaves the
    // indicators it already had.
    std::vector<UIManager::StageLevelIndicatorBinding> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& entry = j[i];
        if (!entry.is_object()) return ctx.Fail("item " + std::to_string(i) + ": expected an object");
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            // Turns the key into the address of the matching member, so one ReadValue call serves
            // all three. The address stays valid because items got its full size before the loop
            // and never grows. A key outside the three gives null and is reported by name.
            Engine::Ref<Engine::GameObject>* slot = it.key() == "Default"     ? &items[i].Default
                                                    : it.key() == "Progress"  ? &items[i].Progress
                                                    : it.key() == "Completed" ? &items[i].Completed
                                                                              : nullptr;
            if (!slot) return ctx.Fail("item " + std::to_string(i) + ": unknown key \"" + it.key() + "\"");
            // The place is joined to the inner reason, so a bad reference in the third entry reads
            // "item 2.Progress: " and then what ReadValue said. Entries count from 0.
            if (!Engine::ReadValue(it.value(), *slot, ctx))
                return ctx.Fail("item " + std::to_string(i) + "." + it.key() + ": " + ctx.error);
        }
    }
    // Replaces the old list as a whole; an empty list is accepted and clears the indicators.
    ui.stageLevelIndicators = std::move(items);
    return true;
}
}  // namespace

// Has to run before a document that names these types is read. The order inside matters too, since
// the screens' registration near the end looks up the UIManager entry made at the start.
void RegisterUIComponents() {
    using Engine::ComponentRegistry;
    // One line per property a document may set. The string is the document's key and the pointer
    // picks the member, which is how two keys can lead to one member: fishPetPanel writes
    // fishPanel, and fishPetNavButton writes fishNavButton, so documents with either spelling
    // load. The stage indicators are a list of objects and go through ReadStageLevelIndicators.
    // Fields of the collection screens are left out on purpose of this table;
    // RegisterScreensComponents appends them, and a name used in both places keeps the entry from
    // here.
    Engine::ComponentRegistry::Register<UIManager>(
        "UIManager",
        {
            Field("safeAreaRoot", &UIManager::safeAreaRoot),
            Field("battlePanel", &UIManager::battlePanel),
            Field("gunsPanel", &UIManager::gunsPanel),
            Field("fishPanel", &UIManager::fishPanel),
            Field("fishPetPanel", &UIManager::fishPanel),  // the older name of the same panel
            Field("petPanel", &UIManager::petPanel),
            Field("rebirthPanel", &UIManager::rebirthPanel),
            Field("skinsPanel", &UIManager::skinsPanel),
            Field("boostsPanel", &UIManager::boostsPanel),
            Field("moneyBalanceText", &UIManager::moneyBalanceText),
            Field("diamondBalanceText", &UIManager::diamondBalanceText),
            Field("orangeBalanceText", &UIManager::orangeBalanceText),
            Field("missionButton", &UIManager::missionButton),
            Field("leaderboardButton", &UIManager::leaderboardButton),
            Field("leaderboardPanel", &UIManager::leaderboardPanel),
            Field("dailyMissionsPanel", &UIManager::dailyMissionsPanel),
            Field("battleNavButton", &UIManager::battleNavButton),
            Field("gunsNavButton", &UIManager::gunsNavButton),
            Field("fishNavButton", &UIManager::fishNavButton),
            Field("fishPetNavButton", &UIManager::fishNavButton),
            Field("petNavButton", &UIManager::petNavButton),
            Field("rebirthNavButton", &UIManager::rebirthNavButton),
            Field("skinsNavButton", &UIManager::skinsNavButton),
            Field("boostsNavButton", &UIManager::boostsNavButton),
            Field("boostsCloseButton", &UIManager::boostsCloseButton),
            Field("skinsDiamondBalanceText", &UIManager::skinsDiamondBalanceText),
            Field("dailyMissionDiamondText", &UIManager::dailyMissionDiamondText),
            Field("stageLabel", &UIManager::stageLabel),
            Engine::Prop::Custom<UIManager>("stageLevelIndicators", ReadStageLevelIndicators),
            Field("timerFill", &UIManager::timerFill),
            Field("mainBattleTimerFill", &UIManager::mainBattleTimerFill),
            Field("timerText", &UIManager::timerText),
            Field("passFailText", &UIManager::passFailText),
            Field("passFailBackground", &UIManager::passFailBackground),
            Field("passFailGroup", &UIManager::passFailGroup),
            Field("autoBattleToggle", &UIManager::autoBattleToggle),
            Field("autoToggleLabel", &UIManager::autoToggleLabel),
            Field("upgradeFillAnimationSeconds", &UIManager::upgradeFillAnimationSeconds),
            Field("battlePowerSummaryText", &UIManager::battlePowerSummaryText),
            Field("battlePowerLevelText", &UIManager::battlePowerLevelText),
            Field("battlePowerValueText", &UIManager::battlePowerValueText),
            Field("battlePowerCostText", &UIManager::battlePowerCostText),
            Field("battlePowerUpgradeButton", &UIManager::battlePowerUpgradeButton),
            Field("battleSpeedSummaryText", &UIManager::battleSpeedSummaryText),
            Field("battleSpeedLevelText", &UIManager::battleSpeedLevelText),
            Field("battleSpeedValueText", &UIManager::battleSpeedValueText),
            Field("battleSpeedCostText", &UIManager::battleSpeedCostText),
            Field("battleSpeedUpgradeButton", &UIManager::battleSpeedUpgradeButton),
            Field("battleMoneySummaryText", &UIManager::battleMoneySummaryText),
            Field("battleMoneyLevelText", &UIManager::battleMoneyLevelText),
            Field("battleMoneyValueText", &UIManager::battleMoneyValueText),
            Field("battleMoneyCostText", &UIManager::battleMoneyCostText),
            Field("battleMoneyUpgradeButton", &UIManager::battleMoneyUpgradeButton),
            Field("rewardedBoostMultiplier", &UIManager::rewardedBoostMultiplier),
            Field("rewardedBoostSecondsPerAd", &UIManager::rewardedBoostSecondsPerAd),
            Field("rewardedBoostMaximumSeconds", &UIManager::rewardedBoostMaximumSeconds),
            Field("gameplayInterstitialMessage", &UIManager::gameplayInterstitialMessage),
            Field("supportContactAddress", &UIManager::supportContactAddress),
            Field("fishSection", &UIManager::fishSection),
            Field("petSection", &UIManager::petSection),
            Field("fishPetTitleText", &UIManager::fishPetTitleText),
        });
    // The gameplay scene's input: registered here unless the engine's own table has it.
    if (!ComponentRegistry::Find("EventSystem"))
        ComponentRegistry::Register<Engine::EventSystem>("EventSystem",
                                                         {Field("pixelDragThreshold", &Engine::EventSystem::pixelDragThreshold)});
    // An empty property list still registers the type, so a document can attach the component but
    // has no fields to set on it.
    ComponentRegistry::Register<UI::CustomLeaderboardPanelController>("CustomLeaderboardPanelController", {});
    // Both values are intervals, one for looking for buttons and one between sounds, and are
    // exposed so that a scene can tune them without a rebuild.
    ComponentRegistry::Register<UI::UIButtonSoundController>(
        "UIButtonSoundController", {Field("buttonScanInterval", &UI::UIButtonSoundController::buttonScanInterval),
                                    Field("minimumSoundInterval", &UI::UIButtonSoundController::minimumSoundInterval)});
    ComponentRegistry::Register<UI::UIButtonPressScale>("UIButtonPressScale", {});
    ComponentRegistry::Register<UI::TapFeedbackAnimator>(
        "TapFeedbackAnimator", {Field("duration", &UI::TapFeedbackAnimator::duration),
                                Field("listenForPointerPresses", &UI::TapFeedbackAnimator::listenForPointerPresses)});
    // Mixes references to other objects, a list of frames and two timings in one table; members
    // left out of a document are not touched by these entries.
    ComponentRegistry::Register<UI::TutorialTapBubblesAnimator>(
        "TutorialTapBubblesAnimator",
        {Field("effectImage", &UI::TutorialTapBubblesAnimator::effectImage),
         Field("handAnimator", &UI::TutorialTapBubblesAnimator::handAnimator),
         Field("tutorialFocusCanvas", &UI::TutorialTapBubblesAnimator::tutorialFocusCanvas),
         Field("frames", &UI::TutorialTapBubblesAnimator::frames),
         Field("tapContactSeconds", &UI::TutorialTapBubblesAnimator::tapContactSeconds),
         Field("frameSeconds", &UI::TutorialTapBubblesAnimator::frameSeconds)});
    ComponentRegistry::Register<UI::GridCellsFitWidth>("GridCellsFitWidth", {});
    // fromFirstChildOf and to give the two ends of the motion and cycleSeconds its timing, so a
    // tutorial step can be re-aimed from the document alone.
    ComponentRegistry::Register<UI::TutorialDragHandMotion>(
        "TutorialDragHandMotion", {Field("fromFirstChildOf", &UI::TutorialDragHandMotion::fromFirstChildOf),
                                   Field("to", &UI::TutorialDragHandMotion::to),
                                   Field("cycleSeconds", &UI::TutorialDragHandMotion::cycleSeconds)});
    // These calls come after the UIManager entry above. If RegisterScreensComponents ran first it
    // would find no UIManager, log its warning and add none of its fields, and the Register call
    // above would then know the shell's fields alone.
    RegisterLiveOpsAndShopComponents();
    RegisterScreensComponents();
    RegisterMinigameComponents();
}


// Registers callbacks and returns; the work happens later, in the load phase each one names. It
// must therefore be called before the first scene load, or the BeforeSceneLoad entries come too
// late for it.
void RegisterUIHooks() {
    RegisterLiveOpsAndShopHooks();
    // Set together with the hook below, so the order is already in place when Bootstrap runs.
    Engine::SetExecutionOrder<UI::UIButtonPressFeedbackInstaller>(-10000);
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 0, "UIButtonPressFeedbackInstaller.Bootstrap",
                                &UI::UIButtonPressFeedbackInstaller::Bootstrap);
    // One hook does both steps, because two hooks with the same order number would not spell out
    // that the clips come first.
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 0, "UIButtonSoundController.InitializeSoundBootstrap",
                                [] {
                                    // Ahead of the sound service, so the clip names can already be
                                    // resolved when it starts.
                                    RegisterSoundClips();
                                    UI::UIButtonSoundController::InitializeSoundBootstrap();
                                });
}

}  // namespace Quillfen
