// Shot recipes and their lookups, spawning shots and beams at a hit, their flight, re-aim,
// pierce impacts and retirement.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/CanvasGroup.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Data::GunFiringType;
using Data::GunTier;
using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Kind = BattleShotsState::Kind;

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

// (0, 0) for a length of 1e-5 or less.
Vector2 Normalized(Vector2 v) {
    // The cutoff avoids dividing by zero, so two points in the same place give no direction
    // instead of NaN. Callers that must have a direction test the squared length first and pick
    // their own fallback.
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length <= 0.00001f ? Vector2{0, 0} : v / length;
}

// Spares a square root in distance tests. The comparisons with 0.01f further down therefore mean a
// distance of 0.1, not 0.01.
float SquaredLength(Vector2 v) { return v.x * v.x + v.y * v.y; }

// "({0:0.#},{1:0.#})": at most one decimal, no trailing zero, no space.
void AppendOneDecimal(std::string& out, float v) {
    char text[32];
    int n = std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    // snprintf returns the length it wanted to write, or a negative value on error. Clamping to
    // 0..31 keeps the indexing and the append inside the buffer even for a huge float whose digits
    // were cut off.
    n = std::clamp(n, 0, static_cast<int>(sizeof text) - 1);
    // 12.04 prints as "12.0" with n = 4, and dropping two characters leaves "12"; 12.5 keeps its
    // decimal.
    if (n > 2 && text[n - 2] == '.' && text[n - 1] == '0') n -= 2;
    // A small negative such as -0.04 prints as "-0.0" and is cut to "-0" above, so it is written
    // as a plain "0".
    if (n == 2 && text[0] == '-' && text[1] == '0') {
        out += '0';
        return;
    }
    out.append(text, static_cast<size_t>(n));
}
void AppendPointText(std::string& out, Vector2 p) {
    out += '(';
    AppendOneDecimal(out, p.x);
    out += ',';
    AppendOneDecimal(out, p.y);
    out += ')';
}
void AppendTwoDecimalPoint(std::string& out, Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    out += text;
}
}  // namespace

// ---- recipes ---------------------------------------------------------------------------------

BattleShotsState::BattleShotsState() {
    using P = ProjectileFiringPattern;
    // One row for each of these six firing types. Where a type gains more rows, for instance one
    // per tier, their order matters: GetProjectileVisualConfig remembers the first row that fits
    // each fallback.
    projectileVisualConfigs = {
        {GunFiringType::Single, P::StraightLine, 1, 175, 140, 0.2f},
        {GunFiringType::Pierce, P::StraightLine, 1, 130, 36, 0.1f},
        {GunFiringType::Shotgun, P::FanSpread, 3, 78, 34, 0.1f},
        {GunFiringType::Missile, P::StraightLine, 1, 145, 44, 0.08f},
        {GunFiringType::Blast, P::StraightLine, 1, 135, 135, 0.1f},
        {GunFiringType::BlastPierce, P::InstantBeam, 1, 170, 48, 0.08f},
    };
}

// Picks a recipe in falling order of fit: an exact tier match, then for a BlastPierce gun a
// variant derived from the D beam recipe, then a general row. The result points into the recipe
// table or the tier cache, not at a copy, and is null when nothing fits. Although const, it can
// write to the stored recipe through ApplySingleGunVisualTuning.
const ProjectileVisualConfig* BattleVisualsController::GetProjectileVisualConfig(
    GunFiringType firingType, const std::optional<Data::GunState>& gun) const {
    const Data::GunState* g = gun ? &*gun : nullptr;
    ProjectileVisualConfig* result = nullptr;
    ProjectileVisualConfig* firstAnyTier = nullptr;
    ProjectileVisualConfig* firstOfType = nullptr;
    ProjectileVisualConfig* beamBase = nullptr;
    for (ProjectileVisualConfig& c : shots.projectileVisualConfigs) {
        if (c.FiringType != firingType) continue;
        // Only an exact match ends the search. The fallbacks are just noted on the way, so an
        // exact row wins even when it stands after an any-tier row.
        if (c.IsExactTierMatch(g)) {
            result = &c;
            break;
        }
        if (!firstAnyTier && c.MatchAnyTier) firstAnyTier = &c;
        if (!firstOfType) firstOfType = &c;
        // The template for derived beams has to be a D row with additive particles; a BlastPierce
        // row without them is left to the general fallbacks.
        if (!beamBase && firingType == GunFiringType::BlastPierce && !c.MatchAnyTier && c.Tier == GunTier::D &&
            c.UseAdditiveParticles)
            beamBase = &c;
    }
    if (!result) {
        if (g && beamBase) return GetBlastPierceTierVisualConfig(*beamBase, g->Tier);
        // With a gun, a row made for another tier is not borrowed: if there is no any-tier row the
        // result is null. Without a gun there is no tier to respect, so the first row of the type
        // will do.
        result = g ? firstAnyTier : firstOfType;
    }
    if (result && result->FiringType == GunFiringType::Single) ApplySingleGunVisualTuning(*result);
    return result;
}

// Builds the variant for a tier once and then hands out the stored one. The cache is keyed by tier
// alone, so later edits to the D template or to the tier colours do not show until the entry is
// removed. Tier D is the template itself and is never cached.
const ProjectileVisualConfig* BattleVisualsController::GetBlastPierceTierVisualConfig(
    const ProjectileVisualConfig& templ, GunTier tier) const {
    if (tier == GunTier::D) return &templ;
    auto& cache = shots.blastPierceTierVisualConfigs;
    if (auto it = cache.find(tier); it != cache.end()) return &it->second;
    const Color tierColor = GetTierProjectileColor(tier, templ.Color);
    return &cache.emplace(tier, templ.CreateBlastPierceTierVariant(tier, tierColor)).first->second;
}

// Takes the tier's colour from its Single recipe, so beams of a tier match that tier's ordinary
// shots. Any-tier rows are ignored because they say nothing about a tier. Alpha is forced to 1 on
// both paths, whatever the recipe or fallback holds.
Color BattleVisualsController::GetTierProjectileColor(GunTier tier, Color fallback) const {
    for (const ProjectileVisualConfig& c : shots.projectileVisualConfigs)
        if (c.FiringType == GunFiringType::Single && !c.MatchAnyTier && c.Tier == tier)
            return {c.Color.r, c.Color.g, c.Color.b, 1};
    return {fallback.r, fallback.g, fallback.b, 1};
}

// Overwrites these fields in the stored recipe on each lookup, so values set elsewhere for a
// Single recipe's offsets and sizes do not last. Fixed values are assigned rather than scaled,
// which makes repeated calls give the same result.
ProjectileVisualConfig& BattleVisualsController::ApplySingleGunVisualTuning(ProjectileVisualConfig& config) {
    if (config.FiringType != GunFiringType::Single) return config;
    config.ProjectileStartForwardOffsetPixels = 63;
    config.StreakBackOffset = 74;
    config.ProjectileSize = {175, 140};
    config.StreakSize = {98, 28};
    config.CoreGlowSize = {102, 72};
    return config;
}

// ---- lookups ---------------------------------------------------------------------------------

using Config = ProjectileVisualConfig;

// A streak colour that was not configured falls back to the recipe's main colour, so a recipe can
// set one colour for both.
Color BattleVisualsController::GetProjectileStreakColor(const Config* c) {
    if (!c) return Color::white;
    return Config::HasConfiguredColor(c->StreakColor) ? c->StreakColor : c->Color;
}
float BattleVisualsController::GetProjectileStreakAlpha(const Config* c) {
    // Zero or less counts as unset and gives 0.6, while 1.5 is capped to 1. A recipe therefore
    // cannot hide its streak by setting this alpha to 0.
    return c && c->StreakAlpha > 0 ? std::min(1.f, c->StreakAlpha) : 0.6f;
}
Vector2 BattleVisualsController::GetProjectileStreakSize(const Config* c) {
    return c && Config::HasPositiveDimensions(c->StreakSize) ? c->StreakSize : Vector2{110, 18};
}
float BattleVisualsController::GetProjectileStreakBackOffset(const Config* c) {
    return c && c->StreakBackOffset > 0 ? c->StreakBackOffset : 40.f;
}

// These four macros generate one lookup per setting: the recipe's value if it is set, otherwise
// the shared default in shots, which also serves a null recipe. The sprite form returns a
// reference into the recipe or shots, so it is valid only as long as its owner keeps that field.
#define QUILLFEN_SPRITE_LOOKUP(Name, Field, Fallback)                                                 \
    const std::shared_ptr<Engine::Sprite>& BattleVisualsController::Name(const Config* c) const {     \
        return c && c->Field ? c->Field : shots.Fallback;                                             \
    }
#define QUILLFEN_SIZE_LOOKUP(Name, Field, Fallback)                                                   \
    Vector2 BattleVisualsController::Name(const Config* c) const {                                    \
        return c && Config::HasPositiveDimensions(c->Field) ? c->Field : shots.Fallback;              \
    }
#define QUILLFEN_COLOR_LOOKUP(Name, Field, Fallback)                                                  \
    Color BattleVisualsController::Name(const Config* c) const {                                      \
        return c && Config::HasConfiguredColor(c->Field) ? c->Field : shots.Fallback;                 \
    }
// Zero or less means unset here, so a recipe cannot ask for an interval, lifetime or offset of 0;
// it gets the shared value. To turn an effect off, a recipe uses its Disable flags, which the
// ShouldShow methods read.
#define QUILLFEN_FLOAT_LOOKUP(Name, Field, Fallback)                                                  \
    float BattleVisualsController::Name(const Config* c) const {                                      \
        return c && c->Field > 0 ? c->Field : shots.Fallback;                                         \
    }

QUILLFEN_SPRITE_LOOKUP(GetProjectileCoreGlowSprite, CoreGlowSprite, projectileCoreGlowSprite)
QUILLFEN_SIZE_LOOKUP(GetProjectileCoreGlowSize, CoreGlowSize, projectileCoreGlowSize)
QUILLFEN_COLOR_LOOKUP(GetProjectileCoreGlowColor, CoreGlowColor, projectileCoreGlowColor)
QUILLFEN_SPRITE_LOOKUP(GetProjectileTrailDotSprite, TrailDotSprite, projectileTrailDotSprite)
QUILLFEN_SIZE_LOOKUP(GetProjectileTrailDotSize, TrailDotSize, projectileTrailDotSize)
QUILLFEN_FLOAT_LOOKUP(GetProjectileTrailDotLifetime, TrailDotLifetime, projectileTrailDotLifetime)
QUILLFEN_FLOAT_LOOKUP(GetProjectileTrailDotSpawnInterval, TrailDotSpawnInterval, projectileTrailDotSpawnInterval)
QUILLFEN_COLOR_LOOKUP(GetProjectileTrailDotStartColor, TrailDotStartColor, projectileTrailDotStartColor)
QUILLFEN_COLOR_LOOKUP(GetProjectileTrailDotEndColor, TrailDotEndColor, projectileTrailDotEndColor)
QUILLFEN_SPRITE_LOOKUP(GetProjectileSparkSprite, SparkSprite, projectileSparkSprite)
QUILLFEN_SIZE_LOOKUP(GetProjectileSparkSize, SparkSize, projectileSparkSize)
QUILLFEN_FLOAT_LOOKUP(GetProjectileSparkLifetime, SparkLifetime, projectileSparkLifetime)
QUILLFEN_FLOAT_LOOKUP(GetProjectileSparkSpawnInterval, SparkSpawnInterval, projectileSparkSpawnInterval)
QUILLFEN_FLOAT_LOOKUP(GetProjectileSparkOffsetPixels, SparkOffsetPixels, projectileSparkOffsetPixels)
QUILLFEN_FLOAT_LOOKUP(GetProjectileSparkDriftPixels, SparkDriftPixels, projectileSparkDriftPixels)
QUILLFEN_COLOR_LOOKUP(GetProjectileSparkStartColor, SparkStartColor, projectileSparkStartColor)
QUILLFEN_COLOR_LOOKUP(GetProjectileSparkEndColor, SparkEndColor, projectileSparkEndColor)

#undef QUILLFEN_SPRITE_LOOKUP
#undef QUILLFEN_SIZE_LOOKUP
#undef QUILLFEN_COLOR_LOOKUP
#undef QUILLFEN_FLOAT_LOOKUP

// ---- switches --------------------------------------------------------------------------------

bool BattleVisualsController::IsPierceTravelParticlesEnabled(const Config* c) {
    // The flag counts only on a recipe of its own firing type; set on another type it has no
    // effect. The three switches after this follow the same rule.
    return c && c->FiringType == GunFiringType::Pierce && c->UsePierceTravelParticles;
}
bool BattleVisualsController::IsShotgunTravelParticlesEnabled(const Config* c) {
    return c && c->FiringType == GunFiringType::Shotgun && c->UseShotgunTravelParticles;
}
bool BattleVisualsController::IsMissileTravelParticlesEnabled(const Config* c) {
    return c && c->FiringType == GunFiringType::Missile && c->UseMissileTravelParticles;
}
bool BattleVisualsController::IsBlastTravelParticlesEnabled(const Config* c) {
    return c && c->FiringType == GunFiringType::Blast && c->UseBlastTravelParticles;
}
bool BattleVisualsController::IsProfileTravelParticlesEnabled(const Config* c) {
    // Each test asks for a different firing type, so at most one of the four can hold for a given
    // recipe.
    return IsPierceTravelParticlesEnabled(c) || IsShotgunTravelParticlesEnabled(c) ||
           IsMissileTravelParticlesEnabled(c) || IsBlastTravelParticlesEnabled(c);
}
bool BattleVisualsController::IsDOnlyMissileVisual(const Config* c) {
    // An any-tier missile recipe does not qualify, even if its Tier field happens to read D.
    return c && c->FiringType == GunFiringType::Missile && !c->MatchAnyTier && c->Tier == GunTier::D;
}
bool BattleVisualsController::ShouldShowProjectileCoreGlow(const Config* c) const {
    if (!c) return shots.showProjectileCoreGlow;
    // A travel-particle profile turns the glow on even when the shared switch is off, but the
    // recipe's own Disable flag beats both. A null recipe follows the shared switch alone. Trail
    // dots and sparks are decided in the same way.
    return (IsProfileTravelParticlesEnabled(c) || shots.showProjectileCoreGlow) && !c->DisableCoreGlow;
}
bool BattleVisualsController::ShouldShowProjectileTrailDots(const Config* c) const {
    if (!c) return shots.showProjectileTrailDots;
    return (IsProfileTravelParticlesEnabled(c) || shots.showProjectileTrailDots) && !c->DisableTrailDots;
}
bool BattleVisualsController::ShouldShowProjectileSparks(const Config* c) const {
    if (!c) return shots.showProjectileSparks;
    return (IsProfileTravelParticlesEnabled(c) || shots.showProjectileSparks) && !c->DisableSparks;
}
bool BattleVisualsController::ShouldShowMissileExhaust(const Config* c) {
    // The first test is false for null, so the reads of c after it need no check of their own. The
    // sprite must be set as well, because these parts have no shared default to fall back on here.
    return IsMissileTravelParticlesEnabled(c) && c->UseMissileExhaust && c->MissileExhaustSprite;
}
bool BattleVisualsController::ShouldShowMissileExhaustGlow(const Config* c) {
    return IsMissileTravelParticlesEnabled(c) && c->UseMissileExhaustGlow && c->MissileExhaustGlowSprite;
}
bool BattleVisualsController::ShouldShowMissileSmoke(const Config* c) {
    return IsMissileTravelParticlesEnabled(c) && c->UseMissileSmoke && c->MissileSmokeSprite;
}
bool BattleVisualsController::ShouldShowBlastEnergyRing(const Config* c) {
    return IsBlastTravelParticlesEnabled(c) && c->UseBlastEnergyRing && c->BlastEnergyRingSprite;
}

// ---- geometry --------------------------------------------------------------------------------

RectTransform* BattleVisualsController::ResolveProjectileLayer() {
    // The search and setup below run only when no layer is remembered. An existing child with the
    // right name is adopted before a new one is made, so resolving again does not pile up layers.
    if (auto* layer = projectileLayer.get()) return layer;
    auto* root = visualRoot.get();
    if (!root) return nullptr;
    RectTransform* layer = nullptr;
    for (int i = 0; i < root->childCount() && !layer; ++i) {
        Engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == "Projectile FX Layer") layer = AsRectTransform(child);
    }
    if (!layer) {
        auto* go = Engine::GameObject::CreateWith<RectTransform>("Projectile FX Layer", root);
        layer = static_cast<RectTransform*>(go->transform());
    }
    // Anchors on opposite corners with a zero size delta stretch the layer over its whole parent,
    // and the centred pivot puts local (0, 0) in the middle. Shots are anchored to the centre too,
    // so their anchored positions and the layer's local coordinates agree.
    layer->SetAnchors({0, 0}, {1, 1});
    layer->SetPivot({0.5f, 0.5f});
    layer->SetAnchoredPosition({0, 0});
    layer->SetSizeDelta({0, 0});
    // Puts the layer above its siblings when it is resolved. Later calls return early, so a
    // sibling added afterwards is drawn over the shots.
    layer->SetAsLastSibling();
    projectileLayer = layer;
    return layer;
}

// Converts through world space, so source and layer may sit under different parents. Without a
// layer the world x and y are returned unconverted, which cannot be mixed with layer positions.
Vector2 BattleVisualsController::GetLocalPosition(RectTransform* source, RectTransform* layer) {
    if (!source) return {0, 0};
    if (!layer) {
        const Vector3 p = source->position();
        return {p.x, p.y};
    }
    const Vector3 local = layer->InverseTransformPoint(source->position());
    return {local.x, local.y};
}

float BattleVisualsController::GetProjectileAngle(Vector2 start, Vector2 end) {
    const Vector2 d = end - start;
    // Points less than about 0.1 apart have no usable direction, so the shot points straight up.
    // Otherwise a path from (0, 0) to (10, 10) gives 45 degrees, counted anticlockwise from the x
    // axis.
    if (SquaredLength(d) <= 0.01f) return 90;
    return std::atan2(d.y, d.x) * kRadToDeg;
}

// Reads the remembered layer without resolving it, so the caller must have called
// ResolveProjectileLayer first; otherwise the result is in world coordinates. Both users in this
// file do so.
Vector2 BattleVisualsController::GetProjectileTargetPosition(const TreePtr& target) const {
    if (!target || !target->Rect) return {0, 0};
    return GetLocalPosition(target->Rect.get(), projectileLayer.get());
}

Vector2 BattleVisualsController::GetProjectileStartPosition(int shooterIndex) {
    RectTransform* layer = ResolveProjectileLayer();
    // Only 1 and 2 name supporting shooters; every other index is treated as the main one.
    const int shooter = shooterIndex == 1 || shooterIndex == 2 ? shooterIndex : 0;
    Engine::Image* weapon = GetShooterWeaponImage(shooter);
    if (weapon && weapon->gameObject()->activeInHierarchy()) {
        // Runs before the muzzle is read, so the origin is measured with the weapon in the pose
        // this call leaves it in.
        if (shooter == 0) ApplyPlayMinigameBackwardWeaponPoseForProjectileOrigin();
        return GetLocalPosition(GetWeaponMuzzleWorldPosition(weapon, weapon->rectTransform()), layer);
    }
    // Without a visible weapon the shot starts from the shooter's body, then from the main
    // shooter's body, and as a last resort from the layer's centre.
    RectTransform* body = GetShooterBodyRect(shooter);
    if (!body || !body->gameObject()->activeInHierarchy()) body = GetShooterBodyRect(0);
    if (!body) return {0, 0};
    return GetLocalPosition(body, layer);
}

// ---- spawning --------------------------------------------------------------------------------

int BattleVisualsController::SpawnProjectileVisuals(const TreePtr& target, int hitEventSequence, int visualHitIndex,
                                                    int eventHitCount, GunFiringType firingType,
                                                    int requestedShooterIndex, int projectileCountOverride,
                                                    int& shooterIndex) {
    // Brings the supporting characters up to date before the index lookups below ask which of them
    // are showing.
    ApplySupportCharacterVisuals();
    const int v = GetShooterVisualIndex(requestedShooterIndex);
    const int m = IsShooterVisualActive(2) ? 2 : IsShooterVisualActive(1) ? 1 : 0;
    // Lowers the request to the highest shooter on show: asking for 2 while only 1 is active gives
    // 1, and a negative index gives 0. It is set before any early return, so the caller can rely
    // on it even when nothing is spawned.
    shooterIndex = v < 0 ? 0 : std::min(v, m);

    if (!target || !target->Rect || !shots.showProjectileVisuals) return 0;
    RectTransform* layer = ResolveProjectileLayer();
    if (!layer) return 0;
    // A configured maximum of 0 or less still allows one shot in flight.
    const size_t cap = static_cast<size_t>(std::max(1, shots.maxActiveProjectileVisuals));
    if (projectileVisuals.size() >= cap) return 0;

    const auto gun = GetCachedEquippedGunForVisualIndex(shooterIndex);
    // The shooter's equipped gun decides the type; the caller's firingType is used only when no
    // gun is cached. The diagnostic line reports the requested type and the recipe's type
    // separately, so the two may differ.
    const GunFiringType type = gun ? gun->FiringType : firingType;
    const ProjectileVisualConfig* recipe = GetProjectileVisualConfig(type, gun);
    // A recipe without a sprite of its own keeps its pattern, sizes and timing and borrows the
    // Single recipe's picture. If the type has no recipe at all, the Single one takes over
    // completely just below.
    const ProjectileVisualConfig* spriteRecipe =
        recipe && recipe->HasProjectileSprite() ? recipe : GetProjectileVisualConfig(GunFiringType::Single, gun);
    if (!recipe) recipe = spriteRecipe;
    if (!recipe || !spriteRecipe || recipe->ProjectileCount < 1 || !spriteRecipe->HasProjectileSprite()) {
        LogProjectileSpawnDiagnostic(hitEventSequence, visualHitIndex, eventHitCount, target, shooterIndex,
                                     firingType, recipe, 0, {0, 0}, {0, 0}, "no-config-or-sprite");
        return 0;
    }

    // Supporting weapons are turned towards the target, and the visuals applied again, before the
    // start position is read further down. Done later, the shot would leave from where the muzzle
    // was before aiming.
    if (shooterIndex >= 1 && (playMinigamePlaybackActive || MineDefenceCombatActiveForShots())) {
        SetSupportWeaponAimTarget(shooterIndex, target, recipe);
        ApplySupportCharacterVisuals();
    }

    const bool fan = recipe->Pattern == ProjectileFiringPattern::FanSpread;
    // An override replaces the recipe's count except for a fanned shotgun, whose spread is laid
    // out for its own number. An override of 5 gives five Single shots but leaves the default
    // shotgun at 3, and 20 is cut to 12.
    int n = projectileCountOverride > 0 && !(type == GunFiringType::Shotgun && fan) ? projectileCountOverride
                                                                                     : recipe->ProjectileCount;
    n = std::clamp(n, 1, 12);
    if (SkipsPixelOnlyWork()) {
        // Nothing flies in a run that draws nothing, but the count is what a drawn run would show,
        // since the shooters' presentation follows it.
        int shown = 0;
        for (int i = 0; i < n; ++i)
            if (recipe->GetProjectileSprite(i) || spriteRecipe->GetProjectileSprite(i)) ++shown;
        return shown;
    }

    Vector2 start = GetProjectileStartPosition(shooterIndex);
    const Vector2 T = GetProjectileTargetPosition(target);
    Vector2 d = T - start;
    // When start and target coincide, up is used as the direction, because the offset and the
    // sideways spread below both need a unit vector.
    if (SquaredLength(d) <= 0.01f) d = {0, 1};
    d = Normalized(d);
    const float f = std::max(0.f, recipe->ProjectileStartForwardOffsetPixels);
    if (f > 0) {
        // Moves the start forward along the line of fire, then takes the direction again from the
        // new point. If that point lands within 0.1 of the target, the earlier direction is kept.
        start = start + d * f;
        if (SquaredLength(T - start) > 0.01f) d = Normalized(T - start);
    }
    // The direction turned a quarter anticlockwise: for d = (1, 0) it is (0, 1).
    const Vector2 side{-d.y, d.x};
    int spawned = 0;
    for (int i = 0; i < n && projectileVisuals.size() < cap; ++i) {
        const auto* sprite = &recipe->GetProjectileSprite(i);
        if (!*sprite) sprite = &spriteRecipe->GetProjectileSprite(i);
        if (!*sprite) continue;
        // Spreads a fan evenly from -1 to 1: three shots get -1, 0 and 1. The test for n == 1 also
        // keeps the division by n - 1 away from zero.
        const float s = n == 1 || !fan ? 0.f : (static_cast<float>(i) / static_cast<float>(n - 1) - 0.5f) * 2;
        // Only the end points fan out; all shots share one start. With T = (100, 0), d = (1, 0),
        // SpreadPixels 20 and nothing past the target, three shots end at (100, -20), (100, 0) and
        // (100, 20). RefreshProjectileTargetPosition repeats this formula, so change both
        // together.
        const Vector2 end = T + d * std::max(0.f, recipe->ContinuePastTargetPixels) + side * (s * recipe->SpreadPixels);
        if (recipe->Pattern == ProjectileFiringPattern::InstantBeam)
            CreateProjectileBeam(*sprite, start, end, target, s, *recipe);
        else
            CreateTravelingProjectile(*sprite, start, end, target, s, *recipe);
        // Shots skipped for want of a sprite are not counted, and their place in the fan stays
        // empty because s depends on i.
        ++spawned;
    }
    LogProjectileSpawnDiagnostic(hitEventSequence, visualHitIndex, eventHitCount, target, shooterIndex, firingType,
                                 recipe, spawned, start, T, "spawned");
    return spawned;
}

void BattleVisualsController::LogProjectileSpawnDiagnostic(int hitEventSequence, int visualHitIndex,
                                                           int eventHitCount, const TreePtr& target, int shooterIndex,
                                                           GunFiringType firingType,
                                                           const ProjectileVisualConfig* recipe, int spawned,
                                                           Vector2 start, Vector2 targetPoint, const char* note) {
    // The counter rises only for lines actually written, so the limit bounds output, not spawn
    // attempts. A negative limit acts as 0 and writes nothing.
    if (!shots.logProjectileDiagnostics ||
        shots.projectileDiagnosticsLoggedThisBattle >= std::max(0, shots.projectileDiagnosticsMaxLogs))
        return;
    ++shots.projectileDiagnosticsLoggedThisBattle;
    const PlayerWeaponVisualProfile* profile = GetShooterWeaponVisualProfile(shooterIndex);
    // A shooter without a weapon profile is reported with the shared player weapon values.
    const Vector2 muzzleAlpha =
        profile ? profile->MuzzleAlphaBoundsPosition : characters.playerWeaponMuzzleAlphaBoundsPosition;
    const Vector2 muzzleOffset = profile ? profile->MuzzleOffset : characters.playerWeaponMuzzleOffset;
    // Built in place: the first shots of every battle write it, so its parts must stay short.
    std::string& line = diagnosticsLineScratch;
    // The buffer is a member and still holds the previous entry, so it must be emptied before
    // anything is appended.
    line.clear();
    line += "[Projectile Diagnostics] event=";
    line += std::to_string(hitEventSequence);
    line += " visualHit=";
    line += std::to_string(visualHitIndex);
    line += "/";
    line += std::to_string(eventHitCount);
    line += " targetId=";
    line += std::to_string(target ? target->TargetId : 0);
    line += " shooter=";
    line += GetProjectileShooterName(shooterIndex);
    line += " firingType=";
    line += Data::GunFiringTypeName(firingType);
    line += " configType=";
    line += recipe ? Data::GunFiringTypeName(recipe->FiringType) : std::string("None");
    line += " configuredProjectiles=";
    line += std::to_string(recipe ? recipe->ProjectileCount : 0);
    line += " spawnedProjectiles=";
    line += std::to_string(spawned);
    line += " activeInFlight=";
    line += std::to_string(projectileVisuals.size());
    line += " start=";
    AppendPointText(line, start);
    line += " target=";
    AppendPointText(line, targetPoint);
    line += " muzzleAlpha=";
    AppendTwoDecimalPoint(line, muzzleAlpha);
    line += " muzzleOffset=";
    AppendPointText(line, muzzleOffset);
    line += " note=";
    line += note;
    Engine::Debug::Log(line);
}

bool BattleVisualsController::MineDefenceCombatActiveForShots() const { return MineDefenceCombatActive(); }

// ---- objects ---------------------------------------------------------------------------------

namespace {
// These names are more than labels: ReleaseShotObject finds an object's kind by its name through
// KindOf. They must stay different from one another, and an object renamed while in use is
// destroyed on release instead of being kept. Count shares the Body text, but KindOf stops before
// reaching it.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Body: return "Projectile Visual";
        case Kind::Beam: return "Projectile Beam Visual";
        case Kind::BeamTrail: return "Projectile Compact Beam Trail";
        case Kind::BeamGlow: return "Projectile Beam Glow";
        case Kind::BeamPulse: return "Projectile Beam Pulse";
        case Kind::BeamHeadUnderlay: return "Projectile Beam Head Underlay";
        case Kind::BeamRing: return "Projectile Beam Ring";
        case Kind::BeamSpark: return "Projectile Beam Spark";
        case Kind::BeamHead: return "Projectile Beam Head";
        case Kind::ExhaustGlow: return "Missile Exhaust Glow";
        case Kind::CoreGlow: return "Projectile Core Glow";
        case Kind::BlastRing: return "Blast Energy Ring";
        case Kind::TrailDot: return "Projectile Trail Dot";
        case Kind::Spark: return "Projectile Spark";
        case Kind::Count: break;
    }
    return "Projectile Visual";
}

std::optional<Kind> KindOf(const std::string& name) {
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k)
        if (name == KindName(static_cast<Kind>(k))) return static_cast<Kind>(k);
    return std::nullopt;
}
}  // namespace

// Made inactive under the controller, so nothing shows until TakeShotImage has placed it. Raycasts
// are off so that shots do not catch clicks meant for the interface beneath them.
Engine::Image* BattleVisualsController::NewShotImageObject(const char* name) {
    auto* go = Engine::GameObject::CreateWith<RectTransform>(name, transform());
    go->SetActive(false);
    auto* image = go->AddComponent<Engine::Image>();
    image->raycastTarget = false;
    return image;
}

// A centred image of this kind under `parent`, active, drawn last; reused when one is kept.
Engine::Image* BattleVisualsController::TakeShotImage(Kind kind, RectTransform* parent) {
    auto& stack = shots.recycled[static_cast<int>(kind)];
    Engine::Image* image = nullptr;
    // A kept object may have been destroyed in the meantime, which leaves an empty handle. Such
    // entries are dropped until a usable image turns up or the stack runs out.
    while (!stack.empty() && !image) {
        Engine::GameObject* go = stack.back().get();
        stack.pop_back();
        if (go) image = go->GetComponent<Engine::Image>();
    }
    if (!image) image = NewShotImageObject(KindName(kind));
    auto* rect = image->rectTransform();
    // Passing false keeps the local values instead of the world placement. The anchors, pivot,
    // scale and rotation are then all reset, since the previous use may have turned or changed
    // them.
    rect->SetParent(parent, false);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalRotation(Engine::Quaternion::identity);
    rect->SetAsLastSibling();
    // The last user may have switched the image off, as a compact beam does with its root, or
    // given it the additive material. Sprite, colour, size, position and preserveAspect are not
    // reset, so each caller has to set them.
    image->SetEnabled(true);
    image->SetMaterial(nullptr);
    image->gameObject()->SetActive(true);
    return image;
}

// Retires an object made by TakeShotImage (a beam with every part under it).
void BattleVisualsController::ReleaseShotObject(Engine::GameObject* go) {
    if (!go) return;
    // The name is the only record of which stack the object belongs to.
    const auto kind = KindOf(go->name());
    if (kind == Kind::Beam) {
        auto* t = go->transform();
        while (t->childCount() > 0) {
            Engine::GameObject* child = t->GetChild(t->childCount() - 1)->gameObject();
            if (KindOf(child->name())) {
                // Each part goes back to the stack of its own kind. Left under the beam, it would
                // reappear with the next beam that reuses this root.
                ReleaseShotObject(child);
            } else {
                // Detaching takes the child out of the count this loop tests before it is
                // destroyed.
                child->transform()->SetParent(nullptr, false);
                Engine::Object::Destroy(child);
            }
        }
    }
    go->SetActive(false);
    // An object with an unknown name cannot be matched to a later request, so it is not kept.
    if (!kind) {
        Engine::Object::Destroy(go);
        return;
    }
    auto& stack = shots.recycled[static_cast<int>(*kind)];
    if (static_cast<int>(stack.size()) >= BattleShotsState::RecycledPerKindLimit) {
        Engine::Object::Destroy(go);
        return;
    }
    // Parks the object under the controller, out of the projectile layer, until TakeShotImage
    // gives it a new parent.
    go->transform()->SetParent(transform(), false);
    // Sized for the limit at once, so a new peak never grows the list mid-battle.
    constexpr size_t limit = BattleShotsState::RecycledPerKindLimit;
    if (stack.capacity() < limit) stack.reserve(limit);
    stack.emplace_back(go);
}

std::shared_ptr<ProjectileVisualState> BattleVisualsController::TakeShotRecord() {
    auto& kept = shots.recycledShots;
    for (size_t i = kept.size(); i-- > 0;) {
        // A count of 1 means the list is the sole owner. A record that something else still refers
        // to is passed over, because resetting it would change data its other holder is reading.
        if (kept[i].use_count() != 1) continue;
        std::shared_ptr<ProjectileVisualState> shot = std::move(kept[i]);
        // The last entry fills the gap, so removal does not shift the rest; the order of the list
        // has no meaning.
        kept[i] = std::move(kept.back());
        kept.pop_back();
        // The impact list is taken out before the record is reset and put back afterwards, so its
        // storage is reused while every other field returns to its default.
        std::vector<PierceImpactPoint> impacts = std::move(shot->PierceImpacts);
        impacts.clear();
        *shot = ProjectileVisualState{};
        shot->PierceImpacts = std::move(impacts);
        return shot;
    }
    return std::make_shared<ProjectileVisualState>();
}

// The callback and the targets are dropped at once, so an idle record does not keep them alive.
// Once the list is full the record is not kept and is freed when its last holder lets go.
void BattleVisualsController::KeepShotRecord(std::shared_ptr<ProjectileVisualState> shot) {
    if (!shot) return;
    shot->MineImpact = nullptr;
    shot->Target.reset();
    shot->PierceImpacts.clear();
    auto& kept = shots.recycledShots;
    // Records still held elsewhere (a pending pierce pair, a trail image) wait here until free.
    if (kept.size() < static_cast<size_t>(BattleShotsState::RecycledPerKindLimit)) kept.push_back(std::move(shot));
}

// ---- travelling shots and beams --------------------------------------------------------------

void BattleVisualsController::CreateTravelingProjectile(const std::shared_ptr<Engine::Sprite>& sprite, Vector2 start,
                                                        Vector2 end, const TreePtr& target, float spread,
                                                        const ProjectileVisualConfig& recipe) {
    RectTransform* layer = ResolveProjectileLayer();
    if (!layer) return;
    Engine::Image* body = TakeShotImage(Kind::Body, layer);
    auto* rect = body->rectTransform();
    rect->SetSizeDelta(recipe.ProjectileSize);
    rect->SetAnchoredPosition(start);
    rect->SetLocalEulerAngles({0, 0, GetProjectileAngle(start, end) + recipe.RotationOffsetDegrees});
    body->sprite = sprite;
    // With blast travel particles the body is only the core of the effect and takes
    // BlastCoreColor; otherwise it has the recipe's main colour.
    body->SetColor(IsBlastTravelParticlesEnabled(&recipe) ? recipe.BlastCoreColor : recipe.Color);
    body->preserveAspect = IsDOnlyMissileVisual(&recipe);

    std::shared_ptr<ProjectileVisualState> shot = TakeShotRecord();
    ProjectileVisualState& s = *shot;
    s.Image = body;
    s.Rect = rect;
    s.StartPosition = start;
    s.EndPosition = end;
    // The target, the spread and the distance past the target are stored because
    // RefreshProjectileTargetPosition may have to work out the end point again on later frames.
    s.Target = target;
    s.SpreadFactor = spread;
    s.SpreadPixels = recipe.SpreadPixels;
    s.ContinuePastTargetPixels = std::max(0.f, recipe.ContinuePastTargetPixels);
    s.PierceCorridorHalfWidthPixels = std::max(0.f, recipe.PierceCorridorHalfWidthPixels);
    s.RotationOffsetDegrees = recipe.RotationOffsetDegrees;
    s.IsBeam = false;
    // The floor keeps a recipe with zero or negative travel time from dividing by zero when
    // progress is computed.
    s.Lifetime = std::max(0.01f, recipe.TravelSeconds);
    FillProjectileDecorationSettings(s, recipe);
    CreateProjectileDecorations(s, start, end, recipe);
    projectileVisuals.push_back(std::move(shot));
}

// Lays out all parts in the beam's own coordinates: x runs from -L/2 at the start to L/2 at the
// end, with 0 in the middle. In what follows h is the centre of the head, hh half its width, b its
// rear edge, t the trail's length and c the trail's centre. The parts hang under one root, so they
// move, turn and fade together.
void BattleVisualsController::CreateProjectileBeam(const std::shared_ptr<Engine::Sprite>& sprite, Vector2 start,
                                                   Vector2 end, const TreePtr& target, float spread,
                                                   const ProjectileVisualConfig& r) {
    RectTransform* layer = ResolveProjectileLayer();
    if (!layer) return;
    const float L = std::max(Vector2::Distance(start, end), 1.f);
    const float hh = std::max(0.f, r.BeamHeadSize.x) / 2;
    // The head is set back from the end but never pushed out behind the start. With L = 400, a
    // head 100 wide and an offset of 20, hh is 50, h is 200 - 20 - 50 = 130 and b is 80.
    const float h = std::max(L / 2 - std::max(0.f, r.BeamHeadTargetOffset) - hh, -L / 2 + hh);
    const float b = h - hh;
    const bool compact = std::max(0.f, r.BeamTrailLength) > 0 && r.UseBeamHead;
    const float t = std::min(L, std::max(0.f, r.BeamTrailLength));
    // Puts the trail's front edge a little inside the head. Continuing with a trail of 120 and an
    // overlap of 10, c is 80 + 10 - 60 = 30: the trail covers -30 to 90 and the head begins at 80.
    // The first term stops it from reaching back past the start.
    const float c = std::max(-L / 2 + t / 2, b + std::max(0.f, r.BeamTrailHeadOverlap) - t / 2);
    const float thickness = std::max(1.f, r.ProjectileSize.y);
    const auto& additive = GetProjectileRenderMaterial();

    Engine::Image* rootImage = TakeShotImage(Kind::Beam, layer);
    auto* root = rootImage->rectTransform();
    // A recycled root already carries a group, and the previous beam has faded it out, so alpha
    // must be set back to 1. Through the group one value fades the whole beam.
    auto* group = rootImage->gameObject()->GetComponent<Engine::CanvasGroup>();
    if (!group) group = rootImage->gameObject()->AddComponent<Engine::CanvasGroup>();
    group->alpha = 1;
    group->blocksRaycasts = false;
    group->interactable = false;
    root->SetSizeDelta({L, thickness});
    // The pivot is centred, so the beam sits at the midpoint and its length L reaches both ends.
    root->SetAnchoredPosition((start + end) * 0.5f);
    root->SetLocalEulerAngles({0, 0, GetProjectileAngle(start, end) + r.RotationOffsetDegrees});
    rootImage->sprite = sprite;
    rootImage->SetColor(r.Color);
    rootImage->SetMaterial(r.UseAdditiveParticles ? additive : nullptr);
    rootImage->preserveAspect = false;

    // Each new part is drawn over the ones before it, so the order of the blocks below is the
    // drawing order, except where a part is sent to the back.
    const auto part = [&](Kind kind, const std::shared_ptr<Engine::Sprite>& partSprite, Vector2 size, float x, float y,
                          const Color& color, bool useAdditive, bool preserve) {
        Engine::Image* image = TakeShotImage(kind, root);
        auto* rect = image->rectTransform();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({x, y});
        image->sprite = partSprite;
        image->SetColor(color);
        image->SetMaterial(useAdditive ? additive : nullptr);
        image->preserveAspect = preserve;
        return image;
    };

    if (compact) {
        // Only the full-length picture is switched off. The root object stays active, because its
        // children would vanish with it, and the short trail takes its place.
        rootImage->SetEnabled(false);
        part(Kind::BeamTrail, sprite, {t, thickness}, c, 0, r.Color, r.UseAdditiveParticles, false);
    }
    if (r.UseBeamGlow && r.BeamGlowSprite) {
        // In compact form the glow covers the trail and the rear half of the head, centred between
        // c and h. With the numbers above it is 170 wide at x = 80.
        const float width = compact ? std::min(L, hh + t) : L;
        const float x = compact ? c + (h - c) / 2 : 0;
        part(Kind::BeamGlow, r.BeamGlowSprite, {width, std::max(1.f, r.BeamGlowHeight)}, x, 0, r.BeamGlowColor, true,
             false)
            ->transform()
            ->SetAsFirstSibling();
    }
    if (r.UseBeamPulses && r.BeamGlowSprite) {
        const int p = std::clamp(r.BeamPulseCount, 1, 5);
        // Pulses are spaced evenly strictly between these two points. With L = 400, a full beam, h
        // = 130 and three pulses, they run from -140 to 130 and land at -72.5, -5 and 62.5,
        // alternately 8 above and 8 below the axis. Each is sent to the back, so they end up
        // behind the glow.
        const float from = -0.35f * L, to = compact ? c - 0.35f * t : h;
        for (int i = 0; i < p; ++i) {
            const float x = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(p + 1);
            part(Kind::BeamPulse, r.BeamGlowSprite, r.BeamPulseSize, x, i % 2 == 0 ? 8.f : -8.f, r.BeamPulseColor,
                 true, true)
                ->transform()
                ->SetAsFirstSibling();
        }
    }
    // Never smaller than the head, and made before it, so it shows as a rim around the head.
    if (r.UseBeamHeadUnderlay && r.BeamHeadSprite)
        part(Kind::BeamHeadUnderlay, r.BeamHeadSprite, r.BeamHeadSize * std::max(1.f, r.BeamHeadUnderlayScale), h, 0,
             r.BeamHeadUnderlayColor, true, true);
    Engine::Image* ring = nullptr;
    if (r.UseBeamRing && r.BeamRingSprite) {
        // A negative path position ties the ring to the rear edge of the head. Otherwise it is a
        // fraction of the beam: 0.25 with L = 400 gives x = -100.
        const float x = r.BeamRingPathPosition < 0 ? b + std::max(0.f, r.BeamHeadOverlap)
                                                   : -L / 2 + L * std::clamp(r.BeamRingPathPosition, 0.f, 1.f);
        ring = part(Kind::BeamRing, r.BeamRingSprite, r.BeamRingSize, x, 0, r.BeamRingColor, true, true);
    }
    if (r.UseBeamSparks && r.BeamSparkSprite) {
        const int k = std::clamp(r.BeamSparkCount, 1, 8);
        for (int i = 0; i < k; ++i) {
            const float sideSign = i % 2 == 0 ? 1.f : -1.f;
            const float x = -0.35f * L + (h + 0.35f * L) * static_cast<float>(i + 1) / static_cast<float>(k + 1);
            // Sides alternate and the distance cycles through 10, 15 and 20, so the first four
            // sparks sit at 10, -15, 20 and -10. The tilt grows with i and changes sign with the
            // side: 18, -22, 26 degrees and so on.
            const float y = sideSign * (10 + 5 * static_cast<float>(i % 3));
            Engine::Image* spark = part(Kind::BeamSpark, r.BeamSparkSprite, r.BeamSparkSize, x, y, r.BeamSparkColor,
                                        true, true);
            spark->transform()->SetLocalEulerAngles({0, 0, sideSign * (18 + 4 * static_cast<float>(i))});
        }
    }
    // Made last so that it covers the trail, ring and sparks, and without the additive material.
    if (r.UseBeamHead && r.BeamHeadSprite)
        part(Kind::BeamHead, r.BeamHeadSprite, r.BeamHeadSize, h, 0, r.BeamHeadColor, false, true);

    std::shared_ptr<ProjectileVisualState> shot = TakeShotRecord();
    ProjectileVisualState& s = *shot;
    // The record keeps the root; releasing it in RetireShot takes the parts along.
    s.Image = rootImage;
    s.Rect = root;
    s.FadeGroup = group;
    s.StartPosition = start;
    s.EndPosition = end;
    s.Target = target;
    s.SpreadFactor = spread;
    s.SpreadPixels = r.SpreadPixels;
    s.RotationOffsetDegrees = r.RotationOffsetDegrees;
    s.Lifetime = std::max(0.01f, r.TravelSeconds);
    s.BeamRingRect = ring ? ring->rectTransform() : nullptr;
    s.BeamRingRotationSpeed = r.BeamRingRotationSpeed;
    s.BeamFadeSeconds = std::max(0.f, r.BeamFadeSeconds);
    s.IsBeam = true;
    projectileVisuals.push_back(std::move(shot));
}

// ---- flight ----------------------------------------------------------------------------------

void BattleVisualsController::RefreshProjectileTargetPosition(ProjectileVisualState& shot) {
    // If the target is gone the old end point stays, so the shot flies on to where the target last
    // was. Resolving the layer here also meets the precondition of GetProjectileTargetPosition.
    if (!shot.Target || !shot.Target->Rect || !ResolveProjectileLayer()) return;
    const Vector2 P = GetProjectileTargetPosition(shot.Target);
    // With the target on top of the start there is no direction to extend or spread along, so the
    // shot simply ends at the target.
    if (SquaredLength(P - shot.StartPosition) <= 0.01f) {
        shot.EndPosition = P;
        return;
    }
    const Vector2 d = Normalized(P - shot.StartPosition);
    shot.EndPosition = P + d * shot.ContinuePastTargetPixels + Vector2{-d.y, d.x} * (shot.SpreadFactor * shot.SpreadPixels);
}

void BattleVisualsController::RetireShot(size_t index) {
    // The record leaves the list before its objects are released. The erase moves later entries
    // down by one, which is why the callers walk from the back.
    std::shared_ptr<ProjectileVisualState> shot = std::move(projectileVisuals[index]);
    projectileVisuals.erase(projectileVisuals.begin() + static_cast<std::ptrdiff_t>(index));
    DestroyProjectileGlow(*shot);
    if (auto* image = shot->Image.get()) ReleaseShotObject(image->gameObject());
    // The released image may soon belong to another shot, so the record must not keep handles to
    // it while it waits for reuse.
    shot->Image.reset();
    shot->Rect.reset();
    shot->FadeGroup.reset();
    shot->BeamRingRect.reset();
    KeepShotRecord(std::move(shot));
}

void BattleVisualsController::UpdateProjectileVisuals() {
    auto& list = projectileVisuals;
    const float dt = static_cast<float>(Engine::Time::deltaTime);
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // an arrival callback may have shortened the list
        ProjectileVisualState& s = *list[i];
        // The objects can be destroyed from outside, for example together with the layer; then
        // only the record is left to clean up.
        if (!s.Image || !s.Rect) {
            RetireShot(i);
            continue;
        }
        // A shot that carries an arrival callback is dropped without calling it once its target is
        // dead or gone. Shots without a callback fly on.
        if (s.MineImpact && (!s.Target || !s.Target->IsAlive || !s.Target->Rect)) {
            RetireShot(i);
            continue;
        }
        s.Age += dt;
        const float p = s.Lifetime > 0 ? std::clamp(s.Age / s.Lifetime, 0.f, 1.f) : 1.f;
        // A locked path keeps the end point fixed at spawn. In mine defence combat the lock is
        // ignored and shots follow their targets.
        if (!shots.lockProjectilePathOnSpawn || MineDefenceCombatActiveForShots()) RefreshProjectileTargetPosition(s);
        const float angle = GetProjectileAngle(s.StartPosition, s.EndPosition) + s.RotationOffsetDegrees;
        if (s.IsBeam) {
            if (auto* group = s.FadeGroup.get()) {
                // Re-aiming changes the length only; the thickness set at creation is read back
                // and kept.
                const float current = s.Rect->sizeDelta().y;
                s.Rect->SetSizeDelta({std::max(1.f, Vector2::Distance(s.StartPosition, s.EndPosition)),
                                      std::max(1.f, current)});
                s.Rect->SetAnchoredPosition((s.StartPosition + s.EndPosition) * 0.5f);
                s.Rect->SetLocalEulerAngles({0, 0, angle});
                if (auto* ring = s.BeamRingRect.get()) ring->SetLocalEulerAngles({0, 0, s.Age * s.BeamRingRotationSpeed});
                float u = p;
                if (s.BeamFadeSeconds > 0) {
                    // The beam stays at full strength until the last w seconds. With a lifetime of
                    // 0.5 and a fade of 0.2, u is 0 up to age 0.3 and 0.5 at age 0.4. A fade
                    // longer than the lifetime is cut to it, and a fade of 0 spreads the fading
                    // over the whole lifetime.
                    const float w = std::min(s.BeamFadeSeconds, s.Lifetime);
                    u = std::clamp((s.Age - (s.Lifetime - w)) / std::max(w, 0.0001f), 0.f, 1.f);
                }
                group->alpha = 1 - SmoothStep01(u);
            }
        } else {
            // Must come before UpdatePierceImpacts, which reads this position back to see how far
            // the shot has got.
            s.Rect->SetAnchoredPosition(s.StartPosition + (s.EndPosition - s.StartPosition) * SmoothStep01(p));
            s.Rect->SetLocalEulerAngles({0, 0, angle});
            UpdateProjectileCoreGlow(s);
            UpdateBlastEnergyRing(s);
            UpdateMissileExhaust(s);
            UpdateProjectileStreak(s);
            UpdatePierceImpacts(s);
            // No new trail images on the frame of arrival. The shared pointer is passed rather
            // than s, since a trail image may hold on to the record after the shot has retired.
            if (p < 1) SpawnProjectileTrailImages(list[i]);
        }
        if (p >= 1) {
            // Moved out first, because retiring clears the callback. The shot is retired before
            // the call, so the callback finds it gone from the list and is free to add or clear
            // shots. The reference s must not be used from here on.
            std::function<void()> arrival = std::move(list[i]->MineImpact);
            list[i]->MineImpact = nullptr;
            RetireShot(i);
            if (arrival) {
                arrival();
                // The callback may have ended the combat; the remaining shots are then left for a
                // later update.
                if (!MineDefenceCombatActiveForShots()) return;
            }
        }
    }
}

void BattleVisualsController::UpdatePierceImpacts(ProjectileVisualState& s) {
    if (s.PierceImpacts.empty() || !s.Rect) return;
    Vector2 d = s.EndPosition - s.StartPosition;
    d = SquaredLength(d) <= 0.01f ? Vector2{1, 0} : Normalized(d);
    // Distance covered along the path, measured by projecting the shot's current position onto its
    // direction. The points' DistanceFromStart is compared on the same scale.
    const float travelled = Vector2::Dot(s.Rect->anchoredPosition() - s.StartPosition, d);
    for (size_t i = s.PierceImpacts.size(); i-- > 0;) {
        PierceImpactPoint& point = s.PierceImpacts[i];
        if (!point.Target || !point.Target->Rect) {
            s.PierceImpacts.erase(s.PierceImpacts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // With 120 travelled, points at 50 and 100 go off and one at 150 waits. All points passed
        // within a long frame go off in that frame, and each is erased, so it fires once.
        if (point.DistanceFromStart <= travelled) {
            // Target and colour are taken out before the erase, because point refers to the
            // element being removed.
            const TreePtr target = std::move(point.Target);
            const Color color = point.Color;
            s.PierceImpacts.erase(s.PierceImpacts.begin() + static_cast<std::ptrdiff_t>(i));
            SpawnHitImpactParticles(target, color);
        }
    }
}

// Shots in flight are dropped without running their arrival callbacks. Trail images are cleared
// separately, since they can outlive the shot that left them.
void BattleVisualsController::ClearProjectileVisuals() {
    auto& list = projectileVisuals;
    while (!list.empty()) RetireShot(list.size() - 1);
    ClearProjectileTrailImages();
}

// Retiring a shot parks its objects again, so shots still flying should be cleared before this is
// called. The material goes last: a parked image may still carry the additive one, as it is taken
// off only when the image is reused.
void BattleVisualsController::DestroyShotPools() {
    ClearProjectileStreakPool();
    ClearMissileExhaustPool();
    ClearMissileSmokePuffPool();
    ClearRecycledShotObjects();
    DestroyRuntimeProjectileMaterial();
}

}  // namespace Quillfen::UI
