#pragma once

namespace Quillfen::UI {

// What the screen asks of the in-app update gate that sits on its object: the start-up rewards and the
// offline panel wait for its first check and while it is checking; they and the gameplay interstitial
// stay quiet while it requires an update. The gate component implements this beside its own work.
class IUpdateGate {
public:
    virtual ~IUpdateGate() = default;
    virtual bool HasCompletedInitialCheck() const = 0;
    virtual bool IsChecking() const = 0;        // a check is running
    virtual bool IsUpdateRequired() const = 0;  // the gate is closed
};

}  // namespace Quillfen::UI
