/*
 * Tests what happens around the component hooks within a frame: when a pending Start runs, when a
 * new execution order takes hold, how frame hooks cope with removal during a pass, and when a
 * destroyed object is really gone. The last test fills the engine with state and shows that
 * Shutdown clears it. Most results are read from the recorder journal, so stray entries are taken
 * out before the step being checked.
 */
#include <gtest/gtest.h>

#include "engine/Core/Application.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "tests/engine/Core/CoreTestSupport.h"

using namespace Engine;
using CoreTest::AddRecorder;
using CoreTest::Recorder;
using Journal = std::vector<std::string>;

namespace {
class Lifecycle : public CoreTest::CoreFixture {};

// Alpha and Beta differ just in type, which is what execution order is set by.
struct Alpha : Recorder {
    Alpha() : Recorder("alpha") {}
};
struct Beta : Recorder {
    Beta() : Recorder("beta") {}
};
}  // namespace

TEST_F(Lifecycle, PendingStartRunsBeforeTheFramesInputAndEventDispatch) {
    // A panel made during Update is pressed by the next frame's event dispatch; its Start comes first.
    Application::AddFrameHook(FramePhase::Input, [] { Recorder::journal.push_back("input"); });
    Application::AddFrameHook(FramePhase::EventSystem, [] { Recorder::journal.push_back("events"); });
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            AddRecorder(GameObject::Create("panel"), "panel");
        }
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    // The spawner makes the panel in this frame's Update. The panel's Awake and OnEnable land in
    // this journal and are dropped, leaving its Start for the next frame.
    Frame();
    TakeJournal();
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"panel.Start", "input", "events", "panel.Update", "panel.LateUpdate"}));

    // One made by an event handler still starts before its first Update.
    bool once = false;
    // Hooks of one phase run in the order they were added, so the events line comes before this
    // object's Awake.
    Application::AddFrameHook(FramePhase::EventSystem, [&once] {
        if (!once) AddRecorder(GameObject::Create("fromEvent"), "fromEvent");
        once = true;
    });
    Frame();
    auto journal = TakeJournal();
    Journal expected{"input", "events", "fromEvent.Awake", "fromEvent.OnEnable", "fromEvent.Start"};
    // Stops the test if the journal is too short, because the next line would otherwise read past
    // its end.
    ASSERT_GE(journal.size(), expected.size());
    // Just the first five entries are compared; the Update and LateUpdate lines behind them are
    // left open.
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 5), expected);
}

TEST_F(Lifecycle, ExecutionOrderSetAfterComponentsExistAppliesFromTheNextFrame) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Alpha>();
    go->AddComponent<Beta>();
    Frame();
    TakeJournal();

    struct Reorder : Component {
        void Update() override {
            if (fired) return;
            fired = true;
            SetExecutionOrder<Beta>(-5);
        }
        bool fired = false;
    };
    go->AddComponent<Reorder>();
    Frame();
    // Beta's new order is set during Update, yet LateUpdate of the same frame still runs alpha
    // first: a frame keeps the order it began with.
    EXPECT_EQ(TakeJournal(), (Journal{"alpha.Update", "beta.Update", "alpha.LateUpdate", "beta.LateUpdate"}));
    Frame();
    // From here on beta runs at -5, ahead of alpha at the default 0.
    EXPECT_EQ(TakeJournal(), (Journal{"beta.Update", "alpha.Update", "beta.LateUpdate", "alpha.LateUpdate"}));
    // New components of the type take the order too.
    GameObject::Create("b")->AddComponent<Beta>()->tag = "beta2";
    // The tag changes after AddComponent has returned, so Awake and OnEnable were logged under the
    // old tag. They are dropped here.
    TakeJournal();
    Frame();
    // Both betas share order -5, so the one created first goes first.
    EXPECT_EQ(TakeJournal(), (Journal{"beta2.Start", "beta.Update", "beta2.Update", "alpha.Update",
                                      "beta.LateUpdate", "beta2.LateUpdate", "alpha.LateUpdate"}));
}

TEST_F(Lifecycle, AFrameHookThatRemovesItselfDoesNotMakeTheNextOneSkip) {
    Journal ran;
    bool armed = false;
    // Captured by reference, since an id is known only once AddFrameHook has returned.
    int self = 0, victim = 0;
    self = Application::AddFrameHook(FramePhase::AfterLateUpdate, [&] {
        ran.push_back("self");
        Application::RemoveFrameHook(self);
    });
    Application::AddFrameHook(FramePhase::AfterLateUpdate, [&] { ran.push_back("next"); });
    Application::AddFrameHook(FramePhase::AfterLateUpdate, [&] {
        ran.push_back("killer");
        // Disarmed in the first frame, so the victim is seen to run once before it is removed.
        if (armed) Application::RemoveFrameHook(victim);
    });
    victim = Application::AddFrameHook(FramePhase::AfterLateUpdate, [&] { ran.push_back("victim"); });
    Frame();
    EXPECT_EQ(ran, (Journal{"self", "next", "killer", "victim"}));
    // A hook removed by an earlier one in the same pass doesn't run.
    ran.clear();
    armed = true;
    Frame();
    EXPECT_EQ(ran, (Journal{"next", "killer"}));
    ran.clear();
    Frame();
    EXPECT_EQ(ran, (Journal{"next", "killer"}));
}

TEST_F(Lifecycle, IsDestroyedTurnsTrueWhenTheObjectIsGoneAndPendingCoversTheWaitBefore) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> handle(go);
    Object::Destroy(go);
    // Destroy only marks the object. The pointer and the handle stay usable until the frame ends,
    // and the pending flag tells the two states apart.
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_TRUE(go->IsDestroyPending());
    EXPECT_TRUE(handle);
    Frame();
    EXPECT_FALSE(handle);

    auto* now = GameObject::Create("b");
    auto* rec = AddRecorder(now, "b");
    Ref<Recorder> recHandle(rec);
    // Destroying a component at once clears its handle without a frame, while its object lives on.
    Object::DestroyImmediate(rec);
    EXPECT_FALSE(recHandle);
    EXPECT_EQ(now->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ARelaunchIsANewWorldAndNothingElse) {
    struct Registry {
        int entries = 0;
    };
    SceneManager::RegisterScene("One", [] {});
    LoadHooks::Register(LoadPhase::BeforeSceneLoad, 0, "hook", [] { Recorder::journal.push_back("load hook"); });
    const int oldHook = Application::AddFrameHook(FramePhase::Render, [] { Recorder::journal.push_back("old hook"); });
    SetExecutionOrder<Alpha>(-3);
    // Local gives the world's own instance of the type, so a new world must hand out a fresh one
    // with its default of 0.
    World::Get().Local<Registry>().entries = 4;
    Application::SetPaused(true);
    Application::Quit();
    auto* kept = GameObject::Create("kept");
    // Surviving scene loads does not mean surviving a shutdown; the lookup below must find
    // nothing.
    SceneManager::DontDestroyOnLoad(kept);

    Application::Shutdown();
    EXPECT_FALSE(SceneManager::HasScene("One"));
    EXPECT_FALSE(Application::HasFrameHook(oldHook));
    // This hook writes nothing, so an entry in the journal at the end could come only from a hook
    // left over from before.
    const int newHook = Application::AddFrameHook(FramePhase::Render, [] {});
    EXPECT_NE(newHook, oldHook);  // ids are never reused, so a stale one can't name a new hook
    EXPECT_FALSE(Application::HasFrameHook(oldHook));
    EXPECT_EQ(GetExecutionOrder(typeid(Alpha)), 0);
    EXPECT_EQ(World::Get().Local<Registry>().entries, 0);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "");
    // Runs the load phase and a whole frame, which would call the old load hook or the old render
    // hook if either were still registered.
    LoadHooks::Run(LoadPhase::BeforeSceneLoad);
    Frame();
    EXPECT_EQ(TakeJournal(), Journal{});
}
