/*
 * Sets up analytics before the first scene and waits for the dependency check without blocking.
 * The hook makes sure a service exists, then creates a persistent object whose Start begins the
 * check and whose Update polls it each frame. Only a completed check with status 0 marks
 * GameAnalytics ready; other outcomes are logged and not retried. The same object drives flushing
 * for the rest of the process.
 */
#include "game/AdsKit/AnalyticsBootstrap.h"

#include <exception>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "platform/AnalyticsSimulator.h"

void AnalyticsBootstrap::Start() {
    auto service = GameAnalytics::Service();
    if (!service) {
        Engine::Debug::LogError("Analytics dependency check failed: no analytics service is set.");
        return;
    }
    try {
        check_ = service->CheckAndFixDependencies();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Analytics dependency check failed: ") + e.what());
    } catch (...) {
        Engine::Debug::LogError("Analytics dependency check failed: unknown error");
    }
}

// Flushes on the way out only, since a mobile system may kill a paused process without a quit
// call.
void AnalyticsBootstrap::OnApplicationPause(bool paused) {
    if (paused) GameAnalytics::FlushService();
}

void AnalyticsBootstrap::OnApplicationQuit() { GameAnalytics::FlushService(); }

void AnalyticsBootstrap::OnDestroy() { GameAnalytics::FlushService(); }

void AnalyticsBootstrap::Update() {
    // Comes before the early return so that timed flushing continues once the check has ended.
    GameAnalytics::FlushServiceIfDue();
    if (!check_) return;
    auto result = check_->Poll();
    if (!result) return;
    // Dropped before the result is examined, so each outcome is handled once and CheckPending
    // turns false on failure too.
    check_.reset();
    using Kind = Platform::AnalyticsDependencyResult::Kind;
    switch (result->kind) {
        case Kind::Cancelled:
            Engine::Debug::LogError("Analytics dependency check failed: cancelled");
            return;
        case Kind::Faulted:
            Engine::Debug::LogError("Analytics dependency check failed: " + result->error);
            return;
        case Kind::Completed:
            if (result->status != 0) {
                Engine::Debug::LogError("Analytics dependencies are not available: status " + std::to_string(result->status));
                return;
            }
            GameAnalytics::SetAnalyticsReady();
            Engine::Debug::Log("Analytics is ready.");
            return;
    }
}

void RegisterAnalyticsHooks() {
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 0, "AnalyticsBootstrap", [] {
        // A service set earlier is kept. One must exist before the component starts, because Start
        // gives up without it.
        if (!GameAnalytics::Service())
            GameAnalytics::SetService(std::make_shared<Platform::AnalyticsSimulator>(Engine::Application::persistentDataPath));
        auto* go = Engine::GameObject::Create("AnalyticsBootstrap");
        Engine::SceneManager::DontDestroyOnLoad(go);
        go->AddComponent<AnalyticsBootstrap>();
    });
}
