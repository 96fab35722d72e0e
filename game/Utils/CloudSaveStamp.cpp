/*
 * Converts a stamp to and from its JSON object. Reading is lenient: a field that is missing or of
 * another type takes its default, so strict checks must come before it.
 */
#include "game/Utils/CloudSaveStamp.h"

namespace Quillfen::Utils {

namespace {
std::string ReadText(const nlohmann::ordered_json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <typename T>
T ReadInteger(const nlohmann::ordered_json& j, const char* key, T fallback) {
    // Any stored integer passes this test and get<T> does no range check, so the value must
    // already fit T.
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<T>() : fallback;
}
}  // namespace

void to_json(nlohmann::ordered_json& j, const CloudSaveStamp& s) {
    j = nlohmann::ordered_json::object();
    j["Format"] = s.Format;
    j["ProfileId"] = s.ProfileId;
    j["SnapshotId"] = s.SnapshotId;
    j["AccountId"] = s.AccountId;
    j["BaseCloudSnapshotId"] = s.BaseCloudSnapshotId;
    j["Revision"] = s.Revision;
    j["ModifiedUtcTicks"] = s.ModifiedUtcTicks;
    j["Ancestors"] = s.Ancestors;
}

void from_json(const nlohmann::ordered_json& j, CloudSaveStamp& s) {
    // Clears the target first, so the early return below leaves an empty list, not old ancestors.
    s = CloudSaveStamp();
    s.Format = ReadInteger<int32_t>(j, "Format", 1);
    s.ProfileId = ReadText(j, "ProfileId");
    s.SnapshotId = ReadText(j, "SnapshotId");
    s.AccountId = ReadText(j, "AccountId");
    s.BaseCloudSnapshotId = ReadText(j, "BaseCloudSnapshotId");
    s.Revision = ReadInteger<int64_t>(j, "Revision", 0);
    s.ModifiedUtcTicks = ReadInteger<int64_t>(j, "ModifiedUtcTicks", 0);
    auto it = j.find("Ancestors");
    if (it == j.end() || !it->is_array()) return;
    // An entry that is no text becomes an empty string, which keeps the positions of the others.
    for (const auto& entry : *it) s.Ancestors.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
}

}  // namespace Quillfen::Utils
