/*
 * Plays the game unattended and counts what happens in it, through two components on the game
 * root's object. One listens to the battle manager's events and holds the tally. The other deals
 * with the screens on real time and, when they need nothing, takes an economy turn each second of
 * game time and adds its purchases to the same tally. The progress and summary lines read the
 * tally back through the root, so they work with or without the player.
 */
#include "app/Autoplay.h"

#include <limits>

#include "app/AutoplayPointer.h"
#include "app/AutoplayScreens.h"
#include "engine/Core/Application.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Data/GunTier.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/Utils/BigNumber.h"

namespace App {

namespace {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::StatType;
using Quillfen::Managers::GameManager;

// Counts kills and battle outcomes of the main battle.
class BattleTally : public Engine::Component {
public:
    AutoplayTally tally;

    // Subscribes once per battle manager: binding the same one again returns early, so repeated
    // attaches don't count a kill twice. Null is ignored and keeps the earlier binding.
    void Bind(Quillfen::Combat::AutoBattleManager* battle) {
        if (bound_.get() == battle || !battle) return;
        bound_ = battle;
        battle->MonstersSlain().Add([this](int n) { tally.kills += n; });
        battle->BattleCompleted().Add(
            [this](const Quillfen::Data::StageLevelData&, const Quillfen::Data::CombatSimulationResult& result) {
                if (result.Passed)
                    ++tally.battlesPassed;
                else
                    ++tally.battlesFailed;
            });
    }

private:
    Engine::Ref<Quillfen::Combat::AutoBattleManager> bound_;
};

// The scripted player.
class AutoplayPlayer : public Engine::Component {
public:
    void Update() override {
        // The screens first, on real time: the tutorial's guns screen and the login popup stop the battle clock.
        pointer_.Step();
        // A tap is three queued steps, sent one a frame. No new decision is taken until they are
        // out, and both timers wait meanwhile.
        if (pointer_.busy()) return;
        screenTimer_ += Engine::Time::unscaledDeltaTime;
        if (screenTimer_ >= kScreenSeconds) {
            screenTimer_ = 0;
            screensBusy_ = screens_.Act(pointer_);
        }
        // Between two looks the last answer stands, and the economy timer doesn't run while the
        // screens are busy.
        if (screensBusy_) return;
        timer_ += Engine::Time::deltaTime;
        if (timer_ < 1.0) return;
        // Subtracting keeps the remainder: at 1.02 a turn is taken and 0.02 counts towards the
        // next.
        timer_ -= 1.0;
        if (GameManager* root = GameManager::Instance()) Act(*root);
    }

private:
    // One economy turn: at most one stat upgrade, then draws, merges and equipping. Each gun step
    // works on the inventory the step before it left, so this order matters. A missing manager
    // only skips its own part.
    void Act(GameManager& root) {
        auto* tally = GetComponent<BattleTally>();
        if (auto* stats = root.StatManager()) {
            StatType cheapest = StatType::Power;
            double cost = std::numeric_limits<double>::infinity();
            for (StatType type : {StatType::Power, StatType::Speed, StatType::Money}) {
                const double c = stats->GetUpgradeCost(type);
                // The strict comparison keeps the first of equal costs: with 50, 30 and 30 for
                // Power, Speed and Money, Speed is bought.
                if (c < cost) {
                    cost = c;
                    cheapest = type;
                }
            }
            auto* wallet = root.Currencies();
            // The tally is tested last, so a missing one skips the count but not the purchase, and
            // a refused upgrade isn't counted.
            if (wallet && wallet->CanAfford(CurrencyType::Money, cost) && stats->TryUpgrade(cheapest) && tally)
                ++tally->tally.upgradesBought;
        }
        if (auto* guns = root.GunManager()) {
            auto* wallet = root.Currencies();
            // Affordability is asked again before every draw, because the last one may have spent
            // the diamonds. Without a config the cost is taken as 100.
            while (wallet && wallet->CanAfford(CurrencyType::Diamond, root.Config() ? root.Config()->GACHA_COST : 100) &&
                   guns->TryGacha())
                if (tally) ++tally->tally.gunsDrawn;
            while (HasMergeablePair(*guns) && guns->TryMergeAny())
                if (tally) ++tally->tally.gunsMerged;
            EquipBest(*guns);
        }
    }

    // Asked first so a turn without a pair does not log the manager's "nothing to merge" line.
    static bool HasMergeablePair(Quillfen::Managers::GunManager& guns) {
        const auto& inventory = guns.Inventory();
        // Starting j at i + 1 compares each pair once: three guns give 0-1, 0-2 and 1-2. Two guns
        // of tier XXX don't count as a pair.
        for (size_t i = 0; i < inventory.size(); ++i)
            for (size_t j = i + 1; j < inventory.size(); ++j)
                if (inventory[i]->Tier == inventory[j]->Tier && inventory[i]->Tier != Quillfen::Data::GunTier::XXX)
                    return true;
        return false;
    }

    // Fill empty slots, then swap the strongest spare gun in for the weakest equipped one.
    static void EquipBest(Quillfen::Managers::GunManager& guns) {
        // Each pass places one gun and then looks again, since the inventory and slots have
        // changed. The limit of 16 passes ends the turn even if equipping keeps succeeding.
        for (int guard = 0; guard < 16 && !guns.Inventory().empty(); ++guard) {
            const auto& slots = guns.EquippedSlots();
            int best = -1;
            for (size_t i = 0; i < guns.Inventory().size(); ++i)
                if (best < 0 || guns.Inventory()[i]->Tier > guns.Inventory()[static_cast<size_t>(best)]->Tier)
                    best = static_cast<int>(i);
            int target = -1;
            // The first empty slot is taken without comparing tiers.
            for (size_t s = 0; s < slots.size() && target < 0; ++s)
                if (!slots[s].IsEquipped) target = static_cast<int>(s);
            if (target < 0) {
                // With all slots full, the first of the weakest is the target, and only a strictly
                // stronger spare replaces it. With tiers 2 and 4 equipped, a spare of tier 3 goes
                // into slot 0, while one of tier 2 ends the loop. Without that rule, equal guns
                // could be exchanged until the guard runs out.
                for (size_t s = 0; s < slots.size(); ++s)
                    if (target < 0 || slots[s].Gun.Tier < slots[static_cast<size_t>(target)].Gun.Tier)
                        target = static_cast<int>(s);
                if (target < 0 ||
                    guns.Inventory()[static_cast<size_t>(best)]->Tier <= slots[static_cast<size_t>(target)].Gun.Tier)
                    return;
            }
            if (!guns.TryEquipFromInventory(best, target)) return;
        }
    }

    static constexpr double kScreenSeconds = 0.4;  // time for a tap's answer to show before the next look
    double timer_ = 0;
    // Starts full, so the first update looks at the screens at once.
    double screenTimer_ = kScreenSeconds;
    bool screensBusy_ = true;
    AutoplayPointer pointer_;
    AutoplayScreens screens_;
};

// Read when TryAttach runs, not when the request is made, so a later call changes what a waiting
// hook will attach.
bool wantPlayer = false;
bool wantTally = false;
int pendingHook = 0;

// Attaches what was asked for to the root's object; true once done.
bool TryAttach() {
    GameManager* root = GameManager::Instance();
    if (!root || !root->gameObject()) return false;
    Engine::GameObject* go = root->gameObject();
    // An existing tally is reused with its counts.
    auto* tally = go->GetComponent<BattleTally>();
    if (!tally) tally = go->AddComponent<BattleTally>();
    tally->Bind(root->AutoBattleManager());
    if (wantPlayer && !go->GetComponent<AutoplayPlayer>()) go->AddComponent<AutoplayPlayer>();
    return true;
}

// Attaches at once if the root stands. Otherwise one hook retries every frame and removes itself
// on success; a hook that is still waiting isn't doubled.
void Request() {
    // A hook of an earlier run went with its world.
    if (TryAttach() || (pendingHook && Engine::Application::HasFrameHook(pendingHook))) return;
    pendingHook = Engine::Application::AddFrameHook(Engine::FramePhase::Input, [] {
        if (!TryAttach()) return;
        Engine::Application::RemoveFrameHook(pendingHook);
        pendingHook = 0;
    });
}

std::string Place() {
    GameManager* root = GameManager::Instance();
    auto* stages = root ? root->StageManager() : nullptr;
    if (!stages) return "stage -";
    return "stage " + std::to_string(stages->StageNumber()) + "-" + std::to_string(stages->Level());
}

}  // namespace

void AttachAutoplay() {
    wantPlayer = wantTally = true;
    Request();
}

void AttachBattleTally() {
    // A run without the player has none, whatever an earlier run in this process had.
    wantPlayer = false;
    wantTally = true;
    Request();
}

AutoplayTally CurrentAutoplayTally() {
    GameManager* root = GameManager::Instance();
    if (!root || !root->gameObject()) return {};
    auto* tally = root->gameObject()->GetComponent<BattleTally>();
    return tally ? tally->tally : AutoplayTally{};
}

std::string AutoplayProgressLine() {
    GameManager* root = GameManager::Instance();
    if (!root) return {};
    auto* wallet = root->Currencies();
    // Without a wallet the balances read as zero, so the line keeps its shape.
    const auto balance = [&](CurrencyType type) {
        return Quillfen::Utils::BigNumber::Format(wallet ? wallet->GetBalance(type) : 0);
    };
    const AutoplayTally t = CurrentAutoplayTally();
    return Place() + " | money " + balance(CurrencyType::Money) + " diamond " + balance(CurrencyType::Diamond) +
           " plasma " + balance(CurrencyType::Orange) + " gems " + balance(CurrencyType::RebirthGem) + " | kills " +
           std::to_string(t.kills) + " | battles passed " + std::to_string(t.battlesPassed) + " failed " +
           std::to_string(t.battlesFailed);
}

std::string AutoplaySummaryLine() {
    const std::string line = AutoplayProgressLine();
    if (line.empty()) return line;
    const AutoplayTally t = CurrentAutoplayTally();
    return line + " | upgrades " + std::to_string(t.upgradesBought) + " guns drawn " + std::to_string(t.gunsDrawn) +
           " merged " + std::to_string(t.gunsMerged);
}

}  // namespace App
