/*
 * Opens a kit screen over the game: it finds the screen's canvas by name or builds it from the
 * prefab on first use, then calls the screen's own method to show it.
 */
#include "game/DevTools/KitScreens.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/UI/Canvas.h"
#include "game/AdsKit/RateUsScreen.h"
#include "game/AdsKit/TQ_DailyRewards.h"
#include "platform/OverlayWidgets.h"

namespace {

constexpr int kSortingOrder = 26000;

// The prefab on an overlay canvas of its own, made once and kept.
Engine::GameObject* Screen(const std::string& prefab, const std::string& canvasName) {
    // The canvas name is the key for reuse, so each prefab needs a name that no other canvas
    // carries; otherwise the wrong canvas is returned and nothing is instantiated.
    for (auto* canvas : Engine::Canvas::All())
        if (canvas->gameObject()->name() == canvasName) return canvas->gameObject();
    auto* canvas = Platform::OverlayWidgets::OverlayCanvas(canvasName, kSortingOrder);
    Engine::Prefabs::Instantiate(prefab, canvas->transform());
    return canvas->gameObject();
}

}  // namespace

void ShowKitRateUs() {
    auto* root = Screen("Kit.RateUs", "Rate Us Canvas");
    if (auto* screen = root->GetComponentInChildren<RateUsScreen>(true)) screen->ShowRateUs();
}

void ShowKitDailyRewards() {
    auto* root = Screen("Kit.DailyRewards", "Daily Rewards Canvas");
    if (auto* widget = root->GetComponentInChildren<TQ_DailyRewards>(true)) widget->OpenDailyRewards();
}
