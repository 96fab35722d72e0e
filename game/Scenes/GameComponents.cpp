/*
 * Ties the splash screen and the game manager to the names and properties that scene and prefab
 * documents use for them.
 */
#include "game/Scenes/GameComponents.h"

#include "engine/Scene/ComponentRegistry.h"
#include "game/AdsKit/Loading/Splash.h"
#include "game/Managers/GameManager.h"

namespace Quillfen {

void RegisterGameComponents() {
    using namespace Engine::Prop;
    using R = Engine::ComponentRegistry;

    R::Register<Splash>("Splash", {
        Field("LoadingSceneName", &Splash::LoadingSceneName),
        Field("sliderBar", &Splash::sliderBar),
        Field("loadingText", &Splash::loadingText),
    });
    // These go through member functions instead of pointers to data, so a value from a document
    // reaches the manager by its own setters.
    R::Register<Managers::GameManager>("GameManager", {
        Setter("skipSaveLoadOnStartup", &Managers::GameManager::SetSkipSaveLoadOnStartup),
        Setter("deleteSaveBeforeLoad", &Managers::GameManager::SetDeleteSaveBeforeLoad),
        Setter("disableAutoSave", &Managers::GameManager::SetDisableAutoSave),
    });
}

}  // namespace Quillfen
