/*
 * Turns the local clock into a countdown text and repaints it about once a second. The remaining
 * time is read from the clock at each repaint, so the accumulator only sets the pace and its error
 * never adds up in the display.
 */
#include "game/UI/DailyMissions/DailyMissionTimerUI.h"

#include <cstdio>
#include <string>

#include "engine/Core/Clock.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Text/TimeText.h"

namespace Quillfen::UI::DailyMissions {

using Engine::TimeText;

int64_t DailyMissionTimerUI::TimeUntilMidnight() {
    const int64_t local = Engine::Clock::LocalNow();
    // The second modulo lifts a negative remainder into the range from 0 to just below
    // TicksPerDay. Exactly at midnight the result is a full day, whose 24 hours FormatCountdown
    // wraps to "00:00:00".
    const int64_t intoDay = ((local % TimeText::TicksPerDay) + TimeText::TicksPerDay) % TimeText::TicksPerDay;
    return TimeText::TicksPerDay - intoDay;
}

std::string DailyMissionTimerUI::FormatCountdown(int64_t ticks) {
    const int64_t seconds = ticks / TimeText::TicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void DailyMissionTimerUI::OnEnable() {
    if (!timerText) timerText = GetComponent<Engine::Text>();
    secondsAccumulator_ = 0;
    Repaint();
}

void DailyMissionTimerUI::Update() {
    secondsAccumulator_ += Engine::Time::unscaledDeltaTime;
    if (secondsAccumulator_ < 1.0) return;
    secondsAccumulator_ -= 1.0;  // the excess carries over
    Repaint();
}

void DailyMissionTimerUI::Repaint() {
    if (timerText) timerText->SetText(FormatCountdown(TimeUntilMidnight()));
}

}  // namespace Quillfen::UI::DailyMissions
