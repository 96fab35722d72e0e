/*
 * Holds the process-wide consent service and simulates one in memory. The simulator changes its
 * status inside the call and posts the callback to the main-thread dispatcher, so the new status
 * can be read before done runs.
 */
#include "platform/ConsentService.h"

#include <mutex>

#include "platform/MainThreadDispatcher.h"

namespace Platform {
namespace {
std::mutex g_mutex;
std::shared_ptr<ConsentService> g_current;
}  // namespace

std::shared_ptr<ConsentService> ConsentService::Current() {
    std::lock_guard lock(g_mutex);
    return g_current;
}

void ConsentService::SetCurrent(std::shared_ptr<ConsentService> service) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(service);
}

void ConsentSimulator::RequestInfoUpdate(const ConsentRequestParameters& parameters,
                                         std::function<void(const std::string& error)> done) {
    lastRequest = parameters;
    const bool eea = userInEea || (parameters.debugSettings && parameters.debugSettings->debugGeography == 1);
    // Outside the EEA an earlier answer makes no difference. With debugGeography 1 the first
    // request gives Required; after ShowForm, further requests give Obtained.
    status_ = !eea ? ConsentStatus::NotRequired : answered_ ? ConsentStatus::Obtained : ConsentStatus::Required;
    MainThreadDispatcher::Post([done = std::move(done)] {
        if (done) done("");
    });
}

void ConsentSimulator::LoadForm(std::function<void(const std::string& error)> done) {
    // Availability is taken at the call, so a status change before delivery doesn't alter the
    // reported result.
    const bool available = IsConsentFormAvailable();
    MainThreadDispatcher::Post([done = std::move(done), available] {
        if (done) done(available ? "" : "Code: 2, Message: No form is available.");
    });
}

void ConsentSimulator::ShowForm(std::function<void(const std::string& error)> done) {
    ++formsShown;
    // The simulated user answers at once.
    answered_ = true;
    // From Unknown or NotRequired the status stays as it is; answered_ still makes a later request
    // inside the EEA give Obtained.
    if (status_ == ConsentStatus::Required) status_ = ConsentStatus::Obtained;
    MainThreadDispatcher::Post([done = std::move(done)] {
        if (done) done("");
    });
}

}  // namespace Platform
