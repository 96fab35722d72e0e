/*
 * Runs a seeded sequence of random purchases and faults through the simulated store, then audits
 * the saved shop state against the store's ledger. Within a step the save and confirmation faults
 * are set before the purchase and lifted after it, and a relaunch, a repeated delivery or a forged
 * one may follow. The audit rebuilds the diamond balance from the ledger and the two tables of
 * amounts, so those tables must match what the game pays.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "tests/game/Shop/PurchaseFixture.h"

namespace ShopTesting {
namespace {

using Forgery = StoreSimulator::Forgery;

// Random purchases through the simulated store with every fault mixed in: failing saves,
// relaunches before the store's confirmation, duplicate deliveries, forged receipts and plain
// relaunches. At the end every purchase the store holds must be granted exactly once.
// QUILLFEN_PURCHASE_SOAK_STEPS sets the length (default 100).
class PurchaseSoakTest : public PurchaseFixture {};

// base is what a repeat purchase pays; doubledOnce pays it a second time on the first sale.
struct Pack {
    const char* suffix;
    double base;
    bool doubledOnce;
};
constexpr Pack kPacks[] = {{".diamonds_240", 240, true},   {".diamonds_600", 600, true},
                           {".diamonds_1500", 1500, true}, {".diamonds_3500", 3500, true},
                           {".diamonds_8000", 8000, true}, {".diamondfreight_16000", 16000, false}};
// id is looked up in the save's PurchasedItemIds, because the audit checks these by ownership and
// not by transaction id.
struct Entitlement {
    const char* suffix;
    double diamonds;
    const char* id;
};
constexpr Entitlement kEntitlements[] = {{".boostsinapp", 1000, ShopManager::BoostIapEntitlementId},
                                         {".overdriveinapp", 500, ShopManager::OverdriveIapEntitlementId},
                                         {".autoupgradeinapp", 500, ShopManager::AutoUpgradeIapEntitlementId}};

TEST_F(PurchaseSoakTest, EveryPurchaseIsGrantedExactlyOnce) {
    int steps = 100;
    if (const char* env = std::getenv("QUILLFEN_PURCHASE_SOAK_STEPS")) steps = std::max(1, std::atoi(env));
    std::mt19937 random(20240601);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    int tried = 0, forgedTried = 0, savesBroken = 0, relaunches = 0, duplicates = 0;

    for (int step = 0; step < steps; ++step) {
        const bool breakSave = chance(0.2);
        // The && skips this draw when saves are broken, so the two faults never meet in one step;
        // about 0.8 × 0.15 = 12% of steps drop the confirmation.
        const bool dropConfirmation = !breakSave && chance(0.15);
        if (breakSave) {
            BreakSaves();
            ++savesBroken;
        }
        store->SetDropConfirmations(dropConfirmation);
        // 0 to 5 index the packs and 6 to 8 the entitlements: 7 gives kEntitlements[1]. An
        // entitlement may come up again once owned, so tried can exceed the number sold.
        const int pick = std::uniform_int_distribution<int>(0, 8)(random);
        Buy(Id(pick < 6 ? kPacks[pick].suffix : kEntitlements[pick - 6].suffix));
        ++tried;
        store->SetDropConfirmations(false);
        // Must come before a relaunch, because Launch asserts that a save succeeds.
        if (breakSave) HealSaves();
        if (dropConfirmation || chance(0.1)) {
            RelaunchGame();
            ++relaunches;
        }
        if (chance(0.15) && !store->Ledger().empty()) {
            const auto ledger = store->Ledger();
            store->Redeliver(ledger[std::uniform_int_distribution<size_t>(0, ledger.size() - 1)(random)].transactionId);
            Pump();
            ++duplicates;
        }
        if (chance(0.1)) {
            store->DeliverForged(Id(kPacks[4].suffix), static_cast<Forgery>(std::uniform_int_distribution<int>(0, 4)(random)));
            Pump();
            ++forgedTried;
        }
    }
    RelaunchGame();  // saves work again; the store delivers what is still pending

    // What the store says was bought, against what the save holds.
    const auto ledger = store->Ledger();
    // Fetched after the last relaunch, since Launch replaces root.
    const auto& state = Shop().State();
    const std::set<std::string> processed(state.ProcessedConsumablePurchaseIds.begin(),
                                          state.ProcessedConsumablePurchaseIds.end());
    std::set<std::string> sold;
    double expected = 100;
    std::map<std::string, int> packCount;
    int lost = 0;
    for (const auto& e : ledger) {
        sold.insert(e.transactionId);
        for (const Pack& p : kPacks)
            if (e.productId == Id(p.suffix)) {
                expected += p.base;
                // The counter starts at zero, so two sales of the 240 pack give 480 + 240 = 720.
                if (p.doubledOnce && packCount[p.suffix]++ == 0) expected += p.base;
                lost += processed.count(e.transactionId) ? 0 : 1;
            }
        for (const Entitlement& n : kEntitlements)
            if (e.productId == Id(n.suffix)) {
                expected += n.diamonds;
                lost += std::count(state.PurchasedItemIds.begin(), state.PurchasedItemIds.end(), n.id) ? 0 : 1;
            }
    }
    int forgedGrants = 0;
    // A processed id that the ledger does not know was granted without a sale.
    for (const auto& id : processed) forgedGrants += sold.count(id) ? 0 : 1;
    for (auto r : store->ForgedResults()) forgedGrants += r == Platform::PurchaseProcessingResult::Complete;
    const int doubledIds = static_cast<int>(state.ProcessedConsumablePurchaseIds.size() - processed.size());
    const double surplus = Diamonds() - expected;
    // A surplus adds one however large it is; a shortfall is left to the surplus check at the end.
    const int doubled = doubledIds + (surplus > 0 ? 1 : 0);

    std::printf("purchase figures: tried %d, sold %zu, still pending %d, faults (broken saves %d, relaunches %d, "
                "duplicate deliveries %d, forged receipts %d) | grants lost %d, doubled %d, forged %d, diamonds off by %g\n",
                tried, ledger.size(), Pending(), savesBroken, relaunches, duplicates, forgedTried, lost, doubled,
                forgedGrants, surplus);
    RecordProperty("purchases_tried", tried);
    RecordProperty("grants_lost", lost);
    RecordProperty("grants_doubled", doubled);
    RecordProperty("grants_forged", forgedGrants);
    // With an empty ledger the loss count would be zero without proving anything.
    EXPECT_GT(ledger.size(), 0u);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(forgedGrants, 0);
    EXPECT_EQ(surplus, 0);
}

}  // namespace
}  // namespace ShopTesting
