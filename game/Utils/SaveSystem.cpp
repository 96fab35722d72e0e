/*
 * Turns the live state of the game's managers into a snapshot text, hands it to SQLiteSaveStore,
 * and feeds a stored one back to the managers. A save runs PrepareSnapshot, a store write,
 * CommitSaved and AnnounceSaved; SaveInBackground does the write on a worker thread and leaves the
 * last two to FinishPendingWrite. Saving, loading and deleting first finish a pending write, so
 * they do not overlap one in flight. saveWritesAllowed_ blocks saves over files that have not
 * loaded, and cloudSaveStamp_ carries the cloud identity from one snapshot to the next.
 */
#include "game/Utils/SaveSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Text/TimeText.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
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
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/PlayMinigameController.h"
#include "game/Utils/CloudSavePolicy.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveErrors.h"

namespace Quillfen::Utils {

namespace {

// Rethrowing is the way to reach the exception inside an exception_ptr. A null pointer must not be
// passed, so FinishPendingWrite tests it first.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DescribeError(e);
    } catch (...) {
        return "unknown error";
    }
}

bool IsBlank(const std::string& text) {
    // True for an empty text too, as all_of holds for no elements; unsigned char keeps isspace
    // defined for bytes above 127.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// A manager that is missing keeps its record's defaults in the snapshot, so the record keeps its place.
template <typename Manager, typename Record>
void Take(Manager* manager, std::optional<Record>& out) {
    // The optional is filled either way, so Currencies, StatLevels and Stage, which
    // DeserializeSnapshot insists on, are present even without their managers.
    out = manager ? manager->CreateStateSnapshot() : Record{};
}

template <typename Manager, typename Record>
void Give(Manager* manager, const std::optional<Record>& record) {
    // A record absent from the snapshot still reaches the manager, as a null LoadState argument.
    if (manager) manager->LoadState(record ? &*record : nullptr);
}

}  // namespace

void SaveSystem::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
}

void SaveSystem::Update() {
    // The clock decides when the result is collected, not the worker: if the write is still
    // running by then, the join in FinishPendingWrite holds up this frame.
    if (pendingWrite_ && Engine::Time::realtimeSinceStartup >= pendingWrite_->takeAtRealtime) FinishPendingWrite();
}

void SaveSystem::OnDestroy() {
    // The worker holds a reference into pendingWrite_, and destroying a joinable std::thread
    // terminates the program, so the join has to come before this object goes.
    FinishPendingWrite();
    if (instance_ == this) instance_ = nullptr;
}

void SaveSystem::Initialize(Managers::GameManager* gameManager) { gameManager_ = gameManager; }

std::filesystem::path SaveSystem::LegacyPathFor(const std::string& fileName) {
    return Engine::Application::persistentDataPath / fileName;
}

std::filesystem::path SaveSystem::DatabasePathFor(const std::string& fileName) {
    std::filesystem::path path = LegacyPathFor(fileName);
    // Swaps the extension: save.json becomes save.sqlite3 in the same folder.
    path.replace_extension(".sqlite3");
    return path;
}

SQLiteSaveStore SaveSystem::StoreFor(const std::string& fileName) {
    return SQLiteSaveStore(DatabasePathFor(fileName), LegacyPathFor(fileName));
}

std::string SaveSystem::LegacySavePath() const { return LegacyPathFor(fileName_).string(); }

std::string SaveSystem::SavePath() const { return DatabasePathFor(fileName_).string(); }

SQLiteSaveStore SaveSystem::Store() const { return StoreFor(fileName_); }

bool SaveSystem::HasSaveFile() const { return Store().HasSave(); }

void SaveSystem::SetTutorialStep(int step, bool saveImmediately) {
    tutorialStep_ = std::clamp(step, 0, TutorialComplete);
    if (saveImmediately && gameManager_) Save();
}

bool SaveSystem::BindGoogleAccount(const std::string& accountId) {
    if (!cloudSaveStamp_) return false;
    // A stamp bound to another account is not rebound here; binding the same account again returns
    // true. This changes memory only and writes nothing.
    if (!cloudSaveStamp_->AccountId.empty() && cloudSaveStamp_->AccountId != accountId) return false;
    cloudSaveStamp_->AccountId = accountId;
    return true;
}

void SaveSystem::MarkGoogleBackupAcknowledged(const std::string& snapshotId, const std::string& accountId) {
    // An acknowledgement for an account the stamp is not bound to is dropped.
    if (cloudSaveStamp_ && cloudSaveStamp_->AccountId == accountId) cloudSaveStamp_->BaseCloudSnapshotId = snapshotId;
}

GameSaveData SaveSystem::CreateSaveData() const {
    const int64_t now = Engine::Clock::UtcNow();
    GameSaveData data;
    data.Version = GameSaveData::CurrentVersion;
    data.SavedAtUtc = Engine::TimeText::FormatTicks(now);
    data.LastSavedUtcTicks = now;
    data.TutorialStep = tutorialStep_;
    data.CloudSave = cloudSaveStamp_;
    Managers::GameManager* root = gameManager_.get();
    if (!root) return data;
    Take(root->CurrencyManager(), data.Currencies);
    Take(root->StatManager(), data.StatLevels);
    Take(root->RebirthManager(), data.Rebirth);
    Take(root->SkinManager(), data.Skin);
    Take(root->GunManager(), data.Guns);
    Take(root->FishManager(), data.Fish);
    Take(root->PetManager(), data.Pets);
    Take(root->StageManager(), data.Stage);
    Take(root->MineMinigameController(), data.MineDefence);
    Take(root->PlayMinigameController(), data.Play);
    Take(root->BossMinigameController(), data.Boss);
    Take(root->ShopManager(), data.Shop);
    Take(root->DailyMissionManager(), data.DailyMissions);
    Take(root->DailyLoginRewardManager(), data.DailyLoginRewards);
    Take(root->SeasonPassManager(), data.SeasonPass);
    return data;
}

std::optional<std::string> SaveSystem::PrepareSnapshot(CloudSaveStamp& stamp, int64_t& savedUtcTicks) {
    // The block needs both conditions: with no file on disk there is nothing to overwrite, so a
    // save before the first Load goes through.
    if (!saveWritesAllowed_ && HasSaveFile()) {
        Engine::Debug::LogError("SaveSystem.Save blocked: the existing save has not loaded successfully.");
        return std::nullopt;
    }
    GameSaveData data = CreateSaveData();
    // The next stamp goes into the text and the out parameters; cloudSaveStamp_ itself moves on in
    // CommitSaved, so a failed write leaves the old one as the base for the next try.
    data.CloudSave = CloudSavePolicy::Next(cloudSaveStamp_ ? &*cloudSaveStamp_ : nullptr, data.LastSavedUtcTicks);
    stamp = *data.CloudSave;
    savedUtcTicks = data.LastSavedUtcTicks;
    return data.ToJsonText();
}

void SaveSystem::CommitSaved(const std::string& text, const CloudSaveStamp& stamp, int64_t savedUtcTicks) {
    cloudSaveStamp_ = stamp;
    lastPersistedSnapshot_ = text;
    saveWritesAllowed_ = true;
    lastSavedUtcTicks_ = savedUtcTicks;
}

void SaveSystem::AnnounceSaved(const std::string& text) {
    try {
        // A listener's exception ends here, so it cannot turn a finished save into a failed one.
        SnapshotSaved.Raise(text);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Cloud backup was queued unsuccessfully; the SQLite save is safe: ") + e.what());
    } catch (...) {
        Engine::Debug::LogWarning("Cloud backup was queued unsuccessfully; the SQLite save is safe: unknown error");
    }
}

bool SaveSystem::Save() {
    if (!gameManager_) {
        Engine::Debug::LogWarning("SaveSystem.Save needs GameManager wiring.");
        return false;
    }
    // The next stamp follows the one in flight, and the newer text must land last.
    FinishPendingWrite();
    std::string text;
    try {
        CloudSaveStamp stamp;
        int64_t savedUtcTicks = 0;
        std::optional<std::string> prepared = PrepareSnapshot(stamp, savedUtcTicks);
        if (!prepared) return false;
        text = std::move(*prepared);
        Store().Write(text);
        CommitSaved(text, stamp, savedUtcTicks);
    } catch (...) {
        Engine::Debug::LogError("SaveSystem.Save failed: " + Describe(std::current_exception()));
        return false;
    }
    AnnounceSaved(text);
    return true;
}

// True means the worker has started, not that the text is stored; a failed write shows up later as
// an error logged by FinishPendingWrite.
bool SaveSystem::SaveInBackground() {
    if (!gameManager_) {
        Engine::Debug::LogWarning("SaveSystem.Save needs GameManager wiring.");
        return false;
    }
    FinishPendingWrite();
    try {
        CloudSaveStamp stamp;
        int64_t savedUtcTicks = 0;
        std::optional<std::string> prepared = PrepareSnapshot(stamp, savedUtcTicks);
        if (!prepared) return false;
        // Built in place inside pendingWrite_, so the reference the worker keeps stays valid until
        // the reset, which FinishPendingWrite does after the join.
        PendingWrite& job = pendingWrite_.emplace();
        job.text = std::move(*prepared);
        job.stamp = std::move(stamp);
        job.previousStamp = cloudSaveStamp_;
        job.savedUtcTicks = savedUtcTicks;
        job.takeAtRealtime = Engine::Time::realtimeSinceStartup + WriteSettleSeconds;
        // Until the worker is done the database holds the previous snapshot whole: a kill in between
        // loses only this checkpoint, as a kill just before a save would.
        job.worker = std::thread([&job, store = Store()] {
            try {
                store.Write(job.text);
            } catch (...) {
                // An exception leaving a thread function terminates the program, so it is carried
                // over and read after the join.
                job.error = std::current_exception();
            }
        });
    } catch (...) {
        // Only the thread's start can fail once the job exists, and then it never ran.
        pendingWrite_.reset();
        Engine::Debug::LogError("SaveSystem.Save failed: " + Describe(std::current_exception()));
        return false;
    }
    return true;
}

void SaveSystem::FinishPendingWrite() {
    if (!pendingWrite_) return;
    PendingWrite& job = *pendingWrite_;
    if (job.worker.joinable()) job.worker.join();
    const std::exception_ptr error = job.error;
    std::string text = std::move(job.text);
    CloudSaveStamp stamp = std::move(job.stamp);
    const std::optional<CloudSaveStamp> previous = std::move(job.previousStamp);
    const int64_t savedUtcTicks = job.savedUtcTicks;
    // Cleared before the listeners run: one that calls Save enters this method again and has to
    // find nothing pending.
    pendingWrite_.reset();
    if (error) {
        Engine::Debug::LogError("SaveSystem.Save failed: " + Describe(error));
        return;
    }
    // An account binding or an acknowledged upload made while the text was on its way carries on to
    // the next snapshot, as it would have between two saves.
    if (cloudSaveStamp_ && previous) {
        // Example: previous has an empty AccountId and BindGoogleAccount set "A" during the write,
        // so "A" goes into stamp. Fields that did not change keep the new stamp's values. The text
        // already written is not altered; the merged stamp lives in memory.
        if (cloudSaveStamp_->AccountId != previous->AccountId) stamp.AccountId = cloudSaveStamp_->AccountId;
        if (cloudSaveStamp_->BaseCloudSnapshotId != previous->BaseCloudSnapshotId)
            stamp.BaseCloudSnapshotId = cloudSaveStamp_->BaseCloudSnapshotId;
    }
    CommitSaved(text, stamp, savedUtcTicks);
    AnnounceSaved(text);
}

bool SaveSystem::Load() {
    if (!gameManager_) {
        Engine::Debug::LogWarning("SaveSystem.Load needs GameManager wiring.");
        return false;
    }
    FinishPendingWrite();
    // Closed until the load succeeds, so an exception on the way leaves Save blocked while the
    // files exist.
    saveWritesAllowed_ = false;
    try {
        const std::optional<std::string> text = Store().Read(&SaveSystem::ValidateSnapshot);
        if (!text) {
            // Having no save is a normal first start: saving is allowed, yet the result is false,
            // as it is for a failure.
            saveWritesAllowed_ = true;
            return false;
        }
        const GameSaveData data = DeserializeSnapshot(*text);
        const int64_t savedTicks = GetSavedUtcTicks(&data);
        cloudSaveStamp_ = CloudSavePolicy::IsValid(data.CloudSave) ? data.CloudSave : CloudSavePolicy::First(savedTicks);
        lastPersistedSnapshot_ = *text;
        const int64_t now = Engine::Clock::UtcNow();
        ApplySaveData(&data);
        // Has to be set before the Save below, which would otherwise be blocked because the file
        // exists.
        saveWritesAllowed_ = true;
        bool earned = false;
        if (Managers::OfflineEarningManager* offline = gameManager_->OfflineEarningManager())
            earned = offline->ApplyOfflineEarnings(savedTicks, now, false).Applied;
        // An unknown save time stays 0; otherwise the span up to now counts as settled.
        lastSavedUtcTicks_ = savedTicks > 0 ? now : 0;
        // Stores the earnings with a new save time. Without it, a restart before the next save
        // would load the old time and count the same span again.
        if (earned) Save();
        return true;
    } catch (...) {
        saveWritesAllowed_ = false;
        lastSavedUtcTicks_ = 0;
        Engine::Debug::LogError("SaveSystem.Load failed. Existing save files will not be overwritten: " +
                                Describe(std::current_exception()));
        return false;
    }
}

bool SaveSystem::DeleteSave() {
    // A write still on its way would bring the deleted save back.
    FinishPendingWrite();
    try {
        // The managers keep their live state; only the files and this class's save bookkeeping are
        // cleared, so a later Save writes whatever the managers hold then.
        Store().Delete();
        // The cloud copy must not restore what the player just reset.
        Managers::GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
        cloudSaveStamp_.reset();
        lastPersistedSnapshot_.reset();
        lastSavedUtcTicks_ = 0;
        saveWritesAllowed_ = true;
        return true;
    } catch (...) {
        // Some files may be left, so saving stays blocked while one exists.
        saveWritesAllowed_ = false;
        Engine::Debug::LogError("SaveSystem.DeleteSave failed: " + Describe(std::current_exception()));
        return false;
    }
}

void SaveSystem::ApplySaveData(const GameSaveData* snapshot) {
    if (!snapshot) return;
    Managers::GameManager* root = gameManager_.get();
    if (root) {
        Give(root->CurrencyManager(), snapshot->Currencies);
        Give(root->StatManager(), snapshot->StatLevels);
        Give(root->RebirthManager(), snapshot->Rebirth);
        Give(root->SkinManager(), snapshot->Skin);
        Give(root->GunManager(), snapshot->Guns);
        Give(root->FishManager(), snapshot->Fish);
        Give(root->PetManager(), snapshot->Pets);
        Give(root->StageManager(), snapshot->Stage);
        Give(root->MineMinigameController(), snapshot->MineDefence);
        Give(root->PlayMinigameController(), snapshot->Play);
        Give(root->BossMinigameController(), snapshot->Boss);
        Give(root->ShopManager(), snapshot->Shop);
        Give(root->DailyMissionManager(), snapshot->DailyMissions);
        Give(root->DailyLoginRewardManager(), snapshot->DailyLoginRewards);
        Give(root->SeasonPassManager(), snapshot->SeasonPass);
    }
    const int step = snapshot->TutorialStep;
    // Versions above 2 keep their step, clamped to the range. In version 2, step 3 or higher
    // becomes finished, while 1 stays 1. Older versions ignore the stored step: existing progress
    // counts as finished, none starts at 0.
    if (snapshot->Version > 2)
        tutorialStep_ = std::clamp(step, 0, TutorialComplete);
    else if (snapshot->Version == 2)
        tutorialStep_ = step >= 3 ? TutorialComplete : std::max(step, 0);
    else
        tutorialStep_ = HasExistingProgress(snapshot) ? TutorialComplete : 0;
    // Runs last, when the managers have received their loaded state.
    if (root)
        if (Combat::AutoBattleManager* battle = root->AutoBattleManager())
            battle->RefreshEffectiveStatMultipliers("SaveLoaded");
}

GameSaveData SaveSystem::DeserializeSnapshot(const std::string& text) {
    if (IsBlank(text)) throw InvalidDataError("The game snapshot is empty.");
    std::optional<GameSaveData> data = GameSaveData::FromJsonText(text);
    // Without these three records the text is refused, while the others may be missing. Version 4
    // passes, 5 does not.
    if (!data || !data->Currencies || !data->StatLevels || !data->Stage || data->Version >= 5)
        throw InvalidDataError("The game snapshot is incomplete or from a newer game version.");
    return std::move(*data);
}

// The parsed result is thrown away; what counts is the exception, which stops Read before it moves
// or creates files.
void SaveSystem::ValidateSnapshot(const std::string& text) { DeserializeSnapshot(text); }

int64_t SaveSystem::GetSavedUtcTicks(const GameSaveData* snapshot) {
    if (!snapshot) return 0;
    // The tick field wins; the date text is the fallback when it is zero or negative.
    if (snapshot->LastSavedUtcTicks > 0) return snapshot->LastSavedUtcTicks;
    const std::optional<Engine::ParsedDateTime> parsed = Engine::TimeText::ParseDateTime(snapshot->SavedAtUtc);
    if (!parsed) return 0;
    // A text without a zone was written in device-local time.
    const int64_t offsetMinutes =
        parsed->utcOffsetMinutes ? *parsed->utcOffsetMinutes : Engine::Clock::Current().LocalUtcOffsetMinutes();
    // A local time of 10:00 with an offset of 540 minutes becomes 01:00 UTC.
    const int64_t utc = parsed->ticks - offsetMinutes * Engine::TimeText::TicksPerMinute;
    // A result outside the tick range becomes 0, which Load treats as an unknown save time.
    return utc >= 0 && utc <= Engine::TimeText::MaxTicks ? utc : 0;
}

bool SaveSystem::HasExistingProgress(const GameSaveData* snapshot) {
    if (!snapshot) return false;
    if (const auto& s = snapshot->StatLevels; s && (s->PowerLevel > 0 || s->SpeedLevel > 0 || s->MoneyLevel > 0))
        return true;
    // Stage 1 at level 1 is not progress; stage 2, or level 2, is.
    if (const auto& s = snapshot->Stage; s && (s->MaxStageNumber >= 2 || s->MaxLevel > 1)) return true;
    return false;
}

}  // namespace Quillfen::Utils
