#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "app/Session.h"

namespace {
std::atomic<bool> g_stop{false};
std::atomic<int> g_pauseRequest{-1};  // -1 nothing, 1 pause, 0 resume
extern "C" void OnStop(int) { g_stop = true; }
extern "C" void OnPause(int) { g_pauseRequest = 1; }
extern "C" void OnResume(int) { g_pauseRequest = 0; }

// Before anything else of ours runs, so a quit or a background asked at any moment of a launch is
// honoured (or waits for the loop) instead of ending the process unsaved. A launcher that left the
// signals blocked gets them delivered here too.
[[gnu::constructor(101)]] void InstallSignalHandlers() {
    const std::pair<int, void (*)(int)> handlers[] = {
        {SIGINT, OnStop}, {SIGTERM, OnStop}, {SIGUSR1, OnPause}, {SIGUSR2, OnResume}};
    sigset_t mask;
    sigemptyset(&mask);
    for (const auto& [number, handler] : handlers) {
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(number, &action, nullptr);
        sigaddset(&mask, number);
    }
    sigprocmask(SIG_UNBLOCK, &mask, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quillfen: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(App::UsageText(), stdout);
        return 0;
    }
    App::Signals signals{&g_stop, &g_pauseRequest};
    return App::RunSession(parsed.options, signals);
}
