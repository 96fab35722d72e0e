/*
 * Checks the shots, beams, trails and impact bursts that the battle view draws, with no battle
 * running except at the very end. A typical test changes a recipe in the view's list, spawns at a
 * hand-made enemy, steps frames of a set length and reads the view's own state: live shots, trail
 * images, burst images and their pools. Recipes are changed before the spawn that uses them. Live
 * shots count toward a cap, so tests clear them between steps. The last fixture runs the lookups
 * on the prefab's recipes instead of the built-in ones.
 */
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Application.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Math/Color32.h"
#include "engine/Render/Texture2D.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::GunFiringType;
using Data::GunState;
using Data::GunTier;
using Engine::Color;
using Engine::Vector2;
using P = ProjectileFiringPattern;
using TreePtr = BattleVisualsController::TreePtr;

// Makes an 8x8 opaque white sprite, so an image that uses it shows its tint unchanged. Each call
// gives a new object, which lets tests tell sprites apart by pointer.
std::shared_ptr<Engine::Sprite> Dot(const char* name = "dot") {
    auto texture = std::make_shared<Engine::Texture2D>(8, 8);
    texture->Fill(Engine::Color32(255, 255, 255, 255));
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 8, 8));
    sprite->name = name;
    return sprite;
}

// Builds a recipe for one straight shot of 100 by 40 that flies 0.1 s. With anyTier the tier is
// still stored but does not narrow the match, so a call that leaves it at D gives a recipe that
// serves other tiers too.
ProjectileVisualConfig Recipe(GunFiringType type, bool anyTier, GunTier tier = GunTier::D) {
    ProjectileVisualConfig c(type, P::StraightLine, 1, 100, 40, 0.1f);
    c.MatchAnyTier = anyTier;
    c.Tier = tier;
    return c;
}

// Gives each test a view whose built-in recipes can fire, a helper that equips and shoots, and
// enemies that no battle moves or kills. Tests write to view->shots directly, so a changed setting
// stays in force for the rest of the test.
class BattleShotsTest : public BattleViewFixture {
protected:
    void SetUp() override {
        BattleViewFixture::SetUp();
        MakeView();
        sprite = Dot();
        // The built-in recipes come without sprites, and a spawn that finds none, not even in the
        // Single recipe, makes no shot and returns 0.
        for (auto& r : view->shots.projectileVisualConfigs) r.ProjectileSprites = {sprite};
    }

    // An enemy standing at `position` of the shot layer (the view's root space).
    TreePtr Enemy(Vector2 position, int id = 1) {
        // A field that stays put while the world scrolls (no battle runs here).
        if (!field) field = NewRect("Test Enemy Field", view->transform(), {}, true);
        auto* rect = NewRect("Enemy " + std::to_string(id), field, {120, 120}, false);
        rect->SetAnchoredPosition(position);
        auto entry = std::make_shared<TreeVisualEntry>();
        entry->TargetId = id;
        entry->Image = rect->gameObject()->AddComponent<Engine::Image>();
        entry->Rect = rect;
        // Set by hand because no battle marks the entry; when a target is not alive, its shot's
        // arrival callback is dropped.
        entry->IsAlive = true;
        return entry;
    }

    // A shot of the hero's gun, which is equipped with that firing type first.
    int Spawn(const TreePtr& target, GunFiringType type, int overrideCount = 0) {
        // The recipe is matched against the equipped gun, so the gun has to be in slot 0 before
        // the spawn. An overrideCount of 0 keeps the recipe's own count.
        root->GunManager()->EquipGun(0, GunTier::D, type);
        int shooter = -1;
        return view->SpawnProjectileVisuals(target, 1, 1, 1, type, 0, overrideCount, shooter);
    }

    // Finds the first recipe of the type and returns a reference into the view's list, so changes
    // act on later spawns. The reference holds only until the list is replaced or resized. Throws
    // when no recipe has the type.
    ProjectileVisualConfig& Built(GunFiringType type) {
        for (auto& r : view->shots.projectileVisualConfigs)
            if (r.FiringType == type) return r;
        throw std::logic_error("no recipe");
    }

    // Collects the layer's active children of that name in sibling order. Inactive ones are passed
    // over because they are not on screen.
    std::vector<Engine::GameObject*> LayerChildren(const std::string& name) const {
        std::vector<Engine::GameObject*> out;
        auto* layer = view->projectileLayer.get();
        for (int i = 0; i < layer->childCount(); ++i) {
            auto* go = layer->GetChild(i)->gameObject();
            if (go->activeSelf() && go->name() == name) out.push_back(go);
        }
        return out;
    }

    std::shared_ptr<Engine::Sprite> sprite;
    Engine::RectTransform* field = nullptr;
};

// ---- recipes -------------------------------------------------------------------------------------

TEST_F(BattleShotsTest, BuiltInRecipesServeEveryTierWithTheirShapesAndNothingElseSwitchedOn) {
    // A new state is read instead of the view's, whose recipes SetUp has already given sprites.
    BattleShotsState fresh;
    struct Row {
        GunFiringType type;
        P pattern;
        int count;
        Vector2 size;
        float travel;
    };
    const Row rows[] = {{GunFiringType::Single, P::StraightLine, 1, {175, 140}, 0.2f},
                        {GunFiringType::Pierce, P::StraightLine, 1, {130, 36}, 0.1f},
                        {GunFiringType::Shotgun, P::FanSpread, 3, {78, 34}, 0.1f},
                        {GunFiringType::Missile, P::StraightLine, 1, {145, 44}, 0.08f},
                        {GunFiringType::Blast, P::StraightLine, 1, {135, 135}, 0.1f},
                        {GunFiringType::BlastPierce, P::InstantBeam, 1, {170, 48}, 0.08f}};
    ASSERT_EQ(fresh.projectileVisualConfigs.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const auto& c = fresh.projectileVisualConfigs[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.FiringType, rows[i].type);
        EXPECT_EQ(c.Pattern, rows[i].pattern);
        EXPECT_EQ(c.ProjectileCount, rows[i].count);
        EXPECT_EQ(c.ProjectileSize.x, rows[i].size.x);
        EXPECT_EQ(c.ProjectileSize.y, rows[i].size.y);
        EXPECT_FLOAT_EQ(c.TravelSeconds, rows[i].travel);
        EXPECT_TRUE(c.MatchAnyTier);
        EXPECT_EQ(c.Tier, GunTier::D);
        EXPECT_FALSE(c.HasProjectileSprite());
        EXPECT_EQ(c.Color, Color(1, 1, 1, 1));
        EXPECT_FALSE(c.UseProjectileStreak || c.UseAdditiveParticles || c.UseBeamHead || c.UseMissileExhaust ||
                     c.UseBlastEnergyRing || c.UsePierceTravelParticles || c.UseLayeredMuzzleEffect);
        // A few defaults of the record made without arguments.
        EXPECT_EQ(c.SpreadPixels, 54);
        EXPECT_EQ(c.PierceCorridorHalfWidthPixels, 90);
        EXPECT_EQ(c.BeamHeadSize.x, 190);
        EXPECT_FLOAT_EQ(c.MissileSmokeStartColor.a, 0.5f);
        EXPECT_EQ(c.MuzzleSparkMaxCount, 6);
    }
    EXPECT_EQ(fresh.maxActiveProjectileVisuals, 48);
    EXPECT_EQ(fresh.maxActiveProjectileTrailImages, 96);
    EXPECT_EQ(fresh.maxActiveGeneratedHitImpactImages, 144);
    // The limit of the burst image pool is a setting times a fixed factor; the pool test further
    // down relies on the product of 192.
    EXPECT_EQ(fresh.hitImpactParticleMaxPool * BattleVisualsController::GeneratedHitImpactPoolMultiplier, 192);
}

// An exact tier beats list order: with {anyA, cB} a tier C gun gets index 1, and a tier D gun
// falls back to 0. With no gun the first recipe of the type wins even if it is bound to a tier, so
// {cB, anyA} gives 0. A tier D gun gets null when the list holds just cB or just a Single recipe.
TEST_F(BattleShotsTest, MatchingPrefersTheGunsTierThenTheFirstAnyTierRecipeWithoutAGunTheFirstOfItsType) {
    const GunState tierC(GunTier::C, GunFiringType::Pierce), tierD(GunTier::D, GunFiringType::Pierce);
    struct Case {
        std::vector<ProjectileVisualConfig> list;
        std::optional<GunState> gun;
        int expected;  // index into list, -1 for none
    };
    const auto anyA = Recipe(GunFiringType::Pierce, true);
    const auto cB = Recipe(GunFiringType::Pierce, false, GunTier::C);
    const Case cases[] = {
        {{anyA, cB}, tierC, 1}, {{anyA, cB}, tierD, 0}, {{anyA, cB}, std::nullopt, 0},
        {{cB, anyA}, std::nullopt, 0}, {{cB, anyA}, tierD, 1},
        {{cB}, tierD, -1}, {{cB}, std::nullopt, 0},
        {{Recipe(GunFiringType::Single, true)}, tierD, -1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        view->shots.projectileVisualConfigs = cases[i].list;
        const auto* found = view->GetProjectileVisualConfig(GunFiringType::Pierce, cases[i].gun);
        if (cases[i].expected < 0)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(found, &view->shots.projectileVisualConfigs[static_cast<size_t>(cases[i].expected)]);
    }
}

// The lookup itself rewrites a Single recipe in the list and returns that same element. The offset
// of 0 and size of 60 by 60 set first come back as 63 and 175 by 140, so a size that a test gives
// a Single recipe does not survive its first match.
TEST_F(BattleShotsTest, SingleRecipesAreTunedInPlaceAtTheirFirstMatch) {
    auto& single = Built(GunFiringType::Single);
    single.ProjectileStartForwardOffsetPixels = 0;
    single.ProjectileSize = {60, 60};
    const auto* found = view->GetProjectileVisualConfig(GunFiringType::Single, std::nullopt);
    ASSERT_EQ(found, &single);
    EXPECT_EQ(single.ProjectileStartForwardOffsetPixels, 63);
    EXPECT_EQ(single.StreakBackOffset, 74);
    EXPECT_EQ(single.ProjectileSize.x, 175);
    EXPECT_EQ(single.ProjectileSize.y, 140);
    EXPECT_EQ(single.StreakSize.x, 98);
    EXPECT_EQ(single.CoreGlowSize.y, 72);
    // Other types are untouched.
    auto pierce = Recipe(GunFiringType::Pierce, true);
    BattleVisualsController::ApplySingleGunVisualTuning(pierce);
    EXPECT_EQ(pierce.ProjectileStartForwardOffsetPixels, 0);
}

// The tier S beam gun has no recipe of its own here, yet it does not fall to the any-tier one at
// index 0. It gets a copy of the tier D base, coloured by the tier S Single recipe and kept in a
// cache. The copy keeps the base's alphas, so 0.8 stays although the Single has 0.3.
TEST_F(BattleShotsTest, BeamTiersGetOneCachedTintedCopyOfTheTierDBaseUntilTheViewIsDisabled) {
    auto any = Recipe(GunFiringType::BlastPierce, true);
    auto base = Recipe(GunFiringType::BlastPierce, false, GunTier::D);
    base.UseAdditiveParticles = true;
    base.Color = {0.2f, 0.4f, 0.6f, 0.8f};
    base.BeamSparkColor = {0, 0, 0, 0.5f};
    base.BeamHeadColor = {1, 1, 1, 0.9f};
    auto singleS = Recipe(GunFiringType::Single, false, GunTier::S);
    singleS.Color = {1, 0, 0, 0.3f};
    view->shots.projectileVisualConfigs = {any, base, singleS};

    const GunState d(GunTier::D, GunFiringType::BlastPierce), s(GunTier::S, GunFiringType::BlastPierce);
    EXPECT_EQ(view->GetProjectileVisualConfig(GunFiringType::BlastPierce, d), &view->shots.projectileVisualConfigs[1]);
    const auto* variant = view->GetProjectileVisualConfig(GunFiringType::BlastPierce, s);
    ASSERT_NE(variant, nullptr);
    EXPECT_NE(variant, &view->shots.projectileVisualConfigs[0]);
    EXPECT_FALSE(variant->MatchAnyTier);
    EXPECT_EQ(variant->Tier, GunTier::S);
    EXPECT_TRUE(Color::Approximately(variant->Color, {1, 0, 0, 0.8f}));
    // The tier colour (1, 0, 0) moved 60 % toward white is (1, 0.6, 0.6), and 75 % gives (1, 0.75,
    // 0.75) for the head; the alphas 0.5 and 0.9 are the base's.
    EXPECT_TRUE(Color::Approximately(variant->BeamSparkColor, {1, 0.6f, 0.6f, 0.5f}));
    EXPECT_TRUE(Color::Approximately(variant->BeamHeadColor, {1, 0.75f, 0.75f, 0.9f}));
    EXPECT_EQ(variant->ProjectileSprites.size(), base.ProjectileSprites.size());
    EXPECT_EQ(view->GetProjectileVisualConfig(GunFiringType::BlastPierce, s), variant);
    // No Single recipe of that tier: the template's own colour, full alpha.
    EXPECT_EQ(view->GetTierProjectileColor(GunTier::XX, {0.1f, 0.2f, 0.3f, 0.4f}), Color(0.1f, 0.2f, 0.3f, 1));

    // Disabling empties the cache, so variant must not be read after this. The next lookup builds
    // the copy anew, which leaves one entry.
    view->gameObject()->SetActive(false);
    EXPECT_TRUE(view->shots.blastPierceTierVisualConfigs.empty());
    view->gameObject()->SetActive(true);
    EXPECT_NE(view->GetProjectileVisualConfig(GunFiringType::BlastPierce, s), nullptr);
    EXPECT_EQ(view->shots.blastPierceTierVisualConfigs.size(), 1u);
}

// Null entries do not take part in the cycle: two sprites remain, so 2 gives s1 again and -3 gives
// s2. The smallest int has no positive counterpart, which makes it a case of its own; being even,
// it gives s1.
TEST_F(BattleShotsTest, SpritesCycleOverTheNonNullEntriesAndLookupsCountOnlySetValues) {
    ProjectileVisualConfig c;
    const auto s1 = Dot("s1"), s2 = Dot("s2");
    c.ProjectileSprites = {nullptr, s1, nullptr, s2};
    EXPECT_EQ(c.GetProjectileSprite(0), s1);
    EXPECT_EQ(c.GetProjectileSprite(1), s2);
    EXPECT_EQ(c.GetProjectileSprite(2), s1);
    EXPECT_EQ(c.GetProjectileSprite(-3), s2);
    EXPECT_EQ(c.GetProjectileSprite(std::numeric_limits<int>::min()), s1);
    EXPECT_EQ(ProjectileVisualConfig().GetProjectileSprite(0), nullptr);

    // Zero counts as not set and yields the default of 0.6, while a value above 1 is cut to 1.
    c.StreakAlpha = 0;
    EXPECT_FLOAT_EQ(BattleVisualsController::GetProjectileStreakAlpha(&c), 0.6f);
    c.StreakAlpha = 1.7f;
    EXPECT_FLOAT_EQ(BattleVisualsController::GetProjectileStreakAlpha(&c), 1);
    EXPECT_EQ(BattleVisualsController::GetProjectileStreakColor(nullptr), Color::white);
    c.Color = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(BattleVisualsController::GetProjectileStreakColor(&c), c.Color);

    // For this colour the alpha decides: 0 means not set, so the view's own colour is used, while
    // 0.01 is enough to count as set. For the dot size one zero side makes the whole size unset,
    // so {10, 0} gives the view's.
    c.CoreGlowColor = {0, 0, 0, 0};
    EXPECT_EQ(view->GetProjectileCoreGlowColor(&c), view->shots.projectileCoreGlowColor);
    c.CoreGlowColor = {0, 0, 0, 0.01f};
    EXPECT_EQ(view->GetProjectileCoreGlowColor(&c), c.CoreGlowColor);
    c.TrailDotSize = {10, 0};
    EXPECT_EQ(view->GetProjectileTrailDotSize(&c).x, view->shots.projectileTrailDotSize.x);

    // Travel decorations switch on glows, dots and sparks only for their own type.
    auto missile = Recipe(GunFiringType::Missile, true);
    // The flame needs a sprite as well as the travel switch: without the sprite, or with the
    // travel switch off again, it is not shown.
    missile.UseMissileTravelParticles = true;
    missile.UseMissileExhaust = true;
    EXPECT_FALSE(BattleVisualsController::ShouldShowMissileExhaust(&missile));  // no sprite
    missile.MissileExhaustSprite = sprite;
    EXPECT_TRUE(BattleVisualsController::ShouldShowMissileExhaust(&missile));
    missile.UseMissileTravelParticles = false;
    EXPECT_FALSE(BattleVisualsController::ShouldShowMissileExhaust(&missile));
    auto single = Recipe(GunFiringType::Single, true);
    single.UseMissileTravelParticles = true;
    EXPECT_FALSE(BattleVisualsController::IsProfileTravelParticlesEnabled(&single));
    EXPECT_FALSE(view->ShouldShowProjectileSparks(&single));
    auto blast = Recipe(GunFiringType::Blast, true);
    blast.UseBlastTravelParticles = true;
    EXPECT_TRUE(view->ShouldShowProjectileSparks(&blast));
    blast.DisableSparks = true;
    EXPECT_FALSE(view->ShouldShowProjectileSparks(&blast));
}

// ---- spawning ------------------------------------------------------------------------------------

TEST_F(BattleShotsTest, CountsFollowTheOverrideExceptForAShotgunFanAndAreCapped) {
    // An override of 5 leaves the shotgun at its fan of 3. The factors -1, 0 and 1 scale the
    // recipe's spread of 54, so neighbouring ends lie 54 apart.
    const TreePtr enemy = Enemy({0, 400});
    EXPECT_EQ(Spawn(enemy, GunFiringType::Shotgun, 5), 3);
    ASSERT_EQ(view->projectileVisuals.size(), 3u);
    EXPECT_FLOAT_EQ(view->projectileVisuals[0]->SpreadFactor, -1);
    EXPECT_FLOAT_EQ(view->projectileVisuals[1]->SpreadFactor, 0);
    EXPECT_FLOAT_EQ(view->projectileVisuals[2]->SpreadFactor, 1);
    // The fan opens at the target only: one start, ends 54 px either side.
    EXPECT_EQ(view->projectileVisuals[0]->StartPosition.y, view->projectileVisuals[2]->StartPosition.y);
    EXPECT_NEAR(Vector2::Distance(view->projectileVisuals[0]->EndPosition, view->projectileVisuals[1]->EndPosition),
                54, 0.01);
    view->ClearProjectileVisuals();

    EXPECT_EQ(Spawn(enemy, GunFiringType::Missile, 5), 5);
    for (const auto& shot : view->projectileVisuals) {
        EXPECT_EQ(shot->SpreadFactor, 0);
        EXPECT_EQ(shot->EndPosition.y, view->projectileVisuals[0]->EndPosition.y);
    }
    view->ClearProjectileVisuals();

    // One spawn makes at most 12 shots. With 12 + 28 = 40 in flight, a request for 12 is cut to
    // the 48 - 40 = 8 that still fit, and the next request gets 0.
    EXPECT_EQ(Spawn(enemy, GunFiringType::Missile, 30), 12);
    for (int i = 0; i < 28; ++i) Spawn(enemy, GunFiringType::Missile, 1);
    ASSERT_EQ(view->projectileVisuals.size(), 40u);
    EXPECT_EQ(Spawn(enemy, GunFiringType::Missile, 12), 8);
    EXPECT_EQ(view->projectileVisuals.size(), 48u);
    EXPECT_EQ(Spawn(enemy, GunFiringType::Missile, 1), 0);
}

TEST_F(BattleShotsTest, ARunThatDrawsNothingCountsTheShotsAndMakesNone) {
    const TreePtr enemy = Enemy({0, 400});
    // The switch is global, so it is set back below; otherwise later tests would draw nothing as
    // well.
    Engine::Application::drawsNothing = true;
    const int shotgun = Spawn(enemy, GunFiringType::Shotgun, 5);
    const int missiles = Spawn(enemy, GunFiringType::Missile, 30);
    Engine::Application::drawsNothing = false;
    // What a drawn run would show, since the shooters' presentation follows the count.
    EXPECT_EQ(shotgun, 3);
    EXPECT_EQ(missiles, 12);
    EXPECT_TRUE(view->projectileVisuals.empty());
    EXPECT_TRUE(LayerChildren("Projectile Visual").empty());
}

TEST_F(BattleShotsTest, ShotsTakeTheirSpritesInTurnOrBorrowTheSingleRecipesAndNeedATarget) {
    const TreePtr enemy = Enemy({0, 400});
    const auto a = Dot("a"), b = Dot("b");
    // The null is skipped when shots take their sprites in turn, so three shots get a, b and a,
    // and none is left without a picture.
    Built(GunFiringType::Missile).ProjectileSprites = {a, nullptr, b};
    Spawn(enemy, GunFiringType::Missile, 3);
    ASSERT_EQ(view->projectileVisuals.size(), 3u);
    EXPECT_EQ(view->projectileVisuals[0]->Image->sprite, a);
    EXPECT_EQ(view->projectileVisuals[1]->Image->sprite, b);
    EXPECT_EQ(view->projectileVisuals[2]->Image->sprite, a);
    view->ClearProjectileVisuals();

    auto& blast = Built(GunFiringType::Blast);
    // Without sprites of its own the blast borrows just the Single's picture: the tint, the width
    // of 135 and the life of 0.1 s still come from the blast recipe.
    blast.ProjectileSprites.clear();
    blast.Color = {1, 0, 1, 1};
    Built(GunFiringType::Single).ProjectileSprites = {b};
    ASSERT_EQ(Spawn(enemy, GunFiringType::Blast), 1);
    const auto& shot = *view->projectileVisuals[0];
    EXPECT_EQ(shot.Image->sprite, b);
    EXPECT_EQ(shot.Image->color(), Color(1, 0, 1, 1));
    EXPECT_EQ(shot.Rect->sizeDelta().x, 135);
    EXPECT_FLOAT_EQ(shot.Lifetime, 0.1f);
    view->ClearProjectileVisuals();

    // With no Single sprite left to borrow, the spawn gives up, returns 0 and says so in the log.
    Built(GunFiringType::Single).ProjectileSprites.clear();
    EXPECT_EQ(Spawn(enemy, GunFiringType::Blast), 0);
    EXPECT_TRUE(logs->Contains("note=no-config-or-sprite"));
    EXPECT_EQ(Spawn(nullptr, GunFiringType::Single), 0);
    view->shots.showProjectileVisuals = false;
    EXPECT_EQ(Spawn(enemy, GunFiringType::Missile), 0);
}

// With no distance between muzzle and target there is no direction, so the angle falls back to 90
// degrees; the recipe's offset of 10 is added on top, giving 100.
TEST_F(BattleShotsTest, ATargetAtTheMuzzleAimsStraightUp) {
    root->GunManager()->EquipGun(0, GunTier::D, GunFiringType::Pierce);
    RunFrames(1);
    const TreePtr enemy = Enemy(view->GetProjectileStartPosition(0));
    auto& pierce = Built(GunFiringType::Pierce);
    pierce.RotationOffsetDegrees = 10;
    ASSERT_EQ(Spawn(enemy, GunFiringType::Pierce), 1);
    const auto& shot = *view->projectileVisuals[0];
    EXPECT_NEAR(Vector2::Distance(shot.StartPosition, shot.EndPosition), 0, 1e-3);
    EXPECT_NEAR(shot.Rect->localEulerAngles().z, 100, 1e-3);
    EXPECT_EQ(BattleVisualsController::GetProjectileAngle({0, 0}, {0, 0.05f}), 90);
}

TEST_F(BattleShotsTest, TheDiagnosticLogIsOneLinePerSpawnUpToTwentyPerBattle) {
    const TreePtr enemy = Enemy({100, 0}, 7);
    Spawn(enemy, GunFiringType::Missile);
    const auto lines = logs->Texts(Engine::LogLevel::Log);
    ASSERT_FALSE(lines.empty());
    const std::string& line = lines.back();
    EXPECT_EQ(line.rfind("[Projectile Diagnostics] event=1 visualHit=1/1 targetId=7 shooter=Main firingType=Missile "
                         "configType=Missile configuredProjectiles=1 spawnedProjectiles=1 activeInFlight=1 start=(",
                         0),
              0u)
        << line;
    const Vector2 start = view->projectileVisuals[0]->StartPosition;
    // Rebuilds the log's number format: round to one decimal, cut trailing zeros, then cut a point
    // left at the end. 12.34 becomes 12.300000 and then 12.3, while -600 ends as -600 with no
    // point.
    const auto oneDecimal = [](float v) {
        std::string t = std::to_string(std::round(v * 10) / 10);
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
        return t;
    };
    EXPECT_NE(line.find("start=(" + oneDecimal(start.x) + "," + oneDecimal(start.y) + ") target=(100,0) "),
              std::string::npos)
        << line;
    // The gun profile's muzzle settings, then the note.
    EXPECT_NE(line.find(" muzzleAlpha=("), std::string::npos) << line;
    EXPECT_NE(line.find(") muzzleOffset=("), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 14), ") note=spawned") << line;
    // 26 spawns so far log 20 lines; the reset lets the 27th log again, which makes 21.
    for (int i = 0; i < 25; ++i) Spawn(enemy, GunFiringType::Missile);
    EXPECT_EQ(logs->Count("[Projectile Diagnostics]"), 20u);
    view->ResetProjectileDiagnosticsForBattle();
    Spawn(enemy, GunFiringType::Missile);
    EXPECT_EQ(logs->Count("[Projectile Diagnostics]"), 21u);
}

// ---- flight --------------------------------------------------------------------------------------

TEST_F(BattleShotsTest, ShotsEaseToTheirEndAndRetireOrFollowAMovingTargetWhenUnlocked) {
    const TreePtr enemy = Enemy({0, 400});
    Spawn(enemy, GunFiringType::Missile);  // 0.08 s
    // A copy of the shared pointer, since the list drops the shot on arrival and the record is
    // still looked at afterwards.
    const auto shot = view->projectileVisuals[0];
    RunFrames(2, 0.02);
    const float halfway = shot->Rect->anchoredPosition().y;
    EXPECT_NEAR(halfway, -600 + 1000 * 0.5f, 1);  // smoothstep(0.5) = 0.5
    RunFrames(2, 0.02);
    EXPECT_TRUE(view->projectileVisuals.empty());
    EXPECT_FALSE(shot->Image);

    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        view->shots.lockProjectilePathOnSpawn = locked;
        enemy->Rect->SetAnchoredPosition({0, 400});
        Spawn(enemy, GunFiringType::Pierce);
        // The enemy moves after the spawn, and 0.05 s is half of the shot's 0.1 s, so the end is
        // read in flight: 0 when the path is locked, 50 when it follows.
        enemy->Rect->SetAnchoredPosition({50, 400});
        RunFrames(1, 0.05);
        const Vector2 end = view->projectileVisuals.back()->EndPosition;
        EXPECT_NEAR(end.x, locked ? 0 : 50, 1e-3);
        view->ClearProjectileVisuals();
    }
}

// A queued impact carries its distance along the path and goes off once the shot's eased distance
// reaches it. After six frames the shot is at 0.648 x 300 = 194.4, after seven at 0.784 x 300 =
// 235.2, so the impact at 200 has fired while the one at 300 still waits.
TEST_F(BattleShotsTest, PierceImpactsFireWhenTheEasedShotPassesThemAndTheArrivalCallbackRunsOnceAfterRemoval) {
    view->shots.hitImpactVisualCooldownSeconds = 0;
    // The flash is the one part given a sprite in this test, so a burst is a single image and the
    // list size counts bursts.
    view->shots.generatedHitImpactFlashSprite = sprite;
    const TreePtr first = Enemy({0, -300}, 1), second = Enemy({0, -400}, 2);
    Spawn(first, GunFiringType::Pierce);  // 300 px in 0.1 s
    auto shot = view->projectileVisuals[0];
    BattleVisualsController::QueuePierceImpact(shot, second, 200, Color::white);
    BattleVisualsController::QueuePierceImpact(shot, first, 300, Color::white);
    int frames = 0;
    while (shot->PierceImpacts.size() == 2 && frames < 20) {
        RunFrames(1, 0.01);
        ++frames;
    }
    // smoothstep(p) * 300 >= 200 first at p = 0.61 (6 frames of 0.01 s = 0.06... the 7th).
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(view->shots.generatedHitImpactImages.size(), 1u);

    int calls = 0;
    size_t liveDuringCall = 99;
    Spawn(first, GunFiringType::Missile);
    auto mine = view->projectileVisuals.back();
    mine->MineImpact = [&] {
        ++calls;
        liveDuringCall = view->projectileVisuals.size();
    };
    // These frames cover both flights: the pierce shot has 0.03 s left and the missile takes 0.08
    // s. The list is therefore empty in the missile's callback, provided its own shot is removed
    // first.
    RunFrames(12, 0.01);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(liveDuringCall, 0u);

    // A callback whose target died is dropped without running.
    Spawn(first, GunFiringType::Missile);
    view->projectileVisuals.back()->MineImpact = [&] { ++calls; };
    // The shot still flies and retires; what is lost with the target is the callback, so calls
    // stays at 1.
    first->IsAlive = false;
    RunFrames(12, 0.01);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(view->projectileVisuals.empty());
}

// ---- beams ---------------------------------------------------------------------------------------

TEST_F(BattleShotsTest, ACompactBeamLaysItsSevenPartsOutAlongItselfInStackingOrder) {
    // Seven kinds of part are switched on, and having two pulses and two sparks brings the
    // children to nine.
    auto& beam = Built(GunFiringType::BlastPierce);
    beam.TravelSeconds = 0.08f;
    beam.BeamTrailLength = 120;
    beam.BeamTrailHeadOverlap = 20;
    beam.UseBeamHead = true;
    beam.BeamHeadSprite = sprite;
    beam.UseBeamGlow = beam.UseBeamPulses = beam.UseBeamRing = beam.UseBeamSparks = beam.UseBeamHeadUnderlay = true;
    beam.BeamGlowSprite = beam.BeamRingSprite = beam.BeamSparkSprite = sprite;
    beam.BeamPulseCount = 2;
    beam.BeamSparkCount = 2;
    const TreePtr enemy = Enemy({0, -200});  // 400 px above the muzzle
    ASSERT_EQ(Spawn(enemy, GunFiringType::BlastPierce), 1);
    const auto& shot = *view->projectileVisuals[0];
    ASSERT_TRUE(shot.IsBeam);
    // This local hides the fixture's root for the rest of the test.
    auto* root = shot.Rect.get();
    EXPECT_EQ(root->gameObject()->name(), "Projectile Beam Visual");
    EXPECT_FALSE(shot.Image->enabled());
    std::vector<std::string> names;
    for (int i = 0; i < root->childCount(); ++i) names.push_back(root->GetChild(i)->gameObject()->name());
    const std::vector<std::string> expected = {
        "Projectile Beam Pulse",        "Projectile Beam Pulse", "Projectile Beam Glow",  "Projectile Compact Beam Trail",
        "Projectile Beam Head Underlay", "Projectile Beam Ring", "Projectile Beam Spark", "Projectile Beam Spark",
        "Projectile Beam Head"};
    EXPECT_EQ(names, expected);
    // Finds the first child of that name; the huge negative value for a missing one cannot meet
    // the expectations below.
    const auto x = [&](const char* name) {
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->gameObject()->name() == name)
                return static_cast<Engine::RectTransform*>(root->GetChild(i))->anchoredPosition().x;
        return -1e9f;
    };
    // The head is 190 wide and centred on 73, so its rear edge is at 73 - 95 = -22. The trail
    // reaches 20 past that edge, to -2, and is 120 long, so its centre is -2 - 60 = -62. The ring
    // sits 12 ahead of the edge.
    EXPECT_NEAR(x("Projectile Beam Head"), 73, 1e-3);
    EXPECT_NEAR(x("Projectile Compact Beam Trail"), -62, 1e-3);
    EXPECT_NEAR(x("Projectile Beam Ring"), -22 + 12, 1e-3);
    EXPECT_NEAR(static_cast<Engine::RectTransform*>(root->GetChild(3))->sizeDelta().x, 120, 1e-3);
}

// A window of 0.02 s begins at 0.06 of 0.08 s, where alpha is still 1. With 0 the fade spans the
// whole life: at 0.75 of it smoothstep is 0.84375, which leaves an alpha of 0.15625.
TEST_F(BattleShotsTest, ABeamFadesOverItsFadeWindowOrItsWholeLife) {
    const TreePtr enemy = Enemy({0, 0});
    for (float fade : {0.02f, 0.f}) {
        SCOPED_TRACE(fade);
        Built(GunFiringType::BlastPierce).BeamFadeSeconds = fade;
        Spawn(enemy, GunFiringType::BlastPierce);
        auto shot = view->projectileVisuals.back();
        RunFrames(3, 0.02);  // 0.06 of 0.08 s
        const float alpha = shot->FadeGroup->alpha;
        if (fade > 0)
            EXPECT_NEAR(alpha, 1, 1e-4);
        else
            EXPECT_NEAR(alpha, 1 - BattleVisualsController::SmoothStep01(0.75f), 1e-4);
        RunFrames(1, 0.02);
        EXPECT_TRUE(view->projectileVisuals.empty());
    }
}

// ---- decorations and pools ----------------------------------------------------------------------

TEST_F(BattleShotsTest, StreaksFadeToHalfAndGoBackToTheirPoolUpToItsLimit) {
    auto& pierce = Built(GunFiringType::Pierce);
    pierce.UseProjectileStreak = true;
    pierce.StreakSprite = sprite;
    pierce.StreakAlpha = 0.8f;
    pierce.TravelSeconds = 0.1f;
    const TreePtr enemy = Enemy({0, 400});
    Spawn(enemy, GunFiringType::Pierce);
    auto shot = view->projectileVisuals[0];
    ASSERT_TRUE(shot->StreakImage);
    EXPECT_NEAR(shot->StreakImage->color().a, 0.8f, 1e-5);
    RunFrames(1, 0.05);
    // The streak loses half its alpha over the flight, so at half time it has lost a quarter: 0.8
    // x 0.75 = 0.6.
    EXPECT_NEAR(shot->StreakImage->color().a, 0.6f, 1e-5);
    RunFrames(1, 0.05);
    EXPECT_TRUE(view->projectileVisuals.empty());
    EXPECT_EQ(view->shots.projectileStreakPool.size(), 1u);

    // 50 streaks retire at once: the pool keeps 48 and destroys the rest.
    for (int i = 0; i < 48; ++i) Spawn(enemy, GunFiringType::Pierce);
    // The cap of 48 would refuse the last two shots, so it is raised to get more streaks than the
    // pool holds.
    view->shots.maxActiveProjectileVisuals = 60;
    Spawn(enemy, GunFiringType::Pierce);
    Spawn(enemy, GunFiringType::Pierce);
    EXPECT_EQ(view->projectileVisuals.size(), 50u);
    view->ClearProjectileVisuals();
    EXPECT_EQ(view->shots.projectileStreakPool.size(), 48u);
}

TEST_F(BattleShotsTest, ARingedBlastLeavesExactlyThreeDotsAndAMissileItsSmokeBurst) {
    auto& blast = Built(GunFiringType::Blast);
    blast.UseBlastTravelParticles = blast.UseBlastEnergyRing = true;
    blast.BlastEnergyRingSprite = sprite;
    blast.TrailDotSprite = sprite;
    blast.DisableSparks = true;
    const TreePtr enemy = Enemy({0, 400});
    Spawn(enemy, GunFiringType::Blast);
    RunFrames(1, 0.001);
    EXPECT_EQ(LayerChildren("Projectile Trail Dot").size(), 1u);
    // These frames run past the 0.1 s of flight; the dots outlive the shot, so all three can still
    // be counted.
    RunFrames(12, 0.01);
    EXPECT_EQ(view->shots.projectileTrailImages.size(), 3u);
    // The ring sits just below the body; trail dots go to the bottom of the layer.
    view->ClearProjectileVisuals();
    EXPECT_TRUE(view->shots.projectileTrailImages.empty());

    // Without a ring a dot is left every 0.006 s, at most one per frame.
    blast.UseBlastEnergyRing = false;
    Spawn(enemy, GunFiringType::Blast);
    // 0.05 s holds eight steps of 0.006 s, but five frames give five dots because of the limit per
    // frame.
    RunFrames(5, 0.01);
    EXPECT_EQ(view->shots.projectileTrailImages.size(), 5u);
    view->ClearProjectileVisuals();

    auto& missile = Built(GunFiringType::Missile);
    missile.UseMissileTravelParticles = missile.UseMissileSmoke = true;
    missile.MissileSmokeSprite = sprite;
    missile.MissileSmokeInitialBurstCount = 8;
    missile.MissileSmokeMaxPuffs = 3;
    missile.DisableTrailDots = missile.DisableSparks = true;
    Spawn(enemy, GunFiringType::Missile);
    // This is 0.06 s of a flight of 0.08 s, so the missile is still in the list and its puff
    // counter can be read.
    RunFrames(6, 0.01);
    EXPECT_EQ(view->shots.projectileTrailImages.size(), 5u);
    EXPECT_EQ(view->projectileVisuals[0]->MissileSmokePuffsSpawned, 5);
    view->ClearProjectileVisuals();
    EXPECT_EQ(view->shots.missileSmokePuffPool.size(), 5u);
}

TEST_F(BattleShotsTest, TrailImagesStopAtTheirCapWhileThePuffCountStillRises) {
    auto& missile = Built(GunFiringType::Missile);
    missile.UseMissileTravelParticles = missile.UseMissileSmoke = true;
    missile.MissileSmokeSprite = sprite;
    missile.TravelSeconds = 1;
    // A lifetime of 5 s and a flight of 1 s outlast the 0.2 s that are run, so nothing expires and
    // the cap of 4 alone holds the number down while the counter reaches 10.
    missile.MissileSmokeLifetime = 5;
    missile.DisableTrailDots = missile.DisableSparks = true;
    view->shots.maxActiveProjectileTrailImages = 4;
    Spawn(Enemy({0, 400}), GunFiringType::Missile);
    RunFrames(10, 0.02);
    EXPECT_EQ(view->shots.projectileTrailImages.size(), 4u);
    EXPECT_EQ(view->projectileVisuals[0]->MissileSmokePuffsSpawned, 10);
}

TEST_F(BattleShotsTest, AMissileDrawsItsFlameAndGlowBelowEverythingAndItsStreakAboveItsBody) {
    auto& missile = Built(GunFiringType::Missile);
    missile.UseMissileTravelParticles = missile.UseMissileExhaust = missile.UseMissileExhaustGlow = true;
    missile.MissileExhaustSprite = missile.MissileExhaustGlowSprite = sprite;
    missile.UseProjectileStreak = true;
    missile.StreakSprite = sprite;
    // Dots, sparks and core glow are off, so the names in the layer come down to the two bodies,
    // the flame, its glow and the streak.
    missile.DisableTrailDots = missile.DisableSparks = missile.DisableCoreGlow = true;
    const TreePtr enemy = Enemy({0, 400});
    Spawn(enemy, GunFiringType::Pierce);
    Spawn(enemy, GunFiringType::Missile);
    RunFrames(1, 0.01);
    auto* layer = view->projectileLayer.get();
    std::vector<std::string> names;
    for (int i = 0; i < layer->childCount(); ++i)
        if (layer->GetChild(i)->gameObject()->activeSelf()) names.push_back(layer->GetChild(i)->gameObject()->name());
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "Missile Exhaust Flame");
    EXPECT_EQ(names[1], "Missile Exhaust Glow");
    // Shots are updated last to first, so the older Pierce body ends on top.
    EXPECT_EQ(names[names.size() - 3], "Projectile Visual");
    EXPECT_EQ(names[names.size() - 2], "Projectile Streak");
    EXPECT_EQ(names.back(), "Projectile Visual");
    view->ClearProjectileVisuals();
    EXPECT_EQ(view->shots.missileExhaustPool.size(), 1u);
}

TEST_F(BattleShotsTest, WithoutTheAdditiveSwitchEverythingBlendsNormally) {
    auto& pierce = Built(GunFiringType::Pierce);
    pierce.UseProjectileStreak = true;
    pierce.StreakSprite = sprite;
    Spawn(Enemy({0, 400}), GunFiringType::Pierce);
    EXPECT_NE(view->projectileVisuals[0]->StreakImage->material(), Engine::Graphic::defaultMaterial());
    EXPECT_EQ(view->GetProjectileRenderMaterial()->name, "Runtime Projectile Additive Material");
    view->ClearProjectileVisuals();
    // The switch acts on shots made after it. A streak that comes back out of the pool must also
    // lose its additive material.
    view->shots.useProjectileAdditiveMaterial = false;
    Spawn(Enemy({0, 400}, 2), GunFiringType::Pierce);
    EXPECT_EQ(view->projectileVisuals[0]->StreakImage->material(), Engine::Graphic::defaultMaterial());
}

// ---- impacts -------------------------------------------------------------------------------------

class BattleImpactsTest : public BattleShotsTest {
protected:
    // The base makes the view and the sprite, so it runs first. With all three sprites set, a
    // burst has its full set of images.
    void SetUp() override {
        BattleShotsTest::SetUp();
        view->shots.generatedHitImpactFlashSprite = sprite;
        view->shots.generatedHitImpactPulseSprite = sprite;
        view->shots.generatedHitImpactSparkSprite = sprite;
    }
    size_t Live() const { return view->shots.generatedHitImpactImages.size(); }
};

TEST_F(BattleImpactsTest, OneBurstPerEnemyPerCooldownOfRealTimeEvenWhileGameTimeStandsStill) {
    const TreePtr a = Enemy({0, 0}, 1), b = Enemy({200, 0}, 2);
    view->SpawnHitImpactParticles(a, Color::white);
    EXPECT_EQ(Live(), 8u);  // flash, pulse, six sparks
    RunFrames(1, 0.05);
    view->SpawnHitImpactParticles(a, Color::white);
    EXPECT_EQ(Live(), 8u);
    view->SpawnHitImpactParticles(b, Color::white);
    EXPECT_EQ(Live(), 16u);

    // Images age on game time, which now stands still, while the cooldown runs on real time: 0.05
    // + 4 x 0.05 = 0.25 s after its first burst enemy a may burst again, giving 16 + 8 = 24.
    Engine::Time::timeScale = 0;
    const float age = view->shots.generatedHitImpactImages[0].Age;
    RunFrames(4, 0.05);
    EXPECT_EQ(view->shots.generatedHitImpactImages[0].Age, age);
    view->SpawnHitImpactParticles(a, Color::white);
    EXPECT_EQ(Live(), 24u);
    // The time scale is global, so it is set back for the tests that follow.
    Engine::Time::timeScale = 1;
}

TEST_F(BattleImpactsTest, BurstsAreTintedTowardTheShotAndSizedByTheScale) {
    view->SpawnHitImpactParticles(Enemy({0, 0}), {0, 0.5f, 1, 1});
    // A reference to the live list, so index 0 is the flash only until the flash retires.
    const auto& images = view->shots.generatedHitImpactImages;
    ASSERT_EQ(images.size(), 8u);
    EXPECT_EQ(images[0].Rect->gameObject()->name(), "Enemy Impact Flash");
    EXPECT_NEAR(images[0].Rect->sizeDelta().x, 60.2f, 1e-3);
    EXPECT_FLOAT_EQ(images[0].Rect->localScale().x, 0.3f);
    EXPECT_EQ(images[1].Rect->gameObject()->name(), "Enemy Impact Pulse");
    // The shot has no red, so the red that is left shows how strongly a part is tinted: 0.45 in
    // the pulse, 0.86 in the spark. The pulse takes on more of the shot's colour.
    EXPECT_TRUE(Color::Approximately(images[1].StartColor, {0.45f, 0.491f, 0.586f, 0.65f}, 1e-4));
    EXPECT_EQ(images[2].Rect->gameObject()->name(), "Enemy Impact Spark");
    EXPECT_TRUE(Color::Approximately(images[2].StartColor, {0.86f, 0.8922f, 0.8488f, 1}, 1e-4));
    EXPECT_TRUE(Color::Approximately(images[2].EndColor, {0.86f, 0.8922f, 0.8488f, 0}, 1e-4));
    for (size_t i = 2; i < 8; ++i) {
        const float speed = std::sqrt(images[i].Velocity.x * images[i].Velocity.x + images[i].Velocity.y * images[i].Velocity.y);
        EXPECT_GE(speed, 110 - 1e-3);
        EXPECT_LE(speed, 220 + 1e-3);
    }
    // The flash peaks at 22 % of its life and is gone at its end.
    RunFrames(1, 0.022);
    EXPECT_NEAR(images[0].Rect->localScale().x, 1.15f, 1e-4);
    // 0.022 + 4 x 0.02 = 0.102 s passes the flash's life of 0.1 s. The pulse and sparks live
    // longer, so 7 remain and the flash waits in the pool.
    RunFrames(4, 0.02);
    EXPECT_EQ(view->shots.generatedHitImpactImages.size(), 7u);
    EXPECT_EQ(view->GeneratedHitImpactPoolCount(), 1);
}

// A burst is cut off in the middle when the cap is reached: 8 images of the first and 4 of the
// second, with index 8 its flash and 9 its pulse.
TEST_F(BattleImpactsTest, TheImageCapDropsTheRestOfABurstAndWithoutSpritesNothingHappens) {
    view->shots.hitImpactVisualCooldownSeconds = 0;
    view->shots.maxActiveGeneratedHitImpactImages = 12;
    const TreePtr enemy = Enemy({0, 0});
    view->SpawnHitImpactParticles(enemy, Color::white);
    view->SpawnHitImpactParticles(enemy, Color::white);
    ASSERT_EQ(Live(), 12u);
    EXPECT_EQ(view->shots.generatedHitImpactImages[9].Rect->gameObject()->name(), "Enemy Impact Pulse");

    // Passing false keeps the retired images in the pool; true empties the pool as well.
    view->ClearGeneratedHitImpactImages(false);
    view->shots.generatedHitImpactSparkCount = 0;
    view->shots.generatedHitImpactFlashSprite = nullptr;
    view->shots.generatedHitImpactPulseSprite = nullptr;
    view->SpawnHitImpactParticles(enemy, Color::white);
    EXPECT_EQ(Live(), 1u);  // sparks alone, at least one

    view->ClearGeneratedHitImpactImages(false);
    view->shots.generatedHitImpactSparkSprite = nullptr;
    view->shots.hitImpactVisualCooldownSeconds = 10;
    const TreePtr fresh = Enemy({0, 0}, 2);
    view->SpawnHitImpactParticles(fresh, Color::white);
    EXPECT_EQ(Live(), 0u);
    // A burst that made nothing must not start the cooldown, so the enemy's time stamp keeps its
    // infinite start value.
    EXPECT_TRUE(std::isinf(fresh->LastHitImpactVisualTime));
}

TEST_F(BattleImpactsTest, BurstsDrawFromTheViewsOwnGeneratorAndARunThatDrawsNothingMakesNone) {
    // The random spark speeds must leave the shared generator as it was, so that drawing a burst
    // or not cannot change what other code gets from it.
    Engine::Random::InitState(5);
    const Engine::Random::State shared = Engine::Random::GetState();
    view->SpawnHitImpactParticles(Enemy({0, 0}, 1), Color::white);
    EXPECT_EQ(Live(), 8u);
    EXPECT_EQ(Engine::Random::GetState(), shared);

    Engine::Application::drawsNothing = true;
    view->SpawnHitImpactParticles(Enemy({200, 0}, 2), Color::white);
    Engine::Application::drawsNothing = false;
    EXPECT_EQ(Live(), 8u);
}

TEST_F(BattleImpactsTest, RetiredBurstImagesArePooledUpTo192AndReusedWithTheirNames) {
    view->shots.hitImpactVisualCooldownSeconds = 0;
    // The normal cap of 144 would stop the bursts before they exceed the pool's 192.
    view->shots.maxActiveGeneratedHitImpactImages = 400;
    const TreePtr enemy = Enemy({0, 0});
    for (int i = 0; i < 30; ++i) view->SpawnHitImpactParticles(enemy, Color::white);
    ASSERT_EQ(Live(), 240u);
    view->ClearGeneratedHitImpactImages(false);
    EXPECT_EQ(view->GeneratedHitImpactPoolCount(), 192);
    view->SpawnHitImpactParticles(enemy, Color::white);
    EXPECT_EQ(view->shots.generatedHitImpactImages[0].Rect->gameObject()->name(), "Enemy Impact Flash");
    // The new burst takes its 8 images from the pool: 192 - 8 = 184.
    EXPECT_EQ(view->GeneratedHitImpactPoolCount(), 184);
    view->ClearGeneratedHitImpactImages(true);
    EXPECT_EQ(view->GeneratedHitImpactPoolCount(), 0);
}

// Bursts hang under the world container and not in the shot layer, so they stay with the place
// that was hit while the world moves.
TEST_F(BattleImpactsTest, BurstsGoToTheWorldEffectsLayerAndScrollWithTheWorld) {
    view->SpawnHitImpactParticles(Enemy({0, 0}), Color::white);
    auto* layer = view->shots.generatedHitImpactImages[0].Rect->parent();
    EXPECT_EQ(layer->gameObject()->name(), "World FX Layer");
    EXPECT_EQ(layer->parent(), view->worldContainer.get());
}

// The game's own recipes: every gun finds one, each tier's Single carries its colour, the beam of
// every tier above D is tinted with it and grouped, and pierce shots pair two aligned targets.
class PrefabShotsTest : public BattleViewFixture {};

// The prefab's recipes have to serve ten tiers times six types. Above tier D a beam takes the
// exact red, green and blue of that tier's Single recipe; D is the base the copies are made from,
// so it is left out of that comparison.
TEST_F(PrefabShotsTest, EveryGunGetsARecipeAndTheTierBehavioursAreAuthored) {
    ASSERT_NE(MakePrefabView(), nullptr);
    RunFrames(1);
    constexpr GunTier tiers[] = {GunTier::D,   GunTier::C, GunTier::B,  GunTier::A,  GunTier::S,
                                 GunTier::SS, GunTier::SSS, GunTier::X, GunTier::XX, GunTier::XXX};
    std::set<std::string> beamColours;
    for (GunTier tier : tiers) {
        for (GunFiringType type : {GunFiringType::Single, GunFiringType::Pierce, GunFiringType::Shotgun,
                                   GunFiringType::Missile, GunFiringType::Blast, GunFiringType::BlastPierce})
            EXPECT_NE(view->GetProjectileVisualConfig(type, GunState(tier, type)), nullptr) << static_cast<int>(tier);
        const auto* single = view->GetProjectileVisualConfig(GunFiringType::Single, GunState(tier, GunFiringType::Single));
        ASSERT_NE(single, nullptr);
        const GunState singleGun(tier, GunFiringType::Single);
        EXPECT_TRUE(single->IsExactTierMatch(&singleGun)) << static_cast<int>(tier);
        const auto* beam =
            view->GetProjectileVisualConfig(GunFiringType::BlastPierce, GunState(tier, GunFiringType::BlastPierce));
        ASSERT_NE(beam, nullptr);
        EXPECT_TRUE(BattleVisualsController::IsConfiguredBlastPierceVisual(beam)) << static_cast<int>(tier);
        if (tier != GunTier::D) {
            EXPECT_EQ(beam->Color.r, single->Color.r);
            EXPECT_EQ(beam->Color.g, single->Color.g);
            EXPECT_EQ(beam->Color.b, single->Color.b);
        }
        // The colour as text is the set's key, so two tiers with equal beams would leave fewer
        // than ten entries.
        beamColours.insert(std::to_string(beam->Color.r) + "," + std::to_string(beam->Color.g) + "," +
                           std::to_string(beam->Color.b));
        const auto* pierce = view->GetProjectileVisualConfig(GunFiringType::Pierce, GunState(tier, GunFiringType::Pierce));
        EXPECT_TRUE(pierce->GroupPierceHits);
    }
    EXPECT_EQ(beamColours.size(), std::size(tiers)) << "each tier's beam has its own colour";
    const auto* dMissile = view->GetProjectileVisualConfig(GunFiringType::Missile, GunState(GunTier::D, GunFiringType::Missile));
    EXPECT_TRUE(BattleVisualsController::IsDOnlyMissileVisual(dMissile));

    // In a battle, the equipped guns' hits take the grouped paths.
    root->GunManager()->EquipGun(0, GunTier::S, GunFiringType::Pierce);
    root->GunManager()->EquipGun(1, GunTier::A, GunFiringType::BlastPierce);
    root->StageManager()->SetProgress(1, 1);
    ASSERT_TRUE(battle->StartBattle());
    // The guns were changed after the view was built, so its gun order is refreshed before
    // ShooterIndex 0 and 1 are looked up.
    view->RefreshEquippedGunVisualOrder();
    Data::AutoBattleMonsterEvent pierceHit, beamHit;
    pierceHit.FiringType = GunFiringType::Pierce;
    pierceHit.ShooterIndex = 0;
    beamHit.FiringType = GunFiringType::BlastPierce;
    beamHit.ShooterIndex = 1;
    EXPECT_TRUE(view->ShouldGroupPierceVisualHit(pierceHit));
    EXPECT_TRUE(view->ShouldGroupBlastPierceVisualHit(beamHit));
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
