#pragma once

#include "engine/Audio/VoiceMixer.h"

namespace Engine {

// The sound output: SDL2_mixer's device, fed by our own voice mixer through its music hook
// (SDL_mixer's channels have no per-voice pitch). Opened on first use. Without a device the
// mixer still exists but voices are not started, so playback state stays correct and silent.
class AudioDevice {
public:
    // Tries to open the device once; later calls return the first answer.
    static bool Open();
    static bool IsOpen();
    // The mixer when the device is open, else null.
    static Detail::VoiceMixer* Mixer();
};

}  // namespace Engine
