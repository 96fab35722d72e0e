#pragma once
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "platform/AdsNetwork.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Platform {

// The full-screen ad as the simulated network draws it on the game's canvas: a sample creative,
// a countdown with a progress bar, and a close button that appears early (interstitial, app-open)
// or once the reward is earned (rewarded).
class SimulatedAdOverlay : public Engine::Component {
public:
    struct Setup {
        AdFormat format = AdFormat::Interstitial;
        double countdownSeconds = 5;  // rewarded: until the reward; others: until the close button
        bool closableEarly = false;   // rewarded only: a skip button from the start
        bool autoClose = false;
        std::function<void()> onCountdownDone;
        std::function<void()> onCloseClicked;
        std::function<void()> onAdClicked;
    };

    // Builds the overlay as a root object kept across scene loads.
    static SimulatedAdOverlay* Create(Setup setup);

    void Update() override;

    bool closeAvailable() const { return closeAvailable_; }
    double remainingSeconds() const;
    const std::string& countdownText() const;
    // What a tap on the close button does (also reachable without a pointer).
    void PressClose();

private:
    void Build();
    void Refresh();

    Setup setup_;
    double elapsed_ = 0;
    bool countdownDone_ = false;
    bool closeAvailable_ = false;
    Engine::Ref<Engine::Text> countdownLabel_;
    Engine::Ref<Engine::Image> progressFill_;
    Engine::Ref<Engine::GameObject> closeButton_;
    Engine::Ref<Engine::GameObject> rewardBanner_;
};

}  // namespace Platform
