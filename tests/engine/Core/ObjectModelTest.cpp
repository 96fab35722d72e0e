/*
 * Tests the object model: when components wake, enable, start and die, how activity passes down
 * the hierarchy, and how lookups and handles behave. Activating, re-parenting and immediate
 * destruction call their hooks before they return, so those journals are read without running a
 * frame. Start, the updates and delayed destruction need Frame. Raw pointers stay valid until
 * their object is destroyed; afterwards the tests look at Ref handles or search again.
 */
#include <gtest/gtest.h>

#include "engine/Core/Debug.h"
#include "engine/Core/Transform.h"
#include "tests/engine/Core/CoreTestSupport.h"

using namespace Engine;
using CoreTest::AddRecorder;
using CoreTest::Recorder;
using Journal = std::vector<std::string>;

namespace {
class ObjectModel : public CoreTest::CoreFixture {};

// Separate types let the execution order test place them before and after a plain Recorder.
struct Early : Recorder {
    Early() : Recorder("early") {}
};
struct Late : Recorder {
    Late() : Recorder("late") {}
};
}  // namespace

TEST_F(ObjectModel, AddComponentRunsAwakeAndEnableBeforeReturningThenStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    AddRecorder(go, "a");
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    // Start belongs to the first frame and does not come again.
    EXPECT_EQ(TakeJournal(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectModel, ComponentOnInactiveObjectWakesAtFirstActivation) {
    auto* go = GameObject::Create("a");
    // Switched off before the recorder is added; on an active object Awake would run at once.
    go->SetActive(false);
    auto* child = GameObject::Create("child", go->transform());
    AddRecorder(go, "a");
    AddRecorder(child, "child");
    Frame();
    EXPECT_EQ(TakeJournal(), Journal{});
    go->SetActive(true);
    // Each object finishes its Awake and OnEnable before its child begins, so a parent can't count
    // on its children being awake in its own OnEnable.
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "a.OnEnable", "child.Awake", "child.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    // The second activation brings no Awake, as a component wakes once in its life. The whole
    // subtree is disabled before anything is enabled again.
    EXPECT_EQ(TakeJournal(), (Journal{"a.OnDisable", "child.OnDisable", "a.OnEnable", "child.OnEnable"}));

    // One that never came alive hears nothing when it goes.
    auto* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    AddRecorder(sleeper, "sleeper")->SetEnabled(false);
    Object::DestroyImmediate(sleeper);
    // OnDestroy is paired with Awake: a component that never woke gets neither OnDisable nor
    // OnDestroy.
    EXPECT_EQ(TakeJournal(), Journal{});
}

TEST_F(ObjectModel, AddComponentOnActiveObjectWakesAndEnablesBeforeItReturns) {
    auto* go = GameObject::Create("a");
    AddRecorder(go, "a");
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "a.OnEnable"}));
    // A disabled component on an active object wakes, and enables when it is enabled.
    auto* off = go->AddComponent<CoreTest::Recorder>("off");
    // The component woke and enabled when it was added, so this only disables it. Enabling it
    // later brings OnEnable without a second Awake.
    off->SetEnabled(false);
    TakeJournal();
    auto* late = GameObject::Create("b");
    auto* r = late->AddComponent<CoreTest::Recorder>("b");
    EXPECT_TRUE(r->enabled());
    EXPECT_EQ(TakeJournal(), (Journal{"b.Awake", "b.OnEnable"}));
    off->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (Journal{"off.OnEnable"}));
}

TEST_F(ObjectModel, ExecutionOrderPerTypeThenCreationOrder) {
    SetExecutionOrder<Early>(-10);
    SetExecutionOrder<Late>(10);
    auto* go = GameObject::Create("a");
    // Added in the reverse of the order they should run in, so creation order alone would fail the
    // check.
    go->AddComponent<Late>();
    AddRecorder(go, "plain");
    go->AddComponent<Early>();
    TakeJournal();
    Frame();
    // The order holds within each phase: all Starts run first, then all Updates, then all
    // LateUpdates. The plain recorder keeps the default 0, although Early and Late derive from its
    // type.
    EXPECT_EQ(TakeJournal(), (Journal{"early.Start", "plain.Start", "late.Start", "early.Update", "plain.Update",
                                      "late.Update", "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"}));
}

TEST_F(ObjectModel, DeactivatingAParentDisablesTheSubtreeOnceAndReactivationRespectsActiveSelf) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    auto* grandchild = GameObject::Create("g", child->transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    AddRecorder(grandchild, "g");
    // Switched off on its own, apart from its ancestors; the OnDisable this causes is dropped
    // below.
    grandchild->SetActive(false);
    TakeJournal();
    EXPECT_FALSE(grandchild->activeInHierarchy());

    parent->SetActive(false);
    // The grandchild is missing because it was already disabled and must not hear OnDisable twice.
    EXPECT_EQ(TakeJournal(), (Journal{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The parent's state leaves the child's own flag alone, and that flag is what brings the child
    // back later.
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"p.OnEnable", "c.OnEnable"}));
    // Its own flag is still off, so an active parent is not enough.
    EXPECT_FALSE(grandchild->activeInHierarchy());
}

TEST_F(ObjectModel, DisabledComponentSkipsUpdatesAndStart) {
    auto* go = GameObject::Create("a");
    auto* r = AddRecorder(go, "a");
    r->SetEnabled(false);
    TakeJournal();
    Frame();
    EXPECT_TRUE(TakeJournal().empty());
    r->SetEnabled(true);
    Frame();
    // Start was still owed from before the component was disabled, and it runs in the first frame
    // after enabling.
    EXPECT_EQ(TakeJournal(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectModel, ReparentingUnderAnInactiveParentDisables) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* go = GameObject::Create("a");
    AddRecorder(go, "a");
    TakeJournal();
    // The object's own flag doesn't change here. The new parent alone decides, and the hook runs
    // before SetParent returns.
    go->transform()->SetParent(off->transform());
    EXPECT_EQ(TakeJournal(), (Journal{"a.OnDisable"}));
    go->transform()->SetParent(nullptr);
    EXPECT_EQ(TakeJournal(), (Journal{"a.OnEnable"}));
}

TEST_F(ObjectModel, ReparentingOntoADescendantIsRefused) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    std::vector<std::string> errors;
    int sink = Debug::AddSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors.push_back(m);
    });
    // Would turn the hierarchy into a loop, so the call must leave both parents as they were and
    // log one error.
    a->transform()->SetParent(b->transform());
    // The sink writes to a local list by reference, so it has to go before the list does.
    Debug::RemoveSink(sink);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ObjectModel, LookupsByTypeAndExactNameAreDepthFirstInSiblingOrder) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* a1 = GameObject::Create("target", a->transform());
    auto* b = GameObject::Create("target", root->transform());
    auto* hidden = GameObject::Create("hidden", root->transform());
    hidden->SetActive(false);
    auto* deep = AddRecorder(GameObject::Create("deep", hidden->transform()), "deep");
    auto* onB = AddRecorder(b, "b");

    // The search finishes the branch under a before it looks at b, so the deeper target wins.
    EXPECT_EQ(root->transform()->FindDeep("target"), a1->transform());
    // Find looks at direct children, and a slash in the name steps down one level.
    EXPECT_EQ(root->transform()->Find("target"), b->transform());
    EXPECT_EQ(root->transform()->Find("a/target"), a1->transform());
    // Unlike the search by name over the whole world, this one also finds objects that are
    // inactive.
    EXPECT_EQ(root->transform()->FindDeep("deep")->gameObject(), deep->gameObject());
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onB);
    // With true the recorder under the hidden object counts as well; with false b's is the only
    // one left.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(false).size(), 1u);
    // The search upwards begins with the component's own object.
    EXPECT_EQ(deep->GetComponentInParent<Transform>(true), deep->transform());
    EXPECT_EQ(GameObject::Find("deep"), nullptr);  // inactive objects are not found by name
    EXPECT_EQ(GameObject::Find("target"), a1);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), onB);
    // The deep recorder was created first, but b comes before hidden among the siblings, and
    // hierarchy order decides.
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(true), onB);
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(ObjectModel, SiblingIndexMoves) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    auto* c = GameObject::Create("c", root->transform());
    // The children go from a, b, c to c, a, b, then to c, b, a, and finally back to c, a, b.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), c->transform());
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    // An index past the end is cut to the last place, 2 among three children.
    b->transform()->SetSiblingIndex(99);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(root->transform()->GetChild(5), nullptr);
}

TEST_F(ObjectModel, DestroyWaitsForTheFrameEndAndDisablesBeforeDestroying) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    // Handles turn empty when their target goes, which a raw pointer could not show.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRecorder(child->GetComponent<Recorder>());
    Frame();
    TakeJournal();

    struct Killer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            EXPECT_FALSE(victim->IsDestroyed());  // still there until the frame ends
            // Cleared so that later updates neither destroy it again nor touch a dead object.
            victim = nullptr;
        }
    };
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    killer->victim = parent;
    Frame();  // killer starts and destroys in its first Update
    auto journal = TakeJournal();
    ASSERT_GE(journal.size(), 4u);
    // The victims still get the rest of their frame, so just the last four entries matter. The
    // whole subtree is disabled before any part hears OnDestroy, parents first both times.
    EXPECT_EQ(Journal(journal.end() - 4, journal.end()), (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    Frame();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ObjectModel, DestroyImmediateEmptiesHandlesAtOnceAndSelfDestroyInUpdateIsSafe) {
    struct SelfDestroyer : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            // Destroys the object whose Update is still running, so nothing after this call may
            // touch a member.
            DestroyImmediate(gameObject());
        }
    };
    auto* go = GameObject::Create("a");
    auto* s = go->AddComponent<SelfDestroyer>();
    Ref<SelfDestroyer> ref(s);
    auto* other = AddRecorder(GameObject::Create("b"), "b");
    TakeJournal();
    Frame();
    EXPECT_FALSE(ref);
    // The walk over the remaining components goes on after one has vanished from it.
    EXPECT_EQ(TakeJournal(), (Journal{"b.Start", "b.Update", "b.LateUpdate"}));

    Ref<Recorder> r(other);
    // Takes away the component alone; its object can still be found by name afterwards.
    Object::DestroyImmediate(other);
    EXPECT_FALSE(r);
    EXPECT_EQ(TakeJournal(), (Journal{"b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("b")->GetComponent<Recorder>(), nullptr);
}

TEST_F(ObjectModel, DestroyWithDelayUsesGameTime) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5);
    for (int i = 0; i < 20; ++i) Frame(0.02);  // 0.4 s
    EXPECT_TRUE(ref);
    // Ten more steps bring the total to 0.6 s, past the delay of 0.5.
    for (int i = 0; i < 10; ++i) Frame(0.02);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectModel, TransformCannotBeDestroyedAlone) {
    auto* go = GameObject::Create("a");
    // The request has no effect, since an object can't exist without its transform.
    Object::DestroyImmediate(go->transform());
    EXPECT_FALSE(go->transform()->IsDestroyed());
}

TEST_F(ObjectModel, HookExceptionsBecomeErrorLinesAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the recorder, so its exception comes up while b is still waiting for its
    // Update.
    GameObject::Create("t")->AddComponent<Thrower>();
    AddRecorder(GameObject::Create("b"), "b");
    std::vector<std::string> errors;
    int sink = Debug::AddSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors.push_back(m);
    });
    TakeJournal();
    Frame();
    Debug::RemoveSink(sink);
    // The line names the object and the hook, which is what makes the failing component easy to
    // find.
    EXPECT_EQ(errors, (std::vector<std::string>{"Exception in t.Update: boom"}));
    EXPECT_EQ(TakeJournal(), (Journal{"b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(ObjectModel, RefsCompareByTargetAndCastSafely) {
    auto* go = GameObject::Create("a");
    auto* r = AddRecorder(go, "a");
    Ref<Component> asComponent(r);
    Ref<Recorder> back = asComponent.As<Recorder>();
    EXPECT_TRUE(back == r);
    // A cast to a type the target doesn't have gives an empty handle.
    EXPECT_FALSE(asComponent.As<Transform>());
    Ref<Recorder> empty;
    EXPECT_FALSE(empty);
    Object::DestroyImmediate(go);
    // A handle whose target was destroyed equals one that was never set.
    EXPECT_TRUE(back == empty);
    EXPECT_EQ(back.get(), nullptr);
}

TEST_F(ObjectModel, PauseFocusAndQuitReachActiveEnabledBehavioursOnlyAndQuitOnce) {
    AddRecorder(GameObject::Create("a"), "a");
    auto* off = GameObject::Create("off");
    AddRecorder(off, "off");
    off->SetActive(false);
    TakeJournal();
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::Quit();
    Application::Quit();
    // The hooks run inside the calls, without a frame. The second Quit adds nothing, and the
    // inactive object hears none of them.
    EXPECT_EQ(TakeJournal(), (Journal{"a.Pause", "a.Resume", "a.Quit"}));
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ObjectModel, ChildrenMadeByADestroyHookGoWithTheirParent) {
    // Static because a member function of a local class can't use the test's ordinary local
    // variables.
    static Ref<GameObject> made;
    struct Spawner : Component {
        // Adds a child to a parent that is already being destroyed, after its subtree may have
        // been gathered.
        void OnDestroy() override { made = GameObject::Create("late", transform()); }
    };
    auto* go = GameObject::Create("a");
    go->AddComponent<Spawner>();
    Object::DestroyImmediate(go);
    ASSERT_TRUE(made == nullptr) << "the late child outlived its parent";
    Frame();
    // The handle is static and would otherwise carry its state into a repeated run of the test.
    made.reset();
}

namespace {
// Not a component itself, so a lookup for it has to cross from the component part to another base.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
// The component part does not start the object, so a cast moves the pointer.
struct TaggedFirst : Tagged, Component {};
struct Plain : Component {};
// Lets a lookup for the base type find a derived component.
struct PlainChild : Plain {};
}  // namespace

// Lookups remember each type pair's answer: they must still find the same parts, whatever order
// the types are asked in and whatever offset a part sits at.
TEST_F(ObjectModel, LookupsByTypeFindTheSamePartsAsACastInAnyOrder) {
    auto* go = GameObject::Create("a");
    auto* tagged = go->AddComponent<TaggedFirst>();
    auto* other = GameObject::Create("b");
    auto* child = other->AddComponent<PlainChild>();
    // The first round asks each type pair for the first time; the later rounds get the remembered
    // answers, misses included.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(go->GetComponent<TaggedFirst>(), tagged);
        EXPECT_EQ(go->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
        // Reading the field proves the pointer was moved to the right part; an unmoved one would
        // not give 7 reliably.
        EXPECT_EQ(go->GetComponent<Tagged>()->tag, 7);
        EXPECT_EQ(go->GetComponent<Plain>(), nullptr);
        EXPECT_EQ(other->GetComponent<Plain>(), child);
        EXPECT_EQ(other->GetComponent<PlainChild>(), child);
        EXPECT_EQ(other->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(tagged)), nullptr);
        EXPECT_EQ(ComponentCast<Plain>(nullptr), nullptr);
    }
    // Searching the whole world must apply the same pointer adjustment as the lookup on one
    // object.
    EXPECT_EQ(GameObject::FindObjectsOfType<Tagged>(), std::vector<Tagged*>{tagged});
}
