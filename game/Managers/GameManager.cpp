/*
 * Starts the game in the gameplay scene: it finds or adds the managers, hands each its config and
 * partners, then loads the save or grants the starting items. After that it reacts to pause,
 * resume and quit by saving, logging a session checkpoint and paying offline earnings. Configure
 * is the centre of this and may run more than once, with hasLoadedSave_ keeping the load step from
 * repeating once it has finished. The same flag holds back auto-save and checkpoints until then.
 */
#include "game/Managers/GameManager.h"

#include "game/Managers/GooglePlayGamesCloudSaveManager.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/OfflineEarningManager.h"
#include "game/Managers/PetManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/ShopManager.h"
#include "game/Managers/SkinManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/BossMinigameController.h"
#include "game/Minigames/HuntMinigameController.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/PlayMinigameController.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::Managers {

void RegisterGameManagerHooks() {
    Engine::LoadHooks::Register(Engine::LoadPhase::AfterSceneLoad, 0, "GameManager.Bootstrap", &GameManager::Bootstrap);
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// Takes over the references and startup switches set in the scene. A manager reference left empty
// here is filled by EnsureManagers, and an empty config by ResolveConfig.
GameManager::GameManager(const SerializedFields& f)
    : gameConfig_(f.gameConfig),
      currencyManager_(f.currencyManager),
      statManager_(f.statManager),
      rebirthManager_(f.rebirthManager),
      skinManager_(f.skinManager),
      gunManager_(f.gunManager),
      fishManager_(f.fishManager),
      petManager_(f.petManager),
      stageManager_(f.stageManager),
      autoBattleManager_(f.autoBattleManager),
      mineMinigameController_(f.mineMinigameController),
      huntMinigameController_(f.huntMinigameController),
      playMinigameController_(f.playMinigameController),
      bossMinigameController_(f.bossMinigameController),
      shopManager_(f.shopManager),
      dailyMissionManager_(f.dailyMissionManager),
      dailyLoginRewardManager_(f.dailyLoginRewardManager),
      seasonPassManager_(f.seasonPassManager),
      offlineEarningManager_(f.offlineEarningManager),
      saveSystem_(f.saveSystem),
      skipSaveLoadOnStartup_(f.skipSaveLoadOnStartup),
      deleteSaveBeforeLoad_(f.deleteSaveBeforeLoad),
      disableAutoSave_(f.disableAutoSave) {}

void GameManager::Bootstrap() {
    // Other scenes don't get a manager from this hook.
    if (Engine::SceneManager::activeSceneName() == "GamePlay") EnsureInstance();
}

GameManager* GameManager::EnsureInstance() {
    if (instance_) return instance_;
    if (auto* found = Engine::GameObject::FindObjectOfType<GameManager>()) {
        // A scene object can be found before its Awake has set instance_, so it is configured here
        // to be usable at once. If Awake runs later it configures again, which hasLoadedSave_
        // keeps from loading twice.
        found->Configure();
        return found;
    }
    auto* go = Engine::GameObject::Create("GameManager");
    return go->AddComponent<GameManager>();
}

void GameManager::Awake() {
    // A second manager switches itself off before touching any shared state; the first one stays
    // in charge.
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    // Set before Configure, so a call to EnsureInstance made during the wiring returns this object
    // instead of searching or creating another.
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    analyticsSessionStartedRealtime_ = Engine::Time::realtimeSinceStartup;
    analyticsSessionCheckpointLogged_ = false;
    Configure();
}

void GameManager::OnDestroy() {
    // A disabled duplicate also ends up here and must not clear the pointer to the live manager.
    if (instance_ == this) instance_ = nullptr;
}

ICurrencyService* GameManager::Currencies() const { return currencyManager_.get(); }
IStatService* GameManager::Stats() const { return statManager_.get(); }

// Picks the config in order: the serialized one, the resource, then runtime defaults. Configure
// hands the result to the managers, so they share one set of values.
void GameManager::ResolveConfig() {
    if (gameConfig_) return;
    gameConfig_ = Data::GameConfig::LoadResource();
    if (!gameConfig_) gameConfig_ = Data::GameConfig::CreateRuntimeDefaults();
}

namespace {
// Serialized reference, else a component on the root, else one in the scene, else a new one on the root.
template <typename T>
void Resolve(Engine::Ref<T>& field, Engine::GameObject* root, bool searchScene = true) {
    // Keeps a reference that is already set, so a repeated Configure goes on with the same
    // managers.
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

// Fills every manager field before any Initialize runs. Configure relies on this: it dereferences
// the fields without checks and passes managers to each other whatever their own place in the
// order.
void GameManager::EnsureManagers() {
    Engine::GameObject* root = gameObject();
    Resolve(currencyManager_, root);
    Resolve(statManager_, root);
    Resolve(rebirthManager_, root);
    Resolve(skinManager_, root);
    Resolve(gunManager_, root);
    Resolve(fishManager_, root);
    Resolve(petManager_, root);
    Resolve(stageManager_, root);
    Resolve(autoBattleManager_, root);
    Resolve(mineMinigameController_, root);
    Resolve(huntMinigameController_, root);
    Resolve(playMinigameController_, root);
    Resolve(bossMinigameController_, root);
    Resolve(shopManager_, root);
    Resolve(dailyMissionManager_, root);
    // Passing false skips the scene search, so this manager is taken from the root or added there,
    // and one on another object is not picked up.
    Resolve(dailyLoginRewardManager_, root, false);
    Resolve(seasonPassManager_, root);
    Resolve(offlineEarningManager_, root);
    Resolve(saveSystem_, root);
}

// Works in a fixed order: config, managers, wiring, then the save. The load comes last so that it
// meets managers that already have their config and partners.
void GameManager::Configure() {
    ResolveConfig();
    EnsureManagers();
    const Data::GameConfigPtr& config = gameConfig_;
    Managers::CurrencyManager* wallet = currencyManager_.get();
    Managers::StatManager* stats = statManager_.get();

    // The wallet is set up first because nearly all the calls below hand it on.
    wallet->InitializeIfNeeded();
    stats->Initialize(config, wallet);
    rebirthManager_->Initialize(config, wallet, stats);
    skinManager_->Initialize(config, wallet, stats);
    gunManager_->Initialize(config, wallet, stats);
    fishManager_->Initialize(config, wallet, stats);
    petManager_->Initialize(config, wallet, stats);
    stageManager_->Initialize(config, rebirthManager_.get());
    autoBattleManager_->Initialize(config, stageManager_.get(), wallet, stats, gunManager_.get(), fishManager_.get());
    mineMinigameController_->Initialize(config, wallet, stats);
    huntMinigameController_->Initialize(config, wallet, stats);
    huntMinigameController_->ConfigureCombat(gunManager_.get(), fishManager_.get(), stageManager_.get());
    playMinigameController_->Initialize(config, wallet, stats);
    playMinigameController_->ConfigureCombat(gunManager_.get(), fishManager_.get(), stageManager_.get());
    bossMinigameController_->Initialize(config, wallet, stats);
    bossMinigameController_->ConfigureCombat(gunManager_.get(), fishManager_.get(), rebirthManager_.get());
    shopManager_->Initialize(config, wallet, stats);
    // Receives the battle, stage, rebirth and mine managers as its sources of mission progress.
    dailyMissionManager_->Initialize(config, autoBattleManager_.get(), stageManager_.get(), rebirthManager_.get(),
                                     mineMinigameController_.get());
    // Gets the daily mission manager, whose claims award the season-pass XP.
    seasonPassManager_->Initialize(config, wallet, gunManager_.get(), dailyMissionManager_.get());
    offlineEarningManager_->Initialize(config, wallet, stats, stageManager_.get());
    saveSystem_->Initialize(this);
    dailyLoginRewardManager_->Initialize(wallet, saveSystem_.get());
    // The wiring above may be repeated, but loading again would put saved values over the progress
    // made since.
    if (hasLoadedSave_) return;

    Utils::SaveSystem* saves = saveSystem_.get();
    Engine::Debug::Log("SaveSystem.SavePath: " + saves->SavePath());
    // A failed delete leaves before hasLoadedSave_ is set, so auto-save stays off, cloud saving is
    // not bound, and a later Configure can try again.
    if (deleteSaveBeforeLoad_ && !saves->DeleteSave()) return;
    if (skipSaveLoadOnStartup_) {
        Engine::Debug::Log("GameManager skipped save load on startup.");
        // Even when loading is skipped, the starting grant is given only if there is no save file.
        // Auto-save is still enabled below unless disableAutoSave_ is set.
        if (!saves->HasSaveFile()) ApplyFreshStartDefaults();
    } else {
        // Always asked to load: a legacy save may be migrated even when no current one exists.
        const bool loaded = saves->Load();
        // Asked again after the store has looked: an unfinished first database it discarded is no save,
        // and withholding the grant for it would leave a new game without a gun for good.
        if (!loaded && !saves->HasSaveFile()) ApplyFreshStartDefaults();
    }
    // Opens the way for auto-save. Were it set before the load, a pause or quit could write
    // unloaded state over the file.
    hasLoadedSave_ = true;
    GooglePlayGamesCloudSaveManager::Bind(this, saves);
}

// Gives a new game its gun and 100 diamonds, half the price of one 200-diamond core draw. Nothing
// here checks for an earlier grant, so callers must first make sure that no save exists.
void GameManager::ApplyFreshStartDefaults() {
    gunManager_->EnsureStarterGunEquipped();
    currencyManager_->Add(Data::CurrencyType::Diamond, 100);
    // The amount repeats the one added to the wallet; change both together or the analytics will
    // disagree with the balance.
    GameAnalytics::EarnVirtualCurrency(Data::CurrencyType::Diamond, 100, "first_time_tutorial");
}

// Requires a finished load step, an existing save system and auto-save not being disabled. Pause,
// resume and quit all ask here before saving.
bool GameManager::AutoSaveAllowed() const { return hasLoadedSave_ && saveSystem_ && !disableAutoSave_; }

void GameManager::OnApplicationPause(bool paused) {
    if (paused)
        HandleBackground();
    else
        HandleResume();
}

void GameManager::HandleBackground() {
    // When an ad was about to be shown, this pause is put down to the ad. The mark moves to a
    // second flag that lasts until the next resume, which then pays no offline earnings.
    if (fullScreenAdPresentationPending_) {
        fullScreenAdPresentationPending_ = false;
        suppressOfflineEarningsOnNextResume_ = true;
    }
    LogAnalyticsSessionCheckpoint("background");
    if (AutoSaveAllowed()) saveSystem_->Save();
}

void GameManager::HandleResume() {
    // Copied first because the flag is cleared below. Clearing it on every resume limits an ad to
    // suppressing a single payout.
    const bool suppressed = suppressOfflineEarningsOnNextResume_;
    // A resume begins a new analytics session: its duration counts from now, and one more
    // checkpoint may be logged.
    analyticsSessionStartedRealtime_ = Engine::Time::realtimeSinceStartup;
    analyticsSessionCheckpointLogged_ = false;
    fullScreenAdPresentationPending_ = false;
    suppressOfflineEarningsOnNextResume_ = false;
    if (suppressed || !AutoSaveAllowed() || !offlineEarningManager_) return;
    // The time away is judged from the last save, which HandleBackground normally made on the way
    // out.
    const Data::OfflineEarningResult result = offlineEarningManager_->ApplyOfflineEarnings(saveSystem_->LastSavedUtcTicks());
    // Saved at once after a payout, so the earnings don't wait for the next pause or quit to reach
    // the file.
    if (result.Applied) saveSystem_->Save();
}

void GameManager::OnApplicationQuit() {
    // Does nothing if the app went to the background and quits without a resume, as that session's
    // checkpoint is already logged.
    LogAnalyticsSessionCheckpoint("quit");
    if (AutoSaveAllowed()) saveSystem_->Save();
}

void GameManager::LogAnalyticsSessionCheckpoint(const std::string& reason) {
    // At most one checkpoint goes out per session, and none before the load step, when levels and
    // balances would not yet be the player's own.
    if (analyticsSessionCheckpointLogged_ || !hasLoadedSave_) return;
    Managers::StageManager* stages = stageManager_.get();
    Managers::StatManager* stats = statManager_.get();
    Managers::CurrencyManager* wallet = currencyManager_.get();
    // Leaves without marking the checkpoint as logged, so a later call can still send it.
    if (!stages || !stats || !wallet) return;

    std::string mode = "main";
    int minigameStage = 0;
    // The first running minigame in this order names the mode. Only "play" reports a stage number;
    // the other modes send 0.
    if (playMinigameController_ && playMinigameController_->IsRunning()) {
        mode = "play";
        minigameStage = playMinigameController_->CurrentStage();
    } else if (mineMinigameController_ && mineMinigameController_->IsRunning()) {
        mode = "mine";
    } else if (huntMinigameController_ && huntMinigameController_->IsRunning()) {
        mode = "hunt";
    } else if (bossMinigameController_ && bossMinigameController_->IsRunning()) {
        mode = "boss";
    }
    // Seconds since the start or the last resume: a session begun at 30 and left at 95 reports 65.
    // A negative difference is reported as 0.
    const double duration = std::max(0.0, Engine::Time::realtimeSinceStartup - analyticsSessionStartedRealtime_);
    using Data::CurrencyType;
    using Data::StatType;
    GameAnalytics::SessionCheckpoint(stages->StageNumber(), stages->Level(), stages->Biome(), stages->MaxStageNumber(),
                                     duration, reason, mode, minigameStage, stats->GetLevel(StatType::Power),
                                     stats->GetLevel(StatType::Speed), stats->GetLevel(StatType::Money),
                                     wallet->GetBalance(CurrencyType::Money), wallet->GetBalance(CurrencyType::Diamond),
                                     wallet->GetBalance(CurrencyType::Orange),
                                     wallet->GetBalance(CurrencyType::RebirthGem));
    analyticsSessionCheckpointLogged_ = true;
    // The app may be killed while away: the checkpoint goes to the file now, whichever pause
    // handler flushed the analytics lines first.
    GameAnalytics::FlushService();
}

}  // namespace Quillfen::Managers
