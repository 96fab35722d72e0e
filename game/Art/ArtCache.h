#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/Art/SvgRasterizer.h"

namespace Quillfen::Art {

// Drawn art kept as PNG files, one per document and size, so a relaunch skips librsvg.
class ArtCache {
public:
    explicit ArtCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Identifies a drawing: the document's bytes and the size it was drawn at.
    static uint64_t Key(std::string_view svg, int width, int height);

    // The cached drawing, or none when absent, unreadable or of another size.
    std::optional<RasterImage> Read(std::string_view stem, uint64_t key, int width, int height) const;
    // Whether a drawing for this key is on disk (not whether it decodes).
    bool Has(std::string_view stem, uint64_t key) const;
    // Writes atomically and drops older drawings of the same document. False when it could not.
    bool Write(std::string_view stem, uint64_t key, const RasterImage& image) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path PathFor(std::string_view stem, uint64_t key) const;
    std::filesystem::path folder_;
};

}  // namespace Quillfen::Art
