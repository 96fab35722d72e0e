#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Core/Time.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"

namespace {

using namespace Engine;

// Read-only art as the art library makes it: its pixels painted by a source that counts its runs,
// once its maker says it is ready, and only its alpha kept after upload.
std::shared_ptr<Texture2D> MakeArt(int& runs, const bool& ready, std::function<void(Texture2D&)> paint) {
    auto texture = Texture2D::CreateWithPixelSource(4, 2, nullptr);
    texture->SetPixelSource(
        [&runs, paint = std::move(paint)](Texture2D& t) {
            ++runs;
            paint(t);
        },
        [&ready] { return ready; });
    texture->keepOnlyAlphaAfterUpload = true;
    return texture;
}

// A texture whose pixels are made at first use runs its source once, before the first access of any kind.
TEST(TexturePixelSourceTest, TheSourceRunsOnceBeforeTheFirstReadOrWrite) {
    struct Case {
        const char* access;
        std::function<void(Texture2D&)> touch;
    };
    const Case cases[] = {
        {"GetPixel32", [](Texture2D& t) { t.GetPixel32(0, 0); }},
        {"GetPixels32", [](Texture2D& t) { t.GetPixels32(); }},
        {"SetPixel32", [](Texture2D& t) { t.SetPixel32(1, 1, Color32(1, 2, 3, 4)); }},
        {"Fill", [](Texture2D& t) { t.Fill(Color32(9, 9, 9, 9)); }},
        {"alpha bounds", [](Texture2D& t) { Sprite::Create(std::shared_ptr<Texture2D>(&t, [](Texture2D*) {}), Rect(0, 0, 4, 4))->GetAlphaBounds(); }},
    };
    for (const auto& c : cases) {
        Texture2D texture(4, 4);
        int runs = 0;
        texture.SetPixelSource([&runs](Texture2D& t) {
            ++runs;
            t.Fill(Color32(255, 0, 0, 255));  // the source's own writes don't run it again
        });
        EXPECT_TRUE(texture.hasPendingPixels());
        EXPECT_EQ(runs, 0) << c.access;
        c.touch(texture);
        EXPECT_EQ(runs, 1) << c.access;
        EXPECT_FALSE(texture.hasPendingPixels());
        texture.GetPixel32(2, 2);
        EXPECT_EQ(runs, 1) << c.access;
    }
    auto texture = Texture2D::CreateWithPixelSource(2, 3, [](Texture2D& t) { t.Fill(Color32(0, 255, 0, 255)); });
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 3);
    texture->SetPixel32(0, 0, Color32(0, 0, 255, 255));  // a write lands on top of the made pixels
    EXPECT_EQ(texture->GetPixel32(0, 0).b, 255);
    EXPECT_EQ(texture->GetPixel32(1, 2).g, 255);
    EXPECT_EQ(texture->GetPixels32().size(), 6u);
}

// Read-only art lets its CPU copy go once the GPU holds it; the first read makes it again and the
// alpha that hit tests and bounds read stays from then on; a write brings a full copy back; a
// texture whose maker is not ready is not uploaded.
TEST(TexturePixelSourceTest, ArtKeepsOnlyAlphaAfterUploadAndWaitsForItsMaker) {
    ASSERT_TRUE(Renderer::Open(RenderBackend::Offscreen, 64, 64));
    bool ready = false;
    int runs = 0;
    auto texture = MakeArt(runs, ready, [](Texture2D& t) {
        t.Fill(Color32(10, 20, 30, 255));
        t.SetPixel32(3, 1, Color32(10, 20, 30, 0));
    });
    EXPECT_FALSE(texture->readyToDraw());
    ready = true;
    EXPECT_TRUE(texture->readyToDraw());
    ASSERT_NE(texture->Native(Renderer::sdlRenderer(), Renderer::generation()), nullptr);
    EXPECT_EQ(runs, 1);
    // Nothing is kept until a read asks: the source makes the pixels again, and the upload stays.
    const uint64_t uploaded = texture->version();
    EXPECT_EQ(texture->GetPixel32(0, 0).a, 255);
    EXPECT_EQ(texture->GetPixel32(3, 1).a, 0);  // rows keep their order
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(texture->version(), uploaded);
    // From then on only the alpha stays.
    ASSERT_NE(texture->Native(Renderer::sdlRenderer(), Renderer::generation()), nullptr);
    EXPECT_EQ(texture->GetPixel32(0, 0).r, 255);  // colour is gone
    EXPECT_EQ(texture->GetPixel32(3, 1).a, 0);
    EXPECT_EQ(Sprite::Create(texture, Rect(0, 0, 4, 2))->GetAlphaBounds(), Rect::MinMaxRect(0, 0, 4, 2));
    EXPECT_EQ(runs, 2);
    // A write brings back a full copy (white where the colour went) and lands on it.
    texture->SetPixel32(1, 1, Color32(1, 2, 3, 4));
    EXPECT_EQ(texture->GetPixel32(1, 1).b, 3);
    EXPECT_EQ(texture->GetPixel32(0, 0).a, 255);
    EXPECT_EQ(texture->GetPixels32().size(), 8u);
    // The next upload sends the change and drops the colour again.
    texture->Apply();
    ASSERT_NE(texture->Native(Renderer::sdlRenderer(), Renderer::generation()), nullptr);
    EXPECT_EQ(texture->GetPixel32(0, 0).r, 255);
    EXPECT_EQ(texture->GetPixel32(1, 1).a, 4);
    Renderer::Close();
}

// The renderer's copy of a texture no frame has drawn for a while goes: a texture with a CPU copy
// uploads it again, art that kept only its alpha is made again by its source (waiting for its
// maker like a first draw), and a texture drawn all along stays.
TEST(TexturePixelSourceTest, TexturesNotDrawnForAWhileLetTheirRendererCopyGo) {
    ASSERT_TRUE(Renderer::Open(RenderBackend::Offscreen, 64, 64));
    const int64_t savedFrame = Time::frameCount;
    SDL_Renderer* sdl = Renderer::sdlRenderer();
    const uint64_t generation = Renderer::generation();
    Texture2D kept(3, 3), text(5, 1);
    kept.Fill(Color32(1, 2, 3, 255));
    text.Fill(Color32(255, 255, 255, 7));
    text.keepOnlyAlphaAfterUpload = true;  // no source: its alpha is all there is
    bool ready = true;
    int runs = 0;
    auto art = MakeArt(runs, ready, [](Texture2D& t) { t.Fill(Color32(10, 20, 30, 200)); });
    // Draws only `kept`, frame after frame, past the idle limit.
    int64_t frame = savedFrame;
    const auto drawOnlyKept = [&] {
        for (int64_t f = 0; f <= Texture2D::kIdleFramesBeforeRelease + 61; ++f) {
            Time::frameCount = ++frame;
            ASSERT_NE(kept.Native(sdl, generation), nullptr);
        }
    };
    drawOnlyKept();  // whatever earlier tests left goes first
    const int residentBefore = Texture2D::residentCount();
    const int64_t pixelsBefore = Texture2D::residentPixels();
    for (Texture2D* t : {&text, art.get()}) ASSERT_NE(t->Native(sdl, generation), nullptr);
    EXPECT_EQ(Texture2D::residentCount(), residentBefore + 2);
    EXPECT_EQ(Texture2D::residentPixels(), pixelsBefore + 5 + 8);
    EXPECT_EQ(runs, 1);

    drawOnlyKept();
    EXPECT_EQ(Texture2D::residentCount(), residentBefore);
    EXPECT_EQ(Texture2D::residentPixels(), pixelsBefore);
    EXPECT_EQ(kept.GetPixel32(2, 2), Color32(1, 2, 3, 255));
    EXPECT_EQ(text.GetPixel32(4, 0).a, 7);
    EXPECT_TRUE(art->hasPendingPixels());  // its alpha went too
    EXPECT_EQ(runs, 1);

    // Drawn again: the text from its alpha, the art once its maker is ready, through its source.
    ASSERT_NE(text.Native(sdl, generation), nullptr);
    EXPECT_EQ(text.GetPixel32(0, 0), Color32(255, 255, 255, 7));
    ready = false;
    EXPECT_FALSE(art->readyToDraw());
    ready = true;
    ASSERT_TRUE(art->readyToDraw());
    ASSERT_NE(art->Native(sdl, generation), nullptr);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Texture2D::residentCount(), residentBefore + 2);

    // A read of art let go makes it again at once, without waiting for a draw.
    drawOnlyKept();
    EXPECT_TRUE(art->hasPendingPixels());
    EXPECT_EQ(art->GetPixel32(0, 0).a, 200);
    EXPECT_EQ(runs, 3);
    Time::frameCount = savedFrame;
    art.reset();
    Renderer::Close();
}

// A texture uploaded ahead of need is kept however long no frame draws it.
TEST(TexturePixelSourceTest, ATextureKeptResidentOutlastsTheIdleSweep) {
    ASSERT_TRUE(Renderer::Open(RenderBackend::Offscreen, 64, 64));
    const int64_t savedFrame = Time::frameCount;
    SDL_Renderer* sdl = Renderer::sdlRenderer();
    const uint64_t generation = Renderer::generation();
    Texture2D pinned(2, 2), other(2, 3), drawn(1, 1);
    pinned.keepResident = true;
    int64_t frame = savedFrame;
    const auto drawOnlyDrawn = [&] {
        for (int64_t f = 0; f <= Texture2D::kIdleFramesBeforeRelease + 61; ++f) {
            Time::frameCount = ++frame;
            ASSERT_NE(drawn.Native(sdl, generation), nullptr);
        }
    };
    drawOnlyDrawn();  // whatever earlier tests left goes first
    const int64_t pixelsBefore = Texture2D::residentPixels();
    ASSERT_NE(pinned.Native(sdl, generation), nullptr);
    ASSERT_NE(other.Native(sdl, generation), nullptr);
    drawOnlyDrawn();
    EXPECT_EQ(Texture2D::residentPixels(), pixelsBefore + 4);  // `other` went, `pinned` stayed
    Time::frameCount = savedFrame;
    Renderer::Close();
}

}  // namespace
