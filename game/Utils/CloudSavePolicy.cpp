/*
 * Decides whether the local or the cloud save should be kept, and issues the stamps that make this
 * possible. First starts a lineage and Next extends it, recording earlier snapshot ids as
 * ancestors. Choose reads that lineage through DescendsFrom and falls back to progress, time,
 * revision and finally the id when descent settles nothing. Stamps that fail IsValid take no part
 * in lineage checks.
 */
#include "game/Utils/CloudSavePolicy.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Core/Random.h"
#include "engine/Text/TimeText.h"
#include "game/Utils/GameSaveData.h"

namespace Quillfen::Utils {

namespace {
// A GUID written with its four hyphens has 36 characters; NewIdentifier removes them, which leaves
// the 32 hex digits required here.
bool IsIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

std::string CloudSavePolicy::NewIdentifier() {
    std::string guid = Engine::Random::NewGuid();
    std::erase(guid, '-');
    return guid;
}

// A null stamp is simply invalid, so callers need no check of their own. The contents of the
// ancestor list are not examined, only its size.
bool CloudSavePolicy::IsValid(const CloudSaveStamp* stamp) {
    return stamp && stamp->Format == StampFormat && stamp->Revision >= 0 && IsIdentifier(stamp->ProfileId) &&
           IsIdentifier(stamp->SnapshotId) &&
           stamp->Ancestors.size() <= static_cast<size_t>(MaximumAncestors);
}

CloudSaveStamp CloudSavePolicy::First(int64_t savedUtcTicks) {
    CloudSaveStamp stamp;
    stamp.Format = StampFormat;
    stamp.ProfileId = NewIdentifier();
    stamp.SnapshotId = NewIdentifier();
    stamp.Revision = 0;
    stamp.ModifiedUtcTicks = savedUtcTicks;
    return stamp;
}

std::optional<CloudSaveStamp> CloudSavePolicy::Copy(const CloudSaveStamp* stamp) {
    if (!stamp) return std::nullopt;
    return *stamp;
}

// A snapshot S3 with ancestors S2, S1 is followed by a new id with ancestors S3, S2, S1. An
// invalid predecessor starts a new profile instead, which cuts the link to earlier saves.
CloudSaveStamp CloudSavePolicy::Next(const CloudSaveStamp* previous, int64_t savedUtcTicks) {
    if (!IsValid(previous)) return First(savedUtcTicks);
    CloudSaveStamp next = *Copy(previous);
    std::vector<std::string> ancestors{previous->SnapshotId};
    for (const std::string& id : previous->Ancestors) {
        // Newest ids come first, so the cap drops the oldest, and the list stays within the size
        // IsValid accepts.
        if (ancestors.size() >= static_cast<size_t>(MaximumAncestors)) break;
        if (!id.empty() && !Contains(ancestors, id)) ancestors.push_back(id);
    }
    next.SnapshotId = NewIdentifier();
    // The revision stops at the maximum, since overflowing a signed integer is undefined and a
    // negative value would fail IsValid.
    if (next.Revision != std::numeric_limits<int64_t>::max()) ++next.Revision;
    next.ModifiedUtcTicks = savedUtcTicks;
    next.Ancestors = std::move(ancestors);
    return next;
}

bool CloudSavePolicy::DescendsFrom(const CloudSaveStamp* newer, const CloudSaveStamp* older) {
    if (!IsValid(newer) || !IsValid(older) || newer->ProfileId != older->ProfileId) return false;
    // The recorded cloud base proves descent even when that snapshot has already dropped off the
    // ancestor list.
    if (newer->BaseCloudSnapshotId == older->SnapshotId) return true;
    return Contains(newer->Ancestors, older->SnapshotId);
}

bool CloudSavePolicy::IsDiverged(const CloudSaveStamp* local, const CloudSaveStamp* cloud) {
    return IsValid(local) && IsValid(cloud) && local->SnapshotId != cloud->SnapshotId && !DescendsFrom(local, cloud) &&
           !DescendsFrom(cloud, local);
}

// Zero means no usable time and loses to any accepted one, so a clock set too far ahead cannot win
// the comparison in Choose.
int64_t CloudSavePolicy::ValidTime(int64_t ticks, int64_t nowUtcTicks) {
    if (ticks <= 0 || ticks > Engine::TimeText::MaxTicks) return 0;
    // ticks is positive here, so subtracting the tolerance cannot overflow where adding it to now could.
    if (ticks - FutureToleranceTicks > nowUtcTicks) return 0;
    return ticks;
}

SaveProgress CloudSavePolicy::ProgressOf(const GameSaveData& s) {
    SaveProgress p;
    // The first operand is widened to 64 bits so that the whole sum is computed at that width.
    if (s.Rebirth) p.rebirthLevels = int64_t{s.Rebirth->PowerLevel} + s.Rebirth->SpeedLevel + s.Rebirth->MoneyLevel;
    if (s.Stage) {
        p.maxStageNumber = s.Stage->MaxStageNumber;
        p.maxLevel = s.Stage->MaxLevel;
    }
    if (s.StatLevels)
        p.statLevels = int64_t{s.StatLevels->PowerLevel} + s.StatLevels->SpeedLevel + s.StatLevels->MoneyLevel;
    return p;
}

// One copy leads only if it is ahead on some measure and behind on none. Equal rebirths, a higher
// stage and fewer stat levels give 0. Stage and level form one ordered pair, so stage 3 level 1
// beats stage 2 level 50.
int CloudSavePolicy::CompareProgress(const SaveProgress& a, const SaveProgress& b) {
    const auto sign = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
    const int measures[] = {sign(a.rebirthLevels, b.rebirthLevels),
                            sign(std::pair(a.maxStageNumber, a.maxLevel), std::pair(b.maxStageNumber, b.maxLevel)),
                            sign(a.statLevels, b.statLevels)};
    const bool aheadSomewhere = std::find(std::begin(measures), std::end(measures), 1) != std::end(measures);
    const bool behindSomewhere = std::find(std::begin(measures), std::end(measures), -1) != std::end(measures);
    if (aheadSomewhere && !behindSomewhere) return 1;
    if (behindSomewhere && !aheadSomewhere) return -1;
    return 0;
}

// The order of the tests is the priority. An invalid local stamp yields Cloud even if the cloud
// stamp is invalid too, so the caller must cope with that result.
CloudSaveChoice CloudSavePolicy::Choose(const CloudSaveStamp* local, const CloudSaveStamp* cloud, int64_t nowUtcTicks,
                                        const SaveProgress* localProgress, const SaveProgress* cloudProgress) {
    if (!IsValid(local)) return CloudSaveChoice::Cloud;
    if (!IsValid(cloud)) return CloudSaveChoice::Local;
    // An empty account id matches any account; only two different non-empty ids stop the choice.
    if (!local->AccountId.empty() && !cloud->AccountId.empty() && local->AccountId != cloud->AccountId)
        return CloudSaveChoice::AccountMismatch;
    if (local->SnapshotId == cloud->SnapshotId) return CloudSaveChoice::Same;
    const bool localDescends = DescendsFrom(local, cloud);
    const bool cloudDescends = DescendsFrom(cloud, local);
    // Equal flags mean that neither copy descends from the other, or that each claims to; both
    // cases go on to the tests below.
    if (localDescends != cloudDescends) return localDescends ? CloudSaveChoice::Local : CloudSaveChoice::Cloud;
    // Diverged: the later save must not undo play the other copy has and it lacks on every count.
    if (localProgress && cloudProgress) {
        const int lead = CompareProgress(*localProgress, *cloudProgress);
        if (lead != 0) return lead > 0 ? CloudSaveChoice::Local : CloudSaveChoice::Cloud;
    }
    const int64_t localTime = ValidTime(local->ModifiedUtcTicks, nowUtcTicks);
    const int64_t cloudTime = ValidTime(cloud->ModifiedUtcTicks, nowUtcTicks);
    if (localTime != cloudTime) return cloudTime > localTime ? CloudSaveChoice::Cloud : CloudSaveChoice::Local;
    // Revisions count saves within one profile, so they are not compared across profiles.
    if (local->ProfileId == cloud->ProfileId && local->Revision != cloud->Revision)
        return cloud->Revision > local->Revision ? CloudSaveChoice::Cloud : CloudSaveChoice::Local;
    // The ids differ here, and the greater one wins. Swapping local and cloud picks the same
    // snapshot, so two devices reach the same result.
    return local->SnapshotId < cloud->SnapshotId ? CloudSaveChoice::Cloud : CloudSaveChoice::Local;
}

}  // namespace Quillfen::Utils
