/*
 * Pins down how Event, ScopedConnection and RequestList behave when their handler lists change,
 * above all while a raise is running, and how Time counts frames. Handlers append to local lists
 * or counters, and the tests compare those with the exact calls expected. Connections that a
 * handler needs are declared before it and captured by reference, because their value is known
 * only after Add returns.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Time.h"

using namespace Engine;

TEST(Events, AddRemoveAndRaiseInOrder) {
    Event<int> e;
    std::vector<int> seen;
    auto a = e.Add([&](int v) { seen.push_back(v); });
    e.Add([&](int v) { seen.push_back(v * 10); });
    e.Raise(1);
    EXPECT_TRUE(e.Remove(a));
    // A connection can be removed once; the second try reports that nothing was there.
    EXPECT_FALSE(e.Remove(a));
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    // A null handler is refused, and the connection that comes back tests false.
    EXPECT_FALSE(e.Add(nullptr));
}

TEST(Events, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> seen;
    Connection second, late;
    e.Add([&] {
        seen.push_back("first");
        e.Remove(second);                                           // removed mid-raise: not called
        late = e.Add([&] { seen.push_back("late"); });              // added mid-raise: next raise
    });
    second = e.Add([&] { seen.push_back("second"); });
    e.Add([&] { seen.push_back("third"); });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
    seen.clear();
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "late"}));
    // The first handler adds another late one on every raise, so two raises leave first, third and
    // two lates.
    EXPECT_EQ(e.Count(), 4u);
}

// A raise calls handlers where they are stored; a handler that grows the list or removes itself
// must keep running on storage that stays put (the sanitizer build would catch it otherwise).
TEST(Events, AHandlerThatSubscribesManyOrRemovesItselfKeepsItsOwnState) {
    Event<int> e;
    std::vector<int> seen;
    std::array<int, 32> big{};  // too big for std::function's small buffer
    big.fill(7);
    Connection self;
    // The array is captured by value and so lives inside the stored handler. Reading it after the
    // list has grown and the handler has removed itself shows that this storage was kept.
    self = e.Add([&, big](int v) {
        for (int i = 0; i < 64; ++i) e.Add([&](int) { seen.push_back(-1); });
        e.Remove(self);
        seen.push_back(big[31] * v);  // still this handler's own capture
    });
    e.Raise(2);
    // 7 x 2 = 14 from the handler itself; the 64 handlers added during the raise stay silent until
    // the next one.
    EXPECT_EQ(seen, std::vector<int>{14});
    EXPECT_EQ(e.Count(), 64u);
    seen.clear();
    e.Raise(3);
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Events, ARaiseInsideARaiseSeesRemovalsAtOnce) {
    Event<int> e;
    std::vector<std::string> seen;
    Connection last;
    e.Add([&](int depth) {
        seen.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            e.Raise(1);
            e.Remove(last);
        }
    });
    last = e.Add([&](int depth) { seen.push_back("last" + std::to_string(depth)); });
    e.Raise(0);
    // The inner raise reaches both handlers. Then the outer one removes the last handler before
    // its own walk gets there, so last0 is missing.
    EXPECT_EQ(seen, (std::vector<std::string>{"outer0", "outer1", "last1"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(ScopedConnections, RemoveThemselvesWhenTheyGoAndNeverOutliveTheirEvent) {
    int calls = 0;
    auto e = std::make_unique<Event<>>();
    {
        ScopedConnection scoped = e->AddScoped([&] { ++calls; });
        EXPECT_TRUE(scoped);
        e->Raise();
        // Moving hands over the subscription without ending it: the next raise still counts, and
        // the handler goes when the new owner leaves the block.
        ScopedConnection moved = std::move(scoped);
        EXPECT_FALSE(scoped);
        e->Raise();
    }
    e->Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e->Count(), 0u);

    // Reset during a raise: the handler after it is not called.
    ScopedConnection second;
    // The connection is still empty here; the next line fills it before the raise runs this
    // handler.
    e->Add([&] { second.Reset(); });
    second = e->AddScoped([&] { ++calls; });
    e->Raise();
    EXPECT_EQ(calls, 2);

    // Release keeps the subscription; an event that goes first leaves nothing to remove.
    const Connection kept = e->AddScoped([&] { ++calls; }).Release();
    e->Raise();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(e->Remove(kept));
    ScopedConnection orphan = e->AddScoped([&] { ++calls; });
    // The event goes first here, so the Reset that follows must cope with an owner that no longer
    // exists.
    e.reset();
    orphan.Reset();
    EXPECT_FALSE(orphan);

    RequestList<int()> requests;
    {
        ScopedConnection answer = requests.AddScoped([] { return 1; });
        EXPECT_EQ(requests.Count(), 1u);
    }
    EXPECT_TRUE(requests.Empty());
    EXPECT_FALSE(requests.AddScoped(nullptr));
}

TEST(Events, AHandlerThatThrowsLeavesTheEventUsable) {
    Event<> e;
    int calls = 0;
    Connection c = e.Add([&] {
        ++calls;
        throw std::runtime_error("x");
    });
    EXPECT_THROW(e.Raise(), std::runtime_error);
    // Removing after the exception must still take effect, which the final count of 0 shows.
    e.Remove(c);
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(RequestLists, AskInOrderAndStopWhenTheCallerHasItsAnswer) {
    RequestList<double(int)> providers;
    providers.Add([](int s) { return s + 1.0; });
    providers.Add([](int) { return 3.0; });
    double product = 1;
    // The callback comes first and the arguments for the providers follow. It returns true to go
    // on, giving (1 + 1) x 3 = 6, or false to stop after the current answer.
    providers.Ask([&](double v) { product *= v; return true; }, 1);
    EXPECT_EQ(product, 6.0);
    int asked = 0;
    providers.Ask([&](double) { ++asked; return false; }, 1);
    EXPECT_EQ(asked, 1);
}

TEST(FrameTime, ScaledAndUnscaledAdvanceApartAndBadStepsCountAsZero) {
    Time::Reset();
    Time::timeScale = 2.0;
    Time::Advance(0.5);
    EXPECT_DOUBLE_EQ(Time::deltaTime, 1.0);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime, 0.5);
    Time::timeScale = 0.0;
    // At scale 0 the scaled time stays at 1.0 while the unscaled time grows to 0.5 + 0.25 = 0.75.
    // The negative and NaN steps add no time but still count as frames, which makes four.
    Time::Advance(0.25);
    Time::Advance(-1.0);
    Time::Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(Time::time, 1.0);
    EXPECT_DOUBLE_EQ(Time::unscaledTime, 0.75);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 0.75);
    EXPECT_EQ(Time::frameCount, 4);
    // Time is static, so a scale left at 0 would carry over into later tests.
    Time::Reset();
}
