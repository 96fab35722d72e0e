#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/Core/Debug.h"

namespace TestSupport {

struct LogLine {
    Engine::LogLevel level;
    std::string text;
};

// Collects every console line while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(Engine::LogLevel level) const;
    std::vector<std::string> Warnings() const { return Texts(Engine::LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Texts(Engine::LogLevel::Error); }
    // Whether a line of the level contains the text (any level when level is null).
    bool Contains(const std::string& text) const;
    bool Contains(Engine::LogLevel level, const std::string& text) const;
    size_t Count(const std::string& text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int sink_ = 0;
};

}  // namespace TestSupport
