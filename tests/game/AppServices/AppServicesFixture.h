#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Audio/AudioListener.h"
#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/InternetChecker.h"
#include "game/AdsKit/Remteconfg.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/RemoteConfigSimulator.h"
#include "support/WorldFixture.h"

namespace AppServicesTesting {

// A world with the simulated remote-config service answering at once from the test's folder.
class AppServicesFixture : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Platform::MainThreadDispatcher::Clear();
        remote = std::make_shared<Platform::RemoteConfigSimulator>(
            Platform::RemoteConfigSimulator::Options{dataDir(), 0.0});
        Platform::RemoteConfigService::SetCurrent(remote);
        Engine::Time::timeScale = 1;
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Platform::RemoteConfigService::SetCurrent(nullptr);
        Platform::MainThreadDispatcher::Clear();
        Engine::Time::timeScale = 1;
        Engine::AudioListener::pause = false;
    }

    // One frame in which the services' answers, re-posted to the main thread, run.
    void Frame(double dt = 1.0 / 60.0) {
        EXPECT_TRUE(remote->WaitIdle());
        Platform::MainThreadDispatcher::RunPending();
        RunFrames(1, dt);
    }
    // Frames (with real time passing for threads that answer) until the condition holds.
    // The wall-time ceiling only catches a hang.
    bool FramesUntil(const std::function<bool()>& done, double wallSeconds = 120) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void WriteRemoteValues(const std::string& json) { std::ofstream(remote->ValuesFile()) << json; }

    std::shared_ptr<Platform::RemoteConfigSimulator> remote;
};

}  // namespace AppServicesTesting
