/*
 * Checks the battle view's damage numbers, money popups and cash notes by exact figures: glyph
 * quads, summed hits, flight paths, caps, pooling and teardown. One fixture builds the glyph
 * graphic alone and reads its mesh. The other makes a view with a popup layer, adds enemies by
 * hand, calls the view's queue, show and spawn methods, steps time and then reads the state in
 * view->effects. Finished popups and notes move from the live lists to pools, so tests compare
 * both counts. Expected numbers rest on the view's default effect settings unless a test
 * overwrites them first.
 */
#include <set>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Application.h"
#include "engine/Core/Random.h"
#include "engine/Render/Texture2D.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "game/UI/DamageNumberGraphic.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Engine::Vector2;

// The view with a popup layer and enemies placed by hand in the world, so popups and notes can
// be driven without a battle.
class BattleEffectsTest : public BattleViewFixture {
protected:
    void SetUp() override {
        BattleViewFixture::SetUp();
        MakeView();
        // The layer is parented to the view's transform, so the view has to be made first.
        layer = NewRect("Popup Layer", view->transform(), {}, true);
        view->popupLayer = layer;
        RunFrames(1);
    }

    // An enemy at (x, y) of the world container, with an optional shadow 30 px below it.
    BattleVisualsController::TreePtr AddEnemy(Vector2 position, bool shadow = true,
                                              Data::StageTreeType type = Data::StageTreeType::T1) {
        auto entry = std::make_shared<TreeVisualEntry>();
        auto* rect = NewRect("Enemy", view->worldContainer.get(), {200, 200}, false);
        rect->SetAnchoredPosition(position);
        entry->Rect = rect;
        entry->Image = rect->gameObject()->AddComponent<Engine::Image>();
        entry->TreeType = type;
        entry->RenderedSize = {200, 200};
        if (shadow) {
            // The shadow is a sibling of the enemy and not its child, so its position is worked
            // out from the enemy's, and moving the enemy's rect later leaves the shadow where it
            // was.
            auto* s = NewRect("Shadow", view->worldContainer.get(), {120, 30}, false);
            s->SetAnchoredPosition(position + Vector2{0, -30});
            entry->ShadowRect = s;
        }
        // Read before the push, so the first enemy gets id 1, the second 2 and so on while none
        // are removed.
        entry->TargetId = static_cast<int>(view->trees.size()) + 1;
        view->trees.push_back(entry);
        return entry;
    }

    // A blank sheet is enough here: the popup tests look at which sheet is chosen and how numbers
    // are laid out, not at pixels. Each call makes a new object, so sheets can be told apart by
    // pointer.
    static std::shared_ptr<Engine::Texture2D> Sheet() { return std::make_shared<Engine::Texture2D>(64, 64); }

    Engine::RectTransform* layer = nullptr;
};

// ---- the glyph graphic ---------------------------------------------------------------------

class DamageNumberGraphicTest : public TestSupport::WorldFixture {
protected:
    DamageNumberGraphic* Make() {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Damage Sprite Text");
        return go->AddComponent<DamageNumberGraphic>();
    }
    static const Engine::VertexHelper& Mesh(DamageNumberGraphic* g) { return g->GetMesh().front().mesh; }
};

TEST_F(DamageNumberGraphicTest, LaysOutACentredRowWithASmallLowDot) {
    auto* g = Make();
    g->Configure(std::make_shared<Engine::Texture2D>(8, 8), "12.5", 45);
    const auto& mesh = Mesh(g);
    // Four characters give four quads, each with 4 vertices and 6 indices.
    ASSERT_EQ(mesh.currentVertCount(), 16);
    ASSERT_EQ(mesh.currentIndexCount(), 24);
    // A digit moves the row on by 36 (0.8 of 45) and the dot by 16.2 (0.36 of 45). The last quad
    // starts at 21.6 and is 45 wide, so the row ends at 66.6, mirroring its start at -66.6.
    const float lefts[] = {-66.6f, -30.6f, 5.4f, 21.6f};
    for (int q = 0; q < 4; ++q) EXPECT_NEAR(mesh.vertices[q * 4].position.x, lefts[q], 1e-3f) << "quad " << q;
    // The dot: 45 % of the size, low on the line.
    EXPECT_NEAR(mesh.vertices[8].position.y, -22.725f, 1e-3f);
    // With the line above this makes the dot 20.25 high, as high as it is wide, with its middle
    // 12.6 (0.28 of 45) below the pivot.
    EXPECT_NEAR(mesh.vertices[9].position.y, -2.475f, 1e-3f);
    EXPECT_NEAR(mesh.vertices[10].position.x - mesh.vertices[8].position.x, 20.25f, 1e-3f);
    // Full glyphs are centred on the pivot.
    EXPECT_NEAR(mesh.vertices[0].position.y, -22.5f, 1e-3f);
    EXPECT_NEAR(mesh.vertices[1].position.y, 22.5f, 1e-3f);
    // Two triangles per quad: (0, 1, 2) and (2, 3, 0).
    const std::vector<int> firstQuad(mesh.indices.begin(), mesh.indices.begin() + 6);
    EXPECT_EQ(firstQuad, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(mesh.vertices[0].color, Engine::Color::white);
}

TEST_F(DamageNumberGraphicTest, CellsOfTheSheet) {
    // The cells run ten to a row: digits 1 to 9 and then 0, letters from row 1, so T, the 20th
    // letter, ends row 2. A failed lookup still writes column 0 and row 0 over the -1 values, and
    // lower case is not found here because it is Configure that raises the text to upper case.
    struct Case {
        char c;
        bool found;
        int column, row;
    } cases[] = {{'1', true, 0, 0}, {'0', true, 9, 0}, {'A', true, 0, 1}, {'T', true, 9, 2}, {'Z', true, 5, 3},
                 {'_', true, 6, 3}, {'.', true, 6, 3}, {'$', true, 7, 3}, {'a', false, 0, 0}, {'-', false, 0, 0},
                 {' ', false, 0, 0}};
    for (const Case& k : cases) {
        int column = -1, row = -1;
        EXPECT_EQ(DamageNumberGraphic::TryGetGlyph(k.c, column, row), k.found) << k.c;
        EXPECT_EQ(column, k.column) << k.c;
        EXPECT_EQ(row, k.row) << k.c;
    }
    // '$' at (7, 3): u 0.7..0.8, v 0.6..0.7 (row 0 is the top band).
    auto* g = Make();
    g->Configure(std::make_shared<Engine::Texture2D>(8, 8), "$", 10);
    const auto& v = Mesh(g).vertices;
    EXPECT_NEAR(v[0].uv.x, 0.7f, 1e-5f);
    // The texture's v axis runs upward while rows count from the top, so row 3 starts at 1 - 4/10
    // = 0.6.
    EXPECT_NEAR(v[0].uv.y, 0.6f, 1e-5f);
    EXPECT_NEAR(v[2].uv.x, 0.8f, 1e-5f);
    EXPECT_NEAR(v[2].uv.y, 0.7f, 1e-5f);
}

TEST_F(DamageNumberGraphicTest, UpperCasesClampsAndSkipsMissingGlyphs) {
    auto* g = Make();
    // The size of 0.5 lies below the smallest allowed glyph size and is raised to 1.
    g->Configure(std::make_shared<Engine::Texture2D>(8, 8), "1.5aa", 0.5f);
    EXPECT_EQ(g->displayText(), "1.5AA");
    EXPECT_EQ(g->glyphSize(), 1.0f);
    EXPECT_FALSE(g->raycastTarget);

    // A character without a glyph draws nothing but still moves the next one on.
    g->Configure(std::make_shared<Engine::Texture2D>(8, 8), "1 1", 10);
    const auto& v = Mesh(g).vertices;
    ASSERT_EQ(v.size(), 8u);
    // The digit and the space each advance 8 (0.8 of 10), so the second digit sits 16 to the right
    // although only two quads exist.
    EXPECT_NEAR(v[4].position.x - v[0].position.x, 16.0f, 1e-4f);

    // The same graphic is configured again after it has drawn "1 1", so an empty text or a null
    // sheet must also drop the quads of the earlier call.
    for (const auto& [sheet, text] : {std::pair{std::make_shared<Engine::Texture2D>(8, 8), std::string()},
                                      std::pair{std::shared_ptr<Engine::Texture2D>(), std::string("12")}}) {
        g->Configure(sheet, text, 45);
        EXPECT_EQ(Mesh(g).currentVertCount(), 0);
    }
}

// ---- popups --------------------------------------------------------------------------------

TEST_F(BattleEffectsTest, HitsWithinTheWindowBecomeOneCriticalPopup) {
    auto enemy = AddEnemy({300, 0});
    view->QueueDamagePopup(enemy, 10, false);
    RunSeconds(0.05);
    view->QueueDamagePopup(enemy, 20, true);
    RunSeconds(0.05);
    view->QueueDamagePopup(enemy, 5, false);
    EXPECT_TRUE(view->effects.popups.empty());
    // The first hit opens the window and later hits do not restart it: now 0.16 s have passed
    // since the first but only 0.06 s since the last, and the sum 10 + 20 + 5 appears. One
    // critical hit among them makes the whole sum critical.
    RunSeconds(0.06);
    ASSERT_EQ(view->effects.popups.size(), 1u);
    const auto& popup = view->effects.popups.front();
    EXPECT_EQ(popup.Text->text(), "35");
    EXPECT_TRUE(popup.IsCriticalDamage);
    EXPECT_EQ(popup.Text->color(), view->effects.criticalDamagePopupColor);
    EXPECT_FLOAT_EQ(popup.Text->fontSize, 42);
    EXPECT_FLOAT_EQ(popup.StartPosition.y - view->GetLocalPopupPosition(enemy->Rect.get()).y, 88);
    // A ready time of -1 means that no sum is waiting; together with the zero amount it shows the
    // enemy is ready for a new window.
    EXPECT_EQ(enemy->DamagePopupReadyTime, -1);
    EXPECT_EQ(enemy->PendingDamagePopupAmount, 0);
}

// Three guns on one enemy: its sums never print over each other and every number stays inside the
// layer.
TEST_F(BattleEffectsTest, SeveralGunsOnOneEnemyNeverPrintTheirNumbersOverEachOther) {
    view->effects.damageNumberSpriteSheet = view->effects.criticalDamageNumberSpriteSheet = Sheet();
    // One spot close to the middle height and two far up or down, where numbers have less room
    // inside the popup area and the placement has to keep them within it.
    for (Vector2 at : {Vector2{300, 100}, Vector2{-500, 700}, Vector2{20, -850}}) {
        SCOPED_TRACE(at.x);
        auto enemy = AddEnemy(at);
        size_t seen = 0;
        const Engine::Rect area = view->GetPopupArea();
        for (int frame = 0; frame < 180; ++frame) {
            // Each gun hits every sixth frame, two frames apart from the others, so some gun hits
            // on every even frame. The third gun hits on frames 2, 8, 14, 20 and is critical on 8
            // and 20, every second hit.
            for (int gun = 0; gun < 3; ++gun)
                if ((frame + gun * 2) % 6 == 0) {
                    view->QueueDamagePopup(enemy, 115.99, gun == 2 && frame % 4 == 0);
                }
            RunFrames(1);
            std::vector<Engine::Rect> numbers;
            for (const auto& p : view->effects.popups) {
                const Vector2 c = p.Rect->anchoredPosition();
                // Numbers grow and shrink in flight, so the extent is scaled by the current size
                // before the rectangles are compared.
                const Vector2 h = p.HalfExtent * p.Rect->localScale().x;
                // Less a pixel each way: the placement looks at the flights every hundredth of a second.
                numbers.push_back(Engine::Rect::MinMaxRect(c.x - h.x + 1, c.y - h.y + 1, c.x + h.x - 1, c.y + h.y - 1));
                EXPECT_TRUE(numbers.back().xMin() >= area.xMin() && numbers.back().xMax() <= area.xMax() &&
                            numbers.back().yMin() >= area.yMin() && numbers.back().yMax() <= area.yMax());
            }
            for (size_t i = 0; i < numbers.size(); ++i)
                for (size_t j = i + 1; j < numbers.size(); ++j)
                    ASSERT_FALSE(numbers[i].Overlaps(numbers[j])) << "frame " << frame;
            seen = std::max(seen, view->effects.popups.size());
        }
        // Without this the overlap check could pass simply because there was never more than one
        // number to compare.
        EXPECT_GE(seen, 3u) << "several numbers in the air at once";
        // Numbers left over from this spot would take up room in the next round, so they are ended
        // first.
        view->ClearVisuals();
        RunSeconds(1);
    }
}

TEST_F(BattleEffectsTest, AKillShowsThePendingSumAndAZeroWindowShowsEveryHit) {
    auto enemy = AddEnemy({300, 0});
    view->QueueDamagePopup(enemy, 7, false);
    // The flush shows the waiting sum at once, without the rest of the window. The frame run below
    // proves that the sum was consumed, since the count stays at 2 and the 7 is not shown a second
    // time.
    view->FlushPendingDamagePopup(enemy);
    EXPECT_EQ(view->effects.popups.size(), 1u);
    view->ShowMoneyPopup(enemy, 12, 1, 0);
    EXPECT_EQ(view->effects.popups.size(), 2u);
    RunFrames(1);
    EXPECT_EQ(enemy->DamagePopupReadyTime, -1);
    EXPECT_EQ(view->effects.popups.size(), 2u);

    view->effects.damagePopupAggregationSeconds = 0;
    // With no window each call shows its own popup before it returns, so two hits raise the count
    // from 2 to 4 with no frame run in between.
    view->QueueDamagePopup(enemy, 1, false);
    view->QueueDamagePopup(enemy, 2, false);
    EXPECT_EQ(view->effects.popups.size(), 4u);
    EXPECT_EQ(enemy->DamagePopupReadyTime, -1);
    // Nothing for no damage.
    view->QueueDamagePopup(enemy, 0, false);
    // A missing enemy is accepted and ignored, just like an amount of zero.
    view->QueueDamagePopup(nullptr, 5, false);
    EXPECT_EQ(view->effects.popups.size(), 4u);
}

TEST_F(BattleEffectsTest, DamagePopupsAreThrownTowardTheCentre) {
    struct Case {
        float x;
        std::vector<float> sides;
    } cases[] = {{10, {-1, 1, -1}}, {200, {-1, -1, -1}}, {-200, {1, 1, 1}}};
    // A direction of -1 is left and 1 is right. At 200 the centre lies to the left and at -200 to
    // the right, while 10 is near enough to the centre that the throws alternate.
    for (const Case& k : cases) {
        auto enemy = AddEnemy({0, 0});
        // Moved so that its x in the popup layer is k.x (the world container has its own origin).
        const float atZero = view->GetLocalPopupPosition(enemy->Rect.get()).x;
        // The enemy stands at anchor zero when atZero is read, so the difference is the anchor
        // needed: if atZero were 15, an x of 200 would need an anchor of 185.
        enemy->Rect->SetAnchoredPosition({k.x - atZero, 0});
        for (float expected : k.sides) {
            view->ShowDamagePopup(enemy, 3, false);
            EXPECT_EQ(view->effects.popups.back().DamageThrowDirection, expected) << "x " << k.x;
            RunSeconds(1);  // each number alone in the air
        }
    }
    // With its way taken by a number still in the air, the next one starts elsewhere.
    auto enemy = AddEnemy({0, 0});
    enemy->Rect->SetAnchoredPosition({200 - view->GetLocalPopupPosition(enemy->Rect.get()).x, 0});
    view->ShowDamagePopup(enemy, 3, false);
    view->ShowDamagePopup(enemy, 3, false);
    const auto& a = view->effects.popups[view->effects.popups.size() - 2];
    const auto& b = view->effects.popups.back();
    // Either a different start or a different direction will do; the test does not fix which way
    // out the placement takes.
    EXPECT_TRUE(a.StartPosition != b.StartPosition || a.DamageThrowDirection != b.DamageThrowDirection);
}

TEST_F(BattleEffectsTest, PopupMotionsOverTheirLife) {
    auto enemy = AddEnemy({200, 0});
    view->ShowDamagePopup(enemy, 3, false);  // thrown left
    view->ShowMoneyPopup(enemy, 3, 1, 0);    // rises
    // A direction other than 0 makes money fly in an arc like damage, and only its sign counts:
    // -0.3 becomes -1.
    view->ShowMoneyPopup(enemy, 3, 1, -0.3f);
    ASSERT_EQ(view->effects.popups.size(), 3u);
    const Vector2 damageStart = view->effects.popups[0].StartPosition;
    const Vector2 moneyStart = view->effects.popups[1].StartPosition;
    EXPECT_EQ(view->effects.popups[2].DamageThrowDirection, -1);
    // At the peak of the rise phase (0.42 of 0.85 s).
    RunSeconds(0.357, 0.357 / 20);
    auto& damage = view->effects.popups[0];
    // At its peak a thrown number is 100 to the side and 110 above its start.
    EXPECT_NEAR(damage.Rect->anchoredPosition().x, damageStart.x - 100, 1.5f);
    EXPECT_NEAR(damage.Rect->anchoredPosition().y, damageStart.y + 110, 1.5f);
    EXPECT_NEAR(damage.Rect->localScale().x, 1.0f, 0.01f);
    auto& money = view->effects.popups[1];
    EXPECT_NEAR(money.Rect->anchoredPosition().x, moneyStart.x, 1e-3f);
    // Money without a direction climbs steadily at 58 units a second, about 20.7 by now, and keeps
    // its x.
    EXPECT_NEAR(money.Rect->anchoredPosition().y, moneyStart.y + 58 * 0.357f, 0.5f);
    EXPECT_NEAR(money.Rect->localScale().x, 1.2f, 0.01f);
    EXPECT_NEAR(view->effects.popups[2].Rect->anchoredPosition().x, moneyStart.x - 100, 1.5f);
    EXPECT_NEAR(damage.FadeGroup->alpha, 1.0f, 0.01f);
    // Near the end: dropped, half size, faded.
    RunSeconds(0.48, 0.48 / 24);
    // 0.357 + 0.48 = 0.837 s of a 0.85 s life, so all three are still alive, just before the end.
    // The two frames run below carry them over it and into the pool.
    ASSERT_EQ(view->effects.popups.size(), 3u);
    EXPECT_NEAR(damage.Rect->anchoredPosition().y, damageStart.y + 10, 2.0f);
    EXPECT_NEAR(damage.Rect->localScale().x, 0.5f, 0.02f);
    EXPECT_LT(damage.FadeGroup->alpha, 0.05f);
    RunFrames(2);
    EXPECT_TRUE(view->effects.popups.empty());
    EXPECT_EQ(view->PooledPopupCount(), 3);
}

TEST_F(BattleEffectsTest, AtMostFortyEightPopupsAndTheirObjectsAreReused) {
    auto enemy = AddEnemy({0, 0});
    // One more than the cap. The child count shows that no 49th object is left in the layer
    // either; which popup gives way is not checked.
    for (int i = 0; i < 49; ++i) view->ShowDamagePopup(enemy, 1, false);
    EXPECT_EQ(view->effects.popups.size(), 48u);
    EXPECT_EQ(layer->childCount(), 48);
    RunSeconds(1);
    EXPECT_TRUE(view->effects.popups.empty());
    // The pool now holds 48 objects, so this takes every one of them and leaves the pool empty.
    for (int i = 0; i < 48; ++i) view->ShowMoneyPopup(enemy, 1, 1, 0);
    EXPECT_EQ(layer->childCount(), 48);  // the pool's objects, no new ones
    EXPECT_EQ(view->PooledPopupCount(), 0);

    // A zero life ends every popup at its first update.
    view->effects.popupLifetime = 0;
    RunFrames(1);
    EXPECT_TRUE(view->effects.popups.empty());
}

TEST_F(BattleEffectsTest, MoneyTextInTwoColoursOrFromTheMoneySheet) {
    auto enemy = AddEnemy({0, 0});
    view->ShowMoneyPopup(enemy, 1500, 1, 0);
    auto& text = view->effects.popups.back();
    // The plus sign and the amount each carry their own colour tag, even though both colours are
    // equal by default. The amount 1500 is shortened to 1.5a.
    EXPECT_EQ(text.Text->text(), "<color=#FFD114FF>+</color><color=#FFD114FF>1.5a</color>");
    ASSERT_TRUE(text.MaterialInstance);
    EXPECT_TRUE(text.MaterialInstance->IsKeywordEnabled("UNDERLAY_ON"));
    EXPECT_FLOAT_EQ(text.MaterialInstance->GetFloat("_OutlineWidth"), 0.52f);
    EXPECT_EQ(text.MaterialInstance->GetColor("_UnderlayColor"), view->effects.popupUnderlayColor);
    // The text draws with the popup's own material copy, so setting its outline and underlay does
    // not change the material other texts share.
    EXPECT_EQ(text.Text->fontSharedMaterial(), text.MaterialInstance);
    EXPECT_NE(text.MaterialInstance->name.find(" Popup Instance"), std::string::npos);

    view->ShowDamagePopup(enemy, 2, false);
    auto& damage = view->effects.popups.back();
    ASSERT_TRUE(damage.MaterialInstance);
    // Damage text has no underlay and gets a thicker face instead, so a popup's material settings
    // depend on its kind.
    EXPECT_FALSE(damage.MaterialInstance->IsKeywordEnabled("UNDERLAY_ON"));
    EXPECT_FLOAT_EQ(damage.MaterialInstance->GetFloat("_FaceDilate"), 0.35f);
    EXPECT_EQ(damage.Rect->sizeDelta(), Vector2(280, 90));

    view->effects.moneyNumberSpriteSheet = Sheet();
    view->ShowMoneyPopup(enemy, 1500, 1, 0);
    auto& glyphs = view->effects.popups.back();
    // Once a money sheet is set, the text changes from coloured tags with a plus to a plain string
    // with a dollar sign, which has a cell in the sheet. The text component keeps the string but
    // is switched off, and the glyph graphic draws it in upper case.
    EXPECT_EQ(glyphs.Text->text(), "$1.5a");
    EXPECT_FALSE(glyphs.Text->enabled());
    EXPECT_FALSE(glyphs.MaterialInstance);
    ASSERT_TRUE(glyphs.Glyphs);
    EXPECT_EQ(glyphs.Glyphs->displayText(), "$1.5A");
    EXPECT_EQ(glyphs.Glyphs->glyphSize(), 38);
    EXPECT_EQ(glyphs.Glyphs->spriteSheet(), view->effects.moneyNumberSpriteSheet);
    EXPECT_EQ(glyphs.Rect->sizeDelta(), Vector2(280, 90));
}

TEST_F(BattleEffectsTest, CriticalHitsUseTheCriticalSheet) {
    auto enemy = AddEnemy({0, 0});
    // Two separate sheets, so that the pointer comparisons below can tell which one a popup took.
    view->effects.damageNumberSpriteSheet = Sheet();
    view->effects.criticalDamageNumberSpriteSheet = Sheet();
    view->ShowDamagePopup(enemy, 2500000, true);
    view->ShowDamagePopup(enemy, 7, false);
    ASSERT_EQ(view->effects.popups.size(), 2u);
    EXPECT_EQ(view->effects.popups[0].Glyphs->spriteSheet(), view->effects.criticalDamageNumberSpriteSheet);
    // 2500000 is shortened to 2.5 with the suffix for millions, one letter after the a used for
    // thousands, and then raised to upper case.
    EXPECT_EQ(view->effects.popups[0].Glyphs->displayText(), "2.5B");
    EXPECT_EQ(view->effects.popups[0].Glyphs->glyphSize(), 42);
    EXPECT_EQ(view->effects.popups[1].Glyphs->spriteSheet(), view->effects.damageNumberSpriteSheet);
}

TEST_F(BattleEffectsTest, NoPopupLayerShowsNothingButConsumesTheSum) {
    auto enemy = AddEnemy({0, 0});
    view->popupLayer.reset();
    view->QueueDamagePopup(enemy, 4, false);
    view->FlushPendingDamagePopup(enemy);
    EXPECT_TRUE(view->effects.popups.empty());
    // The sum is used up even though nothing could be shown, so it cannot turn up later as part of
    // another number.
    EXPECT_EQ(enemy->PendingDamagePopupAmount, 0);
}

TEST_F(BattleEffectsTest, ARunThatShowsNoPictureMakesNoNumbers) {
    auto enemy = AddEnemy({300, 0});
    // This flag is static and outlives the test, so it is set back before the checks; otherwise
    // later tests in the same process would show no popups or notes.
    Engine::Application::drawsNothing = true;
    view->QueueDamagePopup(enemy, 7, false);
    view->ShowMoneyPopup(enemy, 12, 1, 0);
    RunSeconds(1);
    Engine::Application::drawsNothing = false;
    EXPECT_TRUE(view->effects.popups.empty());
    EXPECT_EQ(enemy->PendingDamagePopupAmount, 0);
    // Not even hidden popup objects are made while nothing is drawn.
    EXPECT_EQ(layer->childCount(), 0);
}

TEST_F(BattleEffectsTest, NotesLeaveTheSharedGeneratorAloneAndARunThatShowsNoPictureMakesNone) {
    auto enemy = AddEnemy({0, 0});
    Engine::Random::InitState(5);
    // Spawning has to take its random numbers from somewhere else: drawing from the shared
    // generator would change every later roll in the game whenever notes appear.
    const Engine::Random::State shared = Engine::Random::GetState();
    view->SpawnCashParticles(enemy, 5);
    EXPECT_EQ(view->effects.cashParticles.size(), 5u);
    EXPECT_EQ(Engine::Random::GetState(), shared);

    Engine::Application::drawsNothing = true;
    view->SpawnCashParticles(enemy, 5);
    Engine::Application::drawsNothing = false;
    EXPECT_EQ(view->effects.cashParticles.size(), 5u);
}

TEST_F(BattleEffectsTest, ClearVisualsEndsPopupsAndNotesButKeepsThePools) {
    auto enemy = AddEnemy({0, 0});
    view->ShowDamagePopup(enemy, 2, false);
    view->SpawnCashParticles(enemy, 5);
    view->ClearVisuals();
    EXPECT_TRUE(view->effects.popups.empty());
    EXPECT_TRUE(view->effects.cashParticles.empty());
    EXPECT_EQ(view->PooledPopupCount(), 1);
    EXPECT_EQ(view->PooledCashParticleCount(), 5);
    // A pooled popup stays a child of the layer and is only switched off, which is why child
    // counts do not fall when popups end.
    EXPECT_EQ(layer->GetChild(0)->gameObject()->activeSelf(), false);
}

// Destroying the view takes every live and pooled popup with it, and their material copies.
TEST_F(BattleEffectsTest, DestroyingTheViewReleasesPopupsAndTheirMaterials) {
    auto enemy = AddEnemy({0, 0});
    view->ShowDamagePopup(enemy, 2, false);
    view->ShowMoneyPopup(enemy, 2, 1, 0);
    RunSeconds(1);  // both back in the pool
    // This takes one of the two pooled popups again, leaving one live and one free, so the
    // teardown below has to deal with both lists.
    view->ShowDamagePopup(enemy, 3, false);
    view->SpawnCashParticles(enemy, 3);
    ASSERT_EQ(view->effects.popups.size(), 1u);
    ASSERT_EQ(view->PooledPopupCount(), 1);
    std::vector<Engine::Ref<Engine::Text>> texts;
    // Weak pointers, because a shared one held here would keep the materials alive and the check
    // for release could never pass.
    std::vector<std::weak_ptr<Engine::Material>> materials;
    for (auto* list : {&view->effects.popups, &view->effects.freePopups})
        for (auto& p : *list) {
            texts.push_back(p.Text);
            materials.push_back(p.OwnMaterial);
        }
    const Engine::Ref<Engine::Image> note = view->effects.cashParticles.front().Image;
    Engine::Object::DestroyImmediate(view);
    RunFrames(1);
    for (const auto& t : texts) EXPECT_FALSE(t);
    for (const auto& m : materials) EXPECT_TRUE(m.expired());
    EXPECT_FALSE(note);
    EXPECT_EQ(layer->childCount(), 0);
}

// ---- cash notes ----------------------------------------------------------------------------

TEST_F(BattleEffectsTest, CashNotesAreCappedPerBurstAndAlive) {
    auto enemy = AddEnemy({0, 0});
    // Each burst is cut from 30 to 24, giving 72, and 18 more make 90. The next burst may add only
    // 6 before the total cap of 96, and the one after it adds none.
    for (int i = 0; i < 3; ++i) view->SpawnCashParticles(enemy, 30);  // 24 each
    view->SpawnCashParticles(enemy, 18);
    ASSERT_EQ(view->effects.cashParticles.size(), 90u);
    view->SpawnCashParticles(enemy, 30);
    EXPECT_EQ(view->effects.cashParticles.size(), 96u);
    view->SpawnCashParticles(enemy, 5);
    EXPECT_EQ(view->effects.cashParticles.size(), 96u);

    view->effects.showCashParticles = false;
    view->effects.cashParticles.clear();
    view->SpawnCashParticles(enemy, 5);
    EXPECT_TRUE(view->effects.cashParticles.empty());
}

TEST_F(BattleEffectsTest, ABossNoteLeavesStraightUpFromItsVisibleEdge) {
    // Positions in the world effects layer, where the notes live.
    const auto inLayer = [this](Engine::RectTransform* rect) {
        const Engine::Vector3 p = view->worldFxLayer->InverseTransformPoint(rect->position());
        return Vector2{p.x, p.y};
    };
    auto boss = AddEnemy({0, 0}, true, Data::StageTreeType::Boss);
    boss->VisibleBounds = {0.2f, 0.1f, 0.6f, 0.8f};  // x 0.2..0.8, y 0.1..0.9
    const Vector2 body = inLayer(boss->Rect.get());
    for (const int side : {1, -1}) {
        // The side picks the edge of the visible part: on a body 200 wide, 0.8 lies 60 right of
        // the middle and 0.2 lies 60 left. The height is the middle of 0.1 and 0.9, so the boss's
        // note ignores the shadow 30 below.
        boss->BossCashParticleSide = side;
        const Vector2 origin = view->GetCashParticleOrigin(boss);
        EXPECT_NEAR(origin.x - body.x, side > 0 ? 60.0f : -60.0f, 1e-3f);
        EXPECT_NEAR(origin.y - body.y, 0.0f, 1e-3f);
        view->SpawnCashParticles(boss, 1);
        const auto& note = view->effects.cashParticles.back();
        const float angle = std::atan2(note.Velocity.y, note.Velocity.x) * 180.0f / 3.14159265f;
        // A single note aims at 90 degrees with up to 13 degrees of scatter; the extra 0.01 only
        // absorbs rounding.
        EXPECT_NEAR(angle, 90.0f, 13.01f);
        // Placed by anchored position, which counts from the layer's centre.
        const Vector2 centre = view->worldFxLayer->rect().center();
        // The ground line lies 20 below the origin, and the layer's centre is taken off because
        // the origin is measured from the layer's pivot.
        EXPECT_NEAR(note.GroundY, origin.y - centre.y - 20.0f, 1e-3f);
        EXPECT_NEAR(note.Rect->position().x, view->worldFxLayer->TransformPoint({origin.x, 0, 0}).x, 24.01f);
    }
    // An enemy without a shadow starts from its body, one with a shadow from the shadow.
    auto bare = AddEnemy({100, 50}, false);
    EXPECT_NEAR(view->GetCashParticleOrigin(bare).y, inLayer(bare->Rect.get()).y, 1e-3f);
    auto shaded = AddEnemy({100, 50}, true);
    EXPECT_NEAR(view->GetCashParticleOrigin(shaded).y, inLayer(shaded->Rect.get()).y - 30, 1e-3f);
}

TEST_F(BattleEffectsTest, ABurstFansFromRightToLeftAtSpeedsInRange) {
    auto enemy = AddEnemy({0, 0});
    view->effects.cashParticleMinSpeed = 300;  // reversed: both ends become 100
    view->effects.cashParticleMaxSpeed = 100;
    view->SpawnCashParticles(enemy, 5);
    ASSERT_EQ(view->effects.cashParticles.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Vector2 v = view->effects.cashParticles[i].Velocity;
        EXPECT_NEAR(v.magnitude(), 100, 1e-2f);
        const float angle = std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
        // Five notes share the half circle in slices of 36 degrees, aimed at the middles 18, 54,
        // 90, 126 and 162, where 0 is to the right. Scatter of 13 either way keeps neighbours at
        // least 10 degrees apart, so their order holds.
        EXPECT_NEAR(angle, 18 + 36 * i, 13.01f) << i;
    }
}

TEST_F(BattleEffectsTest, NotesFallBounceShrinkAndLeave) {
    auto enemy = AddEnemy({0, 0});
    view->SpawnCashParticles(enemy, 5);
    RunSeconds(0.5);
    for (const auto& n : view->effects.cashParticles) EXPECT_GT(n.Rect->anchoredPosition().y, n.GroundY) << "rising";
    // All down by 0.945 s (90 % of the flight life), gone by about 1.23 s.
    RunSeconds(0.46);
    // Now at 0.96 s, just past the 0.945 s by which each note must be down. The next 0.3 s reach
    // 1.26 s, after the last has shrunk away.
    for (const auto& n : view->effects.cashParticles) EXPECT_TRUE(n.HasLanded);
    RunSeconds(0.3);
    EXPECT_TRUE(view->effects.cashParticles.empty());
    EXPECT_EQ(view->PooledCashParticleCount(), 5);

    // Without gravity the notes are set down on the ground line at 90 % of their life.
    view->effects.cashParticleGravity = 0;
    view->SpawnCashParticles(enemy, 2);
    RunSeconds(0.9);
    // At 0.9 s the limit of 0.945 s is not yet reached, and with no gravity nothing else brings a
    // note down; the next 0.06 s cross it.
    for (const auto& n : view->effects.cashParticles) EXPECT_FALSE(n.HasLanded);
    RunSeconds(0.06);
    for (const auto& n : view->effects.cashParticles) {
        EXPECT_TRUE(n.HasLanded);
        EXPECT_NEAR(n.Rect->anchoredPosition().y, n.GroundY, 28.01f);
    }
}

TEST_F(BattleEffectsTest, VariantSpritesAreUsedInTurnSkippingEmptyOnes) {
    auto a = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), {0, 0, 4, 4});
    auto b = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), {0, 0, 4, 4});
    view->effects.cashParticleVariantSprites = {a, nullptr, b};
    auto enemy = AddEnemy({0, 0});
    view->SpawnCashParticles(enemy, 4);
    ASSERT_EQ(view->effects.cashParticles.size(), 4u);
    // The empty middle entry takes no turn, so four notes alternate between the two real sprites
    // with no gap.
    const std::shared_ptr<Engine::Sprite> expected[] = {a, b, a, b};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->effects.cashParticles[i].Image->sprite, expected[i]) << i;
    // Without any configured note the procedural banknotes serve.
    view->effects.cashParticleVariantSprites.clear();
    // An index of -1 is accepted and gives entry 1, not the first one.
    EXPECT_EQ(view->GetCashParticleSprite(-1), view->RuntimeCashParticleSprites()[1]);
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
