/*
 * Moves the battle upgrade buttons onto marker objects while the banner and interstitial ads are
 * removed, and back again when they are not. Resolving fills a list of button, marker and original
 * position, and refreshing walks that list, so resolving has to come first and while the buttons
 * still stand at their normal places.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Canvas.h"
#include "game/AdsKit/AdsManager.h"
#include "game/UI/ActiveState.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void UIManager::ResolveAdRemovedUpgradePositions() {
    adRemovedUpgradePositions_.clear();
    // Markers stand where the banner would be; they are looked for in the whole canvas.
    Engine::GameObject* searchRoot = gameObject();
    if (auto* canvas = GetComponentInParent<Engine::Canvas>(true)) {
        Engine::Transform* top = canvas->transform();
        // Canvases can be nested, so the walk goes on to the outermost one instead of stopping at
        // the nearest.
        for (Engine::Transform* t = top->parent(); t; t = t->parent())
            if (t->gameObject()->GetComponent<Engine::Canvas>()) top = t;
        searchRoot = top->gameObject();
    }
    AddAdRemovedUpgradePosition(battlePowerUpgradeButton.get(), searchRoot, "Battlepowerupgrade_adplacepoisition");
    AddAdRemovedUpgradePosition(battleSpeedUpgradeButton.get(), searchRoot, "BattleSpeedUpgrade_adplacepoisition");
    AddAdRemovedUpgradePosition(battleMoneyUpgradeButton.get(), searchRoot, "BattleGoldUpgrade_adplacepoisition");
}

void UIManager::AddAdRemovedUpgradePosition(Engine::Button* button, Engine::GameObject* searchRoot, const std::string& markerName) {
    Engine::GameObject* marker = FindChildByName(searchRoot, markerName);
    auto* markerRect = marker ? dynamic_cast<Engine::RectTransform*>(marker->transform()) : nullptr;
    // A marker that is the button itself would be hidden by the next line, taking the button with
    // it.
    if (!markerRect || (button && marker == button->gameObject())) return;
    // Hidden even when there is no button to move; an inactive object still has a position to
    // read.
    marker->SetActive(false);
    auto* buttonRect = button ? dynamic_cast<Engine::RectTransform*>(button->transform()) : nullptr;
    if (!buttonRect) return;
    adRemovedUpgradePositions_.push_back({buttonRect, markerRect, buttonRect->anchoredPosition(), false});
}

void UIManager::RefreshAdRemovedUpgradePositions() {
    const bool removed = AdsManager::BannerAndInterstitialAdsRemoved();
    for (AdRemovedUpgradePosition& entry : adRemovedUpgradePositions_) {
        Engine::RectTransform* button = entry.Button.get();
        if (!button) continue;
        if (removed && entry.Marker) {
            const Engine::Vector3 target = entry.Marker->position();
            const Engine::Vector3 current = button->position();
            // Only x and y are taken, in world space because the two may have different parents;
            // the button keeps its own depth.
            if (target.x != current.x || target.y != current.y) button->SetPosition({target.x, target.y, current.z});
            entry.Applied = true;
        } else if (entry.Applied) {
            button->SetAnchoredPosition(entry.OriginalAnchoredPosition);
            entry.Applied = false;
        }
    }
}

void UIManager::RefreshAdsPlaceVisibility() { SetShown(playMinigameAdsPlace, !AdsManager::BannerAndInterstitialAdsRemoved()); }

}  // namespace Quillfen::UI
