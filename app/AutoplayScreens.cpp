#include "app/AutoplayScreens.h"

#include "app/AutoplayPointer.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"
#include "game/UI/OfflineEarningPanelController.h"
#include "game/UI/UIManager.h"
#include "platform/SimulatedAdOverlay.h"
#include "platform/SimulatedPurchaseSheet.h"

namespace App {

namespace {

using Quillfen::UI::UIManager;

bool Usable(Engine::Button* button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable();
}

Engine::Vector2 CentreOf(Engine::Component* c) {
    return AutoplayPointer::CentreOf(static_cast<Engine::RectTransform*>(c->transform()));
}

// Taps the button when a player could; false when it is hidden or disabled.
bool TapButton(AutoplayPointer& pointer, Engine::Button* button) {
    if (!Usable(button)) return false;
    pointer.Tap(CentreOf(button));
    return true;
}

// The simulated ad is a root object of its own (the first shown one, as a search in hierarchy
// order finds it): only the roots need a look.
// The simulated services draw their overlays on canvases of their own at the top of the scene.
template <typename Overlay>
Overlay* ShownOverlay() {
    for (Engine::GameObject* root : Engine::World::Get().roots())
        if (auto* overlay = root->GetComponent<Overlay>(); overlay && overlay->isActiveAndEnabled()) return overlay;
    return nullptr;
}

// The login popup: the due day is claimed, else the popup is closed.
bool HandleLoginPanel(AutoplayPointer& pointer, Quillfen::UI::DailyMissions::DailyLoginRewardPanelUI* panel) {
    if (!panel || !panel->isActiveAndEnabled()) return false;
    for (const auto& day : panel->days)
        if (TapButton(pointer, day.Button.get())) return true;
    TapButton(pointer, panel->closeButton.get());
    return true;
}

bool HandleOfflinePanel(AutoplayPointer& pointer, UIManager& ui) {
    auto* offline = ui.GetComponent<Quillfen::UI::OfflineEarningPanelController>();
    if (!offline || !offline->panel || !offline->panel->activeInHierarchy()) return false;
    TapButton(pointer, offline->closeButton.get());
    return true;
}

bool GunsScreenOpen(UIManager& ui) {
    return ui.hasOpenOverlay() && ui.openOverlayTab() == UIManager::GameplayTab::Guns && ui.gunsPanel &&
           ui.gunsPanel->activeInHierarchy();
}

// The drawn gun's card dragged onto the second equip slot.
bool DragGunIntoSecondSlot(AutoplayPointer& pointer, UIManager& ui) {
    if (ui.IsTutorialGunRevealPlaying() || ui.gunSlotButtons.size() < 2 || !ui.gunSlotButtons[1]) return false;
    for (const auto& [index, card] : ui.gunInventoryCardRects) {
        if (!card || !card->gameObject()->activeInHierarchy()) continue;
        pointer.Drag(AutoplayPointer::CentreOf(card.get()), CentreOf(ui.gunSlotButtons[1].get()));
        return true;
    }
    return false;
}

}  // namespace

bool AutoplayScreens::Act(AutoplayPointer& pointer) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->isActiveAndEnabled()) return false;

    // A purchase it started is confirmed on the store's sheet, as a buying player would.
    if (auto* sheet = ShownOverlay<Platform::SimulatedPurchaseSheet>()) {
        TapButton(pointer, sheet->buyButton());
        return true;
    }
    if (auto* ad = ShownOverlay<Platform::SimulatedAdOverlay>()) {
        if (ad->closeAvailable()) ad->PressClose();
        return true;
    }
    if (!loginPanel_)
        loginPanel_ = Engine::GameObject::FindObjectOfType<Quillfen::UI::DailyMissions::DailyLoginRewardPanelUI>(true);
    if (HandleLoginPanel(pointer, loginPanel_.get()) || HandleOfflinePanel(pointer, *ui)) return true;

    const int step = ui->GetTutorialStep();
    if (step >= UIManager::TutorialComplete) {
        if (!playedTutorial_) return false;
        if (GunsScreenOpen(*ui)) {
            TapButton(pointer, ui->gunsCloseButton.get());
            return true;
        }
        playedTutorial_ = false;
        return false;
    }
    playedTutorial_ = true;
    switch (step) {
        case UIManager::TutorialWaitForPowerUpgrade: TapButton(pointer, ui->battlePowerUpgradeButton.get()); break;
        case UIManager::TutorialWaitForGunsButton: TapButton(pointer, ui->gunsNavButton.get()); break;
        case UIManager::TutorialWaitForGetGun: {
            if (!GunsScreenOpen(*ui)) {
                TapButton(pointer, ui->gunsNavButton.get());
                break;
            }
            Quillfen::Managers::GameManager* root = ui->gameManager();
            auto* wallet = root ? root->CurrencyManager() : nullptr;
            const double cost = root && root->Config() ? root->Config()->GACHA_COST : 100;
            const bool affordable = wallet && wallet->CanAfford(Quillfen::Data::CurrencyType::Diamond, cost);
            if (!(affordable && TapButton(pointer, ui->gunGachaButton.get())) && !ui->rewardedGunAdPending)
                TapButton(pointer, ui->rewardedGunButton.get());
            break;
        }
        case UIManager::TutorialWaitForGunSlotTwo:
            if (!GunsScreenOpen(*ui))
                TapButton(pointer, ui->gunsNavButton.get());
            else
                DragGunIntoSecondSlot(pointer, *ui);
            break;
        default: break;
    }
    return true;
}

}  // namespace App
