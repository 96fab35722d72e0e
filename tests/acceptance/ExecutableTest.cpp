#include <gtest/gtest.h>

#include <filesystem>

#include "support/Process.h"
#include "support/TempFolder.h"

using TestSupport::QuillfenBinary;
using TestSupport::RunProcess;

TEST(Executable, BadFlagsGetOneLineNamingTheFlagAndExitCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "--bogus"},
                                           {{"--seconds"}, "--seconds"},
                                           {{"--seconds", "-3"}, "--seconds"},
                                           {{"--frames", "1.5"}, "--frames"},
                                           {{"--window", "0x10"}, "--window"},
                                           {{"--seed", "x"}, "--seed"},
                                           {{"--screenshot", "shot.bmp"}, "--screenshot"}}) {
        auto r = RunProcess(QuillfenBinary(), c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST(Executable, HeadlessFastRunPrintsProgressAndASummaryAndExitsZero) {
    TestSupport::TempFolder data("exe");
    auto r = RunProcess(QuillfenBinary(), {"--headless", "--fast", "--seconds", "30", "--seed", "1", "--data-dir",
                                           data.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.rfind("quillfen: running headless\n", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("quillfen: t=10s"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("quillfen: t=30s"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("quillfen: summary: 1800 frames"), std::string::npos) << r.output;
}

TEST(Executable, WithoutADisplayItSaysItRunsHeadless) {
    TestSupport::TempFolder data("exe");
    auto r = RunProcess("/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", QuillfenBinary(), "--fast",
                                         "--frames", "5", "--data-dir", data.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.rfind("quillfen: no display found, running headless\n", 0), 0u) << r.output;
}
