/*
 * Spawns a program with its output on a pipe, and a reader thread gathers the text until the pipe
 * ends. The reader and the waiting test share output_ and ended_ under mutex_, with changed_
 * announcing each change. Wait drains the output before it reaps the child, then keeps the result
 * for later calls.
 */
#include "support/RunningProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace TestSupport {

RunningProcess::RunningProcess(const std::string& program, const Launch& launch) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Without blocked signals the flag stays unset, and the child inherits the calling thread's
    // mask.
    if (!launch.blockedSignals.empty()) {
        sigset_t mask;
        sigemptyset(&mask);
        for (int s : launch.blockedSignals) sigaddset(&mask, s);
        posix_spawnattr_setsigmask(&attributes, &mask);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }

    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = ChildEnvironment(launch.extraEnv);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        output_ = std::string("spawn failed: ") + std::strerror(rc);
        // No reader will run, so this is what lets WaitForLine return; pid_ stays -1, which makes
        // started() false.
        ended_ = true;
        return;
    }
    pid_ = pid;
    // Must be set before the thread starts, as the reader takes the descriptor from here.
    readFd_ = fds[0];
    reader_ = std::thread([this] {
        char buf[4096];
        ssize_t n;
        while ((n = read(readFd_, buf, sizeof buf)) > 0) {
            std::lock_guard lock(mutex_);
            output_.append(buf, static_cast<size_t>(n));
            changed_.notify_all();
        }
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    });
}

RunningProcess::~RunningProcess() {
    if (started() && !waited_) {
        Signal(SIGKILL);
        Wait();
    }
}

// The caller must hold mutex_. For "ready\nready x\nrea" and the text "ready" the count is 2: the
// unfinished last line is left out, and a line holding the text twice counts once.
int RunningProcess::CountLines(const std::string& text) const {
    int count = 0;
    size_t start = 0;
    while (start < output_.size()) {
        const size_t end = output_.find('\n', start);
        if (end == std::string::npos) break;  // only whole lines count
        if (std::string_view(output_).substr(start, end - start).find(text) != std::string_view::npos) ++count;
        start = end + 1;
    }
    return count;
}

bool RunningProcess::WaitForLine(const std::string& text, int skip) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ended_ || CountLines(text) > skip; });
    // Counted again because the wait also stops at the end of output; a match in the last text
    // still gives true.
    return CountLines(text) > skip;
}

void RunningProcess::Signal(int signal) const {
    // Without the check, a pid_ of -1 would make kill signal every process this user may signal.
    if (started()) ::kill(pid_, signal);
}

std::string RunningProcess::Output() {
    std::lock_guard lock(mutex_);
    return output_;
}

void RunningProcess::DrainOutput() {
    if (reader_.joinable()) reader_.join();
    // Closed after the join, so the reader can't be using the descriptor; the -1 makes a second
    // call harmless.
    if (readFd_ >= 0) close(readFd_);
    readFd_ = -1;
}

ProcessResult RunningProcess::Wait() {
    if (waited_) return result_;
    waited_ = true;
    DrainOutput();
    int status = 0;
    if (started()) waitpid(pid_, &status, 0);
    // status is still 0 when nothing was started, which would read as a clean exit, hence the
    // started() test.
    result_.exitCode = started() && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result_.output = Output();
    return result_;
}

}  // namespace TestSupport
