/*
 * Turns SVG text into straight-alpha RGBA pixels with librsvg and Cairo, and finds a document's
 * natural size. Rasterize first passes the text through FoldShapeOpacity, then parses it with
 * Open, renders it onto a Cairo surface and converts that row by row, top row first. IntrinsicSize
 * opens the text as it is, because folding changes opacities and not dimensions. The functions
 * share no state, and a failure comes back as an empty optional, with a message if the caller
 * passed somewhere to put it.
 */
#include "game/Art/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace Quillfen::Art {
namespace {

// The handle is a reference-counted GObject, so it is released with an unref rather than delete.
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
        // The message is copied into a string before the GError that owns it is freed.
        if (error) *error = Trimmed(gerror && gerror->message ? gerror->message : "not an SVG document");
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    // Physical units need a resolution before any size is asked for or drawn: at 96 dpi, a width
    // of 25.4mm is 96 pixels.
    rsvg_handle_set_dpi(handle, 96.0);
    return HandlePtr(handle);
}

// Width and height win when they resolve to pixels. Otherwise the view box serves, so a document
// with only a view box of 0 0 64 32 measures 64 by 32.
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


// The views point into the document's text, which must outlive them.
struct Attribute {
    std::string_view name, value;
    size_t begin = 0, end = 0;  // the span in the tag, leading space included
};

// The attributes of an opening tag's text (from after its name to before its ">" or "/>").
// None when they don't parse as plain name="value" pairs.
std::optional<std::vector<Attribute>> ParseAttributes(std::string_view tag, size_t from) {
    std::vector<Attribute> attributes;
    size_t at = from;
    for (;;) {
        const size_t begin = at;
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        // A slash where a name would start is the end of a self-closing tag; a tag without
        // attributes gives an empty list, not a failure.
        if (at >= tag.size() || tag[at] == '/') return attributes;
        const size_t nameFrom = at;
        while (at < tag.size() && tag[at] != '=' && !std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        const std::string_view name = tag.substr(nameFrom, at - nameFrom);
        // Spaces around the equals sign are legal XML but refused, here or at the quote check,
        // which makes the caller leave the tag as written.
        if (name.empty() || at == begin || at >= tag.size() || tag[at] != '=' || at + 1 >= tag.size()) return std::nullopt;
        const char quote = tag[at + 1];
        if (quote != '"' && quote != '\'') return std::nullopt;
        const size_t close = tag.find(quote, at + 2);
        if (close == std::string_view::npos) return std::nullopt;
        // Each span starts where the last one ended. For a rect tag with x="1" y="2", parsing from
        // 5 gives spans 5 to 11 and 11 to 17, so cutting one out leaves no stray space.
        attributes.push_back({name, tag.substr(at + 2, close - at - 2), begin, close + 1});
        at = close + 1;
    }
}

// The result points into the vector, and FoldShapeOpacity relies on that to recognise an attribute
// by its address.
const Attribute* Find(const std::vector<Attribute>& attributes, std::string_view name) {
    for (const auto& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

// A plain number from 0 to 1 (clamped); none for anything else (percentages, lengths).
std::optional<double> Fraction(std::string_view text) {
    // strtod needs a terminated string, which a view into the document is not.
    const std::string value(text);
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // The whole text must be consumed: "50%" stops at the percent sign and gives none, while "1.5"
    // is read and clamped to 1.
    if (end == value.c_str() || *end != '\0') return std::nullopt;
    return std::clamp(v, 0.0, 1.0);
}

// Elements that paint just their own outline. A group is not among them, because its children may
// overlap, and fading each one looks different from fading the group as a whole.
bool IsShape(std::string_view name) {
    return name == "rect" || name == "circle" || name == "ellipse" || name == "path" || name == "polygon" ||
           name == "polyline" || name == "line";
}

// Whose drawings are not plain paint on the canvas; left as they are.
bool IsPaintServerOrResource(std::string_view name) {
    return name == "clipPath" || name == "mask" || name == "pattern" || name == "marker" || name == "symbol" ||
           name == "defs" || name == "text";
}

}  // namespace

// Moves a shape's opacity onto its single paint, where the result looks the same: an unstroked
// rect with opacity 0.5 and fill-opacity 0.5 becomes one with fill-opacity 0.25. Text outside the
// rewritten tags is copied unchanged.
std::string SvgRasterizer::FoldShapeOpacity(std::string_view svg) {
    // Style rules can set paints that the attributes don't show, and entities or CDATA can hold
    // text this simple scan would misread, so such documents are returned whole.
    if (svg.find("<style") != std::string_view::npos || svg.find("<!ENTITY") != std::string_view::npos ||
        svg.find("<![CDATA[") != std::string_view::npos)
        return std::string(svg);
    // What a child inherits; fill defaults to black, stroke to none.
    struct Paints {
        std::string_view fill = "black", stroke = "none";
        double fillOpacity = 1, strokeOpacity = 1;
        bool resource = false;
    };
    // One entry per open element. The bottom entry holds the defaults and is not popped, so
    // open.back() stays valid even with surplus closing tags.
    std::vector<Paints> open{Paints{}};
    std::string out;
    out.reserve(svg.size());
    // Everything before copied is already dealt with in out, while at is where the scan goes on;
    // untouched stretches are appended in one piece later.
    size_t copied = 0, at = 0;
    while ((at = svg.find('<', at)) != std::string_view::npos) {
        // Skipped as a whole, since tags inside a comment must not push or pop entries.
        if (svg.substr(at, 4) == "<!--") {
            const size_t end = svg.find("-->", at);
            if (end == std::string_view::npos) break;
            at = end + 3;
            continue;
        }
        size_t close = at + 1;
        char quote = 0;
        for (; close < svg.size(); ++close) {
            // A ">" inside a quoted value does not end the tag.
            if (quote) {
                if (svg[close] == quote) quote = 0;
            } else if (svg[close] == '"' || svg[close] == '\'') {
                quote = svg[close];
            } else if (svg[close] == '>') {
                break;
            }
        }
        if (close >= svg.size()) break;
        const std::string_view tag = svg.substr(at, close - at);  // "<name ..." without ">"
        const size_t start = at;
        at = close + 1;
        if (tag.size() < 2 || tag[1] == '?' || tag[1] == '!') continue;
        if (tag[1] == '/') {
            if (open.size() > 1) open.pop_back();
            continue;
        }
        const bool selfClosing = tag.back() == '/';
        size_t nameEnd = 1;
        while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd])) && tag[nameEnd] != '/')
            ++nameEnd;
        const std::string_view name = tag.substr(1, nameEnd - 1);
        const auto attributes = ParseAttributes(tag, nameEnd);
        Paints paints = open.back();
        // Once set, the flag passes down to all descendants, so a rect inside defs is left alone
        // too.
        paints.resource = paints.resource || IsPaintServerOrResource(name);
        if (attributes) {
            if (const auto* a = Find(*attributes, "fill")) paints.fill = a->value;
            if (const auto* a = Find(*attributes, "stroke")) paints.stroke = a->value;
            // -1 marks an opacity that could not be read. Children inherit it, and the own >= 0
            // test below then keeps them from being folded.
            if (const auto* a = Find(*attributes, "fill-opacity")) paints.fillOpacity = Fraction(a->value).value_or(-1);
            if (const auto* a = Find(*attributes, "stroke-opacity")) paints.strokeOpacity = Fraction(a->value).value_or(-1);
            const auto* opacity = Find(*attributes, "opacity");
            const bool plain = opacity && IsShape(name) && !paints.resource && !Find(*attributes, "style") &&
                               !Find(*attributes, "class") && !Find(*attributes, "filter") && !Find(*attributes, "mask") &&
                               !Find(*attributes, "clip-path") && !Find(*attributes, "marker-start") &&
                               !Find(*attributes, "marker-mid") && !Find(*attributes, "marker-end");
            const auto value = opacity ? Fraction(opacity->value) : std::nullopt;
            // With both paints visible the stroke covers part of the fill, and fading them
            // separately would let the fill show through, so exactly one may be in use. If both
            // are none, the shape counts as fill only.
            const bool fillOnly = paints.stroke == "none", strokeOnly = paints.fill == "none" && !fillOnly;
            const double own = fillOnly ? paints.fillOpacity : paints.strokeOpacity;
            if (plain && value && (fillOnly || strokeOnly) && own >= 0) {
                const std::string_view paintName = fillOnly ? "fill-opacity" : "stroke-opacity";
                const auto* replaced = Find(*attributes, paintName);
                char number[32];
                std::snprintf(number, sizeof number, "%.6g", *value * own);
                out.append(svg.substr(copied, start - copied));
                // Copies the tag without its opacity and without the old value of the paint's
                // opacity, as a repeated attribute would make the XML malformed.
                for (size_t i = 0; i < tag.size();) {
                    const Attribute* skip = nullptr;
                    for (const auto& a : *attributes)
                        if (a.begin == i && (&a == opacity || &a == replaced)) skip = &a;
                    if (skip) {
                        i = skip->end;
                        continue;
                    }
                    out += tag[i++];
                }
                // The slash was copied along with the tag; it comes off so the new attribute can
                // go before it.
                if (selfClosing) out.pop_back();
                out.append(" ").append(paintName).append("=\"").append(number).append("\"");
                out.append(selfClosing ? "/>" : ">");
                copied = at;
            }
        }
        // A self-closing element has no closing tag that would pop its entry.
        if (!selfClosing) open.push_back(paints);
    }
    out.append(svg.substr(copied));
    return out;
}

std::optional<std::pair<double, double>> SvgRasterizer::IntrinsicSize(std::string_view svg, std::string* error) {
    auto handle = Open(svg, error);
    if (!handle) return std::nullopt;
    auto size = SizeOf(handle.get());
    if (!size && error) *error = "the document has no width, height or view box";
    return size;
}

std::optional<RasterImage> SvgRasterizer::Rasterize(std::string_view svg, int width, int height, std::string* error) {
    // Checked before anything is allocated: at 8192 by 8192 the surface alone takes 256 MiB at
    // four bytes a pixel.
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        if (error) *error = "size out of range";
        return std::nullopt;
    }
    auto handle = Open(FoldShapeOpacity(svg), error);
    if (!handle) return std::nullopt;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the status of a surface object rather than a null pointer, and
    // that object still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        if (error) *error = "out of memory";
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    // librsvg fits the document into this rectangle, so the requested size decides the scale, not
    // the document's own.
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
    // Cairo requires pending drawing to be flushed before the pixels are read directly.
    cairo_surface_flush(surface);

    RasterImage image{width, height, std::vector<Engine::Color32>(size_t(width) * size_t(height))};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so each one is found by the stride in bytes and not by width times four.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied native-endian ARGB; textures hold straight RGBA.
            const uint32_t p = row[x];
            const uint8_t a = uint8_t(p >> 24);
            auto unpremultiply = [a](uint32_t c) -> uint8_t {
                // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. Alpha 0 is handled apart to avoid dividing by zero, and the cap keeps
                // the result within a byte.
                return a == 0 ? 0 : uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            image.pixels[size_t(y) * size_t(width) + size_t(x)] =
                Engine::Color32(unpremultiply((p >> 16) & 0xff), unpremultiply((p >> 8) & 0xff),
                                unpremultiply(p & 0xff), a);
        }
    }
    // Only now, because data points into the surface's own memory.
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace Quillfen::Art
