/*
 * Exercises the UI particle emitter by running frames of fixed length and counting or inspecting
 * live particles. Emitters come from one factory that leaves them stopped, empty and without a
 * steady rate, so the particles a test sees come from the bursts, rates and Emit calls it sets up.
 * Early tests cover emission and the life of a particle, later ones hierarchies, state changes and
 * bad settings. The last one renders offscreen and reads pixels back.
 */
#include "engine/Animation/UIParticleEmitter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/Render/Renderer.h"
#include "tests/engine/UI/UITestSupport.h"

using namespace Engine;

namespace {

class UIParticleEmitterTest : public Engine::Testing::UITest {
protected:
    // Without a parent the emitter gets a canvas of its own; with one it joins that hierarchy,
    // which the sub-emitter and main-emitter tests rely on. Equal lower and upper lifetimes make
    // the moment of death predictable, and the fixed seed keeps random choices repeatable.
    UIParticleEmitter* Emitter(const char* name, Transform* parent = nullptr) {
        if (!parent) parent = MakeCanvas()->transform();
        auto* e = Rect(name, parent)->gameObject()->AddComponent<UIParticleEmitter>();
        e->Stop(false, ParticleStopBehavior::StopEmittingAndClear);  // tests start it themselves
        e->emissionRate = 0.f;
        e->startLifetime = {5.f, 5.f};
        e->randomSeed = 7;
        return e;
    }
};

TEST_F(UIParticleEmitterTest, BurstsGoOffAtTheirTimesAndCycles) {
    UIParticleEmitter* e = Emitter("Confetti");
    e->looping = false;
    e->duration = 1.f;
    // The second burst fires 10 at 0.5 s and repeats once 0.1 s later, so the total grows from 30
    // to 40 to 50.
    e->bursts = {{0.f, 30, 1, 0.f}, {0.5f, 10, 2, 0.1f}};
    e->Play();
    EXPECT_TRUE(e->isPlaying());
    // The counts are cumulative. After five frames the clock has only reached 0.5 s and the total
    // is still 30; the sixth frame passes that time and fires the burst.
    const std::pair<int, int> steps[] = {{1, 30}, {4, 30}, {1, 40}, {1, 50}, {10, 50}};  // frames of 0.1 s
    for (auto [frames, count] : steps) {
        RunFrames(frames, 0.1);
        EXPECT_EQ(e->particleCount(), count);
    }
    // Emission ended with the 1 s duration, but the emitter stays alive as long as particles do.
    EXPECT_FALSE(e->isEmitting());
    EXPECT_TRUE(e->IsAlive());
    RunFrames(50, 0.1);  // the five-second lives run out
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_TRUE(e->isStopped());
}

TEST_F(UIParticleEmitterTest, EmissionRateLoopsAndIsCappedByTheParticleLimit) {
    UIParticleEmitter* e = Emitter("Sparks");
    // Far longer than the test, so no death disturbs the count.
    e->startLifetime = {100.f, 100.f};
    e->emissionRate = 10.f;
    e->duration = 1.f;
    e->bursts = {{0.f, 2, 1, 0.f}};  // again at the start of every cycle
    e->Play();
    RunFrames(25, 0.1);
    // 2.5 s at 10 per second gives 25, and the cycles starting at 0, 1 and 2 s add 2 each.
    EXPECT_EQ(e->particleCount(), 25 + 6);
    e->maxParticles = 40;
    RunFrames(30, 0.1);
    EXPECT_EQ(e->particleCount(), 40);
}

TEST_F(UIParticleEmitterTest, ParticlesMoveFallAndDie) {
    UIParticleEmitter* e = Emitter("Shot");
    // Falls between the tenth and eleventh frame, so rounding in the summed steps cannot shift the
    // death to another frame.
    e->startLifetime = {1.05f, 1.05f};
    e->startSpeed = {100.f, 100.f};
    e->direction = 0.f;
    e->gravity = {0.f, -100.f};
    e->Emit(1);
    RunFrames(10, 0.1);
    ASSERT_EQ(e->particleCount(), 1);
    // A reference into the emitter's own storage; read it before the next frame runs, since the
    // particle dies there.
    const auto& p = e->particles()[0];
    EXPECT_NEAR(p.position.x, 100.f, 1e-3);
    // The exact fall after 1 s is 50. Steps of 0.1 s that update velocity before position give 55,
    // and the bounds leave room for both.
    EXPECT_LT(p.position.y, -45.f);  // about half of g t^2
    EXPECT_GT(p.position.y, -60.f);
    RunFrames(1, 0.1);
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(UIParticleEmitterTest, SizeAndColourChangeOverALife) {
    UIParticleEmitter* e = Emitter("Puff");
    e->startLifetime = {1.f, 1.f};
    e->startSpeed = {0.f, 0.f};
    e->startSize = {20.f, 20.f};
    e->sizeOverLifetimeStart = 1.f;
    e->sizeOverLifetimeEnd = 0.f;
    e->colorOverLifetimeEnd = Color::white.WithAlpha(0.f);
    e->Emit(1);
    RunFrames(1, 0.5);
    const auto& mesh = e->GetMesh();
    ASSERT_EQ(mesh.size(), 1u);
    ASSERT_EQ(mesh[0].mesh.vertices.size(), 4u);
    const auto& v = mesh[0].mesh.vertices;
    // Vertices 0 and 2 are opposite corners of the quad, so their x difference is its width: 20 *
    // 0.5 = 10.
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 10.f, 1e-3);  // half its start size at half its life
    EXPECT_NEAR(v[0].color.a, 0.5f, 1e-3);
}

TEST_F(UIParticleEmitterTest, PlayAndStopReachChildrenButSubEmittersOnlyFireWhenTriggered) {
    UIParticleEmitter* root = Emitter("Fireworks");
    root->bursts = {{0.f, 3, 1, 0.f}};
    root->startLifetime = {0.2f, 0.2f};
    root->startSpeed = {0.f, 0.f};
    root->looping = false;
    UIParticleEmitter* trail = Emitter("Trail", root->transform());
    trail->emissionRate = 10.f;
    UIParticleEmitter* pop = Emitter("Pop", root->transform());
    pop->emissionRate = 100.f;  // would emit on its own if it were played
    static_cast<RectTransform*>(pop->transform())->SetAnchoredPosition({100.f, 0.f});
    // Listing pop here is what keeps Play(true) from starting it, although it is a child just like
    // trail.
    root->subEmitters = {{pop, SubEmitterTrigger::Death, 4}};
    root->Play(true);
    EXPECT_TRUE(trail->isPlaying());
    EXPECT_FALSE(pop->isPlaying());
    RunFrames(3, 0.1);
    EXPECT_EQ(root->particleCount(), 0);
    // Three deaths with four particles each. Had pop also been playing, its rate would have added
    // about 30.
    EXPECT_EQ(pop->particleCount(), 12);
    // The root's particles do not move, so they die at its origin, which is 100 to the left of pop
    // in pop's own space.
    EXPECT_NEAR(pop->particles()[0].position.x, -100.f, 1e-3);  // where its parent particle died
    EXPECT_GT(trail->particleCount(), 0);

    root->Stop(true);
    EXPECT_FALSE(trail->isEmitting());
    EXPECT_GT(trail->particleCount(), 0);  // stopping emission lets live particles finish
    root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root->IsAlive(true));
    EXPECT_TRUE(trail->isStopped());
}

TEST_F(UIParticleEmitterTest, PauseFreezesAndClearEmpties) {
    UIParticleEmitter* e = Emitter("Snow");
    e->emissionRate = 10.f;
    e->Play();
    RunFrames(5, 0.1);
    e->Pause();
    EXPECT_TRUE(e->isPaused());
    // A copy, not a reference, so the later comparison is against the position at the time of the
    // pause.
    Vector2 at = e->particles()[0].position;
    RunFrames(5, 0.1);
    EXPECT_EQ(e->particleCount(), 5);
    EXPECT_EQ(e->particles()[0].position, at);
    e->Play();  // resumes
    RunFrames(5, 0.1);
    EXPECT_EQ(e->particleCount(), 10);
    e->Clear();
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_TRUE(e->isPlaying());
}

TEST_F(UIParticleEmitterTest, MainEmittersAreFoundUnderARootInactiveOnesIncluded) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rootRect = Rect("Victory Confetti", canvas->transform());
    UIParticleEmitter* left = Emitter("Left", rootRect);
    // Sits below another emitter, so it is not a main one. Right counts, because its Holder parent
    // carries no emitter.
    Emitter("Left Glitter", left->transform());
    UIParticleEmitter* right = Emitter("Right", Rect("Holder", rootRect));
    right->gameObject()->SetActive(false);
    auto mains = UIParticleEmitter::MainEmittersUnder(rootRect->gameObject());
    ASSERT_EQ(mains.size(), 2u);
    EXPECT_EQ(mains[0], left);
    EXPECT_EQ(mains[1], right);
    EXPECT_TRUE(UIParticleEmitter::MainEmittersUnder(nullptr).empty());
}

TEST_F(UIParticleEmitterTest, DisablingClearsAndPlayOnAwakeRestarts) {
    UIParticleEmitter* e = Emitter("Glow");
    e->emissionRate = 10.f;
    e->playOnAwake = true;
    e->Play();
    RunFrames(3, 0.1);
    e->gameObject()->SetActive(false);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isPlaying());
    e->gameObject()->SetActive(true);
    EXPECT_TRUE(e->isPlaying());
    // Re-enabling starts a new run and does not resume the old one at 0.3 s.
    EXPECT_FLOAT_EQ(e->time(), 0.f);
}

TEST_F(UIParticleEmitterTest, BadSettingsNeitherHangNorDivideByZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    UIParticleEmitter* e = Emitter("Odd");
    e->duration = 0.f;
    // The first burst repeats at a NaN interval; the second has a NaN time and negative counts.
    e->bursts = {{0.f, 5, 3, nan}, {nan, -4, -1, 0.f}};
    e->startLifetime = {0.f, 0.f};
    e->startSize = {nan, nan};
    e->emissionRate = std::numeric_limits<float>::infinity();
    e->Play();
    RunFrames(1, 0.1);
    EXPECT_FALSE(e->isEmitting());
    (void)e->GetMesh();
    RunFrames(1, 0.1);
    EXPECT_EQ(e->particleCount(), 0);  // zero lifetimes die on their first step

    UIParticleEmitter* fast = Emitter("Fast");
    fast->duration = 1e-6f;
    fast->emissionRate = 5.f;
    fast->maxParticles = 0;
    fast->Play();
    fast->Simulate(1e6f);
    EXPECT_EQ(fast->particleCount(), 0);
    EXPECT_TRUE(fast->isPlaying());
}

TEST_F(UIParticleEmitterTest, AnOffscreenScreenshotShowsABurst) {
    // Everything below reads the rendered image, so the test stops here if no renderer opens.
    ASSERT_TRUE(Renderer::Open(RenderBackend::Offscreen, 270, 480));
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    UIParticleEmitter* e = Emitter("Burst", canvasObject->transform());
    e->looping = false;
    e->bursts = {{0.f, 60, 1, 0.f}};
    e->startSpeed = {80.f, 220.f};
    e->spread = 360.f;
    e->startSize = {10.f, 18.f};
    e->startRotation = {0.f, 90.f};
    e->gravity = {0.f, -200.f};
    e->startColors = {Color(1.f, 0.85f, 0.2f), Color(0.3f, 0.8f, 1.f), Color(1.f, 0.35f, 0.5f)};
    e->colorOverLifetimeEnd = Color::white.WithAlpha(0.3f);
    e->Play();
    // In a third of a second, speeds of 80 to 220 carry particles about 27 to 73 units out, before
    // gravity pulls them down by about 11.
    RunFrames(20, 1.0 / 60.0);
    ASSERT_EQ(e->particleCount(), 60);
    auto path = dataDir() / "particle_burst.png";
    ASSERT_TRUE(Renderer::SaveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    int lit = 0, litFarOut = 0;
    // Every fourth pixel in each direction is enough: 68 * 120 = 8160 samples.
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 270; x += 4) {
            auto px = Renderer::ReadScreenPixel(x, y);
            // Pixels that cannot be read or are nearly black count as background.
            if (!px || px->r + px->g + px->b < 60) continue;
            ++lit;
            // 135, 240 is the centre of the 270 by 480 image.
            if (std::abs(x - 135) > 40 || std::abs(y - 240) > 40) ++litFarOut;
        }
    EXPECT_GT(lit, 40);       // the particles are drawn
    EXPECT_GT(litFarOut, 10);  // and have flown out from the centre
    // The copy is made only when the variable is set, and it replaces an earlier one.
    if (const char* keep = std::getenv("QUILLFEN_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / "particle_burst.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
