/*
 * Delivers store purchases into the game as shop entitlements, diamonds, season premium and
 * preference values. IAP_Manager::ProcessPurchase reaches these routines through the static
 * instance and turns a false result into a pending purchase. The routines that return bool share
 * one order: find the managers, grant, save, and only then refresh screens or log success. A
 * failed save leaves the grant in memory but reports false, so a repeated delivery of the same
 * purchase must be expected. A separate rewarded-video path pays coins, or shows a short notice
 * when no ad is loaded.
 */
#include "game/AdsKit/IAPCustomMethods.h"

#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/IAP_Button.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/ShopManager.h"
#include "game/UI/AutoUpgradePanelController.h"
#include "game/UI/DailyMissions/MonthlyMissionsPanelUI.h"
#include "game/Utils/SaveSystem.h"
#include "platform/OverlayWidgets.h"

using Quillfen::Managers::GameManager;

IAPCustomMethods* IAPCustomMethods::instance = nullptr;

void IAPCustomMethods::Awake() { instance = this; }

void IAPCustomMethods::OnDestroy() {
    // A newer component may have taken over instance in its own Awake. Clearing it without this
    // test would leave deliveries with no target, and ProcessPurchase would answer Pending.
    if (instance == this) instance = nullptr;
}

// Callers turn the null result into false, so a reward that arrives before the shop exists stays
// pending. After a non-null result they use ShopManager() without testing it again. The label only
// names the product in the log.
GameManager* IAPCustomMethods::GetGameManagerWithShop(const std::string& label) {
    GameManager* root = GameManager::EnsureInstance();
    if (!root || !root->ShopManager()) {
        Engine::Debug::LogError(label + " IAP reward could not be applied because ShopManager is unavailable.");
        return nullptr;
    }
    return root;
}

bool IAPCustomMethods::Save(GameManager* manager, const std::string& label) {
    // The tests run left to right, so a missing manager or save system counts as a failed save and
    // is not dereferenced. Nothing already granted is rolled back on failure; the caller only
    // learns that it must return false.
    if (manager && manager->SaveSystem() && manager->SaveSystem()->Save()) return true;
    Engine::Debug::LogError(label + " IAP was applied, but the immediate save failed. The store purchase remains pending.");
    return false;
}

void IAPCustomMethods::RefreshIapButtons() {
    for (auto* button : Engine::GameObject::FindObjectsOfType<IAP_Button>(true)) button->RefreshPurchaseState();
}

bool IAPCustomMethods::RemoveAllAds() {
    const std::string label = "Remove Ads";
    GameManager* root = GetGameManagerWithShop(label);
    if (!root) return false;
    root->ShopManager()->GrantRemoveAdsIapEntitlement();
    // Ad removal is recorded twice, as a shop entitlement and as a preference under AdsManager's
    // key. Both are written before the save, and setting 1 again on a repeated delivery changes
    // nothing.
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    if (!Save(root, label)) return false;
    RefreshIapButtons();
    Engine::Debug::Log("Remove Ads IAP granted: non-rewarded ads removed and +1 Diamond per active minute.");
    return true;
}

bool IAPCustomMethods::UnlockAdFreePlusInApp() {
    const std::string label = "Ad-Free+";
    GameManager* root = GetGameManagerWithShop(label);
    if (!root) return false;
    auto* shop = root->ShopManager();
    shop->GrantAdFreePlusIapEntitlement();
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    if (!Save(root, label)) return false;
    RefreshIapButtons();
    char bonus[32];
    // The bonus is read after the grant, so the log shows the resulting value. The %g format drops
    // trailing zeros: 2.0 prints as 2 and 2.5 as 2.5.
    std::snprintf(bonus, sizeof bonus, "%g", shop->State().DiamondPerMinuteBonus);
    Engine::Debug::Log(std::string("Ad-Free+ IAP granted: all ads removed and Diamond/min bonus is now +") + bonus + "/min.");
    return true;
}

// Shared path of the two permanent multipliers, with boost choosing between Boost and Overdrive.
// Once past the wallet check, the result follows the save; the grant's own return value only
// chooses the log text.
bool IAPCustomMethods::GrantPermanentBoost(const std::string& label, bool newTransaction, bool boost) {
    GameManager* root = GetGameManagerWithShop(label);
    if (!root) return false;
    auto* shop = root->ShopManager();
    // Ownership is read before the grant. Read afterwards, it could no longer tell a first
    // purchase from a repeated one.
    const bool held = boost ? shop->HasPurchasedBoostIap() : shop->HasPurchasedOverdriveIap();
    auto grant = [&](bool pay) {
        return boost ? shop->GrantBoostIapEntitlement(pay) : shop->GrantOverdriveIapEntitlement(pay);
    };
    // Diamonds are due only for a new transaction of something not yet held, and paying them needs
    // a wallet. With newTransaction true, held false and no wallet the answer is false and the
    // purchase stays pending. For a restore, or when held is true, a missing wallet does not stop
    // the routine.
    if (newTransaction && !held && !shop->HasWallet()) {
        grant(true);  // logs its wiring error
        return false;
    }
    const bool granted = grant(newTransaction);
    // The battle manager is optional: without it the entitlement is still saved, and only this
    // immediate refresh of the multipliers is skipped.
    if (auto* battle = root->AutoBattleManager())
        battle->RefreshEffectiveStatMultipliers(boost ? "BoostIapEntitlement" : "OverdriveIapEntitlement");
    if (!Save(root, label)) return false;
    RefreshIapButtons();
    // The success texts need both flags. A restore has newTransaction false, and a repeated
    // delivery can have granted false; both take the first text and still return true, so the
    // store can finish the transaction.
    if (!(granted && newTransaction))
        Engine::Debug::Log(label + " IAP entitlement restored; duplicate Diamonds were not granted.");
    else if (boost)
        Engine::Debug::Log("Boost IAP granted: 1000 Diamonds and permanent 3x Power.");
    else
        Engine::Debug::Log("Overdrive IAP granted: 500 Diamonds and permanent 3x Power and 3x Money.");
    return true;
}

bool IAPCustomMethods::UnlockBoostsInApp(bool newTransaction) { return GrantPermanentBoost("Boost", newTransaction, true); }

bool IAPCustomMethods::UnlockOverdriveInApp(bool newTransaction) {
    return GrantPermanentBoost("Overdrive", newTransaction, false);
}

bool IAPCustomMethods::UnlockAutoUpgradeInApp(bool newTransaction) {
    const std::string label = "Auto Upgrade";
    GameManager* root = GetGameManagerWithShop(label);
    if (!root) return false;
    auto* shop = root->ShopManager();
    // Same wallet rule as in GrantPermanentBoost. The grant's result is dropped here and false
    // goes back whatever it says.
    if (newTransaction && !shop->HasPurchasedAutoUpgradeIap() && !shop->HasWallet()) {
        shop->GrantAutoUpgradeIapEntitlement(true);
        return false;
    }
    // Unlike the boosts, a false grant ends the routine before the save, so the product is
    // reported as undelivered.
    if (!shop->GrantAutoUpgradeIapEntitlement(newTransaction)) return false;
    if (!Save(root, label)) return false;
    RefreshIapButtons();
    // Panels are refreshed only after the save, so none is told of an unlock that was reported as
    // failed.
    for (auto* panel : Engine::GameObject::FindObjectsOfType<Quillfen::UI::AutoUpgradePanelController>(true))
        panel->RefreshFromEntitlement();
    Engine::Debug::Log("Auto Upgrade IAP granted: 500 Diamonds and permanent automatic Power, Speed, and Money upgrades.");
    return true;
}

bool IAPCustomMethods::UnlockMonthlyPremiumInApp() {
    const std::string label = "Monthly Premium";
    GameManager* root = GameManager::EnsureInstance();
    // This product needs the season manager and not the shop, so it makes its own check instead of
    // calling GetGameManagerWithShop. The rule is the same: no manager means no grant and a false
    // result.
    if (!root || !root->SeasonPassManager()) {
        Engine::Debug::LogError("Monthly Premium IAP reward could not be applied because SeasonPassManager is unavailable.");
        return false;
    }
    root->SeasonPassManager()->UnlockPremiumForCurrentSeason();
    if (!Save(root, label)) return false;
    for (auto* panel : Engine::GameObject::FindObjectsOfType<Quillfen::UI::DailyMissions::MonthlyMissionsPanelUI>(true))
        panel->RefreshAll();
    Engine::Debug::Log("Monthly Premium IAP granted for the current monthly season.");
    return true;
}

bool IAPCustomMethods::GrantShopDiamondPack(const std::string& firstBuyEntitlementId, const std::string& purchaseId,
                                            double baseDiamonds, const std::string& label) {
    GameManager* root = GetGameManagerWithShop(label);
    if (!root) return false;
    const auto grant = root->ShopManager()->GrantDiamondPackIapReward(firstBuyEntitlementId, purchaseId, baseDiamonds);
    if (!grant.success) return false;
    // The save runs even when no diamonds were granted this time. If a first delivery paid 240
    // diamonds in memory and its save failed, the next delivery with the same purchaseId grants 0,
    // and this call is what finally writes them.
    if (!Save(root, label)) return false;
    if (grant.diamondsGranted > 0) {
        char amount[32];
        // Six significant digits are kept, so 16000 prints in full, while 1234567 would print as
        // 1.23457e+06.
        std::snprintf(amount, sizeof amount, "%g", grant.diamondsGranted);
        Engine::Debug::Log(label + " IAP granted: +" + amount + " Diamonds (First purchase 2x bonus: " +
                           (grant.firstPurchase ? "True" : "False") + ").");
    } else {
        Engine::Debug::Log(label + " pending transaction was already rewarded; save retried without duplicating Diamonds.");
    }
    return true;
}

using Quillfen::Managers::ShopManager;

// The number passed is the base amount. The first-purchase bonus is settled in the shop, so it
// must not be included here.
bool IAPCustomMethods::GiveDiamonds_240(const std::string& id) {
    return GrantShopDiamondPack(ShopManager::DiamondPack240FirstBuyId, id, 240, "240 Diamonds Pack");
}
bool IAPCustomMethods::GiveDiamonds_600(const std::string& id) {
    return GrantShopDiamondPack(ShopManager::DiamondPack600FirstBuyId, id, 600, "600 Diamonds Pack");
}
bool IAPCustomMethods::GiveDiamonds_1500(const std::string& id) {
    return GrantShopDiamondPack(ShopManager::DiamondPack1500FirstBuyId, id, 1500, "1500 Diamonds Pack");
}
bool IAPCustomMethods::GiveDiamonds_3500(const std::string& id) {
    return GrantShopDiamondPack(ShopManager::DiamondPack3500FirstBuyId, id, 3500, "3500 Diamonds Pack");
}
bool IAPCustomMethods::GiveDiamonds_8000(const std::string& id) {
    return GrantShopDiamondPack(ShopManager::DiamondPack8000FirstBuyId, id, 8000, "8000 Diamonds Pack");
}
bool IAPCustomMethods::GiveDiamondFreight_16000(const std::string& id) {
    return GrantShopDiamondPack("", id, 16000, "Diamond Freight 16000 Pack");
}

void IAPCustomMethods::AddCash(int amount) {
    // A missing key counts as 0: with 120 stored, an amount of 500 gives 620, and with nothing
    // stored it gives 500.
    Engine::PlayerPrefs::SetInt(Cash_Key, Engine::PlayerPrefs::GetInt(Cash_Key, 0) + amount);
}

void IAPCustomMethods::UnlockCars() {
    // With the default prefix this writes the keys Car_0 to Car_19. A car with index 20 would need
    // a higher limit.
    for (int i = 0; i < 20; ++i) Engine::PlayerPrefs::SetInt(Vehicles_Key + std::to_string(i), 1);
}

// Ad removal goes into the shop's state as well as a preference, while cash, levels and cars are
// preferences alone. It returns bool because, unlike the smaller legacy unlocks, it reports
// whether the save worked.
bool IAPCustomMethods::UnlockAllGame() {
    const std::string label = "Unlock All Game";
    GameManager* root = GetGameManagerWithShop(label);
    if (!root) return false;
    root->ShopManager()->GrantLegacyAdRemoval();
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    AddCash(500);
    Engine::PlayerPrefs::SetInt(UnlockedLevels_Key, 100);
    UnlockCars();
    if (!Save(root, label)) return false;
    RefreshIapButtons();
    return true;
}

void IAPCustomMethods::UnlockAllLevels() {
    // UnlockAllGame writes the same 100. Changing one without the other would make the two
    // products unlock different ranges.
    Engine::PlayerPrefs::SetInt(UnlockedLevels_Key, 100);
    ShowToast("Purchased: All Levels", 3.0);
}

void IAPCustomMethods::UnlockAllCars() { UnlockCars(); }
void IAPCustomMethods::GiveCoins_500() { AddCash(300); }
void IAPCustomMethods::GiveCoins_1000() { AddCash(1000); }
void IAPCustomMethods::GiveCoins_7000() { AddCash(600); }

void IAPCustomMethods::WatchVideoForReward() {
    auto* ads = AdsManager::instance;
    // The tests run left to right, so a missing manager or ad object leads to the notice below,
    // just as an ad that has not loaded does.
    if (ads && ads->admobRewarded && ads->admobRewarded->adisLoaded) {
        // The callbacks can run after this component is destroyed. They hold a copy of this handle
        // and test get(), so a late one does nothing instead of touching a dead object.
        Engine::Ref<IAPCustomMethods> self(this);
        ads->_ShowRewardedAd(
            [self] {
                if (auto* m = self.get()) m->EnableReward();
            },
            [self] {
                if (auto* m = self.get()) m->AdsEnable();
            },
            "legacy_coin_reward", "coins", 50);
        return;
    }
    AdsEnable();
}

void IAPCustomMethods::EnableReward() {
    // This 50 is what the player receives, and the 50 passed to _ShowRewardedAd is what the ad
    // call is told, so the two must change together.
    Engine::PlayerPrefs::SetInt("Coins", Engine::PlayerPrefs::GetInt("Coins", 0) + 50);
    if (RewardPenal) RewardPenal->SetActive(true);
}

void IAPCustomMethods::AdsEnable() {
    if (!adnotavailable) return;
    adnotavailable->SetActive(true);
    // Cancelling first restarts the countdown. If the notice is asked for at 0 and again at 2
    // seconds, it closes at 5; the older timer would have closed it at 3.
    CancelInvoke("OffPanel");
    Invoke("OffPanel", 3.0, [this] { OffPanel(); });
}

void IAPCustomMethods::OffPanel() {
    // This runs from a timer, when the panel may already be gone, so the reference is tested
    // again.
    if (adnotavailable) adnotavailable->SetActive(false);
}

void IAPCustomMethods::ShowToast(const std::string& text, double seconds) {
    using namespace Platform::OverlayWidgets;
    auto* canvas = OverlayCanvas("IAP Toast", 28000);
    auto* pill = Panel("Toast", canvas->transform(), {0.5f, 0.f}, {0.f, 220.f}, {760.f, 110.f}, Hex(0x1B1B2F, 0.9f), true);
    pill->raycastTarget = false;
    Label("Text", pill->transform(), text, 44.f, Hex(0xFFFFFF));
    // The pill and its text hang under the canvas, so destroying the canvas object after the delay
    // removes the whole toast without a timer on this component.
    Engine::Object::Destroy(canvas->gameObject(), seconds);
}
