// The battle prefab with three equipped guns of different firing types and two drones, drawn
// offscreen: the hero aims its gun, two support characters walk in formation, the drones hover over
// their shadows; then a skin change shows at once. The frames go to the build folder
// (battle-characters-*.png) to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "game/Art/ArtLibrary.h"
#include "game/Managers/PetManager.h"
#include "game/Managers/SkinManager.h"
#include "game/Scenes/BattleViewComponents.h"
#include "game/Scenes/CharactersRegistration.h"
#include "game/UI/GameplayDroneVisualController.h"
#include "tests/game/BattleView/BattleViewFixture.h"

#ifndef QUILLFEN_BUILD_DIR
// Without a path from the build, the frames land in the working directory.
#define QUILLFEN_BUILD_DIR "."
#endif

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::GunFiringType;
using Data::GunTier;

// Each test equips the loadout, builds the battle at its own resolution, and then starts it. The
// screenshots are for the eye; the assertions check visibility and sprite names.
class BattleCharactersRenderTest : public BattleViewFixture {
protected:
    void SetUp() override {
        BattleViewFixture::SetUp();
        // BuildBattle opens a renderer at the size each test asks for, so one that is already open
        // has to go first.
        Engine::Renderer::Close();
        Art::ArtLibrary::Install({});
        // The components have to be registered before BuildBattle instantiates the prefab that
        // uses them.
        Scenes::RegisterBattleViewComponents();
        Scenes::RegisterCharacterComponents();
    }
    // Runs even when an ASSERT ends a test early, so the renderer and the art library do not leak
    // into the next test.
    void TearDown() override {
        Engine::Renderer::Close();
        Art::ArtLibrary::Uninstall();
        BattleViewFixture::TearDown();
    }

    // Returns the canvas for the caller to destroy and sets view, which is null if the prefab
    // failed to load; callers assert on it before going on. The checks inside are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    Engine::GameObject* BuildBattle(int w, int h) {
        EXPECT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, w, h));
        auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Gameplay Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        // Both test sizes share the reference's shape. At 720 by 1280 width and height each scale
        // by two thirds, so the layout in canvas units stays the same.
        scaler->matchWidthOrHeight = 0.5f;
        Engine::GameObject* battleView = Engine::Prefabs::Instantiate("GamePlay.Battle", canvas->transform());
        EXPECT_NE(battleView, nullptr);
        view = battleView ? battleView->GetComponent<BattleVisualsController>() : nullptr;
        return canvas;
    }

    // Gun slot 0 arms the hero and slots 1 and 2 the two supports. Pet slot 2 stays empty, so the
    // checks can also show that an unused drone is hidden.
    void EquipThreeGunsAndTwoDrones() {
        auto* guns = root->GunManager();
        guns->EquipGun(0, GunTier::S, GunFiringType::Single);
        guns->EquipGun(1, GunTier::SS, GunFiringType::Shotgun);
        guns->EquipGun(2, GunTier::X, GunFiringType::Missile);
        root->PetManager()->EquipPet(0, Data::PetGrade::A);
        root->PetManager()->EquipPet(1, Data::PetGrade::S);
        root->StageManager()->SetProgress(1, 2);
    }

    // A null image counts as not shown, and so does one under an inactive parent. The image's own
    // enabled flag and sprite are not looked at.
    static bool Shown(Engine::Image* image) { return image && image->gameObject()->activeInHierarchy(); }

    static void Save(const std::string& name) {
        EXPECT_TRUE(Engine::Renderer::SaveScreenshot(std::string(QUILLFEN_BUILD_DIR) + "/" + name));
    }
};

TEST_F(BattleCharactersRenderTest, ThreeGunsTwoDronesAndASkinChange) {
    EquipThreeGunsAndTwoDrones();
    auto* canvas = BuildBattle(1080, 1920);
    ASSERT_NE(view, nullptr);
    auto* drones = view->gameObject()->GetComponent<GameplayDroneVisualController>();
    ASSERT_NE(drones, nullptr);
    RunFrames(2);
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(4);

    // A reference and not a copy, so the checks after the skin change read the live images.
    const auto& c = view->characters;
    EXPECT_TRUE(Shown(view->playerImage.get()));
    EXPECT_TRUE(Shown(c.playerWeaponImage.get()));
    // Sprite names carry the tier and firing type, which ties each weapon image to the slot it was
    // equipped in.
    EXPECT_EQ(c.playerWeaponImage->sprite->name, "Gun_S_Single");
    EXPECT_TRUE(Shown(c.supportCharacter2Image.get()));
    EXPECT_TRUE(Shown(c.supportCharacter3Image.get()));
    EXPECT_EQ(c.supportCharacter2WeaponImage->sprite->name, "Gun_SS_Shotgun");
    EXPECT_EQ(c.supportCharacter3WeaponImage->sprite->name, "Gun_X_Missile");
    EXPECT_TRUE(Shown(drones->droneImages[0].get()));
    EXPECT_TRUE(Shown(drones->droneImages[1].get()));
    EXPECT_FALSE(Shown(drones->droneImages[2].get()));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(drones->CharacterShadow(i))) << i;
    EXPECT_TRUE(Shown(drones->DroneShadow(0)));
    EXPECT_TRUE(Shown(drones->DroneShadow(1)));
    // The third drone has no pet, so its shadow must be hidden along with its image.
    EXPECT_FALSE(Shown(drones->DroneShadow(2)));
    Engine::Renderer::RenderFrame();
    Save("battle-characters-1080x1920.png");

    // A skin bought and selected dresses the hero and the supports in the same frame.
    auto* skins = root->SkinManager();
    // Raises the tier to 15 first, so that 7 lies within the range reached when it is selected.
    skins->SetTier(15);
    ASSERT_TRUE(skins->SelectTier(7));
    // Searching backwards from position 0 makes this a starts-with test, so whatever follows the
    // skin's name is ignored. It runs before another frame passes, which proves that SelectTier
    // itself changed the sprites.
    EXPECT_EQ(view->playerImage->sprite->name.rfind("Hero_PandaPilot", 0), 0u) << view->playerImage->sprite->name;
    EXPECT_EQ(c.supportCharacter2Image->sprite->name.rfind("Hero_PandaPilot", 0), 0u);
    RunFrames(1);
    Engine::Renderer::RenderFrame();
    Save("battle-characters-skin7-1080x1920.png");
    // Takes the whole battle down while the renderer and art are still in place. After this, view
    // points at a destroyed component.
    Engine::GameObject::DestroyImmediate(canvas);
}

TEST_F(BattleCharactersRenderTest, TheSmallPhoneShowsTheSameCast) {
    EquipThreeGunsAndTwoDrones();
    auto* canvas = BuildBattle(720, 1280);
    ASSERT_NE(view, nullptr);
    RunFrames(2);
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(4);
    // The last support appears because a gun sits in slot 2, so this one check covers the end of
    // the formation; the rest is left to the saved frame.
    EXPECT_TRUE(Shown(view->characters.supportCharacter3Image.get()));
    Engine::Renderer::RenderFrame();
    Save("battle-characters-720x1280.png");
    Engine::GameObject::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
