// The battle view's characters measured headless: gun profiles and transforms, the recoil punch,
// aim and muzzle point, the shooter order, the support formation, skins, the hero's state entry
// point and the simple muzzle flashes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Time.h"
#include "engine/Render/Texture2D.h"
#include "game/Managers/SkinManager.h"
#include "support/LogCapture.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::GunFiringType;
using Data::GunState;
using Data::GunTier;
using Engine::Vector2;
using Engine::Vector3;

// A 100 x 50 sprite whose visible pixels fill x 20..79 and y 10..39: alpha bounds (0.2, 0.2, 0.6, 0.6).
std::shared_ptr<Engine::Sprite> BoxSprite(const char* name) {
    // Each pixel is white and only its alpha differs, so the box is what a search for visible
    // pixels finds. The drawing is 2:1 and its box is not the full sprite, which lets the muzzle
    // test tell three frames of reference apart: rectangle, drawn sprite and visible box.
    auto texture = std::make_shared<Engine::Texture2D>(100, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            texture->SetPixel(x, y, {1, 1, 1, (x >= 20 && x < 80 && y >= 10 && y < 40) ? 1.f : 0.f});
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, {0, 0, 100, 50}, {0.5f, 0.5f}, 100);
    sprite->name = name;
    return sprite;
}

// AutoFire is a real state here. When a test sees Idle or Walk after asking for AutoFire, that
// shows a deliberate remap and not a fallback for a state the controller lacks.
std::shared_ptr<Engine::AnimatorController> HeroController(const std::shared_ptr<Engine::Sprite>& frame) {
    auto controller = Engine::AnimatorController::Create("Hero Test");
    for (const char* state : {"Idle", "Walk", "AutoFire"})
        controller->AddState(state, Engine::AnimationClip::Create(state, {frame}, 8));
    return controller;
}

// Compares the axes one by one, so a failure says which of them is off. Tests that depend on frame
// steps or on walking pass a wider tolerance than the default.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Tests here build the view with MakeCharacters, put guns in slots with Equip, and run a frame
// before they read the rig. Shooters are numbered in two ways: shooter index 0 is the hero, 1 is
// support 2 and 2 is support 3, while the supports array starts at support 2. So shooter 1 is
// supports[0] and shooter 2 is supports[1].
class BattleCharactersTest : public BattleViewFixture {
protected:
    void SetUp() override {
        BattleViewFixture::SetUp();
        gunSprite = BoxSprite("Test Gun");
        bodySprite = BoxSprite("Test Body");
    }

    // The view with a gun sprite for every gun, so the rig has something to show, on a wide path
    // that runs along +x.
    BattleVisualsController* MakeCharacters(const std::function<void(BattleVisualsController&)>& tune = {}) {
        // The caller's tune runs last, so it can replace any default set here, including the two
        // sprites.
        return MakeView([&](BattleVisualsController& v) {
            // Only x differs between the two path ends, so the path direction is exactly +x. The
            // formation tests rely on this: trailing behind shows up as negative x and standing to
            // the side as plus or minus y.
            v.pathEnd->SetAnchoredPosition(v.pathStart->anchoredPosition() + Vector2{1200, 0});
            v.pathHalfWidth = 2000;
            v.characters.playerWeaponSprite = gunSprite;
            v.characters.supportCharacterIdleSprite = bodySprite;
            if (tune) tune(v);
        });
    }

    // Slots that are not listed are left alone, so a second Equip in the same test adds a
    // support's gun beside the hero's. The view shows the change only after a frame has run.
    void Equip(std::initializer_list<std::pair<int, GunState>> guns) {
        for (const auto& [slot, gun] : guns) root->GunManager()->EquipGun(slot, gun.Tier, gun.FiringType);
    }

    // An enemy image at this position of the view's space, alive.
    BattleVisualsController::TreePtr MakeTarget(Vector2 position) {
        // The target hangs under the view, so the view must exist first. Positions given here
        // share the space of the hero's anchored position, which is why tests can write them as
        // the hero's position plus an offset.
        auto* rect = NewRect("Target", view->transform(), {100, 100}, false);
        rect->SetAnchoredPosition(position);
        auto entry = std::make_shared<TreeVisualEntry>();
        entry->TargetId = 1;
        entry->Image = rect->gameObject()->AddComponent<Engine::Image>();
        entry->Rect = rect;
        // The base position and the rectangle agree, so a result does not depend on which of the
        // two is read.
        entry->BaseAnchoredPosition = position;
        entry->IsAlive = true;
        return entry;
    }

    // A borrowed pointer that belongs to the view's hierarchy. Fetch it after a frame has run with
    // a gun equipped, and again after the view is rebuilt.
    Engine::RectTransform* HeroGun() const { return view->characters.playerWeaponRect.get(); }

    std::shared_ptr<Engine::Sprite> gunSprite, bodySprite;
};

// ---- gun profiles and transforms -------------------------------------------------------------

TEST_F(BattleCharactersTest, ProfileMatchPrefersTheFirstExactTierThenTheFirstAnyTier) {
    MakeCharacters();
    // The one profile in this test that asks for an exact tier. It is pushed to the end of the
    // list, so it can win only by scoring higher than the any-tier shotgun entry before it, not by
    // its place.
    auto exact = PlayerWeaponVisualProfile{};
    exact.Name = "B Shotgun";
    exact.MatchAnyTier = false;
    exact.Tier = GunTier::B;
    exact.FiringType = GunFiringType::Shotgun;
    struct Case {
        const char* what;
        std::function<void(std::vector<PlayerWeaponVisualProfile>&)> edit;
        GunState gun;
        const char* expected;  // null: none
    };
    const Case cases[] = {
        {"built-in list", {}, {GunTier::C, GunFiringType::Missile}, "Any Missile"},
        {"exact tier listed last still wins", [&](auto& l) { l.push_back(exact); }, {GunTier::B, GunFiringType::Shotgun},
         "B Shotgun"},
        {"exact tier does not match another tier", [&](auto& l) { l.push_back(exact); },
         {GunTier::C, GunFiringType::Shotgun}, "Any Shotgun"},
        {"disabled profile skipped",
         [&](auto& l) {
             l.push_back(exact);
             l.back().Enabled = false;
         },
         {GunTier::B, GunFiringType::Shotgun}, "Any Shotgun"},
        {"equal scores keep the earlier",
         [&](auto& l) {
             // Entry 2 is the built-in any-tier shotgun profile. Pushing an element of the same
             // vector is well defined, because push_back must cope with an argument that lives
             // inside the container. The copy scores the same as its source and is renamed so that
             // the two can be told apart.
             l.push_back(l[2]);
             l.back().Name = "Second Shotgun";
         },
         {GunTier::B, GunFiringType::Shotgun}, "Any Shotgun"},
        {"empty list", [](auto& l) { l.clear(); }, {GunTier::B, GunFiringType::Shotgun}, nullptr},
    };
    // A copy by value, so each case edits a fresh built-in list and the cases can be reordered
    // freely.
    const auto defaults = view->characters.playerWeaponVisualProfiles;
    for (const Case& c : cases) {
        view->characters.playerWeaponVisualProfiles = defaults;
        if (c.edit) c.edit(view->characters.playerWeaponVisualProfiles);
        // The result points into the profile vector and lasts only until the next pass assigns the
        // list again, so it is read within this pass.
        const PlayerWeaponVisualProfile* found = view->GetPlayerWeaponVisualProfile(c.gun);
        // A missing profile is checked on its own, and the other branch swaps a null result for a
        // readable name, so a wrong miss fails the comparison instead of dereferencing null.
        if (!c.expected)
            EXPECT_EQ(found, nullptr) << c.what;
        else
            EXPECT_EQ(found ? found->Name : "<none>", c.expected) << c.what;
    }
    EXPECT_EQ(view->GetPlayerWeaponVisualProfile(std::nullopt), nullptr);
}

TEST_F(BattleCharactersTest, HeroGunTakesItsProfilePoseOrTheComponentFallbacks) {
    struct Case {
        const char* what;
        GunState gun;
        bool clearProfiles;
        Vector2 position;
        float z;
        Vector2 size;
        Vector3 euler;
    };
    // The shotgun case must land on the pose stored in its profile. The second case empties the
    // list, so no gun type can match and the pose, depth, size and rotation come from the
    // component's own fields.
    const Case cases[] = {
        {"shotgun profile", {GunTier::A, GunFiringType::Shotgun}, false, {83.608f, -40.272f}, -27.2f, {180.4f, 118.8f},
         {0, 0, 0}},
        {"no profile: fallbacks", {GunTier::A, GunFiringType::Pierce}, true, {78, 87.4f}, -2.6f,
         {98.3159f, 98.3159f}, {8.143f, -8.444f, 30.041f}},
    };
    for (const Case& c : cases) {
        // Each case builds its own view, because the list has to be emptied before the rig is
        // first laid out.
        MakeCharacters([&](BattleVisualsController& v) {
            if (c.clearProfiles) v.characters.playerWeaponVisualProfiles.clear();
        });
        Equip({{0, c.gun}});
        RunFrames(1);
        auto* gun = HeroGun();
        ASSERT_NE(gun, nullptr) << c.what;
        // The gun hangs under the hero's image, so the positions checked below are relative to the
        // hero and hold wherever the hero stands.
        EXPECT_EQ(gun->parent(), view->playerImage->transform()) << c.what;
        ExpectNear(gun->anchoredPosition(), c.position);
        EXPECT_NEAR(gun->anchoredPosition3D().z, c.z, 1e-4) << c.what;
        ExpectNear(gun->sizeDelta(), c.size);
        EXPECT_EQ(gun->localScale(), Vector3(1, 1, 1)) << c.what;
        // Rotations are compared by the angle between them. One rotation can be written as several
        // sets of Euler angles, so comparing the three numbers could fail on an equal pose.
        EXPECT_LT(Engine::Quaternion::Angle(gun->localRotation(), Engine::Quaternion::Euler(c.euler)), 0.01f) << c.what;
        // Destroys the whole hierarchy from its root, not just the view, so nothing of this case
        // is left when the next one builds. The view and gun pointers are dead from here until
        // MakeCharacters runs again.
        Engine::GameObject::DestroyImmediate(view->transform()->root()->gameObject());
    }
}

TEST_F(BattleCharactersTest, ProfileValuesAreFloored) {
    MakeCharacters([](BattleVisualsController& v) {
        // Entry 0 is the profile that a single-shot gun uses. Each component is floored on its
        // own: size to 1, so (0.5, -3) becomes (1, 1), and scale to 0.01, so (0.001, 2, -1)
        // becomes (0.01, 2, 0.01). A negative scale therefore becomes tiny and positive and does
        // not mirror the gun.
        auto& p = v.characters.playerWeaponVisualProfiles[0];
        p.Size = {0.5f, -3};
        p.Scale = {0.001f, 2, -1};
        p.AttackDuration = 0;
    });
    Equip({{0, {GunTier::D, GunFiringType::Single}}});
    RunFrames(1);
    ExpectNear(HeroGun()->sizeDelta(), {1, 1});
    EXPECT_EQ(HeroGun()->localScale(), Vector3(0.01f, 2, 0.01f));
    // No frame runs between the trigger and the check, so the timer still holds the full floored
    // duration.
    view->TriggerPlayerWeaponAttack();
    EXPECT_FLOAT_EQ(view->characters.playerWeaponAttackTimer, 0.01f);
}

TEST_F(BattleCharactersTest, PunchRisesFastInTheFirstEighteenPercentAndEasesBack) {
    MakeCharacters();
    PlayerWeaponVisualProfile oneSecond;
    oneSecond.AttackDuration = 1;
    PlayerWeaponVisualProfile zero;
    zero.AttackDuration = 0;  // used as 0.01 s
    struct Case {
        const PlayerWeaponVisualProfile* profile;
        float timer, punch;
    };
    // The timer counts down, so the elapsed share is 1 - timer / duration. At 0.91 s of 1 s it is
    // 0.09, half of the 0.18 rise, and a cubic ease-out gives 1 - 0.5^3 = 0.875. At 0.82 the punch
    // peaks. At 0.41 the return is half done, giving 0.5. With the floored 0.01 s, 0.005 is half
    // elapsed, 0.39 of the way back, and a smooth step leaves about 0.662. Timers at or below
    // zero, or at or above the duration, give no punch.
    const Case cases[] = {
        {&oneSecond, 0, 0},         {&oneSecond, -1, 0},       {&oneSecond, 1, 0},     {&oneSecond, 2, 0},
        {&oneSecond, 0.91f, 0.875f}, {&oneSecond, 0.82f, 1},   {&oneSecond, 0.41f, 0.5f},
        {&zero, 0.005f, 0.66216f},  {nullptr, 0.18f * 0.41f, 0.5f},  // fallback duration 0.18 s
    };
    for (const Case& c : cases)
        EXPECT_NEAR(view->GetWeaponAttackPunch(c.profile, c.timer), c.punch, 1e-3) << c.timer;
}

TEST_F(BattleCharactersTest, PunchKeepsTheAimPivotStillSquashesAndKicksBack) {
    // A rotation of 30 degrees is large enough that turning about the wrong point would move the
    // aim pivot well past the 0.02 tolerance used below.
    MakeCharacters([](BattleVisualsController& v) { v.characters.playerWeaponVisualProfiles[0].RecoilRotationDegrees = 30; });
    Equip({{0, {GunTier::D, GunFiringType::Single}}});
    RunFrames(1);
    auto* gun = HeroGun();
    const auto& p = view->characters.playerWeaponVisualProfiles[0];
    const Engine::Rect r = gun->rect();
    // Turns the normalised pivot into an offset from the middle of the rectangle: 0.5 gives 0, and
    // 1 gives half the width or height.
    const Vector3 pivotLocal{(p.AimPivotNormalized.x - 0.5f) * r.width, (p.AimPivotNormalized.y - 0.5f) * r.height, 0};
    auto* heroSpace = view->playerImage->transform();
    // Measured in the hero's space, so only the gun's own movement counts. It has to be taken
    // before the attack starts, since the recoil moves the gun itself.
    const Vector3 restingPivot = heroSpace->InverseTransformPoint(gun->TransformPoint(pivotLocal));
    const Vector3 baseScale = gun->localScale();

    // One frame later the punch is at its peak: 18 % into the attack.
    view->TriggerPlayerWeaponAttack();
    const float dt = 1.f / 60;
    // The frame takes dt off the timer before the pose is read, so dt is added in advance. What
    // remains is 0.82 of the duration, which is exactly 18 % elapsed and a punch of 1.
    view->characters.playerWeaponAttackTimer = p.AttackDuration * 0.82f + dt;
    RunFrames(1, dt);
    const Vector3 punchedPivot = heroSpace->InverseTransformPoint(gun->TransformPoint(pivotLocal));
    // Squashing and turning the rectangle would each drag this point along unless the position
    // makes up for them. What is left must be the recoil offset alone.
    EXPECT_NEAR(punchedPivot.x - restingPivot.x, p.RecoilOffset.x, 0.02f);
    EXPECT_NEAR(punchedPivot.y - restingPivot.y, p.RecoilOffset.y, 0.02f);
    EXPECT_NEAR(gun->localScale().x, baseScale.x * p.RecoilWidthMultiplier, 1e-3);
    EXPECT_NEAR(gun->localScale().y, baseScale.y * p.RecoilHeightMultiplier, 1e-3);
    EXPECT_NEAR(gun->localEulerAngles().z, 30, 0.05f);

    // When the punch is over the gun is back on its base pose.
    RunSeconds(0.5, dt);
    // Compared with exactly zero: the countdown has to stop there and not run on below it, however
    // the last frame divides.
    EXPECT_EQ(view->characters.playerWeaponAttackTimer, 0);
    ExpectNear(gun->anchoredPosition(), p.AnchoredPosition);
    EXPECT_EQ(gun->localScale(), baseScale);
}

TEST_F(BattleCharactersTest, AimStaysStraightForLevelTargetsTurnsAtItsSpeedAndIsClamped) {
    MakeCharacters();
    Equip({{0, {GunTier::D, GunFiringType::Single}}});
    RunFrames(1);
    const Vector2 hero = view->playerImage->rectTransform()->anchoredPosition();
    auto& c = view->characters;

    // The target is 90 px above the hero, under the 100 px limit, so it counts as level although a
    // straight line to it would slope upwards.
    view->currentTarget = MakeTarget(hero + Vector2{500, 90});  // within the 100 px row
    EXPECT_EQ(view->GetDesiredPlayerWeaponAimOffsetDegrees(), 0);

    view->currentTarget = MakeTarget(hero + Vector2{80, 900});  // almost straight up
    EXPECT_FLOAT_EQ(view->GetDesiredPlayerWeaponAimOffsetDegrees(), 45);
    // The offset is reset so that the next frame starts from a known angle. At 540 degrees a
    // second, one frame of 1/60 s adds 9 degrees.
    c.playerWeaponAimOffsetDegrees = 0;
    RunFrames(1, 1.0 / 60);
    EXPECT_NEAR(c.playerWeaponAimOffsetDegrees, 9, 1e-3);  // 540 degrees a second
    // Four more frames reach 45 (9 + 4 x 9). The other six show that the gun stays on the wanted
    // angle instead of passing it.
    RunFrames(10, 1.0 / 60);
    EXPECT_FLOAT_EQ(c.playerWeaponAimOffsetDegrees, 45);

    view->currentTarget = MakeTarget(hero + Vector2{900, -350});
    view->ApplyPlayerWeaponBaseTransform();  // the aim is measured on the base pose
    const float below = view->GetDesiredPlayerWeaponAimOffsetDegrees();
    // Seen from the hero's own position the slope is atan(350 / 900), about 21 degrees down. The
    // aim is measured on the gun, which sits elsewhere, so the check only asks for a real downward
    // turn that has not reached the clamp.
    EXPECT_LT(below, -8);
    EXPECT_GT(below, -45);

    // The target is still alive and well below the row here, so the zero comes from the range lock
    // alone. The lock is lifted again before the dying target is tried, which keeps the two
    // reasons apart.
    view->autoCombatRangeLockActive = true;
    EXPECT_EQ(view->GetDesiredPlayerWeaponAimOffsetDegrees(), 0);
    view->autoCombatRangeLockActive = false;
    view->currentTarget->IsDying = true;
    EXPECT_EQ(view->GetDesiredPlayerWeaponAimOffsetDegrees(), 0);
    // Losing the target does not snap the gun straight. The offset falls by the same 9 degrees a
    // frame, from 30 to 21.
    c.playerWeaponAimOffsetDegrees = 30;
    RunFrames(1, 1.0 / 60);
    EXPECT_NEAR(c.playerWeaponAimOffsetDegrees, 21, 1e-3);  // returns at its own speed
}

TEST_F(BattleCharactersTest, MuzzleSitsOnTheVisibleSpriteAndMayLieBeyondItsRightEdge) {
    MakeCharacters([](BattleVisualsController& v) {
        auto& p = v.characters.playerWeaponVisualProfiles[0];
        // Position 1 is the right or top edge of the visible box. The two axes differ on purpose:
        // x may go past 1, for a flash in front of the barrel, while y is held within the box.
        p.MuzzleAlphaBoundsPosition = {1.12f, 1.4f};
        p.MuzzleOffset = {3, -2};
    });
    Equip({{0, {GunTier::D, GunFiringType::Single}}});
    RunFrames(1);
    auto* gun = HeroGun();
    // The 2:1 sprite drawn in the 165 x 123.2 rectangle: 165 x 82.5, centred.
    const Vector3 local = gun->InverseTransformPoint(view->GetPlayerWeaponMuzzleWorldPosition());
    // Worked out: 0.2 + 0.6 x 1.12 = 0.872 of the drawn width, so -82.5 + 143.88 + 3 = 64.38.
    EXPECT_NEAR(local.x, -82.5f + 165 * (0.2f + 0.6f * 1.12f) + 3, 1e-2);
    EXPECT_NEAR(local.y, -41.25f + 82.5f * (0.2f + 0.6f * 1.f) - 2, 1e-2);  // y 1.4 counts as 1
    // Without the aspect kept the whole rectangle is the drawing.
    view->characters.playerWeaponImage->preserveAspect = false;
    // The sprite now fills the full height of 123.2, so the same muzzle values give y = -61.6 +
    // 98.56 - 2 = 34.96 instead of 22.75. The width was already filled, so x does not change and
    // is not checked again.
    const Vector3 stretched = gun->InverseTransformPoint(view->GetPlayerWeaponMuzzleWorldPosition());
    EXPECT_NEAR(stretched.y, -61.6f + 123.2f * 0.8f - 2, 1e-2);
}

TEST_F(BattleCharactersTest, MirroredMinigameHeroHoldsItsGunInTheBackwardPose) {
    MakeCharacters();
    Equip({{0, {GunTier::D, GunFiringType::Single}}});
    RunFrames(1);
    auto& c = view->characters;
    auto* gun = HeroGun();
    // A non-zero aim left over from the forward pose makes the reset visible.
    c.playerWeaponAimOffsetDegrees = 20;
    view->playMinigamePlaybackActive = true;
    c.playMinigameCharacterMirrored = true;
    // The update is called directly, so no other part of a frame runs between setting the flags
    // and reading the pose.
    view->UpdatePlayerWeaponAnimation();
    EXPECT_EQ(c.playerWeaponAimOffsetDegrees, 0) << "the aim restarts with the pose";
    ExpectNear(gun->anchoredPosition(), {-22, -44});
    EXPECT_NEAR(gun->anchoredPosition3D().z, -19.9f, 1e-4);
    // Turned about y past 180 degrees, the quad is drawn mirrored: its right edge lies left of its left.
    const auto corners = gun->GetWorldCorners();
    // In a rectangle that is not mirrored, corner 2 lies to the right of corner 0.
    EXPECT_LT(corners[2].x, corners[0].x);

    // This direction points mostly upwards, which selects a second backward pose with its own
    // position and rotation.
    c.playMinigameFacingDirection = {0.2f, 0.9f};
    view->UpdatePlayerWeaponAnimation();
    ExpectNear(gun->anchoredPosition(), {-8, -26});
    EXPECT_LT(Engine::Quaternion::Angle(gun->localRotation(), Engine::Quaternion::Euler(-4.792f, 185.374f, 41.606f)), 0.01f);

    // Only the minigame flag is cleared. The mirrored flag is still set, so this also shows that
    // the backward pose needs the minigame to be active.
    view->playMinigamePlaybackActive = false;
    view->UpdatePlayerWeaponAnimation();
    ExpectNear(gun->anchoredPosition(), c.playerWeaponVisualProfiles[0].AnchoredPosition);
}

// ---- shooter order ---------------------------------------------------------------------------

TEST_F(BattleCharactersTest, SlotIndicesMapToVisualIndicesWithEmptySlotsSkipped) {
    MakeCharacters();
    EXPECT_EQ(view->GetShooterVisualIndex(2), 0) << "no gun at all";
    root->GunManager()->LoadState(nullptr);
    Data::GunManagerState state;
    // Slots 0 and 2 hold guns and slot 1 is empty, so the visible shooters are 0, the single-shot
    // gun, and 1, the blast gun from slot 2.
    state.EquippedSlots = {{true, {GunTier::D, GunFiringType::Single}}, {}, {true, {GunTier::B, GunFiringType::Blast}}};
    root->GunManager()->LoadState(&state);
    struct Case {
        int requested, visual;
    };
    // Slot 2 holds the second gun and maps to 1. Slot 5 is past the end and gives the last
    // shooter, also 1. A negative request gives the hero. The empty slot 1 still yields a visible
    // shooter, index 1.
    for (const Case c : {Case{0, 0}, Case{2, 1}, Case{5, 1}, Case{1, 1}, Case{-3, 0}})
        EXPECT_EQ(view->GetShooterVisualIndex(c.requested), c.visual) << c.requested;
    EXPECT_EQ(view->GetCachedEquippedGunForVisualIndex(1)->FiringType, GunFiringType::Blast);
    EXPECT_FALSE(view->GetCachedEquippedGunForVisualIndex(2).has_value());
    RunFrames(1);
    // Two guns mean the hero and one support. The gun from slot 2 is carried by support 2, because
    // the empty slot leaves no gap in the formation.
    EXPECT_TRUE(view->characters.supportCharacter2Image->gameObject()->activeSelf());
    EXPECT_FALSE(view->characters.supportCharacter3Image->gameObject()->activeSelf());
}

// ---- formation -------------------------------------------------------------------------------

TEST_F(BattleCharactersTest, TravelOffsetsKeepTheirSideAndTrailingLimits) {
    MakeCharacters();
    struct Case {
        Vector2 offset;
        float extra;
        Vector2 expected;
    };
    // With the path along +x, the offset's y becomes the distance behind, held within 54 to 150,
    // and its x the distance to the side, held within 60 to 120 and keeping its sign. For (155,
    // -88) that is 88 behind and 155 cut to 120. In the second case the extra distance takes 118
    // past the limit, so it ends at 150.
    const Case cases[] = {
        {{155, -88}, 0, {-88, 120}},     // support 2 by default
        {{-155, -118}, 100, {-150, -120}},  // support 3 by default
        {{20, -10}, 0, {-54, 60}},       // lower limits
        {{400, -500}, 0, {-150, 120}},   // upper limits
    };
    for (const Case& c : cases) ExpectNear(view->GetSupportTravelOffset(c.offset, c.extra), c.expected);
    // The side direction is the path direction turned a quarter left, so a path straight down
    // gives +x. A path without length counts as running along +x, which gives +y and keeps a
    // usable side.
    ExpectNear(BattleVisualsController::GetSupportSideDirection({0, -1}), {1, 0});
    ExpectNear(BattleVisualsController::GetSupportSideDirection({0, 0}), {0, 1});
}

TEST_F(BattleCharactersTest, HoldSpotsStandBesideAndBehindFacingTheTarget) {
    MakeCharacters();
    view->currentTarget = MakeTarget({600, -600});
    const Vector2 leader{0, -600};
    // The target lies straight to the right of the leader, so negative x is behind and y is the
    // side, as in travel. Hold spots are tighter than travel spots for the same offset: (-42, 95)
    // here against (-88, 120).
    ExpectNear(view->GetSupportCombatHoldPosition(leader, {155, -88}, 0), leader + Vector2{-42, 95});
    ExpectNear(view->GetSupportCombatHoldPosition(leader, {-155, -118}, 100), leader + Vector2{-57, -95});
}

TEST_F(BattleCharactersTest, SupportsFollowTheDelayedPathAndJumpAfterATeleport) {
    MakeCharacters();
    Equip({{0, {GunTier::D, GunFiringType::Single}}, {1, {GunTier::D, GunFiringType::Pierce}},
           {2, {GunTier::D, GunFiringType::Blast}}});
    auto* hero = view->playerImage->rectTransform();
    const float dt = 1.f / 60;
    // The hero walks right at 120 px/s; after the supports catch up, support 3 stands at the hero's
    // place of 0.32 s earlier plus its travel offset.
    for (int i = 0; i < 180; ++i) {
        // The step is 120 / 60 = 2 px a frame, for 3 s in all. That is far longer than the 0.32 s
        // delay, so the recorded path covers the whole look-back.
        hero->SetAnchoredPosition(hero->anchoredPosition() + Vector2{120 * dt, 0});
        RunFrames(1, dt);
    }
    const Vector2 now = hero->anchoredPosition();
    // The delay is worth 120 x 0.32 = 38.4 px of walking. The tolerance is slightly more than one
    // 2 px frame step, since the path is known only from samples.
    ExpectNear(view->GetDelayedSupportPathPosition(0.32f, now), now - Vector2{120 * 0.32f, 0}, 2.5f);
    ExpectNear(view->characters.supports[1].FollowPosition, now - Vector2{120 * 0.32f, 0} + Vector2{-150, -120}, 3);
    EXPECT_TRUE(view->characters.supports[1].WalkVisualActive);

    // A support left more than 1800 px from the hero jumps back to its place instead of walking.
    view->characters.supports[0].FollowPosition = now + Vector2{3000, 0};
    RunFrames(1, dt);
    const Vector2 here = hero->anchoredPosition();
    // Support 2 follows with half the delay, 0.16 s. The tight tolerance separates a jump, which
    // lands on the spot in one frame, from a walk, which would still be nearly 3000 px away.
    ExpectNear(view->characters.supports[0].FollowPosition,
               view->GetDelayedSupportPathPosition(0.16f, here) + Vector2{-88, 120}, 0.01f);
    view->characters.supports[0].FollowPosition = now + Vector2{1700, 0};
    // One frame at 486 px/s covers 8.1 px. A jump would move it more than 1700 px, so the two
    // behaviours cannot be confused.
    RunFrames(1, dt);
    EXPECT_NEAR(Vector2::Distance(view->characters.supports[0].FollowPosition, now + Vector2{1700, 0}), 486 * dt, 0.5f)
        << "within reach it walks at 486 px/s";

    // With a single sample the delayed point is that sample.
    view->ResetSupportFollowState();
    RunFrames(1, dt);
    // The reset drops the old samples and the frame records a single new one. The point passed to
    // the next call is (0, 0), so getting the hero's place back proves that the sample is used and
    // not the argument.
    ASSERT_EQ(view->characters.supportPathSamples.size(), 1u);
    ExpectNear(view->GetDelayedSupportPathPosition(0.32f, {0, 0}), here);
}

TEST_F(BattleCharactersTest, SupportsHoldBesideAStandingHeroThatCanShoot) {
    MakeCharacters();
    Equip({{0, {GunTier::D, GunFiringType::Single}}, {1, {GunTier::D, GunFiringType::Pierce}}});
    RunFrames(2);
    view->playbackActive = true;
    // A stop time far beyond the two seconds run below keeps the playback going for the whole
    // test.
    view->playbackStopTime = 1000;
    const Vector2 hero = view->playerImage->rectTransform()->anchoredPosition();
    view->currentTarget = MakeTarget(hero + Vector2{300, 0});
    // The hold spot differs from the travel place, so the support needs time to walk over before
    // its position is compared.
    RunSeconds(2);
    auto& s2 = view->characters.supports[0];
    EXPECT_EQ(s2.MovementMode, SupportMovementMode::CombatHold);
    ExpectNear(s2.FollowPosition, hero + Vector2{-42, 95}, 0.6f);
    // Another live target does not move the hold spot; walking ends it.
    view->currentTarget = MakeTarget(hero + Vector2{200, 200});
    RunFrames(5);
    ExpectNear(s2.CombatHoldPosition, hero + Vector2{-42, 95}, 0.6f);
    view->playerIsWalking = true;
    RunFrames(1);
    EXPECT_EQ(s2.MovementMode, SupportMovementMode::TravelFollow);
}

TEST_F(BattleCharactersTest, ArenaSupportsFaceWhatTheyAimAtAndTheMainBattleFacesRight) {
    MakeCharacters();
    Equip({{0, {GunTier::D, GunFiringType::Single}}, {1, {GunTier::D, GunFiringType::Pierce}}});
    RunFrames(1);
    auto& s2 = view->characters.supports[0];
    auto* body = view->characters.supportCharacter2Image->rectTransform();
    const Vector2 hero = view->playerImage->rectTransform()->anchoredPosition();
    s2.WeaponAimTarget = MakeTarget(hero + Vector2{-900, 0});
    // The aim target counts only while this timer runs, so it is set by hand to keep the aim alive
    // without a shot.
    s2.WeaponAimHoldTimer = 1;
    view->ApplySupportCharacterVisuals();
    EXPECT_GT(body->localScale().x, 0) << "the main battle never mirrors";
    // The same target and timer as before. Only the minigame flag changes, so the mirroring comes
    // from the mode and not from a new aim.
    view->playMinigamePlaybackActive = true;
    view->ApplySupportCharacterVisuals();
    EXPECT_TRUE(s2.Mirrored);
    EXPECT_LT(body->localScale().x, 0);
    s2.WeaponAimTarget = MakeTarget(hero + Vector2{900, 0});
    view->ApplySupportCharacterVisuals();
    EXPECT_GT(body->localScale().x, 0);
}

TEST_F(BattleCharactersTest, WalkCycleSkipsEmptyFramesAndDrawOrderFollowsScreenHeight) {
    auto a = BoxSprite("Walk A"), b = BoxSprite("Walk B");
    MakeCharacters([&](BattleVisualsController& v) { v.characters.supportCharacterWalkSprites = {a, nullptr, b}; });
    Equip({{0, {GunTier::D, GunFiringType::Single}}, {1, {GunTier::D, GunFiringType::Pierce}},
           {2, {GunTier::D, GunFiringType::Blast}}});
    RunFrames(1);
    // A separate state holds the walk time, so stepping it here does not touch the supports of the
    // view.
    SupportCharacterState walker;
    // One frame of the cycle lasts 1 / 9.1 s. The extra thousandth carries each step just past the
    // boundary, where rounding could otherwise leave it on the previous frame.
    const float frame = 1.001f / 9.1f;
    std::vector<std::string> shown;
    // The first call passes no time and shows the starting frame. Each later call adds one frame's
    // time to the walker, and the empty entry is dropped from the cycle, so two sprites alternate
    // with no blank between them.
    for (int i = 0; i < 4; ++i) shown.push_back(view->GetSupportWalkSprite(walker, i == 0 ? 0.f : frame)->name);
    EXPECT_EQ(shown, (std::vector<std::string>{"Walk A", "Walk B", "Walk A", "Walk B"}));

    // Equal heights: hero, then support 2, then support 3; a lower support is drawn in front.
    auto& c = view->characters;
    auto* heroRect = view->playerImage->rectTransform();
    for (auto* body : {c.supportCharacter2Image.get(), c.supportCharacter3Image.get()})
        body->rectTransform()->SetAnchoredPosition(heroRect->anchoredPosition());
    // The bodies stand at the same height, so height cannot decide and the fixed order has to.
    view->ApplySupportCharacterSiblingOrder();
    const int hero = heroRect->GetSiblingIndex();
    EXPECT_EQ(c.supportCharacter2Image->transform()->GetSiblingIndex(), hero + 1);
    EXPECT_EQ(c.supportCharacter3Image->transform()->GetSiblingIndex(), hero + 2);
    // A smaller y is lower on the screen and counts as nearer. A higher sibling index is drawn
    // later and therefore on top.
    c.supportCharacter2Image->rectTransform()->SetAnchoredPosition(heroRect->anchoredPosition() + Vector2{0, -50});
    view->ApplySupportCharacterSiblingOrder();
    EXPECT_GT(c.supportCharacter2Image->transform()->GetSiblingIndex(),
              c.supportCharacter3Image->transform()->GetSiblingIndex());
}

// ---- skins and states ------------------------------------------------------------------------

TEST_F(BattleCharactersTest, SkinsDressHeroAndSupportsAndFallBackToTheScene) {
    auto skinSprite = BoxSprite("Skin 6 Body");
    auto defaultController = HeroController(bodySprite);
    MakeView(SceneParts{}, [&](BattleVisualsController& v) {
        v.characters.playerWeaponSprite = gunSprite;
        v.characters.playerSprite = bodySprite;
        v.characters.supportCharacterIdleSprite = bodySprite;
        v.characters.supportCharacterWalkSprites = {bodySprite, bodySprite};
        v.characters.gameplayCharacterSkins[5].PlayerSprite = skinSprite;
        v.characters.gameplayCharacterSkins[5].VisualScaleMultiplier = 0.05f;
        // This has to come after the edits above: index 5 is tier 6 only while the list is
        // complete, and removing entry 2 moves the later ones down by one.
        v.characters.gameplayCharacterSkins.erase(v.characters.gameplayCharacterSkins.begin() + 2);  // no tier 3
        v.playerAnimator = v.playerImage->gameObject()->AddComponent<Engine::Animator>();
        v.playerAnimator->SetRuntimeAnimatorController(defaultController);
    });
    auto& c = view->characters;
    auto* skins = root->SkinManager();
    // The player's tier is raised first so that both selections below are allowed. Each of them is
    // asserted, since the checks that follow mean nothing if the skin did not change.
    skins->SetTier(15);
    // Read before any skin is chosen. Both scale checks refer to it, so a multiplier applied on
    // top of an earlier skin's scale would show.
    const Vector3 originalScale = view->playerImage->transform()->localScale();

    // No frame runs after the selection, so the new look must be applied during the call.
    ASSERT_TRUE(skins->SelectTier(6));
    EXPECT_EQ(view->playerImage->sprite, skinSprite);
    EXPECT_FALSE(view->playerAnimator->enabled()) << "a skin with a sprite but no controller stands still";
    EXPECT_EQ(c.activeSupportCharacterIdleSprite, skinSprite);
    // The skin brings no walk frames, and the scene's frames are not borrowed, because they would
    // show another body while walking.
    EXPECT_TRUE(c.activeSupportCharacterWalkSprites.empty());
    // The skin asks for 0.05 and gets the floor of 0.1.
    EXPECT_EQ(view->playerImage->transform()->localScale(), originalScale * 0.1f);

    // Tier 3 can be selected but has no entry in the list, so sprite, animator, walk frames and
    // scale must each go back to what the scene had.
    ASSERT_TRUE(skins->SelectTier(3));
    EXPECT_EQ(view->playerImage->sprite, bodySprite);
    EXPECT_TRUE(view->playerAnimator->enabled());
    EXPECT_EQ(view->playerAnimator->runtimeAnimatorController(), defaultController);
    EXPECT_EQ(c.activeSupportCharacterWalkSprites.size(), 2u);
    EXPECT_EQ(view->playerImage->transform()->localScale(), originalScale);

    // Without force the same tier does nothing; the change event re-applies and restarts the walk.
    c.supports[0].WalkAnimationTime = 0.5f;
    view->ApplySelectedGameplaySkin(false);
    EXPECT_EQ(c.supports[0].WalkAnimationTime, 0.5f);
    view->OnSelectedGameplaySkinChanged(3);
    EXPECT_EQ(c.supports[0].WalkAnimationTime, 0);
}

TEST_F(BattleCharactersTest, MainBattlePlaysOnlyStandAndWalkAndItsStateLineIsCapped) {
    MakeCharacters([&](BattleVisualsController& v) {
        v.playerAnimator = v.playerImage->gameObject()->AddComponent<Engine::Animator>();
        v.playerAnimator->SetRuntimeAnimatorController(HeroController(bodySprite));
    });
    auto* animator = view->playerAnimator.get();
    // Starting in Walk makes the switch to Idle a real change, which is also why the expected line
    // says alreadyInState=False.
    animator->CrossFade("Walk", 0);
    // Capturing starts after the setup, so only the two requests below are counted.
    TestSupport::LogCapture log;
    // The battle is not in the minigame and the hero is not walking, so the request for a shot is
    // turned into standing. The log keeps both names, requested and applied.
    view->PlayPlayerState("AutoFire", "test shot");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    view->playerIsWalking = true;
    view->PlayPlayerState("AutoFire", "");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    const auto lines = log.Texts(Engine::LogLevel::Log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "[BattleVisuals PlayerState] reason=test shot requested=AutoFire applied=Idle playerIsWalking=False "
              "processingHit=False combatActive=False target=<null> walkTarget=<null> weaponAttackTimer=0 "
              "previewActive=False animatorReady=True alreadyInState=False stateRemapped=True");
    // An empty reason is written as a marker, so the field is not left blank in the line.
    EXPECT_NE(lines[1].find("reason=<none>"), std::string::npos);

    // At most the cap per battle; 0 means no limit.
    for (const auto& [cap, expected] : {std::pair{3, 3}, std::pair{0, 30}, std::pair{20, 20}}) {
        TestSupport::LogCapture capped;
        view->characters.playerStateTransitionLogMax = cap;
        // The counter is reset because earlier requests in the same battle have already used up
        // part of the cap.
        view->characters.playerStateTransitionLogsThisBattle = 0;
        // The hero is already walking, so these requests change no state. They still write lines,
        // which is why 30 requests give 30 lines when there is no limit.
        for (int i = 0; i < 30; ++i) view->PlayPlayerState("Walk", "again");
        EXPECT_EQ(static_cast<int>(capped.Texts(Engine::LogLevel::Log).size()), expected) << cap;
    }
}

// ---- muzzle flashes and aim holds ------------------------------------------------------------

TEST_F(BattleCharactersTest, SimpleFlashSwellsOnceAndRestartsFromItsBase) {
    auto flashSprite = BoxSprite("Flash");
    MakeCharacters([&](BattleVisualsController& v) { v.characters.playerWeaponMuzzleFlashSprite = flashSprite; });
    Equip({{0, {GunTier::D, GunFiringType::Single}}});
    RunFrames(1);
    auto& c = view->characters;
    Engine::Image* flash = c.playerWeaponMuzzleFlashImage.get();
    ASSERT_NE(flash, nullptr);
    // The image is prepared with the gun but stays hidden until a shot.
    EXPECT_FALSE(flash->gameObject()->activeSelf());
    ExpectNear(flash->rectTransform()->anchoredPosition(), {61.2f, 5.7f});

    view->TriggerShooterWeaponMuzzleFlash(0, nullptr, nullptr);
    EXPECT_TRUE(flash->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(c.playerWeaponMuzzleFlashTimer, 0.08f);
    RunFrames(1, 0.04);  // half way: the peak
    EXPECT_NEAR(flash->rectTransform()->localScale().x, 1.15f, 1e-4);
    // Fired in the middle of the swell, at scale 1.15. The scale has to go back to its start value
    // and not build on the enlarged one, or quick shots would make the flash grow.
    view->TriggerShooterWeaponMuzzleFlash(0, nullptr, nullptr);
    EXPECT_FLOAT_EQ(flash->rectTransform()->localScale().x, 1) << "a new shot starts from the base";
    EXPECT_FLOAT_EQ(c.playerWeaponMuzzleFlashTimer, 0.08f);
    // Three frames of 0.03 s are 0.09 s, just over the 0.08 s duration, so the flash ends within
    // them and leaves the scale at its base for the next shot.
    RunFrames(3, 0.03);
    EXPECT_FALSE(flash->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(flash->rectTransform()->localScale().x, 1);

    // A support gun that goes away takes its flash with it on the next frame.
    Equip({{1, {GunTier::D, GunFiringType::Pierce}}});
    RunFrames(1);
    view->TriggerShooterWeaponMuzzleFlash(1, nullptr, nullptr);
    Engine::Image* supportFlash = c.supportCharacter2MuzzleFlash.Image.get();
    ASSERT_NE(supportFlash, nullptr);
    EXPECT_TRUE(supportFlash->gameObject()->activeSelf());
    ExpectNear(supportFlash->rectTransform()->anchoredPosition(), {61.2f, 5.7f});
    c.supportCharacter2WeaponImage->gameObject()->SetActive(false);
    // This call takes the support's number, 2, while the trigger above takes the shooter index, 1.
    // Both mean the same character.
    view->UpdateSupportWeaponMuzzleFlash(2);
    EXPECT_FALSE(supportFlash->gameObject()->activeSelf());
    // The timer is cleared as well as the image hidden, so the old flash cannot carry on if the
    // gun comes back.
    EXPECT_EQ(c.supportCharacter2MuzzleFlash.Timer, 0);
}

TEST_F(BattleCharactersTest, RecipeFlashValuesCountOnlyWhenSet) {
    auto flashSprite = BoxSprite("Flash"), recipeSprite = BoxSprite("Recipe Flash");
    MakeCharacters([&](BattleVisualsController& v) { v.characters.playerWeaponMuzzleFlashSprite = flashSprite; });
    Equip({{0, {GunTier::D, GunFiringType::Single}}});
    RunFrames(1);
    auto& c = view->characters;
    struct Case {
        const char* what;
        std::function<void(ProjectileVisualConfig&)> edit;
        float duration, start, peak;
        Engine::Color color;
        const char* sprite;
    };
    const Engine::Color white{1, 1, 1, 1}, red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    // A fully transparent black counts as no colour, so the first case keeps white. The shot's
    // colour is used when no flash colour is given, and the flash's own colour goes before it. In
    // the last case the duration of 0.005 is raised to 0.01, and the peak of 1.2 is lifted to the
    // start of 1.4, so a flash does not shrink towards its peak.
    const Case cases[] = {
        {"nothing set", [](ProjectileVisualConfig& r) { r.Color = {0, 0, 0, 0}; }, 0.08f, 1, 1.15f, white, "Flash"},
        {"shot colour", [&](ProjectileVisualConfig& r) { r.Color = red; }, 0.08f, 1, 1.15f, red, "Flash"},
        {"own values",
         [&](ProjectileVisualConfig& r) {
             r.MuzzleFlashSprite = recipeSprite;
             r.MuzzleFlashColor = blue;
             r.MuzzleFlashDuration = 0.005f;
             r.MuzzleFlashStartScale = 1.4f;
             r.MuzzleFlashPeakScale = 1.2f;
         },
         0.01f, 1.4f, 1.4f, blue, "Recipe Flash"},
    };
    for (const Case& k : cases) {
        ProjectileVisualConfig recipe;
        k.edit(recipe);
        view->TriggerShooterWeaponMuzzleFlash(0, &recipe, nullptr);
        EXPECT_FLOAT_EQ(c.activePlayerWeaponMuzzleFlashDuration, k.duration) << k.what;
        EXPECT_FLOAT_EQ(c.activePlayerWeaponMuzzleFlashStartScale, k.start) << k.what;
        EXPECT_FLOAT_EQ(c.activePlayerWeaponMuzzleFlashPeakScale, k.peak) << k.what;
        EXPECT_EQ(c.activePlayerWeaponMuzzleFlashColor, k.color) << k.what;
        EXPECT_EQ(c.playerWeaponMuzzleFlashImage->sprite->name, k.sprite) << k.what;
        // Hides the flash so that each case starts from rest. It also means the image is hidden
        // before the disabled recipe below, which must leave it that way.
        view->HidePlayerWeaponMuzzleFlash();
    }
    ProjectileVisualConfig off;
    off.DisableMuzzleFlash = true;
    view->TriggerShooterWeaponMuzzleFlash(0, &off, nullptr);
    EXPECT_FALSE(c.playerWeaponMuzzleFlashImage->gameObject()->activeSelf());

    // A support holds its aim for its punch or the shot's flight, whichever is longer.
    Equip({{1, {GunTier::D, GunFiringType::Pierce}}});
    RunFrames(1);
    ProjectileVisualConfig slow;
    // A flight of 0.2 s outlasts this gun's punch. With the extra 0.05 s the hold becomes 0.25 s,
    // so the support keeps facing its target until the shot arrives.
    slow.TravelSeconds = 0.2f;
    view->SetSupportWeaponAimTarget(1, MakeTarget({300, -600}), &slow);
    EXPECT_NEAR(c.supports[0].WeaponAimHoldTimer, 0.25f, 1e-5);
}

TEST_F(BattleCharactersTest, EveryOtherVisibleShooterFiresAlongThroughItsOwnGate) {
    MakeCharacters([&](BattleVisualsController& v) {
        // Every recipe gets a sprite for its projectile, so the shots have something to draw
        // whichever gun fires.
        for (auto& recipe : v.shots.projectileVisualConfigs) recipe.ProjectileSprites = {gunSprite};
    });
    Equip({{0, {GunTier::D, GunFiringType::Single}}, {1, {GunTier::D, GunFiringType::Pierce}},
           {2, {GunTier::D, GunFiringType::Missile}}});
    RunFrames(1);
    auto& c = view->characters;
    auto target = MakeTarget({400, -500});
    // The last argument is the primary shooter's index. With 1, support 2 is passed over and the
    // hero and support 3 fire along.
    view->SpawnSupportingShooterPresentations(target, 1, 1, 1, 1);
    EXPECT_GT(c.playerWeaponAttackTimer, 0);
    EXPECT_EQ(c.supports[0].WeaponAttackTimer, 0) << "the primary shooter is left alone";
    EXPECT_GT(c.supports[1].WeaponAttackTimer, 0);
    EXPECT_EQ(c.supports[1].WeaponAimTarget, target);
    // Within the same tenth of a second the gates hold both back.
    c.playerWeaponAttackTimer = c.supports[1].WeaponAttackTimer = 0;
    view->SpawnSupportingShooterPresentations(target, 2, 1, 1, 1);
    EXPECT_EQ(c.playerWeaponAttackTimer, 0);
    EXPECT_EQ(c.supports[1].WeaponAttackTimer, 0);

    // With only the hero visible there is nobody else to fire.
    Data::GunManagerState one;
    one.EquippedSlots = {{true, {GunTier::D, GunFiringType::Single}}, {}, {}};
    root->GunManager()->LoadState(&one);
    // Half a second is well past the gates' tenth of a second and lets the view drop the supports.
    // The zero below therefore comes from having no other shooter, not from a closed gate.
    RunSeconds(0.5);
    view->SpawnSupportingShooterPresentations(target, 3, 1, 1, 0);
    EXPECT_EQ(c.playerWeaponAttackTimer, 0);
}

TEST_F(BattleCharactersTest, NoFlashSpriteAnywhereMakesNoFlashImage) {
    MakeCharacters();
    Equip({{0, {GunTier::D, GunFiringType::Single}}});
    RunFrames(1);
    // Neither the component nor a recipe offers a flash sprite here. The shot must go through
    // without making an image, and the child count shows that no empty object is left under the
    // gun.
    view->TriggerShooterWeaponMuzzleFlash(0, nullptr, nullptr);
    EXPECT_FALSE(view->characters.playerWeaponMuzzleFlashImage);
    EXPECT_EQ(view->characters.playerWeaponImage->transform()->childCount(), 0);
}

TEST_F(BattleCharactersTest, SupportAimHoldsForTheAttackAndAtLeastAShortMoment) {
    // Entry 1 is the profile of the piercing gun. Its 0.1 s is below the 0.12 s minimum for
    // holding an aim, so support 2 tests the minimum while support 3 tests the length of its own
    // punch.
    MakeCharacters([](BattleVisualsController& v) { v.characters.playerWeaponVisualProfiles[1].AttackDuration = 0.1f; });
    Equip({{0, {GunTier::D, GunFiringType::Single}}, {1, {GunTier::D, GunFiringType::Pierce}},
           {2, {GunTier::D, GunFiringType::Shotgun}}});
    RunFrames(1);
    auto target = MakeTarget({300, -600});
    view->SetSupportWeaponAimTarget(1, target, nullptr);
    view->SetSupportWeaponAimTarget(2, target, nullptr);
    // Shooter 0 is the hero, who has no support state. The call must leave both supports' timers
    // as the two calls above set them.
    view->SetSupportWeaponAimTarget(0, target, nullptr);
    EXPECT_NEAR(view->characters.supports[0].WeaponAimHoldTimer, 0.17f, 1e-5);  // max(0.12, 0.1) + 0.05
    EXPECT_NEAR(view->characters.supports[1].WeaponAimHoldTimer, 0.21f, 1e-5);  // shotgun punch 0.16
    EXPECT_EQ(view->characters.supports[0].WeaponAimTarget, target);

    // The punch of a support counts down with the frames; a second layout pass in the frame does
    // not turn its gun further.
    view->TriggerShooterWeaponAttack(1);
    EXPECT_FLOAT_EQ(view->characters.supports[0].WeaponAttackTimer, 0.1f);
    const float angle = view->characters.supports[0].WeaponAimOffsetDegrees;
    view->ApplySupportCharacterVisuals();
    EXPECT_EQ(view->characters.supports[0].WeaponAimOffsetDegrees, angle);
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
