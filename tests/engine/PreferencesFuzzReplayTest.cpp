// The preferences file's fuzz entry point without libFuzzer: its corpus, then seeded mutations.
#include <gtest/gtest.h>

#define QUILLFEN_FUZZ_REPLAY
#include "tests/fuzz/FuzzReplay.h"
#include "tests/fuzz/PreferencesFuzz.cpp"

TEST(PreferencesFuzzReplay, AFileIsOpenedAndSavesStableOrIsKeptAsideUnchanged) {
    EXPECT_TRUE(FuzzReplay::Run(QUILLFEN_FUZZ_DIR "/corpus-prefs", FuzzPreferences, 20261229, 1000));
    std::filesystem::remove_all(ScratchFolder());
}
