/*
 * Names gun tiers and firing types and converts guns, slots and the whole gun record to and from
 * JSON. The conversions nest: the manager record handles its guns and slots through their own
 * functions, and a slot does the same for its gun. Enums are stored as integers, so renumbering a
 * member would change what existing saves mean. Each reader resets its target to defaults first.
 */
#include <string>

#include "game/Data/CollectionJson.h"
#include "game/Data/GunManagerState.h"
#include "game/Data/GunSlot.h"
#include "game/Data/GunState.h"
#include "game/Data/GunTier.h"

namespace Quillfen::Data {

namespace J = CollectionJson;

std::string GunTierName(GunTier tier) {
    switch (tier) {
        case GunTier::D: return "D";
        case GunTier::C: return "C";
        case GunTier::B: return "B";
        case GunTier::A: return "A";
        case GunTier::S: return "S";
        case GunTier::SS: return "SS";
        case GunTier::SSS: return "SSS";
        case GunTier::X: return "X";
        case GunTier::XX: return "XX";
        case GunTier::XXX: return "XXX";
    }
    // Reached only by a value outside the enum, such as 42, which gives "42"; a new member needs
    // its own case to get a name.
    return std::to_string(static_cast<int32_t>(tier));
}

std::string GunFiringTypeName(GunFiringType type) {
    switch (type) {
        case GunFiringType::Single: return "Single";
        case GunFiringType::Pierce: return "Pierce";
        case GunFiringType::Shotgun: return "Shotgun";
        case GunFiringType::Missile: return "Missile";
        case GunFiringType::Blast: return "Blast";
        case GunFiringType::BlastPierce: return "BlastPierce";
    }
    return std::to_string(static_cast<int32_t>(type));
}

void to_json(nlohmann::ordered_json& j, const GunState& s) {
    j = nlohmann::ordered_json::object();
    j["Tier"] = static_cast<int32_t>(s.Tier);
    j["FiringType"] = static_cast<int32_t>(s.FiringType);
}

void from_json(const nlohmann::ordered_json& j, GunState& s) {
    s = GunState();
    // The fallback is D because GunTier has no member 0. The cast does not check the range, so a
    // stored 42 stays 42.
    s.Tier = static_cast<GunTier>(J::ReadInt(j, "Tier", static_cast<int>(GunTier::D)));
    s.FiringType = static_cast<GunFiringType>(J::ReadInt(j, "FiringType", 0));
}

void to_json(nlohmann::ordered_json& j, const GunSlot& s) {
    j = nlohmann::ordered_json::object();
    j["IsEquipped"] = s.IsEquipped;
    j["Gun"] = s.Gun;
}

void from_json(const nlohmann::ordered_json& j, GunSlot& s) {
    s = GunSlot();
    s.IsEquipped = J::ReadBool(j, "IsEquipped", false);
    if (j.is_object()) {
        const auto it = j.find("Gun");
        // Without a "Gun" key the slot keeps the default gun from the reset above.
        if (it != j.end()) from_json(*it, s.Gun);
    }
}

void to_json(nlohmann::ordered_json& j, const GunManagerState& s) {
    j = nlohmann::ordered_json::object();
    j["Inventory"] = s.Inventory;
    j["EquippedSlots"] = s.EquippedSlots;
}

void from_json(const nlohmann::ordered_json& j, GunManagerState& s) {
    s = GunManagerState();
    if (const auto* inventory = J::FindArray(j, "Inventory")) {
        // Each entry adds one gun, so the inventory keeps the array's order and length.
        for (const auto& entry : *inventory) {
            GunState gun;
            from_json(entry, gun);
            s.Inventory.push_back(gun);
        }
    }
    // Slots are also added one for one: a GunSlot carries no index, so its place in the list is
    // all that tells it apart.
    if (const auto* slots = J::FindArray(j, "EquippedSlots")) {
        for (const auto& entry : *slots) {
            GunSlot slot;
            from_json(entry, slot);
            s.EquippedSlots.push_back(slot);
        }
    }
}

}  // namespace Quillfen::Data
