#include "game/Utils/GameSaveData.h"

#include <cmath>
#include <limits>
#include <span>

#include "game/Utils/SaveErrors.h"

namespace Quillfen::Utils {

namespace {

using Json = nlohmann::ordered_json;

// The key tree of the format: what each field must hold for the reader to accept it.
enum class Kind { Int32, Int64, Double, Bool, String, Record, Array };

struct RecordSpec;

struct FieldSpec {
    const char* key;
    Kind kind;
    const RecordSpec* record = nullptr;  // Record fields, and arrays of records
    Kind element = Kind::Record;         // Array fields
};

struct RecordSpec {
    std::span<const FieldSpec> fields;
};

constexpr FieldSpec kStampFields[] = {
    {"Format", Kind::Int32},          {"ProfileId", Kind::String},      {"SnapshotId", Kind::String},
    {"AccountId", Kind::String},      {"BaseCloudSnapshotId", Kind::String}, {"Revision", Kind::Int64},
    {"ModifiedUtcTicks", Kind::Int64}, {"Ancestors", Kind::Array, nullptr, Kind::String},
};
constexpr RecordSpec kStamp{kStampFields};

constexpr FieldSpec kCurrencyFields[] = {
    {"Money", Kind::Double}, {"Diamond", Kind::Double}, {"Orange", Kind::Double}, {"RebirthGem", Kind::Double}};
constexpr RecordSpec kCurrencies{kCurrencyFields};

constexpr FieldSpec kStatFields[] = {{"PowerLevel", Kind::Int32}, {"SpeedLevel", Kind::Int32}, {"MoneyLevel", Kind::Int32}};
constexpr RecordSpec kStats{kStatFields};

constexpr FieldSpec kRebirthFields[] = {
    {"Level", Kind::Int32},       {"PowerLevel", Kind::Int32},     {"SpeedLevel", Kind::Int32},
    {"MoneyLevel", Kind::Int32},  {"StageNumber", Kind::Int32},    {"StageLevel", Kind::Int32},
    {"MaxStageNumber", Kind::Int32}, {"MaxStageLevel", Kind::Int32},
};
constexpr RecordSpec kRebirth{kRebirthFields};

constexpr FieldSpec kSkinFields[] = {
    {"Tier", Kind::Int32}, {"SelectedTier", Kind::Int32}, {"OwnedTiers", Kind::Array, nullptr, Kind::Int32}};
constexpr RecordSpec kSkin{kSkinFields};

constexpr FieldSpec kGunFields[] = {{"Tier", Kind::Int32}, {"FiringType", Kind::Int32}};
constexpr RecordSpec kGun{kGunFields};
constexpr FieldSpec kGunSlotFields[] = {{"IsEquipped", Kind::Bool}, {"Gun", Kind::Record, &kGun}};
constexpr RecordSpec kGunSlot{kGunSlotFields};
constexpr FieldSpec kGunsFields[] = {{"Inventory", Kind::Array, &kGun}, {"EquippedSlots", Kind::Array, &kGunSlot}};
constexpr RecordSpec kGuns{kGunsFields};

constexpr FieldSpec kCoreFields[] = {{"Grade", Kind::Int32}};
constexpr RecordSpec kCore{kCoreFields};
constexpr FieldSpec kFishFields[] = {{"Tank", Kind::Array, &kCore}};
constexpr RecordSpec kFish{kFishFields};

constexpr FieldSpec kDroneFields[] = {{"Grade", Kind::Int32}, {"Variant", Kind::Int32}};
constexpr RecordSpec kDrone{kDroneFields};
constexpr FieldSpec kDroneSlotFields[] = {{"IsEquipped", Kind::Bool}, {"Pet", Kind::Record, &kDrone}};
constexpr RecordSpec kDroneSlot{kDroneSlotFields};
constexpr FieldSpec kPetsFields[] = {{"Inventory", Kind::Array, &kDrone}, {"EquippedSlots", Kind::Array, &kDroneSlot}};
constexpr RecordSpec kPets{kPetsFields};

constexpr FieldSpec kStageFields[] = {
    {"StageNumber", Kind::Int32}, {"Level", Kind::Int32}, {"MaxStageNumber", Kind::Int32}, {"MaxLevel", Kind::Int32}};
constexpr RecordSpec kStage{kStageFields};

constexpr FieldSpec kMinigameStageFields[] = {{"CurrentStage", Kind::Int32}, {"HighestClearedStage", Kind::Int32}};
constexpr RecordSpec kMinigameStage{kMinigameStageFields};

constexpr FieldSpec kBossFields[] = {{"BossLevel", Kind::Int32}, {"HighestClearedBossLevel", Kind::Int32}};
constexpr RecordSpec kBoss{kBossFields};

constexpr FieldSpec kShopFields[] = {
    {"RemoveForcedAds", Kind::Bool},
    {"RemoveAllAds", Kind::Bool},
    {"AutoUpgradeUnlocked", Kind::Bool},
    {"PremiumPassUnlocked", Kind::Bool},
    {"PermanentPowerMoneyBuff", Kind::Bool},
    {"PermanentPowerBuff", Kind::Bool},
    {"Stars", Kind::Int32},
    {"SeasonXp", Kind::Int32},
    {"XpMultiplier", Kind::Double},
    {"DiamondPerMinuteBonus", Kind::Double},
    {"PurchasedItemIds", Kind::Array, nullptr, Kind::String},
    {"ProcessedConsumablePurchaseIds", Kind::Array, nullptr, Kind::String},
};
constexpr RecordSpec kShop{kShopFields};

constexpr FieldSpec kMissionFields[] = {{"MissionType", Kind::Int32},
                                        {"Progress", Kind::Int32},
                                        {"ClaimedMilestones", Kind::Int32},
                                        {"VipClaimedMilestones", Kind::Int32}};
constexpr RecordSpec kMission{kMissionFields};
constexpr FieldSpec kMissionsFields[] = {
    {"LastResetDate", Kind::String}, {"IsVIP", Kind::Bool}, {"Missions", Kind::Array, &kMission}};
constexpr RecordSpec kMissions{kMissionsFields};

constexpr FieldSpec kLoginFields[] = {{"ClaimedDays", Kind::Int32}, {"LastClaimUtcTicks", Kind::Int64}};
constexpr RecordSpec kLogin{kLoginFields};

constexpr FieldSpec kClaimFields[] = {{"Level", Kind::Int32},
                                      {"FreeClaimed", Kind::Bool},
                                      {"PremiumClaimed", Kind::Bool},
                                      {"FreeRewardAdWatched", Kind::Bool}};
constexpr RecordSpec kClaim{kClaimFields};
constexpr FieldSpec kSeasonFields[] = {{"SeasonId", Kind::String},
                                       {"CurrentLevel", Kind::Int32},
                                       {"CurrentXp", Kind::Int32},
                                       {"IsPremiumUnlocked", Kind::Bool},
                                       {"ClaimedRewards", Kind::Array, &kClaim}};
constexpr RecordSpec kSeason{kSeasonFields};

// The root without CloudSave, which is checked on its own: a damaged stamp only costs the lineage.
constexpr FieldSpec kRootFields[] = {
    {"Version", Kind::Int32},
    {"SavedAtUtc", Kind::String},
    {"LastSavedUtcTicks", Kind::Int64},
    {"TutorialStep", Kind::Int32},
    {"Currencies", Kind::Record, &kCurrencies},
    {"StatLevels", Kind::Record, &kStats},
    {"Rebirth", Kind::Record, &kRebirth},
    {"Skin", Kind::Record, &kSkin},
    {"Guns", Kind::Record, &kGuns},
    {"Fish", Kind::Record, &kFish},
    {"Pets", Kind::Record, &kPets},
    {"Stage", Kind::Record, &kStage},
    {"MineDefence", Kind::Record, &kMinigameStage},
    {"Play", Kind::Record, &kMinigameStage},
    {"Boss", Kind::Record, &kBoss},
    {"Shop", Kind::Record, &kShop},
    {"DailyMissions", Kind::Record, &kMissions},
    {"DailyLoginRewards", Kind::Record, &kLogin},
    {"SeasonPass", Kind::Record, &kSeason},
};
constexpr RecordSpec kRoot{kRootFields};

template <typename T>
bool FitsInteger(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (!v.is_number_integer()) return false;
    const int64_t x = v.get<int64_t>();
    return x >= std::numeric_limits<T>::min() && x <= std::numeric_limits<T>::max();
}

bool Conforms(const Json& v, const RecordSpec& spec);

// Scalars must be present values of their type; records, texts and lists may be null.
bool ConformsValue(const Json& v, Kind kind, const RecordSpec* record, Kind element) {
    switch (kind) {
        case Kind::Int32: return FitsInteger<int32_t>(v);
        case Kind::Int64: return FitsInteger<int64_t>(v);
        case Kind::Double: return v.is_number();
        case Kind::Bool: return v.is_boolean();
        case Kind::String: return v.is_string() || v.is_null();
        case Kind::Record: return v.is_null() || (v.is_object() && Conforms(v, *record));
        case Kind::Array:
            if (v.is_null()) return true;
            if (!v.is_array()) return false;
            for (const Json& entry : v) {
                // A null entry of a list of records reads as that record's defaults; a null text or number cannot be held.
                if (element == Kind::Record ? !ConformsValue(entry, Kind::Record, record, Kind::Record)
                                            : entry.is_null() || !ConformsValue(entry, element, nullptr, Kind::Record))
                    return false;
            }
            return true;
    }
    return false;
}

// Keys that no record has are ignored.
bool Conforms(const Json& v, const RecordSpec& spec) {
    for (const FieldSpec& field : spec.fields) {
        auto it = v.find(field.key);
        if (it != v.end() && !ConformsValue(*it, field.kind, field.record, field.element)) return false;
    }
    return true;
}

// Nesting depth of a JSON text, counted outside strings, before the parser ever sees it.
bool WithinDepth(const std::string& text, int maximum) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maximum) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

void MakeFinite(Json& v) {
    if (v.is_structured()) {
        for (Json& child : v) MakeFinite(child);
        return;
    }
    if (!v.is_number_float()) return;
    const double d = v.get<double>();
    if (std::isnan(d))
        v = 0.0;
    else if (std::isinf(d))
        v = d > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
}

template <typename T>
void ReadRecord(const Json& root, const char* key, std::optional<T>& out) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) {
        out.reset();
        return;
    }
    T value;
    from_json(*it, value);
    out = std::move(value);
}

template <typename T>
void WriteRecord(Json& root, const char* key, const std::optional<T>& record) {
    if (record)
        root[key] = *record;
    else
        root[key] = nullptr;
}

}  // namespace

std::string GameSaveData::ToJsonText() const {
    Json j = Json::object();
    j["Version"] = Version;
    j["SavedAtUtc"] = SavedAtUtc;
    j["LastSavedUtcTicks"] = LastSavedUtcTicks;
    j["TutorialStep"] = TutorialStep;
    WriteRecord(j, "CloudSave", CloudSave);
    WriteRecord(j, "Currencies", Currencies);
    WriteRecord(j, "StatLevels", StatLevels);
    WriteRecord(j, "Rebirth", Rebirth);
    WriteRecord(j, "Skin", Skin);
    WriteRecord(j, "Guns", Guns);
    WriteRecord(j, "Fish", Fish);
    WriteRecord(j, "Pets", Pets);
    WriteRecord(j, "Stage", Stage);
    WriteRecord(j, "MineDefence", MineDefence);
    WriteRecord(j, "Play", Play);
    WriteRecord(j, "Boss", Boss);
    WriteRecord(j, "Shop", Shop);
    WriteRecord(j, "DailyMissions", DailyMissions);
    WriteRecord(j, "DailyLoginRewards", DailyLoginRewards);
    WriteRecord(j, "SeasonPass", SeasonPass);
    MakeFinite(j);
    // Invalid UTF-8 in a text is replaced rather than failing the save.
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > MaximumTextBytes)
        throw InvalidDataError("The game snapshot is larger than " + std::to_string(MaximumTextBytes) +
                               " bytes and was not saved.");
    return text;
}

std::optional<GameSaveData> GameSaveData::FromJsonText(const std::string& text) {
    if (text.size() > MaximumTextBytes || !WithinDepth(text, MaximumDepth)) return std::nullopt;
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !Conforms(root, kRoot)) return std::nullopt;
    try {
        GameSaveData data;
        if (auto it = root.find("Version"); it != root.end()) data.Version = it->get<int32_t>();
        if (auto it = root.find("SavedAtUtc"); it != root.end() && it->is_string()) data.SavedAtUtc = it->get<std::string>();
        if (auto it = root.find("LastSavedUtcTicks"); it != root.end()) data.LastSavedUtcTicks = it->get<int64_t>();
        if (auto it = root.find("TutorialStep"); it != root.end()) data.TutorialStep = it->get<int32_t>();
        if (auto it = root.find("CloudSave");
            it != root.end() && it->is_object() && Conforms(*it, kStamp))
            data.CloudSave = it->get<CloudSaveStamp>();
        ReadRecord(root, "Currencies", data.Currencies);
        ReadRecord(root, "StatLevels", data.StatLevels);
        ReadRecord(root, "Rebirth", data.Rebirth);
        ReadRecord(root, "Skin", data.Skin);
        ReadRecord(root, "Guns", data.Guns);
        ReadRecord(root, "Fish", data.Fish);
        ReadRecord(root, "Pets", data.Pets);
        ReadRecord(root, "Stage", data.Stage);
        ReadRecord(root, "MineDefence", data.MineDefence);
        ReadRecord(root, "Play", data.Play);
        ReadRecord(root, "Boss", data.Boss);
        ReadRecord(root, "Shop", data.Shop);
        ReadRecord(root, "DailyMissions", data.DailyMissions);
        ReadRecord(root, "DailyLoginRewards", data.DailyLoginRewards);
        ReadRecord(root, "SeasonPass", data.SeasonPass);
        return data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace Quillfen::Utils
