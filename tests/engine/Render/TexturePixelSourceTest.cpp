#include <gtest/gtest.h>

#include "engine/Render/Renderer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"

namespace {

using namespace Engine;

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

// Read-only art drops its colour once the GPU holds it, keeps the alpha that hit tests and bounds
// read, and a write brings a full copy back; a texture whose maker is not ready is not uploaded.
TEST(TexturePixelSourceTest, ArtKeepsOnlyAlphaAfterUploadAndWaitsForItsMaker) {
    ASSERT_TRUE(Renderer::Open(RenderBackend::Offscreen, 64, 64));
    bool ready = false;
    int runs = 0;
    auto texture = Texture2D::CreateWithPixelSource(4, 2, nullptr);
    texture->SetPixelSource(
        [&runs](Texture2D& t) {
            ++runs;
            t.Fill(Color32(10, 20, 30, 255));
            t.SetPixel32(3, 1, Color32(10, 20, 30, 0));
        },
        [&ready] { return ready; });
    texture->keepOnlyAlphaAfterUpload = true;
    EXPECT_FALSE(texture->readyToDraw());
    ready = true;
    EXPECT_TRUE(texture->readyToDraw());
    ASSERT_NE(texture->Native(Renderer::sdlRenderer(), Renderer::generation()), nullptr);
    EXPECT_EQ(texture->GetPixel32(0, 0).a, 255);
    EXPECT_EQ(texture->GetPixel32(3, 1).a, 0);  // rows keep their order
    EXPECT_EQ(texture->GetPixel32(0, 0).r, 255);  // colour is gone
    EXPECT_EQ(Sprite::Create(texture, Rect(0, 0, 4, 2))->GetAlphaBounds(), Rect::MinMaxRect(0, 0, 4, 2));
    EXPECT_EQ(runs, 1);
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

}  // namespace
