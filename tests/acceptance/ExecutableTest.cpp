/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its printed
 * lines and the files it leaves behind. The runs that play append their own data and cloud folders
 * to the arguments, through Isolated or the device lambda, so a result depends on the folders a
 * test chose to share. RunProcess serves the cases that need just the finished output, while
 * RunningProcess serves those that keep two games going at once or send signals in mid-run. The
 * small text helpers cut single lines and fields out of the output for comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <signal.h>

#include "support/Process.h"
#include "support/TempFolder.h"

using TestSupport::QuillfenBinary;
using TestSupport::RunProcess;

// A bad command line must end in exit code 2 with a message that names the flag at fault, so a
// user can tell which of several arguments to mend.
TEST(Executable, BadFlagsGetOneLineNamingTheFlagAndExitCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // The cases cover an unknown flag, a missing value, a negative number, a fraction where a
    // whole count is due, a zero width, a word in place of a number and a file extension other
    // than PNG. Read as width by height, "0x10" is 0 by 10, not a hexadecimal number.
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
        // Counting newlines pins the output to a single finished line: a usage text or a stray log
        // line after the message would fail here.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

namespace {
// Each run gets its own data folder and its own simulated cloud, so runs never see each other.
std::vector<std::string> Isolated(const TestSupport::TempFolder& folder, std::vector<std::string> args) {
    // The folder flags go at the end because args may open with another program's arguments, as in
    // the /usr/bin/env case, where the game's flags have to follow its path.
    args.insert(args.end(), {"--data-dir", (folder.path() / "data").string(), "--cloud-dir",
                             (folder.path() / "cloud").string()});
    return args;
}

// A file that cannot be opened gives an empty string, so the searches made on the result fail as
// ordinary expectations and nothing is thrown.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the first match without its newline, or an empty string. The search includes the newline
// before the prefix, so the very first line of the output is never found. If the last line has no
// newline, end is npos and substr simply stops at the end of the text.
std::string LineStartingWith(const std::string& output, const std::string& prefix) {
    size_t at = output.find("\n" + prefix);
    if (at == std::string::npos) return {};
    size_t end = output.find('\n', at + 1);
    return output.substr(at + 1, end - at - 1);
}
}  // namespace

// Checks the fixed step of the fast clock: 30 game seconds must come out as exactly 1800 frames,
// which is 60 per second, however long the run takes in real time.
TEST(Executable, HeadlessFastRunPrintsProgressAndASummaryAndExitsZero) {
    TestSupport::TempFolder data("exe");
    auto r = RunProcess(QuillfenBinary(), Isolated(data, {"--headless", "--fast", "--seconds", "30", "--seed", "1"}));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Searching backwards from position 0 can match just at the start, so this asks that the
    // notice be the first thing printed.
    EXPECT_EQ(r.output.rfind("quillfen: running headless\n", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("quillfen: t=10s"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("quillfen: t=30s"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("quillfen: summary: 1800 frames"), std::string::npos) << r.output;
}

// Leaves out --headless so that the program has to find out for itself. Running through env with
// both variables unset gives the same result on a desktop machine as on one without a screen.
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
    // Side by side: they share nothing but the machine.
    TestSupport::RunningProcess runA(QuillfenBinary(), Isolated(first, args)), runB(QuillfenBinary(), Isolated(second, args));
    auto a = runA.Wait();
    auto b = runB.Wait();
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    // The comparison rests on this one line of results, not on the whole output. It is checked for
    // being non-empty first, since two missing lines would also compare equal.
    const std::string summaryA = LineStartingWith(a.output, "quillfen: stage ");
    EXPECT_FALSE(summaryA.empty()) << a.output;
    EXPECT_EQ(summaryA, LineStartingWith(b.output, "quillfen: stage "));
    // Battles were won and the money moved.
    EXPECT_EQ(summaryA.find("battles passed 0 "), std::string::npos) << summaryA;
    EXPECT_NE(summaryA.find("upgrades "), std::string::npos) << summaryA;
    EXPECT_TRUE(std::filesystem::exists(first.path() / "data" / "save.sqlite3"));
    // The scripted player went through the screens with taps and a drag: it finished the first-run
    // tutorial (which hides the tabs until then) and claimed the login day that popped up after it.
    const std::string events = FileText(first.path() / "data" / "analytics.jsonl");
    // The failure message is cut to the first 2000 characters because the event log of a
    // 900-second run can be long.
    EXPECT_NE(events.find("\"name\":\"tutorial_complete\""), std::string::npos) << events.substr(0, 2000);
    EXPECT_NE(events.find("\"name\":\"daily_reward_claim\""), std::string::npos) << events.substr(0, 2000);
}

TEST(Executable, ScreenshotIsWrittenAsPngOnEitherRenderer) {
    // The dummy video driver has no GL, so the offscreen frame falls back to the software renderer
    // and says so once; where GL exists the accelerated one draws it without a word.
    for (const std::string driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        TestSupport::TempFolder data("exe");
        const auto shot = data.path() / "shot.png";
        auto r = RunProcess(QuillfenBinary(),
                            Isolated(data, {"--headless", "--fast", "--frames", "30", "--window", "270x480", "--screenshot",
                                            shot.string()}),
                            {"SDL_VIDEODRIVER=" + driver});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_TRUE(std::filesystem::exists(shot));
        std::ifstream in(shot, std::ios::binary);
        // 24 bytes reach just far enough: an 8-byte signature with "PNG" in bytes 1 to 3, then the
        // length and type of the first chunk, then width at 16 and height at 20. The zero fill
        // makes a truncated file fail the comparisons instead of reading stray memory.
        char header[24] = {};
        in.read(header, 24);
        EXPECT_EQ(std::string(header + 1, 3), "PNG");
        // PNG stores its numbers with the high byte first. Each char goes through uint8_t because
        // char may be signed: the height 480 is stored as 00 00 01 E0, giving 256 + 224, while a
        // sign-extended E0 would fill the upper bits with ones.
        auto be32 = [&](int at) {
            return (uint32_t(uint8_t(header[at])) << 24) | (uint32_t(uint8_t(header[at + 1])) << 16) |
                   (uint32_t(uint8_t(header[at + 2])) << 8) | uint32_t(uint8_t(header[at + 3]));
        };
        EXPECT_EQ(be32(16), 270u);
        EXPECT_EQ(be32(20), 480u);
        size_t fallbacks = 0;
        for (size_t at = r.output.find("with the software renderer"); at != std::string::npos;
             at = r.output.find("with the software renderer", at + 1))
            ++fallbacks;
        if (driver == "dummy") {
            EXPECT_EQ(fallbacks, 1u) << r.output;
        } else {
            EXPECT_LE(fallbacks, 1u) << r.output;  // a machine without GL falls back here too
        }
    }
}

namespace {
// "stage 3-4" from a progress or summary line.
std::string StageOf(const std::string& line) {
    // In "quillfen: stage 3-4 battles" the word is found at 10 and the next space at 19, so 19 -
    // 10 - 6 = 3 characters are taken from position 16, giving "3-4". Without the word the result
    // is empty.
    size_t at = line.find("stage ");
    if (at == std::string::npos) return {};
    size_t end = line.find(' ', at + 6);
    return line.substr(at + 6, end - at - 6);
}
}  // namespace

// Three launches in a row: one plays, one reopens the same data folder, and one starts from a new
// data folder with the same cloud. They must run in this order, as each later one reads what the
// first left behind.
TEST(Executable, ProgressSurvivesARelaunchAndReachesASecondDeviceThroughTheCloud) {
    TestSupport::TempFolder folder("exe");
    const std::string cloud = (folder.path() / "cloud").string();
    // Each device name has its own data folder while the cloud folder is common to them. Isolated
    // would not do here, because one TempFolder always gives it the same data folder.
    auto device = [&](const std::string& name, std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--fast", "--data-dir", (folder.path() / name).string(), "--cloud-dir", cloud});
        return RunProcess(QuillfenBinary(), args);
    };
    auto played = device("phone", {"--autoplay", "--seconds", "600", "--seed", "3"});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string reached = StageOf(LineStartingWith(played.output, "quillfen: stage "));
    ASSERT_FALSE(reached.empty()) << played.output;
    // Were the first run still at 1-1, a launch that had loaded nothing could match it and the
    // comparisons below would prove little.
    ASSERT_NE(reached, "1-1");

    // Runs without --autoplay, so the stage in its first progress line comes from what was loaded
    // and not from scripted play.
    auto again = device("phone", {"--seconds", "10"});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(StageOf(LineStartingWith(again.output, "quillfen: t=10s")), reached) << again.output;

    // The tablet's data folder has not been used before, so the stage it reports can have come
    // just from the shared cloud folder.
    auto tablet = device("tablet", {"--seconds", "10"});
    ASSERT_EQ(tablet.exitCode, 0) << tablet.output;
    EXPECT_EQ(StageOf(LineStartingWith(tablet.output, "quillfen: t=10s")), reached) << tablet.output;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "tablet" / "save.sqlite3"));
}

TEST(Executable, OfflineDeviceKeepsPlayingAndSavesLocally) {
    TestSupport::TempFolder data("exe");
    auto r = RunProcess(QuillfenBinary(), Isolated(data, {"--headless", "--fast", "--offline", "--autoplay", "--seconds", "120"}));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "data" / "save.sqlite3"));
    // The local save alone would not show that --offline was obeyed; the absence of account data
    // in the simulated cloud does.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "cloud" / "accounts")) << r.output;
}

// Sends SIGUSR1 for background, SIGUSR2 for foreground and SIGTERM for quit. Waiting for the
// matching line after each of the first two keeps the notices from overlapping.
TEST(Executable, BackgroundAndQuitNoticesReachTheGameAndSave) {
    TestSupport::TempFolder data("exe");
    const auto db = data.path() / "data" / "save.sqlite3";
    // Real time: each notice goes out once the game has shown it heard the one before.
    TestSupport::RunningProcess game(QuillfenBinary(), Isolated(data, {"--headless"}));
    // Holds the first signal back until a progress line names the GamePlay scene, so the pause
    // meets a game in play and not one still loading.
    ASSERT_TRUE(game.WaitForLine([](const std::string& line) {
        return line.rfind("quillfen: t=", 0) == 0 && line.find(" scene GamePlay") != std::string::npos;
    })) << game.Output();
    ASSERT_TRUE(game.Signal(SIGUSR1));
    ASSERT_TRUE(game.WaitForLine("quillfen: paused")) << game.Output();
    // The game heard it before the line: its session checkpoint is written, and so is the save.
    EXPECT_NE(FileText(data.path() / "data" / "analytics.jsonl").find("\"reason\":\"background\""), std::string::npos);
    // Looked for while the game is still paused, before any quit is sent, so the file cannot be
    // the work of the save made on quitting.
    EXPECT_TRUE(std::filesystem::exists(db));
    ASSERT_TRUE(game.Signal(SIGUSR2));
    ASSERT_TRUE(game.WaitForLine("quillfen: resumed")) << game.Output();
    ASSERT_TRUE(game.Signal(SIGTERM));
    auto r = game.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_LT(r.output.find("quillfen: paused\n"), r.output.find("quillfen: resumed\n"));
    EXPECT_NE(r.output.find("quillfen: summary:"), std::string::npos) << r.output;
}
