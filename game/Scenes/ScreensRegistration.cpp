#include "game/Scenes/ScreensRegistration.h"

#include "engine/Core/Debug.h"
#include "engine/Scene/ComponentRegistry.h"
#include "game/UI/GunInventoryCardDragHandler.h"
#include "game/UI/GunSlotDragHandler.h"
#include "game/UI/PetInventoryCardDragHandler.h"
#include "game/UI/PetSlotDragHandler.h"
#include "game/UI/UIManager.h"

namespace Quillfen {

namespace {
using Engine::Prop::Field;
using UI::UIManager;

std::vector<Engine::Property> UIManagerScreenFields() {
    return {
        Field("gunGachaButton", &UIManager::gunGachaButton),
        Field("rewardedGunButton", &UIManager::rewardedGunButton),
        Field("gunMergeButton", &UIManager::gunMergeButton),
        Field("gunSlotButtons", &UIManager::gunSlotButtons),
        Field("gunSlotTexts", &UIManager::gunSlotTexts),
        Field("selectedGunText", &UIManager::selectedGunText),
        Field("gunInventoryContent", &UIManager::gunInventoryContent),
        Field("gunSprites", &UIManager::gunSprites),
        Field("inventoryCardTemplate", &UIManager::inventoryCardTemplate),
        Field("gunEquippedPowerBadgeSprite", &UIManager::gunEquippedPowerBadgeSprite),
        Field("gunEquippedSpeedBadgeSprite", &UIManager::gunEquippedSpeedBadgeSprite),
        Field("gunInventoryFireTypeOffsetMin", &UIManager::gunInventoryFireTypeOffsetMin),
        Field("gunInventoryFireTypeOffsetMax", &UIManager::gunInventoryFireTypeOffsetMax),
        Field("equippedGunFireTypeAnchorMin", &UIManager::equippedGunFireTypeAnchorMin),
        Field("equippedGunFireTypeAnchorMax", &UIManager::equippedGunFireTypeAnchorMax),
        Field("tutorialGunTravelSound", &UIManager::tutorialGunTravelSound),
    };
}
}  // namespace

void RegisterScreensComponents() {
    using Engine::ComponentRegistry;
    // The shell registered UIManager with its own fields; the screens' fields join that table.
    if (const Engine::ComponentType* shell = ComponentRegistry::Find("UIManager")) {
        Engine::ComponentType extended = *shell;
        for (auto& p : UIManagerScreenFields())
            if (!extended.FindProperty(p.name)) extended.properties.push_back(std::move(p));
        ComponentRegistry::RegisterWith(std::move(extended));
    } else {
        Engine::Debug::LogWarning("RegisterScreensComponents: UIManager is not registered; its screen fields are not settable.");
    }
    ComponentRegistry::Register<UI::GunInventoryCardDragHandler>(
        "GunInventoryCardDragHandler", {Field("inventoryIndex", &UI::GunInventoryCardDragHandler::inventoryIndex)});
    ComponentRegistry::Register<UI::GunSlotDragHandler>("GunSlotDragHandler",
                                                        {Field("slotIndex", &UI::GunSlotDragHandler::slotIndex)});
    ComponentRegistry::Register<UI::PetInventoryCardDragHandler>(
        "PetInventoryCardDragHandler", {Field("inventoryIndex", &UI::PetInventoryCardDragHandler::inventoryIndex)});
    ComponentRegistry::Register<UI::PetSlotDragHandler>("PetSlotDragHandler",
                                                        {Field("slotIndex", &UI::PetSlotDragHandler::slotIndex)});
}

}  // namespace Quillfen
