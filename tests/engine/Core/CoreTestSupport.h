/*
 * Shared support for the core tests: a component that logs the hooks it receives, and a fixture
 * that gives each test a fresh engine. A test adds recorders, runs frames by hand and compares the
 * journal, which is emptied each time it is taken.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace CoreTest {

// Writes every hook it hears into a shared journal as "name.Hook".
class Recorder : public Engine::Component {
public:
    // One list for all recorders, so the order of hooks across different objects can be checked
    // too.
    static inline std::vector<std::string> journal;
    explicit Recorder(std::string t = "?") : tag(std::move(t)) {}
    std::string tag;
    void Note(const std::string& hook) { journal.push_back(tag + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

inline Recorder* AddRecorder(Engine::GameObject* go, const std::string& tag) { return go->AddComponent<Recorder>(tag); }

// Starts each test from an empty world and frame clock.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Shutdown comes before the clear, so whatever recorders write while the old world goes is
        // dropped as well.
        Engine::Application::Shutdown();
        Recorder::journal.clear();
    }
    void TearDown() override { Engine::Application::Shutdown(); }
    static void Frame(double dt = 1.0 / 60.0) { Engine::Application::RunFrame(dt); }
    // Returns what was logged since the last call, so a test can check one step at a time.
    static std::vector<std::string> TakeJournal() {
        auto j = Recorder::journal;
        Recorder::journal.clear();
        return j;
    }
};

}  // namespace CoreTest
