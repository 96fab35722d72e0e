#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/AdsKit/IAPCustomMethods.h"
#include "game/AdsKit/IAP_Manager.h"
#include "game/AdsKit/PurchasesSetup.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Managers/ShopManager.h"
#include "game/Save/SaveTestFiles.h"
#include "game/Utils/SaveSystem.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/StoreSimulator.h"
#include "support/WorldFixture.h"

namespace ShopTesting {

using Platform::StoreSimulator;
using Quillfen::Data::CurrencyType;
using Quillfen::Managers::GameManager;
using Quillfen::Managers::GooglePlayGamesCloudSaveManager;
using Quillfen::Managers::ShopManager;

// The game's root with its real save, the purchase kit, and the simulated store in the data
// folder answering at once. A relaunch makes a new store over the same files, as a new process would.
class PurchaseFixture : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
        ResetProcess();
        Launch();
    }
    void TearDown() override {
        ResetProcess();
        store.reset();
        GooglePlayGamesCloudSaveManager::Bootstrap();
        WorldFixture::TearDown();
    }
    static void ResetProcess() {
        Platform::StoreService::SetCurrent(nullptr);
        Platform::MainThreadDispatcher::Clear();
        IAP_Manager::ResetForNewProcess();
        GameAnalytics::ResetForNewProcess();
    }

    StoreSimulator::Options StoreOptions() const {
        StoreSimulator::Options o;
        o.folder = StoreSimulator::DefaultFolder(dataDir());
        o.publicKeySetting = dataDir() / IAP_Manager::PublicKeySettingFile;
        o.packageName = Engine::Application::identifier;
        o.initDelaySeconds = 0;
        o.purchaseDelaySeconds = 0;
        o.confirmOnSheet = confirmOnSheet;
        return o;
    }

    void Launch() {
        store = std::make_shared<StoreSimulator>(StoreOptions());
        Platform::StoreService::SetCurrent(store);
        root = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        ASSERT_TRUE(root->SaveSystem()->Save());
        iap = CreatePurchasesObject();
        for (int i = 0; i < 20 && !IAP_Manager::IsInitialized(); ++i) Pump();
        ASSERT_TRUE(IAP_Manager::IsInitialized());
        Pump();  // pending purchases the store delivers again at start
    }
    void RelaunchGame() {
        Relaunch();
        ResetProcess();
        store.reset();
        Launch();
    }

    // Lets the store answer, then runs a frame so its answers reach the kit.
    void Pump(int rounds = 1) {
        for (int i = 0; i < rounds; ++i) {
            EXPECT_TRUE(store->WaitIdle());
            RunFrames(1);
        }
    }
    void Buy(const std::string& productId) {
        iap->BuyProductID(productId);
        Pump(2);
    }

    // Every save fails from here until HealSaves.
    void BreakSaves() {
        SaveTest::ExecSql(Db(), "CREATE TRIGGER block_saves BEFORE UPDATE ON game_save BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    void HealSaves() { SaveTest::ExecSql(Db(), "DROP TRIGGER block_saves"); }
    std::filesystem::path Db() const { return dataDir() / "save.sqlite3"; }

    double Diamonds() const { return root->CurrencyManager()->GetBalance(CurrencyType::Diamond); }
    ShopManager& Shop() const { return *root->ShopManager(); }
    std::string Id(const std::string& suffix) const { return Engine::Application::identifier + suffix; }
    int Pending() const { return store->PendingCount(); }

    bool confirmOnSheet = false;  // off: the tests speak for the buyer through queued outcomes
    std::shared_ptr<StoreSimulator> store;
    GameManager* root = nullptr;
    IAP_Manager* iap = nullptr;
};

}  // namespace ShopTesting
