#pragma once
#include <memory>
#include <string>

namespace Engine {

// A bus that sources route into. Groups nest; a group's gain applies to everything below it.
class AudioMixerGroup {
public:
    static std::shared_ptr<AudioMixerGroup> Create(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

    // Linear gain, 0..1 (clamped where it is used).
    float volume = 1.f;
    bool mute = false;

    // This group's gain times every parent's; 0 when any of them is muted.
    float EffectiveVolume() const;

private:
    AudioMixerGroup() = default;
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
};

}  // namespace Engine
