// The receipt check's fuzz entry point without libFuzzer: its corpus, then seeded mutations.
#include <gtest/gtest.h>

#define QUILLFEN_FUZZ_REPLAY
#include "tests/fuzz/FuzzReplay.h"
#include "tests/fuzz/ReceiptParserFuzz.cpp"

TEST(ReceiptParserFuzzReplay, OnlyASignedPayloadNamingThisPurchaseVerifies) {
    EXPECT_TRUE(FuzzReplay::Run(QUILLFEN_FUZZ_DIR "/corpus-receipt", FuzzReceiptParser, 20261229));
}
