/*
 * Declares a facade made of static members only, so game code can report from anywhere and all
 * callers share one queue and one ready state. Start-up code hands over a service with SetService
 * and then calls SetAnalyticsReady, which replays what has waited. The text helpers are public so
 * that callers can form the same names and ids that the events carry.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Data/CurrencyType.h"
#include "platform/AnalyticsService.h"

namespace Quillfen::Minigames {
// A forward declaration is enough because the result is passed by pointer, which keeps the
// minigame header out of everything that includes this one.
struct MinigameRunResult;
}

// The analytics facade. Every operation turns one game happening into one event or user property,
// queues them until the SDK is ready, and never fails towards the caller.
class GameAnalytics {
public:
    // Limits waiting events only; waiting user properties are not counted against it.
    static constexpr int MaxPendingEvents = 256;
    // This and the keys below name entries in the player's saved data. Changing a string would
    // make a once-only event fire again or restart a count or maximum from zero.
    static constexpr const char* TutorialBeginKey = "Analytics.TutorialBegin";
    static constexpr const char* TutorialCompleteKey = "Analytics.TutorialComplete";
    static constexpr const char* RebirthCountKey = "Analytics.RebirthCount";
    static constexpr const char* HasPurchasedKey = "Analytics.HasPurchased";
    // Holds text and not a number, so it must be read with GetString.
    static constexpr const char* TotalIapUsdKey = "Analytics.TotalIapUsd";
    static constexpr const char* MaxStageKey = "Analytics.MaxStageReached";
    // Holds the numeric rank and not the tier's name.
    static constexpr const char* HighestWeaponTierKey = "Analytics.HighestWeaponTier";

    // One event waiting to be sent. Its parameters were clamped and normalised when the reporting
    // method was called, so the replay passes them on unchanged.
    struct PendingAnalyticsEvent {
        std::string Name;
        std::vector<Platform::AnalyticsParameter> Parameters;
    };

    // The SDK the facade talks to; none means events stay queued and ready-time sends are dropped.
    static void SetService(std::shared_ptr<Platform::AnalyticsService> service);
    static std::shared_ptr<Platform::AnalyticsService> Service();

    static void TutorialBegin();
    static void TutorialComplete();
    static void FtueStep(const std::string& stepName, int stepIndex);
    static void StageStart(int stage, int level, int region);
    static void SessionCheckpoint(int stage, int level, int region, int maxStage, double sessionDurationSeconds,
                                  const std::string& reason, const std::string& gameMode, int minigameStage,
                                  int powerLevel, int speedLevel, int moneyLevel, double moneyBalance,
                                  double diamondBalance, double orangeBalance, double ascendGemBalance);
    static void StageComplete(int stage, int level, int region, double durationSeconds);
    static void StageFail(int stage, int level, int region, double durationSeconds, const std::string& reason);
    static void SetMaxStageReached(int stage);
    // The cost is reported as given, without a floor, though a value that is not finite becomes 0.
    static void UpgradeBuy(const std::string& stat, int newLevel, double cost);
    static void Rebirth(int maxStage, double gemsEarned);
    static void SystemUnlockOnce(const std::string& systemName, int stage);
    static void EarnVirtualCurrency(Quillfen::Data::CurrencyType currency, double value, const std::string& source);
    static void SpendVirtualCurrency(Quillfen::Data::CurrencyType currency, double value, const std::string& itemName);
    static void GachaPull(const std::string& banner, Quillfen::Data::CurrencyType currency, double cost,
                          const std::string& resultTier, int pullCount);
    static void MergePerform(const std::string& itemType, const std::string& fromTier, const std::string& toTier);
    static void ShopOpen(const std::string& source);
    static void IapInitiate(const std::string& productId, double localizedPrice, const std::string& currency);
    // Repeated calls with the same transactionId report one purchase, so a transaction delivered
    // twice is not counted twice.
    static void Purchase(const std::string& transactionId, const std::string& productId, const std::string& productName,
                         double value, const std::string& currency);
    static void AdOffered(const std::string& placement);
    static void AdStarted(const std::string& placement, const std::string& adType);
    static void AdCompleted(const std::string& placement);
    static void AdRewarded(const std::string& placement, const std::string& rewardType, double rewardAmount);
    static void AdImpression(const std::string& platform, const std::string& source, const std::string& adUnitName,
                             const std::string& format, int64_t valueMicros, const std::string& currency);
    static void DailyRewardClaim(int day, const std::string& reward);
    static void MissionComplete(const std::string& missionType, int xp);
    static void SeasonPassLevel(int level, const std::string& track);
    // The result is read during the call and the pointer is not kept; null is ignored.
    static void MinigamePlay(const Quillfen::Minigames::MinigameRunResult* result);
    // tierRank must grow with the tier, since only a rank above the saved one is reported.
    static void SetHighestWeaponTier(const std::string& tier, int tierRank);
    // Call it after SetService: the replay empties both queues whether or not the sends succeed,
    // so without a service the waiting items end as warnings. Further calls do nothing until
    // ResetForNewProcess.
    static void SetAnalyticsReady();
    // Lets the SDK hand over what it holds: all of it (pause, quit) or what has waited long enough.
    static void FlushService();
    static void FlushServiceIfDue();

    // Text rules shared with callers.
    static std::string SafeLower(const std::string& value);
    static std::string CurrencyName(Quillfen::Data::CurrencyType currency);
    static std::string StageId(int stage, int level);
    static int64_t ProgressNumber(int stage, int level);
    static std::string RegionName(int region);

    // Tells only that SetAnalyticsReady has run; it can be true while no service is set.
    static bool IsReady();
    // This and the next accessor return references to the live containers and not copies, so what
    // they show changes with later calls and is emptied by SetAnalyticsReady.
    static const std::vector<PendingAnalyticsEvent>& PendingEvents();
    static const std::vector<std::pair<std::string, std::string>>& PendingUserProperties();
    // Back to the not-ready, empty state of a fresh process (the service stays).
    static void ResetForNewProcess();
};
