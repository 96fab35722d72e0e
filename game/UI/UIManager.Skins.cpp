/*
 * Binds the skins screen to its scene objects by name and keeps it in step with the SkinManager. A
 * card press or the action button changes the previewed tier, the selection or both, and then
 * RefreshSkins redraws the cards, labels, bonuses and character preview from the manager's
 * answers. previewedSkinTier is the shared state: it is the tier being looked at, which may differ
 * from the tier that is worn. Tiers run from 1 to 15, while the name tables and the controller
 * list count from 0. References have to be resolved first, since a refresh without a panel returns
 * at once.
 */
#include <algorithm>
#include <cctype>

#include "engine/Text/NumberText.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/SkinManager.h"
#include "game/UI/NameMatch.h"
#include "game/UI/ScreenArtWarmup.h"
#include "game/UI/UIManager.h"
#include "game/Utils/BigNumber.h"

namespace Quillfen::UI {

// Entry tier - 1 belongs to the tier, so tier 8 is entry 7, "Abyss Driver". The object names below
// follow the same order, and both tables must change together.
const std::array<const char*, 15> UIManager::SkinDisplayNames = {
    "Space Ranger", "Shadow Vanguard", "Astro Scout",  "Nebula Mystic",   "Solar Paladin",
    "Rescue Medic", "Panda Pilot",     "Abyss Driver", "Reactor Ranger",  "Shark Pilot",
    "Neon Racer",   "Crimson Samurai", "Lava Forge",   "Eclipse Knight",  "Crystal Sentinel"};

// The authored cards' names, spacing and letter case as they stand.
const std::array<const char*, 15> UIManager::SkinCardObjectNames = {
    "Skin Card 1 - Space Ranger",     "Skin Card 2 - Shadow Vanguard", "Skin Card 3 - Astro Scout",
    "Skin Card 4 - Nebula Mystic",    "Skin Card 5 - Solar Paladin",   "Skin Card 6 - Rescue Medic",
    "Skin Card 7 - Panda Pilot",      "Skin Card 8- Abyss Driver",     "Skin Card 9- Reactor ranger",
    "Skin Card 10- shark pilot",      "Skin Card 11- neon Racer",      "Skin Card 12- Crimson Samurai",
    "Skin Card 13- Lava Forge",       "Skin Card 14 - Eclipse Knight", "Skin Card 15 - Crystal Sentinel"};

// The hash is of the full state path, layer name included, and is computed once so that starting
// the preview needs no string work.
const int UIManager::SkinPreviewSmallJumpStateHash = Engine::Animator::StringToHash("Base Layer.SmallJump");

namespace {
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
// Leaves an unchanged text alone, so that a refresh which alters nothing does not make the label
// rebuild its mesh. A missing label is ignored, which lets callers pass optional references.
void SetTextIfChanged(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text && text->text() != value) {
        text->SetText(value);
        text->SetVerticesDirty();
    }
}
void SetActiveIfChanged(Engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
std::string Upper(std::string text) {
    // The cast to unsigned char matters: std::toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

std::string UIManager::FormatPercent(double fraction) {
    // Expects a fraction, not a percentage: 0.125 reaches the formatter as 12.5.
    return Engine::NumberText::Format(fraction * 100.0, "0.##") + "%";
}

// The panel, the nav button and the diamond balance keep a reference they already hold, while the
// other panel references are looked up afresh on each call. With no panel found, those lookups
// give null, because a search under a null root finds nothing.
void UIManager::ResolveSkinsPanelReferences() {
    Engine::GameObject* safe = SafeAreaSearchRoot();
    if (!skinsPanel) skinsPanel = FindChildByName(safe, "Skins Panel");
    if (!skinsNavButton) skinsNavButton = ComponentOf<Engine::Button>(FindChildByName(safe, "Skins Nav"));
    Engine::GameObject* panel = skinsPanel.get();
    // Some forty texts and the frames' art are new to the driver on the first opening.
    if (panel) {
        // Reuses a warmup component that is already attached, so a second call does not add
        // another one.
        auto* warmup = GetComponent<ScreenArtWarmup>();
        (warmup ? warmup : gameObject()->AddComponent<ScreenArtWarmup>())->Watch(panel);
    }
    auto text = [panel](const char* name) { return ComponentOf<Engine::Text>(FindChildByName(panel, name)); };
    if (!skinsDiamondBalanceText) skinsDiamondBalanceText = text("Diamond Value");
    ownedSkinCountText = text("Owned Skin Count");
    selectedSkinNameText = text("Selected Skin Name");
    skinActionText = text("Skin Action Text");
    skinPreviewEquippedText = text("Preview Equipped Text");
    skinPowerBonusText = text("Power Bonus Value");
    skinSpeedBonusText = text("Speed Bonus Value");
    skinMoneyBonusText = text("Money Bonus Value");
    Engine::GameObject* character = FindChildByName(panel, "Selected Skin Character");
    selectedSkinCharacterImage = ComponentOf<Engine::Image>(character);
    selectedSkinPreviewAnimator = ComponentOf<Engine::Animator>(character);
    // Keeps whatever controller the animator carries at this moment. GetSkinPreviewController
    // falls back on it for tier 1.
    defaultSkinPreviewController =
        selectedSkinPreviewAnimator ? selectedSkinPreviewAnimator->runtimeAnimatorController() : nullptr;
    skinActionButton = ComponentOf<Engine::Button>(FindChildByName(panel, "Skin Action Button"));
    Engine::GameObject* bar = FindChildByName(panel, "Skin Action Bar");
    skinEquippedVisual = nullptr;
    // FindChildByName compares letter case exactly, so the spellings are tried in turn and the
    // first hit wins.
    for (const char* name : {"Equipped", "equipped", "EQUIPPED", "Skin Equipped"})
        if (Engine::GameObject* found = FindChildByName(bar, name)) {
            skinEquippedVisual = found;
            break;
        }
    skinActionPriceText = nullptr;
    // The search stays under the action button, so a "Price" text elsewhere on the panel is not
    // picked up. Finding none is a supported layout: RefreshSkins then writes the price into the
    // action text.
    for (const char* name : {"Skin Action Price", "Price", "Cost"})
        if (auto* found = ComponentOf<Engine::Text>(FindChildByName(skinActionButton ? skinActionButton->gameObject() : nullptr, name))) {
            skinActionPriceText = found;
            break;
        }
    if (dailyMissionsPanel)
        if (auto* found = ComponentOf<Engine::Text>(FindChildByName(dailyMissionsPanel.get(), "Core Diamond Balance")))
            dailyMissionDiamondText = found;

    // Emptied before the rebuild, as a second call would otherwise list each card twice.
    skinCards.clear();
    for (int tier = 1; tier <= 15; ++tier) {
        Engine::GameObject* card = FindChildByName(panel, SkinCardObjectNames[tier - 1]);
        // A missing card is skipped, so the list can be shorter than 15 and a position in it need
        // not match a tier. Use the binding's Tier to tell cards apart.
        if (!card) continue;
        SkinCardBinding b;
        b.Tier = tier;
        b.DisplayName = SkinDisplayNames[tier - 1];
        b.Button = card->GetComponent<Engine::Button>();
        b.SkinImage = ComponentOf<Engine::Image>(FindChildByName(card, "Skin Image"));
        // Unlike the names above, these are matched by prefix and among the card's direct children
        // alone, so a suffix on the object name does no harm.
        b.LockVisual = FindDirectChildByPrefix(card, "locked");
        b.SelectedBackground = FindDirectChildByPrefix(card, "skinselected");
        b.SelectedCheck = FindDirectChildByPrefix(card, "Selected Check");
        skinCards.push_back(std::move(b));
    }
}

// Pressing an owned card previews it and equips it in one go. Pressing a locked card just moves
// the preview, and buying is left to the action button.
void UIManager::OnSkinCardPressed(int tier) {
    // The clamp keeps later table lookups in range: 0 becomes 1 and 20 becomes 15.
    previewedSkinTier = std::clamp(tier, 1, 15);
    Managers::SkinManager* skins = gameManager_ ? gameManager_->SkinManager() : nullptr;
    if (skins && skins->IsTierUnlocked(previewedSkinTier)) skins->SelectTier(previewedSkinTier);
    RefreshSkins();
}

void UIManager::OnSkinActionPressed() {
    Managers::SkinManager* skins = gameManager_ ? gameManager_->SkinManager() : nullptr;
    if (!skins) return;
    // An owned tier is equipped. A locked one is equipped only if the purchase succeeds, and the
    // currency texts are refreshed in that case alone. After a failed purchase the selection stays
    // as it was, but the screen is still redrawn.
    if (skins->IsTierUnlocked(previewedSkinTier)) {
        skins->SelectTier(previewedSkinTier);
    } else if (skins->TryBuyTier(previewedSkinTier)) {
        skins->SelectTier(previewedSkinTier);
        RefreshCurrencies();
    }
    RefreshSkins();
}

void UIManager::RefreshSkins() {
    Managers::SkinManager* skins = gameManager_ ? gameManager_->SkinManager() : nullptr;
    if (!skins || !skinsPanel) return;
    // If the stored selection is not unlocked, the screen treats tier 1 as the one worn. This is
    // for display; nothing is written back to the manager.
    const int selected = skins->IsTierUnlocked(skins->SelectedTier()) ? skins->SelectedTier() : 1;
    // A preview tier outside the range, such as 0, starts at the selected skin.
    if (previewedSkinTier < 1 || previewedSkinTier > 15) previewedSkinTier = selected;
    const SkinCardBinding* preview = nullptr;
    // Each card and the preview show a frame of a whole character sheet: on the first opening the
    // sheets reach the driver one or two a frame, each card's art showing once its sheet is there.
    auto* warmup = skinsPanel->activeInHierarchy() ? GetComponent<ScreenArtWarmup>() : nullptr;
    for (const auto& card : skinCards) {
        const bool owned = skins->IsTierUnlocked(card.Tier);
        if (card.SkinImage) SetActiveIfChanged(card.SkinImage->gameObject(), true);
        if (warmup) warmup->HoldUntilWarm(card.SkinImage.get());
        SetActiveIfChanged(card.LockVisual.get(), !owned);
        SetActiveIfChanged(card.SelectedBackground.get(), owned && card.Tier == selected);
        SetActiveIfChanged(card.SelectedCheck.get(), owned && card.Tier == selected);
        // Points into skinCards, so the list must not be changed before this method is done with
        // the pointer. It stays null when the previewed tier has no card in the scene.
        if (card.Tier == previewedSkinTier) preview = &card;
    }
    SetTextIfChanged(ownedSkinCountText, std::to_string(skins->OwnedCount()) + "/15");
    SetTextIfChanged(selectedSkinNameText, Upper(preview ? preview->DisplayName : SkinDisplayNames[previewedSkinTier - 1]));
    RefreshSkinCharacterPreview(preview);
    if (warmup) warmup->HoldUntilWarm(selectedSkinCharacterImage.get());

    const bool owned = skins->IsTierUnlocked(previewedSkinTier);
    // With tier 1 worn, previewing tier 1 gives EQUIPPED, an owned tier 3 gives EQUIP and a locked
    // tier 5 gives GET SKIN. The word also decides below whether the button or the equipped mark
    // is visible, so changing it here means changing those comparisons.
    const std::string word = owned ? (previewedSkinTier == selected ? "EQUIPPED" : "EQUIP") : "GET SKIN";
    const std::string& price = skinPriceText_.Of(skins->GetCostForTier(previewedSkinTier));
    // Without a price label of its own, a locked skin shows its price on the button in place of
    // GET SKIN.
    SetTextIfChanged(skinActionText, !owned && !skinActionPriceText ? price : word);
    if (skinActionPriceText) {
        SetActiveIfChanged(skinActionPriceText->gameObject(), !owned);
        SetTextIfChanged(skinActionPriceText, price);
    }
    if (skinActionButton) {
        SetActiveIfChanged(skinActionButton->gameObject(), word != "EQUIPPED");
        skinActionButton->SetInteractable(true);
    }
    SetActiveIfChanged(skinEquippedVisual.get(), word == "EQUIPPED");
    SetTextIfChanged(skinPreviewEquippedText, word);
    SetTextIfChanged(skinPowerBonusText, "+" + FormatPercent(skins->GetPowerBonusForTier(previewedSkinTier)));
    SetTextIfChanged(skinSpeedBonusText, "+" + FormatPercent(skins->GetSpeedBonusForTier(previewedSkinTier)));
    SetTextIfChanged(skinMoneyBonusText, "+" + FormatPercent(skins->GetMoneyBonusForTier(previewedSkinTier)));
}

// Prefers the controller assigned to the tier, then the default for tier 1. A null result for any
// other tier makes the preview fall back to a still picture.
std::shared_ptr<Engine::AnimatorController> UIManager::GetSkinPreviewController(int tier) const {
    if (tier < 1) return nullptr;
    if (tier <= static_cast<int>(skinPreviewControllers.size()) && skinPreviewControllers[tier - 1])
        return skinPreviewControllers[tier - 1];
    return tier == 1 ? defaultSkinPreviewController : nullptr;
}

void UIManager::RefreshSkinCharacterPreview(const SkinCardBinding* previewCard) {
    Engine::Image* image = selectedSkinCharacterImage.get();
    Engine::Animator* animator = selectedSkinPreviewAnimator.get();
    auto controller = GetSkinPreviewController(previewedSkinTier);
    // Animation needs a visible image and panel, a bound card with art, an animator and a
    // controller. If one is lacking, the still path below is taken.
    const bool animate = image && image->gameObject()->activeInHierarchy() && skinsPanel->activeInHierarchy() &&
                         previewCard && previewCard->SkinImage && animator && controller;
    if (animate) {
        // Returns early while the right jump is already playing, since RefreshSkins runs often and
        // would otherwise restart it from its first frame.
        if (skinPreviewAnimationPlaying && animatedSkinPreviewTier == previewedSkinTier &&
            animator->runtimeAnimatorController() == controller && animator->enabled())
            return;
        animator->SetEnabled(false);
        if (animator->runtimeAnimatorController() != controller) animator->SetRuntimeAnimatorController(controller);
        // Unscaled time keeps the character moving even when the game's time scale is zero.
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
        animator->SetEnabled(true);
        animator->Play(SkinPreviewSmallJumpStateHash, 0, 0.f);
        // Evaluates the state at time zero now, so the first pose of the new skin is applied
        // within this call.
        animator->Update(0.f);
        skinPreviewAnimationPlaying = true;
        animatedSkinPreviewTier = previewedSkinTier;
        return;
    }
    // The animator has to stop before the sprite is set, or it could write its own frame over the
    // still picture.
    StopSkinCharacterPreviewAnimation();
    if (image && previewCard && previewCard->SkinImage) {
        image->sprite = previewCard->SkinImage->sprite;
        image->preserveAspect = true;
        image->SetVerticesDirty();
    }
}

void UIManager::StopSkinCharacterPreviewAnimation() {
    if (selectedSkinPreviewAnimator) selectedSkinPreviewAnimator->SetEnabled(false);
    skinPreviewAnimationPlaying = false;
    // Zero matches no tier, so the next animated preview cannot be taken for one that is already
    // running.
    animatedSkinPreviewTier = 0;
}

}  // namespace Quillfen::UI
