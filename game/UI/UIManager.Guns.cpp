/*
 * Runs the gun screen: it finds the panel's widgets by name, binds buttons to handlers, and
 * repaints from the GunManager's inventory and equipped slots. It also binds buttons of the fish,
 * pet, skin and rebirth screens. ResolveGunPanelPresentation must run before
 * WireCollectionScreenButtons so that the buttons it finds get bound. Draws and ad rewards change
 * the inventory first and then call RefreshGuns. A rewarded ad spans several callbacks, which
 * share a pending flag, a late-reward flag and a request object so that one request grants at most
 * one gun.
 */
#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/RectTransformUtility.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/PetManager.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIButtonPressFeedbackInstaller.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::UI {

namespace {
// Accepts null, so the result of a search by name can be passed in without a check.
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
Managers::GunManager* GunsOf(Managers::GameManager* root) { return root ? root->GunManager() : nullptr; }
// The unnamed namespace makes this local to the file, so it doesn't clash with the helper of the
// same name used for the cards.
void SetTextIfChanged(Engine::Text* text, const std::string& value) {
    if (text && text->text() != value) {
        text->SetText(value);
        text->SetVerticesDirty();
    }
}
}  // namespace

// ---- Binding

void UIManager::ResolveGunPanelPresentation() {
    // A button that is already assigned is kept. Otherwise the search covers the guns panel or,
    // without a panel, the whole safe area, and it may still find nothing.
    if (!rewardedGunButton) {
        Engine::GameObject* root = gunsPanel ? gunsPanel.get() : (safeAreaRoot ? safeAreaRoot->gameObject() : nullptr);
        rewardedGunButton = ComponentOf<Engine::Button>(FindChildByName(root, "rewardedbtnforgun"));
    }
    if (!gunsPanel) return;
    Engine::GameObject* panel = gunsPanel.get();
    gunDiamondBalanceText = ComponentOf<Engine::Text>(FindChildByName(panel, "Gun Diamond Balance"));
    gunCapacityText = ComponentOf<Engine::Text>(FindChildByName(panel, "Gun Capacity Text"));
    // An assigned grid is kept. Otherwise the scroll object's own rect becomes the grid, and slots
    // are its direct children.
    if (!gunInventoryContent)
        if (Engine::GameObject* scroll = FindChildByName(panel, "Gun Inventory Scroll"))
            gunInventoryContent = dynamic_cast<Engine::RectTransform*>(scroll->transform());

    Engine::GameObject* toggle = FindChildByName(panel, "Drone Auto Merge gun");
    gunAutoMergeButton = ComponentOf<Engine::Button>(toggle);
    if (gunAutoMergeButton) {
        gunAutoMergeButton->transition = Engine::Selectable::Transition::None;
        UIButtonPressFeedbackInstaller::NoteTransitionSet();
    }
    gunAutoMergeTrackImage = ComponentOf<Engine::Image>(FindChildByName(toggle, "Drone Auto Merge Toggle Track"));
    Engine::GameObject* knob = FindChildByName(toggle, "Drone Auto Merge Toggle Knob");
    gunAutoMergeKnob = knob ? dynamic_cast<Engine::RectTransform*>(knob->transform()) : nullptr;
    if (gunAutoMergeKnob) {
        // The knob's present position is taken as "off", so it has to stand there when this runs.
        // The "on" position shares its height and differs only in x.
        gunAutoMergeKnobOffPosition = gunAutoMergeKnob->anchoredPosition();
        gunAutoMergeKnobOnPosition = {151.8f, gunAutoMergeKnobOffPosition.y};
    }
    // Comes last because the knob positions and the track image must be known first.
    RefreshGunAutoMergeVisuals();
}

void UIManager::ReserveDrawSoundButtons() {
    // These are the draw buttons. Their handlers play the success sound themselves, and only when
    // a draw succeeds.
    for (Engine::Button* b : {gunGachaButton.get(), fishGachaButton.get(), petDiamondGachaButton.get(), petOrangeGachaButton.get()})
        UIButtonSoundController::ReserveDrawSoundButton(b);
}

void UIManager::WireCollectionScreenButtons() {
    BindButton(gunGachaButton.get(), [this] { OnGunGachaButtonPressed(); });
    BindButton(rewardedGunButton.get(), [this] { OnRewardedGunButtonPressed(); });
    // The flag is read when the button is pressed, not when it is bound, so each press flips the
    // current state.
    BindButton(gunAutoMergeButton.get(), [this] { SetGunAutoMergeEnabled(!gunAutoMergeEnabled); });
    for (const auto& card : skinCards) {
        // The tier is copied so the handler holds no reference into skinCards.
        const int tier = card.Tier;
        BindButton(card.Button.get(), [this, tier] { OnSkinCardPressed(tier); });
    }
    BindButton(skinActionButton.get(), [this] { OnSkinActionPressed(); });
    BindButton(rebirthButton.get(), [this] { OnRebirthPressed(); });
    BindButton(rebirthRewardedButton.get(), [this] { OnRebirthRewardedPressed(); });
    for (const auto& row : rebirthUpgradeCards) {
        const Data::RebirthUpgradeType type = row.UpgradeType;
        BindButton(row.UpgradeButton.get(), [this, type] { OnRebirthUpgradePressed(type); });
    }
    for (size_t i = 0; i < gunSlotButtons.size(); ++i)
        BindButton(gunSlotButtons[i].get(), [i] {
            Engine::Debug::Log("[Gun Debug] Drag an inventory gun onto slot=" + std::to_string(i) +
                               " to equip it. Drag this slot back to inventory to unequip.");
        });
    BindButton(fishGachaButton.get(), [this] {
        Managers::FishManager* cores = gameManager_ ? gameManager_->FishManager() : nullptr;
        if (cores && cores->TryGacha()) UIButtonSoundController::PlayDrawSuccessSound();
        // Repaints whether or not the draw succeeded.
        RefreshFish();
        RefreshCurrencies();
    });
    BindButton(fishMergeButton.get(), [this] { SetCoreAutoMergeEnabled(!coreAutoMergeEnabled); });
    // Each pet button is paired with the currency it spends, so one handler body serves both.
    for (auto [button, currency] : {std::pair{petDiamondGachaButton.get(), Data::CurrencyType::Diamond},
                                    std::pair{petOrangeGachaButton.get(), Data::CurrencyType::Orange}})
        BindButton(button, [this, currency = currency] {  // clang 14 can't capture a structured binding
            Managers::PetManager* pets = gameManager_ ? gameManager_->PetManager() : nullptr;
            if (pets && pets->TryGacha(currency)) UIButtonSoundController::PlayDrawSuccessSound();
            RefreshPet();
            RefreshCurrencies();
        });
    BindButton(droneAutoMergeButton.get(), [this] { SetDroneAutoMergeEnabled(!droneAutoMergeEnabled); });
    for (size_t i = 0; i < petSlotButtons.size(); ++i)
        BindButton(petSlotButtons[i].get(), [i] {
            Engine::Debug::Log("[Pet Debug] Drag an inventory pet onto slot=" + std::to_string(i) +
                               " to equip it. Drag this slot back to inventory to unequip.");
        });
}

// ---- Capacity

int UIManager::GetGunInventorySlotLimit() {
    // The authored slots of the grid set the capacity; an empty grid is filled with generated ones.
    if (!gunInventoryContent || gunInventoryContent->childCount() == 0) return MaxGunInventorySlotCount;
    // Authored slots beyond the maximum don't raise the capacity.
    return std::min(gunInventoryContent->childCount(), MaxGunInventorySlotCount);
}

bool UIManager::IsGunInventoryFull() {
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    // A count above the limit is full as well, so guns without a visible slot still block new
    // draws. With no manager the answer is false, which is why the handlers test the manager
    // separately.
    return guns && static_cast<int>(guns->Inventory().size()) >= GetGunInventorySlotLimit();
}

// A true result also proves that the manager exists. OnGunInventoryCardPressed relies on this when
// it uses the manager without its own check.
bool UIManager::IsValidGunInventoryIndex(int inventoryIndex) {
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    return guns && inventoryIndex >= 0 && inventoryIndex < static_cast<int>(guns->Inventory().size());
}

// ---- Repaint

void UIManager::RefreshGuns() {
    // An index of 0 or more means a drag is in progress. Repainting then could change the card or
    // slot being dragged, so the whole refresh is skipped.
    if (draggingGunIndex >= 0 || draggingGunSlotIndex >= 0) return;
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    if (!guns) return;
    const int n = static_cast<int>(guns->Inventory().size());
    const int limit = GetGunInventorySlotLimit();
    // The shown count is capped: 12 guns with a limit of 10 reads "10/10".
    SetTextIfChanged(gunCapacityText.get(), std::to_string(std::min(n, limit)) + "/" + std::to_string(limit));
    // The selection is an index, so it must be dropped when the list has become too short for it.
    // With 4 guns left, an index of 4 is already out of range.
    if (selectedGunIndex >= n) selectedGunIndex = -1;
    RefreshSelectedGunText(n);
    // Emptied ahead of the grid repaint at the end, which registers its cards again.
    gunInventoryCardRects.clear();

    const auto& slots = guns->EquippedSlots();
    // The text and button lists may differ in length, so the loop runs to the longer one and each
    // access checks its own list.
    for (size_t i = 0; i < gunSlotTexts.size() || i < gunSlotButtons.size(); ++i) {
        // A null gun stands for an empty slot. That includes a slot on screen for which the
        // manager has no entry.
        const Data::GunState* gun = i < slots.size() && slots[i].IsEquipped ? &slots[i].Gun : nullptr;
        const std::string label = "Slot " + std::to_string(i + 1);
        Engine::Button* button = i < gunSlotButtons.size() ? gunSlotButtons[i].get() : nullptr;
        if (button) {
            Engine::GameObject* card = button->gameObject();
            // The order matters: the last call adjusts children that the three before it create or
            // reset.
            ApplyGunInventoryTierBackground(card, gun);
            ApplyGunCardArt(card, gun, true);
            ApplyGunCardTextLayout(card, gun, nullptr, label, true);
            ApplyEquippedGunCardPresentation(card, gun);
        } else if (i < gunSlotTexts.size() && gunSlotTexts[i]) {
            // A slot without a button has only this text, which shows the slot's name when empty
            // and nothing when filled.
            SetTextIfChanged(gunSlotTexts[i].get(), gun ? std::string() : label);
        }
    }
    RefreshGunInventorySlots(n);
}

// ---- Draws

// The first gun drawn during the tutorial moves it on and is revealed.
void UIManager::AdvanceTutorialOnFirstGun() {
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    // Only the waiting step passes, and the step is changed below, so later draws don't repeat the
    // event or the reveal.
    if (!guns || GetTutorialStep() != TutorialWaitForGetGun) return;
    GameAnalytics::FtueStep("first_gacha", 2);
    SetTutorialStep(TutorialWaitForGunSlotTwo);
    // Takes the last inventory entry as the gun just drawn, so it relies on new guns being added
    // at the end and on being called right after the draw.
    if (!guns->Inventory().empty()) ShowTutorialGunReveal(guns->Inventory().back());
}

void UIManager::OnGunGachaButtonPressed() {
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    if (IsTutorialGunRevealPlaying() || !guns) return;
    // Checked before TryGacha so that no draw is attempted when there is no slot for the gun.
    if (IsGunInventoryFull()) {
        ShowGunInventoryStatusMessage(GunInventoryFullMessage);
        RefreshCurrencies();
        return;
    }
    ClearGunInventoryStatusMessage();
    if (guns->TryGacha()) {
        UIButtonSoundController::PlayDrawSuccessSound();
        // Advances the tutorial before the repaint below, so the cards are painted with the new
        // step already in force.
        AdvanceTutorialOnFirstGun();
    }
    // Runs after a failed draw too, which also updates the selection text now that the status
    // message has been cleared.
    RefreshGuns();
    RefreshCurrencies();
    ApplyFirstRunTutorialState();
}

void UIManager::OnRewardedGunButtonPressed() {
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    // The pending flag refuses a second request while an ad is still running.
    if (IsTutorialGunRevealPlaying() || rewardedGunAdPending || !guns) return;
    if (IsGunInventoryFull()) {
        ShowGunInventoryStatusMessage(GunInventoryFullMessage);
        return;
    }
    AdsManager* ads = AdsManager::instance;
    // If the shared instance isn't set, the scene is searched, inactive objects included.
    if (!ads) ads = Engine::GameObject::FindObjectOfType<AdsManager>(true);
    // Asked only when an ad can really be shown: the facade calls back neither way before the ads
    // service has started, which would leave the button waiting for good.
    if (!ads || !ads->admobRewarded || !ads->admobRewarded->adisLoaded || !ads->CanShowRewardedAdNow()) {
        ShowGunInventoryStatusMessage(RewardedAdNotReadyMessage);
        return;
    }
    ClearGunInventoryStatusMessage();
    rewardedGunAdPending = true;
    // Ends any claim to a late reward from the previous request. Together with the new request
    // object below, an old callback can no longer grant a gun.
    rewardedGunRewardDue_ = false;
    if (rewardedGunButton) rewardedGunButton->SetInteractable(false);

    // The end of the presentation ends the request; a player who closes the ad early gets no callback.
    UnbindRewardedGunPresentation();
    AdmobRewarded* adapter = ads->admobRewarded.get();
    // The adapter is remembered so the listener is later removed from the one it was added to.
    rewardedGunPresentationSource_ = adapter;
    rewardedGunPresentationConnection_ = adapter->PresentationEnded.Add([this] { OnRewardedGunPresentationEnded(); });

    // Each ad gets its own request, shared by both callbacks. The first to arrive sets handled and
    // the other then does nothing.
    auto request = std::make_shared<RewardedGunRequest>();
    rewardedGunRequest_ = request;
    // The callbacks can arrive after this object is gone, so they hold a Ref and test it instead
    // of capturing this.
    Engine::Ref<UIManager> self(this);
    auto reward = [self, request] {
        if (request->handled) return;
        request->handled = true;
        // A callback from an earlier ad holds a different request and is ignored, even if a new ad
        // is running.
        if (auto* ui = self.get(); ui && ui->rewardedGunRequest_ == request) ui->CompleteRewardedGunAd(true);
    };
    auto notAvailable = [self, request] {
        if (request->handled) return;
        request->handled = true;
        if (auto* ui = self.get(); ui && ui->rewardedGunRequest_ == request) ui->CompleteRewardedGunAd(false);
    };
    // Comes last, so that the flags, the listener and the request are in place should a callback
    // fire before this returns.
    ads->_ShowRewardedAd(reward, notAvailable, "rewarded_gun", "tier_1_gun", 1);
}

void UIManager::OnRewardedGunPresentationEnded() {
    UnbindRewardedGunPresentation();
    // If the reward or a failure was handled first, the flag is already off and there is nothing
    // left to end.
    if (!rewardedGunAdPending) return;
    // The button is free again; the request stays current so a reward the network reports late is
    // still granted, once.
    rewardedGunAdPending = false;
    // Leaves the door open for a reward that comes after closing. With pending off and this flag
    // on, a later reward still passes the check in CompleteRewardedGunAd; a request already
    // handled gets no such second chance.
    rewardedGunRewardDue_ = rewardedGunRequest_ && !rewardedGunRequest_->handled;
    if (rewardedGunButton) rewardedGunButton->SetInteractable(true);
}

void UIManager::UnbindRewardedGunPresentation() {
    // The source is null when nothing is bound or the adapter is gone. Then only the members are
    // cleared, so this can be called repeatedly.
    if (auto* adapter = dynamic_cast<AdmobRewarded*>(rewardedGunPresentationSource_.get()))
        adapter->PresentationEnded.Remove(rewardedGunPresentationConnection_);
    rewardedGunPresentationConnection_ = {};
    rewardedGunPresentationSource_.reset();
}

void UIManager::CompleteRewardedGunAd(bool earnedReward) {
    const bool lateReward = earnedReward && rewardedGunRewardDue_;
    // Accepts an outcome while the ad is pending, or a reward that is still due after closing. A
    // failure reported after closing matches neither and is dropped.
    if (!rewardedGunAdPending && !lateReward) return;
    // Both flags go off before anything is granted, so another call for this ad stops at the check
    // above.
    rewardedGunAdPending = false;
    rewardedGunRewardDue_ = false;
    if (rewardedGunButton) rewardedGunButton->SetInteractable(true);
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    // A failed ad only frees the button.
    if (!earnedReward || !guns) return;
    guns->AddGunToInventory(Data::GunTier::D, Data::GunFiringType::Single);
    GameAnalytics::GachaPull("rewarded_gun", Data::CurrencyType::Diamond, 0, "D", 1);
    // Saved straight away so the earned gun isn't lost if the app closes. The game manager can't
    // be null here, because the gun manager was reached through it.
    if (Utils::SaveSystem* save = gameManager_->SaveSystem()) save->Save();
    UIButtonSoundController::PlayDrawSuccessSound();
    AdvanceTutorialOnFirstGun();
    RefreshGuns();
    ApplyFirstRunTutorialState();
}

// ---- Status toast

void UIManager::ShowGunInventoryStatusMessage(const std::string& message) {
    gunInventoryStatusMessage = message;
    // A new message restarts the full duration, even if another is still showing.
    gunInventoryStatusTimer = GunInventoryStatusDuration;
    // The message takes the place of the selected gun's details, so the selection is dropped with
    // it.
    selectedGunIndex = -1;
    EnsureGunInventoryStatusToast();
    PositionGunInventoryStatusToast();
    SetTextIfChanged(gunInventoryStatusToastText.get(), message);
    if (gunInventoryStatusToast) {
        gunInventoryStatusToast->gameObject()->SetActive(true);
        // Keeps the toast above panel content that was added after it.
        gunInventoryStatusToast->SetAsLastSibling();
    }
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    RefreshSelectedGunText(guns ? static_cast<int>(guns->Inventory().size()) : 0);
    Engine::Debug::Log("[Gun Debug] " + message);
}

void UIManager::ClearGunInventoryStatusMessage() {
    // Does not repaint the selected-gun text, which stays hidden while a message is set. The toast
    // timer and a card tap refresh it right after this call.
    gunInventoryStatusMessage.reset();
    gunInventoryStatusTimer = 0.f;
    if (gunInventoryStatusToast) gunInventoryStatusToast->gameObject()->SetActive(false);
}

void UIManager::UpdateGunInventoryStatusToast() {
    // A timer at 0 means no toast is showing, so idle frames end here.
    if (gunInventoryStatusTimer <= 0.f) return;
    // Unscaled time lets the toast run out even while the game's time is slowed or stopped.
    gunInventoryStatusTimer -= static_cast<float>(Engine::Time::unscaledDeltaTime);
    if (gunInventoryStatusTimer > 0.f) {
        PositionGunInventoryStatusToast();  // follows layout changes
        return;
    }
    ClearGunInventoryStatusMessage();
    if (Managers::GunManager* guns = GunsOf(gameManager_.get()))
        RefreshSelectedGunText(static_cast<int>(guns->Inventory().size()));
}

void UIManager::EnsureGunInventoryStatusToast() {
    if (gunInventoryStatusToast) return;
    // Prefers the guns panel, then the safe area, then this object's own rect. Without any of them
    // no toast is made, and the callers' null checks cover that.
    Engine::RectTransform* parent = gunsPanel ? dynamic_cast<Engine::RectTransform*>(gunsPanel->transform()) : nullptr;
    if (!parent) parent = safeAreaRoot.get();
    if (!parent) parent = dynamic_cast<Engine::RectTransform*>(transform());
    if (!parent) return;
    Engine::RectTransform* toast = nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::Transform* child = parent->GetChild(i);
        // A toast already present under the parent is adopted, so no second one is created.
        if (child->gameObject()->name() == GunInventoryStatusToastName) {
            toast = dynamic_cast<Engine::RectTransform*>(child);
            break;
        }
    }
    if (!toast) toast = CreateRect(GunInventoryStatusToastName, parent);
    Engine::GameObject* go = toast->gameObject();
    auto* layout = go->GetComponent<Engine::LayoutElement>();
    if (!layout) layout = go->AddComponent<Engine::LayoutElement>();
    // Keeps a layout group on the parent from moving the toast away from its computed position.
    layout->ignoreLayout = true;
    Engine::Image* background = AddImage(toast, 0.04f, 0.05f, 0.09f, 0.94f);
    // The toast lies over the panel and must not block touches on what is beneath it.
    background->raycastTarget = false;
    Engine::Text* label = go->GetComponentInChildren<Engine::Text>(true);
    if (!label) {
        label = CreateText("Label", toast, "", 24.f, true, Engine::TextAlignment::Center);
        Stretch(static_cast<Engine::RectTransform*>(label->transform()), 16.f, 16.f, 8.f, 8.f);
    }
    label->SetColor(WarningTextColor);
    label->bold = true;
    label->enableWordWrapping = true;
    label->overflowMode = Engine::TextOverflow::Ellipsis;
    label->raycastTarget = false;
    gunInventoryStatusToast = toast;
    gunInventoryStatusToastText = label;
    // Stays hidden until ShowGunInventoryStatusMessage has set its place and text.
    go->SetActive(false);
}

void UIManager::PositionGunInventoryStatusToast() {
    Engine::RectTransform* toast = gunInventoryStatusToast.get();
    if (!toast) return;
    auto* parent = dynamic_cast<Engine::RectTransform*>(toast->parent());
    // Leaves 80 on each side, then clamps to between 420 and 780. A parent 900 wide gives 740, one
    // 1080 wide gives 780, and one 500 wide gives 420. A parent with no size yet ends at 780.
    const float w = parent && parent->rect().width > 1.f ? parent->rect().width - 160.f : 782.f;
    toast->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    // The pivot on the bottom edge makes the offset below the distance from the parent's bottom to
    // the toast's bottom.
    toast->SetPivot({0.5f, 0.f});
    toast->SetSizeDelta({std::clamp(w, 420.f, 780.f), 62.f});
    toast->SetAnchoredPosition({0.f, GetGunInventoryStatusToastBottomOffset(parent)});
    toast->SetLocalScale({1.f, 1.f, 1.f});
}

float UIManager::GetGunInventoryStatusToastBottomOffset(Engine::RectTransform* parent) {
    auto* gacha = gunGachaButton ? dynamic_cast<Engine::RectTransform*>(gunGachaButton->transform()) : nullptr;
    // Fixed height for when there is no draw button or parent to measure from.
    if (!parent || !gacha) return 240.f;
    const auto corners = gacha->GetWorldCorners();
    const Engine::Vector3 local = parent->InverseTransformPoint(corners[1]);  // top left
    const float height = parent->rect().height;
    // The local point is relative to the parent's pivot, so adding height times pivot turns it
    // into a distance from the bottom; 12 more is the gap above the button. With y at -300, height
    // 1000 and pivot 0.5, this gives 212.
    const float above = local.y + height * parent->pivot().y + 12.f;
    // On a parent less than 192 high, height - 96 would fall below 96. The max keeps the upper
    // bound from dropping under the lower one, which std::clamp requires.
    return std::clamp(above, 96.f, std::max(96.f, height - 96.f));
}

// ---- Selection

void UIManager::RefreshSelectedGunText(int gunCount) {
    Engine::Text* label = selectedGunText.get();
    if (!label) return;
    // The toast and this label never show together; the message has priority.
    if (gunInventoryStatusMessage && !gunInventoryStatusMessage->empty()) {
        label->gameObject()->SetActive(false);
        return;
    }
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    // gunCount is the caller's figure, so the real inventory size is checked too before it is
    // indexed.
    if (selectedGunIndex < 0 || selectedGunIndex >= gunCount || !guns ||
        selectedGunIndex >= static_cast<int>(guns->Inventory().size())) {
        label->gameObject()->SetActive(false);
        label->SetColor(TextColor);
        label->bold = false;
        // The hint is stored even though the label is hidden, which removes the details of a gun
        // that is no longer selected.
        SetTextIfChanged(label, GunDragHintText);
        return;
    }
    const Data::GunState& gun = *guns->Inventory()[selectedGunIndex];
    label->SetColor(TextColor);
    label->bold = false;
    SetTextIfChanged(label, "Tier: " + Data::GunTierName(gun.Tier) + "\nFiring Type: " + Data::GunFiringTypeName(gun.FiringType));
}

void UIManager::OnGunInventoryCardPressed(int inventoryIndex) {
    // The card's listener holds an index from the last repaint, and the inventory may have changed
    // since, so it is checked again.
    if (!IsValidGunInventoryIndex(inventoryIndex) || IsTutorialGunInventoryCardPending(inventoryIndex)) return;
    Managers::GunManager* guns = GunsOf(gameManager_.get());
    // Must come before the text refresh, which would otherwise hide the label because of the
    // message.
    ClearGunInventoryStatusMessage();
    selectedGunIndex = inventoryIndex;
    RefreshSelectedGunText(static_cast<int>(guns->Inventory().size()));
    Engine::Debug::Log("[Gun Debug] Gun tap inventoryIndex=" + std::to_string(inventoryIndex) +
                       " gun=" + Managers::GunManager::DescribeGun(guns->Inventory()[inventoryIndex].get()) +
                       ". Drag to a slot to equip, or drag onto another same-tier gun to merge.");
}

}  // namespace Quillfen::UI
