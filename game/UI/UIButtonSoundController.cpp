#include "game/UI/UIButtonSoundController.h"

#include "engine/Core/PlayerPrefs.h"

namespace Quillfen::UI {

bool UIButtonSoundController::SoundEnabled() { return Engine::PlayerPrefs::GetInt(SoundPreferenceKey, 1) != 0; }
bool UIButtonSoundController::MusicEnabled() { return Engine::PlayerPrefs::GetInt(MusicPreferenceKey, 1) != 0; }

void UIButtonSoundController::SetSoundEnabled(bool enabled) {
    Engine::PlayerPrefs::SetInt(SoundPreferenceKey, enabled ? 1 : 0);
    Engine::PlayerPrefs::Save();
    if (instance_) instance_->ApplySavedAudioPreferences();
}

void UIButtonSoundController::SetMusicEnabled(bool enabled) {
    Engine::PlayerPrefs::SetInt(MusicPreferenceKey, enabled ? 1 : 0);
    Engine::PlayerPrefs::Save();
    if (instance_) instance_->ApplySavedAudioPreferences();
}

void UIButtonSoundController::SetGameplayPanelAudioSuppressed(bool suppressed) {
    if (suppressed == gameplayPanelAudioSuppressed_) return;
    gameplayPanelAudioSuppressed_ = suppressed;
    if (instance_) instance_->ApplyGameplayPanelAudioState();
}

void UIButtonSoundController::ReserveDrawSoundButton(Engine::Button* button) {
    if (button) drawSoundButtons_.insert(button);
}

bool UIButtonSoundController::IsReservedDrawSoundButton(const Engine::Button* button) {
    return drawSoundButtons_.count(button) > 0;
}

void UIButtonSoundController::Awake() {
    instance_ = this;
    ApplySavedAudioPreferences();
    ApplyGameplayPanelAudioState();
}

void UIButtonSoundController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace Quillfen::UI
