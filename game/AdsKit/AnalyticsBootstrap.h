#pragma once
#include <memory>

#include "engine/Core/Component.h"
#include "platform/AnalyticsService.h"

// Runs the analytics SDK's dependency check when it starts and switches the facade to ready; it
// lives as long as the process, so it also tells the SDK when to hand over what it holds.
class AnalyticsBootstrap : public Engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    bool CheckPending() const { return check_ != nullptr; }

private:
    std::shared_ptr<Platform::AnalyticsDependencyCheck> check_;
};

// Before the first scene: the simulated analytics service in the data folder and a persistent
// "AnalyticsBootstrap" object.
void RegisterAnalyticsHooks();
