#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Resources.h"
#include "engine/Math/Color32.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/RectMask2D.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// A boss level on the game's prefab places its enemies past the end of the authored biome strip,
// so the scroll limits reach beyond the art; the strip's continuation must still fill the view.
class BattleBackgroundCoverageTest : public BattleViewFixture {
protected:
    void SetUp() override {
        BattleViewFixture::SetUp();
        screen = {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
    }
    void TearDown() override {
        Engine::Screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
        BattleViewFixture::TearDown();
    }
    void StartBossLevel() {
        ASSERT_NE(MakePrefabView(), nullptr);
        canvas = static_cast<Engine::RectTransform*>(view->GetComponentInParent<Engine::Canvas>()->transform());
        RunFrames(1);
        root->StageManager()->SetProgress(1, 5);
        ASSERT_TRUE(battle->StartBattle());
        RunFrames(1);
    }

    // The x where the authored strip ends, in the world's space.
    float AuthoredStripEnd() const {
        float end = -1e9f;
        auto* bg = view->biomeBackground.get();
        for (int i = 0; i < bg->childCount(); ++i) {
            auto* layer = dynamic_cast<Engine::RectTransform*>(bg->GetChild(i));
            if (!layer || !layer->gameObject()->GetComponent<Engine::Image>()) continue;
            for (const Vector3& c : layer->GetWorldCorners())
                end = std::max(end, view->worldContainer->InverseTransformPoint(c).x);
        }
        return end;
    }

    // Whether some shown background image holds the world-space point.
    bool Covered(const Vector3& p) const {
        for (auto* image : view->biomeBackground->gameObject()->GetComponentsInChildren<Engine::Image>(false)) {
            if (!image->enabled() || !image->sprite) continue;
            auto* rect = image->rectTransform();
            const Vector3 local = rect->InverseTransformPoint(p);
            if (rect->rect().Contains({local.x, local.y})) return true;
        }
        return false;
    }

    // Samples a grid over what the view's clip shows; returns the first uncovered sample, or "".
    std::string FirstGap() const {
        auto* rect = view->visualRoot.get();
        const Engine::Rect r = rect->rect();
        const Engine::Vector4 pad = rect->gameObject()->GetComponent<Engine::RectMask2D>()->padding;
        const Vector3 lo = rect->TransformPoint({r.xMin() + pad.x, r.yMin() + pad.y, 0});
        const Vector3 hi = rect->TransformPoint({r.xMax() - pad.z, r.yMax() - pad.w, 0});
        constexpr int kSteps = 12;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j) {
                const float tx = (static_cast<float>(i) + 0.5f) / (kSteps + 1.f);
                const float ty = (static_cast<float>(j) + 0.5f) / (kSteps + 1.f);
                const Vector3 p{lo.x + (hi.x - lo.x) * tx, lo.y + (hi.y - lo.y) * ty, 0};
                if (!Covered(p)) return "gap at view fraction (" + std::to_string(tx) + ", " + std::to_string(ty) + ")";
            }
        return "";
    }

    // Every scroll the limits allow, at its extremes and between them.
    void ExpectCoveredAtEveryScroll(const char* when) {
        const float H = view->WorldScrollMaxHorizontalDistance();
        const float across = std::min(H, std::max(0.f, view->playerCrossPathTravelPixels));
        for (float fx : {-1.f, -0.5f, 0.f, 0.5f, 1.f})
            for (float fy : {-1.f, 0.f, 1.f}) {
                view->SetWorldScrollOffset(fx * H, fy * across);
                EXPECT_EQ(FirstGap(), "") << when << ", scroll (" << fx * H << ", " << fy * across << ")";
            }
    }

    Engine::RectTransform* canvas = nullptr;
    Vector2 screen;
};

TEST_F(BattleBackgroundCoverageTest, TheViewShowsArtAtEveryScrollEvenPastTheAuthoredStrip) {
    StartBossLevel();
    const float H = view->WorldScrollMaxHorizontalDistance();
    const float viewHalf = view->visualRoot->rect().width / 2;
    // The fault this guards: the furthest scroll shows the world past the strip's end.
    ASSERT_GT(H + viewHalf, AuthoredStripEnd());
    // In the main battle the clip opens to the screen's top and bottom, behind the HUD's bars.
    const Engine::Vector4 pad = view->visualRoot->gameObject()->GetComponent<Engine::RectMask2D>()->padding;
    EXPECT_NEAR(-pad.w, canvas->rect().height * (1 - view->visualRoot->anchorMax().y), 0.5f);
    EXPECT_NEAR(-pad.y, canvas->rect().height * view->visualRoot->anchorMin().y, 0.5f);
    ExpectCoveredAtEveryScroll("phone");

    // A taller and a wider window: the next frame carries the art on to the new view.
    for (Vector2 size : {Vector2{1080, 2400}, Vector2{1920, 1080}}) {
        const float before = view->visualRoot->rect().height;
        Engine::Screen::SetResolution(static_cast<int>(size.x), static_cast<int>(size.y));
        RunFrames(1);
        ASSERT_NE(view->visualRoot->rect().height, before);
        ExpectCoveredAtEveryScroll(size.x > size.y ? "wide" : "tall");
    }

    // The continuation never widens the limits of the next battle's layout.
    view->ConfigureWorldLayout(battle->CurrentStageData());
    EXPECT_NEAR(view->HorizontalEnvironmentBounds().xMax(), AuthoredStripEnd(), 0.5f);
}

// Drawn: where the strip meets its mirrored copy the art continues without a seam or a hole.
class BattleBackgroundJoinRenderTest : public BattleBackgroundCoverageTest {
protected:
    void SetUp() override {
        BattleBackgroundCoverageTest::SetUp();
        ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 540, 960));
    }
    void TearDown() override {
        Engine::Renderer::Close();
        BattleBackgroundCoverageTest::TearDown();
    }
};

TEST_F(BattleBackgroundJoinRenderTest, TheStripJoinsItsMirroredCopyWithoutASeam) {
    StartBossLevel();
    auto* scaler = view->GetComponentInParent<Engine::Canvas>()->gameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    Engine::Renderer::clearColor = {1, 0, 1, 1};  // a hole shows magenta
    RunFrames(1);
    // Bring the strip's end to the middle of the view.
    const float end = AuthoredStripEnd();
    ASSERT_LT(end - view->visualRoot->rect().width / 2, view->WorldScrollMaxHorizontalDistance());
    view->SetWorldScrollOffset(-end, 0);
    RunFrames(1);
    // The background alone: nothing standing in front of the join.
    const auto showOnly = [](Engine::Transform* parent, Engine::Transform* keep) {
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i) != keep) parent->GetChild(i)->gameObject()->SetActive(false);
    };
    showOnly(view->visualRoot.get(), view->worldContainer.get());
    showOnly(view->worldContainer.get(), view->biomeBackground.get());
    Engine::Renderer::RenderFrame();
    if (const char* path = std::getenv("QUILLFEN_BACKGROUND_JOIN_SHOT")) {
        EXPECT_TRUE(Engine::Renderer::SaveScreenshot(path));
    }

    const Vector3 join = view->worldContainer->TransformPoint({end, 0, 0});
    const auto corners = view->visualRoot->GetWorldCorners();
    int holes = 0, seams = 0, rows = 0;
    for (float y = corners[0].y + 2; y < corners[2].y - 2; y += 8) {
        const auto at = [&](float x) {
            return Engine::Renderer::ReadScreenPixel(static_cast<int>(x), static_cast<int>(y))
                .value_or(Engine::Color32(255, 0, 255, 255));
        };
        for (float x = corners[0].x + 2; x < corners[2].x - 2; x += 8) {
            const Engine::Color32 c = at(x);
            if (c.r > 240 && c.g < 15 && c.b > 240) ++holes;
        }
        // Mirrored: a pixel just left of the join matches its mirror image on the right.
        const float left = std::floor(join.x) - 2.5f;
        const Engine::Color32 l = at(left), r = at(2 * join.x - left);
        const int diff = std::abs(l.r - r.r) + std::abs(l.g - r.g) + std::abs(l.b - r.b);
        if (diff > 60) ++seams;
        ++rows;
    }
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(seams, 0) << "of " << rows << " rows";
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
