/*
 * Answers questions about one projectile look and derives tier-coloured variants from it. Empty
 * sprite entries are treated as absent throughout, so an index counts only the sprites that are
 * set. A variant is a recoloured copy tied to one tier, which is what lets IsExactTierMatch accept
 * it.
 */
#include "game/UI/ProjectileVisualConfig.h"

#include <cstdlib>

namespace Quillfen::UI {

ProjectileVisualConfig::ProjectileVisualConfig(Data::GunFiringType firingType, ProjectileFiringPattern pattern,
                                               int projectileCount, float sizeX, float sizeY, float travelSeconds)
    : FiringType(firingType),
      ProjectileCount(projectileCount),
      Pattern(pattern),
      ProjectileSize{sizeX, sizeY},
      TravelSeconds(travelSeconds) {}

bool ProjectileVisualConfig::IsExactTierMatch(const Data::GunState* gun) const {
    // A config open to any tier is not an exact match even when its Tier agrees. The firing type
    // is not tested here.
    return gun && !MatchAnyTier && gun->Tier == Tier;
}

bool ProjectileVisualConfig::HasProjectileSprite() const {
    for (const auto& s : ProjectileSprites)
        if (s) return true;
    return false;
}

const ProjectileVisualConfig::SpritePtr& ProjectileVisualConfig::GetProjectileSprite(int index) const {
    // Static, because the function returns a reference and needs an empty sprite that outlives the
    // call.
    static const SpritePtr none;
    int n = 0;
    for (const auto& s : ProjectileSprites)
        if (s) ++n;
    // Also keeps the modulo below from dividing by zero.
    if (n == 0) return none;
    // |INT_MIN| does not fit an int; its magnitude modulo n is taken in 64 bits.
    int wanted = static_cast<int>(std::llabs(static_cast<long long>(index)) % n);
    for (const auto& s : ProjectileSprites) {
        if (!s) continue;
        // Counts down over set sprites only. With three of them, index -4 becomes 4 % 3 = 1 and
        // returns the second.
        if (wanted-- == 0) return s;
    }
    return none;
}

namespace {
// Red, green and blue moved `towardWhite` of the way from the tier colour to white; alpha kept.
Engine::Color Tinted(const Engine::Color& original, const Engine::Color& tier, float towardWhite) {
    // A share of 0 leaves the tier value as it is and 1 gives white; a value of 0.5 with 0.6
    // becomes 0.8.
    const auto mix = [towardWhite](float t) { return t + (1 - t) * towardWhite; };
    return {mix(tier.r), mix(tier.g), mix(tier.b), original.a};
}
}  // namespace

ProjectileVisualConfig ProjectileVisualConfig::CreateBlastPierceTierVariant(Data::GunTier tier,
                                                                            Engine::Color tierColor) const {
    // Works on a copy, so this config stays as it was and everything not set below carries over.
    ProjectileVisualConfig v = *this;
    v.MatchAnyTier = false;
    v.Tier = tier;
    for (Engine::Color* c : {&v.Color, &v.BeamGlowColor, &v.BeamRingColor, &v.BeamHeadUnderlayColor,
                             &v.BeamPulseColor, &v.MuzzleFlashColor})
        *c = Tinted(*c, tierColor, 0);
    // The spark and the head are lightened so they stand out from the beam, which takes the plain
    // tier colour.
    v.BeamSparkColor = Tinted(v.BeamSparkColor, tierColor, 0.6f);
    v.BeamHeadColor = Tinted(v.BeamHeadColor, tierColor, 0.75f);
    return v;
}

}  // namespace Quillfen::UI
