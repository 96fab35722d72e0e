/*
 * Keeps each source's playback position on the frame clock and mirrors it to a mixer voice when
 * there is a device. Play and PlayOneShot fill a Voice, start it on the mixer and list the source;
 * UpdateAll then moves listed sources forward, drops finished voices, pushes the current settings
 * out and unlists sources with nothing left. The position kept here decides when a clip ends, so a
 * deviceId of 0 costs only the sound. The list is given bare pointers, so a source has to pass
 * through Stop, which unlists it, before it goes away.
 */
#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/FrameHook.h"
#include "engine/Animation/FrameList.h"
#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Core/Time.h"

namespace Engine {

namespace {

constexpr size_t kMaxOneShots = 16;

AudioSource::PlayObserver& playObserver() {
    static AudioSource::PlayObserver observer;
    return observer;
}

Detail::FrameList<AudioSource>& Playing() {
    static Detail::FrameList<AudioSource> sources;
    return sources;
}

void Tick() { AudioSource::UpdateAll(Time::unscaledDeltaTime); }

Detail::PersistentFrameHook& Hook() {
    static Detail::PersistentFrameHook hook(FramePhase::EndOfFrame, &Tick);
    return hook;
}

float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

}  // namespace

float AudioSource::ClampedPitch() const { return std::isfinite(pitch) ? std::clamp(pitch, 0.f, 3.f) : 1.f; }

float AudioSource::EffectiveVolume() const {
    if (mute) return 0.f;
    float gain = Unit(volume) * Unit(AudioListener::volume);
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->EffectiveVolume();
    return gain;
}

// Returns false once the voice is finished. In a 2 s clip at 1.9 s, a step of 0.2 s at pitch 1
// reaches 2.1: a looping voice wraps to 0.1, a one-pass voice ends. An empty clip ends even when
// looping, which also keeps fmod from a zero divisor.
bool AudioSource::Advance(Voice& voice, double seconds, bool looping) {
    double length = voice.clip ? voice.clip->length() : 0.0;
    if (length <= 0) return false;
    voice.position += seconds * ClampedPitch();
    if (voice.position < length) return true;
    if (!looping) return false;
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioSource::StartDevice(Voice& voice, bool looping) {
    StopDevice(voice);
    if (Detail::VoiceMixer* mixer = AudioDevice::Mixer()) {
        voice.deviceId = mixer->Start(voice.clip, voice.position, looping, EffectiveVolume() * voice.volumeScale, ClampedPitch());
        // The mixer starts voices unpaused, so this passes on a pause already in force, as when a
        // one-shot begins on a paused source.
        SyncDevice(voice);
    }
}

void AudioSource::SyncDevice(Voice& voice) const {
    if (voice.deviceId == 0) return;
    if (Detail::VoiceMixer* mixer = AudioDevice::Mixer()) {
        bool held = paused_ || (AudioListener::pause && !ignoreListenerPause);
        // Only the main voice can loop, and it is told apart by its address. Reading loop afresh
        // lets a change reach a clip that is already playing.
        bool looping = &voice == &main_ && loop;
        mixer->Set(voice.deviceId, EffectiveVolume() * Unit(voice.volumeScale), ClampedPitch(), held, looping);
    }
}

void AudioSource::StopDevice(Voice& voice) {
    if (voice.deviceId == 0) return;
    if (Detail::VoiceMixer* mixer = AudioDevice::Mixer()) mixer->Stop(voice.deviceId);
    voice.deviceId = 0;
}

void AudioSource::List() {
    if (listed_) return;
    Hook().Ensure();
    listed_ = true;
    Playing().Add(this);
}

void AudioSource::Unlist() {
    if (!listed_) return;
    listed_ = false;
    Playing().Remove(this);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // A clip that is already playing restarts from 0; a stopped one begins where SetTime left it.
    // Stop and a natural end both put the position back to 0.
    double start = mainPlaying_ ? 0.0 : main_.position;
    main_.clip = clip;
    main_.position = std::clamp(start, 0.0, static_cast<double>(clip->length()));
    main_.volumeScale = 1.f;
    mainPlaying_ = clip->length() > 0;
    // Cleared before StartDevice, whose sync would otherwise leave the new voice held.
    paused_ = false;
    if (!mainPlaying_) {
        main_.position = 0;
        return;
    }
    StartDevice(main_, loop);
    List();
    if (playObserver()) playObserver()(*this, *main_.clip, false);
}

void AudioSource::Stop() {
    StopDevice(main_);
    for (Voice& v : oneShots_) StopDevice(v);
    oneShots_.clear();
    mainPlaying_ = false;
    main_.position = 0;
    paused_ = false;
    Unlist();
}

void AudioSource::Pause() {
    // A pause with nothing playing is ignored. PlayOneShot does not clear paused_, so a leftover
    // pause would hold the next one-shot silent until UnPause, Play or Stop.
    if (!mainPlaying_ && oneShots_.empty()) return;
    paused_ = true;
    SyncDevice(main_);
    for (Voice& v : oneShots_) SyncDevice(v);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    SyncDevice(main_);
    for (Voice& v : oneShots_) SyncDevice(v);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot || shot->length() <= 0 || !isActiveAndEnabled()) return;
    // A seventeenth one-shot pushes out the oldest. Its device voice is stopped first, because
    // erasing the entry loses the id.
    if (oneShots_.size() >= kMaxOneShots) {
        StopDevice(oneShots_.front());
        oneShots_.erase(oneShots_.begin());
    }
    Voice v;
    v.clip = std::move(shot);
    v.volumeScale = Unit(volumeScale);
    StartDevice(v, false);
    oneShots_.push_back(std::move(v));
    List();
    if (playObserver()) playObserver()(*this, *oneShots_.back().clip, true);
}

void AudioSource::SetPlayObserver(PlayObserver observer) { playObserver() = std::move(observer); }

bool AudioSource::isPlaying() const { return !paused_ && (mainPlaying_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
    double length = clip ? clip->length() : 0.0;
    main_.position = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
    // The mixer's Set carries no position, so a jump during playback needs a new device voice.
    if (mainPlaying_) StartDevice(main_, loop);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::UpdateAll(double unscaledDeltaTime) {
    double dt = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0 ? unscaledDeltaTime : 0.0;
    Playing().ForEach([dt](AudioSource* s) {
        bool held = s->paused_ || (AudioListener::pause && !s->ignoreListenerPause);
        if (!held) {
            if (s->mainPlaying_ && !s->Advance(s->main_, dt, s->loop)) {
                s->mainPlaying_ = false;
                s->main_.position = 0;
                s->StopDevice(s->main_);
            }
            // The test also stops the device voice of each one-shot that has run out, since its id
            // goes with the entry.
            std::erase_if(s->oneShots_, [&](Voice& v) {
                if (s->Advance(v, dt, false)) return false;
                s->StopDevice(v);
                return true;
            });
        }
        // Volume, pitch, mute and loop are plain fields without setters, so changes to them reach
        // the device here, for held sources too. If the mixer has already given the slot to
        // another voice, the old id matches nothing and the call is ignored.
        s->SyncDevice(s->main_);
        for (Voice& v : s->oneShots_) s->SyncDevice(v);
        if (!s->mainPlaying_ && s->oneShots_.empty()) s->Unlist();
    });
}

}  // namespace Engine
