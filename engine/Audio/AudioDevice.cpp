#include "engine/Audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Core/Application.h"

namespace Engine {

namespace {

struct DeviceState {
    bool tried = false;
    bool open = false;
    Uint16 format = AUDIO_F32SYS;
    int channels = 2;
    std::unique_ptr<Detail::VoiceMixer> mixer;
    std::vector<float> scratch;  // grown on the audio thread only when a larger buffer is asked for
};

// Never destroyed: the audio thread may still call Fill while the process exits.
DeviceState& State() {
    static DeviceState* state = new DeviceState();
    return *state;
}

void Fill(void* /*userdata*/, Uint8* stream, int len) {
    DeviceState& s = State();
    int bytesPerSample = SDL_AUDIO_BITSIZE(s.format) / 8;
    int frameBytes = bytesPerSample * s.channels;
    if (frameBytes <= 0 || !s.mixer) return;
    int frames = len / frameBytes;
    if (s.scratch.size() < static_cast<size_t>(frames) * 2) s.scratch.resize(static_cast<size_t>(frames) * 2);
    s.mixer->Mix(s.scratch.data(), frames);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < s.channels; ++c) {
            float v = s.scratch[f * 2 + std::min(c, 1)];
            Uint8* at = stream + static_cast<size_t>(f) * frameBytes + static_cast<size_t>(c) * bytesPerSample;
            if (s.format == AUDIO_F32SYS) {
                SDL_memcpy(at, &v, sizeof v);
            } else if (s.format == AUDIO_S16SYS) {
                auto sample = static_cast<Sint16>(v * 32767.f);
                SDL_memcpy(at, &sample, sizeof sample);
            } else {
                SDL_memset(at, 0, static_cast<size_t>(bytesPerSample));
            }
        }
    }
}

}  // namespace

bool AudioDevice::Open() {
    DeviceState& s = State();
    if (s.tried) return s.open;
    s.tried = true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) return false;
    int frequency = 44100;
    if (Mix_QuerySpec(&frequency, &s.format, &s.channels) == 0 || s.channels < 1 ||
        (s.format != AUDIO_F32SYS && s.format != AUDIO_S16SYS)) {
        Mix_CloseAudio();
        return false;
    }
    s.mixer = std::make_unique<Detail::VoiceMixer>(frequency);
    Mix_HookMusic(&Fill, nullptr);
    s.open = true;
    // The device's thread ends before the process does: a thread still running at exit trips
    // the leak checker's scan of the stopped process.
    std::atexit([] { Mix_CloseAudio(); });
    return true;
}

bool AudioDevice::IsOpen() { return State().open; }

Detail::VoiceMixer* AudioDevice::Mixer() {
    // Headless runs (servers, fast simulation) make no sound at all.
    if (Application::isHeadless && !State().open) return nullptr;
    return Open() ? State().mixer.get() : nullptr;
}

}  // namespace Engine
