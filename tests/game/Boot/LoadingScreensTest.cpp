/*
 * Runs the loading panel, the splash and the offline notice through simulated time and checks what
 * they show and when the next scene takes over. Most tests build the loading panel alone on a
 * canvas, with a one-object scene to load, while the last one boots the registered game and saves
 * three screenshots on the way. Time scale, reachability and the current platform services are
 * process-wide, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Core/Application.h"
#include "engine/Core/AsyncOperation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/InternetChecker.h"
#include "game/AdsKit/Loading/LoadingImage.h"
#include "game/AdsKit/Loading/LoadingManager.h"
#include "game/AdsKit/Loading/Splash.h"
#include "game/AdsKit/Remteconfg.h"
#include "game/Scenes/AppServicesRegistration.h"
#include "game/Scenes/GameRegistration.h"
#include "platform/AdsNetwork.h"
#include "platform/AndroidBridge.h"
#include "platform/ConsentService.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/RemoteConfigService.h"
#include "support/WorldFixture.h"

using Engine::SceneManager;

namespace {

class LoadingScreensTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Engine::Time::timeScale = 1;
    }
    void TearDown() override {
        WorldFixture::TearDown();
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the four closures would have four different types, and the braced list could not be
        // deduced for the loop. The services are cleared after the world is gone, so objects torn
        // down with it still find them.
        for (auto reset : {+[] { Platform::AdsNetwork::SetCurrent(nullptr); },
                           +[] { Platform::AndroidBridge::SetCurrent(nullptr); },
                           +[] { Platform::ConsentService::SetCurrent(nullptr); },
                           +[] { Platform::RemoteConfigService::SetCurrent(nullptr); }})
            reset();
        Platform::MainThreadDispatcher::Clear();
        Engine::Time::timeScale = 1;
        // The offline test leaves this false, and the next test would otherwise start without a
        // network.
        Engine::Application::internetReachable = true;
    }
    // The loading panel prefab over a canvas, with a scene "Next" to load.
    LoadingManager* LoadingPanel() {
        Quillfen::RegisterAppServicesComponents();
        SceneManager::RegisterScene("Next", [] { Engine::GameObject::Create("Next Scene Root"); });
        auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* root = Engine::Prefabs::Instantiate("Loading.Panel", canvas->transform());
        // A non-fatal check, because the ASSERT macros return nothing and cannot be used in a
        // function with a result. Callers assert on the returned pointer, which is null when the
        // prefab could not be made.
        EXPECT_NE(root, nullptr);
        return root ? root->GetComponent<LoadingManager>() : nullptr;
    }
    static std::filesystem::path ShotsDir(const std::filesystem::path& fallback) {
        const char* dir = std::getenv("QUILLFEN_UI_SHOTS");
        // An unset variable and an empty one both mean the fallback folder.
        return dir && *dir ? std::filesystem::path(dir) : fallback;
    }
};

// The loader waits for its bar (10 s on real time) before the new scene takes over, and leaves the
// time scale to whoever froze it.
TEST_F(LoadingScreensTest, LoaderHoldsActivationUntilItsBarIsFullAndLeavesAFreezeAlone) {
    auto* loader = LoadingPanel();
    ASSERT_NE(loader, nullptr);
    Engine::Time::timeScale = 0;  // another part's freeze
    loader->LoadScene("Next");
    EXPECT_TRUE(loader->LoadingPanel->activeSelf());
    RunSeconds(1);
    auto op = loader->operation();
    ASSERT_TRUE(op);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);  // read, held back
    // This makes 9.5 s in total, just short of the 10 s bar, so the new scene's root must still be
    // missing. The next second takes it to 10.5 s.
    RunSeconds(8.5);
    EXPECT_EQ(Engine::GameObject::Find("Next Scene Root"), nullptr);
    RunSeconds(1);
    EXPECT_NE(Engine::GameObject::Find("Next Scene Root"), nullptr);
    EXPECT_TRUE(op->isDone());
    EXPECT_DOUBLE_EQ(Engine::Time::timeScale, 0.0);
}

TEST_F(LoadingScreensTest, FiveDotsCycleInTwoAndAHalfSecondsAndHideTogether) {
    auto* loader = LoadingPanel();
    ASSERT_NE(loader, nullptr);
    loader->LoadingPanel->SetActive(true);
    auto* dots = loader->GetComponentInChildren<LoadingImage>(true);
    ASSERT_NE(dots, nullptr);
    ASSERT_EQ(dots->Dots.size(), 5u);
    auto shown = [&] {
        int n = 0;
        for (auto& d : dots->Dots) n += d->activeSelf();
        return n;
    };
    RunFrames(1);
    EXPECT_EQ(shown(), 1);
    // Five dots in 2.5 s give one step each 0.5 s, so the fifth is up at about 2 s and 2.1 s sees
    // them all. The later 0.5 s lands just past the restart.
    RunSeconds(2.1);
    EXPECT_EQ(shown(), 5);
    RunSeconds(0.5);
    EXPECT_EQ(shown(), 1);  // all hidden at 2.5 s, the first shown again
}

// An unregistered name gives null and a log line, so a caller has to test the result before using
// it.
TEST_F(LoadingScreensTest, UnknownSceneGivesNoOperation) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(logs->Contains("Scene 'Nowhere' couldn't be loaded because it has not been registered."));
}

// The splash, the loader over it and the offline notice over the game, as a player sees them.
TEST_F(LoadingScreensTest, ScreensOfTheBootTheLoaderAndTheOfflineNotice) {
    const auto out = ShotsDir(dataDir());
    Engine::Screen::SetResolution(1080, 1920);
    Quillfen::GameSettings settings;
    settings.cloudDir = dataDir() / "cloud";
    // Registration has to come before the boot, which starts from a scene that registration
    // provides.
    Quillfen::RegisterGame(settings);
    Engine::Application::Boot(Quillfen::FirstSceneName());
    RunSeconds(3.5);
    ASSERT_NE(Splash::instance, nullptr);
    EXPECT_TRUE(Splash::instance->sliderBar);
    EXPECT_EQ(Splash::instance->loadingText->text(), Splash::PercentText(Splash::instance->loadingVal));
    EXPECT_GT(Splash::instance->sliderBar->value(), 0.4f);
    ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / "boot-splash.png").string(), 1080, 1920));

    ASSERT_NE(LoadingManager::instance, nullptr);
    LoadingManager::instance->LoadScene("GamePlay");
    // This is 4.7 s after the boot, just before the splash would give way to gameplay, so the
    // picture has the loader over the splash.
    RunSeconds(1.2);
    ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / "boot-loader.png").string(), 1080, 1920));

    RunSeconds(4);
    ASSERT_EQ(SceneManager::activeSceneName(), "GamePlay");
    // The check is switched on by its stored key and the network cut after that, once gameplay is
    // active. The 3.5 s that follow give the checker time to raise its offline flag.
    Engine::PlayerPrefs::SetInt(Remteconfg::InternetCheckKey, 1);
    Engine::Application::internetReachable = false;
    RunSeconds(3.5);
    ASSERT_NE(InternetChecker::instance, nullptr);
    EXPECT_TRUE(InternetChecker::instance->isOffline);
    ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / "offline-notice.png").string(), 1080, 1920));
}

}  // namespace
