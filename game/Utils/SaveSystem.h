#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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

    static SaveSystem* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

    void Initialize(Managers::GameManager* gameManager);
    Managers::GameManager* GameManager() const { return gameManager_.get(); }

    bool Save();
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
    static inline SaveSystem* instance_ = nullptr;

    std::string fileName_ = DefaultFileName;
    Engine::Ref<Managers::GameManager> gameManager_;
    int64_t lastSavedUtcTicks_ = 0;
    int tutorialStep_ = 0;
    bool saveWritesAllowed_ = false;
    std::optional<CloudSaveStamp> cloudSaveStamp_;
    std::optional<std::string> lastPersistedSnapshot_;
};

}  // namespace Quillfen::Utils
