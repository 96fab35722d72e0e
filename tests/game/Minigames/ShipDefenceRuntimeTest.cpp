/*
 * Plays ship-defence waves frame by frame in a small scene. The controller keeps the rules
 * (health, pay, win or loss), while the runtime puts saucers and bolts on the canvas and passes
 * hits on to it. A wave needs the controller's StartRun first and the runtime's Begin second;
 * after that each frame moves the fight on, until End or the frame after the outcome puts the
 * scene back. The first tests check the static geometry, the draw order and the attack clock
 * without any scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/Art/ArtLibrary.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/MineShipDefenceRuntime.h"
#include "game/Minigames/MinigameFixture.h"
#include "game/UI/MineDefenceAttackClock.h"

using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Quillfen::Minigames::MineMinigameController;
using Quillfen::Minigames::MineShipDefenceRuntime;
using Quillfen::Minigames::MinigameRunResultPtr;

namespace {

// The screen's ship-defence scene as the runtime needs it: a 1080x1920 overlay canvas with an
// environment holding the saucer template and the ship, a top HUD strip, the bottom buttons and the
// effects layer, all drawn with the committed art.
class ShipDefenceRuntimeTest : public MinigameTest::MinigameFixture {
protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        Engine::Screen::SetResolution(1080, 1920);
        // The art has to be installed before the first Sprite call below, since Sprite looks names
        // up in this library.
        Quillfen::Art::ArtLibrary::Install({});
        auto* canvasGo = Engine::GameObject::CreateWith<RectTransform>("Canvas");
        canvasGo->AddComponent<Engine::Canvas>();
        canvasGo->AddComponent<Engine::CanvasScaler>();
        canvas = static_cast<RectTransform*>(canvasGo->transform());
        safeArea = Stretch("SafeArea", canvas);
        environment = Stretch("Environment", safeArea)->gameObject()->AddComponent<Image>();
        environment->sprite = Sprite("MineDefence.Environment1");
        ship = Box("spaceship", environment->transform(), {0, 60}, {460, 276});
        shipImage = ship->gameObject()->AddComponent<Image>();
        shipImage->sprite = Sprite("MineDefence.Ship1");
        shipImage->preserveAspect = true;
        auto* templateRect = Box("enemy1", environment->transform(), {300, 500}, {150, 112});
        enemy = templateRect->gameObject()->AddComponent<Image>();
        enemy->sprite = Sprite("MineDefence.Saucer");
        // Boxes are placed by their centre, so the HUD reaches down to 860 - 200 / 2 = 760 and the
        // buttons reach up to -810 + 300 / 2 = -660. The spawn band test relies on these edges.
        topHud = Box("bgtimer", safeArea, {0, 860}, {1080, 200});
        bottom = Box("upgrade buttons", safeArea, {0, -810}, {1080, 300});
        effects = Stretch("Projectile FX Layer", safeArea);
        runtime = Engine::GameObject::Create("Ship Defence Screen")->AddComponent<MineShipDefenceRuntime>();
    }
    void TearDown() override {
        // Only the screenshot test opens the renderer, but closing it here covers the case where
        // an assertion leaves that test early.
        Engine::Renderer::Close();
        Quillfen::Art::ArtLibrary::Uninstall();
        MinigameFixture::TearDown();
    }

    static std::shared_ptr<Engine::Sprite> Sprite(const char* name) { return Quillfen::Art::ArtLibrary::GetSprite(name); }
    static RectTransform* Stretch(const char* name, Engine::Transform* parent) {
        auto* rt = static_cast<RectTransform*>(Engine::GameObject::CreateWith<RectTransform>(name, parent)->transform());
        // Anchors at the parent's corners with no extra size make the child fill its parent,
        // whatever size that has.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return rt;
    }
    static RectTransform* Box(const char* name, Engine::Transform* parent, Vector2 pos, Vector2 size) {
        auto* rt = static_cast<RectTransform*>(Engine::GameObject::CreateWith<RectTransform>(name, parent)->transform());
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }

    MineMinigameController& Mine() { return *root->MineMinigameController(); }
    bool StartWave() {
        // Begin refuses a controller that has no run in progress, so the run is started first.
        if (!Mine().StartRun(false)) return false;
        return runtime->Begin(&Mine(), enemy, ship, canvas, safeArea, {topHud}, {bottom}, effects, environment);
    }
    // The squad's stand-in: every frame, one hit of `damage` on each saucer it may target.
    void RunWithSquad(double seconds, double damage) {
        // Steps one frame of 1/60 s at a time and leaves as soon as the wave is decided, so
        // `seconds` is an upper limit. With damage 0 no saucer is hit and the ship is left to
        // lose.
        for (double t = 0; t < seconds && Mine().IsRunning(); t += 1.0 / 60.0) {
            RunFrames(1);
            if (damage <= 0) continue;
            const auto run = runtime->CurrentRun();
            // The ids are copied first because a hit can kill a saucer, and a list that changes
            // while it is being walked would break the loop.
            std::vector<int> ids;
            for (const auto& s : runtime->Saucers()) ids.push_back(s->Id);
            for (int id : ids) runtime->ApplyPlayerHit(run, id, damage);
        }
    }
    Vector3 World(Vector2 canvasPoint) const { return canvas->TransformPoint({canvasPoint.x, canvasPoint.y, 0}); }

    RectTransform* canvas = nullptr;
    RectTransform* safeArea = nullptr;
    RectTransform* ship = nullptr;
    RectTransform* topHud = nullptr;
    RectTransform* bottom = nullptr;
    RectTransform* effects = nullptr;
    Image* environment = nullptr;
    Image* shipImage = nullptr;
    Image* enemy = nullptr;
    MineShipDefenceRuntime* runtime = nullptr;
};

TEST(ShipDefenceRuntimeMaths, SpawnAnglesFollowTheGoldenRatioPerSide) {
    const double pi = 3.14159265358979;
    // These are the fractional parts of n x 0.618034: for n = 2, 1.236068 leaves 0.236068. Each
    // side spreads over 1.8 radians, centred on pi when the flag is true and on 0 when it is
    // false, so neighbouring spawns land far apart.
    const double fractions[] = {0, 0.618034, 0.236068, 0.854102};
    for (int n = 0; n < 4; ++n) {
        EXPECT_NEAR(MineShipDefenceRuntime::SpawnAngle(true, n), pi - 0.9 + 1.8 * fractions[n], 1e-5) << n;
        EXPECT_NEAR(MineShipDefenceRuntime::SpawnAngle(false, n), -0.9 + 1.8 * fractions[n], 1e-5) << n;
    }
}

TEST(ShipDefenceRuntimeMaths, OverlayProjectionAndEllipseExit) {
    Vector2 local;
    // The point (3, -4) is scaled to (6, -8), turned to (8, 6) and moved to (18, 26). The
    // projection has to undo all three steps.
    Engine::Matrix4x4 m = Engine::Matrix4x4::TRS({10, 20, 0}, Engine::Quaternion::Euler(0, 0, 90), {2, 2, 1});
    ASSERT_TRUE(MineShipDefenceRuntime::TryProjectOverlayPosition(m, m.MultiplyPoint3x4({3, -4, 0}), local));
    EXPECT_NEAR(local.x, 3, 1e-4);
    EXPECT_NEAR(local.y, -4, 1e-4);
    // A zero scale on x flattens the matrix so that it has no inverse. The call must report
    // failure rather than divide by zero.
    Engine::Matrix4x4 flat = Engine::Matrix4x4::TRS({0, 0, 0}, Engine::Quaternion::identity, {0, 1, 1});
    EXPECT_FALSE(MineShipDefenceRuntime::TryProjectOverlayPosition(flat, {1, 1, 0}, local));

    const Engine::Rect area(0, 0, 200, 100);
    struct Case {
        // The ellipse is centred on (100, 50) with half axes 100 and 50, and the result is where
        // the line from the centre towards `from` leaves it. A start at the centre has no
        // direction, so the centre itself comes back.
        Vector2 from, expected;
    } cases[] = {{{500, 50}, {200, 50}}, {{100, -300}, {100, 0}}, {{100, 50}, {100, 50}}};
    for (const auto& c : cases) {
        const Vector2 p = MineShipDefenceRuntime::GetEllipseImpactPoint(area, c.from);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    }
}

TEST(ShipDefenceRuntimeMaths, DrawOrderIsLowerSaucersInFrontThenId) {
    MineShipDefenceRuntime::Saucer high, low, sameY;
    high.Id = 5, high.Position = {0, 100};
    low.Id = 9, low.Position = {0, -50};
    sameY.Id = 2, sameY.Position = {40, 100};
    // A negative result means drawn earlier, so the saucer higher up lies behind. At equal height
    // the smaller id is drawn first, which keeps the order the same from frame to frame.
    EXPECT_LT(MineShipDefenceRuntime::CompareSaucerRenderOrder(high, low), 0);
    EXPECT_GT(MineShipDefenceRuntime::CompareSaucerRenderOrder(low, high), 0);
    EXPECT_GT(MineShipDefenceRuntime::CompareSaucerRenderOrder(high, sameY), 0);
    EXPECT_EQ(MineShipDefenceRuntime::CompareSaucerRenderOrder(high, high), 0);
}

TEST(ShipDefenceAttackClock, SlotsRescaleBlockAndFire) {
    Quillfen::UI::MineDefenceAttackClock clock;
    clock.Reset(10);
    EXPECT_FALSE(clock.IsDue(0, 10.1));
    EXPECT_TRUE(clock.IsDue(0, 10.12));
    // Slot 3 is not due however late it gets; the checks below use slots 0 to 2.
    EXPECT_FALSE(clock.IsDue(3, 100));
    clock.UpdateSlot(0, 10.12, 0.5, true);
    // Fired takes no time, so it counts on from the moment the slot was due, 10.12 + 0.5, and a
    // late frame does not slow the rate of fire.
    clock.Fired(0);
    EXPECT_DOUBLE_EQ(clock.Due(0), 10.62);
    clock.UpdateSlot(0, 10.32, 1.0, true);  // 0.3 s left of 0.5 becomes 0.6 s of 1.0
    EXPECT_NEAR(clock.Due(0), 10.92, 1e-9);
    for (double bad : {0.0, -2.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        // An interval that is zero, negative, NaN or infinite is replaced by 1 second.
        clock.UpdateSlot(1, 0, bad, true);
        EXPECT_EQ(clock.Interval(1), 1.0) << bad;
    }
    clock.UpdateSlot(2, 50, 0.001, false);  // clamped to 0.02; blocked: due one interval on
    EXPECT_DOUBLE_EQ(clock.Interval(2), 0.02);
    EXPECT_DOUBLE_EQ(clock.Due(2), 50.02);
    // A blocked slot is due again after its interval or 0.12 s, whichever is shorter. Here that is
    // 50 + 0.12 despite the interval of 3, and above it was 50 + 0.02.
    clock.UpdateSlot(2, 50, 3, false);
    EXPECT_DOUBLE_EQ(clock.Due(2), 50.12);
    // At 60 the slot is long overdue. Its missed shots are dropped and it starts again one full
    // interval on, 60 + 3, instead of firing them in a burst.
    clock.DiscardBacklog(2, 60);
    EXPECT_DOUBLE_EQ(clock.Due(2), 63);
}

TEST_F(ShipDefenceRuntimeTest, BeginRefusesWithoutARunningControllerOrRoom) {
    EXPECT_FALSE(runtime->Begin(&Mine(), enemy, ship, canvas, safeArea, {}, {}, effects, environment));
    EXPECT_TRUE(logs->Contains("Ship Defence wave needs its authored saucer, ship, FX layer and art catalog."));
    ASSERT_TRUE(Mine().StartRun(false));
    // The wall covers -950 to 950. Given as top UI, it leaves 10 units above the canvas's lower
    // edge, far less than the insets of the band need.
    auto* wall = Box("wall", safeArea, {0, 0}, {1080, 1900});
    EXPECT_FALSE(runtime->Begin(&Mine(), enemy, ship, canvas, safeArea, {wall}, {}, effects, environment));
    EXPECT_TRUE(logs->Contains("Ship Defence has no clear spawn band between its authored top and bottom UI."));
    EXPECT_FALSE(runtime->IsActive());
    // A refused Begin must leave the scene as it was, so the saucer template is still showing.
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
}

TEST_F(ShipDefenceRuntimeTest, BandSitsBetweenTheHudAndTheButtonsAndStageArtIsSwappedAndRestored) {
    const auto sceneShip = shipImage->sprite;
    ASSERT_TRUE(StartWave());
    // The HUD's bottom edge is 760, the buttons' top -660; the band is inset by 0.55 x 150.
    EXPECT_NEAR(runtime->SpawnBand().yMax(), 760 - 82.5, 1e-3);
    EXPECT_NEAR(runtime->SpawnBand().yMin(), -660 + 82.5, 1e-3);
    // The authored saucer serves as the template and is hidden while the wave runs; End shows it
    // again.
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_EQ(shipImage->sprite, Sprite("MineDefence.Ship1"));
    auto replaced = Sprite("MineDefence.Ship2");
    environment->sprite = replaced;  // the screen changed it meanwhile: it stays
    runtime->End();
    EXPECT_EQ(shipImage->sprite, sceneShip);
    // End puts a sprite back only where the image still shows the one the wave gave it, so a later
    // change by the screen survives.
    EXPECT_EQ(environment->sprite, replaced);
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
}

TEST_F(ShipDefenceRuntimeTest, ImpactPointLiesOnTheStageAreaInsideTheDrawnShip) {
    ASSERT_TRUE(StartWave());
    // The ship sprite is 600x360 in a 460x276 box (same aspect); the area's right end is at 0.65.
    const Engine::Rect b = runtime->BoundsInCanvas(ship);
    // The shot comes in level with the middle of the area, so it meets the area's right end
    // without changing height: -230 + 0.65 x 460 = 69.
    const Vector2 p = runtime->GetShipImpactPoint({b.xMax() + 400, b.yMin() + 0.52f * b.height});
    EXPECT_NEAR(p.x, b.xMin() + 0.65f * b.width, 0.5);
    EXPECT_NEAR(p.y, b.yMin() + 0.52f * b.height, 0.5);
    // A wider box letterboxes the sprite: the area is measured inside the drawn picture.
    ship->SetSizeDelta({920, 276});
    const Vector2 q = runtime->GetShipImpactPoint({2000, b.yMin() + 0.52f * b.height});
    // The picture is still drawn 276 x 600 / 360 = 460 wide, so the right end stays 0.15 x 460 =
    // 69 from the ship's centre. Measured on the box it would be 0.15 x 920 = 138.
    EXPECT_NEAR(q.x, ship->position().x - canvas->position().x + (0.65f - 0.5f) * 460, 0.5);
}

TEST_F(ShipDefenceRuntimeTest, AWonWaveEndsSilentlyAndPaysTheKills) {
    int failed = 0;
    runtime->RuntimeFailed().Add([&] { ++failed; });
    ASSERT_TRUE(StartWave());
    const double money = Balance(Quillfen::Data::CurrencyType::Money);
    // The last saucer appears after about 58.5 s, so 90 s leaves time for it to fly in and be hit.
    // The damage is far above the stage's health of 419, so one hit kills.
    RunWithSquad(90, 1e9);
    ASSERT_FALSE(Mine().IsRunning());
    EXPECT_TRUE(Mine().RunWon());
    EXPECT_EQ(Mine().EnemiesDestroyed(), 40);
    EXPECT_GT(Balance(Quillfen::Data::CurrencyType::Money), money);
    // The 40th saucer comes no earlier than 39 spawn intervals in.
    EXPECT_GE(Mine().LastResult()->Timer, 39 * 1.5);
    // The loop above stops on the hit that wins the wave. The runtime notices the closed run on
    // its next frame and ends itself, without raising RuntimeFailed.
    RunFrames(1);
    EXPECT_FALSE(runtime->IsActive());
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(runtime->TryPlayShipDestruction(Mine().LastResult(), [] {}));
}

TEST_F(ShipDefenceRuntimeTest, SaucersParkFireOnTheirClockAndALossPlaysTheDestruction) {
    ASSERT_TRUE(StartWave());
    // The screen ends the wave from the completion event, inside the bolt loop: nothing may touch
    // the emptied lists afterwards.
    Mine().RunCompleted().Add([&](const MinigameRunResultPtr&) { runtime->End(); });
    RunWithSquad(3, 0);
    // Saucers come at 0, 1.5 and 3 s, and the third may fall on either side of the last frame, so
    // both 2 and 3 are accepted.
    ASSERT_GE(runtime->Saucers().size(), 2u);  // one at once, then one per 1.5 s
    ASSERT_LE(runtime->Saucers().size(), 3u);
    RunWithSquad(40, 0);
    EXPECT_LT(Mine().ShipHealth(), 100);
    RunWithSquad(400, 0);
    ASSERT_FALSE(Mine().IsRunning());
    EXPECT_FALSE(Mine().RunWon());
    EXPECT_EQ(Mine().ShipHealth(), 0);
    // The completion handler has already called End, so no further frame is needed here.
    EXPECT_FALSE(runtime->IsActive());
    EXPECT_TRUE(runtime->Shots().empty());
}

TEST_F(ShipDefenceRuntimeTest, ShipDestructionShakesFadesAndCallsBackOnce) {
    ASSERT_TRUE(StartWave());
    EXPECT_FALSE(runtime->TryPlayShipDestruction(Mine().LastResult(), [] {}));  // still running
    // No hits are dealt, so the ship is shot down. The call returns as soon as that happens, which
    // leaves the runtime active for the destruction.
    RunWithSquad(600, 0);
    ASSERT_FALSE(Mine().IsRunning());
    ASSERT_TRUE(runtime->IsActive());  // the frame that ends the wave silently has not come yet
    int completed = 0;
    // The resting place is noted before the shaking starts to move the ship.
    const Vector3 home = ship->localPosition();
    ASSERT_TRUE(runtime->TryPlayShipDestruction(Mine().LastResult(), [&] { ++completed; }));
    EXPECT_TRUE(runtime->Shots().empty());
    // A second request while the destruction plays is accepted but does not start it again:
    // `completed` ends at 1 after both calls.
    EXPECT_TRUE(runtime->TryPlayShipDestruction(Mine().LastResult(), [&] { ++completed; }));
    RunFrames(6);
    EXPECT_TRUE(runtime->DestructionPlaying());
    EXPECT_NE(ship->localPosition().x, home.x);
    // With the 6 frames above this makes 66 frames, or 1.1 s, by which time the effect is over,
    // the callback has run and the ship's place and opacity are restored.
    RunFrames(60);
    EXPECT_FALSE(runtime->DestructionPlaying());
    EXPECT_FALSE(runtime->IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ship->localPosition().x, home.x);
    EXPECT_EQ(shipImage->color().a, 1);
}

TEST_F(ShipDefenceRuntimeTest, ABoltOfAKilledSaucerDealsNoDamageAndEdgeSaucersCannotBeHit) {
    ASSERT_TRUE(StartWave());
    const auto run = Mine().LastResult();
    RunFrames(1);  // the first saucer appears beyond the screen's edge: no hit lands yet
    ASSERT_EQ(runtime->Saucers().size(), 1u);
    EXPECT_FALSE(runtime->CanTargetEnemy(runtime->Saucers()[0]->Id));
    EXPECT_FALSE(runtime->ApplyPlayerHit(run, runtime->Saucers()[0]->Id, 1e12));
    EXPECT_EQ(Mine().EnemiesDestroyed(), 0);
    // Run until the first bolt is in the air, then kill its saucer.
    for (int i = 0; i < 60 * 40 && runtime->Shots().empty(); ++i) RunFrames(1);
    ASSERT_FALSE(runtime->Shots().empty());
    const int source = runtime->Shots().front()->SourceId;
    // DamageAt stays below zero until the bolt has struck. Killing the saucer later than that
    // would not show that its bolt is cancelled.
    ASSERT_LT(runtime->Shots().front()->DamageAt, 0);  // still flying
    ASSERT_TRUE(runtime->ApplyPlayerHit(run, source, 1e12));
    // Bolts are checked against their saucer when the frame runs, so the dead saucer's bolt
    // disappears here and the ship keeps its full health.
    RunFrames(1);
    for (const auto& shot : runtime->Shots()) EXPECT_NE(shot->SourceId, source);
    EXPECT_EQ(Mine().ShipHealth(), 100);
    // A saucer still flying in from the edge is not targetable.
    for (const auto& s : runtime->Saucers()) {
        const Engine::Rect b = runtime->BoundsInCanvas(s->Image->rectTransform());
        // A saucer must be at least 20 units inside the left and right edges of the visible area
        // before it can be hit.
        if (b.xMin() < runtime->VisibleBattleBounds().xMin() + 20 || b.xMax() > runtime->VisibleBattleBounds().xMax() - 20) {
            EXPECT_FALSE(runtime->ApplyPlayerHit(run, s->Id, 1)) << s->Id;
        }
    }
    EXPECT_FALSE(runtime->ApplyPlayerHit(std::make_shared<Quillfen::Minigames::MinigameRunResult>(), source, 1));
}

TEST_F(ShipDefenceRuntimeTest, ActorsSlideAroundTheHullOrArePushedOut) {
    ASSERT_TRUE(StartWave());
    const Vector2 centre = runtime->ShipBounds().center();
    // The hull is treated as an ellipse grown by the actor's radius of 55, so the actor's centre
    // can be tested as a single point.
    const float a = runtime->ShipBounds().width / 2 + 55;
    // The start lies 5 units outside the grown ellipse and 1 unit above its middle, so a step of
    // 40 to the right would end about 35 units inside.
    const Vector3 start = World({centre.x - a - 5, centre.y + 1});
    const Vector2 slid = runtime->ActorPositionInCanvas(runtime->MoveActor(start, {40, 0}, 55, true));
    const Vector2 pushed = runtime->ActorPositionInCanvas(runtime->MoveActor(start, {40, 0}, 55, false));
    EXPECT_GT(std::abs(slid.y - centre.y), 30);  // went along the tangent
    // Sliding turns the step along the hull but keeps its length, so the actor does not slow down
    // at the ship.
    EXPECT_NEAR((slid - runtime->ActorPositionInCanvas(start)).magnitude(), 40, 1);
    const float b = runtime->ShipBounds().height / 2 + 55;
    const Vector2 o = pushed - centre;
    EXPECT_NEAR(o.x * o.x / (a * a) + o.y * o.y / (b * b), 1, 1e-3);  // on the grown ellipse
    // A point far outside is brought to the corner of the spawn band, held in by the actor's
    // radius of 35 on both axes.
    const Vector2 clamped = runtime->ActorPositionInCanvas(runtime->ClampActorPosition(World({5000, 5000}), 35));
    EXPECT_NEAR(clamped.x, runtime->SpawnBand().xMax() - 35, 1e-2);
    EXPECT_NEAR(clamped.y, runtime->SpawnBand().yMax() - 35, 1e-2);
}

// Renders a wave in progress and the destruction to PNG for a look by eye (QUILLFEN_SHOTS=dir).
TEST_F(ShipDefenceRuntimeTest, RendersAWaveInProgress) {
    const char* dir = std::getenv("QUILLFEN_SHOTS");
    if (!dir) GTEST_SKIP() << "set QUILLFEN_SHOTS to a folder to write the screenshots";
    ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920));
    ASSERT_TRUE(StartWave());
    // After 14 s about ten saucers have appeared, one at the start and one every 1.5 s, and with
    // damage 0 they are all still there.
    RunWithSquad(14, 0);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((std::filesystem::path(dir) / "ship-defence-wave.png").string()));
    RunWithSquad(600, 0);
    ASSERT_TRUE(runtime->TryPlayShipDestruction(Mine().LastResult(), [] {}));
    // 14 frames are roughly 0.23 s, which catches the destruction while it is still playing.
    RunFrames(14);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((std::filesystem::path(dir) / "ship-defence-destruction.png").string()));
}

}  // namespace
