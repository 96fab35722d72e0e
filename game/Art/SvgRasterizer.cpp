#include "game/Art/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

namespace Quillfen::Art {
namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

HandlePtr Open(std::string_view svg, std::string* error) {
    GError* gerror = nullptr;
    // RSVG_HANDLE_FLAGS_NONE keeps librsvg's limits on huge or deeply nested documents.
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!handle) {
        if (error) *error = Trimmed(gerror && gerror->message ? gerror->message : "not an SVG document");
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    rsvg_handle_set_dpi(handle, 96.0);
    return HandlePtr(handle);
}

std::optional<std::pair<double, double>> SizeOf(RsvgHandle* handle) {
    double w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return std::make_pair(w, h);
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return std::make_pair(viewBox.width, viewBox.height);
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<double, double>> SvgRasterizer::IntrinsicSize(std::string_view svg, std::string* error) {
    auto handle = Open(svg, error);
    if (!handle) return std::nullopt;
    auto size = SizeOf(handle.get());
    if (!size && error) *error = "the document has no width, height or view box";
    return size;
}

std::optional<RasterImage> SvgRasterizer::Rasterize(std::string_view svg, int width, int height, std::string* error) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        if (error) *error = "size out of range";
        return std::nullopt;
    }
    auto handle = Open(svg, error);
    if (!handle) return std::nullopt;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        if (error) *error = "out of memory";
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    GError* gerror = nullptr;
    const bool drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &gerror);
    cairo_destroy(cr);
    if (!drawn) {
        if (error) *error = Trimmed(gerror && gerror->message ? gerror->message : "the document does not render");
        if (gerror) g_error_free(gerror);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);

    RasterImage image{width, height, std::vector<Engine::Color32>(size_t(width) * size_t(height))};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied native-endian ARGB; textures hold straight RGBA.
            const uint32_t p = row[x];
            const uint8_t a = uint8_t(p >> 24);
            auto unpremultiply = [a](uint32_t c) -> uint8_t {
                return a == 0 ? 0 : uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            image.pixels[size_t(y) * size_t(width) + size_t(x)] =
                Engine::Color32(unpremultiply((p >> 16) & 0xff), unpremultiply((p >> 8) & 0xff),
                                unpremultiply(p & 0xff), a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace Quillfen::Art
