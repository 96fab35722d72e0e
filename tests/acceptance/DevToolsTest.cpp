#include <gtest/gtest.h>

#if QUILLFEN_DEV_TOOLS

#include <SDL.h>
#include <SDL_image.h>

#include "support/Process.h"
#include "support/TempFolder.h"

using TestSupport::QuillfenBinary;
using TestSupport::RunProcess;

namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A developer run of every checkpoint against the live game, with the console drawn over it.
TEST(DevTools, CheckpointsRunAgainstTheLiveGameAndTheConsoleIsDrawn) {
    TestSupport::TempFolder folder;
    const std::string shot = (folder.path() / "console.png").string();
    auto r = RunProcess(QuillfenBinary(), {"--headless", "--fast", "--seconds", "9", "--dev-checkpoints", "--dev-console",
                                           "--screenshot", shot, "--window", "540x960", "--data-dir",
                                           (folder.path() / "data").string(), "--cloud-dir", (folder.path() / "cloud").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* done : {"=== StatManager test complete ===", "=== StageManager test complete ===",
                             "=== CombatEngine worked scenarios complete ===", "=== Phase 3 manager tests complete ===",
                             "=== Phase 5 test complete ==="})
        EXPECT_EQ(Count(r.output, done), 1u) << done;
    EXPECT_EQ(Count(r.output, "[OK] Offline earning 1h Stage5 checkpoint"), 1u);
    EXPECT_EQ(Count(r.output, "[OK] SeasonPass Lv3 Free weapon checkpoint"), 1u);
    EXPECT_EQ(Count(r.output, "[PASS] "), 4u);
    // Only the ship defence's instant-run section, which cannot pass, reports a mismatch.
    EXPECT_EQ(Count(r.output, "[MISMATCH]"), 1u) << r.output;
    EXPECT_EQ(Count(r.output, "[MISMATCH] Baseline (Speed100) reward"), 1u);

    // The console's title bar sits at its place in the top-left corner, lighter than the black frame.
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_TRUE(image) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels) + 20 * rgba->pitch + 100 * 4;
    EXPECT_GT(px[2], 80) << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);  // the title bar is blue
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

TEST(DevTools, TheFlagsAreKnownInADeveloperBuild) {
    auto r = RunProcess(QuillfenBinary(), {"--help"});
    EXPECT_NE(r.output.find("--dev-checkpoints"), std::string::npos) << r.output;
}

}  // namespace

#endif
