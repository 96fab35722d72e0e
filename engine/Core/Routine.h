#pragma once
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

class Component;

namespace Detail {
struct RoutineState;
}

// A routine body: `Engine::Routine Blink() { co_await NextFrame{}; ... }`.
class Routine {
public:
    struct promise_type {
        Detail::RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from free lists by size, so a routine started every few seconds allocates
        // nothing once one of its size has ended.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it to its end inside the awaiting one. Its arguments may be temporaries, but
    // not aggregates built in the call (`Child(Options{name})`): GCC 12 destroys their members twice.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Names one started routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace Detail {
enum class WaitKind { None, NextFrame, ScaledTime, RealTime, Until, Routine };

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    int64_t notBeforeFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
    uint64_t awaitedRoutine = 0;
    bool done = false;
    bool running = false;
    bool stopped = false;
};

void SetWait(RoutineState* state, WaitKind kind, double until, std::function<bool()> predicate, uint64_t awaited);
}  // namespace Detail

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Detail::SetWait(h.promise().state, Detail::WaitKind::NextFrame, 0, {}, 0);
    }
    void await_resume() const noexcept {}
};

// Resume once this much game (scaled) time has passed; never in the same frame.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume once this much unscaled real time has passed; never in the same frame.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume on the first later frame on which the predicate holds: `co_await WaitUntil{[this] { return ready; }};`.
//
// GCC 12 copies a temporary that initialises another object inside a co_await statement bit for bit, and
// then destroys both copies. So the predicate is built inside the constructor (never handed over as a
// std::function temporary), and the one shape that no awaitable can protect, a predicate temporary whose
// captures need destroying (a std::string or shared_ptr copied in), is refused at compile time there.
class WaitUntil {
public:
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, WaitUntil> && std::is_invocable_r_v<bool, F&>)
    WaitUntil(F&& predicate) : predicate_(std::forward<F>(predicate)) {
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "GCC 12 destroys the captures of a predicate temporary twice inside co_await: capture by "
                      "reference or pointer, or name the predicate first (auto ready = [...]{...}; "
                      "co_await WaitUntil{ready};)");
#endif
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        Detail::SetWait(h.promise().state, Detail::WaitKind::Until, 0, std::move(predicate_), 0);
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

// Resume once an already started routine has ended (or was stopped).
struct WaitForRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept {
        Detail::SetWait(h.promise().state, Detail::WaitKind::Routine, 0, {}, routine.id);
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
