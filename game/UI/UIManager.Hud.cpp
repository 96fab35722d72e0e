/*
 * Keeps the battle HUD in step with the game managers: currency balances, stage and timer
 * readouts, stat upgrade cards and the result banner. Data flows one way, from managers into
 * widgets, except in TryUpgrade, which asks the stat manager to buy and then repaints. Balance
 * events write their texts at once but only mark the upgrade and rebirth rows stale, and
 * RepaintBalanceRows rebuilds those later. Banner fades and affordability bars are timed state:
 * one method sets the target or timer, and a separate update method advances it by unscaled time,
 * so it must be called repeatedly for anything to move.
 */
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Text/NumberText.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ShopManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/UIManager.h"
#include "game/Utils/BigNumber.h"

namespace Quillfen::UI {

namespace {
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
// Writes only when the string differs, so refresh methods can run often without marking unchanged
// text for a mesh rebuild. An unbound text is skipped.
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text && text->text() != value) {
        text->SetText(value);
        text->SetVerticesDirty();
    }
}
void SetActiveIfChanged(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
}  // namespace

std::string UIManager::GetCurrencyLabel(Data::CurrencyType type) {
    switch (type) {
        case Data::CurrencyType::Money: return "Money";
        case Data::CurrencyType::Diamond: return "Diamond";
        case Data::CurrencyType::Orange: return "Plasma";
        case Data::CurrencyType::RebirthGem: return "Rebirth";
    }
    // Reached only by a value outside the four cases, which is labelled with its number: a value
    // of 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

// Remembers the last formatted amount and formats again only when the value changes. Comparing bit
// patterns rather than doubles lets a repeated NaN hit the cache, since NaN never equals itself.
// The formatted flag covers the first call, when the stored bits could match by chance. The
// returned reference points at the cached text, so a later call on the same object can change what
// it reads.
const std::string& UIManager::AmountText::Of(double value) {
    const auto valueBits = std::bit_cast<std::uint64_t>(value);
    if (!formatted || valueBits != bits) {
        text = Utils::BigNumber::Format(value);
        bits = valueBits;
        formatted = true;
    }
    return text;
}

const std::string& UIManager::BalanceText(Data::CurrencyType type, double balance) {
    // Types outside the valid range share one spare cache entry, which also keeps the array index
    // below in bounds.
    if (!Data::IsValidCurrency(type)) return otherAmountText_.Of(balance);
    return balanceTexts_[static_cast<size_t>(type)].Of(balance);
}

void UIManager::RefreshCurrencies() {
    Managers::CurrencyManager* wallet = gameManager_ ? gameManager_->CurrencyManager() : nullptr;
    if (!wallet) return;
    for (const auto& [type, text] : currencyTexts_) SetText(text, BalanceText(type, wallet->GetBalance(type)));
    // This reference stays good through the loop because nothing there formats another diamond
    // balance.
    const std::string& diamonds =
        BalanceText(Data::CurrencyType::Diamond, wallet->GetBalance(Data::CurrencyType::Diamond));
    for (const auto* copy : {&coreDiamondBalanceText, &droneDiamondBalanceText, &gunDiamondBalanceText,
                             &skinsDiamondBalanceText, &dailyMissionDiamondText})
        SetText(*copy, diamonds);
    SetText(droneEnergyBalanceText,
            BalanceText(Data::CurrencyType::Orange, wallet->GetBalance(Data::CurrencyType::Orange)));
}

void UIManager::OnCurrencyBalanceChanged(Data::CurrencyType type, double balance) {
    const std::string& formatted = BalanceText(type, balance);
    if (auto it = currencyTexts_.find(type); it != currencyTexts_.end()) SetText(it->second, formatted);
    switch (type) {
        // Money decides which upgrades are affordable, so the rows need a repaint, but it is left
        // to RepaintBalanceRows.
        case Data::CurrencyType::Money: upgradeRowsStale_ = true; break;
        case Data::CurrencyType::Diamond:
            for (const auto* copy : {&coreDiamondBalanceText, &droneDiamondBalanceText, &gunDiamondBalanceText,
                                     &skinsDiamondBalanceText, &dailyMissionDiamondText})
                SetText(*copy, formatted);
            // A hidden skins panel is not rebuilt here; only its balance text has been updated.
            if (skinsPanel && skinsPanel->activeInHierarchy()) RefreshSkins();
            break;
        case Data::CurrencyType::Orange: SetText(droneEnergyBalanceText, formatted); break;
        case Data::CurrencyType::RebirthGem: rebirthRowsStale_ = true; break;
    }
}

// A burst of balance events (a wallet reload raises all four, the offline credit one per simulated
// upgrade) reformats the rows once; the texts still follow each event at once.
void UIManager::RepaintBalanceRows() {
    if (upgradeRowsStale_) {
        upgradeRowsStale_ = false;
        if (gameManager_ && gameManager_->StatManager()) RefreshUpgrades();
    }
    if (rebirthRowsStale_) {
        // Cleared before the refresh, so a balance event raised while it runs marks the rows again
        // instead of being lost.
        rebirthRowsStale_ = false;
        RefreshRebirth();
    }
}

void UIManager::RefreshBattle() {
    if (!gameManager_) return;
    Managers::StageManager* stages = gameManager_->StageManager();
    Combat::AutoBattleManager* battle = gameManager_->AutoBattleManager();
    if (stages) {
        SetText(stageLabel, std::to_string(stages->StageNumber()) + "-" + std::to_string(stages->Level()));
        RefreshStageLevelIndicators(stages->Level());
    }
    if (!battle) return;
    // The timer can run past the limit; with a limit of 30 and a timer of 30.2 this gives 0, not
    // -0.2.
    const double remaining = std::max(0.0, battle->TimeLimit() - battle->Timer());
    RefreshMainBattleTimerFill();
    SetText(timerText, Engine::NumberText::Format(remaining, "0.0") + "s");
    // This bar shows stage completion, not time; the remaining time is drawn by
    // RefreshMainBattleTimerFill.
    if (timerFill) timerFill->fillAmount = std::clamp(battle->StageCompletionProgress(), 0.f, 1.f);
    // The toggle is made to follow autoRun, and the change is written without notifying listeners
    // so that a repaint does not act like a tap.
    if (autoBattleToggle && autoBattleToggle->isOn() != battle->autoRun)
        autoBattleToggle->SetIsOnWithoutNotify(battle->autoRun);
    SetText(autoToggleLabel, battle->autoRun ? "Auto Battle: ON" : "Auto Battle: OFF");
}

// Levels count from 1 and indicators from 0, so each indicator gets exactly one of the three
// looks. At level 3, indexes 0 and 1 are completed, index 2 is in progress and the rest are
// default.
void UIManager::RefreshStageLevelIndicators(int level) {
    for (size_t i = 0; i < stageLevelIndicators.size(); ++i) {
        const auto& indicator = stageLevelIndicators[i];
        const int index = static_cast<int>(i);
        SetActiveIfChanged(indicator.Default, level < index + 1);
        SetActiveIfChanged(indicator.Progress, level - 1 == index);
        SetActiveIfChanged(indicator.Completed, index + 1 < level);
    }
}

void UIManager::RefreshMainBattleTimerFill() {
    if (!mainBattleTimerFill) return;
    Combat::AutoBattleManager* battle = Battle();
    if (!battle) return;
    // The remaining time is taken from the real limit and only the divisor is floored, so a limit
    // of 0 shows an empty bar (no time left) instead of a full one.
    const double limit = battle->TimeLimit();
    const double divisor = std::max(0.001, limit);
    // With a limit of 30 and a timer of 12, the bar is filled to 18 / 30 = 0.6.
    const double fill = std::clamp(std::max(0.0, limit - battle->Timer()) / divisor, 0.0, 1.0);
    mainBattleTimerFill->fillAmount = static_cast<float>(fill);
}

void UIManager::ShowBanner(const std::string& text, const Engine::Color& color) {
    SetText(passFailText, text);
    if (passFailBackground) passFailBackground->SetColor(color);
    if (passFailGroup) passFailGroup->alpha = 1.f;
    bannerFadeTimer_ = BannerFadeSeconds;
}

// There is a single waiting slot: a newer banner replaces one still waiting, and a banner shown at
// once discards it. UpdateBannerFade shows the waiting one after the overlay closes.
void UIManager::ShowBannerWhenBattleVisible(const std::string& text, const Engine::Color& color) {
    if (!hasOpenOverlay_) {
        bannerWaiting_ = false;
        ShowBanner(text, color);
        return;
    }
    bannerWaiting_ = true;
    waitingBannerText_ = text;
    waitingBannerColor_ = color;
}

void UIManager::UpdateBannerFade() {
    if (bannerWaiting_ && !hasOpenOverlay_) {
        bannerWaiting_ = false;
        ShowBanner(waitingBannerText_, waitingBannerColor_);
    }
    if (!passFailGroup || bannerFadeTimer_ <= 0.f) return;
    bannerFadeTimer_ -= static_cast<float>(Engine::Time::unscaledDeltaTime);
    // Alpha falls linearly with the time left, so it is 0.5 when half of BannerFadeSeconds
    // remains.
    passFailGroup->alpha = std::clamp(bannerFadeTimer_ / BannerFadeSeconds, 0.f, 1.f);
}

// Zeroing the timer as well as the alpha matters: otherwise the next UpdateBannerFade would write
// the alpha back. A banner still waiting behind an overlay is kept.
void UIManager::OnBattleCompleted(const Data::StageLevelData&, const Data::CombatSimulationResult&) {
    // The end of every battle hides a fading banner at once.
    bannerFadeTimer_ = 0.f;
    if (passFailGroup) passFailGroup->alpha = 0.f;
}

// Finds the bar by a fixed child name per stat. A missing child or image is logged and yields
// null, which later refreshes accept by skipping the bar.
Engine::Image* UIManager::ResolveUpgradeAffordabilityFill(Engine::Button* button, Data::StatType stat) {
    if (!button) return nullptr;
    const char* childName = nullptr;
    switch (stat) {
        case Data::StatType::Power: childName = "powerfillbar"; break;
        case Data::StatType::Speed: childName = "speedfillbar"; break;
        case Data::StatType::Money: childName = "goldfillbar"; break;
        default: return nullptr;
    }
    Engine::Transform* child = button->transform()->Find(childName);
    Engine::Image* image = child ? child->gameObject()->GetComponent<Engine::Image>() : nullptr;
    if (!image)
        Engine::Debug::LogWarning(std::string("Upgrade affordability fill '") + childName + "' was not found under '" +
                                  button->gameObject()->name() + "'.");
    return image;
}

void UIManager::AddStatCard(Data::StatType stat, const std::string& label, Engine::Text* title, Engine::Text* level,
                            Engine::Text* value, Engine::Text* cost, Engine::Button* button) {
    StatCardBinding row;
    row.StatType = stat;
    row.Label = label;
    row.TitleText = title;
    row.LevelText = level;
    row.ValueText = value;
    row.CostText = cost;
    row.UpgradeButton = button;
    row.AffordabilityFill = ResolveUpgradeAffordabilityFill(button, stat);
    Engine::GameObject* buttonObject = button ? button->gameObject() : nullptr;
    row.AvailableYellowVisual = FindDirectChildByPrefix(buttonObject, "yellowbar");
    row.UnavailableGrayVisual = FindDirectChildByPrefix(buttonObject, "graybar");
    row.ThreeXBoostVisual = FindDirectChildByPrefix(buttonObject, "3x");
    statCards_.push_back(std::move(row));
}

double UIManager::GetStatValue(Data::StatType stat) {
    Managers::StatManager* stats = gameManager_ ? gameManager_->StatManager() : nullptr;
    if (!stats) return 0;
    switch (stat) {
        case Data::StatType::Power: return stats->GetPower();
        case Data::StatType::Speed: return stats->GetSpeed();
        case Data::StatType::Money: return stats->GetMoney();
    }
    return 0;
}

// A timed boost is checked first and ends at the exact second of its expiry. After that only
// permanent purchases count: Power is covered by either buff, Money by the combined one, and Speed
// by none.
bool UIManager::IsThreeXBoostActive(Data::StatType stat) {
    if (stat != Data::StatType::Power && stat != Data::StatType::Speed && stat != Data::StatType::Money) return false;
    if (UtcNowSeconds() < GetBoostExpiryUtcSeconds(stat)) return true;
    Managers::ShopManager* shop = gameManager_ ? gameManager_->ShopManager() : nullptr;
    if (!shop) return false;
    const Data::ShopManagerState& state = shop->State();
    switch (stat) {
        case Data::StatType::Power: return state.PermanentPowerBuff || state.PermanentPowerMoneyBuff;
        case Data::StatType::Money: return state.PermanentPowerMoneyBuff;
        default: return false;
    }
}

void UIManager::RefreshUpgrades() {
    // Cleared here too, so a direct call also settles a repaint already queued by a balance event.
    upgradeRowsStale_ = false;
    if (!gameManager_) return;
    Managers::CurrencyManager* wallet = gameManager_->CurrencyManager();
    Managers::StatManager* stats = gameManager_->StatManager();
    if (!wallet || !stats) return;
    const double balance = wallet->GetBalance(Data::CurrencyType::Money);
    for (StatCardBinding& row : statCards_) {
        if (!row.TitleText && !row.LevelText && !row.ValueText && !row.CostText && !row.UpgradeButton &&
            !row.AffordabilityFill)
            continue;
        const double value = GetStatValue(row.StatType);
        const double cost = stats->GetUpgradeCost(row.StatType);
        const int level = stats->GetLevel(row.StatType);
        // Formatting is skipped while level, value and cost match what the card shows.
        // Affordability stays outside this check because the balance can change while all three
        // stay the same.
        if (!row.TextsShown || row.ShownLevel != level || row.ShownValue != value || row.ShownCost != cost) {
            SetText(row.TitleText, row.Label + " Lv " + std::to_string(level));
            SetText(row.LevelText, "Lvl " + std::to_string(level));
            SetText(row.ValueText, Utils::BigNumber::Format(value));
            SetText(row.CostText, Utils::BigNumber::Format(cost));
            row.TextsShown = true;
            row.ShownLevel = level;
            row.ShownValue = value;
            row.ShownCost = cost;
        }
        const bool affordable = wallet->CanAfford(Data::CurrencyType::Money, cost);
        if (row.UpgradeButton && row.UpgradeButton->interactable() != affordable)
            row.UpgradeButton->SetInteractable(affordable);
        SetActiveIfChanged(row.AvailableYellowVisual, affordable);
        SetActiveIfChanged(row.UnavailableGrayVisual, !affordable);
        SetActiveIfChanged(row.ThreeXBoostVisual, IsThreeXBoostActive(row.StatType));
        if (row.AffordabilityFill) {
            // A balance of 250 against a cost of 1000 fills a quarter of the bar. A free upgrade
            // counts as full, which also avoids dividing by zero.
            const double target = cost > 0 ? balance / cost : 1.0;
            SetUpgradeAffordabilityFillTarget(&row, static_cast<float>(std::clamp(target, 0.0, 1.0)));
        }
    }
}

void UIManager::SetUpgradeAffordabilityFillTarget(StatCardBinding* row, float target) {
    if (!row || !row->AffordabilityFill) return;
    // The finite check must come before the clamp, because clamping NaN returns NaN. Infinite
    // targets also become 0.
    const float t = std::clamp(std::isfinite(target) ? target : 0.f, 0.f, 1.f);
    // The first target is applied at once rather than animated up from whatever the image held.
    // Start and target are equal, so later updates have nothing to move.
    if (!row->FillInitialized) {
        row->FillAnimationStart = row->FillAnimationTarget = t;
        row->FillInitialized = true;
        row->FillAnimationElapsed = upgradeFillAnimationSeconds;
        row->AffordabilityFill->fillAmount = t;
        return;
    }
    // The tolerance scales with the values, about 5e-7 around 0.5. The tiny floor matters when
    // both are 0: the difference of 0 must still be below it, or every refresh would restart the
    // animation.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(t), std::fabs(row->FillAnimationTarget)), 8.f * FLT_MIN);
    if (std::fabs(t - row->FillAnimationTarget) < tolerance) return;
    row->FillAnimationElapsed = 0.f;
    // Starting from the amount on screen keeps the bar from jumping when the target changes
    // mid-animation.
    row->FillAnimationStart = row->AffordabilityFill->fillAmount;
    row->FillAnimationTarget = t;
}

void UIManager::UpdateUpgradeAffordabilityFillAnimations() {
    // The lower bound keeps the division below valid when the configured duration is zero or
    // negative.
    const float duration = std::max(0.05f, upgradeFillAnimationSeconds);
    const float dt = static_cast<float>(Engine::Time::unscaledDeltaTime);
    for (StatCardBinding& row : statCards_) {
        if (!row.FillInitialized || !row.AffordabilityFill || row.FillAnimationElapsed >= duration) continue;
        row.FillAnimationElapsed = std::min(duration, row.FillAnimationElapsed + dt);
        const float p = row.FillAnimationElapsed / duration;
        // Eases out, fast at first and slow at the end: halfway through, p = 0.5 gives 0.75, so a
        // bar going from 0.2 to 0.6 already stands at 0.5.
        const float eased = 1.f - (1.f - p) * (1.f - p);
        row.AffordabilityFill->fillAmount =
            row.FillAnimationStart + std::clamp(eased, 0.f, 1.f) * (row.FillAnimationTarget - row.FillAnimationStart);
    }
}

void UIManager::TryUpgrade(Data::StatType stat) {
    Managers::StatManager* stats = gameManager_ ? gameManager_->StatManager() : nullptr;
    const bool bought = stats && stats->TryUpgrade(stat);
    if (bought && GetTutorialStep() == TutorialWaitForPowerUpgrade) {
        GameAnalytics::FtueStep("first_upgrade", 0);
        SetTutorialStep(TutorialWaitForGunsButton);
    }
    // The repaint runs after a refused purchase as well. The tutorial state is applied last, so it
    // sees the step set above.
    RefreshUpgrades();
    RefreshCurrencies();
    ApplyFirstRunTutorialState();
}

}  // namespace Quillfen::UI
