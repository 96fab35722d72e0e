#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Render/Texture2D.h"
#include "engine/UI/Graphic.h"

namespace Quillfen::UI {

// A short number text (1.25A, $300B) drawn as a row of squares cut from a 10 x 10 glyph sheet
// instead of font text. Row 0 at the top of the sheet holds "1234567890", row 1 "ABCDEFGHIJ",
// row 2 "KLMNOPQRST", row 3 "UVWXYZ_" with '.' sharing the '_' cell and '$' in column 7.
// The line is centred on the pivot; the glyphs take the graphic's colour (white), so the tint
// comes from the sheet.
class DamageNumberGraphic : public Engine::Graphic {
public:
    static constexpr float AtlasCellSize = 0.1f;

    // Sets the sheet, the text (upper-cased) and the glyph side, and rebuilds the mesh.
    void Configure(std::shared_ptr<Engine::Texture2D> texture, std::string_view value, float size);

    // The width of the drawn line of `value` at glyph side `size` (the dot is narrower).
    static float LineWidth(std::string_view value, float size);
    // The cell of a character; false (column 0, row 0) for one the sheet has no glyph for.
    static bool TryGetGlyph(char c, int& column, int& row);
    // Appends one textured square with its bottom-left corner at (x, y).
    void AddGlyphQuad(Engine::VertexHelper& vh, float x, float y, float size, int column, int row) const;

    const std::shared_ptr<Engine::Texture2D>& spriteSheet() const { return spriteSheet_; }
    const std::string& displayText() const { return displayText_; }
    float glyphSize() const { return glyphSize_; }

protected:
    Engine::Texture2D* mainTexture() const override { return spriteSheet_.get(); }
    void OnPopulateMesh(Engine::VertexHelper& vh) override;
    bool cachesMesh() const override { return true; }
    void AppendMeshKey(std::vector<uint64_t>& key) override;

private:
    std::shared_ptr<Engine::Texture2D> spriteSheet_;
    std::string displayText_;
    float glyphSize_ = 45;
    uint64_t version_ = 0;  // bumped by Configure, so a new text rebuilds the cached mesh
};

}  // namespace Quillfen::UI
