#pragma once
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"

namespace Quillfen::UI::DailyMissions {

// The countdown to the local midnight at which the daily missions reset, "HH:mm:ss", once a second.
class DailyMissionTimerUI : public Engine::Component {
public:
    Engine::Ref<Engine::Text> timerText;  // the text on this object when empty

    // Ticks from the local time now to the start of the next local day.
    static int64_t TimeUntilMidnight();
    static std::string FormatCountdown(int64_t ticks);

    void OnEnable() override;
    void Update() override;

private:
    void Repaint();
    double secondsAccumulator_ = 0;
};

}  // namespace Quillfen::UI::DailyMissions
