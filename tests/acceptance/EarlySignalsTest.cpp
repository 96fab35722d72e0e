// Quit, background and foreground notices that arrive before the program has got anywhere. The
// child starts with the signal blocked and the test sends it at once, so it is pending from the
// first instruction: what the program does with it once its handlers are installed is what a signal
// in the first moments of a launch meets.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/Process.h"
#include "support/TempFolder.h"

using TestSupport::RunningProcess;

namespace {

// The game, started with the signal blocked.
RunningProcess Headless(const TestSupport::TempFolder& folder, int blocked) {
    return RunningProcess(TestSupport::QuillfenBinary(),
                          {"--headless", "--fast", "--seconds", "600", "--data-dir", (folder.path() / "data").string(),
                           "--cloud-dir", (folder.path() / "cloud").string()},
                          {}, {blocked});
}

double GameSecondsInSummary(const std::string& output) {
    const std::string marker = "frames, ";
    const size_t summary = output.find("quillfen: summary: ");
    if (summary == std::string::npos) return -1;
    const size_t at = output.find(marker, summary);
    return at == std::string::npos ? -1 : std::stod(output.substr(at + marker.size()));
}

}  // namespace

TEST(EarlySignals, AQuitAskedAtTheStartEndsTheRunTheWayAQuitDoes) {
    TestSupport::TempFolder folder("early-quit");
    RunningProcess run = Headless(folder, SIGTERM);
    run.Signal(SIGTERM);
    const auto r = run.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const double played = GameSecondsInSummary(r.output);
    EXPECT_GE(played, 0) << r.output;
    EXPECT_LT(played, 600) << r.output;
}

TEST(EarlySignals, AnEarlyBackgroundIsHonouredAndTheGameGoesOnWhenItComesBack) {
    TestSupport::TempFolder folder("early-pause");
    RunningProcess run = Headless(folder, SIGUSR1);
    run.Signal(SIGUSR1);
    ASSERT_TRUE(run.WaitForLine(TestSupport::LineContaining("quillfen: paused"))) << run.Output();
    EXPECT_EQ(run.Output().find("quillfen: t=10s"), std::string::npos) << run.Output();  // no play while away
    run.Signal(SIGUSR2);
    ASSERT_TRUE(run.WaitForLine(TestSupport::LineContaining("quillfen: resumed"))) << run.Output();
    // In the game proper, a quit saves.
    ASSERT_TRUE(run.WaitForLine(TestSupport::LineContaining("quillfen: t=10s"))) << run.Output();
    run.Signal(SIGTERM);
    const auto r = run.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_LT(GameSecondsInSummary(r.output), 600) << r.output;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / "save.sqlite3"));
}
