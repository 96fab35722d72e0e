/*
 * Checks the battle view piece by piece: random helpers, generated sprites, enemy entries, grid
 * placement, playback, targeting, hit effects and binding. Most tests build a view with MakeView,
 * create enemies directly or through OnBattleStarted, set the entry's state by hand and read the
 * result back from the view's fields. Time moves only through RunFrames and RunSeconds, so pulses,
 * fades and tweens can be sampled at chosen moments. Tests of hits go through HitPresentationTest,
 * which starts a replay first because hits are ignored without one.
 */
#include <cmath>
#include <limits>
#include <tuple>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animation/Tween.h"
#include "engine/Math/Color32.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::StageTreeType;
using Engine::Vector2;
using TreePtr = BattleVisualsController::TreePtr;

// Makes a sprite covering a whole w x h texture in which just the listed pixels are white at
// `alpha` and the rest is fully transparent, so the expected alpha bounds can be worked out by
// hand.
std::shared_ptr<Engine::Sprite> SpriteWithPixels(int w, int h, const std::vector<std::pair<int, int>>& opaque,
                                                 uint8_t alpha = 255) {
    auto texture = std::make_shared<Engine::Texture2D>(w, h);
    texture->Fill(Engine::Color32(0, 0, 0, 0));
    for (auto [x, y] : opaque) texture->SetPixel32(x, y, Engine::Color32(255, 255, 255, alpha));
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

// Wraps spawns into a level and sums their counts, so the total agrees with the list: one boss and
// four T1 give ActualTreeCount 5.
Data::StageLevelData Level(std::vector<Data::StageTreeSpawn> spawns) {
    Data::StageLevelData level;
    level.Spawns = std::move(spawns);
    for (const auto& s : level.Spawns) level.ActualTreeCount += s.Count;
    return level;
}

class BattleVisualsPartsTest : public BattleViewFixture {};

// ---- generators --------------------------------------------------------------------------------

TEST_F(BattleVisualsPartsTest, GeneratorsUseUnsignedWrappingArithmetic) {
    // Worked by hand: 1 ^ (1 << 13) is 8193, the right shift by 17 adds nothing, and 8193 ^ (8193
    // << 5) is 270369.
    EXPECT_EQ(BattleVisualsController::XorShiftStep(1u), 270369u);
    // The high bit shifts in as zero (a logical shift), so a state with it set stays unsigned.
    const uint32_t x = 0x80000001u;
    // The three shifts written out. After the first step the state is 0x80002001; shifted right by
    // 17 it gives 0x4000, where a sign-extending shift would also fill the upper bits with ones.
    uint32_t expected = x ^ (x << 13);
    expected ^= expected >> 17;
    expected ^= expected << 5;
    EXPECT_EQ(BattleVisualsController::XorShiftStep(x), expected);

    uint32_t state = 77;
    EXPECT_EQ(BattleVisualsController::NextShuffleIndex(state, 1), 0);
    EXPECT_EQ(state, 77u);  // untouched below two choices
    // The index is the stepped state modulo the number of choices. It can be computed from 77
    // because the call with one choice left the state alone.
    EXPECT_EQ(BattleVisualsController::NextShuffleIndex(state, 10), static_cast<int>(BattleVisualsController::XorShiftStep(77) % 10));

    // Negative indices and salts wrap instead of overflowing; the result stays in [0, 1].
    for (int index : {-5, 0, 7, 1 << 30})
        for (int salt : {-1, 0, 3}) {
            const float h = BattleVisualsController::Hash01(0xDEADBEEFu, index, salt);
            EXPECT_GE(h, 0.f);
            EXPECT_LE(h, 1.f);
            // Exact float equality is intended: the hash is a pure function of seed, index and
            // salt, so a repeat must give the identical value.
            EXPECT_EQ(h, BattleVisualsController::Hash01(0xDEADBEEFu, index, salt));
        }
    // Idle phases follow the id: the same id gives the same phase.
    EXPECT_EQ(BattleVisualsController::IdlePhaseForId(3), BattleVisualsController::IdlePhaseForId(3));
    EXPECT_NE(BattleVisualsController::IdlePhaseForId(3), BattleVisualsController::IdlePhaseForId(4));
    // A phase is an angle of at most one full turn, even for a large id.
    EXPECT_LE(BattleVisualsController::IdlePhaseForId(123456), 2 * 3.14159275f);
}

// ---- sprites and bounds ------------------------------------------------------------------------

TEST_F(BattleVisualsPartsTest, AlphaBoundsAreMeasuredFromPixelsOnceAndFallBackToTheMesh) {
    MakeView();
    // A null sprite counts as fully covered: width 1 in normalized units.
    EXPECT_EQ(view->GetSpriteAlphaNormalizedBounds(nullptr).width, 1.f);

    // One visible pixel in the last column and row. Its left edge is 99 / 100 = 0.99 and its size
    // 1 / 100 = 0.01, which shows that the bounds include the whole pixel and not just its index.
    const auto corner = SpriteWithPixels(100, 100, {{99, 99}});
    const Engine::Rect b = view->GetSpriteAlphaNormalizedBounds(corner);
    EXPECT_FLOAT_EQ(b.x, 0.99f);
    EXPECT_FLOAT_EQ(b.y, 0.99f);
    EXPECT_NEAR(b.width, 0.01f, 1e-6);
    EXPECT_NEAR(b.height, 0.01f, 1e-6);

    // With the default threshold 0.1 (26 of 255) alpha 25 is invisible and 26 visible.
    const auto faint = SpriteWithPixels(10, 10, {{2, 3}}, 25);
    const auto visible = SpriteWithPixels(10, 10, {{2, 3}}, 26);
    EXPECT_FLOAT_EQ(view->GetSpriteAlphaNormalizedBounds(faint).width, 1.f);  // mesh: whole sprite
    // One column of ten is visible, so the width is 1 / 10.
    EXPECT_FLOAT_EQ(view->GetSpriteAlphaNormalizedBounds(visible).width, 0.1f);

    // Measured once: a later threshold change leaves a cached sprite alone.
    const size_t cached = view->SpriteAlphaBoundsCacheSize();
    view->enemyAlphaBoundsThreshold = 0.f;
    EXPECT_FLOAT_EQ(view->GetSpriteAlphaNormalizedBounds(faint).width, 1.f);
    // Asking for the sprite again adds no entry, so the fallback result is kept in the cache like
    // a measured one.
    EXPECT_EQ(view->SpriteAlphaBoundsCacheSize(), cached);
}

// Samples the generated textures at a few telling pixels, such as centre and corner, instead of
// comparing whole images.
TEST_F(BattleVisualsPartsTest, RunTimeSpritesAreDrawnAsSpecified) {
    MakeView();
    const auto& shadow = view->RuntimeShadowSprite();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->texture()->width(), 64);
    EXPECT_EQ(shadow->texture()->height(), 32);
    EXPECT_EQ(shadow->texture()->GetPixel32(32, 16).a, 255);  // opaque centre
    EXPECT_EQ(shadow->texture()->GetPixel32(0, 0).a, 0);      // outside the rim

    const auto& bar = view->RuntimeHealthBarSprite();
    EXPECT_EQ(bar->texture()->width(), 96);
    EXPECT_EQ(bar->texture()->height(), 24);
    EXPECT_EQ(bar->texture()->GetPixel32(0, 0).a, 0);  // rounded corner
    EXPECT_EQ(bar->texture()->GetPixel32(48, 12).a, 255);

    // Both sides are raised to 4 pixels, and a radius far larger than the sprite is accepted.
    const auto tiny = BattleVisualsController::CreateRoundedRectSprite(2, 2, 11);
    EXPECT_EQ(tiny->texture()->width(), 4);
    EXPECT_EQ(tiny->texture()->height(), 4);

    const auto& notes = view->RuntimeCashParticleSprites();
    ASSERT_EQ(notes.size(), 3u);
    const auto& straight = *notes[0]->texture();
    EXPECT_EQ(straight.width(), 72);
    EXPECT_EQ(straight.height(), 48);
    // The first note must be mirror-symmetric. Checking columns 0 to 35 against 71 to 36 covers
    // all 72. ASSERT stops at the first mismatch, so a broken sprite does not print thousands of
    // failures.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 36; ++x)
            ASSERT_EQ(straight.GetPixel32(x, y), straight.GetPixel32(71 - x, y)) << x << "," << y;
    EXPECT_EQ(straight.GetPixel32(36, 24), Engine::Color32(Engine::Color(0.17f, 0.68f, 0.14f, 1)));
}

// ---- enemy visuals -----------------------------------------------------------------------------

TEST_F(BattleVisualsPartsTest, EnemyEntryHasShadowAndFourImageHealthBar) {
    // Two entries are made before any reference into `trees` is taken, because adding an entry may
    // move the ones already there.
    MakeView();
    view->CreateTreeVisual({StageTreeType::T1, 100, 10, 1});
    view->CreateTreeVisual({StageTreeType::T2, 100, 10, 1});
    ASSERT_EQ(view->trees.size(), 2u);
    const TreePtr& t1 = view->trees[0];
    // Target ids start at 1, which leaves 0 free to mean no target, while the number in the object
    // names starts at 0.
    EXPECT_EQ(t1->TargetId, 1);
    EXPECT_EQ(view->trees[1]->TargetId, 2);
    EXPECT_EQ(t1->Image->gameObject()->name(), "Tree T1 0");
    ASSERT_TRUE(t1->ShadowImage);
    EXPECT_EQ(t1->ShadowImage->gameObject()->name(), "Tree Shadow T1 0");
    EXPECT_FLOAT_EQ(t1->ShadowImage->color().a, 0.52f);
    EXPECT_FLOAT_EQ(view->trees[1]->ShadowImage->color().a, 0.35f);
    // The shadow is drawn right behind its body.
    EXPECT_EQ(t1->ShadowImage->transform()->GetSiblingIndex() + 1, t1->Image->transform()->GetSiblingIndex());

    ASSERT_TRUE(t1->HealthBarBackgroundImage);
    auto* bar = t1->HealthBarBackgroundImage->transform();
    EXPECT_EQ(bar->gameObject()->name(), "Enemy Health Bar T1 0");
    // The four images are nested, bar over Track over Fill over Highlight, so hiding the outer
    // object hides them all.
    ASSERT_EQ(bar->childCount(), 1);
    EXPECT_EQ(bar->GetChild(0)->gameObject()->name(), "Track");
    EXPECT_EQ(bar->GetChild(0)->GetChild(0)->gameObject()->name(), "Fill");
    EXPECT_EQ(bar->GetChild(0)->GetChild(0)->GetChild(0)->gameObject()->name(), "Highlight");
    EXPECT_FALSE(bar->gameObject()->activeSelf());  // hidden until the enemy is alive

    // Fill width follows remaining hits over the bar's full scale; 0 full scale shows full.
    t1->IsAlive = true;
    // The track is the bar's width of 78 less a border of 3 on both sides, 72 in all. Three hits
    // of four then give a fill of 54.
    const float track = 78 - 2 * 3;
    // The other rows are the edge cases: a full scale of 0 must not divide and shows a full bar,
    // and a negative remainder is clamped to an empty one. The bar stays visible at zero width,
    // since visibility depends on the enemy's state and not on its hits.
    for (auto [remaining, maxHits, fill] : {std::tuple{3, 4, 0.75f}, {5, 0, 1.f}, {-2, 4, 0.f}}) {
        t1->RemainingHits = remaining;
        t1->MaxHealthBarHits = maxHits;
        view->UpdateEnemyHealthBar(t1);
        EXPECT_TRUE(bar->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(t1->HealthBarFillRect->sizeDelta().x, fill * track);
    }
    // IsAlive is still true here, so this shows that dying alone is enough to hide the bar.
    t1->IsDying = true;
    view->UpdateEnemyHealthBar(t1);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

// Sizes configured too small are raised to a usable minimum, and an enemy made with shadows and
// bars switched off must still pass through the update calls.
TEST_F(BattleVisualsPartsTest, TinySizesAreFlooredAndFeaturesCanBeOff) {
    MakeView([](BattleVisualsController& v) {
        v.enemyHealthBarSize = {1, 1};
        v.enemyShadowSizeRatio = {0, 0};
    });
    view->CreateTreeVisual({StageTreeType::T2, 100, 10, 1});
    const TreePtr& t = view->trees[0];
    EXPECT_GE(t->ShadowRect->sizeDelta().x, 8.f);
    EXPECT_GE(t->ShadowRect->sizeDelta().y, 4.f);
    // The configured 1 x 1 bar becomes 12 x 3, and the entry stores the raised size rather than
    // the setting.
    EXPECT_EQ(t->HealthBarSize, (Vector2{12, 3}));
    EXPECT_GE(t->HealthBarRect->GetChild(0)->gameObject()->GetComponent<Engine::Image>()->rectTransform()->sizeDelta().x, 4.f);

    view->showEnemyShadows = false;
    view->showEnemyHealthBars = false;
    view->CreateTreeVisual({StageTreeType::T3, 100, 10, 1});
    const TreePtr& bare = view->trees[1];
    EXPECT_FALSE(bare->ShadowImage);
    EXPECT_FALSE(bare->HealthBarBackgroundImage);
    // These calls have no expectations of their own. They pass by returning normally for an entry
    // whose shadow and bar are null.
    bare->IsAlive = true;
    view->UpdateEnemyHealthBar(bare);
    view->UpdateEnemyIdleAnimations();
    view->ApplyEnemyIdlePose(bare, 1, 1);
}

TEST_F(BattleVisualsPartsTest, HitPulsesQueueUpToTheLimitAndTheFadeWaitsForThem) {
    MakeView();
    view->CreateTreeVisual({StageTreeType::T1, 100, 10, 1});
    // Held by value, not by reference: the next CreateTreeVisual adds to `trees` and may move its
    // entries.
    const TreePtr t = view->trees[0];
    t->IsAlive = true;
    // Of five triggers the first starts a 0.1 s pulse, two wait in the queue and the last two are
    // dropped, so three pulses play in all.
    for (int i = 0; i < 5; ++i) view->TriggerEnemyHitReaction(t);
    EXPECT_FLOAT_EQ(t->HitReactionTimeRemaining, 0.1f);
    EXPECT_EQ(t->PendingHitReactionPulses, 2);

    // A kill while pulsing: the body fades only after the three pulses (0.3 s), then over 0.16 s;
    // as a routine and as the view's own frame-driven fade alike.
    view->CreateTreeVisual({StageTreeType::T1, 100, 10, 1});
    const TreePtr u = view->trees[1];
    // Three triggers are just enough to fill the limit, so `u` has the same 0.3 s of pulses ahead
    // of it as `t`.
    for (int i = 0; i < 3; ++i) view->TriggerEnemyHitReaction(u);
    for (const TreePtr& e : {t, u}) {
        e->IsAlive = false;
        e->IsDying = true;
    }
    // The two routes to the same fade: a routine for `t` and the view's own fade list for `u`.
    // They run side by side and are held to the same timing.
    view->StartRoutine(view->FadeOutTreeAfterHitReactions(t));
    view->BeginTreeFadeAfterHitReactions(u);
    // At 0.25 s the last pulse is still running, so neither body may have begun to fade.
    RunSeconds(0.25);
    for (const TreePtr& e : {t, u}) {
        EXPECT_TRUE(e->Image->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(e->Image->color().a, 1.f);
    }
    // Now at 0.55 s, past the end of the fade at 0.3 + 0.16 = 0.46 s. The bodies and their shadows
    // must both be switched off.
    RunSeconds(0.3);
    for (const TreePtr& e : {t, u}) {
        EXPECT_FALSE(e->Image->gameObject()->activeSelf());
        EXPECT_FALSE(e->ShadowImage->gameObject()->activeSelf());
    }
    // The view has dropped the finished entry from its fade list.
    EXPECT_EQ(view->FadingTreeCount(), 0);
}

TEST_F(BattleVisualsPartsTest, TheIdleBobLeavesTheDeadAloneUntilAHitPulsesThem) {
    MakeView();
    view->CreateTreeVisual({StageTreeType::T1, 100, 10, 1});
    view->CreateTreeVisual({StageTreeType::T1, 100, 10, 1});
    const TreePtr a = view->trees[0], b = view->trees[1];
    a->IsAlive = b->IsAlive = true;
    RunSeconds(0.2);
    const Vector2 bob = a->Rect->anchoredPosition();

    // Dead but not dying: no fade is started, so the only question is whether the idle animation
    // still touches the body.
    b->IsAlive = false;
    RunSeconds(0.1);
    // The pose is recorded after some frames with the enemy dead, then must stay exactly equal
    // while `a` goes on bobbing.
    const Vector2 bPose = b->Rect->anchoredPosition();
    const Engine::Vector3 bScale = b->Rect->localScale();
    RunSeconds(0.3);
    EXPECT_NE(a->Rect->anchoredPosition(), bob);
    EXPECT_EQ(b->Rect->anchoredPosition(), bPose);
    EXPECT_EQ(b->Rect->localScale(), bScale);

    // A pulse on a dead body that is not dying brings it back into the walk until it ends.
    view->TriggerEnemyHitReaction(b);
    // 0.04 s falls inside the 0.1 s pulse, so the scale must differ from the resting one. The 0.3
    // s run further down is long enough to finish it.
    RunSeconds(0.04);
    EXPECT_NE(b->Rect->localScale(), bScale);
    RunSeconds(0.3);
    EXPECT_FALSE(view->HasPendingEnemyHitReaction(b));
}

// ---- placement ---------------------------------------------------------------------------------

TEST_F(BattleVisualsPartsTest, GridPutsTheBossAloneCentredInTheLowestRow) {
    MakeView();
    // The boss is listed first on purpose: it gets id 1, and the shuffle must still move it to the
    // end of `trees`.
    const auto level = Level({{StageTreeType::Boss, 1000, 50, 1}, {StageTreeType::T1, 10, 1, 4}});
    view->BuildTreeVisuals(level);
    view->ShuffleTreeVisualOrder(level);
    view->PlaceTreeVisuals();
    ASSERT_EQ(view->trees.size(), 5u);
    EXPECT_EQ(view->trees.back()->TreeType, StageTreeType::Boss);
    EXPECT_EQ(view->trees.back()->TargetId, 1);  // ids follow creation, not the shuffle
    // Five enemies in two columns fill rows of 2, 2 and 1. The boss, last in the list, gets the
    // single place in the last row.
    EXPECT_EQ(view->BuildGridRowCounts(5, 2), (std::vector<int>{2, 2, 1}));
    const TreePtr& boss = view->trees.back();
    EXPECT_FLOAT_EQ(boss->BaseAnchoredPosition.x, 0.f);
    float lowest = boss->BaseAnchoredPosition.y;
    for (const auto& t : view->trees) EXPECT_GE(t->BaseAnchoredPosition.y, lowest);
    EXPECT_FLOAT_EQ(lowest, 440.f);  // the attack range puts the lowest row
    // Every shadow behind every body, every bar above every body.
    int maxShadow = -1, minBody = 1 << 20, maxBody = -1, minBar = 1 << 20;
    // Compares the extremes of each layer, starting from values outside the range of sibling
    // indices in use. If the highest shadow is below the lowest body, no shadow can cover a
    // neighbour's body; the same goes for bodies and bars.
    for (const auto& t : view->trees) {
        maxShadow = std::max(maxShadow, t->ShadowRect->GetSiblingIndex());
        minBody = std::min(minBody, t->Rect->GetSiblingIndex());
        maxBody = std::max(maxBody, t->Rect->GetSiblingIndex());
        minBar = std::min(minBar, t->HealthBarRect->GetSiblingIndex());
    }
    EXPECT_LT(maxShadow, minBody);
    EXPECT_LT(maxBody, minBar);

    // A second battle of the same level gets a new seed.
    const uint32_t first = view->CurrentVisualSeed();
    // Clearing drops the ready seed, so the next build has to make a new one. Otherwise the
    // repeated level would be laid out the same way again.
    view->ClearVisuals();
    EXPECT_FALSE(view->CurrentVisualSeedReady());
    view->BuildTreeVisuals(level);
    view->ShuffleTreeVisualOrder(level);
    EXPECT_NE(view->CurrentVisualSeed(), first);
}

// Rolls rows for 30 enemies forty times, clearing the view before each roll, because one lucky
// roll would prove little.
TEST_F(BattleVisualsPartsTest, RolledRowsNeverRepeatACountThreeTimes) {
    MakeView([](BattleVisualsController& v) { v.treeGridMaxColumns = 4; });
    for (int battleIndex = 0; battleIndex < 40; ++battleIndex) {
        view->ClearVisuals();
        const auto rows = view->BuildGridRowCounts(30, 4);
        int left = 30, total = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            total += rows[i];
            // `left` is the number still to place before row i. The rule is checked while that is
            // 3 or more, since the last enemies may leave no other choice: after rows of 2 and 2
            // with 2 left, a third 2 is allowed.
            if (i >= 2 && left >= 3) {
                EXPECT_FALSE(rows[i] == rows[i - 1] && rows[i] == rows[i - 2]);
            }
            left -= rows[i];
        }
        // Whatever the roll, the rows must hold every enemy exactly once.
        EXPECT_EQ(total, 30);
    }
}

TEST_F(BattleVisualsPartsTest, DepthOrderPutsLowerEnemiesInFrontAndTiesLeftToRight) {
    MakeView();
    for (int i = 0; i < 3; ++i) view->CreateTreeVisual({StageTreeType::T1, 10, 1, 1});
    // The baselines and x positions are set by hand to get one clear winner and one tie. The
    // expected drawing order is entry 0, then 2 at x = -30, then 1 at x = 30; a later sibling is
    // drawn on top.
    view->trees[0]->PlacementBaselineY = 50;  // higher: drawn first
    view->trees[1]->PlacementBaselineY = 10;
    view->trees[2]->PlacementBaselineY = 10;
    view->trees[1]->BaseAnchoredPosition.x = 30;
    view->trees[2]->BaseAnchoredPosition.x = -30;
    view->ApplyTreeDepthOrder();
    EXPECT_LT(view->trees[0]->Rect->GetSiblingIndex(), view->trees[2]->Rect->GetSiblingIndex());
    EXPECT_LT(view->trees[2]->Rect->GetSiblingIndex(), view->trees[1]->Rect->GetSiblingIndex());
}

// ---- playback ----------------------------------------------------------------------------------

TEST_F(BattleVisualsPartsTest, PowerChangeRecalculatesRemainingHitsInIntegers) {
    MakeView();
    view->CreateTreeVisual({StageTreeType::T1, 100, 10, 1});
    const TreePtr t = view->trees[0];
    t->IsAlive = true;
    t->RepresentedCount = 3;
    t->HitsPerTree = 4;
    t->RemainingHits = 7;
    // Power doubles from 25 to 50, so hits halve: 4 per enemy become 2, and 7 remaining become
    // 3.5, rounded up to 4. The bar's full scale is 3 represented enemies times 2 hits, 6.
    view->RecalculateRemainingHitsForPowerChange(25, 50);
    EXPECT_EQ(t->HitsPerTree, 2);
    EXPECT_EQ(t->RemainingHits, 4);
    EXPECT_EQ(t->MaxHealthBarHits, 6);
    // Never below one hit through a recalculation.
    t->RemainingHits = 1;
    view->RecalculateRemainingHitsForPowerChange(50, 1e9);
    EXPECT_EQ(t->RemainingHits, 1);
    // An old power of 0 gives no ratio to scale by, so the count stays as it is.
    view->RecalculateRemainingHitsForPowerChange(0, 50);
    EXPECT_EQ(t->RemainingHits, 1);
}

TEST_F(BattleVisualsPartsTest, StopTimeIsCappedOnlyForAFailedPrediction) {
    MakeView();
    const auto level = Level({{StageTreeType::T1, 10, 1, 2}});
    Data::CombatSimulationResult result;
    result.CharacterCount = 1;
    result.ClearTime = 400;
    result.Passed = false;
    // The prediction failed with a clear time of 400, so playback stops at the cap of 165; the
    // passed result further down keeps its full 400.
    view->OnBattleStarted(level, result);
    EXPECT_TRUE(view->playbackActive);
    EXPECT_DOUBLE_EQ(view->playbackStopTime, 165);
    result.Passed = true;
    view->OnBattleStarted(level, result);
    EXPECT_DOUBLE_EQ(view->playbackStopTime, 400);
    // No shooter or no finite clear time: the enemies show, nothing replays, no target is named.
    for (auto [characters, clear] : {std::pair{0, 10.0}, std::pair{1, std::numeric_limits<double>::infinity()}}) {
        // Either condition alone must prevent the replay: no character with a finite time, or one
        // character with an infinite time.
        result.CharacterCount = characters;
        result.ClearTime = clear;
        view->OnBattleStarted(level, result);
        EXPECT_FALSE(view->playbackActive);
        // Two and not more, although OnBattleStarted has run several times on this view: each
        // start replaces the previous battle's enemies.
        EXPECT_EQ(view->InstantiatedTreeVisualCount(), 2);
        EXPECT_EQ(view->OnVisualTargetRequested().TargetId, 0);
    }
}

TEST_F(BattleVisualsPartsTest, KillOfADyingImageOnlyMovesToTheNextTarget) {
    MakeView();
    Data::CombatSimulationResult result;
    result.CharacterCount = 1;
    result.ClearTime = 30;
    result.Passed = true;
    // Three enemies, so that after two kills there is still a live one to move on to.
    view->OnBattleStarted(Level({{StageTreeType::T1, 10, 1, 3}}), result);
    const TreePtr first = view->currentTarget;
    ASSERT_TRUE(first);
    Data::AutoBattleMonsterEvent kill;
    kill.TargetId = first->TargetId;
    kill.MoneyAmount = 7;
    view->OnMonsterKilled(kill);
    // The entry is marked as dying, and in the same call the view picks another target, so shots
    // do not wait for the fade.
    EXPECT_TRUE(first->IsDying);
    const TreePtr second = view->currentTarget;
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The same kill again resolves to the live current target, as the event resolution says.
    view->OnMonsterKilled(kill);
    // The event still carries the first enemy's id. That one is already dying, so the kill and its
    // money, 7, go to the current target instead.
    EXPECT_TRUE(second->IsDying);
    EXPECT_EQ(second->MoneyAmount, 7);
    EXPECT_NE(view->currentTarget, second);
}

// ---- targeting ---------------------------------------------------------------------------------

TEST_F(BattleVisualsPartsTest, SweepTakesTheNearestRowThenTheSmallestSidewaysDistance) {
    MakeView();
    // With the hero at the origin, an enemy's x in the table is its sideways distance.
    view->playerImage->rectTransform()->SetAnchoredPosition({0, 0});
    struct Case {
        const char* what;
        std::vector<Vector2> enemies;
        int expected;  // index into enemies
    };
    // The nearest enemy sets the row, and a band above it counts as the same row. The first two
    // cases pin the band's edge: 40 px above is still inside, 50 px is not. The last two settle
    // ties, first by height and then by list order.
    const std::vector<Case> cases = {
        {"in front 40 px up beats 100 px aside in the row", {{100, 500}, {0, 540}}, 1},
        {"50 px up is outside the band", {{100, 500}, {0, 550}}, 0},
        {"equal |dx|: smaller |dy|", {{-50, 520}, {50, 500}}, 1},
        {"equal in all: the earlier one", {{-50, 500}, {50, 500}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting each case with no enemies keeps `trees[i]` lined up with `enemies[i]`, which
        // the expected index relies on.
        view->ClearVisuals();
        for (size_t i = 0; i < c.enemies.size(); ++i) {
            view->CreateTreeVisual({StageTreeType::T1, 10, 1, 1});
            view->trees[i]->IsAlive = true;
            BattleVisualsController::SetTreePosition(view->trees[i], c.enemies[i].x, c.enemies[i].y);
        }
        EXPECT_EQ(view->FindNextSweepTarget({}), view->trees[static_cast<size_t>(c.expected)]);
    }
    // Every live id excluded: no target although enemies live.
    const int ids[] = {view->trees[0]->TargetId, view->trees[1]->TargetId};
    // Set by hand, as no battle was started. Without it the request would name no target anyway,
    // and the exclusion list would not be tested.
    view->playbackActive = true;
    EXPECT_EQ(view->OnVisualTargetExcludingRequested(ids).TargetId, 0);
    EXPECT_TRUE(view->HasAliveTargets());
}

TEST_F(BattleVisualsPartsTest, ApproximateEqualityHasARelativeToleranceAndASubnormalFloor) {
    const float denorm = std::numeric_limits<float>::denorm_min();
    // At 1000 a difference of 0.0005 passes and 0.01 does not. Near 0 a purely relative tolerance
    // would shrink to nothing, so a fixed floor takes over: 7 subnormal steps count as equal, 8 no
    // longer do.
    EXPECT_TRUE(BattleVisualsController::ApproximatelyEqual(1000.f, 1000.0005f));
    EXPECT_FALSE(BattleVisualsController::ApproximatelyEqual(1000.f, 1000.01f));
    EXPECT_TRUE(BattleVisualsController::ApproximatelyEqual(0.f, 7 * denorm));
    EXPECT_FALSE(BattleVisualsController::ApproximatelyEqual(0.f, 8 * denorm));
}

TEST_F(BattleVisualsPartsTest, PathDirectionFallsBackWhenTheMarkersCoincide) {
    MakeView([](BattleVisualsController& v) {
        v.pathStart = nullptr;
        v.pathEnd = nullptr;
    });
    // Without markers there is no direction to compute, and the view answers with the unit vector
    // to the right.
    EXPECT_EQ(view->GetPlayerPathDirection(), (Vector2{1, 0}));
    auto* world = view->worldContainer.get();
    auto* a = NewRect("A", world, {1, 1}, false);
    auto* b = NewRect("B", world, {1, 1}, false);
    view->pathStart = a;
    view->pathEnd = b;
    // Both markers exist but share one position, so the difference has zero length and cannot be
    // normalized. The same fallback applies.
    EXPECT_EQ(view->GetPlayerPathDirection(), (Vector2{1, 0}));
    // Ten units straight up must come out as a unit vector, so y is 1 and not 10.
    b->SetAnchoredPosition({0, 10});
    EXPECT_NEAR(view->GetPlayerPathDirection().y, 1.f, 1e-6);
}

// ---- hit presentation --------------------------------------------------------------------------

class HitPresentationTest : public BattleVisualsPartsTest {
protected:
    // Starts a replay with enemies of one type and returns the current target. One character and a
    // finite clear time are what playback needs, and the 1e6 in the spawn leaves far more hits
    // than these tests send.
    TreePtr StartWith(StageTreeType type, int count = 1) {
        MakeView();
        Data::CombatSimulationResult result;
        result.CharacterCount = 1;
        result.ClearTime = 100;
        result.Passed = true;
        view->OnBattleStarted(Level({{type, 1e6, 1, count}}), result);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value
        // and do not compile in a function that returns one.
        EXPECT_TRUE(view->playbackActive);
        return view->currentTarget;
    }
    // An event for a single hit of 10 damage on the given enemy, from shooter 0 unless stated
    // otherwise.
    static Data::AutoBattleMonsterEvent Hit(const TreePtr& t, Data::GunFiringType type, int shooter = 0) {
        Data::AutoBattleMonsterEvent e;
        e.TargetId = t->TargetId;
        e.TreeType = t->TreeType;
        e.HitCount = 1;
        e.DamageAmount = 10;
        e.FiringType = type;
        e.ShooterIndex = shooter;
        return e;
    }
};

TEST_F(HitPresentationTest, ShotgunVolleyShowsItsFirstHitOnlyAndEveryHitCounts) {
    const TreePtr t = StartWith(StageTreeType::T1);
    const int start = t->RemainingHits;
    for (int i = 0; i < 3; ++i) view->OnMonsterHitRegistered(Hit(t, Data::GunFiringType::Shotgun));
    // All three hits lower the count and add to the popup, 3 x 10 = 30, while the visible reaction
    // comes from the first alone.
    EXPECT_EQ(t->RemainingHits, start - 3);
    EXPECT_EQ(t->PendingHitReactionPulses, 0);  // one pulse, from the first hit
    EXPECT_GT(t->HitReactionTimeRemaining, 0.f);
    EXPECT_DOUBLE_EQ(t->PendingDamagePopupAmount, 30);
    // A closed volley keeps its entry at 0.
    const auto volleyOpen = [this] {
        // Uses find because a lane that has had no volley has no entry, and operator[] would
        // insert one.
        const auto it = view->shotgunVisualLaneEventCounts.find(0);
        return it != view->shotgunVisualLaneEventCounts.end() && it->second > 0;
    };
    EXPECT_FALSE(volleyOpen());  // the volley of three is closed
    view->OnMonsterHitRegistered(Hit(t, Data::GunFiringType::Shotgun));
    // The fourth shotgun hit opens a new volley, so the lane's count is back at 1.
    EXPECT_EQ(view->shotgunVisualLaneEventCounts.at(0), 1);
    // A Missile hit from the same shooter closes the open Shotgun volley.
    view->OnMonsterHitRegistered(Hit(t, Data::GunFiringType::Missile));
    EXPECT_FALSE(volleyOpen());
    EXPECT_EQ(view->missileVisualLaneEventCounts.at(0), 1);
    // Four shotgun hits and one missile hit: the sequence number advances with each event, shown
    // or not.
    EXPECT_EQ(view->projectileHitEventSequence, 5);
}

TEST_F(HitPresentationTest, VisibleShotGateAllowsTenPerSecondPerShooter) {
    StartWith(StageTreeType::T1);
    int allowed = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Three tries in each frame, far more than the gate lets through. The accepted range of 9
        // to 11 leaves room for how the frame times fall against the limit.
        for (int i = 0; i < 3; ++i) allowed += view->TryBeginVisibleShot(0) ? 1 : 0;
        RunFrames(1);
    }
    EXPECT_GE(allowed, 9);
    EXPECT_LE(allowed, 11);
    EXPECT_TRUE(view->TryBeginVisibleShot(1));  // another shooter has its own gate
    view->limitVisibleShotRate = false;
    // With the limit off, two shots at the same moment both pass.
    EXPECT_TRUE(view->TryBeginVisibleShot(0));
    EXPECT_TRUE(view->TryBeginVisibleShot(0));
}

TEST_F(HitPresentationTest, BossSendsCashEveryFifthShownHitOnAlternatingSides) {
    const TreePtr boss = StartWith(StageTreeType::Boss);
    ASSERT_EQ(boss->TreeType, StageTreeType::Boss);
    std::vector<int> sides;
    for (int i = 0; i < 15; ++i) {
        view->OnMonsterHitRegistered(Hit(boss, Data::GunFiringType::Single));
        // The counter returns to 0 on each fifth hit, the moment cash is sent, so the side is
        // recorded then. Fifteen hits give three sends.
        if (boss->BossCashHitCounter == 0) sides.push_back(boss->BossCashParticleSide);
    }
    EXPECT_EQ(sides, (std::vector<int>{1, -1, 1}));
}

TEST_F(HitPresentationTest, HitsOutsidePlaybackAreIgnored) {
    const TreePtr t = StartWith(StageTreeType::T1);
    const int start = t->RemainingHits;
    view->playbackActive = false;
    view->OnMonsterHitRegistered(Hit(t, Data::GunFiringType::Single));
    EXPECT_EQ(t->RemainingHits, start);
    // Playback is switched back on so that the range lock is the only thing left that can block
    // the second hit.
    view->playbackActive = true;
    view->autoCombatRangeLockActive = true;
    view->OnMonsterHitRegistered(Hit(t, Data::GunFiringType::Single));
    EXPECT_EQ(t->RemainingHits, start);
}

// ---- lifecycle ---------------------------------------------------------------------------------

TEST_F(BattleVisualsPartsTest, BindingHappensOnceWhateverTriesIt) {
    MakeView();
    RunFrames(2);
    // The view has had two frames to bind by itself. The extra calls and the repeated enable must
    // not add second handlers, which would make it handle each event twice.
    view->TryBindBattleManager();
    view->SetEnabled(false);
    view->SetEnabled(true);
    view->SetEnabled(true);
    view->TryBindBattleManager();
    EXPECT_EQ(battle->BattleStarted().Count(), 1u);
    EXPECT_EQ(battle->MonsterKilled().Count(), 1u);
    EXPECT_EQ(battle->VisualTargetRequested().Count(), 1u);
    view->SetEnabled(false);
    // Disabling removes the handlers again, so a disabled view no longer reacts to the battle.
    EXPECT_EQ(battle->BattleStarted().Count(), 0u);
    EXPECT_EQ(battle->VisualTargetExcludingRequested().Count(), 0u);
}

TEST_F(BattleVisualsPartsTest, PanelPauseFreezesAnimatorsAndTweensAndReleasesThemAsTheyWere) {
    bool pausedByPanel = false;
    battle->PanelPauseRequested().Add([&] { return pausedByPanel; });
    auto* animated = NewRect("Animated", nullptr, {1, 1}, false);
    auto* animator = animated->gameObject()->AddComponent<Engine::Animator>();
    // A speed other than 1, so that releasing the pause by simply setting 1 would be noticed.
    animator->speed = 0.75f;
    MakeView([&](BattleVisualsController& v) { v.playerAnimator = animator; });
    RunFrames(1);
    float value = 0;
    // A one-second tween from 0 to 1 on a local variable, placed in a field that the view pauses.
    // It lets the test watch the freeze through `value`.
    view->heroMoveTween = Engine::Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
    RunSeconds(0.25);
    pausedByPanel = true;
    // Longer than the 0.75 s the tween has left, so an unfrozen one would have reached 1 by now.
    RunSeconds(1.0);
    const float frozenAt = value;
    EXPECT_EQ(animator->speed, 0.f);
    EXPECT_GT(frozenAt, 0.f);
    EXPECT_LT(frozenAt, 1.f);
    pausedByPanel = false;
    RunFrames(1);
    EXPECT_EQ(animator->speed, 0.75f);  // the speed recorded on the first paused frame
    RunSeconds(0.2);
    // The tween goes on from where it stopped; it was paused, not killed.
    EXPECT_GT(value, frozenAt);
}

TEST_F(BattleVisualsPartsTest, ClearVisualsEmptiesTheBattleAndTheShotBookkeeping) {
    MakeView();
    view->ClearVisuals();  // harmless on an empty battle
    EXPECT_EQ(view->nextTreeVisualId, 1);
    view->CreateTreeVisual({StageTreeType::T1, 10, 1, 1});
    // The bookkeeping is filled by hand, as no shots are fired here. Entries left over from one
    // battle would affect the same shooters in the next.
    view->nextVisibleShotTimeByShooter[0] = 99;
    view->shotgunVisualLaneEventCounts[0] = 1;
    view->suppressedPierceSecondLaneShooters.insert(0);
    view->ClearVisuals();
    EXPECT_TRUE(view->trees.empty());
    EXPECT_TRUE(view->nextVisibleShotTimeByShooter.empty());
    EXPECT_TRUE(view->shotgunVisualLaneEventCounts.empty());
    EXPECT_TRUE(view->suppressedPierceSecondLaneShooters.empty());
    // Clearing leaves the counter where the one created enemy put it.
    EXPECT_EQ(view->nextTreeVisualId, 2);  // ids restart when the next battle builds
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
