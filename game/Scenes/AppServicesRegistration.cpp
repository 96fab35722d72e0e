/*
 * Ties names used in scene documents to C++ component types and their members.
 * RegisterAppServicesComponents hands the component registry a type name and a list of named
 * member pointers for each component, while the EnumNames specializations above it supply the text
 * for two enums of the daily-reward button. The specializations come first because C++ requires an
 * explicit specialization to be declared before the first use that would instantiate the template.
 */
#include "game/Scenes/AppServicesRegistration.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Sprite.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/Loading/LoadingImage.h"
#include "game/AdsKit/Loading/LoadingManager.h"
#include "game/AdsKit/RateUsScreen.h"
#include "game/AdsKit/TQ_CustomRewardMethods.h"
#include "game/AdsKit/TQ_DailyRewardButton.h"
#include "game/AdsKit/TQ_DailyRewards.h"

namespace Engine {
// Placed in namespace Engine, since a specialization has to be declared in a namespace that
// encloses its template. Each pair links a text to its enumerator, and an enumerator added to
// _Reward needs a pair here to have a name in this table.
template <>
struct EnumNames<TQ_DailyRewardButton::_Reward> {
    static const std::vector<std::pair<std::string, TQ_DailyRewardButton::_Reward>>& values() {
        using R = TQ_DailyRewardButton::_Reward;
        // A function-local static is built on the first call and lives until the program ends, so
        // the returned reference stays valid and later calls build nothing.
        static const std::vector<std::pair<std::string, R>> v{{"Cash", R::Cash}, {"Diamond", R::Diamond}, {"Special", R::Special}};
        return v;
    }
};
// The same arrangement for the seven days. The texts carry the number without a space, "Day1" to
// "Day7", and have to be written that way to equal an entry.
template <>
struct EnumNames<TQ_DailyRewardButton::RewardDay> {
    static const std::vector<std::pair<std::string, TQ_DailyRewardButton::RewardDay>>& values() {
        using D = TQ_DailyRewardButton::RewardDay;
        static const std::vector<std::pair<std::string, D>> v{{"Day1", D::Day1}, {"Day2", D::Day2}, {"Day3", D::Day3},
                                                              {"Day4", D::Day4}, {"Day5", D::Day5}, {"Day6", D::Day6},
                                                              {"Day7", D::Day7}};
        return v;
    }
};
}  // namespace Engine

namespace Quillfen {

// The compiler checks the member pointers below but not the strings beside them. Renaming a C++
// member therefore needs only its pointer changed; changing the string as well would alter the
// name under which documents refer to the property.
void RegisterAppServicesComponents() {
    using namespace Engine::Prop;
    using R = Engine::ComponentRegistry;

    // Property names repeat the spelling of their members, capitals included, which is why
    // "SceneName" and "sliderBar" follow different styles.
    R::Register<LoadingManager>("LoadingManager", {
        Field("SceneName", &LoadingManager::SceneName),
        Field("LoadingPanel", &LoadingManager::LoadingPanel),
        Field("sliderBar", &LoadingManager::sliderBar),
    });
    R::Register<LoadingImage>("LoadingImage", {Field("Dots", &LoadingImage::Dots)});
    R::Register<RateUsScreen>("RateUsScreen", {
        Field("RateUS", &RateUsScreen::RateUS),
        Field("rateUsPanel", &RateUsScreen::rateUsPanel),
        Field("okayButton", &RateUsScreen::okayButton),
        Field("starsImages", &RateUsScreen::starsImages),
        Field("starButtons", &RateUsScreen::starButtons),
    });
    R::Register<TQ_CustomRewardMethods>("TQ_CustomRewardMethods", {
        Field("cashRewardID", &TQ_CustomRewardMethods::cashRewardID),
        Field("diamondRewardID", &TQ_CustomRewardMethods::diamondRewardID),
        Field("specialRewardID", &TQ_CustomRewardMethods::specialRewardID),
    });
    // The leading underscore in "_reward" belongs to the property name, just as it does to the
    // member.
    R::Register<TQ_DailyRewardButton>("TQ_DailyRewardButton", {
        Field("_reward", &TQ_DailyRewardButton::_reward),
        Field("rewardDay", &TQ_DailyRewardButton::rewardDay),
        Field("rewardValue", &TQ_DailyRewardButton::rewardValue),
        Field("rewardIcon", &TQ_DailyRewardButton::rewardIcon),
        Field("rewardText", &TQ_DailyRewardButton::rewardText),
        Field("dayText", &TQ_DailyRewardButton::dayText),
    });
    // "Timer", "timecounter" and "remainingTimeText" are three separate members despite their
    // similar names, so each keeps its own entry. A new member that documents should be able to
    // set needs a line in this list.
    R::Register<TQ_DailyRewards>("TQ_DailyRewards", {
        Field("rewardsCanvas", &TQ_DailyRewards::rewardsCanvas),
        Field("remainingTimeObject", &TQ_DailyRewards::remainingTimeObject),
        Field("claimButton", &TQ_DailyRewards::claimButton),
        Field("remainingTimeText", &TQ_DailyRewards::remainingTimeText),
        Field("Timer", &TQ_DailyRewards::Timer),
        Field("iconCashSprite", &TQ_DailyRewards::iconCashSprite),
        Field("iconDiamondSprite", &TQ_DailyRewards::iconDiamondSprite),
        Field("iconSpecialSprite", &TQ_DailyRewards::iconSpecialSprite),
        Field("rewardMethods", &TQ_DailyRewards::rewardMethods),
        Field("rewardsButton", &TQ_DailyRewards::rewardsButton),
        Field("timecounter", &TQ_DailyRewards::timecounter),
        Field("closeButton", &TQ_DailyRewards::closeButton),
        Field("nextRewardDelay", &TQ_DailyRewards::nextRewardDelay),
        Field("checkForRewardDelay", &TQ_DailyRewards::checkForRewardDelay),
    });
}

}  // namespace Quillfen
