/*
 * Asks the consent service for the current state and shows its form until the status is no longer
 * Required. Start sends the request, its callback calls LoadForm, and dismissing the form calls
 * LoadForm again; an error at any step is logged and ends the cycle. The callbacks hold the
 * component through a Ref and test it before calling back into it, because it may be destroyed
 * while a request is pending.
 */
#include "game/AdsKit/GDPRInitilizationForm.h"

#include "engine/Core/Debug.h"
#include "engine/Core/Ref.h"

Platform::ConsentRequestParameters GDPRInitilizationForm::BuildRequest(bool developerBuild) const {
    Platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    if (developerBuild) parameters.debugSettings = Platform::ConsentDebugSettings{1, {testDeviceId}};
    return parameters;
}

void GDPRInitilizationForm::Start() {
    auto consent = Platform::ConsentService::Current();
    if (!consent) return;
    Engine::Ref<GDPRInitilizationForm> self(this);
    consent->RequestInfoUpdate(BuildRequest(DeveloperBuild), [self, consent](const std::string& error) {
        if (!error.empty()) {
            Engine::Debug::LogError(error);
            return;
        }
        if (consent->IsConsentFormAvailable())
            if (auto* form = self.get()) form->LoadForm();
    });
}

void GDPRInitilizationForm::LoadForm() {
    auto consent = Platform::ConsentService::Current();
    if (!consent) return;
    Engine::Ref<GDPRInitilizationForm> self(this);
    consent->LoadForm([self, consent](const std::string& error) {
        if (!error.empty()) {
            Engine::Debug::LogError(error);
            return;
        }
        // A form that loads under any other status is never shown, and this is also the normal way
        // out of the show-and-load-again cycle.
        if (consent->Status() != Platform::ConsentStatus::Required) return;
        consent->ShowForm([self](const std::string& dismissError) {
            if (!dismissError.empty()) {
                Engine::Debug::LogError(dismissError);
                return;
            }
            // Loading again shows the form again while consent is still required.
            if (auto* form = self.get()) form->LoadForm();
        });
    });
}
