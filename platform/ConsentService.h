#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The ads network's user-consent service: whether consent is required where the user is, and the
// consent form. Answers arrive on the main thread, never inside the call that asked.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// Testing aids: pretend to be in a region (1 = the EEA) and treat these devices as test devices.
struct ConsentDebugSettings {
    int debugGeography = 0;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

class ConsentService {
public:
    virtual ~ConsentService() = default;
    // The callback gets an error text, empty on success.
    virtual void RequestInfoUpdate(const ConsentRequestParameters& parameters,
                                   std::function<void(const std::string& error)> done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus Status() const = 0;
    virtual void LoadForm(std::function<void(const std::string& error)> done) = 0;
    // Shows the loaded form; done runs when the user dismisses it.
    virtual void ShowForm(std::function<void(const std::string& error)> done) = 0;

    static std::shared_ptr<ConsentService> Current();
    static void SetCurrent(std::shared_ptr<ConsentService> service);
};

// A stand-in for the consent service: consent is required inside the EEA (or when the debug
// geography says so) until the form was answered once; the answer is kept in memory.
class ConsentSimulator : public ConsentService {
public:
    bool userInEea = false;
    std::optional<ConsentRequestParameters> lastRequest;
    int formsShown = 0;

    void RequestInfoUpdate(const ConsentRequestParameters& parameters,
                           std::function<void(const std::string& error)> done) override;
    bool IsConsentFormAvailable() const override { return status_ == ConsentStatus::Required || status_ == ConsentStatus::Obtained; }
    ConsentStatus Status() const override { return status_; }
    void LoadForm(std::function<void(const std::string& error)> done) override;
    void ShowForm(std::function<void(const std::string& error)> done) override;

private:
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool answered_ = false;
};

}  // namespace Platform
