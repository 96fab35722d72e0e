#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "game/AdsKit/AdmobInterstitial.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsKitSetup.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/IAP_Manager.h"
#include "game/AdsKit/PurchasesSetup.h"
#include "game/Art/ArtLibrary.h"
#include "game/Save/SaveTestFiles.h"
#include "game/Scenes/UIRegistration.h"
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"
#include "game/UI/UIShellFixture.h"
#include "game/Utils/SaveSystem.h"
#include "platform/AdsNetworkSimulator.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/StoreSimulator.h"

namespace UIShellTest {

// The authored HUD prefab (with the panels it references) under the gameplay canvas, the game's
// root with a real save, and on request the ads kit over a simulated network and the purchase kit
// over a simulated store, both answering at once. Screenshots go to $QUILLFEN_UI_SHOTS when set.
class HudPanelsFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Platform::MainThreadDispatcher::Clear();
        IAP_Manager::ResetForNewProcess();
        Quillfen::RegisterUIComponents();
        Quillfen::RegisterSoundClips();
        Quillfen::Art::ArtLibrary::Install({});
    }
    void TearDown() override {
        Platform::AdsNetwork::SetCurrent(nullptr);
        Platform::StoreService::SetCurrent(nullptr);
        network.reset();
        store.reset();
        Platform::MainThreadDispatcher::Clear();
        IAP_Manager::ResetForNewProcess();
        Quillfen::Art::ArtLibrary::Uninstall();
        ShellFixture::TearDown();
    }

    // The root (saved once, so a save row exists), then the HUD; two frames run.
    void LaunchHud() {
        root = &LaunchRoot();
        // Past the first-run tutorial, which keeps the missions closed and the top buttons hidden.
        root->SaveSystem()->SetTutorialStep(UIManager::TutorialComplete, false);
        ASSERT_TRUE(root->SaveSystem()->Save());
        canvas = CreateGameplayCanvas();
        hud = Engine::Prefabs::Instantiate("GamePlay.HUD", canvas->transform());
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<UIManager>();
        ASSERT_NE(ui, nullptr);
        RunFrames(2);
        // A new calendar has a day due, so the start-up login popup opens; tests begin behind it.
        if (auto* login = hud->GetComponentInChildren<Quillfen::UI::DailyMissions::DailyLoginRewardPanelUI>(true)) login->Close();
    }

    // The ads kit with its network up and one rewarded ad loaded.
    void StartAds() {
        Platform::AdsNetworkSimulator::Options o;
        o.fillRate = 0;
        o.loadDelaySeconds = 0;
        o.initDelaySeconds = 0;
        o.seed = 7;
        network = std::make_shared<Platform::AdsNetworkSimulator>(o);
        Platform::AdsNetwork::SetCurrent(network);
        ads = CreateAdsManagerObject();
        PumpAds(3);
        ASSERT_TRUE(ads->adsLoaded);
        LoadRewarded();
    }
    void LoadRewarded() {
        network->QueueLoadOutcome(Platform::AdsNetworkSimulator::LoadOutcome::Fill);
        ads->admobRewarded->RequestRewardedVideoAd();
        PumpAds();
        ASSERT_TRUE(ads->CanShowRewardedAdNow());
    }
    void LoadInterstitial() {
        ads->admobInterstitial->CancelInvoke(AdmobInterstitial::RequestTimer);
        network->QueueLoadOutcome(Platform::AdsNetworkSimulator::LoadOutcome::Fill);
        ads->admobInterstitial->RequestInterstitial();
        PumpAds();
        ASSERT_TRUE(ads->canShowInterAd());
    }
    void PumpAds(int rounds = 2) {
        for (int i = 0; i < rounds; ++i) {
            EXPECT_TRUE(network->WaitIdle());
            RunFrames(1);
        }
    }

    // The purchase kit over a store in the data folder; without its sheet, the tests speak for the buyer.
    void StartStore(bool confirmOnSheet = false) {
        Platform::StoreSimulator::Options o;
        o.folder = Platform::StoreSimulator::DefaultFolder(dataDir());
        o.publicKeySetting = dataDir() / IAP_Manager::PublicKeySettingFile;
        o.packageName = Engine::Application::identifier;
        o.initDelaySeconds = 0;
        o.purchaseDelaySeconds = 0;
        o.confirmOnSheet = confirmOnSheet;
        store = std::make_shared<Platform::StoreSimulator>(o);
        Platform::StoreService::SetCurrent(store);
        iap = CreatePurchasesObject();
        for (int i = 0; i < 20 && !IAP_Manager::IsInitialized(); ++i) PumpStore();
        ASSERT_TRUE(IAP_Manager::IsInitialized());
    }
    void PumpStore(int rounds = 1) {
        for (int i = 0; i < rounds; ++i) {
            EXPECT_TRUE(store->WaitIdle());
            RunFrames(1);
        }
    }

    // Every save fails from here until HealSaves.
    void BreakSaves() {
        SaveTest::ExecSql(Db(), "CREATE TRIGGER block_saves BEFORE UPDATE ON game_save BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    void HealSaves() { SaveTest::ExecSql(Db(), "DROP TRIGGER block_saves"); }
    std::filesystem::path Db() const { return dataDir() / "save.sqlite3"; }

    Engine::GameObject* Find(const std::string& name) const { return UIManager::FindChildByName(hud, name); }
    template <typename T>
    T* Get(const std::string& name) const {
        Engine::GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    void ClickButton(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        Click(ScreenCentre(static_cast<Engine::RectTransform*>(button->transform())));
    }
    double Diamonds() const { return root->CurrencyManager()->GetBalance(CurrencyType::Diamond); }

    void Shot(const std::string& name, int w = 1080, int h = 1920) {
        const char* dir = std::getenv("QUILLFEN_UI_SHOTS");
        const std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : dataDir();
        Engine::Screen::SetResolution(w, h);
        RunFrames(10);  // past the buttons' colour fades
        ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / name).string(), w, h)) << name;
    }

    GameManager* root = nullptr;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* hud = nullptr;
    UIManager* ui = nullptr;
    std::shared_ptr<Platform::AdsNetworkSimulator> network;
    AdsManager* ads = nullptr;
    std::shared_ptr<Platform::StoreSimulator> store;
    IAP_Manager* iap = nullptr;
};

}  // namespace UIShellTest
