/*
 * Turns a short text into a strip of textured quads, one for each character that has a glyph.
 * Configure stores the sheet, text and size and marks the graphic dirty; the mesh build then runs
 * OnPopulateMesh, which takes its starting x from LineWidth, looks up cells with TryGetGlyph and
 * emits them through AddGlyphQuad. LineWidth and the loop in OnPopulateMesh must advance by the
 * same amounts, or the line drifts off centre.
 */
#include "game/UI/DamageNumberGraphic.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::UI {

namespace {
constexpr std::string_view kGlyphRows[] = {"1234567890", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ_"};
}  // namespace

void DamageNumberGraphic::Configure(std::shared_ptr<Engine::Texture2D> texture, std::string_view value, float size) {
    spriteSheet_ = std::move(texture);
    // Upper-cased byte by byte in the invariant (ASCII) sense; the assign reuses the storage.
    displayText_.assign(value.begin(), value.end());
    for (char& c : displayText_)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // NaN, infinity and sizes below 1 all end up as 1, so a quad cannot collapse or flip.
    glyphSize_ = std::isfinite(size) ? std::max(1.0f, size) : 1.0f;
    raycastTarget = false;
    SetColor(Engine::Color::white);
    ++version_;
    SetAllDirty();
}

bool DamageNumberGraphic::TryGetGlyph(char c, int& column, int& row) {
    column = 0;
    row = 0;
    // Neither '$' nor '.' occurs in the row strings, so their cells are given here, ahead of the
    // search.
    if (c == '$') {
        column = 7;
        row = 3;
        return true;
    }
    if (c == '.') {
        column = 6;
        row = 3;
        return true;
    }
    for (int r = 0; r < 4; ++r) {
        const size_t at = kGlyphRows[r].find(c);
        if (at != std::string_view::npos) {
            column = static_cast<int>(at);
            row = r;
            return true;
        }
    }
    return false;
}

void DamageNumberGraphic::AddGlyphQuad(Engine::VertexHelper& vh, float x, float y, float size, int column,
                                       int row) const {
    const float uL = AtlasCellSize * static_cast<float>(column);
    const float uR = uL + AtlasCellSize;
    // V grows upward while rows count downward: row 0 spans 0.9 to 1.0, row 3 spans 0.6 to 0.7.
    const float vB = 0.9f - AtlasCellSize * static_cast<float>(row);
    const float vT = vB + AtlasCellSize;
    const Engine::Color& c = color();
    const int first = vh.currentVertCount();
    vh.AddVert({x, y, 0}, c, {uL, vB});
    vh.AddVert({x, y + size, 0}, c, {uL, vT});
    vh.AddVert({x + size, y + size, 0}, c, {uR, vT});
    vh.AddVert({x + size, y, 0}, c, {uR, vB});
    vh.AddTriangle(first, first + 1, first + 2);
    vh.AddTriangle(first + 2, first + 3, first);
}

float DamageNumberGraphic::LineWidth(std::string_view value, float size) {
    if (value.empty()) return 0;
    const auto width = [&](char c) { return c == '.' ? 0.45f * size : size; };
    float lineWidth = 0;
    // All but the last glyph count 0.8 of their width, since neighbours overlap: "1.5" at size 100
    // gives 80 + 36 + 100 = 216.
    for (size_t i = 0; i + 1 < value.size(); ++i) lineWidth += 0.8f * width(value[i]);
    return lineWidth + width(value.back());
}

void DamageNumberGraphic::OnPopulateMesh(Engine::VertexHelper& vh) {
    vh.Clear();
    if (!spriteSheet_ || displayText_.empty()) return;
    const float s = glyphSize_;
    const float dot = 0.45f * s;
    const auto width = [&](char c) { return c == '.' ? dot : s; };
    float x = -LineWidth(displayText_, s) * 0.5f;
    for (const char c : displayText_) {
        int column = 0, row = 0;
        if (TryGetGlyph(c, column, row)) {
            if (c == '.')
                AddGlyphQuad(vh, x, -0.28f * s - dot * 0.5f, dot, column, row);
            else
                AddGlyphQuad(vh, x, -s * 0.5f, s, column, row);
        }
        // A character without a glyph still advances, leaving a gap that LineWidth has counted
        // too.
        x += 0.8f * width(c);
    }
}

void DamageNumberGraphic::AppendMeshKey(std::vector<uint64_t>& key) {
    key.push_back(version_);
    AppendKey(key, spriteSheet_.get());
}

}  // namespace Quillfen::UI
