/*
 * Records console lines through a sink registered for the object's lifetime. The sink and the
 * readers share one mutex, and searches work on a copy of the lines.
 */
#include "support/LogCapture.h"

namespace TestSupport {

LogCapture::LogCapture() {
    // The sink captures this, so the destructor has to remove it.
    sink_ = Engine::Debug::AddSink([this](Engine::LogLevel level, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() { Engine::Debug::RemoveSink(sink_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts(Engine::LogLevel level) const {
    std::vector<std::string> out;
    // Lines() returns a copy, so the lock is not held while filtering.
    for (const auto& l : Lines())
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

bool LogCapture::Contains(Engine::LogLevel level, const std::string& text) const {
    for (const auto& l : Lines())
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(const std::string& text) const {
    size_t n = 0;
    // Counts lines, not occurrences: a line containing the text twice adds 1.
    for (const auto& l : Lines()) n += l.text.find(text) != std::string::npos;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace TestSupport
