#include "game/UI/UIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Clock.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Text/NumberText.h"
#include "game/Managers/StatManager.h"

namespace Quillfen::UI {

namespace {
const char* ExpiryKey(Data::StatType stat) {
    switch (stat) {
        case Data::StatType::Power: return UIManager::PowerBoostExpiryKey;
        case Data::StatType::Speed: return UIManager::SpeedBoostExpiryKey;
        case Data::StatType::Money: return UIManager::MoneyBoostExpiryKey;
    }
    return nullptr;
}
}  // namespace

double UIManager::UtcNowSeconds() { return static_cast<double>(Engine::Clock::UtcNow()) / 1e7; }

double UIManager::GetBoostExpiryUtcSeconds(Data::StatType stat) {
    const char* key = ExpiryKey(stat);
    if (!key || !Engine::PlayerPrefs::HasKey(key)) return 0;
    // Stored as text for full precision; an older float value is still honoured.
    const std::string text = Engine::PlayerPrefs::GetString(key, "");
    const auto parsed = text.empty() ? std::optional<double>(Engine::PlayerPrefs::GetFloat(key, 0.f))
                                     : Engine::NumberText::ParseDouble(text);
    return parsed && std::isfinite(*parsed) ? *parsed : 0;
}

void UIManager::SetBoostExpiryUtcSeconds(Data::StatType stat, double utcSeconds) {
    if (const char* key = ExpiryKey(stat)) Engine::PlayerPrefs::SetString(key, Engine::NumberText::Invariant(utcSeconds));
}

double UIManager::GetRewardedBoostMultiplier(Data::StatType stat) const {
    if (!ExpiryKey(stat)) return 1;
    if (GetBoostExpiryUtcSeconds(stat) <= UtcNowSeconds()) return 1;
    const double m = rewardedBoostMultiplier;
    return std::isfinite(m) ? std::max(1.0, m) : 1.0;
}

void UIManager::BindStatManager(Managers::StatManager* stats) {
    if (boundStatManager_.get() == stats && boostProviderConnection_) return;
    UnbindStatManager();
    boundStatManager_ = stats;
    if (stats)
        boostProviderConnection_ =
            stats->MultiplierRequested().Add([this](Data::StatType s) { return GetRewardedBoostMultiplier(s); });
}

void UIManager::UnbindStatManager() {
    if (boundStatManager_ && boostProviderConnection_) boundStatManager_->MultiplierRequested().Remove(boostProviderConnection_);
    boostProviderConnection_ = {};
    boundStatManager_.reset();
}

}  // namespace Quillfen::UI
