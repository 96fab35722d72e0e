#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

struct ProcessResult {
    int exitCode = -1;  // -1 when it didn't exit normally
    std::string output; // stdout and stderr together
};

// How long a test waits for a line at most. Only a safety net against a hang: a wait ends as soon
// as the program has said what the test waits for, however busy the machine is.
inline constexpr double kProcessCeilingSeconds = 300;

// A program running beside the test, its output read as it comes, so the test can wait for what
// the program says it has done (a line it prints) before acting on it: never for a fixed time.
class RunningProcess {
public:
    // blockedSignals: signals the child starts with blocked, so one sent before its handlers
    // exist stays pending instead of ending it.
    RunningProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv = {}, const std::vector<int>& blockedSignals = {});
    // Kills the program if it still runs.
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    int pid() const { return pid_; }
    // Sends a signal; false when the program could not be started.
    bool Signal(int signal);
    // Waits until a whole line of the output so far equals `line` (or satisfies `matches`); false
    // when the program's output ended or the ceiling passed first.
    bool WaitForLine(const std::string& line, double ceilingSeconds = kProcessCeilingSeconds);
    bool WaitForLine(const std::function<bool(const std::string&)>& matches,
                     double ceilingSeconds = kProcessCeilingSeconds);
    // Everything printed so far.
    std::string Output() const;
    // Waits for the program to end and returns its exit code and whole output. Past a ceiling above
    // 0 it is killed, and the output says so; without one the test runner's time-out is the net.
    ProcessResult Wait(double ceilingSeconds = 0);

private:
    void Read(int fd);

    int pid_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool outputEnded_ = false;
    bool reaped_ = false;
    int exitCode_ = -1;
    std::thread reader_;
};

// A WaitForLine predicate: the line holds the text.
inline std::function<bool(const std::string&)> LineContaining(std::string text) {
    return [text = std::move(text)](const std::string& line) { return line.find(text) != std::string::npos; };
}

// Runs the program with the arguments (no shell), waits, and returns what it printed.
// whileRunning, when given, runs on its own thread with the child's pid while the output is read.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {},
                         const std::function<void(int pid)>& whileRunning = {});

// The quillfen executable the tests run: QUILLFEN_BIN, else the one this build made.
std::string QuillfenBinary();

}  // namespace TestSupport
