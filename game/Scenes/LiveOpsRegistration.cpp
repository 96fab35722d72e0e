/*
 * Makes the login calendar, daily mission and monthly pass panels known to the component registry,
 * so that scene documents can name them and fill their fields. Two EnumNames tables pair enum
 * values with their text, and one hand-written reader, ReadDays, turns a list of objects into the
 * calendar's day bindings. RegisterLiveOpsComponents ties these together: it hands the registry a
 * name and a property table per panel type, built from member pointers except for the one property
 * that goes through ReadDays. ReadDays is passed on as a function there, not called.
 */
#include "game/Scenes/LiveOpsRegistration.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "game/Data/DailyMissionType.h"
#include "game/Data/SeasonPassRewardDefinition.h"
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"
#include "game/UI/DailyMissions/DailyMissionCardUI.h"
#include "game/UI/DailyMissions/DailyMissionTimerUI.h"
#include "game/UI/DailyMissions/DailyMissionsPanelUI.h"
#include "game/UI/DailyMissions/MonthlyMissionsPanelUI.h"
#include "game/UI/DailyMissions/MonthlyRewardClaimButtonUI.h"

namespace Engine {
// A specialisation must be declared before any use that would instantiate the general template, so
// it stands above the Register calls, and it sits in namespace Engine because the template belongs
// there. A value added to the enum has no text name until a pair is added here.
template <>
struct EnumNames<Quillfen::Data::DailyMissionType> {
    static const std::vector<std::pair<std::string, Quillfen::Data::DailyMissionType>>& values() {
        using T = Quillfen::Data::DailyMissionType;
        // Built once, on the first call, and shared afterwards; the static lifetime is what makes
        // returning a reference valid.
        static const std::vector<std::pair<std::string, T>> v{{"SlayMonsters", T::SlayMonsters},
                                                              {"ClearStages", T::ClearStages},
                                                              {"Ascend", T::Ascend},
                                                              {"PlayDungeonMine", T::PlayDungeonMine}};
        return v;
    }
};
template <>
struct EnumNames<Quillfen::Data::SeasonPassTrack> {
    static const std::vector<std::pair<std::string, Quillfen::Data::SeasonPassTrack>>& values() {
        using T = Quillfen::Data::SeasonPassTrack;
        // The strings are data: their spelling and capitals are what text is matched against, so
        // they are not free to change along with the enum.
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
    if (!j.is_array()) return ctx.Fail("expected a list");
    // Sized up front so that days[i] lines up with j[i]. The bindings are gathered here and not in
    // the panel, so a list that fails halfway leaves panel.days as it was.
    std::vector<DailyLoginRewardPanelUI::DayBinding> days(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& entry = j[i];
        if (!entry.is_object()) return ctx.Fail("item " + std::to_string(i) + ": expected an object");
        // Keys may come in any order, and one left out keeps its default reference. An unknown key
        // ends the read, so a misspelt "Claimd" in the second entry reports: item 1: unknown key
        // "Claimd", counting from 0.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string item = "item " + std::to_string(i) + "." + it.key() + ": ";
            bool ok = false;
            if (it.key() == "Button") ok = Engine::ReadValue(it.value(), days[i].Button, ctx);
            else if (it.key() == "Claimed") ok = Engine::ReadValue(it.value(), days[i].Claimed, ctx);
            else if (it.key() == "Upcoming") ok = Engine::ReadValue(it.value(), days[i].Upcoming, ctx);
            else return ctx.Fail("item " + std::to_string(i) + ": unknown key \"" + it.key() + "\"");
            // ctx.error holds the inner reason at this point, and the place is put in front of it,
            // as in "item 2.Button: " and then the reason.
            if (!ok) return ctx.Fail(item + ctx.error);
        }
    }
    // Replaces the whole list instead of adding to it, so a second read leaves no duplicates and
    // an empty list leaves no days.
    panel.days = std::move(days);
    return true;
}
}  // namespace

void RegisterLiveOpsComponents() {
    using Engine::ComponentRegistry;
    // The quoted name is what a document writes and the pointer is where the value lands, so a
    // member can be renamed in code while its string stays.
    ComponentRegistry::Register<DailyLoginRewardPanelUI>(
        "DailyLoginRewardPanelUI", {Field("closeButton", &DailyLoginRewardPanelUI::closeButton),
                                    Field("diamondBalance", &DailyLoginRewardPanelUI::diamondBalance),
                                    Engine::Prop::Custom<DailyLoginRewardPanelUI>("days", ReadDays)});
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
    ComponentRegistry::Register<MonthlyRewardClaimButtonUI>(
        "MonthlyRewardClaimButtonUI", {Field("rewardLevel", &MonthlyRewardClaimButtonUI::rewardLevel),
                                       Field("rewardTrack", &MonthlyRewardClaimButtonUI::rewardTrack)});
}

}  // namespace Quillfen
