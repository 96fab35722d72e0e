// Drives the snapshot reader's fuzz entry point without libFuzzer: the corpus as checked in, then
// seeded mutations of it (bit flips, cuts, splices, random bytes). QUILLFEN_FUZZ_RUNS sets the count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/Core/Debug.h"
#include "tests/fuzz/SnapshotReaderFuzz.cpp"

namespace {

std::vector<std::string> Corpus() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLFEN_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

void Feed(const std::string& text) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

TEST(SnapshotReaderFuzzReplay, CorpusAndMutationsNeverCrashAndAcceptedOnesRoundTrip) {
    const bool console = Engine::Debug::ConsoleEnabled();
    Engine::Debug::SetConsoleEnabled(false);
    const auto corpus = Corpus();
    ASSERT_FALSE(corpus.empty());
    for (const auto& text : corpus) Feed(text);

    const char* runsText = std::getenv("QUILLFEN_FUZZ_RUNS");
    const int runs = runsText && std::atoi(runsText) > 0 ? std::atoi(runsText) : 3000;
    std::mt19937 random(20261226);
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int i = 0; i < runs; ++i) {
        std::string text = corpus[pick(corpus.size())];
        const int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits && !text.empty(); ++e) {
            switch (pick(5)) {
                case 0: text[pick(text.size())] ^= static_cast<char>(1u << pick(8)); break;
                case 1: text.resize(pick(text.size())); break;
                case 2: text.insert(pick(text.size()), 1, static_cast<char>(pick(256))); break;
                case 3: {
                    const std::string& other = corpus[pick(corpus.size())];
                    const size_t from = pick(other.size());
                    text.insert(pick(text.size()), other.substr(from, pick(64)));
                    break;
                }
                default: text.erase(pick(text.size()), pick(32)); break;
            }
        }
        Feed(text);
    }
    Engine::Debug::SetConsoleEnabled(console);
}
