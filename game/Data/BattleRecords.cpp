/*
 * Converts the battle records to and from JSON. Writers build a fresh object whose keys keep the
 * order written here, with enums stored as their numbers. Readers reset the record to its defaults
 * and then overlay the keys that are present with the right type, so partial input still gives a
 * complete record. Both directions spell the key names separately, so a renamed key must change in
 * both.
 */
#include <limits>

#include "game/Data/AutoBattleMonsterEvent.h"
#include "game/Data/AutoBattleTargetSnapshot.h"
#include "game/Data/BattleJson.h"
#include "game/Data/CombatSimulationResult.h"
#include "game/Data/EquippedCharacter.h"

namespace Quillfen::Data {

using BattleJson::Read;
using BattleJson::ReadEnum;

namespace {
nlohmann::ordered_json VectorJson(Engine::Vector2 v) { return nlohmann::ordered_json{{"x", v.x}, {"y", v.y}}; }

// Each axis falls back on its own: an object with only x keeps the old y, and a value that is not
// an object changes neither. The detour through double is needed because Read has no float
// overload.
void ReadVector(const nlohmann::ordered_json& j, std::string_view key, Engine::Vector2& out) {
    const auto* v = BattleJson::Find(j, key);
    if (!v) return;
    double x = out.x, y = out.y;
    Read(*v, "x", x);
    Read(*v, "y", y);
    out = Engine::Vector2(static_cast<float>(x), static_cast<float>(y));
}
}  // namespace

void to_json(nlohmann::ordered_json& j, const EquippedCharacter& c) {
    j = nlohmann::ordered_json{
        {"GunPower", c.GunPower}, {"FiringType", static_cast<int32_t>(c.FiringType)}, {"SlotIndex", c.SlotIndex}};
}
void from_json(const nlohmann::ordered_json& j, EquippedCharacter& c) {
    // Clears whatever a reused object held, since Read leaves a field alone when its key is
    // missing.
    c = EquippedCharacter{};
    Read(j, "GunPower", c.GunPower);
    ReadEnum(j, "FiringType", c.FiringType);
    Read(j, "SlotIndex", c.SlotIndex);
}

void to_json(nlohmann::ordered_json& j, const CombatSimulationResult& r) {
    j = nlohmann::ordered_json::object();
    j["Passed"] = r.Passed;
    j["ClearTime"] = r.ClearTime;  // nlohmann writes non-finite numbers as null
    j["TotalDPS"] = r.TotalDPS;
    j["CritMultiplier"] = r.CritMultiplier;
    j["MoneyEarned"] = r.MoneyEarned;
    j["CharacterCount"] = r.CharacterCount;
    j["TreeCount"] = r.TreeCount;
    j["TotalHits"] = r.TotalHits;
}
void from_json(const nlohmann::ordered_json& j, CombatSimulationResult& r) {
    r = CombatSimulationResult{};
    Read(j, "Passed", r.Passed);
    // Read would skip a null and leave the default of 0, turning a battle nobody can win into an
    // instant clear. A missing key does still give 0. NaN is also written as null, so it comes
    // back as infinity.
    if (const auto* v = BattleJson::Find(j, "ClearTime"); v && v->is_null())
        r.ClearTime = std::numeric_limits<double>::infinity();
    else
        Read(j, "ClearTime", r.ClearTime);
    Read(j, "TotalDPS", r.TotalDPS);
    Read(j, "CritMultiplier", r.CritMultiplier);
    Read(j, "MoneyEarned", r.MoneyEarned);
    Read(j, "CharacterCount", r.CharacterCount);
    Read(j, "TreeCount", r.TreeCount);
    Read(j, "TotalHits", r.TotalHits);
}

void to_json(nlohmann::ordered_json& j, const AutoBattleMonsterEvent& e) {
    j = nlohmann::ordered_json::object();
    j["TargetId"] = e.TargetId;
    // Saved data depends on the enum's numbers, so renumbering changes what old data means, while
    // renaming does not.
    j["TreeType"] = static_cast<int32_t>(e.TreeType);
    j["Position"] = VectorJson(e.Position);
    j["HitCount"] = e.HitCount;
    j["MonsterCount"] = e.MonsterCount;
    j["MoneyAmount"] = e.MoneyAmount;
    j["DamageAmount"] = e.DamageAmount;
    j["IsCritical"] = e.IsCritical;
    j["FiringType"] = static_cast<int32_t>(e.FiringType);
    j["ShooterIndex"] = e.ShooterIndex;
    j["ProjectileCountOverride"] = e.ProjectileCountOverride;
}
void from_json(const nlohmann::ordered_json& j, AutoBattleMonsterEvent& e) {
    // The defaults are not all zero: without their keys, MonsterCount and ProjectileCountOverride
    // both read as 1.
    e = AutoBattleMonsterEvent{};
    Read(j, "TargetId", e.TargetId);
    ReadEnum(j, "TreeType", e.TreeType);
    ReadVector(j, "Position", e.Position);
    Read(j, "HitCount", e.HitCount);
    Read(j, "MonsterCount", e.MonsterCount);
    Read(j, "MoneyAmount", e.MoneyAmount);
    Read(j, "DamageAmount", e.DamageAmount);
    Read(j, "IsCritical", e.IsCritical);
    ReadEnum(j, "FiringType", e.FiringType);
    Read(j, "ShooterIndex", e.ShooterIndex);
    Read(j, "ProjectileCountOverride", e.ProjectileCountOverride);
}

void to_json(nlohmann::ordered_json& j, const AutoBattleTargetSnapshot& s) {
    j = nlohmann::ordered_json::object();
    j["TargetId"] = s.TargetId;
    j["TreeType"] = static_cast<int32_t>(s.TreeType);
    j["TreeHP"] = s.TreeHP;
    j["BasePayout"] = s.BasePayout;
    j["RepresentedCount"] = s.RepresentedCount;
    j["RemainingHits"] = s.RemainingHits;
    j["Position"] = VectorJson(s.Position);
}
void from_json(const nlohmann::ordered_json& j, AutoBattleTargetSnapshot& s) {
    // Input with no usable TargetId keeps 0, which marks the snapshot as having no enemy.
    s = AutoBattleTargetSnapshot{};
    Read(j, "TargetId", s.TargetId);
    ReadEnum(j, "TreeType", s.TreeType);
    Read(j, "TreeHP", s.TreeHP);
    Read(j, "BasePayout", s.BasePayout);
    Read(j, "RepresentedCount", s.RepresentedCount);
    Read(j, "RemainingHits", s.RemainingHits);
    ReadVector(j, "Position", s.Position);
}

}  // namespace Quillfen::Data
