#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Platform {
class HttpRequest;
}

// Probes connectivity every few seconds of real time while the remote switch enables it; offline,
// it freezes the game (time scale 0, audio paused) behind the no-internet panel until a probe
// gets through again.
class InternetChecker : public Engine::Component {
public:
    static InternetChecker* instance;

    Engine::Ref<Engine::GameObject> noInternetPanel;
    Engine::Ref<Engine::Button> retryButton;
    float checkInterval = 3.f;
    bool isOffline = false;
    float savedTimeScale = 1.f;
    // The connectivity-check endpoint: it answers 204 with an empty body.
    std::string checkUrl = "http://connectivitycheck.gstatic.com/generate_204";
    double probeTimeoutSeconds = 5;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowNoInternet();
    void HideNoInternet();
    // One probe now (the retry button); a probe already running is left to finish.
    void ProbeNow();
    bool probing() const { return probing_; }

    // The panel the game shows, built in code on an overlay canvas; hidden.
    static Engine::GameObject* BuildNoInternetPanel(Engine::Button** retry);

private:
    Engine::Routine CheckLoop();
    Engine::Routine Probe();

    bool probing_ = false;
    std::shared_ptr<Platform::HttpRequest> request_;
};
