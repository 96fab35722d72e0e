#pragma once

// Developer builds: the kit's rate-us screen and daily-reward widget, which no game screen opens,
// shown on demand over the game (F3 and F4 in a window).
void ShowKitRateUs();
void ShowKitDailyRewards();
