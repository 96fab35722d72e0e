#include "game/Managers/GameManager.h"

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/ShopManager.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/BossMinigameController.h"
#include "game/Minigames/HuntMinigameController.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/PlayMinigameController.h"

namespace Quillfen::Managers {

void RegisterGameManagerHooks() {
    Engine::LoadHooks::Register(Engine::LoadPhase::AfterSceneLoad, 0, "GameManager.Bootstrap", &GameManager::Bootstrap);
}

void GameManager::Bootstrap() {
    if (Engine::SceneManager::activeSceneName() == "GamePlay") EnsureInstance();
}

GameManager* GameManager::EnsureInstance() {
    if (instance_) return instance_;
    if (auto* found = Engine::GameObject::FindObjectOfType<GameManager>()) {
        found->Configure();
        return found;
    }
    auto* go = Engine::GameObject::Create("GameManager");
    return go->AddComponent<GameManager>();
}

void GameManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    analyticsSessionStartedRealtime_ = Engine::Time::realtimeSinceStartup;
    analyticsSessionCheckpointLogged_ = false;
    Configure();
}

void GameManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

ICurrencyService* GameManager::Currencies() const { return currencyManager_.get(); }
IStatService* GameManager::Stats() const { return statManager_.get(); }

void GameManager::ResolveConfig() {
    if (gameConfig_) return;
    gameConfig_ = Data::GameConfig::LoadResource();
    if (!gameConfig_) gameConfig_ = Data::GameConfig::CreateRuntimeDefaults();
}

namespace {
// Serialized reference, else a component on the root, else one in the scene, else a new one on the root.
template <typename T>
void Resolve(Engine::Ref<T>& field, Engine::GameObject* root, bool searchScene = true) {
    if (field) return;
    if (T* own = root->GetComponent<T>()) {
        field = own;
        return;
    }
    if (searchScene)
        if (T* found = Engine::GameObject::FindObjectOfType<T>()) {
            field = found;
            return;
        }
    field = root->AddComponent<T>();
}
}  // namespace

void GameManager::EnsureManagers() {
    Engine::GameObject* root = gameObject();
    Resolve(currencyManager_, root);
    Resolve(statManager_, root);
    Resolve(mineMinigameController_, root);
    Resolve(huntMinigameController_, root);
    Resolve(playMinigameController_, root);
    Resolve(bossMinigameController_, root);
    Resolve(shopManager_, root);
    Resolve(dailyMissionManager_, root);
    Resolve(dailyLoginRewardManager_, root, false);
    Resolve(seasonPassManager_, root);
}

void GameManager::Configure() {
    ResolveConfig();
    EnsureManagers();
    currencyManager_->InitializeIfNeeded();
    statManager_->Initialize(gameConfig_, currencyManager_.get());
    mineMinigameController_->Initialize(gameConfig_, currencyManager_.get(), statManager_.get());
    huntMinigameController_->Initialize(gameConfig_, currencyManager_.get(), statManager_.get());
    playMinigameController_->Initialize(gameConfig_, currencyManager_.get(), statManager_.get());
    bossMinigameController_->Initialize(gameConfig_, currencyManager_.get(), statManager_.get());
    shopManager_->Initialize(gameConfig_, currencyManager_.get(), statManager_.get());
    dailyMissionManager_->Initialize(gameConfig_, nullptr, nullptr, nullptr, mineMinigameController_.get());
    seasonPassManager_->Initialize(gameConfig_, currencyManager_.get(), nullptr, dailyMissionManager_.get());
    dailyLoginRewardManager_->Initialize(currencyManager_.get(), nullptr);
    if (hasLoadedSave_) return;
    hasLoadedSave_ = true;
}

void GameManager::ApplyFreshStartDefaults() {
    currencyManager_->Add(Data::CurrencyType::Diamond, 100);
    GameAnalytics::EarnVirtualCurrency(Data::CurrencyType::Diamond, 100, "first_time_tutorial");
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused)
        HandleBackground();
    else
        HandleResume();
}

void GameManager::HandleBackground() {
    if (fullScreenAdPresentationPending_) {
        fullScreenAdPresentationPending_ = false;
        suppressOfflineEarningsOnNextResume_ = true;
    }
    LogAnalyticsSessionCheckpoint("background");
}

void GameManager::HandleResume() {
    analyticsSessionStartedRealtime_ = Engine::Time::realtimeSinceStartup;
    analyticsSessionCheckpointLogged_ = false;
    fullScreenAdPresentationPending_ = false;
    suppressOfflineEarningsOnNextResume_ = false;
}

void GameManager::OnApplicationQuit() { LogAnalyticsSessionCheckpoint("quit"); }

void GameManager::LogAnalyticsSessionCheckpoint(const std::string&) {}

}  // namespace Quillfen::Managers
