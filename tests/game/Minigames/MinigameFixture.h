/*
 * Gives the minigame tests a complete game root over a save file in the test's data folder, with
 * shortcuts for balances, stored data and analytics events. Cloud saving and analytics are
 * process-wide, so both are set before the root exists and put back afterwards.
 */
#pragma once
#include <filesystem>
#include <string>

#include "engine/Core/GameObject.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Save/SaveTestFiles.h"
#include "game/Managers/GunManager.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveSystem.h"
#include "support/WorldFixture.h"

namespace MinigameTest {

// The minigame controllers as the root wires them, over the real save system.
class MinigameFixture : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameAnalytics::ResetForNewProcess();
        // This has to come before the root is created below, so that the managers start with cloud
        // saving already off.
        Quillfen::Managers::GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
        root = Engine::GameObject::Create("GameManager")->AddComponent<Quillfen::Managers::GameManager>();
    }
    void TearDown() override {
        Quillfen::Managers::GooglePlayGamesCloudSaveManager::Bootstrap();
        GameAnalytics::ResetForNewProcess();
        WorldFixture::TearDown();
    }
    double Balance(Quillfen::Data::CurrencyType c) const { return root->CurrencyManager()->GetBalance(c); }
    // Reads the save back from the database file rather than from memory, so it shows what was
    // really written. A save row must exist, because the result is dereferenced unchecked.
    Quillfen::Utils::GameSaveData Stored() const {
        return Quillfen::Utils::SaveSystem::DeserializeSnapshot(*SaveTest::RowText(dataDir() / "save.sqlite3"));
    }
    static size_t CountEvents(const std::string& name) {
        size_t n = 0;
        // The comparison adds 1 for a matching name and 0 otherwise.
        for (const auto& e : GameAnalytics::PendingEvents()) n += e.Name == name;
        return n;
    }

    Quillfen::Managers::GameManager* root = nullptr;
};

}  // namespace MinigameTest
