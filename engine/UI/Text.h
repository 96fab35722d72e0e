#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Render/Font.h"
#include "engine/UI/Graphic.h"

namespace Engine {

enum class TextAlignment { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
enum class TextOverflow { Overflow = 0, Ellipsis = 1, Truncate = 2 };

// A text graphic: colour tags (<color=#RRGGBBAA> ... </color>), word wrapping, ellipsis,
// auto-sizing, and an outline and underlay read from its material.
class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    // Copies into the text it holds (its storage reused); an unchanged text changes nothing.
    void SetText(std::string_view text);

    std::shared_ptr<Font> font;
    float fontSize = 36.f;
    bool bold = false;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool enableWordWrapping = true;
    TextOverflow overflowMode = TextOverflow::Overflow;
    bool richText = true;
    bool enableAutoSizing = false;
    float fontSizeMin = 18.f;
    float fontSizeMax = 72.f;

    // The material every text shares until one asks for its own.
    static const std::shared_ptr<Material>& defaultFontMaterial();
    // This text's own copy, made from the shared one on first use.
    const std::shared_ptr<Material>& fontMaterial();
    const std::shared_ptr<Material>& fontSharedMaterial() const;
    void SetFontMaterial(std::shared_ptr<Material> m) { fontMaterial_ = std::move(m); }

    // Outline width is a fraction of a tenth of the font size (0..1 typical).
    void SetOutlineWidth(float width);
    void SetOutlineColor(const Color& c);

    // The size after auto-sizing, as last laid out.
    float fontSizeUsed();
    // Size of the whole text unwrapped (or wrapped at maxWidth), at the current font size.
    Vector2 GetPreferredValues(float maxWidth = 1e9f);
    float preferredWidth() { return GetPreferredValues().x; }
    float preferredHeight();
    // Appends the values its preferred size is made from (layout groups watch them).
    void AppendLayoutKey(std::vector<uint64_t>& key) const;
    // The text as laid out, without tags, line breaks as '\n' (ellipsis included).
    std::string GetParsedText();
    int lineCount();

    struct Run {
        std::string text;
        Color color;
        bool tagged;
    };
    // Splits colour tags off; unknown tags stay as text.
    static std::vector<Run> ParseRichText(const std::string& text, const Color& base, bool rich);

protected:
    void PopulateBatches(std::vector<MeshBatch>& batches) override;
    bool cachesMesh() const override { return true; }
    void AppendMeshKey(std::vector<uint64_t>& key) override;

private:
    // The parsed text: one entry per codepoint, pointing into plain_ and at its colour run.
    struct Glyph {
        uint32_t codepoint;
        uint32_t byteBegin, byteEnd;
        uint32_t run;
    };
    struct Line {
        uint32_t begin = 0, end = 0;  // glyph range
        float width = 0.f;
        bool ellipsis = false;  // an ellipsis follows the glyphs
    };
    struct Layout {
        std::vector<Line> lines;
        float lineHeight = 0.f;
        int pixelSize = 1;
        bool overflowed = false;
    };
    // Everything a layout is made from; equal inputs give the cached layout back.
    struct LayoutInputs {
        uint64_t content = 0, font = 0;
        int pixelSize = 0, sizeMin = 0, sizeMax = 0;
        bool bold = false, wrap = false, rich = false, autoSize = false;
        TextOverflow overflow = TextOverflow::Overflow;
        float width = 0.f, height = 0.f;
        bool operator==(const LayoutInputs&) const = default;
    };
    struct Preferred {
        LayoutInputs inputs;
        bool valid = false;
        Vector2 size;
    };
    void EnsureParsed();
    // Prefix sums of the glyph advances at a size, in prefix_.
    void Measure(int pixelSize);
    float Span(uint32_t begin, uint32_t end) const { return prefix_[end] - prefix_[begin]; }
    void BuildLayout(int pixelSize, float maxWidth, float maxHeight, bool applyOverflow, Layout& out);
    LayoutInputs InputsFor(float width, float height) const;
    const Layout& CurrentLayout();
    Font* activeFont() const;
    float rasterScale() const;

    std::string text_;
    uint64_t content_ = 1;  // bumped by every change of the text
    std::shared_ptr<Material> fontMaterial_;

    uint64_t parsedContent_ = 0;
    bool parsedRich_ = false;
    std::string plain_;
    std::vector<Glyph> glyphs_;
    std::vector<Run> runs_;  // colours only; their text lives in plain_

    uint64_t measuredFont_ = 0;
    uint64_t measuredContent_ = 0;
    int measuredSize_ = 0;
    bool measuredBold_ = false;
    std::vector<float> prefix_;

    LayoutInputs layoutInputs_;
    bool haveLayout_ = false;
    uint64_t layoutVersion_ = 0;
    Layout layout_;
    Layout scratch_;
    Preferred preferred_[2];
    int nextPreferred_ = 0;
};

}  // namespace Engine
