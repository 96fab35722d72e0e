#pragma once
#include "engine/Core/Component.h"

// The stopwatch of the ads' pacing delay. It reads the engine's real-time clock since start-up,
// which only moves forward: a player who sets the device's date back cannot skip the delay.
class TimerAds : public Engine::Component {
public:
    static TimerAds* instance;

    double startTime = 0;    // seconds since start-up at the last restart
    double elapsedTime = 0;  // seconds between the last restart and the last measurement
    double currentTime = 0;  // seconds since start-up at the last measurement

    void Awake() override;
    void OnDestroy() override;

    void ReStartTime();
    void CalCulateTime();
};
