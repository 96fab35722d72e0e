/*
 * Holds the game's managers, minigame controllers and save system in one component and hands them
 * out as plain pointers. A scene can fill SerializedFields beforehand, and the same slots appear
 * again as private Refs, which the getters read. Instance() is the cheap look at the shared static
 * pointer, while EnsureInstance() and Bootstrap() bring the object into being. From then on the
 * engine drives it through Awake, OnDestroy, pause and quit. Other code polls its three save
 * switches: the cloud sync reads them, and whether Instance() is null, before it decides what it
 * may do to the save.
 */
#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Data/GameConfig.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/IStatService.h"

namespace Quillfen::Combat {
class AutoBattleManager;
}
namespace Quillfen::Utils {
class SaveSystem;
}
namespace Quillfen::Minigames {
class MineMinigameController;
class HuntMinigameController;
class PlayMinigameController;
class BossMinigameController;
}  // namespace Quillfen::Minigames

namespace Quillfen::Managers {

// Forward declarations keep the managers' headers out of this one. Code that calls through a
// returned pointer must include that manager's own header, as the cloud save code does for
// SaveSystem.
class CurrencyManager;
class StatManager;
class RebirthManager;
class SkinManager;
class GunManager;
class FishManager;
class PetManager;
class StageManager;
class ShopManager;
class DailyMissionManager;
class DailyLoginRewardManager;
class SeasonPassManager;
class OfflineEarningManager;

// Registers the root's creation after the first scene has loaded.
void RegisterGameManagerHooks();

// The composition root: resolves the tuning record, finds or creates the 19 collaborators, wires
// them in a fixed order, loads the save once and turns pause, resume and quit into saves.
class GameManager : public Engine::Component {
public:
    // What a scene may set before the creation hook runs (AddComponent<GameManager>(fields)).
    struct SerializedFields {
        Data::GameConfigPtr gameConfig;
        // Null means the scene did not supply this collaborator. The pointers are plain and carry
        // no ownership.
        Managers::CurrencyManager* currencyManager = nullptr;
        Managers::StatManager* statManager = nullptr;
        Managers::RebirthManager* rebirthManager = nullptr;
        Managers::SkinManager* skinManager = nullptr;
        Managers::GunManager* gunManager = nullptr;
        Managers::FishManager* fishManager = nullptr;
        Managers::PetManager* petManager = nullptr;
        Managers::StageManager* stageManager = nullptr;
        Combat::AutoBattleManager* autoBattleManager = nullptr;
        Minigames::MineMinigameController* mineMinigameController = nullptr;
        Minigames::HuntMinigameController* huntMinigameController = nullptr;
        Minigames::PlayMinigameController* playMinigameController = nullptr;
        Minigames::BossMinigameController* bossMinigameController = nullptr;
        Managers::ShopManager* shopManager = nullptr;
        Managers::DailyMissionManager* dailyMissionManager = nullptr;
        Managers::DailyLoginRewardManager* dailyLoginRewardManager = nullptr;
        Managers::SeasonPassManager* seasonPassManager = nullptr;
        Managers::OfflineEarningManager* offlineEarningManager = nullptr;
        Utils::SaveSystem* saveSystem = nullptr;
        // Save Debug
        bool skipSaveLoadOnStartup = false;
        bool deleteSaveBeforeLoad = false;
        bool disableAutoSave = false;
    };

    GameManager();
    // Marked explicit so that a SerializedFields value cannot turn into a whole component by
    // implicit conversion.
    explicit GameManager(const SerializedFields& fields);
    ~GameManager() override;

    // Reads the pointer without creating anything, so callers must expect null. The cloud startup
    // relies on that: null means no gameplay has begun and the save on disk may still be replaced.
    // Calling EnsureInstance() earlier in startup would take that chance away.
    static GameManager* Instance() { return instance_; }
    // The live root, created when needed.
    static GameManager* EnsureInstance();
    // Load-time hook: the root exists from the start in the "GamePlay" scene.
    static void Bootstrap();

    // Pairs with NotifyFullScreenAdFinished. This is a flag and not a counter: two calls here
    // followed by one finish leave it false. Whatever way an ad ends, the finish call has to
    // follow, or the flag stays true.
    void NotifyFullScreenAdWillShow() { fullScreenAdPresentationPending_ = true; }
    void NotifyFullScreenAdFinished() { fullScreenAdPresentationPending_ = false; }

    // Returns a reference to the member, so copy the pointer if it has to outlive this component.
    const Data::GameConfigPtr& Config() const { return gameConfig_; }
    // These two return interfaces and are only declared here, since a class that is merely
    // forward-declared cannot be converted to a base interface in this header.
    ICurrencyService* Currencies() const;
    IStatService* Stats() const;

    // The getters share their names with the classes they return. Inside this class the bare name
    // therefore means the function, and the return types need their namespace prefix to compile.
    // Each getter can return null while its Ref is empty.
    Managers::CurrencyManager* CurrencyManager() const { return currencyManager_.get(); }
    Managers::StatManager* StatManager() const { return statManager_.get(); }
    Managers::RebirthManager* RebirthManager() const { return rebirthManager_.get(); }
    Managers::SkinManager* SkinManager() const { return skinManager_.get(); }
    Managers::GunManager* GunManager() const { return gunManager_.get(); }
    Managers::FishManager* FishManager() const { return fishManager_.get(); }
    Managers::PetManager* PetManager() const { return petManager_.get(); }
    Managers::StageManager* StageManager() const { return stageManager_.get(); }
    Combat::AutoBattleManager* AutoBattleManager() const { return autoBattleManager_.get(); }
    Minigames::MineMinigameController* MineMinigameController() const { return mineMinigameController_.get(); }
    Minigames::HuntMinigameController* HuntMinigameController() const { return huntMinigameController_.get(); }
    Minigames::PlayMinigameController* PlayMinigameController() const { return playMinigameController_.get(); }
    Minigames::BossMinigameController* BossMinigameController() const { return bossMinigameController_.get(); }
    Managers::ShopManager* ShopManager() const { return shopManager_.get(); }
    Managers::DailyMissionManager* DailyMissionManager() const { return dailyMissionManager_.get(); }
    Managers::DailyLoginRewardManager* DailyLoginRewardManager() const { return dailyLoginRewardManager_.get(); }
    Managers::SeasonPassManager* SeasonPassManager() const { return seasonPassManager_.get(); }
    Managers::OfflineEarningManager* OfflineEarningManager() const { return offlineEarningManager_.get(); }
    Utils::SaveSystem* SaveSystem() const { return saveSystem_.get(); }

    // While this or DeleteSaveBeforeLoad is true, the cloud save component refuses to bind, so
    // such a run uploads nothing. The check happens when Bind is called; setting the switch later
    // does not undo a binding.
    bool SkipSaveLoadOnStartup() const { return skipSaveLoadOnStartup_; }
    void SetSkipSaveLoadOnStartup(bool value) { skipSaveLoadOnStartup_ = value; }
    bool DeleteSaveBeforeLoad() const { return deleteSaveBeforeLoad_; }
    void SetDeleteSaveBeforeLoad(bool value) { deleteSaveBeforeLoad_ = value; }
    // The cloud save component reads this every frame and on each pause. While it is true there
    // are no periodic checkpoints, no save on pause and no retried uploads.
    bool DisableAutoSave() const { return disableAutoSave_; }
    void SetDisableAutoSave(bool value) { disableAutoSave_ = value; }

    bool HasLoadedSave() const { return hasLoadedSave_; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Configure();
    void ResolveConfig();
    void EnsureManagers();
    void ApplyFreshStartDefaults();
    bool AutoSaveAllowed() const;
    void HandleBackground();
    void HandleResume();
    void LogAnalyticsSessionCheckpoint(const std::string& reason);

    // Inline, so the header itself can define it once for the whole program. It does not own the
    // component.
    static inline GameManager* instance_ = nullptr;

    Data::GameConfigPtr gameConfig_;
    // The Refs follow the order of SerializedFields. Add a collaborator in both places, along with
    // its getter.
    Engine::Ref<Managers::CurrencyManager> currencyManager_;
    Engine::Ref<Managers::StatManager> statManager_;
    Engine::Ref<Managers::RebirthManager> rebirthManager_;
    Engine::Ref<Managers::SkinManager> skinManager_;
    Engine::Ref<Managers::GunManager> gunManager_;
    Engine::Ref<Managers::FishManager> fishManager_;
    Engine::Ref<Managers::PetManager> petManager_;
    Engine::Ref<Managers::StageManager> stageManager_;
    Engine::Ref<Combat::AutoBattleManager> autoBattleManager_;
    Engine::Ref<Minigames::MineMinigameController> mineMinigameController_;
    Engine::Ref<Minigames::HuntMinigameController> huntMinigameController_;
    Engine::Ref<Minigames::PlayMinigameController> playMinigameController_;
    Engine::Ref<Minigames::BossMinigameController> bossMinigameController_;
    Engine::Ref<Managers::ShopManager> shopManager_;
    Engine::Ref<Managers::DailyMissionManager> dailyMissionManager_;
    Engine::Ref<Managers::DailyLoginRewardManager> dailyLoginRewardManager_;
    Engine::Ref<Managers::SeasonPassManager> seasonPassManager_;
    Engine::Ref<Managers::OfflineEarningManager> offlineEarningManager_;
    Engine::Ref<Utils::SaveSystem> saveSystem_;
    bool skipSaveLoadOnStartup_ = false;
    bool deleteSaveBeforeLoad_ = false;
    bool disableAutoSave_ = false;

    bool hasLoadedSave_ = false;
    double analyticsSessionStartedRealtime_ = 0;
    bool analyticsSessionCheckpointLogged_ = false;
    bool fullScreenAdPresentationPending_ = false;
    bool suppressOfflineEarningsOnNextResume_ = false;
};

}  // namespace Quillfen::Managers
