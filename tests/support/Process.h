#pragma once
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

struct ProcessResult {
    int exitCode = -1;  // -1 when it didn't exit normally
    std::string output; // stdout and stderr together
};

// Runs the program with the arguments (no shell), waits, and returns what it printed.
// whileRunning, when given, runs on its own thread with the child's pid while the output is read.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv = {},
                         const std::function<void(int pid)>& whileRunning = {});

// This process's environment with each NAME=value of extraEnv replacing the inherited one.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extraEnv);

// The quillfen executable the tests run: QUILLFEN_BIN, else the one this build made.
std::string QuillfenBinary();

}  // namespace TestSupport
