#include "game/Art/ArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdio>
#include <system_error>

namespace Quillfen::Art {
namespace {

// Bump when the drawing changes for the same document (rasteriser settings, pixel format).
constexpr std::string_view kFormatVersion = "art-cache-1";

uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Cache file names keep only plain characters of the document's name.
std::string SafeStem(std::string_view stem) {
    std::string out;
    for (char c : stem) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    return out.empty() ? "art" : out;
}

}  // namespace

uint64_t ArtCache::Key(std::string_view svg, int width, int height) {
    uint64_t hash = Fnv1a(14695981039346656037ull, kFormatVersion);
    hash = Fnv1a(hash, svg);
    return Fnv1a(hash, "|" + std::to_string(width) + "x" + std::to_string(height));
}

std::filesystem::path ArtCache::PathFor(std::string_view stem, uint64_t key) const {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return folder_ / (SafeStem(stem) + "-" + hex + ".png");
}

bool ArtCache::Has(std::string_view stem, uint64_t key) const {
    std::error_code ec;
    return !folder_.empty() && std::filesystem::is_regular_file(PathFor(stem, key), ec);
}

std::optional<RasterImage> ArtCache::Read(std::string_view stem, uint64_t key, int width, int height) const {
    if (folder_.empty()) return std::nullopt;
    const auto path = PathFor(stem, key);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    std::optional<RasterImage> image;
    if (rgba->w == width && rgba->h == height) {
        image = RasterImage{width, height, std::vector<Engine::Color32>(size_t(width) * size_t(height))};
        SDL_LockSurface(rgba);
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
            for (int x = 0; x < width; ++x)
                image->pixels[size_t(y) * size_t(width) + size_t(x)] =
                    Engine::Color32(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool ArtCache::Write(std::string_view stem, uint64_t key, const RasterImage& image) const {
    if (folder_.empty() || image.width < 1 || image.height < 1) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const auto path = PathFor(stem, key);
    auto pixels = image.pixels;  // SDL wants a mutable buffer
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    auto temporary = path;
    temporary += ".tmp";
    const bool saved = IMG_SavePNG(surface, temporary.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // Older drawings of this document are stale now.
    const std::string prefix = SafeStem(stem) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path() != path && file.size() == prefix.size() + 20 && file.rfind(prefix, 0) == 0 &&
            entry.path().extension() == ".png")
            std::filesystem::remove(entry.path(), ec);
    }
    return true;
}

}  // namespace Quillfen::Art
