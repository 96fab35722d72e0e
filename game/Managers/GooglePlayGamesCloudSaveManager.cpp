/*
 * Keeps one Google Play Games saved game in step with the local SQLite save. At launch
 * PrepareStartup may put the cloud copy into the local store, provided no GameManager exists yet.
 * After Bind, each reported snapshot marks a backup as pending, and Update or a move to the
 * background uploads it. One operation runs at a time: StartSync lists the slots, OpenMain and
 * ReadOpened fetch the cloud text, Reconcile picks a side and Commit writes. Service callbacks
 * carry the operation's token and account and do nothing once IsCurrent rejects them. During
 * gameplay a winning cloud copy is left for the next cold start.
 */
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesLeaderboardManager.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SQLiteSaveStore.h"
#include "game/Utils/SaveErrors.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::Managers {

using Platform::Bytes;
using Platform::GamesRequestStatus;
using Platform::GamesService;
using Utils::CloudSaveChoice;
using Utils::CloudSavePolicy;
using Utils::CloudSaveStamp;
using Utils::GameSaveData;

namespace {

// The deadlines, checkpoints and retry times below are all readings of this clock. Wall time from
// Clock::UtcNow goes only to the policy that compares saves, so the two must not be mixed.
double Now() { return Engine::Time::realtimeSinceStartup; }
bool Online() { return Engine::Application::internetReachable; }

std::string TextOf(const GameSaveData& snapshot) { return snapshot.ToJsonText(); }

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The result points into the snapshot, so it is valid only while that snapshot lives and keeps its
// stamp. Null stands for no snapshot as well as for a snapshot without a stamp.
const CloudSaveStamp* StampOf(const GameSaveData* snapshot) {
    return snapshot && snapshot->CloudSave ? &*snapshot->CloudSave : nullptr;
}

// The store the game loads from, whether or not the save system exists yet.
Utils::SQLiteSaveStore CloudStore() {
    if (auto* saves = Utils::SaveSystem::Instance()) return saves->Store();
    // Before the save system exists: the same paths, from its default file name.
    return Utils::SaveSystem::StoreFor(Utils::SaveSystem::DefaultFileName);
}

// One side of a deferred restore: the snapshot examined then.
struct DeferredSnapshot {
    std::string snapshotId;
    std::string profileId;
    int64_t revision = 0;
};

struct DeferredRestore {
    std::string account;
    DeferredSnapshot cloud;
    DeferredSnapshot local;
};

nlohmann::ordered_json ToJson(const DeferredSnapshot& d) {
    return {{"SnapshotId", d.snapshotId}, {"ProfileId", d.profileId}, {"Revision", d.revision}};
}

// Damaged input gives blanks instead of failing: anything but an object yields empty ids, which
// ReadDeferredRestore then rejects. A Revision that is missing or not an integer becomes 0, so any
// later revision of the same profile counts as grown from it.
DeferredSnapshot SnapshotFromJson(const nlohmann::json& j) {
    if (!j.is_object()) return {};
    const auto revision = j.find("Revision");
    return {j.value("SnapshotId", ""), j.value("ProfileId", ""),
            revision != j.end() && revision->is_number_integer() ? revision->get<int64_t>() : 0};
}

DeferredSnapshot Examined(const CloudSaveStamp& stamp) { return {stamp.SnapshotId, stamp.ProfileId, stamp.Revision}; }

std::optional<DeferredRestore> ReadDeferredRestore() {
    const std::string text =
        Engine::PlayerPrefs::GetString(GooglePlayGamesCloudSaveManager::DeferredRestoreKey, "");
    if (text.empty()) return std::nullopt;
    // With the last argument false, broken text gives a discarded value instead of an exception.
    // That value is not an object, so the next check treats it as no deferral.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("Cloud") || !j.contains("Local")) return std::nullopt;
    DeferredRestore d{j.value("AccountId", ""), SnapshotFromJson(j["Cloud"]), SnapshotFromJson(j["Local"])};
    if (d.account.empty() || d.cloud.snapshotId.empty() || d.local.snapshotId.empty()) return std::nullopt;
    return d;
}

// Saved at once because the record is meant for the next launch, and the process may end before
// anything else flushes the preferences.
void WriteDeferredRestore(const DeferredRestore& d) {
    const nlohmann::ordered_json j{{"AccountId", d.account}, {"Cloud", ToJson(d.cloud)}, {"Local", ToJson(d.local)}};
    Engine::PlayerPrefs::SetString(GooglePlayGamesCloudSaveManager::DeferredRestoreKey, j.dump());
    Engine::PlayerPrefs::Save();
}

void ClearDeferredRestore() {
    // Without a stored record there is nothing to remove, and the preferences are not written
    // needlessly.
    if (!Engine::PlayerPrefs::HasKey(GooglePlayGamesCloudSaveManager::DeferredRestoreKey)) return;
    Engine::PlayerPrefs::DeleteKey(GooglePlayGamesCloudSaveManager::DeferredRestoreKey);
    Engine::PlayerPrefs::Save();
}

// The snapshot is the one examined or grew from it in the same history (also once the examined id
// has aged out of its ancestors).
bool GrewFrom(const CloudSaveStamp& stamp, const DeferredSnapshot& examined) {
    if (stamp.SnapshotId == examined.snapshotId) return true;
    if (std::find(stamp.Ancestors.begin(), stamp.Ancestors.end(), examined.snapshotId) != stamp.Ancestors.end())
        return true;
    // Last resort once the ancestor list is no help. If profile P was examined at revision 12, a
    // stamp of P at revision 15 passes, while one at revision 12 with another id does not. An
    // empty profile id would match other empty ones, so it is excluded.
    return !examined.profileId.empty() && stamp.ProfileId == examined.profileId && stamp.Revision > examined.revision;
}

// The deferral still stands when both copies are the ones examined then, or grew from them.
bool DeferralApplies(const std::optional<DeferredRestore>& d, const std::string& account, const CloudSaveStamp* local,
                     const CloudSaveStamp* cloud) {
    // A record made under another account is ignored here, so signing in as someone else does not
    // trigger its restore.
    if (!d || !local || !cloud || d->account != account) return false;
    if (!CloudSavePolicy::IsValid(local) || !CloudSavePolicy::IsValid(cloud)) return false;
    // A local copy that already grew from the cloud copy has nothing to restore.
    if (CloudSavePolicy::DescendsFrom(local, cloud)) return false;
    // Both sides have to match. If either copy was replaced by an unrelated history, the earlier
    // decision says nothing about the present pair and Reconcile falls back on the usual choice.
    return GrewFrom(*cloud, d->cloud) && GrewFrom(*local, d->local);
}

}  // namespace

void RegisterGooglePlayGamesHooks() {
    // The phase matters: Reconcile may replace the store only while no GameManager exists, and
    // that object's creation is registered for after the first scene has loaded.
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 0, "GooglePlayGamesCloudSaveManager.Bootstrap",
                                &GooglePlayGamesCloudSaveManager::Bootstrap);
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 1, "GooglePlayGamesLeaderboardManager.Bootstrap",
                                &GooglePlayGamesLeaderboardManager::Bootstrap);
}

// --- statics ---

void GooglePlayGamesCloudSaveManager::Bootstrap() {
    // A static keeps its value if this hook runs again in the same process. It is cleared before
    // EnsureInstance because Awake starts PrepareStartup, which gives up when the flag is set.
    disabledForSession_ = false;
    EnsureInstance();
}

// The pointer is set by Awake and not here, so the result depends on AddComponent having run it.
// The callers in this class check for null.
GooglePlayGamesCloudSaveManager* GooglePlayGamesCloudSaveManager::EnsureInstance() {
    if (instance_) return instance_;
    auto* go = Engine::GameObject::Create("Google Play Games Cloud Saves");
    Engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<GooglePlayGamesCloudSaveManager>();
    return instance_;
}

// Lets other startup code wait, one check per frame, until the store is settled. PrepareStartup
// sets startupComplete_ on its failure paths too, and disabling the session also ends the wait.
// Loading the save before this returns could mean reading data that is about to be replaced.
Engine::Routine GooglePlayGamesCloudSaveManager::WaitForStartup() {
    while (true) {
        auto* manager = EnsureInstance();
        if (disabledForSession_ || (manager && manager->startupComplete_)) co_return;
        co_await Engine::NextFrame{};
    }
}

void GooglePlayGamesCloudSaveManager::Bind(GameManager* owner, Utils::SaveSystem* saves) {
    if (disabledForSession_ || !owner || !saves) return;
    // A debug run that skips or deletes the save starts from blank progress. Leaving it unbound
    // keeps that progress away from the cloud copy.
    if (owner->SkipSaveLoadOnStartup() || owner->DeleteSaveBeforeLoad()) return;
    if (auto* manager = EnsureInstance()) manager->BindInternal(owner, saves);
}

void GooglePlayGamesCloudSaveManager::DisableForCurrentSession() {
    // Set before the cancel, so StartSync and IsCurrent already refuse work while the running
    // operation is wound up. It holds until Bootstrap runs again.
    disabledForSession_ = true;
    if (instance_ && instance_->busy_) instance_->CancelOperation("Cloud sync disabled for local reset");
}

// Checks the bytes by hand before they are parsed, so a damaged download is refused as a whole.
// Each pass reads a lead byte, collects its continuation bytes into one code point and then tests
// the range. Empty input returns true; DecodeRemote has already turned that away.
bool GooglePlayGamesCloudSaveManager::IsStrictUtf8(const Bytes& bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const uint8_t c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra and must be inside the array. For E2 82
        // with the third byte cut off, 0 + 2 >= 2 and the text is refused before reading past the
        // end.
        if (i + static_cast<size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            const uint8_t cc = bytes[i + static_cast<size_t>(k)];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC, which passes. C0 80 decodes to 0, below the
        // two-byte minimum 0x80, and is refused as overlong. ED A0 80 gives the surrogate 0xD800
        // and F4 90 80 80 gives 0x110000, so both are refused too.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// True only when every value tested still has its starting value, 100 diamonds included: a save
// with 99 or 101 is real progress. If the game's starting values change, these must change with
// them, or new saves will no longer yield to a cloud copy. Missing stage, stat or currency data
// counts as not fresh, so an incomplete save is not given up lightly.
bool GooglePlayGamesCloudSaveManager::IsFreshPlaceholder(const GameSaveData& s) {
    if (s.TutorialStep != 0) return false;
    if (!s.Stage || s.Stage->StageNumber != 1 || s.Stage->Level != 1 || s.Stage->MaxStageNumber != 1 ||
        s.Stage->MaxLevel != 1)
        return false;
    if (!s.StatLevels || s.StatLevels->PowerLevel != 0 || s.StatLevels->SpeedLevel != 0 ||
        s.StatLevels->MoneyLevel != 0)
        return false;
    if (!s.Currencies || s.Currencies->Money != 0 || s.Currencies->Diamond != 100 || s.Currencies->Orange != 0 ||
        s.Currencies->RebirthGem != 0)
        return false;
    // Shop and rebirth data may be absent in an untouched save, so only actual content counts
    // against it.
    if (s.Shop && !s.Shop->PurchasedItemIds.empty()) return false;
    if (s.Rebirth && s.Rebirth->Level != 0) return false;
    return true;
}

// --- lifetime ---

void GooglePlayGamesCloudSaveManager::Awake() {
    // A second copy removes itself and returns before starting PrepareStartup, so two syncs never
    // run side by side.
    if (instance_ && instance_ != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    GooglePlayGamesLeaderboardManager::EnsureInstance();
    StartRoutine(PrepareStartup());
}

void GooglePlayGamesCloudSaveManager::OnDestroy() {
    Unsubscribe();
    ReleaseOpenHandles();
    // A duplicate destroyed by Awake also comes through here and must not clear the pointer to the
    // live one.
    if (instance_ == this) instance_ = nullptr;
}

Engine::Routine GooglePlayGamesCloudSaveManager::PrepareStartup() {
    // One deadline covers both waits. If StartupWaitSeconds were 10 and sign-in took 4 seconds,
    // the sync would have 6 left, so the player's wait does not add up.
    const double startupDeadline = Now() + StartupWaitSeconds;
    while (GamesService::Current() && !disabledForSession_ && Online() && CurrentAccount().empty() && Now() < startupDeadline)
        co_await Engine::NextFrame{};
    // Offline or not signed in, the game goes ahead with the local save. A later sync then starts
    // from Update.
    if (disabledForSession_ || !Online() || CurrentAccount().empty()) {
        startupComplete_ = true;
        co_return;
    }
    StartSync(true);
    while (busy_ && Now() < startupDeadline) co_await Engine::NextFrame{};
    // Cancelling before startupComplete_ is set matters: it retires the token, so a late reply
    // cannot replace the store after the game has begun to load from it.
    if (busy_) CancelOperation("Cloud startup timed out; using the local save");
    startupComplete_ = true;
}

void GooglePlayGamesCloudSaveManager::BindInternal(GameManager* owner, Utils::SaveSystem* saves) {
    // Dropped first so that binding again does not leave the old handler connected and report each
    // save twice.
    Unsubscribe();
    owner_ = Engine::Ref<GameManager>(owner);
    saves_ = Engine::Ref<Utils::SaveSystem>(saves);
    Engine::Ref<GooglePlayGamesCloudSaveManager> self(this);
    snapshotSavedConnection_ = saves->SnapshotSaved.Add([self](const std::string& text) {
        if (self) self->OnSnapshotSaved(text);
    });
    nextCheckpoint_ = Now() + CheckpointSeconds;
    // Saving right after connecting the handler supplies latestSnapshot_, the local side that
    // Reconcile uses during gameplay. If the save fails, restoreOnNextLaunch_ blocks uploads for
    // the rest of the run.
    if (!saves->Save()) {
        status_ = "Cloud backup paused because the local save failed";
        restoreOnNextLaunch_ = true;
    }
}

void GooglePlayGamesCloudSaveManager::Unsubscribe() {
    if (auto* saves = saves_.get()) saves->SnapshotSaved.Remove(snapshotSavedConnection_);
    snapshotSavedConnection_ = {};
}

// --- triggers ---

void GooglePlayGamesCloudSaveManager::Update() {
    if (disabledForSession_) return;
    // Comes before the binding and pause checks, so a request that never answers is ended even
    // when no save system is bound.
    if (busy_ && Now() >= deadline_) CancelOperation("Cloud request timed out; SQLite remains saved");
    auto* saves = saves_.get();
    auto* owner = owner_.get();
    if (!saves || !owner || owner->DisableAutoSave() || paused_) return;
    // The next time is counted from now and not from the missed one, so a long stall leads to one
    // checkpoint instead of a burst.
    if (Now() >= nextCheckpoint_) {
        nextCheckpoint_ = Now() + CheckpointSeconds;
        // The periodic checkpoint acts on no result, so its disk work leaves the frame.
        saves->SaveInBackground();
    }
    // Each condition holds back a retry: startup still deciding, an operation running, a cloud
    // copy waiting for the next launch, nothing new to send, no network, or the pause that Finish
    // sets through nextAttempt_.
    if (startupComplete_ && !busy_ && !restoreOnNextLaunch_ && pendingBackup_ && Online() && Now() >= nextAttempt_ &&
        !CurrentAccount().empty())
        StartSync(false);
}

void GooglePlayGamesCloudSaveManager::OnApplicationPause(bool paused) {
    // Set before Save, because OnSnapshotSaved uploads straight away only when it sees paused_ as
    // true. On return, nextAttempt_ goes to 0 so a pending backup need not wait out its delay.
    paused_ = paused;
    auto* saves = saves_.get();
    auto* owner = owner_.get();
    if (disabledForSession_ || !saves || !owner || owner->DisableAutoSave()) return;
    if (paused)
        saves->Save();
    else
        nextAttempt_ = 0;
}

void GooglePlayGamesCloudSaveManager::OnSnapshotSaved(const std::string& text) {
    // Only the newest text is kept. Each save is a whole snapshot, so older ones waiting for
    // upload are simply superseded.
    latestSnapshot_ = text;
    pendingBackup_ = true;
    // Going to the background: upload while the app may still run.
    if (paused_ && !busy_ && startupComplete_ && !restoreOnNextLaunch_ && Online()) StartSync(false);
}

// --- operations ---

std::string GooglePlayGamesCloudSaveManager::CurrentAccount() const {
    // An exception from the service counts as signed out. Callers need only test for an empty id.
    try {
        auto service = GamesService::Current();
        if (!service || !service->IsAuthenticated()) return {};
        return service->GetUserId();
    } catch (...) {
        return {};
    }
}

// Every service callback asks this before touching state. The token rules out replies to finished
// or cancelled operations, and the account check rules out a user switch midway. In that second
// case nobody calls Finish; busy_ is freed when the deadline passes.
bool GooglePlayGamesCloudSaveManager::IsCurrent(int32_t token, const std::string& account) const {
    return !IsDestroyed() && busy_ && !disabledForSession_ && token == operation_ && account == CurrentAccount();
}

// Turns an exception into a normal failure. Without it an error would escape into the service's
// callback and leave busy_ set until the deadline.
void GooglePlayGamesCloudSaveManager::Guard(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Fail(e.what());
    } catch (...) {
        Fail("Unknown error");
    }
}

void GooglePlayGamesCloudSaveManager::StartSync(bool duringStartup) {
    const std::string account = CurrentAccount();
    auto service = GamesService::Current();
    if (busy_ || disabledForSession_ || !Online() || account.empty() || !service) return;
    busy_ = true;
    // The token belongs to this operation alone. If operation 7 is cancelled the counter becomes 8
    // and the next sync runs as 9, so replies still carrying 7 are ignored.
    const int32_t token = ++operation_;
    conflicts_ = 0;
    // Covers the whole chain from listing to commit; the steps in between do not extend it.
    deadline_ = Now() + OperationSeconds;
    status_ = "Checking Google backup";
    Engine::Ref<GooglePlayGamesCloudSaveManager> self(this);
    Guard([&] {
        service->FetchAllSavedGames(
            Platform::SavedGameDataSource::ReadNetworkOnly,
            [self, token, account, duringStartup](GamesRequestStatus status,
                                                  const std::optional<std::vector<Platform::SavedGameInfo>>& list) {
                if (self && self->IsCurrent(token, account)) self->OnListed(token, account, duringStartup, status, list);
            });
    });
}

void GooglePlayGamesCloudSaveManager::OnListed(int32_t token, const std::string& account, bool duringStartup,
                                               GamesRequestStatus status,
                                               const std::optional<std::vector<Platform::SavedGameInfo>>& list) {
    if (status != GamesRequestStatus::Success || !list) return Fail(Platform::StatusName(status));
    // A missing slot is a normal result, not an error. Reconcile then runs with neither cloud data
    // nor a handle.
    const bool found = std::any_of(list->begin(), list->end(),
                                   [](const Platform::SavedGameInfo& info) { return info.name == SaveSlot; });
    Guard([&] {
        if (found)
            OpenMain(token, account,
                     [this, token, account, duringStartup](const Handle& game) {
                         // Plain this is enough here, because OpenMain calls the step only after
                         // checking its own Ref.
                         ReadOpened(token, account, duringStartup, game);
                     });
        else
            Reconcile(token, account, duringStartup, nullptr, std::nullopt, nullptr);
    });
}

void GooglePlayGamesCloudSaveManager::ReadOpened(int32_t token, const std::string& account, bool duringStartup,
                                                 const Handle& game) {
    auto service = GamesService::Current();
    if (!service) return Fail("Games service unavailable");
    Engine::Ref<GooglePlayGamesCloudSaveManager> self(this);
    service->ReadBinaryData(game, [self, token, account, duringStartup, game](GamesRequestStatus status,
                                                                            const std::optional<Bytes>& data) {
        if (!self || !self->IsCurrent(token, account)) return;
        if (status != GamesRequestStatus::Success || !data) return self->Fail(Platform::StatusName(status));
        self->Guard([&] {
            // The slot exists but holds nothing, so there is no cloud side to compare. The handle
            // is still passed on, which lets Commit write into it directly.
            if (data->empty()) return self->Reconcile(token, account, duringStartup, game, std::nullopt, nullptr);
            const std::string text = self->DecodeRemote(data, account);
            const GameSaveData cloud = Utils::SaveSystem::DeserializeSnapshot(text);
            self->Reconcile(token, account, duringStartup, game, text, &cloud);
        });
    });
}

void GooglePlayGamesCloudSaveManager::OpenMain(int32_t token, const std::string& account,
                                               std::function<void(const Handle&)> then) {
    auto service = GamesService::Current();
    if (!service) return Fail("Games service unavailable");
    Engine::Ref<GooglePlayGamesCloudSaveManager> self(this);
    service->OpenWithManualConflictResolution(
        SaveSlot, Platform::SavedGameDataSource::ReadNetworkOnly, true,
        [self, token, account](const std::shared_ptr<Platform::ConflictResolver>& resolver, const Handle& first,
                               const Bytes& firstData, const Handle& second, const Bytes& secondData) {
            // These handles are not in openHandles_ yet, so a stale callback has to close them
            // itself or nobody will.
            if (!self || !self->IsCurrent(token, account)) {
                Release(first);
                Release(second);
                return;
            }
            self->OnConflict(token, account, resolver, first, firstData, second, secondData);
        },
        [self, token, account, then = std::move(then)](GamesRequestStatus status, const Handle& game) {
            if (!self || !self->IsCurrent(token, account)) return Release(game);
            if (status != GamesRequestStatus::Success || !game) return self->Fail(Platform::StatusName(status));
            // Recorded before the step runs, so that Finish closes the handle even if the step
            // throws.
            self->openHandles_.push_back(game);
            self->Guard([&] { then(game); });
        });
}

void GooglePlayGamesCloudSaveManager::OnConflict(int32_t token, const std::string& account,
                                                 const std::shared_ptr<Platform::ConflictResolver>& resolver,
                                                 const Handle& first, const Bytes& firstData, const Handle& second,
                                                 const Bytes& secondData) {
    // Both are recorded before the limit is checked, because the Fail on the next line must be
    // able to release them.
    openHandles_.push_back(first);
    openHandles_.push_back(second);
    // Settling one conflict can bring up another for the same open. The counter, reset by
    // StartSync, ends that loop.
    if (++conflicts_ > MaximumConflicts) return Fail("Too many concurrent cloud conflicts; retrying later");
    Guard([&] {
        if (firstData.empty() || secondData.empty()) {
            // An empty version never wins over one with data; the data must still be sound.
            Handle chosen = first;
            if (firstData.empty() && !secondData.empty()) {
                DecodeRemote(secondData, account);
                chosen = second;
            } else if (!firstData.empty()) {
                DecodeRemote(firstData, account);
            }
            resolver->ChooseMetadata(chosen);
            return;
        }
        const std::string firstText = DecodeRemote(firstData, account);
        const std::string secondText = DecodeRemote(secondData, account);
        const GameSaveData firstSnapshot = Utils::SaveSystem::DeserializeSnapshot(firstText);
        const GameSaveData secondSnapshot = Utils::SaveSystem::DeserializeSnapshot(secondText);
        const Utils::SaveProgress firstProgress = CloudSavePolicy::ProgressOf(firstSnapshot);
        const Utils::SaveProgress secondProgress = CloudSavePolicy::ProgressOf(secondSnapshot);
        // The first version takes the local place and the second the cloud place. Only Cloud makes
        // the second win; the other answers, Same included, keep the first.
        const CloudSaveChoice choice = CloudSavePolicy::Choose(StampOf(&firstSnapshot), StampOf(&secondSnapshot),
                                                               Engine::Clock::UtcNow(), &firstProgress, &secondProgress);
        const bool firstLoses = choice == CloudSaveChoice::Cloud;
        const Handle winner = firstLoses ? second : first;
        // The losing version is stored first, and the conflict is settled only in the follow-up
        // step. If the backup fails, the conflict stays open and both versions are still there for
        // the next attempt.
        BackupCloudBranch(token, account, firstLoses ? firstText : secondText,
                          [resolver, winner] { resolver->ChooseMetadata(winner); });
    });
}

// Refuses a download by throwing, so it has to be called under Guard, as both callers do. Size and
// encoding are tested before parsing, the stamp and its account after it.
std::string GooglePlayGamesCloudSaveManager::DecodeRemote(const std::optional<Bytes>& bytes,
                                                          const std::string& account) const {
    if (!bytes || bytes->empty() || bytes->size() > MaximumBytes)
        throw Utils::InvalidDataError("Invalid Google save size; no existing data was replaced");
    if (!IsStrictUtf8(*bytes)) throw Utils::InvalidDataError("Google save is not valid UTF-8; no existing data was replaced");
    std::string text(bytes->begin(), bytes->end());
    const GameSaveData snapshot = Utils::SaveSystem::DeserializeSnapshot(text);
    const CloudSaveStamp* stamp = StampOf(&snapshot);
    // IsValid comes first because the stamp may be null, and only then is its AccountId read.
    if (!CloudSavePolicy::IsValid(stamp) || account.empty() || stamp->AccountId != account)
        throw Utils::InvalidDataError("Unknown or wrong-account Google save; no existing data was replaced");
    return text;
}

void GooglePlayGamesCloudSaveManager::Reconcile(int32_t token, const std::string& account, bool duringStartup,
                                                const Handle& opened, const std::optional<std::string>& cloudText,
                                                const GameSaveData* cloud) {
    // Cold means nothing has loaded the save yet, so the store may be rewritten. If a GameManager
    // already exists, even a startup sync takes the gameplay path.
    const bool cold = duringStartup && GameManager::Instance() == nullptr;
    Utils::SQLiteSaveStore store = CloudStore();

    // At a cold start the disk holds the truth. During gameplay the last reported snapshot is used
    // instead, which may be absent if none has arrived.
    std::optional<std::string> localText =
        cold ? store.Read([](const std::string& text) { Utils::SaveSystem::ValidateSnapshot(text); })
             : latestSnapshot_;
    std::optional<GameSaveData> local;
    if (localText) {
        local = Utils::SaveSystem::DeserializeSnapshot(*localText);
        // A save from before cloud stamps gets a first one, based on its saved time, so that it
        // can be compared. This exists in memory only until the cold path writes it.
        if (!CloudSavePolicy::IsValid(StampOf(&*local)))
            local->CloudSave = CloudSavePolicy::First(Utils::SaveSystem::GetSavedUtcTicks(&*local));
    }
    const CloudSaveStamp* localStamp = local ? StampOf(&*local) : nullptr;
    const CloudSaveStamp* cloudStamp = StampOf(cloud);

    // An empty account id means not bound yet and may be claimed. Another account's id stops the
    // operation and blocks uploads for this run, so one player's progress does not overwrite
    // another's.
    if (localStamp && !localStamp->AccountId.empty() && localStamp->AccountId != account) {
        restoreOnNextLaunch_ = true;
        return Fail("Local progress belongs to a different Play Games account; it was not uploaded");
    }

    const Utils::SaveProgress localProgress = local ? CloudSavePolicy::ProgressOf(*local) : Utils::SaveProgress{};
    const Utils::SaveProgress cloudProgress = cloud ? CloudSavePolicy::ProgressOf(*cloud) : Utils::SaveProgress{};
    const CloudSaveChoice choice =
        cloud ? CloudSavePolicy::Choose(localStamp, cloudStamp, Engine::Clock::UtcNow(), local ? &localProgress : nullptr,
                                        &cloudProgress)
              : CloudSaveChoice::Local;
    const std::optional<DeferredRestore> deferred = ReadDeferredRestore();
    const bool deferralApplies = cloud && DeferralApplies(deferred, account, localStamp, cloudStamp);
    // This device saved again after the hold: both sides now hold play the other lacks, so the held
    // copy no longer simply wins and the usual choice decides.
    const bool playedSinceHold = cold && deferralApplies && localStamp->SnapshotId != deferred->local.snapshotId;
    // When this is true, a restore put off during an earlier session is carried out even if the
    // choice would now favour the local copy.
    const bool restoreHeld = deferralApplies && !playedSinceHold;
    if (playedSinceHold) {
        const bool further = CloudSavePolicy::CompareProgress(localProgress, cloudProgress) != 0;
        Engine::Debug::LogWarning(
            std::string("[Cloud Save] This device and the held Google copy both moved on; kept ") +
            (choice == CloudSaveChoice::Cloud
                 ? std::string("the Google copy (") + (further ? "further progress" : "saved later") +
                       ") and this device's progress"
                 : std::string("this device's progress (") + (further ? "further" : "saved later") + ") and the Google copy") +
            " in the recovery table.");
    }

    // A placeholder yields to real cloud progress, not to its own earlier upload.
    const bool placeholderYields = local && IsFreshPlaceholder(*local) && choice != CloudSaveChoice::Same &&
                                   !CloudSavePolicy::DescendsFrom(localStamp, cloudStamp);
    if (cloud && (!local || placeholderYields || choice == CloudSaveChoice::Cloud || restoreHeld)) {
        if (cold) {
            // A copy is edited because the cloud snapshot is const. Naming its own snapshot id as
            // its base records that the local save now descends from that cloud version.
            GameSaveData restored = *cloud;
            restored.CloudSave->BaseCloudSnapshotId = restored.CloudSave->SnapshotId;
            // The deferral is cleared only after this succeeds. If the replacement throws, the
            // record survives and the next launch tries again.
            store.ReplaceWithRecovery(TextOf(restored));
            ClearDeferredRestore();
            return Finish("Restored Google progress before gameplay");
        }
        // Swapping the data under a running game is avoided: uploads stop for this run and the
        // examined pair is recorded. The next cold start uses that record to finish the restore.
        restoreOnNextLaunch_ = true;
        if (localStamp) WriteDeferredRestore({account, Examined(*cloudStamp), Examined(*localStamp)});
        return Finish("Newer Google progress retained for the next startup; local progress is unchanged");
    }
    if (cloud && local && choice == CloudSaveChoice::AccountMismatch) return Fail("Cloud account mismatch");

    if (cold) {
        if (local) {
            // Binds the local save to the signed-in account, so a later sync under a different
            // account is refused.
            local->CloudSave->AccountId = account;
            // The cloud already holds this snapshot, so it becomes the base on which later local
            // saves count as successors.
            if (choice == CloudSaveChoice::Same) local->CloudSave->BaseCloudSnapshotId = cloudStamp->SnapshotId;
            if (choice == CloudSaveChoice::Local && cloud && CloudSavePolicy::IsDiverged(localStamp, cloudStamp)) {
                // The copy that lost is kept beside this one, and the next upload supersedes it
                // instead of a later start deciding the same question again on newer times.
                store.KeepRecoveryCopy(cloudText ? *cloudText : TextOf(*cloud));
                local->CloudSave->BaseCloudSnapshotId = cloudStamp->SnapshotId;
            }
            store.Write(TextOf(*local));
            // The two copies come from different histories and the local one won. Remembering
            // exactly this pair lets ReconcileWarm upload over that cloud snapshot, and no other
            // foreign one, in this run.
            if (choice == CloudSaveChoice::Local && cloud && local->CloudSave->ProfileId != cloudStamp->ProfileId) {
                approvedLocalProfile_ = local->CloudSave->ProfileId;
                approvedRemoteSnapshot_ = cloudStamp->SnapshotId;
            }
        }
        if (deferred && !restoreHeld) ClearDeferredRestore();
        Finish("Local progress ready; gameplay checkpoints will back it up");
        // Has to come after Finish, which sets a delay. Resetting it lets the first gameplay save
        // be uploaded at once.
        nextAttempt_ = 0;
        return;
    }
    if (!local) return Finish("Waiting for the first gameplay save");
    ReconcileWarm(token, account, opened, cloudText, cloud, *localText, std::move(*local), choice);
}

void GooglePlayGamesCloudSaveManager::ReconcileWarm(int32_t token, const std::string& account, const Handle& opened,
                                                    const std::optional<std::string>& cloudText,
                                                    const GameSaveData* cloud, std::string localText,
                                                    GameSaveData local, CloudSaveChoice choice) {
    auto* saves = saves_.get();
    if (!saves) return Finish("Waiting for the first gameplay save");
    const CloudSaveStamp* cloudStamp = StampOf(cloud);
    // An unrelated history in the cloud is not overwritten during play unless the cold start
    // approved this very pair. A cloud snapshot that has changed since then no longer matches and
    // waits for the next launch.
    if (cloud && local.CloudSave->ProfileId != cloudStamp->ProfileId &&
        !(approvedLocalProfile_ == local.CloudSave->ProfileId && approvedRemoteSnapshot_ == cloudStamp->SnapshotId)) {
        restoreOnNextLaunch_ = true;
        return Finish("Different save histories will be reconciled on the next cold startup");
    }
    if (choice == CloudSaveChoice::Same) {
        saves->MarkGoogleBackupAcknowledged(local.CloudSave->SnapshotId, account);
        // A newer save may have arrived while the request was under way. If so the texts differ
        // and the backup stays pending.
        pendingBackup_ = latestSnapshot_ != localText;
        return Finish("Google backup is current");
    }
    // The binding must be on disk before the upload. Saving produces a new snapshot through
    // OnSnapshotSaved, so text and data are read again; the old text would lack the account id and
    // Commit would reject it.
    if (local.CloudSave->AccountId != account) {
        if (!saves->BindGoogleAccount(account) || !saves->Save())
            return Fail("Cannot save cloud account binding locally");
        if (!latestSnapshot_) return Fail("Cannot save cloud account binding locally");
        localText = *latestSnapshot_;
        local = Utils::SaveSystem::DeserializeSnapshot(localText);
    }
    Engine::Ref<GooglePlayGamesCloudSaveManager> self(this);
    Step goOn = [self, token, account, opened, localText] {
        // This step may run much later, after a recovery upload, so it checks again that the
        // operation is still the current one.
        if (!self || !self->IsCurrent(token, account)) return;
        self->Guard([&] {
            // With a handle the upload goes ahead. Otherwise the slot is opened and read, and
            // Reconcile runs a second time, now with a handle, so this detour is taken once.
            if (opened) return self->Commit(token, account, opened, localText);
            // The list did not show the slot, but another device may have made it since: read what
            // was opened and decide again before anything is committed over it.
            self->OpenMain(token, account,
                           [self, token, account](const Handle& game) { self->ReadOpened(token, account, false, game); });
        });
    };
    // When both sides hold play the other lacks, the cloud version is copied to a recovery slot
    // before the upload replaces it.
    if (cloud && cloudText && CloudSavePolicy::IsDiverged(StampOf(&local), cloudStamp))
        return BackupCloudBranch(token, account, *cloudText, goOn);
    goOn();
}

// Writes the text to a separate saved game and runs the given step only once that commit has
// succeeded. Any failure ends the operation instead, so nothing is overwritten without its copy.
void GooglePlayGamesCloudSaveManager::BackupCloudBranch(int32_t token, const std::string& account,
                                                        const std::string& text, Step then) {
    auto service = GamesService::Current();
    if (!service) return Fail("Games service unavailable");
    const GameSaveData snapshot = Utils::SaveSystem::DeserializeSnapshot(text);
    const CloudSaveStamp* stamp = StampOf(&snapshot);
    // The slot name comes from the snapshot id, so repeating the backup after a failed attempt
    // reuses the same slot.
    const std::string name = std::string(RecoveryPrefix) + (stamp ? stamp->SnapshotId : std::string());
    Engine::Ref<GooglePlayGamesCloudSaveManager> self(this);
    service->OpenWithAutomaticConflictResolution(
        name, Platform::SavedGameDataSource::ReadNetworkOnly, Platform::ConflictResolutionStrategy::UseOriginal,
        [self, token, account, data = BytesOf(text), then = std::move(then)](GamesRequestStatus status,
                                                                              const Handle& game) {
            if (!self || !self->IsCurrent(token, account)) return Release(game);
            if (status != GamesRequestStatus::Success || !game)
                return self->Fail(std::string("Cannot preserve cloud recovery copy: ") + Platform::StatusName(status));
            self->openHandles_.push_back(game);
            auto service = GamesService::Current();
            if (!service) return self->Fail("Games service unavailable");
            service->CommitUpdate(game, "Automatic conflict recovery backup", data,
                                  [self, token, account, then](GamesRequestStatus status, const Handle&) {
                                      if (!self || !self->IsCurrent(token, account)) return;
                                      if (status != GamesRequestStatus::Success)
                                          return self->Fail(std::string("Recovery backup failed: ") +
                                                            Platform::StatusName(status));
                                      self->Guard(then);
                                  });
        });
}

void GooglePlayGamesCloudSaveManager::Commit(int32_t token, const std::string& account, const Handle& game,
                                             const std::string& text) {
    const Bytes data = BytesOf(text);
    // The size is tested in bytes of the final text, before anything is sent. The local save is
    // not affected by a refusal.
    if (data.size() > MaximumBytes) return Fail("Save exceeds Google's 3 MB limit; SQLite remains safe");
    const GameSaveData snapshot = Utils::SaveSystem::DeserializeSnapshot(text);
    const CloudSaveStamp* stamp = StampOf(&snapshot);
    // A last check just before the upload, made on the very text that will be sent.
    if (!stamp || stamp->AccountId != account) return Fail("Upload account mismatch");
    auto service = GamesService::Current();
    if (!service) return Fail("Games service unavailable");
    const std::string description = "Stage " + std::to_string(snapshot.Stage->StageNumber) + "-" +
                                    std::to_string(snapshot.Stage->Level);
    Engine::Ref<GooglePlayGamesCloudSaveManager> self(this);
    service->CommitUpdate(game, description, data,
                          [self, token, account, text, snapshotId = stamp->SnapshotId](GamesRequestStatus status,
                                                                                       const Handle&) {
                              if (!self || !self->IsCurrent(token, account)) return;
                              if (status != GamesRequestStatus::Success)
                                  return self->Fail(Platform::StatusName(status));
                              // The save system may be gone by the time the reply arrives. Then
                              // only the acknowledgement is skipped.
                              if (auto* saves = self->saves_.get())
                                  saves->MarkGoogleBackupAcknowledged(snapshotId, account);
                              // If snapshot B was saved while A was uploading, the texts differ
                              // and B stays pending for the next attempt.
                              self->pendingBackup_ = self->latestSnapshot_ != text;
                              self->Finish("Gameplay snapshot saved through Google Play Games");
                          });
}

// --- ending an operation ---

void GooglePlayGamesCloudSaveManager::Finish(const std::string& message) {
    // Shared ending for success, failure and cancellation. It frees busy_, closes the handles and
    // holds back the next attempt for one checkpoint interval, so a lasting failure is not retried
    // every frame.
    busy_ = false;
    ReleaseOpenHandles();
    status_ = message;
    nextAttempt_ = Now() + CheckpointSeconds;
}

void GooglePlayGamesCloudSaveManager::Fail(const std::string& message) {
    // pendingBackup_ is left as it was, so a failed upload is tried again after the delay.
    Finish("Cloud backup postponed: " + message);
    Engine::Debug::LogWarning("[Cloud Save] " + status_ +
                              ". Local SQLite saving is unaffected. Check that Saved Games is enabled in Play Console.");
}

void GooglePlayGamesCloudSaveManager::CancelOperation(const std::string& message) {
    // Raised before Finish so that replies still on their way no longer match, even if a new sync
    // starts at once.
    ++operation_;
    Finish(message);
    Engine::Debug::LogWarning("[Cloud Save] " + message);
}

void GooglePlayGamesCloudSaveManager::Release(const Handle& game) {
    // Tolerates null, as well as handles that are already closed, because the list can hold both
    // used and unused ones.
    if (!game || !game->IsOpen() || !game->HasUnderlyingSnapshot()) return;
    auto service = GamesService::Current();
    if (!service) return;
    try {
        service->DiscardAndClose(game);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[Cloud Save] Could not release an unused snapshot handle: ") + e.what());
    }
}

void GooglePlayGamesCloudSaveManager::ReleaseOpenHandles() {
    // The list is emptied before the handles are closed, so a nested call finds nothing left to
    // release twice.
    std::vector<Handle> handles;
    handles.swap(openHandles_);
    for (const auto& game : handles) Release(game);
}

}  // namespace Quillfen::Managers
