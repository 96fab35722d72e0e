/*
 * Makes the mission, login reward, shop, upgrade and offline earnings panels configurable from
 * scene documents, and installs the load hooks that two of them need. Most properties simply tie a
 * key to a member pointer. The login days and the offline stat rows are nested objects, so small
 * readers take them apart key by key and are plugged in as custom properties. These readers are
 * strict: a wrong shape or an unknown key fails the read with a message telling where it happened.
 */
#include "game/Scenes/LiveOpsAndShopRegistration.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/SceneManager.h"
#include "engine/Scene/ComponentRegistry.h"
#include "game/Data/DailyMissionType.h"
#include "game/Data/SeasonPassRewardDefinition.h"
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"
#include "game/UI/DailyMissions/DailyMissionCardUI.h"
#include "game/UI/DailyMissions/DailyMissionTimerUI.h"
#include "game/UI/DailyMissions/DailyMissionsPanelUI.h"
#include "game/UI/DailyMissions/MonthlyMissionsPanelUI.h"
#include "game/UI/DailyMissions/MonthlyRewardClaimButtonUI.h"
#include "game/UI/AutoUpgradePanelController.h"
#include "game/UI/DiamondMinuteRewardAnimator.h"
#include "game/UI/DiamondsRemoveAdsPanelController.h"
#include "game/UI/OfflineEarningPanelController.h"
#include "game/UI/ShopPanelController.h"

namespace Engine {
// Lets a mission card name its mission type in words. Like the track names below, it has to be
// declared ahead of the registrations, which need it to read the enum.
template <>
struct EnumNames<Quillfen::Data::DailyMissionType> {
    static const std::vector<std::pair<std::string, Quillfen::Data::DailyMissionType>>& values() {
        using T = Quillfen::Data::DailyMissionType;
        // Built once, on the first call, and then shared; callers receive a reference to this one
        // list.
        static const std::vector<std::pair<std::string, T>> v{{"SlayMonsters", T::SlayMonsters},
                                                              {"ClearStages", T::ClearStages},
                                                              {"Ascend", T::Ascend},
                                                              {"PlayDungeonMine", T::PlayDungeonMine}};
        return v;
    }
};
// Names the two reward tracks, so that a claim button in a document can say "Free" or "Premium".
template <>
struct EnumNames<Quillfen::Data::SeasonPassTrack> {
    static const std::vector<std::pair<std::string, Quillfen::Data::SeasonPassTrack>>& values() {
        using T = Quillfen::Data::SeasonPassTrack;
        static const std::vector<std::pair<std::string, T>> v{{"Free", T::Free}, {"Premium", T::Premium}};
        return v;
    }
};
}  // namespace Engine

namespace Quillfen {

namespace {
using Engine::Prop::Field;
using namespace UI::DailyMissions;

// [{"Button": ref, "Claimed": ref, "Upcoming": ref}, ...], day 1 first.
bool ReadDays(DailyLoginRewardPanelUI& panel, const Engine::SceneJson& j, Engine::ReadContext& ctx) {
    // Anything but a list is refused, null included. An empty list is accepted and leaves the
    // panel with no days.
    if (!j.is_array()) return ctx.Fail("expected a list");
    // The days are gathered in a local list, sized up front so that days[i] is valid for each
    // entry. The panel is not touched until the whole list has been read.
    std::vector<DailyLoginRewardPanelUI::DayBinding> days(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& entry = j[i];
        // Positions in messages count from 0, so a fault in the entry for day 1 is reported as
        // "item 0".
        if (!entry.is_object()) return ctx.Fail("item " + std::to_string(i) + ": expected an object");
        // The loop goes over the keys that are present instead of asking for each expected one. A
        // key left out is therefore no error, and its reference keeps the default from DayBinding.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            // Prepared before the value is read so that a failure can name its place. For the
            // Claimed key of the third day it is "item 2.Claimed: ".
            const std::string item = "item " + std::to_string(i) + "." + it.key() + ": ";
            bool ok = false;
            // The key picks the member to fill. The final else turns a misspelt key into an error,
            // where ignoring it would leave a reference unset without notice.
            if (it.key() == "Button") ok = Engine::ReadValue(it.value(), days[i].Button, ctx);
            else if (it.key() == "Claimed") ok = Engine::ReadValue(it.value(), days[i].Claimed, ctx);
            else if (it.key() == "Upcoming") ok = Engine::ReadValue(it.value(), days[i].Upcoming, ctx);
            else return ctx.Fail("item " + std::to_string(i) + ": unknown key \"" + it.key() + "\"");
            // The inner reader has left its own message in ctx.error. The argument is put together
            // before Fail runs, so that text is still there to be joined to the position.
            if (!ok) return ctx.Fail(item + ctx.error);
        }
    }
    // Reached only when each entry was read, so a failed read leaves the panel's earlier days as
    // they were.
    panel.days = std::move(days);
    return true;
}

// {"PreviousLevel": ref, "UpdatedLevel": ref, "Increase": ref, "UpdatedBackground": ref, "Unchanged": ref}
bool ReadStatRow(UI::OfflineEarningPanelController::StatRow& row, const Engine::SceneJson& j, Engine::ReadContext& ctx) {
    // Reads one row in place. The caller's row is written key by key, so when a later key fails,
    // the values already read stay in it; ReadDays differs here by working on a local copy.
    if (!j.is_object()) return ctx.Fail("expected an object");
    // Only keys found in the object are assigned. An empty object succeeds and changes nothing,
    // and a missing key leaves that member as it was.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        if (it.key() == "PreviousLevel") ok = Engine::ReadValue(it.value(), row.PreviousLevel, ctx);
        else if (it.key() == "UpdatedLevel") ok = Engine::ReadValue(it.value(), row.UpdatedLevel, ctx);
        else if (it.key() == "Increase") ok = Engine::ReadValue(it.value(), row.Increase, ctx);
        else if (it.key() == "UpdatedBackground") ok = Engine::ReadValue(it.value(), row.UpdatedBackground, ctx);
        else if (it.key() == "Unchanged") ok = Engine::ReadValue(it.value(), row.Unchanged, ctx);
        else return ctx.Fail("unknown key \"" + it.key() + "\"");
        // Puts the key in front of the inner message, as in "Increase: " followed by the reason.
        // The row's own name is not known at this level.
        if (!ok) return ctx.Fail(it.key() + ": " + ctx.error);
    }
    return true;
}
// The row to fill is a template argument, not a run-time one, so each instantiation is an ordinary
// function with the same parameters as ReadDays. That is the form the custom properties below are
// given, and one body serves the different rows.
template <UI::OfflineEarningPanelController::StatRow UI::OfflineEarningPanelController::*Row>
bool ReadRowOf(UI::OfflineEarningPanelController& panel, const Engine::SceneJson& j, Engine::ReadContext& ctx) {
    // Applies the member pointer to the panel: with Row set to the address of power, this reads
    // into panel.power.
    return ReadStatRow(panel.*Row, j, ctx);
}
}  // namespace

// Property names belong to the component type they are listed under, which is why keys such as
// "closeButton" and "panelRoot" can appear in several tables. The strings are what documents
// contain, so they must change together with the documents.
void RegisterLiveOpsAndShopComponents() {
    using Engine::ComponentRegistry;
    // "days" needs a custom reader because each of its items is an object holding several
    // references.
    ComponentRegistry::Register<DailyLoginRewardPanelUI>(
        "DailyLoginRewardPanelUI", {Field("closeButton", &DailyLoginRewardPanelUI::closeButton),
                                    Field("diamondBalance", &DailyLoginRewardPanelUI::diamondBalance),
                                    Engine::Prop::Custom<DailyLoginRewardPanelUI>("days", ReadDays)});
    // The three claim buttons are separate references, so a document has to bind each one to its
    // own object.
    ComponentRegistry::Register<DailyMissionCardUI>(
        "DailyMissionCardUI",
        {Field("missionType", &DailyMissionCardUI::missionType), Field("milestoneIndex", &DailyMissionCardUI::milestoneIndex),
         Field("targetAmount", &DailyMissionCardUI::targetAmount), Field("xpReward", &DailyMissionCardUI::xpReward),
         Field("progressText", &DailyMissionCardUI::progressText), Field("xpText", &DailyMissionCardUI::xpText),
         Field("fillImage", &DailyMissionCardUI::fillImage), Field("claimYellowBtn", &DailyMissionCardUI::claimYellowBtn),
         Field("claimGrayBtn", &DailyMissionCardUI::claimGrayBtn), Field("claimedBtn", &DailyMissionCardUI::claimedBtn)});
    ComponentRegistry::Register<DailyMissionTimerUI>("DailyMissionTimerUI", {Field("timerText", &DailyMissionTimerUI::timerText)});
    ComponentRegistry::Register<DailyMissionsPanelUI>(
        "DailyMissionsPanelUI",
        {Field("scrollRect", &DailyMissionsPanelUI::scrollRect),
         Field("cardsContentParent", &DailyMissionsPanelUI::cardsContentParent),
         Field("dailyYellowTab", &DailyMissionsPanelUI::dailyYellowTab), Field("dailyWhiteTab", &DailyMissionsPanelUI::dailyWhiteTab),
         Field("monthlyYellowTab", &DailyMissionsPanelUI::monthlyYellowTab),
         Field("monthlyWhiteTab", &DailyMissionsPanelUI::monthlyWhiteTab),
         Field("monthlyRewardsPanel", &DailyMissionsPanelUI::monthlyRewardsPanel),
         Field("closeButton", &DailyMissionsPanelUI::closeButton), Field("claimAllButton", &DailyMissionsPanelUI::claimAllButton),
         Field("claimAllText", &DailyMissionsPanelUI::claimAllText)});
    ComponentRegistry::Register<MonthlyMissionsPanelUI>(
        "MonthlyMissionsPanelUI",
        {Field("monthText", &MonthlyMissionsPanelUI::monthText), Field("daysAndLevelText", &MonthlyMissionsPanelUI::daysAndLevelText),
         Field("timeText", &MonthlyMissionsPanelUI::timeText), Field("xpText", &MonthlyMissionsPanelUI::xpText),
         Field("xpFill", &MonthlyMissionsPanelUI::xpFill), Field("rewardsScroll", &MonthlyMissionsPanelUI::rewardsScroll),
         Field("premiumButton", &MonthlyMissionsPanelUI::premiumButton),
         Field("premiumButtonText", &MonthlyMissionsPanelUI::premiumButtonText),
         Field("premiumActive", &MonthlyMissionsPanelUI::premiumActive),
         Field("claimAllButton", &MonthlyMissionsPanelUI::claimAllButton),
         Field("claimAllGray", &MonthlyMissionsPanelUI::claimAllGray)});
    // A button is identified by a level together with a track, since the same level can occur on
    // both tracks.
    ComponentRegistry::Register<MonthlyRewardClaimButtonUI>(
        "MonthlyRewardClaimButtonUI", {Field("rewardLevel", &MonthlyRewardClaimButtonUI::rewardLevel),
                                       Field("rewardTrack", &MonthlyRewardClaimButtonUI::rewardTrack)});

    using UI::AutoUpgradePanelController;
    using UI::DiamondMinuteRewardAnimator;
    using UI::DiamondsRemoveAdsPanelController;
    using UI::ShopPanelController;
    // The white and yellow indicators come in pairs, one pair for each of the three content roots.
    // A further section would need its root and both indicators added here as well as in the
    // class.
    ComponentRegistry::Register<ShopPanelController>(
        "ShopPanelController",
        {Field("panelRoot", &ShopPanelController::panelRoot), Field("openButton", &ShopPanelController::openButton),
         Field("closeButton", &ShopPanelController::closeButton),
         Field("diamondBalanceText", &ShopPanelController::diamondBalanceText),
         Field("perksContentRoot", &ShopPanelController::perksContentRoot),
         Field("packsContentRoot", &ShopPanelController::packsContentRoot),
         Field("diamondsContentRoot", &ShopPanelController::diamondsContentRoot),
         Field("shopScrollRect", &ShopPanelController::shopScrollRect),
         Field("packsSectionHeading", &ShopPanelController::packsSectionHeading),
         Field("diamondsSectionHeading", &ShopPanelController::diamondsSectionHeading),
         Field("perksWhiteIndicator", &ShopPanelController::perksWhiteIndicator),
         Field("perksYellowIndicator", &ShopPanelController::perksYellowIndicator),
         Field("packsWhiteIndicator", &ShopPanelController::packsWhiteIndicator),
         Field("packsYellowIndicator", &ShopPanelController::packsYellowIndicator),
         Field("diamondsWhiteIndicator", &ShopPanelController::diamondsWhiteIndicator),
         Field("diamondsYellowIndicator", &ShopPanelController::diamondsYellowIndicator),
         Field("diamondsOfferGoToShopButton", &ShopPanelController::diamondsOfferGoToShopButton),
         Field("autoUpgradeGoToShopButton", &ShopPanelController::autoUpgradeGoToShopButton)});
    ComponentRegistry::Register<DiamondsRemoveAdsPanelController>(
        "DiamondsRemoveAdsPanelController", {Field("panelRoot", &DiamondsRemoveAdsPanelController::panelRoot),
                                             Field("openButton", &DiamondsRemoveAdsPanelController::openButton),
                                             Field("closeButton", &DiamondsRemoveAdsPanelController::closeButton)});
    // The distance and the durations are document values, so the animation can be tuned without
    // touching code.
    ComponentRegistry::Register<DiamondMinuteRewardAnimator>(
        "DiamondMinuteRewardAnimator",
        {Field("riseDistance", &DiamondMinuteRewardAnimator::riseDistance),
         Field("popDuration", &DiamondMinuteRewardAnimator::popDuration),
         Field("holdDuration", &DiamondMinuteRewardAnimator::holdDuration),
         Field("fadeDuration", &DiamondMinuteRewardAnimator::fadeDuration)});
    // Besides the references, the trial length, the upgrade interval and the purchase limit per
    // tick are taken from the document, which keeps the balancing out of the code.
    ComponentRegistry::Register<AutoUpgradePanelController>(
        "AutoUpgradePanelController",
        {Field("panelRoot", &AutoUpgradePanelController::panelRoot), Field("openButton", &AutoUpgradePanelController::openButton),
         Field("closeButton", &AutoUpgradePanelController::closeButton),
         Field("timerBackground", &AutoUpgradePanelController::timerBackground),
         Field("timerText", &AutoUpgradePanelController::timerText), Field("onButton", &AutoUpgradePanelController::onButton),
         Field("offButton", &AutoUpgradePanelController::offButton),
         Field("rewardedTrialButton", &AutoUpgradePanelController::rewardedTrialButton),
         Field("goToShopButton", &AutoUpgradePanelController::goToShopButton),
         Field("trialDurationSeconds", &AutoUpgradePanelController::trialDurationSeconds),
         Field("autoUpgradeIntervalSeconds", &AutoUpgradePanelController::autoUpgradeIntervalSeconds),
         Field("maximumPurchasesPerTick", &AutoUpgradePanelController::maximumPurchasesPerTick)});
    using UI::OfflineEarningPanelController;
    // The three stat rows have the same layout and differ only in the member pointer handed to
    // ReadRowOf. Another row needs a StatRow member in the panel and one more line of this kind.
    ComponentRegistry::Register<OfflineEarningPanelController>(
        "OfflineEarningPanelController",
        {Field("panel", &OfflineEarningPanelController::panel), Field("closeButton", &OfflineEarningPanelController::closeButton),
         Field("creditedTime", &OfflineEarningPanelController::creditedTime),
         Field("currentStage", &OfflineEarningPanelController::currentStage),
         Field("highestStage", &OfflineEarningPanelController::highestStage),
         Engine::Prop::Custom<OfflineEarningPanelController>("power", ReadRowOf<&OfflineEarningPanelController::power>),
         Engine::Prop::Custom<OfflineEarningPanelController>("speed", ReadRowOf<&OfflineEarningPanelController::speed>),
         Engine::Prop::Custom<OfflineEarningPanelController>("money", ReadRowOf<&OfflineEarningPanelController::money>)});
}

// Kept apart from the component registration because hooks are functions run at a load phase, not
// types that documents can name.
void RegisterLiveOpsAndShopHooks() {
    // Before every other hook: a new process may show the offline panel again.
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, std::numeric_limits<int>::min(),
                                "OfflineEarningPanelController.ResetStartupPresentation",
                                &UI::OfflineEarningPanelController::ResetStartupPresentation);
    // Runs in the later phase, once a scene has been loaded, because it works on the scene's
    // contents. It has no need to come before other hooks and uses the plain order 0.
    Engine::LoadHooks::Register(Engine::LoadPhase::AfterSceneLoad, 0, "ShopPanelController.EnsureControllerInScene",
                                &UI::ShopPanelController::EnsureControllerInScene);
}

}  // namespace Quillfen
