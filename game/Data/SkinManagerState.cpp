/*
 * Converts the skin record to and from ordered JSON, keeping an unset owned list distinct from an
 * empty one in both directions.
 */
#include "game/Data/SkinManagerState.h"

#include "game/Data/CollectionJson.h"

namespace Quillfen::Data {

namespace J = CollectionJson;

void to_json(nlohmann::ordered_json& j, const SkinManagerState& s) {
    j = nlohmann::ordered_json::object();
    j["Tier"] = s.Tier;
    j["SelectedTier"] = s.SelectedTier;
    // Unset is written as null, not as [], which would read back as a set list with no tiers.
    if (s.OwnedTiers)
        j["OwnedTiers"] = *s.OwnedTiers;
    else
        j["OwnedTiers"] = nullptr;
}

void from_json(const nlohmann::ordered_json& j, SkinManagerState& s) {
    s = SkinManagerState();
    s.Tier = J::ReadInt(j, "Tier", 1);
    s.SelectedTier = J::ReadInt(j, "SelectedTier", 1);
    if (const auto* owned = J::FindArray(j, "OwnedTiers")) {
        // Created before the loop so that an empty array still gives a set, empty list.
        s.OwnedTiers.emplace();
        // An entry that is not a number is dropped like any other invalid tier.
        for (const auto& entry : *owned) s.OwnedTiers->push_back(J::ToInt(entry, 0));
    }
}

}  // namespace Quillfen::Data
