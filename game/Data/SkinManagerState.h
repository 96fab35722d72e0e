#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// The skins' save record ("Skin"). Older saves have no owned list: they owned every tier up to Tier.
struct SkinManagerState {
    int Tier = 1;
    int SelectedTier = 1;
    std::optional<std::vector<int>> OwnedTiers;

    bool operator==(const SkinManagerState&) const = default;
};

void to_json(nlohmann::ordered_json& j, const SkinManagerState& s);
// A missing or null OwnedTiers stays unset, which is not the same as an empty list.
void from_json(const nlohmann::ordered_json& j, SkinManagerState& s);

}  // namespace Quillfen::Data
