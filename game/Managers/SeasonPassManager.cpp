/*
 * Runs a monthly reward track: XP from daily missions raises a level, and each level offers a free
 * and a premium reward that can be claimed once per season. The season id is the local month, and
 * most entry points first call EnsureCurrentSeason, so a call that looks like a plain query can
 * reset the season and raise events. Claims live in a list with at most one new record made per
 * level, and a level without a record counts as untouched. Some free levels also need a rewarded
 * ad, and an unsettled one holds back the free rewards after it. Loading and snapshots pass
 * through the same clamps and month check.
 */
#include "game/Managers/SeasonPassManager.h"

#include <algorithm>
#include <exception>

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Text/TimeText.h"

#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/ShopManager.h"

namespace Quillfen::Managers {

using Data::GunFiringType;
using Data::GunTier;
using Data::SeasonPassRewardDefinition;
using Data::SeasonPassRewardType;

namespace {

// Free levels 4, 7, 10 and so on up to 25 ask for an ad. The step of 3 is written into the methods
// that use these bounds, so the two must change together.
constexpr int FirstAdLevel = 4;
constexpr int LastAdLevel = 25;

const char* TrackName(Data::SeasonPassTrack track) { return track == Data::SeasonPassTrack::Premium ? "Premium" : "Free"; }

// "yyyy-MM" as the ticks of its first day; none when the text is not a month.
std::optional<int64_t> MonthTicks(const std::string& seasonId) {
    // The exact length keeps a text such as "2030-4" from reaching the date parser.
    if (seasonId.size() != 7) return std::nullopt;
    return Engine::TimeText::ParseDate(seasonId + "-01");
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

const std::vector<SeasonPassRewardDefinition>& SeasonPassManager::ExplicitRewards() {
    struct Row {
        double freeGems;
        GunTier freeTier;
        GunFiringType freeType;
        double premiumGems;
        GunTier premiumTier;
        GunFiringType premiumType;
    };
    // Gems 0 marks a gun reward; diamond rows carry tier D Single, which nothing reads.
    constexpr GunTier D = GunTier::D;
    constexpr GunFiringType One = GunFiringType::Single;
    // Row i holds level i + 1, so moving a row changes which level pays it.
    static const Row rows[MaxLevel] = {
        {200, D, One, 600, D, One},
        {240, D, One, 720, D, One},
        {0, GunTier::B, One, 0, GunTier::A, One},
        {320, D, One, 960, D, One},
        {350, D, One, 1080, D, One},
        {0, GunTier::B, GunFiringType::Blast, 0, GunTier::A, GunFiringType::BlastPierce},
        {440, D, One, 1320, D, One},
        {480, D, One, 1440, D, One},
        {0, GunTier::A, One, 0, GunTier::S, One},
        {560, D, One, 1680, D, One},
        {600, D, One, 1800, D, One},
        {0, GunTier::A, GunFiringType::BlastPierce, 0, GunTier::S, GunFiringType::Missile},
        {680, D, One, 2040, D, One},
        {720, D, One, 2160, D, One},
        {0, GunTier::S, One, 0, GunTier::SS, GunFiringType::Pierce},
        {800, D, One, 2400, D, One},
        {840, D, One, 2520, D, One},
        {0, GunTier::S, GunFiringType::Missile, 0, GunTier::SS, GunFiringType::BlastPierce},
        {920, D, One, 2760, D, One},
        {960, D, One, 2880, D, One},
        {0, GunTier::SS, GunFiringType::Pierce, 0, GunTier::SSS, GunFiringType::Pierce},
        {1040, D, One, 3120, D, One},
        {1080, D, One, 3240, D, One},
        {0, GunTier::SS, GunFiringType::BlastPierce, 0, GunTier::SSS, GunFiringType::BlastPierce},
        {1160, D, One, 3480, D, One},
        {1200, D, One, 3600, D, One},
    };
    // Built once, on the first call, as a flat list with Free before Premium for each level.
    // FindExplicitReward computes its index from that order.
    static const std::vector<SeasonPassRewardDefinition> table = [] {
        std::vector<SeasonPassRewardDefinition> out;
        auto entry = [](int level, Data::SeasonPassTrack track, double gems, GunTier tier, GunFiringType type) {
            return SeasonPassRewardDefinition{level, track, gems > 0 ? SeasonPassRewardType::Gems : SeasonPassRewardType::Gun,
                                              gems, tier, type, false};
        };
        for (int i = 0; i < MaxLevel; ++i) {
            const Row& r = rows[i];
            out.push_back(entry(i + 1, Data::SeasonPassTrack::Free, r.freeGems, r.freeTier, r.freeType));
            out.push_back(entry(i + 1, Data::SeasonPassTrack::Premium, r.premiumGems, r.premiumTier, r.premiumType));
        }
        return out;
    }();
    return table;
}

std::string SeasonPassManager::GetSeasonId(int64_t localTicks) { return Engine::TimeText::FormatYearMonth(localTicks); }

std::string SeasonPassManager::CurrentMonthSeasonId() { return GetSeasonId(Engine::Clock::LocalNow()); }

void SeasonPassManager::Awake() {
    // A second component turns itself off and leaves its state alone; OnDestroy clears the pointer
    // only for the component that holds it.
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
    EnsureState();
    EnsureCurrentSeason();
}

void SeasonPassManager::Update() {
    // Looks at the month at intervals, so a season can roll over during play without a date check
    // on each update.
    if (Engine::Time::unscaledTime < nextSeasonCheckTime_) return;
    nextSeasonCheckTime_ = Engine::Time::unscaledTime + SeasonCheckIntervalSeconds;
    EnsureCurrentSeason();
}

void SeasonPassManager::OnDestroy() {
    Unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void SeasonPassManager::Initialize(Data::GameConfigPtr, ICurrencyService* currencyService, GunManager* guns,
                                   DailyMissionManager* dailyMissions) {
    // Must come before dailyMissionManager_ is replaced, because the old connection is removed
    // through the old pointer. Without it, a second Initialize with the same manager would award
    // each XP event twice.
    Unsubscribe();
    currencyService_ = currencyService;
    gunManager_ = guns;
    dailyMissionManager_ = dailyMissions;
    EnsureState();
    if (dailyMissions) xpConnection_ = dailyMissions->SeasonPassXpAwarded().Add([this](int xp) { AwardXP(xp); });
}

void SeasonPassManager::Unsubscribe() {
    if (dailyMissionManager_ && xpConnection_) dailyMissionManager_->SeasonPassXpAwarded().Remove(xpConnection_);
    xpConnection_ = {};
}

// Keeps XP below a full level, which AwardXP relies on: the amount missing to the next level is
// then at least 1, so each pass of its loop uses up some XP.
void SeasonPassManager::EnsureState() {
    currentLevel_ = std::clamp(currentLevel_, 1, MaxLevel);
    currentXp_ = std::clamp(currentXp_, 0, XpPerLevel - 1);
}

void SeasonPassManager::SetIsPremiumUnlocked(bool unlocked) {
    if (isPremiumUnlocked_ == unlocked) return;
    isPremiumUnlocked_ = unlocked;
    premiumChanged_.Raise(unlocked);
}

void SeasonPassManager::UnlockPremiumForCurrentSeason() {
    EnsureState();
    // The month check comes first because a rollover clears premium; in the other order it could
    // wipe the unlock just made.
    EnsureCurrentSeason();
    SetIsPremiumUnlocked(true);
}

bool SeasonPassManager::MonthlyRewardAdsBypassed() const {
    // No shop instance counts as no purchase, so the ad rules stay in force.
    auto* shop = ShopManager::Instance();
    return shop && shop->HasPurchasedAdFreePlusIap();
}

// A new season starts only when the local month is later than the stored one: a clock or time-zone
// change that moves the month back never wipes a paid premium, the level or the claims. A stored id
// that does not read as a month is replaced like an old one.
bool SeasonPassManager::EnsureCurrentSeason() {
    const std::string id = CurrentMonthSeasonId();
    // A blank id adopts the current month without a reset, so level, XP and claims stay as they
    // are.
    if (IsBlank(seasonId_)) {
        seasonId_ = id;
        return false;
    }
    if (seasonId_ == id) return false;
    const auto stored = MonthTicks(seasonId_);
    const auto now = MonthTicks(id);
    if (stored && now && *now < *stored) return false;
    seasonId_ = id;
    isPremiumUnlocked_ = false;
    currentLevel_ = 1;
    currentXp_ = 0;
    claimedRewards_.clear();
    // Events go out once the fields hold the new season. As seasonId_ is already updated, a
    // listener that calls back in leaves at the equality test instead of resetting again.
    seasonReset_.Raise(id);
    premiumChanged_.Raise(false);
    levelChanged_.Raise(1);
    xpChanged_.Raise(1, 0);
    return true;
}

void SeasonPassManager::AwardXP(int amount) {
    EnsureState();
    EnsureCurrentSeason();
    if (amount < 1 || currentLevel_ >= MaxLevel) return;
    // One award can cross several levels. If XpPerLevel were 100, an award of 150 at level 2 with
    // 70 XP would use 30 to reach level 3 and 100 to reach level 4, leaving 20. Comparing with the
    // missing XP, rather than adding amount to currentXp_, avoids overflow on a huge award.
    while (amount > 0 && amount >= XpPerLevel - currentXp_) {
        amount -= XpPerLevel - currentXp_;
        ++currentLevel_;
        currentXp_ = 0;
        GameAnalytics::SeasonPassLevel(currentLevel_, "free");
        if (isPremiumUnlocked_) GameAnalytics::SeasonPassLevel(currentLevel_, "premium");
        levelChanged_.Raise(currentLevel_);
        if (currentLevel_ >= MaxLevel) {
            amount = 0;  // XP past the last level is lost
            break;
        }
    }
    if (amount > 0) currentXp_ += amount;
    // Raised once per award with the final values, while the level event fires for each level
    // crossed.
    xpChanged_.Raise(currentLevel_, currentXp_);
}

bool SeasonPassManager::RequiresFreeRewardAd(int level) {
    return level >= FirstAdLevel && level <= LastAdLevel && (level - FirstAdLevel) % 3 == 0;
}

// Looks only at ad levels strictly below the given one: level 8 depends on 4 and 7, and level 4 is
// not blocked by itself. An ad level is settled once its ad was watched or its free reward
// claimed, so one claimed while ads were bypassed does not block later.
bool SeasonPassManager::IsBlockedByEarlierFreeRewardAd(int level) {
    EnsureState();
    EnsureCurrentSeason();
    if (level < FirstAdLevel + 1 || MonthlyRewardAdsBypassed()) return false;
    for (int adLevel = FirstAdLevel; adLevel < level && adLevel <= LastAdLevel; adLevel += 3) {
        const auto* claim = FindClaimState(adLevel);
        if (!claim || (!claim->FreeRewardAdWatched && !claim->FreeClaimed)) return true;
    }
    return false;
}

bool SeasonPassManager::CanClaimReward(int level, SeasonPassTrack track) {
    EnsureState();
    EnsureCurrentSeason();
    if (level < 1 || level > MaxLevel || level > currentLevel_) return false;
    const auto* claim = FindClaimState(level);
    // Premium leaves here, before the ad rules: it needs only the unlock, a reached level and no
    // earlier claim.
    if (track == SeasonPassTrack::Premium) return isPremiumUnlocked_ && !(claim && claim->PremiumClaimed);
    if (IsBlockedByEarlierFreeRewardAd(level)) return false;
    if (claim && claim->FreeClaimed) return false;
    if (!RequiresFreeRewardAd(level)) return true;
    return MonthlyRewardAdsBypassed() || (claim && claim->FreeRewardAdWatched);
}

// Offers the ad only where it would change something: on a reached ad level, with earlier ad
// levels settled and this one neither watched nor claimed.
bool SeasonPassManager::CanWatchFreeRewardAd(int level) {
    EnsureState();
    EnsureCurrentSeason();
    if (MonthlyRewardAdsBypassed() || !RequiresFreeRewardAd(level) || level > currentLevel_) return false;
    if (IsBlockedByEarlierFreeRewardAd(level)) return false;
    const auto* claim = FindClaimState(level);
    return !claim || (!claim->FreeClaimed && !claim->FreeRewardAdWatched);
}

bool SeasonPassManager::CompleteFreeRewardAd(int level, const std::string& expectedSeasonId,
                                             const std::function<bool()>& save) {
    EnsureCurrentSeason();
    if (seasonId_ != expectedSeasonId) return false;  // a new month began during the ad
    if (!save || !CanWatchFreeRewardAd(level)) return false;
    // Marked before saving so that the save can include it. If save returns false or throws a
    // standard exception, the mark is taken back and the ad can be watched again.
    GetOrCreateClaimState(level).FreeRewardAdWatched = true;
    bool saved = false;
    try {
        saved = save();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Monthly rewarded unlock could not be saved: ") + e.what());
    }
    if (saved) return true;
    // Looked up again rather than kept from above, because the callback may have changed the claim
    // list.
    if (auto* claim = FindClaimState(level)) claim->FreeRewardAdWatched = false;
    return false;
}

// Returns false before handing out anything when the needed service is not wired. The multiplier
// scales a gem amount, 240 x 2 = 480, but for a gun it repeats the add.
bool SeasonPassManager::GrantReward(const SeasonPassRewardDefinition& reward, int multiplier) {
    const int times = std::max(1, multiplier);
    if (reward.RewardType == SeasonPassRewardType::Gems) {
        if (!currencyService_) {
            Engine::Debug::LogWarning("SeasonPassManager.ClaimReward needs CurrencyManager wiring for gem rewards.");
            return false;
        }
        currencyService_->Add(Data::CurrencyType::Diamond, reward.Gems * times);
        return true;
    }
    if (!gunManager_) {
        Engine::Debug::LogWarning("SeasonPassManager.ClaimReward needs GunManager wiring for weapon rewards.");
        return false;
    }
    for (int i = 0; i < times; ++i) gunManager_->AddGunToInventory(reward.Tier, reward.FiringType);
    return true;
}

bool SeasonPassManager::ClaimReward(int level, SeasonPassTrack track, bool useAdMultiplier) {
    if (!CanClaimReward(level, track)) return false;
    const auto reward = GetRewardDefinition(level, track);
    if (!reward) return false;
    const int multiplier = useAdMultiplier ? 2 : 1;
    // Granted first and marked afterwards, so a refused grant leaves the reward claimable.
    if (!GrantReward(*reward, multiplier)) return false;
    auto& claim = GetOrCreateClaimState(level);
    (track == SeasonPassTrack::Free ? claim.FreeClaimed : claim.PremiumClaimed) = true;
    if (reward->RewardType == SeasonPassRewardType::Gems)
        GameAnalytics::EarnVirtualCurrency(Data::CurrencyType::Diamond, reward->Gems * multiplier,
                                           std::string("season_pass_") + TrackName(track));
    rewardClaimed_.Raise(level, track, *reward, multiplier);
    return true;
}

// Both tracks count towards the result. At level 5 with premium, wired services, no claims and the
// level 4 ad unwatched, the free track yields levels 1 to 3 and premium yields 1 to 5, so 8 is
// returned. Rewards are granted without the ad multiplier.
int SeasonPassManager::ClaimAllAvailableRewards() {
    int claimed = 0;
    for (int level = 1; level <= std::min(currentLevel_, MaxLevel); ++level) {
        if (ClaimReward(level, SeasonPassTrack::Free, false)) ++claimed;
        if (isPremiumUnlocked_ && ClaimReward(level, SeasonPassTrack::Premium, false)) ++claimed;
    }
    return claimed;
}

bool SeasonPassManager::IsRewardClaimed(int level, SeasonPassTrack track) const {
    for (const auto& c : claimedRewards_)
        if (c.Level == level) return track == SeasonPassTrack::Free ? c.FreeClaimed : c.PremiumClaimed;
    return false;
}

const SeasonPassRewardDefinition* SeasonPassManager::FindExplicitReward(int level, SeasonPassTrack track) {
    if (level < 1 || level > MaxLevel) return nullptr;
    // Two entries per level, so level 3 Premium is (3 - 1) x 2 + 1 = 5. The range check above is
    // what keeps the index inside the table.
    return &ExplicitRewards()[static_cast<size_t>((level - 1) * 2 + (track == SeasonPassTrack::Premium ? 1 : 0))];
}

std::optional<SeasonPassRewardDefinition> SeasonPassManager::GetConfiguredRewardDefinition(int level,
                                                                                           SeasonPassTrack track) {
    if (const auto* found = FindExplicitReward(level, track)) return *found;
    return std::nullopt;
}

std::optional<SeasonPassRewardDefinition> SeasonPassManager::GetRewardDefinition(int level, SeasonPassTrack track) const {
    return GetConfiguredRewardDefinition(level, track);
}

Data::SeasonPassRewardClaimState* SeasonPassManager::FindClaimState(int level) {
    for (auto& c : claimedRewards_)
        if (c.Level == level) return &c;
    return nullptr;
}

// The reference points into a vector, and adding another record can move the elements, so use it
// at once and do not keep it.
Data::SeasonPassRewardClaimState& SeasonPassManager::GetOrCreateClaimState(int level) {
    if (auto* found = FindClaimState(level)) return *found;
    claimedRewards_.push_back(Data::SeasonPassRewardClaimState{level, false, false, false});
    return claimedRewards_.back();
}

// Rolls the season over first if the month has changed, so an outdated season is not written out
// under its old id.
Data::SeasonPassManagerState SeasonPassManager::CreateStateSnapshot() {
    EnsureState();
    EnsureCurrentSeason();
    Data::SeasonPassManagerState s;
    s.SeasonId = seasonId_;
    s.CurrentLevel = currentLevel_;
    s.CurrentXp = currentXp_;
    s.IsPremiumUnlocked = isPremiumUnlocked_;
    s.ClaimedRewards = claimedRewards_;
    return s;
}

void SeasonPassManager::LoadState(const Data::SeasonPassManagerState* state) {
    claimedRewards_.clear();
    // With no saved state the pass starts fresh in the current month, and this branch raises no
    // events.
    if (!state) {
        seasonId_ = CurrentMonthSeasonId();
        currentLevel_ = 1;
        currentXp_ = 0;
        isPremiumUnlocked_ = false;
        return;
    }
    seasonId_ = IsBlank(state->SeasonId) ? CurrentMonthSeasonId() : state->SeasonId;
    currentLevel_ = std::clamp(state->CurrentLevel, 1, MaxLevel);
    currentXp_ = std::clamp(state->CurrentXp, 0, XpPerLevel - 1);
    isPremiumUnlocked_ = state->IsPremiumUnlocked;
    for (auto claim : state->ClaimedRewards) {
        // Levels below 1 are raised to 1, the lowest level a lookup from the claim methods can ask
        // for.
        claim.Level = std::max(1, claim.Level);
        claimedRewards_.push_back(claim);
    }
    EnsureState();
    // Runs after the saved fields are in place, so a save from an earlier month is loaded whole
    // and then reset. Checking first would let the old values overwrite the new season.
    EnsureCurrentSeason();
}

}  // namespace Quillfen::Managers
