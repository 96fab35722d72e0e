#pragma once
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Button;
}

namespace Platform {

// The simulated store's own purchase sheet, drawn over the game like a phone's store draws its
// sheet: the product, its price, Buy and Cancel. Nothing is charged until Buy is pressed; Cancel
// and a tap beside the sheet dismiss it.
class SimulatedPurchaseSheet : public Engine::Component {
public:
    struct Setup {
        std::string storeName;
        std::string productTitle;
        std::string priceText;
        std::function<void()> onBuy;
        std::function<void()> onCancel;
    };

    // Builds the sheet as a root object kept across scene loads.
    static SimulatedPurchaseSheet* Create(Setup setup);

    const Setup& setup() const { return setup_; }
    Engine::Button* buyButton() const { return buyButton_.get(); }
    Engine::Button* cancelButton() const { return cancelButton_.get(); }
    // What the sheet's buttons do (also reachable without a pointer). The first answer closes the sheet.
    void PressBuy();
    void PressCancel();

private:
    void Build();
    bool TakeAnswer();

    Setup setup_;
    bool answered_ = false;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Button> cancelButton_;
};

}  // namespace Platform
