#pragma once
#include <functional>
#include <string>

#include "engine/Core/Component.h"

namespace Platform {

// A sample creative drawn in a rectangle of screen pixels (y from the screen's top) on a canvas of
// its own, above the game and below the full-screen ads: how the simulated banners, medium
// rectangles and native ads appear in the window.
class SimulatedAdView : public Engine::Component {
public:
    enum class Style { Banner, MediumRectangle, NativeBanner, NativeMediumRectangle };

    struct Setup {
        Style style = Style::Banner;
        std::string headline;
        int x = 0, y = 0, width = 320, height = 50;
        // y counts from the screen's bottom edge instead, so the view stays on that edge when the
        // screen changes size (the network's bottom banners).
        bool fromBottom = false;
        bool centeredX = false;  // x is ignored: the view stays centred
        std::function<void()> onClicked;
    };

    // Builds the view as a root object kept across scene loads, shown.
    static SimulatedAdView* Create(const std::string& objectName, Setup setup);

    const Setup& setup() const { return setup_; }

private:
    void Build();
    Setup setup_;
};

}  // namespace Platform
