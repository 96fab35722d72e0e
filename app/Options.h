#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    bool fast = false;
    bool autoplay = false;
    bool offline = false;
    bool help = false;
    bool devCheckpoints = false;  // developer builds only
    bool devConsole = false;      // developer builds only
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> cloudDir;
    std::string connectivityUrl;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    std::optional<uint32_t> seed;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::string> showAd;  // an ad format, see UsageText
    int windowWidth = 1080;
    int windowHeight = 1920;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the flags were good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace App
