/*
 * Draws damage numbers, money popups, cash notes and a layered muzzle flash into an offscreen 1080
 * by 1920 renderer and checks that they reach the picture. The fixture installs the art and opens
 * the renderer first; the test then makes the view and copies the prefab's effect properties into
 * it, which needs the art to resolve sprite names. Three hand-made enemies get popups and notes,
 * and time is stepped through three muzzle shots with one rendered frame each. Pixel and state
 * checks run on the first shot alone, while the optional screenshots cover all three.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Resources.h"
#include "engine/Math/Color32.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture2D.h"
#include "engine/Scene/ComponentRegistry.h"
#include "game/Art/ArtLibrary.h"
#include "game/Scenes/BattleEffectsProperties.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Engine::Vector2;

// Popups with glyph numbers and falling cash over a few enemies, drawn offscreen. Set
// QUILLFEN_EFFECTS_SHOTS to a path prefix to keep the frames (prefix-1.png ...) for a look.
class BattleEffectsRenderTest : public BattleViewFixture {
protected:
    void SetUp() override {
        BattleViewFixture::SetUp();
        Art::ArtLibrary::Install({Engine::Resources::Root() / "Art", {}});
        // A fatal failure here makes gtest skip the test body but still run TearDown, so Close is
        // also called when Open did not succeed.
        ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920));
    }
    // The effect properties the battle prefab sets, read through the view's property table.
    void ApplyPrefabEffectProperties() {
        std::ifstream in(Engine::Resources::Root() / "Scenes" / "Prefabs" / "GamePlay.Battle.json");
        ASSERT_TRUE(in);
        const auto doc = Engine::SceneJson::parse(in);
        const Engine::SceneJson* component = nullptr;
        // The pointer found here aims into doc, so doc has to stay alive and unchanged until the
        // last property is read.
        for (const auto& c : doc["objects"][0]["components"])
            if (c["type"] == "BattleVisualsController") component = &c;
        ASSERT_NE(component, nullptr);
        Engine::ReadContext ctx;
        ctx.loadSprite = [](const std::string& name) { return Art::ArtLibrary::FindSprite(name); };
        int applied = 0;
        for (const auto& property : Scenes::BattleEffectsProperties()) {
            // A property the prefab does not mention keeps the view's own value; the count of
            // applied ones at the end catches a rename that would make every lookup miss.
            if (!component->contains(property.name)) continue;
            ASSERT_TRUE(property.set(*view, (*component)[property.name], ctx)) << property.name << ": " << ctx.error;
            ++applied;
        }
        EXPECT_TRUE(ctx.notes.empty()) << ctx.notes.front();
        EXPECT_GE(applied, 4);
    }
    void TearDown() override {
        Engine::Renderer::Close();
        Art::ArtLibrary::Uninstall();
        BattleViewFixture::TearDown();
    }
};

TEST_F(BattleEffectsRenderTest, GlyphNumbersAndCashNotesOverTheEnemies) {
    MakeView();
    ApplyPrefabEffectProperties();
    view->popupLayer = NewRect("Popup Layer", view->transform(), {}, true);
    ASSERT_TRUE(view->effects.damageNumberSpriteSheet);
    ASSERT_TRUE(view->effects.cashParticleVariantSprites[0]);
    // As 8-bit values this ground is about 107 red and 181 green, so it fails both halves of the
    // glyph test further down (red over 200, green under 150).
    Engine::Renderer::clearColor = {0.42f, 0.71f, 0.38f, 1};
    view->playerImage->sprite = Art::ArtLibrary::FindSprite("Hero_Default_Idle_0");
    RunFrames(1);

    // Three enemies in a row across the middle of the screen, in popup-layer coordinates.
    const char* art[] = {"Enemy_Meadow_T1", "Enemy_Meadow_T2", "Enemy_Meadow_Boss"};
    std::vector<BattleVisualsController::TreePtr> enemies;
    for (int i = 0; i < 3; ++i) {
        auto entry = std::make_shared<TreeVisualEntry>();
        auto* rect = NewRect("Enemy", view->treeContainer.get(), i == 2 ? Vector2{360, 360} : Vector2{220, 220}, false);
        const Vector2 atZero = view->GetLocalPopupPosition(rect);
        // Subtracting the position measured at anchor zero cancels the offset between the two
        // parents: were atZero (40, -10), the first enemy would be anchored at (-370, 160) to
        // appear at (-330, 150).
        rect->SetAnchoredPosition(Vector2{-330.0f + 330.0f * i, 150} - atZero);
        auto* image = rect->gameObject()->AddComponent<Engine::Image>();
        image->sprite = Art::ArtLibrary::FindSprite(art[i]);
        image->preserveAspect = true;
        entry->Rect = rect;
        entry->Image = image;
        entry->RenderedSize = rect->sizeDelta();
        entry->TreeType = i == 2 ? Data::StageTreeType::Boss : Data::StageTreeType::T1;
        entry->BossCashParticleSide = 1;
        view->trees.push_back(entry);
        enemies.push_back(entry);
    }
    view->ShowDamagePopup(enemies[0], 1250, false);
    // This has to stay the second popup shown, because the pixel check finds the critical number
    // as popups[1].
    view->ShowDamagePopup(enemies[1], 2.5e6, true);
    view->ShowMoneyPopup(enemies[0], 300, 1, 0);
    view->SpawnCashParticles(enemies[0], 5);
    view->SpawnCashParticles(enemies[1], 5);
    view->SpawnCashParticles(enemies[2], 1);
    RunSeconds(0.1);
    view->ShowDamagePopup(enemies[2], 48.5, false);
    view->ShowMoneyPopup(enemies[1], 1.5e9, 1, 0);

    const char* prefix = std::getenv("QUILLFEN_EFFECTS_SHOTS");
    // A heavy gun's layered muzzle effect on the hero's gun, aimed at the middle enemy.
    Engine::Image* gun = view->characters.playerWeaponImage.get();
    if (!gun) {
        auto* gunRect = NewRect("Weapon Image", view->playerImage->transform(), {150, 75}, false);
        gunRect->SetAnchoredPosition({40, -30});
        gun = gunRect->gameObject()->AddComponent<Engine::Image>();
        view->characters.playerWeaponImage = gun;
    }
    gun->sprite = Art::ArtLibrary::FindSprite("Gun_Default");
    gun->preserveAspect = true;
    gun->gameObject()->SetActive(true);
    ProjectileVisualConfig blast;
    blast.FiringType = Data::GunFiringType::Blast;
    blast.Color = {1, 0.55f, 1, 1};
    blast.UseLayeredMuzzleEffect = true;
    blast.MuzzleFlashSprite = Art::ArtLibrary::FindSprite("FX_MuzzleFlash");
    blast.MuzzleGlowSprite = Art::ArtLibrary::FindSprite("FX_MuzzleGlow");
    blast.MuzzleSparkSprite = Art::ArtLibrary::FindSprite("FX_MuzzleSpark");

    for (int shot = 1; shot <= 3; ++shot) {
        // The first frame shows the early popups at about 0.22 s of age (0.1 + 0.08 + 0.04); the
        // next two follow 0.2 s apart, so saved frames catch different stages of the flights.
        RunSeconds(shot == 1 ? 0.08 : 0.16);
        view->TriggerShooterWeaponMuzzleFlash(0, &blast, enemies[1]);
        RunSeconds(0.04);
        if (shot == 1) {
            EXPECT_TRUE(view->effects.playerLayeredMuzzleEffect.Active);
        }
        Engine::Renderer::RenderFrame();
        if (shot == 1) {
            // The critical number's glyphs cover its centre with the sheet's red-orange, not the ground.
            const auto& critical = view->effects.popups[1];
            const Engine::Vector3 w = critical.Rect->position();
            bool sawGlyph = false;
            // A single pixel could fall into a gap between glyphs, so 41 points along the row,
            // from 60 left to 60 right of the centre, are tried until one matches.
            for (int dx = -60; dx <= 60 && !sawGlyph; dx += 3) {
                const auto p = Engine::Renderer::ReadScreenPixel(static_cast<int>(w.x) + dx, static_cast<int>(w.y));
                sawGlyph = p && p->r > 200 && p->g < 150;
            }
            EXPECT_TRUE(sawGlyph);
            EXPECT_GT(view->effects.cashParticles.size(), 0u);
        }
        if (prefix) {
            EXPECT_TRUE(Engine::Renderer::SaveScreenshot(std::string(prefix) + "-" + std::to_string(shot) + ".png"));
        }
    }
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
