#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/Audio/AudioClip.h"

namespace Engine::Detail {

// Mixes playing clips into a stereo float buffer. The main thread starts, changes and stops
// voices; the audio thread calls Mix. Voices never free their clip on the audio thread.
class VoiceMixer {
public:
    static constexpr int kMaxVoices = 64;

    explicit VoiceMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) {}

    // Returns a voice id, or 0 when the clip is empty or every voice is busy.
    uint32_t Start(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop, float gain, float pitch);
    void Set(uint32_t id, float gain, float pitch, bool paused, bool loop);
    void Stop(uint32_t id);
    void StopAll();
    // Whether the voice still has samples to play (false once a one-pass clip ran out).
    bool IsSounding(uint32_t id) const;

    // Writes frames of interleaved stereo into out (2 x frames floats), clamped to -1..1.
    void Mix(float* out, int frames);

    int outputRate() const { return outputRate_; }
    uint64_t framesMixed() const { return framesMixed_.load(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        uint32_t id = 0;
        double position = 0;  // in clip frames
        float gain = 0;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        bool sounding = false;
    };
    Voice* Find(uint32_t id);
    const Voice* Find(uint32_t id) const;

    int outputRate_;
    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    uint32_t nextSerial_ = 0;
    std::atomic<uint64_t> framesMixed_{0};
};

}  // namespace Engine::Detail
