/*
 * Stores finished drawings as PNG files and reads them back through libpng. The key hashes a
 * format version, the document's bytes and the size, and it becomes part of the file name, so a
 * changed document simply misses. Write goes through a temporary file and a rename, then deletes
 * the other drawings filed under the same stem. An empty folder path turns the cache off: Read and
 * Has find nothing and Write returns false.
 */
#include "game/Art/ArtCache.h"

#include <png.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <system_error>

namespace Quillfen::Art {
namespace {

// Bump when the drawing changes for the same document (rasteriser settings, pixel format).
constexpr std::string_view kFormatVersion = "art-cache-2";

// FNV-1a over a running hash, so several pieces can be chained. Bytes are taken as unsigned, which
// keeps the result the same whatever the sign of char.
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
    // Sixteen hex digits and the terminator.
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
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.string().c_str())) return std::nullopt;
    // The size is checked before the buffer is made, because the read below fills the image's own
    // width times height without knowing the vector's length.
    if (int(png.width) != width || int(png.height) != height) {
        png_image_free(&png);
        return std::nullopt;
    }
    // Asking for RGBA makes libpng convert other layouts to the four bytes a pixel that the vector
    // holds.
    png.format = PNG_FORMAT_RGBA;
    RasterImage image{width, height, std::vector<Engine::Color32>(size_t(width) * size_t(height))};
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The cache is read back by this program only: the fastest deflate level and one cheap filter
// cost a little disk and save most of the encoding time of a first launch.
bool WritePng(std::FILE* file, const RasterImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so a failure in the calls below ends in
    // the cleanup and false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.pixels.data());
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, bytes + size_t(y) * size_t(image.width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool ArtCache::Write(std::string_view stem, uint64_t key, const RasterImage& image) const {
    if (folder_.empty() || image.width < 1 || image.height < 1 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height))
        return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const auto path = PathFor(stem, key);
    auto temporary = path;
    temporary += ".tmp";
    bool saved = false;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.string().c_str(), "wb"));
        saved = file && WritePng(file.get(), image) && std::fflush(file.get()) == 0;
        // Closing can be the first step to report a full disk, so its result counts; release keeps
        // the closer from closing the handle again.
        if (file && std::fclose(file.release()) != 0) saved = false;
    }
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
        // The tail is 20 characters: 16 hex digits and ".png". The length test spares stems that
        // merely start alike, such as "ship-big" when "ship" is written, since their file names
        // are longer.
        if (entry.path() != path && file.size() == prefix.size() + 20 && file.rfind(prefix, 0) == 0 &&
            entry.path().extension() == ".png")
            std::filesystem::remove(entry.path(), ec);
    }
    return true;
}

}  // namespace Quillfen::Art
