#include "game/Art/ArtLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Resources.h"
#include "engine/Render/Material.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Quillfen::Art::ArtLibrary;
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A red disc in a transparent 40 x 20 document: the left half is the disc, the right half empty.
const std::string kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><circle cx="10" cy="10" r="8" fill="#ff0000"/></svg>)";

class ArtLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        art = folder.path() / "Art";
        cache = folder.path() / "cache";
        WriteFile(art / "Enemies" / "Disc.svg", kDisc);
        WriteFile(art / "Broken.svg", "<svg this is not xml");
        // A 2-cell sheet: a blue left cell, a green right cell with its pivot at the bottom.
        WriteFile(art / "Sheet.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
                  R"(<rect x="0" y="0" width="10" height="10" fill="#0000ff"/><rect x="10" y="5" width="10" height="5" fill="#00ff00"/></svg>)");
        WriteFile(art / "Sheet.json", R"({"size": [40, 20], "cells": [
            {"name": "Sheet_Blue", "rect": [0, 0, 10, 10]},
            {"name": "Sheet_Green", "rect": [10, 0, 10, 10], "pivot": [0.5, 0]}]})");
        WriteFile(art / "Hero.controller.json", R"({"states": [
            {"name": "Idle", "frames": ["Sheet_Blue", "Sheet_Green"], "frameRate": 4},
            {"name": "Walk", "frames": ["Disc", "NoSuchFrame"]}]})");
        ArtLibrary::Install({art, cache});
    }
    void TearDown() override { ArtLibrary::Uninstall(); }

    TestSupport::TempFolder folder{"quillfen-art"};
    fs::path art, cache;
};

TEST_F(ArtLibraryTest, DrawsADocumentAtItsSizeWithRealAlpha) {
    auto disc = ArtLibrary::FindSprite("Disc");
    ASSERT_NE(disc, nullptr);
    EXPECT_FALSE(ArtLibrary::IsPlaceholder(disc));
    EXPECT_EQ(disc->name, "Disc");
    EXPECT_EQ(disc->texture()->width(), 40);
    EXPECT_EQ(disc->texture()->height(), 20);
    const auto centre = disc->texture()->GetPixel32(10, 10);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(disc->texture()->GetPixel32(30, 10).a, 0);  // transparent padding stays transparent
    // Anti-aliased rim: some pixel on the edge is partly covered, with its colour unpremultiplied.
    const auto rim = disc->texture()->GetPixel32(2, 10);
    EXPECT_GT(rim.a, 0);
    EXPECT_LT(rim.a, 255);
    EXPECT_GT(rim.r, 240);
    const auto bounds = disc->GetAlphaBounds(0.5f);
    EXPECT_NEAR(bounds.x, 2, 1);
    EXPECT_NEAR(bounds.width, 16, 1);
}

TEST_F(ArtLibraryTest, CutsSheetsIntoCellsWithTheirPivotsAtTheCatalogueSize) {
    auto blue = ArtLibrary::FindSprite("Sheet_Blue");
    auto green = ArtLibrary::FindSprite("Sheet_Green");
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(blue->texture(), green->texture());
    EXPECT_EQ(blue->texture()->width(), 40);  // drawn at the catalogue's size, twice the document's
    EXPECT_EQ(green->rect().x, 20);
    EXPECT_EQ(green->rect().width, 20);
    EXPECT_EQ(green->pivot().y, 0);
    // The green cell's lower half is green; texture rows count from the bottom.
    EXPECT_EQ(green->texture()->GetPixel32(30, 5).g, 255);
    EXPECT_EQ(green->texture()->GetPixel32(30, 15).a, 0);
    EXPECT_EQ(blue->texture()->GetPixel32(5, 15).b, 255);
    EXPECT_FALSE(ArtLibrary::HasSprite("Sheet"));  // a sheet's name is not a sprite of its own
    EXPECT_EQ(ArtLibrary::SpritesOfFile("Sheet").size(), 2u);
}

TEST_F(ArtLibraryTest, MissingAndBrokenArtIsOneWarningAndAMagentaPlaceholder) {
    TestSupport::LogCapture log;
    auto broken = ArtLibrary::FindSprite("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(ArtLibrary::IsPlaceholder(broken));
    ArtLibrary::FindSprite("Broken");
    EXPECT_EQ(ArtLibrary::FindSprite("Nothing"), nullptr);  // unknown names stay empty for Resources
    auto unknown = ArtLibrary::GetSprite("Nothing");
    ArtLibrary::GetSprite("Nothing");
    EXPECT_TRUE(ArtLibrary::IsPlaceholder(unknown));
    const auto pixel = unknown->texture()->GetPixel32(20, 20);
    EXPECT_GT(pixel.r, 150);
    EXPECT_EQ(pixel.g, 0);
    EXPECT_GT(pixel.b, 150);
    EXPECT_EQ(pixel.a, 255);
    ASSERT_EQ(log.Warnings().size(), 2u);
    EXPECT_NE(log.Warnings()[0].find("Broken.svg"), std::string::npos);
    EXPECT_NE(log.Warnings()[1].find("\"Nothing\""), std::string::npos);
}

TEST_F(ArtLibraryTest, ResourcesResolveSpritesTexturesControllersAndTheAdditiveShader) {
    EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>("Disc"), ArtLibrary::FindSprite("Disc"));
    EXPECT_EQ(Engine::Resources::Load<Engine::Texture2D>("Disc"), ArtLibrary::FindSprite("Disc")->texture());
    EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>("Nothing"), nullptr);
    auto shader = Engine::Resources::Load<Engine::Shader>("Shaders/UIAdditive");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->blendMode, Engine::BlendMode::Additive);
    EXPECT_EQ(Engine::Resources::Load<Engine::Material>("Shaders/UIAdditive")->blendMode(), Engine::BlendMode::Additive);

    TestSupport::LogCapture log;
    auto controller = Engine::Resources::Load<Engine::AnimatorController>("Hero");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->layers.size(), 1u);
    ASSERT_EQ(controller->layers[0].states.size(), 2u);
    const auto& idle = controller->layers[0].states[0];
    EXPECT_EQ(idle.name, "Idle");
    EXPECT_EQ(idle.clip->frameRate, 4);
    ASSERT_EQ(idle.clip->frameCount(), 2);
    EXPECT_EQ(idle.clip->frames[1], ArtLibrary::FindSprite("Sheet_Green"));
    const auto& walk = controller->layers[0].states[1];
    ASSERT_EQ(walk.clip->frameCount(), 2);
    EXPECT_TRUE(ArtLibrary::IsPlaceholder(walk.clip->frames[1]));  // a missing frame keeps the clip's length
    EXPECT_EQ(log.Count("NoSuchFrame"), 1u);

    ArtLibrary::Uninstall();
    EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>("Disc"), nullptr);
    EXPECT_EQ(Engine::Resources::Load<Engine::Shader>("Shaders/UIAdditive"), nullptr);
}

TEST_F(ArtLibraryTest, NothingIsDrawnUntilAskedAndARelaunchReadsTheDiskCache) {
    EXPECT_EQ(ArtLibrary::SpriteNames().size(), 4u);  // listing reads no document
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 0);
    const auto first = ArtLibrary::FindSprite("Disc");
    // Found, sized, but not drawn until its pixels are wanted.
    EXPECT_EQ(first->texture()->width(), 40);
    EXPECT_TRUE(first->texture()->hasPendingPixels());
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 0);
    EXPECT_EQ(first->texture()->GetPixel32(10, 10).r, 255);
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 1);
    ArtLibrary::FindSprite("Disc")->texture()->GetPixels32();
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 1);

    ArtLibrary::Install({art, cache});  // the next launch
    const auto again = ArtLibrary::FindSprite("Disc");
    again->texture()->GetPixels32();
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 0);
    EXPECT_EQ(again->texture()->GetPixels32().size(), first->texture()->GetPixels32().size());
    for (size_t i = 0; i < first->texture()->GetPixels32().size(); ++i) {
        const auto a = first->texture()->GetPixels32()[i], b = again->texture()->GetPixels32()[i];
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "pixel " << i;
    }

    // An edited document is drawn again and replaces its old drawing in the cache.
    WriteFile(art / "Enemies" / "Disc.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><circle cx="10" cy="10" r="8" fill="#00ff00"/></svg>)");
    ArtLibrary::Install({art, cache});
    EXPECT_EQ(ArtLibrary::FindSprite("Disc")->texture()->GetPixel32(10, 10).g, 255);
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 1);
    int cached = 0;
    for (const auto& entry : fs::directory_iterator(cache))
        cached += entry.path().filename().string().rfind("Disc-", 0) == 0;
    EXPECT_EQ(cached, 1);
}

TEST_F(ArtLibraryTest, ADamagedCacheFileIsDrawnAgain) {
    ArtLibrary::FindSprite("Disc")->texture()->GetPixels32();
    for (const auto& entry : fs::directory_iterator(cache)) WriteFile(entry.path(), "not a png");
    ArtLibrary::Install({art, cache});
    EXPECT_EQ(ArtLibrary::FindSprite("Disc")->texture()->GetPixel32(10, 10).r, 255);
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 1);
}

void WaitForTheWorkers() {
    while (ArtLibrary::DrawAheadProgress() < 1.f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The workers draw what the one-thread path draws, broken art included, and fill the cache.
TEST_F(ArtLibraryTest, WorkersDrawAheadTheSameArtAndTheSamePlaceholders) {
    const auto lazy = ArtLibrary::FindSprite("Disc")->texture()->GetPixels32();
    ArtLibrary::Install({art, folder.path() / "cold"});
    TestSupport::LogCapture log;
    ArtLibrary::DrawAhead(4);
    WaitForTheWorkers();
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 2);  // Disc and Sheet; Broken does not parse
    const auto& ahead = ArtLibrary::FindSprite("Disc")->texture()->GetPixels32();
    ASSERT_EQ(ahead.size(), lazy.size());
    for (size_t i = 0; i < ahead.size(); ++i)
        ASSERT_TRUE(ahead[i].r == lazy[i].r && ahead[i].a == lazy[i].a) << "pixel " << i;
    EXPECT_TRUE(ArtLibrary::IsPlaceholder(ArtLibrary::FindSprite("Broken")));
    EXPECT_EQ(log.Count("Broken.svg"), 1u);
    EXPECT_EQ(ArtLibrary::FindSprite("Sheet_Blue")->texture()->GetPixel32(5, 15).b, 255);

    ArtLibrary::Install({art, folder.path() / "cold"});  // the next launch draws nothing again
    ArtLibrary::DrawAhead(4);
    WaitForTheWorkers();
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 0);
    EXPECT_EQ(ArtLibrary::FindSprite("Disc")->texture()->GetPixel32(10, 10).r, 255);
}

// What one launch showed first, the next keeps drawn in memory; the rest waits in the disk cache
// and a frame that wants it is asked to wait a frame or two, not for the drawing.
TEST_F(ArtLibraryTest, TheArtShownFirstIsReadyAtTheNextLaunch) {
    ArtLibrary::DrawAhead(2);
    WaitForTheWorkers();
    ArtLibrary::RecordShownFirst();
    ArtLibrary::FindSprite("Disc")->texture()->GetPixels32();
    ASSERT_TRUE(ArtLibrary::SaveShownFirst());
    EXPECT_FALSE(ArtLibrary::SaveShownFirst());  // one list per recording

    ArtLibrary::Install({art, cache});
    ArtLibrary::DrawAhead(2);
    WaitForTheWorkers();
    EXPECT_TRUE(ArtLibrary::FindSprite("Disc")->texture()->readyToDraw());
    const auto sheet = ArtLibrary::FindSprite("Sheet_Green")->texture();
    EXPECT_FALSE(sheet->readyToDraw());  // in the cache only: the workers read it back now
    while (!sheet->readyToDraw()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(sheet->GetPixel32(25, 5).g, 255);
    EXPECT_EQ(ArtLibrary::rasterizedCount(), 0);
}

}  // namespace
