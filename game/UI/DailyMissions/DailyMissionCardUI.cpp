/*
 * Drives one mission card: it finds missing child references by name, takes its milestone through
 * Setup and picks one of three states in UpdateDisplay. Setup repeats the lookup and button wiring
 * of Awake, so it also works on a card whose Awake has not run yet. A changed target has to go
 * through Setup before UpdateDisplay, because the progress text, the bar and the claimable test
 * read the stored targetAmount.
 */
#include "game/UI/DailyMissions/DailyMissionCardUI.h"

#include <algorithm>
#include <string>

#include "engine/Core/Debug.h"
#include "game/UI/ActiveState.h"
#include "engine/Core/Transform.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/UI/NameMatch.h"

namespace Quillfen::UI::DailyMissions {

namespace {

// The first of name, "name (1)", "name (2)", "name (3)" found below the card (path suffix appended).
Engine::GameObject* FindNumbered(Engine::Transform* card, const std::string& name, const std::string& suffix = "") {
    // For "Slider" with the suffix "/Fill" this tries "Slider/Fill", then "Slider (1)/Fill" and so
    // on; a candidate without that child is passed over.
    for (int i = 0; i <= 3; ++i) {
        const std::string base = i == 0 ? name : name + " (" + std::to_string(i) + ")";
        if (Engine::Transform* t = card->Find(base + suffix)) return t->gameObject();
    }
    return nullptr;
}

}  // namespace

void DailyMissionCardUI::Awake() {
    ResolveReferences();
    WireClaimButton();
}

void DailyMissionCardUI::ResolveReferences() {
    Engine::Transform* card = transform();
    if (!fillImage)
        if (Engine::GameObject* fill = FindNumbered(card, "Slider", "/Fill")) fillImage = fill->GetComponent<Engine::Image>();
    // These strings are matched against object names, so their spelling has to stay equal to the
    // hierarchy's.
    if (!claimYellowBtn) claimYellowBtn = FindNumbered(card, "claimyellow");
    if (!claimGrayBtn) claimGrayBtn = FindNumbered(card, "claimegray");
    if (!claimedBtn) claimedBtn = FindNumbered(card, "clamied");
    if (xpText && progressText) return;
    for (Engine::Text* text : gameObject()->GetComponentsInChildren<Engine::Text>(true)) {
        // A text with "xp" in its object name is never taken for progress, even when xpText is
        // already set. The first other text wins, so child order matters.
        if (LowerAscii(text->gameObject()->name()).find("xp") != std::string::npos) {
            if (!xpText) xpText = text;
        } else if (!progressText) {
            progressText = text;
        }
    }
}

void DailyMissionCardUI::WireClaimButton() {
    if (!claimYellowBtn) return;
    Engine::Button* button = claimYellowBtn->GetComponent<Engine::Button>();
    if (!button) {
        Engine::Debug::LogError("[DailyMissionCardUI] '" + claimYellowBtn->name() +
                                "' needs a manually assigned Button component.");
        return;
    }
    // Removed first, so wiring again never adds the action twice.
    if (wiredButton_) wiredButton_->onClick.RemoveListener(claimConnection_);
    wiredButton_ = button;
    claimConnection_ = button->onClick.AddListener([this] { OnClaimClicked(); });
}

void DailyMissionCardUI::Setup(Data::DailyMissionType type, int index, int target, int xp) {
    ResolveReferences();
    missionType = type;
    milestoneIndex = index;
    targetAmount = target;
    xpReward = xp;
    if (xpText) xpText->SetText(std::to_string(xp) + " XP");
    WireClaimButton();
}

// With target 50, progress 30 shows "30/50" and a 0.6 bar, while 70 shows "50/50" and a full bar.
// With 2 claimed milestones, indices 0 and 1 count as claimed. A target of 0 or less gives an
// empty bar instead of a division by zero.
void DailyMissionCardUI::UpdateDisplay(int currentProgress, int claimedMilestones) {
    if (progressText)
        progressText->SetText(std::to_string(std::min(currentProgress, targetAmount)) + "/" + std::to_string(targetAmount));
    if (fillImage)
        fillImage->fillAmount =
            targetAmount <= 0 ? 0.f : std::clamp(static_cast<float>(currentProgress) / static_cast<float>(targetAmount), 0.f, 1.f);
    const bool claimedHere = milestoneIndex < claimedMilestones;
    const bool claimable = !claimedHere && currentProgress >= targetAmount;
    SetShown(claimedBtn, claimedHere);
    SetShown(claimYellowBtn, claimable);
    SetShown(claimGrayBtn, !claimedHere && !claimable);
}

// Passes the mission type but not milestoneIndex, so the manager decides which milestone is
// claimed.
void DailyMissionCardUI::OnClaimClicked() {
    if (Managers::DailyMissionManager* missions = Managers::DailyMissionManager::Instance())
        missions->ClaimNext(missionType, false);
}

}  // namespace Quillfen::UI::DailyMissions
