#include "game/Scenes/UIRegistration.h"

#include "engine/Audio/SynthClips.h"
#include "engine/Core/Component.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "game/UI/UIButtonPressFeedbackInstaller.h"
#include "game/UI/UIButtonSoundController.h"

namespace Quillfen {

namespace {
// The clips the scene's sources name; drawn by the synthesiser until recorded sounds exist.
void RegisterSoundClips() {
    using Engine::SynthClips;
    Engine::Resources::Register<Engine::AudioClip>("Pop 6", SynthClips::Pop("Pop 6"));
    Engine::Resources::Register<Engine::AudioClip>("Prize Wheel Spin 2 Reward", SynthClips::Coin("Prize Wheel Spin 2 Reward"));
    Engine::Resources::Register<Engine::AudioClip>("Slot Added", SynthClips::Click("Slot Added"));
    Engine::Resources::Register<Engine::AudioClip>("Gacha Draw", SynthClips::Whoosh("Gacha Draw"));
    Engine::Resources::Register<Engine::AudioClip>("Stage Complete", SynthClips::Fanfare("Stage Complete"));
    Engine::Resources::Register<Engine::AudioClip>("Stage Failed", SynthClips::FailSting("Stage Failed"));
    Engine::Resources::Register<Engine::AudioClip>("Gun Shot", SynthClips::Shot("Gun Shot"));
    Engine::Resources::Register<Engine::AudioClip>("Music Loop", SynthClips::MusicLoop("Music Loop"));
}
}  // namespace

void RegisterUIHooks() {
    Engine::SetExecutionOrder<UI::UIButtonPressFeedbackInstaller>(-10000);
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 0, "UIButtonPressFeedbackInstaller.Bootstrap",
                                &UI::UIButtonPressFeedbackInstaller::Bootstrap);
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 0, "UIButtonSoundController.InitializeSoundBootstrap",
                                [] {
                                    RegisterSoundClips();
                                    UI::UIButtonSoundController::InitializeSoundBootstrap();
                                });
}

}  // namespace Quillfen
