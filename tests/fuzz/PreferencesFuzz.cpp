// libFuzzer target for the preferences file, through the real Open and Save on a scratch folder:
// any bytes are either opened or moved aside unchanged, never a crash; what was opened saves as a
// file that opens and saves again to the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"

namespace {

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        // Shared memory where there is some: Save syncs the file and its folder on every run.
        const std::string base = std::filesystem::is_directory("/dev/shm")
                                     ? std::string("/dev/shm")
                                     : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/quillfen-prefs-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::optional<std::string> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SavedText(const std::filesystem::path& file) {
    if (!Engine::PlayerPrefs::Save()) std::abort();
    auto text = Read(file);
    if (!text) std::abort();
    return *text;
}

int FuzzPreferences(const uint8_t* data, size_t size) {
    using Engine::PlayerPrefs;
    const auto& folder = ScratchFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / PlayerPrefs::FileName;
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out << input;
    }
    if (PlayerPrefs::Open(folder)) {
        const std::string written = SavedText(file);
        PlayerPrefs::Close();
        if (!PlayerPrefs::Open(folder) || SavedText(file) != written) std::abort();
    } else if (Read(folder / (std::string(PlayerPrefs::FileName) + ".damaged")) != input) {
        std::abort();  // a refused file is kept aside byte for byte
    }
    PlayerPrefs::Close();
    return 0;
}

}  // namespace

#ifndef QUILLFEN_FUZZ_REPLAY
// A refused file logs an error line; thousands of them a second would only slow the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetConsoleEnabled(false);
    return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzPreferences(data, size); }
#endif
