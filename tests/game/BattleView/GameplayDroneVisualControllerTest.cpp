/*
 * Runs the drone controller inside a live battle view and checks which sprite a pet slot shows,
 * how drones trail the hero, and how shadows are sized and layered. A test loads pet slots first,
 * then MakeDrones builds the view and adds the controller to the view's own object. Later changes
 * to slots, hero position or flags are followed by a frame before they are checked, because the
 * controller applies them during its update. Expected positions are the hero's anchored position
 * plus an offset, so they hold wherever the view places the hero.
 */
#include "game/UI/GameplayDroneVisualController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Core/Time.h"
#include "engine/Render/Texture2D.h"
#include "game/Managers/PetManager.h"
#include "game/Scenes/CharactersRegistration.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::PetGrade;
using Engine::Vector2;

// The name is what the tests compare, so they can tell which entry of gradeSprites was chosen
// without holding on to the pointers.
std::shared_ptr<Engine::Sprite> NamedSprite(const std::string& name) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    auto sprite = Engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
    sprite->name = name;
    return sprite;
}

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The battle view with three equipped guns (so both supports stand) and the drone controller on
// the same object, as the battle prefab has it.
class GameplayDroneVisualControllerTest : public BattleViewFixture {
protected:
    // The base SetUp has to come first because root is used right after it, and the guns must be
    // in place before MakeDrones builds the view and reads its support images.
    void SetUp() override {
        BattleViewFixture::SetUp();
        Scenes::RegisterCharacterComponents();  // the run-after-the-view order
        for (int slot = 0; slot < 3; ++slot)
            root->GunManager()->EquipGun(slot, Data::GunTier::D, Data::GunFiringType::Single);
    }

    GameplayDroneVisualController* MakeDrones(const std::function<void(GameplayDroneVisualController&)>& tune = {}) {
        MakeView([](BattleVisualsController& v) { v.characters.supportCharacterIdleSprite = NamedSprite("Body"); });
        RunFrames(1);
        hero = view->playerImage->rectTransform();
        auto* go = view->gameObject();
        // The object stays off while the references are filled in, so the controller first becomes
        // active with its rects, images and sprites set. The tune callback runs last before that
        // and can still override any of them.
        go->SetActive(false);
        drones = go->AddComponent<GameplayDroneVisualController>();
        drones->playerRect = hero;
        drones->supportCharacterRects = {view->characters.supportCharacter2Image->rectTransform(),
                                         view->characters.supportCharacter3Image->rectTransform()};
        for (int i = 0; i < 3; ++i) {
            auto* rect = NewRect("Drone " + std::to_string(i + 1), hero->parent(), {120, 120}, false);
            // Drone images start hidden, so a visible one later proves that the controller
            // switched it on.
            rect->gameObject()->SetActive(false);
            drones->droneImages[i] = rect->gameObject()->AddComponent<Engine::Image>();
        }
        // The tests expect two sprites per grade, one for each look, in rising grade order: C with
        // look 1 gives 1 * 2 + 1 = 3, and S with look 0 gives 4 * 2 + 0 = 8.
        for (int i = 0; i < 10; ++i) drones->gradeSprites[i] = NamedSprite("Drone " + std::to_string(i));
        if (tune) tune(*drones);
        go->SetActive(true);
        return drones;
    }

    // Replaces the whole pet state, so each call must list the slots that stay equipped as well;
    // an empty entry is an unequipped slot.
    void SetSlots(std::vector<Data::PetSlot> slots) {
        Data::PetManagerState state;
        state.EquippedSlots = std::move(slots);
        root->PetManager()->LoadState(&state);
    }

    Engine::Image* Drone(int i) const { return drones->droneImages[i].get(); }

    // Both pointers are null until MakeDrones has run, and Drone() reads through the second one.
    Engine::RectTransform* hero = nullptr;
    GameplayDroneVisualController* drones = nullptr;
};

TEST_F(GameplayDroneVisualControllerTest, SlotsShowTheirGradeAndLookAndNewDronesStartOnTheirSpots) {
    SetSlots({{true, {PetGrade::S, 0}}, {true, {PetGrade::C, 1}}, {}});
    MakeDrones();
    RunFrames(1);
    EXPECT_EQ(Drone(0)->sprite->name, "Drone 8");
    EXPECT_EQ(Drone(1)->sprite->name, "Drone 3");
    EXPECT_TRUE(Drone(1)->gameObject()->activeSelf());
    EXPECT_FALSE(Drone(2)->gameObject()->activeSelf());

    // A grade without a sprite keeps the one shown.
    drones->gradeSprites[6] = nullptr;
    // Grade A with look 0 selects index 6, which was just cleared, so the first drone keeps sprite
    // 8.
    SetSlots({{true, {PetGrade::A, 0}}, {true, {PetGrade::C, 1}}, {}});
    RunFrames(1);
    EXPECT_EQ(Drone(0)->sprite->name, "Drone 8");

    // Unequipping hides the drone and forgets where it was; equipping again puts it on its spot.
    SetSlots({{true, {PetGrade::A, 0}}, {}, {}});
    RunFrames(1);
    EXPECT_FALSE(Drone(1)->gameObject()->activeSelf());
    EXPECT_FALSE(drones->FollowInitialized(1));
    // The hero moves while the second drone is gone. A remembered position would now be 120 px
    // off, so landing exactly on the formation offset (190, 260) shows a fresh start.
    hero->SetAnchoredPosition(hero->anchoredPosition() + Vector2{120, 0});
    RunFrames(1);
    SetSlots({{true, {PetGrade::A, 0}}, {true, {PetGrade::B, 0}}, {}});
    RunFrames(1);
    ExpectNear(drones->FollowPosition(1), hero->anchoredPosition() + Vector2{190, 260});
}

TEST_F(GameplayDroneVisualControllerTest, DronesJumpAfterAHeroJumpFlySmoothlyOtherwiseAndBobAboveTheirGround) {
    SetSlots({{true, {PetGrade::D, 0}}, {true, {PetGrade::D, 0}}, {true, {PetGrade::D, 1}}});
    MakeDrones();
    const double dt = 1.0 / 60;
    RunFrames(2, dt);
    const auto spot = [&](int i) { return hero->anchoredPosition() + drones->formationOffsets[i]; };

    hero->SetAnchoredPosition(hero->anchoredPosition() + Vector2{300, 0});  // a reset: everyone jumps
    RunFrames(1, dt);
    for (int i = 0; i < 3; ++i) ExpectNear(drones->FollowPosition(i), spot(i));

    const Vector2 before = drones->FollowPosition(0);
    // 200 px is short enough to be flown, while the 300 px above was a jump. One frame of 1/60 s
    // at 1400 px/s allows about 23.3 px, so the drone must have moved but still be far from its
    // spot.
    hero->SetAnchoredPosition(hero->anchoredPosition() + Vector2{200, 0});  // flown, at most 1400 px/s
    RunFrames(1, dt);
    const float step = Vector2::Distance(drones->FollowPosition(0), before);
    EXPECT_GT(step, 1);
    EXPECT_LE(step, 1400 * dt + 1e-3);

    RunFrames(1, 0);  // a paused clock leaves nothing in between
    for (int i = 0; i < 3; ++i) ExpectNear(drones->FollowPosition(i), spot(i));

    // The image bobs by the hover offset; its shadow stays under the ground position.
    const float t = static_cast<float>(Engine::Time::time);
    // The hover is a 16 px sine at 0.8 cycles per second. The phase step of 2.094 is about a third
    // of a turn, which spreads the three drones evenly over the cycle. No frame runs between
    // reading the time and this check, so both sides use the same clock value.
    for (int i = 0; i < 3; ++i) {
        const float hover = 16 * std::sin(2.094f * i + t * 0.8f * 2 * std::numbers::pi_v<float>);
        ExpectNear(Drone(i)->rectTransform()->anchoredPosition(), spot(i) + Vector2{0, hover});
        ExpectNear(drones->DroneShadow(i)->rectTransform()->anchoredPosition(), spot(i) + Vector2{0, -92});
    }

    // A new battle lets them jump once even after a short move.
    hero->SetAnchoredPosition(hero->anchoredPosition() + Vector2{100, 0});
    // 100 px is less than the 200 px that was flown earlier, so only this call can explain the
    // jump.
    drones->OnBattleStarted();
    RunFrames(1, dt);
    ExpectNear(drones->FollowPosition(0), spot(0));
}

TEST_F(GameplayDroneVisualControllerTest, ShadowsAreSizedAndDarkenedForTheShipDefence) {
    SetSlots({{true, {PetGrade::D, 0}}, {}, {}});
    MakeDrones();
    RunFrames(1);
    struct Case {
        bool mineDefence;
        Vector2 characterSize, characterOffset;
        float characterAlpha, droneAlpha;
    };
    // With the flag set, character shadows shrink to 0.8 in size and offset (190 to 152, -120 to
    // -96), and alphas rise by 1.25 (0.3 to 0.375, 0.22 to 0.275).
    for (const Case& c : {Case{false, {190, 48}, {0, -120}, 0.3f, 0.22f}, Case{true, {152, 38.4f}, {0, -96}, 0.375f, 0.275f}}) {
        view->characters.mineDefenceCharacterScaleApplied = c.mineDefence;
        RunFrames(1);
        for (int k = 0; k < 3; ++k) {
            Engine::Image* shadow = drones->CharacterShadow(k);
            ASSERT_TRUE(shadow && shadow->gameObject()->activeSelf()) << k;
            ExpectNear(shadow->rectTransform()->sizeDelta(), c.characterSize);
            EXPECT_NEAR(shadow->color().a, c.characterAlpha, 1e-5);
            auto* owner = k == 0 ? hero : drones->supportCharacterRects[k - 1].get();
            ExpectNear(shadow->rectTransform()->anchoredPosition(), owner->anchoredPosition() + c.characterOffset);
        }
        // The drone shadow keeps its size in both cases; only its alpha follows the flag.
        ExpectNear(drones->DroneShadow(0)->rectTransform()->sizeDelta(), {92, 24});
        EXPECT_NEAR(drones->DroneShadow(0)->color().a, c.droneAlpha, 1e-5);
        EXPECT_FALSE(drones->DroneShadow(1)->gameObject()->activeSelf());
    }
    // activeSelf reads a shadow's own flag, not its parent's, so this shows that the shadows
    // themselves are switched off along with the controller.
    drones->gameObject()->SetActive(false);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(drones->CharacterShadow(k)->gameObject()->activeSelf());
}

TEST_F(GameplayDroneVisualControllerTest, ShadowsGoBehindEveryoneAndDronesAboveTheCharacters) {
    SetSlots({{true, {PetGrade::D, 0}}, {}, {}});
    MakeDrones();
    RunFrames(1);
    const auto index = [](Engine::Component* c) { return c->transform()->GetSiblingIndex(); };
    // Taking the highest shadow index means one comparison per character proves that it is drawn
    // over all four shadows.
    const int lastShadow = std::max({index(drones->CharacterShadow(0)), index(drones->CharacterShadow(1)),
                                     index(drones->CharacterShadow(2)), index(drones->DroneShadow(0))});
    auto* s2 = drones->supportCharacterRects[0].get();
    auto* s3 = drones->supportCharacterRects[1].get();
    for (Engine::Component* unit : {static_cast<Engine::Component*>(hero), static_cast<Engine::Component*>(s2),
                                    static_cast<Engine::Component*>(s3)})
        EXPECT_GT(index(unit), lastShadow);
    EXPECT_GT(index(Drone(0)), std::max({index(hero), index(s2), index(s3)}));

    // Without the rule a drone higher on the screen than the hero is drawn behind it.
    drones->renderDronesAboveCharacters = false;
    RunFrames(1);
    EXPECT_LT(index(Drone(0)), index(hero));
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
