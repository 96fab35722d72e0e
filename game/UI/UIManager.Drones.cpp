/*
 * Binds the drone panel's authored objects, paints equipped slots and inventory from the pet
 * manager, and turns drags into equip, unequip and merge requests. Binding looks children up by
 * name and creates some of those that are absent; RefreshPet then repaints everything and rebuilds
 * the list of card rects that drop tests use. Cards are known by inventory index and equipped
 * slots by slot index, and both kinds of drag share one ghost. When a drag ends, the drop target
 * is worked out first, the drag state is cleared next, and only then is the manager asked for a
 * change and the panel repainted. Indexes are checked against the manager at each step, because
 * the inventory may change between events.
 */
#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Text/NumberText.h"
#include "engine/UI/LayoutRebuilder.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/PetManager.h"
#include "game/UI/DragDropSupport.h"
#include "game/UI/PetInventoryCardDragHandler.h"
#include "game/UI/PetSlotDragHandler.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIButtonPressFeedbackInstaller.h"

namespace Quillfen::UI {

namespace {
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
Engine::RectTransform* RectOf(Engine::Component* c) {
    return c ? dynamic_cast<Engine::RectTransform*>(c->transform()) : nullptr;
}
Engine::RectTransform* RectOf(Engine::GameObject* go) {
    return go ? dynamic_cast<Engine::RectTransform*>(go->transform()) : nullptr;
}
// Looks at immediate children only and returns the first match, so an object of the same name
// deeper in the tree does not count.
Engine::GameObject* DirectChild(Engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    Engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == name) return t->GetChild(i)->gameObject();
    return nullptr;
}
void SetTextIfChanged(Engine::Text* text, const std::string& value) {
    if (text && text->text() != value) {
        text->SetText(value);
        text->SetVerticesDirty();
    }
}
void SetActiveIfChanged(Engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
Managers::PetManager* PetsOf(Managers::GameManager* root) { return root ? root->PetManager() : nullptr; }
// Does no range check of its own; callers test the index with IsValidPetInventoryIndex first.
std::string Describe(Managers::PetManager* pets, int index) {
    return Managers::PetManager::DescribePet(pets->Inventory()[index].get());
}
}  // namespace

// Takes a fraction, not a percentage: 0.125 becomes 12.5 before the sign is added. Callers put the
// leading plus in front themselves.
std::string UIManager::FormatCorePercent(double value) {
    return Engine::NumberText::Format(value * 100.0, "0.##") + "%";
}

// ---- Presentation

void UIManager::BuildDronePanelPresentation() {
    // A pet panel that is the same object as the fish panel is treated as absent, so no drone
    // parts are bound into the fish screen.
    Engine::GameObject* panel = petPanel && petPanel != fishPanel ? petPanel.get() : nullptr;
    if (!panel) return;
    // The authored panel is bound as it stands; a panel without its authored art is bound the same
    // way, as the screen builds no layout of its own.
    BindAuthoredDronePanelPresentation(panel);
}

// Repeated binding adds no second divider or placeholder, because the Ensure methods look for an
// existing child first. The toggle parts may be absent; each is tested before it is used.
void UIManager::BindAuthoredDronePanelPresentation(Engine::GameObject* panel) {
    EnsureDroneEquippedDivider(panel);
    droneDiamondBalanceText = ComponentOf<Engine::Text>(FindChildByName(panel, "Drone Diamond Balance"));
    droneEnergyBalanceText = ComponentOf<Engine::Text>(FindChildByName(panel, "Drone Energy Balance"));
    Engine::GameObject* toggle = FindChildByName(panel, "Drone Auto Merge");
    droneAutoMergeButton = ComponentOf<Engine::Button>(toggle);
    if (droneAutoMergeButton) {
        if (auto* image = toggle->GetComponent<Engine::Image>()) droneAutoMergeButton->targetGraphic = image;
        droneAutoMergeButton->transition = Engine::Selectable::Transition::None;
        UIButtonPressFeedbackInstaller::NoteTransitionSet();
    }
    Engine::GameObject* track = FindChildByName(toggle, "Drone Auto Merge Toggle Track");
    droneAutoMergeTrackImage = ComponentOf<Engine::Image>(track);
    droneAutoMergeKnob = RectOf(FindChildByName(toggle, "Drone Auto Merge Toggle Knob"));
    droneAutoMergeStateText.reset();
    if (droneAutoMergeKnob) {
        // Whatever position the knob has now is kept as off, so binding has to happen before the
        // knob is moved to its on side.
        droneAutoMergeKnobOffPosition = droneAutoMergeKnob->anchoredPosition();
        Engine::RectTransform* trackRect = RectOf(track);
        // Travel scales with the drawn width of the track: 158 wide at scale 1 gives 68.1, and 316
        // wide at scale 1 gives 136.2. The sign of the scale is dropped, so a mirrored track still
        // moves the knob towards positive x. Without a track the travel is 68.1.
        const float travel = trackRect ? trackRect->rect().width * std::fabs(trackRect->localScale().x) * 68.1f / 158.f : 68.1f;
        droneAutoMergeKnobOnPosition = droneAutoMergeKnobOffPosition + Engine::Vector2{travel, 0.f};
    }
    for (const auto& slot : petInventorySlotButtons) {
        if (!slot) continue;
        slot->transition = Engine::Selectable::Transition::None;
        UIButtonPressFeedbackInstaller::NoteTransitionSet();
        if (auto* image = slot->gameObject()->GetComponent<Engine::Image>()) image->SetColor({1.f, 1.f, 1.f, 1.f});
    }
    for (size_t i = 0; i < petSlotButtons.size(); ++i) {
        Engine::Button* button = petSlotButtons[i].get();
        if (!button) continue;
        // Without this sprite the slot keeps the image and colour it already has.
        if (droneEquippedSlotSprite)
            if (auto* image = button->gameObject()->GetComponent<Engine::Image>()) {
                image->sprite = droneEquippedSlotSprite;
                image->SetColor({1.f, 1.f, 1.f, 1.f});
            }
        EnsureDroneEquippedPlaceholder(button);
        EnsureDroneEquippedBonusTexts(button, static_cast<int>(i));
    }
    RefreshDroneAutoMergeVisuals();
}

void UIManager::EnsureDroneEquippedDivider(Engine::GameObject* panel) {
    if (!panel || DirectChild(panel, "Drone Equipped Divider")) return;
    Engine::RectTransform* line = CreateRect("Drone Equipped Divider", panel->transform());
    Engine::Image* image = AddImage(line, 0.055f, 0.075f, 0.105f, 1.f);
    image->raycastTarget = false;
    // Both anchors share one height, so the 4 in the size delta is the line's full thickness.
    // Sideways the line stretches between the anchors, covering 0.9185 - 0.2685 = 0.65 of the
    // panel's width.
    line->SetAnchors({0.2685f, 0.8646f}, {0.9185f, 0.8646f});
    line->SetSizeDelta({0.f, 4.f});
    line->SetAnchoredPosition({0.f, 0.f});
}

// An existing placeholder is reused but still gets its sprite, rect and order set again, so
// authored values for those do not survive. It goes to the first sibling place to be drawn behind
// the slot's other children.
void UIManager::EnsureDroneEquippedPlaceholder(Engine::Button* button) {
    if (!button) return;
    Engine::GameObject* placeholder = DirectChild(button->gameObject(), "Drone Empty Placeholder");
    if (!placeholder) placeholder = CreateRect("Drone Empty Placeholder", button->transform())->gameObject();
    auto* image = placeholder->GetComponent<Engine::Image>();
    if (!image) image = placeholder->AddComponent<Engine::Image>();
    image->sprite = droneEquippedEmptyIconSprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    SetChildRect(RectOf(placeholder), 0.2f, 0.2f, 0.8f, 0.8f);
    placeholder->transform()->SetAsFirstSibling();
}

void UIManager::EnsureDroneEquippedBonusTexts(Engine::Button* button, int slotIndex) {
    // The index has to fit both text lists, since both are written below.
    if (!button || slotIndex < 0 || slotIndex >= static_cast<int>(droneEquippedMoneyBonusTexts.size()) ||
        slotIndex >= static_cast<int>(droneEquippedSpeedBonusTexts.size()))
        return;
    // The slot's document lays its bonus row out; a slot without one gets it made here.
    auto ensure = [&](const char* name, Engine::Vector2 min, Engine::Vector2 max) {
        // A text found by name is returned with its own styling untouched. One made on an earlier
        // call is found here too, which lets RefreshPet call this on every repaint.
        if (auto* authored = ComponentOf<Engine::Text>(FindChildByName(button->gameObject(), name))) return authored;
        Engine::Text* text = CreateText(name, button->transform(), "", 27.f, true, Engine::TextAlignment::Center);
        auto* rect = RectOf(text);
        rect->SetAnchors(min, max);
        rect->SetOffsetMin({0.f, 0.f});
        rect->SetOffsetMax({0.f, 0.f});
        text->fontSize = 27.f;
        text->bold = true;
        text->enableAutoSizing = true;
        // With 27 as the full size the lower limit is 0.45 * 27 = 12.15; the floor of 12 would
        // take over only for a smaller full size.
        text->fontSizeMin = std::max(12.f, 0.45f * 27.f);
        text->fontSizeMax = 27.f;
        text->enableWordWrapping = false;
        text->overflowMode = Engine::TextOverflow::Ellipsis;
        text->alignment = Engine::TextAlignment::Center;
        text->SetColor({0.94f, 0.95f, 1.f, 1.f});
        text->raycastTarget = false;
        rect->SetAsLastSibling();
        return text;
    };
    droneEquippedMoneyBonusTexts[slotIndex] = ensure("Drone Money Bonus", {0.24f, 0.035f}, {0.49f, 0.225f});
    droneEquippedSpeedBonusTexts[slotIndex] = ensure("Drone Speed Bonus", {0.71f, 0.035f}, {0.96f, 0.225f});
}

// ---- Repaint

void UIManager::RefreshFishPet() {
    RefreshFish();
    RefreshPet();
}

// Sprites lie in pairs per grade: grade 4 with variant 0 gives (4 - 1) * 2 + 0 = 6. The variant
// comes from the pet itself, so its look stays the same when it moves in the inventory. An index
// outside the list gives null, which SetPetButtonVisual shows as an empty slot.
std::shared_ptr<Engine::Sprite> UIManager::GetPetGradeSprite(const Data::PetState* pet) const {
    if (!pet) return nullptr;
    const int index = (static_cast<int>(pet->Grade) - 1) * 2 + std::clamp(pet->Variant, 0, 1);
    return index >= 0 && index < static_cast<int>(petGradeSprites.size()) ? petGradeSprites[index] : nullptr;
}

std::shared_ptr<Engine::Sprite> UIManager::GetDroneInventorySlotSprite(int slotIndex) const {
    // The first four slots share entry 0, and from there each slot has its own: slot 4 uses entry
    // 1 and slot 5 uses entry 2.
    const int entry = slotIndex < 4 ? 0 : slotIndex - 3;
    return entry >= 0 && entry < static_cast<int>(droneInventorySlotSprites.size()) ? droneInventorySlotSprites[entry] : nullptr;
}

// The background is chosen in steps: the pet's grade, then the slot's own sprite, and if neither
// exists the image keeps what it shows. An empty slot starts at the second step, which also clears
// the grade background of a pet that has left.
void UIManager::SetDroneInventorySlotBackground(Engine::Button* button, int slotIndex, const Data::PetState* pet) {
    auto* image = button ? button->gameObject()->GetComponent<Engine::Image>() : nullptr;
    if (!image) return;
    std::shared_ptr<Engine::Sprite> sprite;
    if (pet) {
        const int g = static_cast<int>(pet->Grade) - 1;
        if (g >= 0 && g < static_cast<int>(droneInventoryGradeBackgroundSprites.size())) sprite = droneInventoryGradeBackgroundSprites[g];
    }
    if (!sprite) sprite = GetDroneInventorySlotSprite(slotIndex);
    if (sprite) image->sprite = sprite;
    image->SetColor({1.f, 1.f, 1.f, 1.f});
    image->preserveAspect = true;
    image->SetVerticesDirty();
    button->targetGraphic = image;
}

// Serves equipped slots and inventory cards alike. A null sprite means empty: the art is switched
// off and, in an equipped slot, the placeholder comes back.
void UIManager::SetPetButtonVisual(Engine::Button* button, const std::shared_ptr<Engine::Sprite>& sprite, bool isEquippedSlot,
                                   const std::shared_ptr<Engine::Sprite>& equippedBackgroundSprite) {
    if (!button) return;
    Engine::GameObject* go = button->gameObject();
    if (isEquippedSlot) {
        if (auto* image = go->GetComponent<Engine::Image>()) {
            // Falls back from the grade background to the plain slot sprite, and leaves the image
            // alone if both are missing.
            if (auto background = equippedBackgroundSprite ? equippedBackgroundSprite : droneEquippedSlotSprite)
                image->sprite = background;
            image->SetColor({1.f, 1.f, 1.f, 1.f});
            image->preserveAspect = true;
            image->SetVerticesDirty();
        }
        SetActiveIfChanged(DirectChild(go, "Drone Empty Placeholder"), !sprite);
    }
    Engine::GameObject* visual = DirectChild(go, "Drone Visual");
    // Remembered because an equipped slot gets its default box only when the art was created here;
    // authored art keeps its own placement.
    const bool made = !visual;
    if (made) {
        visual = CreateRect("Drone Visual", go->transform())->gameObject();
        auto* image = visual->AddComponent<Engine::Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        visual->transform()->SetAsFirstSibling();
        // The art was just put at place 0, which pushed a leading placeholder to 1. Moving the art
        // to 1 swaps them, so the art is drawn over the placeholder.
        if (DirectChild(go, "Drone Empty Placeholder")) visual->transform()->SetSiblingIndex(1);
    }
    auto* rect = RectOf(visual);
    if (isEquippedSlot) {
        // The slot's document places its art above the bonus row; a slot without one gets that box.
        if (made) SetChildRect(rect, 0.04f, 0.25f, 0.96f, 0.9f);
    } else {
        // Unlike equipped slots, inventory cards get this box on each call, so an authored
        // placement of their art is overwritten.
        rect->SetAnchors({0.07f, 0.f}, {0.93f, 0.86f});
        rect->SetAnchoredPosition({0.f, -7.f});
        rect->SetSizeDelta({25.1438f, 24.6258f});
    }
    auto* image = visual->GetComponent<Engine::Image>();
    image->sprite = sprite;
    image->SetColor({1.f, 1.f, 1.f, 1.f});
    // The object is kept and only its image is disabled, so the next pet in this slot reuses it.
    image->SetEnabled(static_cast<bool>(sprite));
    image->SetVerticesDirty();
}

void UIManager::RefreshPet() {
    // A repaint would empty the card rects and rewrite the visuals a drag is using, so it is
    // skipped until the drag is over. The end and cancel methods therefore reset their drag state
    // before they call this.
    if (IsDroneDragActive()) return;
    Managers::PetManager* pets = PetsOf(gameManager_.get());
    if (!pets) return;
    const int n = static_cast<int>(pets->Inventory().size());
    SetTextIfChanged(selectedPetText.get(), PetDragHintText);
    SetTextIfChanged(petInventorySummaryText.get(), std::to_string(n) + "/" + std::to_string(pets->Capacity()));
    SetTextIfChanged(petMoneyBonusText.get(), "+" + FormatCorePercent(pets->GetMoneyBonus()));
    SetTextIfChanged(petSpeedBonusText.get(), "+" + FormatCorePercent(pets->GetMoveSpeedBonus()));
    // Refilled further down through RegisterPetInventoryCard for cards that hold a pet, so an
    // empty card cannot be a merge target.
    petInventoryCardRects.clear();

    const auto& slots = pets->EquippedSlots();
    const size_t slotCount = std::min(petSlotButtons.size(), slots.size());
    for (size_t i = 0; i < slotCount; ++i) {
        Engine::Button* button = petSlotButtons[i].get();
        if (!button) continue;
        const Data::PetSlot& slot = slots[i];
        std::shared_ptr<Engine::Sprite> background;
        if (slot.IsEquipped) {
            const int g = static_cast<int>(slot.Pet.Grade) - 1;
            // Grade 1 uses entry 0. A grade outside the list leaves the background null, and then
            // the grade name is written on the slot instead.
            if (g >= 0 && g < static_cast<int>(droneEquippedGradeBackgroundSprites.size())) background = droneEquippedGradeBackgroundSprites[g];
        }
        if (i < petSlotTexts.size())
            SetTextIfChanged(petSlotTexts[i].get(), slot.IsEquipped && !background ? Data::PetGradeName(slot.Pet.Grade) : "");
        SetPetButtonVisual(button, slot.IsEquipped ? GetPetGradeSprite(&slot.Pet) : nullptr, true, background);
        EnsureDroneEquippedBonusTexts(button, static_cast<int>(i));
        if (i < droneEquippedMoneyBonusTexts.size())
            SetTextIfChanged(droneEquippedMoneyBonusTexts[i].get(),
                             slot.IsEquipped ? "+" + FormatCorePercent(pets->GetMoneyBonus(slot.Pet.Grade)) : "");
        if (i < droneEquippedSpeedBonusTexts.size())
            SetTextIfChanged(droneEquippedSpeedBonusTexts[i].get(),
                             slot.IsEquipped ? "+" + FormatCorePercent(pets->GetMoveSpeedBonus(slot.Pet.Grade)) : "");
    }

    // Fetches the manager and checks the index again, because the lambda lives on in a button and
    // the inventory may have shrunk by the time of the tap.
    auto tapLog = [this](int index) {
        Managers::PetManager* p = PetsOf(gameManager_.get());
        if (!p || !IsValidPetInventoryIndex(index)) return;
        Engine::Debug::Log("[Pet Debug] Pet tap inventoryIndex=" + std::to_string(index) + " pet=" + Describe(p, index) +
                           ". Drag to a slot to equip, or drag onto another same-grade pet to merge.");
    };
    // Fixed slot buttons, when there are some, are repainted in place and the method ends there.
    // Otherwise the cards are destroyed and built anew in the scrolling content.
    if (!petInventorySlotButtons.empty()) {
        for (size_t i = 0; i < petInventorySlotButtons.size(); ++i) {
            Engine::Button* button = petInventorySlotButtons[i].get();
            if (!button) continue;
            const int index = static_cast<int>(i);
            if (i < petInventorySlotTexts.size() && petInventorySlotTexts[i]) {
                SetTextIfChanged(petInventorySlotTexts[i].get(), "");
                SetActiveIfChanged(petInventorySlotTexts[i]->gameObject(), false);
            }
            const Data::PetState* pet = index < n ? pets->Inventory()[index].get() : nullptr;
            SetDroneInventorySlotBackground(button, index, pet);
            SetPetButtonVisual(button, GetPetGradeSprite(pet), false, nullptr);
            // Buttons outlive the repaint, so old listeners have to go first; otherwise three
            // repaints would make one tap log three times.
            button->onClick.RemoveAllListeners();
            button->onClick.RemoveSceneListeners();
            button->SetInteractable(index < n);
            // Emptied slots get no listener and no registration. Should an earlier drag handler
            // still sit on one, BeginPetInventoryDrag turns its index away.
            if (pet) {
                button->onClick.AddListener([tapLog, index] { tapLog(index); });
                RegisterPetInventoryCard(button, index);
            }
        }
        return;
    }
    // A count of at least 1 makes the builder run once for an empty inventory, which is how the
    // notice card gets made.
    RebuildGrid(petInventoryContent.get(), std::max(1, n), [&](int index) {
        if (n == 0) {
            Engine::Button* card = CreateInventoryCard("Pet Empty", petInventoryContent.get(), "Inventory empty", false, nullptr);
            card->SetInteractable(false);
            return;
        }
        const Data::PetState* pet = pets->Inventory()[index].get();
        Engine::Button* card = CreateInventoryCard("Pet " + std::to_string(index), petInventoryContent.get(),
                                                   "Pet\n" + Data::PetGradeName(pet->Grade), false,
                                                   [tapLog, index] { tapLog(index); });
        RegisterPetInventoryCard(card, index);
        card->SetInteractable(true);
    });
}

// Children are destroyed at once, not at the end of the frame, because the loop waits for
// childCount to fall and would not finish otherwise. The builder receives 0 to count - 1 in order.
void UIManager::RebuildGrid(Engine::RectTransform* content, int count, const std::function<void(int)>& builder) {
    if (!content) return;
    while (content->childCount() > 0) Engine::Object::DestroyImmediate(content->GetChild(content->childCount() - 1)->gameObject());
    for (int i = 0; i < count; ++i) builder(i);
    ResizeGridContent(content, count);
    // Laid out right away, so the new cards have their places before anything reads their rects.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

// ---- Drag and drop

void UIManager::RegisterPetSlotDragHandlers() {
    if (petMergeButton) petMergeButton->gameObject()->SetActive(false);  // merging is done by dragging
    for (size_t i = 0; i < petSlotButtons.size(); ++i) {
        if (Engine::Button* button = petSlotButtons[i].get())
            DragDrop::AttachHandler<PetSlotDragHandler>(button->gameObject(), this, static_cast<int>(i));
    }
}

// Stores the inventory index next to the rect, since the list can have gaps and its own positions
// do not match inventory indexes. The same index goes to the drag handler.
void UIManager::RegisterPetInventoryCard(Engine::Button* card, int inventoryIndex) {
    if (!card) return;
    petInventoryCardRects.emplace_back(inventoryIndex, RectOf(card));
    DragDrop::AttachHandler<PetInventoryCardDragHandler>(card->gameObject(), this, inventoryIndex);
}

// True also means that the manager exists, so callers use PetsOf without a null test after it.
bool UIManager::IsValidPetInventoryIndex(int index) {
    Managers::PetManager* pets = PetsOf(gameManager_.get());
    return pets && index >= 0 && index < static_cast<int>(pets->Inventory().size());
}

bool UIManager::IsValidPetSlotIndex(int slotIndex) {
    Managers::PetManager* pets = PetsOf(gameManager_.get());
    if (!pets) return false;
    // Taking the smaller size makes a valid index usable in both the manager's slots and
    // petSlotButtons: 5 slots and 3 buttons allow 0 to 2.
    const int slots = std::min(static_cast<int>(pets->EquippedSlots().size()), static_cast<int>(petSlotButtons.size()));
    return slotIndex >= 0 && slotIndex < slots;
}

int UIManager::FindPetSlotDropTargetIndex(Engine::Vector2 position, Engine::Camera* camera) {
    return DragDrop::FindSlotAt(petSlotButtons, position, camera);
}

int UIManager::FindPetDropTargetIndex(Engine::Vector2 position, Engine::Camera* camera, int ignoredIndex) {
    return DragDrop::FindCardAt(petInventoryCardRects, position, camera, ignoredIndex);
}

Engine::RectTransform* UIManager::GetPetInventoryDropRect() { return DragDrop::DropAreaOf(petInventoryContent.get()); }

bool UIManager::IsPetInventoryDropArea(Engine::Vector2 position, Engine::Camera* camera) {
    return DragDrop::Holds(GetPetInventoryDropRect(), position, camera);
}

void UIManager::CreatePetDragGhost(const std::string& label, Engine::Vector2 size, const std::shared_ptr<Engine::Sprite>& sprite,
                                   Engine::Vector2 screenPosition, Engine::Camera* camera) {
    DestroyPetDragGhost();
    Engine::RectTransform* parent = DragPreviewParent();
    if (!parent) return;
    Engine::RectTransform* ghost = CreateRect("Pet Drag Preview", parent);
    // A size of 1 or less in either direction is replaced by 116 by 76; that covers the zero size
    // passed when the dragged card has no known rect.
    DragDrop::SetUpPreview(ghost, size.x > 1.f && size.y > 1.f ? size : Engine::Vector2{116.f, 76.f}, DragPreviewAlpha);
    // With a sprite the backing is fully transparent and only the art shows; without one the
    // backing is drawn at 0.88 so that the label has something behind it.
    Engine::Image* image = AddImage(ghost, SelectedColor.r, SelectedColor.g, SelectedColor.b, sprite ? 0.f : 0.88f);
    image->raycastTarget = false;
    if (sprite) {
        Engine::RectTransform* visual = CreateRect("Drone Visual", ghost);
        SetChildRect(visual, 0.12f, 0.12f, 0.88f, 0.88f);
        auto* art = visual->gameObject()->AddComponent<Engine::Image>();
        art->sprite = sprite;
        art->preserveAspect = true;
        art->raycastTarget = false;
    }
    Engine::Text* text = CreateText("Label", ghost, label, 22.f, true, Engine::TextAlignment::Center);
    text->raycastTarget = false;
    auto* textRect = RectOf(text);
    if (sprite)
        SetChildRect(textRect, 0.06f, 0.68f, 0.31f, 0.94f);
    else
        Stretch(textRect, 8.f, 8.f, 8.f, 8.f);
    // Both fields are set before the position update, which finds the ghost through petDragGhost.
    petDragGhost = ghost;
    petDragGhostText = text;
    UpdatePetDragGhostPosition(screenPosition, camera);
}

void UIManager::UpdatePetDragGhostPosition(Engine::Vector2 screenPosition, Engine::Camera* camera) {
    DragDrop::MovePreview(petDragGhost.get(), screenPosition, camera);
}

void UIManager::DestroyPetDragGhost() {
    DragDrop::DestroyPreview(petDragGhost);
    petDragGhostText.reset();
}

// Slot numbers shown to the player start at 1, so an empty slot 0 reads "Pet Slot 1". An index out
// of range reads "Empty Slot".
std::string UIManager::GetPetSlotGhostLabel(int slotIndex) {
    if (!IsValidPetSlotIndex(slotIndex)) return "Empty Slot";
    const Data::PetSlot& slot = PetsOf(gameManager_.get())->EquippedSlots()[slotIndex];
    return slot.IsEquipped ? Data::PetGradeName(slot.Pet.Grade) : "Pet Slot " + std::to_string(slotIndex + 1);
}

// Finds the card's rect by its stored index to fade it and to size the ghost. If no rect is found
// the drag still starts, with the default ghost size.
void UIManager::BeginPetInventoryDrag(int i, Engine::Vector2 position, Engine::Camera* camera) {
    if (!IsValidPetInventoryIndex(i)) return;
    Managers::PetManager* pets = PetsOf(gameManager_.get());
    draggingPetIndex = i;
    Engine::RectTransform* card = nullptr;
    for (const auto& [index, rect] : petInventoryCardRects)
        if (index == i && rect) card = rect.get();
    DragDrop::Fade(draggedPetCardCanvasGroup, card ? card->gameObject() : nullptr, DraggedSourceAlpha);
    const Data::PetState* pet = pets->Inventory()[i].get();
    CreatePetDragGhost(Data::PetGradeName(pet->Grade), card ? Engine::Vector2{card->rect().width, card->rect().height} : Engine::Vector2{},
                       GetPetGradeSprite(pet), position, camera);
    Engine::Debug::Log("[Pet Debug] Begin drag inventoryIndex=" + std::to_string(i) + " pet=" + Describe(pets, i));
}

void UIManager::UpdatePetInventoryDrag(int i, Engine::Vector2 position, Engine::Camera* camera) {
    // Handlers pass their own index, so moves from a card other than the dragged one are ignored,
    // as is the idle value -1.
    if (i == draggingPetIndex && draggingPetIndex >= 0) UpdatePetDragGhostPosition(position, camera);
}

void UIManager::EndPetInventoryDrag(int i, Engine::Vector2 position, Engine::Camera* camera) {
    // Slots are tried before cards, so equipping wins if the two overlap. Both searches come
    // before the repaint, which empties the card rects they rely on.
    const int slot = FindPetSlotDropTargetIndex(position, camera);
    const int card = slot >= 0 ? -1 : FindPetDropTargetIndex(position, camera, i);
    DragDrop::Unfade(draggedPetCardCanvasGroup);
    DestroyPetDragGhost();
    draggingPetIndex = -1;
    if (slot >= 0) {
        TryEquipPetToSlot(i, slot);
    } else if (card >= 0) {
        TryMergePetPair(i, card);
    } else {
        // The drop hit nothing, or the index may no longer be valid; the check keeps Describe from
        // reading past the inventory.
        if (IsValidPetInventoryIndex(i))
            Engine::Debug::Log("[Pet Debug] Drag ended without merge/equip. Returned inventoryIndex=" + std::to_string(i) +
                               " pet=" + Describe(PetsOf(gameManager_.get()), i));
        RefreshPet();
    }
}

// Unlike the normal end of a drag, this looks for no target, so the inventory is left as it was.
void UIManager::CancelPetInventoryDrag(int i) {
    DragDrop::Unfade(draggedPetCardCanvasGroup);
    DestroyPetDragGhost();
    draggingPetIndex = -1;
    if (IsValidPetInventoryIndex(i))
        Engine::Debug::Log("[Pet Debug] Drag ended without merge/equip. Returned inventoryIndex=" + std::to_string(i) +
                           " pet=" + Describe(PetsOf(gameManager_.get()), i));
    RefreshPet();
}

void UIManager::TryEquipPetToSlot(int i, int s) {
    if (IsValidPetInventoryIndex(i) && IsValidPetSlotIndex(s)) {
        Managers::PetManager* pets = PetsOf(gameManager_.get());
        // Taken before equipping, because afterwards this index may belong to another pet or to
        // none.
        const std::string description = Describe(pets, i);
        if (pets->TryEquipFromInventory(i, s)) {
            UIButtonSoundController::PlaySlotChangedSound();
            Engine::Debug::Log("[Pet Debug] Equipped inventoryIndex=" + std::to_string(i) + " pet=" + description +
                               " into slot=" + std::to_string(s) + " by drag/drop.");
        }
    }
    RefreshPet();
}

void UIManager::TryMergePetPair(int i, int j) {
    if (IsValidPetInventoryIndex(i) && IsValidPetInventoryIndex(j)) {
        Managers::PetManager* pets = PetsOf(gameManager_.get());
        // Different grades are refused and logged here without asking the manager. For equal
        // grades the manager still has the last word, and the sound plays only if it accepts.
        if (pets->Inventory()[i]->Grade != pets->Inventory()[j]->Grade) {
            Engine::Debug::Log("[Pet Debug] Manual merge UI rejected grade mismatch firstIndex=" + std::to_string(i) +
                               " first=" + Describe(pets, i) + " secondIndex=" + std::to_string(j) +
                               " second=" + Describe(pets, j));
            RefreshPet();
            return;
        }
        if (pets->TryMergeInventoryPair(i, j)) UIButtonSoundController::PlayMergeSuccessSound();
    }
    RefreshPet();
}

void UIManager::BeginPetSlotDrag(int s, Engine::Vector2 position, Engine::Camera* camera) {
    if (!IsValidPetSlotIndex(s)) return;
    Managers::PetManager* pets = PetsOf(gameManager_.get());
    const Data::PetSlot slot = pets->EquippedSlots()[s];
    // An empty slot starts no drag: no index is stored and no ghost is made, so later moves are
    // ignored.
    if (!slot.IsEquipped) {
        Engine::Debug::Log("[Pet Debug] Slot drag ignored because slot=" + std::to_string(s) + " is empty.");
        return;
    }
    draggingPetSlotIndex = s;
    Engine::RectTransform* rect = RectOf(petSlotButtons[s].get());
    DragDrop::Fade(draggedPetSlotCanvasGroup, petSlotButtons[s]->gameObject(), DraggedSourceAlpha);
    CreatePetDragGhost(GetPetSlotGhostLabel(s), {rect->rect().width, rect->rect().height}, GetPetGradeSprite(&slot.Pet),
                       position, camera);
    Engine::Debug::Log("[Pet Debug] Begin slot drag slot=" + std::to_string(s) +
                       " pet=" + Managers::PetManager::DescribePet(slot.Pet));
}

void UIManager::UpdatePetSlotDrag(int s, Engine::Vector2 position, Engine::Camera* camera) {
    if (s == draggingPetSlotIndex && draggingPetSlotIndex >= 0) UpdatePetDragGhostPosition(position, camera);
}

// Reads the slot before asking for the change, since the pet is gone from it after a successful
// Unequip and the log still needs its description. For an invalid slot the manager pointer stays
// null and the description is "empty".
void UIManager::EndPetSlotDrag(int s, Engine::Vector2 position, Engine::Camera* camera) {
    const bool over = IsPetInventoryDropArea(position, camera);
    const bool valid = IsValidPetSlotIndex(s);
    Managers::PetManager* pets = valid ? PetsOf(gameManager_.get()) : nullptr;
    const bool equipped = pets && pets->EquippedSlots()[s].IsEquipped;
    const std::string description = equipped ? Managers::PetManager::DescribePet(pets->EquippedSlots()[s].Pet) : "empty";
    DragDrop::Unfade(draggedPetSlotCanvasGroup);
    DestroyPetDragGhost();
    draggingPetSlotIndex = -1;
    // The valid test is what guarantees a manager here, as pets is fetched only for a valid slot.
    if (over && valid) {
        // A refusal (an empty slot, or a full inventory) says nothing.
        if (pets->Unequip(s)) {
            UIButtonSoundController::PlaySlotChangedSound();
            Engine::Debug::Log("[Pet Debug] Unequipped slot=" + std::to_string(s) + " pet=" + description +
                               " by dragging back to inventory.");
        }
    } else {
        Engine::Debug::Log("[Pet Debug] Slot drag ended without unequip. Returned slot=" + std::to_string(s) + " pet=" + description);
    }
    RefreshPet();
}

// Ends the drag without testing the drop area, so the pet stays equipped; the closing repaint sets
// the slot's visuals again.
void UIManager::CancelPetSlotDrag(int s) {
    DragDrop::Unfade(draggedPetSlotCanvasGroup);
    DestroyPetDragGhost();
    draggingPetSlotIndex = -1;
    Engine::Debug::Log("[Pet Debug] Slot drag ended without unequip. Returned slot=" + std::to_string(s));
    RefreshPet();
}

}  // namespace Quillfen::UI
