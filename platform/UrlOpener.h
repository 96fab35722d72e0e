#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Opens a URL (https:, mailto:) in the desktop's handler for it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the handler was started; never blocks on it.
    virtual bool Open(const std::string& url) = 0;

    // The opener in use: xdg-open unless one was set.
    static std::shared_ptr<UrlOpener> Current();
    static void SetCurrent(std::shared_ptr<UrlOpener> opener);
};

// Starts "xdg-open URL" as its own process with an argument vector, never through a shell, so
// nothing in the URL is read as a command. Only mailto:, http: and https: URLs are handed on.
class XdgUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    static bool IsAllowed(const std::string& url);
};

// Logs what it was asked to open instead (a headless run).
class LoggingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

// Keeps what it was asked to open (tests).
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return succeed;
    }
    std::vector<std::string> opened;
    bool succeed = true;
};

}  // namespace Platform
