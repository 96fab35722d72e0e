#pragma once
#include "engine/Core/Ref.h"

namespace Quillfen::UI::DailyMissions {
class DailyLoginRewardPanelUI;
}

namespace App {

class AutoplayPointer;

// What the scripted player does on the screens with its finger: confirms a purchase on the store's
// sheet, closes finished ads and the start-up popups (claiming a due login day), and plays the
// first-run tutorial through by pressing the buttons it points at and dragging the drawn gun into
// the second slot.
class AutoplayScreens {
public:
    // One decision; true while the screens need the player, so the economy script waits.
    bool Act(AutoplayPointer& pointer);

private:
    bool playedTutorial_ = false;  // the guns screen it opened is closed once the tutorial ends
    // Found once per scene, shown or hidden: looking it up costs a walk of every object.
    Engine::Ref<Quillfen::UI::DailyMissions::DailyLoginRewardPanelUI> loginPanel_;
};

}  // namespace App
