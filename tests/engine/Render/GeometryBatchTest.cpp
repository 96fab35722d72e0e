#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/Render/GeometryBatch.h"

namespace Engine::Testing {
namespace {

// The software rasteriser on a small surface, as the fallback renderer uses it.
class GeometryBatchSoftwareTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
    }

    void Quad(GeometryBatch& batch, float x0, float y0, float x1, float y1, SDL_Color color,
              SDL_Texture* texture = nullptr) {
        batch.SetState(texture, SDL_BLENDMODE_NONE, nullptr);
        const int base = batch.vertexCount();
        SDL_Vertex* v = batch.AppendVertices(4);
        v[0] = {{x0, y0}, color, {0, 0}};
        v[1] = {{x1, y0}, color, {1, 0}};
        v[2] = {{x1, y1}, color, {1, 1}};
        v[3] = {{x0, y1}, color, {0, 1}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        batch.AppendIndices(indices, 6, base);
    }

    Uint32 Pixel(int x, int y) const {
        SDL_RenderFlush(renderer);
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    Uint32 Rgba(SDL_Color c) const { return SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a); }

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, SDL_FreeSurface};
    SDL_Renderer* renderer = nullptr;
};

// Quads cut either way, far past the target like a scrolled world's strips, draw exactly what they
// cover once re-cut for the software renderer.
TEST_F(GeometryBatchSoftwareTest, TexturedStripsFarPastTheTargetDrawTheirVisiblePart) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> white(
        SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_TRUE(white);
    SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, white.get());
    ASSERT_NE(texture, nullptr);
    const SDL_Color blue{0, 0, 255, 255};
    GeometryBatch batch;
    batch.Begin(renderer);
    // A strip 8000 wide, most of it to the left and right of the target, like a scrolled world.
    Quad(batch, -5000, 16, 3000, 48, blue, texture);
    batch.SetState(texture, SDL_BLENDMODE_NONE, nullptr);
    const int base = batch.vertexCount();
    SDL_Vertex* v = batch.AppendVertices(4);  // bottom-left first: cut along the other diagonal
    v[0] = {{-4000, 8}, blue, {0, 1}};
    v[1] = {{-4000, -3000}, blue, {0, 0}};
    v[2] = {{40000, -3000}, blue, {1, 0}};
    v[3] = {{40000, 8}, blue, {1, 1}};
    const int indices[] = {0, 1, 2, 2, 3, 0};  // the order the canvas writes
    batch.AppendIndices(indices, 6, base);
    batch.End();
    EXPECT_EQ(Pixel(0, 16), Rgba(blue));
    EXPECT_EQ(Pixel(63, 47), Rgba(blue));
    EXPECT_EQ(Pixel(63, 4), Rgba(blue));
    EXPECT_EQ(Pixel(10, 10), SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    SDL_DestroyTexture(texture);
}

// A texture drawn one texel to one pixel with coordinates running to exactly 1: the software
// rasteriser read a row past the texture's end, which for a large texture is unmapped memory.
TEST(GeometryBatchSoftwareLargeTest, ALargeTextureDrawnWholeStaysInsideItsPixels) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> target(
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sky(
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1360, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_TRUE(target && sky);
    SDL_FillRect(sky.get(), nullptr, SDL_MapRGBA(sky->format, 10, 20, 200, 255));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sky.get());
    ASSERT_NE(texture, nullptr);
    GeometryBatch batch;
    batch.Begin(renderer);
    batch.SetState(texture, SDL_BLENDMODE_BLEND, nullptr);
    SDL_Vertex* v = batch.AppendVertices(4);
    const SDL_Color white{255, 255, 255, 255};
    v[0] = {{0, 1360}, white, {0, 1}};
    v[1] = {{0, 0}, white, {0, 0}};
    v[2] = {{1080, 0}, white, {1, 0}};
    v[3] = {{1080, 1360}, white, {1, 1}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    batch.AppendIndices(indices, 6, 0);
    batch.End();
    SDL_RenderFlush(renderer);
    const auto* pixels = static_cast<const Uint32*>(target->pixels);
    const int stride = target->pitch / 4;
    EXPECT_EQ(pixels[0], SDL_MapRGBA(target->format, 10, 20, 200, 255));
    EXPECT_EQ(pixels[1359 * stride + 1079], SDL_MapRGBA(target->format, 10, 20, 200, 255));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace Engine::Testing
