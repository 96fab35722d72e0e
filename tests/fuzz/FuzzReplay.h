#pragma once
// Drives a fuzz entry point without libFuzzer, so every compiler runs it: the corpus as checked in,
// then seeded mutations of it (bit flips, cuts, splices, random bytes). QUILLFEN_FUZZ_RUNS sets the count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/Core/Debug.h"

namespace FuzzReplay {

using EntryPoint = int (*)(const uint8_t*, size_t);

inline std::vector<std::string> Corpus(const std::filesystem::path& folder) {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

// False when the corpus is missing or empty; the entry point aborts on a failed check.
inline bool Run(const std::filesystem::path& folder, EntryPoint fuzz, uint32_t seed, int defaultRuns = 3000) {
    const bool console = Engine::Debug::ConsoleEnabled();
    Engine::Debug::SetConsoleEnabled(false);
    const auto corpus = Corpus(folder);
    auto feed = [fuzz](const std::string& text) { fuzz(reinterpret_cast<const uint8_t*>(text.data()), text.size()); };
    for (const auto& text : corpus) feed(text);

    const char* runsText = std::getenv("QUILLFEN_FUZZ_RUNS");
    const int runs = runsText && std::atoi(runsText) > 0 ? std::atoi(runsText) : defaultRuns;
    std::mt19937 random(seed);
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int i = 0; i < runs && !corpus.empty(); ++i) {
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
        feed(text);
    }
    Engine::Debug::SetConsoleEnabled(console);
    return !corpus.empty();
}

}  // namespace FuzzReplay
