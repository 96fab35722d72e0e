/*
 * Turns a whole snapshot into JSON text and back. One set of constant tables, rooted at kRoot,
 * drives both directions: the writer walks it to emit keys and values, and the reader walks it to
 * check a parsed tree before a value is taken out. Saving runs from ToJsonText through TextWriter
 * and the per-member write functions. Loading bounds size and depth, parses, checks the tree, then
 * fills the records one by one, so the conversions may rely on types and ranges already checked.
 */
#include "game/Utils/GameSaveData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/Utils/SaveErrors.h"

namespace Quillfen::Utils {

namespace {

using Json = nlohmann::ordered_json;

// The key tree of the format, in key order: what each field must hold for the reader to accept
// it, and where the writer takes its value from.
enum class Kind { Int32, Int64, Double, Bool, String, Record, Array };

// FieldSpec and RecordSpec point at each other and WriteFn names the writer, so the names are
// needed before the definitions.
struct RecordSpec;
struct FieldSpec;
class TextWriter;

// Writes one field's value of the record at `owner`.
using WriteFn = void (*)(TextWriter& out, const FieldSpec& field, const void* owner);

// One row of a table. F fills it by position, so the order of the first five members matters. A
// row whose kind or element is Record needs a non-null record, because both the writer and the
// checker dereference it. checkedApart concerns the check only; the field is written like the
// others.
struct FieldSpec {
    const char* key;
    Kind kind;
    WriteFn write;
    const RecordSpec* record = nullptr;  // Record fields, and arrays of records
    Kind element = Kind::Record;         // Array fields
    bool checkedApart = false;           // left out of the strict check of its record
};

// Holds a view and not a copy, so the field array behind it must outlive it; the tables are
// namespace constants for that reason.
struct RecordSpec {
    std::span<const FieldSpec> fields;
};

// The snapshot's text written straight from the records, byte for byte as nlohmann-json's compact
// dump of the same records writes it (numbers through its own shortest round-trip formatting),
// without building a tree first.
class TextWriter {
public:
    // The size is only a reservation to save reallocations; longer text still fits.
    explicit TextWriter(size_t expected) { out_.reserve(expected); }
    // Moves the buffer out, so call it once, after the last write.
    std::string Take() { return std::move(out_); }

    // owner must point to the very type whose members the spec lists: the write functions cast it
    // back from void* without a check. Keys come out in table order.
    void Object(const RecordSpec& spec, const void* owner) {
        out_ += '{';
        bool first = true;
        for (const FieldSpec& field : spec.fields) {
            if (!first) out_ += ',';
            first = false;
            String(field.key);
            out_ += ':';
            field.write(*this, field, owner);
        }
        out_ += '}';
    }

    void Null() { out_ += "null"; }
    void Bool(bool v) { out_ += v ? "true" : "false"; }
    // The longest value, -9223372036854775808, takes 20 characters, so 24 are enough. The result
    // is not null-terminated, hence the append by length.
    void Integer(int64_t v) {
        char buffer[24];
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        out_.append(buffer, static_cast<size_t>(end - buffer));
    }
    // Non-finite numbers, which JSON cannot hold, as the nearest finite value (NaN as 0).
    void Double(double v) {
        // Must come before the conversion, since the library's to_chars accepts finite numbers
        // only.
        if (std::isnan(v))
            v = 0.0;
        else if (std::isinf(v))
            v = v > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
        char buffer[64];
        // Whole numbers keep a fraction part, as in 1.0, which is what the library's own dump
        // writes.
        const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, v);
        out_.append(buffer, static_cast<size_t>(end - buffer));
    }
    void String(std::string_view v) {
        // Plain printable ASCII needs no escape; anything else is escaped by the library itself,
        // invalid UTF-8 replaced rather than failing the save.
        const bool plain = std::all_of(v.begin(), v.end(), [](char c) {
            // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned
            // (above 0x7E), so all UTF-8 sequences take the slower path. An empty text counts as
            // plain and gives two quotes.
            return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\';
        });
        if (plain) {
            out_ += '"';
            out_ += v;
            out_ += '"';
            return;
        }
        // -1 asks for compact output and false leaves valid non-ASCII text unescaped. dump adds
        // the surrounding quotes itself.
        out_ += Json(std::string(v)).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // Picks the JSON form from the C++ type at compile time; the field's kind is not consulted, so
    // a table row must state a kind that agrees with its member. The bool test has to precede the
    // integral one, because bool is an integral type and would come out as 0 or 1.
    template <typename T>
    void Value(const T& v, const FieldSpec& field) {
        if constexpr (std::is_same_v<T, bool>)
            Bool(v);
        else if constexpr (std::is_enum_v<T>)
            Integer(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v)));
        else if constexpr (std::is_integral_v<T>)
            Integer(static_cast<int64_t>(v));
        else if constexpr (std::is_floating_point_v<T>)
            Double(static_cast<double>(v));
        else if constexpr (std::is_same_v<T, std::string>)
            String(v);
        else if constexpr (IsOptional<T>::value) {
            // The same field is passed on to the content, so the row of an optional record names
            // the record inside it. None becomes null, which the reader turns back into none.
            if (v)
                Value(*v, field);
            else
                Null();
        } else if constexpr (IsVector<T>::value) {
            // Elements share the list's field too: for Inventory each gun arrives with record kGun
            // and ends in Object, while each tier of OwnedTiers ends in Integer.
            out_ += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i > 0) out_ += ',';
                Value(v[i], field);
            }
            out_ += ']';
        } else {
            // Whatever matched no branch above is taken for a record, so its row must carry the
            // spec.
            Object(*field.record, &v);
        }
    }

private:
    // Tells optionals and vectors from other types: the general template says no and the
    // specialization that matches says yes.
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T, typename A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    std::string out_;
};

// Extracts the class from a pointer-to-member type. The general form is left undefined, so using
// anything but a member pointer fails to compile.
template <typename M>
struct MemberOf;
template <typename C, typename T>
struct MemberOf<T C::*> {
    using Owner = C;
};

// Instantiated once per member, which gives each row a plain function pointer although the members
// differ in type and class. For GunState::Tier the owner is cast to GunState and its Tier goes to
// Value.
template <auto Member>
void WriteMember(TextWriter& out, const FieldSpec& field, const void* owner) {
    using Owner = typename MemberOf<decltype(Member)>::Owner;
    out.Value(static_cast<const Owner*>(owner)->*Member, field);
}

// A field: its key, what it holds and the member it is written from.
template <auto Member>
constexpr FieldSpec F(const char* key, Kind kind, const RecordSpec* record = nullptr, Kind element = Kind::Record) {
    // checkedApart is not set here and stays false; Apart turns it on.
    return {key, kind, &WriteMember<Member>, record, element};
}

using namespace Quillfen::Data;

// Keys and their order match to_json for the stamp, and from_json looks the same keys up, so a
// change belongs in all three. The time needs Int64: at the 10,000,000 ticks a second used by
// FutureToleranceTicks, an Int32 would overflow after about 215 seconds.
constexpr FieldSpec kStampFields[] = {
    F<&CloudSaveStamp::Format>("Format", Kind::Int32),
    F<&CloudSaveStamp::ProfileId>("ProfileId", Kind::String),
    F<&CloudSaveStamp::SnapshotId>("SnapshotId", Kind::String),
    F<&CloudSaveStamp::AccountId>("AccountId", Kind::String),
    F<&CloudSaveStamp::BaseCloudSnapshotId>("BaseCloudSnapshotId", Kind::String),
    F<&CloudSaveStamp::Revision>("Revision", Kind::Int64),
    F<&CloudSaveStamp::ModifiedUtcTicks>("ModifiedUtcTicks", Kind::Int64),
    F<&CloudSaveStamp::Ancestors>("Ancestors", Kind::Array, nullptr, Kind::String),
};
constexpr RecordSpec kStamp{kStampFields};

constexpr FieldSpec kCurrencyFields[] = {
    F<&CurrencyState::Money>("Money", Kind::Double),
    F<&CurrencyState::Diamond>("Diamond", Kind::Double),
    F<&CurrencyState::Orange>("Orange", Kind::Double),
    F<&CurrencyState::RebirthGem>("RebirthGem", Kind::Double),
};
constexpr RecordSpec kCurrencies{kCurrencyFields};

constexpr FieldSpec kStatFields[] = {
    F<&StatUpgradeState::PowerLevel>("PowerLevel", Kind::Int32),
    F<&StatUpgradeState::SpeedLevel>("SpeedLevel", Kind::Int32),
    F<&StatUpgradeState::MoneyLevel>("MoneyLevel", Kind::Int32),
};
constexpr RecordSpec kStats{kStatFields};

constexpr FieldSpec kRebirthFields[] = {
    F<&RebirthManagerState::Level>("Level", Kind::Int32),
    F<&RebirthManagerState::PowerLevel>("PowerLevel", Kind::Int32),
    F<&RebirthManagerState::SpeedLevel>("SpeedLevel", Kind::Int32),
    F<&RebirthManagerState::MoneyLevel>("MoneyLevel", Kind::Int32),
    F<&RebirthManagerState::StageNumber>("StageNumber", Kind::Int32),
    F<&RebirthManagerState::StageLevel>("StageLevel", Kind::Int32),
    F<&RebirthManagerState::MaxStageNumber>("MaxStageNumber", Kind::Int32),
    F<&RebirthManagerState::MaxStageLevel>("MaxStageLevel", Kind::Int32),
};
constexpr RecordSpec kRebirth{kRebirthFields};

// A list of plain numbers has no record and names its element kind instead. [1,2] passes, while
// [1,null] and [1,2.5] are refused.
constexpr FieldSpec kSkinFields[] = {
    F<&SkinManagerState::Tier>("Tier", Kind::Int32),
    F<&SkinManagerState::SelectedTier>("SelectedTier", Kind::Int32),
    F<&SkinManagerState::OwnedTiers>("OwnedTiers", Kind::Array, nullptr, Kind::Int32),
};
constexpr RecordSpec kSkin{kSkinFields};

constexpr FieldSpec kGunFields[] = {
    F<&GunState::Tier>("Tier", Kind::Int32),
    F<&GunState::FiringType>("FiringType", Kind::Int32),
};
constexpr RecordSpec kGun{kGunFields};
// Refers to kGun by address, so inner tables have to be declared before the ones that use them.
constexpr FieldSpec kGunSlotFields[] = {
    F<&GunSlot::IsEquipped>("IsEquipped", Kind::Bool),
    F<&GunSlot::Gun>("Gun", Kind::Record, &kGun),
};
constexpr RecordSpec kGunSlot{kGunSlotFields};
constexpr FieldSpec kGunsFields[] = {
    F<&GunManagerState::Inventory>("Inventory", Kind::Array, &kGun),
    F<&GunManagerState::EquippedSlots>("EquippedSlots", Kind::Array, &kGunSlot),
};
constexpr RecordSpec kGuns{kGunsFields};

// kCore describes one FishState, the element of the Tank list.
constexpr FieldSpec kCoreFields[] = {F<&FishState::Grade>("Grade", Kind::Int32)};
constexpr RecordSpec kCore{kCoreFields};
constexpr FieldSpec kFishFields[] = {F<&FishManagerState::Tank>("Tank", Kind::Array, &kCore)};
constexpr RecordSpec kFish{kFishFields};

constexpr FieldSpec kDroneFields[] = {
    F<&PetState::Grade>("Grade", Kind::Int32),
    F<&PetState::Variant>("Variant", Kind::Int32),
};
constexpr RecordSpec kDrone{kDroneFields};
constexpr FieldSpec kDroneSlotFields[] = {
    F<&PetSlot::IsEquipped>("IsEquipped", Kind::Bool),
    F<&PetSlot::Pet>("Pet", Kind::Record, &kDrone),
};
constexpr RecordSpec kDroneSlot{kDroneSlotFields};
constexpr FieldSpec kPetsFields[] = {
    F<&PetManagerState::Inventory>("Inventory", Kind::Array, &kDrone),
    F<&PetManagerState::EquippedSlots>("EquippedSlots", Kind::Array, &kDroneSlot),
};
constexpr RecordSpec kPets{kPetsFields};

constexpr FieldSpec kStageFields[] = {
    F<&StageManagerState::StageNumber>("StageNumber", Kind::Int32),
    F<&StageManagerState::Level>("Level", Kind::Int32),
    F<&StageManagerState::MaxStageNumber>("MaxStageNumber", Kind::Int32),
    F<&StageManagerState::MaxLevel>("MaxLevel", Kind::Int32),
};
constexpr RecordSpec kStage{kStageFields};

constexpr FieldSpec kMineFields[] = {
    F<&MineDefenceState::CurrentStage>("CurrentStage", Kind::Int32),
    F<&MineDefenceState::HighestClearedStage>("HighestClearedStage", Kind::Int32),
};
constexpr RecordSpec kMine{kMineFields};

// The keys equal those of kMineFields, but the rows cannot be shared: each write function casts
// the owner to its own class.
constexpr FieldSpec kPlayFields[] = {
    F<&PlayMinigameState::CurrentStage>("CurrentStage", Kind::Int32),
    F<&PlayMinigameState::HighestClearedStage>("HighestClearedStage", Kind::Int32),
};
constexpr RecordSpec kPlay{kPlayFields};

constexpr FieldSpec kBossFields[] = {
    F<&BossMinigameState::BossLevel>("BossLevel", Kind::Int32),
    F<&BossMinigameState::HighestClearedBossLevel>("HighestClearedBossLevel", Kind::Int32),
};
constexpr RecordSpec kBoss{kBossFields};

// A null or a number inside either id list makes the whole snapshot unreadable, since neither can
// be held as a text.
constexpr FieldSpec kShopFields[] = {
    F<&ShopManagerState::RemoveForcedAds>("RemoveForcedAds", Kind::Bool),
    F<&ShopManagerState::RemoveAllAds>("RemoveAllAds", Kind::Bool),
    F<&ShopManagerState::AutoUpgradeUnlocked>("AutoUpgradeUnlocked", Kind::Bool),
    F<&ShopManagerState::PremiumPassUnlocked>("PremiumPassUnlocked", Kind::Bool),
    F<&ShopManagerState::PermanentPowerMoneyBuff>("PermanentPowerMoneyBuff", Kind::Bool),
    F<&ShopManagerState::PermanentPowerBuff>("PermanentPowerBuff", Kind::Bool),
    F<&ShopManagerState::Stars>("Stars", Kind::Int32),
    F<&ShopManagerState::SeasonXp>("SeasonXp", Kind::Int32),
    F<&ShopManagerState::XpMultiplier>("XpMultiplier", Kind::Double),
    F<&ShopManagerState::DiamondPerMinuteBonus>("DiamondPerMinuteBonus", Kind::Double),
    F<&ShopManagerState::PurchasedItemIds>("PurchasedItemIds", Kind::Array, nullptr, Kind::String),
    F<&ShopManagerState::ProcessedConsumablePurchaseIds>("ProcessedConsumablePurchaseIds", Kind::Array, nullptr,
                                                         Kind::String),
};
constexpr RecordSpec kShop{kShopFields};

constexpr FieldSpec kMissionFields[] = {
    F<&DailyMissionProgressState::MissionType>("MissionType", Kind::Int32),
    F<&DailyMissionProgressState::Progress>("Progress", Kind::Int32),
    F<&DailyMissionProgressState::ClaimedMilestones>("ClaimedMilestones", Kind::Int32),
    F<&DailyMissionProgressState::VipClaimedMilestones>("VipClaimedMilestones", Kind::Int32),
};
constexpr RecordSpec kMission{kMissionFields};
// Unlike the id lists of the shop, Missions may hold null entries, because its elements are
// records.
constexpr FieldSpec kMissionsFields[] = {
    F<&DailyMissionManagerState::LastResetDate>("LastResetDate", Kind::String),
    F<&DailyMissionManagerState::IsVIP>("IsVIP", Kind::Bool),
    F<&DailyMissionManagerState::Missions>("Missions", Kind::Array, &kMission),
};
constexpr RecordSpec kMissions{kMissionsFields};

constexpr FieldSpec kLoginFields[] = {
    F<&DailyLoginRewardState::ClaimedDays>("ClaimedDays", Kind::Int32),
    F<&DailyLoginRewardState::LastClaimUtcTicks>("LastClaimUtcTicks", Kind::Int64),
};
constexpr RecordSpec kLogin{kLoginFields};

constexpr FieldSpec kClaimFields[] = {
    F<&SeasonPassRewardClaimState::Level>("Level", Kind::Int32),
    F<&SeasonPassRewardClaimState::FreeClaimed>("FreeClaimed", Kind::Bool),
    F<&SeasonPassRewardClaimState::PremiumClaimed>("PremiumClaimed", Kind::Bool),
    F<&SeasonPassRewardClaimState::FreeRewardAdWatched>("FreeRewardAdWatched", Kind::Bool),
};
constexpr RecordSpec kClaim{kClaimFields};
constexpr FieldSpec kSeasonFields[] = {
    F<&SeasonPassManagerState::SeasonId>("SeasonId", Kind::String),
    F<&SeasonPassManagerState::CurrentLevel>("CurrentLevel", Kind::Int32),
    F<&SeasonPassManagerState::CurrentXp>("CurrentXp", Kind::Int32),
    F<&SeasonPassManagerState::IsPremiumUnlocked>("IsPremiumUnlocked", Kind::Bool),
    F<&SeasonPassManagerState::ClaimedRewards>("ClaimedRewards", Kind::Array, &kClaim),
};
constexpr RecordSpec kSeason{kSeasonFields};

// CloudSave is checked on its own: a damaged stamp only costs the lineage, not the snapshot.
constexpr FieldSpec Apart(FieldSpec field) {
    // Works on its own copy of the row, which lets the table below stay a constant expression.
    field.checkedApart = true;
    return field;
}

// Each record here has a matching read in FromJsonText under the same key. A row without that read
// would be written and checked but never loaded; a read without a row would take unchecked data
// and never be saved.
constexpr FieldSpec kRootFields[] = {
    F<&GameSaveData::Version>("Version", Kind::Int32),
    F<&GameSaveData::SavedAtUtc>("SavedAtUtc", Kind::String),
    F<&GameSaveData::LastSavedUtcTicks>("LastSavedUtcTicks", Kind::Int64),
    F<&GameSaveData::TutorialStep>("TutorialStep", Kind::Int32),
    Apart(F<&GameSaveData::CloudSave>("CloudSave", Kind::Record, &kStamp)),
    F<&GameSaveData::Currencies>("Currencies", Kind::Record, &kCurrencies),
    F<&GameSaveData::StatLevels>("StatLevels", Kind::Record, &kStats),
    F<&GameSaveData::Rebirth>("Rebirth", Kind::Record, &kRebirth),
    F<&GameSaveData::Skin>("Skin", Kind::Record, &kSkin),
    F<&GameSaveData::Guns>("Guns", Kind::Record, &kGuns),
    F<&GameSaveData::Fish>("Fish", Kind::Record, &kFish),
    F<&GameSaveData::Pets>("Pets", Kind::Record, &kPets),
    F<&GameSaveData::Stage>("Stage", Kind::Record, &kStage),
    F<&GameSaveData::MineDefence>("MineDefence", Kind::Record, &kMine),
    F<&GameSaveData::Play>("Play", Kind::Record, &kPlay),
    F<&GameSaveData::Boss>("Boss", Kind::Record, &kBoss),
    F<&GameSaveData::Shop>("Shop", Kind::Record, &kShop),
    F<&GameSaveData::DailyMissions>("DailyMissions", Kind::Record, &kMissions),
    F<&GameSaveData::DailyLoginRewards>("DailyLoginRewards", Kind::Record, &kLogin),
    F<&GameSaveData::SeasonPass>("SeasonPass", Kind::Record, &kSeason),
};
constexpr RecordSpec kRoot{kRootFields};

// True when v is a JSON integer within T's range. A number with a fraction part, even 1.0, is
// refused.
template <typename T>
bool FitsInteger(const Json& v) {
    // The parser stores non-negative integers as unsigned. Comparing them unsigned matters for
    // values above the int64 maximum, which would turn negative in get<int64_t>. For Int32,
    // 2147483648 is above 2147483647 and fails.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (!v.is_number_integer()) return false;
    // Only signed values get here, so int64_t holds them exactly.
    const int64_t x = v.get<int64_t>();
    return x >= std::numeric_limits<T>::min() && x <= std::numeric_limits<T>::max();
}

// Declared early because records and values check each other in turn. The recursion follows the
// tables, not the text, so unknown nested data is never entered.
bool Conforms(const Json& v, const RecordSpec& spec);

// Scalars must be present values of their type; records, texts and lists may be null.
bool ConformsValue(const Json& v, Kind kind, const RecordSpec* record, Kind element) {
    switch (kind) {
        case Kind::Int32: return FitsInteger<int32_t>(v);
        case Kind::Int64: return FitsInteger<int64_t>(v);
        case Kind::Double: return v.is_number();
        case Kind::Bool: return v.is_boolean();
        case Kind::String: return v.is_string() || v.is_null();
        // The object test comes first because Conforms looks keys up in v.
        case Kind::Record: return v.is_null() || (v.is_object() && Conforms(v, *record));
        case Kind::Array:
            if (v.is_null()) return true;
            if (!v.is_array()) return false;
            // One bad entry fails the list. With [null], Inventory passes and OwnedTiers does not.
            // The tables use Int32, String and Record as elements; a list within a list would have
            // no spec to pass down.
            for (const Json& entry : v) {
                // A null entry of a list of records reads as that record's defaults; a null text or number cannot be held.
                if (element == Kind::Record ? !ConformsValue(entry, Kind::Record, record, Kind::Record)
                                            : entry.is_null() || !ConformsValue(entry, element, nullptr, Kind::Record))
                    return false;
            }
            return true;
    }
    // All kinds return above; this line serves a value outside the enum.
    return false;
}

// Keys that no record has are ignored.
bool Conforms(const Json& v, const RecordSpec& spec) {
    // Goes through the table rather than the text, so an absent key passes and keeps whatever the
    // reading code gives it.
    for (const FieldSpec& field : spec.fields) {
        // Otherwise a damaged stamp would fail the root and lose the progress with it.
        if (field.checkedApart) continue;
        auto it = v.find(field.key);
        if (it != v.end() && !ConformsValue(*it, field.kind, field.record, field.element)) return false;
    }
    return true;
}

// Nesting depth of a JSON text, counted outside strings, before the parser ever sees it.
bool WithinDepth(const std::string& text, int maximum) {
    // Counts open brackets: {"a":[1]} reaches 2. A depth equal to the maximum is still accepted.
    // Balance and matching bracket kinds are left to the parser.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // An escape covers exactly one character. In "a\\" the second backslash is the escaped
            // one, so the quote after it does close the text.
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

// Reads one optional record of the root. The value under the key must already have passed its
// check; an exception from the conversion leaves out untouched and ends in FromJsonText's handler.
template <typename T>
void ReadRecord(const Json& root, const char* key, std::optional<T>& out) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) {
        // Needed because a new GameSaveData starts with default records: without the reset, a
        // record missing from the text would look like a fresh one instead of none.
        out.reset();
        return;
    }
    T value;
    from_json(*it, value);
    out = std::move(value);
}

}  // namespace

std::string GameSaveData::ToJsonText() const {
    // Most snapshots are a few kilobytes; the buffer grows for the rest.
    TextWriter out(8192);
    // kRoot lists members of GameSaveData, so this is the owner it expects.
    out.Object(kRoot, this);
    std::string text = out.Take();
    // The same bound as in FromJsonText, tested once the final length is known. A text of exactly
    // 16777216 bytes passes in both places.
    if (text.size() > MaximumTextBytes)
        throw InvalidDataError("The game snapshot is larger than " + std::to_string(MaximumTextBytes) +
                               " bytes and was not saved.");
    return text;
}

std::optional<GameSaveData> GameSaveData::FromJsonText(const std::string& text) {
    // The cheap length test runs first and bounds the scan after it; both precede the parser, so
    // neither a huge nor a deeply nested text reaches it.
    if (text.size() > MaximumTextBytes || !WithinDepth(text, MaximumDepth)) return std::nullopt;
    // No callback, and false turns parse exceptions off: malformed text comes back as a discarded
    // value.
    const Json root = Json::parse(text, nullptr, false);
    // The order matters: Conforms needs an object, and the reads below need Conforms, because
    // get<int32_t> would narrow an oversized number without complaint.
    if (root.is_discarded() || !root.is_object() || !Conforms(root, kRoot)) return std::nullopt;
    try {
        // Absent scalars keep the member defaults, so a text without Version reads as
        // CurrentVersion.
        GameSaveData data;
        if (auto it = root.find("Version"); it != root.end()) data.Version = it->get<int32_t>();
        // The check lets a null text through, so the type is tested again here; null leaves the
        // empty string. The numbers around it need no such test, as null was refused for them.
        if (auto it = root.find("SavedAtUtc"); it != root.end() && it->is_string()) data.SavedAtUtc = it->get<std::string>();
        if (auto it = root.find("LastSavedUtcTicks"); it != root.end()) data.LastSavedUtcTicks = it->get<int64_t>();
        if (auto it = root.find("TutorialStep"); it != root.end()) data.TutorialStep = it->get<int32_t>();
        // The check that the root table skipped. A Revision of "7" as text drops just the stamp,
        // whereas a Level of "7" in Stage has already refused the whole snapshot.
        if (auto it = root.find("CloudSave");
            it != root.end() && it->is_object() && Conforms(*it, kStamp))
            data.CloudSave = it->get<CloudSaveStamp>();
        // From here on, absent and null records both become none, so {"Version":4} yields a
        // snapshot with no records at all.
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
        // An exception while filling discards the partly filled snapshot, so a caller gets either
        // a complete read or none.
        return std::nullopt;
    }
}

}  // namespace Quillfen::Utils
