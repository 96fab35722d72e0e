#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Utils/CloudSavePolicy.h"
#include "platform/GamesService.h"

namespace Quillfen::Utils {
class SaveSystem;
class SQLiteSaveStore;
struct GameSaveData;
}  // namespace Quillfen::Utils

namespace Quillfen::Managers {

class GameManager;

// Registers the load-time hooks that make the cloud-save and leaderboard managers before the
// first scene loads.
void RegisterGooglePlayGamesHooks();

// Keeps a copy of the player's snapshot in the games service's saved game, restores a newer one
// before gameplay starts (a cold start) and runs the 30 s autosave. Local saving never waits for
// or depends on the cloud.
class GooglePlayGamesCloudSaveManager : public Engine::Component {
public:
    static constexpr const char* SaveSlot = "quillfen-progress-v1";
    static constexpr double CheckpointSeconds = 30;
    static constexpr double OperationSeconds = 15;
    static constexpr double StartupWaitSeconds = 10;
    static constexpr size_t MaximumBytes = 3145728;
    static constexpr int MaximumConflicts = 5;
    static constexpr const char* RecoveryPrefix = "quillfen-recovery-";
    // A newer cloud snapshot found during play, kept for the next cold start (account, cloud
    // snapshot, local snapshot examined), so the local copy never silently replaces it.
    static constexpr const char* DeferredRestoreKey = "Quillfen.GooglePlayGames.DeferredCloudRestore";

    static GooglePlayGamesCloudSaveManager* Instance() { return instance_; }
    static void Bootstrap();
    static GooglePlayGamesCloudSaveManager* EnsureInstance();
    // The boot scene awaits this before it loads the gameplay scene.
    static Engine::Routine WaitForStartup();
    static void Bind(GameManager* owner, Utils::SaveSystem* saves);
    static void DisableForCurrentSession();
    static bool DisabledForSession() { return disabledForSession_; }

    bool StartupComplete() const { return startupComplete_; }
    const std::string& Status() const { return status_; }
    bool Busy() const { return busy_; }
    bool PendingBackup() const { return pendingBackup_; }
    bool RestoreOnNextLaunch() const { return restoreOnNextLaunch_; }
    bool Bound() const { return saves_ && owner_; }

    // Snapshot data as it goes to and comes from the service: UTF-8 without byte-order mark.
    static bool IsStrictUtf8(const Platform::Bytes& bytes);
    static bool IsFreshPlaceholder(const Utils::GameSaveData& snapshot);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    using Handle = Platform::SavedGameHandle;
    using Step = std::function<void()>;

    Engine::Routine PrepareStartup();
    void BindInternal(GameManager* owner, Utils::SaveSystem* saves);
    void Unsubscribe();
    void OnSnapshotSaved(const std::string& text);

    std::string CurrentAccount() const;
    bool IsCurrent(int32_t token, const std::string& account) const;
    void StartSync(bool duringStartup);
    void OnListed(int32_t token, const std::string& account, bool duringStartup, Platform::GamesRequestStatus status,
                  const std::optional<std::vector<Platform::SavedGameInfo>>& list);
    void ReadOpened(int32_t token, const std::string& account, bool duringStartup, const Handle& game);
    void OpenMain(int32_t token, const std::string& account, std::function<void(const Handle&)> then);
    void OnConflict(int32_t token, const std::string& account, const std::shared_ptr<Platform::ConflictResolver>& resolver,
                    const Handle& first, const Platform::Bytes& firstData, const Handle& second,
                    const Platform::Bytes& secondData);
    std::string DecodeRemote(const std::optional<Platform::Bytes>& bytes, const std::string& account) const;
    void Reconcile(int32_t token, const std::string& account, bool duringStartup, const Handle& opened,
                   const std::optional<std::string>& cloudText, const Utils::GameSaveData* cloud);
    void ReconcileWarm(int32_t token, const std::string& account, const Handle& opened,
                       const std::optional<std::string>& cloudText, const Utils::GameSaveData* cloud,
                       std::string localText, Utils::GameSaveData local, Utils::CloudSaveChoice choice);
    void BackupCloudBranch(int32_t token, const std::string& account, const std::string& text, Step then);
    void Commit(int32_t token, const std::string& account, const Handle& game, const std::string& text);

    void Finish(const std::string& message);
    void Fail(const std::string& message);
    void CancelOperation(const std::string& message);
    void ReleaseOpenHandles();
    static void Release(const Handle& game);
    // Runs an operation step; an error in it fails the operation with its message.
    void Guard(const std::function<void()>& step);

    static inline GooglePlayGamesCloudSaveManager* instance_ = nullptr;
    static inline bool disabledForSession_ = false;

    bool startupComplete_ = false;
    std::string status_ = "Waiting for Play Games";
    Engine::Ref<GameManager> owner_;
    Engine::Ref<Utils::SaveSystem> saves_;
    Engine::Connection snapshotSavedConnection_;
    std::optional<std::string> latestSnapshot_;
    bool pendingBackup_ = false;
    bool busy_ = false;
    bool paused_ = false;
    bool restoreOnNextLaunch_ = false;
    int32_t operation_ = 0;
    int32_t conflicts_ = 0;
    double deadline_ = 0;
    double nextCheckpoint_ = 0;
    double nextAttempt_ = 0;
    std::string approvedLocalProfile_;
    std::string approvedRemoteSnapshot_;
    std::vector<Handle> openHandles_;
};

}  // namespace Quillfen::Managers
