/*
 * Drives VoiceMixer without an audio device: clips of known samples go in through Start, and Mix
 * is called by hand to fill a buffer. With mixer and clips at 1000 frames per second, one frame is
 * one millisecond, so positions can be worked out exactly. The ids that Start returns are then
 * used to change, stop or query a voice.
 */
#include "engine/Audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Audio/AudioClip.h"

using namespace Engine;
using Engine::Detail::VoiceMixer;

namespace {

std::shared_ptr<AudioClip> Constant(float value, int frames, int rate = 1000) {
    return AudioClip::FromSamples("c", std::vector<float>(static_cast<size_t>(frames), value), rate);
}

std::vector<float> Render(VoiceMixer& mixer, int frames) {
    // The output is interleaved stereo, two floats per frame. Filling it with 9 exposes any sample
    // that Mix leaves untouched or merely adds to.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 9.f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixerTest, MixesVoicesAtTheirGainIntoBothChannelsAndClamps) {
    VoiceMixer mixer(1000);
    uint32_t a = mixer.Start(Constant(0.5f, 100), 0, false, 0.5f, 1.f);
    ASSERT_NE(a, 0u);
    auto out = Render(mixer, 4);
    for (float v : out) EXPECT_FLOAT_EQ(v, 0.25f);
    mixer.Start(Constant(1.f, 100), 0, false, 1.f, 1.f);
    // The first voice still gives 0.5 x 0.5 = 0.25, and the second adds 1.
    out = Render(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 1.f);  // 1.25 clamped
    mixer.StopAll();
    out = Render(mixer, 2);
    for (float v : out) EXPECT_FLOAT_EQ(v, 0.f);
}

TEST(VoiceMixerTest, PitchAndClipRateSetHowFastAClipIsConsumed) {
    struct Case {
        int clipRate;
        float pitch;
        int framesUntilSilent;
    };
    // Each output frame consumes pitch x clipRate / 1000 source frames, so ten source frames last
    // 10, 5, 5 and 20 output frames.
    const Case cases[] = {{1000, 1.f, 10}, {1000, 2.f, 5}, {2000, 1.f, 5}, {1000, 0.5f, 20}};
    for (const Case& c : cases) {
        VoiceMixer mixer(1000);
        uint32_t id = mixer.Start(Constant(0.5f, 10, c.clipRate), 0, false, 1.f, c.pitch);
        auto out = Render(mixer, c.framesUntilSilent);
        EXPECT_GT(out[(c.framesUntilSilent - 1) * 2], 0.f) << c.pitch << " " << c.clipRate;
        // The voice ends within the Mix call that uses up its last frame, not in the one after.
        EXPECT_FALSE(mixer.IsSounding(id));
        out = Render(mixer, 1);
        EXPECT_FLOAT_EQ(out[0], 0.f);
    }
}

TEST(VoiceMixerTest, LoopingWrapsPausingSilencesAndStartOffsetsSkip) {
    VoiceMixer mixer(1000);
    std::vector<float> ramp = {0.1f, 0.2f, 0.3f, 0.4f};
    // An offset of 0.002 s is two frames, so playback begins at 0.3 and wraps to 0.1 on the third
    // output frame.
    uint32_t id = mixer.Start(AudioClip::FromSamples("ramp", ramp, 1000), 0.002, true, 1.f, 1.f);
    auto out = Render(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[2], 0.4f);
    EXPECT_FLOAT_EQ(out[4], 0.1f);
    EXPECT_TRUE(mixer.IsSounding(id));
    // Four frames from index 2 of a four-sample loop lead back to index 2, which is the position
    // the pause has to hold.
    mixer.Set(id, 1.f, 1.f, true, true);
    out = Render(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.f);
    mixer.Set(id, 1.f, 1.f, false, true);
    out = Render(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.3f);  // resumed where it was held
}

TEST(VoiceMixerTest, IdsOfStoppedOrReusedVoicesGoStaleAndTheVoiceLimitHolds) {
    VoiceMixer mixer(1000);
    // Id 0 means no voice was started, here for a null clip and for one without frames.
    EXPECT_EQ(mixer.Start(nullptr, 0, false, 1.f, 1.f), 0u);
    EXPECT_EQ(mixer.Start(Constant(0.f, 0), 0, false, 1.f, 1.f), 0u);
    uint32_t first = mixer.Start(Constant(0.5f, 100), 0, false, 1.f, 1.f);
    mixer.Stop(first);
    uint32_t second = mixer.Start(Constant(0.5f, 100), 0, false, 1.f, 1.f);
    EXPECT_NE(first, second);
    mixer.Stop(first);  // stale: must not stop the new voice
    EXPECT_TRUE(mixer.IsSounding(second));
    // Counting starts at 1 because the second voice already fills a slot. Silent clips take up
    // slots as well.
    for (int i = 1; i < VoiceMixer::kMaxVoices; ++i) EXPECT_NE(mixer.Start(Constant(0.f, 100), 0, false, 1.f, 1.f), 0u);
    EXPECT_EQ(mixer.Start(Constant(0.f, 100), 0, false, 1.f, 1.f), 0u);
}

}  // namespace
