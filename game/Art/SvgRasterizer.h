#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Color32.h"

namespace Quillfen::Art {

// Straight-alpha RGBA pixels, rows from the top.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<Engine::Color32> pixels;
};

// SVG documents drawn with librsvg.
class SvgRasterizer {
public:
    // The document's own size in pixels (its width and height, else its view box); none when it
    // does not parse or has no size.
    static std::optional<std::pair<double, double>> IntrinsicSize(std::string_view svg, std::string* error = nullptr);
    // Draws the whole document scaled into width x height pixels; none when it does not parse.
    static std::optional<RasterImage> Rasterize(std::string_view svg, int width, int height,
                                                std::string* error = nullptr);
    // The same drawing with the opacity of each shape that paints only its fill (or only its
    // stroke) folded into that paint's own opacity. librsvg draws an element with opacity through
    // a layer the size of the whole canvas; a folded shape goes straight onto the canvas instead.
    // A document with style sheets comes back as it was.
    static std::string FoldShapeOpacity(std::string_view svg);
};

}  // namespace Quillfen::Art
