#include "engine/Audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Create(std::string name, std::shared_ptr<AudioMixerGroup> parent) {
    std::shared_ptr<AudioMixerGroup> group(new AudioMixerGroup());
    group->name_ = std::move(name);
    group->parent_ = std::move(parent);
    return group;
}

float AudioMixerGroup::EffectiveVolume() const {
    float gain = 1.f;
    // Bounded walk: a cycle cannot be built through the public API, but a long chain stays cheap.
    int depth = 0;
    for (const AudioMixerGroup* g = this; g && depth < 64; g = g->parent_.get(), ++depth) {
        if (g->mute) return 0.f;
        gain *= std::isfinite(g->volume) ? std::clamp(g->volume, 0.f, 1.f) : 0.f;
    }
    return gain;
}

}  // namespace Engine
