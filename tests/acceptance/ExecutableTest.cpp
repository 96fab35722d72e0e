#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

namespace {
// Each run gets its own data folder and its own simulated cloud, so runs never see each other.
std::vector<std::string> Isolated(const TestSupport::TempFolder& folder, std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", (folder.path() / "data").string(), "--cloud-dir",
                             (folder.path() / "cloud").string()});
    return args;
}

std::string LineStartingWith(const std::string& output, const std::string& prefix) {
    size_t at = output.find("\n" + prefix);
    if (at == std::string::npos) return {};
    size_t end = output.find('\n', at + 1);
    return output.substr(at + 1, end - at - 1);
}
}  // namespace

TEST(Executable, HeadlessFastRunPrintsProgressAndASummaryAndExitsZero) {
    TestSupport::TempFolder data("exe");
    auto r = RunProcess(QuillfenBinary(), Isolated(data, {"--headless", "--fast", "--seconds", "30", "--seed", "1"}));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.rfind("quillfen: running headless\n", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("quillfen: t=10s"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("quillfen: t=30s"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("quillfen: summary: 1800 frames"), std::string::npos) << r.output;
}

TEST(Executable, WithoutADisplayItSaysItRunsHeadless) {
    TestSupport::TempFolder data("exe");
    auto r = RunProcess("/usr/bin/env",
                        Isolated(data, {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", QuillfenBinary(), "--fast", "--frames", "5"}));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.rfind("quillfen: no display found, running headless\n", 0), 0u) << r.output;
}

TEST(Executable, AutoplayPlaysBattlesSavesAndTwoRunsWithOneSeedAgree) {
    TestSupport::TempFolder first("exe"), second("exe");
    const std::vector<std::string> args{"--headless", "--fast", "--autoplay", "--seconds", "900", "--seed", "7"};
    auto a = RunProcess(QuillfenBinary(), Isolated(first, args));
    auto b = RunProcess(QuillfenBinary(), Isolated(second, args));
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const std::string summaryA = LineStartingWith(a.output, "quillfen: stage ");
    EXPECT_FALSE(summaryA.empty()) << a.output;
    EXPECT_EQ(summaryA, LineStartingWith(b.output, "quillfen: stage "));
    // Battles were won and the money moved.
    EXPECT_EQ(summaryA.find("battles passed 0 "), std::string::npos) << summaryA;
    EXPECT_NE(summaryA.find("upgrades "), std::string::npos) << summaryA;
    EXPECT_TRUE(std::filesystem::exists(first.path() / "data" / "save.sqlite3"));
}

TEST(Executable, ScreenshotIsWrittenAsPng) {
    TestSupport::TempFolder data("exe");
    const auto shot = data.path() / "shot.png";
    auto r = RunProcess(QuillfenBinary(), Isolated(data, {"--headless", "--fast", "--frames", "30", "--window",
                                                          "270x480", "--screenshot", shot.string()}));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::ifstream in(shot, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}
