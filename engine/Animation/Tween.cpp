/*
 * Runs tweens and sequences from one pool of numbered slots. A handle holds a slot and a serial
 * and is looked up again on each call, so a stale one does nothing. Advance moves a tween's clock,
 * starts it once its delay is over, applies eased progress through its driver and ends it; a
 * sequence drives its children from its own position. Callbacks may create or kill tweens along
 * the way, so an ended state is only marked and queued, and Collect recycles it later.
 */
#include "engine/Animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Animation/AnimationLoop.h"
#include "engine/Core/Application.h"
#include "engine/Core/Time.h"

namespace Engine {

namespace {

// Accumulated frame times land a hair short of a duration; this counts them as arrived.
constexpr double kArrive = 1e-9;

// Negative, NaN and infinite lengths become 0, so the clock arithmetic stays finite.
double Sanitize(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

struct SequenceItem {
    uint32_t child = 0;  // slot of a child tween, or 0 for an interval or a callback
    std::function<void()> call;
    // Seconds from the start of the sequence, before the child's own delay.
    double start = 0;
    bool done = false;
};

struct TweenState {
    uint32_t slot = 0;
    uint32_t serial = 0;  // 0 = free
    std::unique_ptr<Detail::TweenDriver> driver;
    double duration = 0;
    double delay = 0;
    double time = 0;  // seconds since the delay ended; negative while waiting
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    // Ended but not yet recycled: handles no longer find it, while references held by running code
    // stay valid.
    bool gone = false;
    bool inSequence = false;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::shared_ptr<Detail::Life> target;
    // The frame it was made in, or -1 when made outside a frame; Update uses it to hold back the
    // first step.
    int64_t bornFrame = -1;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
    bool isSequence = false;
    std::vector<SequenceItem> items;
    double length = 0;  // sequence: end of its last item
    // The loop a restarting sequence last rewound for.
    int64_t loopIndex = 0;
};

}  // namespace

class TweenManager {
public:
    static TweenManager& Get() {
        static TweenManager manager;
        return manager;
    }

    TweenState* Find(const Tween& t) {
        if (t.serial_ == 0 || t.slot_ >= slots_.size()) return nullptr;
        TweenState* s = slots_[t.slot_].get();
        // The serial tells apart successive users of a slot: a handle with serial 7 finds nothing
        // once the slot was given out again as 12.
        return s->serial == t.serial_ && !s->gone ? s : nullptr;
    }

    Tween Make(std::unique_ptr<Detail::TweenDriver> driver, double duration) {
        // Comes before a slot is taken, because a reinstalled hook drops every tween in the pool
        // and would take the new one with it.
        AnimationLoop::Ensure();
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.push_back(std::make_unique<TweenState>());
        }
        TweenState& s = *slots_[slot];
        s.slot = slot;
        // Skips 0 when the counter wraps, since 0 marks a free slot and an empty handle.
        if (++nextSerial_ == 0) nextSerial_ = 1;
        s.serial = nextSerial_;
        s.driver = std::move(driver);
        s.duration = Sanitize(duration);
        s.bornFrame = Application::inFrame() ? Time::frameCount : -1;
        active_.push_back(slot);
        return Tween(slot, s.serial);
    }

    // Ends a tween. Its storage is recycled later, outside any callback that may still run.
    void Remove(TweenState& s, bool quietly) {
        if (s.gone) return;
        // Set before any callback, so an onKill that kills the same tween again finds nothing to
        // end.
        s.gone = true;
        // Children end with their sequence, and their onKill calls come before the sequence's own.
        for (SequenceItem& item : s.items)
            if (item.child) Remove(*slots_[item.child], quietly);
        if (!quietly && s.onKill) s.onKill();
        graveyard_.push_back(s.slot);
    }

    // The Life record outlasts the object, and its object pointer tells whether the target is
    // still there.
    bool TargetGone(const TweenState& s) const { return s.target && s.target->object == nullptr; }

    void Start(TweenState& s) {
        // Set first, so an onStart that completes the tween does not start it a second time.
        s.started = true;
        // Start values are captured here and not at creation, so changes made during the delay are
        // taken into account.
        if (s.driver) s.driver->Capture();
        if (s.onStart) s.onStart();
    }

    void ApplyProgress(TweenState& s, double progress) {
        if (s.isSequence) {
            // A sequence maps progress straight to a position; its own ease is not applied, only
            // those of its children.
            SequenceGoto(s, progress * s.length);
        } else if (s.driver) {
            s.driver->Apply(Evaluate(s.ease, static_cast<float>(progress)));
        }
    }

    // Plays a sequence's items up to its position; items behind it are finished in order.
    void SequenceGoto(TweenState& seq, double position) {
        for (SequenceItem& item : seq.items) {
            // Checked on each round because a callback of an earlier item may have killed the
            // sequence.
            if (seq.gone) return;
            if (item.done || position + kArrive < item.start) continue;
            if (!item.child) {
                // Marked before the call, so moving the sequence from inside the callback cannot
                // run it again.
                item.done = true;
                if (item.call) item.call();
                continue;
            }
            TweenState& c = *slots_[item.child];
            // A child that was killed or has lost its target is passed over, and the sequence goes
            // on with its other items.
            if (c.gone || TargetGone(c)) {
                item.done = true;
                continue;
            }
            // A child at start 2 with delay 0.5 and duration 1 has local time 0.5 at position 3,
            // and so is half done. At 2.2 it is still waiting.
            double local = position - item.start - c.delay;
            if (local + kArrive < 0) continue;
            if (!c.started) Start(c);
            double p = c.duration > 0 ? std::min(1.0, std::max(0.0, local) / c.duration) : 1.0;
            // Snaps a hair short of the end to exactly 1, so the last value applied is the end
            // value.
            if (p + kArrive >= 1.0) p = 1.0;
            if (c.driver) c.driver->Apply(Evaluate(c.ease, static_cast<float>(p)));
            if (c.onUpdate) c.onUpdate();
            if (p >= 1.0) {
                item.done = true;
                if (c.onComplete) c.onComplete();
            }
        }
    }

    double SingleLength(const TweenState& s) const { return s.isSequence ? s.length : s.duration; }

    void Advance(TweenState& s, double dt) {
        if (TargetGone(s)) {
            // With the target gone no callback is run, since it might use the dead object.
            Remove(s, true);
            return;
        }
        // The clock starts at minus the delay, so any excess from the frame that ends the wait
        // already counts as play.
        s.time += std::isfinite(dt) && dt > 0 ? dt : 0.0;
        if (s.time + kArrive < 0) return;
        if (!s.started) {
            Start(s);
            // onStart may have killed the tween. The same check follows each later callback that
            // leaves work to do.
            if (s.gone) return;
        }
        double d = SingleLength(s);
        bool finished = false;
        double progress = 1.0;
        // Avoids dividing by zero: an empty sequence or zero duration goes to its end and
        // completes in one step, even when set to loop forever.
        if (d <= 0) {
            finished = true;
        } else {
            double played = std::max(0.0, s.time);
            double loopsDone = std::floor((played + kArrive) / d);
            // A negative loop count fails this test, so such a tween runs until something ends it.
            if (s.loops >= 0 && loopsDone >= std::max(1, s.loops)) {
                finished = true;
                int last = std::max(1, s.loops) - 1;
                // Yoyo passes with an odd index run backwards, so two loops end at 0 and three end
                // at 1.
                progress = (s.loopType == LoopType::Yoyo && last % 2 == 1) ? 0.0 : 1.0;
            } else {
                progress = std::clamp((played - loopsDone * d) / d, 0.0, 1.0);
                // With duration 1, a time of 1.25 is a quarter into the second pass, which yoyo
                // shows as 0.75.
                if (s.loopType == LoopType::Yoyo && static_cast<int64_t>(loopsDone) % 2 == 1) progress = 1.0 - progress;
                // Must come before the progress is applied, or items still marked done from the
                // last loop would be skipped.
                if (s.isSequence && s.loopType == LoopType::Restart && loopsDone >= 1) RewindSequenceIfLooped(s, loopsDone);
            }
        }
        ApplyProgress(s, progress);
        if (s.gone) return;
        if (s.onUpdate) s.onUpdate();
        if (s.gone || !finished) return;
        // The tween is still live during onComplete. Removing it afterwards also runs onKill,
        // unless the callback has already ended it.
        if (s.onComplete) s.onComplete();
        Remove(s, false);
    }

    // A restarting sequence replays its items from the top on each new loop.
    void RewindSequenceIfLooped(TweenState& s, double loopsDone) {
        // With length 2, a time of 4.5 gives loop 2 at progress 0.25. The stored index makes the
        // rewind happen once per loop and not each frame.
        auto index = static_cast<int64_t>(loopsDone);
        if (index == s.loopIndex) return;
        s.loopIndex = index;
        for (SequenceItem& item : s.items) {
            item.done = false;
            // Makes the child start again, so it captures fresh start values and calls onStart in
            // each loop.
            if (item.child) slots_[item.child]->started = false;
        }
    }

    void Finish(TweenState& s) {
        if (!s.started) Start(s);
        if (s.gone) return;
        if (s.isSequence) {
            // Going one second past the end makes items not yet done count as reached despite
            // rounding.
            SequenceGoto(s, s.length + 1.0);
        } else {
            // Matches where Advance would leave the tween: an even number of yoyo passes returns
            // to the start. An endless yoyo finishes at 1.
            bool yoyoEndsAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
            ApplyProgress(s, yoyoEndsAtStart ? 0.0 : 1.0);
        }
        if (s.gone) return;
        if (s.onComplete) s.onComplete();
        Remove(s, false);
    }

    void Update(double dt, double udt) {
        // The count is taken first, so tweens made by callbacks during this walk wait for the next
        // update.
        size_t count = active_.size();
        for (size_t i = 0; i < count; ++i) {
            TweenState& s = *slots_[active_[i]];
            // Children are moved by their sequence alone; stepping them here too would advance
            // them twice. A paused tween's delay stands still as well.
            if (s.gone || s.inSequence || s.paused) continue;
            // A tween made earlier in this frame skips this update, so it is not charged for time
            // that passed before it existed.
            if (s.bornFrame >= 0 && s.bornFrame == Time::frameCount && !s.started) continue;
            Advance(s, s.unscaled ? udt : dt);
        }
        Collect();
    }

    void Collect() {
        // Has to come before the reset below, which clears gone and would leave freed slots in the
        // active list. Children leave the list here but keep their slots.
        std::erase_if(active_, [this](uint32_t slot) {
            const TweenState& s = *slots_[slot];
            return s.gone || s.inSequence;
        });
        for (uint32_t slot : graveyard_) {
            TweenState& s = *slots_[slot];
            // The pointer is taken first because the call hands over the very member it was read
            // from.
            if (Detail::TweenDriver* driver = s.driver.get()) driver->Recycle(std::move(s.driver));
            // Clears the serial along with callbacks and target, so old handles stop matching even
            // before the slot is reused.
            s = TweenState{};
            free_.push_back(slot);
        }
        graveyard_.clear();
    }

    // Returns how often fn said true. Paused and delayed tweens are visited too.
    template <typename Fn>
    int ForEachTopLevel(Fn&& fn) {
        int n = 0;
        size_t count = active_.size();
        for (size_t i = 0; i < count; ++i) {
            TweenState& s = *slots_[active_[i]];
            if (s.gone || s.inSequence) continue;
            if (fn(s)) ++n;
        }
        return n;
    }

    // Walks the slots instead of the active list, so sequence children are included. No callback
    // is called.
    void DropAll() {
        for (auto& s : slots_)
            if (s->serial != 0 && !s->gone) {
                s->gone = true;
                graveyard_.push_back(s->slot);
            }
        Collect();
    }

    // States sit behind pointers so that a reference held across a callback survives the vector
    // growing when that callback makes a tween.
    std::vector<std::unique_ptr<TweenState>> slots_;

private:
    TweenManager() {
        // Slot 0 is never handed out, so a zero slot in a sequence item means "no child".
        slots_.push_back(std::make_unique<TweenState>());
        slots_[0]->gone = true;
    }
    // Slots in creation order; ended tweens and new sequence children stay listed until the next
    // Collect.
    std::vector<uint32_t> active_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> graveyard_;
    uint32_t nextSerial_ = 0;
};

namespace {
TweenState* Live(const Tween& t) { return TweenManager::Get().Find(t); }
}  // namespace

bool Tween::IsActive() const { return Live(*this) != nullptr; }

bool Tween::IsPlaying() const {
    TweenState* s = Live(*this);
    return s && !s->paused;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* s = Live(*this)) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once started, since resetting the clock would throw away progress. A delay of 0.5
    // sets the clock to -0.5.
    if (TweenState* s = Live(*this); s && !s->started) {
        s->delay = Sanitize(seconds);
        s->time = -s->delay;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenState* s = Live(*this)) s->unscaled = unscaledTime;
    return *this;
}

// Stores the Life record for the liveness check and for Kill and IsTweening to match on; null
// removes the link.
Tween& Tween::SetTarget(const Object* target) {
    if (TweenState* s = Live(*this)) {
        if (target)
            s->target = target->life();
        else
            s->target.reset();
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* s = Live(*this)) {
        // Zero counts as one pass and negative values loop forever.
        s->loops = loops == 0 ? 1 : loops;
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> call) {
    if (TweenState* s = Live(*this)) s->onStart = std::move(call);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> call) {
    if (TweenState* s = Live(*this)) s->onUpdate = std::move(call);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> call) {
    if (TweenState* s = Live(*this)) s->onComplete = std::move(call);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> call) {
    if (TweenState* s = Live(*this)) s->onKill = std::move(call);
    return *this;
}

void Tween::Pause() {
    if (TweenState* s = Live(*this)) s->paused = true;
}

void Tween::Play() {
    if (TweenState* s = Live(*this)) s->paused = false;
}

void Tween::Kill(bool complete) {
    TweenState* s = Live(*this);
    if (!s) return;
    TweenManager& m = TweenManager::Get();
    // Checked first, so completing a tween whose target is gone neither applies values nor runs
    // callbacks.
    if (m.TargetGone(*s)) {
        m.Remove(*s, true);
    } else if (complete) {
        m.Finish(*s);
    } else {
        m.Remove(*s, false);
    }
}

float Tween::Duration() const {
    TweenState* s = Live(*this);
    return s ? static_cast<float>(s->isSequence ? s->length : s->duration) : 0.f;
}

// Leaves out the delay and reads 0 while waiting. It covers all loops, so it can exceed Duration.
float Tween::Elapsed() const {
    TweenState* s = Live(*this);
    return s ? static_cast<float>(std::max(0.0, s->time)) : 0.f;
}

Sequence& Sequence::Append(Tween tween) {
    TweenManager& m = TweenManager::Get();
    TweenState* seq = m.Find(*this);
    TweenState* child = m.Find(tween);
    // Refuses ended handles, the sequence itself, tweens that belong to a sequence already and
    // tweens in progress; the chain goes on unchanged.
    if (!seq || !child || child == seq || child->inSequence || child->started) return *this;
    child->inSequence = true;
    SequenceItem item;
    item.child = tween.slot_;
    item.start = seq->length;
    seq->items.push_back(std::move(item));
    // Delay and duration are read once, so set the delay before appending. A child with delay 0.5
    // and duration 1 moves the end from 2 to 3.5.
    seq->length += child->delay + child->duration;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Needs no item: the longer length simply pushes back whatever is appended next.
    if (TweenState* seq = Live(*this)) seq->length += Sanitize(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (TweenState* seq = Live(*this)) {
        SequenceItem item;
        item.call = std::move(call);
        // Takes no time of its own, so callbacks added in a row share a start and run in the order
        // added.
        item.start = seq->length;
        seq->items.push_back(std::move(item));
    }
    return *this;
}

Tween Tweens::Create(std::unique_ptr<Detail::TweenDriver> driver, float duration) {
    return TweenManager::Get().Make(std::move(driver), duration);
}

Tween Tweens::Delay(float seconds, std::function<void()> onComplete) {
    // Has no driver, so the clock runs and nothing is applied until onComplete is due.
    Tween t = Create(nullptr, seconds);
    t.OnComplete(std::move(onComplete));
    return t;
}

Sequence Tweens::Sequence() {
    // The duration stays 0 because a sequence is measured by length, which grows with each append.
    Tween t = Create(nullptr, 0.f);
    if (TweenState* s = Live(t)) {
        s->isSequence = true;
        s->ease = Ease::Linear;
    }
    return Engine::Sequence(t);
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    TweenManager& m = TweenManager::Get();
    const Detail::Life* life = target->life().get();
    // Handles are gathered before anything is killed, because callbacks can add or end tweens.
    // Each Kill looks its handle up again and skips one that has ended meanwhile.
    std::vector<Tween> matches;
    m.ForEachTopLevel([&](TweenState& s) {
        if (s.target.get() != life) return false;
        matches.push_back(Tween(s.slot, s.serial));
        return true;
    });
    for (Tween& t : matches) t.Kill(complete);
    return static_cast<int>(matches.size());
}

void Tweens::KillAll(bool complete) {
    TweenManager& m = TweenManager::Get();
    std::vector<Tween> all;
    m.ForEachTopLevel([&](TweenState& s) {
        all.push_back(Tween(s.slot, s.serial));
        return true;
    });
    for (Tween& t : all) t.Kill(complete);
}

int Tweens::ActiveCount() {
    // Drops tweens left behind by a cleared hook first, so they are not counted.
    AnimationLoop::Ensure();
    return TweenManager::Get().ForEachTopLevel([](TweenState&) { return true; });
}

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    const Detail::Life* life = target->life().get();
    return TweenManager::Get().ForEachTopLevel([&](TweenState& s) { return s.target.get() == life; }) > 0;
}

void Tweens::Update(double deltaTime, double unscaledDeltaTime) { TweenManager::Get().Update(deltaTime, unscaledDeltaTime); }

void Tweens::DropAll() { TweenManager::Get().DropAll(); }

}  // namespace Engine
