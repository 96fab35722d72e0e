#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Graphic.h"

namespace Engine {

class Sprite;
class UIParticleEmitter;

// A value drawn uniformly between min and max for each particle.
struct MinMax {
    float min = 0.f;
    float max = 0.f;
};

// count particles at time seconds into each cycle of the emitter, repeated cycles times interval apart.
struct ParticleBurst {
    float time = 0.f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class SubEmitterTrigger { Birth, Death };

// Another emitter that emits count particles where a particle of this one is born or dies.
struct SubEmitter {
    Ref<UIParticleEmitter> emitter;
    SubEmitterTrigger trigger = SubEmitterTrigger::Death;
    int count = 5;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Particles drawn on a canvas as sprite quads (one mesh), simulated in the emitter's own
// rectangle space: canvas units, y up, origin at the pivot, angles in degrees (0 = right, 90 = up).
// Driven by the frame loop after LateUpdate; all storage is reserved when the emitter plays.
class UIParticleEmitter : public Graphic {
public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.f;
        float lifetime = 1.f;
        float size = 1.f;
        float rotation = 0.f;
        float angularVelocity = 0.f;
        Color color;
    };

    UIParticleEmitter();

    std::shared_ptr<Sprite> sprite;  // none: plain squares
    float duration = 1.f;            // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;         // plays whenever the emitter becomes enabled
    float startDelay = 0.f;
    MinMax startLifetime{1.f, 1.f};
    MinMax startSpeed{100.f, 100.f};
    MinMax startSize{16.f, 16.f};
    MinMax startRotation{0.f, 0.f};
    MinMax angularVelocity{0.f, 0.f};
    Color startColor = Color::white;
    std::vector<Color> startColors;  // when not empty, each particle takes one of these at random
    float direction = 90.f;
    float spread = 0.f;              // the whole cone: particles leave within direction +- spread / 2
    Vector2 shapeSize;               // particles are born anywhere in this box around the pivot
    Vector2 gravity;                 // units per second squared
    float emissionRate = 10.f;       // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    float sizeOverLifetimeStart = 1.f, sizeOverLifetimeEnd = 1.f;  // multipliers, linear over a life
    Color colorOverLifetimeStart = Color::white, colorOverLifetimeEnd = Color::white;
    bool useUnscaledTime = false;
    uint32_t randomSeed = 0;         // 0: a different pattern each play
    std::vector<SubEmitter> subEmitters;

    // With children: every emitter below too (inactive ones included), except those that serve
    // as sub-emitters of another, which only emit when triggered.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, whether playing or not.
    void Emit(int count);
    // Advances by seconds at once (prewarming, tests).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Emitting or with live particles (below too, with children).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle (the delay not counted).
    float time() const { return static_cast<float>(std::max(0.0, time_)); }

    // No emitter above it: the one to play or stop for a whole effect.
    bool IsMainEmitter() const;
    static std::vector<UIParticleEmitter*> MainEmittersUnder(const GameObject* root);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void UpdateAll(double deltaTime, double unscaledDeltaTime);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    Texture2D* mainTexture() const override;

private:
    std::vector<UIParticleEmitter*> Family(bool withChildren) const;
    void PlaySelf();
    void Advance(double seconds);
    void EmitBursts(double from, double to);
    void Spawn(Vector2 at, bool atShape);
    void Trigger(SubEmitterTrigger trigger, Vector2 at);
    float Next01();
    float Pick(MinMax range);

    std::vector<Particle> particles_;
    double time_ = 0;
    double emitCarry_ = 0;
    uint32_t random_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool emissionDone_ = false;
};

}  // namespace Engine
