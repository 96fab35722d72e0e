/*
 * Starts a program with posix_spawn, its stdout and stderr joined into one pipe, and collects the
 * text on a reader thread. Read appends to output_ under mutex_ and notifies changed_; WaitForLine
 * and Wait sleep on that condition and look at the shared state again when woken. Wait sees the
 * output end, joins the reader and then reaps the child, so its result holds the whole output.
 * RunProcess wraps these steps for callers that need just the result.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace TestSupport {
namespace {

std::chrono::steady_clock::time_point After(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// An extra NAME=value replaces the inherited one (getenv would find the first of two).
std::vector<std::string> Environment(const std::vector<std::string>& extraEnv) {
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The '=' stays in the name: an extra "HOME=/tmp" replaces "HOME=/root", while an extra
        // "HOMEPAGE=x" leaves it alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(),
                                          [&](const std::string& x) { return x.compare(0, name.size(), name) == 0; });
        if (!replaced) envStore.push_back(entry);
    }
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    return envStore;
}

}  // namespace

RunningProcess::RunningProcess(const std::string& program, const std::vector<std::string>& args,
                               const std::vector<std::string>& extraEnv, const std::vector<int>& blockedSignals) {
    int fds[2];
    // Close-on-exec drops both pipe descriptors in the child, and in others spawned meanwhile; the
    // dup2 copies on 1 and 2 stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        output_ = std::string("pipe failed: ") + std::strerror(errno);
        // With both flags set, WaitForLine and Wait don't block, and Wait returns the message with
        // exit code -1.
        outputEnded_ = reaped_ = true;
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);

    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argStore's strings, so the vector must be complete before they are
    // taken and must outlive the spawn.
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = Environment(extraEnv);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t mask;
    sigemptyset(&mask);
    for (int s : blockedSignals) sigaddset(&mask, s);
    // Set for an empty list too: the child then starts with nothing blocked, whatever the calling
    // thread blocks.
    posix_spawnattr_setsigmask(&attr, &mask);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never return 0 and the reader would never
    // finish.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        output_ = std::string("spawn failed: ") + std::strerror(rc);
        outputEnded_ = reaped_ = true;
        return;
    }
    pid_ = static_cast<int>(pid);
    reader_ = std::thread([this, fd = fds[0]] { Read(fd); });
}

RunningProcess::~RunningProcess() {
    if (pid_ > 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    if (reader_.joinable()) reader_.join();
}

void RunningProcess::Read(int fd) {
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        std::lock_guard lock(mutex_);
        output_.append(buf, static_cast<size_t>(n));
        changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mutex_);
    outputEnded_ = true;
    changed_.notify_all();
}

bool RunningProcess::Signal(int signal) {
    // Wait reaps under the same lock, so the pid can't be freed and reused between this check and
    // the kill.
    std::lock_guard lock(mutex_);
    return pid_ > 0 && !reaped_ && ::kill(pid_, signal) == 0;
}

bool RunningProcess::WaitForLine(const std::string& line, double ceilingSeconds) {
    return WaitForLine([&](const std::string& l) { return l == line; }, ceilingSeconds);
}

bool RunningProcess::WaitForLine(const std::function<bool(const std::string&)>& matches, double ceilingSeconds) {
    const auto until = After(ceilingSeconds);
    std::unique_lock lock(mutex_);
    size_t scanned = 0;  // complete lines before this offset were already looked at
    for (;;) {
        // With "ab\ncd" the predicate sees "ab" and scanned becomes 3; "cd" is looked at once its
        // newline arrives. A last line without a newline is never matched.
        for (size_t end; (end = output_.find('\n', scanned)) != std::string::npos; scanned = end + 1)
            if (matches(output_.substr(scanned, end - scanned))) return true;
        if (outputEnded_) return false;
        // A line may arrive just as the time runs out, so a timeout with an unscanned whole line
        // goes round once more before giving up.
        if (changed_.wait_until(lock, until) == std::cv_status::timeout && output_.find('\n', scanned) == std::string::npos)
            return false;
    }
}

std::string RunningProcess::Output() const {
    std::lock_guard lock(mutex_);
    return output_;
}

ProcessResult RunningProcess::Wait(double ceilingSeconds) {
    bool killed = false;
    {
        std::unique_lock lock(mutex_);
        const auto ended = [&] { return outputEnded_; };
        if (ceilingSeconds <= 0) {
            changed_.wait(lock, ended);
        } else if (!changed_.wait_until(lock, After(ceilingSeconds), ended) && pid_ > 0 && !reaped_) {
            // The output stays open while the program lives: it hangs.
            ::kill(pid_, SIGKILL);
            killed = true;
        }
    }
    // Joined without the lock: the reader needs mutex_ to store the last text, and holding it here
    // would deadlock.
    if (reader_.joinable()) reader_.join();
    std::lock_guard lock(mutex_);
    if (pid_ > 0 && !reaped_) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // A program ended by a signal, the SIGKILL above included, gives -1.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        reaped_ = true;
    }
    if (killed)
        output_ += "\n[killed: still running after " + std::to_string(static_cast<int>(ceilingSeconds)) + " s]\n";
    return {exitCode_, output_};
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv, const std::function<void(int pid)>& whileRunning) {
    RunningProcess process(program, args, extraEnv);
    std::thread driver;
    // The callback gets its own thread because Wait blocks this one; the join below keeps the
    // captured reference valid.
    if (whileRunning && process.pid() > 0) driver = std::thread([&whileRunning, pid = process.pid()] { whileRunning(pid); });
    ProcessResult result = process.Wait();
    if (driver.joinable()) driver.join();
    return result;
}

std::string QuillfenBinary() {
    const char* bin = std::getenv("QUILLFEN_BIN");
    return bin && *bin ? bin : QUILLFEN_BIN_PATH;
}

}  // namespace TestSupport
