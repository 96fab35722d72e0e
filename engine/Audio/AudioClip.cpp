/*
 * Builds clips and copies their samples in and out. Each factory goes through Create, which
 * settles channels, rate and a zeroed buffer, so data_ holds samples_ times channels_ values from
 * then on. A deferred clip keeps its maker until EnsureData runs it; GetData, SetData and the
 * header's data() call that first, so the maker has had its turn before anyone touches the buffer.
 */
#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A clip longer than an hour at 48 kHz stereo is a caller's mistake, not a sound.
constexpr long long kMaxValues = 48000LL * 3600 * 2;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = std::clamp(channels, 1, 8);
    clip->frequency_ = frequency > 0 ? frequency : 44100;
    long long values = static_cast<long long>(std::max(0, lengthSamples)) * clip->channels_;
    // An oversized request becomes an empty clip rather than a shortened one. The frame count is
    // then divided back from the values, so it matches the buffer: 100 stereo frames are 200
    // values, and 200 / 2 is 100 again.
    if (values > kMaxValues) values = 0;
    clip->samples_ = static_cast<int>(values / clip->channels_);
    clip->data_.assign(static_cast<size_t>(values), 0.f);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency) {
    auto clip = Create(std::move(name), 0, 1, frequency);
    if (static_cast<long long>(samples.size()) > kMaxValues) return clip;
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    clip->samples_ = static_cast<int>(samples.size());
    clip->data_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int lengthSamples, int frequency,
                                               std::function<std::vector<float>()> make) {
    auto clip = Create(std::move(name), lengthSamples, 1, frequency);
    if (clip->samples_ > 0) clip->make_ = std::move(make);
    return clip;
}

void AudioClip::EnsureData() const {
    // Threads that arrive together wait here for a single run of the maker. If the maker throws,
    // the flag stays unset and make_ is still held, so the next call tries again.
    std::call_once(made_, [this] {
        if (!make_) return;
        std::vector<float> samples = make_();
        make_ = nullptr;
        // Made as FromSamples would take them; a maker that miscounts leaves the silence.
        if (samples.size() != data_.size()) return;
        for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        data_ = std::move(samples);
    });
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (offsetSamples < 0) return false;
    EnsureData();
    // Offsets count frames while the span counts single values: frame 10 of a stereo clip starts
    // at value 20.
    size_t start = static_cast<size_t>(offsetSamples) * channels_;
    if (start + out.size() > data_.size()) return false;
    std::copy_n(data_.begin() + static_cast<long>(start), out.size(), out.begin());
    return true;
}

bool AudioClip::SetData(std::span<const float> in, int offsetSamples) {
    if (offsetSamples < 0) return false;
    // The maker has to run before the write, or its samples would later replace what is written
    // here.
    EnsureData();
    size_t start = static_cast<size_t>(offsetSamples) * channels_;
    if (start + in.size() > data_.size()) return false;
    for (size_t i = 0; i < in.size(); ++i)
        data_[start + i] = std::isfinite(in[i]) ? std::clamp(in[i], -1.f, 1.f) : 0.f;
    return true;
}

}  // namespace Engine
