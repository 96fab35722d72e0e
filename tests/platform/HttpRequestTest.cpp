#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/HttpRequest.h"
#include "support/LocalHttpServer.h"

namespace {

using Platform::HttpRequest;

// Ceilings that only catch a hang: a loaded machine may take seconds to answer on loopback.
constexpr double kAnswerTimeoutSeconds = 60;
constexpr double kWaitCeilingSeconds = 120;

bool WaitDone(const HttpRequest& request, double seconds = kWaitCeilingSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request.isDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return request.isDone();
}

TEST(HttpRequestTest, AnswersOfTheLocalServer) {
    TestSupport::LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    struct Case {
        const char* path;
        HttpRequest::Result result;
        long code;
    };
    const Case cases[] = {
        {"/204", HttpRequest::Result::Success, 204},
        {"/200", HttpRequest::Result::Success, 200},
        {"/302", HttpRequest::Result::Success, 302},  // not followed
        {"/missing", HttpRequest::Result::ProtocolError, 404},
        {"/nothing", HttpRequest::Result::ConnectionError, 0},
        {"/hang", HttpRequest::Result::ConnectionError, 0},  // the time-out
    };
    for (const auto& c : cases) {
        // Only the case about the time-out has a short one: the others must not depend on it.
        const bool hangs = std::string(c.path) == "/hang";
        auto request = HttpRequest::Get(server.Url(c.path), hangs ? 0.4 : kAnswerTimeoutSeconds);
        ASSERT_TRUE(WaitDone(*request)) << c.path;
        EXPECT_EQ(request->result(), c.result) << c.path;
        EXPECT_EQ(request->responseCode(), c.code) << c.path;
    }
}

TEST(HttpRequestTest, ARefusedConnectionAndAForeignSchemeAreConnectionErrors) {
    int port = 0;
    {
        TestSupport::LocalHttpServer closed;  // a port that was just free again
        port = std::stoi(closed.Url("").substr(std::string("http://127.0.0.1:").size()));
    }
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/204", std::string("file:///etc/hostname")}) {
        auto request = HttpRequest::Get(url, kAnswerTimeoutSeconds);
        ASSERT_TRUE(WaitDone(*request)) << url;
        EXPECT_EQ(request->result(), HttpRequest::Result::ConnectionError) << url;
        EXPECT_FALSE(request->error().empty());
    }
}

}  // namespace
