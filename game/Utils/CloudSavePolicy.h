#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/Utils/CloudSaveStamp.h"

namespace Quillfen::Utils {

enum class CloudSaveChoice { Local = 0, Cloud = 1, Same = 2, AccountMismatch = 3 };

struct GameSaveData;

// How far a snapshot has got, measure by measure: rebirth upgrades, the highest stage and level
// (one measure, stage first), and the sum of the stat levels.
struct SaveProgress {
    int64_t rebirthLevels = 0;
    int maxStageNumber = 0;
    int maxLevel = 0;
    int64_t statLevels = 0;
};

// Pure rules over lineage stamps: the first and next stamp of a history, descent, divergence and
// the choice between a local and a cloud snapshot. A null pointer stands for "no stamp".
class CloudSavePolicy {
public:
    static constexpr int MaximumAncestors = 32;
    static constexpr int StampFormat = 1;
    // Clock skew tolerated before a stamp's time is distrusted.
    static constexpr int64_t FutureToleranceTicks = 5LL * 60 * 10'000'000;

    static bool IsValid(const CloudSaveStamp* stamp);
    static bool IsValid(const std::optional<CloudSaveStamp>& stamp) { return IsValid(stamp ? &*stamp : nullptr); }
    static CloudSaveStamp First(int64_t savedUtcTicks);
    static std::optional<CloudSaveStamp> Copy(const CloudSaveStamp* stamp);
    static CloudSaveStamp Next(const CloudSaveStamp* previous, int64_t savedUtcTicks);
    static bool DescendsFrom(const CloudSaveStamp* newer, const CloudSaveStamp* older);
    static bool IsDiverged(const CloudSaveStamp* local, const CloudSaveStamp* cloud);
    // With the progress of both copies, a diverged copy that is behind on every measure never wins
    // over one that is ahead on every measure; only where neither is do the time and id rules decide.
    static CloudSaveChoice Choose(const CloudSaveStamp* local, const CloudSaveStamp* cloud, int64_t nowUtcTicks,
                                  const SaveProgress* localProgress = nullptr, const SaveProgress* cloudProgress = nullptr);
    static SaveProgress ProgressOf(const GameSaveData& snapshot);
    // 1 when a is at least level with b on every measure and ahead on one, -1 the other way, else 0.
    static int CompareProgress(const SaveProgress& a, const SaveProgress& b);
    // The ticks, or 0 when they are no time, beyond the calendar or too far in the future.
    static int64_t ValidTime(int64_t ticks, int64_t nowUtcTicks);
    // 32 lower-case hexadecimal digits of a new random 128-bit identifier.
    static std::string NewIdentifier();
};

}  // namespace Quillfen::Utils
