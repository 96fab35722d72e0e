/*
 * Checks the layered muzzle effect of a gun: a glow, a flash and sparks that are either laid out
 * under the gun in the scene or generated when no such layout is found. Each test builds a layout
 * by hand, calls TriggerLayeredMuzzleEffect with a recipe and then reads the effect state that the
 * view keeps for the hero. That state is shared by successive triggers within a test, so a later
 * trigger binds it anew to another root. Time passes only where a test runs frames; the other
 * values are those set at the moment of the shot.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Render/Texture2D.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::GunFiringType;
using Engine::Vector2;

// The hero's gun with muzzle roots laid out by hand, as a scene would.
class BattleMuzzleEffectsTest : public BattleViewFixture {
protected:
    // The view has to exist before its gun can be looked up, and the gun needs a sprite and an
    // active object before the tests fire it.
    void SetUp() override {
        BattleViewFixture::SetUp();
        MakeView();
        // One small sprite serves the gun, the layers and the recipes; the tests look at layout
        // and timing, not at pixels.
        sprite = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), {0, 0, 4, 4});
        // The hero's gun as the weapon rig keeps it.
        gun = view->characters.playerWeaponImage.get();
        // A view without a weapon image gets one under the hero and stored in the same field, so
        // the view finds it as its own.
        if (!gun) {
            auto* gunRect = NewRect("Weapon Image", view->playerImage->transform(), {120, 50}, false);
            gun = gunRect->gameObject()->AddComponent<Engine::Image>();
            view->characters.playerWeaponImage = gun;
        }
        gun->sprite = sprite;
        gun->gameObject()->SetActive(true);
        // The tests trigger shooter 0, so that index has to resolve to the gun the roots are
        // attached to.
        ASSERT_EQ(view->GetShooterWeaponImage(0), gun);
    }

    // The rotation given here becomes a spark's base angle, from which the effect derives its
    // flight angle. Every image sits 40 to the right of its parent's anchor.
    Engine::Image* AddImage(const std::string& name, Engine::Transform* parent, float rotationDegrees = 0) {
        auto* rect = NewRect(name, parent, {30, 10}, false);
        rect->SetAnchoredPosition({40, 0});
        rect->SetLocalRotation(Engine::Quaternion::Euler(0, 0, rotationDegrees));
        auto* image = rect->gameObject()->AddComponent<Engine::Image>();
        image->sprite = sprite;
        return image;
    }

    // A root with the glow, the flash and `sparks` sparks named "Sparkk<i>".
    Engine::Transform* AddRoot(const std::string& name, int sparks, Engine::Transform* parent = nullptr) {
        auto* root = NewRect(name, parent ? parent : gun->transform(), {100, 100}, false);
        AddImage("Muzzle Flash Image_Glow", root);
        AddImage("Flash", root);
        // Names count from 1 but angles from 0: "Sparkk1" lies at 0 degrees, "Sparkk2" at 10 and
        // "Sparkk9" at 80, so a spark at index i has base angle 10 x i.
        for (int i = 0; i < sparks; ++i) AddImage("Sparkk" + std::to_string(i + 1), root, 10.0f * i);
        return root;
    }

    // Fields not set here keep their defaults; a test that needs other opacities or lifetimes
    // changes its own copy.
    ProjectileVisualConfig Recipe(GunFiringType type) {
        ProjectileVisualConfig c;
        c.FiringType = type;
        c.MuzzleFlashSprite = sprite;
        return c;
    }

    // Returns the live state by reference, so a test sees what the latest trigger or frame left in
    // it.
    LayeredMuzzleEffectState& Hero() { return view->effects.playerLayeredMuzzleEffect; }

    Engine::Image* gun = nullptr;
    std::shared_ptr<Engine::Sprite> sprite;
};

// Turns the x axis by the rotation and measures where it points. The result lies between -180 and
// 180, so a spark pointing down reads as -95 and not 265.
float AngleOf(const Engine::RectTransform* rect) {
    const Engine::Vector3 d = rect->localRotation() * Engine::Vector3{1, 0, 0};
    return std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
}

// Two roots differ only in the case of one letter. The lookup gives the first one added, and
// firing must switch off the near twin as well as the root of the other type.
TEST_F(BattleMuzzleEffectsTest, RootsAreFoundByTypeAndOnlyTheBoundOneIsActive) {
    auto* upper = AddRoot("ShotGun Muzzle Effect", 1);
    auto* lower = AddRoot("Shotgun Muzzle Effect", 1);
    auto* blast = AddRoot("Blast Muzzle Effect", 1);
    EXPECT_EQ(BattleVisualsController::FindMuzzleRoot(gun->transform(), GunFiringType::Shotgun), upper);
    EXPECT_EQ(BattleVisualsController::FindMuzzleRoot(gun->transform(), GunFiringType::Blast), blast);
    EXPECT_EQ(BattleVisualsController::FindMuzzleRoot(gun->transform(), GunFiringType::Missile), nullptr);
    // Letter case is ignored and other words may come first, but the name has to finish with the
    // phrase: the extra s rules out the second one.
    EXPECT_TRUE(BattleVisualsController::IsMuzzleEffectRootName("odd MUZZLE effect"));
    EXPECT_FALSE(BattleVisualsController::IsMuzzleEffectRootName("Muzzle Effects"));

    const auto recipe = Recipe(GunFiringType::Shotgun);
    view->TriggerLayeredMuzzleEffect(0, &recipe, GunFiringType::Shotgun, nullptr);
    EXPECT_TRUE(Hero().Active);
    EXPECT_TRUE(Hero().UsesAuthoredLayout);
    EXPECT_TRUE(upper->gameObject()->activeSelf());
    EXPECT_FALSE(lower->gameObject()->activeSelf());
    EXPECT_FALSE(blast->gameObject()->activeSelf());
}

// Uses enough sparks to pass the point where the distances repeat: spark 14 gets the 460 of spark
// 0 and spark 15 goes on with 220.
TEST_F(BattleMuzzleEffectsTest, SparkDistancesAndAnglesWrapByIndex) {
    AddRoot("Blast Muzzle Effect", 16);
    AddRoot("BlastPierce Muzzle Effect", 9);
    const auto blast = Recipe(GunFiringType::Blast);
    view->TriggerLayeredMuzzleEffect(0, &blast, GunFiringType::Blast, nullptr);
    ASSERT_EQ(Hero().AuthoredSparkTravelDistances.size(), 16u);
    EXPECT_EQ(Hero().AuthoredSparkTravelDistances[0], 460);
    EXPECT_EQ(Hero().AuthoredSparkTravelDistances[14], 460);
    EXPECT_EQ(Hero().AuthoredSparkTravelDistances[15], 220);
    // Spark 1 (base angle 10) without a target: 0.85 x 10 + 10.5.
    EXPECT_NEAR(AngleOf(Hero().AuthoredSparkRects[1].get()), 19.0f, 1e-3f);

    const auto pierce = Recipe(GunFiringType::BlastPierce);
    view->TriggerLayeredMuzzleEffect(0, &pierce, GunFiringType::BlastPierce, nullptr);
    // Nine and not twenty-five: binding the second root replaces the lists of the first instead of
    // adding to them.
    ASSERT_EQ(Hero().AuthoredSparkTravelDistances.size(), 9u);
    EXPECT_EQ(Hero().AuthoredSparkTravelDistances[8], 560);
    // Sparks 8 and 1 end up sideways and mirrored, although their base angles are 80 and 10. Spark
    // 2 stays almost straight ahead, keeping 0.08 of its 20 degrees, which is 1.6.
    EXPECT_NEAR(AngleOf(Hero().AuthoredSparkRects[8].get()), -95.0f, 1e-3f);
    EXPECT_NEAR(AngleOf(Hero().AuthoredSparkRects[1].get()), 95.0f, 1e-3f);
    EXPECT_NEAR(AngleOf(Hero().AuthoredSparkRects[2].get()), 0.08f * 20, 1e-3f);
}

TEST_F(BattleMuzzleEffectsTest, SparksFlyOutAlongTheirAnglesAndGoBackWhenHidden) {
    AddRoot("Missile Muzzle Effect", 2);
    const auto recipe = Recipe(GunFiringType::Missile);
    view->TriggerLayeredMuzzleEffect(0, &recipe, GunFiringType::Missile, nullptr);
    EXPECT_NEAR(Hero().FlashLifetime, 0.15f, 1e-6f);
    EXPECT_NEAR(Hero().GlowLifetime, 0.22f, 1e-6f);
    auto* spark = Hero().AuthoredSparkRects[1].get();
    // Taken before any frame runs, so it is the resting place that the flight is measured from and
    // that the spark has to return to.
    const Vector2 base = spark->anchoredPosition();
    // 0.11 s of the 0.22 s glow life is a progress of 0.5, where smoothstep also gives 0.5. The
    // spark should then be 110 px out at 10 degrees, about 108 across and 19 up.
    RunSeconds(0.11, 0.11 / 4);  // half the glow life
    // Missile sparks fly a + b = 10 degrees, 220 px, smoothstep of the glow progress.
    const float h = 0.5f * 0.5f * (3 - 2 * 0.5f);
    const Vector2 moved = spark->anchoredPosition() - base;
    EXPECT_NEAR(moved.x, h * 220 * std::cos(10 * 3.14159265f / 180), 3.0f);
    EXPECT_NEAR(moved.y, h * 220 * std::sin(10 * 3.14159265f / 180), 1.0f);
    EXPECT_NEAR(spark->localScale().x, 1.85f, 1e-4f);
    EXPECT_TRUE(spark->gameObject()->activeSelf());
    // Brings the total to 0.26 s, past the 0.22 s glow life, so the effect has ended and hidden
    // its layers.
    RunSeconds(0.15);
    EXPECT_FALSE(Hero().Active);
    EXPECT_FALSE(spark->gameObject()->activeSelf());
    // The layout's own images are moved, not copies, so position and scale must be restored;
    // otherwise the layout would stay displaced after the shot.
    EXPECT_NEAR((spark->anchoredPosition() - base).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(spark->localScale().x, 1, 1e-5f);
}

// Gives a heavy and a light type the same low flash opacity of 0.2: Blast lifts it to 1, while
// Pierce keeps it.
TEST_F(BattleMuzzleEffectsTest, HeavyTypesRaiseTheRecipesLivesAndOpacities) {
    AddRoot("Blast Muzzle Effect", 1);
    AddRoot("Pierce Muzzle Effect", 1);
    auto blast = Recipe(GunFiringType::Blast);
    blast.LayeredMuzzleFlashOpacity = 0.2f;
    view->TriggerLayeredMuzzleEffect(0, &blast, GunFiringType::Blast, nullptr);
    EXPECT_EQ(Hero().FlashOpacity, 1);
    EXPECT_NEAR(Hero().GlowOpacity, 0.6f, 1e-6f);
    EXPECT_NEAR(Hero().FlashLifetime, 0.14f, 1e-6f);

    auto pierce = Recipe(GunFiringType::Pierce);
    // A glow life of zero is raised to 0.01 s, which keeps a progress computed as time over
    // lifetime from dividing by zero.
    pierce.MuzzleGlowLifetime = 0;
    pierce.LayeredMuzzleFlashOpacity = 0.2f;
    view->TriggerLayeredMuzzleEffect(0, &pierce, GunFiringType::Pierce, nullptr);
    EXPECT_NEAR(Hero().GlowLifetime, 0.01f, 1e-6f);
    EXPECT_NEAR(Hero().FlashOpacity, 0.2f, 1e-6f);
    // A light type starts its flash at 180/255 alpha and its flash stretched.
    EXPECT_NEAR(Hero().FlashImage->color().a, 180.0f / 255, 1e-4f);
    EXPECT_NEAR(Hero().FlashRect->localScale().x, 1.45f, 1e-4f);
}

// For this type the layers sit directly on the gun without a root of their own, and what decides
// between binding them and generating others is whether a spark child exists.
TEST_F(BattleMuzzleEffectsTest, ASingleGunBindsItsOwnLayersOrFallsBackToGeneratedOnes) {
    // No "sparkk" child: generated layers under the gun.
    AddImage("Muzzle Flash Image_Glow", gun->transform());
    AddImage("Flash", gun->transform());
    const auto recipe = Recipe(GunFiringType::Single);
    view->TriggerLayeredMuzzleEffect(0, &recipe, GunFiringType::Single, nullptr);
    EXPECT_FALSE(Hero().UsesAuthoredLayout);
    ASSERT_TRUE(Hero().FlashImage);
    EXPECT_EQ(Hero().FlashImage->gameObject()->name(), "Layered Muzzle Flash");
    EXPECT_EQ(Hero().SparkImage->gameObject()->name(), "Layered Muzzle Sparks");
    EXPECT_NEAR(Hero().FlashRect->anchoredPosition().x, 61.2f, 1e-3f);
    EXPECT_NEAR(Hero().FlashRect->anchoredPosition().y, 5.7f, 1e-3f);
    EXPECT_EQ(Hero().FlashRect->sizeDelta(), Vector2(150, 150));
    // The generated flash comes last among the gun's children, after the two layers added above.
    EXPECT_EQ(Hero().FlashImage->transform()->GetSiblingIndex(), gun->transform()->childCount() - 1);

    // Sparks named in any case are bound.
    AddImage("Sparkk1", gun->transform());
    AddImage("SPARKK2", gun->transform());
    // Clears the bound generated images so that the next trigger searches the gun's children again
    // and can find the sparks just added.
    Hero().ResetImageReferences();
    view->TriggerLayeredMuzzleEffect(0, &recipe, GunFiringType::Single, nullptr);
    EXPECT_TRUE(Hero().UsesAuthoredLayout);
    EXPECT_EQ(Hero().AuthoredSparkImages.size(), 2u);
    EXPECT_EQ(Hero().FlashImage->gameObject()->name(), "Flash");
}

// Covers the copy itself, the repeated call, the two refusals and the binding of the copy to a
// state of its own.
TEST_F(BattleMuzzleEffectsTest, AnotherGunGetsACopyOfTheHerosLayout) {
    AddRoot("Missile Muzzle Effect", 2);
    auto* otherRect = NewRect("Support Weapon", view->playerImage->transform(), {120, 50}, false);
    auto* other = otherRect->gameObject()->AddComponent<Engine::Image>();
    EXPECT_TRUE(view->CopyAuthoredMuzzleLayoutToWeapon(other, GunFiringType::Missile));
    auto* copy = BattleVisualsController::FindMuzzleRoot(other->transform(), GunFiringType::Missile);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    // The glow, the flash and two sparks. Root and layers start inactive, so the copy shows
    // nothing until a shot binds it.
    EXPECT_EQ(copy->childCount(), 4);
    EXPECT_FALSE(copy->GetChild(0)->gameObject()->activeSelf());
    // A second call still reports success but leaves the existing copy in place, hence the single
    // child below.
    EXPECT_TRUE(view->CopyAuthoredMuzzleLayoutToWeapon(other, GunFiringType::Missile));  // once only
    EXPECT_EQ(other->transform()->childCount(), 1);
    // Refused because the hero's gun has no Blast root to copy; the next call is refused because
    // the hero's gun is itself the source.
    EXPECT_FALSE(view->CopyAuthoredMuzzleLayoutToWeapon(other, GunFiringType::Blast));
    EXPECT_FALSE(view->CopyAuthoredMuzzleLayoutToWeapon(gun, GunFiringType::Missile));

    // A separate state, not the hero's: binding it finds the copied root under the other gun and
    // activates it.
    LayeredMuzzleEffectState state;
    view->EnsureLayeredMuzzleEffectImages(&state, other, GunFiringType::Missile);
    EXPECT_TRUE(state.UsesAuthoredLayout);
    EXPECT_TRUE(copy->gameObject()->activeSelf());
}

TEST_F(BattleMuzzleEffectsTest, AimFollowsTheTargetAndNothingShowsWhenSwitchedOff) {
    AddRoot("Pierce Muzzle Effect", 1);
    auto target = std::make_shared<TreeVisualEntry>();
    auto* rect = NewRect("Enemy", view->transform(), {100, 100}, false);
    // Straight above the flash.
    const Engine::Vector3 flash = view->playerImage->transform()->TransformPoint({40, 0, 0});
    // At 500 px up, a small sideways offset of the real flash hardly tilts the aim; for a unit
    // direction the tolerance of 0.05 allows about 18 degrees.
    rect->SetPosition({flash.x, flash.y + 500, 0});
    target->Rect = rect;
    const auto recipe = Recipe(GunFiringType::Pierce);
    view->TriggerLayeredMuzzleEffect(0, &recipe, GunFiringType::Pierce, target);
    EXPECT_NEAR(Hero().AimDirectionLocal.y, 1, 0.05f);

    auto off = recipe;
    off.DisableMuzzleFlash = true;
    // The first shot left the state active, so it is cleared here; Active staying false then shows
    // that the trigger did not start an effect.
    BattleVisualsController::HideLayeredMuzzleEffect(&Hero());
    view->TriggerLayeredMuzzleEffect(0, &off, GunFiringType::Pierce, target);
    EXPECT_FALSE(Hero().Active);
    // Uses the normal recipe again, so only the inactive gun can be what stops the effect.
    gun->gameObject()->SetActive(false);
    view->TriggerLayeredMuzzleEffect(0, &recipe, GunFiringType::Pierce, target);
    EXPECT_FALSE(Hero().Active);
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
