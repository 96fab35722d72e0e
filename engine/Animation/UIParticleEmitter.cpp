/*
 * Simulates particles on the CPU and turns them into one quad each for a canvas mesh. UpdateAll
 * runs Advance on the enabled emitters, which first ages and moves the live particles, then works
 * out what the elapsed slice of the cycle emits, through the rate and the bursts. New particles go
 * through Spawn, and births and deaths go through Trigger, which may spawn in other emitters.
 * Playing, paused and emission-done are separate flags, so live particles can outlast emission.
 */
#include "engine/Animation/UIParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Animation/AnimationLoop.h"
#include "engine/Animation/FrameList.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Sprite.h"

namespace Engine {

namespace {

Detail::FrameList<UIParticleEmitter>& Enabled() {
    static Detail::FrameList<UIParticleEmitter> emitters;
    return emitters;
}
// Advances on each unseeded play, so emitters started in the same frame still get different
// sequences.
uint32_t seedCounter = 0;
// Sub-emitters may feed each other; a cycle must not recurse without end.
int triggerDepth = 0;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
// Limits only the memory taken up front. A larger maxParticles still holds, and the vector grows
// as needed.
constexpr int kMaxReserve = 10000;

// Negative, NaN and infinite times become zero, so one bad setting cannot poison the running
// clock.
double Seconds(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }
float Finite(float v) { return std::isfinite(v) ? v : 0.f; }

Vector2 Rotate(Vector2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

UIParticleEmitter::UIParticleEmitter() { raycastTarget = false; }

// A xorshift generator: the state must not be zero, or it would stay zero. The top 24 bits fit a
// float exactly, so the result lies in [0, 1) and never reaches 1.
float UIParticleEmitter::Next01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / 16777216.f;
}

// Takes one draw even when min equals max, so changing a range does not shift the later draws of a
// seeded pattern. Reversed bounds work as well.
float UIParticleEmitter::Pick(MinMax range) {
    float a = Finite(range.min), b = Finite(range.max);
    return a + (b - a) * Next01();
}

std::vector<UIParticleEmitter*> UIParticleEmitter::Family(bool withChildren) const {
    auto* self = const_cast<UIParticleEmitter*>(this);
    if (!withChildren || !gameObject()) return {self};
    return gameObject()->GetComponentsInChildren<UIParticleEmitter>(true);
}

void UIParticleEmitter::Play(bool withChildren) {
    std::vector<UIParticleEmitter*> family = Family(withChildren);
    for (UIParticleEmitter* e : family) {
        bool servesAsSub = false;
        // Only emitters within this family are searched for a link, and a link to itself does not
        // count. The emitter Play was called on starts even if it serves as a sub-emitter.
        for (UIParticleEmitter* other : family)
            for (const SubEmitter& s : other->subEmitters)
                if (other != e && s.emitter.get() == e) servesAsSub = true;
        if (e == this || !servesAsSub) e->PlaySelf();
    }
}

void UIParticleEmitter::PlaySelf() {
    // Resuming keeps the clock, the carry and the random state as they were.
    if (paused_) {
        paused_ = false;
        return;
    }
    // An emitter that is still emitting is left alone. One that has finished but still has live
    // particles starts a new run and keeps them.
    if (playing_ && !emissionDone_) return;
    playing_ = true;
    emissionDone_ = false;
    // The delay is stored as negative time. With a delay of 0.5 and steps of 0.2 the clock goes
    // -0.3, -0.1, 0.1, and only the last 0.1 seconds emit.
    time_ = -Seconds(startDelay);
    emitCarry_ = 0;
    random_ = randomSeed != 0 ? randomSeed : 0x9e3779b9u * ++seedCounter;
    if (random_ == 0) random_ = 1;
    particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, kMaxReserve)));
}

void UIParticleEmitter::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (UIParticleEmitter* e : Family(withChildren)) {
        // Without clearing, the remaining particles live on, because Advance moves them before it
        // looks at playing_. Dropping the pause lets them finish.
        e->playing_ = false;
        e->paused_ = false;
        e->emissionDone_ = true;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) e->particles_.clear();
        e->SetVerticesDirty();
    }
}

void UIParticleEmitter::Pause(bool withChildren) {
    // An idle emitter is not marked paused, or its next Play would count as a resume and start
    // nothing.
    for (UIParticleEmitter* e : Family(withChildren))
        if (e->playing_ || !e->particles_.empty()) e->paused_ = true;
}

void UIParticleEmitter::Clear(bool withChildren) {
    for (UIParticleEmitter* e : Family(withChildren)) {
        e->particles_.clear();
        e->SetVerticesDirty();
    }
}

void UIParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn({}, true);
    SetVerticesDirty();
}

// Takes the whole time as a single step, so particles emitted within it begin at age zero. A
// paused emitter does not move.
void UIParticleEmitter::Simulate(float seconds) {
    Advance(seconds);
    SetVerticesDirty();
}

bool UIParticleEmitter::isEmitting() const { return playing_ && !paused_ && !emissionDone_; }

bool UIParticleEmitter::IsAlive(bool withChildren) const {
    for (const UIParticleEmitter* e : Family(withChildren))
        if (e->isEmitting() || !e->particles_.empty()) return true;
    return false;
}

bool UIParticleEmitter::IsMainEmitter() const {
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<UIParticleEmitter>()) return false;
    return true;
}

std::vector<UIParticleEmitter*> UIParticleEmitter::MainEmittersUnder(const GameObject* root) {
    if (!root) return {};
    std::vector<UIParticleEmitter*> all = root->GetComponentsInChildren<UIParticleEmitter>(true);
    std::erase_if(all, [](UIParticleEmitter* e) { return !e->IsMainEmitter(); });
    return all;
}

void UIParticleEmitter::Spawn(Vector2 at, bool atShape) {
    // When full, the new particle is dropped and no Birth trigger fires.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    if (atShape) at += Vector2{(Next01() - 0.5f) * Finite(shapeSize.x), (Next01() - 0.5f) * Finite(shapeSize.y)};
    p.position = at;
    // With direction 90 and spread 30, angles run from 75 up to just under 105.
    float angle = Finite(direction) + (Next01() - 0.5f) * Finite(spread);
    p.velocity = Rotate({Pick(startSpeed), 0.f}, angle);
    p.lifetime = Pick(startLifetime);
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    if (!startColors.empty()) {
        // With three colours a draw of 0.7 gives 2.1, so index 2.
        auto i = static_cast<size_t>(Next01() * static_cast<float>(startColors.size()));
        p.color = startColors[std::min(i, startColors.size() - 1)];
    } else {
        p.color = startColor;
    }
    particles_.push_back(p);
    Trigger(SubEmitterTrigger::Birth, at);
}

void UIParticleEmitter::Trigger(SubEmitterTrigger trigger, Vector2 at) {
    // The depth is shared by all emitters and allows five nested levels, which ends a cycle of
    // sub-emitters.
    if (subEmitters.empty() || triggerDepth > 4 || !transform()) return;
    ++triggerDepth;
    for (const SubEmitter& s : subEmitters) {
        UIParticleEmitter* sub = s.emitter.get();
        if (s.trigger != trigger || !sub || sub == this || !sub->transform()) continue;
        // Emitters simulate in their own local space, so the point goes through world space to
        // land at the same spot.
        Vector3 world = transform()->TransformPoint({at.x, at.y, 0.f});
        Vector3 local = sub->transform()->InverseTransformPoint(world);
        // Spawns directly, without checking whether the sub-emitter is playing.
        for (int i = 0; i < s.count; ++i) sub->Spawn({local.x, local.y}, false);
        sub->SetVerticesDirty();
    }
    --triggerDepth;
}

void UIParticleEmitter::EmitBursts(double from, double to) {
    for (const ParticleBurst& b : bursts) {
        int cycles = std::max(1, b.cycles);
        double interval = Seconds(b.interval);
        for (int c = 0; c < cycles; ++c) {
            // Time 0.2, three cycles and interval 0.1 give bursts at 0.2, 0.3 and 0.4. Repeats
            // that fall past the end of the emission cycle are not carried into the next one.
            double at = Seconds(b.time) + c * interval;
            // The window is half-open, so a burst on the border of two steps fires once.
            if (at >= from && at < to)
                for (int i = 0; i < b.count; ++i) Spawn({}, true);
        }
    }
}

void UIParticleEmitter::Advance(double seconds) {
    if (paused_) return;
    double dt = Seconds(seconds);
    auto fdt = static_cast<float>(dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += fdt;
        // Written as a negation so that a NaN age or lifetime also ends the particle.
        if (!(p.age < p.lifetime)) {
            // The position is copied first because the last particle then overwrites this slot.
            // The index stays put so that the moved particle gets its own step.
            Vector2 at = p.position;
            p = particles_.back();
            particles_.pop_back();
            Trigger(SubEmitterTrigger::Death, at);
            continue;
        }
        // Velocity changes before position: at speed 100 with gravity -50 and a step of 0.1, the
        // particle moves 9.5, not 10.
        p.velocity += Vector2{Finite(gravity.x), Finite(gravity.y)} * fdt;
        p.position += p.velocity * fdt;
        p.rotation += p.angularVelocity * fdt;
        ++i;
    }
    if (!playing_) return;
    if (!emissionDone_) {
        double cycle = Seconds(duration);
        double before = time_;
        time_ += dt;
        if (time_ > 0 || (before >= 0 && cycle == 0)) {
            if (cycle == 0) {
                // Nothing to repeat over: the bursts go off once and emission ends.
                EmitBursts(0, 1e-9);
                emissionDone_ = true;
            } else {
                // With duration 1, rate 10 and looping, a 0.3 step from 0.9 covers 0.9 to 1 and
                // then 0 to 0.2, giving 1 + 2 particles.
                double from = std::max(0.0, before);
                // A huge step over a tiny cycle would spin; past a thousand cycles the rest is dropped.
                for (int guard = 0; !emissionDone_ && guard < 1000; ++guard) {
                    double to = std::min(time_, cycle);
                    emitCarry_ += Seconds(emissionRate) * (to - from);
                    // The tiny extension lets a burst set exactly at the cycle's end fire.
                    EmitBursts(from, to == cycle ? cycle + 1e-9 : to);
                    // Slack: rates times summed frame times fall a hair short of whole particles.
                    for (; emitCarry_ + 1e-6 >= 1.0; emitCarry_ -= 1.0) Spawn({}, true);
                    if (time_ < cycle) break;
                    if (!looping) {
                        emissionDone_ = true;
                        break;
                    }
                    time_ -= cycle;
                    from = 0;
                }
            }
        }
    }
    // Playing lasts until the final particle has died, not just until emission ends.
    if (emissionDone_ && particles_.empty()) playing_ = false;
}

void UIParticleEmitter::OnPopulateMesh(VertexHelper& vh) {
    Vector2 uvMin{0.f, 0.f}, uvMax{1.f, 1.f};
    if (sprite && sprite->texture()) {
        Vector2 size{static_cast<float>(sprite->texture()->width()), static_cast<float>(sprite->texture()->height())};
        // Pixels become texture fractions: a rect from 64 to 128 in a 256-wide texture spans 0.25
        // to 0.5.
        uvMin = sprite->textureRect().min() / size;
        uvMax = sprite->textureRect().max() / size;
    }
    const Color tint = color();
    for (const Particle& p : particles_) {
        float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
        // Size 16 with multipliers from 1 to 0 has a half-width of 4 at mid-life.
        float half = 0.5f * p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * life);
        Color c = p.color * Color::LerpUnclamped(colorOverLifetimeStart, colorOverLifetimeEnd, life) * tint;
        Vector2 corner[4] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
        Vector2 uv[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
        UIVertex quad[4];
        for (int k = 0; k < 4; ++k) {
            Vector2 at = p.position + Rotate(corner[k], p.rotation);
            quad[k] = {{at.x, at.y, 0.f}, c, uv[k]};
        }
        vh.AddQuad(quad);
    }
}

Texture2D* UIParticleEmitter::mainTexture() const { return sprite ? sprite->texture().get() : nullptr; }

void UIParticleEmitter::OnEnable() {
    AnimationLoop::Ensure();
    Enabled().Add(this);
    if (playOnAwake) PlaySelf();
}

void UIParticleEmitter::OnDisable() {
    // Clears this emitter alone and resets its flags, so enabling it again with playOnAwake begins
    // a fresh run.
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    Enabled().Remove(this);
}

void UIParticleEmitter::OnDestroy() { OnDisable(); }

void UIParticleEmitter::UpdateAll(double deltaTime, double unscaledDeltaTime) {
    Enabled().ForEach([&](UIParticleEmitter* e) {
        bool had = !e->particles_.empty();
        e->Advance(e->useUnscaledTime ? unscaledDeltaTime : deltaTime);
        // Checking the state before the step as well redraws the mesh once after the last particle
        // dies, which removes its quad.
        if (had || !e->particles_.empty()) e->SetVerticesDirty();
    });
}

}  // namespace Engine
