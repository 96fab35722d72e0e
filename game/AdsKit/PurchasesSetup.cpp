/*
 * Creates the purchase object that outlives scene changes, and registers a hook that does so
 * before a scene loads. A store service is put in place first if none is current, so the
 * components added afterwards find one.
 */
#include "game/AdsKit/PurchasesSetup.h"

#include <memory>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "game/AdsKit/IAPCustomMethods.h"
#include "game/AdsKit/IAP_Manager.h"
#include "platform/StoreSimulator.h"

IAP_Manager* CreatePurchasesObject() {
    // A service set earlier is kept; the simulator is only the fallback.
    if (!Platform::StoreService::Current()) {
        const auto& data = Engine::Application::persistentDataPath;
        Platform::StoreSimulator::Options options;
        options.folder = Platform::StoreSimulator::DefaultFolder(data);
        options.publicKeySetting = data / IAP_Manager::PublicKeySettingFile;
        options.packageName = Engine::Application::identifier;
        Platform::StoreService::SetCurrent(std::make_shared<Platform::StoreSimulator>(options));
    }
    auto* go = Engine::GameObject::Create("IAP_Manager");
    Engine::SceneManager::DontDestroyOnLoad(go);
    // Added ahead of IAP_Manager, so the delivery routines are already on the object when the
    // listener joins it.
    go->AddComponent<IAPCustomMethods>();
    return go->AddComponent<IAP_Manager>();
}

void RegisterPurchaseHooks() {
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 2, "IAP_Manager", [] { CreatePurchasesObject(); });
}
