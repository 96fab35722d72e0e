/*
 * Gives timed stat boosts in return for rewarded ads. A request marks its row as pending and shows
 * an ad, a reward pushes the stat's expiry time forward in PlayerPrefs, and the refresh turns that
 * expiry into the bar, text, button and state visuals. The stat manager asks for the multiplier
 * through an event, and the battle is told to recompute when a boost starts or ends. Expiry times
 * are read through a clamp, so reading may also write.
 */
#include "game/UI/UIManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Text/NumberText.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/ActiveState.h"
#include "game/UI/CountdownText.h"

namespace Quillfen::UI {

namespace {
// Null marks a stat that has no boost; callers must check for it or first map the stat to one of
// the three.
const char* ExpiryKey(Data::StatType stat) {
    switch (stat) {
        case Data::StatType::Power: return UIManager::PowerBoostExpiryKey;
        case Data::StatType::Speed: return UIManager::SpeedBoostExpiryKey;
        case Data::StatType::Money: return UIManager::MoneyBoostExpiryKey;
    }
    return nullptr;
}
// Index of a row: Power 0, Speed 1, any other value Money 2.
size_t RowIndex(Data::StatType stat) {
    return stat == Data::StatType::Power ? 0 : stat == Data::StatType::Speed ? 1 : 2;
}
// Kept in the order of RowIndex, so that kBoostStats[RowIndex(s)] gives back s for the three
// boosted stats and Money for others.
constexpr Data::StatType kBoostStats[] = {Data::StatType::Power, Data::StatType::Speed, Data::StatType::Money};
const char* BoostName(Data::StatType stat) {
    return stat == Data::StatType::Power ? "Power" : stat == Data::StatType::Speed ? "Speed" : "Money";
}
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

// The clock counts in ten-millionths of a second, hence the division by 1e7.
double UIManager::UtcNowSeconds() { return static_cast<double>(Engine::Clock::UtcNow()) / 1e7; }
double UIManager::GetUtcSeconds() { return UtcNowSeconds(); }

// Returns 0 for a stat without a key, a missing preference, or text that is not a finite number.
// Zero lies in the past, so these cases count as no boost.
double UIManager::GetBoostExpiryUtcSeconds(Data::StatType stat) {
    const char* key = ExpiryKey(stat);
    if (!key) return 0;
    // Read every frame by the timers: what was parsed is kept until a preference changes.
    struct Read {
        bool done = false;
        uint64_t revision = 0;
        double value = 0;
    };
    // Static, so the cache is shared by all UIManager instances, with one slot per boosted stat.
    static std::array<Read, std::size(kBoostStats)> reads;
    Read& read = reads[RowIndex(stat)];
    const uint64_t revision = Engine::PlayerPrefs::revision();
    // The revision covers preferences as a whole, so a change to another key also causes a fresh
    // read; that costs time but never gives an old value.
    if (read.done && read.revision == revision) return read.value;
    double value = 0;
    if (Engine::PlayerPrefs::HasKey(key)) {
        // Stored as text for full precision; an older float value is still honoured.
        const std::string text = Engine::PlayerPrefs::GetString(key, "");
        const auto parsed = text.empty() ? std::optional<double>(Engine::PlayerPrefs::GetFloat(key, 0.f))
                                         : Engine::NumberText::ParseDouble(text);
        value = parsed && std::isfinite(*parsed) ? *parsed : 0;
    }
    read = {true, revision, value};
    return value;
}

// Written as text because a float is too coarse: near 1.7 billion its neighbouring values are 128
// apart, which would move an expiry by up to about a minute.
void UIManager::SetBoostExpiryUtcSeconds(Data::StatType stat, double utcSeconds) {
    if (const char* key = ExpiryKey(stat)) Engine::PlayerPrefs::SetString(key, Engine::NumberText::Invariant(utcSeconds));
}

std::string UIManager::GetRewardedBoostExpiryKey(Data::StatType stat) { return ExpiryKey(kBoostStats[RowIndex(stat)]); }

double UIManager::RewardedBoostMaximum() const {
    // Never below 1, even for a non-finite setting. The refresh divides by this value, and the
    // clamps need an upper bound above zero.
    const double m = rewardedBoostMaximumSeconds;
    return std::isfinite(m) ? std::max(1.0, m) : 1.0;
}

// Not a plain getter despite being const: an expiry too far ahead is cut back and saved. With a
// maximum of 3600 and now at 10000, a stored 20000 becomes 13600, while a stored 12000 is returned
// untouched.
double UIManager::GetRewardedBoostExpiry(Data::StatType stat) const {
    const Data::StatType s = kBoostStats[RowIndex(stat)];
    const double expiry = GetBoostExpiryUtcSeconds(s);
    const double latest = UtcNowSeconds() + RewardedBoostMaximum();
    if (expiry <= latest) return expiry;
    // No endless boost: a clock set back or an edited preference counts as a full boost from now.
    SetBoostExpiryUtcSeconds(s, latest);
    Engine::PlayerPrefs::Save();
    return latest;
}

void UIManager::SetRewardedBoostExpiry(Data::StatType stat, double expiryUtc) {
    SetBoostExpiryUtcSeconds(kBoostStats[RowIndex(stat)], expiryUtc);
}

double UIManager::GetRewardedBoostRemainingSeconds(Data::StatType stat) const {
    // An expiry in the past gives 0 rather than a negative time, and the upper bound guards
    // against the clock being read again after the expiry was checked.
    return std::clamp(GetRewardedBoostExpiry(stat) - UtcNowSeconds(), 0.0, RewardedBoostMaximum());
}

bool UIManager::IsRewardedBoostAdPending(Data::StatType stat) const { return rewardedBoostRows_[RowIndex(stat)].AdPending; }
void UIManager::SetRewardedBoostAdPending(Data::StatType stat, bool pending) {
    rewardedBoostRows_[RowIndex(stat)].AdPending = pending;
}

double UIManager::GetRewardedBoostMultiplier(Data::StatType stat) const {
    // Has to come first, because the expiry lookup maps unknown stats to Money and would hand them
    // the Money boost.
    if (!ExpiryKey(stat)) return 1;
    if (GetRewardedBoostExpiry(stat) <= UtcNowSeconds()) return 1;
    const double m = rewardedBoostMultiplier;
    // A factor below 1 or a non-finite setting counts as 1, so a boost cannot lower a stat.
    return std::isfinite(m) ? std::max(1.0, m) : 1.0;
}

void UIManager::BindStatManager(Managers::StatManager* stats) {
    // Binding the same manager again is a no-op, which keeps a single multiplier handler on it.
    // For a different manager the old handler is removed first; null just unbinds.
    if (boundStatManager_.get() == stats && boostProviderConnection_) return;
    UnbindStatManager();
    boundStatManager_ = stats;
    // The handler holds a bare this pointer, so UnbindStatManager must run before this object goes
    // away.
    if (stats)
        boostProviderConnection_ =
            stats->MultiplierRequested().Add([this](Data::StatType s) { return GetRewardedBoostMultiplier(s); });
}

void UIManager::UnbindStatManager() {
    if (boundStatManager_ && boostProviderConnection_) boundStatManager_->MultiplierRequested().Remove(boostProviderConnection_);
    boostProviderConnection_ = {};
    boundStatManager_.reset();
}

void UIManager::LoadRewardedBoostTimers() {
    for (Data::StatType stat : kBoostStats) (void)GetRewardedBoostExpiry(stat);  // clamps what it reads
}

// The row indexes have to agree with RowIndex, since the rest of the code finds a stat's row
// through it.
void UIManager::ResolveBoostPanelReferences() {
    Engine::GameObject* panel = boostsPanel.get();
    if (!panel) return;
    ResolveBoostRow(0, FindChildByName(panel, "power_content"), "adForPower", "powerslider", "active");
    ResolveBoostRow(1, FindChildByName(panel, "speed_content"), "adForSpeed", "speedslider", "active (1)");
    ResolveBoostRow(2, FindChildByName(panel, "money_content"), "adForMoney", "Moneyslider", "active (2)");
}

void UIManager::ResolveBoostRow(size_t index, Engine::GameObject* row, const std::string& adName,
                                const std::string& barName, const std::string& activeName) {
    RewardedBoostRow& r = rewardedBoostRows_[index];
    if (!row) return;
    // Set references are kept and only empty ones are searched by name. A part that is not found
    // stays null, and the refresh skips it.
    if (!r.AdButton) r.AdButton = ComponentOf<Engine::Button>(FindChildByName(row, adName));
    Engine::GameObject* bar = FindChildByName(row, barName);
    if (!r.Fill) r.Fill = ComponentOf<Engine::Image>(FindChildByName(bar, "Fill"));
    // The timer text carries the same child name in the three rows; searching below the row's own
    // bar keeps them apart.
    if (!r.TimerText) r.TimerText = ComponentOf<Engine::Text>(FindChildByName(bar, "timerforpower"));
    ResolveBoostStateVisuals(r, row, activeName);
    if (Engine::Image* fill = r.Fill.get()) {
        // fillAmount has an effect only on a filled image, so the mode is forced here: horizontal,
        // from the left, empty until the next refresh.
        fill->type = Engine::Image::Type::Filled;
        fill->fillMethod = Engine::Image::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        fill->fillClockwise = true;
        fill->fillAmount = 0.f;
        fill->raycastTarget = false;
    }
}

void UIManager::ResolveBoostStateVisuals(RewardedBoostRow& row, Engine::GameObject* rowObject, const std::string& activeName) {
    if (!row.ActiveVisual) row.ActiveVisual = FindChildByName(rowObject, activeName);
    if (!row.InactiveVisual) row.InactiveVisual = FindChildByName(rowObject, "inactive");
}

void UIManager::RequestRewardedBoost(Data::StatType stat) {
    const Data::StatType s = kBoostStats[RowIndex(stat)];
    // One request per row at a time, and none when the boost is full. The 0.01 second margin
    // matches the one that disables the button in the refresh.
    if (IsRewardedBoostAdPending(s) || GetRewardedBoostRemainingSeconds(s) >= RewardedBoostMaximum() - 0.01) return;
    // Marked before the ad is asked for, so a second press is refused and the refresh below
    // disables the button. Each path that gives up must clear it again through
    // CompleteRewardedBoostAd.
    SetRewardedBoostAdPending(s, true);
    RefreshRewardedBoostTimers();
    AdsManager* ads = AdsManager::instance ? AdsManager::instance : Engine::GameObject::FindObjectOfType<AdsManager>(true);
    if (!ads) {
        Engine::Debug::LogWarning("Rewarded boost ad requested, but AdsManager is unavailable. No boost time was granted.");
        CompleteRewardedBoostAd(s, false);
        return;
    }
    // Refused up front when nothing can be shown: before its network is up the facade answers neither
    // way, which would leave the row's button disabled.
    if (!ads->CanShowRewardedAdNow()) {
        Engine::Debug::LogWarning("Rewarded boost ad requested, but no rewarded ad is ready. No boost time was granted.");
        CompleteRewardedBoostAd(s, false);
        return;
    }
    // Shared by the callbacks of this one presentation. Its address tells this request from a
    // later one on the same row, and its flag lets only the first answer count.
    auto request = std::make_shared<BoostAdRequest>();
    request->stat = s;
    RewardedBoostRow& row = rewardedBoostRows_[RowIndex(s)];
    row.Request = request;
    // The end of the presentation ends the request, so a closed or failed ad frees the button; a
    // reward the network reports after that still pays this request once.
    if (AdmobRewarded* rewarded = ads->admobRewarded.get()) {
        row.AdSource = rewarded;
        // The callbacks may outlive this object, so they hold a reference that is checked for null
        // before use instead of a bare pointer.
        Engine::Ref<UIManager> self(this);
        row.EndConnection = rewarded->PresentationEnded.Add([self, request] {
            if (UIManager* ui = self.get()) ui->EndRewardedBoostRequest(request);
        });
    }
    Engine::Ref<UIManager> self(this);
    auto answer = [self, request](bool earned) {
        UIManager* ui = self.get();
        if (!ui || request->answered) return;
        request->answered = true;
        RewardedBoostRow& r = ui->rewardedBoostRows_[RowIndex(request->stat)];
        // The row has moved on to a newer request or was unbound, so this answer must not touch
        // it.
        if (r.Request != request) return;
        // After the presentation has ended the row is no longer pending: a late refusal is then
        // ignored, while a late reward still passes and is paid.
        if (earned || r.AdPending) ui->CompleteRewardedBoostAd(request->stat, earned);
    };
    ads->_ShowRewardedAd([answer] { answer(true); }, [answer] { answer(false); },
                         std::string("boost_") + BoostName(s), "boost_seconds", rewardedBoostSecondsPerAd);
}

void UIManager::EndRewardedBoostRequest(const std::shared_ptr<BoostAdRequest>& request) {
    RewardedBoostRow& row = rewardedBoostRows_[RowIndex(request->stat)];
    // Disconnected first, so the handler is gone even when the pending state needs no change.
    if (row.AdSource) row.AdSource->PresentationEnded.Remove(row.EndConnection);
    row.AdSource.reset();
    row.EndConnection = {};
    // An answer may have come before the end, or the row may belong to a newer request; in both
    // cases the pending mark is left alone. The request itself stays on the row so that a late
    // reward still matches it.
    if (row.Request != request || !row.AdPending) return;
    SetRewardedBoostAdPending(request->stat, false);
    RefreshRewardedBoostTimers();
}

void UIManager::UnbindRewardedBoostRequests() {
    for (RewardedBoostRow& row : rewardedBoostRows_) {
        if (row.AdSource) row.AdSource->PresentationEnded.Remove(row.EndConnection);
        row.AdSource.reset();
        row.EndConnection = {};
        // With the request dropped, an answer that arrives later fails the comparison and grants
        // nothing.
        row.Request.reset();
    }
}

void UIManager::CompleteRewardedBoostAd(Data::StatType stat, bool success) {
    SetRewardedBoostAdPending(stat, false);
    if (success) {
        const double now = GetUtcSeconds();
        const double perAd = std::isfinite(rewardedBoostSecondsPerAd) ? std::max(1.0, double(rewardedBoostSecondsPerAd)) : 1.0;
        // Time is added to what is left, or to now if the boost has run out, and capped at the
        // maximum. With 600 seconds per ad and a maximum of 3600, 300 left becomes 900, while 3300
        // left becomes 3600 and not 3900.
        const double expiry = std::min(std::max(GetRewardedBoostExpiry(stat), now) + perAd, now + RewardedBoostMaximum());
        SetRewardedBoostExpiry(stat, expiry);
        Engine::PlayerPrefs::Save();
    }
    RefreshRewardedBoostTimers();
}

void UIManager::RefreshRewardedBoostTimers() {
    const double now = GetUtcSeconds();
    const double max = RewardedBoostMaximum();
    bool changed = false, runningAtFirst = false;
    for (Data::StatType stat : kBoostStats) {
        RewardedBoostRow& row = rewardedBoostRows_[RowIndex(stat)];
        const double expiry = GetRewardedBoostExpiry(stat);
        const double remaining = std::clamp(expiry - now, 0.0, max);
        if (row.Fill) row.Fill->fillAmount = static_cast<float>(remaining / max);
        if (row.TimerText) {
            const long long shown = CountdownShownSeconds(remaining);
            // The text is rebuilt only when the shown second changes, which spares making a new
            // string on each refresh.
            if (shown != row.ShownSeconds) {
                row.ShownText = MinutesSecondsTextOfShown(shown);
                row.ShownSeconds = shown;
            }
            row.TimerText->SetText(row.ShownText);
        }
        if (row.AdButton) row.AdButton->SetInteractable(remaining < max - 0.01 && !row.AdPending);
        SetShown(row.ActiveVisual, remaining > 0.01);
        SetShown(row.InactiveVisual, !(remaining > 0.01));
        // Whether a boost runs is judged by the exact expiry, as the multiplier does, and not by
        // the 0.01 second margin of the visuals.
        const bool running = now < expiry;
        // On the first pass WasActive holds no earlier result to compare with, so only boosts
        // already running are noted.
        if (!rewardedBoostStatesInitialized_) runningAtFirst = runningAtFirst || running;
        else changed = changed || running != row.WasActive;
        row.WasActive = running;
    }
    const bool first = !rewardedBoostStatesInitialized_;
    rewardedBoostStatesInitialized_ = true;
    // The battle recomputes only when a boost starts or ends, or was running at the first refresh.
    // Extending a running boost changes its time but not its multiplier, so it triggers nothing.
    if ((first && runningAtFirst) || changed)
        if (Combat::AutoBattleManager* battle = Battle()) battle->RefreshEffectiveStatMultipliers("RewardedBoostTimerChanged");
}

// These accessors return null for a part that was neither assigned nor found by name.
Engine::Button* UIManager::rewardedBoostAdButton(Data::StatType stat) const { return rewardedBoostRows_[RowIndex(stat)].AdButton.get(); }
Engine::Image* UIManager::rewardedBoostFill(Data::StatType stat) const { return rewardedBoostRows_[RowIndex(stat)].Fill.get(); }
Engine::Text* UIManager::rewardedBoostTimerText(Data::StatType stat) const {
    return rewardedBoostRows_[RowIndex(stat)].TimerText.get();
}
Engine::GameObject* UIManager::rewardedBoostActiveVisual(Data::StatType stat) const {
    return rewardedBoostRows_[RowIndex(stat)].ActiveVisual.get();
}
Engine::GameObject* UIManager::rewardedBoostInactiveVisual(Data::StatType stat) const {
    return rewardedBoostRows_[RowIndex(stat)].InactiveVisual.get();
}

}  // namespace Quillfen::UI
