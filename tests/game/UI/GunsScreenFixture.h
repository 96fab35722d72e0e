#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Core/Time.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsKitSetup.h"
#include "game/AdsKit/AdsManager.h"
#include "platform/AdsNetworkSimulator.h"
#include "platform/MainThreadDispatcher.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/SceneDocuments.h"
#include "game/Art/ArtLibrary.h"
#include "game/Managers/GunManager.h"
#include "game/Save/SaveTestFiles.h"
#include "game/Scenes/UIRegistration.h"
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"
#include "game/UI/UIShellFixture.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveSystem.h"

namespace UIShellTest {

using Engine::GameObject;
using Engine::RectTransform;
using Quillfen::Data::GunFiringType;
using Quillfen::Data::GunTier;

// The authored HUD with its screen prefabs under a gameplay canvas, a player past the tutorial
// unless a test says otherwise, driven by injected mouse events.
class ScreensFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Quillfen::RegisterUIComponents();
        Quillfen::RegisterSoundClips();
        Quillfen::Art::ArtLibrary::Install({});
    }
    void TearDown() override {
        Quillfen::Art::ArtLibrary::Uninstall();
        ShellFixture::TearDown();
    }
    // The composition root, then the HUD; tutorialStep < 0 keeps the saved step.
    void Launch(int tutorialStep = UIManager::TutorialComplete) {
        root = &LaunchRoot();
        if (tutorialStep >= 0) root->SaveSystem()->SetTutorialStep(tutorialStep, false);
        GameObject* canvas = CreateGameplayCanvas();
        hud = Engine::Prefabs::Instantiate("GamePlay.HUD", canvas->transform());
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<UIManager>();
        ASSERT_NE(ui, nullptr);
        RunFrames(2);
        // A new calendar has a day due, so the start-up login popup opens over the screen; these
        // tests begin behind it.
        if (auto* login = hud->GetComponentInChildren<Quillfen::UI::DailyMissions::DailyLoginRewardPanelUI>(true)) login->Close();
    }

    Quillfen::Managers::GunManager* Guns() const { return root->GunManager(); }
    static RectTransform* RectOf(Engine::Component* c) { return static_cast<RectTransform*>(c->transform()); }
    static RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    Engine::Vector2 At(Engine::Component* c) { return ScreenCentre(RectOf(c)); }
    Engine::Vector2 At(GameObject* go) { return ScreenCentre(RectOf(go)); }
    // The runtime card of an inventory slot (index from 0).
    GameObject* Card(int index) {
        auto* slot = static_cast<RectTransform*>(ui->gunInventoryContent->GetChild(index));
        return UIManager::FindGunInventoryRuntimeCard(slot);
    }

    bool CardShown(int index) {
        GameObject* card = Card(index);
        return card && card->activeInHierarchy();
    }

    // Press at from, move in steps to to, and hold there; Release finishes it.
    void Press(Engine::Vector2 from) {
        Engine::Input::InjectMouseMove(from);
        RunFrames(1);
        Engine::Input::InjectMouseButton(0, true, from);
        RunFrames(1);
    }
    void MoveTo(Engine::Vector2 from, Engine::Vector2 to, int steps = 4) {
        for (int i = 1; i <= steps; ++i) {
            Engine::Input::InjectMouseMove(from + (to - from) * (static_cast<float>(i) / steps));
            RunFrames(1);
        }
    }
    void Release(Engine::Vector2 at) {
        Engine::Input::InjectMouseButton(0, false, at);
        RunFrames(1);
    }
    void Drag(Engine::Vector2 from, Engine::Vector2 to) {
        Press(from);
        MoveTo(from, to);
        Release(to);
    }

    // The saved snapshot in the database, as the next launch reads it.
    Quillfen::Utils::GameSaveData Saved() {
        return Quillfen::Utils::SaveSystem::DeserializeSnapshot(*SaveTest::RowText(dataDir() / "save.sqlite3"));
    }
    std::filesystem::path ShotsDir() {
        const char* dir = std::getenv("QUILLFEN_UI_SHOTS");
        return dir && *dir ? std::filesystem::path(dir) : dataDir();
    }
    void Shot(const std::string& name, int w = 1080, int h = 1920) {
        ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((ShotsDir() / name).string(), w, h)) << name;
    }

    GameManager* root = nullptr;
    GameObject* hud = nullptr;
    UIManager* ui = nullptr;
};

// The screens over the ads kit and a simulated network that answers at once; loads fail unless a
// test queues a fill.
class ScreensAdsFixture : public ScreensFixture {
protected:
    using Outcome = Platform::AdsNetworkSimulator::LoadOutcome;
    void SetUp() override {
        ScreensFixture::SetUp();
        Platform::MainThreadDispatcher::Clear();
        options.fillRate = 0;
        options.loadDelaySeconds = 0;
        options.initDelaySeconds = 0;
        options.seed = 7;
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        Platform::AdsNetwork::SetCurrent(nullptr);
        network.reset();
        Platform::MainThreadDispatcher::Clear();
    }
    void StartKit() {
        network = std::make_shared<Platform::AdsNetworkSimulator>(options);
        Platform::AdsNetwork::SetCurrent(network);
        ads = CreateAdsManagerObject();
        Pump(3);
        ASSERT_TRUE(ads->adsLoaded);
    }
    void Pump(int rounds = 2) {
        for (int i = 0; i < rounds; ++i) {
            if (network) {
                EXPECT_TRUE(network->WaitIdle());
            }
            RunFrames(1);
        }
    }
    void LoadRewarded() {
        network->QueueLoadOutcome(Outcome::Fill);
        ads->admobRewarded->RequestRewardedVideoAd();
        Pump();
        ASSERT_TRUE(ads->CanShowRewardedAdNow());
    }

    Platform::AdsNetworkSimulator::Options options;
    std::shared_ptr<Platform::AdsNetworkSimulator> network;
    AdsManager* ads = nullptr;
};

}  // namespace UIShellTest
