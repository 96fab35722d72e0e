#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Core/Clock.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace TestSupport {

// A clean world for each test: empty scene graph and frame time, a virtual clock at a fixed
// date, a seeded shared random generator, a temporary data folder with preferences opened
// there, and every log line captured (the console is kept quiet).
class WorldFixture : public ::testing::Test {
protected:
    // 2025-01-01T00:00:00Z
    static constexpr int64_t kStartTicks = 638712864000000000;
    static constexpr uint32_t kSeed = 12345;

    void SetUp() override;
    void TearDown() override;

    // Runs frames of dt seconds; the virtual clock advances with them.
    void RunFrames(int count, double dt = 1.0 / 60.0);
    void RunSeconds(double seconds, double dt = 1.0 / 60.0);

    // A relaunch: destroys every object and forgets in-memory preferences; files stay.
    void Relaunch();

    const std::filesystem::path& dataDir() const { return data_->path(); }

    std::shared_ptr<Engine::VirtualClock> clock;
    std::unique_ptr<LogCapture> logs;

private:
    std::unique_ptr<TempFolder> data_;
    bool consoleWas_ = true;
};

}  // namespace TestSupport
