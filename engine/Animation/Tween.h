#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Animation/Ease.h"
#include "engine/Core/Object.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };

namespace Detail {
// Drives one value: captures where it starts when the tween starts, then applies eased progress.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Capture() = 0;
    virtual void Apply(float eased) = 0;
    // Called when the tween is gone: a driver may keep itself for the next tween of its kind.
    virtual void Recycle(std::unique_ptr<TweenDriver> self) { self.reset(); }
};

template <typename T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(end), end_(end) {}
    // A driver from the spares when there is one, so a tween started every few frames allocates none.
    static std::unique_ptr<TweenDriver> Make(std::function<T()> getter, std::function<void(T)> setter, T end) {
        auto& spares = Spares();
        if (spares.empty()) return std::make_unique<ValueDriver>(std::move(getter), std::move(setter), end);
        std::unique_ptr<ValueDriver> driver = std::move(spares.back());
        spares.pop_back();
        driver->getter_ = std::move(getter);
        driver->setter_ = std::move(setter);
        driver->start_ = driver->end_ = end;
        return driver;
    }
    void Capture() override {
        if (getter_) start_ = getter_();
    }
    void Apply(float eased) override {
        if (setter_) setter_(start_ + (end_ - start_) * eased);
    }
    void Recycle(std::unique_ptr<TweenDriver> self) override {
        getter_ = nullptr;
        setter_ = nullptr;
        Spares().emplace_back(static_cast<ValueDriver*>(self.release()));
    }

private:
    // Never destroyed: tweens may still be collected while statics are torn down.
    static std::vector<std::unique_ptr<ValueDriver>>& Spares() {
        static auto* spares = new std::vector<std::unique_ptr<ValueDriver>>();
        return *spares;
    }
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_;
    T end_;
};
}  // namespace Detail

class Sequence;

// A handle to a running tween. It is a small value: copy it freely. Once the tween is killed or
// has finished, every handle to it reads empty and every call on it does nothing.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // true: runs on unscaled time, so it keeps going while the game clock is paused or slowed.
    Tween& SetUpdate(bool unscaledTime);
    // The tween ends quietly (no callbacks) once the target is destroyed.
    Tween& SetTarget(const Object* target);
    // loops < 0 repeats forever; 1 plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnStart(std::function<void()> call);
    Tween& OnUpdate(std::function<void()> call);
    Tween& OnComplete(std::function<void()> call);
    // Runs whenever the tween goes away: completed, killed, or its target destroyed.
    Tween& OnKill(std::function<void()> call);

    void Pause();
    void Play();
    // Without complete the value stays where it is and no completion callback runs;
    // with it the value jumps to the end and the completion callback runs.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    float Duration() const;
    // Seconds played, excluding the delay.
    float Elapsed() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.slot_ == b.slot_ && a.serial_ == b.serial_; }

protected:
    friend class TweenManager;
    friend class Sequence;
    friend class Tweens;
    Tween(uint32_t slot, uint32_t serial) : slot_(slot), serial_(serial) {}
    uint32_t slot_ = 0;
    uint32_t serial_ = 0;  // 0 = empty
};

// Tweens played one after another as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    // The tween leaves the top level and plays as part of this sequence: its own delay is kept, and
    // it runs on the sequence's clock (SetUpdate on the sequence, not on the step).
    Sequence& Append(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);

private:
    friend class Tweens;
    explicit Sequence(Tween t) : Tween(t) {}
};

// Creating, querying and advancing tweens. The frame loop advances them after LateUpdate.
class Tweens {
public:
    template <typename T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
        return Create(Detail::ValueDriver<T>::Make(std::move(getter), std::move(setter), end), duration);
    }
    // A tween with no value: only its timing and callbacks.
    static Tween Delay(float seconds, std::function<void()> onComplete = {});
    static class Sequence Sequence();

    // Kills every tween of the target; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    static int ActiveCount();
    static bool IsTweening(const Object* target);

    // Advances every tween by the given game and real seconds (the frame loop passes the frame's).
    static void Update(double deltaTime, double unscaledDeltaTime);

    static Tween Create(std::unique_ptr<Detail::TweenDriver> driver, float duration);
    // Forgets every tween without running any callback (the world they belonged to is gone).
    static void DropAll();
};

}  // namespace Engine
