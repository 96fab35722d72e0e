#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Core/Component.h"

namespace Engine {

// Plays clips. Playback state follows the frame clock (real time), so it is the same with or
// without a sound device: a one-pass clip stops playing once its length has gone by.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // playback rate, 0..3; 2 plays twice as fast and an octave up
    bool mute = false;   // silent but still playing
    bool loop = false;
    bool playOnAwake = true;  // starts the clip whenever the source becomes enabled
    float spatialBlend = 0.f;  // 0 = 2D; kept for callers, everything here is heard in 2D
    bool ignoreListenerPause = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Plays clip from the start (from time() when it was set while stopped). Refused while the
    // source is not active and enabled, or without a clip.
    void Play();
    // Stops the clip and every one-shot; time returns to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays another clip over whatever plays, at this source's volume times volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.f);

    // The clip or a one-shot is playing and not paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the clip, seconds.
    float time() const { return static_cast<float>(main_.position); }
    void SetTime(float seconds);

    // The gain heard now: volume, mute, mixer groups and the listener's volume.
    float EffectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Advances every playing source by real seconds (the frame loop passes the frame's).
    static void UpdateAll(double unscaledDeltaTime);

    // Every clip that starts (Play or PlayOneShot), with its source: a recording of what a player
    // would hear, for tests and tools. Muted sources are reported too; `mute` tells them apart.
    using PlayObserver = std::function<void(const AudioSource& source, const AudioClip& clip, bool oneShot)>;
    static void SetPlayObserver(PlayObserver observer);

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        float volumeScale = 1.f;
        uint32_t deviceId = 0;
    };
    float ClampedPitch() const;
    bool Advance(Voice& voice, double seconds, bool looping);
    void StartDevice(Voice& voice, bool looping);
    void SyncDevice(Voice& voice) const;
    void StopDevice(Voice& voice);
    void List();
    void Unlist();

    Voice main_;
    bool mainPlaying_ = false;
    bool paused_ = false;
    bool listed_ = false;
    std::vector<Voice> oneShots_;
};

}  // namespace Engine
