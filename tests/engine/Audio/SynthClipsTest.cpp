/*
 * Checks the clips SynthClips makes by reading their samples, then plays one of them through a
 * real audio device. The sample tests go straight to the clip data and need no device. The device
 * test opens one first and skips itself when that fails, then watches the mixer's frame counter to
 * see that audio is being pulled.
 */
#include "engine/Audio/SynthClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <SDL.h>

#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "tests/engine/Animation/FrameDriver.h"

using namespace Engine;

namespace {

TEST(SynthClipsTest, EveryClipIsAudibleBoundedAndAsLongAsPromised) {
    struct Case {
        std::function<std::shared_ptr<AudioClip>()> make;
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {[] { return SynthClips::Click(); }, "Click", 0.02f, 0.05f},
        {[] { return SynthClips::Pop("Pop 6"); }, "Pop 6", 0.05f, 0.2f},
        {[] { return SynthClips::Shot(); }, "Shot", 0.08f, 0.3f},
        {[] { return SynthClips::Coin(); }, "Coin", 0.2f, 0.6f},
        {[] { return SynthClips::Whoosh(); }, "Whoosh", 0.3f, 0.8f},
        {[] { return SynthClips::Fanfare(); }, "Fanfare", 0.8f, 2.f},
        {[] { return SynthClips::FailSting(); }, "Fail", 0.8f, 2.f},
        {[] { return SynthClips::MusicLoop(); }, "Music Loop", 7.9f, 8.1f},
    };
    for (const Case& c : cases) {
        auto clip = c.make();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->frequency(), SynthClips::kRate);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        float peak = 0.f;
        for (float s : clip->data()) {
            // A NaN would slip past the peak check below, because std::max keeps the old peak when
            // the comparison with NaN is false.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        // The lower bound rules out a nearly silent clip; the upper one keeps the peak below full
        // scale at 1.0.
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.96f);
    }
    // The same samples every run.
    EXPECT_EQ(SynthClips::Shot()->data(), SynthClips::Shot()->data());
}

TEST(SynthClipsTest, TheMusicLoopHasNoSeam) {
    auto music = SynthClips::MusicLoop();
    const auto& d = music->data();
    // With both ends within 0.02 of zero, the jump from the last sample back to the first stays
    // under 0.04.
    EXPECT_LT(std::abs(d.front()), 0.02f);
    EXPECT_LT(std::abs(d.back()), 0.02f);
}

class AudioDeviceTest : public AnimTest::FrameDriver {};

TEST_F(AudioDeviceTest, TheDeviceMixesWhatASourcePlays) {
    if (!AudioDevice::Open()) GTEST_SKIP() << "no audio device here";
    auto* src = GameObject::Create("Music")->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->loop = true;
    src->clip = SynthClips::MusicLoop();
    uint64_t before = AudioDevice::Mixer()->framesMixed();
    src->Play();
    // The device pulls audio on its own thread; give it real time to ask for a buffer.
    for (int i = 0; i < 200 && AudioDevice::Mixer()->framesMixed() == before; ++i) SDL_Delay(10);
    EXPECT_GT(AudioDevice::Mixer()->framesMixed(), before);
    src->Stop();
}

}  // namespace
