#pragma once
#include <memory>
#include <string>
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
    void SetText(std::string text) { text_ = std::move(text); }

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

private:
    struct Line {
        std::vector<Run> runs;
        float width = 0.f;
    };
    struct Layout {
        std::vector<Line> lines;
        float lineHeight = 0.f;
        int pixelSize = 1;
        bool overflowed = false;
    };
    Layout BuildLayout(int pixelSize, float maxWidth, float maxHeight, bool applyOverflow);
    Layout CurrentLayout();
    Font* activeFont() const;
    std::string Signature();

    std::string text_;
    std::shared_ptr<Material> fontMaterial_;
    std::string cachedSignature_;
    Layout cached_;
};

}  // namespace Engine
