/*
 * Writes each message to stderr, if enabled, and then to the sinks in the order they were added.
 * One mutex guards all the state and is held for the whole of Write, so messages from different
 * threads are delivered one at a time.
 */
#include "engine/Core/Debug.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {
struct Console {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Sink>> sinks;
    int nextId = 1;
    bool consoleEnabled = true;
};
Console& TheConsole() {
    static Console console;
    return console;
}
}  // namespace

void Debug::Log(const std::string& message) { Write(LogLevel::Log, message); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, const std::string& message) {
    Console& c = TheConsole();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.consoleEnabled) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
    }
    // The lock is still held, so a sink must not call back into Debug: the mutex is not recursive.
    for (auto& [id, sink] : c.sinks) sink(level, message);
}

int Debug::AddSink(Sink sink) {
    Console& c = TheConsole();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Removal does not give ids back, so a stale id cannot match a later sink.
    int id = c.nextId++;
    c.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    Console& c = TheConsole();
    std::lock_guard<std::mutex> lock(c.mutex);
    // An unknown id removes nothing. Because Write calls sinks under this same lock, no other
    // thread is still inside the sink once this returns.
    std::erase_if(c.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetConsoleEnabled(bool enabled) {
    Console& c = TheConsole();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.consoleEnabled = enabled;
}

bool Debug::ConsoleEnabled() {
    Console& c = TheConsole();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.consoleEnabled;
}

}  // namespace Engine
