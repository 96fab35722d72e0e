/*
 * Adds the gun, pet, core, fish and rebirth screens' fields to the UIManager component type and
 * registers five drag handler types. UIManager is already in the registry by the time this runs,
 * so its entry is looked up, copied, extended with the list from UIManagerScreenFields and
 * registered again. That makes the order of calls matter: without the earlier registration there
 * is nothing to extend, and the function logs a warning and goes on to the drag handlers. All
 * state lives in the registry; nothing is kept here.
 */
#include "game/Scenes/ScreensRegistration.h"

#include "engine/Core/Debug.h"
#include "engine/Scene/ComponentRegistry.h"
#include "game/UI/CoreInventoryDragHandler.h"
#include "game/UI/GunInventoryCardDragHandler.h"
#include "game/UI/GunSlotDragHandler.h"
#include "game/UI/PetInventoryCardDragHandler.h"
#include "game/UI/PetSlotDragHandler.h"
#include "game/UI/UIManager.h"

namespace Quillfen {

namespace {
using Engine::Prop::Field;
using UI::UIManager;

// Returns a fresh list by value on each call, which is what lets the caller move entries out of
// it. Some members are single references and others are lists, such as gunSlotButtons; Field takes
// both in the same way. A new screen field on UIManager needs a line here before a document can
// set it, and its string must differ from the names in the shell's own table, or the shell's entry
// is the one that stays.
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
        Field("skinPreviewControllers", &UIManager::skinPreviewControllers),
        Field("useAscensionLayout", &UIManager::useAscensionLayout),
        Field("rebirthLevelText", &UIManager::rebirthLevelText),
        Field("rebirthBoostText", &UIManager::rebirthBoostText),
        Field("rebirthCostText", &UIManager::rebirthCostText),
        Field("rebirthStageText", &UIManager::rebirthStageText),
        Field("rebirthRewardText", &UIManager::rebirthRewardText),
        Field("rebirthBoostedRewardText", &UIManager::rebirthBoostedRewardText),
        Field("rebirthButton", &UIManager::rebirthButton),
        Field("rebirthButtonText", &UIManager::rebirthButtonText),
        Field("rebirthConfirmationOverlay", &UIManager::rebirthConfirmationOverlay),
        Field("rebirthUpgradeContainer", &UIManager::rebirthUpgradeContainer),
        Field("rebirthRewardedButton", &UIManager::rebirthRewardedButton),
        Field("petSlotButtons", &UIManager::petSlotButtons),
        Field("petSlotTexts", &UIManager::petSlotTexts),
        Field("petDiamondGachaButton", &UIManager::petDiamondGachaButton),
        Field("petOrangeGachaButton", &UIManager::petOrangeGachaButton),
        Field("petMergeButton", &UIManager::petMergeButton),
        Field("selectedPetText", &UIManager::selectedPetText),
        Field("petInventorySummaryText", &UIManager::petInventorySummaryText),
        Field("petInventoryContent", &UIManager::petInventoryContent),
        Field("petMoneyBonusText", &UIManager::petMoneyBonusText),
        Field("petSpeedBonusText", &UIManager::petSpeedBonusText),
        Field("petGradeSprites", &UIManager::petGradeSprites),
        Field("petInventorySlotButtons", &UIManager::petInventorySlotButtons),
        Field("petInventorySlotTexts", &UIManager::petInventorySlotTexts),
        Field("droneEquippedSlotSprite", &UIManager::droneEquippedSlotSprite),
        Field("droneEquippedEmptyIconSprite", &UIManager::droneEquippedEmptyIconSprite),
        Field("droneEquippedGradeBackgroundSprites", &UIManager::droneEquippedGradeBackgroundSprites),
        Field("droneInventorySlotSprites", &UIManager::droneInventorySlotSprites),
        Field("droneInventoryGradeBackgroundSprites", &UIManager::droneInventoryGradeBackgroundSprites),
        Field("fishGachaButton", &UIManager::fishGachaButton),
        Field("fishMergeButton", &UIManager::fishMergeButton),
        Field("fishTankSummaryText", &UIManager::fishTankSummaryText),
        Field("coreEmptySlotSprite", &UIManager::coreEmptySlotSprite),
        Field("coreCardSprites", &UIManager::coreCardSprites),
        Field("coreDiamondBalanceText", &UIManager::coreDiamondBalanceText),
        Field("corePowerBonusText", &UIManager::corePowerBonusText),
        Field("coreCritRateText", &UIManager::coreCritRateText),
        Field("coreCritDamageText", &UIManager::coreCritDamageText),
        Field("coreInventorySlotImages", &UIManager::coreInventorySlotImages),
    };
}
}  // namespace

// Safe to repeat for UIManager: a second run finds every screen field already in the table and
// adds none.
void RegisterScreensComponents() {
    using Engine::ComponentRegistry;
    // The shell registered UIManager with its own fields; the screens' fields join that table.
    if (const Engine::ComponentType* shell = ComponentRegistry::Find("UIManager")) {
        // Find gives a pointer to const, so the table is extended in a copy and handed back whole.
        // Changing the type in place is not possible through this pointer.
        Engine::ComponentType extended = *shell;
        // The temporary list lives until the loop ends, so moving from its elements is valid.
        // Names already present are skipped, which keeps the shell's version of a property. With
        // the 61 entries the shell lists and the 57 listed above, no name is shared, so the table
        // grows to 118.
        for (auto& p : UIManagerScreenFields())
            if (!extended.FindProperty(p.name)) extended.properties.push_back(std::move(p));
        // Registered under the same type name, since the copy took it over along with the shell's
        // properties.
        ComponentRegistry::RegisterWith(std::move(extended));
    } else {
        // A warning and not a failure: the game keeps running, but a document that sets one of the
        // screen fields finds no property for it.
        Engine::Debug::LogWarning("RegisterScreensComponents: UIManager is not registered; its screen fields are not settable.");
    }
    // The card and inventory handlers carry inventoryIndex and the slot handlers slotIndex. The
    // two count different lists, so a document must use the name that belongs to the type.
    ComponentRegistry::Register<UI::GunInventoryCardDragHandler>(
        "GunInventoryCardDragHandler", {Field("inventoryIndex", &UI::GunInventoryCardDragHandler::inventoryIndex)});
    ComponentRegistry::Register<UI::GunSlotDragHandler>("GunSlotDragHandler",
                                                        {Field("slotIndex", &UI::GunSlotDragHandler::slotIndex)});
    ComponentRegistry::Register<UI::PetInventoryCardDragHandler>(
        "PetInventoryCardDragHandler", {Field("inventoryIndex", &UI::PetInventoryCardDragHandler::inventoryIndex)});
    ComponentRegistry::Register<UI::CoreInventoryDragHandler>(
        "CoreInventoryDragHandler", {Field("inventoryIndex", &UI::CoreInventoryDragHandler::inventoryIndex)});
    // Same property name as the gun slot handler, but on its own type; the two tables are separate
    // and do not clash.
    ComponentRegistry::Register<UI::PetSlotDragHandler>("PetSlotDragHandler",
                                                        {Field("slotIndex", &UI::PetSlotDragHandler::slotIndex)});
}

}  // namespace Quillfen
