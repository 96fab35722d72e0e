/*
 * Checks when the button sound controller plays, drops, mutes or stops a sound, by recording every
 * clip that starts and by reading the state of the audio sources. Attach builds the scene's
 * sources, starts the music, clears the recording and then attaches the controller, which lands on
 * the object that holds the click source. Buttons made before Attach are registered at once, while
 * later ones wait for a rescan. Several sounds are rate limited, so tests run frames between calls
 * to tell a limit from a refusal.
 */
#include <gtest/gtest.h>

#include "engine/Audio/AudioSource.h"
#include "engine/Audio/SynthClips.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/UIButtonSoundController.h"
#include "support/WorldFixture.h"

namespace {

using Engine::AudioSource;
using Engine::GameObject;
using Quillfen::UI::UIButtonSoundController;

// The scene's sources, a recording of every clip that starts, and the controller attached the way
// the load-time hook does it.
class UIButtonSoundControllerTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The observer captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        AudioSource::SetPlayObserver([this](const AudioSource& source, const Engine::AudioClip& clip, bool) {
            // A start on a muted source is recorded too, with a prefix. An empty list therefore
            // means that nothing was started, not merely that nothing could be heard.
            heard.push_back(source.mute ? "(muted) " + clip.name() : clip.name());
        });
    }
    void TearDown() override {
        // Lifts the suppression while the sources still exist, so a test that ends with a panel
        // open does not leave it on for the next one.
        UIButtonSoundController::SetGameplayPanelAudioSuppressed(false);
        AudioSource::SetPlayObserver({});
        WorldFixture::TearDown();
    }
    AudioSource* Source(const std::string& object, std::shared_ptr<Engine::AudioClip> clip) {
        auto* source = GameObject::Create(object)->AddComponent<AudioSource>();
        // Keeps a source from starting by itself, so the recorded clips are those that were asked
        // for.
        source->playOnAwake = false;
        source->clip = std::move(clip);
        return source;
    }
    Engine::Button* MakeButton(const std::string& name) {
        return GameObject::CreateWith<Engine::RectTransform>(name)->AddComponent<Engine::Button>();
    }
    // Returns the controller, or null if none was attached. The sources have to exist before the
    // attach call, which looks for the click source among them.
    UIButtonSoundController* Attach() {
        click = Source("Click Audio", Engine::SynthClips::Pop("Pop 6"));
        merge = Source("Merge Audio", Engine::SynthClips::Coin("Prize Wheel Spin 2 Reward"));
        complete = Source("completeAudio", Engine::SynthClips::Fanfare("Fanfare"));
        fail = Source("FailAudio", Engine::SynthClips::FailSting("Fail"));
        gun = Source("GunFire", Engine::SynthClips::Shot("Shot"));
        music = Source("Background Music", Engine::SynthClips::MusicLoop("Music"));
        music->loop = true;
        music->Play();
        // The music's own start was recorded, so the list is emptied to let each test count from
        // zero.
        heard.clear();
        UIButtonSoundController::AttachToConfiguredSource();
        return UIButtonSoundController::Instance();
    }
    std::vector<std::string> heard;
    AudioSource *click = nullptr, *merge = nullptr, *complete = nullptr, *fail = nullptr, *gun = nullptr, *music = nullptr;
};

TEST_F(UIButtonSoundControllerTest, EveryPlainButtonClicksOnceWithinItsRateLimit) {
    auto* plain = MakeButton("Play Button");
    // A merge button gets no plain click. The capitals here and the "Merge All" further down show
    // that the match on the name ignores case.
    auto* mergeToggle = MakeButton("Drone Auto MERGE");
    auto* gacha = MakeButton("Gun Gacha");
    auto* controller = Attach();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject(), click->gameObject());
    EXPECT_TRUE(controller->IsRegistered(plain));
    EXPECT_FALSE(controller->IsRegistered(mergeToggle));
    EXPECT_TRUE(controller->IsRegistered(gacha));
    UIButtonSoundController::ReserveDrawSoundButton(gacha);  // reserved after it was registered
    EXPECT_FALSE(controller->IsRegistered(gacha));

    plain->onClick.Invoke();
    plain->onClick.Invoke();  // within 0.04 s: dropped
    mergeToggle->onClick.Invoke();
    gacha->onClick.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"Pop 6"}));
    // 0.05 s is just past the 0.04 s limit, so the next click is heard.
    RunFrames(1, 0.05);
    plain->onClick.Invoke();
    EXPECT_EQ(heard.size(), 2u);

    // A button made at run time clicks after the next rescan.
    auto* late = MakeButton("Inventory Card");
    EXPECT_FALSE(controller->IsRegistered(late));
    // One frame of 0.3 s is long enough for the periodic rescan to run and find the new button.
    RunFrames(1, 0.3);
    EXPECT_TRUE(controller->IsRegistered(late));
    controller->RegisterSceneButtons();
    late->onClick.Invoke();
    EXPECT_EQ(heard.size(), 3u);  // one listener, not two

    // A registered button renamed into a merge button loses its click at the next scan, and gets
    // it back, once, when it is renamed again.
    late->gameObject()->SetName("Merge All");
    controller->RegisterSceneButtons();
    EXPECT_FALSE(controller->IsRegistered(late));
    late->gameObject()->SetName("Inventory Card");
    controller->RegisterSceneButtons();
    // The second scan finds the button already registered and must leave its listener as it is.
    controller->RegisterSceneButtons();
    // Moves past the 0.04 s limit since the last click, so a missing sound could only mean a
    // missing listener.
    RunFrames(1, 0.05);
    late->onClick.Invoke();
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(UIButtonSoundControllerTest, SoundOffSilencesEffectsAndMusicKeepsItsOwnPreference) {
    auto* button = MakeButton("Button");
    Attach();
    UIButtonSoundController::PlayBattleResultSound(true);
    EXPECT_TRUE(complete->isPlaying());
    UIButtonSoundController::SetSoundEnabled(false);
    EXPECT_TRUE(click->mute && complete->mute && gun->mute);
    EXPECT_FALSE(complete->isPlaying());  // stopped at the switch
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(music->isPlaying());
    // Drops the fanfare recorded before the switch, so anything in the list from here on was
    // started with sound off.
    heard.clear();
    button->onClick.Invoke();
    UIButtonSoundController::PlayMergeSuccessSound();
    UIButtonSoundController::PlayBattleResultSound(false);
    UIButtonSoundController::PlayGunFireSound();
    EXPECT_TRUE(heard.empty());

    // Music off mutes it in place; on again unmutes it without a restart.
    RunFrames(1, 0.5);
    const float position = music->time();
    UIButtonSoundController::SetMusicEnabled(false);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(music->isPlaying());
    UIButtonSoundController::SetMusicEnabled(true);
    EXPECT_FALSE(music->mute);
    EXPECT_FLOAT_EQ(music->time(), position);
    EXPECT_TRUE(heard.empty());
    // The default passed here is 1, so reading 0 proves that the choice was stored.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(UIButtonSoundController::SoundPreferenceKey, 1), 0);
}

TEST_F(UIButtonSoundControllerTest, OpenPanelsPauseTheMusicAndRefuseBattleSounds) {
    Attach();
    UIButtonSoundController::PlayGunFireSound();
    EXPECT_TRUE(gun->isPlaying());
    UIButtonSoundController::SetGameplayPanelAudioSuppressed(true);
    EXPECT_TRUE(music->isPaused());
    EXPECT_FALSE(gun->isPlaying());
    heard.clear();
    // A shot was played just before the panel opened. 0.2 s takes the next one past the gun's rate
    // limit, so its refusal comes from the open panel alone.
    RunFrames(1, 0.2);
    UIButtonSoundController::PlayGunFireSound();
    UIButtonSoundController::PlayShipImpactSound(Engine::SynthClips::Click("Impact"));
    UIButtonSoundController::PlayBattleResultSound(true);  // not a battle sound
    UIButtonSoundController::PlayMergeSuccessSound();
    // The result and merge sounds still play, in the order they were called, while the shot and
    // the impact leave no trace.
    EXPECT_EQ(heard, (std::vector<std::string>{"Fanfare", "Prize Wheel Spin 2 Reward"}));
    UIButtonSoundController::SetGameplayPanelAudioSuppressed(false);
    EXPECT_FALSE(music->isPaused());

    // Music the player had paused before is not resumed by the panel closing.
    music->Pause();
    UIButtonSoundController::SetGameplayPanelAudioSuppressed(true);
    UIButtonSoundController::SetGameplayPanelAudioSuppressed(false);
    EXPECT_TRUE(music->isPaused());
}

TEST_F(UIButtonSoundControllerTest, ResultAndGunFireRestartWithinTheirLimits) {
    Attach();
    UIButtonSoundController::PlayBattleResultSound(false);
    EXPECT_TRUE(fail->isPlaying());
    // The second result stops the first, so the two never sound together, and the new one starts
    // from its beginning.
    UIButtonSoundController::PlayBattleResultSound(true);
    EXPECT_FALSE(fail->isPlaying());
    EXPECT_TRUE(complete->isPlaying());
    EXPECT_FLOAT_EQ(complete->time(), 0.f);

    heard.clear();
    UIButtonSoundController::PlayGunFireSound();
    RunFrames(1, 0.05);
    UIButtonSoundController::PlayGunFireSound();  // 0.05 s later: dropped
    // This makes 0.11 s since the shot that played, which is enough for the next one. Of the three
    // calls the first and the third are heard.
    RunFrames(1, 0.06);
    UIButtonSoundController::PlayGunFireSound();
    EXPECT_EQ(heard, (std::vector<std::string>{"Shot", "Shot"}));
    UIButtonSoundController::SetSoundEnabled(false);
    UIButtonSoundController::StopGunFireSound();  // stops whatever the preferences
    EXPECT_FALSE(gun->isPlaying());
}

TEST_F(UIButtonSoundControllerTest, TutorialTravelPitchFollowsTheFlight) {
    Attach();
    // Pitch is the clip's length divided by the flight time, so that the sound ends with the
    // flight: 52920 samples at 44100 Hz last 1.2 s, and 1.2 / 0.6 gives 2. A 4 s clip would need
    // 6.67 and is held at 3, and a 0.03 s clip would need 0.05 and is raised to 0.1. A flight time
    // of 0 gives the normal pitch of 1.
    const struct {
        int samples;
        float travel, pitch;
    } cases[] = {{52920, 0.6f, 2.f}, {176400, 0.6f, 3.f}, {1323, 0.6f, 0.1f}, {52920, 0.f, 1.f}};
    for (const auto& c : cases) {
        UIButtonSoundController::PlayTutorialGunTravelSound(Engine::AudioClip::Create("Travel", c.samples, 1, 44100), c.travel);
        EXPECT_NEAR(UIButtonSoundController::Instance()->tutorialGunTravelAudioSource()->pitch, c.pitch, 1e-4) << c.samples;
    }
    EXPECT_FLOAT_EQ(UIButtonSoundController::Instance()->tutorialGunTravelAudioSource()->volume, 0.55f);
}

TEST_F(UIButtonSoundControllerTest, WithoutAClickSourceEverythingIsSilentButPreferencesStore) {
    // A source exists, but it is not the click source, so the attach finds nothing to use and
    // leaves no instance.
    Source("Other", Engine::SynthClips::Click("Tick"));
    UIButtonSoundController::AttachToConfiguredSource();
    EXPECT_EQ(UIButtonSoundController::Instance(), nullptr);
    UIButtonSoundController::PlayMergeSuccessSound();
    UIButtonSoundController::PlayGunFireSound();
    UIButtonSoundController::PlayShipDestructionSound(Engine::SynthClips::Click("Boom"));
    UIButtonSoundController::SetMusicEnabled(false);
    EXPECT_TRUE(heard.empty());
    // Running without a controller is also quiet in the log: the calls return without a warning.
    EXPECT_TRUE(logs->Lines().empty());
    // The music preference was changed with no controller present, so storing it does not depend
    // on one.
    EXPECT_FALSE(UIButtonSoundController::MusicEnabled());
    EXPECT_TRUE(UIButtonSoundController::SoundEnabled());  // absent reads as on
}

}  // namespace
