#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace Quillfen::UI {

// The game's sound service: the click of every button of the loaded scenes (rescanned four times a
// second), the named effect sounds the screens and the battle ask for, the two audio preferences,
// and the silencing of battle sounds while a panel covers the battle. The sources are authored in
// the scene and found by clip or object name. Every public operation is static and does nothing
// when no controller exists; none throws or logs.
class UIButtonSoundController : public Engine::Component {
public:
    static constexpr const char* PreferredClipName = "Pop 6";
    static constexpr const char* MergeClipName = "Prize Wheel Spin 2 Reward";
    static constexpr const char* SlotChangedSourceName = "slotsadded";
    static constexpr const char* DrawSourceName = "gotch";
    static constexpr const char* CompleteSourceName = "completeAudio";
    static constexpr const char* FailSourceName = "FailAudio";
    static constexpr const char* GunFireSourceName = "GunFire";
    static constexpr const char* BackgroundMusicSourceName = "Background Music";
    static constexpr const char* SoundPreferenceKey = "Quillfen.Audio.SoundEnabled";
    static constexpr const char* MusicPreferenceKey = "Quillfen.Audio.MusicEnabled";
    static constexpr float GunFireMinimumInterval = 0.1f;
    static constexpr float SaucerFireMinimumInterval = 0.1f;
    static constexpr float ShipImpactMinimumInterval = 0.1f;

    // Serialized
    float buttonScanInterval = 0.25f;
    float minimumSoundInterval = 0.04f;

    static UIButtonSoundController* Instance() { return instance_; }

    // Preferences, read with default on.
    static bool SoundEnabled();
    static bool MusicEnabled();
    // Written and flushed at once, with or without a controller.
    static void SetSoundEnabled(bool enabled);
    static void SetMusicEnabled(bool enabled);

    static void SetGameplayPanelAudioSuppressed(bool suppressed);
    static bool GameplayPanelAudioSuppressed() { return gameplayPanelAudioSuppressed_; }
    // Buttons that play the draw sound instead of the click.
    static void ReserveDrawSoundButton(Engine::Button* button);

    static void PlayMergeSuccessSound();
    static void PlaySlotChangedSound();
    static void PlayDrawSuccessSound();
    static void PlayBattleResultSound(bool passed);
    static void PlayGunFireSound();
    static void StopGunFireSound();
    static void PlayTutorialGunTravelSound(std::shared_ptr<Engine::AudioClip> clip, float travelSeconds);
    static void StopTutorialGunTravelSound();
    static void PlaySaucerFireSound(std::shared_ptr<Engine::AudioClip> clip);
    static void StopSaucerFireSound();
    static void PlayShipImpactSound(std::shared_ptr<Engine::AudioClip> clip);
    static void StopShipImpactSound();
    static void PlayShipDestructionSound(std::shared_ptr<Engine::AudioClip> clip);
    static void StopShipDestructionSound();

    // Load-time hook: attaches a controller to the click source's object after every scene load.
    static void InitializeSoundBootstrap();
    static void AttachToConfiguredSource();
    static Engine::AudioSource* FindAudioSource(const std::string& clipName);
    static Engine::AudioSource* FindAudioSourceOnNamedObject(const std::string& objectName);
    static bool IsMergeButton(const Engine::Button* button);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayButtonSound();
    void RegisterSceneButtons();
    void UnregisterButtons();
    void ApplySavedAudioPreferences();
    void ApplyGameplayPanelAudioState();

    // Read access for tests.
    size_t registeredButtonCount() const { return registeredButtons_.size(); }
    bool IsRegistered(const Engine::Button* button) const { return registeredButtons_.count(button) > 0; }
    Engine::AudioSource* audioSource() const { return audioSource_.get(); }
    Engine::AudioSource* backgroundMusicAudioSource() const { return backgroundMusicAudioSource_.get(); }
    Engine::AudioSource* tutorialGunTravelAudioSource() const { return tutorialGunTravelAudioSource_.get(); }
    bool backgroundMusicPausedByPanel() const { return backgroundMusicPausedByPanel_; }

private:
    struct Registration {
        Engine::Ref<Engine::Button> button;
        Engine::Connection connection;
        uint64_t ancestryRevision = 0;  // names as they were when last looked at
    };
    static void ConfigureSource(Engine::AudioSource* source);
    static void SetSoundSourceMuted(Engine::AudioSource* source);
    static bool RateLimited(float& nextAllowed, float interval);
    void RemoveClickListener(const Engine::Button* button);
    bool NothingChangedSinceLastScan() const;
    Engine::AudioSource* AddOwnSource(float volume);
    void PlayOneShotFrom(Engine::Ref<Engine::AudioSource>& source, float& clock, const char* byClip,
                         const char* byObject);
    void PlayResultSound(bool passed);
    void PlayGunFire();
    void HandleSceneLoaded();
    void StopOwnSources();

    static inline UIButtonSoundController* instance_ = nullptr;
    static inline bool gameplayPanelAudioSuppressed_ = false;
    static inline std::vector<Engine::Ref<Engine::Button>> drawSoundButtons_;
    static inline uint64_t drawSoundButtonsRevision_ = 0;
    static inline Engine::Connection bootstrapConnection_;

    std::map<const Engine::Button*, Registration> registeredButtons_;
    // What the last full scan saw; while all of it holds, a scan would change nothing.
    struct ScanInputs {
        std::vector<Engine::Button*> buttons;
        uint64_t ancestryRevision = 0;
        uint64_t drawSoundButtonsRevision = 0;
    };
    ScanInputs lastScan_;
    Engine::Ref<Engine::AudioSource> audioSource_, mergeAudioSource_, slotChangedAudioSource_, drawAudioSource_,
        tutorialGunTravelAudioSource_, completeAudioSource_, failAudioSource_, gunFireAudioSource_,
        saucerFireAudioSource_, shipImpactAudioSource_, shipDestructionAudioSource_, backgroundMusicAudioSource_;
    bool backgroundMusicPausedByPanel_ = false;
    float nextButtonScanTime_ = 0.f, nextAllowedSoundTime_ = 0.f, nextAllowedMergeSoundTime_ = 0.f,
          nextAllowedSlotChangedSoundTime_ = 0.f, nextAllowedDrawSoundTime_ = 0.f, nextAllowedGunFireSoundTime_ = 0.f,
          nextAllowedSaucerFireSoundTime_ = 0.f, nextAllowedShipImpactSoundTime_ = 0.f;
    Engine::Connection sceneLoadedConnection_;
};

}  // namespace Quillfen::UI
