#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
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
    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    std::signal(SIGUSR1, OnPause);
    std::signal(SIGUSR2, OnResume);
    App::Signals signals{&g_stop, &g_pauseRequest};
    return App::RunSession(parsed.options, signals);
}
