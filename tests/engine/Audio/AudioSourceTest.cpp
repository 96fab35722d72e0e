/*
 * Tests audio source playback as a state machine driven by the frame clock: a clip's position
 * advances by frame time, so chosen frames give exact positions. The fixture supplies one source
 * with a one-second clip, and quarter-second frames divide that evenly. Tests call Play, Pause,
 * Stop or change a setting, run frames, then read isPlaying and time. Volume is checked as the
 * computed EffectiveVolume, not as sound.
 */
#include "engine/Audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Core/GameObject.h"
#include "tests/engine/Animation/FrameDriver.h"

using namespace Engine;

namespace {

// One second of silence at 1 kHz: lengths are exact in frames of 0.25 s.
std::shared_ptr<AudioClip> Second(const char* name = "tone") { return AudioClip::Create(name, 1000, 1, 1000); }

// The listener's pause and volume are static and outlive a test, so they are reset at both ends.
class AudioSourceTest : public AnimTest::FrameDriver {
protected:
    void SetUp() override {
        // The base shuts the old world down, so it has to run before the speaker is created.
        FrameDriver::SetUp();
        AudioListener::pause = false;
        AudioListener::volume = 1.f;
        go = GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
        // Playback then starts only when a test asks for it.
        source->playOnAwake = false;
        source->clip = Second();
    }
    void TearDown() override {
        AudioListener::pause = false;
        AudioListener::volume = 1.f;
        FrameDriver::TearDown();
    }
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AOnePassClipStopsOnceItsLengthHasGoneBy) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(3, 0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    Frames(1, 0.25);
    EXPECT_FALSE(source->isPlaying());
    // A finished clip rewinds to 0 and does not rest at its end.
    EXPECT_FLOAT_EQ(source->time(), 0.f);

    source->pitch = 2.f;  // twice as fast: half the time
    source->Play();
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    Frames(1, 0.25);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndPlaysOn) {
    source->loop = true;
    source->Play();
    Frames(5, 0.25);
    EXPECT_TRUE(source->isPlaying());
    // Five frames make 1.25 s, and the loop keeps the 0.25 s beyond the end instead of dropping
    // it.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Play();  // playing again restarts
    EXPECT_FLOAT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopRewinds) {
    source->Play();
    Frames(1, 0.25);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Two seconds is twice the clip's length, so a pause that leaked time would show.
    Frames(8, 0.25);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    // Pausing a stopped source does nothing, so a later UnPause cannot start it.
    source->Pause();
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsEverySourceExceptThoseThatIgnoreIt) {
    AudioSource* ui = go->AddComponent<AudioSource>();
    ui->playOnAwake = false;
    ui->clip = Second();
    ui->ignoreListenerPause = true;
    source->Play();
    ui->Play();
    AudioListener::pause = true;
    Frames(2, 0.25);
    EXPECT_TRUE(source->isPlaying());  // held, not paused
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    EXPECT_FLOAT_EQ(ui->time(), 0.5f);
    AudioListener::pause = false;
    Frames(1, 0.25);
    // Time spent under the listener pause is not made up afterwards: only this one frame counts.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
    // 500 samples at 1000 per second last 0.5 s, which is two frames.
    source->PlayOneShot(AudioClip::Create("blip", 500, 1, 1000));
    EXPECT_TRUE(source->isPlaying());
    // time() reports on the main clip, which a one-shot does not move.
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    Frames(2, 0.25);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->PlayOneShot(Second("long"));
    Frames(1, 0.25);
    source->Stop();  // stops the one-shots too
    EXPECT_FALSE(source->isPlaying());
    // Longer than either sound, so nothing stopped may come back.
    Frames(8, 0.25);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayIsRefusedWithoutAClipOrWhileDisabled) {
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // A clip without samples is refused like a missing one.
    source->clip = AudioClip::Create("empty", 0, 1, 1000);
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    source->clip = Second();
    source->SetEnabled(false);
    // A disabled component refuses both ways of starting. Further down, an inactive object does
    // the same, even though the component itself is enabled.
    source->Play();
    source->PlayOneShot(Second());
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    go->SetActive(false);  // deactivating stops it
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWheneverTheSourceIsEnabled) {
    GameObject* music = GameObject::Create("Background Music");
    // Deactivated before the source is added, so the clip and loop flag are in place when
    // activation starts playback.
    music->SetActive(false);
    auto* src = music->AddComponent<AudioSource>();
    src->clip = Second();
    src->loop = true;
    EXPECT_FALSE(src->isPlaying());
    music->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    Frames(2, 0.25);
    music->SetActive(false);
    music->SetActive(true);
    // Half a second had played; activation starts from the beginning rather than resuming.
    EXPECT_FLOAT_EQ(src->time(), 0.f);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
    source->Play();
    source->mute = true;
    Frames(1, 0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.f);
    source->mute = false;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 1.f);
    // The position kept moving while muted.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, EffectiveVolumeCombinesSourceGroupsAndListener) {
    auto master = AudioMixerGroup::Create("Master");
    // The source feeds SFX, whose parent is Master, so settings on Master must reach the source
    // through the chain.
    auto sfx = AudioMixerGroup::Create("SFX", master);
    struct Case {
        float volume, sfxVolume, masterVolume, listener;
        bool masterMuted;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Expected is the product of the four volumes, as in 0.5 * 0.5 * 0.5 * 1 = 0.125. A source
    // volume of 2 counts as 1, while NaN and negative volumes count as 0. A muted Master silences
    // everything routed through it.
    const Case cases[] = {
        {0.5f, 1.f, 1.f, 1.f, false, 0.5f},  {0.5f, 0.5f, 0.5f, 1.f, false, 0.125f},
        {1.f, 1.f, 1.f, 0.5f, false, 0.5f},  {1.f, 1.f, 1.f, 1.f, true, 0.f},
        {2.f, 1.f, 1.f, 1.f, false, 1.f},    {nan, 1.f, 1.f, 1.f, false, 0.f},
        {1.f, -1.f, 1.f, 1.f, false, 0.f},
    };
    source->outputAudioMixerGroup = sfx;
    for (const Case& c : cases) {
        source->volume = c.volume;
        sfx->volume = c.sfxVolume;
        master->volume = c.masterVolume;
        master->mute = c.masterMuted;
        AudioListener::volume = c.listener;
        EXPECT_FLOAT_EQ(source->EffectiveVolume(), c.expected) << c.volume << " " << c.sfxVolume;
    }
    EXPECT_EQ(sfx->parent(), master);
    EXPECT_EQ(sfx->name(), "SFX");
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceIsSafe) {
    source->loop = true;
    source->Play();
    source->PlayOneShot(Second());
    // Both the looping clip and a one-shot are still running when their owner goes away.
    Object::DestroyImmediate(go);
    Frames(3, 0.25);
    GameObject* other = GameObject::Create("Other");
    auto* next = other->AddComponent<AudioSource>();
    next->playOnAwake = false;
    next->clip = Second();
    next->Play();
    Frames(1, 0.25);
    // A source created afterwards must start fresh and advance by exactly one frame.
    EXPECT_FLOAT_EQ(next->time(), 0.25f);
}

TEST_F(AudioSourceTest, SetTimeSeeksWithinTheClip) {
    source->SetTime(0.5f);
    source->Play();  // a stopped source plays from where it was set
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    // Seeking past the end clamps to the clip's length of 1 s, and NaN falls back to the start.
    source->SetTime(99.f);
    EXPECT_FLOAT_EQ(source->time(), 1.f);
    source->SetTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
}

}  // namespace
