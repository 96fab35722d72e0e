#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace Quillfen::Managers {
class GameManager;
}

namespace Quillfen::UI {

// Buys stat upgrades by itself: every 0.25 s of unscaled time the cheapest of Power, Speed and Money
// (ties to the earlier), as many as money allows, at most 100 a tick. Access comes for good from the
// auto-upgrade purchase, or once per install from a 600 s trial paid by a rewarded ad. The switch
// and the trial live in the preferences.
class AutoUpgradePanelController : public Engine::Component {
public:
    static constexpr const char* EnabledKey = "Quillfen.AutoUpgrade.Enabled";
    static constexpr const char* TrialClaimedKey = "Quillfen.AutoUpgrade.TrialClaimed";
    static constexpr const char* TrialExpiryUtcKey = "Quillfen.AutoUpgrade.TrialExpiryUtc";

    // ---- "Panel"
    Engine::Ref<Engine::GameObject> panelRoot;
    Engine::Ref<Engine::Button> openButton;  // optional: a screen button that opens the panel
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::GameObject> timerBackground;
    Engine::Ref<Engine::Text> timerText;
    // ---- "Mutually Exclusive State Buttons"
    Engine::Ref<Engine::Button> onButton, offButton, rewardedTrialButton, goToShopButton;
    // ---- "Settings"
    float trialDurationSeconds = 600.f;
    float autoUpgradeIntervalSeconds = 0.25f;
    int maximumPurchasesPerTick = 100;

    bool HasPermanentAccess() const;
    // Seconds left of the trial (0 unless claimed with a readable expiry). An expiry further than one
    // trial from now (a clock set back, an edited preference) is taken as now plus one trial.
    double GetTrialRemainingSeconds() const;
    static bool IsTrialClaimed();
    static bool IsAutoUpgradeEnabled();
    static void SetAutoUpgradeEnabled(bool value, bool save);
    static bool HasActiveAccess(bool permanent, double remainingSeconds) { return remainingSeconds > 0 || permanent; }
    static double GetUtcSeconds();  // Unix seconds
    static void CancelTrialTimer();

    void RefreshFromEntitlement();
    void RefreshPanelState();
    void RefreshPanelState(bool permanent, double remainingSeconds);
    void PurchaseAffordableUpgrades();
    void OpenPanel();
    void ClosePanel();
    void EnableAutoUpgrade();
    void DisableAutoUpgrade();
    void RequestRewardedTrial();
    void CompleteRewardedTrial(bool earnedReward);

    bool rewardedAdPending() const { return rewardedAdPending_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct TrialRequest {
        bool answered = false;
    };
    Managers::GameManager* Root();
    void EndTrialRequest(const std::shared_ptr<TrialRequest>& request);

    Engine::Ref<Managers::GameManager> gameManager_;
    bool rewardedAdPending_ = false;
    bool permanentStateLastFrame_ = false;
    float upgradeTick_ = 0.f;
    std::shared_ptr<TrialRequest> trialRequest_;
    Engine::Ref<Engine::Component> trialAdSource_;
    Engine::Connection trialEndConnection_;
};

}  // namespace Quillfen::UI
