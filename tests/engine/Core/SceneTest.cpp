/*
 * Checks scene loading: registered builder functions populate a scene, a load replaces the
 * previous scene's objects, and load hooks run in a fixed order around it. Component callbacks and
 * the loaded event write to one shared journal, so their relative order can be compared as a
 * single list.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneManager.h"
#include "tests/engine/Core/CoreTestSupport.h"

using namespace Engine;
using CoreTest::AddRecorder;
using Journal = std::vector<std::string>;

namespace {
class Scenes : public CoreTest::CoreFixture {};
}  // namespace

TEST_F(Scenes, LoadReplacesTheSceneKeepsKeptObjectsAndRaisesLoadedAfterHooks) {
    SceneManager::RegisterScene("One", [] { AddRecorder(GameObject::Create("one"), "one"); });
    SceneManager::RegisterScene("Two", [] { AddRecorder(GameObject::Create("two"), "two"); });
    SceneManager::sceneLoaded().Add([](const std::string& name) { CoreTest::Recorder::journal.push_back("loaded:" + name); });

    SceneManager::LoadScene("One");
    auto* kept = GameObject::Create("kept");
    auto* keptChild = GameObject::Create("keptChild", kept->transform());
    // Given a child, the call keeps the whole hierarchy: the parent moves to the persistent scene
    // as well. The active scene stays "One".
    SceneManager::DontDestroyOnLoad(keptChild);
    EXPECT_EQ(kept->sceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(SceneManager::activeSceneName(), "One");
    EXPECT_EQ(TakeJournal(), (Journal{"one.Awake", "one.OnEnable", "loaded:One"}));

    struct Loader : Component {
        void Update() override {
            // This component sits on a kept object and survives the load, so without the flag it
            // would request "Two" again on every update.
            if (!fired) SceneManager::LoadScene("Two");
            fired = true;
        }
        bool fired = false;
    };
    kept->AddComponent<Loader>();
    Frame();
    auto journal = TakeJournal();
    // The load waits for the frame's end: "one" still updated this frame.
    Journal tail(journal.end() - 5, journal.end());
    EXPECT_EQ(tail, (Journal{"one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable", "loaded:Two"}));
    EXPECT_EQ(SceneManager::activeSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("keptChild"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsRefusedAndNothingChanges) {
    SceneManager::RegisterScene("One", [] {});
    SceneManager::LoadScene("One");
    auto* go = GameObject::Create("stay");
    // Refusal leaves both the active scene's name and its objects as they were.
    SceneManager::LoadScene("Nope");
    EXPECT_EQ(SceneManager::activeSceneName(), "One");
    EXPECT_FALSE(go->IsDestroyed());
}

TEST_F(Scenes, LoadHooksRunByPhaseThenOrderThenRegistration) {
    Journal order;
    SceneManager::RegisterScene("Boot", [&] { order.push_back("scene"); });
    // Registered first but runs last, since phase outranks registration. Within the earlier phase
    // -1 precedes 5, and the two hooks of order 5 keep their registration order.
    LoadHooks::Register(LoadPhase::AfterSceneLoad, 0, "after", [&] { order.push_back("after"); });
    LoadHooks::Register(LoadPhase::BeforeSceneLoad, 5, "b5", [&] { order.push_back("b5"); });
    LoadHooks::Register(LoadPhase::BeforeSceneLoad, -1, "b-1", [&] { order.push_back("b-1"); });
    LoadHooks::Register(LoadPhase::BeforeSceneLoad, 5, "b5bis", [&] { order.push_back("b5bis"); });
    Application::Boot("Boot");
    EXPECT_EQ(order, (Journal{"b-1", "b5", "b5bis", "scene", "after"}));
}
