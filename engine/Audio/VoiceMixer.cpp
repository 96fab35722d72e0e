/*
 * Mixes a fixed table of voices into interleaved stereo floats. Start claims a slot and returns an
 * id, Set and Stop act on that id, and Mix, called from the audio device's callback, adds up the
 * sounding voices and moves them forward. One mutex guards the table, so changes land between
 * blocks and not inside one. Clips being let go are moved into locals declared before the lock, so
 * they are released after it opens.
 */
#include "engine/Audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine::Detail {

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

// Takes no lock itself; callers must hold mutex_. The id gives the slot, and comparing the whole
// id rejects one whose slot has since been stopped or reused.
VoiceMixer::Voice* VoiceMixer::Find(uint32_t id) {
    if (id == 0) return nullptr;
    Voice& v = voices_[(id - 1) % kMaxVoices];
    return v.id == id ? &v : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(uint32_t id) const { return const_cast<VoiceMixer*>(this)->Find(id); }

uint32_t VoiceMixer::Start(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop, float gain, float pitch) {
    if (!clip || clip->samples() == 0) return 0;
    std::shared_ptr<const AudioClip> released;  // freed after the lock, on this thread
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        // A voice that has played out keeps its id until its slot is wanted again. Paused voices
        // still count as sounding, so they are not replaced.
        if (v.id != 0 && v.sounding) continue;
        released = std::move(v.clip);
        // Ids carry their slot so lookups need no search; the serial tells reuses apart.
        ++nextSerial_;
        // Adding slot + 1 keeps the id from being 0, which means no voice. If the table had 32
        // slots, slot 4 with serial 3 would give 5 + 96 = 101, and (101 - 1) % 32 leads back to 4.
        // The mask limits the serial to 26 bits so the product fits the id.
        v.id = static_cast<uint32_t>(i + 1) + static_cast<uint32_t>(kMaxVoices) * (nextSerial_ & 0x3ffffff);
        v.clip = std::move(clip);
        double start = std::isfinite(startSeconds) ? std::max(0.0, startSeconds) : 0.0;
        // Positions are in the clip's own frames: 0.5 s at 44100 Hz is frame 22050. A start at or
        // past the end still gets an id, but the voice is never sounding.
        v.position = std::min(start * v.clip->frequency(), static_cast<double>(v.clip->samples()));
        v.loop = loop;
        v.gain = std::clamp(Finite(gain, 0.f), 0.f, 1.f);
        v.pitch = std::clamp(Finite(pitch, 1.f), 0.f, 3.f);
        v.paused = false;
        v.sounding = v.position < v.clip->samples();
        return v.id;
    }
    // With every slot sounding the new voice is refused; none is cut off to make room.
    return 0;
}

void VoiceMixer::Set(uint32_t id, float gain, float pitch, bool paused, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->gain = std::clamp(Finite(gain, 0.f), 0.f, 1.f);
        v->pitch = std::clamp(Finite(pitch, 1.f), 0.f, 3.f);
        v->paused = paused;
        v->loop = loop;
    }
}

void VoiceMixer::Stop(uint32_t id) {
    // Locals are destroyed in reverse order, so the lock opens before this last reference can free
    // the clip's samples.
    std::shared_ptr<const AudioClip> released;
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        released = std::move(v->clip);
        *v = Voice{};
    }
}

void VoiceMixer::StopAll() {
    std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kMaxVoices; ++i) {
        released[i] = std::move(voices_[i].clip);
        voices_[i] = Voice{};
    }
}

bool VoiceMixer::IsSounding(uint32_t id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->sounding;
}

void VoiceMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            if (v.id == 0 || !v.sounding || v.paused || !v.clip) continue;
            // For a deferred clip, this is where its samples are made if nothing has asked for
            // them yet.
            const std::vector<float>& data = v.clip->data();
            const int channels = v.clip->channels();
            const double count = v.clip->samples();
            // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device at pitch 2 steps
            // by exactly 1. Pitch 0 holds the voice on one frame.
            const double step = static_cast<double>(v.clip->frequency()) / outputRate_ * v.pitch;
            // A sounding voice has its position below count, which keeps i0 inside the data; the
            // check after each step restores that before the next read.
            for (int f = 0; f < frames && v.sounding; ++f) {
                // Linear interpolation between neighbouring frames; the loop point wraps to the start.
                auto i0 = static_cast<size_t>(v.position);
                double frac = v.position - static_cast<double>(i0);
                size_t i1 = i0 + 1 < static_cast<size_t>(count) ? i0 + 1 : (v.loop ? 0 : i0);
                float l0 = data[i0 * channels], l1 = data[i1 * channels];
                // Mono goes to both sides; of a clip with more than two channels, only the first
                // two are heard.
                float r0 = channels > 1 ? data[i0 * channels + 1] : l0;
                float r1 = channels > 1 ? data[i1 * channels + 1] : l1;
                out[f * 2] += v.gain * static_cast<float>(l0 + (l1 - l0) * frac);
                out[f * 2 + 1] += v.gain * static_cast<float>(r0 + (r1 - r0) * frac);
                v.position += step;
                // A loop keeps the overshoot so its timing does not drift: in a 100-frame clip,
                // 100.5 becomes 0.5. The remainder also covers a step longer than the clip.
                if (v.position >= count) {
                    if (v.loop)
                        v.position = std::fmod(v.position, count);
                    else
                        v.sounding = false;
                }
            }
        }
    }
    // Voices can add up past full scale. The device callback multiplies these values by 32767 for
    // 16-bit output, so they have to stay within -1..1 to fit.
    for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
    framesMixed_ += static_cast<uint64_t>(frames);
}

}  // namespace Engine::Detail
