// Sprites the view draws itself (fallback pixel, shadow, rounded bar, banknotes) and the
// visible-pixel bounds of sprites, measured once per sprite.
#include <algorithm>
#include <cmath>

#include "engine/Math/Color32.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::Color;
using Engine::Sprite;
using Engine::Texture2D;

namespace {
// Nearest integer, exact halves to the even neighbour.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Callers have to finish writing pixels first, because Apply runs here, just before the sprite is
// made. The pivot is the texture's centre and 100 pixels make one unit, so the 64 by 32 shadow
// measures 0.64 by 0.32 units.
std::shared_ptr<Sprite> WholeTextureSprite(std::shared_ptr<Texture2D> texture, const char* name) {
    texture->Apply();
    auto sprite = Sprite::Create(texture, Engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                       static_cast<float>(texture->height())),
                                 {0.5f, 0.5f}, 100.f);
    sprite->name = name;
    return sprite;
}

// Clamp wrapping keeps bilinear sampling at one edge from blending in pixels of the opposite edge.
std::shared_ptr<Texture2D> NewTexture(int w, int h, Engine::FilterMode filter, const char* name) {
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->name = name;
    texture->filterMode = filter;
    texture->wrapMode = Engine::TextureWrapMode::Clamp;
    return texture;
}
}  // namespace

// Each sprite is tested on its own, so repeated calls cost a few checks and a sprite that is
// already set is kept.
void BattleVisualsController::EnsureFallbackSprite() {
    if (!runtimeFallbackSprite) {
        auto texture = NewTexture(1, 1, Engine::FilterMode::Bilinear, "Runtime Fallback");
        texture->SetPixel(0, 0, Color::white);
        runtimeFallbackSprite = WholeTextureSprite(texture, "Runtime Fallback");
    }
    if (!runtimeShadowSprite) runtimeShadowSprite = CreateShadowSprite();
    if (!runtimeHealthBarSprite) runtimeHealthBarSprite = CreateRoundedRectSprite(96, 24, 11);
    if (runtimeCashParticleSprites.empty()) runtimeCashParticleSprites = CreateCashParticleSprites();
    // The single banknote is the front of the list, the variant made with no bend and no shear. It
    // has to come after the list is filled.
    if (!runtimeCashParticleSprite && !runtimeCashParticleSprites.empty())
        runtimeCashParticleSprite = runtimeCashParticleSprites.front();
}

std::shared_ptr<Sprite> BattleVisualsController::CreateShadowSprite() {
    constexpr int W = 64, H = 32;
    auto texture = NewTexture(W, H, Engine::FilterMode::Bilinear, "Runtime Ground Shadow");
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Pixel centres are mapped to -1..1 on both axes, so the unit circle becomes an
            // ellipse that fills the 64 by 32 texture.
            const float u = (x + 0.5f) / W * 2 - 1;
            const float v = (y + 0.5f) / H * 2 - 1;
            // Fully opaque out to distance 0.72, then a linear fade to nothing at 1. At distance
            // 0.86 the alpha is 0.14 / 0.28 = 0.5.
            const float a = std::clamp((1 - std::sqrt(u * u + v * v)) / 0.28f, 0.f, 1.f);
            texture->SetPixel(x, y, {1, 1, 1, a});
        }
    return WholeTextureSprite(texture, "Runtime Ground Shadow");
}

std::shared_ptr<Sprite> BattleVisualsController::CreateRoundedRectSprite(int width, int height, float radius) {
    // Neither side goes below 4 pixels, which also keeps the upper radius limit below at 2 or
    // more, above its lower limit of 1.
    const int w = width < 5 ? 4 : width;
    const int h = height < 5 ? 4 : height;
    auto texture = NewTexture(w, h, Engine::FilterMode::Bilinear, "Runtime Rounded Rect");
    // Capping the radius at half the shorter side keeps r <= w - r and r <= h - r, as std::clamp
    // needs its bounds in order. For 96 by 24 the cap is 12, so a radius of 11 stays.
    const float r = std::clamp(radius, 1.f, std::min(w, h) / 2.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The offset to the nearest point of the rectangle inset by r; it is zero on an axis
            // where the pixel lies within the inset span. The distance then gives a one-pixel soft
            // edge. With 96 by 24 and r = 11, corner pixel (0, 0) is 14.85 away and gets alpha 0,
            // while (0, 12) is 10.5 away and gets 1.
            const float dx = px - std::clamp(px, r, w - r);
            const float dy = py - std::clamp(py, r, h - r);
            const float a = std::clamp(r + 0.5f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            texture->SetPixel(x, y, {1, 1, 1, a});
        }
    return WholeTextureSprite(texture, "Runtime Rounded Rect");
}

std::vector<std::shared_ptr<Sprite>> BattleVisualsController::CreateCashParticleSprites() {
    // One flat note and two that bend and lean in opposite ways, so scattered notes do not all
    // look alike.
    return {CreateCashParticleSprite(0, 0), CreateCashParticleSprite(5, -3), CreateCashParticleSprite(-5, 3)};
}

std::shared_ptr<Sprite> BattleVisualsController::CreateCashParticleSprite(float bend, float shear) {
    constexpr int W = 72, H = 48;
    auto texture = NewTexture(W, H, Engine::FilterMode::Point, "Runtime Cash Particle");
    texture->Fill(Engine::Color32(0, 0, 0, 0));
    const Color face{0.48f, 0.95f, 0.28f, 1}, border{0.08f, 0.42f, 0.07f, 1}, mark{0.17f, 0.68f, 0.14f, 1},
        shine{0.82f, 1, 0.66f, 1};
    // The sideways shift of a row: shear pushes the top and bottom rows opposite ways, bend pushes
    // the middle rows most. With bend 5 and shear -3, rows 7, 23 and 40 shift by 5, 5 and 0
    // columns.
    const auto offset = [&](int y) {
        const double t = y / 47.0 * 2 - 1;
        return RoundHalfEven(shear * t + bend * (1 - t * t));
    };
    for (int y = 7; y <= 40; ++y) {
        const int o = offset(y);
        // The note covers columns o + 5 to o + 66. The three variants shift by at most 5 either
        // way, so it just fits the 72 columns: a shift of 5 ends at column 71, one of -5 starts at
        // column 0.
        for (int x = std::clamp(o + 5, 0, 71); x < std::clamp(o + 67, 0, 72); ++x) {
            // The face is inset by 4 pixels on every side, which leaves the border colour as a
            // frame.
            const bool inFace = y >= 11 && y <= 36 && x - o >= 9 && x - o <= 62;
            texture->SetPixel(x, y, inFace ? face : border);
        }
    }
    for (int y = 12; y <= 35; ++y) {
        const int o = offset(y);
        for (int x = std::max(0, o + 21); x <= std::min(71, o + 50); ++x) {
            // Distances are taken from the fixed point (36, 24), so the round mark stays in place
            // while the paper bends; only the scanned columns follow the shift. The ring spans
            // columns 27 to 44, inside the scanned range for shifts of -5 to 5.
            const float dx = x + 0.5f - 36, dy = y + 0.5f - 24;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= 7)
                texture->SetPixel(x, y, mark);
            else if (d <= 9)
                texture->SetPixel(x, y, border);
        }
    }
    for (int y = 15; y <= 32; ++y) {
        const int o = offset(y);
        // The two side marks do follow the row shift, so they curve with the edges of the note.
        texture->SetPixel(std::clamp(o + 14, 0, 71), y, mark);
        texture->SetPixel(std::clamp(o + 57, 0, 71), y, mark);
    }
    // A straight highlight on row 34, below the last ring row in index order (32) and still on the
    // face in all three variants.
    for (int x = 16; x <= 55; ++x) texture->SetPixel(x, 34, shine);
    return WholeTextureSprite(texture, "Runtime Cash Particle");
}

// ---- bounds ----------------------------------------------------------------------------------

Engine::Rect BattleVisualsController::GetSpriteAlphaNormalizedBounds(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return {0, 0, 1, 1};
    // Entries are keyed by address and hold the sprite weakly, so the cache keeps no sprite alive.
    // The alpha threshold is not part of the key: a changed threshold does not reach a sprite
    // whose entry still stands.
    auto it = spriteAlphaBoundsCache.find(sprite.get());
    // A sprite freed and another made at the same address is a new sprite.
    if (it != spriteAlphaBoundsCache.end() && it->second.first.lock() == sprite) return it->second.second;
    const Engine::Rect bounds = CalculateSpriteAlphaNormalizedBounds(sprite);
    spriteAlphaBoundsCache[sprite.get()] = {sprite, bounds};
    return bounds;
}

Engine::Rect BattleVisualsController::CalculateSpriteAlphaNormalizedBounds(const std::shared_ptr<Sprite>& sprite) const {
    if (sprite && sprite->texture()) {
        // Every texture keeps its pixels on the CPU: the sprite's region is scanned in place.
        const Texture2D& source = *sprite->texture();
        const int tw = source.width(), th = source.height();
        const Engine::Rect r = sprite->rect();
        // The region is rounded to whole pixels and cut to the texture, with at least one pixel
        // each way, so the row pointers below stay inside the pixel array.
        const int x0 = std::clamp(RoundHalfEven(r.x), 0, tw - 1);
        const int y0 = std::clamp(RoundHalfEven(r.y), 0, th - 1);
        const int W = std::clamp(RoundHalfEven(r.width), 1, tw - x0);
        const int H = std::clamp(RoundHalfEven(r.height), 1, th - y0);
        // The threshold is brought to the 0..255 scale of the stored alpha: 0.5 gives 127.5, which
        // rounds to 128. At 0 every pixel counts as visible.
        const int threshold = RoundHalfEven(std::clamp(enemyAlphaBoundsThreshold, 0.f, 1.f) * 255.0);
        // The limits start inverted, so maxX stays at -1 when no pixel passes the threshold and
        // the vertex bounds are used instead.
        int minX = W, maxX = -1, minY = H, maxY = -1;
        const auto& pixels = source.GetPixels32();
        for (int y = 0; y < H; ++y) {
            const Engine::Color32* row = pixels.data() + static_cast<size_t>(y0 + y) * static_cast<size_t>(tw) + x0;
            for (int x = 0; x < W; ++x)
                if (row[x].a >= threshold) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        }
        if (maxX >= 0) {
            const float xMin = std::clamp(static_cast<float>(minX) / W, 0.f, 1.f);
            const float yMin = std::clamp(static_cast<float>(minY) / H, 0.f, 1.f);
            // One is added because the last visible pixel counts up to its far edge. In a region
            // 64 wide with visible columns 16 to 47, the bounds run from 0.25 to 0.75.
            const float xMax = std::clamp(static_cast<float>(maxX + 1) / W, 0.f, 1.f);
            const float yMax = std::clamp(static_cast<float>(maxY + 1) / H, 0.f, 1.f);
            return {xMin, yMin, xMax - xMin, yMax - yMin};
        }
    }
    return GetSpriteVertexNormalizedBounds(sprite);
}

Engine::Rect BattleVisualsController::GetSpriteVertexNormalizedBounds(const std::shared_ptr<Sprite>& sprite) {
    const Engine::Rect full{0, 0, 1, 1};
    if (!sprite) return full;
    const Engine::Rect r = sprite->rect();
    if (r.width <= 0 || r.height <= 0) return full;
    const auto vertices = sprite->vertices();
    if (vertices.empty()) return full;
    // At least 1, so the divisions by p below cannot be by zero.
    const float p = std::max(1.f, sprite->pixelsPerUnit());
    const Engine::Vector2 pivot = sprite->pivot();
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    const float w = std::max(1e-4f, r.width / p), h = std::max(1e-4f, r.height / p);
    // Vertices are measured in units from the pivot; adding the pivot moves the origin to the
    // corner of the sprite's rect. With a width of 100, a pivot at 50 and 100 pixels per unit,
    // vertices from -0.25 to 0.25 give 0.25 to 0.75.
    const float xMin = std::clamp((minX + pivot.x / p) / w, 0.f, 1.f);
    const float xMax = std::clamp((maxX + pivot.x / p) / w, 0.f, 1.f);
    const float yMin = std::clamp((minY + pivot.y / p) / h, 0.f, 1.f);
    const float yMax = std::clamp((maxY + pivot.y / p) / h, 0.f, 1.f);
    // A mesh with no area after clamping counts as filling the whole sprite, so callers do not get
    // a zero-sized rect from it.
    if (xMax > xMin && yMax > yMin) return {xMin, yMin, xMax - xMin, yMax - yMin};
    return full;
}

Engine::Vector2 BattleVisualsController::GetPreservedSpriteDrawSize(const std::shared_ptr<Sprite>& sprite,
                                                                     Engine::Vector2 size) {
    if (!sprite || size.x <= 0 || size.y <= 0 || sprite->rect().height == 0) return size;
    // The largest size with the sprite's aspect that fits in the given one. For an aspect of 2, a
    // 300 by 100 box gives 200 by 100 and a 100 by 100 box gives 100 by 50. Empty boxes and
    // sprites of zero height come back unchanged above, before any division.
    const float a = sprite->rect().width / sprite->rect().height;
    if (size.x / size.y > a) return {size.y * a, size.y};
    return {size.x, size.x / a};
}

}  // namespace Quillfen::UI
