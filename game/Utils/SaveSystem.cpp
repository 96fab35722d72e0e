#include "game/Utils/SaveSystem.h"

#include <algorithm>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "game/Managers/GameManager.h"
#include "game/Utils/CloudSavePolicy.h"

namespace Quillfen::Utils {

void SaveSystem::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
}

void SaveSystem::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void SaveSystem::Initialize(Managers::GameManager* gameManager) { gameManager_ = gameManager; }

std::string SaveSystem::LegacySavePath() const { return (Engine::Application::persistentDataPath / fileName_).string(); }

std::string SaveSystem::SavePath() const {
    std::filesystem::path path = LegacySavePath();
    path.replace_extension(".sqlite3");
    return path.string();
}

SQLiteSaveStore SaveSystem::Store() const { return SQLiteSaveStore(SavePath(), LegacySavePath()); }

bool SaveSystem::HasSaveFile() const { return Store().HasSave(); }

void SaveSystem::SetTutorialStep(int step, bool saveImmediately) {
    tutorialStep_ = std::clamp(step, 0, TutorialComplete);
    if (saveImmediately && gameManager_) Save();
}

bool SaveSystem::BindGoogleAccount(const std::string& accountId) {
    if (!cloudSaveStamp_) return false;
    if (!cloudSaveStamp_->AccountId.empty() && cloudSaveStamp_->AccountId != accountId) return false;
    cloudSaveStamp_->AccountId = accountId;
    return true;
}

void SaveSystem::MarkGoogleBackupAcknowledged(const std::string& snapshotId, const std::string& accountId) {
    if (cloudSaveStamp_ && cloudSaveStamp_->AccountId == accountId) cloudSaveStamp_->BaseCloudSnapshotId = snapshotId;
}

bool SaveSystem::Save() {
    if (!gameManager_) {
        Engine::Debug::LogWarning("SaveSystem.Save needs GameManager wiring.");
        return false;
    }
    return false;
}

bool SaveSystem::Load() {
    if (!gameManager_) {
        Engine::Debug::LogWarning("SaveSystem.Load needs GameManager wiring.");
        return false;
    }
    saveWritesAllowed_ = false;
    return false;
}

bool SaveSystem::DeleteSave() { return false; }

}  // namespace Quillfen::Utils
