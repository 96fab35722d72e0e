/*
 * Runs the daily-reward strip: a repeating routine compares the stored claim time with the clock
 * and opens or closes the current slot. Claiming saves the time, grants the reward, advances the
 * index and closes the strip again. The claim time, next reward time and next index live in
 * PlayerPrefs, so the cycle survives a restart, and nextRewardIndex with isRewardReady decides
 * which slot is lit. The grant methods reach back through instance to read the slot, which makes
 * the order inside ClaimReward matter.
 */
#include "game/AdsKit/TQ_DailyRewards.h"

#include <cstdio>

#include "engine/Core/Clock.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Text/TimeText.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/AdsKit/TQ_CustomRewardMethods.h"
#include "game/AdsKit/TQ_DailyRewardButton.h"

using Engine::TimeText;

TQ_DailyRewards* TQ_DailyRewards::instance = nullptr;

namespace {

// No stored text means the event never happened, which stays distinct from a tick count of 0.
std::optional<int64_t> StoredTime(const char* key) {
    const std::string text = Engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    return TimeText::ParseTicks(text);
}

TQ_DailyRewardButton* Slot(const Engine::Ref<Engine::Button>& button) {
    return button ? button->GetComponent<TQ_DailyRewardButton>() : nullptr;
}

void Tint(TQ_DailyRewardButton* slot, const Engine::Color& color) {
    if (!slot) return;
    if (slot->rewardIcon) slot->rewardIcon->SetColor(color);
    if (slot->rewardText) slot->rewardText->SetColor(color);
    if (slot->dayText) slot->dayText->SetColor(color);
}

}  // namespace

void TQ_DailyRewards::OnEnable() { instance = this; }

void TQ_DailyRewards::OnDisable() {
    if (instance == this) instance = nullptr;
}

void TQ_DailyRewards::Start() {
    if (closeButton) closeButton->onClick.AddListener([this] { CloseDailyRewards(); });
    if (auto* claim = claimButton ? claimButton->GetComponent<Engine::Button>() : nullptr)
        claim->onClick.AddListener([this] { ClaimReward(); });
    Initialize();
}

void TQ_DailyRewards::Initialize() {
    NextRewardTime = StoredTime(NextTimeKey);
    nextRewardIndex = Engine::PlayerPrefs::GetInt(NextIndexKey, 0);
    // A saved index can fall outside the strip if the number of slots has changed; it then
    // restarts at the first.
    if (nextRewardIndex < 0 || nextRewardIndex >= static_cast<int>(rewardsButton.size())) nextRewardIndex = 0;
    if (!StoredTime(ClaimTimeKey)) isRewardReady = true;
    // Ends an earlier polling loop, so that calling Initialize again does not leave two running.
    StopAllRoutines();
    StartRoutine(CheckForRewards());
    UpdateRewardUI();
}

void TQ_DailyRewards::CheckOnce() {
    const auto claimed = StoredTime(ClaimTimeKey);
    if (!claimed) {
        ActivateReward();
        return;
    }
    // The cast comes before the division to keep fractions: a claim 90 minutes ago gives 1.5
    // hours. A claim time ahead of the clock gives a negative result.
    elapsedHours = static_cast<double>(Engine::Clock::UtcNow() - *claimed) / TimeText::TicksPerHour;
    if (elapsedHours < nextRewardDelay)
        DeactivateReward();
    else
        ActivateReward();
}

// Never finishes by itself. The first check runs before the first wait.
Engine::Routine TQ_DailyRewards::CheckForRewards() {
    for (;;) {
        CheckOnce();
        co_await Engine::WaitForSeconds{checkForRewardDelay};
    }
}

void TQ_DailyRewards::ActivateReward() {
    isRewardReady = true;
    UpdateRewardUI();
    if (remainingTimeObject) remainingTimeObject->SetActive(false);
    if (claimButton) claimButton->SetActive(true);
    if (rewardsCanvas) rewardsCanvas->SetActive(true);
}

// Leaves rewardsCanvas as it is, so an open panel stays up and shows the remaining time.
void TQ_DailyRewards::DeactivateReward() {
    isRewardReady = false;
    UpdateRewardUI();
    if (remainingTimeObject) remainingTimeObject->SetActive(true);
    if (claimButton) claimButton->SetActive(false);
}

void TQ_DailyRewards::OpenDailyRewards() {
    if (rewardsCanvas) rewardsCanvas->SetActive(true);
}

void TQ_DailyRewards::CloseDailyRewards() {
    if (rewardsCanvas) rewardsCanvas->SetActive(false);
}

void TQ_DailyRewards::UpdateRewardUI() {
    for (int i = 0; i < static_cast<int>(rewardsButton.size()); ++i) {
        auto* button = rewardsButton[i].get();
        if (!button) continue;
        // At most one slot is open; the others are disabled and tinted with their button's
        // disabled color.
        const bool open = i == nextRewardIndex && isRewardReady;
        button->SetInteractable(open);
        Tint(Slot(rewardsButton[i]), open ? button->colors().normalColor : button->colors().disabledColor);
    }
}

// The grant and the analytics call both depend on nextRewardIndex still naming the claimed slot,
// so they come before it advances.
void TQ_DailyRewards::ClaimReward() {
    if (nextRewardIndex < 0 || nextRewardIndex >= static_cast<int>(rewardsButton.size())) return;
    auto* button = rewardsButton[nextRewardIndex].get();
    auto* slot = Slot(rewardsButton[nextRewardIndex]);
    const int64_t now = Engine::Clock::UtcNow();
    Engine::PlayerPrefs::SetString(ClaimTimeKey, TimeText::FormatTicks(now));
    Engine::PlayerPrefs::SetString(NextTimeKey, TimeText::FormatTicks(now + TimeText::TicksPerDay));
    // Refreshes the cached copy that ScheduleTime counts down from.
    NextRewardTime = StoredTime(NextTimeKey);
    if (button) {
        button->SetInteractable(false);
        Tint(slot, button->colors().disabledColor);
    }
    const auto reward = slot ? slot->_reward : TQ_DailyRewardButton::_Reward::Special;
    if (auto* methods = rewardMethods.get()) {
        if (reward == TQ_DailyRewardButton::_Reward::Cash) methods->GiveCashReward();
        else if (reward == TQ_DailyRewardButton::_Reward::Diamond) methods->GiveDiamondReward();
    }
    // Days are reported from 1, so index 0 with a cash slot worth 100 is sent as day 1 and
    // "cash_100".
    GameAnalytics::DailyRewardClaim(nextRewardIndex + 1, std::string(TQ_DailyRewardButton::RewardName(reward)) + "_" +
                                                             std::to_string(slot ? slot->rewardValue : 0));
    // Wraps after the last slot: with seven slots, index 6 goes back to 0.
    nextRewardIndex = nextRewardIndex + 1 >= static_cast<int>(rewardsButton.size()) ? 0 : nextRewardIndex + 1;
    Engine::PlayerPrefs::SetInt(NextIndexKey, nextRewardIndex);
    isRewardReady = false;
    // Redraws with the new index and nothing ready, so the next slot stays disabled until a later
    // check opens it.
    DeactivateReward();
}

// Turns ticks into HH:MM:SS, dropping part seconds: 3725 seconds gives 3725 / 3600 = 1, 62 % 60 =
// 2 and 3725 % 60 = 5, so "01:02:05". A time already past gives "00:00:00".
std::string TQ_DailyRewards::CountdownText(int64_t ticks) {
    const int64_t seconds = ticks > 0 ? ticks / TimeText::TicksPerSecond : 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buf;
}

void TQ_DailyRewards::ScheduleTime() {
    // Before the first claim there is no next time, so the labels keep their text.
    if (Engine::PlayerPrefs::GetString(NextTimeKey, "").empty()) return;
    const std::string text = NextRewardTime ? CountdownText(*NextRewardTime - Engine::Clock::UtcNow()) : CountdownText(0);
    if (timecounter) timecounter->SetText(text);
    if (Timer) Timer->SetText("Next Reward: " + text);
}
