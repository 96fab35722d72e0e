/*
 * Counts the day's progress on a fixed set of missions and pays season pass XP for the milestones
 * reached. Events from battle, stages, rebirth and the mine lead to AddProgress; ClaimNext then
 * pays the milestones one by one, in order, with a separate counter for the VIP's second claim. XP
 * leaves only as an event. The calls that add, claim or save run CheckDailyReset before they touch
 * the states, since a new local day replaces them all.
 */
#include "game/Managers/DailyMissionManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Text/TimeText.h"

#include "game/AdsKit/GameAnalytics.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/StageManager.h"
#include "game/Minigames/MineMinigameController.h"

namespace Quillfen::Managers {

namespace {

const char* MissionTypeName(Data::DailyMissionType type) {
    switch (type) {
        case Data::DailyMissionType::SlayMonsters: return "SlayMonsters";
        case Data::DailyMissionType::ClearStages: return "ClearStages";
        case Data::DailyMissionType::Ascend: return "Ascend";
        case Data::DailyMissionType::PlayDungeonMine: return "PlayDungeonMine";
    }
    return "Unknown";
}

Data::DailyMissionProgressState ZeroState(int type) { return Data::DailyMissionProgressState{type, 0, 0, 0}; }

// The record's copy: every count raised to at least 0.
Data::DailyMissionProgressState SanitizedCopy(const Data::DailyMissionProgressState& s) {
    return Data::DailyMissionProgressState{s.MissionType, std::max(0, s.Progress), std::max(0, s.ClaimedMilestones),
                                           std::max(0, s.VipClaimedMilestones)};
}

}  // namespace

int DailyMissionManager::DailyMissionDefinition::TotalXp() const {
    return std::accumulate(XpRewards.begin(), XpRewards.end(), 0);
}

const std::array<DailyMissionManager::DailyMissionDefinition, DailyMissionManager::MissionTypeCount>&
DailyMissionManager::Definitions() {
    // The rows must follow the enum values: GetDefinition uses the value as an index, and
    // EnsureMissionStates expects type i at place i. Milestones must rise, and XpRewards needs one
    // entry per milestone, because a milestone's index also picks its XP.
    static const std::array<DailyMissionDefinition, MissionTypeCount> table{{
        {DailyMissionType::SlayMonsters, "Slay Monsters", {100, 300, 700, 2000, 10000, 20000, 50000, 100000},
         {5, 5, 5, 5, 10, 10, 20, 20}},
        {DailyMissionType::ClearStages, "Clear Stages", {5, 15, 50, 100, 300}, {5, 5, 10, 10, 20}},
        {DailyMissionType::Ascend, "Ascend", {1, 3, 4, 5, 6}, {5, 10, 10, 10, 10}},
        {DailyMissionType::PlayDungeonMine, "Play Dungeon (Mine)", {1, 2}, {10, 10}},
    }};
    return table;
}

const DailyMissionManager::DailyMissionDefinition& DailyMissionManager::GetDefinition(DailyMissionType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= MissionTypeCount) throw std::out_of_range("missionType: Unknown daily mission type.");
    return Definitions()[static_cast<size_t>(index)];
}

// Falls back from the registered manager to one found in the scene, and then to a new object, so a
// caller may ask before any Awake has run.
DailyMissionManager* DailyMissionManager::Instance() {
    if (instance_) return instance_;
    if (auto* found = Engine::GameObject::FindObjectOfType<DailyMissionManager>()) return found;
    return Engine::GameObject::Create("DailyMissionManager")->AddComponent<DailyMissionManager>();
}

std::string DailyMissionManager::TodayString() { return Engine::TimeText::FormatDate(Engine::Clock::LocalNow()); }

// Counts from the lowest milestone and stops at the first one above the progress, which is why the
// list must be ascending. Slay Monsters at 750 has passed 100, 300 and 700, so the result is 3.
int DailyMissionManager::GetReachedMilestoneCount(const DailyMissionDefinition& definition, int progress) {
    int reached = 0;
    while (reached < static_cast<int>(definition.Milestones.size()) &&
           definition.Milestones[static_cast<size_t>(reached)] <= progress)
        ++reached;
    return reached;
}

int DailyMissionManager::ClampProgress(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

void DailyMissionManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
    EnsureMissionStates();
    EnsureResetDate();
}

void DailyMissionManager::Update() { CheckDailyReset(); }

void DailyMissionManager::OnDestroy() {
    Unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void DailyMissionManager::Initialize(Data::GameConfigPtr, Combat::AutoBattleManager* battles, StageManager* stages,
                                     RebirthManager* rebirths, Minigames::MineMinigameController* mine) {
    // The old connections must go while the old source pointers are still held. Without this, a
    // second call would leave the first handlers in place and count each kill twice.
    Unsubscribe();
    autoBattleManager_ = battles;
    stageManager_ = stages;
    rebirthManager_ = rebirths;
    mineMinigameController_ = mine;
    if (battles)
        slainConnection_ = battles->MonstersSlain().Add([this](int count) { AddProgress(DailyMissionType::SlayMonsters, count); });
    if (stages)
        clearedConnection_ = stages->StageCleared().Add([this](int, int) { AddProgress(DailyMissionType::ClearStages, 1); });
    if (rebirths)
        rebirthConnection_ = rebirths->RebirthPerformed().Add([this] { AddProgress(DailyMissionType::Ascend, 1); });
    if (mine)
        mineRunConnection_ = mine->RunCompleted().Add([this](const Minigames::MinigameRunResultPtr& run) {
            // A failed mine run, or an event without a result, doesn't count as played.
            if (run && run->Passed) AddProgress(DailyMissionType::PlayDungeonMine, 1);
        });
    EnsureMissionStates();
    EnsureResetDate();
    CheckDailyReset();
}

// The handlers capture this, so they have to be removed before the manager is destroyed. A
// connection is removed only while its source is still there, and all are cleared so that a
// repeated call does nothing.
void DailyMissionManager::Unsubscribe() {
    if (autoBattleManager_ && slainConnection_) autoBattleManager_->MonstersSlain().Remove(slainConnection_);
    if (stageManager_ && clearedConnection_) stageManager_->StageCleared().Remove(clearedConnection_);
    if (rebirthManager_ && rebirthConnection_) rebirthManager_->RebirthPerformed().Remove(rebirthConnection_);
    if (mineMinigameController_ && mineRunConnection_) mineMinigameController_->RunCompleted().Remove(mineRunConnection_);
    slainConnection_ = clearedConnection_ = rebirthConnection_ = mineRunConnection_ = {};
}

// Exactly one state per definition, in definition order: the first stored state of each type wins,
// its claim counts clamped to the mission's milestones.
void DailyMissionManager::EnsureMissionStates() {
    const auto& defs = Definitions();
    // The common case is a list already in order and in range, which is left untouched, so
    // references into it stay valid. Otherwise it is rebuilt, and stored types without a
    // definition drop out.
    bool normal = missions_.size() == defs.size();
    for (size_t i = 0; normal && i < defs.size(); ++i) {
        const auto& m = missions_[i];
        const int count = static_cast<int>(defs[i].Milestones.size());
        normal = m.MissionType == static_cast<int>(i) && m.Progress >= 0 && m.ClaimedMilestones >= 0 &&
                 m.ClaimedMilestones <= count && m.VipClaimedMilestones >= 0 && m.VipClaimedMilestones <= count;
    }
    if (normal) return;
    std::vector<Data::DailyMissionProgressState> ordered;
    ordered.reserve(defs.size());
    for (const auto& def : defs) {
        const int type = static_cast<int>(def.MissionType);
        auto it = std::find_if(missions_.begin(), missions_.end(),
                               [type](const Data::DailyMissionProgressState& m) { return m.MissionType == type; });
        Data::DailyMissionProgressState m = it != missions_.end() ? SanitizedCopy(*it) : ZeroState(type);
        const int count = static_cast<int>(def.Milestones.size());
        m.ClaimedMilestones = std::clamp(m.ClaimedMilestones, 0, count);
        m.VipClaimedMilestones = std::clamp(m.VipClaimedMilestones, 0, count);
        ordered.push_back(m);
    }
    missions_ = std::move(ordered);
}

void DailyMissionManager::EnsureResetDate() {
    if (lastResetDate_.empty()) lastResetDate_ = TodayString();
}

// Resets only when today is later than the last reset: a clock moved back keeps the day's progress
// and claims instead of re-arming the milestones. A date that does not read as one counts as old.
const std::string& DailyMissionManager::Today() {
    const int64_t now = Engine::Clock::LocalNow();
    // Division rounds toward zero, so a negative time with a remainder needs one day less to land
    // on the right day. The text is formatted again only when the day number changes, because
    // Update asks for it on every call.
    const int64_t day = now / Engine::TimeText::TicksPerDay - (now % Engine::TimeText::TicksPerDay < 0 ? 1 : 0);
    if (day != todayDay_ || todayText_.empty()) {
        todayDay_ = day;
        todayText_ = Engine::TimeText::FormatDate(now);
    }
    return todayText_;
}

void DailyMissionManager::CheckDailyReset() {
    const std::string& today = Today();
    // Without a stored date there is nothing to compare, so today is noted and the progress stays.
    if (lastResetDate_.empty()) {
        lastResetDate_ = today;
        return;
    }
    if (lastResetDate_ == today) return;
    const auto last = Engine::TimeText::ParseDate(lastResetDate_);
    const auto now = Engine::TimeText::ParseDate(today);
    // This keeps the states only when both dates parse and today is the earlier one. An unreadable
    // stored date falls through to the reset, which also replaces it with a readable one.
    if (last && now && *now < *last) return;
    ResetAllMissionStates();
    lastResetDate_ = today;
}

void DailyMissionManager::ResetAllMissionStates() {
    missions_.clear();
    for (int type = 0; type < MissionTypeCount; ++type) missions_.push_back(ZeroState(type));
}

Data::DailyMissionProgressState* DailyMissionManager::FindMissionState(DailyMissionType type) {
    for (auto& m : missions_)
        if (m.MissionType == static_cast<int>(type)) return &m;
    return nullptr;
}

// The reference points into missions_, and a reset or rebuild invalidates it. Callers therefore
// run CheckDailyReset first and don't use it after raising an event. A type without a definition
// gets a zero state, which the next EnsureMissionStates drops.
Data::DailyMissionProgressState& DailyMissionManager::GetMissionState(DailyMissionType type) {
    EnsureMissionStates();
    if (auto* found = FindMissionState(type)) return *found;
    missions_.push_back(ZeroState(static_cast<int>(type)));
    return missions_.back();
}

int DailyMissionManager::GetProgress(DailyMissionType type) { return GetMissionState(type).Progress; }

int DailyMissionManager::AddProgress(DailyMissionType type, int amount) {
    CheckDailyReset();
    const DailyMissionDefinition& def = GetDefinition(type);
    Data::DailyMissionProgressState& state = GetMissionState(type);
    if (amount <= 0) return state.Progress;
    const int old = state.Progress;
    const int reachedBefore = GetReachedMilestoneCount(def, old);
    // The sum is made in 64 bits and then clamped, so progress stops at the largest int instead of
    // overflowing.
    state.Progress = ClampProgress(static_cast<int64_t>(old) + amount);
    const int progress = state.Progress;
    const int reachedAfter = GetReachedMilestoneCount(def, progress);
    // One addition can pass several milestones, and each is reported. Slay Monsters going from 250
    // to 750 moves the reached count from 1 to 3, so the entries at index 1 and 2 are sent with 5
    // XP each.
    for (int i = reachedBefore; i < reachedAfter; ++i)
        GameAnalytics::MissionComplete(MissionTypeName(type), def.XpRewards[static_cast<size_t>(i)]);
    // Handlers get the copied number, since one of them may reset or reload the states. The event
    // is also raised when progress already stands at its cap; the log line below is not written
    // then.
    progressChanged_.Raise(type, progress);
    if (logProgressChanges_ && progress != old) LogProgressSnapshot(type, progress - old);
    return progress;
}

// The VIP claim repeats only milestones already claimed normally. With 3 reached, 2 claimed and no
// VIP claims, the normal count is 3 - 2 = 1 and the VIP count is min(3, 2) - 0 = 2. A player
// without VIP gets 0 for the latter.
int DailyMissionManager::GetClaimableCount(DailyMissionType type, bool vipClaimAgain) {
    CheckDailyReset();
    const Data::DailyMissionProgressState& state = GetMissionState(type);
    const int reached = GetReachedMilestoneCount(GetDefinition(type), state.Progress);
    if (!vipClaimAgain) return std::max(0, reached - state.ClaimedMilestones);
    if (!isVIP_) return 0;
    return std::max(0, std::min(reached, state.ClaimedMilestones) - state.VipClaimedMilestones);
}

bool DailyMissionManager::ClaimNext(DailyMissionType type, bool vipClaimAgain) {
    CheckDailyReset();
    if (vipClaimAgain && !isVIP_) return false;
    const DailyMissionDefinition& def = GetDefinition(type);
    Data::DailyMissionProgressState& state = GetMissionState(type);
    const int reached = GetReachedMilestoneCount(def, state.Progress);
    int& counter = vipClaimAgain ? state.VipClaimedMilestones : state.ClaimedMilestones;
    // The number of claims made is also the index of the next milestone, so milestones can't be
    // skipped or paid out of order.
    const int index = counter;
    if (index >= reached) return false;
    if (vipClaimAgain && state.ClaimedMilestones <= state.VipClaimedMilestones) return false;
    const int xp = def.XpRewards[static_cast<size_t>(index)];
    // Counted before the events, so a handler that claims again gets the next milestone and not
    // this one a second time.
    ++counter;
    if (xp >= 1) seasonPassXpAwarded_.Raise(xp);
    missionClaimed_.Raise(type, xp, vipClaimAgain);
    return true;
}

// Normal claims come first for each mission, because they open the milestones that the VIP claims
// may repeat. The XP is looked up before each claim, as ClaimNext returns only success and moves
// the counter on. A refused claim ends the loop, which could otherwise spin.
int DailyMissionManager::ClaimAll(bool includeVipClaimAgain) {
    int total = 0;
    for (const auto& def : Definitions()) {
        const DailyMissionType type = def.MissionType;
        while (CanClaim(type, false)) {
            const int xp = def.XpRewards[static_cast<size_t>(GetMissionState(type).ClaimedMilestones)];
            if (!ClaimNext(type, false)) break;
            total += xp;
        }
        if (!includeVipClaimAgain || !isVIP_) continue;
        while (CanClaim(type, true)) {
            const int xp = def.XpRewards[static_cast<size_t>(GetMissionState(type).VipClaimedMilestones)];
            if (!ClaimNext(type, true)) break;
            total += xp;
        }
    }
    return total;
}

void DailyMissionManager::AwardSeasonPassXP(int amount) {
    if (amount >= 1) seasonPassXpAwarded_.Raise(amount);
}

int DailyMissionManager::GetMilestoneCount(DailyMissionType type) {
    return static_cast<int>(GetDefinition(type).Milestones.size());
}

std::vector<int> DailyMissionManager::GetMilestones(DailyMissionType type) { return GetDefinition(type).Milestones; }

std::vector<int> DailyMissionManager::GetXpRewards(DailyMissionType type) { return GetDefinition(type).XpRewards; }

// The missions give 80 + 50 + 45 + 20 = 195 XP a day, and 390 with the VIP repeat of every
// milestone.
int DailyMissionManager::GetTotalDailyXp(bool includeVipClaimAgain) {
    int total = 0;
    for (const auto& def : Definitions()) total += def.TotalXp();
    return includeVipClaimAgain ? total * 2 : total;
}

namespace {
void AppendInt(std::string& out, int64_t value) {
    // A 64-bit number takes at most 20 characters with its sign. to_chars writes no terminator, so
    // the end pointer sets the length.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}
}  // namespace

std::string DailyMissionManager::GetMissionProgressLabel(DailyMissionType type) {
    std::string label;
    AppendProgressLabel(label, type);
    return label;
}

// Shows progress against the last milestone, such as "Slay Monsters 750/100000". Progress isn't
// cut off there, so 9 ascents read "Ascend 9/6".
void DailyMissionManager::AppendProgressLabel(std::string& out, DailyMissionType type) {
    const DailyMissionDefinition& def = GetDefinition(type);
    const int progress = GetMissionState(type).Progress;
    out += def.DisplayName;
    out += ' ';
    AppendInt(out, progress);
    out += '/';
    AppendInt(out, def.Milestones.back());
}

// Logged on every kill: the line is built in kept storage.
void DailyMissionManager::LogProgressSnapshot(DailyMissionType type, int increase) {
    std::string& line = progressLine_;
    // assign replaces the old text but keeps the string's capacity, so later lines of similar
    // length need no new memory.
    line.assign("Daily Mission Progress changed (");
    line += GetDefinition(type).DisplayName;
    line += " +";
    AppendInt(line, increase);
    line += "): ";
    for (size_t i = 0; i < Definitions().size(); ++i) {
        if (i > 0) line += " | ";
        AppendProgressLabel(line, Definitions()[i].MissionType);
    }
    Engine::Debug::Log(line);
}

void DailyMissionManager::LogXpCheckpoints() const {
    Engine::Debug::Log("Daily Mission XP checkpoints: Free=" + std::to_string(GetTotalDailyXp(false)) +
                       ", VIP=" + std::to_string(GetTotalDailyXp(true)));
}

Data::DailyMissionManagerState DailyMissionManager::CreateStateSnapshot() {
    EnsureMissionStates();
    EnsureResetDate();
    // A day change is applied before the copy, so the snapshot doesn't carry finished-day progress
    // under today's date.
    CheckDailyReset();
    Data::DailyMissionManagerState s;
    s.LastResetDate = lastResetDate_;
    s.IsVIP = isVIP_;
    s.Missions = missions_;
    return s;
}

// Replaces the whole state and raises no event. Null means a fresh start: no VIP, zero progress
// and today as the reset date.
void DailyMissionManager::LoadState(const Data::DailyMissionManagerState* state) {
    if (!state) {
        isVIP_ = false;
        lastResetDate_ = TodayString();
        ResetAllMissionStates();
        return;
    }
    isVIP_ = state->IsVIP;
    lastResetDate_ = state->LastResetDate;
    missions_.clear();
    for (const auto& m : state->Missions) missions_.push_back(SanitizedCopy(m));
    // The states are put in order first, then a missing date becomes today, which keeps the loaded
    // progress. Only after that does the daily check run, and it clears the progress if the stored
    // date is an earlier day.
    EnsureMissionStates();
    EnsureResetDate();
    CheckDailyReset();
}

}  // namespace Quillfen::Managers
