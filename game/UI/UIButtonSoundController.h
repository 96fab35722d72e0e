#pragma once
#include <set>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace Quillfen::UI {

// The game's sound service. Every public operation is static and safe without a controller.
class UIButtonSoundController : public Engine::Component {
public:
    static constexpr const char* SoundPreferenceKey = "Quillfen.Audio.SoundEnabled";
    static constexpr const char* MusicPreferenceKey = "Quillfen.Audio.MusicEnabled";

    static UIButtonSoundController* Instance() { return instance_; }

    // Preferences read with default on.
    static bool SoundEnabled();
    static bool MusicEnabled();
    // Written and flushed at once, with or without a controller.
    static void SetSoundEnabled(bool enabled);
    static void SetMusicEnabled(bool enabled);

    static void SetGameplayPanelAudioSuppressed(bool suppressed);
    static bool GameplayPanelAudioSuppressed() { return gameplayPanelAudioSuppressed_; }
    // Buttons that play the draw sound instead of the click.
    static void ReserveDrawSoundButton(Engine::Button* button);
    static bool IsReservedDrawSoundButton(const Engine::Button* button);

    void Awake() override;
    void OnDestroy() override;

    void ApplySavedAudioPreferences() {}
    void ApplyGameplayPanelAudioState() {}

private:
    static inline UIButtonSoundController* instance_ = nullptr;
    static inline bool gameplayPanelAudioSuppressed_ = false;
    static inline std::set<const Engine::Button*> drawSoundButtons_;
};

}  // namespace Quillfen::UI
