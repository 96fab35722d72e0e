/*
 * Hands a URL to the desktop by spawning xdg-open once its characters and scheme pass a check, and
 * keeps one process-wide opener that is fetched and replaced under a mutex.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "engine/Core/Debug.h"

extern char** environ;

namespace Platform {

namespace {
std::mutex g_mutex;
std::shared_ptr<UrlOpener> g_current;

bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
    const std::string p(prefix);
    // The size test comes first: std::equal would otherwise read past the end of a text shorter
    // than the prefix.
    return text.size() >= p.size() && std::equal(p.begin(), p.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

std::shared_ptr<UrlOpener> UrlOpener::Current() {
    std::lock_guard lock(g_mutex);
    // The default is made on demand, so after a null opener is set the next call creates a fresh
    // one.
    if (!g_current) g_current = std::make_shared<XdgUrlOpener>();
    return g_current;
}

void UrlOpener::SetCurrent(std::shared_ptr<UrlOpener> opener) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(opener);
}

bool LoggingUrlOpener::Open(const std::string& url) {
    Engine::Debug::Log("Opening URL: " + url);
    return true;
}

bool XdgUrlOpener::IsAllowed(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;  // never an option of xdg-open
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return StartsWithIgnoringCase(url, "mailto:") || StartsWithIgnoringCase(url, "https://") ||
           StartsWithIgnoringCase(url, "http://");
}

bool XdgUrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) return false;
    std::string program = "xdg-open";
    std::string argument = url;
    // argv needs mutable char pointers, hence the local string copies, which outlive the spawn
    // call.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands the URL to the handler and exits; it is reaped off the main thread.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace Platform
