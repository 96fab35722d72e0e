/*
 * Builds and runs a test panel whose buttons call the ads manager directly. TogglePanel finds the
 * panel or has CreatePanel build it, then flips its visibility. CreatePanel stores the buttons in
 * the component's fields, Start attaches a click handler to each, and OnDestroy clears them. The
 * handlers look the manager up again on each click.
 */
#include "game/DevTools/AdsTestUI.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/AdsManager.h"
#include "platform/OverlayWidgets.h"

using namespace Platform::OverlayWidgets;

namespace {

// Also the key by which TogglePanel finds the panel, so creation and lookup must share it.
constexpr const char* kPanelName = "Ads Test Panel";
constexpr int kPanelSortingOrder = 28500;

// Skips an unset button. The handler keeps the line pointer without copying the text, so pass a
// string literal. It logs first, so a click leaves a trace even when the manager is gone and no
// call is made.
void Bind(const Engine::Ref<Engine::Button>& button, const char* line, std::function<void(AdsManager&)> call) {
    if (!button) return;
    button->onClick.AddListener([line, call = std::move(call)] {
        Engine::Debug::Log(line);
        if (auto* ads = AdsManager::instance) call(*ads);
    });
}

}  // namespace

void AdsTestUI::Start() {
    // Without a manager at this point no button is bound, and a manager that appears later does
    // not change that.
    if (!AdsManager::instance) {
        Engine::Debug::LogError("AdsTestUI: no AdsManager instance was found in the scene.");
        return;
    }
    Bind(bannerLoadButton, "] Test UI: Requesting Standard Banner Load...", [](AdsManager& a) { a._LoadBannerAd(); });
    Bind(bannerShowButton, "] Test UI: Showing Standard Banner Ad...", [](AdsManager& a) { a._ShowBannerAd(); });
    Bind(bannerHideButton, "] Test UI: Hiding Standard Banner Ad...", [](AdsManager& a) { a._HideBannerAd(); });
    Bind(bannerNativeShowButton, "] Test UI: Requesting and Showing Native Banner...",
         [](AdsManager& a) { a._LoadNativeAd(); });
    Bind(bannerNativeHideButton, "] Test UI: Hiding Native Banner...", [](AdsManager& a) { a._HideNativeBannerAd(); });
    Bind(mrecShowButton, "] Test UI: Triggering Native MREC Show Logic...", [](AdsManager& a) { a._ShowMrecBanner(); });
    Bind(mrecHideButton, "] Test UI: Hiding Native MREC...", [](AdsManager& a) { a._DestroyMrecBannerAd(); });
    Bind(interShowButton, "] Test UI: Requesting Interstitial Presentation...", [](AdsManager& a) {
        // The same callback goes to both calls, so one click can log completion twice.
        auto done = [] { Engine::Debug::Log("] Test UI: Complete Interstitial Presentation..."); };
        a.ExecuteAfterMainMenuAdOrImmediately(done);
        a.ExecuteAfterGamePlayAdOrImmediately(done);
    });
}

void AdsTestUI::OnDestroy() {
    // Pointers to the fields avoid copying the references; fields that were never filled are
    // passed over. Listeners added elsewhere to these buttons are removed too.
    for (auto* button : {&bannerLoadButton, &bannerShowButton, &bannerHideButton, &bannerNativeShowButton,
                         &bannerNativeHideButton, &mrecShowButton, &mrecHideButton, &interShowButton})
        if (auto* b = button->get()) b->onClick.RemoveAllListeners();
}

Engine::GameObject* AdsTestUI::CreatePanel() {
    auto* canvas = OverlayCanvas(kPanelName, kPanelSortingOrder);
    auto* root = canvas->transform();
    auto* card = Panel("Card", root, {0.5f, 1.f}, {0.f, -330.f}, {1000.f, 420.f}, Hex(0x1B1B2F, 0.92f), true);
    auto* title = Rect("Title", card->transform(), {0.5f, 1.f}, {0.f, -40.f}, {940.f, 60.f});
    Label("Text", title, "Ads test panel", 40.f, Hex(0xFFC83D));
    // The fields are still empty here and are filled in the loop below. Start must run after that,
    // or Bind would skip the buttons.
    auto* ui = canvas->gameObject()->AddComponent<AdsTestUI>();
    struct Entry {
        // A pointer to member, so that the loop can store each new button in its own field.
        Engine::Ref<Engine::Button> AdsTestUI::*field;
        const char* label;
    };
    const Entry entries[] = {
        {&AdsTestUI::bannerLoadButton, "Load banner"},    {&AdsTestUI::bannerShowButton, "Show banner"},
        {&AdsTestUI::bannerHideButton, "Hide banner"},    {&AdsTestUI::bannerNativeShowButton, "Native banner"},
        {&AdsTestUI::bannerNativeHideButton, "Hide native"}, {&AdsTestUI::mrecShowButton, "Show MREC"},
        {&AdsTestUI::mrecHideButton, "Hide MREC"},        {&AdsTestUI::interShowButton, "Interstitial"},
    };
    // The bound must match the number of entries.
    for (int i = 0; i < 8; ++i) {
        // Four buttons to a row, 240 apart and centred on the card: i = 5 gives column 1, row 1,
        // so x = -120 and y = -260.
        const float x = -360.f + (i % 4) * 240.f, y = -130.f - (i / 4) * 130.f;
        auto* button = Panel(entries[i].label, card->transform(), {0.5f, 1.f}, {x, y}, {220.f, 110.f}, Hex(0x2E9BFF), true);
        auto* label = Label("Text", button->transform(), entries[i].label, 27.f, Hex(0xFFFFFF));
        label->enableWordWrapping = true;
        ui->*(entries[i].field) = button->gameObject()->AddComponent<Engine::Button>();
    }
    // Left hidden so that the flip in TogglePanel shows a newly built panel on the first call.
    canvas->gameObject()->SetActive(false);
    return canvas->gameObject();
}

void AdsTestUI::TogglePanel() {
    auto* panel = Engine::GameObject::Find(kPanelName);
    if (!panel) {
        // Find sees active objects only; the panel starts hidden.
        for (auto* ui : Engine::GameObject::FindObjectsOfType<AdsTestUI>(true)) panel = ui->gameObject();
    }
    if (!panel) panel = CreatePanel();
    panel->SetActive(!panel->activeSelf());
}
