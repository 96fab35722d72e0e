#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A tiny HTTP server on 127.0.0.1 (a port the system picks) for tests, on a thread of its own.
// By path: "/204" answers 204 with no body, "/200" a login page, "/302" a redirect, "/hang"
// accepts and never answers, "/nothing" closes the connection without a word; anything else 404.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool ok() const { return listenFd_ >= 0; }
    std::string Url(const std::string& path) const;
    int requests() const { return requests_.load(); }

private:
    void Loop();
    void Serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::vector<int> held_;  // hung connections, closed at the end
    std::thread thread_;
};

}  // namespace TestSupport
