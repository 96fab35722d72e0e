#pragma once
#include <atomic>

#include "app/Options.h"

namespace App {

// What the process's signal handlers ask of the loop.
struct Signals {
    std::atomic<bool>* stop = nullptr;
    std::atomic<int>* pauseRequest = nullptr;  // -1 nothing, 1 pause, 0 resume
};

// Sets up the data folder, clock and game, runs the frame loop (window or headless) and quits
// the way the game does. Returns the process exit code.
int RunSession(const Options& options, const Signals& signals);

}  // namespace App
