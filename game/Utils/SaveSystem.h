#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Utils/CloudSaveStamp.h"
#include "game/Utils/SQLiteSaveStore.h"

namespace Quillfen::Managers {
class GameManager;
}

namespace Quillfen::Utils {

struct GameSaveData;

// The one way progress is saved and loaded: gathers every manager's state into one snapshot,
// stamps its lineage, writes it through the SQLite store and announces the text. While an existing
// save has not loaded, every save is refused so a damaged save is never overwritten.
class SaveSystem : public Engine::Component {
public:
    static constexpr const char* DefaultFileName = "save.json";
    static constexpr int TutorialComplete = 4;
    static constexpr double WriteSettleSeconds = 0.25;

    static SaveSystem* Instance() { return instance_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize(Managers::GameManager* gameManager);
    Managers::GameManager* GameManager() const { return gameManager_.get(); }

    bool Save();
    // The checkpoint save: the snapshot is built and stamped here, a worker writes it with the same
    // durability, and its outcome (state, SnapshotSaved or the error line) is taken on the first
    // frame WriteSettleSeconds of real time later, waiting for the worker if it is not done, so the
    // outcome lands on the same frame however fast the disk is. False when refused before anything
    // was handed over.
    bool SaveInBackground();
    // Waits for the write in flight, if any, and takes its outcome now.
    void FinishPendingWrite();
    bool WriteInFlight() const { return pendingWrite_.has_value(); }
    // True only when a snapshot was applied.
    bool Load();
    bool DeleteSave();

    void SetTutorialStep(int step, bool saveImmediately);
    int TutorialStep() const { return tutorialStep_; }
    int64_t LastSavedUtcTicks() const { return lastSavedUtcTicks_; }
    bool SaveWritesAllowed() const { return saveWritesAllowed_; }
    bool HasSaveFile() const;

    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    std::string LegacySavePath() const;
    std::string SavePath() const;
    // A new store over the current paths; it keeps nothing between calls.
    SQLiteSaveStore Store() const;
    // The one place the save paths come from: the legacy file in the data folder, and the
    // database beside it with the extension ".sqlite3". The cloud save uses it before a save system exists.
    static std::filesystem::path LegacyPathFor(const std::string& fileName);
    static std::filesystem::path DatabasePathFor(const std::string& fileName);
    static SQLiteSaveStore StoreFor(const std::string& fileName);

    bool BindGoogleAccount(const std::string& accountId);
    void MarkGoogleBackupAcknowledged(const std::string& snapshotId, const std::string& accountId);
    // The stamp of the last snapshot written or loaded.
    const std::optional<CloudSaveStamp>& CloudStamp() const { return cloudSaveStamp_; }
    // The text of the last snapshot written or loaded; empty when there is none.
    const std::optional<std::string>& LastPersistedSnapshot() const { return lastPersistedSnapshot_; }

    GameSaveData CreateSaveData() const;
    void ApplySaveData(const GameSaveData* snapshot);

    // Parses and validates a snapshot text; throws InvalidDataError.
    static GameSaveData DeserializeSnapshot(const std::string& text);
    static void ValidateSnapshot(const std::string& text);
    static int64_t GetSavedUtcTicks(const GameSaveData* snapshot);
    static bool HasExistingProgress(const GameSaveData* snapshot);

    // Raised after every successful write with the snapshot's text.
    Engine::Event<const std::string&> SnapshotSaved;

private:
    // One snapshot on its way to the store, and what the worker made of it.
    struct PendingWrite {
        // Declared, so that clang can tell it is constructible while this class is still open.
        PendingWrite() {}
        std::string text;
        CloudSaveStamp stamp;
        std::optional<CloudSaveStamp> previousStamp;
        int64_t savedUtcTicks = 0;
        double takeAtRealtime = 0;
        std::thread worker;
        std::exception_ptr error;
    };

    // The checks and the stamped text every save starts from; none when refused (already logged).
    std::optional<std::string> PrepareSnapshot(CloudSaveStamp& stamp, int64_t& savedUtcTicks);
    void CommitSaved(const std::string& text, const CloudSaveStamp& stamp, int64_t savedUtcTicks);
    void AnnounceSaved(const std::string& text);

    static inline SaveSystem* instance_ = nullptr;

    std::string fileName_ = DefaultFileName;
    Engine::Ref<Managers::GameManager> gameManager_;
    int64_t lastSavedUtcTicks_ = 0;
    int tutorialStep_ = 0;
    bool saveWritesAllowed_ = false;
    std::optional<CloudSaveStamp> cloudSaveStamp_;
    std::optional<std::string> lastPersistedSnapshot_;
    std::optional<PendingWrite> pendingWrite_;
};

}  // namespace Quillfen::Utils
