/*
 * Answers HTTP requests on loopback with fixed replies chosen by path. The constructor opens the
 * socket and starts a thread that accepts connections and serves them one at a time. The
 * destructor stops that thread before it closes any socket.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace TestSupport {

LocalHttpServer::LocalHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) return;
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads back the choice.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        // Makes ok() false; no thread has been started.
        listenFd_ = -1;
        return;
    }
    port_ = ntohs(addr.sin_port);
    // Started last, so Loop sees a finished socket.
    thread_ = std::thread([this] { Loop(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Joined before closing, so Loop never polls a closed descriptor.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    std::lock_guard lock(mutex_);
    for (int fd : held_) ::close(fd);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Loop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Waking every 50 ms lets the loop notice stop_ without a connection.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd >= 0) Serve(fd);
    }
}

void LocalHttpServer::Serve(int fd) {
    std::string request;
    char buf[1024];
    // Searches all the text so far, since the blank line may be split between two reads.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 30000) <= 0) break;  // a busy machine may be slow to send the request
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    ++requests_;
    const auto start = request.find(' ');
    const auto end = start == std::string::npos ? start : request.find(' ', start + 1);
    // For "GET /204 HTTP/1.1" the spaces are at 3 and 8, giving "/204". A malformed request gives
    // an empty path and so a 404.
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    std::string answer;
    if (path == "/hang") {
        std::lock_guard lock(mutex_);
        // Kept open so that the client has to time out; the destructor closes it.
        held_.push_back(fd);
        return;
    }
    if (path == "/nothing") {
        ::close(fd);
        return;
    }
    if (path == "/204") {
        answer = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
    } else if (path == "/200") {
        const std::string body = "<html><body>Sign in to the hotel Wi-Fi</body></html>";
        answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body;
    } else if (path == "/302") {
        answer = "HTTP/1.1 302 Found\r\nLocation: http://login.portal.invalid/\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else {
        answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(fd);
}

}  // namespace TestSupport
