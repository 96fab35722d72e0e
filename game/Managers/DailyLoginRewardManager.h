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

// The 7-day login calendar: one day every 24 hours of UTC time, diamonds credited and saved at once,
// and both undone when that save fails.
class DailyLoginRewardManager : public Engine::Component {
public:
    static constexpr int DaysPerCycle = Data::DailyLoginRewardState::DaysPerCycle;

    static DailyLoginRewardManager* Instance() { return instance_; }

    void Initialize(CurrencyManager* currencyManager, Utils::SaveSystem* saves);
    bool IsInitialized() const { return currencies_ && saveSystem_; }

    bool CanClaim() const;
    int ClaimedDays() const;
    int NextDay() const;
    bool Claim(int day);

    // Raised by LoadState and by every claim that got past the record's own check, saved or not.
    Engine::Event<>& Changed() { return changed_; }

    Data::DailyLoginRewardState CreateStateSnapshot() const;
    void LoadState(const Data::DailyLoginRewardState* state);

    CurrencyManager* Currencies() const { return currencies_.get(); }
    Utils::SaveSystem* Saves() const { return saveSystem_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline DailyLoginRewardManager* instance_ = nullptr;
    Engine::Event<> changed_;
    Data::DailyLoginRewardState state_;
    Engine::Ref<CurrencyManager> currencies_;
    Engine::Ref<Utils::SaveSystem> saveSystem_;
    bool claiming_ = false;
};

}  // namespace Quillfen::Managers
