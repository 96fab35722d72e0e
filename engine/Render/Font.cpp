/*
 * Opens font files through SDL_ttf on demand and measures text with them. The measuring functions
 * get their handle from Get, which opens each size and style once and remembers the outcome,
 * failures included. Without a handle they fall back to estimates based on the pixel size. Handles
 * belong to the Font and are closed with it.
 */
#include "engine/Render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "engine/Core/Debug.h"

namespace Engine {

namespace {
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    return TTF_Init() == 0;
}

std::string FindFontFile(const char* file) {
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"}) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        // The error_code form treats a failed lookup as not found instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}

std::atomic<uint64_t> g_nextFontId{1};

int CodepointCount(const std::string& s) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte character counts
    // once.
    return int(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

Font::Font(std::string regularPath, std::string boldPath)
    : regular_(std::move(regularPath)), bold_(std::move(boldPath)), id_(g_nextFontId.fetch_add(1)) {
    // Reads regular_, since regularPath has already been moved from.
    name = std::filesystem::path(regular_).stem().string();
}

Font::~Font() {
    // After TTF_Quit the handles must not be closed any more, and the static Default font may live
    // that long.
    if (!TTF_WasInit()) return;
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font =
        std::make_shared<Font>(FindFontFile("DejaVuSans.ttf"), FindFontFile("DejaVuSans-Bold.ttf"));
    return font;
}

bool Font::isLoaded() const { return !regular_.empty() && std::filesystem::exists(regular_); }

TTF_Font* Font::Get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (EnsureTtf()) {
        const std::string& path = bold && !bold_.empty() ? bold_ : regular_;
        f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
        // Without a bold file, the regular one is emboldened by the library.
        if (f && bold && bold_.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    if (!f && !warned_) {
        warned_ = true;
        Debug::LogWarning("Font '" + regular_ + "' could not be opened; text will not be drawn.");
    }
    // A null is stored too, so a file that failed is not tried again for this size and style.
    open_[key] = f;
    return f;
}

float Font::Width(const std::string& utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0.f;
    int w = 0, h = 0;
    if (TTF_Font* f = Get(pixelSize, bold); f && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0) return float(w);
    // Four characters at size 20 are estimated at 0.55 * 20 * 4 = 44.
    return 0.55f * float(std::clamp(pixelSize, 1, 512)) * float(CodepointCount(utf8));
}

float Font::Advance(uint32_t codepoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The clamped size needs 10 bits (512 is bit 9) and the bold flag one, so the codepoint starts
    // at bit 11 and no two keys collide. A size limit above 1023 would need a wider shift.
    uint64_t key = uint64_t(codepoint) << 11 | uint64_t(pixelSize) << 1 | uint64_t(bold);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float advance = 0.55f * float(pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_Font* f = Get(pixelSize, bold); f && TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &adv) == 0)
        advance = float(adv);
    advances_[key] = advance;
    return advance;
}

float Font::LineHeight(int pixelSize, bool bold) {
    if (TTF_Font* f = Get(pixelSize, bold)) return float(TTF_FontLineSkip(f));
    return 1.2f * float(std::clamp(pixelSize, 1, 512));
}

}  // namespace Engine
