/*
 * Builds and takes down the engine's global state around each test, and drives frames by hand on a
 * virtual clock. SetUp points the data path and the preferences at a fresh temporary folder, which
 * Relaunch keeps so that saved files can be read back.
 */
#include "support/WorldFixture.h"

#include <cstdlib>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"

namespace TestSupport {

void WorldFixture::SetUp() {
    Engine::Application::Shutdown();
    // Remembered before it is changed, so TearDown can restore it.
    consoleWas_ = Engine::Debug::ConsoleEnabled();
    // QUILLFEN_TEST_LOGS=1 shows the console while debugging a test.
    const char* show = std::getenv("QUILLFEN_TEST_LOGS");
    Engine::Debug::SetConsoleEnabled(show && *show == '1');
    logs = std::make_unique<LogCapture>();
    data_ = std::make_unique<TempFolder>("quillfen-world");
    Engine::Application::persistentDataPath = data_->path();
    Engine::Application::internetReachable = true;
    clock = std::make_shared<Engine::VirtualClock>();
    clock->SetUtcTicks(kStartTicks);
    clock->SetLocalUtcOffsetMinutes(0);
    Engine::Clock::SetCurrent(clock);
    Engine::Random::InitState(kSeed);
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(data_->path());
}

void WorldFixture::TearDown() {
    // Shut down first, while the clock, preferences and folder still exist; the preferences are
    // closed before their folder is deleted.
    Engine::Application::Shutdown();
    Engine::PlayerPrefs::Close();
    Engine::Clock::SetCurrent(nullptr);
    logs.reset();
    data_.reset();
    Engine::Debug::SetConsoleEnabled(consoleWas_);
}

void WorldFixture::RunFrames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so code in the frame already sees the new time.
        clock->AdvanceSeconds(dt);
        Engine::Application::RunFrame(dt);
    }
}

void WorldFixture::RunSeconds(double seconds, double dt) {
    // Rounds to the nearest frame, since a quotient such as 59.999 would otherwise be cut to 59.
    // At 60 frames a second, 0.02 s is 1.2 frames and runs 1.
    int frames = static_cast<int>(seconds / dt + 0.5);
    RunFrames(frames, dt);
}

void WorldFixture::Relaunch() {
    Engine::Application::Shutdown();
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(data_->path());
}

}  // namespace TestSupport
