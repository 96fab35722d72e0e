#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Sample data in memory: interleaved floats in -1..1. Shared by every source that plays it.
class AudioClip {
public:
    // A silent clip of lengthSamples frames; bad counts become an empty clip.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // A mono clip from samples.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int frequency);
    // A mono clip of lengthSamples frames whose samples are made on first use of them; its
    // length is known at once. A run that plays nothing never pays for them.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int lengthSamples, int frequency,
                                               std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    // Frames (samples per channel).
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds; 0 for an empty clip.
    float length() const;

    // Copies out (or in) interleaved samples starting at a frame; false when the range is outside the clip.
    bool GetData(std::span<float> out, int offsetSamples) const;
    bool SetData(std::span<const float> in, int offsetSamples);

    // Interleaved samples, channels() per frame.
    const std::vector<float>& data() const {
        EnsureData();
        return data_;
    }

private:
    AudioClip() = default;
    void EnsureData() const;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    std::string name_;
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    mutable std::vector<float> data_;
};

}  // namespace Engine
