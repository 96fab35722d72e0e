#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "platform/ConsentService.h"

// Runs the user-consent flow of the ads network; the ads start-up does not wait for it.
class GDPRInitilizationForm : public Engine::Component {
public:
    // A 32-character upper-case hexadecimal device id the consent service treats as a test device.
    std::string testDeviceId = "5F0C2A9E71B34D86A1E0C9B27D4F3A65";

    void Start() override;

    // The request: the test geography and the test device only in developer builds, so a shipped
    // build never asks the service to pretend its players are in the EEA.
    Platform::ConsentRequestParameters BuildRequest(bool developerBuild) const;
    static constexpr bool DeveloperBuild =
#ifdef QUILLFEN_DEV_TOOLS
        true;
#else
        false;
#endif

private:
    void LoadForm();
};
