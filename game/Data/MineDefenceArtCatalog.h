#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"

namespace Engine {
class Sprite;
}

namespace Quillfen::Data {

// One ship-defence stage's art. Pictures are named; the art module resolves the names.
struct MineDefenceStageVisuals {
    std::string Spaceship;
    std::string Environment;
    // Centre and full size of the hull's elliptical impact area, as fractions of the drawn ship
    // picture with the origin at its bottom-left; used for aiming only.
    Engine::Vector2 ImpactAreaCenter{0.5f, 0.52f};
    Engine::Vector2 ImpactAreaSize{0.3f, 0.26f};
};

// The ship-defence art and sounds, loaded by the resource name "MineDefenceArtCatalog" so code
// never names individual pictures. Stage entries cycle: with 5 entries stage 6 uses the first.
struct MineDefenceArtCatalog {
    static constexpr const char* ResourceName = "MineDefenceArtCatalog";

    std::string Projectile;
    std::string Impact;
    std::string DiamondPopupIcon;
    std::string SaucerFireSound;
    std::string ShipImpactSound;
    std::string ShipDestructionSound;
    std::string ShipDestructionAnimator;  // a controller with a state "Explosion"
    std::vector<MineDefenceStageVisuals> StageVisuals;

    // The registered catalogue, else the data file of that name; none when neither exists or reads.
    static std::shared_ptr<MineDefenceArtCatalog> Load();

    // False unless the stage's entry names two pictures that resolve.
    bool TryGetStageVisuals(int stage, std::shared_ptr<Engine::Sprite>& spaceship,
                            std::shared_ptr<Engine::Sprite>& environment) const;
    // (left, bottom, width, height) as fractions; never leaves the picture, never thinner than 0.01.
    Engine::Rect GetStageImpactArea(int stage) const;
    static bool IsFinite(const Engine::Vector2& v);

private:
    const MineDefenceStageVisuals* FindStageEntry(int stage) const;
};

void from_json(const nlohmann::ordered_json& j, MineDefenceStageVisuals& v);
void from_json(const nlohmann::ordered_json& j, MineDefenceArtCatalog& c);

// One free-arena backdrop per biome, the battle view's fallback when its own list has none.
struct PlayMinigameEnvironmentCatalog {
    static constexpr const char* ResourceName = "PlayMinigameEnvironmentCatalog";

    std::vector<std::string> sprites = std::vector<std::string>(10);

    static std::shared_ptr<PlayMinigameEnvironmentCatalog> Load();
    // The entry at (max(biome, 1) - 1) mod count; none for an empty list or entry.
    std::shared_ptr<Engine::Sprite> GetSprite(int biome) const;
};

void from_json(const nlohmann::ordered_json& j, PlayMinigameEnvironmentCatalog& c);

}  // namespace Quillfen::Data
