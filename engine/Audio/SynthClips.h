#pragma once
#include <memory>
#include <string>

#include "engine/Audio/AudioClip.h"

namespace Engine {

// The game's sounds, synthesised on first use so no sound files are needed. Mono, 44.1 kHz,
// deterministic (same samples every run). Each call builds a new clip with the given name.
class SynthClips {
public:
    static constexpr int kRate = 44100;

    static std::shared_ptr<AudioClip> Click(std::string name = "Click");          // 30 ms tick
    static std::shared_ptr<AudioClip> Pop(std::string name = "Pop");              // 110 ms bubble pop
    static std::shared_ptr<AudioClip> Shot(std::string name = "Shot");            // 160 ms blaster
    static std::shared_ptr<AudioClip> Coin(std::string name = "Coin");            // two-note chime
    static std::shared_ptr<AudioClip> Whoosh(std::string name = "Whoosh");        // 450 ms air sweep
    static std::shared_ptr<AudioClip> Fanfare(std::string name = "Fanfare");      // rising arpeggio
    static std::shared_ptr<AudioClip> FailSting(std::string name = "Fail");       // falling minor line
    // Eight seconds of music that loops without a seam.
    static std::shared_ptr<AudioClip> MusicLoop(std::string name = "Music Loop");
};

}  // namespace Engine
