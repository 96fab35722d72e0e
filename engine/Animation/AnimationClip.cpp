/*
 * Maps a playback time to a sprite index, using a clip length that is either set explicitly or
 * derived from frame count and rate.
 */
#include "engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, std::vector<std::shared_ptr<Sprite>> frames,
                                                     float frameRate, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->frames = std::move(frames);
    clip->frameRate = frameRate;
    clip->loop = loop;
    return clip;
}

float AnimationClip::length() const {
    if (length_ > 0) return length_;
    if (!(frameRate > 0) || !std::isfinite(frameRate)) return 0.f;
    return static_cast<float>(frames.size()) / frameRate;
}

// Zero, negative or non-finite input stores 0, which makes length() go back to frames divided by
// rate.
void AnimationClip::SetLength(float seconds) { length_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f; }

int AnimationClip::FrameAt(double seconds) const {
    if (frames.empty()) return -1;
    double len = length();
    // Without a usable length, time or rate the first frame shows; -1 is kept for a clip with no
    // frames.
    if (len <= 0 || !std::isfinite(seconds) || !(frameRate > 0) || !std::isfinite(frameRate)) return 0;
    // A hair of slack so that n / rate seconds, summed from frame times, shows frame n, not n - 1.
    double s = seconds + 1e-7;
    double t = loop ? std::fmod(s, len) : std::min(s, len);
    // fmod keeps the sign, so a looping 0.4 s clip at -0.1 s wraps to 0.3 s.
    if (t < 0) t = loop ? t + len : 0.0;
    auto index = static_cast<long long>(std::floor(t * frameRate));
    // With 4 frames at 10 per second and a set length of 1 s, 0.7 s gives index 7, held at 3.
    return static_cast<int>(std::clamp<long long>(index, 0, static_cast<long long>(frames.size()) - 1));
}

}  // namespace Engine
