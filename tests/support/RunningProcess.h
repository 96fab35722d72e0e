#pragma once
#include <csignal>
#include <mutex>
#include <condition_variable>
#include <string>
#include <thread>
#include <vector>

#include "support/Process.h"

namespace TestSupport {

// The program running beside the test: its output is read as it comes, so the test can wait for
// the lines it prints and send signals in between. No shell; stdout and stderr together.
class RunningProcess {
public:
    struct Launch {
        std::vector<std::string> args;
        std::vector<std::string> extraEnv;
        // Signals the child starts with blocked: one sent before its handlers exist stays pending.
        std::vector<int> blockedSignals;
    };

    RunningProcess(const std::string& program, const Launch& launch);
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    int pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // Blocks until a line containing the text has been printed after the first `skip` such lines;
    // false when the program ends first.
    bool WaitForLine(const std::string& text, int skip = 0);
    void Signal(int signal) const;
    // Blocks until the program has closed its output (it has ended or is ending).
    void DrainOutput();
    // Waits for the end; the exit code and everything printed.
    ProcessResult Wait();
    std::string Output();

private:
    int CountLines(const std::string& text) const;

    int pid_ = -1;
    int readFd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool ended_ = false;
    bool waited_ = false;
    ProcessResult result_;
};

}  // namespace TestSupport
