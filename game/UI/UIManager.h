#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/StatType.h"

namespace Quillfen::Managers {
class StatManager;
}

namespace Quillfen::UI {

// The screen shell. Here: the rewarded-boost multiplier provider the HUD registers with the stat manager.
class UIManager : public Engine::Component {
public:
    enum class RewardedBoostType : int32_t { Power = 0, Speed = 1, Money = 2 };

    static constexpr const char* PowerBoostExpiryKey = "Quillfen.RewardedBoost.PowerExpiryUtc";
    static constexpr const char* SpeedBoostExpiryKey = "Quillfen.RewardedBoost.SpeedExpiryUtc";
    static constexpr const char* MoneyBoostExpiryKey = "Quillfen.RewardedBoost.MoneyExpiryUtc";

    // Serialized: the factor of an active boost.
    float rewardedBoostMultiplier = 3.0f;

    // max(1, rewardedBoostMultiplier) while that stat's boost has not expired, else 1.
    double GetRewardedBoostMultiplier(Data::StatType stat) const;
    // Registers the provider with the stat manager, moving it from a previously bound one.
    void BindStatManager(Managers::StatManager* stats);

    // The boost expiry of a stat in UTC seconds since the year 1; 0 when none is stored.
    static double GetBoostExpiryUtcSeconds(Data::StatType stat);
    static void SetBoostExpiryUtcSeconds(Data::StatType stat, double utcSeconds);
    static double UtcNowSeconds();

    void OnDestroy() override;

private:
    void UnbindStatManager();

    Engine::Ref<Managers::StatManager> boundStatManager_;
    Engine::Connection boostProviderConnection_;
};

}  // namespace Quillfen::UI
