/*
 * Answers remote-config calls from local JSON files after a delay. Each request goes through
 * Answer, which lets worker_ wait and then posts the work to the main thread, where the work
 * checks the network, touches files or signedIn_ and completes the operation. A fetch reads the
 * values file, falls back to the cache file, raises fetchCompleted and only then completes its
 * operation. The current service is one process-wide pointer under its own mutex.
 */
#include "platform/RemoteConfigSimulator.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/Core/Application.h"
#include "platform/AtomicFile.h"
#include "platform/MainThreadDispatcher.h"

namespace Platform {

namespace {
// Guards g_current. Current returns a copy of the shared pointer, so a caller keeps its service
// alive even if SetCurrent swaps it a moment later.
std::mutex g_mutex;
std::shared_ptr<RemoteConfigService> g_current;
}  // namespace

std::shared_ptr<RemoteConfigService> RemoteConfigService::Current() {
    std::lock_guard lock(g_mutex);
    return g_current;
}

void RemoteConfigService::SetCurrent(std::shared_ptr<RemoteConfigService> service) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(service);
}

// A missing key, a non-integer such as 3.0 or true, and a number outside the 32-bit range such as
// 3000000000 give defaultValue; nothing is rounded or cut.
int RemoteConfigResponse::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end() || !it->is_number_integer()) return defaultValue;
    const auto v = it->get<int64_t>();
    return v < INT32_MIN || v > INT32_MAX ? defaultValue : static_cast<int>(v);
}

bool RemoteConfigResponse::GetBool(const std::string& key, bool defaultValue) const {
    auto it = values.find(key);
    return it != values.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

std::string RemoteConfigResponse::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

RemoteConfigSimulator::RemoteConfigSimulator(Options options) : options_(std::move(options)) {}
RemoteConfigSimulator::~RemoteConfigSimulator() = default;

std::shared_ptr<RemoteConfigOperation> RemoteConfigSimulator::Answer(std::function<std::string()> work) {
    auto op = std::make_shared<RemoteConfigOperation>();
    // The work runs on the main thread when the answer is delivered, so the client's state changes there.
    worker_.Schedule(options_.delaySeconds, [op, work = std::move(work)] {
        MainThreadDispatcher::Post([op, work] { op->Complete(work()); });
    });
    return op;
}

std::shared_ptr<RemoteConfigOperation> RemoteConfigSimulator::InitializeServices() {
    return Answer([] { return std::string(); });
}

std::shared_ptr<RemoteConfigOperation> RemoteConfigSimulator::SignInAnonymously() {
    return Answer([this] {
        if (!Engine::Application::internetReachable) return std::string("Sign-in failed: the network is unreachable.");
        signedIn_ = true;
        return std::string();
    });
}

// Gives nullopt for a file that can't be opened, isn't valid JSON or isn't an object: parse is
// told not to throw, and its discarded value fails is_object. {"values": {"speed": 3}} and
// {"speed": 3} both give speed 3, but assignmentId is taken only from the wrapped form.
std::optional<RemoteConfigResponse> RemoteConfigSimulator::Read(const std::filesystem::path& file,
                                                                ConfigOrigin origin) const {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    RemoteConfigResponse response;
    response.origin = origin;
    if (json.contains("values") && json["values"].is_object()) {
        response.values = json["values"];
        if (json.contains("assignmentId") && json["assignmentId"].is_string()) response.assignmentId = json["assignmentId"];
    } else {
        response.values = json;
    }
    return response;
}

std::shared_ptr<RemoteConfigOperation> RemoteConfigSimulator::Fetch(const RemoteConfigUserAttributes&,
                                                                    const RemoteConfigAppAttributes&) {
    ++fetches;
    // Decided when Fetch is called, so failNextFetch hits this request and not another one still
    // waiting; the network is checked at delivery instead.
    const bool fail = failEveryFetch || failNextFetch;
    failNextFetch = false;
    return Answer([this, fail] {
        if (fail || !Engine::Application::internetReachable) return std::string("Fetch failed: the network is unreachable.");
        RemoteConfigResponse response;
        if (auto remote = Read(ValuesFile(), ConfigOrigin::Remote)) {
            response = *remote;
            // Written in the wrapped form, so Read finds assignmentId again when the cache is
            // used.
            nlohmann::json cache{{"values", response.values}, {"assignmentId", response.assignmentId}};
            WriteFileAtomically(CacheFile(), cache.dump(2));
        } else if (auto cached = Read(CacheFile(), ConfigOrigin::Cached)) {
            response = *cached;
        }
        fetchCompleted.Raise(response);
        return std::string();
    });
}

}  // namespace Platform
