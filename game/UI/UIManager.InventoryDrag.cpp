/*
 * Turns drags of gun cards and of equipped guns into equip, merge and unequip calls on the gun
 * manager. A begin method records the dragged index, fades the source and builds a floating
 * preview; updates move the preview; an end method finds the drop target, clears the drag state
 * and only then changes the guns. Card drags and slot drags keep separate indices and fades but
 * share one preview. Tearing that preview down also undoes the enlarged slot, so the hover must be
 * updated after a preview is created, not before.
 */
#include <algorithm>

#include "engine/Core/Debug.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/UI/DragDropSupport.h"
#include "game/UI/GunInventoryCardDragHandler.h"
#include "game/UI/GunSlotDragHandler.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

namespace {
using DragDrop::RectOf;
// The index is used unchecked, so callers validate it first. A caller that needs the text after an
// equip must take it beforehand, while the index still points at that gun.
std::string Describe(Managers::GunManager* guns, int index) {
    return Managers::GunManager::DescribeGun(guns->Inventory()[index].get());
}
}  // namespace

// ---- Registration

void UIManager::RegisterGunSlotDragHandlers() {
    if (gunMergeButton) gunMergeButton->gameObject()->SetActive(false);  // merging is done by dragging
    // A button's position in the list becomes its slot index, the same one used for EquippedSlots.
    // A null entry is skipped without renumbering: if entry 0 is missing, the button at 1 still
    // gets index 1.
    for (size_t i = 0; i < gunSlotButtons.size(); ++i) {
        if (Engine::Button* button = gunSlotButtons[i].get())
            DragDrop::AttachHandler<GunSlotDragHandler>(button->gameObject(), this, static_cast<int>(i));
    }
}

void UIManager::RegisterGunInventoryCard(Engine::Button* card, int inventoryIndex) {
    if (!card) return;
    // The rect is stored with its inventory index, so hit tests and size lookups give an inventory
    // index back and do not depend on the order of registration.
    gunInventoryCardRects.emplace_back(inventoryIndex, RectOf(card));
    DragDrop::AttachHandler<GunInventoryCardDragHandler>(card->gameObject(), this, inventoryIndex);
}

// ---- Validity and hit tests

bool UIManager::IsValidGunSlotIndex(int slotIndex) {
    // A true result also proves that the game manager and gun manager exist, and the slot drag
    // methods rely on that when they dereference them afterwards.
    Managers::GunManager* guns = gameManager_ ? gameManager_->GunManager() : nullptr;
    if (!guns) return false;
    // A slot needs both gun data and a button. With 4 equipped slots and 3 buttons the limit is 3,
    // so indices 0 to 2 pass and 3 is refused.
    const int slots = std::min(static_cast<int>(guns->EquippedSlots().size()), static_cast<int>(gunSlotButtons.size()));
    return slotIndex >= 0 && slotIndex < slots;
}

int UIManager::FindGunSlotDropTargetIndex(Engine::Vector2 position, Engine::Camera* camera) {
    return DragDrop::FindSlotAt(gunSlotButtons, position, camera);
}

// EndGunInventoryDrag passes the dragged card's own index as ignoredIndex, so that a card released
// over its own place is not offered as its merge partner. Callers read a result below zero as no
// card.
int UIManager::FindGunDropTargetIndex(Engine::Vector2 position, Engine::Camera* camera, int ignoredIndex) {
    return DragDrop::FindCardAt(gunInventoryCardRects, position, camera, ignoredIndex);
}

Engine::RectTransform* UIManager::GetGunInventoryDropRect() { return DragDrop::DropAreaOf(gunInventoryContent.get()); }

// This is the only position test behind an unequip: a slot drag released outside this area leaves
// the gun in its slot.
bool UIManager::IsGunInventoryDropArea(Engine::Vector2 position, Engine::Camera* camera) {
    return DragDrop::Holds(GetGunInventoryDropRect(), position, camera);
}

// ---- Preview and fades

Engine::RectTransform* UIManager::DragPreviewParent() {
    // Without a safe area root the preview hangs under this object's own transform. The cast gives
    // null if that is not a RectTransform, and then no preview is built.
    if (safeAreaRoot) return safeAreaRoot.get();
    return dynamic_cast<Engine::RectTransform*>(transform());
}

void UIManager::CreateGunDragGhost(Engine::Vector2 size, Engine::Vector2 screenPosition, Engine::Camera* camera,
                                   const Data::GunState& gun, bool largeArt) {
    // Removing the old preview first keeps at most one alive. It also resets the slot hover, which
    // is why BeginGunInventoryDrag refreshes the hover after this call.
    DestroyGunDragGhost();
    Engine::RectTransform* parent = DragPreviewParent();
    if (!parent) return;
    Engine::RectTransform* ghost = CreateRect("Gun Drag Preview", parent);
    // Both sides must exceed 1, otherwise the default is used. A rect without a layout yet, say 0
    // by 0, becomes 116 by 76, and so does 200 by 0.5.
    DragDrop::SetUpPreview(ghost, size.x > 1.f && size.y > 1.f ? size : Engine::Vector2{116.f, 76.f}, DragPreviewAlpha);
    Engine::Image* image = AddImage(ghost, CardColor.r, CardColor.g, CardColor.b, CardColor.a);
    if (auto sheet = GetCosmicGunUiSprite("GunTier_" + Data::GunTierName(gun.Tier))) {
        image->sprite = sheet;
        // Opaque white replaces CardColor once a tier sprite is found; without a sprite the plain
        // CardColor card stays.
        image->SetColor({1.f, 1.f, 1.f, 1.f});
    }
    // The preview travels under the pointer, so the image and the label must not catch raycasts
    // meant for the slots and cards below.
    image->raycastTarget = false;
    ApplyGunCardArt(ghost->gameObject(), &gun, largeArt);
    Engine::Text* label = CreateText("Label", ghost, "", 22.f, true, Engine::TextAlignment::Center);
    label->raycastTarget = false;
    gunDragGhostText = label;
    ApplyGunCardTextLayout(ghost->gameObject(), &gun, label, "", largeArt);
    ApplyGunInventoryTextPresentation(ghost->gameObject());  // the firing type reads on the card's light band
    if (Engine::GameObject* tier = FindChildByName(ghost->gameObject(), GunCardTierLabelName)) tier->SetActive(true);
    gunDragGhost = ghost;
    // The position update works on the gunDragGhost member, so it has to follow the assignment
    // above; it puts the preview under the pointer before the first drag update arrives.
    UpdateGunDragGhostPosition(screenPosition, camera);
}

void UIManager::UpdateGunDragGhostPosition(Engine::Vector2 screenPosition, Engine::Camera* camera) {
    DragDrop::MovePreview(gunDragGhost.get(), screenPosition, camera);
}

void UIManager::DestroyGunDragGhost() {
    // The hover is undone here, so each path that drops the preview also gives the slot its scale
    // back.
    RestoreGunSlotDropHover();
    DragDrop::DestroyPreview(gunDragGhost);
    gunDragGhostText.reset();
}

// The canvas group member carries the fade from here to RestoreDraggedGunCardAlpha. Slots use
// their own member, so restoring one kind of source does not touch the other.
void UIManager::SetDraggedGunCardAlpha(Engine::GameObject* card) {
    DragDrop::Fade(draggedGunCardCanvasGroup, card, DraggedSourceAlpha);
}
void UIManager::RestoreDraggedGunCardAlpha() { DragDrop::Unfade(draggedGunCardCanvasGroup); }
void UIManager::SetDraggedGunSlotAlpha(Engine::GameObject* slot) {
    DragDrop::Fade(draggedGunSlotCanvasGroup, slot, DraggedSourceAlpha);
}
void UIManager::RestoreDraggedGunSlotAlpha() { DragDrop::Unfade(draggedGunSlotCanvasGroup); }

Engine::Vector2 UIManager::GetGunInventoryGhostSize(int inventoryIndex) {
    // Searches by the stored inventory index, not by position in the list. Pairs whose rect is
    // gone are passed over, and with no match the default size is returned.
    for (const auto& [index, rect] : gunInventoryCardRects)
        if (index == inventoryIndex && rect) return {rect->rect().width, rect->rect().height};
    return {116.f, 76.f};
}

Engine::Vector2 UIManager::GetGunSlotGhostSize(int slotIndex) {
    // Only the button list is checked here, so an index outside it yields the default size instead
    // of an out-of-range read.
    Engine::RectTransform* rect =
        slotIndex >= 0 && slotIndex < static_cast<int>(gunSlotButtons.size()) ? RectOf(gunSlotButtons[slotIndex].get()) : nullptr;
    return rect ? Engine::Vector2{rect->rect().width, rect->rect().height} : Engine::Vector2{116.f, 76.f};
}

// ---- Slot hover

void UIManager::UpdateGunSlotDropHover(Engine::Vector2 position, Engine::Camera* camera) {
    // Null means that no slot should be enlarged. It stays null unless a card is being dragged,
    // the guns panel is open and the slot under the pointer can really be used.
    Engine::RectTransform* candidate = nullptr;
    const bool panelOpen = gunsPanel && gunsPanel->activeInHierarchy();
    if (draggingGunIndex >= 0 && IsValidGunInventoryIndex(draggingGunIndex) && panelOpen) {
        const int slot = FindGunSlotDropTargetIndex(position, camera);
        // In this tutorial step only slot index 1 may light up, which matches the check in
        // TryEquipGunToSlot. Over slot 0 the result is false and nothing grows.
        const bool allowed = GetTutorialStep() != TutorialWaitForGunSlotTwo || slot == 1;
        if (slot >= 0 && allowed && IsValidGunSlotIndex(slot)) {
            Engine::Button* button = gunSlotButtons[slot].get();
            if (button->gameObject()->activeInHierarchy() && button->enabled() && button->interactable())
                candidate = RectOf(button);
        }
    }
    // While the pointer stays over the same slot, or over none, there is nothing to change.
    if (candidate == gunSlotDropHoverRect.get()) return;
    // There is one saved scale, so the old slot must be restored before the new one overwrites it.
    // Moving from slot 0 to slot 1 first returns slot 0 to its own scale, then saves and enlarges
    // slot 1.
    RestoreGunSlotDropHover();
    if (!candidate) return;
    gunSlotDropHoverRect = candidate;
    gunSlotDropHoverOriginalScale = candidate->localScale();
    candidate->SetLocalScale(gunSlotDropHoverOriginalScale * GunSlotDropHoverScaleMultiplier);
}

void UIManager::RestoreGunSlotDropHover() {
    if (gunSlotDropHoverRect) gunSlotDropHoverRect->SetLocalScale(gunSlotDropHoverOriginalScale);
    // Clearing the reference makes a second restore do nothing, so several clean-up paths may call
    // this.
    gunSlotDropHoverRect.reset();
}

// ---- Gun card drag

void UIManager::BeginGunInventoryDrag(int i, Engine::Vector2 position, Engine::Camera* camera) {
    // A refused begin does not record the index, so the update method ignores this card's moves.
    // The end method still runs for it.
    if (!IsValidGunInventoryIndex(i) || IsTutorialGunInventoryCardPending(i)) return;
    Managers::GunManager* guns = gameManager_->GunManager();
    // Must be set before the hover update below, which shows nothing while no drag index is
    // recorded.
    draggingGunIndex = i;
    ClearGunInventoryStatusMessage();
    selectedGunIndex = -1;
    RefreshSelectedGunText(static_cast<int>(guns->Inventory().size()));
    Engine::GameObject* card = nullptr;
    for (const auto& [index, rect] : gunInventoryCardRects)
        if (index == i && rect) card = rect->gameObject();
    // The card is null when no registered rect matches the index, so the fade has to be called
    // with that case in mind.
    SetDraggedGunCardAlpha(card);
    const Data::GunState gun = *guns->Inventory()[i];
    CreateGunDragGhost(GetGunInventoryGhostSize(i), position, camera, gun, false);
    UpdateGunSlotDropHover(position, camera);
    Engine::Debug::Log("[Gun Debug] Begin drag inventoryIndex=" + std::to_string(i) + " gun=" + Describe(guns, i));
}

void UIManager::UpdateGunInventoryDrag(int i, Engine::Vector2 position, Engine::Camera* camera) {
    // Moves count only for the card whose begin was accepted; after an end or cancel the index is
    // -1 and nothing follows the pointer.
    if (i != draggingGunIndex || draggingGunIndex < 0) return;
    UpdateGunDragGhostPosition(position, camera);
    UpdateGunSlotDropHover(position, camera);
}

void UIManager::EndGunInventoryDrag(int i, Engine::Vector2 position, Engine::Camera* camera) {
    // Handled even when the begin was refused: the equip and the merge keep their own guards.
    const int slot = FindGunSlotDropTargetIndex(position, camera);
    // Slots win over cards: where both lie under the pointer the gun is equipped, and the card
    // search is skipped.
    const int card = slot >= 0 ? -1 : FindGunDropTargetIndex(position, camera, i);
    RestoreDraggedGunCardAlpha();
    DestroyGunDragGhost();
    // The drag state is cleared before any equip or merge, so the refresh they trigger runs with
    // no drag in progress.
    draggingGunIndex = -1;
    selectedGunIndex = -1;
    if (slot >= 0) {
        TryEquipGunToSlot(i, slot);
    } else if (card >= 0) {
        // While the tutorial waits for the second slot, a drop on another card does not merge; the
        // list is simply rebuilt.
        if (GetTutorialStep() == TutorialWaitForGunSlotTwo) {
            RefreshGuns();
            ApplyFirstRunTutorialState();
        } else {
            TryMergeGunPair(i, card);
        }
    } else {
        // The check protects only the log, which reads the gun. The refresh below runs for an
        // invalid index too.
        if (IsValidGunInventoryIndex(i))
            Engine::Debug::Log("[Gun Debug] Drag ended without merge. Returned inventoryIndex=" + std::to_string(i) +
                               " gun=" + Describe(gameManager_->GunManager(), i));
        RefreshGuns();
        ApplyFirstRunTutorialState();
    }
}

void UIManager::CancelGunInventoryDrag(int i) {
    // The same clean-up as a drop on nothing, but without a hit test, so a cancel cannot equip or
    // merge.
    RestoreDraggedGunCardAlpha();
    DestroyGunDragGhost();
    draggingGunIndex = -1;
    selectedGunIndex = -1;
    if (IsValidGunInventoryIndex(i))
        Engine::Debug::Log("[Gun Debug] Drag ended without merge. Returned inventoryIndex=" + std::to_string(i) +
                           " gun=" + Describe(gameManager_->GunManager(), i));
    RefreshGuns();
    ApplyFirstRunTutorialState();
}

void UIManager::TryEquipGunToSlot(int i, int s) {
    if (IsTutorialGunInventoryCardPending(i)) return;
    ClearGunInventoryStatusMessage();
    // Only slot index 1 is accepted in this step. A drop on slot 0 changes no gun and just
    // refreshes the screen.
    if (GetTutorialStep() == TutorialWaitForGunSlotTwo && s != 1) {
        selectedGunIndex = -1;
        RefreshGuns();
        ApplyFirstRunTutorialState();
        return;
    }
    if (IsValidGunInventoryIndex(i) && IsValidGunSlotIndex(s)) {
        Managers::GunManager* guns = gameManager_->GunManager();
        // Taken before the equip, because afterwards the same inventory index may hold another gun
        // or none.
        const std::string description = Describe(guns, i);
        if (guns->TryEquipFromInventory(i, s)) {
            UIButtonSoundController::PlaySlotChangedSound();
            Engine::Debug::Log("[Gun Debug] Equipped inventoryIndex=" + std::to_string(i) + " gun=" + description +
                               " into slot=" + std::to_string(s) + " by drag/drop.");
            if (GetTutorialStep() == TutorialWaitForGunSlotTwo && s == 1) {
                GameAnalytics::FtueStep("equip_weapon", 3);
                // The tutorial moves on only after the equip succeeded, so a refused one leaves
                // the player on the same step.
                SetTutorialStep(TutorialComplete);
            }
        }
        selectedGunIndex = -1;
        RefreshGuns();
        ApplyFirstRunTutorialState();
        return;
    }
    selectedGunIndex = -1;
    RefreshGuns();
}

void UIManager::TryMergeGunPair(int i, int j) {
    // A gun whose reveal is still playing can be neither the dragged card nor the target.
    if (IsTutorialGunRevealPlaying() && (i == tutorialGunRevealInventoryIndex || j == tutorialGunRevealInventoryIndex)) return;
    ClearGunInventoryStatusMessage();
    if (IsValidGunInventoryIndex(i) && IsValidGunInventoryIndex(j)) {
        Managers::GunManager* guns = gameManager_->GunManager();
        // Tiers are compared before the gun manager is asked. A tier 2 gun dropped on a tier 3 gun
        // is logged, both stay, and the list is refreshed.
        if (guns->Inventory()[i]->Tier != guns->Inventory()[j]->Tier) {
            Engine::Debug::Log("[Gun Debug] Manual merge UI rejected tier mismatch firstIndex=" + std::to_string(i) +
                               " first=" + Describe(guns, i) + " secondIndex=" + std::to_string(j) +
                               " second=" + Describe(guns, j));
            selectedGunIndex = -1;
            RefreshGuns();
            return;
        }
        if (guns->TryMergeInventoryPair(i, j)) UIButtonSoundController::PlayMergeSuccessSound();
    }
    selectedGunIndex = -1;
    RefreshGuns();
}

// ---- Gun slot drag

void UIManager::BeginGunSlotDrag(int s, Engine::Vector2 position, Engine::Camera* camera) {
    if (!IsValidGunSlotIndex(s)) return;
    Managers::GunManager* guns = gameManager_->GunManager();
    const Data::GunSlot slot = guns->EquippedSlots()[s];
    // An empty slot is refused before the index is recorded, so later moves for it are ignored.
    if (!slot.IsEquipped) {
        Engine::Debug::Log("[Gun Debug] Slot drag ignored because slot=" + std::to_string(s) + " is empty.");
        return;
    }
    draggingGunSlotIndex = s;
    ClearGunInventoryStatusMessage();
    selectedGunIndex = -1;
    RefreshSelectedGunText(static_cast<int>(guns->Inventory().size()));
    SetDraggedGunSlotAlpha(gunSlotButtons[s]->gameObject());
    CreateGunDragGhost(GetGunSlotGhostSize(s), position, camera, slot.Gun, true);
    Engine::Debug::Log("[Gun Debug] Begin slot drag slot=" + std::to_string(s) +
                       " gun=" + Managers::GunManager::DescribeGun(slot.Gun));
}

void UIManager::CancelGunSlotDrag(int s) {
    Managers::GunManager* guns = IsValidGunSlotIndex(s) ? gameManager_->GunManager() : nullptr;
    // With an invalid slot the manager is null, the test stops there, and the log below says
    // "empty" without reading the slot.
    const bool equipped = guns && guns->EquippedSlots()[s].IsEquipped;
    RestoreDraggedGunSlotAlpha();
    DestroyGunDragGhost();
    draggingGunSlotIndex = -1;
    selectedGunIndex = -1;
    Engine::Debug::Log("[Gun Debug] Slot drag ended without unequip. Returned slot=" + std::to_string(s) + " gun=" +
                       (equipped ? Managers::GunManager::DescribeGun(guns->EquippedSlots()[s].Gun) : std::string("empty")));
    RefreshGuns();
}

void UIManager::UpdateGunSlotDrag(int s, Engine::Vector2 position, Engine::Camera* camera) {
    if (s != draggingGunSlotIndex || draggingGunSlotIndex < 0) return;
    // Unlike a card drag, a slot drag moves only the preview and highlights no slot.
    UpdateGunDragGhostPosition(position, camera);
}

void UIManager::EndGunSlotDrag(int s, Engine::Vector2 position, Engine::Camera* camera) {
    const bool over = IsGunInventoryDropArea(position, camera);
    const bool valid = IsValidGunSlotIndex(s);
    Managers::GunManager* guns = valid ? gameManager_->GunManager() : nullptr;
    const bool equipped = guns && guns->EquippedSlots()[s].IsEquipped;
    // Read before Unequip, since the slot may no longer hold the gun when the message is written.
    const std::string description = equipped ? Managers::GunManager::DescribeGun(guns->EquippedSlots()[s].Gun) : "empty";
    RestoreDraggedGunSlotAlpha();
    DestroyGunDragGhost();
    draggingGunSlotIndex = -1;
    selectedGunIndex = -1;
    // A valid index also means guns is not null, so Unequip can be called directly. A false result
    // from it keeps the gun in place and plays no sound.
    if (over && valid) {
        if (guns->Unequip(s)) {
            UIButtonSoundController::PlaySlotChangedSound();
            Engine::Debug::Log("[Gun Debug] Unequipped slot=" + std::to_string(s) + " gun=" + description +
                               " by dragging back to inventory.");
        } else {
            Engine::Debug::Log("[Gun Debug] Unequip blocked for slot=" + std::to_string(s) + " gun=" + description +
                               ". At least one gun must stay equipped.");
        }
    } else {
        Engine::Debug::Log("[Gun Debug] Slot drag ended without unequip. Returned slot=" + std::to_string(s) +
                           " gun=" + description);
    }
    RefreshGuns();
}

}  // namespace Quillfen::UI
