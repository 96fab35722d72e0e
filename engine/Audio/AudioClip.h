#pragma once
#include <memory>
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
    const std::vector<float>& data() const { return data_; }

private:
    AudioClip() = default;
    std::string name_;
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<float> data_;
};

}  // namespace Engine
