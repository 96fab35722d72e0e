/*
 * Boots the registered game against a simulated games service and follows it from the splash to
 * gameplay. The fixture keeps the simulator that registration installed, so a test can hold
 * requests back before the boot starts. Simulated time then moves in slices chosen to fall on
 * either side of each deadline.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Core/Application.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "game/AdsKit/Loading/Splash.h"
#include "game/Managers/GameManager.h"
#include "game/Scenes/GameRegistration.h"
#include "platform/GamesServiceSimulator.h"
#include "support/WorldFixture.h"

using Engine::SceneManager;

namespace {

class SplashTest : public TestSupport::WorldFixture {
protected:
    // The game as the executable starts it, with the simulated cloud inside the test's folder.
    void Boot(const std::function<void(Platform::GamesServiceSimulator&)>& beforeBoot = {}) {
        Quillfen::GameSettings settings;
        settings.cloudDir = dataDir() / "cloud";
        Quillfen::RegisterGame(settings);
        // Null here means registration installed some other service. The ASSERT below leaves only
        // this helper, not the calling test.
        simulator = std::dynamic_pointer_cast<Platform::GamesServiceSimulator>(Platform::GamesService::Current());
        ASSERT_TRUE(simulator);
        // The hook has to run between registration and boot: earlier there is no simulator, and
        // later the sign-in may already have been asked for.
        if (beforeBoot) beforeBoot(*simulator);
        Engine::Application::Boot(Quillfen::FirstSceneName());
    }
    std::shared_ptr<Platform::GamesServiceSimulator> simulator;
};

}  // namespace

TEST_F(SplashTest, PercentTextRoundsHalfToEven) {
    struct Case {
        float value;
        const char* text;
    };
    // Ties go to the even neighbour: 12.5 gives 12 and 13.5 gives 14, where rounding halves up
    // would give 13 for the first.
    for (const Case& c : {Case{0.f, "0%"}, Case{12.5f, "12%"}, Case{13.5f, "14%"}, Case{99.6f, "100%"}, Case{100.f, "100%"}})
        EXPECT_EQ(Splash::PercentText(c.value), c.text) << c.value;
}

TEST_F(SplashTest, BootResetsTheRunFlagsAndLoadsGameplayAfterTheBarOnceTheCloudHasStarted) {
    Engine::PlayerPrefs::SetInt("RateUsPanel", 1);
    Boot();
    EXPECT_EQ(SceneManager::activeSceneName(), "Boot");
    RunFrames(1);
    // The default of -1 tells a key that was never written from one that was reset to 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("RateUsPanel", -1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("GameSound", -1), 0);
    RunSeconds(4.8);  // 2 s wait and most of the 3 s bar
    EXPECT_EQ(SceneManager::activeSceneName(), "Boot");
    EXPECT_EQ(Quillfen::Managers::GameManager::Instance(), nullptr);
    RunSeconds(0.5);
    EXPECT_EQ(SceneManager::activeSceneName(), "GamePlay");
    ASSERT_NE(Quillfen::Managers::GameManager::Instance(), nullptr);
}

TEST_F(SplashTest, ASignInThatNeverAnswersHoldsGameplayAtFullBarForTheTenSecondLimit) {
    Boot([](Platform::GamesServiceSimulator& service) { service.Hold(Platform::GamesRequestKind::SignIn); });
    RunSeconds(8.0);
    EXPECT_EQ(SceneManager::activeSceneName(), "Boot");
    // The -1 makes a missing splash fail the check instead of being dereferenced. At 8 s the bar
    // is long full; 11 s is past the limit.
    EXPECT_FLOAT_EQ(Splash::instance ? Splash::instance->loadingVal : -1.f, 100.f);
    RunSeconds(3.0);
    EXPECT_EQ(SceneManager::activeSceneName(), "GamePlay");
}
