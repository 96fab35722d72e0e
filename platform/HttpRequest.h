#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Platform {

// One HTTP GET with libcurl on a thread of its own, polled from the main thread until it is done
// (a routine waits on isDone). Redirects are not followed: a redirect is an answer of its own.
class HttpRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    // Starts at once. A time-out of 0 or less means none.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once done. ConnectionError: no answer (refused, time-out, no such host); ProtocolError:
    // an HTTP error status (400 and above); Success: any other answer, 200, 204 or a redirect.
    Result result() const;
    long responseCode() const;
    std::string error() const;
    // Drops the transfer if it still runs (it stops within a moment).
    void Abort();

private:
    HttpRequest() = default;
    void Run(std::string url, double timeoutSeconds);

    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    mutable std::mutex mutex_;
    Result result_ = Result::InProgress;
    long code_ = 0;
    std::string error_;
    std::thread thread_;
};

}  // namespace Platform
