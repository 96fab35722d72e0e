/*
 * Measures the seconds since the last restart; elapsedTime changes only when CalCulateTime runs,
 * and the first instance awake stays the shared one until destroyed.
 */
#include "game/AdsKit/TimerAds.h"

#include "engine/Core/Time.h"

TimerAds* TimerAds::instance = nullptr;

void TimerAds::Awake() {
    if (!instance) instance = this;
}

void TimerAds::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TimerAds::ReStartTime() { startTime = Engine::Time::realtimeSinceStartup; }

void TimerAds::CalCulateTime() {
    currentTime = Engine::Time::realtimeSinceStartup;
    elapsedTime = currentTime - startTime;
}
