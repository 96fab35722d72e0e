// The snapshot reader's fuzz entry point without libFuzzer: its corpus, then seeded mutations.
#include <gtest/gtest.h>

#define QUILLFEN_FUZZ_REPLAY
#include "tests/fuzz/FuzzReplay.h"
#include "tests/fuzz/SnapshotReaderFuzz.cpp"

TEST(SnapshotReaderFuzzReplay, CorpusAndMutationsNeverCrashAndAcceptedOnesRoundTrip) {
    EXPECT_TRUE(FuzzReplay::Run(QUILLFEN_FUZZ_CORPUS, FuzzSnapshotReader, 20261226));
}
