/*
 * Loads two art catalogues and picks entries from them by stage or biome number. Load prefers a
 * catalogue already registered as a resource and otherwise parses the JSON text of the same name
 * through the from_json functions. The catalogues hold only names; sprites are looked up when
 * TryGetStageVisuals or GetSprite is called. Lists wrap round, so high numbers reuse earlier
 * entries.
 */
#include "game/Data/MineDefenceArtCatalog.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/Render/Sprite.h"

namespace Quillfen::Data {

namespace {

std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    return Engine::Resources::Load<Engine::Sprite>(name);
}

std::string Text(const nlohmann::ordered_json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Engine::Vector2 Pair(const nlohmann::ordered_json& j, const char* key, Engine::Vector2 fallback) {
    const auto it = j.find(key);
    // Requires exactly two numbers; anything else gives the whole fallback, never a mix of read
    // and default values.
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    return Engine::Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
}

// A catalogue registered in memory wins; otherwise the data file, read once per call.
template <class T>
std::shared_ptr<T> LoadCatalog(const char* name) {
    if (auto registered = Engine::Resources::Load<T>(name)) return registered;
    const auto text = Engine::Resources::LoadText(name);
    if (!text) return nullptr;
    // With exceptions switched off, bad text comes back as a discarded value, which the next check
    // catches along with a top level that is not an object.
    const auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Debug::LogWarning(std::string("The art catalogue \"") + name + "\" could not be read.");
        return nullptr;
    }
    auto catalog = std::make_shared<T>();
    from_json(json, *catalog);
    return catalog;
}

}  // namespace

void from_json(const nlohmann::ordered_json& j, MineDefenceStageVisuals& v) {
    v = MineDefenceStageVisuals();
    if (!j.is_object()) return;
    v.Spaceship = Text(j, "Spaceship");
    v.Environment = Text(j, "Environment");
    v.ImpactAreaCenter = Pair(j, "ImpactAreaCenter", v.ImpactAreaCenter);
    v.ImpactAreaSize = Pair(j, "ImpactAreaSize", v.ImpactAreaSize);
}

void from_json(const nlohmann::ordered_json& j, MineDefenceArtCatalog& c) {
    c = MineDefenceArtCatalog();
    c.Projectile = Text(j, "Projectile");
    c.Impact = Text(j, "Impact");
    c.DiamondPopupIcon = Text(j, "DiamondPopupIcon");
    c.SaucerFireSound = Text(j, "SaucerFireSound");
    c.ShipImpactSound = Text(j, "ShipImpactSound");
    c.ShipDestructionSound = Text(j, "ShipDestructionSound");
    c.ShipDestructionAnimator = Text(j, "ShipDestructionAnimator");
    // An entry that is not an object still adds a default one, so later stages keep their places
    // in the cycle.
    if (const auto it = j.find("StageVisuals"); it != j.end() && it->is_array())
        for (const auto& entry : *it) c.StageVisuals.push_back(entry.get<MineDefenceStageVisuals>());
}

std::shared_ptr<MineDefenceArtCatalog> MineDefenceArtCatalog::Load() {
    return LoadCatalog<MineDefenceArtCatalog>(ResourceName);
}

const MineDefenceStageVisuals* MineDefenceArtCatalog::FindStageEntry(int stage) const {
    if (stage < 1 || StageVisuals.empty()) return nullptr;
    // Stages count from 1: with 5 entries stage 10 gives 9 % 5 = 4, the last one. The pointer goes
    // into StageVisuals, so changing that list can invalidate it.
    return &StageVisuals[static_cast<size_t>(stage - 1) % StageVisuals.size()];
}

bool MineDefenceArtCatalog::TryGetStageVisuals(int stage, std::shared_ptr<Engine::Sprite>& spaceship,
                                               std::shared_ptr<Engine::Sprite>& environment) const {
    // Cleared first and set only once both sprites are found, so a false return leaves both null.
    spaceship.reset();
    environment.reset();
    const auto* entry = FindStageEntry(stage);
    if (!entry) return false;
    auto ship = LoadSprite(entry->Spaceship);
    auto backdrop = LoadSprite(entry->Environment);
    if (!ship || !backdrop) return false;
    spaceship = std::move(ship);
    environment = std::move(backdrop);
    return true;
}

bool MineDefenceArtCatalog::IsFinite(const Engine::Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Engine::Rect MineDefenceArtCatalog::GetStageImpactArea(int stage) const {
    Engine::Vector2 c(0.5f, 0.52f);
    Engine::Vector2 s(0.3f, 0.26f);
    if (const auto* entry = FindStageEntry(stage)) {
        // Centre and size are checked separately, so one bad pair does not discard the other. The
        // check is needed because std::clamp passes NaN through unchanged.
        if (IsFinite(entry->ImpactAreaCenter)) c = entry->ImpactAreaCenter;
        if (IsFinite(entry->ImpactAreaSize)) s = entry->ImpactAreaSize;
    }
    c.x = std::clamp(c.x, 0.01f, 0.99f);
    c.y = std::clamp(c.y, 0.01f, 0.99f);
    // std::clamp needs lo <= hi; the upper bound is at least 0.01 after the centre clamp.
    const float halfWidth = std::clamp(s.x / 2, 0.005f, std::max(0.005f, std::min(c.x, 1 - c.x)));
    const float halfHeight = std::clamp(s.y / 2, 0.005f, std::max(0.005f, std::min(c.y, 1 - c.y)));
    // The default values give half sizes 0.15 and 0.13, so the area is (0.35, 0.39, 0.3, 0.26). A
    // centre x of 0.9 with width 0.6 is cut to half width 0.1 and spans 0.8 to 1.0.
    return Engine::Rect(c.x - halfWidth, c.y - halfHeight, 2 * halfWidth, 2 * halfHeight);
}

void from_json(const nlohmann::ordered_json& j, PlayMinigameEnvironmentCatalog& c) {
    // Drops the ten empty names a new catalogue starts with, so data without a "sprites" array
    // leaves the list empty.
    c.sprites.clear();
    // Entries that are not strings become empty names to hold their position; skipping them would
    // shift the later biomes.
    if (const auto it = j.find("sprites"); it != j.end() && it->is_array())
        for (const auto& entry : *it) c.sprites.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
}

std::shared_ptr<PlayMinigameEnvironmentCatalog> PlayMinigameEnvironmentCatalog::Load() {
    return LoadCatalog<PlayMinigameEnvironmentCatalog>(ResourceName);
}

std::shared_ptr<Engine::Sprite> PlayMinigameEnvironmentCatalog::GetSprite(int biome) const {
    if (sprites.empty()) return nullptr;
    return LoadSprite(sprites[static_cast<size_t>(std::max(biome, 1) - 1) % sprites.size()]);
}

}  // namespace Quillfen::Data
