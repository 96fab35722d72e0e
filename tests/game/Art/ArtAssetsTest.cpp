// Checks the shipped art under assets/Art: every document draws, enemy bodies keep transparent
// padding, and a contact sheet of every sprite is written to the build folder for a person to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "game/Art/ArtLibrary.h"
#include "support/LogCapture.h"

#ifndef QUILLFEN_BUILD_DIR
#define QUILLFEN_BUILD_DIR "."
#endif

namespace {

using Quillfen::Art::ArtLibrary;

class ArtAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { ArtLibrary::Install({}); }
    void TearDown() override { ArtLibrary::Uninstall(); }
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Straight-alpha "over" onto an opaque pixel.
void Blend(std::vector<Engine::Color32>& canvas, int width, int x, int y, Engine::Color c) {
    auto& d = canvas[size_t(y) * size_t(width) + size_t(x)];
    const float a = std::clamp(c.a, 0.f, 1.f);
    d.r = uint8_t(std::lround(d.r * (1 - a) + std::clamp(c.r, 0.f, 1.f) * 255 * a));
    d.g = uint8_t(std::lround(d.g * (1 - a) + std::clamp(c.g, 0.f, 1.f) * 255 * a));
    d.b = uint8_t(std::lround(d.b * (1 - a) + std::clamp(c.b, 0.f, 1.f) * 255 * a));
}

// Draws the sprite fitted into the box (aspect kept), or its left part scaled to the box height
// when crop is set (the long background strips).
void DrawSprite(std::vector<Engine::Color32>& canvas, int width, const Engine::Sprite& sprite, int bx, int by, int bw,
                int bh, bool crop) {
    const auto& tex = *sprite.texture();
    const Engine::Rect r = sprite.rect();
    const float scale = crop ? bh / r.height : std::min(bw / r.width, bh / r.height);
    const int dw = std::min(bw, int(r.width * scale)), dh = int(r.height * scale);
    const int ox = bx + (bw - dw) / 2, oy = by + (bh - dh) / 2;
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // Canvas rows run from the top, texture rows from the bottom.
            const float u = (r.x + (x + 0.5f) / scale) / tex.width();
            const float v = (r.y + r.height - (y + 0.5f) / scale) / tex.height();
            Blend(canvas, width, ox + x, oy + y, tex.GetPixelBilinear(u, v));
        }
}

TEST_F(ArtAssetsTest, EveryDocumentDrawsAndTheContactSheetShowsEverySprite) {
    TestSupport::LogCapture log;
    const auto names = ArtLibrary::SpriteNames();
    ASSERT_FALSE(names.empty());
    std::vector<std::shared_ptr<Engine::Sprite>> cells, strips;
    for (const auto& name : names) {
        auto sprite = ArtLibrary::FindSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(ArtLibrary::IsPlaceholder(sprite)) << name;
        EXPECT_GT(sprite->GetAlphaBounds(0.1f).width, 0) << name << " draws nothing";
        (sprite->rect().width > 3 * sprite->rect().height ? strips : cells).push_back(sprite);
    }
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();

    constexpr int kCell = 112, kColumns = 24, kStripHeight = 90, kGap = 4;
    const int width = kColumns * (kCell + kGap) + kGap;
    const int cellRows = int((cells.size() + kColumns - 1) / kColumns);
    const int height = kGap + cellRows * (kCell + kGap) + int(strips.size()) * (kStripHeight + kGap);
    std::vector<Engine::Color32> canvas(size_t(width) * size_t(height), Engine::Color32(40, 40, 56, 255));
    for (size_t i = 0; i < cells.size(); ++i) {
        const int bx = kGap + int(i % kColumns) * (kCell + kGap), by = kGap + int(i / kColumns) * (kCell + kGap);
        for (int y = 0; y < kCell; ++y)  // a checkerboard shows the transparent padding
            for (int x = 0; x < kCell; ++x) {
                const uint8_t c = ((x / 8 + y / 8) % 2) ? 200 : 232;
                canvas[size_t(by + y) * size_t(width) + size_t(bx + x)] = Engine::Color32(c, c, c, 255);
            }
        DrawSprite(canvas, width, *cells[i], bx, by, kCell, kCell, false);
    }
    for (size_t i = 0; i < strips.size(); ++i) {
        const int by = kGap + cellRows * (kCell + kGap) + int(i) * (kStripHeight + kGap);
        DrawSprite(canvas, width, *strips[i], kGap, by, width - 2 * kGap, kStripHeight, true);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const auto out = std::filesystem::path(QUILLFEN_BUILD_DIR) / "art-contact-sheet.png";
    EXPECT_EQ(IMG_SavePNG(surface, out.string().c_str()), 0);
    SDL_FreeSurface(surface);
}

TEST_F(ArtAssetsTest, EnemyBodiesKeepTransparentPaddingInsideTheirRectangles) {
    int enemies = 0;
    for (const auto& name : ArtLibrary::SpriteNames()) {
        if (!StartsWith(name, "Enemy_")) continue;
        ++enemies;
        auto sprite = ArtLibrary::FindSprite(name);
        const Engine::Rect r = sprite->rect();
        const Engine::Rect b = sprite->GetAlphaBounds(0.f);
        // At least 2 % of the side stays clear on every edge, so shadows and bars can sit on the visible body.
        const float margin = 0.02f * std::max(r.width, r.height);
        EXPECT_GE(b.x, margin) << name;
        EXPECT_GE(b.y, margin) << name;
        EXPECT_LE(b.x + b.width, r.width - margin) << name;
        EXPECT_LE(b.y + b.height, r.height - margin) << name;
        // ...and the body fills most of it, so the bounds are worth measuring.
        EXPECT_GT(b.width * b.height, 0.35f * r.width * r.height) << name;
    }
    EXPECT_EQ(enemies, 40);
}

}  // namespace
