// The store ledger's fuzz entry point without libFuzzer: its corpus, then seeded mutations.
#include <gtest/gtest.h>

#define QUILLFEN_FUZZ_REPLAY
#include "tests/fuzz/FuzzReplay.h"
#include "tests/fuzz/StoreLedgerFuzz.cpp"

TEST(StoreLedgerFuzzReplay, AnyLedgerTextReadsWithoutThrowingAndWritesBackClean) {
    EXPECT_TRUE(FuzzReplay::Run(QUILLFEN_FUZZ_DIR "/corpus-ledger", FuzzStoreLedger, 20261229));
}
