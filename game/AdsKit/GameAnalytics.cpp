#include "game/AdsKit/GameAnalytics.h"

#include "game/Minigames/MinigameRunResult.h"

// Bodies are filled in with the facade; until then every call is accepted and dropped.
void GameAnalytics::SetService(std::shared_ptr<Platform::AnalyticsService> /*service*/) {}
std::shared_ptr<Platform::AnalyticsService> GameAnalytics::Service() { return nullptr; }
void GameAnalytics::TutorialBegin() {}
void GameAnalytics::TutorialComplete() {}
void GameAnalytics::FtueStep(const std::string& /*stepName*/, int /*stepIndex*/) {}
void GameAnalytics::StageStart(int /*stage*/, int /*level*/, int /*region*/) {}
void GameAnalytics::SessionCheckpoint(int /*stage*/, int /*level*/, int /*region*/, int /*maxStage*/, double /*sessionDurationSeconds*/, const std::string& /*reason*/, const std::string& /*gameMode*/, int /*minigameStage*/, int /*powerLevel*/, int /*speedLevel*/, int /*moneyLevel*/, double /*moneyBalance*/, double /*diamondBalance*/, double /*orangeBalance*/, double /*ascendGemBalance*/) {}
void GameAnalytics::StageComplete(int /*stage*/, int /*level*/, int /*region*/, double /*durationSeconds*/) {}
void GameAnalytics::StageFail(int /*stage*/, int /*level*/, int /*region*/, double /*durationSeconds*/, const std::string& /*reason*/) {}
void GameAnalytics::SetMaxStageReached(int /*stage*/) {}
void GameAnalytics::UpgradeBuy(const std::string& /*stat*/, int /*newLevel*/, double /*cost*/) {}
void GameAnalytics::Rebirth(int /*maxStage*/, double /*gemsEarned*/) {}
void GameAnalytics::SystemUnlockOnce(const std::string& /*systemName*/, int /*stage*/) {}
void GameAnalytics::EarnVirtualCurrency(Quillfen::Data::CurrencyType /*currency*/, double /*value*/, const std::string& /*source*/) {}
void GameAnalytics::SpendVirtualCurrency(Quillfen::Data::CurrencyType /*currency*/, double /*value*/, const std::string& /*itemName*/) {}
void GameAnalytics::GachaPull(const std::string& /*banner*/, Quillfen::Data::CurrencyType /*currency*/, double /*cost*/, const std::string& /*resultTier*/, int /*pullCount*/) {}
void GameAnalytics::MergePerform(const std::string& /*itemType*/, const std::string& /*fromTier*/, const std::string& /*toTier*/) {}
void GameAnalytics::ShopOpen(const std::string& /*source*/) {}
void GameAnalytics::IapInitiate(const std::string& /*productId*/, double /*localizedPrice*/, const std::string& /*currency*/) {}
void GameAnalytics::Purchase(const std::string& /*transactionId*/, const std::string& /*productId*/, const std::string& /*productName*/, double /*value*/, const std::string& /*currency*/) {}
void GameAnalytics::AdOffered(const std::string& /*placement*/) {}
void GameAnalytics::AdStarted(const std::string& /*placement*/, const std::string& /*adType*/) {}
void GameAnalytics::AdCompleted(const std::string& /*placement*/) {}
void GameAnalytics::AdRewarded(const std::string& /*placement*/, const std::string& /*rewardType*/, double /*rewardAmount*/) {}
void GameAnalytics::AdImpression(const std::string& /*platform*/, const std::string& /*source*/, const std::string& /*adUnitName*/, const std::string& /*format*/, int64_t /*valueMicros*/, const std::string& /*currency*/) {}
void GameAnalytics::DailyRewardClaim(int /*day*/, const std::string& /*reward*/) {}
void GameAnalytics::MissionComplete(const std::string& /*missionType*/, int /*xp*/) {}
void GameAnalytics::SeasonPassLevel(int /*level*/, const std::string& /*track*/) {}
void GameAnalytics::MinigamePlay(const Quillfen::Minigames::MinigameRunResult* /*result*/) {}
void GameAnalytics::SetHighestWeaponTier(const std::string& /*tier*/, int /*tierRank*/) {}
void GameAnalytics::SetAnalyticsReady() {}
std::string GameAnalytics::SafeLower(const std::string& /*value*/) { return {}; }
std::string GameAnalytics::CurrencyName(Quillfen::Data::CurrencyType /*currency*/) { return {}; }
std::string GameAnalytics::StageId(int /*stage*/, int /*level*/) { return {}; }
int GameAnalytics::ProgressNumber(int /*stage*/, int /*level*/) { return 0; }
std::string GameAnalytics::RegionName(int /*region*/) { return {}; }
bool GameAnalytics::IsReady() { return false; }
const std::vector<GameAnalytics::PendingAnalyticsEvent>& GameAnalytics::PendingEvents() { static const std::vector<PendingAnalyticsEvent> none; return none; }
const std::vector<std::pair<std::string, std::string>>& GameAnalytics::PendingUserProperties() { static const std::vector<std::pair<std::string, std::string>> none; return none; }
void GameAnalytics::ResetForNewProcess() {}
