/*
 * Exercises coroutine routines on components: when they run, what they wait for, how they end and
 * who owns the data they hold. A test adds a component to a fresh object and starts a routine,
 * which runs at once to its first suspension; it then calls Frame() to step the world and compares
 * what the routine recorded. Routines keep their place between frames, so the number and order of
 * Frame() calls decide the expected values. Named delayed calls are stepped and checked the same
 * way.
 */
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "tests/engine/Core/CoreTestSupport.h"

using namespace Engine;

namespace {
// The tests expect absolute frame numbers such as frame0 and scaled@20, so they rely on the frame
// counter standing at 0 when a test body begins.
class Routines : public CoreTest::CoreFixture {};

struct Host : Component {
    std::vector<std::string> log;
    int ticks = 0;
    bool gate = false;

    Routine CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // n counts suspensions: CountFrames(2) logs at the start and on the next frame, then
            // needs one more resume to leave the loop and log "done".
            log.push_back("frame" + std::to_string(Time::frameCount));
            co_await NextFrame{};
        }
        log.push_back("done");
    }
    Routine Child() {
        log.push_back("child-start");
        co_await NextFrame{};
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
    Routine Waits() {
        // The waits run in sequence, so the realtime wait starts counting only after the scaled
        // one has ended, and the gate is looked at last.
        co_await WaitForSeconds{1.0};
        log.push_back("scaled@" + std::to_string(Time::frameCount));
        co_await WaitForSecondsRealtime{0.5};
        log.push_back("real@" + std::to_string(Time::frameCount));
        co_await WaitUntil{[this] { return gate; }};
        log.push_back("gate@" + std::to_string(Time::frameCount));
    }
    Routine Forever() {
        for (;;) {
            // Counts before suspending, so merely starting the routine already adds one tick.
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("bad");
    }
};
}  // namespace

TEST_F(Routines, RunsSynchronouslyToFirstSuspensionThenOncePerFrame) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    auto handle = host->StartRoutine(host->CountFrames(2));
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame0"}));
    EXPECT_TRUE(host->IsRoutineRunning(handle));
    Frame();
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame0", "frame1", "done"}));
    EXPECT_FALSE(host->IsRoutineRunning(handle));
}

TEST_F(Routines, AwaitingARoutineRunsItInsideTheParent) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start"}));
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(Routines, ScaledWaitsFollowTimeScaleAndRealTimeWaitsDoNot) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Time::timeScale = 0.5;
    host->StartRoutine(host->Waits());
    for (int i = 0; i < 20; ++i) Frame(0.1);  // 1 s of game time takes 2 s of real time
    EXPECT_EQ(host->log, (std::vector<std::string>{"scaled@20"}));
    // Game time now stands still, yet five frames of 0.1 s still complete the 0.5 s realtime wait,
    // at frame 20 + 5 = 25.
    Time::timeScale = 0.0;
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_EQ(host->log.back(), "real@25");
    Frame(0.1);
    // Opening the gate resumes nothing by itself: the log keeps two entries until the next frame
    // tests the predicate. Frame 26 found it closed, hence gate@27.
    host->gate = true;
    EXPECT_EQ(host->log.size(), 2u);
    Frame(0.1);
    EXPECT_EQ(host->log.back(), "gate@27");
}

// GCC 12 copies temporaries written inside a co_await statement bit for bit and destroys both copies;
// a predicate held in storage it could not reach freed its heap closure twice (ASan reports it).
TEST_F(Routines, WaitUntilOwnsCapturingPredicatesExactlyOnce) {
    struct Gatekeeper : Component {
        bool open = false;
        int polls = 0;
        std::vector<std::string> seen;
        // Three captured pointers: too big for std::function's inline buffer, so it lives on the heap.
        Routine WideCapture(int* a, int* b) {
            co_await WaitUntil{[this, a, b] { return open && *a + *b == 3; }};
            seen.push_back("wide");
        }
        // A named predicate owning a string and a shared token, copied in as an lvalue.
        Routine OwningCapture(std::string label, std::shared_ptr<int> token) {
            auto ready = [this, label, token] {
                ++polls;
                return open && *token == 7 && label.size() > 20;
            };
            co_await WaitUntil{ready};
            seen.push_back(label.substr(0, 4));
        }
    };
    auto* gate = GameObject::Create("g")->AddComponent<Gatekeeper>();
    // The predicate keeps the addresses of a and b across frames, so both must outlive the
    // routine; 1 + 2 meets its sum of 3.
    int a = 1, b = 2;
    auto token = std::make_shared<int>(7);
    gate->StartRoutine(gate->WideCapture(&a, &b));
    // The string is a temporary that dies at the end of this statement, so OwningCapture must take
    // its parameters by value to keep them in the coroutine frame. Its 32 characters satisfy the
    // predicate's size() > 20.
    auto owning = gate->StartRoutine(gate->OwningCapture(std::string(32, 'L'), token));
    Frame();
    Frame();
    EXPECT_TRUE(gate->seen.empty());
    // Two frames give two polls; the start adds none.
    EXPECT_EQ(gate->polls, 2);
    gate->open = true;
    Frame();
    EXPECT_EQ(gate->seen, (std::vector<std::string>{"wide", "LLLL"}));
    EXPECT_FALSE(gate->IsRoutineRunning(owning));
    EXPECT_EQ(token.use_count(), 1);  // every copy of the predicate released its share once
}

TEST_F(Routines, AwaitedRoutinesOwnTemporaryArgumentsExactlyOnce) {
    struct Relay : Component {
        std::vector<std::string> seen;
        Routine Child(std::string label, std::shared_ptr<int> token) {
            co_await NextFrame{};
            seen.push_back(label.substr(0, 3) + std::to_string(*token));
        }
        Routine Parent(std::shared_ptr<int> token) {
            // When the first child ends, the parent goes on in the same resume and enters the
            // second, so two frames finish both: "ccc4" in the first, "ddd5" in the second.
            co_await Child(std::string(40, 'c'), std::move(token));
            co_await Child(std::string(40, 'd'), std::make_shared<int>(5));
        }
    };
    auto* relay = GameObject::Create("r")->AddComponent<Relay>();
    auto token = std::make_shared<int>(4);
    relay->StartRoutine(relay->Parent(token));
    Frame();
    Frame();
    EXPECT_EQ(relay->seen, (std::vector<std::string>{"ccc4", "ddd5"}));
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(Routines, StopOneStopAllAndStopWithDeactivationOrDestruction) {
    auto* go = GameObject::Create("h");
    auto* host = go->AddComponent<Host>();
    auto a = host->StartRoutine(host->Forever());
    auto b = host->StartRoutine(host->Forever());
    host->StopRoutine(a);
    Frame();
    EXPECT_EQ(host->ticks, 3);  // two starts, then one frame of b
    EXPECT_TRUE(host->IsRoutineRunning(b));

    // Deactivation ends b for good instead of pausing it: after reactivation another frame leaves
    // ticks at 3.
    go->SetActive(false);
    EXPECT_FALSE(host->IsRoutineRunning(b));
    go->SetActive(true);
    Frame();
    EXPECT_EQ(host->ticks, 3);

    host->StartRoutine(host->Forever());
    host->StopAllRoutines();
    auto c = host->StartRoutine(host->Forever());
    Object::DestroyImmediate(host);
    // The host no longer exists, so the query goes to the world by routine id. The frame after it
    // would resume c if destruction had left it scheduled.
    EXPECT_FALSE(World::Get().IsRoutineRunning(c.id));
    Frame();
}

TEST_F(Routines, InactiveObjectsCannotStartRoutinesAndExceptionsEndTheRoutine) {
    auto* go = GameObject::Create("h");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    go->SetActive(true);
    auto t = host->StartRoutine(host->Throws());
    // The exception is thrown during this call and must not escape it; the routine simply counts
    // as ended.
    Frame();
    EXPECT_FALSE(host->IsRoutineRunning(t));
}

TEST_F(Routines, WaitForRoutineResumesWhenTheOtherEnds) {
    struct Waiter : Component {
        bool finished = false;
        Routine WaitFor(RoutineHandle other) {
            co_await WaitForRoutine{other};
            finished = true;
        }
    };
    auto* go = GameObject::Create("h");
    auto* host = go->AddComponent<Host>();
    auto* waiter = go->AddComponent<Waiter>();
    // Ends on the third frame, so the waiter is still pending after two. The fourth frame lets the
    // waiter finish even if it is resumed a frame later.
    auto counting = host->StartRoutine(host->CountFrames(3));
    waiter->StartRoutine(waiter->WaitFor(counting));
    Frame();
    Frame();
    EXPECT_FALSE(waiter->finished);
    Frame();
    Frame();
    EXPECT_TRUE(waiter->finished);
}

TEST_F(Routines, InvokeIsNamedDelayedAndCancellable) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int calls = 0, repeats = 0;
    host->Invoke("Once", 0.5, [&] { ++calls; });
    // First delay and interval are both 0.1 s, so five frames of 0.1 s give five repeats, while
    // "Once" fires a single time at 0.5 s.
    host->InvokeRepeating("Tick", 0.1, 0.1, [&] { ++repeats; });
    EXPECT_TRUE(host->IsInvoking("Once"));
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking("Once"));
    EXPECT_EQ(repeats, 5);
    host->CancelInvoke("Tick");
    Frame(0.1);
    EXPECT_EQ(repeats, 5);
    EXPECT_FALSE(host->IsInvoking());
}
