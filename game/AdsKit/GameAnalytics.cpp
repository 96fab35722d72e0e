/*
 * Turns game happenings into named events and user properties for the analytics service, holding
 * them in memory until SetAnalyticsReady is called. Event methods build a parameter list and pass
 * it to Log, which sends or queues it; properties take the parallel path through SetUserProperty.
 * The queues, the service and the ready flag sit in one FacadeState behind a recursive mutex.
 * Counters, once-only flags and maxima live in PlayerPrefs, so they carry over to the next run.
 */
#include "game/AdsKit/GameAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>

#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Text/NumberText.h"
#include "engine/Text/TrimText.h"
#include "game/Minigames/MinigameRunResult.h"

using Platform::AnalyticsParameter;
using Quillfen::Data::CurrencyType;

namespace {

using Parameters = std::vector<AnalyticsParameter>;

// The ready flag and the service are independent of each other: while not ready, calls are queued
// even if a service is set, and once ready, calls without a service are dropped with a warning.
struct FacadeState {
    std::shared_ptr<Platform::AnalyticsService> service;
    std::vector<GameAnalytics::PendingAnalyticsEvent> pendingEvents;
    std::vector<std::pair<std::string, std::string>> pendingUserProperties;  // in first-set order
    bool analyticsReady = false;
    // The ads network's paid-event callbacks log impressions from its own thread; this keeps them
    // serialised with the main thread's calls.
    std::recursive_mutex mutex;
};

// A function-local static is built on first use, and the language makes that construction
// thread-safe, so no start-up order has to be arranged.
FacadeState& State() {
    static FacadeState state;
    return state;
}

// The mutex must be recursive because locks nest: Log holds it while calling LogNow, which takes
// it again. The caller has to keep the returned lock in a named variable, or it is released at
// once.
std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(State().mutex); }

// An empty value is sent as "unknown"; other text keeps its case and spacing, unlike with Lower.
AnalyticsParameter Text(std::string name, const std::string& value) {
    return {std::move(name), value.empty() ? std::string("unknown") : value};
}
// Callers write int64_t{x} because a plain int converts equally well to either overload and would
// not compile.
AnalyticsParameter Number(std::string name, int64_t value) { return {std::move(name), value}; }
AnalyticsParameter Number(std::string name, double value) {
    // NaN and infinity are sent as 0.
    return {std::move(name), std::isfinite(value) ? value : 0.0};
}
AnalyticsParameter Lower(std::string name, const std::string& value) {
    return {std::move(name), GameAnalytics::SafeLower(value)};
}
// NaN fails the comparison and so becomes 0 as well; positive infinity passes here and is caught
// by Number.
double AtLeastZero(double value) { return value > 0 ? value : 0.0; }

// The size test comes first so that std::equal cannot read past the shorter string. The casts are
// needed because tolower is undefined for negative char values.
bool EqualsIgnoreCase(const std::string& a, const char* b) {
    const std::string bs(b);
    return a.size() == bs.size() && std::equal(a.begin(), a.end(), bs.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Sends at once without looking at the ready flag, so the decision to send belongs to Log and
// SetAnalyticsReady. On false the event is gone: it is not put back in the queue.
bool LogNow(const std::string& name, const Parameters& parameters) {
    const auto lock = Lock();
    auto& s = State();
    if (!s.service) {
        Engine::Debug::LogWarning("Analytics event \"" + name + "\" was not sent: no analytics service is set.");
        return false;
    }
    try {
        s.service->LogEvent(name, parameters);
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("Analytics event \"" + name + "\" failed: " + e.what());
    } catch (...) {
        Engine::Debug::LogWarning("Analytics event \"" + name + "\" failed: unknown error");
    }
    return false;
}

// True when the event was sent or queued.
bool Log(const std::string& name, Parameters parameters = {}) {
    // The lock spans both the ready test and the push, so an event from another thread cannot slip
    // into the queue just after SetAnalyticsReady has emptied it.
    const auto lock = Lock();
    auto& s = State();
    if (s.analyticsReady) return LogNow(name, parameters);
    // The newest event is the one refused: with 256 waiting, the 257th is dropped and the earlier
    // ones stay in order.
    if (static_cast<int>(s.pendingEvents.size()) >= GameAnalytics::MaxPendingEvents) {
        Engine::Debug::LogWarning("Analytics pending-event queue is full; dropped event \"" + name + "\".");
        return false;
    }
    s.pendingEvents.push_back({name, std::move(parameters)});
    return true;
}

void SetUserPropertyNow(const std::string& name, const std::string& value) {
    const auto lock = Lock();
    auto& s = State();
    if (!s.service) {
        Engine::Debug::LogWarning("Analytics user property \"" + name + "\" was not set: no analytics service is set.");
        return;
    }
    try {
        s.service->SetUserProperty(name, value);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("Analytics user property \"" + name + "\" failed: " + e.what());
    } catch (...) {
        Engine::Debug::LogWarning("Analytics user property \"" + name + "\" failed: unknown error");
    }
}

void SetUserProperty(const std::string& name, const std::string& value) {
    const auto lock = Lock();
    auto& s = State();
    if (s.analyticsReady) {
        SetUserPropertyNow(name, value);
        return;
    }
    // A name that is already waiting gets its new value in place, so three stage changes before
    // the service is ready leave one current_stage_id with the last value. The list therefore
    // grows only with the number of different names and needs no cap.
    for (auto& [key, pending] : s.pendingUserProperties)
        if (key == name) {
            pending = value;
            return;
        }
    s.pendingUserProperties.emplace_back(name, value);
}

// Once-only events: flagged only when the event was sent or queued, so a dropped one is tried again.
void LogOnce(const std::string& flag, const std::string& name, Parameters parameters = {}) {
    // The flag is read from PlayerPrefs, so "once" covers later runs on the same saved data, not
    // just this process.
    if (Engine::PlayerPrefs::GetInt(flag, 0) == 1) return;
    if (!Log(name, std::move(parameters))) return;
    Engine::PlayerPrefs::SetInt(flag, 1);
    Engine::PlayerPrefs::Save();
}

void SetCurrentStage(int stage, int level, int region) {
    SetUserProperty("current_stage_id", GameAnalytics::StageId(stage, level));
    SetUserProperty("current_stage_number", std::to_string(GameAnalytics::ProgressNumber(stage, level)));
    SetUserProperty("current_region", GameAnalytics::RegionName(region));
}

void AddStageParameters(Parameters& p, int stage, int level, int region) {
    p.push_back(Text("stage_id", GameAnalytics::StageId(stage, level)));
    p.push_back(Number("stage_number", GameAnalytics::ProgressNumber(stage, level)));
    p.push_back(Text("region", GameAnalytics::RegionName(region)));
}

}  // namespace

// Setting a service neither sends the waiting items nor changes the ready flag; SetAnalyticsReady
// does both.
void GameAnalytics::SetService(std::shared_ptr<Platform::AnalyticsService> service) {
    const auto lock = Lock();
    State().service = std::move(service);
}
std::shared_ptr<Platform::AnalyticsService> GameAnalytics::Service() {
    const auto lock = Lock();
    return State().service;
}
bool GameAnalytics::IsReady() {
    const auto lock = Lock();
    return State().analyticsReady;
}
const std::vector<GameAnalytics::PendingAnalyticsEvent>& GameAnalytics::PendingEvents() { return State().pendingEvents; }
const std::vector<std::pair<std::string, std::string>>& GameAnalytics::PendingUserProperties() {
    return State().pendingUserProperties;
}

namespace {
// Runs one step on the service under the lock, with the same exception guard as the sends. It does
// nothing without a service and leaves the facade's own waiting queues alone.
template <typename Step>
void FlushWith(Step step) {
    const auto lock = Lock();
    auto& s = State();
    if (!s.service) return;
    try {
        step(*s.service);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Analytics flush failed: ") + e.what());
    } catch (...) {
        Engine::Debug::LogWarning("Analytics flush failed: unknown error");
    }
}
}  // namespace

void GameAnalytics::FlushService() {
    FlushWith([](Platform::AnalyticsService& service) { service.Flush(); });
}

void GameAnalytics::FlushServiceIfDue() {
    FlushWith([](Platform::AnalyticsService& service) { service.FlushIfDue(); });
}

// PlayerPrefs are not cleared here, so once-only events, counters and maxima still behave as they
// would after a real restart.
void GameAnalytics::ResetForNewProcess() {
    const auto lock = Lock();
    auto& s = State();
    s.pendingEvents.clear();
    s.pendingUserProperties.clear();
    s.analyticsReady = false;
}

// Trims the ends, then lower-cases each byte and turns each inner blank into an underscore, so "
// Boss Rush " becomes "boss_rush". Two blanks in a row give two underscores.
std::string GameAnalytics::SafeLower(const std::string& value) {
    if (value.empty()) return "unknown";
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::string out = Engine::TrimWhitespace(value);
    for (char& c : out) {
        if (isBlank(c))
            c = '_';
        else
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// These are reporting names and need not match the enum: RebirthGem is sent as "ascend_gems". A
// currency without a case falls through to its enum name, passed through SafeLower.
std::string GameAnalytics::CurrencyName(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Money: return "money";
        case CurrencyType::Diamond: return "diamonds";
        case CurrencyType::Orange: return "orange";
        case CurrencyType::RebirthGem: return "ascend_gems";
    }
    return SafeLower(Quillfen::Data::CurrencyTypeName(currency));
}

// Both parts are raised to at least 1, so stage 0, level 0 gives "1-1".
std::string GameAnalytics::StageId(int stage, int level) {
    return std::to_string(std::max(1, stage)) + "-" + std::to_string(std::max(1, level));
}

// Flattens stage and level into one running number with five levels to a stage: 1-1 is 1, 1-5 is
// 5, 2-1 is 6 and 3-2 is 12. Numbers are unique only while levels stay within 1 to 5. The stage is
// widened before the multiplication so that a large one cannot overflow int.
int64_t GameAnalytics::ProgressNumber(int stage, int level) {
    return (static_cast<int64_t>(std::max(1, stage)) - 1) * 5 + std::max(1, level);
}

std::string GameAnalytics::RegionName(int region) { return "region_" + std::to_string(std::max(1, region)); }

void GameAnalytics::TutorialBegin() { LogOnce(TutorialBeginKey, "tutorial_begin"); }
void GameAnalytics::TutorialComplete() { LogOnce(TutorialCompleteKey, "tutorial_complete"); }

// The flag is keyed by the index and not the name, so step 3 uses "Analytics.FtueStep.3" and is
// not sent again if its name changes.
void GameAnalytics::FtueStep(const std::string& stepName, int stepIndex) {
    LogOnce("Analytics.FtueStep." + std::to_string(std::max(0, stepIndex)), "ftue_step",
            {Text("step_name", stepName), Number("step_index", int64_t{stepIndex})});
}

void GameAnalytics::StageStart(int stage, int level, int region) {
    // A stage start moves the current-stage user properties; StageComplete and StageFail leave
    // them as they are.
    SetCurrentStage(stage, level, region);
    Parameters p;
    AddStageParameters(p, stage, level, region);
    Log("stage_start", std::move(p));
}

void GameAnalytics::SessionCheckpoint(int stage, int level, int region, int maxStage, double sessionDurationSeconds,
                                      const std::string& reason, const std::string& gameMode, int minigameStage,
                                      int powerLevel, int speedLevel, int moneyLevel, double moneyBalance,
                                      double diamondBalance, double orangeBalance, double ascendGemBalance) {
    SetCurrentStage(stage, level, region);
    Parameters p;
    AddStageParameters(p, stage, level, region);
    // The floors differ on purpose of meaning: max_stage counts from 1, while upgrade levels and
    // minigame_stage may be 0. Negative balances and durations are sent as 0.
    p.push_back(Number("max_stage", int64_t{std::max(1, maxStage)}));
    p.push_back(Number("session_duration_sec", AtLeastZero(sessionDurationSeconds)));
    p.push_back(Lower("reason", reason));
    p.push_back(Lower("game_mode", gameMode));
    p.push_back(Number("minigame_stage", int64_t{std::max(0, minigameStage)}));
    p.push_back(Number("power_level", int64_t{std::max(0, powerLevel)}));
    p.push_back(Number("speed_level", int64_t{std::max(0, speedLevel)}));
    p.push_back(Number("money_level", int64_t{std::max(0, moneyLevel)}));
    p.push_back(Number("money_balance", AtLeastZero(moneyBalance)));
    p.push_back(Number("diamond_balance", AtLeastZero(diamondBalance)));
    p.push_back(Number("orange_balance", AtLeastZero(orangeBalance)));
    p.push_back(Number("ascend_gem_balance", AtLeastZero(ascendGemBalance)));
    Log("session_checkpoint", std::move(p));
}

void GameAnalytics::StageComplete(int stage, int level, int region, double durationSeconds) {
    Parameters p;
    AddStageParameters(p, stage, level, region);
    p.push_back(Number("duration_sec", durationSeconds));
    p.push_back(Text("result", "win"));
    Log("stage_complete", std::move(p));
    // Only a win raises the stored maximum, and only by stage; the level plays no part.
    SetMaxStageReached(stage);
}

void GameAnalytics::StageFail(int stage, int level, int region, double durationSeconds, const std::string& reason) {
    Parameters p;
    AddStageParameters(p, stage, level, region);
    p.push_back(Number("duration_sec", durationSeconds));
    p.push_back(Text("reason", reason));
    Log("stage_fail", std::move(p));
}

// Works as a rising maximum: with 7 stored, stage 5 or 7 returns early, while stage 8 is saved and
// sent as the property. The early return also avoids a PlayerPrefs save on each repeated win.
void GameAnalytics::SetMaxStageReached(int stage) {
    const int reached = std::max(1, stage);
    const int stored = std::max(0, Engine::PlayerPrefs::GetInt(MaxStageKey, 0));
    if (reached <= stored) return;
    Engine::PlayerPrefs::SetInt(MaxStageKey, reached);
    Engine::PlayerPrefs::Save();
    SetUserProperty("max_stage_reached", std::to_string(reached));
}

void GameAnalytics::UpgradeBuy(const std::string& stat, int newLevel, double cost) {
    Log("upgrade_buy", {Lower("stat", stat), Number("new_level", int64_t{newLevel}), Number("cost", cost)});
}

void GameAnalytics::Rebirth(int maxStage, double gemsEarned) {
    const int stored = std::max(0, Engine::PlayerPrefs::GetInt(RebirthCountKey, 0));
    // At the largest int the count stays where it is, since adding one would be signed overflow,
    // which is undefined.
    const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    // The count is saved before the event is logged, so it advances even when a full queue drops
    // the event.
    Engine::PlayerPrefs::SetInt(RebirthCountKey, count);
    Engine::PlayerPrefs::Save();
    Log("rebirth", {Number("max_stage", int64_t{maxStage}), Number("gems_earned", gemsEarned),
                    Number("rebirth_count", int64_t{count})});
    SetUserProperty("rebirth_count", std::to_string(count));
}

void GameAnalytics::SystemUnlockOnce(const std::string& systemName, int stage) {
    // The name is normalised before it goes into the flag, so "Pet Shop" and "pet shop" share one
    // flag and report one unlock.
    const std::string name = SafeLower(systemName);
    LogOnce("Analytics.SystemUnlock." + name, "system_unlock", {Text("system_name", name), Number("stage", int64_t{stage})});
}

void GameAnalytics::EarnVirtualCurrency(CurrencyType currency, double value, const std::string& source) {
    // The negated comparison also rejects NaN, which a test for value <= 0 would let through.
    if (!(value > 0)) return;
    Parameters p{Text("virtual_currency_name", CurrencyName(currency)), Number("value", value)};
    // An empty source leaves the parameter out altogether, where Lower alone would have sent
    // "unknown".
    if (!source.empty()) p.push_back(Lower("source", source));
    Log("earn_virtual_currency", std::move(p));
}

// Takes positive amounts only, like earning, but item_name is always included, as "unknown" when
// empty.
void GameAnalytics::SpendVirtualCurrency(CurrencyType currency, double value, const std::string& itemName) {
    if (!(value > 0)) return;
    Log("spend_virtual_currency",
        {Text("virtual_currency_name", CurrencyName(currency)), Number("value", value), Lower("item_name", itemName)});
}

void GameAnalytics::GachaPull(const std::string& banner, CurrencyType currency, double cost,
                              const std::string& resultTier, int pullCount) {
    // A cost of 0 is still logged, unlike in the earn and spend events, and a pull count below 1
    // is reported as 1.
    Log("gacha_pull", {Lower("banner", banner), Text("currency", CurrencyName(currency)), Number("cost", cost),
                       Lower("result_tier", resultTier), Number("pull_count", int64_t{std::max(1, pullCount)})});
}

void GameAnalytics::MergePerform(const std::string& itemType, const std::string& fromTier, const std::string& toTier) {
    Log("merge_perform", {Lower("item_type", itemType), Lower("from_tier", fromTier), Lower("to_tier", toTier)});
}

void GameAnalytics::ShopOpen(const std::string& source) { Log("shop_open", {Lower("source", source)}); }

void GameAnalytics::IapInitiate(const std::string& productId, double localizedPrice, const std::string& currency) {
    Parameters p{Text("product_id", productId), Number("value", localizedPrice)};
    // No conversion takes place: price_usd repeats the local price when the currency is already
    // USD, in any letter case, and is left out otherwise.
    if (EqualsIgnoreCase(currency, "USD")) p.push_back(Number("price_usd", localizedPrice));
    p.push_back(Text("currency", currency));
    Log("iap_initiate", std::move(p));
}

void GameAnalytics::Purchase(const std::string& transactionId, const std::string& productId,
                             const std::string& productName, double value, const std::string& currency) {
    // The transaction id keys the duplicate guard, with the product id standing in when there is
    // none. The event itself still reports the transaction id as given, so an empty one goes out
    // as "unknown".
    const std::string id = transactionId.empty() ? productId : transactionId;
    const std::string flag = "Analytics.Purchase." + id;
    if (Engine::PlayerPrefs::GetInt(flag, 0) == 1) return;
    Parameters p{Text("transaction_id", transactionId), Number("value", value), Text("currency", currency)};
    p.push_back({"items", std::vector<Platform::AnalyticsItem>{{{"item_id", productId}, {"item_name", productName}}}});
    // If the event was dropped, nothing below is recorded, so a later call for the same purchase
    // can still report it and add to the total.
    if (!Log("purchase", std::move(p))) return;
    SetUserProperty("is_payer", "true");
    Engine::PlayerPrefs::SetInt(HasPurchasedKey, 1);
    // Amounts in other currencies never reach the running total, because adding them without an
    // exchange rate would mix units.
    if (value > 0 && std::isfinite(value) && EqualsIgnoreCase(currency, "USD")) {
        // The total is kept as text with two decimals: a stored "4.99" plus 9.99 becomes "14.98".
        // A stored value that cannot be parsed or is not finite counts as 0.
        const auto parsed = Engine::NumberText::ParseDouble(Engine::PlayerPrefs::GetString(TotalIapUsdKey, "0"));
        const double before = parsed && std::isfinite(*parsed) ? *parsed : 0.0;
        const std::string total = Engine::NumberText::Format(before + value, "F2");
        Engine::PlayerPrefs::SetString(TotalIapUsdKey, total);
        SetUserProperty("total_iap_usd", total);
    }
    // The duplicate flag is set after the total and before the single Save, so a repeated call
    // returns at the top and cannot add the same amount twice.
    Engine::PlayerPrefs::SetInt(flag, 1);
    Engine::PlayerPrefs::Save();
}

void GameAnalytics::AdOffered(const std::string& placement) { Log("ad_offered", {Lower("placement", placement)}); }

void GameAnalytics::AdStarted(const std::string& placement, const std::string& adType) {
    Log("ad_started", {Lower("placement", placement), Lower("ad_type", adType)});
}

void GameAnalytics::AdCompleted(const std::string& placement) { Log("ad_completed", {Lower("placement", placement)}); }

void GameAnalytics::AdRewarded(const std::string& placement, const std::string& rewardType, double rewardAmount) {
    Log("ad_rewarded", {Lower("placement", placement), Lower("reward_type", rewardType),
                        Number("reward_amount", AtLeastZero(rewardAmount))});
}

void GameAnalytics::AdImpression(const std::string& platform, const std::string& source, const std::string& adUnitName,
                                 const std::string& format, int64_t valueMicros, const std::string& currency) {
    // The value arrives in millionths of a currency unit, so 2500 is sent as 0.0025. The ad unit
    // name goes through Text to keep its exact spelling, while the other labels are lower-cased.
    Log("ad_impression", {Lower("ad_platform", platform), Lower("ad_source", source), Text("ad_unit_name", adUnitName),
                          Lower("ad_format", format), Number("value", static_cast<double>(valueMicros) / 1000000.0),
                          Text("currency", currency)});
}

void GameAnalytics::DailyRewardClaim(int day, const std::string& reward) {
    Log("daily_reward_claim", {Number("day", int64_t{std::max(1, day)}), Text("reward", reward)});
}

void GameAnalytics::MissionComplete(const std::string& missionType, int xp) {
    Log("mission_complete", {Lower("mission_type", missionType), Number("xp", int64_t{std::max(0, xp)})});
}

void GameAnalytics::SeasonPassLevel(int level, const std::string& track) {
    Log("season_pass_level", {Number("level", int64_t{std::max(1, level)}), Lower("track", track)});
}

void GameAnalytics::MinigamePlay(const Quillfen::Minigames::MinigameRunResult* result) {
    if (!result) return;
    // A failed run reports a reward of 0 whatever RewardAmount holds, and negative stages, times
    // and rewards are raised to 0.
    Log("minigame_play",
        {Lower("minigame_type", Quillfen::Minigames::MinigameModeName(result->Mode)),
         Number("stage", int64_t{std::max(0, result->StageNumber)}), Text("result", result->Passed ? "complete" : "fail"),
         Number("duration_sec", AtLeastZero(result->Timer)),
         Number("reward_amount", result->Passed ? AtLeastZero(result->RewardAmount) : 0.0)});
}

void GameAnalytics::SetHighestWeaponTier(const std::string& tier, int tierRank) {
    const int stored = std::max(0, Engine::PlayerPrefs::GetInt(HighestWeaponTierKey, 0));
    // Ranks are compared, but the tier's text is what gets sent: with rank 4 stored, ranks 3 and 4
    // do nothing and rank 5 replaces it. Nothing stored reads as 0, so the first tier reported
    // needs a rank of at least 1.
    if (tierRank <= stored) return;
    Engine::PlayerPrefs::SetInt(HighestWeaponTierKey, tierRank);
    Engine::PlayerPrefs::Save();
    SetUserProperty("highest_weapon_tier", tier);
}

void GameAnalytics::SetAnalyticsReady() {
    // Held for the whole replay, so an event arriving from another thread waits and goes out after
    // the backlog.
    const auto lock = Lock();
    auto& s = State();
    if (s.analyticsReady) return;
    s.analyticsReady = true;
    // Properties go out before events, so the service already knows the user's properties when the
    // queued events arrive. The clear after each move is needed because a moved-from vector is
    // only guaranteed to be valid, not empty.
    auto properties = std::move(s.pendingUserProperties);
    s.pendingUserProperties.clear();
    for (const auto& [name, value] : properties) SetUserPropertyNow(name, value);
    auto events = std::move(s.pendingEvents);
    s.pendingEvents.clear();
    // Results are ignored here: an event that fails during the replay is logged as a warning and
    // not queued again.
    for (const auto& e : events) LogNow(e.Name, e.Parameters);
    // Taken from the saved flag so that a player who paid in an earlier run is marked again in
    // this one. Purchase sets the same flag, so this agrees with an is_payer value that was
    // waiting in the queue.
    SetUserPropertyNow("is_payer", Engine::PlayerPrefs::GetInt(HasPurchasedKey, 0) == 1 ? "true" : "false");
}
