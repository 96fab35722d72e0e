#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "game/AdsKit/AdsManager.h"
#include "game/UI/ActiveState.h"
#include "game/UI/IUpdateGate.h"
#include "game/UI/NameMatch.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void UIManager::InitializeGameplayInterstitialScheduler() {
    const bool openedBefore = Engine::PlayerPrefs::GetInt(GameplayInterstitialOpenedOnceKey, 0) != 0;
    gameplayInterstitialElapsed_ = 0.f;
    gameplayInterstitialTargetSeconds_ = openedBefore ? ReturningGameplayInterstitialSeconds : FirstGameplayInterstitialSeconds;
    gameplayInterstitialPending_ = false;
    HideGameplayInterstitialWarning();
    if (!openedBefore) {
        Engine::PlayerPrefs::SetInt(GameplayInterstitialOpenedOnceKey, 1);
        Engine::PlayerPrefs::Save();
    }
}

void UIManager::HideGameplayInterstitialWarning() {
    gameplayInterstitialWarningActive_ = false;
    gameplayInterstitialWarningElapsed_ = 0.f;
    SetShown(gameplayInterstitialMessage, false);
}

void UIManager::BindGameplayInterstitialScheduler(AdsManager* ads) {
    if (gameplayInterstitialAdsManager_.get() == ads) return;
    UnbindGameplayInterstitialScheduler();
    if (!ads) return;
    gameplayInterstitialAdsManager_ = ads;
    interstitialFinishedConnection_ = ads->OnAdFinished.Add([this] { OnScheduledGameplayInterstitialFinished(); });
    interstitialNotShownConnection_ = ads->OnInterstitialNotShown.Add([this] { OnScheduledGameplayInterstitialNotShown(); });
}

void UIManager::UnbindGameplayInterstitialScheduler() {
    if (AdsManager* ads = gameplayInterstitialAdsManager_.get()) {
        ads->OnAdFinished.Remove(interstitialFinishedConnection_);
        ads->OnInterstitialNotShown.Remove(interstitialNotShownConnection_);
    }
    interstitialFinishedConnection_ = interstitialNotShownConnection_ = {};
    gameplayInterstitialAdsManager_.reset();
}

IUpdateGate* UIManager::UpdateGate() const {
    // A gate destroyed or added changes the object's components, so the one found stays valid.
    if (updateGateComponentsRevision_ != gameObject()->componentsRevision()) {
        updateGate_ = GetComponent<IUpdateGate>();
        updateGateComponent_ = dynamic_cast<Engine::Component*>(updateGate_);
        updateGateComponentsRevision_ = gameObject()->componentsRevision();
    }
    IUpdateGate* gate = updateGate_;
    Engine::Component* component = updateGateComponent_;
    return component && component->isActiveAndEnabled() ? gate : nullptr;
}

bool UIManager::GameplayInterstitialGated() const {
    const IUpdateGate* gate = UpdateGate();
    return (gate && gate->IsUpdateRequired()) || AdsManager::BannerAndInterstitialAdsRemoved();
}

bool UIManager::GameplayInterstitialHeldBack() const {
    if (GetTutorialStep() < TutorialComplete || mineDefence_.sessionActive || playMinigame_.sessionActive) return true;
    for (const auto& panel : gameplayAudioBlockingPanels_) {
        Engine::GameObject* go = panel.get();
        if (!go || !go->activeInHierarchy()) continue;
        // The collection screens are places to be, not moments to interrupt; the ad's own
        // loading overlay is the ad.
        bool screen = EqualsIgnoringCase(go->name(), "LoadingAdCanvas");
        for (const auto& [tab, tabPanel] : panels_) screen = screen || tabPanel.get() == go;
        if (!screen) return true;
    }
    return false;
}

void UIManager::UpdateGameplayInterstitialScheduler() {
    if (GameplayInterstitialGated()) {
        HideGameplayInterstitialWarning();
        return;
    }
    const float dt = static_cast<float>(Engine::Time::unscaledDeltaTime);
    const bool heldBack = GameplayInterstitialHeldBack();
    if (gameplayInterstitialWarningActive_ && heldBack) {
        // Back to counting, past the target: the warning comes again once the player is free.
        HideGameplayInterstitialWarning();
    }
    if (gameplayInterstitialWarningActive_) {
        gameplayInterstitialWarningElapsed_ += dt;
        if (gameplayInterstitialWarningElapsed_ >= GameplayInterstitialWarningSeconds) {
            HideGameplayInterstitialWarning();
            ShowScheduledGameplayInterstitial();
        }
        return;
    }
    AdsManager* ads = AdsManager::instance ? AdsManager::instance : Engine::GameObject::FindObjectOfType<AdsManager>(true);
    BindGameplayInterstitialScheduler(ads);
    if (!ads || gameplayInterstitialPending_) return;
    // Keeps counting while no interstitial can be shown, so the warning comes as soon as one can.
    gameplayInterstitialElapsed_ += dt;
    if (gameplayInterstitialElapsed_ < gameplayInterstitialTargetSeconds_ || heldBack || !ads->CanShowAdMobInterstitialNow())
        return;
    gameplayInterstitialWarningActive_ = true;
    gameplayInterstitialWarningElapsed_ = 0.f;
    if (Engine::GameObject* message = gameplayInterstitialMessage.get()) {
        message->SetActive(true);
        message->transform()->SetAsLastSibling();
    }
}

void UIManager::ShowScheduledGameplayInterstitial() {
    AdsManager* ads = gameplayInterstitialAdsManager_.get();
    if (!ads || !ads->CanShowAdMobInterstitialNow()) return;  // the warning repeats once one can be shown
    ads->interstitialBool = false;
    ads->_ShowInterstitialAd("interstitial");
    gameplayInterstitialPending_ = ads->interstitialBool;
}

void UIManager::OnScheduledGameplayInterstitialFinished() {
    if (!gameplayInterstitialPending_) return;  // other full-screen ads
    gameplayInterstitialPending_ = false;
    gameplayInterstitialElapsed_ = 0.f;
    gameplayInterstitialTargetSeconds_ = RepeatingGameplayInterstitialSeconds;
}

// The requested interstitial never came on screen: stop waiting; the elapsed time stays past the
// target, so the warning comes again as soon as one can be shown.
void UIManager::OnScheduledGameplayInterstitialNotShown() { gameplayInterstitialPending_ = false; }

}  // namespace Quillfen::UI
