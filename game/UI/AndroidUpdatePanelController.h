#pragma once
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/UI/IUpdateGate.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Quillfen::UI {

// Asks the store, through the app's update bridge, whether the installed version must be updated;
// when it must, freezes the game clock behind a blocking panel whose button starts the update
// flow. Checks at its first frame and whenever the app returns from the background. The start-up
// reward sequence, the offline-earnings panel and the gameplay interstitial wait for the first
// check (HasCompletedInitialCheck) and stay quiet while the gate is closed (IsUpdateRequired).
class AndroidUpdatePanelController : public Engine::Component, public IUpdateGate {
public:
    static constexpr const char* BridgeClass = "com.zvk.update.PlayUpdateBridge";
    static constexpr double TimeoutSeconds = 30;

    Engine::Ref<Engine::GameObject> updatePanel;
    Engine::Ref<Engine::Button> updateButton;

    bool IsUpdateRequired() const override { return gated_; }
    bool IsChecking() const override { return busy_; }
    bool HasCompletedInitialCheck() const override { return hasCompletedInitialCheck_; }
    void SetHasCompletedInitialCheck(bool value) { hasCompletedInitialCheck_ = value; }
    float previousTimeScale() const { return previousTimeScale_; }

    // The live gate of the gameplay screen, or null.
    static AndroidUpdatePanelController* Instance();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void CheckForUpdate();
    void RequestUpdate();
    void SetGate(bool required);

    // The blocking panel the game shows, built in code on an overlay canvas; hidden.
    static Engine::GameObject* BuildUpdatePanel(Engine::Button** button);

private:
    Engine::Routine Query(bool launch);
    void EndCheck(bool launch);

    bool busy_ = false;
    bool gated_ = false;
    float previousTimeScale_ = 1.f;
    bool hasCompletedInitialCheck_ = false;
    bool bridge_ = false;  // the bridge class was reached once
};

}  // namespace Quillfen::UI
