#pragma once
#include <functional>
#include <string>

namespace Engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

// The console. Message texts are behaviour: tests read them through sinks.
class Debug {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    // Sinks are called on the logging thread, under the console lock.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // stderr output can be silenced (tests, quiet runs); sinks still receive everything.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

}  // namespace Engine
