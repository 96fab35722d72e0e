#include "game/Scenes/GameRegistration.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "engine/Core/Application.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Scene/SceneDocuments.h"
#include "game/AdsKit/AdsKitSetup.h"
#include "game/AdsKit/AnalyticsBootstrap.h"
#include "game/AdsKit/AppServicesSetup.h"
#include "game/AdsKit/PurchasesSetup.h"
#include "game/Art/ArtLibrary.h"
#include "game/AdsKit/Loading/Splash.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Scenes/AppServicesRegistration.h"
#include "game/Scenes/BattleViewComponents.h"
#include "game/Scenes/CharactersRegistration.h"
#include "game/Scenes/GameComponents.h"
#include "game/Scenes/UIRegistration.h"
#include "platform/GamesServiceSimulator.h"

namespace Quillfen {
namespace {

// The art the game shows in its first seconds is what the next launch draws into memory behind the
// splash; the rest waits in the disk cache until it is shown.
constexpr double kShownFirstSeconds = 3.0;

void DrawArtAhead() {
    Art::ArtLibrary::DrawAhead(int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
    static Engine::Connection loaded;
    static int hook = 0;
    Engine::SceneManager::sceneLoaded().Remove(loaded);
    loaded = Engine::SceneManager::sceneLoaded().Add([](const std::string& scene) {
        if (scene != "GamePlay" || hook) return;
        Art::ArtLibrary::RecordShownFirst();
        const double until = Engine::Time::realtimeSinceStartup + kShownFirstSeconds;
        hook = Engine::Application::AddFrameHook(Engine::FramePhase::Input, [until] {
            if (Engine::Time::realtimeSinceStartup < until) return;
            Art::ArtLibrary::SaveShownFirst();
            Engine::Application::RemoveFrameHook(hook);
        });
    });
}

}  // namespace

const std::string& FirstSceneName() { return BootSceneName(); }

void RegisterGame(const GameSettings& settings) {
    // Art is drawn when first asked for; a relaunch reads the drawings back from the data folder.
    Art::ArtLibrary::Install({{}, Engine::Application::persistentDataPath.empty()
                                      ? std::filesystem::path()
                                      : Engine::Application::persistentDataPath / "cache" / "art"});
    if (settings.drawArtAhead) DrawArtAhead();
    // The boot scene and "GamePlay" are documents under assets/Scenes/; the gameplay scene holds
    // the composition root, which finds or makes everything else itself.
    RegisterGameComponents();
    Scenes::RegisterBattleViewComponents();
    RegisterAppServicesComponents();

    const auto cloud = settings.cloudDir
                           ? *settings.cloudDir
                           : Platform::GamesServiceSimulator::DefaultCloudFolder(Engine::Application::persistentDataPath);
    Platform::GamesService::SetCurrent(
        std::make_shared<Platform::GamesServiceSimulator>(Platform::GamesServiceSimulator::Options{cloud}));

    InstallSimulatedDevice();
    RegisterAnalyticsHooks();
    RegisterAdsHooks(settings.serviceSeed);
    RegisterAppServicesHooks(settings.connectivityUrl);
    RegisterPurchaseHooks();
    Managers::RegisterGooglePlayGamesHooks();
    Managers::RegisterGameManagerHooks();
    RegisterUIHooks();
    RegisterUIComponents();
    Scenes::RegisterCharacterComponents();
}

}  // namespace Quillfen
