/*
 * Registers two start-up hooks that build the long-lived service objects and later attach an
 * update panel to the gameplay screen. RegisterAppServicesHooks only records the work. The first
 * hook creates the objects from the connectivity URL, and the second subscribes AttachUpdateGate
 * to scene loads, where it acts on "GamePlay" alone.
 */
#include "game/AdsKit/AppServicesSetup.h"

#include <memory>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/Button.h"
#include "game/AdsKit/InternetChecker.h"
#include "game/AdsKit/Remteconfg.h"
#include "game/UI/AndroidUpdatePanelController.h"
#include "game/UI/UIManager.h"
#include "platform/RemoteConfigSimulator.h"

namespace {

void CreateAppServiceObjects(const std::string& connectivityUrl) {
    // A service that is already set is kept. This runs before Remteconfg is added, so that
    // component finds a current service when it comes to life.
    if (!Platform::RemoteConfigService::Current())
        Platform::RemoteConfigService::SetCurrent(std::make_shared<Platform::RemoteConfigSimulator>(
            Platform::RemoteConfigSimulator::Options{Engine::Application::persistentDataPath}));
    auto* config = Engine::GameObject::Create("Remteconfg");
    Engine::SceneManager::DontDestroyOnLoad(config);
    config->AddComponent<Remteconfg>();

    auto* watchdog = Engine::GameObject::Create("InternetChecker");
    Engine::SceneManager::DontDestroyOnLoad(watchdog);
    Engine::Button* retry = nullptr;
    auto* panel = InternetChecker::BuildNoInternetPanel(&retry);
    auto* checker = watchdog->AddComponent<InternetChecker>();
    checker->noInternetPanel = panel;
    checker->retryButton = retry;
    // An empty URL leaves the checker's own checkUrl in place instead of blanking it.
    if (!connectivityUrl.empty()) checker->checkUrl = connectivityUrl;
}

void AttachUpdateGate(const std::string& scene) {
    if (scene != "GamePlay") return;
    auto* screen = Engine::GameObject::FindObjectOfType<Quillfen::UI::UIManager>(true);
    // Without the second test, another call for the same screen would add a second panel,
    // controller and click listener.
    if (!screen || screen->GetComponent<Quillfen::UI::AndroidUpdatePanelController>()) return;
    Engine::Button* button = nullptr;
    auto* panel = Quillfen::UI::AndroidUpdatePanelController::BuildUpdatePanel(&button);
    auto* gate = screen->gameObject()->AddComponent<Quillfen::UI::AndroidUpdatePanelController>();
    gate->updatePanel = panel;
    gate->updateButton = button;
    panel->SetActive(false);
    // The controller is looked up at click time, not captured, so a click when there is no current
    // instance does nothing.
    if (button) button->onClick.AddListener([] {
        if (auto* g = Quillfen::UI::AndroidUpdatePanelController::Instance()) g->RequestUpdate();
    });
}

}  // namespace

// The lambda copies the URL because it runs after this call has returned, when the caller's string
// may be gone.
void RegisterAppServicesHooks(const std::string& connectivityUrl) {
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 2, "AppServices",
                                [connectivityUrl] { CreateAppServiceObjects(connectivityUrl); });
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 3, "AppServices.UpdateGate", [] {
        Engine::SceneManager::sceneLoaded().Add([](const std::string& scene) { AttachUpdateGate(scene); });
    });
}
