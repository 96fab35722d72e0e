#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillfen::Utils {

// The lineage of one snapshot: which save history it belongs to, which snapshot it is, the
// snapshots before it (newest first), the games-service account it is bound to and the cloud copy
// it last matched. Saved as "CloudSave".
struct CloudSaveStamp {
    int32_t Format = 1;
    std::string ProfileId;
    std::string SnapshotId;
    std::string AccountId;
    std::string BaseCloudSnapshotId;
    int64_t Revision = 0;
    int64_t ModifiedUtcTicks = 0;
    // A text that leaves the array out reads as an empty list.
    std::vector<std::string> Ancestors;

    bool operator==(const CloudSaveStamp&) const = default;
};

void to_json(nlohmann::ordered_json& j, const CloudSaveStamp& s);
// Expects a text that passed the snapshot reader's checks; a null string reads as empty.
void from_json(const nlohmann::ordered_json& j, CloudSaveStamp& s);

}  // namespace Quillfen::Utils
