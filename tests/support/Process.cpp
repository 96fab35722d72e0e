#include "support/Process.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "support/RunningProcess.h"

extern char** environ;

namespace TestSupport {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv, const std::function<void(int pid)>& whileRunning) {
    RunningProcess process(program, {args, extraEnv, {}});
    std::thread driver;
    if (whileRunning && process.started())
        driver = std::thread([&whileRunning, pid = process.pid()] { whileRunning(pid); });
    process.DrainOutput();
    // Before the child is reaped, so the driver never signals a pid that may have been reused.
    if (driver.joinable()) driver.join();
    return process.Wait();
}

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extraEnv) {
    // An extra NAME=value replaces the inherited one (getenv would find the first of two).
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(),
                                          [&](const std::string& x) { return x.compare(0, name.size(), name) == 0; });
        if (!replaced) envStore.push_back(entry);
    }
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    return envStore;
}

std::string QuillfenBinary() {
    const char* bin = std::getenv("QUILLFEN_BIN");
    return bin && *bin ? bin : QUILLFEN_BIN_PATH;
}

}  // namespace TestSupport
