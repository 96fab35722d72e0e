#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/DailyLoginRewardState.h"

namespace Quillfen::Utils {
class SaveSystem;
}

namespace Quillfen::Managers {

class CurrencyManager;

// The 7-day login calendar.
class DailyLoginRewardManager : public Engine::Component {
public:
    static constexpr int DaysInCycle = 7;
    static constexpr int64_t MaxUtcTicks = 3155378975999999999;  // 9999-12-31T23:59:59.9999999

    static DailyLoginRewardManager* Instance() { return instance_; }

    void Initialize(CurrencyManager* currencyManager, Utils::SaveSystem* saves);

    Engine::Event<>& Changed() { return changed_; }

    Data::DailyLoginRewardState CreateStateSnapshot() const;
    // Stores a sanitised copy (none gives the defaults) and raises Changed.
    void LoadState(const Data::DailyLoginRewardState* state);

    CurrencyManager* Currencies() const { return currencyManager_.get(); }
    Utils::SaveSystem* Saves() const { return saves_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static Data::DailyLoginRewardState Sanitize(const Data::DailyLoginRewardState& state);

    static inline DailyLoginRewardManager* instance_ = nullptr;
    Engine::Event<> changed_;
    Data::DailyLoginRewardState state_;
    Engine::Ref<CurrencyManager> currencyManager_;
    Engine::Ref<Utils::SaveSystem> saves_;
};

}  // namespace Quillfen::Managers
