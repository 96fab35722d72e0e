/*
 * Builds the world the battle tests run in: a loaded scene, one object carrying the managers, and
 * a battle that stays idle until it is started. A test typically equips guns, fills a FakeView,
 * binds it to the battle, calls Wire and then StartBattle. From there frames drive the battle,
 * which asks the view for targets and reports hits and kills back to it. The alive flags are the
 * shared state: a kill clears one, and that changes the later answers to target requests.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "support/WorldFixture.h"

namespace Quillfen::Combat::BattleTest {

// A scripted battle view: live enemies answering the three target requests; kills remove them.
struct FakeView {
    struct Enemy {
        Data::AutoBattleTargetSnapshot snapshot;
        bool alive = true;
    };
    std::vector<Enemy> enemies;
    bool answerExcluding = true;
    int requests = 0;
    std::vector<Data::AutoBattleMonsterEvent> hits, kills;

    // Ids continue from the current size plus one, so they stay unique over several calls: Add(1,
    // ...) followed by Add(30, ...) gives 1 and then 2 to 31. An enemy's id is therefore its index
    // plus one, and its x position equals its id.
    void Add(int count, double hp, double payout, int represented = 1, int remainingHits = 0,
             Data::StageTreeType type = Data::StageTreeType::T1) {
        for (int i = 0; i < count; ++i) {
            const int id = static_cast<int>(enemies.size()) + 1;
            enemies.push_back({Data::AutoBattleTargetSnapshot(id, type, hp, payout, represented, remainingHits,
                                                              Engine::Vector2(static_cast<float>(id), 0.f)),
                               true});
        }
    }
    Data::AutoBattleTargetSnapshot First(std::span<const int> excluded) {
        ++requests;
        const std::unordered_set<int> skip(excluded.begin(), excluded.end());
        for (const auto& e : enemies)
            if (e.alive && !skip.contains(e.snapshot.TargetId)) return e.snapshot;
        // A default snapshot stands for "no target left".
        return {};
    }
    // The handlers capture this view's address, so the view must stay in place for as long as the
    // battle can raise these events.
    void Bind(AutoBattleManager& battle) {
        if (answerExcluding)
            battle.VisualTargetExcludingRequested().Add([this](std::span<const int> ex) { return First(ex); });
        battle.VisualTargetRequested().Add([this] { return First({}); });
        battle.VisualTargetsRemainingRequested().Add([this] {
            return std::any_of(enemies.begin(), enemies.end(), [](const Enemy& e) { return e.alive; });
        });
        battle.MonsterHitRegistered().Add([this](const Data::AutoBattleMonsterEvent& e) { hits.push_back(e); });
        battle.MonsterKilled().Add([this](const Data::AutoBattleMonsterEvent& e) {
            kills.push_back(e);
            for (auto& enemy : enemies)
                if (enemy.snapshot.TargetId == e.TargetId) enemy.alive = false;
        });
    }
    int Alive() const {
        return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const Enemy& e) { return e.alive; }));
    }
};

class BattleFixture : public TestSupport::WorldFixture {
protected:
    // The order matters: each Initialize takes managers set up before it, as stages takes rebirth,
    // which itself took the wallet and the stats.
    void SetUp() override {
        WorldFixture::SetUp();
        Engine::SceneManager::RegisterScene("GamePlay", [] {});
        Engine::SceneManager::LoadScene("GamePlay");
        config = Data::GameConfig::CreateRuntimeDefaults();
        auto* go = Engine::GameObject::Create("Managers");
        wallet = go->AddComponent<Managers::CurrencyManager>();
        wallet->InitializeIfNeeded();
        stats = go->AddComponent<Managers::StatManager>();
        stats->Initialize(config, wallet);
        rebirth = go->AddComponent<Managers::RebirthManager>();
        rebirth->Initialize(config, wallet, stats);
        guns = go->AddComponent<Managers::GunManager>();
        guns->Initialize(config, wallet, stats);
        fish = go->AddComponent<Managers::FishManager>();
        fish->Initialize(config, wallet, stats);
        stages = go->AddComponent<Managers::StageManager>();
        stages->Initialize(config, rebirth);
        battle = go->AddComponent<AutoBattleManager>();
        // Tests start battles themselves unless they let the frame do it.
        battle->SetAutoRun(false);
    }
    // Separate from SetUp so that a test can equip guns, load fish or add handlers before the
    // battle is initialized.
    void Wire() { battle->Initialize(config, stages, wallet, stats, guns, fish); }
    double Money() { return wallet->GetBalance(Data::CurrencyType::Money); }
    // Runs frames until the battle ends or the seconds run out.
    void RunBattle(double maxSeconds = 200, double dt = 1.0 / 60.0) {
        // IsRunning is read before each frame, so a battle that is not running gets none. With the
        // defaults the loop gives up after about 12000 frames.
        for (int i = 0; i < static_cast<int>(maxSeconds / dt) && battle->IsRunning(); ++i) RunFrames(1, dt);
    }

    std::shared_ptr<Data::GameConfig> config;
    // The fixture never deletes these components. SetUp assigns each pointer anew, so a test may
    // call TearDown and SetUp itself to get a fresh set.
    Managers::CurrencyManager* wallet = nullptr;
    Managers::StatManager* stats = nullptr;
    Managers::RebirthManager* rebirth = nullptr;
    Managers::GunManager* guns = nullptr;
    Managers::FishManager* fish = nullptr;
    Managers::StageManager* stages = nullptr;
    AutoBattleManager* battle = nullptr;
};

}  // namespace Quillfen::Combat::BattleTest
