#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Data/CurrencyType.h"

namespace Quillfen::Managers {
class CurrencyManager;
class DailyLoginRewardManager;
}  // namespace Quillfen::Managers

namespace Quillfen::UI::DailyMissions {

// The login calendar's popup: seven authored day buttons that show claimed, due and upcoming days,
// the diamond balance and a close button. Pressing the due day claims it; a successful claim closes
// the popup. The screen shell decides when it opens.
class DailyLoginRewardPanelUI : public Engine::Component {
public:
    struct DayBinding {
        Engine::Ref<Engine::Button> Button;
        Engine::Ref<Engine::GameObject> Claimed;   // shown once the day is claimed
        Engine::Ref<Engine::GameObject> Upcoming;  // shown while not claimed and not claimable now
    };
    static constexpr int DayCount = 7;

    // ---- Serialized
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> diamondBalance;
    std::vector<DayBinding> days;

    void Open();
    void Close();
    void Claim(int day);
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Read access for tests.
    Managers::DailyLoginRewardManager* boundRewards() const { return rewards_.get(); }

private:
    void TryBind();
    void Unbind();
    void OnBalanceChanged(Data::CurrencyType type, double balance);

    std::vector<Engine::Connection> claimActions_;  // one per day button, index = day - 1
    Engine::Connection closeAction_;
    Engine::Ref<Managers::DailyLoginRewardManager> rewards_;
    Engine::Ref<Managers::CurrencyManager> currencies_;
    Engine::Connection changedConnection_, balanceConnection_;
    double nextRefreshTime_ = 0;
};

}  // namespace Quillfen::UI::DailyMissions
