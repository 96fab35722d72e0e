#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Sprite;

// A flip-book: sprite frames shown at a frame rate, once or looping.
class AnimationClip {
public:
    static std::shared_ptr<AnimationClip> Create(std::string name, std::vector<std::shared_ptr<Sprite>> frames,
                                                 float frameRate, bool loop = true);

    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;
    float frameRate = 12.f;
    bool loop = true;

    // Seconds: the explicit length when set, else frames / frame rate; 0 when nothing plays.
    float length() const;
    // A clip may run longer than its frames (the last frame holds) or shorter (frames are cut).
    void SetLength(float seconds);
    int frameCount() const { return static_cast<int>(frames.size()); }
    // The frame shown after this many seconds of play; -1 without frames.
    int FrameAt(double seconds) const;

private:
    float length_ = 0.f;
};

}  // namespace Engine
