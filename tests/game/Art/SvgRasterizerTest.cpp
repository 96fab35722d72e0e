/*
 * Checks how a shape's opacity is folded into its fill-opacity or stroke-opacity, first as text
 * and then as pixels. The table test compares FoldShapeOpacity's output exactly, including the
 * documents that must come back untouched. The second test draws one picture folded and unfolded
 * and compares the two. It gets the unfolded one by adding an empty style element, so it depends
 * on the style sheet rule checked at the end of the first test.
 */
#include "game/Art/SvgRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Quillfen::Art::SvgRasterizer;

// Input and expected text get the same wrapper, so a document that should stay unfolded is
// compared character for character.
std::string Document(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)" + body + "</svg>";
}

struct FoldCase {
    const char* what;
    std::string body, folded;  // folded empty: left as it was
};

// Folding is exact only where a shape paints once. With both fill and stroke, or with overlapping
// shapes in a group, separate opacities would let the lower paint show through the upper.
// Opacities multiply, whether the fill's own or inherited: 0.5 times 0.5 is written as 0.25, at
// the end of the tag.
TEST(SvgRasterizerTest, FoldsTheOpacityOfShapesThatPaintOnce) {
    const FoldCase cases[] = {
        {"fill only", R"(<circle r="5" fill="#f00" opacity="0.5"/>)", R"(<circle r="5" fill="#f00" fill-opacity="0.5"/>)"},
        {"default fill", R"(<rect width="5" height="5" opacity="0.25"/>)", R"(<rect width="5" height="5" fill-opacity="0.25"/>)"},
        {"own fill opacity multiplied", R"(<ellipse rx="3" ry="2" fill-opacity="0.5" opacity="0.5" fill="#00f"/>)",
         R"(<ellipse rx="3" ry="2" fill="#00f" fill-opacity="0.25"/>)"},
        {"inherited fill opacity", R"(<g fill-opacity="0.5"><circle r="5" opacity="0.5"/></g>)",
         R"(<g fill-opacity="0.5"><circle r="5" fill-opacity="0.25"/></g>)"},
        {"stroke only", R"(<path d="M0 0L9 9" fill="none" stroke="#fff" opacity="0.4"/>)",
         R"(<path d="M0 0L9 9" fill="none" stroke="#fff" stroke-opacity="0.4"/>)"},
        {"stroke only, inherited", R"(<g fill="none" stroke="#000"><circle r="4" opacity="0.5"></circle></g>)",
         R"(<g fill="none" stroke="#000"><circle r="4" stroke-opacity="0.5"></circle></g>)"},
        {"fill and stroke", R"(<circle r="5" fill="#f00" stroke="#000" opacity="0.5"/>)", ""},
        {"stroke inherited from a group", R"(<g stroke="#000"><circle r="5" fill="#f00" opacity="0.5"/></g>)", ""},
        {"a group's opacity", R"(<g opacity="0.5"><circle r="5"/><circle r="6"/></g>)", ""},
        {"style attribute", R"(<circle r="5" style="stroke:#000" opacity="0.5"/>)", ""},
        {"percentage", R"(<circle r="5" opacity="50%"/>)", ""},
        {"inside a mask", R"(<mask id="m"><circle r="5" opacity="0.5"/></mask>)", ""},
        {"a comment holding a tag", R"(<!-- <circle opacity="0.5"/> --><circle r="1" fill="#fff"/>)", ""},
    };
    for (const auto& c : cases) {
        const std::string doc = Document(c.body);
        EXPECT_EQ(SvgRasterizer::FoldShapeOpacity(doc), c.folded.empty() ? doc : Document(c.folded)) << c.what;
    }
    // A style sheet can give a stroke to a shape whose attributes show none, as it does to this
    // circle, so the whole document is left alone.
    const std::string styled = "<svg><style>circle{stroke:red}</style><circle r=\"5\" opacity=\"0.5\"/></svg>";
    EXPECT_EQ(SvgRasterizer::FoldShapeOpacity(styled), styled);
}

// The folded drawing is the one librsvg makes with the opacity as written, to rounding.
TEST(SvgRasterizerTest, AFoldedDrawingMatchesTheDocumentAsWritten) {
    const std::string body =
        R"(<rect width="40" height="40" fill="#2060c0"/>)"
        R"(<circle cx="14" cy="14" r="10" fill="#ff8000" opacity="0.6"/>)"
        R"(<ellipse cx="24" cy="26" rx="12" ry="6" fill="#000" fill-opacity="0.8" opacity="0.3"/>)"
        R"(<path d="M2 38 L38 2" fill="none" stroke="#fff" stroke-width="3" opacity="0.5"/>)";
    const std::string doc = Document(body);
    // Without this, two unfolded drawings could be compared and would match trivially.
    ASSERT_NE(SvgRasterizer::FoldShapeOpacity(doc), doc);
    // A style sheet leaves the document unfolded.
    const auto asWritten = SvgRasterizer::Rasterize(Document("<style></style>" + body), 40, 40);
    const auto folded = SvgRasterizer::Rasterize(doc, 40, 40);
    ASSERT_TRUE(asWritten && folded);
    int worst = 0;
    // Both images are drawn at 40 by 40, so one index serves both. The largest difference in any
    // channel is kept, and a single bad pixel is enough to fail.
    for (size_t i = 0; i < folded->pixels.size(); ++i) {
        const auto a = asWritten->pixels[i], b = folded->pixels[i];
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    }
    EXPECT_LE(worst, 2);
}

}  // namespace
