/*
 * Runs a blocking libcurl transfer on a worker thread and publishes the outcome to whoever polls.
 * Run gathers the result in locals, stores them in the members under the mutex and sets done_
 * last, so a caller that has seen isDone return true reads final values. Cancelling is
 * cooperative: abort_ is a flag that curl's progress callback checks during the transfer.
 */
#include "platform/HttpRequest.h"

#include <curl/curl.h>

namespace Platform {
namespace {

// Claims every byte as consumed; a smaller count would make curl end the transfer with a write
// error.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// A non-zero return makes curl abandon the transfer, which Run then records as ConnectionError.
int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(self)->load() ? 1 : 0;
}

void GlobalInit() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, double timeoutSeconds) {
    GlobalInit();
    std::shared_ptr<HttpRequest> request(new HttpRequest());
    // The thread takes a raw pointer, since a shared_ptr would let the request keep itself alive;
    // the join in the destructor keeps the pointer valid.
    request->thread_ = std::thread([raw = request.get(), url, timeoutSeconds] { raw->Run(url, timeoutSeconds); });
    return request;
}

HttpRequest::~HttpRequest() {
    // Set before the join, so a running transfer is cut short rather than waited out.
    abort_ = true;
    if (thread_.joinable()) thread_.join();
}

void HttpRequest::Abort() { abort_ = true; }

HttpRequest::Result HttpRequest::result() const {
    std::lock_guard lock(mutex_);
    return result_;
}
long HttpRequest::responseCode() const {
    std::lock_guard lock(mutex_);
    return code_;
}
std::string HttpRequest::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void HttpRequest::Run(std::string url, double timeoutSeconds) {
    Result result = Result::ConnectionError;
    long code = 0;
    std::string error;
    if (CURL* curl = curl_easy_init()) {
        char message[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Only web addresses: a setting can never turn the probe into a file or other protocol read.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        if (timeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
        const CURLcode rc = curl_easy_perform(curl);
        if (rc == CURLE_OK) {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
            // With redirects off, 302 counts as Success, while 404 gives ProtocolError.
            result = code >= 400 ? Result::ProtocolError : Result::Success;
            if (code >= 400) error = "HTTP/1.1 " + std::to_string(code);
        } else {
            error = message[0] ? message : curl_easy_strerror(rc);
        }
        curl_easy_cleanup(curl);
    } else {
        error = "The HTTP client could not start.";
    }
    {
        std::lock_guard lock(mutex_);
        result_ = result;
        code_ = code;
        error_ = std::move(error);
    }
    done_.store(true, std::memory_order_release);
}

}  // namespace Platform
