/*
 * Turns connectivity tests into an offline state that freezes and later resumes the game.
 * CheckLoop and the retry button both go through Probe, and probing_ keeps two probes from
 * overlapping. Probe ends in ShowNoInternet or HideNoInternet, which act only when isOffline
 * changes, so a repeated result does nothing. The panel comes from a separate static builder and
 * reaches the component through its public fields.
 */
#include "game/AdsKit/InternetChecker.h"

#include "engine/Audio/AudioListener.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/TimeHold.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/Remteconfg.h"
#include "platform/HttpRequest.h"
#include "platform/OverlayWidgets.h"

using namespace Platform::OverlayWidgets;

InternetChecker* InternetChecker::instance = nullptr;

namespace {
// Over the game and its ads, under nothing: play cannot go on behind it.
constexpr int kPanelSortingOrder = 31000;
}  // namespace

void InternetChecker::Awake() { instance = this; }

void InternetChecker::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The hold is keyed by this object, so it is given back here; no later probe could release it.
    Engine::TimeHold::Release(this);
    // request_ is set only while a probe waits on the network, so an idle checker has nothing to
    // abort.
    if (request_) request_->Abort();
}

void InternetChecker::Start() {
    if (retryButton) retryButton->onClick.AddListener([this] { ProbeNow(); });
    if (noInternetPanel) noInternetPanel->SetActive(false);
    StartRoutine(CheckLoop());
}

// The wait starts when a probe ends: with a 3 s interval, a request that runs into its 5 s timeout
// puts the next probe about 8 s after the last. It must be real time, because a scaled wait would
// not finish while the offline hold has the clock stopped.
Engine::Routine InternetChecker::CheckLoop() {
    for (;;) {
        if (!probing_) co_await Probe();
        co_await Engine::WaitForSecondsRealtime{checkInterval};
    }
}

void InternetChecker::ProbeNow() {
    if (!probing_) StartRoutine(Probe());
}

Engine::Routine InternetChecker::Probe() {
    // Set before the first suspension, so a retry in the same frame already sees it. Each exit
    // below clears it, or no further probe would start.
    probing_ = true;
    static const std::string switchKey = Remteconfg::InternetCheckKey;  // made once: a probe runs every few seconds
    if (!AdsManager::GetBool(switchKey, false)) {
        // Switched off: nothing is sent, and a freeze of ours does not outlast the switch.
        if (isOffline) HideNoInternet();
        probing_ = false;
        co_return;
    }
    // With no network reported at all, the result is offline at once and no request is sent.
    if (!Engine::Application::internetReachable) {
        ShowNoInternet();
        probing_ = false;
        co_return;
    }
    request_ = Platform::HttpRequest::Get(checkUrl, probeTimeoutSeconds);
    auto request = request_;
    while (!request->isDone()) co_await Engine::NextFrame{};
    // Only the endpoint's own empty answer proves the way out is open: a captive portal answers
    // 200 with its login page or redirects to it.
    if (request->result() == Platform::HttpRequest::Result::Success && request->responseCode() == 204)
        HideNoInternet();
    else
        ShowNoInternet();
    request_.reset();
    probing_ = false;
}

// The early return means one Hold per offline spell, matched by the one Release in HideNoInternet.
void InternetChecker::ShowNoInternet() {
    if (isOffline) return;
    isOffline = true;
    savedTimeScale = static_cast<float>(Engine::Time::timeScale);
    Engine::TimeHold::Hold(this);
    Engine::AudioListener::pause = true;
    if (noInternetPanel) noInternetPanel->SetActive(true);
}

void InternetChecker::HideNoInternet() {
    if (!isOffline) return;
    isOffline = false;
    // Only our own freeze ends: a closed update gate keeps the game stopped.
    Engine::TimeHold::Release(this);
    Engine::AudioListener::pause = false;
    if (noInternetPanel) noInternetPanel->SetActive(false);
    // The config may have failed to arrive while offline, so the end of the spell asks again
    // unless a valid one is already there.
    if (Remteconfg::instance && !Remteconfg::instance->HasValidConfig()) Remteconfg::instance->FetchRemoteConfig();
}

// Start reads retryButton and noInternetPanel, so both have to be assigned before it runs. retry
// may be null when the caller doesn't need the button.
Engine::GameObject* InternetChecker::BuildNoInternetPanel(Engine::Button** retry) {
    auto* canvas = OverlayCanvas("No Internet Panel", kPanelSortingOrder);
    Engine::Transform* root = canvas->transform();
    Stretch(Panel("Dim", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Hex(0x0B1026, 0.82f), false)->rectTransform());
    auto* card = Panel("Card", root, {0.5f, 0.5f}, {0, 0}, {880.f, 800.f}, Hex(0xFFFFFF), true);
    auto* icon = Panel("Icon", card->transform(), {0.5f, 1.f}, {0.f, -160.f}, {190.f, 190.f}, Hex(0xFF6B5E), true);
    Label("Text", icon->transform(), "!", 150.f, Hex(0xFFFFFF));
    auto* title = Rect("Title", card->transform(), {0.5f, 1.f}, {0.f, -335.f}, {820.f, 80.f});
    Label("Text", title, "No internet connection", 54.f, Hex(0x1B1B2F))->enableWordWrapping = false;
    auto* body = Rect("Body", card->transform(), {0.5f, 1.f}, {0.f, -480.f}, {760.f, 150.f});
    auto* text = Label("Text", body, "The game is paused. Check your connection; it goes on as soon as you are back online.",
                       36.f, Hex(0x4A4A68), false);
    text->enableWordWrapping = true;
    auto* button = Panel("Retry Button", card->transform(), {0.5f, 0.f}, {0.f, 110.f}, {420.f, 120.f}, Hex(0x2ECC71), true);
    Label("Text", button->transform(), "RETRY", 52.f, Hex(0xFFFFFF));
    auto* b = button->gameObject()->AddComponent<Engine::Button>();
    if (retry) *retry = b;
    canvas->gameObject()->SetActive(false);
    return canvas->gameObject();
}
